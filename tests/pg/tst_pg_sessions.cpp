#include "PgTestSupport.h"

#include "host/ErpConnection.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/Session.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"
#include "session/Statements.h"

#include <QProcess>
#include <QTest>

#include <memory>

using namespace talus;
using reports::CashFlowParameters;
using reports::CashFlowQueries;

namespace {
// One database session of the server, as one user's library would hold it: its own
// connection under the alias "Data_Base" in a session of its own, the ERP role enabled.
class Connection
{
public:
    // The superuser keeps its own rights (a role would put it under row-level security).
    Connection(const QString& name, const QString& server, bool enableRole = true)
        : m_session(std::make_unique<db::Session>(name)),
          m_database(std::make_unique<db::Database>(QStringLiteral("Data_Base"), name))
    {
        m_database->params().setValue(QStringLiteral("SERVER NAME"), server);
        if (enableRole)
            m_database->setAfterConnect(host::enableErpRole);
        m_database->open();
    }
    ~Connection()
    {
        m_database.reset();
        m_session.reset();
    }

    QString name() const { return m_session->name(); }

    // What the report form's run does with the company list: key 1 emptied and refilled.
    void recordCompanies(const QList<qint32>& companies) const
    {
        db::Query statement(QStringLiteral("Data_Base"), name());
        session::Statements::load(statement, QStringLiteral("ApagaClausulaIn"));
        statement.paramByName(QStringLiteral("Chave")).setAsInteger(1);
        statement.execSQL();
        session::Statements::load(statement, QStringLiteral("InsereClausulaIn_Numero"));
        for (const qint32 company : companies) {
            statement.paramByName(QStringLiteral("CHAVE")).setAsInteger(1);
            statement.paramByName(QStringLiteral("DADOS")).setAsString(QString::number(company));
            statement.execSQL();
        }
    }

    QStringList report(const CashFlowParameters& parameters) const
    {
        db::Query statement(QStringLiteral("Data_Base"), name());
        CashFlowQueries::openRelatorio(statement, parameters);
        QStringList lines = pgtest::rowsOf(statement);
        for (int q = 0; q < CashFlowQueries::fortnightCount(parameters); ++q) {
            CashFlowQueries::openSaldo(statement, parameters, q);
            lines += pgtest::rowsOf(statement);
            CashFlowQueries::openSaldoFinal(statement, parameters, q);
            lines += pgtest::rowsOf(statement);
        }
        return lines;
    }

    QStringList rows(const QString& sql) const
    {
        db::Query statement(QStringLiteral("Data_Base"), name());
        statement.sql().append(sql);
        statement.open();
        return pgtest::rowsOf(statement);
    }

    void exec(const QString& sql) const
    {
        db::Query statement(QStringLiteral("Data_Base"), name());
        statement.sql().append(sql);
        statement.execSQL();
    }

private:
    std::unique_ptr<db::Session> m_session;
    std::unique_ptr<db::Database> m_database;
};

CashFlowParameters reportOfMarch()
{
    CashFlowParameters p;
    p.codigoEmpresa = 1;
    p.especie = QStringLiteral("0");
    p.dataInicial = QDate(2026, 3, 1);
    p.dataFinal = QDate(2026, 3, 31);
    p.dataBase = p.dataFinal;
    return p;
}
} // namespace

// Sessions of the server side by side: each sees only its own TALUS.CLAUSULA_IN and session
// parameter rows, so two users' reports with different company lists never mix.
class TestPgSessions : public QObject
{
    Q_OBJECT
private:
    // The report of one company list, run alone on a fresh session.
    static QStringList reportAlone(const QList<qint32>& companies)
    {
        Connection alone(QStringLiteral("Alone"), pgtest::talusServer());
        alone.recordCompanies(companies);
        return alone.report(reportOfMarch());
    }

private slots:
    void initTestCase() { qputenv("TALUS_SETTINGS_FILE", "/nonexistent/talus.conf"); }

    // Both sessions record their list before either reports: each report is the one its own
    // list gives when run alone.
    void interleavedReportsKeepTheirCompanyLists()
    {
        const QStringList expectedOne = reportAlone({1});
        const QStringList expectedTwo = reportAlone({2});
        QVERIFY(expectedOne != expectedTwo);

        Connection first(QStringLiteral("First"), pgtest::talusServer());
        Connection second(QStringLiteral("Second"), pgtest::talusServer());
        first.recordCompanies({1});
        second.recordCompanies({2});
        const QString keyOne = QStringLiteral("select chave, numero from talus.clausula_in");
        QCOMPARE(first.rows(keyOne),
                 (QStringList{QStringLiteral("chave|numero"), QStringLiteral("1.00|1.00")}));
        QCOMPARE(second.rows(keyOne),
                 (QStringList{QStringLiteral("chave|numero"), QStringLiteral("1.00|2.00")}));

        const QString firstDifference =
            pgtest::firstDifference(expectedOne, first.report(reportOfMarch()));
        QVERIFY2(firstDifference.isEmpty(), qPrintable(firstDifference));
        const QString secondDifference =
            pgtest::firstDifference(expectedTwo, second.report(reportOfMarch()));
        QVERIFY2(secondDifference.isEmpty(), qPrintable(secondDifference));
    }

