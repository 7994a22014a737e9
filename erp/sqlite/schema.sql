-- Demo ERP database, SQLite dialect.
--
-- One file holds the tables of the five server schemas under their plain names; the
-- extension attaches the file again as talus_fis, talus_fin, talus_ger and talus_mat.
-- Dates are ISO text "YYYY-MM-DD", date-times "YYYY-MM-DD HH:MM:SS"; amounts are REAL
-- with two decimals.
--
-- The part before the post-load marker creates the tables; the part after it creates the
-- indexes and triggers, which the generator runs once the bulk load is done.

-- talus_fis ------------------------------------------------------------------------------

CREATE TABLE empresa (
    codigo_empresa  INTEGER PRIMARY KEY,
    razao_social    TEXT NOT NULL,
    nome_fantasia   TEXT,
    cnpj            TEXT,
    uf              TEXT,
    cidade          TEXT,
    logotipo        BLOB                -- Windows bitmap, or NULL
);

CREATE TABLE inconsistencia_contabilizacao (
    codigo_empresa  INTEGER,
    data            TEXT,
    chave           INTEGER,
    especie         TEXT,
    documento       TEXT,
    descricao_erro  TEXT
);

-- talus_ger ------------------------------------------------------------------------------

CREATE TABLE grupo_empenho (
    codigo_grupo_empenho INTEGER PRIMARY KEY,
    descricao            TEXT NOT NULL,
    tipo                 TEXT NOT NULL CHECK (tipo IN ('R', 'D', 'I'))
);

-- Cash-flow items; fluxo_caixa 1 means the item takes part in the cash flow.
CREATE TABLE empenho (
    codigo_empenho          INTEGER PRIMARY KEY,
    codigo_grupo_empenho    INTEGER NOT NULL REFERENCES grupo_empenho,
    descricao               TEXT NOT NULL,
    fluxo_caixa             INTEGER NOT NULL DEFAULT 1 CHECK (fluxo_caixa IN (0, 1)),
    tipo_empenho_financeiro INTEGER NOT NULL DEFAULT 1
);

-- talus_mat ------------------------------------------------------------------------------

CREATE TABLE fornecedor (
    codigo_fornecedor INTEGER PRIMARY KEY,
    razao_social      TEXT NOT NULL,
    cnpj_cpf          TEXT,
    uf                TEXT
);

-- talus_fin: catalogues ------------------------------------------------------------------

-- Title species and movement species share their codes, so a species picked from
-- especie_titulo filters bank movements by codigo_especie_movimento.
CREATE TABLE especie_titulo (
    codigo_especie INTEGER PRIMARY KEY,
    descricao      TEXT NOT NULL
);

CREATE TABLE especie_movimento (
    codigo_especie_movimento INTEGER PRIMARY KEY,
    descricao                TEXT NOT NULL,
    tipo                     TEXT NOT NULL CHECK (tipo IN ('C', 'D'))  -- credit or debit
);

