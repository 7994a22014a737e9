-- Demo ERP database, PostgreSQL dialect: the server's five schemas and their tables.
--
-- Same tables and columns as erp/sqlite/schema.sql, under the schema each belongs to. Dates
-- are date, amounts numeric(15,2) (exact to the cent), quotations numeric(15,4).
--
-- The part before the post-load marker creates the schemas and tables; the part after it
-- creates the foreign keys, indexes and triggers, which the generator runs once the bulk
-- load is done.
-- functions.sql and security.sql follow.

CREATE SCHEMA IF NOT EXISTS talus;
CREATE SCHEMA IF NOT EXISTS talus_fis;
CREATE SCHEMA IF NOT EXISTS talus_fin;
CREATE SCHEMA IF NOT EXISTS talus_ger;
CREATE SCHEMA IF NOT EXISTS talus_mat;

-- talus_fis ------------------------------------------------------------------------------

CREATE TABLE talus_fis.empresa (
    codigo_empresa  integer PRIMARY KEY,
    razao_social    text NOT NULL,
    nome_fantasia   text,
    cnpj            text,
    uf              text,
    cidade          text,
    logotipo        bytea               -- Windows bitmap, or NULL
);

CREATE TABLE talus_fis.inconsistencia_contabilizacao (
    codigo_empresa  integer,
    data            date,
    chave           integer,
    especie         text,
    documento       text,
    descricao_erro  text
);

-- talus_ger ------------------------------------------------------------------------------

CREATE TABLE talus_ger.grupo_empenho (
    codigo_grupo_empenho integer PRIMARY KEY,
    descricao            text NOT NULL,
    tipo                 text NOT NULL CHECK (tipo IN ('R', 'D', 'I'))
);

-- Cash-flow items; fluxo_caixa 1 means the item takes part in the cash flow.
CREATE TABLE talus_ger.empenho (
    codigo_empenho          integer PRIMARY KEY,
    codigo_grupo_empenho    integer NOT NULL,
    descricao               text NOT NULL,
    fluxo_caixa             integer NOT NULL DEFAULT 1 CHECK (fluxo_caixa IN (0, 1)),
    tipo_empenho_financeiro integer NOT NULL DEFAULT 1
);

-- talus_mat ------------------------------------------------------------------------------

CREATE TABLE talus_mat.fornecedor (
    codigo_fornecedor integer PRIMARY KEY,
    razao_social      text NOT NULL,
    cnpj_cpf          text,
    uf                text
);

-- talus_fin: catalogues ------------------------------------------------------------------

-- Title species and movement species share their codes, so a species picked from
-- especie_titulo filters bank movements by codigo_especie_movimento.
CREATE TABLE talus_fin.especie_titulo (
    codigo_especie integer PRIMARY KEY,
    descricao      text NOT NULL
);

CREATE TABLE talus_fin.especie_movimento (
    codigo_especie_movimento integer PRIMARY KEY,
    descricao                text NOT NULL,
    tipo                     text NOT NULL CHECK (tipo IN ('C', 'D'))  -- credit or debit
);

CREATE TABLE talus_fin.historico_bancario (
    codigo_historico_bancario    integer PRIMARY KEY,
    descricao                    text NOT NULL,
    transferencia                integer NOT NULL DEFAULT 0,
    transferencia_automatica     integer NOT NULL DEFAULT 0,
    gera_movimento_contrapartida integer NOT NULL DEFAULT 0
);

CREATE TABLE talus_fin.cliente (
    codigo_cliente integer PRIMARY KEY,
    razao_social   text NOT NULL,
    cnpj_cpf       text,
    uf             text
);

-- Currency and price indexes; index 1 is the national currency, always worth 1.
CREATE TABLE talus_fin.indice (
    codigo_indice integer PRIMARY KEY,
    descricao     text NOT NULL,
    sigla         text NOT NULL
);

-- Quotations: an index is worth valor from data until its next quotation.
CREATE TABLE talus_fin.cotacao_indice (
    codigo_indice integer NOT NULL,
    data          date NOT NULL,
    valor         numeric(15, 4) NOT NULL,
    PRIMARY KEY (codigo_indice, data)
);

-- talus_fin: banks and accounts ----------------------------------------------------------