    // Whole runs of the command-line tool at the same time, pairs of different lists.
    void simultaneousRunsProduceTheirOwnReports()
    {
        const auto arguments = [](int company) {
            return QStringList{QStringLiteral("--db"),       pgtest::talusServer(),
                               QStringLiteral("--empresa"),  QString::number(company),
                               QStringLiteral("--inicio"),   QStringLiteral("2026-01-01"),
                               QStringLiteral("--fim"),      QStringLiteral("2026-04-30"),
                               QStringLiteral("--base"),     QStringLiteral("2026-04-30"),
                               QStringLiteral("--quinzena"), QStringLiteral("2")};
        };
        const QString tool = QDir(qEnvironmentVariable("TALUS_BIN_DIR"))
                                 .filePath(QStringLiteral("talus_report_query"));
        const auto runAlone = [&](int company) {
            QProcess process;
            process.start(tool, arguments(company));
            if (!process.waitForFinished(120000) || process.exitCode() != 0)
                return QByteArray("failed: ") + process.readAllStandardError();
            return process.readAllStandardOutput();
        };
        const QByteArray expectedOne = runAlone(1);
        const QByteArray expectedTwo = runAlone(2);
        QVERIFY(!expectedOne.startsWith("failed"));
        QVERIFY(expectedOne != expectedTwo);

        std::vector<std::unique_ptr<QProcess>> processes;
        for (int i = 0; i < 6; ++i) {
            processes.push_back(std::make_unique<QProcess>());
            processes.back()->start(tool, arguments(1 + i % 2));
        }
        for (int i = 0; i < 6; ++i) {
            QProcess& process = *processes[i];
            QVERIFY(process.waitForFinished(120000));
            QCOMPARE(process.exitCode(), 0);
            QCOMPARE(process.readAllStandardOutput(), i % 2 == 0 ? expectedOne : expectedTwo);
        }
    }

    // The host's rows for DBSync: only the session that wrote them reads or deletes them.
    void sessionParameterRowsArePrivate()
    {
        Connection host(QStringLiteral("Host"), pgtest::talusServer());
        Connection other(QStringLiteral("Other"), pgtest::talusServer());
        db::Query insert(QStringLiteral("Data_Base"), host.name());
        insert.loadStatement(QStringLiteral(":/host/sql"), QStringLiteral("InsereParametroSessao"));
        for (const auto& [name, position] :
             {std::pair(QStringLiteral("*BDE*LANGUAGE"), 2),
              std::pair(QStringLiteral("*BDE*DEFAULT COMPANY"), 1)}) {
            insert.paramByName(QStringLiteral("name")).setAsString(name);
            insert.paramByName(QStringLiteral("c_value")).setAsString(QStringLiteral("2"));
            insert.paramByName(QStringLiteral("n_value")).setAsInteger(position);
            insert.execSQL();
        }

        const auto read = [](const Connection& connection) {
            db::Query query(QStringLiteral("Data_Base"), connection.name());
            session::Statements::load(query, QStringLiteral("LeParametrosSessao"));
            query.open();
            return query.recordCount();
        };
        QCOMPARE(read(other), 0);
        db::Query erase(QStringLiteral("Data_Base"), other.name());
        session::Statements::load(erase, QStringLiteral("ApagaParametrosSessao"));
        erase.execSQL();
        QCOMPARE(erase.rowsAffected(), 0);
        QCOMPARE(read(host), 2);

        // Naming the other session's key does not reach its rows either.
        const QString hostKey = host.rows(QStringLiteral("select talus.sessao_atual()")).at(1);
        bool refused = false;
        try {
            other.exec(
                QStringLiteral("insert into talus.talus_session (name, sessao) values ('x', '%1')")
                    .arg(hostKey));
        } catch (const db::DatabaseError& e) {
            refused = e.message().contains(QStringLiteral("row-level security"));
        }
        QVERIFY(refused);
        other.exec(QStringLiteral("update talus.talus_session set c_value = 'mudado'"));
        other.exec(QStringLiteral("delete from talus.clausula_in"));
        QCOMPARE(
            host.rows(QStringLiteral("select c_value from talus.talus_session order by n_value")),
            (QStringList{QStringLiteral("c_value"), QStringLiteral("2"), QStringLiteral("2")}));
    }

    // A session's rows outlive it only until the next session hands its parameters over.
    void rowsOfEndedSessionsAreDeleted()
    {
        QString key;
        {
            Connection gone(QStringLiteral("Gone"), pgtest::talusServer());
            gone.recordCompanies({1, 2});
            key = gone.rows(QStringLiteral("select talus.sessao_atual()")).at(1);
        }
        Connection admin(QStringLiteral("Admin"), pgtest::serverFor("TALUS_PG_ADMIN_SERVER"),
                         false);
        const QString count =
            QStringLiteral("select count(*) from talus.clausula_in where sessao = '%1'").arg(key);
        // The server may still be ending the session; its rows stay until it is gone.
        QTRY_COMPARE_WITH_TIMEOUT(
            admin
                .rows(QStringLiteral("select count(*) from pg_stat_activity where "
                                     "talus.chave_sessao(pid, backend_start) = '%1'")
                          .arg(key))
                .at(1),
            QStringLiteral("0.00"), 10000);
        QCOMPARE(admin.rows(count).at(1), QStringLiteral("2.00"));

        Connection next(QStringLiteral("Next"), pgtest::talusServer());
        next.exec(QStringLiteral("insert into talus.talus_session (name, c_value, n_value)"
                                 " values ('*BDE*LANGUAGE', '1', 1)"));
        QCOMPARE(admin.rows(count).at(1), QStringLiteral("0.00"));
        QCOMPARE(next.rows(QStringLiteral("select count(*) from talus.talus_session")).at(1),
                 QStringLiteral("1.00"));
    }
};

QTEST_GUILESS_MAIN(TestPgSessions)
#include "tst_pg_sessions.moc"
