-- Every bank account, as the bank block prints it, with whether the block lists it: active,
-- taking part in the cash flow, of the chosen companies (key 1 of clausula_in when
-- codigo_empresa is 1, else all) that the user may see. Fixed text.
SELECT c.sequencial_conta_corrente,
       c.numero_conta || CASE WHEN coalesce(c.digito, '') = '' THEN ''
                              ELSE '-' || c.digito END AS numero_conta,
       c.nome AS descricao,
       c.codigo_indice,
       CASE WHEN c.ativa = 'S' THEN 1 ELSE 0 END AS ativa,
       CASE WHEN c.incide_fluxo = 1 THEN 1 ELSE 0 END AS incide_fluxo,
       CASE WHEN ((CAST(:codigo_empresa AS integer) = 1
                   AND c.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
                  OR CAST(:codigo_empresa AS integer) = 0)
                 AND c.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
            THEN 1 ELSE 0 END AS empresa_ok,
       CASE WHEN a.sequencial_agencia IS NOT NULL THEN 1 ELSE 0 END AS agencia_ok
  FROM talus_fin.conta_corrente c
  LEFT JOIN talus_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia
