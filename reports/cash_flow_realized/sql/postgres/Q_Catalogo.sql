-- The cash-flow items with their groups, as the report's lines classify their amounts: one
-- row per item and group that share the item's group code.
WITH
-- include: Catalogos
catalogo AS (
    SELECT e.codigo_empenho, e.descricao, g.codigo_grupo_empenho, g.descricao AS descricao_grupo,
           g.ordem, g.descricao_tipo
      FROM empenhos e
      JOIN grupos g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho
)
SELECT codigo_empenho, descricao, codigo_grupo_empenho, descricao_grupo, ordem, descricao_tipo
  FROM catalogo
