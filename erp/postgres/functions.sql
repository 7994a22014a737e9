-- Demo ERP database, PostgreSQL dialect: the ERP's functions and packages in PL/pgSQL, with
-- the meaning of the SQLite extension's (erp/sqlite/*.c).
--
-- A package becomes functions named <package>_<member> in the package's schema
-- (talus.pkg_talus_set_empresa for TALUS.PKG_TALUS.SET_EMPRESA); package state lives in the
-- session. Errors the library tells apart carry the server's codes in their text
-- ("ORA-01979: ..."), as the extension's do.

-- ---- session identity and session-private rows ------------------------------------------

-- The database session: its backend's process id and start time. A process id alone is
-- reused once a session ends; with the start time it names one session only.
CREATE FUNCTION talus.chave_sessao(pid integer, inicio timestamptz) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT pid::text || '.' || (extract(epoch FROM inicio) * 1000000)::bigint::text
$$;

-- The current session. Runs with its owner's rights because the statistics hide the start
-- time from a session that has set a role.
CREATE FUNCTION talus.sessao_atual() RETURNS text
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    chave text;
BEGIN
    SELECT talus.chave_sessao(a.pid, a.backend_start) INTO chave
      FROM pg_stat_activity a
     WHERE a.pid = pg_backend_pid();
    IF chave IS NULL THEN
        RAISE EXCEPTION 'talus.sessao_atual: the owner of the function needs pg_read_all_stats';
    END IF;
    RETURN chave;
END;
$$;

-- Rows written for one session and read by it only (row-level security on sessao). Unlogged:
-- they die with the sessions that wrote them.
CREATE UNLOGGED TABLE talus.clausula_in (
    chave    integer,
    numero   numeric,
    data     timestamp(0),
    caracter text,
    sessao   text NOT NULL DEFAULT talus.sessao_atual()
);
CREATE INDEX clausula_in_sessao_chave ON talus.clausula_in (sessao, chave);

CREATE UNLOGGED TABLE talus.talus_session (
    name    text,
    c_value text,
    n_value numeric,
    sessao  text NOT NULL DEFAULT talus.sessao_atual()
);
CREATE INDEX talus_session_sessao ON talus.talus_session (sessao);

-- Inconsistencies of a failed posting, pending until the package records or forgets them.
CREATE UNLOGGED TABLE talus_fis.inconsistencia_pendente (
    codigo_empresa integer,
    data           date,
    chave          integer,
    especie        text,
    documento      text,
    descricao_erro text,
    sessao         text NOT NULL DEFAULT talus.sessao_atual()
);

ALTER TABLE talus.clausula_in ENABLE ROW LEVEL SECURITY;
ALTER TABLE talus.talus_session ENABLE ROW LEVEL SECURITY;
ALTER TABLE talus_fis.inconsistencia_pendente ENABLE ROW LEVEL SECURITY;
CREATE POLICY sessao_propria ON talus.clausula_in
    USING (sessao = talus.sessao_atual()) WITH CHECK (sessao = talus.sessao_atual());
CREATE POLICY sessao_propria ON talus.talus_session
    USING (sessao = talus.sessao_atual()) WITH CHECK (sessao = talus.sessao_atual());
CREATE POLICY sessao_propria ON talus_fis.inconsistencia_pendente
    USING (sessao = talus.sessao_atual()) WITH CHECK (sessao = talus.sessao_atual());

-- Rows of sessions that have ended. Run when a session hands its parameters over, which
-- every login of the ERP does, so leftovers never pile up.
CREATE FUNCTION talus.apaga_sessoes_encerradas() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    DELETE FROM talus.clausula_in c
     WHERE c.sessao NOT IN (SELECT talus.chave_sessao(a.pid, a.backend_start)
                              FROM pg_stat_activity a WHERE a.backend_start IS NOT NULL);
    DELETE FROM talus.talus_session s
     WHERE s.sessao NOT IN (SELECT talus.chave_sessao(a.pid, a.backend_start)
                              FROM pg_stat_activity a WHERE a.backend_start IS NOT NULL);
    DELETE FROM talus_fis.inconsistencia_pendente p
     WHERE p.sessao NOT IN (SELECT talus.chave_sessao(a.pid, a.backend_start)
                              FROM pg_stat_activity a WHERE a.backend_start IS NOT NULL);
    RETURN NULL;
