-- What settled the bank movements of one window of dates (:inicio to :fim), for the report
-- (CashFlowMovements), which read the movements first (Q_MovimentosQuinzena) and gives their
-- range of numbers (:menor to :maior) and whether late entries stretch it (:estreita 0:
-- more than twice as many numbers as movements). Rows of the columns of
-- Q_MovimentosQuinzena, of two kinds (tipo_linha):
--   0  the number (sequencial) of a bank movement that a payment, receipt or cheque settled;
--   5  a payment, receipt or settled cheque of positive amount (Titulos) with its label,
--      item, amount and bank movement (sequencial): it counts on the date and in the kind of
--      that movement when the movement is of the window, of a known species and the species
--      chosen.
WITH
janela (inicio, fim) AS (
    SELECT :inicio, :fim
),
faixa (menor, maior, estreita) AS (
    SELECT :menor, :maior, :estreita
),
-- The settled numbers: along the range, or the window's movements looked up one by one.
liquidados (tipo_linha, sequencial) AS (
    SELECT 0, sequencial_movimento_bancario
      FROM talus_fin.pagamento_titulo
     WHERE (SELECT estreita FROM faixa) = 1
       AND sequencial_movimento_bancario BETWEEN (SELECT menor FROM faixa WHERE estreita = 1)
                                             AND (SELECT maior FROM faixa)
    UNION ALL
    SELECT 0, sequencial_movimento_bancario
      FROM talus_fin.recebimento_titulo
     WHERE (SELECT estreita FROM faixa) = 1
       AND sequencial_movimento_bancario BETWEEN (SELECT menor FROM faixa WHERE estreita = 1)
                                             AND (SELECT maior FROM faixa)
    UNION ALL
    SELECT 0, sequencial_movimento_bancario
      FROM talus_fin.movimento_cheque_pre
     WHERE (SELECT estreita FROM faixa) = 1
       AND sequencial_movimento_bancario BETWEEN (SELECT menor FROM faixa WHERE estreita = 1)
                                             AND (SELECT maior FROM faixa)
    UNION ALL
    SELECT 0, m.sequencial_movimento_bancario
      FROM talus_fin.movimento_bancario m
     WHERE (SELECT estreita FROM faixa) = 0
       AND m.data BETWEEN (SELECT inicio FROM janela, faixa WHERE faixa.estreita = 0)
                      AND (SELECT fim FROM janela)
       AND (EXISTS (SELECT 1 FROM talus_fin.pagamento_titulo p
                     WHERE p.sequencial_movimento_bancario = m.sequencial_movimento_bancario)
            OR EXISTS (SELECT 1 FROM talus_fin.recebimento_titulo r
                        WHERE r.sequencial_movimento_bancario = m.sequencial_movimento_bancario)
            OR EXISTS (SELECT 1 FROM talus_fin.movimento_cheque_pre x
                        WHERE x.sequencial_movimento_bancario = m.sequencial_movimento_bancario))
),
titulos (origem, codigo_empenho, valor, sequencial_movimento_bancario, codigo_empresa,
         documento) AS (
-- include: Titulos
)
SELECT tipo_linha, sequencial, NULL AS origem, NULL AS codigo_empenho, NULL AS data,
       NULL AS valor, NULL AS especie, NULL AS historico, NULL AS marca,
       NULL AS empresa, NULL AS especie_escolhida
  FROM liquidados
UNION ALL
SELECT 5, sequencial_movimento_bancario, origem, codigo_empenho, NULL, valor, NULL, NULL, NULL,
       NULL, NULL
  FROM titulos
 WHERE valor > 0
