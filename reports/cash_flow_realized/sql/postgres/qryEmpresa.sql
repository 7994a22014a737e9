-- One typed company line, when that company exists and the user may see it. The line is
-- compared as a number: text that is no number fails with the server's invalid input.
SELECT e.codigo_empresa,
       '(' || to_char(e.codigo_empresa, '09') || ') ' || e.razao_social AS razao_social,
       e.uf
  FROM talus_fis.empresa e
 WHERE e.codigo_empresa = CAST(nullif(btrim(CAST(:codigo_empresa AS text), E' \t'), '') AS numeric)
   AND e.codigo_empresa IN (SELECT p.codigo_empresa FROM talus.empresas_permitidas p)