END;
$$;

CREATE TRIGGER talus_session_apaga_encerradas AFTER INSERT ON talus.talus_session
    FOR EACH STATEMENT EXECUTE FUNCTION talus.apaga_sessoes_encerradas();

-- Companies the connected user may see.
CREATE VIEW talus.empresas_permitidas AS
SELECT u.codigo_empresa
  FROM talus.usuario_empresa u
 WHERE u.nome_usuario = upper(session_user);

-- 1 when the connected user may see the company, else 0.
CREATE FUNCTION talus.permissao_empresa(empresa numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM talus.empresas_permitidas p
                              WHERE p.codigo_empresa = empresa)
                THEN 1 ELSE 0 END
$$;

-- ---- current company (package PKG_TALUS) ------------------------------------------------

-- The current company of the session; NULL clears it. A text that is no number fails as
-- the server's conversion does.
CREATE FUNCTION talus.pkg_talus_set_empresa(empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('talus.empresa', coalesce(trunc(empresa)::bigint::text, ''), false);
END;
$$;

CREATE FUNCTION talus.pkg_talus_get_empresa() RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('talus.empresa', true), '')::integer
$$;

-- The session's national-language settings: ISO dates, day before month in text input.
CREATE FUNCTION talus.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('DateStyle', 'ISO, DMY', false);
END;
$$;

-- ---- role enabled with a password -------------------------------------------------------

-- PBKDF2-HMAC-SHA-256 with a 32-byte output (RFC 8018), as erp/common/talus_password_hash.c.
CREATE FUNCTION talus.pbkdf2_sha256(senha bytea, sal bytea, iteracoes integer) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE STRICT AS $$
DECLARE
    chave bytea := senha;
    interna bytea;
    externa bytea;
    u bytea;
    t bit(256);
    hexa text := '';
