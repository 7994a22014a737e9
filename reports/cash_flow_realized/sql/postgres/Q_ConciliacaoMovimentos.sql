-- Every bank movement dated inside a window (inicio..fim), whatever the report's filters, with
-- the report's tests on it as flags: company chosen and permitted, species chosen, a bank
-- history that the statement lines join (tipo NULL when its species is not registered). What
-- settled them comes from Q_ConciliacaoLiquidacoes. documento and historico only when textos
-- is 1 (the rows are listed). The date as ISO text, as SQLite keeps it. Fixed text: nothing in
-- it comes from the user.
SELECT m.sequencial_movimento_bancario,
       to_char(m.data, 'YYYY-MM-DD') AS data,
       m.sequencial_conta_corrente,
       e.tipo,
       m.valor,
       CASE WHEN ((CAST(:codigo_empresa AS integer) = 1
                   AND m.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR CAST(:codigo_empresa AS integer) = 0)
                 AND m.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END AS empresa_ok,
       CASE WHEN e.codigo_especie_movimento IS NOT NULL
                 AND (coalesce(nullif(CAST(:especie AS text), ''), '0') = '0'
                      OR e.codigo_especie_movimento
                         = CAST(nullif(btrim(CAST(:especie AS text), E' \t'), '') AS numeric))
            THEN 1 ELSE 0 END AS especie_ok,
       CASE WHEN h.codigo_historico_bancario IS NOT NULL
                 AND ((h.transferencia = 0 AND h.transferencia_automatica = 0
                       AND h.gera_movimento_contrapartida = 0
                       AND m.id_movimento_contrapartida IS NULL)
                      OR h.transferencia = 1 OR h.transferencia_automatica = 1
                      OR h.gera_movimento_contrapartida = 1
                      OR m.id_movimento_contrapartida IS NOT NULL)
            THEN 1 ELSE 0 END AS historico_ok,
       m.codigo_empenho,
       CASE WHEN CAST(:textos AS integer) = 1 THEN m.documento END AS documento,
       CASE WHEN CAST(:textos AS integer) = 1 THEN m.historico END AS historico
  FROM talus_fin.movimento_bancario m
  LEFT JOIN talus_fin.especie_movimento e
    ON e.codigo_especie_movimento = m.codigo_especie_movimento
  LEFT JOIN talus_fin.historico_bancario h
    ON h.codigo_historico_bancario = m.codigo_historico
 WHERE m.data BETWEEN CAST(:inicio AS date) AND CAST(:fim AS date)
