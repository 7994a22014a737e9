/*
 * Starts talus_report_query as a child process against a small fixture database and checks its
 * exit code, its error text and the CSV it prints. Calls go through runTool with the arguments of
 * periodArguments plus a test's own options, except the one test that redirects standard output.
 * Expected figures are worked out by hand from the rows of fixtureRows, so a change there moves
 * expectations throughout the tests. The tests share one database through m_fixture; two of them
 * put other rows in its place for a while, and the later tests count on the shared rows being
 * back.
 */
#include "ErpFixture.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <limits>

namespace {
// The defaults describe a run that did not finish: -1 and CrashExit match no expected result, so a
// tool that hangs or cannot start fails the checks instead of passing as an empty answer.
struct Run
{
    int exitCode = -1;
    QProcess::ExitStatus status = QProcess::CrashExit;
    QString out;
    QString err;
};

// The arguments go to the process as a list, with no shell between, so values with spaces,
// semicolons or accents arrive as one argument each. The executable is looked up in the directory
// named by TALUS_BIN_DIR.
Run runTool(const QStringList& arguments)
{
    QProcess process;
    process.start(QDir(QString::fromLocal8Bit(qgetenv("TALUS_BIN_DIR")))
                      .filePath(QStringLiteral("talus_report_query")),
                  arguments);
    Run run;
    // False after 60 seconds or when the program could not be started. The defaults then go back
    // with empty texts, so a check that err is empty still passes and it is the exit code check
    // that fails; tests need both. QProcess kills a child still running when it is destroyed.
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitCode();
    run.status = process.exitStatus();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// One account with an opening balance of 1000.00 and two receipts on item 101: 1000.00 on day 3
// and 20.00 on day 4, the second one belonging to company 2. The comma in the account's name is
// needed: it makes the CSV quote that field, which several tests rely on.
QString fixtureRows()
{
    return account(1, 1, QStringLiteral("1000"), QStringLiteral("1"), QStringLiteral("Alfa, Conta"),
                   QStringLiteral("1000.00")) +
           receipt(1, day(3), QStringLiteral("1000.00"), QStringLiteral("R"), QStringLiteral("101"),
                   1, 1) +
           receipt(2, day(4), QStringLiteral("20.00"), QStringLiteral("R"), QStringLiteral("101"),
                   2, 2);
}

// Each option is directly followed by its value, and callers replace a value by finding the option
// and writing one place further on, so keep the pairs together. The end date is written day first
// and the others year first, which covers both accepted formats. The 31 days make fortnights 0 to
// 2: days 1 to 15, 16 to 30, and the 31st alone.
QStringList periodArguments(const QString& database)
{
    return {QStringLiteral("--db"),     database,
            QStringLiteral("--inicio"), QStringLiteral("2025-03-01"),
            QStringLiteral("--fim"),    QStringLiteral("31/03/2025"),
            QStringLiteral("--base"),   QStringLiteral("2025-03-31")};
}

// The reconciliation's columns as the CSV names them.
const QStringList kReconciliationColumns = {QStringLiteral("data"),
                                            QStringLiteral("saldo_final"),
                                            QStringLiteral("saldo_abertura_seguinte"),
                                            QStringLiteral("diferenca"),
                                            QStringLiteral("apos_data_base"),
                                            QStringLiteral("outras_empresas"),
                                            QStringLiteral("empresa_local"),
                                            QStringLiteral("outras_especies"),
                                            QStringLiteral("sem_item"),
                                            QStringLiteral("fora_do_fluxo"),
                                            QStringLiteral("contas_fora_do_bloco"),
                                            QStringLiteral("liquidacao"),
                                            QStringLiteral("rateio"),
                                            QStringLiteral("descartados"),
                                            QStringLiteral("variacao_indice"),
                                            QStringLiteral("saldo_inconsistente"),
                                            QStringLiteral("nao_explicado")};

// A CSV line's fields, quotes taken off (a quoted field may hold commas and doubled quotes).
QStringList csvFields(const QString& line)
{
    // Starts with one empty field so that last() is valid from the first character on; an empty
    // line therefore gives one empty field, not none.
    QStringList fields{QString()};
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // Has to come before the plain quote case, or a doubled quote would close the field and
        // open it again, losing the character. The text "a ""b"", c",1 gives the two fields a "b",
        // c and 1.
        if (quoted && c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
            fields.last() += c;
            // Steps over the second quote of the pair, which would otherwise be taken as the
            // closing one.
            ++i;
        } else if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            fields.append(QString());
        } else {
            fields.last() += c;
        }
    }
    return fields;
}

