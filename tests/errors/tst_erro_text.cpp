/*
 * Checks the plain text functions behind the error form: the line breaks of copied text, the
 * message taken from an exception, and the masking of credentials. The two larger groups are
 * tables of input and exact expected output, so a row fails both when too little and when too much
 * is changed. No window, database or shared state is involved, and the rows can run in any order.
 */
#include "errors/ErroText.h"
#include "platform/app/Error.h"
#include "platform/db/DatabaseError.h"

#include <QTest>

using namespace talus;
using namespace talus::errors;

// The texts of the error form: line breaks, the copied technical information, and the
// masking of connection secrets.
class TestErroText : public QObject
{
    Q_OBJECT
private slots:
    // Every kind of break must come out as CR LF, and one already in that form must not be
    // doubled.
    void lineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("adjusted");
        QTest::newRow("CR LF kept") << QStringLiteral("a\r\nb") << QStringLiteral("a\r\nb");
        QTest::newRow("lone LF") << QStringLiteral("a\nb") << QStringLiteral("a\r\nb");
        QTest::newRow("lone CR") << QStringLiteral("a\rb") << QStringLiteral("a\r\nb");
        // LF followed by CR counts as one break, while two LF in the row below are two, so a pair
        // is joined only when its characters differ.
        QTest::newRow("LF CR is one break") << QStringLiteral("a\n\rb") << QStringLiteral("a\r\nb");
        QTest::newRow("two LF are two breaks")
            << QStringLiteral("a\n\nb") << QStringLiteral("a\r\n\r\nb");
        QTest::newRow("break at the end") << QStringLiteral("a\n") << QStringLiteral("a\r\n");
        QTest::newRow("no break") << QStringLiteral("abc") << QStringLiteral("abc");
    }

    void lineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, adjusted);
        QCOMPARE(adjustLineBreaks(text), adjusted);
    }

    void messageOfEachKind()
    {
        // The accented letters matter: toStdString() gives UTF-8, so the text of a
        // std::runtime_error has to be read back as UTF-8 to compare equal.
        const QString text = QStringLiteral("Operação não permitida");
        QCOMPARE(messageOf(app::Error(text)), text);
        QCOMPARE(messageOf(db::DatabaseError(text)), text);
        QCOMPARE(messageOf(std::runtime_error(text.toStdString())), text);
    }

    void scrubbing_data()
    {
        QTest::addColumn<QString>("text");
        // Values to be masked wherever they occur; the rows with an empty list rely on the form of
        // the text alone.
        QTest::addColumn<QStringList>("secrets");
        QTest::addColumn<QString>("scrubbed");

        // The value ends at the space, so the port after it stays readable.
        QTest::newRow("connection string password")
            << QStringLiteral("could not connect: host=db user=talus password=s3cr3t port=5432")
            << QStringList()
            << QStringLiteral("could not connect: host=db user=talus password=**** port=5432");
        // Inside quotes, spaces and semicolons belong to the value, and the mask takes the place
        // of the quotes too. The key is matched in capitals here and in small letters above.
        QTest::newRow("quoted value with separators")
            << QStringLiteral("PASSWORD='a b;c' SERVER NAME=erp") << QStringList()
            << QStringLiteral("PASSWORD=**** SERVER NAME=erp");
        // Without quotes the semicolon ends the value, and the user name under UID is kept.
        QTest::newRow("ODBC keys")
            << QStringLiteral("DSN=erp;UID=talus;PWD=x9;Timeout=5") << QStringList()
            << QStringLiteral("DSN=erp;UID=talus;PWD=****;Timeout=5");
        QTest::newRow("Portuguese key with colon")
            << QStringLiteral("Senha: abc123 recusada") << QStringList()
            << QStringLiteral("Senha: **** recusada");
        // Only the part between the user's colon and the @ is masked; the colon before the port
        // does not start a secret.
        QTest::newRow("password in a URL")
            << QStringLiteral("postgresql://talus:s3cr3t@db:5432/erp unreachable") << QStringList()
            << QStringLiteral("postgresql://talus:****@db:5432/erp unreachable");
        // No equals sign or colon marks this value: the words IDENTIFIED BY do, and the quoted
        // space is part of it.
        QTest::newRow("role secret")
            << QStringLiteral("SET ROLE TALUS_USER IDENTIFIED BY \"x y\" failed") << QStringList()
            << QStringLiteral("SET ROLE TALUS_USER IDENTIFIED BY **** failed");
        // The secret lies between the slash and the @, leaving the user and the database name.
        QTest::newRow("connect string")
            << QStringLiteral("CONNECT talus/s3cr3t@erp") << QStringList()
            << QStringLiteral("CONNECT talus/****@erp");
        QTest::newRow("known secret anywhere") << QStringLiteral("falhou com s3cr3t-longo no meio")
                                               << QStringList{QStringLiteral("s3cr3t-longo")}
                                               << QStringLiteral("falhou com **** no meio");
        // Masking "abc" would spoil ordinary words, and an empty secret would match at every
        // position, so both are passed over.
        QTest::newRow("short known secret would mask words: left alone")
            << QStringLiteral("abc def") << QStringList{QStringLiteral("abc"), QString()}
            << QStringLiteral("abc def");
        // Messages that speak of passwords or look like a connect string without holding a secret.
        // They must come out unchanged, or the person would lose the explanation of the error.
        const QStringList ordinary = {
            QStringLiteral("ORA-01979: missing or invalid password for role 'TALUS_USER'"),
            QStringLiteral("FATAL:  password authentication failed for user \"talus\""),
            QStringLiteral("unrecognized token: \"x\""),
            QStringLiteral("Senha inválida ou ausente para o papel do banco de dados."),
            QStringLiteral("ORA-20001: CTB_ONLINE - contabilização não efetuada"),
            QStringLiteral("near \"/\": syntax error in a/b@c"),
        };
        // The text serves as input and as expected output; its first 30 characters name the row in
        // the test's report.
        for (const QString& text : ordinary)
            QTest::addRow("ordinary: %s", qPrintable(text.left(30)))
                << text << QStringList() << text;
    }

    void scrubbing()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, secrets);
        QFETCH(QString, scrubbed);
        QCOMPARE(scrubCredentials(text, secrets), scrubbed);
    }
};

// Only strings are handled, so the tests run without a GUI application or a display.
QTEST_GUILESS_MAIN(TestErroText)
#include "tst_erro_text.moc"
