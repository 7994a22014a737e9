-- Title species, for the species search of the report form.
SELECT descricao AS "Descrição",
       codigo_especie AS "Código"
  FROM talus_fin.especie_titulo