// Whole cents let sums be compared exactly. Rounding is needed because 0.29 * 100 comes out just
// under 29 in binary and truncation would give 28. Text that is not a number, the empty one
// included, gives the smallest qint64, which matches no amount of the fixture.
qint64 cents(const QString& amount)
{
    bool ok = false;
    const double value = amount.toDouble(&ok);
    return ok ? qRound64(value * 100) : std::numeric_limits<qint64>::min();
}

// --quinzena 0 --detalhe with the cell's selection, on the period of periodArguments.
Run runDetail(const QString& database, const QStringList& cell)
{
    // The selection goes last and may be empty of a day, in which case the fortnight's total is
    // listed.
    return runTool(periodArguments(database) +
                   QStringList{QStringLiteral("--quinzena"), QStringLiteral("0"),
                               QStringLiteral("--detalhe")} +
                   cell);
}
} // namespace

// talus_report_query, run as a person would, against a small fixture database.
class TestReportQueryTool : public QObject
{
    Q_OBJECT
private:
    // Filled before the first test and emptied after the last. Tests read path() at each run
    // instead of keeping it, because the object is replaced along the way.
    std::unique_ptr<ErpFixture> m_fixture;

private slots:
    void initTestCase() { m_fixture = std::make_unique<ErpFixture>(fixtureRows()); }
    void cleanupTestCase() { m_fixture.reset(); }

    // Both receipts are on the same item and in the first fortnight, so they meet in a single row:
    // 1000.00 under data_3, 20.00 under data_4 and 1020.00 as total.
    void printsTheReportRowsAsCsv()
    {
        const Run run = runTool(periodArguments(m_fixture->path()));
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        // Skipping empty parts drops the piece after the final line break, leaving the header and
        // one row.
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QString header = QStringLiteral("quebra,ordem,descricao_tipo,origem,codigo_grupo_empenho,"
                                        "descricao_grupo,codigo_empenho,descricao,quinzena");
        for (int k = 1; k <= 15; ++k)
            header += QStringLiteral(",data_%1").arg(k);
        QCOMPARE(lines.at(0), header + QStringLiteral(",total,p_data_inicial,p_data_final"));
        // Days without movement are blank, not 0.00. The final date comes out as 2025-03-31
        // although it was given as 31/03/2025.
        QCOMPARE(lines.at(1), QStringLiteral("1 - Relatório,1,Entradas,Recebimentos,10,Receitas,"
                                             "101,Vendas,0,,,1000.00,20.00,,,,,,,,,,,,1020.00,"
                                             "2025-03-01,2025-03-31"));
    }

