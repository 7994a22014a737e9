-- Shared part of the report statements; CashFlowQueries splices it where a statement says
-- "-- include: Catalogos". Fixed text: nothing in it comes from the user.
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
