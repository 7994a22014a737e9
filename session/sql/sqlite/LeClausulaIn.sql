-- The rows a session recorded under one key, to record them again on a second connection.
select chave, numero, data, caracter from talus.clausula_in where chave = :chave
