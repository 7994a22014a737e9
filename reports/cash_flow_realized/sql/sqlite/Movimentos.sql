-- Shared part of the report statements; CashFlowQueries splices it where a statement says
-- "-- include: Movimentos". Fixed text: nothing in it comes from the user.
-- Reads the dates of janela (inicio, fim), which the including statement defines before it,
-- and the parameters empresa_local, codigo_empresa and especie.
-- The five movement sources: bank movements inside the period up to the base date, of the
-- companies chosen (key 1 of clausula_in when codigo_empresa is 1, else all) that the user
-- may see, of the chosen movement species ('0' or empty: all).
-- The bank movement, the source's company and its document name the movement for listings;
-- the report's sums read only the first five columns.
-- The bank movements are numbered as they are entered, so the settlements of the window's
-- movements usually lie inside the window's range of numbers: then the settlement tables are
-- read along that range, in number order ("CROSS JOIN" keeps that order of reading, "+data"
-- keeps the date index out of the number walk). When late entries stretch the range to more
-- than twice the window's movements, each movement of the window is looked up instead: each
-- source comes in both forms. The form that does not apply reads between an empty bound
-- ("WHERE estreita = ..." in the bound's subquery), which ends its reading before it starts;
-- a test on "estreita" in the WHERE alone would run for every row of the walk.
faixa (menor, maior, estreita) AS (
    SELECT min(sequencial_movimento_bancario), max(sequencial_movimento_bancario),
           coalesce(max(sequencial_movimento_bancario) - min(sequencial_movimento_bancario)
                    < 2 * count(*), 0)
      FROM talus_fin.movimento_bancario
     WHERE data BETWEEN (SELECT inicio FROM janela) AND (SELECT fim FROM janela)
),
-- The window's movements that no payment, receipt or cheque settled (numbers read along
-- the range).
avulsos (sequencial) AS (
    SELECT sequencial_movimento_bancario
      FROM talus_fin.movimento_bancario
     WHERE (SELECT estreita FROM faixa) = 1
       AND sequencial_movimento_bancario BETWEEN (SELECT menor FROM faixa WHERE estreita = 1)
                                             AND (SELECT maior FROM faixa)
       AND +data BETWEEN (SELECT inicio FROM janela) AND (SELECT fim FROM janela)
    EXCEPT
    SELECT sequencial_movimento_bancario
      FROM talus_fin.pagamento_titulo
     WHERE (SELECT estreita FROM faixa) = 1
       AND sequencial_movimento_bancario BETWEEN (SELECT menor FROM faixa WHERE estreita = 1)
                                             AND (SELECT maior FROM faixa)
    EXCEPT
    SELECT sequencial_movimento_bancario
      FROM talus_fin.recebimento_titulo
     WHERE (SELECT estreita FROM faixa) = 1
       AND sequencial_movimento_bancario BETWEEN (SELECT menor FROM faixa WHERE estreita = 1)
                                             AND (SELECT maior FROM faixa)
    EXCEPT
    SELECT sequencial_movimento_bancario
      FROM talus_fin.movimento_cheque_pre
     WHERE (SELECT estreita FROM faixa) = 1
       AND sequencial_movimento_bancario BETWEEN (SELECT menor FROM faixa WHERE estreita = 1)
                                             AND (SELECT maior FROM faixa)
),
-- The payments, receipts and settled cheques (Titulos).
titulos (origem, codigo_empenho, valor, sequencial_movimento_bancario, codigo_empresa,
         documento) AS (
-- include: Titulos
),
movimentos (origem, codigo_empenho, data, tipo, valor, sequencial_movimento_bancario,
            codigo_empresa, documento) AS (
    -- The two bank-statement sources in one pass over the movements that no payment,
    -- receipt or cheque settled: plain lines (no transfer flag, no counter-entry) and
    -- transfers (a transfer flag set, or a counter-entry). Both carry the same label.
    SELECT 'Extrato Bancário', m.codigo_empenho, m.data, e.tipo, m.valor,
           m.sequencial_movimento_bancario, m.codigo_empresa, m.documento
      FROM avulsos a
     CROSS JOIN talus_fin.movimento_bancario m
        ON m.sequencial_movimento_bancario = a.sequencial
      JOIN talus_fin.historico_bancario h
        ON h.codigo_historico_bancario = m.codigo_historico
      JOIN talus_fin.especie_movimento e
        ON e.codigo_especie_movimento = m.codigo_especie_movimento
     WHERE ((:codigo_empresa = 1
             AND m.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR :codigo_empresa = 0)
       AND m.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
       AND (coalesce(nullif(:especie, ''), '0') = '0'
            OR e.codigo_especie_movimento = to_number(:especie))
       AND ((h.transferencia = 0 AND h.transferencia_automatica = 0
             AND h.gera_movimento_contrapartida = 0 AND m.id_movimento_contrapartida IS NULL)
            OR h.transferencia = 1 OR h.transferencia_automatica = 1
            OR h.gera_movimento_contrapartida = 1 OR m.id_movimento_contrapartida IS NOT NULL)
    UNION ALL
    -- The same, looked up movement by movement when the range is stretched.
    SELECT 'Extrato Bancário', m.codigo_empenho, m.data, e.tipo, m.valor,
           m.sequencial_movimento_bancario, m.codigo_empresa, m.documento
      FROM talus_fin.movimento_bancario m
      JOIN talus_fin.historico_bancario h
        ON h.codigo_historico_bancario = m.codigo_historico
      JOIN talus_fin.especie_movimento e
        ON e.codigo_especie_movimento = m.codigo_especie_movimento
     WHERE (SELECT estreita FROM faixa) = 0
       AND m.data BETWEEN (SELECT inicio FROM janela, faixa WHERE faixa.estreita = 0)
                      AND (SELECT fim FROM janela)
       AND ((:codigo_empresa = 1
             AND m.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR :codigo_empresa = 0)
       AND +m.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
       AND (coalesce(nullif(:especie, ''), '0') = '0'
            OR e.codigo_especie_movimento = to_number(:especie))
       AND NOT EXISTS (SELECT 1 FROM talus_fin.pagamento_titulo p
                        WHERE p.sequencial_movimento_bancario = m.sequencial_movimento_bancario)
       AND NOT EXISTS (SELECT 1 FROM talus_fin.recebimento_titulo r
                        WHERE r.sequencial_movimento_bancario = m.sequencial_movimento_bancario)
       AND NOT EXISTS (SELECT 1 FROM talus_fin.movimento_cheque_pre x
                        WHERE x.sequencial_movimento_bancario = m.sequencial_movimento_bancario)
       AND ((h.transferencia = 0 AND h.transferencia_automatica = 0
             AND h.gera_movimento_contrapartida = 0 AND m.id_movimento_contrapartida IS NULL)
            OR h.transferencia = 1 OR h.transferencia_automatica = 1
            OR h.gera_movimento_contrapartida = 1 OR m.id_movimento_contrapartida IS NOT NULL)
    UNION ALL
    -- Payments, receipts and cheques, on the dates and in the kinds of their movements.
    SELECT x.origem, x.codigo_empenho, m.data, e.tipo, x.valor, x.sequencial_movimento_bancario,
           x.codigo_empresa, x.documento
      FROM titulos x
     CROSS JOIN talus_fin.movimento_bancario m
        ON m.sequencial_movimento_bancario = x.sequencial_movimento_bancario
      JOIN talus_fin.especie_movimento e
        ON e.codigo_especie_movimento = m.codigo_especie_movimento
     WHERE m.data BETWEEN (SELECT inicio FROM janela) AND (SELECT fim FROM janela)
       AND (coalesce(nullif(:especie, ''), '0') = '0'
            OR e.codigo_especie_movimento = to_number(:especie))
),
