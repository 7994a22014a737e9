-- Every bank movement dated inside a window (inicio..fim), whatever the report's filters, and
-- every row that settled one of them: what the reconciliation tells the report's figures from
-- the balances with. Fixed text: nothing in it comes from the user.
-- fonte NULL: the movement itself, with the report's tests on it as flags (company chosen and
-- permitted, species chosen, a bank history that the statement lines join; tipo NULL when its
-- species is not registered); 'P', 'R', 'X': a payment row (one per cost allocation, valor split
-- as the report splits it), a receipt or a settled cheque, naming its movement, with its own
-- company and local company tests, item and net amount. Flags that do not apply are NULL.
SELECT CAST(NULL AS text) AS fonte,
       m.sequencial_movimento_bancario,
       m.data,
       m.sequencial_conta_corrente,
       e.tipo,
       m.valor,
       CASE WHEN ((CAST(:codigo_empresa AS integer) = 1
                   AND m.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR CAST(:codigo_empresa AS integer) = 0)
                 AND m.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END AS empresa_ok,
       CASE WHEN e.codigo_especie_movimento IS NOT NULL
                 AND (coalesce(nullif(CAST(:especie AS text), ''), '0') = '0'
                      OR e.codigo_especie_movimento
                         = CAST(nullif(btrim(CAST(:especie AS text), E' \t'), '') AS numeric))
            THEN 1 ELSE 0 END AS especie_ok,
       CASE WHEN h.codigo_historico_bancario IS NOT NULL
                 AND ((h.transferencia = 0 AND h.transferencia_automatica = 0
                       AND h.gera_movimento_contrapartida = 0
                       AND m.id_movimento_contrapartida IS NULL)
                      OR h.transferencia = 1 OR h.transferencia_automatica = 1
                      OR h.gera_movimento_contrapartida = 1
                      OR m.id_movimento_contrapartida IS NOT NULL)
            THEN 1 ELSE 0 END AS historico_ok,
       CAST(NULL AS integer) AS empresa_local_ok,
       m.codigo_empenho,
       m.documento,
       m.historico,
       CAST(NULL AS bigint) AS liquidacao,
       CAST(NULL AS numeric) AS valor_liquido
  FROM talus_fin.movimento_bancario m
  LEFT JOIN talus_fin.especie_movimento e
    ON e.codigo_especie_movimento = m.codigo_especie_movimento
  LEFT JOIN talus_fin.historico_bancario h
    ON h.codigo_historico_bancario = m.codigo_historico
 WHERE m.data BETWEEN CAST(:inicio AS date) AND CAST(:fim AS date)
UNION ALL
-- Payments, split over the title's cost allocations as the report splits them.
SELECT 'P', p.sequencial_movimento_bancario, CAST(NULL AS date), CAST(NULL AS bigint), NULL,
       CASE WHEN c.valor IS NULL THEN p.valor_liquido
            ELSE talus_fin.rateio_custo(p.valor_liquido, c.valor, t.valor,
                                        t.sequencial_titulo_pagar, t.codigo_empresa) END,
       CASE WHEN ((CAST(:codigo_empresa AS integer) = 1
                   AND t.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR CAST(:codigo_empresa AS integer) = 0)
                 AND t.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END,
       CAST(NULL AS integer), CAST(NULL AS integer),
       CASE WHEN t.codigo_empresa_local
                 = CASE CAST(:empresa_local AS integer) WHEN 0 THEN t.codigo_empresa_local ELSE CAST(:empresa_local AS integer) END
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
 WHERE m.data BETWEEN CAST(:inicio AS date) AND CAST(:fim AS date)
UNION ALL
SELECT 'R', r.sequencial_movimento_bancario, CAST(NULL AS date), CAST(NULL AS bigint), NULL, r.valor_liquido,
       CASE WHEN ((CAST(:codigo_empresa AS integer) = 1
                   AND t.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR CAST(:codigo_empresa AS integer) = 0)
                 AND t.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END,
       CAST(NULL AS integer), CAST(NULL AS integer),
       CASE WHEN t.codigo_empresa_local
                 = CASE CAST(:empresa_local AS integer) WHEN 0 THEN t.codigo_empresa_local ELSE CAST(:empresa_local AS integer) END
            THEN 1 ELSE 0 END,
       t.codigo_empenho, t.numero_documento, NULL,
       r.sequencial_recebimento_titulo, r.valor_liquido
  FROM talus_fin.movimento_bancario m
  JOIN talus_fin.recebimento_titulo r
    ON r.sequencial_movimento_bancario = m.sequencial_movimento_bancario
  JOIN talus_fin.titulo_receber t
    ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
 WHERE m.data BETWEEN CAST(:inicio AS date) AND CAST(:fim AS date)
UNION ALL
SELECT 'X', r.sequencial_movimento_bancario, CAST(NULL AS date), CAST(NULL AS bigint), NULL, r.valor_liquido,
       CASE WHEN ((CAST(:codigo_empresa AS integer) = 1
                   AND c.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR CAST(:codigo_empresa AS integer) = 0)
                 AND c.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END,
       CAST(NULL AS integer), CAST(NULL AS integer),
       CASE WHEN c.codigo_empresa_local
                 = CASE CAST(:empresa_local AS integer) WHEN 0 THEN c.codigo_empresa_local ELSE CAST(:empresa_local AS integer) END
            THEN 1 ELSE 0 END,
       c.codigo_empenho, c.numero_cheque, NULL,
       r.sequencial_movimento_cheque_pre, r.valor_liquido
  FROM talus_fin.movimento_bancario m
  JOIN talus_fin.movimento_cheque_pre r
    ON r.sequencial_movimento_bancario = m.sequencial_movimento_bancario
  JOIN talus_fin.cheque_pre c
    ON c.sequencial_cheque_pre = r.sequencial_cheque_pre
 WHERE m.data BETWEEN CAST(:inicio AS date) AND CAST(:fim AS date)
