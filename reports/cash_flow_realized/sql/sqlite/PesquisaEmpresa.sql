-- Companies the user may see, for the company search of the report form.
SELECT e.codigo_empresa AS "Código",
       to_char_num(e.codigo_empresa, '09') || ' - ' || e.razao_social AS "Empresa"
  FROM talus_fis.empresa e
 WHERE permissao_empresa(e.codigo_empresa) = 1
 ORDER BY "Empresa"