CREATE TABLE talus_fin.banco (
    codigo_banco integer PRIMARY KEY,
    nome         text NOT NULL
);

CREATE TABLE talus_fin.agencia (
    sequencial_agencia integer PRIMARY KEY,
    codigo_banco       integer NOT NULL,
    numero_agencia     text NOT NULL,
    digito             text,
    nome               text,
    cidade             text,
    uf                 text
);

-- saldo_inicial is the balance before the account's first movement.
CREATE TABLE talus_fin.conta_corrente (
    sequencial_conta_corrente integer PRIMARY KEY,
    codigo_empresa            integer NOT NULL,
    sequencial_agencia        integer NOT NULL,
    numero_conta              text NOT NULL,
    digito                    text,
    nome                      text NOT NULL,
    incide_fluxo              integer NOT NULL DEFAULT 1,   -- 1: takes part in the cash flow
    ativa                     text NOT NULL DEFAULT 'S' CHECK (ativa IN ('S', 'N')),
    codigo_indice             integer NOT NULL DEFAULT 1,
    saldo_inicial             numeric(15, 2) NOT NULL DEFAULT 0,
    data_saldo_inicial        date
);

-- Closing balance of every day on which the account moved. The balance before a day is
-- the last row strictly before it, else the account's saldo_inicial.
CREATE TABLE talus_fin.saldo_conta_corrente (
    sequencial_conta_corrente integer NOT NULL,
    data                      date NOT NULL,
    saldo                     numeric(15, 2) NOT NULL,
    PRIMARY KEY (sequencial_conta_corrente, data)
);

-- talus_fin: movements -------------------------------------------------------------------

-- valor is always the positive amount; the species' tipo gives its sign.
-- id_movimento_contrapartida points a counter-entry at the movement that caused it.
CREATE TABLE talus_fin.movimento_bancario (
    sequencial_movimento_bancario integer PRIMARY KEY,
    codigo_empresa                integer NOT NULL,
    sequencial_conta_corrente     integer NOT NULL,
    data                          date NOT NULL,
    valor                         numeric(15, 2) NOT NULL,
    codigo_especie_movimento      integer NOT NULL,
    codigo_historico              integer,
    codigo_empenho                integer,
    id_movimento_contrapartida    integer,
    documento                     text,
    historico                     text
);

CREATE TABLE talus_fin.titulo_pagar (
    sequencial_titulo_pagar integer PRIMARY KEY,
    codigo_empresa          integer NOT NULL,
    codigo_empresa_local    integer NOT NULL,
    codigo_fornecedor       integer,
    codigo_especie          integer,
    numero_documento        text,
    parcela                 integer NOT NULL DEFAULT 1,
    data_emissao            date,
    data_vencimento         date,
    valor                   numeric(15, 2) NOT NULL,
    origem                  text NOT NULL,   -- P, B, O, C and others
    situacao                text NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'P'))
);

-- Cost allocations of a payable title over cash-flow items; they add up to its valor.
CREATE TABLE talus_fin.custo_titulo_pagar (
    sequencial_custo_titulo_pagar integer PRIMARY KEY,
    sequencial_titulo_pagar       integer NOT NULL,
    codigo_empenho                integer,
    valor                         numeric(15, 2) NOT NULL
);

-- valor_liquido = valor_pago + valor_juros - valor_desconto, the amount of the bank movement.
CREATE TABLE talus_fin.pagamento_titulo (
    sequencial_pagamento_titulo   integer PRIMARY KEY,
    sequencial_titulo_pagar       integer NOT NULL,
    sequencial_movimento_bancario integer,
    data_pagamento                date NOT NULL,
    valor_pago                    numeric(15, 2) NOT NULL,
    valor_juros                   numeric(15, 2) NOT NULL DEFAULT 0,
    valor_desconto                numeric(15, 2) NOT NULL DEFAULT 0,
    valor_liquido                 numeric(15, 2) NOT NULL
);

