// The demo ERP's data generator: determinism, every movement source, command line.
#include "Calendar.h"
#include "ErpDemoDatabase.h"
#include "talus_password_hash.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace talus::erp::test {
namespace {

// Returns the whole file as one string. A file that cannot be opened gives an empty string and no
// error, so a check that some text is absent means little unless another check finds text in the
// same file.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Builds three small databases: a and b share seed 7, c has seed 8. The common options keep the
// volume low, as the generator runs three times.
TEST(GeneratorCommandLine, SameSeedSameContentOtherSeedOtherContent)
{
    TempDir dir;
    const std::string common = " --companies 2 --accounts 6 --days 20 --movements-per-day 15";
    // ASSERT stops the test at once, since the later hashes need the finished files; the log is
    // streamed to show why the generator failed.
    ASSERT_EQ(runGenerator("--out '" + dir.path("a.db").string() + "' --seed 7" + common,
                           dir.path("a.log")),
              0)
        << readFile(dir.path("a.log"));
    // Gives the options in another order and sets a role password. Neither may change the data,
    // and contentHash leaves out the role table, so b still has to match a.
    ASSERT_EQ(runGenerator("--seed 7 --out '" + dir.path("b.db").string() + "'" + common,
                           dir.path("b.log"), "papel-123"),
              0);
    // Differs from the first run in the seed and the file name alone, so a different hash comes
    // from the seed.
    ASSERT_EQ(runGenerator("--out '" + dir.path("c.db").string() + "' --seed 8" + common,
                           dir.path("c.log")),
              0);
    // Hashes the rows, not the file's bytes, so differences in the role table do not count.
    EXPECT_EQ(contentHash(dir.path("a.db")), contentHash(dir.path("b.db")));
    EXPECT_NE(contentHash(dir.path("a.db")), contentHash(dir.path("c.db")));

    // The summary names the row counts, the size and the time; never the password.
    const std::string log = readFile(dir.path("b.log"));
    // These three finds also show that the log was really written, which the check for the absent
    // password relies on.
    EXPECT_NE(log.find("movimento_bancario"), std::string::npos);
    EXPECT_NE(log.find("file size"), std::string::npos);
    EXPECT_NE(log.find("built in"), std::string::npos);
    // Here npos is the wanted result: the password must not appear in the output, which holds both
    // standard output and standard error.
    EXPECT_EQ(log.find("papel-123"), std::string::npos);

    // The password from the environment is the role's password.
    Connection b(dir.path("b.db"));
    // An empty string from error() means that the statement succeeded.
    EXPECT_EQ(b.error("SELECT talus_set_role('TALUS_USER', 'papel-123')"), "");
    Connection a(dir.path("a.db"));
    // Database a was built with the password variable removed from the environment, so b's
    // password must be refused there.
    EXPECT_NE(a.error("SELECT talus_set_role('TALUS_USER', 'papel-123')").find("ORA-01979"),
              std::string::npos);
}

// Runs the generator three times on one path: create, refuse, replace.
TEST(GeneratorCommandLine, AnExistingFileIsReplacedOnlyWhenAsked)
{
    TempDir dir;
    const std::string out = "--out '" + dir.path("x.db").string() + "' --days 3";
    ASSERT_EQ(runGenerator(out + " --seed 1", dir.path("1.log")), 0);
    // Taken before the second run, as the reference for both "unchanged" and "replaced".
    const std::string first = contentHash(dir.path("x.db"));
    // Uses another seed, so that a wrongly rebuilt file would show up as a different hash.
    EXPECT_EQ(runGenerator(out + " --seed 2", dir.path("2.log")), 1);
    // The refusal has to name the option that allows the replacement.
    EXPECT_NE(readFile(dir.path("2.log")).find("--replace"), std::string::npos);
    EXPECT_EQ(contentHash(dir.path("x.db")), first);
    // The same arguments with --replace added must succeed, which shows that the option alone made
    // the difference.
    ASSERT_EQ(runGenerator(out + " --seed 2 --replace", dir.path("3.log")), 0);
    EXPECT_NE(contentHash(dir.path("x.db")), first);
    // The .building file beside the target must be gone after a successful replacement.
    EXPECT_FALSE(std::filesystem::exists(dir.path("x.db.building")));
}

// The refusal must hold for a file that is no database too, and must leave its content alone.
TEST(GeneratorCommandLine, AnExistingTextFileIsLeftAsItWas)
{
    TempDir dir;
    {
        // The inner block closes the stream, so the text is on disk before the generator looks at
        // it.
        std::ofstream text(dir.path("notes.txt"));
        text << "someone's notes\n";
    }
    EXPECT_EQ(
        runGenerator("--out '" + dir.path("notes.txt").string() + "' --days 3", dir.path("log")),
        1);
    // Compares the full text, so a truncated or extended file fails as well.
    EXPECT_EQ(readFile(dir.path("notes.txt")), "someone's notes\n");
}

// The parameter is the whole argument string, which the shell splits into words.
class BadOptionTest : public ::testing::TestWithParam<const char*>
{
};

TEST_P(BadOptionTest, IsRefusedWithUsage)
{
    TempDir dir;
    const std::string arguments = std::string(GetParam());
    // Status 2 marks a bad command line, as opposed to status 1 for a target that already exists.
    EXPECT_EQ(runGenerator(arguments, dir.path("log")), 2);
    // The log receives standard error too, so it does not matter which stream carries the usage
    // text.
    EXPECT_NE(readFile(dir.path("log")).find("usage:"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.path("x.db")));
}

// Covers a missing --out, an unknown scale, values out of range, a date that does not exist, fewer
// accounts than companies, an unknown option and an option without its value. No name function is
// given, so the cases are numbered from 0 to 7 and a new one is best added at the end.
INSTANTIATE_TEST_SUITE_P(Options, BadOptionTest,
                         ::testing::Values("--scale small", "--out x.db --scale huge",
                                           "--out x.db --days 0", "--out x.db --seed -1",
                                           "--out x.db --start 2026-02-30",
                                           "--out x.db --companies 4 --accounts 3",
                                           "--out x.db --bogus 1", "--out"));

using GeneratedDataTest = DemoDatabase;

// Checks that the generated data holds at least one movement of each origin, and that linked rows
// agree in amount. Checks with GT ask for presence; checks for zero count the rows that break a
// rule.
TEST_F(GeneratedDataTest, EveryMovementSourceIsPresent)
{
    // Opens the fixture's file directly, without a copy, so this test must only read.
    Connection c(file());
    // Plain statement lines: no title or cheque refers to them, no transfer flag.
    EXPECT_GT(
        c.count("SELECT count(*) FROM movimento_bancario m"
                " JOIN historico_bancario h ON h.codigo_historico_bancario = m.codigo_historico"
                " WHERE h.transferencia = 0 AND h.transferencia_automatica = 0"
                "   AND h.gera_movimento_contrapartida = 0"
                "   AND m.id_movimento_contrapartida IS NULL"
                "   AND NOT EXISTS (SELECT 1 FROM pagamento_titulo p WHERE"
                "       p.sequencial_movimento_bancario = m.sequencial_movimento_bancario)"
                "   AND NOT EXISTS (SELECT 1 FROM recebimento_titulo r WHERE"
                "       r.sequencial_movimento_bancario = m.sequencial_movimento_bancario)"
                "   AND NOT EXISTS (SELECT 1 FROM movimento_cheque_pre q WHERE"
                "       q.sequencial_movimento_bancario = m.sequencial_movimento_bancario)"),
        0);
    // The flag goes into the SQL as text, because a bound parameter can stand for a value but not
    // for a column name.
    for (const char* flag :
         {"transferencia", "transferencia_automatica", "gera_movimento_contrapartida"}) {
        EXPECT_GT(c.count(std::string("SELECT count(*) FROM movimento_bancario m JOIN"
                                      " historico_bancario h ON h.codigo_historico_bancario ="
                                      " m.codigo_historico WHERE h.") +
                          flag + " = 1"),
                  0)
            << flag;
    }
    // Counter-entries point at a movement of the same amount on another account.
    EXPECT_GT(c.count("SELECT count(*) FROM movimento_bancario WHERE id_movimento_contrapartida"
                      " IS NOT NULL"),
              0);
    // Counts pairs that break the rule. The check before it makes sure that counter-entries exist,
    // as zero would otherwise also be the answer for none.
    EXPECT_EQ(c.count("SELECT count(*) FROM movimento_bancario k JOIN movimento_bancario o"
                      " ON o.sequencial_movimento_bancario = k.id_movimento_contrapartida"
                      " WHERE o.valor <> k.valor OR o.sequencial_conta_corrente ="
                      " k.sequencial_conta_corrente"),
              0);
    // Payments carry one to three cost allocations adding up to the title's value.
    EXPECT_EQ(c.text("SELECT group_concat(n) FROM (SELECT DISTINCT count(*) AS n"
                     " FROM custo_titulo_pagar GROUP BY sequencial_titulo_pagar ORDER BY n)"),
              "1,2,3");
    // Compares whole cents, so binary fractions do not matter: 0.1 + 0.2 is held as
    // 0.30000000000000004, yet both sides round to 30. A title without allocations gives NULL for
    // the sum and is not counted.
    EXPECT_EQ(c.count("SELECT count(*) FROM titulo_pagar t WHERE round(t.valor * 100) <>"
                      " (SELECT round(sum(c.valor) * 100) FROM custo_titulo_pagar c"
                      "   WHERE c.sequencial_titulo_pagar = t.sequencial_titulo_pagar)"),
              0);
    // The bank movement of a payment must carry the net amount, valor_liquido.
    EXPECT_EQ(c.count("SELECT count(*) FROM pagamento_titulo p JOIN movimento_bancario m"
                      " USING (sequencial_movimento_bancario) WHERE m.valor <> p.valor_liquido"),
              0);
    EXPECT_GT(c.count("SELECT count(*) FROM recebimento_titulo"), 0);
    // Requires a cheque in situation L that is tied to a bank movement, not merely one that
    // exists.
    EXPECT_GT(c.count("SELECT count(*) FROM movimento_cheque_pre q JOIN cheque_pre c"
                      " USING (sequencial_cheque_pre) WHERE c.situacao = 'L'"),
              0);
    // Some movements must have no codigo_empenho and yet be neither counter-entries nor payments.
    EXPECT_GT(c.count("SELECT count(*) FROM movimento_bancario WHERE codigo_empenho IS NULL"
                      " AND id_movimento_contrapartida IS NULL AND NOT EXISTS (SELECT 1 FROM"
                      " pagamento_titulo p WHERE p.sequencial_movimento_bancario ="
                      " movimento_bancario.sequencial_movimento_bancario)"),
              0);
}

// Checks that the catalogues hold the values that filters and joins distinguish, so a query over
// this data meets both sides of each condition tested here.
TEST_F(GeneratedDataTest, CataloguesAndAccountsCoverTheVariants)
{
    Connection c(file());
    EXPECT_EQ(c.text("SELECT group_concat(tipo) FROM (SELECT DISTINCT tipo FROM grupo_empenho"
                     " ORDER BY tipo)"),
              "D,I,R");
    // Items of both kinds are used by movements, allocations or titles.
    EXPECT_EQ(c.text("SELECT group_concat(fluxo_caixa) FROM (SELECT DISTINCT e.fluxo_caixa"
                     " FROM empenho e WHERE e.codigo_empenho IN (SELECT codigo_empenho FROM"
                     " custo_titulo_pagar UNION SELECT codigo_empenho FROM titulo_receber UNION"
                     " SELECT codigo_empenho FROM movimento_bancario) ORDER BY 1)"),
              "0,1");
    // The distinct letters are sorted and joined without a separator, so one comparison shows that
    // all four are present.
    EXPECT_EQ(c.text("SELECT group_concat(origem, '') FROM (SELECT DISTINCT origem FROM"
                     " titulo_pagar WHERE origem IN ('B','P','O','C') ORDER BY origem)"),
              "BCOP");
    // Receivables have R where payables have P.
    EXPECT_EQ(c.text("SELECT group_concat(origem, '') FROM (SELECT DISTINCT origem FROM"
                     " titulo_receber WHERE origem IN ('B','R','O','C') ORDER BY origem)"),
              "BCOR");
    // Origins outside the known letters must occur as well.
    EXPECT_GT(c.count("SELECT count(*) FROM titulo_pagar WHERE origem NOT IN"
                      " ('B','P','R','O','C')"),
              0);
    // A lower bound, so more species may be added without changing this test.
    EXPECT_GE(c.count("SELECT count(DISTINCT codigo_especie_movimento) FROM movimento_bancario"),
              10);
    // Movement species codes are title species codes, so the species filter bites.
    EXPECT_EQ(c.count("SELECT count(*) FROM especie_movimento m LEFT JOIN especie_titulo t"
                      " ON t.codigo_especie = m.codigo_especie_movimento"
                      " WHERE t.codigo_especie IS NULL"),
              0);
    // Companies with and without a logo; logos are Windows bitmaps.
    EXPECT_GT(c.count("SELECT count(*) FROM empresa WHERE logotipo IS NULL"), 0);
    // substr of a blob gives a blob, and SQLite never finds a blob equal to a text, hence the cast
    // of 'BM'.
    EXPECT_GT(c.count("SELECT count(*) FROM empresa WHERE substr(logotipo, 1, 2) = CAST('BM'"
                      " AS BLOB)"),
              0);
    // Exactly one closed account: the balance query at the end of this test picks its account by
    // this flag alone.
    EXPECT_EQ(c.count("SELECT count(*) FROM conta_corrente WHERE ativa = 'N'"), 1);
    EXPECT_EQ(c.count("SELECT count(*) FROM conta_corrente WHERE incide_fluxo = 0"), 1);
    // Needs movements on such an account, not just the account itself.
    EXPECT_GT(c.count("SELECT count(*) FROM movimento_bancario m JOIN conta_corrente c"
                      " USING (sequencial_conta_corrente) WHERE c.codigo_indice <> 1"),
              0);
    // Accounts without a check digit must occur, so that readers of this column meet NULL.
    EXPECT_GT(c.count("SELECT count(*) FROM conta_corrente WHERE digito IS NULL"), 0);
    // The closed account stopped moving and was left empty.
    EXPECT_EQ(c.real("SELECT saldo FROM saldo_conta_corrente s JOIN conta_corrente c"
                     " USING (sequencial_conta_corrente) WHERE c.ativa = 'N'"
                     " ORDER BY s.data DESC LIMIT 1"),
              0.0);
}

// Checks the hash functions against fixed published results, so a change that is merely consistent
// with itself would still be caught.
TEST(PasswordHash, MatchesPublishedPbkdf2Vectors)
{
    struct Vector
    {
        unsigned iterations;
        const char* hex;
    };
    // One iteration takes the first HMAC result as it is, two add the first XOR step, and 4096 run
    // the loop at length, so the failing count hints at the faulty part.
    for (const Vector& v :
         {Vector{1, "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
          Vector{2, "ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"},
          Vector{4096, "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"}}) {
        unsigned char out[32];
        // The lengths 8 and 4 leave out the terminating zero of each literal.
        talus_pbkdf2_sha256("password", 8, "salt", 4, v.iterations, out);
        // 32 bytes make 64 hex digits, plus one place for the terminating zero.
        char hex[65];
        talus_hex_encode(out, 32, hex);
        // STREQ compares the characters and not the pointers; the digits must be lower case.
        EXPECT_STREQ(hex, v.hex) << v.iterations << " iterations";
    }
    unsigned char digest[32];
    char hex[65];
    // Tests SHA-256 by itself, which helps to tell a digest fault from one in the key derivation.
    talus_sha256("abc", 3, digest);
    talus_hex_encode(digest, 32, hex);
    EXPECT_STREQ(hex, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

// Covers a leap day, the step over a month's end, a weekday and three refused texts.
TEST(Calendar, RoundTripsAndRefusesImpossibleDates)
{
    const auto leap = Date::parse("2024-02-29");
    // ASSERT is needed because the next lines dereference the optional.
    ASSERT_TRUE(leap);
    EXPECT_EQ(leap->iso(), "2024-02-29");
    EXPECT_EQ(leap->plusDays(1).iso(), "2024-03-01");
    EXPECT_EQ(Date::parse("2026-01-01")->weekday(), 4); // a Thursday
    // 2025 is no leap year, so the day that was valid for 2024 must be refused.
    EXPECT_FALSE(Date::parse("2025-02-29"));
    EXPECT_FALSE(Date::parse("2026-13-01"));
    // Only the order year-month-day with hyphens is accepted here, not day/month/year.
    EXPECT_FALSE(Date::parse("01/02/2026"));
}

} // namespace
} // namespace talus::erp::test