BEGIN
    IF length(chave) > 64 THEN
        chave := sha256(chave);
    END IF;
    chave := chave || decode(repeat('00', 64 - length(chave)), 'hex');
    interna := chave;
    externa := chave;
    FOR i IN 0..63 LOOP
        interna := set_byte(interna, i, get_byte(chave, i) # 54);   -- 0x36
        externa := set_byte(externa, i, get_byte(chave, i) # 92);   -- 0x5c
    END LOOP;
    u := sha256(externa || sha256(interna || sal || '\x00000001'::bytea));
    t := ('x' || encode(u, 'hex'))::bit(256);
    FOR i IN 2..iteracoes LOOP
        u := sha256(externa || sha256(interna || u));
        t := t # ('x' || encode(u, 'hex'))::bit(256);
    END LOOP;
    FOR i IN 0..3 LOOP
        hexa := hexa || lpad(to_hex(substring(t FROM i * 64 + 1 FOR 64)::bigint), 16, '0');
    END LOOP;
    RETURN decode(hexa, 'hex');
END;
$$;

-- Fails unless the password is the role's; reads the hashes, which nobody else may. The
-- failing statement carries the mistyped password: it stays out of the server's log.
CREATE FUNCTION talus.confere_senha_papel(papel text, senha text) RETURNS void
LANGUAGE plpgsql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    r record;
BEGIN
    SELECT p.algoritmo, p.iteracoes, p.sal, p.hash_senha INTO r
      FROM talus.papel_banco p WHERE p.nome_papel = upper(papel);
    IF NOT FOUND OR coalesce(papel, '') = '' OR senha IS NULL OR r.sal IS NULL
       OR r.hash_senha IS NULL OR r.algoritmo <> 'pbkdf2-sha256'
       OR r.iteracoes NOT BETWEEN 1 AND 10000000
       OR talus.pbkdf2_sha256(convert_to(senha, 'UTF8'), decode(r.sal, 'hex'), r.iteracoes)
          <> decode(r.hash_senha, 'hex') THEN
        RAISE EXCEPTION 'ORA-01979: missing or invalid password for role ''%''',
            left(upper(coalesce(papel, '')), 64)
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END;
$$;

-- Only a superuser may keep a statement out of the log; a load by another owner warns.
DO $$
BEGIN
    ALTER FUNCTION talus.confere_senha_papel(text, text) SET log_min_error_statement = panic;
EXCEPTION WHEN insufficient_privilege THEN
    RAISE WARNING 'talus.confere_senha_papel: a failed role password may reach the server log';
END
$$;

-- SET ROLE ... IDENTIFIED BY: the session takes the role's rights once the password matches.
CREATE FUNCTION talus.habilita_papel(papel text, senha text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM talus.confere_senha_papel(papel, senha);
    PERFORM set_config('role', lower(papel), false);
END;
$$;

-- ---- balances and indexes ---------------------------------------------------------------

-- The account's balance before that day: the closing balance of the last day before it on
-- which the account moved, else its opening balance.
CREATE FUNCTION talus_fin.saldo_anterior(conta bigint, dia date) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    saldo numeric;
BEGIN
    IF conta IS NULL OR dia IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT s.saldo INTO saldo
      FROM talus_fin.saldo_conta_corrente s
     WHERE s.sequencial_conta_corrente = conta AND s.data < dia
     ORDER BY s.data DESC
     LIMIT 1;
    IF FOUND THEN
        RETURN saldo;
    END IF;
    SELECT c.saldo_inicial INTO saldo
      FROM talus_fin.conta_corrente c
     WHERE c.sequencial_conta_corrente = conta;
    RETURN saldo;
END;
$$;

-- The index's last quotation at or before the day; index 1 is the national currency.
CREATE FUNCTION talus_fin.valor_indice(indice bigint, dia date) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
    valor numeric;
BEGIN
    IF indice IS NULL OR dia IS NULL THEN
        RETURN NULL;
    END IF;
    IF indice = 1 THEN
        RETURN 1;
    END IF;
    SELECT q.valor INTO valor
      FROM talus_fin.cotacao_indice q
     WHERE q.codigo_indice = indice AND q.data <= dia
     ORDER BY q.data DESC
     LIMIT 1;
    RETURN valor;
END;
$$;

-- ---- payments over cost allocations ----------------------------------------------------

-- A title without value cannot be shared out over its allocations, and dropping its payment
-- would lose money silently: the run stops naming the title.
CREATE FUNCTION talus_fin.titulo_sem_valor(titulo bigint, empresa bigint) RETURNS numeric
LANGUAGE plpgsql AS $$
BEGIN
    RAISE EXCEPTION 'ORA-20002: O título a pagar % da empresa % tem valor zero e rateio de custo: o valor pago não pode ser rateado.',
        titulo, empresa;
END;
$$;

-- The share of a payment that falls on one cost allocation: paid × allocation / title value,
-- rounded half away from zero to cents. The factor's twenty decimals give the quotient that
-- many, so an exact half cent is never seen as 0.00499...
CREATE FUNCTION talus_fin.rateio_custo(valor_pago numeric, valor_custo numeric,
                                       valor_titulo numeric, titulo bigint, empresa bigint)
RETURNS numeric
LANGUAGE sql AS $$
    SELECT CASE WHEN valor_titulo = 0 THEN talus_fin.titulo_sem_valor(titulo, empresa)
                ELSE round(valor_pago * valor_custo * 1.00000000000000000000 / valor_titulo, 2)
           END
$$;

-- ---- error messages (package PKG_ERRO) --------------------------------------------------

-- The column a NOT NULL error names, in capitals; NULL when it names none.
CREATE FUNCTION talus.coluna_nao_nula(texto text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    baixo text := lower(texto);
    p integer;
    resto text;
    coluna text;
BEGIN
    p := strpos(baixo, 'not null constraint failed:');
    IF p > 0 THEN
        resto := ltrim(substr(texto, p + length('not null constraint failed:')), E' \t');
        coluna := substring(resto FROM E'^[^ \t\r\n]*');
        coluna := regexp_replace(coluna, '^.*\.', '');
    ELSE
        p := strpos(baixo, 'cannot insert null into');
        IF p > 0 THEN
            resto := substr(texto, p);
            IF strpos(resto, ')') > 0 THEN
                resto := left(resto, strpos(resto, ')') - 1);
            END IF;
            -- The last quoted name: the column of ("SCHEMA"."TABLE"."COLUMN").
            coluna := substring(resto FROM '.*"([^".)][^"]*)');
        ELSE
            p := strpos(baixo, 'null value in column "');
            IF p > 0 THEN
                resto := substr(texto, p + length('null value in column "'));
                coluna := substring(resto FROM '^[^"]*');
            END IF;
        END IF;
    END IF;
    IF coalesce(coluna, '') = '' THEN
        RETURN NULL;
    END IF;
    RETURN translate(coluna, 'abcdefghijklmnopqrstuvwxyz', 'ABCDEFGHIJKLMNOPQRSTUVWXYZ');
END;
$$;

-- One line without driver and database prefixes and driver suffixes.
CREATE FUNCTION talus.linha_limpa(linha text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    prefixos constant text[] := ARRAY['Runtime error:', 'Parse error:', 'SQL error:',
        'SQLite error:', 'sqlite3:', 'QSQLITE:', 'QPSQL:', 'ERROR:', 'Error:', 'FATAL:'];
    sufixos constant text[] := ARRAY['Unable to fetch row', 'Unable to execute statement',
        'Unable to execute query', 'Unable to create query', 'Unable to prepare statement'];
    texto text := linha;
    mudou boolean := true;
    x text;
BEGIN
    WHILE mudou LOOP
        mudou := false;
        texto := ltrim(texto, E' \t');
        IF texto ~ '^ORA-[0-9]{5}:' THEN
            texto := substr(texto, 11);
            mudou := true;
            CONTINUE;
        END IF;
        IF texto ~ '^SQLITE_[A-Z_]*:' THEN
            texto := regexp_replace(texto, '^SQLITE_[A-Z_]*:', '');
            mudou := true;
            CONTINUE;
        END IF;
        FOREACH x IN ARRAY prefixos LOOP
            IF lower(left(texto, length(x))) = lower(x) THEN
                texto := substr(texto, length(x) + 1);
                mudou := true;
                EXIT;
            END IF;
        END LOOP;
    END LOOP;
    FOREACH x IN ARRAY sufixos LOOP
        IF right(texto, length(x)) = x THEN
            texto := left(texto, length(texto) - length(x));
            EXIT;
        END IF;
    END LOOP;
    RETURN rtrim(texto, E' \t');
END;
$$;

-- The text shown to the user for a raw database message: a few well-known errors become a
-- plain Portuguese sentence; anything else loses its prefixes and server stack lines.
CREATE FUNCTION talus.pkg_erro_mensagem_erro(texto text) RETURNS text
LANGUAGE plpgsql IMMUTABLE AS $$
DECLARE
    baixo text := lower(texto);
    conhecidos constant text[][] := ARRAY[
        ['ORA-00001', 'UNIQUE constraint failed', 'duplicate key value', '',
         'Registro já cadastrado: não é permitido repetir o valor de um campo único.'],
        ['ORA-02292', 'child record found', '', '',
         'O registro não pode ser excluído porque há outros registros que dependem dele.'],
        ['ORA-02291', 'parent key not found', 'FOREIGN KEY constraint failed',
         'violates foreign key constraint',
         'Operação não permitida: o registro relacionado não existe ou ainda é usado por '
         'outros registros.'],
        ['ORA-01722', 'invalid number', 'invalid input syntax for type', '',
         'Número inválido: verifique os valores numéricos informados.'],
        ['ORA-02290', 'CHECK constraint failed', 'violates check constraint', '',
         'Valor não permitido para um dos campos do registro.'],
        ['ORA-01979', '', '', '', 'Senha inválida ou ausente para o papel do banco de dados.'],
        ['ORA-00054', 'database is locked', 'database table is locked', '',
         'O registro está bloqueado por outro usuário. Tente novamente em instantes.']];
    coluna text;
    resultado text := NULL;
    linha text;
BEGIN
    IF texto IS NULL THEN
        RETURN NULL;
    END IF;
    IF strpos(baixo, 'ora-01400') > 0 OR strpos(baixo, 'not null constraint failed') > 0
       OR strpos(baixo, 'violates not-null constraint') > 0 THEN
        coluna := talus.coluna_nao_nula(texto);
        IF coluna IS NULL THEN
            RETURN 'Campo obrigatório não informado.';
        END IF;
        RETURN 'Campo obrigatório não informado: ' || coluna || '.';
    END IF;
    FOR i IN 1..array_length(conhecidos, 1) LOOP
        FOR m IN 1..4 LOOP
            IF conhecidos[i][m] <> '' AND strpos(baixo, lower(conhecidos[i][m])) > 0 THEN
                RETURN conhecidos[i][5];
            END IF;
        END LOOP;
    END LOOP;
    FOREACH linha IN ARRAY regexp_split_to_array(texto, E'[\r\n]+') LOOP
        IF ltrim(linha, E' \t') ~ '^ORA-0651[02]:' THEN
            CONTINUE;
        END IF;
        -- PostgreSQL's own stack: the context block closes its messages.
        IF ltrim(linha, E' \t') ~ '^CONTEXT:' THEN
            EXIT;
        END IF;
        linha := talus.linha_limpa(linha);
        IF linha <> '' THEN
            resultado := CASE WHEN resultado IS NULL THEN linha
                              ELSE resultado || E'\n' || linha END;
        END IF;
    END LOOP;
    RETURN coalesce(resultado, '');
END;
$$;

-- ---- the server's implicit conversions --------------------------------------------------

-- upper() and lower() of a number or a date read it as text first, as the server does; the
-- search dialogs filter every column through them. Text keeps pg_catalog's own functions.
CREATE FUNCTION public.upper(valor numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT pg_catalog.upper(valor::text) $$;
CREATE FUNCTION public.lower(valor numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT pg_catalog.lower(valor::text) $$;
CREATE FUNCTION public.upper(valor date) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT to_char(valor, 'YYYY-MM-DD') $$;
CREATE FUNCTION public.lower(valor date) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT to_char(valor, 'YYYY-MM-DD') $$;

-- ---- accounting inconsistencies (package PKG_INCONSISTENCIA_CONTABIL) --------------------

-- The demo posts nothing for real: these stand for an on-line posting that fails. Given the
-- six columns, one inconsistency is left pending; then an error carrying the CTB_ONLINE
-- marker is raised. The pending rows are committed first so the error does not take them
-- back: CALL them outside an explicit transaction.
CREATE PROCEDURE talus_fis.ctb_online_contabiliza()
LANGUAGE plpgsql AS $$
DECLARE
    pendentes integer;
BEGIN
    SELECT count(*) INTO pendentes FROM talus_fis.inconsistencia_pendente;
    COMMIT;
    RAISE EXCEPTION 'ORA-20001: CTB_ONLINE - contabilização não efetuada (% inconsistência(s) pendente(s))',
        pendentes;
END;
$$;

CREATE PROCEDURE talus_fis.ctb_online_contabiliza(
    empresa integer, dia date, chave integer, especie text, documento text, descricao text)
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO talus_fis.inconsistencia_pendente
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    VALUES (empresa, dia, chave, especie, documento, descricao);
    COMMIT;
    CALL talus_fis.ctb_online_contabiliza();
END;
$$;

-- Records the session's pending inconsistencies in inconsistencia_contabilizacao.
CREATE FUNCTION talus_fis.pkg_inconsistencia_contabil_grava_inconsistencia() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    INSERT INTO talus_fis.inconsistencia_contabilizacao
        (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT p.codigo_empresa, p.data, p.chave, p.especie, p.documento, p.descricao_erro
      FROM talus_fis.inconsistencia_pendente p
     WHERE p.sessao = talus.sessao_atual()
     ORDER BY p.ctid;
END;
$$;

-- Forgets the session's pending inconsistencies.
CREATE FUNCTION talus_fis.pkg_inconsistencia_contabil_zera_inconsistencia() RETURNS void
LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    DELETE FROM talus_fis.inconsistencia_pendente p WHERE p.sessao = talus.sessao_atual();
END;
$$;