CREATE TABLE historico_bancario (
    codigo_historico_bancario    INTEGER PRIMARY KEY,
    descricao                    TEXT NOT NULL,
    transferencia                INTEGER NOT NULL DEFAULT 0,
    transferencia_automatica     INTEGER NOT NULL DEFAULT 0,
    gera_movimento_contrapartida INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE cliente (
    codigo_cliente INTEGER PRIMARY KEY,
    razao_social   TEXT NOT NULL,
    cnpj_cpf       TEXT,
    uf             TEXT
);

-- Currency and price indexes; index 1 is the national currency, always worth 1.
CREATE TABLE indice (
    codigo_indice INTEGER PRIMARY KEY,
    descricao     TEXT NOT NULL,
    sigla         TEXT NOT NULL
);

-- Quotations: an index is worth valor from data until its next quotation.
CREATE TABLE cotacao_indice (
    codigo_indice INTEGER NOT NULL REFERENCES indice,
    data          TEXT NOT NULL,
    valor         REAL NOT NULL,
    PRIMARY KEY (codigo_indice, data)
) WITHOUT ROWID;

-- talus_fin: banks and accounts ----------------------------------------------------------

CREATE TABLE banco (
    codigo_banco INTEGER PRIMARY KEY,
    nome         TEXT NOT NULL
);

CREATE TABLE agencia (
    sequencial_agencia INTEGER PRIMARY KEY,
    codigo_banco       INTEGER NOT NULL REFERENCES banco,
    numero_agencia     TEXT NOT NULL,
    digito             TEXT,
    nome               TEXT,
    cidade             TEXT,
    uf                 TEXT
);

-- saldo_inicial is the balance before the account's first movement.
CREATE TABLE conta_corrente (
    sequencial_conta_corrente INTEGER PRIMARY KEY,
    codigo_empresa            INTEGER NOT NULL REFERENCES empresa,
    sequencial_agencia        INTEGER NOT NULL REFERENCES agencia,
    numero_conta              TEXT NOT NULL,
    digito                    TEXT,
    nome                      TEXT NOT NULL,
    incide_fluxo              INTEGER NOT NULL DEFAULT 1,   -- 1: takes part in the cash flow
    ativa                     TEXT NOT NULL DEFAULT 'S' CHECK (ativa IN ('S', 'N')),
    codigo_indice             INTEGER NOT NULL DEFAULT 1 REFERENCES indice,
    saldo_inicial             REAL NOT NULL DEFAULT 0,
    data_saldo_inicial        TEXT
);

-- Closing balance of every day on which the account moved. The balance before a day is
-- the last row strictly before it, else the account's saldo_inicial.
CREATE TABLE saldo_conta_corrente (
    sequencial_conta_corrente INTEGER NOT NULL REFERENCES conta_corrente,
    data                      TEXT NOT NULL,
    saldo                     REAL NOT NULL,
    PRIMARY KEY (sequencial_conta_corrente, data)
) WITHOUT ROWID;

-- talus_fin: movements -------------------------------------------------------------------

-- valor is always the positive amount; the species' tipo gives its sign.
-- id_movimento_contrapartida points a counter-entry at the movement that caused it.
CREATE TABLE movimento_bancario (
    sequencial_movimento_bancario INTEGER PRIMARY KEY,
    codigo_empresa                INTEGER NOT NULL REFERENCES empresa,
    sequencial_conta_corrente     INTEGER NOT NULL REFERENCES conta_corrente,
    data                          TEXT NOT NULL,
    valor                         REAL NOT NULL,
    codigo_especie_movimento      INTEGER NOT NULL REFERENCES especie_movimento,
    codigo_historico              INTEGER REFERENCES historico_bancario,
    codigo_empenho                INTEGER,
    id_movimento_contrapartida    INTEGER,
    documento                     TEXT,
    historico                     TEXT
);

CREATE TABLE titulo_pagar (
    sequencial_titulo_pagar INTEGER PRIMARY KEY,
    codigo_empresa          INTEGER NOT NULL REFERENCES empresa,
    codigo_empresa_local    INTEGER NOT NULL REFERENCES empresa,
    codigo_fornecedor       INTEGER REFERENCES fornecedor,
    codigo_especie          INTEGER REFERENCES especie_titulo,
    numero_documento        TEXT,
    parcela                 INTEGER NOT NULL DEFAULT 1,
    data_emissao            TEXT,
    data_vencimento         TEXT,
    valor                   REAL NOT NULL,
    origem                  TEXT NOT NULL,   -- P, B, O, C and others
    situacao                TEXT NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'P'))
);

-- Cost allocations of a payable title over cash-flow items; they add up to its valor.
CREATE TABLE custo_titulo_pagar (
    sequencial_custo_titulo_pagar INTEGER PRIMARY KEY,
    sequencial_titulo_pagar       INTEGER NOT NULL REFERENCES titulo_pagar,
    codigo_empenho                INTEGER,
    valor                         REAL NOT NULL
);

-- valor_liquido = valor_pago + valor_juros - valor_desconto, the amount of the bank movement.
CREATE TABLE pagamento_titulo (
    sequencial_pagamento_titulo   INTEGER PRIMARY KEY,
    sequencial_titulo_pagar       INTEGER NOT NULL REFERENCES titulo_pagar,
    sequencial_movimento_bancario INTEGER REFERENCES movimento_bancario,
    data_pagamento                TEXT NOT NULL,
    valor_pago                    REAL NOT NULL,
    valor_juros                   REAL NOT NULL DEFAULT 0,
    valor_desconto                REAL NOT NULL DEFAULT 0,
    valor_liquido                 REAL NOT NULL
);

