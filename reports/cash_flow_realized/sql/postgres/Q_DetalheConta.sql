-- The movements of one bank account of the balance block from the start of the period up to
-- (not including) the day :data, after its balance before the period: what its opening
-- balance on that day is made of, in the account's own currency. The account is the one the
-- block prints as :numero_conta and :descricao, among those of the chosen companies.
WITH
contas AS (
    SELECT c.sequencial_conta_corrente, c.codigo_empresa, c.nome,
           c.numero_conta || CASE WHEN coalesce(c.digito, '') = '' THEN ''
                                  ELSE '-' || c.digito END AS conta
      FROM talus_fin.conta_corrente c
      JOIN talus_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia
     WHERE c.incide_fluxo = 1
       AND c.ativa = 'S'
       AND ((CAST(:codigo_empresa AS integer) = 1
             AND c.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR CAST(:codigo_empresa AS integer) = 0)
       AND c.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
       AND c.nome = CAST(:descricao AS text)
       AND c.numero_conta || CASE WHEN coalesce(c.digito, '') = '' THEN ''
                                  ELSE '-' || c.digito END = CAST(:numero_conta AS text)
)
SELECT CAST(:data_inicial AS date) AS data, 'Saldo Anterior' AS origem, c.codigo_empresa, c.conta,
       c.nome AS descricao, '' AS documento, 'Saldo anterior ao período' AS historico,
       '' AS especie,
       round(talus_fin.saldo_anterior(c.sequencial_conta_corrente, CAST(:data_inicial AS date)), 2) AS valor,
       CAST(NULL AS integer) AS sequencial_movimento_bancario
  FROM contas c
UNION ALL
SELECT m.data, 'Movimento Bancário', m.codigo_empresa, c.conta, c.nome, m.documento,
       m.historico, e.descricao, CASE e.tipo WHEN 'C' THEN m.valor ELSE -m.valor END,
       m.sequencial_movimento_bancario
  FROM contas c
  JOIN talus_fin.movimento_bancario m
    ON m.sequencial_conta_corrente = c.sequencial_conta_corrente
  JOIN talus_fin.especie_movimento e
    ON e.codigo_especie_movimento = m.codigo_especie_movimento
 WHERE m.data >= CAST(:data_inicial AS date)
   AND m.data < CAST(:data AS date)
 ORDER BY 1, 10 NULLS FIRST
