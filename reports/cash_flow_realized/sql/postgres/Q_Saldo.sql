-- Opening balance of every active cash-flow account on each of the fifteen days of one
-- fortnight, converted by the account's index. Day k of fortnight q is
-- data_inicial + 15q + k - 1; the last fortnight runs past data_final.
WITH RECURSIVE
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
-- all) that the user may see, one row per account when the fortnight has days in the period.
contas AS (
    SELECT CAST(:quinzena AS integer) AS quinzena,
           c.numero_conta || CASE WHEN coalesce(c.digito, '') = '' THEN ''
                                  ELSE '-' || c.digito END AS numero_conta,
           c.nome AS descricao,
           c.sequencial_conta_corrente,
           c.codigo_indice
      FROM talus_fin.conta_corrente c
      JOIN talus_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia
     WHERE c.incide_fluxo = 1
       AND c.ativa = 'S'
       AND ((CAST(:codigo_empresa AS integer) = 1
             AND c.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR CAST(:codigo_empresa AS integer) = 0)
       AND c.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
       AND EXISTS (SELECT 1 FROM dias d WHERE d.dia / 15 = CAST(:quinzena AS integer))
),
-- The fortnight's fifteen dates, also those after data_final.
colunas (k, data) AS (
    SELECT 1, CAST(:data_inicial AS date) + CAST(:quinzena AS integer) * 15
    UNION ALL
    SELECT k + 1, data + 1 FROM colunas WHERE k < 15
),
-- Materialised so each balance is asked of the ERP once: inlined, the expression would be
-- evaluated again in every sum that reads it.
saldos AS MATERIALIZED (
    SELECT ct.quinzena, ct.numero_conta, ct.descricao, ct.sequencial_conta_corrente, cl.k,
           talus_fin.saldo_anterior(ct.sequencial_conta_corrente, cl.data)
           * talus_fin.valor_indice(ct.codigo_indice, cl.data) AS saldo
      FROM contas ct
     CROSS JOIN colunas cl
)
SELECT numero_conta, descricao, quinzena,
       sum(CASE k WHEN 1 THEN saldo END) AS data_1,
       sum(CASE k WHEN 2 THEN saldo END) AS data_2,
       sum(CASE k WHEN 3 THEN saldo END) AS data_3,
       sum(CASE k WHEN 4 THEN saldo END) AS data_4,
       sum(CASE k WHEN 5 THEN saldo END) AS data_5,
       sum(CASE k WHEN 6 THEN saldo END) AS data_6,
       sum(CASE k WHEN 7 THEN saldo END) AS data_7,
       sum(CASE k WHEN 8 THEN saldo END) AS data_8,
       sum(CASE k WHEN 9 THEN saldo END) AS data_9,
       sum(CASE k WHEN 10 THEN saldo END) AS data_10,
       sum(CASE k WHEN 11 THEN saldo END) AS data_11,
       sum(CASE k WHEN 12 THEN saldo END) AS data_12,
       sum(CASE k WHEN 13 THEN saldo END) AS data_13,
       sum(CASE k WHEN 14 THEN saldo END) AS data_14,
       sum(CASE k WHEN 15 THEN saldo END) AS data_15,
       coalesce(sum(saldo), 0) AS total
  FROM saldos
 GROUP BY quinzena, numero_conta, descricao, sequencial_conta_corrente
 ORDER BY quinzena, descricao COLLATE "C", numero_conta COLLATE "C", sequencial_conta_corrente