    // With company 2 only the receipt of day 4 is left: three blank days, then 20.00. The second
    // --empresa holds just a space and must neither fail the run nor bring the day 3 receipt back.
    void companiesGoUnderKey1()
    {
        const Run run = runTool(periodArguments(m_fixture->path())
                                << QStringLiteral("--empresa") << QStringLiteral("2")
                                << QStringLiteral("--empresa") << QStringLiteral(" "));
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.contains(QStringLiteral(",101,Vendas,0,,,,20.00,,")), qPrintable(run.out));
    }

    void fortnightAddsTheBalanceStatements()
    {
        const Run run = runTool(periodArguments(m_fixture->path())
                                << QStringLiteral("--quinzena") << QStringLiteral("0"));
        QCOMPARE(run.exitCode, 0);
        // A blank line separates the report, Q_Saldo and Q_SaldoFinal. Splitting there takes the
        // closing line break off the first two sections, while the last one keeps its own.
        const QStringList sections = run.out.split(QStringLiteral("\n\n"));
        QCOMPARE(sections.size(), 3);
        QVERIFY(sections.at(0).startsWith(QStringLiteral("quebra,")));
        const QStringList saldo = sections.at(1).split(QLatin1Char('\n'));
        QVERIFY(saldo.at(0).startsWith(QStringLiteral("numero_conta,descricao,quinzena,data_1,")));
        // The account appears as number and digit joined by a dash, and its name in quotes because
        // of the comma.
        QVERIFY2(saldo.at(1).startsWith(QStringLiteral("1000-1,\"Alfa, Conta\",0,1000.00,")),
                 qPrintable(saldo.at(1)));
        const QStringList final = sections.at(2).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(final.size(), 2);
        QVERIFY(final.at(0).startsWith(QStringLiteral("quinzena,data_1,")));
        // Each day is the account's 1000.00 plus that day's movement alone: day 3 gives 1000.00 +
        // 1000.00 = 2000.00 and day 4 gives 1000.00 + 20.00 = 1020.00. The receipts do not raise
        // the account's own balance, so day 3's money is not carried into day 4.
        QVERIFY2(final.at(1).startsWith(QStringLiteral("0,1000.00,1000.00,2000.00,1020.00,")),
                 qPrintable(final.at(1)));

        const Run only = runTool(periodArguments(m_fixture->path())
                                 << QStringLiteral("--quinzena") << QStringLiteral("0")
                                 << QStringLiteral("--only") << QStringLiteral("Q_SaldoFinal"));
        QCOMPARE(only.exitCode, 0);
        // Compared to the byte, which works because Q_SaldoFinal is the last section and still has
        // its final line break after the split.
        QCOMPARE(only.out, sections.at(2));
    }

    // Balances carry the index's decimals; the CSV shows cents as the report prints them,
    // half away from zero (1.00 at 0.285 is 0.29, where binary rounding gives 0.28).
    void balancesPrintHalfCentsAwayFromZero()
    {
        m_fixture.reset(); // one fixture database at a time; restored below
        // Declared outside the block so that the result outlives the temporary database.
        Run run;
        {
            // The account is in currency 2, quoted once, on day 1, at 0.285. Day 2 must show 0.29
            // as well, so the last quotation stays in force on days without one. The account has
            // no digit (NULL), hence a plain 1 in the CSV and no dash.
            ErpFixture fixture(
                QStringLiteral("INSERT INTO cotacao_indice VALUES (2, '%1', 0.285);").arg(day(1)) +
                account(1, 1, QStringLiteral("1"), QStringLiteral("NULL"), QStringLiteral("Euro"),
                        QStringLiteral("1.00"), 2));
            run = runTool(periodArguments(fixture.path())
                          << QStringLiteral("--quinzena") << QStringLiteral("0")
                          << QStringLiteral("--only") << QStringLiteral("Q_Saldo"));
        }
        // Comes after the block, which has destroyed the temporary fixture, and before the checks:
        // a failing QCOMPARE returns at once, and the tests that follow would then find m_fixture
        // empty.
        m_fixture = std::make_unique<ErpFixture>(fixtureRows());
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("1,Euro,0,0.29,0.29,")),
                 qPrintable(lines.at(1)));
    }

    // Rows that do not all reach standard output make a failure, not a short success; the
    // message says why in the session's words.
    void writeErrorOnStandardOutput()
    {
        // Not done with runTool, since standard output has to be redirected before the process
        // starts. On Linux every write to /dev/full fails as if the disk were full, so the failure
        // comes without filling anything.
        QProcess process;
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
        process.start(QDir(QString::fromLocal8Bit(qgetenv("TALUS_BIN_DIR")))
                          .filePath(QStringLiteral("talus_report_query")),
                      periodArguments(m_fixture->path()));
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // 1 is a failure while working; refused arguments give 2.
        QCOMPARE(process.exitCode(), 1);
        const QString errors = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(errors.contains(QStringLiteral("saída padrão: o disco está cheio")),
                 qPrintable(errors));
    }

    // --detalhe: the movements behind one cell, as CSV.
    void listsTheMovementsOfOneCell_data()
    {
        // cell holds the options added after --detalhe; amounts holds the values expected, in the
        // order printed.
        QTest::addColumn<QStringList>("cell");
        QTest::addColumn<QStringList>("amounts");
        QTest::newRow("day 3") << QStringList{QStringLiteral("--dia"), QStringLiteral("3")}
                               << QStringList{QStringLiteral("1000.00")};
        QTest::newRow("fortnight total of the item")
            << QStringList{QStringLiteral("--dia"),    QStringLiteral("total"),
                           QStringLiteral("--origem"), QStringLiteral("Recebimentos"),
                           QStringLiteral("--grupo"),  QStringLiteral("10"),
                           QStringLiteral("--item"),   QStringLiteral("101")}
            << QStringList{QStringLiteral("1000.00"), QStringLiteral("20.00")};
        // The fixture has no movement of this kind. An empty selection is a success that prints
        // the header alone.
        QTest::newRow("another kind")
            << QStringList{QStringLiteral("--tipo"), QStringLiteral("Saídas")} << QStringList{};
        // The two amounts add up to 1020.00, the figure Q_SaldoFinal shows for day 4.
        QTest::newRow("final balance of day 4: the movement and the account's balance")
            << QStringList{QStringLiteral("--dia"), QStringLiteral("4"),
                           QStringLiteral("--saldo-final")}
            << QStringList{QStringLiteral("20.00"), QStringLiteral("1000.00")};
    }

    void listsTheMovementsOfOneCell()
    {
        QFETCH(QStringList, cell);
        QFETCH(QStringList, amounts);
        const Run run = runDetail(m_fixture->path(), cell);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // value(0) gives an empty string when nothing was printed, so the check fails cleanly
        // where at(0) would go out of range.
        QVERIFY(lines.value(0).startsWith(QStringLiteral("data_coluna,data,origem,")));
        QVERIFY(lines.value(0).endsWith(QStringLiteral(",valor,sequencial_movimento_bancario")));
        // The amount is the last but one field (texts before it may hold quoted commas).
        QStringList listed;
        for (const QString& line : lines.mid(1)) {
            const QStringList fields = line.split(QLatin1Char(','));
            listed << fields.value(fields.size() - 2);
        }
        // Compares count and order too: an extra, missing or swapped row fails.
        QCOMPARE(listed, amounts);
    }

    // --detalhe --banco: what a balance of the bank block adds, as CSV: the balance before the
    // period and the movements up to the day, in the account's currency, the index factor and
    // the converted amount.
    void listsWhatABankBalanceAdds_data()
    {
        QTest::addColumn<QStringList>("cell");
        QTest::addColumn<QStringList>("rows");
        // Origin, company, account and name as printed. The quotes stay because the test cuts the
        // raw line without decoding it.
        const QString opening = QStringLiteral("Saldo Anterior,1,1000-1,\"Alfa, Conta\"");
        // Days 3 and 4 are before day 5, yet only the opening balance is listed: the fixture's
        // receipts are not movements of the bank account.
        QTest::newRow("the block's total line on day 5")
            << QStringList{QStringLiteral("--dia"), QStringLiteral("5"), QStringLiteral("--banco")}
            << QStringList{opening + QStringLiteral(",1000.00,1,1000.00")};
        // Without --dia the cell is the fortnight's total, which adds the balance of each of the
        // 15 days; the opening balance counts 15 times, 1000.00 * 15 = 15000.00, and the factor
        // column shows the 15.
        QTest::newRow("the account's line, fortnight total: fifteen days")
            << QStringList{QStringLiteral("--banco"), QStringLiteral("--conta"),
                           QStringLiteral("1000-1")}
            << QStringList{opening + QStringLiteral(",1000.00,15,15000.00")};
        // An unknown account is an empty selection, not an error: header only and exit code 0.
        QTest::newRow("no such account")
            << QStringList{QStringLiteral("--banco"), QStringLiteral("--conta"),
                           QStringLiteral("999")}
            << QStringList{};
    }

    void listsWhatABankBalanceAdds()
    {
        QFETCH(QStringList, cell);
        QFETCH(QStringList, rows);
        const Run run = runDetail(m_fixture->path(), cell);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0),
                 QStringLiteral("data,origem,codigo_empresa,conta,descricao,documento,historico,"
                                "especie,valor_conta,fator,valor,sequencial_movimento_bancario"));
        // Origin, company, account and name (which holds a comma), then the three figures.
        QStringList listed;
        // Sections are cut at every comma, quoted or not. The name "Alfa, Conta" takes up
        // positions 4 and 5, so 1 to 5 run from origin to name. The figures are counted from the
        // end, -4 to -2, leaving out the sequence number at -1. A name with another number of
        // commas would shift the first cut.
        for (const QString& line : lines.mid(1)) {
            const QString origin = line.section(QLatin1Char(','), 1, 5);
            const QString figures = line.section(QLatin1Char(','), -4, -2);
            listed << origin + QLatin1Char(',') + figures;
        }
        QCOMPARE(listed, rows);
    }

    // change is an option with its value, or several options, applied to the arguments of
    // periodArguments by the test. Exit code 2 goes with arguments that are refused, a missing
    // database file among them; 1 goes with a company that the database turns down. Messages are
    // in Portuguese unless --language says otherwise.
    void badParameters_data()
    {
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // Well formed, but February has no 30th: the calendar is checked, not just the pattern.
        QTest::newRow("date that does not parse")
            << QStringList{QStringLiteral("--inicio"), QStringLiteral("2025-02-30")} << 2
            << QStringLiteral("--inicio: não é uma data");
        // With slashes the day comes first, as in 31/03/2025, so this would be month 31.
        QTest::newRow("date in another format")
            << QStringList{QStringLiteral("--base"), QStringLiteral("03/31/2025")} << 2
            << QStringLiteral("--base: não é uma data");
        QTest::newRow("end before start")
            << QStringList{QStringLiteral("--fim"), QStringLiteral("2025-02-01")} << 2
            << QStringLiteral("--fim é anterior a --inicio");
        QTest::newRow("species that is not a number")
            << QStringList{QStringLiteral("--especie"), QStringLiteral("abc")} << 2
            << QStringLiteral("--especie: não é um número: abc");
        // The whole value has to be a number; a leading 1 is not enough.
        QTest::newRow("company that is not a number")
            << QStringList{QStringLiteral("--empresa"), QStringLiteral("1; drop table x")} << 2
            << QStringLiteral("--empresa: não é um número");
        QTest::newRow("local company that is not a number")
            << QStringList{QStringLiteral("--empresa-local"), QStringLiteral("um")} << 2
            << QStringLiteral("--empresa-local: não é um número");
        // This and the next value do read as numbers, so they get the message about the range and
        // not the one about the format.
        QTest::newRow("negative local company")
            << QStringList{QStringLiteral("--empresa-local"), QStringLiteral("-5")} << 2
            << QStringLiteral("--empresa-local: fora do intervalo");
        QTest::newRow("local company of ten digits")
            << QStringList{QStringLiteral("--empresa-local"), QStringLiteral("9999999999")} << 2
            << QStringLiteral("--empresa-local: fora do intervalo");
        QTest::newRow("company not registered")
            << QStringList{QStringLiteral("--empresa"), QStringLiteral("99")} << 1
            << QStringLiteral("Empresa (99) não cadastrada!");
        // Same message and exit code as for company 99, so the answer does not tell a hidden
        // company from one that is not registered.
        QTest::newRow("company the user may not see")
            << QStringList{QStringLiteral("--empresa"), QStringLiteral("3")} << 1
            << QStringLiteral("Empresa (3) não cadastrada!");
        QTest::newRow("negative fortnight")
            << QStringList{QStringLiteral("--quinzena"), QStringLiteral("-1")} << 2
            << QStringLiteral("--quinzena");
        // Refused before any statement runs, on every engine (PostgreSQL's integers overflow).
        QTest::newRow("fortnight past the period")
            << QStringList{QStringLiteral("--quinzena"), QStringLiteral("2147483647")} << 2
            << QStringLiteral("--quinzena: de 0 a 2 neste período, não 2147483647");
        QTest::newRow("balance statement without a fortnight")
            << QStringList{QStringLiteral("--only"), QStringLiteral("Q_Saldo")} << 2
            << QStringLiteral("--only Q_Saldo precisa de --quinzena");
        QTest::newRow("cell option without --detalhe")
            << QStringList{QStringLiteral("--dia"), QStringLiteral("3")} << 2
            << QStringLiteral("--dia precisa de --detalhe");
        QTest::newRow("movements without a fortnight")
            << QStringList{QStringLiteral("--detalhe")} << 2
            << QStringLiteral("--detalhe precisa de --quinzena");
        QTest::newRow("day column 16")
            << QStringList{QStringLiteral("--quinzena"), QStringLiteral("0"),
                           QStringLiteral("--detalhe"), QStringLiteral("--dia"),
                           QStringLiteral("16")}
            << 2 << QStringLiteral("--dia: de 1 a 15 ou total, não 16");
        QTest::newRow("item that is no code")
            << QStringList{QStringLiteral("--quinzena"), QStringLiteral("0"),
                           QStringLiteral("--detalhe"), QStringLiteral("--item"),
                           QStringLiteral("1 or 1=1")}
            << 2 << QStringLiteral("--item: não é um código");
        QTest::newRow("account without --banco")
            << QStringList{QStringLiteral("--quinzena"), QStringLiteral("0"),
                           QStringLiteral("--detalhe"), QStringLiteral("--conta"),
                           QStringLiteral("1000-1")}
            << 2 << QStringLiteral("--conta precisa de --banco");
        QTest::newRow("the bank block has no items")
            << QStringList{QStringLiteral("--quinzena"), QStringLiteral("0"),
                           QStringLiteral("--detalhe"),  QStringLiteral("--banco"),
                           QStringLiteral("--item"),     QStringLiteral("101")}
            << 2 << QStringLiteral("--banco não aceita --item");
        // The valid names are the reconciliation's columns after diferenca, without nao_explicado,
        // which is the remainder and has no rows of its own. A new cause changes both this text
        // and kReconciliationColumns.
        QTest::newRow("unknown cause, the valid ones listed")
            << QStringList{QStringLiteral("--conciliacao"), QStringLiteral("--detalhe"),
                           QStringLiteral("--causa"), QStringLiteral("saldo")}
            << 2
            << QStringLiteral("--causa: uma de apos_data_base, outras_empresas, empresa_local, "
                              "outras_especies, sem_item, fora_do_fluxo, contas_fora_do_bloco, "
                              "liquidacao, rateio, descartados, variacao_indice, "
                              "saldo_inconsistente, não saldo");
        QTest::newRow("cause without --conciliacao")
            << QStringList{QStringLiteral("--causa"), QStringLiteral("sem_item")} << 2
            << QStringLiteral("--causa precisa de --conciliacao");
        QTest::newRow("a cause's rows without the cause")
            << QStringList{QStringLiteral("--conciliacao"), QStringLiteral("--detalhe")} << 2
            << QStringLiteral("--conciliacao --detalhe precisa de --causa");
        QTest::newRow("a cause's rows on a day after the period")
            << QStringList{QStringLiteral("--conciliacao"), QStringLiteral("--detalhe"),
                           QStringLiteral("--causa"),       QStringLiteral("sem_item"),
                           QStringLiteral("--dia"),         QStringLiteral("2025-04-01")}
            << 2
            << QStringLiteral("--dia: 2025-04-01 está fora do período, de 2025-03-01 a 2025-03-31");
        // --dia has two readings: a column from 1 to 15 or total with --quinzena, a date with
        // --conciliacao. A bare 6 is therefore refused here.
        QTest::newRow("a cause's rows on a day column instead of a date")
            << QStringList{QStringLiteral("--conciliacao"), QStringLiteral("--detalhe"),
                           QStringLiteral("--causa"),       QStringLiteral("sem_item"),
                           QStringLiteral("--dia"),         QStringLiteral("6")}
            << 2 << QStringLiteral("--dia: não é uma data");
        QTest::newRow("reconciliation of one fortnight")
            << QStringList{QStringLiteral("--conciliacao"), QStringLiteral("--quinzena"),
                           QStringLiteral("0")}
            << 2 << QStringLiteral("--conciliacao não aceita --quinzena");
        QTest::newRow("no such database file")
            << QStringList{QStringLiteral("--db"), QStringLiteral("/nonexistent/erp.db")} << 2
            << QStringLiteral("O banco de dados /nonexistent/erp.db não existe.");
        // The session's language, as the batch tool's.
        QTest::newRow("end before start, in English")
            << QStringList{QStringLiteral("--language"), QStringLiteral("3"),
                           QStringLiteral("--fim"), QStringLiteral("2025-02-01")}
            << 2 << QStringLiteral("--fim is before --inicio");
        QTest::newRow("unknown option, in Spanish")
            << QStringList{QStringLiteral("--language"), QStringLiteral("2"),
                           QStringLiteral("--mes"), QStringLiteral("3")}
            << 2 << QStringLiteral("Opción desconocida 'mes'.");
        QTest::newRow("language out of range")
            << QStringList{QStringLiteral("--language"), QStringLiteral("4")} << 2
            << QStringLiteral("--language: fora do intervalo (1 a 3): 4");
    }

    void badParameters()
    {
        QFETCH(QStringList, change);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QStringList arguments = periodArguments(m_fixture->path());
        // An option already among the period's arguments gets its value replaced, using the first
        // two entries of change and nothing after them; otherwise the whole list is appended. A
        // row that combines options must thus begin with one that periodArguments lacks. The
        // English row begins with --language, so --fim is passed twice, and its message depends on
        // the later value being the one that counts.
        const int at = arguments.indexOf(change.at(0));
        if (at >= 0)
            arguments[at + 1] = change.at(1);
        else
            arguments << change;
        const Run run = runTool(arguments);
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // A refused run prints nothing on standard output, not even a header, so whoever reads the
        // CSV cannot take it for an empty report.
        QCOMPARE(run.out, QString());
        // A missing database has to be reported, not created.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/nonexistent/erp.db")));
    }

    // --conciliacao: a line per day of the period under a header of fixed names; each cause
    // the fixture makes happen is found on its day and is the day's whole difference; its
    // rows (--detalhe --causa, on the day and over the period) add up to its figures.
    void reconciliationByDayAndCause_data()
    {
        // amount is the figure expected on that day both under the cause and as the day's
        // difference, which is the next day's opening minus the final balance; a negative one
        // means that the opening is lower.
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<int>("rows"); // on the day
        // The fixture holds 100.00 dollars, so a difference of 10.00 is a rise of 0.10 in the
        // index, to the 5.10 in force on the 6th.
        QTest::newRow("the dollar's index rises overnight")
            << QStringLiteral("2025-03-05") << QStringLiteral("variacao_indice")
            << QStringLiteral("10.00") << 1;
        QTest::newRow("two movements without item")
            << QStringLiteral("2025-03-06") << QStringLiteral("sem_item")
            << QStringLiteral("100.00") << 2;
        QTest::newRow("an item outside the cash flow")
            << QStringLiteral("2025-03-07") << QStringLiteral("fora_do_fluxo")
            << QStringLiteral("-40.00") << 1;
        QTest::newRow("a movement after the base date")
            << QStringLiteral("2025-03-25") << QStringLiteral("apos_data_base")
            << QStringLiteral("60.00") << 1;
    }

    void reconciliationByDayAndCause()
    {
        QFETCH(QString, date);
        QFETCH(QString, cause);
        QFETCH(QString, amount);
        QFETCH(int, rows);
        // A named object, so that the database with the extra rows lasts to the end of the
        // function; the detail runs further down use it too.
        const FixtureInPlaceOf erp(m_fixture, fixtureRows(), reconciliationRows());
        QStringList arguments = periodArguments(erp.path());
        // Moves the base date from the 31st to the 20th. Without this the movement of the 25th
        // would not be after it and apos_data_base would have nothing to show.
        arguments[arguments.indexOf(QStringLiteral("--base")) + 1] = QStringLiteral("2025-03-20");
        const Run run = runTool(arguments + QStringList{QStringLiteral("--conciliacao")});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.value(0), kReconciliationColumns.join(QLatin1Char(',')));
        // The header and 31 days, so the index of a line is also its day of the month.
        QCOMPARE(lines.size(), 32);
        // The 6th in full: 10,000.00 in reais and 100.00 dollars at 5.10 since the morning;
        // the rows without item are in the next day's opening and not in the report.
        QCOMPARE(lines.at(6), QStringLiteral("2025-03-06,10610.00,10710.00,100.00,0.00,0.00,0.00,"
                                             "0.00,100.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,"
                                             "0.00"));
        const qsizetype column = kReconciliationColumns.indexOf(cause);
        // -1 would be a name that is not a column, and 0 is the date, which is no cause.
        QVERIFY(column > 0);
        QStringList line;
        qint64 periodCents = 0;
        for (const QString& text : lines.mid(1)) {
            const QStringList fields = text.split(QLatin1Char(','));
            QCOMPARE(fields.size(), kReconciliationColumns.size());
            if (fields.at(0) == date)
                line = fields;
            // Adds up the cause over all days, not just the tested one, for the comparison with
            // the rows of the whole period at the end.
            periodCents += cents(fields.at(column));
        }
        // If no line has the date, line is still empty and value() gives an empty string, which
        // fails here.
        QCOMPARE(line.value(column), amount);
        // Field 3 is diferenca and the last one nao_explicado. The cause equal to the whole
        // difference and nothing left unexplained mean that no other cause has a net share in the
        // day.
        QCOMPARE(line.value(3), amount);
        QCOMPARE(line.value(line.size() - 1), QStringLiteral("0.00"));

        // Runs the detail of the cause, on one day or, with an empty list, over the period.
        // QCOMPARE cannot be used inside, as it returns without a value; a failed run comes back
        // as one line starting with "failed: " instead. That line cannot pass: its first field is
        // not the date, and its fifth is not an amount.
        const auto listed = [&](const QStringList& day) {
            const Run detail =
                runTool(arguments +
                        QStringList{QStringLiteral("--conciliacao"), QStringLiteral("--detalhe"),
                                    QStringLiteral("--causa"), cause} +
                        day);
            QStringList rowLines = detail.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (detail.exitCode != 0 ||
                rowLines.value(0) != QStringLiteral("data,conta,documento,"
                                                    "historico,valor,motivo"))
                return QStringList{QStringLiteral("failed: ") + detail.err + rowLines.value(0)};
            return rowLines.mid(1);
        };
        // Field 4 is valor. The line needs csvFields because the texts before it may hold commas,
        // which a plain split would count as separators.
        const auto sumOf = [](const QStringList& rowLines) {
            qint64 sum = 0;
            for (const QString& row : rowLines)
                sum += cents(csvFields(row).value(4));
            return sum;
        };
        const QStringList onTheDay = listed({QStringLiteral("--dia"), date});
        QCOMPARE(onTheDay.size(), rows);
        for (const QString& row : onTheDay) {
            const QStringList fields = csvFields(row);
            QCOMPARE(fields.size(), 6);
            QCOMPARE(fields.at(0), date);
            QVERIFY2(!fields.at(5).isEmpty(), qPrintable(row)); // why the row is there
        }
        QCOMPARE(sumOf(onTheDay), cents(amount));
        // No --dia, so the rows of all days are listed, and they must add up to the cause's column
        // over the 31 lines.
        QCOMPARE(sumOf(listed({})), periodCents);
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestReportQueryTool)
#include "tst_report_query_tool.moc"
