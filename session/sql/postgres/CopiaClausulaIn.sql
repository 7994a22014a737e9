-- A row of another connection of the same session, copied as it stands.
insert into talus.clausula_in (chave, numero, data, caracter)
values (:chave, :numero, :data, :caracter)
