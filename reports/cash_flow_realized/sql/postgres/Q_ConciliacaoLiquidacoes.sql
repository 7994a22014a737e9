-- What settled the bank movements of a window (inicio..fim) that Q_ConciliacaoMovimentos
-- read: a payment row (fonte 'P', one per cost allocation, valor split as the report splits
-- it), a receipt ('R') or a settled cheque ('X'), naming its movement, with its own company
-- and local company tests, item and net amount (valor_liquido, once per liquidacao); documento
-- only when textos is 1. The reader gives the movements' range of numbers (menor..maior) and
-- whether it is narrow (estreita 1: fewer than twice as many numbers as movements): then the
-- settlements are read along it by their movement index, and the reader leaves out those of
-- other windows' movements in it; else movement by movement of the window (late entries
-- stretch the range). Probing each movement's number cost about three times the range.
-- Fixed text: nothing in it comes from the user.
-- The form that does not apply is cut by the planner: its test is a constant of the plan.
-- Payments, split over the title's cost allocations as the report splits them.
SELECT 'P' AS fonte, p.sequencial_movimento_bancario,
       CASE WHEN c.valor IS NULL THEN p.valor_liquido
            ELSE talus_fin.rateio_custo(p.valor_liquido, c.valor, t.valor,
                                        t.sequencial_titulo_pagar, t.codigo_empresa) END AS valor,
       CASE WHEN ((CAST(:codigo_empresa AS integer) = 1
                   AND t.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR CAST(:codigo_empresa AS integer) = 0)
                 AND t.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END AS empresa_ok,
       CASE WHEN t.codigo_empresa_local
                 = CASE CAST(:empresa_local AS integer) WHEN 0 THEN t.codigo_empresa_local
                        ELSE CAST(:empresa_local AS integer) END
            THEN 1 ELSE 0 END AS empresa_local_ok,
       c.codigo_empenho AS codigo_empenho,
       CASE WHEN CAST(:textos AS integer) = 1 THEN t.numero_documento END AS documento,
       p.sequencial_pagamento_titulo AS liquidacao, p.valor_liquido AS valor_liquido
  FROM talus_fin.pagamento_titulo p
  JOIN talus_fin.titulo_pagar t
    ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
  LEFT JOIN talus_fin.custo_titulo_pagar c
    ON c.sequencial_titulo_pagar = t.sequencial_titulo_pagar
 WHERE CAST(:estreita AS integer) = 1
   AND p.sequencial_movimento_bancario BETWEEN CAST(:menor AS bigint)
                                            AND CAST(:maior AS bigint)
UNION ALL
-- The same, movement by movement of the window.
SELECT 'P' AS fonte, p.sequencial_movimento_bancario,
       CASE WHEN c.valor IS NULL THEN p.valor_liquido
            ELSE talus_fin.rateio_custo(p.valor_liquido, c.valor, t.valor,
                                        t.sequencial_titulo_pagar, t.codigo_empresa) END AS valor,
       CASE WHEN ((CAST(:codigo_empresa AS integer) = 1
                   AND t.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR CAST(:codigo_empresa AS integer) = 0)
                 AND t.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END AS empresa_ok,
       CASE WHEN t.codigo_empresa_local
                 = CASE CAST(:empresa_local AS integer) WHEN 0 THEN t.codigo_empresa_local
                        ELSE CAST(:empresa_local AS integer) END
            THEN 1 ELSE 0 END AS empresa_local_ok,
       c.codigo_empenho AS codigo_empenho,
       CASE WHEN CAST(:textos AS integer) = 1 THEN t.numero_documento END AS documento,
       p.sequencial_pagamento_titulo AS liquidacao, p.valor_liquido AS valor_liquido
  FROM talus_fin.movimento_bancario m
  JOIN talus_fin.pagamento_titulo p
    ON p.sequencial_movimento_bancario = m.sequencial_movimento_bancario
  JOIN talus_fin.titulo_pagar t
    ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
  LEFT JOIN talus_fin.custo_titulo_pagar c
    ON c.sequencial_titulo_pagar = t.sequencial_titulo_pagar
 WHERE CAST(:estreita AS integer) = 0
   AND m.data BETWEEN CAST(:inicio AS date) AND CAST(:fim AS date)
UNION ALL
-- Receipts.
SELECT 'R' AS fonte, r.sequencial_movimento_bancario,
       r.valor_liquido AS valor,
       CASE WHEN ((CAST(:codigo_empresa AS integer) = 1
                   AND t.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR CAST(:codigo_empresa AS integer) = 0)
                 AND t.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END AS empresa_ok,
       CASE WHEN t.codigo_empresa_local
                 = CASE CAST(:empresa_local AS integer) WHEN 0 THEN t.codigo_empresa_local
                        ELSE CAST(:empresa_local AS integer) END
            THEN 1 ELSE 0 END AS empresa_local_ok,
       t.codigo_empenho AS codigo_empenho,
       CASE WHEN CAST(:textos AS integer) = 1 THEN t.numero_documento END AS documento,
       r.sequencial_recebimento_titulo AS liquidacao, r.valor_liquido AS valor_liquido
  FROM talus_fin.recebimento_titulo r
  JOIN talus_fin.titulo_receber t
    ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
 WHERE CAST(:estreita AS integer) = 1
   AND r.sequencial_movimento_bancario BETWEEN CAST(:menor AS bigint)
                                            AND CAST(:maior AS bigint)
UNION ALL
-- The same, movement by movement of the window.
SELECT 'R' AS fonte, r.sequencial_movimento_bancario,
       r.valor_liquido AS valor,
       CASE WHEN ((CAST(:codigo_empresa AS integer) = 1
                   AND t.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR CAST(:codigo_empresa AS integer) = 0)
                 AND t.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END AS empresa_ok,
       CASE WHEN t.codigo_empresa_local
                 = CASE CAST(:empresa_local AS integer) WHEN 0 THEN t.codigo_empresa_local
                        ELSE CAST(:empresa_local AS integer) END
            THEN 1 ELSE 0 END AS empresa_local_ok,
       t.codigo_empenho AS codigo_empenho,
       CASE WHEN CAST(:textos AS integer) = 1 THEN t.numero_documento END AS documento,
       r.sequencial_recebimento_titulo AS liquidacao, r.valor_liquido AS valor_liquido
  FROM talus_fin.movimento_bancario m
  JOIN talus_fin.recebimento_titulo r
    ON r.sequencial_movimento_bancario = m.sequencial_movimento_bancario
  JOIN talus_fin.titulo_receber t
    ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
 WHERE CAST(:estreita AS integer) = 0
   AND m.data BETWEEN CAST(:inicio AS date) AND CAST(:fim AS date)
UNION ALL
-- Settled pre-dated cheques.
SELECT 'X' AS fonte, r.sequencial_movimento_bancario,
       r.valor_liquido AS valor,
       CASE WHEN ((CAST(:codigo_empresa AS integer) = 1
                   AND c.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR CAST(:codigo_empresa AS integer) = 0)
                 AND c.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END AS empresa_ok,
       CASE WHEN c.codigo_empresa_local
                 = CASE CAST(:empresa_local AS integer) WHEN 0 THEN c.codigo_empresa_local
                        ELSE CAST(:empresa_local AS integer) END
            THEN 1 ELSE 0 END AS empresa_local_ok,
       c.codigo_empenho AS codigo_empenho,
       CASE WHEN CAST(:textos AS integer) = 1 THEN c.numero_cheque END AS documento,
       r.sequencial_movimento_cheque_pre AS liquidacao, r.valor_liquido AS valor_liquido
  FROM talus_fin.movimento_cheque_pre r
  JOIN talus_fin.cheque_pre c
    ON c.sequencial_cheque_pre = r.sequencial_cheque_pre
 WHERE CAST(:estreita AS integer) = 1
   AND r.sequencial_movimento_bancario BETWEEN CAST(:menor AS bigint)
                                            AND CAST(:maior AS bigint)
UNION ALL
-- The same, movement by movement of the window.
SELECT 'X' AS fonte, r.sequencial_movimento_bancario,
       r.valor_liquido AS valor,
       CASE WHEN ((CAST(:codigo_empresa AS integer) = 1
                   AND c.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR CAST(:codigo_empresa AS integer) = 0)
                 AND c.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END AS empresa_ok,
       CASE WHEN c.codigo_empresa_local
                 = CASE CAST(:empresa_local AS integer) WHEN 0 THEN c.codigo_empresa_local
                        ELSE CAST(:empresa_local AS integer) END
            THEN 1 ELSE 0 END AS empresa_local_ok,
       c.codigo_empenho AS codigo_empenho,
       CASE WHEN CAST(:textos AS integer) = 1 THEN c.numero_cheque END AS documento,
       r.sequencial_movimento_cheque_pre AS liquidacao, r.valor_liquido AS valor_liquido
  FROM talus_fin.movimento_bancario m
  JOIN talus_fin.movimento_cheque_pre r
    ON r.sequencial_movimento_bancario = m.sequencial_movimento_bancario
  JOIN talus_fin.cheque_pre c
    ON c.sequencial_cheque_pre = r.sequencial_cheque_pre
 WHERE CAST(:estreita AS integer) = 0
   AND m.data BETWEEN CAST(:inicio AS date) AND CAST(:fim AS date)
