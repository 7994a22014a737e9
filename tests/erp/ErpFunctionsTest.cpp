// Message, number and accounting-package functions of the demo ERP extension.
#include "ErpDemoDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace talus::erp::test {
namespace {

// One error translation: raw is the database's message, shown the text expected for it. Both are
// plain C strings, so the table below can be written as literals.
struct MessageCase
{
    // Becomes the end of the test's name, where GoogleTest accepts letters, digits and underscores
    // and wants no name twice within one suite.
    const char* name;
    const char* raw;
    const char* shown;
};

// An empty fixture that just carries the parameter; each test opens its own connection, so no
// database state passes from one case to the next.
class MensagemErroTest : public ::testing::TestWithParam<MessageCase>
{
};

// Runs once per MessageCase of the list below.
TEST_P(MensagemErroTest, GivesTheUserFacingText)
{
    // An in-memory database is enough, because mensagem_erro works on its argument and reads no
    // table here.
    Connection c(":memory:");
    // The raw text is bound to ?1 instead of being written into the SQL, since several messages
    // hold quotes or line breaks. The result is an optional: the Empty case passes with an empty
    // string and would fail with NULL.
    EXPECT_EQ(c.text("SELECT mensagem_erro(?1)", GetParam().raw), GetParam().shown);
}

// Oracle, SQLite and PostgreSQL wordings of one fault have to end in the same kind of sentence.
// The missing column is reported without its owner and in capitals: empresa.razao_social gives
// RAZAO_SOCIAL, and "nome" gives NOME. An ORA-20005 message loses its code and the ORA-06512 stack
// lines, leaving "Título já baixado.". Text that matches no known fault is passed on, with \r\n
// turned into \n.
INSTANTIATE_TEST_SUITE_P(
    Messages, MensagemErroTest,
    ::testing::Values(
        MessageCase{"OracleUnique", "ORA-00001: unique constraint (TALUS_FIN.PK_BANCO) violated",
                    "Registro já cadastrado: não é permitido repetir o valor de um campo único."},
        MessageCase{"SqliteUnique", "UNIQUE constraint failed: banco.codigo_banco",
                    "Registro já cadastrado: não é permitido repetir o valor de um campo único."},
        MessageCase{"SqliteForeignKey", "FOREIGN KEY constraint failed",
                    "Operação não permitida: o registro relacionado não existe ou ainda é usado "
                    "por outros registros."},
        MessageCase{"OracleChildRecord",
                    "ORA-02292: integrity constraint (TALUS_FIN.FK_X) violated - child record "
                    "found",
                    "O registro não pode ser excluído porque há outros registros que dependem "
                    "dele."},
        MessageCase{"SqliteNotNull", "NOT NULL constraint failed: empresa.razao_social",
                    "Campo obrigatório não informado: RAZAO_SOCIAL."},
        MessageCase{"OracleNotNull",
                    "ORA-01400: cannot insert NULL into (\"TALUS_FIS\".\"EMPRESA\".\"UF\")",
                    "Campo obrigatório não informado: UF."},
        MessageCase{"PostgresNotNull",
                    "ERROR:  null value in column \"nome\" of relation \"cliente\" violates "
                    "not-null constraint",
                    "Campo obrigatório não informado: NOME."},
        MessageCase{"InvalidNumber", "ORA-01722: invalid number",
                    "Número inválido: verifique os valores numéricos informados."},
        MessageCase{"UserErrorWithStack",
                    "ORA-20005: Título já baixado.\nORA-06512: at \"TALUS_FIN.PKG_BAIXA\", line "
                    "12\nORA-06512: at line 1",
                    "Título já baixado."},
        MessageCase{"QtDriverSuffix", "no such table: xyz Unable to execute statement",
                    "no such table: xyz"},
        MessageCase{"SqliteCodePrefix", "SQLITE_ERROR: near \"selec\": syntax error",
                    "near \"selec\": syntax error"},
        MessageCase{"PlainTextKept", "Falha de comunicação com o servidor",
                    "Falha de comunicação com o servidor"},
        MessageCase{"TwoLinesKept", "Primeira linha\r\nSegunda linha",
                    "Primeira linha\nSegunda linha"},
        MessageCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

// Uses a literal NULL, as the overload that binds text cannot bind one. text() returns nullopt for
// NULL, which keeps this case apart from the empty string tested above.
TEST(MensagemErro, NullGivesNull)
{
    Connection c(":memory:");
    EXPECT_EQ(c.text("SELECT mensagem_erro(NULL)"), std::nullopt);
}

// One SQL expression and the text of its first column; numeric results are compared in the form
// SQLite gives them as text, such as 32939542.0.
struct FunctionCase
{
    // Has to be unique within its own list; the Numbers and Letters lists are told apart by their
    // prefix, as in Numbers/FunctionTest.GivesWhatTheServerGives/ToNumberInteger.
    const char* name;
    // A complete statement that runs on an empty database, so it may not refer to any table it
    // does not build itself.
    const char* sql;
    const char* result; // nullptr: NULL; "!..." an error containing the rest
};

// Shared by the Numbers and Letters lists, so a change to the test body below affects both.
class FunctionTest : public ::testing::TestWithParam<FunctionCase>
{
};

// Takes one of three paths by the expected result: an error, NULL or a text.
TEST_P(FunctionTest, GivesWhatTheServerGives)
{
    Connection c(":memory:");
    const FunctionCase& t = GetParam();
    // The pointer is tested first, since nullptr stands for NULL and must not be indexed.
    if (t.result && t.result[0] == '!') {
        // error() gives an empty string when the statement succeeds, so a missing error fails here
        // too. The +1 skips the exclamation mark: "!ORA-01722" looks for "ORA-01722" anywhere in
        // the message.
        EXPECT_NE(c.error(t.sql).find(t.result + 1), std::string::npos) << c.error(t.sql);
        // Stops here because text() throws on a statement that fails.
        return;
    }
    // An unexpected SQL error leaves text() as an exception, which GoogleTest reports as a failure
    // of this case.
    const auto value = c.text(t.sql);
    if (!t.result)
        EXPECT_EQ(value, std::nullopt);
    else
        EXPECT_EQ(value, t.result);
}

// Ten doubles of 0.1 added plainly give 0.9999999999999999, so SumMoneyExact passes only with
// exact addition. SumMoneyWindow slides a two-row frame over 0.1, 0.2 and 0.3, so the last result,
// 0.5, needs 0.1 taken out again. In the rateio cases the first amount is multiplied by the second
// and divided by the third: 2343.56 × 614.59 / 2286.40 is 629.95475, giving 629.95, and -100.01 ×
// 50 / 100 is -50.005, giving -50.01. The last two arguments appear in the error for a title of
// value zero.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FunctionTest,
    ::testing::Values(
        FunctionCase{"ToNumberInteger", "SELECT to_number(' 42 ') || typeof(to_number('42'))",
                     "42integer"},
        FunctionCase{"ToNumberDecimal", "SELECT to_number('-3.25')", "-3.25"},
        FunctionCase{"ToNumberDecimalPointOnly", "SELECT to_number('329395.42') * 100",
                     "32939542.0"},
        FunctionCase{"ToNumberDecimalComma", "SELECT to_number('3,25')",
                     "!ORA-01722: invalid number"},
        FunctionCase{"ToNumberEmptyIsNull", "SELECT to_number('  ')", nullptr},
        FunctionCase{"ToNumberLetters", "SELECT to_number('12a')", "!ORA-01722: invalid number"},
        FunctionCase{"ToNumberComparedFails", "SELECT 1 WHERE 5 = to_number('abc')", "!ORA-01722"},
        FunctionCase{"ToCharTwoDigits", "SELECT to_char_num(5, '09')", " 05"},
        FunctionCase{"ToCharNegative", "SELECT to_char_num(-5, '09')", "-05"},
        FunctionCase{"ToCharTooWide", "SELECT to_char_num(123, '09')", "###"},
        FunctionCase{"ToCharNines", "SELECT to_char_num(7, '999')", "   7"},
        FunctionCase{"ToCharBadFormat", "SELECT to_char_num(7, '9.9')", "!ORA-01481"},
        FunctionCase{"SumMoneyExact",
                     "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 10)"
                     " SELECT sum_money(0.1) = 1.0 FROM r",
                     "1"},
        FunctionCase{"SumMoneyNoRows", "SELECT sum_money(x) FROM (SELECT 1 AS x) WHERE x = 0",
                     nullptr},
        FunctionCase{"SumMoneyWindow",
                     "SELECT group_concat(s, ' ') FROM (SELECT sum_money(v) OVER (ORDER BY v ROWS"
                     " BETWEEN 1 PRECEDING AND CURRENT ROW) AS s FROM (SELECT 0.1 AS v UNION ALL"
                     " SELECT 0.2 UNION ALL SELECT 0.3))",
                     "0.1 0.3 0.5"},
        // 2,343.56 × 665.80 / 2,286.40 is exactly 682.445: floating point sees 682.44499...
        FunctionCase{"RateioHalfCentAwayFromZero",
                     "SELECT rateio_custo(2343.56, 665.80, 2286.40, 1, 1)", "682.45"},
        FunctionCase{"RateioBelowHalfCent", "SELECT rateio_custo(2343.56, 614.59, 2286.40, 1, 1)",
                     "629.95"},
        FunctionCase{"RateioNegativeHalfCent", "SELECT rateio_custo(-100.01, 50, 100, 1, 1)",
                     "-50.01"},
        FunctionCase{"RateioLargestAmounts",
                     "SELECT rateio_custo(9999999999999.99, 9999999999999.99, 9999999999999.99,"
                     " 1, 1) = 9999999999999.99",
                     "1"},
        FunctionCase{"RateioNull", "SELECT rateio_custo(NULL, 1, 1, 1, 1)", nullptr},
        // The final balance rounds a sum of balances once: SQLite's round() must take a sum
        // held as 0.76499999... or 61.51499999... as the half cent it stands for.
        FunctionCase{"RoundSumOfBalancesHalfAway",
                     "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 30)"
                     " SELECT round(sum(1.00 * 0.0255), 2) || ' ' || round(sum(2.0505), 2)"
                     " || ' ' || round(-sum(2.0505), 2) FROM r",
                     "0.77 61.52 -61.52"},
        FunctionCase{"RateioTitleWithoutValue", "SELECT rateio_custo(25, 0, 0, 12, 3)",
                     "!ORA-20002: O título a pagar 12 da empresa 3 tem valor zero e rateio de"
                     " custo: o valor pago não pode ser rateado."}),
    [](const ::testing::TestParamInfo<FunctionCase>& info) { return info.param.name; });

// Letter case as the server's: every Portuguese and Spanish letter folds, and LIKE tells
// capitals from small letters.
INSTANTIATE_TEST_SUITE_P(
    Letters, FunctionTest,
    ::testing::Values(
        FunctionCase{"UpperPortuguese", "SELECT upper('áàâãéêíóôõúüç ação')", "ÁÀÂÃÉÊÍÓÔÕÚÜÇ AÇÃO"},
        FunctionCase{"LowerPortuguese", "SELECT lower('ÁÀÂÃÉÊÍÓÔÕÚÜÇ DEPÓSITO')",
                     "áàâãéêíóôõúüç depósito"},
        FunctionCase{"UpperSpanish", "SELECT upper('ñandú ¿qué? ¡sí!')", "ÑANDÚ ¿QUÉ? ¡SÍ!"},
        FunctionCase{"LowerSpanish", "SELECT lower('ÑANDÚ ¿QUÉ? ¡SÍ!')", "ñandú ¿qué? ¡sí!"},
        FunctionCase{"OtherLatinGreekCyrillic",
                     "SELECT upper('ÿ œ ş ł ß αβγ ж') || lower(' İ Ω Ж')", "Ÿ Œ Ş Ł ß ΑΒΓ Ж i ω ж"},
        FunctionCase{"BytesThatAreNoUtf8Kept", "SELECT hex(upper(x'61e962'))", "41E942"},
        FunctionCase{"NumberAsText", "SELECT upper(12.5) || lower(3)", "12.53"},
        FunctionCase{"UpperNull", "SELECT upper(NULL)", nullptr},
        FunctionCase{"LikeCaseCounts",
                     "SELECT ('Alfa Ltda' LIKE '%LTDA%') || ('Alfa Ltda' LIKE 'alfa%')"
                     " || ('Alfa Ltda' LIKE 'Alfa%')",
                     "001"},
        FunctionCase{"LikeAccentsCount",
                     "SELECT ('DELTA COMÉRCIO' LIKE '%COMÉRCIO') || ('DELTA COMÉRCIO' LIKE"
                     " '%COMERCIO') || ('DELTA COMÉRCIO' LIKE '%comércio')",
                     "100"},
        FunctionCase{"LikeUnderscoreIsOneLetter",
                     "SELECT ('Ação' LIKE 'A_ão') || ('Ação' LIKE 'A__ão')", "10"},
        FunctionCase{"LikePercentBacktracks",
                     "SELECT ('mississippi' LIKE '%iss%ppi') || ('mississippi' LIKE '%iss%ppx')"
                     " || ('' LIKE '%') || ('a' LIKE '')",
                     "1010"},
        FunctionCase{"LikeBackslashEscapes",
                     "SELECT ('a%b' LIKE 'a\\%b') || ('axb' LIKE 'a\\%b')"
                     " || ('C:\\D' LIKE '%:\\\\D')",
                     "101"},
        FunctionCase{"LikeEscapeClause",
                     "SELECT ('a_b' LIKE 'a!_b' ESCAPE '!') || ('axb' LIKE 'a!_b' ESCAPE '!')"
                     " || ('a\\b' LIKE 'a\\b' ESCAPE '!')",
                     "101"},
        FunctionCase{"LikeEscapeOfTwoLetters", "SELECT 'a' LIKE 'a' ESCAPE 'xy'",
                     "!ESCAPE expression must be a single character"},
        FunctionCase{"LikeNull", "SELECT NULL LIKE 'a'", nullptr}),
    [](const ::testing::TestParamInfo<FunctionCase>& info) { return info.param.name; });

using AccountingPackageTest = DemoDatabase;

// Follows failed postings through three steps: they stay pending on the connection that made them,
// the grava call writes them to the table, and the zera call forgets them. Two connections to one
// file show that the pending list is not shared.
TEST_F(AccountingPackageTest, FailedPostingIsRecordedPerConnectionUntilReset)
{
    // Declared before the connections, so it is destroyed after them and the folder is removed
    // once both have closed the file.
    TempDir dir;
    const std::string db = copy(dir, "erp.db");
    Connection a(db);
    Connection b(db);

    // The posting must fail with an error and still leave its arguments behind for the later grava
    // call.
    const std::string failure =
        a.error("SELECT ctb_online_contabiliza(1, '2026-02-10', 345, 'PAGAMENTO', 'NF 000123',"
                " 'Conta contábil não informada para o fornecedor 10')");
    // Streams the whole message on failure, because the find alone would not show what came back
    // instead.
    EXPECT_NE(failure.find("CTB_ONLINE"), std::string::npos) << failure;
    // A second failure, with key 346, shows that failures add up and the later one does not
    // replace the first.
    a.error("SELECT ctb_online_contabiliza(1, '2026-02-10', 346, 'PAGAMENTO', 'NF 000124',"
            " 'Histórico contábil inexistente')");

    // The other connection has nothing pending.
    b.exec("SELECT pkg_inconsistencia_contabil_grava_inconsistencia()");
    // Zero here also shows that the failing calls on a wrote nothing to the table themselves.
    EXPECT_EQ(b.count("SELECT count(*) FROM talus_fis.inconsistencia_contabilizacao"), 0);

    // The same call that wrote nothing on b now writes both failures of a.
    a.exec("SELECT pkg_inconsistencia_contabil_grava_inconsistencia()");
    EXPECT_EQ(a.count("SELECT count(*) FROM talus_fis.inconsistencia_contabilizacao"), 2);
    // Ordering by chave picks 345 before 346, so the row is the first failure. Joining with ||
    // gives NULL if any column is NULL, so the comparison also shows that all six were filled.
    EXPECT_EQ(a.text("SELECT codigo_empresa || '|' || data || '|' || chave || '|' || especie ||"
                     " '|' || documento || '|' || descricao_erro"
                     " FROM talus_fis.inconsistencia_contabilizacao ORDER BY chave LIMIT 1"),
              "1|2026-02-10|345|PAGAMENTO|NF 000123|"
              "Conta contábil não informada para o fornecedor 10");

    // The pending list is reset before the table is emptied, so any row found after the next grava
    // call could only come from a list that was not cleared.
    a.exec("SELECT pkg_inconsistencia_contabil_zera_inconsistencia()");
    a.exec("DELETE FROM talus_fis.inconsistencia_contabilizacao");
    a.exec("SELECT pkg_inconsistencia_contabil_grava_inconsistencia()");
    // Without the zera call this count would not tell a cleared list from one that grava had
    // emptied by itself.
    EXPECT_EQ(a.count("SELECT count(*) FROM talus_fis.inconsistencia_contabilizacao"), 0);

    // A posting may fail without recording anything.
    EXPECT_NE(a.error("SELECT ctb_online_contabiliza()").find("CTB_ONLINE"), std::string::npos);
    // The call without arguments failed but had no details to keep, so grava finds nothing and the
    // count stays at zero.
    a.exec("SELECT pkg_inconsistencia_contabil_grava_inconsistencia()");
    EXPECT_EQ(a.count("SELECT count(*) FROM talus_fis.inconsistencia_contabilizacao"), 0);
}

} // namespace
} // namespace talus::erp::test
