-- Local companies the user may see, plus "<Todas>" (code 0) for all of them.
-- The code prints as the server's to_char(code, '09'): a sign position, two digits, and
-- '###' when it does not fit.
SELECT e.codigo_empresa,
       '(' || CASE WHEN abs(e.codigo_empresa) >= 99.5 THEN '###'
                   ELSE CASE WHEN round(e.codigo_empresa) < 0 THEN '-' ELSE ' ' END
                        || printf('%02d', CAST(round(abs(e.codigo_empresa)) AS INTEGER))
              END || ') ' || e.razao_social AS razao_social
  FROM talus_fis.empresa e
 WHERE e.codigo_empresa IN (SELECT p.codigo_empresa FROM talus.empresas_permitidas p)
UNION ALL
SELECT 0, '<Todas>'
 ORDER BY razao_social