CREATE TABLE titulo_receber (
    sequencial_titulo_receber INTEGER PRIMARY KEY,
    codigo_empresa            INTEGER NOT NULL REFERENCES empresa,
    codigo_empresa_local      INTEGER NOT NULL REFERENCES empresa,
    codigo_cliente            INTEGER REFERENCES cliente,
    codigo_especie            INTEGER REFERENCES especie_titulo,
    numero_documento          TEXT,
    parcela                   INTEGER NOT NULL DEFAULT 1,
    data_emissao              TEXT,
    data_vencimento           TEXT,
    valor                     REAL NOT NULL,
    origem                    TEXT NOT NULL,   -- R, B, O, C and others
    codigo_empenho            INTEGER,
    situacao                  TEXT NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'P'))
);

CREATE TABLE recebimento_titulo (
    sequencial_recebimento_titulo INTEGER PRIMARY KEY,
    sequencial_titulo_receber     INTEGER NOT NULL REFERENCES titulo_receber,
    sequencial_movimento_bancario INTEGER REFERENCES movimento_bancario,
    data_recebimento              TEXT NOT NULL,
    valor_recebido                REAL NOT NULL,
    valor_juros                   REAL NOT NULL DEFAULT 0,
    valor_desconto                REAL NOT NULL DEFAULT 0,
    valor_liquido                 REAL NOT NULL
);

-- Pre-dated cheques received from customers; situacao 'L' once deposited and settled.
CREATE TABLE cheque_pre (
    sequencial_cheque_pre INTEGER PRIMARY KEY,
    codigo_empresa        INTEGER NOT NULL REFERENCES empresa,
    codigo_empresa_local  INTEGER NOT NULL REFERENCES empresa,
    codigo_cliente        INTEGER REFERENCES cliente,
    codigo_empenho        INTEGER,
    numero_cheque         TEXT,
    codigo_banco          INTEGER,
    data_emissao          TEXT,
    data_bom_para         TEXT,
    valor                 REAL NOT NULL,
    situacao              TEXT NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'L'))
);

CREATE TABLE movimento_cheque_pre (
    sequencial_movimento_cheque_pre INTEGER PRIMARY KEY,
    sequencial_cheque_pre           INTEGER NOT NULL REFERENCES cheque_pre,
    sequencial_movimento_bancario   INTEGER REFERENCES movimento_bancario,
    data                            TEXT NOT NULL,
    valor_liquido                   REAL NOT NULL
);

-- talus: users, roles, built-ins ---------------------------------------------------------

-- Companies each database user may see; the extension copies the connected user's rows
-- into the per-connection table talus.empresas_permitidas.
CREATE TABLE usuario_empresa (
    nome_usuario   TEXT NOT NULL,
    codigo_empresa INTEGER NOT NULL REFERENCES empresa,
    PRIMARY KEY (nome_usuario, codigo_empresa)
) WITHOUT ROWID;

-- Database roles enabled with a password. Only a salted hash is kept (hash_senha NULL:
-- the role cannot be enabled); see erp/common/talus_password_hash.h.
CREATE TABLE papel_banco (
    nome_papel TEXT PRIMARY KEY,
    algoritmo  TEXT NOT NULL,
    iteracoes  INTEGER NOT NULL,
    sal        TEXT,
    hash_senha TEXT
);

-- The server's one-row table, for statements written "select ... from dual".
CREATE TABLE dual (dummy TEXT);
INSERT INTO dual VALUES ('X');

-- post-load ----------------------------------------------------------------------------------

CREATE INDEX movimento_bancario_data ON movimento_bancario (data);
CREATE INDEX movimento_bancario_conta_data
    ON movimento_bancario (sequencial_conta_corrente, data);
CREATE INDEX movimento_bancario_empresa_data ON movimento_bancario (codigo_empresa, data);
CREATE INDEX movimento_bancario_contrapartida ON movimento_bancario (id_movimento_contrapartida)
    WHERE id_movimento_contrapartida IS NOT NULL;

CREATE INDEX pagamento_titulo_movimento ON pagamento_titulo (sequencial_movimento_bancario);
CREATE INDEX pagamento_titulo_titulo ON pagamento_titulo (sequencial_titulo_pagar);
CREATE INDEX custo_titulo_pagar_titulo ON custo_titulo_pagar (sequencial_titulo_pagar);
CREATE INDEX titulo_pagar_fornecedor ON titulo_pagar (codigo_fornecedor);

CREATE INDEX recebimento_titulo_movimento ON recebimento_titulo (sequencial_movimento_bancario);
CREATE INDEX recebimento_titulo_titulo ON recebimento_titulo (sequencial_titulo_receber);
CREATE INDEX titulo_receber_cliente ON titulo_receber (codigo_cliente);

