-- Every bank movement dated inside a window (inicio..fim), whatever the report's filters, and
-- every row that settled one of them: what the reconciliation tells the report's figures from
-- the balances with. Fixed text: nothing in it comes from the user.
-- fonte NULL: the movement itself, with the report's tests on it as flags (company chosen and
-- permitted, species chosen, a bank history that the statement lines join; tipo NULL when its
-- species is not registered); 'P', 'R', 'X': a payment row (one per cost allocation, valor split
-- as the report splits it), a receipt or a settled cheque, naming its movement, with its own
-- company and local company tests, item and net amount. Flags that do not apply are NULL.
-- The settlements are read along the window's range of movement numbers (rows of other
-- windows' movements in it are the reader's to skip), or movement by movement when late
-- entries stretch the range to more than twice as many numbers as movements: probing each
-- movement's number in three indexes cost about three times the range.
WITH
janela (inicio, fim) AS (
    SELECT :inicio, :fim
),
faixa (menor, maior, estreita) AS (
    SELECT min(sequencial_movimento_bancario), max(sequencial_movimento_bancario),
           max(sequencial_movimento_bancario) - min(sequencial_movimento_bancario)
               < 2 * count(*)
      FROM talus_fin.movimento_bancario
     WHERE data BETWEEN :inicio AND :fim
)
SELECT NULL AS fonte,
       m.sequencial_movimento_bancario,
       m.data,
       m.sequencial_conta_corrente,
       e.tipo,
       m.valor,
       CASE WHEN ((:codigo_empresa = 1
                   AND m.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR :codigo_empresa = 0)
                 AND m.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END AS empresa_ok,
       CASE WHEN e.codigo_especie_movimento IS NOT NULL
                 AND (coalesce(nullif(:especie, ''), '0') = '0'
                      OR e.codigo_especie_movimento = to_number(:especie))
            THEN 1 ELSE 0 END AS especie_ok,
       CASE WHEN h.codigo_historico_bancario IS NOT NULL
                 AND ((h.transferencia = 0 AND h.transferencia_automatica = 0
                       AND h.gera_movimento_contrapartida = 0
                       AND m.id_movimento_contrapartida IS NULL)
                      OR h.transferencia = 1 OR h.transferencia_automatica = 1
                      OR h.gera_movimento_contrapartida = 1
                      OR m.id_movimento_contrapartida IS NOT NULL)
            THEN 1 ELSE 0 END AS historico_ok,
       NULL AS empresa_local_ok,
       m.codigo_empenho,
       m.documento,
       m.historico,
       NULL AS liquidacao,
       NULL AS valor_liquido
  FROM talus_fin.movimento_bancario m
  LEFT JOIN talus_fin.especie_movimento e
    ON e.codigo_especie_movimento = m.codigo_especie_movimento
  LEFT JOIN talus_fin.historico_bancario h
    ON h.codigo_historico_bancario = m.codigo_historico
 WHERE m.data BETWEEN :inicio AND :fim
UNION ALL
-- Payments, split over the title's cost allocations as the report splits them.
SELECT 'P', p.sequencial_movimento_bancario, NULL, NULL, NULL,
       CASE WHEN c.valor IS NULL THEN p.valor_liquido
            ELSE rateio_custo(p.valor_liquido, c.valor, t.valor, t.sequencial_titulo_pagar,
                              t.codigo_empresa) END,
       CASE WHEN ((:codigo_empresa = 1
                   AND t.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR :codigo_empresa = 0)
                 AND t.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END,
       NULL, NULL,
       CASE WHEN t.codigo_empresa_local
                 = CASE :empresa_local WHEN 0 THEN t.codigo_empresa_local ELSE :empresa_local END
            THEN 1 ELSE 0 END,
       c.codigo_empenho, t.numero_documento, NULL,
       p.sequencial_pagamento_titulo, p.valor_liquido
  FROM talus_fin.pagamento_titulo p
  JOIN talus_fin.titulo_pagar t
    ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
  LEFT JOIN talus_fin.custo_titulo_pagar c
    ON c.sequencial_titulo_pagar = t.sequencial_titulo_pagar
 WHERE (SELECT estreita FROM faixa) = 1
   AND p.sequencial_movimento_bancario BETWEEN (SELECT menor FROM faixa WHERE estreita = 1)
                                            AND (SELECT maior FROM faixa)
UNION ALL
-- The same, movement by movement of the window.
SELECT 'P', p.sequencial_movimento_bancario, NULL, NULL, NULL,
       CASE WHEN c.valor IS NULL THEN p.valor_liquido
            ELSE rateio_custo(p.valor_liquido, c.valor, t.valor, t.sequencial_titulo_pagar,
                              t.codigo_empresa) END,
       CASE WHEN ((:codigo_empresa = 1
                   AND t.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR :codigo_empresa = 0)
                 AND t.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END,
       NULL, NULL,
       CASE WHEN t.codigo_empresa_local
                 = CASE :empresa_local WHEN 0 THEN t.codigo_empresa_local ELSE :empresa_local END
            THEN 1 ELSE 0 END,
       c.codigo_empenho, t.numero_documento, NULL,
       p.sequencial_pagamento_titulo, p.valor_liquido
  FROM talus_fin.movimento_bancario m
  JOIN talus_fin.pagamento_titulo p
    ON p.sequencial_movimento_bancario = m.sequencial_movimento_bancario
  JOIN talus_fin.titulo_pagar t
    ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
  LEFT JOIN talus_fin.custo_titulo_pagar c
    ON c.sequencial_titulo_pagar = t.sequencial_titulo_pagar
 WHERE (SELECT estreita FROM faixa) = 0
   AND m.data BETWEEN (SELECT inicio FROM janela, faixa WHERE faixa.estreita = 0)
                  AND (SELECT fim FROM janela)
UNION ALL
SELECT 'R', r.sequencial_movimento_bancario, NULL, NULL, NULL, r.valor_liquido,
       CASE WHEN ((:codigo_empresa = 1
                   AND t.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR :codigo_empresa = 0)
                 AND t.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END,
       NULL, NULL,
       CASE WHEN t.codigo_empresa_local
                 = CASE :empresa_local WHEN 0 THEN t.codigo_empresa_local ELSE :empresa_local END
            THEN 1 ELSE 0 END,
       t.codigo_empenho, t.numero_documento, NULL,
       r.sequencial_recebimento_titulo, r.valor_liquido
  FROM talus_fin.recebimento_titulo r
  JOIN talus_fin.titulo_receber t
    ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
 WHERE (SELECT estreita FROM faixa) = 1
   AND r.sequencial_movimento_bancario BETWEEN (SELECT menor FROM faixa WHERE estreita = 1)
                                            AND (SELECT maior FROM faixa)
UNION ALL
-- The same, movement by movement of the window.
SELECT 'R', r.sequencial_movimento_bancario, NULL, NULL, NULL, r.valor_liquido,
       CASE WHEN ((:codigo_empresa = 1
                   AND t.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR :codigo_empresa = 0)
                 AND t.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END,
       NULL, NULL,
       CASE WHEN t.codigo_empresa_local
                 = CASE :empresa_local WHEN 0 THEN t.codigo_empresa_local ELSE :empresa_local END
            THEN 1 ELSE 0 END,
       t.codigo_empenho, t.numero_documento, NULL,
       r.sequencial_recebimento_titulo, r.valor_liquido
  FROM talus_fin.movimento_bancario m
  JOIN talus_fin.recebimento_titulo r
    ON r.sequencial_movimento_bancario = m.sequencial_movimento_bancario
  JOIN talus_fin.titulo_receber t
    ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
 WHERE (SELECT estreita FROM faixa) = 0
   AND m.data BETWEEN (SELECT inicio FROM janela, faixa WHERE faixa.estreita = 0)
                  AND (SELECT fim FROM janela)
UNION ALL
SELECT 'X', r.sequencial_movimento_bancario, NULL, NULL, NULL, r.valor_liquido,
       CASE WHEN ((:codigo_empresa = 1
                   AND c.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR :codigo_empresa = 0)
                 AND c.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END,
       NULL, NULL,
       CASE WHEN c.codigo_empresa_local
                 = CASE :empresa_local WHEN 0 THEN c.codigo_empresa_local ELSE :empresa_local END
            THEN 1 ELSE 0 END,
       c.codigo_empenho, c.numero_cheque, NULL,
       r.sequencial_movimento_cheque_pre, r.valor_liquido
  FROM talus_fin.movimento_cheque_pre r
  JOIN talus_fin.cheque_pre c
    ON c.sequencial_cheque_pre = r.sequencial_cheque_pre
 WHERE (SELECT estreita FROM faixa) = 1
   AND r.sequencial_movimento_bancario BETWEEN (SELECT menor FROM faixa WHERE estreita = 1)
                                            AND (SELECT maior FROM faixa)
UNION ALL
-- The same, movement by movement of the window.
SELECT 'X', r.sequencial_movimento_bancario, NULL, NULL, NULL, r.valor_liquido,
       CASE WHEN ((:codigo_empresa = 1
                   AND c.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR :codigo_empresa = 0)
                 AND c.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END,
       NULL, NULL,
       CASE WHEN c.codigo_empresa_local
                 = CASE :empresa_local WHEN 0 THEN c.codigo_empresa_local ELSE :empresa_local END
            THEN 1 ELSE 0 END,
       c.codigo_empenho, c.numero_cheque, NULL,
       r.sequencial_movimento_cheque_pre, r.valor_liquido
  FROM talus_fin.movimento_bancario m
  JOIN talus_fin.movimento_cheque_pre r
    ON r.sequencial_movimento_bancario = m.sequencial_movimento_bancario
  JOIN talus_fin.cheque_pre c
    ON c.sequencial_cheque_pre = r.sequencial_cheque_pre
 WHERE (SELECT estreita FROM faixa) = 0
   AND m.data BETWEEN (SELECT inicio FROM janela, faixa WHERE faixa.estreita = 0)
                  AND (SELECT fim FROM janela)
