-- Second baseline: the report's five movement sources summed by day over the period, in the
-- form the server runs fastest (measured in psql on the large demo): whole tables joined by
-- hashing, the settlements joined to their titles before their movements, the period's
-- bounds as plain parameters. What the joins themselves cost, without the report's windows,
-- session filters or grouping by origin and item.
WITH movimentos AS (
    SELECT m.sequencial_movimento_bancario, m.data,
           CASE e.tipo WHEN 'C' THEN 1 ELSE -1 END AS sinal, m.valor
      FROM talus_fin.movimento_bancario m
      JOIN talus_fin.especie_movimento e
        ON e.codigo_especie_movimento = m.codigo_especie_movimento
     WHERE m.data BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
),
pagamentos AS (
    SELECT p.sequencial_movimento_bancario,
           CASE WHEN c.valor IS NULL THEN p.valor_liquido
                ELSE talus_fin.rateio_custo(p.valor_liquido, c.valor, t.valor,
                                            t.sequencial_titulo_pagar, t.codigo_empresa) END
               AS valor
      FROM talus_fin.pagamento_titulo p
      JOIN talus_fin.titulo_pagar t ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
      LEFT JOIN talus_fin.custo_titulo_pagar c
        ON c.sequencial_titulo_pagar = t.sequencial_titulo_pagar
),
recebimentos AS (
    SELECT r.sequencial_movimento_bancario, r.valor_liquido AS valor
      FROM talus_fin.recebimento_titulo r
      JOIN talus_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
),
cheques AS (
    SELECT r.sequencial_movimento_bancario, r.valor_liquido AS valor
      FROM talus_fin.movimento_cheque_pre r
      JOIN talus_fin.cheque_pre c ON c.sequencial_cheque_pre = r.sequencial_cheque_pre
),
liquidacoes AS (
    SELECT sequencial_movimento_bancario, valor FROM pagamentos
    UNION ALL
    SELECT sequencial_movimento_bancario, valor FROM recebimentos
    UNION ALL
    SELECT sequencial_movimento_bancario, valor FROM cheques
)
SELECT data, sum(valor) AS valor
  FROM (SELECT m.data, m.sinal * m.valor AS valor
          FROM movimentos m
         WHERE NOT EXISTS (SELECT 1 FROM liquidacoes l
                            WHERE l.sequencial_movimento_bancario
                                  = m.sequencial_movimento_bancario)
        UNION ALL
        SELECT m.data, m.sinal * l.valor
          FROM liquidacoes l
          JOIN movimentos m ON m.sequencial_movimento_bancario = l.sequencial_movimento_bancario
       ) fontes
 GROUP BY data
