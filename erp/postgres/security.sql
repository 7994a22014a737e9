-- Demo ERP database, PostgreSQL dialect: the role TALUS_USER and its rights.
--
-- Users log in as themselves (their names in talus.usuario_empresa, in capitals there) and
-- are members of talus_user without inheriting its rights: a session reaches the ERP's data
-- only after talus.habilita_papel('TALUS_USER', password) has checked the role's password and
-- set the role, as the server's password-protected role does. The objects belong to the role
-- that loads the demo, which needs pg_read_all_stats (talus.sessao_atual) unless superuser.

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'talus_user') THEN
        CREATE ROLE talus_user NOLOGIN;
    END IF;
END
$$;

-- Everybody may try the role's password and have the error messages worded; nothing else.
REVOKE ALL ON SCHEMA talus, talus_fis, talus_fin, talus_ger, talus_mat FROM PUBLIC;
REVOKE EXECUTE ON ALL FUNCTIONS IN SCHEMA talus, talus_fis, talus_fin, talus_ger, talus_mat
    FROM PUBLIC;
REVOKE EXECUTE ON ALL PROCEDURES IN SCHEMA talus_fis FROM PUBLIC;
GRANT USAGE ON SCHEMA talus TO PUBLIC;
GRANT EXECUTE ON FUNCTION talus.habilita_papel(text, text),
                          talus.confere_senha_papel(text, text),
                          talus.pbkdf2_sha256(bytea, bytea, integer),
                          talus.pkg_erro_mensagem_erro(text),
                          talus.coluna_nao_nula(text),
                          talus.linha_limpa(text)
    TO PUBLIC;

GRANT USAGE ON SCHEMA talus, talus_fis, talus_fin, talus_ger, talus_mat TO talus_user;

-- The ERP's registers and movements: read only.
GRANT SELECT ON ALL TABLES IN SCHEMA talus_fis, talus_fin, talus_ger, talus_mat TO talus_user;
REVOKE ALL ON talus_fis.inconsistencia_pendente FROM talus_user;
-- The inconsistency listing empties the recorded inconsistencies once shown.
GRANT DELETE ON talus_fis.inconsistencia_contabilizacao TO talus_user;
GRANT SELECT, INSERT ON talus_fis.inconsistencia_pendente TO talus_user;

-- Session-private rows: row-level security keeps each session to its own.
GRANT SELECT, INSERT, UPDATE, DELETE ON talus.clausula_in, talus.talus_session TO talus_user;
GRANT SELECT ON talus.empresas_permitidas TO talus_user;

GRANT EXECUTE ON FUNCTION talus.sessao_atual(),
                          talus.permissao_empresa(numeric),
                          talus.pkg_talus_set_empresa(numeric),
                          talus.pkg_talus_get_empresa(),
                          talus.set_nls_parameters(),
                          talus_fin.saldo_anterior(bigint, date),
                          talus_fin.valor_indice(bigint, date),
                          talus_fin.rateio_custo(numeric, numeric, numeric, bigint, bigint),
                          talus_fin.titulo_sem_valor(bigint, bigint),
                          talus_fis.pkg_inconsistencia_contabil_grava_inconsistencia(),
                          talus_fis.pkg_inconsistencia_contabil_zera_inconsistencia()
    TO talus_user;
GRANT EXECUTE ON PROCEDURE talus_fis.ctb_online_contabiliza(),
                           talus_fis.ctb_online_contabiliza(integer, date, integer, text, text,
                                                            text)
    TO talus_user;