CREATE INDEX movimento_cheque_pre_movimento
    ON movimento_cheque_pre (sequencial_movimento_bancario);
CREATE INDEX movimento_cheque_pre_cheque ON movimento_cheque_pre (sequencial_cheque_pre);
CREATE INDEX cheque_pre_cliente ON cheque_pre (codigo_cliente);

CREATE INDEX conta_corrente_empresa ON conta_corrente (codigo_empresa);
CREATE INDEX empenho_grupo ON empenho (codigo_grupo_empenho);

-- Keep the daily balances right when movements change after the load. A movement moves the
-- closing balance of its own day and of every later day of its account.
CREATE TRIGGER movimento_bancario_saldo_insert AFTER INSERT ON movimento_bancario
BEGIN
    INSERT OR IGNORE INTO saldo_conta_corrente (sequencial_conta_corrente, data, saldo)
    VALUES (NEW.sequencial_conta_corrente, NEW.data,
            coalesce((SELECT s.saldo FROM saldo_conta_corrente s
                       WHERE s.sequencial_conta_corrente = NEW.sequencial_conta_corrente
                         AND s.data < NEW.data
                       ORDER BY s.data DESC LIMIT 1),
                     (SELECT c.saldo_inicial FROM conta_corrente c
                       WHERE c.sequencial_conta_corrente = NEW.sequencial_conta_corrente),
                     0));
    UPDATE saldo_conta_corrente
       SET saldo = round(saldo + CASE (SELECT e.tipo FROM especie_movimento e
                                        WHERE e.codigo_especie_movimento
                                              = NEW.codigo_especie_movimento)
                                 WHEN 'C' THEN NEW.valor ELSE -NEW.valor END, 2)
     WHERE sequencial_conta_corrente = NEW.sequencial_conta_corrente
       AND data >= NEW.data;
END;

CREATE TRIGGER movimento_bancario_saldo_delete AFTER DELETE ON movimento_bancario
BEGIN
    UPDATE saldo_conta_corrente
       SET saldo = round(saldo - CASE (SELECT e.tipo FROM especie_movimento e
                                        WHERE e.codigo_especie_movimento
                                              = OLD.codigo_especie_movimento)
                                 WHEN 'C' THEN OLD.valor ELSE -OLD.valor END, 2)
     WHERE sequencial_conta_corrente = OLD.sequencial_conta_corrente
       AND data >= OLD.data;
END;

CREATE TRIGGER movimento_bancario_saldo_update
AFTER UPDATE OF sequencial_conta_corrente, data, valor, codigo_especie_movimento
ON movimento_bancario
BEGIN
    UPDATE saldo_conta_corrente
       SET saldo = round(saldo - CASE (SELECT e.tipo FROM especie_movimento e
                                        WHERE e.codigo_especie_movimento
                                              = OLD.codigo_especie_movimento)
                                 WHEN 'C' THEN OLD.valor ELSE -OLD.valor END, 2)
     WHERE sequencial_conta_corrente = OLD.sequencial_conta_corrente
       AND data >= OLD.data;
    INSERT OR IGNORE INTO saldo_conta_corrente (sequencial_conta_corrente, data, saldo)
    VALUES (NEW.sequencial_conta_corrente, NEW.data,
            coalesce((SELECT s.saldo FROM saldo_conta_corrente s
                       WHERE s.sequencial_conta_corrente = NEW.sequencial_conta_corrente
                         AND s.data < NEW.data
                       ORDER BY s.data DESC LIMIT 1),
                     (SELECT c.saldo_inicial FROM conta_corrente c
                       WHERE c.sequencial_conta_corrente = NEW.sequencial_conta_corrente),
                     0));
    UPDATE saldo_conta_corrente
       SET saldo = round(saldo + CASE (SELECT e.tipo FROM especie_movimento e
                                        WHERE e.codigo_especie_movimento
                                              = NEW.codigo_especie_movimento)
                                 WHEN 'C' THEN NEW.valor ELSE -NEW.valor END, 2)
     WHERE sequencial_conta_corrente = NEW.sequencial_conta_corrente
       AND data >= NEW.data;
END;

CREATE TRIGGER conta_corrente_saldo_inicial AFTER UPDATE OF saldo_inicial ON conta_corrente
BEGIN
    UPDATE saldo_conta_corrente
       SET saldo = round(saldo + NEW.saldo_inicial - OLD.saldo_inicial, 2)
     WHERE sequencial_conta_corrente = NEW.sequencial_conta_corrente;
END;
