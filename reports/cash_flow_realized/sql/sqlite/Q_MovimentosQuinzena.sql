-- The movements of one window of dates (:inicio to :fim) for the report to add up by
-- origin, item and day itself (CashFlowMovements): SQLite groups only by sorting, and the
-- sort of a fortnight's rows cost more than reading them. The bank movements come first;
-- Q_LiquidacoesQuinzena then reads what settled them along their range of numbers. Each row
-- has a kind (tipo_linha):
--   1  a bank movement of the window (sequencial), with the label of the bank-statement
--      sources, its item, date, amount, species (especie), history (historico) and company
--      (empresa); marca says whether it has no counter-entry, especie_escolhida whether its
--      species is the one chosen. It is a statement line when its amount is positive, its
--      company is among those of kind 6 and its species chosen, nothing settled it
--      (Q_LiquidacoesQuinzena), its history is known and lets it count and its species is
--      known (the PostgreSQL version returns kind 2 instead: the net amounts themselves);
--   3  a movement species (sequencial) and the sign of its amounts (valor: 1 credit, -1 the
--      rest);
--   4  a bank history (sequencial) and whether it lets a movement without counter-entry
--      count as a statement line (marca 1; 0 or empty: it does not);
--   6  a company (sequencial) among those chosen (key 1 of clausula_in when codigo_empresa
--      is 1, else all) that the user may see.
WITH
janela (inicio, fim) AS (
    SELECT :inicio, :fim
),
-- The window's bank movements, read by date.
bancarios (tipo_linha, sequencial, origem, codigo_empenho, data, valor, especie, historico,
           marca, empresa, especie_escolhida) AS (
    SELECT 1, m.sequencial_movimento_bancario, 'Extrato Bancário', m.codigo_empenho, m.data,
           m.valor, m.codigo_especie_movimento, m.codigo_historico,
           m.id_movimento_contrapartida IS NULL, m.codigo_empresa,
           coalesce(nullif(:especie, ''), '0') = '0'
           OR m.codigo_especie_movimento = to_number(:especie)
      FROM talus_fin.movimento_bancario m
     WHERE m.data BETWEEN (SELECT inicio FROM janela) AND (SELECT fim FROM janela)
)
SELECT * FROM bancarios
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
UNION ALL
SELECT 6, codigo_empresa, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL
  FROM talus.empresas_permitidas
 WHERE (:codigo_empresa = 1
        AND codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
    OR :codigo_empresa = 0