CREATE TABLE talus_fin.titulo_receber (
    sequencial_titulo_receber integer PRIMARY KEY,
    codigo_empresa            integer NOT NULL,
    codigo_empresa_local      integer NOT NULL,
    codigo_cliente            integer,
    codigo_especie            integer,
    numero_documento          text,
    parcela                   integer NOT NULL DEFAULT 1,
    data_emissao              date,
    data_vencimento           date,
    valor                     numeric(15, 2) NOT NULL,
    origem                    text NOT NULL,   -- R, B, O, C and others
    codigo_empenho            integer,
    situacao                  text NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'P'))
);

CREATE TABLE talus_fin.recebimento_titulo (
    sequencial_recebimento_titulo integer PRIMARY KEY,
    sequencial_titulo_receber     integer NOT NULL,
    sequencial_movimento_bancario integer,
    data_recebimento              date NOT NULL,
    valor_recebido                numeric(15, 2) NOT NULL,
    valor_juros                   numeric(15, 2) NOT NULL DEFAULT 0,
    valor_desconto                numeric(15, 2) NOT NULL DEFAULT 0,
    valor_liquido                 numeric(15, 2) NOT NULL
);

-- Pre-dated cheques received from customers; situacao 'L' once deposited and settled.
CREATE TABLE talus_fin.cheque_pre (
    sequencial_cheque_pre integer PRIMARY KEY,
    codigo_empresa        integer NOT NULL,
    codigo_empresa_local  integer NOT NULL,
    codigo_cliente        integer,
    codigo_empenho        integer,
    numero_cheque         text,
    codigo_banco          integer,
    data_emissao          date,
    data_bom_para         date,
    valor                 numeric(15, 2) NOT NULL,
    situacao              text NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'L'))
);

CREATE TABLE talus_fin.movimento_cheque_pre (
    sequencial_movimento_cheque_pre integer PRIMARY KEY,
    sequencial_cheque_pre           integer NOT NULL,
    sequencial_movimento_bancario   integer,
    data                            date NOT NULL,
    valor_liquido                   numeric(15, 2) NOT NULL
);

-- talus: users and roles -----------------------------------------------------------------

-- Companies each database user may see (user names in capitals, as the server spells them).
CREATE TABLE talus.usuario_empresa (
    nome_usuario   text NOT NULL,
    codigo_empresa integer NOT NULL,
    PRIMARY KEY (nome_usuario, codigo_empresa)
);

-- Database roles enabled with a password. Only a salted hash is kept (hash_senha NULL:
-- the role cannot be enabled); see erp/common/talus_password_hash.h.
CREATE TABLE talus.papel_banco (
    nome_papel text PRIMARY KEY,
    algoritmo  text NOT NULL,
    iteracoes  integer NOT NULL,
    sal        text,
    hash_senha text
);

