-- Shared part of the report statements; CashFlowQueries splices it where a statement says
-- "-- include: Titulos", as the body of a list of sources joined by UNION ALL. Fixed text:
-- nothing in it comes from the user. Reads janela and faixa (Movimentos) and the parameters
-- empresa_local and codigo_empresa.
-- The payments, receipts and settled cheques that settled bank movements of the window:
-- origin, item, amount, bank movement, company and document. The movement's date, species
-- and kind are read by whoever reads these rows, once: the statements from the movement,
-- the report from the movements it read already. Each source comes in the two forms of
-- Movimentos: read along the range of movement numbers (which may hold movements of other
-- dates), or looked up movement by movement of the window when the range is stretched.
    -- Payments, split over the title's cost allocations in proportion to their value and
    -- rounded to cents per allocation (exactly, half away from zero); a title of value zero
    -- with allocations stops the run.
    SELECT CASE t.origem
               WHEN 'B' THEN 'Manual'
               WHEN 'P' THEN 'Pagamentos'
               WHEN 'R' THEN 'Recebimentos'
               WHEN 'O' THEN 'Contrapartida'
               WHEN 'C' THEN 'Extrato Bancário'
               ELSE 'Pagamentos'
           END,
           c.codigo_empenho,
           CASE WHEN c.valor IS NULL THEN p.valor_liquido
                ELSE rateio_custo(p.valor_liquido, c.valor, t.valor, t.sequencial_titulo_pagar,
                                  t.codigo_empresa) END,
           p.sequencial_movimento_bancario, t.codigo_empresa, t.numero_documento
      FROM talus_fin.pagamento_titulo p
      JOIN talus_fin.titulo_pagar t
        ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
      LEFT JOIN talus_fin.custo_titulo_pagar c
        ON c.sequencial_titulo_pagar = t.sequencial_titulo_pagar
     WHERE (SELECT estreita FROM faixa) = 1
       AND p.sequencial_movimento_bancario BETWEEN (SELECT menor FROM faixa WHERE estreita = 1)
                                               AND (SELECT maior FROM faixa)
       AND ((:codigo_empresa = 1
             AND t.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR :codigo_empresa = 0)
       AND t.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
       AND t.codigo_empresa_local
           = CASE :empresa_local WHEN 0 THEN t.codigo_empresa_local ELSE :empresa_local END
    UNION ALL
    -- The same, looked up movement by movement when the range is stretched.
    SELECT CASE t.origem
               WHEN 'B' THEN 'Manual'
               WHEN 'P' THEN 'Pagamentos'
               WHEN 'R' THEN 'Recebimentos'
               WHEN 'O' THEN 'Contrapartida'
               WHEN 'C' THEN 'Extrato Bancário'
               ELSE 'Pagamentos'
           END,
           c.codigo_empenho,
           CASE WHEN c.valor IS NULL THEN p.valor_liquido
                ELSE rateio_custo(p.valor_liquido, c.valor, t.valor, t.sequencial_titulo_pagar,
                                  t.codigo_empresa) END,
           p.sequencial_movimento_bancario, t.codigo_empresa, t.numero_documento
      FROM talus_fin.pagamento_titulo p
      JOIN talus_fin.movimento_bancario m
        ON m.sequencial_movimento_bancario = p.sequencial_movimento_bancario
      JOIN talus_fin.titulo_pagar t
        ON t.sequencial_titulo_pagar = p.sequencial_titulo_pagar
      LEFT JOIN talus_fin.custo_titulo_pagar c
        ON c.sequencial_titulo_pagar = t.sequencial_titulo_pagar
     WHERE (SELECT estreita FROM faixa) = 0
       AND m.data BETWEEN (SELECT inicio FROM janela, faixa WHERE faixa.estreita = 0)
                      AND (SELECT fim FROM janela)
       AND ((:codigo_empresa = 1
             AND t.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR :codigo_empresa = 0)
       AND t.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
       AND t.codigo_empresa_local
           = CASE :empresa_local WHEN 0 THEN t.codigo_empresa_local ELSE :empresa_local END
    UNION ALL
    -- Receipts.
    SELECT CASE t.origem
               WHEN 'B' THEN 'Manual'
               WHEN 'P' THEN 'Pagamentos'
               WHEN 'R' THEN 'Recebimentos'
               WHEN 'O' THEN 'Contrapartida'
               WHEN 'C' THEN 'Extrato Bancário'
               ELSE 'Recebimentos'
           END,
           t.codigo_empenho, r.valor_liquido,
           r.sequencial_movimento_bancario, t.codigo_empresa, t.numero_documento
      FROM talus_fin.recebimento_titulo r
      JOIN talus_fin.titulo_receber t
        ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
     WHERE (SELECT estreita FROM faixa) = 1
       AND r.sequencial_movimento_bancario BETWEEN (SELECT menor FROM faixa WHERE estreita = 1)
                                               AND (SELECT maior FROM faixa)
       AND ((:codigo_empresa = 1
             AND t.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR :codigo_empresa = 0)
       AND t.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
       AND t.codigo_empresa_local
           = CASE :empresa_local WHEN 0 THEN t.codigo_empresa_local ELSE :empresa_local END
    UNION ALL
    -- The same, looked up movement by movement when the range is stretched.
    SELECT CASE t.origem
               WHEN 'B' THEN 'Manual'
               WHEN 'P' THEN 'Pagamentos'
               WHEN 'R' THEN 'Recebimentos'
               WHEN 'O' THEN 'Contrapartida'
               WHEN 'C' THEN 'Extrato Bancário'
               ELSE 'Recebimentos'
           END,
           t.codigo_empenho, r.valor_liquido,
           r.sequencial_movimento_bancario, t.codigo_empresa, t.numero_documento
      FROM talus_fin.recebimento_titulo r
      JOIN talus_fin.movimento_bancario m
        ON m.sequencial_movimento_bancario = r.sequencial_movimento_bancario
      JOIN talus_fin.titulo_receber t
        ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
     WHERE (SELECT estreita FROM faixa) = 0
       AND m.data BETWEEN (SELECT inicio FROM janela, faixa WHERE faixa.estreita = 0)
                      AND (SELECT fim FROM janela)
       AND ((:codigo_empresa = 1
             AND t.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR :codigo_empresa = 0)
       AND t.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
       AND t.codigo_empresa_local
           = CASE :empresa_local WHEN 0 THEN t.codigo_empresa_local ELSE :empresa_local END
    UNION ALL
    -- Settled pre-dated cheques.
    SELECT 'Recebimentos', c.codigo_empenho, r.valor_liquido,
           r.sequencial_movimento_bancario, c.codigo_empresa, c.numero_cheque
      FROM talus_fin.movimento_cheque_pre r
      JOIN talus_fin.cheque_pre c
        ON c.sequencial_cheque_pre = r.sequencial_cheque_pre
     WHERE (SELECT estreita FROM faixa) = 1
       AND r.sequencial_movimento_bancario BETWEEN (SELECT menor FROM faixa WHERE estreita = 1)
                                               AND (SELECT maior FROM faixa)
       AND ((:codigo_empresa = 1
             AND c.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR :codigo_empresa = 0)
       AND c.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
       AND c.codigo_empresa_local
           = CASE :empresa_local WHEN 0 THEN c.codigo_empresa_local ELSE :empresa_local END
    UNION ALL
    -- The same, looked up movement by movement when the range is stretched.
    SELECT 'Recebimentos', c.codigo_empenho, r.valor_liquido,
           r.sequencial_movimento_bancario, c.codigo_empresa, c.numero_cheque
      FROM talus_fin.movimento_cheque_pre r
      JOIN talus_fin.movimento_bancario m
        ON m.sequencial_movimento_bancario = r.sequencial_movimento_bancario
      JOIN talus_fin.cheque_pre c
        ON c.sequencial_cheque_pre = r.sequencial_cheque_pre
     WHERE (SELECT estreita FROM faixa) = 0
       AND m.data BETWEEN (SELECT inicio FROM janela, faixa WHERE faixa.estreita = 0)
                      AND (SELECT fim FROM janela)
       AND ((:codigo_empresa = 1
             AND c.codigo_empresa IN (SELECT numero FROM talus.clausula_in WHERE chave = 1))
            OR :codigo_empresa = 0)
       AND c.codigo_empresa IN (SELECT codigo_empresa FROM talus.empresas_permitidas)
       AND c.codigo_empresa_local
           = CASE :empresa_local WHEN 0 THEN c.codigo_empresa_local ELSE :empresa_local END
