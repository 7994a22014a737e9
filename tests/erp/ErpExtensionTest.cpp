// The demo ERP's SQLite extension on a generated small database.
#include "ErpDemoDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace talus::erp::test {
namespace {

using ExtensionTest = DemoDatabase;

// Balances are compared as whole cents, so tiny differences from summing doubles in another order
// do not count: 1234.56 becomes 123456.
std::int64_t cents(double value)
{
    return std::llround(value * 100.0);
}

TEST_F(ExtensionTest, ServerSchemaNamesReachTheSameTables)
{
    Connection c(file());
    const std::int64_t movements = c.count("SELECT count(*) FROM main.movimento_bancario");
    ASSERT_GT(movements, 0);
    EXPECT_EQ(c.count("SELECT count(*) FROM talus_fin.movimento_bancario"), movements);
    EXPECT_EQ(c.count("SELECT count(*) FROM talus_fis.empresa"), companies);
    EXPECT_GT(c.count("SELECT count(*) FROM talus_ger.empenho"), 0);
    EXPECT_GT(c.count("SELECT count(*) FROM talus_mat.fornecedor"), 0);
    EXPECT_EQ(c.count("SELECT count(*) FROM talus_fin.especie_titulo"),
              c.count("SELECT count(*) FROM talus_fin.especie_movimento"));
    EXPECT_EQ(c.text("SELECT dummy FROM dual"), "X");

    // One statement may read the file under one name and write it under another.
    c.exec("INSERT INTO talus_fis.inconsistencia_contabilizacao (codigo_empresa, descricao_erro)"
           " SELECT codigo_empresa, 'x' FROM talus_fin.movimento_bancario LIMIT 1");
    // Read through main to prove that the row written as talus_fis landed in the one file. The
    // table must start empty for the count to be 1.
    EXPECT_EQ(c.count("SELECT count(*) FROM main.inconsistencia_contabilizacao"), 1);
    // file() is shared by the whole program, so the row is taken out again.
    c.exec("DELETE FROM talus_fis.inconsistencia_contabilizacao");
}

TEST_F(ExtensionTest, LoadingTwiceKeepsOneSetOfSchemasAndState)
{
    Connection c(file());
    // State set before the second load; the 2 read back at the end shows that loading did not
    // reset it.
    c.exec("SELECT pkg_talus_set_empresa(2)");
    sqlite3_enable_load_extension(c.db(), 1);
    char* error = nullptr;
    ASSERT_EQ(sqlite3_load_extension(c.db(), extensionPath().c_str(), nullptr, &error), SQLITE_OK);
    sqlite3_free(error);
    EXPECT_EQ(c.count("SELECT count(*) FROM pragma_database_list"), 6); // main + 5
    EXPECT_EQ(c.integer("SELECT pkg_talus_get_empresa()"), 2);
}

TEST_F(ExtensionTest, InMemoryDatabaseGetsSessionTablesButNoAttachedFile)
{
    Connection c(":memory:");
    // In LIKE the underscore stands for exactly one character, so the pattern needs at least six
    // and does not match the plain talus schema, which exists here too.
    EXPECT_EQ(c.count("SELECT count(*) FROM pragma_database_list WHERE name LIKE 'talus_%'"), 0);
    // The text '5' goes in and typeof reports integer, so the column converts what it is given.
    c.exec("INSERT INTO talus.clausula_in (chave, numero) VALUES (1, '5')");
    EXPECT_EQ(c.text("SELECT typeof(numero) FROM talus.clausula_in"), "integer");
    EXPECT_EQ(c.integer("SELECT permissao_empresa(1)"), 0);
    EXPECT_EQ(c.text("SELECT talus_user()"), "TALUS");
}

TEST_F(ExtensionTest, SessionTablesAndStateArePrivateToEachConnection)
{
    Connection a(file());
    Connection b(file());
    // Both connections use chave 1 on purpose: b's delete removes its own row and must leave a's
    // two.
    a.exec("INSERT INTO talus.clausula_in (chave, numero) VALUES (1, 1), (1, 2)");
    a.exec("INSERT INTO talus.talus_session VALUES ('*BDE*LANGUAGE', '2', 1)");
    a.exec("SELECT pkg_talus_set_empresa(7)");
    EXPECT_EQ(a.count("SELECT count(*) FROM talus.clausula_in WHERE chave = 1"), 2);
    EXPECT_EQ(b.count("SELECT count(*) FROM talus.clausula_in"), 0);
    EXPECT_EQ(b.count("SELECT count(*) FROM talus.talus_session"), 0);
    EXPECT_EQ(b.integer("SELECT pkg_talus_get_empresa()"), std::nullopt);

    b.exec("INSERT INTO talus.clausula_in (chave, numero) VALUES (1, 3)");
    b.exec("DELETE FROM talus.clausula_in WHERE chave = 1");
    EXPECT_EQ(a.count("SELECT count(*) FROM talus.clausula_in WHERE chave = 1"), 2);
}

TEST_F(ExtensionTest, ClosingAfterCachedStatementsSucceeds)
{
    Connection c(file());
    c.exec("SELECT saldo_anterior(sequencial_conta_corrente, '2026-03-01'),"
           " valor_indice(codigo_indice, '2026-03-01'), permissao_empresa(codigo_empresa)"
           " FROM conta_corrente");
    // A schema reset disconnects the cache; it must come back and still let go at close.
    c.exec("ATTACH DATABASE ':memory:' AS scratch; DETACH DATABASE scratch;");
    c.exec("SELECT saldo_anterior(sequencial_conta_corrente, '2026-03-01') FROM conta_corrente");
    // SQLite's close answers SQLITE_BUSY while a prepared statement is still alive, so SQLITE_OK
    // proves that the cached ones were finalized.
    EXPECT_EQ(c.close(), SQLITE_OK);
}

// The balance before a day, computed independently from the opening balance and the movements.
constexpr const char* independentBalance =
    "SELECT c.saldo_inicial + coalesce((SELECT sum(CASE e.tipo WHEN 'C' THEN m.valor"
    "                                                            ELSE -m.valor END)"
    "   FROM movimento_bancario m JOIN especie_movimento e"
    "        ON e.codigo_especie_movimento = m.codigo_especie_movimento"
    "  WHERE m.sequencial_conta_corrente = c.sequencial_conta_corrente AND m.data < :day), 0)"
    "  FROM conta_corrente c WHERE c.sequencial_conta_corrente = :account";

// Recomputes the balance with plain SQL that calls no function of the extension, so it can serve
// as a reference for functionCents. An unknown account yields no row, and value() then throws.
std::int64_t independentCents(Connection& c, int account, const std::string& day)
{
    std::string sql = independentBalance;
    // For example, :day becomes '2026-02-14' with its quotes and :account becomes 1. The search
    // restarts after each replacement and ends because no value contains its own name.
    for (const auto& [name, value] : {std::pair<std::string, std::string>{":day", "'" + day + "'"},
                                      {":account", std::to_string(account)}}) {
        for (auto at = sql.find(name); at != std::string::npos; at = sql.find(name))
            sql.replace(at, name.size(), value);
    }
    return cents(c.real(sql).value());
}

std::int64_t functionCents(Connection& c, int account, const std::string& day)
{
    return cents(
        c.real("SELECT saldo_anterior(" + std::to_string(account) + ", '" + day + "')").value());
}

TEST_F(ExtensionTest, SaldoAnteriorIsOpeningBalancePlusSignedMovementsBeforeTheDay)
{
    Connection c(file());
    // Counting 120 days from 2026-01-01 ends on 2026-04-30. The list takes both ends, the day on
    // the outer side of each and a date far beyond.
    const std::vector<std::string> daysToCheck = {"2025-12-31", "2026-01-01", "2026-01-02",
                                                  "2026-01-05", "2026-02-14", "2026-03-31",
                                                  "2026-04-30", "2026-05-01", "2027-01-01"};
    for (int account = 1; account <= accounts; ++account) {
        for (const std::string& day : daysToCheck) {
            EXPECT_EQ(functionCents(c, account, day), independentCents(c, account, day))
                << "account " << account << " before " << day;
        }
    }
    // A date-time argument counts as its day; NULLs give NULL; an unknown account NULL.
    EXPECT_EQ(functionCents(c, 1, "2026-02-14 18:30:00"), independentCents(c, 1, "2026-02-14"));
    EXPECT_EQ(c.real("SELECT saldo_anterior(NULL, '2026-01-01')"), std::nullopt);
    EXPECT_EQ(c.real("SELECT saldo_anterior(1, NULL)"), std::nullopt);
    EXPECT_EQ(c.real("SELECT saldo_anterior(999, '2026-01-01')"), std::nullopt);
    EXPECT_NE(c.error("SELECT saldo_anterior(1, '14/02/2026')").find("data inválida"),
              std::string::npos);
}

TEST_F(ExtensionTest, DailyBalancesFollowMovementsWrittenAfterTheLoad)
{
    TempDir dir;
    Connection c(copy(dir, "erp.db"));
    const std::vector<std::string> days = {"2026-02-10", "2026-02-11", "2026-02-12", "2026-04-30"};
    auto check = [&](const char* when) {
        // Checks around the change: days up to the movement must stay as they were, and the last
        // day shows that the change is carried forward.
        for (const std::string& day : days)
            EXPECT_EQ(functionCents(c, 2, day), independentCents(c, 2, day)) << when << day;
    };
    const std::int64_t before = functionCents(c, 2, "2026-02-12");

    // A debit of 1,234.56 on a day the account may not have moved yet.
    c.exec("INSERT INTO talus_fin.movimento_bancario (sequencial_movimento_bancario,"
           " codigo_empresa, sequencial_conta_corrente, data, valor, codigo_especie_movimento)"
           " VALUES (900001, 2, 2, '2026-02-11', 1234.56, 2)");
    // Species 2 is a debit: 1234.56 on the 11th lowers the balance before the 12th by 123456
    // cents. The balance before the 11th is unchanged, since the day itself is not counted.
    EXPECT_EQ(functionCents(c, 2, "2026-02-12"), before - 123456);
    check("after insert ");

    // Changes sign and day at once, so the balance must drop the old debit and add the credit. The
    // offset moves from -123456 to +123456, and the balance before the 11th now includes it too.
    c.exec("UPDATE movimento_bancario SET codigo_especie_movimento = 1, data = '2026-02-10'"
           " WHERE sequencial_movimento_bancario = 900001");
    EXPECT_EQ(functionCents(c, 2, "2026-02-12"), before + 123456);
    check("after update ");

    c.exec("DELETE FROM movimento_bancario WHERE sequencial_movimento_bancario = 900001");
    EXPECT_EQ(functionCents(c, 2, "2026-02-12"), before);
    check("after delete ");

    c.exec("UPDATE conta_corrente SET saldo_inicial = saldo_inicial + 10"
           " WHERE sequencial_conta_corrente = 2");
    EXPECT_EQ(functionCents(c, 2, "2026-02-12"), before + 1000);
    check("after opening balance ");
}

TEST_F(ExtensionTest, ValorIndicePicksTheLastQuotationAtOrBeforeTheDay)
{
    Connection c(file());
    // 2026-01-02 is a Friday; the weekend has no quotation of its own.
    const auto friday = c.real("SELECT valor FROM cotacao_indice"
                               " WHERE codigo_indice = 2 AND data = '2026-01-02'");
    // Stops here without a Friday value, since the comparisons below would otherwise match NULL
    // with NULL.
    ASSERT_TRUE(friday);
    EXPECT_EQ(c.real("SELECT valor_indice(2, '2026-01-02')"), friday);
    EXPECT_EQ(c.real("SELECT valor_indice(2, '2026-01-04')"), friday);
    EXPECT_EQ(c.real("SELECT valor_indice(2, '2026-01-05')"),
              c.real("SELECT valor FROM cotacao_indice"
                     " WHERE codigo_indice = 2 AND data = '2026-01-05'"));
    // Monday must differ from Friday, or the lines above could not tell a new quotation from a
    // carried one.
    EXPECT_NE(c.real("SELECT valor_indice(2, '2026-01-05')"), friday);
    // Before the first quotation of index 2 there is nothing to fall back on, so the result is
    // NULL; index 1 gives 1.0 even for 1990.
    EXPECT_EQ(c.real("SELECT valor_indice(2, '2020-01-01')"), std::nullopt);
    EXPECT_EQ(c.real("SELECT valor_indice(1, '1990-01-01')"), 1.0);
    EXPECT_EQ(c.real("SELECT valor_indice(99, '2026-01-05')"), std::nullopt);
}

TEST_F(ExtensionTest, PermissionsFollowTheConnectedUser)
{
    Connection c(file());
    EXPECT_EQ(c.text("SELECT talus_user()"), "TALUS");
    // The demo user sees every company but the last.
    for (int company = 1; company < companies; ++company)
        EXPECT_EQ(c.integer("SELECT permissao_empresa(" + std::to_string(company) + ")"), 1);
    // With 3 companies, 1 and 2 are allowed and 3 is not, which leaves companies - 1 = 2 rows in
    // empresas_permitidas.
    EXPECT_EQ(c.integer("SELECT permissao_empresa(" + std::to_string(companies) + ")"), 0);
    EXPECT_EQ(c.integer("SELECT permissao_empresa(NULL)"), 0);
    EXPECT_EQ(c.integer("SELECT permissao_empresa('1')"), 1);
    EXPECT_EQ(c.count("SELECT count(*) FROM talus.empresas_permitidas"), companies - 1);

    c.exec("SELECT talus_set_user('consulta')");
    EXPECT_EQ(c.text("SELECT talus_user()"), "CONSULTA");
    EXPECT_EQ(c.text("SELECT group_concat(codigo_empresa) FROM talus.empresas_permitidas"), "1");
    EXPECT_EQ(c.integer("SELECT permissao_empresa(2)"), 0);

    c.exec("SELECT talus_set_user('ninguem')");
    EXPECT_EQ(c.count("SELECT count(*) FROM talus.empresas_permitidas"), 0);
    EXPECT_FALSE(c.error("SELECT talus_set_user('')").empty());
}

TEST_F(ExtensionTest, CurrentCompanyPackage)
{
    Connection c(file());
    EXPECT_EQ(c.integer("SELECT pkg_talus_get_empresa()"), std::nullopt);
    c.exec("SELECT pkg_talus_set_empresa(5)");
    EXPECT_EQ(c.integer("SELECT pkg_talus_get_empresa()"), 5);
    // Text and reals that hold a whole number are converted; 'abc' is refused with ORA-01722 and
    // leaves the earlier 1 in place. NULL clears the company again.
    c.exec("SELECT pkg_talus_set_empresa('7')");
    EXPECT_EQ(c.integer("SELECT pkg_talus_get_empresa()"), 7);
    c.exec("SELECT pkg_talus_set_empresa(1.0)");
    EXPECT_EQ(c.integer("SELECT pkg_talus_get_empresa()"), 1);
    EXPECT_NE(c.error("SELECT pkg_talus_set_empresa('abc')").find("ORA-01722"), std::string::npos);
    EXPECT_EQ(c.integer("SELECT pkg_talus_get_empresa()"), 1);
    c.exec("SELECT pkg_talus_set_empresa(NULL)");
    EXPECT_EQ(c.integer("SELECT pkg_talus_get_empresa()"), std::nullopt);
    EXPECT_EQ(c.error("SELECT set_nls_parameters()"), "");
}

TEST_F(ExtensionTest, SetRoleChecksThePasswordAgainstTheStoredHash)
{
    Connection c(file());
    sqlite3_stmt* stmt = nullptr;
    // Returns an empty string when the call yields a row, else SQLite's message. The role and
    // password are bound rather than spliced in, and SQLITE_TRANSIENT makes SQLite copy them.
    auto setRole = [&](const std::string& role, const std::string& password) {
        sqlite3_prepare_v2(c.db(), "SELECT talus_set_role(?1, ?2)", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, role.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, password.c_str(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(stmt);
        // Copied before sqlite3_finalize, because later calls may overwrite the text
        // sqlite3_errmsg points to.
        std::string message = rc == SQLITE_ROW ? "" : sqlite3_errmsg(c.db());
        sqlite3_finalize(stmt);
        return message;
    };
    EXPECT_EQ(setRole("TALUS_USER", testRolePassword()), "");
    EXPECT_EQ(setRole("talus_user", testRolePassword()), "");
    EXPECT_EQ(setRole("TALUS_USER", testRolePassword() + "x"),
              "ORA-01979: missing or invalid password for role 'TALUS_USER'");
    EXPECT_EQ(setRole("TALUS_USER", ""),
              "ORA-01979: missing or invalid password for role 'TALUS_USER'");
    // An unknown role gets the same message as a wrong password, so the answer does not tell which
    // one was wrong.
    EXPECT_EQ(setRole("OUTRO_PAPEL", testRolePassword()),
              "ORA-01979: missing or invalid password for role 'OUTRO_PAPEL'");
    // Nothing of the password is kept in the clear.
    EXPECT_EQ(c.count("SELECT count(*) FROM papel_banco WHERE instr(coalesce(sal, '') ||"
                      " coalesce(hash_senha, ''), '" +
                      testRolePassword() + "') > 0"),
              0);
}

TEST_F(ExtensionTest, ServerClockHonoursTheFakeTime)
{
    Connection c(file());
    ::setenv("TALUS_FAKE_SERVER_TIME", "2026-12-13 08:15:00", 1);
    // The variable is read at each call, not once per connection: the changes below take effect on
    // the same c.
    EXPECT_EQ(c.text("SELECT now_local()"), "2026-12-13 08:15:00");
    ::setenv("TALUS_FAKE_SERVER_TIME", "13/12/2026", 1);
    EXPECT_NE(c.error("SELECT now_local()").find("TALUS_FAKE_SERVER_TIME"), std::string::npos);
    ::unsetenv("TALUS_FAKE_SERVER_TIME");
    const auto now = c.text("SELECT now_local()");
    ASSERT_TRUE(now);
    // datetime() gives back the same text only for a valid value written as YYYY-MM-DD HH:MM:SS;
    // otherwise NULL or another form comes back.
    EXPECT_EQ(c.text("SELECT datetime('" + *now + "')"), now); // a valid date-time
}

} // namespace
} // namespace talus::erp::test