-- post-load ----------------------------------------------------------------------------------
-- Foreign keys once the rows are in, so the load may write the tables in any order.
ALTER TABLE talus_ger.empenho ADD FOREIGN KEY (codigo_grupo_empenho) REFERENCES talus_ger.grupo_empenho;
ALTER TABLE talus_fin.cotacao_indice ADD FOREIGN KEY (codigo_indice) REFERENCES talus_fin.indice;
ALTER TABLE talus_fin.agencia ADD FOREIGN KEY (codigo_banco) REFERENCES talus_fin.banco;
ALTER TABLE talus_fin.conta_corrente ADD FOREIGN KEY (codigo_empresa) REFERENCES talus_fis.empresa;
ALTER TABLE talus_fin.conta_corrente ADD FOREIGN KEY (sequencial_agencia) REFERENCES talus_fin.agencia;
ALTER TABLE talus_fin.conta_corrente ADD FOREIGN KEY (codigo_indice) REFERENCES talus_fin.indice;
ALTER TABLE talus_fin.saldo_conta_corrente ADD FOREIGN KEY (sequencial_conta_corrente) REFERENCES talus_fin.conta_corrente;
ALTER TABLE talus_fin.movimento_bancario ADD FOREIGN KEY (codigo_empresa) REFERENCES talus_fis.empresa;
ALTER TABLE talus_fin.movimento_bancario ADD FOREIGN KEY (sequencial_conta_corrente) REFERENCES talus_fin.conta_corrente;
ALTER TABLE talus_fin.movimento_bancario ADD FOREIGN KEY (codigo_especie_movimento) REFERENCES talus_fin.especie_movimento;
ALTER TABLE talus_fin.movimento_bancario ADD FOREIGN KEY (codigo_historico) REFERENCES talus_fin.historico_bancario;
ALTER TABLE talus_fin.titulo_pagar ADD FOREIGN KEY (codigo_empresa) REFERENCES talus_fis.empresa;
ALTER TABLE talus_fin.titulo_pagar ADD FOREIGN KEY (codigo_empresa_local) REFERENCES talus_fis.empresa;
ALTER TABLE talus_fin.titulo_pagar ADD FOREIGN KEY (codigo_fornecedor) REFERENCES talus_mat.fornecedor;
ALTER TABLE talus_fin.titulo_pagar ADD FOREIGN KEY (codigo_especie) REFERENCES talus_fin.especie_titulo;
ALTER TABLE talus_fin.custo_titulo_pagar ADD FOREIGN KEY (sequencial_titulo_pagar) REFERENCES talus_fin.titulo_pagar;
ALTER TABLE talus_fin.pagamento_titulo ADD FOREIGN KEY (sequencial_titulo_pagar) REFERENCES talus_fin.titulo_pagar;
ALTER TABLE talus_fin.pagamento_titulo ADD FOREIGN KEY (sequencial_movimento_bancario) REFERENCES talus_fin.movimento_bancario;
ALTER TABLE talus_fin.titulo_receber ADD FOREIGN KEY (codigo_empresa) REFERENCES talus_fis.empresa;
ALTER TABLE talus_fin.titulo_receber ADD FOREIGN KEY (codigo_empresa_local) REFERENCES talus_fis.empresa;
ALTER TABLE talus_fin.titulo_receber ADD FOREIGN KEY (codigo_cliente) REFERENCES talus_fin.cliente;
ALTER TABLE talus_fin.titulo_receber ADD FOREIGN KEY (codigo_especie) REFERENCES talus_fin.especie_titulo;
ALTER TABLE talus_fin.recebimento_titulo ADD FOREIGN KEY (sequencial_titulo_receber) REFERENCES talus_fin.titulo_receber;
ALTER TABLE talus_fin.recebimento_titulo ADD FOREIGN KEY (sequencial_movimento_bancario) REFERENCES talus_fin.movimento_bancario;
ALTER TABLE talus_fin.cheque_pre ADD FOREIGN KEY (codigo_empresa) REFERENCES talus_fis.empresa;
ALTER TABLE talus_fin.cheque_pre ADD FOREIGN KEY (codigo_empresa_local) REFERENCES talus_fis.empresa;
ALTER TABLE talus_fin.cheque_pre ADD FOREIGN KEY (codigo_cliente) REFERENCES talus_fin.cliente;
ALTER TABLE talus_fin.movimento_cheque_pre ADD FOREIGN KEY (sequencial_cheque_pre) REFERENCES talus_fin.cheque_pre;
ALTER TABLE talus_fin.movimento_cheque_pre ADD FOREIGN KEY (sequencial_movimento_bancario) REFERENCES talus_fin.movimento_bancario;
ALTER TABLE talus.usuario_empresa ADD FOREIGN KEY (codigo_empresa) REFERENCES talus_fis.empresa;

CREATE INDEX movimento_bancario_data ON talus_fin.movimento_bancario (data);
CREATE INDEX movimento_bancario_conta_data
    ON talus_fin.movimento_bancario (sequencial_conta_corrente, data);
CREATE INDEX movimento_bancario_empresa_data ON talus_fin.movimento_bancario (codigo_empresa, data);
CREATE INDEX movimento_bancario_contrapartida
    ON talus_fin.movimento_bancario (id_movimento_contrapartida)
    WHERE id_movimento_contrapartida IS NOT NULL;

CREATE INDEX pagamento_titulo_movimento ON talus_fin.pagamento_titulo (sequencial_movimento_bancario);
CREATE INDEX pagamento_titulo_titulo ON talus_fin.pagamento_titulo (sequencial_titulo_pagar);
CREATE INDEX custo_titulo_pagar_titulo ON talus_fin.custo_titulo_pagar (sequencial_titulo_pagar);
CREATE INDEX titulo_pagar_fornecedor ON talus_fin.titulo_pagar (codigo_fornecedor);

