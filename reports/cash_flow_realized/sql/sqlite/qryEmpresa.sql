-- One typed company line, when that company exists and the user may see it. The line is
-- compared as a number: text that is no number fails with the server's invalid number.
SELECT e.codigo_empresa,
       '(' || CASE WHEN abs(e.codigo_empresa) >= 99.5 THEN '###'
                   ELSE CASE WHEN round(e.codigo_empresa) < 0 THEN '-' ELSE ' ' END
                        || printf('%02d', CAST(round(abs(e.codigo_empresa)) AS INTEGER))
              END || ') ' || e.razao_social AS razao_social,
       e.uf
  FROM talus_fis.empresa e
 WHERE e.codigo_empresa = to_number(:codigo_empresa)
   AND e.codigo_empresa IN (SELECT p.codigo_empresa FROM talus.empresas_permitidas p)
