-- Shared part of the report statements; CashFlowQueries splices it where a statement says
-- "-- include: Linhas". Fixed text: nothing in it comes from the user.
-- Net per origin, item and day of movimentos, fortnights counted from data_inicial (data_final
-- for a row without date), classified and spread over the fifteen day columns.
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
           julianday(data) - julianday(:data_inicial),
           CAST((julianday(coalesce(data, :data_final)) - julianday(:data_inicial)) / 15
                AS INTEGER),
           CASE WHEN codigo_empenho IS NULL
                THEN coalesce(sum(valor) OVER (PARTITION BY codigo_empenho IS NULL
                                               ORDER BY data, origem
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
)
