-- Companies the user may see, for the company search of the report form; in the binary
-- order of their names whatever the database's collation.
SELECT e.codigo_empresa AS "Código",
       to_char(e.codigo_empresa, '09') || ' - ' || e.razao_social AS "Empresa"
  FROM talus_fis.empresa e
 WHERE talus.permissao_empresa(e.codigo_empresa) = 1
 ORDER BY to_char(e.codigo_empresa, '09') || ' - ' || e.razao_social COLLATE "C"
