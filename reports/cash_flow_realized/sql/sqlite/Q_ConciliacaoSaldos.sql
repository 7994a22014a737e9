-- The opening balance (balance before the day) and the index value of every account of the
-- bank block on each day from data_inicial to the day after data_final, as the block
-- converts them. Fixed text.
WITH RECURSIVE
dias (data) AS (
    SELECT date(:data_inicial)
     WHERE julianday(:data_final) >= julianday(:data_inicial)
    UNION ALL
    SELECT date(data, '+1 day') FROM dias WHERE data <= date(:data_final)
),
contas AS (
    SELECT c.sequencial_conta_corrente, c.codigo_indice
      FROM talus_fin.conta_corrente c
      JOIN talus_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia
     WHERE c.incide_fluxo = 1
       AND c.ativa = 'S'
       AND ((:codigo_empresa = 1
             AND c.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR :codigo_empresa = 0)
       AND c.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
)
SELECT ct.sequencial_conta_corrente, d.data,
       saldo_anterior(ct.sequencial_conta_corrente, d.data) AS saldo,
       valor_indice(ct.codigo_indice, d.data) AS indice
  FROM contas ct
 CROSS JOIN dias d