CREATE INDEX recebimento_titulo_movimento
    ON talus_fin.recebimento_titulo (sequencial_movimento_bancario);
CREATE INDEX recebimento_titulo_titulo ON talus_fin.recebimento_titulo (sequencial_titulo_receber);
CREATE INDEX titulo_receber_cliente ON talus_fin.titulo_receber (codigo_cliente);

CREATE INDEX movimento_cheque_pre_movimento
    ON talus_fin.movimento_cheque_pre (sequencial_movimento_bancario);
CREATE INDEX movimento_cheque_pre_cheque ON talus_fin.movimento_cheque_pre (sequencial_cheque_pre);
CREATE INDEX cheque_pre_cliente ON talus_fin.cheque_pre (codigo_cliente);

CREATE INDEX conta_corrente_empresa ON talus_fin.conta_corrente (codigo_empresa);
CREATE INDEX empenho_grupo ON talus_ger.empenho (codigo_grupo_empenho);

-- Keep the daily balances right when movements change after the load. A movement moves the
-- closing balance of its own day and of every later day of its account.
CREATE FUNCTION talus_fin.sinal_movimento(especie integer, valor numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE (SELECT e.tipo FROM talus_fin.especie_movimento e
                  WHERE e.codigo_especie_movimento = especie)
           WHEN 'C' THEN valor ELSE -valor END
$$;

CREATE FUNCTION talus_fin.aplica_movimento_saldo(conta integer, dia date, quanto numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO talus_fin.saldo_conta_corrente (sequencial_conta_corrente, data, saldo)
    VALUES (conta, dia,
            coalesce((SELECT s.saldo FROM talus_fin.saldo_conta_corrente s
                       WHERE s.sequencial_conta_corrente = conta AND s.data < dia
                       ORDER BY s.data DESC LIMIT 1),
                     (SELECT c.saldo_inicial FROM talus_fin.conta_corrente c
                       WHERE c.sequencial_conta_corrente = conta),
                     0))
    ON CONFLICT DO NOTHING;
    UPDATE talus_fin.saldo_conta_corrente
       SET saldo = round(saldo + quanto, 2)
     WHERE sequencial_conta_corrente = conta AND data >= dia;
END;
$$;

CREATE FUNCTION talus_fin.movimento_bancario_saldo() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        UPDATE talus_fin.saldo_conta_corrente
           SET saldo = round(saldo - talus_fin.sinal_movimento(OLD.codigo_especie_movimento,
                                                               OLD.valor), 2)
         WHERE sequencial_conta_corrente = OLD.sequencial_conta_corrente
           AND data >= OLD.data;
    END IF;
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        PERFORM talus_fin.aplica_movimento_saldo(
            NEW.sequencial_conta_corrente, NEW.data,
            talus_fin.sinal_movimento(NEW.codigo_especie_movimento, NEW.valor));
    END IF;
    RETURN NULL;
END;
$$;

CREATE TRIGGER movimento_bancario_saldo_insert AFTER INSERT ON talus_fin.movimento_bancario
    FOR EACH ROW EXECUTE FUNCTION talus_fin.movimento_bancario_saldo();
CREATE TRIGGER movimento_bancario_saldo_delete AFTER DELETE ON talus_fin.movimento_bancario
    FOR EACH ROW EXECUTE FUNCTION talus_fin.movimento_bancario_saldo();
CREATE TRIGGER movimento_bancario_saldo_update
    AFTER UPDATE OF sequencial_conta_corrente, data, valor, codigo_especie_movimento
    ON talus_fin.movimento_bancario
    FOR EACH ROW EXECUTE FUNCTION talus_fin.movimento_bancario_saldo();

CREATE FUNCTION talus_fin.conta_corrente_saldo_inicial() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE talus_fin.saldo_conta_corrente
       SET saldo = round(saldo + NEW.saldo_inicial - OLD.saldo_inicial, 2)
     WHERE sequencial_conta_corrente = NEW.sequencial_conta_corrente;
    RETURN NULL;
END;
$$;

CREATE TRIGGER conta_corrente_saldo_inicial
    AFTER UPDATE OF saldo_inicial ON talus_fin.conta_corrente
    FOR EACH ROW EXECUTE FUNCTION talus_fin.conta_corrente_saldo_inicial();
