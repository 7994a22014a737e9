-- Realized cash flow: one row per fortnight, origin and cash-flow item, with the net amount
-- of each of the fortnight's fifteen days. Day k of fortnight q is
-- data_inicial + 15q + k - 1.
WITH
-- The five movement sources: bank movements inside the period up to the base date, of the
-- companies chosen (key 1 of clausula_in when codigo_empresa is 1, else all) that the user
-- may see, of the chosen movement species ('0' or empty: all).
movimentos (origem, codigo_empenho, data, tipo, valor) AS (
    -- The two bank-statement sources in one pass over the movements that no payment,
    -- receipt or cheque settled: plain lines (no transfer flag, no counter-entry) and
    -- transfers (a transfer flag set, or a counter-entry). Both carry the same label.
    SELECT 'Extrato Bancário', m.codigo_empenho, m.data, e.tipo, m.valor
      FROM talus_fin.movimento_bancario m
      JOIN talus_fin.historico_bancario h
        ON h.codigo_historico_bancario = m.codigo_historico
      JOIN talus_fin.especie_movimento e
        ON e.codigo_especie_movimento = m.codigo_especie_movimento
     WHERE m.data BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
       AND m.data <= CAST(:data_base AS date)
       AND ((CAST(:codigo_empresa AS integer) = 1
             AND m.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR CAST(:codigo_empresa AS integer) = 0)
       AND m.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
       AND e.codigo_especie_movimento
           = CASE coalesce(nullif(CAST(:especie AS text), ''), '0')
                 WHEN '0' THEN e.codigo_especie_movimento
                 ELSE CAST(nullif(btrim(CAST(:especie AS text), E' \t'), '') AS numeric) END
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
    -- Payments, split over the title's cost allocations in proportion to their value and
    -- rounded to cents per allocation.
    SELECT CASE t.origem
               WHEN 'B' THEN 'Manual'
               WHEN 'P' THEN 'Pagamentos'
               WHEN 'R' THEN 'Recebimentos'
               WHEN 'O' THEN 'Contrapartida'
               WHEN 'C' THEN 'Extrato Bancário'
               ELSE 'Pagamentos'
           END,
           c.codigo_empenho, m.data, e.tipo,
           round(p.valor_liquido
                 * CASE WHEN c.valor IS NULL THEN 1 ELSE (((c.valor * 100) / t.valor) / 100) END,
                 2)
      FROM talus_fin.pagamento_titulo p
      JOIN talus_fin.movimento_bancario m
        ON m.sequencial_movimento_bancario = p.sequencial_movimento_bancario
      JOIN talus_fin.titulo_pagar t
        ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
      LEFT JOIN talus_fin.custo_titulo_pagar c
        ON c.sequencial_titulo_pagar = t.sequencial_titulo_pagar
      JOIN talus_fin.especie_movimento e
        ON e.codigo_especie_movimento = m.codigo_especie_movimento
     WHERE m.data BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
       AND m.data <= CAST(:data_base AS date)
       AND ((CAST(:codigo_empresa AS integer) = 1
             AND t.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR CAST(:codigo_empresa AS integer) = 0)
       AND t.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
       AND e.codigo_especie_movimento
           = CASE coalesce(nullif(CAST(:especie AS text), ''), '0')
                 WHEN '0' THEN e.codigo_especie_movimento
                 ELSE CAST(nullif(btrim(CAST(:especie AS text), E' \t'), '') AS numeric) END
       AND t.codigo_empresa_local
           = CASE CAST(:empresa_local AS integer)
                 WHEN 0 THEN t.codigo_empresa_local ELSE CAST(:empresa_local AS integer) END
    UNION ALL
    -- Receipts.
    SELECT CASE t.origem
               WHEN 'B' THEN 'Manual'
               WHEN 'P' THEN 'Pagamentos'
               WHEN 'R' THEN 'Recebimentos'
               WHEN 'O' THEN 'Contrapartida'
               WHEN 'C' THEN 'Extrato Bancário'
               ELSE 'Recebimentos'
           END,
           t.codigo_empenho, m.data, e.tipo, r.valor_liquido
      FROM talus_fin.recebimento_titulo r
      JOIN talus_fin.movimento_bancario m
        ON m.sequencial_movimento_bancario = r.sequencial_movimento_bancario
      JOIN talus_fin.titulo_receber t
        ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
      JOIN talus_fin.especie_movimento e
        ON e.codigo_especie_movimento = m.codigo_especie_movimento
     WHERE m.data BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
       AND m.data <= CAST(:data_base AS date)
       AND ((CAST(:codigo_empresa AS integer) = 1
             AND t.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR CAST(:codigo_empresa AS integer) = 0)
       AND t.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
       AND e.codigo_especie_movimento
           = CASE coalesce(nullif(CAST(:especie AS text), ''), '0')
                 WHEN '0' THEN e.codigo_especie_movimento
                 ELSE CAST(nullif(btrim(CAST(:especie AS text), E' \t'), '') AS numeric) END
       AND t.codigo_empresa_local
           = CASE CAST(:empresa_local AS integer)
                 WHEN 0 THEN t.codigo_empresa_local ELSE CAST(:empresa_local AS integer) END
    UNION ALL
    -- Settled pre-dated cheques.
    SELECT 'Recebimentos', c.codigo_empenho, m.data, e.tipo, r.valor_liquido
      FROM talus_fin.movimento_cheque_pre r
      JOIN talus_fin.movimento_bancario m
        ON m.sequencial_movimento_bancario = r.sequencial_movimento_bancario
      JOIN talus_fin.cheque_pre c
        ON c.sequencial_cheque_pre = r.sequencial_cheque_pre
      JOIN talus_fin.especie_movimento e
        ON e.codigo_especie_movimento = m.codigo_especie_movimento
     WHERE m.data BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
       AND m.data <= CAST(:data_base AS date)
       AND ((CAST(:codigo_empresa AS integer) = 1
             AND c.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR CAST(:codigo_empresa AS integer) = 0)
       AND c.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
       AND e.codigo_especie_movimento
           = CASE coalesce(nullif(CAST(:especie AS text), ''), '0')
                 WHEN '0' THEN e.codigo_especie_movimento
                 ELSE CAST(nullif(btrim(CAST(:especie AS text), E' \t'), '') AS numeric) END
       AND c.codigo_empresa_local
           = CASE CAST(:empresa_local AS integer)
                 WHEN 0 THEN c.codigo_empresa_local ELSE CAST(:empresa_local AS integer) END
),
-- Net amount per origin, item and day: positive source amounts only, credits add, the rest
-- subtracts.
liquido (origem, codigo_empenho, data, valor) AS (
    SELECT origem, codigo_empenho, data, sum(CASE tipo WHEN 'C' THEN valor ELSE -valor END)
      FROM movimentos
     WHERE valor > 0
     GROUP BY origem, codigo_empenho, data
),
-- Fortnight and day offset from the start. A row without item takes code 1000000 and, as
-- its amount, the running sum of the earlier rows without item (0 for the first).
quinzenas (origem, codigo_empenho, data, dia, quinzena, valor) AS (
    SELECT origem,
           coalesce(codigo_empenho, 1000000),
           data,
           data - CAST(:data_inicial AS date),
           (coalesce(data, CAST(:data_final AS date)) - CAST(:data_inicial AS date)) / 15,
           CASE WHEN codigo_empenho IS NULL
                THEN coalesce(sum(valor) OVER (PARTITION BY codigo_empenho IS NULL
                                               ORDER BY data, origem COLLATE "C"
                                               ROWS BETWEEN UNBOUNDED PRECEDING
                                                        AND 1 PRECEDING), 0)
                ELSE valor
           END
      FROM liquido
),
-- Items that take part in the cash flow, the fixed items, and the forecast copies.
empenhos (codigo_grupo_empenho, codigo_empenho, descricao) AS (
    SELECT codigo_grupo_empenho, codigo_empenho, descricao
      FROM talus_ger.empenho WHERE fluxo_caixa = 1
    UNION ALL SELECT 1000001, 1000001, 'EMPENHO NÃO INFORMADO!'
    UNION ALL SELECT 5000000, 5000000, 'CHEQUES PRE-DATADOS A PAGAR'
    UNION ALL SELECT 6000000, 6000000, 'CHEQUES PRE-DATADOS A RECEBER'
    UNION ALL
    SELECT 9000000 + codigo_grupo_empenho, 9000000 + codigo_empenho, descricao
      FROM talus_ger.empenho WHERE fluxo_caixa = 1
),
grupos (codigo_grupo_empenho, descricao, ordem, descricao_tipo) AS (
    SELECT codigo_grupo_empenho, descricao,
           CASE tipo WHEN 'R' THEN 1 WHEN 'D' THEN 2 WHEN 'I' THEN 3 END,
           CASE tipo WHEN 'R' THEN 'Entradas' WHEN 'D' THEN 'Saídas'
                     WHEN 'I' THEN 'Não Operacionais' END
      FROM talus_ger.grupo_empenho
    UNION ALL SELECT 1000001, 'EMPENHO NÃO INFORMADO!', 2, 'Saídas'
    UNION ALL SELECT 5000000, 'CHEQUES PRE-DATADOS PAGOS', 2, 'Saídas'
    UNION ALL SELECT 6000000, 'CHEQUES PRE-DATADOS PAGOS', 1, 'Entradas'
    UNION ALL
    SELECT 9000000 + codigo_grupo_empenho, descricao, 4, 'Previsões'
      FROM talus_ger.grupo_empenho
),
-- Classified and spread over the fortnight's fifteen days (the day offsets compare the
-- dates exactly: a date with a time of day matches no column).
linhas AS (
    SELECT '1 - Relatório' AS quebra, g.ordem, g.descricao_tipo, q.origem,
           g.codigo_grupo_empenho, g.descricao AS descricao_grupo,
           e.codigo_empenho, e.descricao, q.quinzena,
           sum(CASE WHEN q.dia = q.quinzena * 15 + 0 THEN q.valor END) AS data_1,
           sum(CASE WHEN q.dia = q.quinzena * 15 + 1 THEN q.valor END) AS data_2,
           sum(CASE WHEN q.dia = q.quinzena * 15 + 2 THEN q.valor END) AS data_3,
           sum(CASE WHEN q.dia = q.quinzena * 15 + 3 THEN q.valor END) AS data_4,
           sum(CASE WHEN q.dia = q.quinzena * 15 + 4 THEN q.valor END) AS data_5,
           sum(CASE WHEN q.dia = q.quinzena * 15 + 5 THEN q.valor END) AS data_6,
           sum(CASE WHEN q.dia = q.quinzena * 15 + 6 THEN q.valor END) AS data_7,
           sum(CASE WHEN q.dia = q.quinzena * 15 + 7 THEN q.valor END) AS data_8,
           sum(CASE WHEN q.dia = q.quinzena * 15 + 8 THEN q.valor END) AS data_9,
           sum(CASE WHEN q.dia = q.quinzena * 15 + 9 THEN q.valor END) AS data_10,
           sum(CASE WHEN q.dia = q.quinzena * 15 + 10 THEN q.valor END) AS data_11,
           sum(CASE WHEN q.dia = q.quinzena * 15 + 11 THEN q.valor END) AS data_12,
           sum(CASE WHEN q.dia = q.quinzena * 15 + 12 THEN q.valor END) AS data_13,
           sum(CASE WHEN q.dia = q.quinzena * 15 + 13 THEN q.valor END) AS data_14,
           sum(CASE WHEN q.dia = q.quinzena * 15 + 14 THEN q.valor END) AS data_15
      FROM quinzenas q
      JOIN empenhos e ON e.codigo_empenho = q.codigo_empenho
      JOIN grupos g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho
     GROUP BY q.quinzena, g.descricao_tipo, g.ordem, q.origem, g.codigo_grupo_empenho,
              g.descricao, e.codigo_empenho, e.descricao
)
-- Amounts are exact decimals; rounding at the output keeps two places.
SELECT quebra, ordem, descricao_tipo, origem, codigo_grupo_empenho, descricao_grupo,
       codigo_empenho, descricao, quinzena,
       round(data_1, 2) AS data_1, round(data_2, 2) AS data_2, round(data_3, 2) AS data_3,
       round(data_4, 2) AS data_4, round(data_5, 2) AS data_5, round(data_6, 2) AS data_6,
       round(data_7, 2) AS data_7, round(data_8, 2) AS data_8, round(data_9, 2) AS data_9,
       round(data_10, 2) AS data_10, round(data_11, 2) AS data_11,
       round(data_12, 2) AS data_12, round(data_13, 2) AS data_13,
       round(data_14, 2) AS data_14, round(data_15, 2) AS data_15,
       round(coalesce(data_1, 0) + coalesce(data_2, 0) + coalesce(data_3, 0)
             + coalesce(data_4, 0) + coalesce(data_5, 0) + coalesce(data_6, 0)
             + coalesce(data_7, 0) + coalesce(data_8, 0) + coalesce(data_9, 0)
             + coalesce(data_10, 0) + coalesce(data_11, 0) + coalesce(data_12, 0)
             + coalesce(data_13, 0) + coalesce(data_14, 0) + coalesce(data_15, 0), 2) AS total,
       CAST(:data_inicial AS date) AS p_data_inicial,
       CAST(:data_final AS date) AS p_data_final
  FROM linhas
 ORDER BY quinzena, quebra COLLATE "C", ordem, origem COLLATE "C", codigo_grupo_empenho,
          codigo_empenho
