-- The movements of one window of dates (:inicio to :fim) for the report to lay out itself
-- (CashFlowMovements): the net amount per origin, item and day, positive source amounts
-- only, credits adding and the rest subtracting: rows of kind (tipo_linha) 2, with the
-- columns of the SQLite version, which leaves the grouping to the report.
WITH
janela (inicio, fim) AS (
    SELECT CAST(:inicio AS date), CAST(:fim AS date)
),
-- include: Movimentos
liquido (origem, codigo_empenho, data, valor) AS (
    SELECT origem, codigo_empenho, data, sum(CASE tipo WHEN 'C' THEN valor ELSE -valor END)
      FROM movimentos
     WHERE valor > 0
     GROUP BY origem, codigo_empenho, data
)
SELECT 2 AS tipo_linha, CAST(NULL AS integer) AS sequencial, origem, codigo_empenho, data,
       valor, CAST(NULL AS integer) AS especie, CAST(NULL AS integer) AS historico,
       CAST(NULL AS integer) AS marca, CAST(NULL AS integer) AS empresa,
       CAST(NULL AS integer) AS especie_escolhida
  FROM liquido
