-- Baseline: one plain aggregate scan of the bank movements of the period, by day.
SELECT m.data, sum(m.valor) AS valor
  FROM talus_fin.movimento_bancario m
 WHERE m.data BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
 GROUP BY m.data
