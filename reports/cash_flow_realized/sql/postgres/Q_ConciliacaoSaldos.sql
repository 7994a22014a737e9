-- The opening balance (balance before the day) and the index value of every account of the
-- bank block on each day from data_inicial to the day after data_final, as the block
-- converts them. Fixed text.
WITH
dias (data) AS (
    SELECT CAST(d AS date)
      FROM generate_series(CAST(:data_inicial AS date), CAST(:data_final AS date) + 1,
                           interval '1 day') AS d
     WHERE CAST(:data_final AS date) >= CAST(:data_inicial AS date)
),
contas AS (
    SELECT c.sequencial_conta_corrente, c.codigo_indice
      FROM talus_fin.conta_corrente c
      JOIN talus_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia
     WHERE c.incide_fluxo = 1
       AND c.ativa = 'S'
       AND ((CAST(:codigo_empresa AS integer) = 1
             AND c.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR CAST(:codigo_empresa AS integer) = 0)
       AND c.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
)
SELECT ct.sequencial_conta_corrente, d.data,
       talus_fin.saldo_anterior(ct.sequencial_conta_corrente, d.data) AS saldo,
       talus_fin.valor_indice(ct.codigo_indice, d.data) AS indice
  FROM contas ct
 CROSS JOIN dias d
