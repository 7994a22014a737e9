-- The accounts of the balance block, once per printed number and name, in the order the
-- account listing (Q_DetalheConta) gives them: the listing of the block's total line reads
-- them one after another, so its first rows come before the last account was read.
SELECT DISTINCT c.nome AS descricao,
       c.numero_conta || CASE WHEN coalesce(c.digito, '') = '' THEN ''
                              ELSE '-' || c.digito END AS conta
  FROM talus_fin.conta_corrente c
  JOIN talus_fin.agencia a ON a.sequencial_agencia = c.sequencial_agencia
 WHERE c.incide_fluxo = 1
   AND c.ativa = 'S'
   AND ((:codigo_empresa = 1
         AND c.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
        OR :codigo_empresa = 0)
   AND c.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
 ORDER BY 1, 2
