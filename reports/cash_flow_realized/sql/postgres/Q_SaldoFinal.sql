-- Final balance of each day of one fortnight: the fortnight's net movement of the report
-- rows plus the opening balances of the accounts. Same movement rules as Q_Relatorio, same
-- account rules as Q_Saldo, restricted to the dates the fortnight needs.
WITH RECURSIVE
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
-- The dates whose movements the fortnight needs: its own days inside the period up to the
-- base date. Rows without item carry the running sum of the earlier ones of the whole period;
-- they only reach the result when the catalogue lists their code, and then every day from
-- the start of the period is needed.
janela (inicio, fim) AS (
    SELECT greatest(CAST(:data_inicial AS date),
                    CASE WHEN EXISTS (SELECT 1 FROM empenhos WHERE codigo_empenho = 1000000)
                         THEN CAST(:data_inicial AS date)
                         ELSE CAST(:data_inicial AS date) + CAST(:quinzena AS integer) * 15 END),
           CASE WHEN CAST(:data_final AS date) IS NOT NULL AND CAST(:data_base AS date) IS NOT NULL
                THEN least(CAST(:data_final AS date), CAST(:data_base AS date),
                           CAST(:data_inicial AS date) + CAST(:quinzena AS integer) * 15 + 14)
           END
),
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
     WHERE m.data BETWEEN (SELECT inicio FROM janela) AND (SELECT fim FROM janela)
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
     WHERE m.data BETWEEN (SELECT inicio FROM janela) AND (SELECT fim FROM janela)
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
     WHERE m.data BETWEEN (SELECT inicio FROM janela) AND (SELECT fim FROM janela)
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
     WHERE m.data BETWEEN (SELECT inicio FROM janela) AND (SELECT fim FROM janela)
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
),
-- The period's days (at least the first), as offsets from data_inicial, only those of the
-- requested fortnight.
dias (dia) AS (
    SELECT greatest(0, CAST(:quinzena AS integer) * 15)
     WHERE greatest(0, CAST(:quinzena AS integer) * 15)
           <= greatest(0, CAST(:data_final AS date) - CAST(:data_inicial AS date))
       AND CAST(:data_final AS date) - CAST(:data_inicial AS date) IS NOT NULL
    UNION ALL
    SELECT dia + 1
      FROM dias
     WHERE dia + 1 <= least(CAST(:data_final AS date) - CAST(:data_inicial AS date),
                            CAST(:quinzena AS integer) * 15 + 14)
),
-- Accounts of the chosen companies (key 1 of clausula_in when codigo_empresa is 1, else
-- all) that the user may see, paired with the fortnight's days: one row per account.
contas AS (
    SELECT d.dia / 15 AS quinzena,
           c.numero_conta || CASE WHEN coalesce(c.digito, '') = '' THEN ''
                                  ELSE '-' || c.digito END AS numero_conta,
           c.nome AS descricao,
           c.sequencial_conta_corrente,
           c.codigo_indice
      FROM talus_fin.conta_corrente c
      JOIN talus_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia
     CROSS JOIN dias d
     WHERE c.incide_fluxo = 1
       AND c.ativa = 'S'
       AND ((CAST(:codigo_empresa AS integer) = 1
             AND c.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR CAST(:codigo_empresa AS integer) = 0)
       AND c.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
       AND d.dia / 15 = CAST(:quinzena AS integer)
     GROUP BY 1, 2, 3, 4, 5
),
-- The fortnight's fifteen dates, also those after data_final.
colunas (k, data) AS (
    SELECT 1, CAST(:data_inicial AS date) + CAST(:quinzena AS integer) * 15
    UNION ALL
    SELECT k + 1, data + 1 FROM colunas WHERE k < 15
),
saldos AS (
    SELECT ct.quinzena, ct.numero_conta, ct.descricao, ct.sequencial_conta_corrente, cl.k,
           talus_fin.saldo_anterior(ct.sequencial_conta_corrente, cl.data)
           * talus_fin.valor_indice(ct.codigo_indice, cl.data) AS saldo
      FROM contas ct
     CROSS JOIN colunas cl
),
-- The fortnight's report rows summed, and its account balances summed; each part counts
-- once, also when both carry the same figures.
partes AS (
    SELECT quinzena,
           sum(coalesce(data_1, 0)) AS data_1,
           sum(coalesce(data_2, 0)) AS data_2,
           sum(coalesce(data_3, 0)) AS data_3,
           sum(coalesce(data_4, 0)) AS data_4,
           sum(coalesce(data_5, 0)) AS data_5,
           sum(coalesce(data_6, 0)) AS data_6,
           sum(coalesce(data_7, 0)) AS data_7,
           sum(coalesce(data_8, 0)) AS data_8,
           sum(coalesce(data_9, 0)) AS data_9,
           sum(coalesce(data_10, 0)) AS data_10,
           sum(coalesce(data_11, 0)) AS data_11,
           sum(coalesce(data_12, 0)) AS data_12,
           sum(coalesce(data_13, 0)) AS data_13,
           sum(coalesce(data_14, 0)) AS data_14,
           sum(coalesce(data_15, 0)) AS data_15,
           sum(coalesce(data_1, 0) + coalesce(data_2, 0) + coalesce(data_3, 0) +
                   coalesce(data_4, 0) + coalesce(data_5, 0) + coalesce(data_6, 0) +
                   coalesce(data_7, 0) + coalesce(data_8, 0) + coalesce(data_9, 0) +
                   coalesce(data_10, 0) + coalesce(data_11, 0) + coalesce(data_12, 0) +
                   coalesce(data_13, 0) + coalesce(data_14, 0) + coalesce(data_15, 0)) AS total
      FROM linhas
     GROUP BY quinzena
    UNION ALL
    SELECT quinzena,
           sum(CASE k WHEN 1 THEN coalesce(saldo, 0) ELSE 0 END) AS data_1,
           sum(CASE k WHEN 2 THEN coalesce(saldo, 0) ELSE 0 END) AS data_2,
           sum(CASE k WHEN 3 THEN coalesce(saldo, 0) ELSE 0 END) AS data_3,
           sum(CASE k WHEN 4 THEN coalesce(saldo, 0) ELSE 0 END) AS data_4,
           sum(CASE k WHEN 5 THEN coalesce(saldo, 0) ELSE 0 END) AS data_5,
           sum(CASE k WHEN 6 THEN coalesce(saldo, 0) ELSE 0 END) AS data_6,
           sum(CASE k WHEN 7 THEN coalesce(saldo, 0) ELSE 0 END) AS data_7,
           sum(CASE k WHEN 8 THEN coalesce(saldo, 0) ELSE 0 END) AS data_8,
           sum(CASE k WHEN 9 THEN coalesce(saldo, 0) ELSE 0 END) AS data_9,
           sum(CASE k WHEN 10 THEN coalesce(saldo, 0) ELSE 0 END) AS data_10,
           sum(CASE k WHEN 11 THEN coalesce(saldo, 0) ELSE 0 END) AS data_11,
           sum(CASE k WHEN 12 THEN coalesce(saldo, 0) ELSE 0 END) AS data_12,
           sum(CASE k WHEN 13 THEN coalesce(saldo, 0) ELSE 0 END) AS data_13,
           sum(CASE k WHEN 14 THEN coalesce(saldo, 0) ELSE 0 END) AS data_14,
           sum(CASE k WHEN 15 THEN coalesce(saldo, 0) ELSE 0 END) AS data_15,
           sum(coalesce(saldo, 0)) AS total
      FROM saldos
     GROUP BY quinzena
)
SELECT quinzena,
       round(sum(data_1), 2) AS data_1,
       round(sum(data_2), 2) AS data_2,
       round(sum(data_3), 2) AS data_3,
       round(sum(data_4), 2) AS data_4,
       round(sum(data_5), 2) AS data_5,
       round(sum(data_6), 2) AS data_6,
       round(sum(data_7), 2) AS data_7,
       round(sum(data_8), 2) AS data_8,
       round(sum(data_9), 2) AS data_9,
       round(sum(data_10), 2) AS data_10,
       round(sum(data_11), 2) AS data_11,
       round(sum(data_12), 2) AS data_12,
       round(sum(data_13), 2) AS data_13,
       round(sum(data_14), 2) AS data_14,
       round(sum(data_15), 2) AS data_15,
       round(sum(total), 2) AS total
  FROM partes
 WHERE quinzena = CAST(:quinzena AS integer)
 GROUP BY quinzena
