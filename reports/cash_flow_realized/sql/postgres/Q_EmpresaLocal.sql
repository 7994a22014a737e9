-- Local companies the user may see, plus "<Todas>" (code 0) for all of them, in the binary
-- order of their display names whatever the database's collation.
SELECT codigo_empresa, razao_social
  FROM (SELECT e.codigo_empresa,
               '(' || to_char(e.codigo_empresa, '09') || ') ' || e.razao_social AS razao_social
          FROM talus_fis.empresa e
         WHERE e.codigo_empresa IN (SELECT p.codigo_empresa FROM talus.empresas_permitidas p)
        UNION ALL
        SELECT 0, '<Todas>') empresas
 ORDER BY razao_social COLLATE "C"
