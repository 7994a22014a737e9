-- The movements of one window of dates (:inicio to :fim) for the report to add up by
-- origin, item and day itself (CashFlowMovements): SQLite groups only by sorting, and the
-- sort of a fortnight's rows cost more than reading them. Each row has a kind (tipo_linha):
--   0  the number (sequencial) of a bank movement that a payment, receipt or cheque settled;
--   1  a bank movement of the window (sequencial), with the label of the bank-statement
--      sources, its item, date, amount, species (especie) and history (historico); marca
--      says whether it has no counter-entry, empresa_escolhida whether its company is among
--      those chosen, especie_escolhida whether its species is the one chosen. It is a
--      statement line when its amount is positive, both are chosen, no row of kind 0 names
--      it, its history is known and lets it count and its species is known;
--   5  a payment, receipt or settled cheque of positive amount (Titulos) with its label,
--      item, amount and bank movement (sequencial): it counts on the date and in the kind of
--      that movement when the movement is of the window, of a known species and the species
--      chosen (the PostgreSQL version returns kind 2 instead: the net amounts themselves);
--   3  a movement species (sequencial) and the sign of its amounts (valor: 1 credit, -1 the
--      rest);
--   4  a bank history (sequencial) and whether it lets a movement without counter-entry
--      count as a statement line (marca 1; 0 or empty: it does not).
WITH
janela (inicio, fim) AS (
    SELECT :inicio, :fim
),
-- include: Movimentos
-- The window's bank movements, read by date.
bancarios (tipo_linha, sequencial, origem, codigo_empenho, data, valor, especie, historico,
           marca, empresa_escolhida, especie_escolhida) AS (
    SELECT 1, m.sequencial_movimento_bancario, 'Extrato Bancário', m.codigo_empenho, m.data,
           m.valor, m.codigo_especie_movimento, m.codigo_historico,
           m.id_movimento_contrapartida IS NULL,
           ((:codigo_empresa = 1
             AND m.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR :codigo_empresa = 0)
           AND +m.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas),
           coalesce(nullif(:especie, ''), '0') = '0'
           OR m.codigo_especie_movimento = to_number(:especie)
      FROM talus_fin.movimento_bancario m
     WHERE m.data BETWEEN (SELECT inicio FROM janela) AND (SELECT fim FROM janela)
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
)
SELECT tipo_linha, sequencial, NULL AS origem, NULL AS codigo_empenho, NULL AS data,
       NULL AS valor, NULL AS especie, NULL AS historico, NULL AS marca,
       NULL AS empresa_escolhida, NULL AS especie_escolhida
  FROM liquidados
UNION ALL
SELECT * FROM bancarios
UNION ALL
SELECT 5, sequencial_movimento_bancario, origem, codigo_empenho, NULL, valor, NULL, NULL, NULL,
       NULL, NULL
  FROM titulos
 WHERE valor > 0
UNION ALL
SELECT 3, codigo_especie_movimento, NULL, NULL, NULL, CASE tipo WHEN 'C' THEN 1 ELSE -1 END,
       NULL, NULL, NULL, NULL, NULL
  FROM talus_fin.especie_movimento
UNION ALL
SELECT 4, codigo_historico_bancario, NULL, NULL, NULL, NULL, NULL, NULL,
       (transferencia = 0 AND transferencia_automatica = 0 AND gera_movimento_contrapartida = 0)
       OR transferencia = 1 OR transferencia_automatica = 1 OR gera_movimento_contrapartida = 1,
       NULL, NULL
  FROM talus_fin.historico_bancario
