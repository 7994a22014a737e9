// The generic client against a SOAP server we did not write: the npm "soap" package on
// loopback, serving WSDLs written for the test. The server checks each request (SOAP
// action, content type, elements, order, namespaces, encoding) and faults on a mismatch;
// the test checks the values read from its answers, and that every kind of failure comes
// back as a clear error within a bounded wait.

#include "services/Services.h"
#include "services/U_AverbacaoSeguroATM.h"
#include "services/WSCargas.h"
#include "services/WSNFe.h"
#include "services/WS_CEP.h"

#include "TestHosts.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QtTest>

using namespace talus;
using soap::CallError;

// Lets failures_data() use the kind as a column; like every use of this macro it has to stand at
// global scope.
Q_DECLARE_METATYPE(soap::CallError::Kind)

namespace {

// One valid call shared by several tests. Just the booking varies, and the server's answer depends
// on it: "INEXISTENTE" brings a fault, while "BK-2026/001" is repeated in the success message.
services::WSCargas::RetornoOfboolean2 averbar(const services::WSCargas::ICargas& cargas,
                                              const QString& booking)
{
    // The amount is built from text, so it never passes through a binary floating-point number.
    return cargas.AverbarCarga(4711, 12, booking, 5, QStringLiteral("OS-9"),
                               services::WSCargas::FormaAverbacaoCTE::Provisoria,
                               soap::Decimal::fromString(u"15320.750"));
}

// Runs checks that make calls; a CallError fails the test with its message (the server's
// account of what it did not accept) instead of ending the whole run.
template <class Checks> bool answered(Checks&& checks)
{
    // A failed QCOMPARE inside the checks leaves the lambda and not the test function, so true can
    // still come back; QTest has recorded the failure by then. Exceptions other than CallError
    // pass through.
    try {
        checks();
        return true;
    } catch (const CallError& e) {
        // noquote() keeps quotes and escapes out of the output, so accented text in the server's
        // message stays readable.
        qWarning().noquote() << e.message();
        return false;
    }
}

} // namespace

class TestSoapLoopback : public QObject
{
    Q_OBJECT

    soap::Registry m_registry;
    // Started in initTestCase() and stopped in cleanupTestCase(); all tests in between talk to
    // this one process.
    QProcess m_server;
    // Scheme, loopback address and port of the running server, known once it has printed its port.
    QUrl m_base;
    // Shared by the tests, so whoever changes its timeout or size limit must put them back. It is
    // declared after the registry it is built on and is therefore destroyed before it.
    std::unique_ptr<soap::Client> m_client;

    // Replaces the whole path of the base address, so the argument starts with a slash. The path
    // selects either a service or one of the server's ways to fail.
    QUrl at(const QString& path) const
    {
        QUrl u = m_base;
        u.setPath(path);
        return u;
    }

private slots:
    // A QVERIFY that fails here keeps QTest from running any of the test functions, so a missing
    // server shows up as one clear message instead of a string of network errors.
    void initTestCase()
    {
        services::registerServices(m_registry, tests::exampleHosts());
        // If the variable is unset, dir is empty and the check below looks for the package under
        // the file system's root, where it is not found.
        const QString dir = qEnvironmentVariable("TALUS_SOAP_SERVER_DIR");
        QVERIFY2(QFile::exists(dir + QStringLiteral("/node_modules/soap/package.json")),
                 "the loopback server is not installed (the soap_server_install test does it)");
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        QVERIFY2(!node.isEmpty(), "node is missing: run scripts/setup.sh");

        m_server.setProgram(node);
        m_server.setArguments({dir + QStringLiteral("/server.js")});
        m_server.setWorkingDirectory(dir);
        // Starts from a copy of the current environment, because setProcessEnvironment() replaces
        // the child's environment as a whole.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TALUS_SOAP_SERVER_LIFETIME_MS"), QStringLiteral("120000"));
        m_server.setProcessEnvironment(env);
        m_server.start();
        // This proves that the process runs, not that it is listening yet; the wait for its first
        // line of output does that.
        QVERIFY2(m_server.waitForStarted(10000), qPrintable(m_server.errorString()));

        QByteArray out;
        // One deadline covers all turns of the loop, so output that trickles in cannot stretch the
        // wait beyond 30 seconds.
        const QDeadlineTimer deadline(30000);
        // The line may arrive in pieces, hence the wait for its line feed. Checking the state ends
        // the loop early if the server dies at startup.
        while (!out.contains('\n') && !deadline.hasExpired() &&
               m_server.state() == QProcess::Running) {
            // The time can run out between the loop's check and this call; the lower bound of 1
            // keeps the argument positive, as a negative one would mean waiting without end.
            m_server.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
            out += m_server.readAllStandardOutput();
        }
        // On failure the message carries whatever the process wrote, including its error output,
        // which usually names the cause.
        QVERIFY2(out.startsWith("PORT "),
                 qPrintable(QString::fromUtf8(out + m_server.readAllStandardError())));
        m_base = QUrl(
            QStringLiteral("http://127.0.0.1:%1/").arg(QString::fromLatin1(out.mid(5).trimmed())));
        m_client = std::make_unique<soap::Client>(m_registry);
        m_client->setTimeout(std::chrono::seconds(30));
    }

    void cleanupTestCase()
    {
        // The server stops once its input closes; it is ended by hand only if it lingers.
        m_server.closeWriteChannel();
        if (!m_server.waitForFinished(10000)) {
            // Waiting again after the kill lets the process be reaped before QProcess is
            // destroyed.
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

    // The typed path: the generated method takes C++ values and returns a record whose members are
    // already converted to int, bool and QString.
    void documentLiteralCall()
    {
        QVERIFY(answered([&] {
            const services::WSCargas::ICargas cargas(*m_client, at(QStringLiteral("/ICargas")));
            const auto r = averbar(cargas, QStringLiteral("BK-2026/001"));
            QCOMPARE(r.CodigoMensagem, 200);
            // The date is a plain string in this record, so it is compared as text, in the
            // day-first form the server writes.
            QCOMPARE(r.DataRetorno, QStringLiteral("15/12/2026 10:30:00"));
            QCOMPARE(r.Mensagem, QStringLiteral("Averbação registrada: BK-2026/001"));
            QCOMPARE(r.Objeto, true);
            QCOMPARE(r.Status, true);
        }));
    }

    // The same call by name, with arguments built by hand, through the generic method.
    void callByName()
    {
        QVERIFY(answered([&] {
            const services::WSCargas::ICargas cargas(*m_client, at(QStringLiteral("/ICargas")));
            // The names are those of the registered signature and in the same order,
            // numeroOrgemServico included. The enumeration goes as its text, where the typed
            // method takes an enumerator.
            const soap::Response r = cargas.AverbarCarga(soap::Arguments{
                soap::argument(u"protocoloIntegracaoCarga", 4711),
                soap::argument(u"codigoBooking", 12),
                soap::argument(u"numeroBooking", QStringLiteral("BK-2026/001")),
                soap::argument(u"codigoOrdemServico", 5),
                soap::argument(u"numeroOrgemServico", QStringLiteral("OS-9")),
                soap::argument(u"forma", QStringLiteral("Provisoria")),
                soap::argument(u"novoValorMercadoria", soap::Decimal::fromString(u"15320.75"))});
            // The result is already the content of the answer's element, so its fields are read
            // directly; the message is one level further out and has that element as its first
            // child.
            QCOMPARE(r.result.field(u"Mensagem").text(),
                     QStringLiteral("Averbação registrada: BK-2026/001"));
            QCOMPARE(r.message.childName(0), QStringLiteral("AverbarCargaResult"));
        }));
    }

    void pagedResult()
    {
        QVERIFY(answered([&] {
            const services::WSCargas::ICargas cargas(*m_client, at(QStringLiteral("/ICargas")));
            // Asks for 2 records from position 0.
            const auto r =
                cargas.BuscarCargasPendentesIntegracao(0, 2, QStringLiteral("VENDA"), QString());
            // The total of 7 counts all records, not the 2 in this page, so it must not be used as
            // the size of Itens.
            QCOMPARE(r.Objeto.NumeroTotalDeRegistro, 7);
            QCOMPARE(r.Objeto.Itens.size(), 2);
            QCOMPARE(r.Objeto.Itens[1].ParametroIdentificacaoCliente, QStringLiteral("PED-2"));
            QCOMPARE(r.Objeto.Itens[1].protocoloIntegracaoCarga, 102);
            QCOMPARE(r.Objeto.Itens[0].protocoloIntegracaoPedido, 201);
        }));
    }

    void recordAndArrayParameters()
    {
        QVERIFY(answered([&] {
            const services::WSNFe::INFe nfe(*m_client, at(QStringLiteral("/INFe")));
            // The recipient's fields are appended by element name to its open content, while the
            // protocol number is an ordinary typed member.
            services::WSNFe::Protocolos4 protocolo;
            protocolo.Destinatario.content.append(
                QStringLiteral("CPFCNPJ"), soap::Value::scalar(QStringLiteral("12345678000195")));
            protocolo.Destinatario.content.append(
                QStringLiteral("RazaoSocial"),
                soap::Value::scalar(QStringLiteral("Frigorífico Araçá Ltda")));
            protocolo.protocoloIntegracaoCarga = 4711;
            services::WSNFe::ArrayOfTokenNF tokens;
            // Two tokens go out as an array, and the count in the server's message shows that both
            // arrived as separate items.
            for (const char* t : {"tk-1", "tk-2"}) {
                services::WSNFe::TokenNF token;
                token.content.append(QStringLiteral("Token"),
                                     soap::Value::scalar(QString::fromLatin1(t)));
                tokens.append(token);
            }
            const auto r = nfe.IntegrarNotasFiscais(protocolo, tokens);
            QCOMPARE(r.Mensagem, QStringLiteral("2 notas integradas"));
            QCOMPARE(r.Objeto, true);
        }));
    }

    void byteStreamParameter()
    {
        QVERIFY(answered([&] {
            const services::WSNFe::INFe nfe(*m_client, at(QStringLiteral("/INFe")));
            // The size is counted in UTF-8 bytes: the text has 32 characters, but ç and ú take two
            // bytes each, so the server should report 34.
            const QByteArray file = QStringLiteral("<NFe><xProd>Açúcar</xProd></NFe>").toUtf8();
            const auto r = nfe.EnviarArquivoXMLNFe(file);
            QCOMPARE(r.Objeto, QStringLiteral("recebidos %1 bytes").arg(file.size()));
        }));
    }

    void rpcCall()
    {
        QVERIFY(answered([&] {
            const services::WS_CEP::ISDMCep cep(*m_client, at(QStringLiteral("/ISDMCep")));
            // The last argument is a null string. The result is an array of records that is used
            // directly, without a wrapper record around it.
            const auto r = cep.ConsultaCep(QStringLiteral("hash-de-teste"),
                                           QStringLiteral("01001-000"), QString());
            QCOMPARE(r.size(), 2);
            QCOMPARE(r[0].cod_munic, QStringLiteral("3550308"));
            QCOMPARE(r[0].endereco, QStringLiteral("Praça da Sé"));
            QCOMPARE(r[0].nome_munic, QStringLiteral("São Paulo"));
            // Postal codes are strings; as numbers they would lose the leading zero.
            QCOMPARE(r[1].cep, QStringLiteral("01001001"));
            QCOMPARE(r[1].bairro, QStringLiteral("Sé"));
        }));
    }

    void latin1RpcCall()
    {
        QVERIFY(answered([&] {
            const services::U_AverbacaoSeguroATM::ATMWebSvrPortType atm(
                *m_client, at(QStringLiteral("/ATMWebSvr")));
            // This interface is registered with ISO-8859-1, which has ç and ú but neither the long
            // dash nor the euro sign, so the document cannot go out as plain characters of that
            // encoding alone.
            const QString answer = atm.averbaCTe(
                QStringLiteral("usuario"), QStringLiteral("senha"), QStringLiteral("00123"),
                QStringLiteral("<CTe>Transporte de açúcar — 10 €</CTe>"));
            QCOMPARE(answer, QStringLiteral("Averbado: protocolo 998877"));
        }));
    }

    // The path picks the failure, and the two last columns state how the client must classify it.
    // A status of 0 means that no HTTP answer came at all.
    void failures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("booking");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<soap::CallError::Kind>("kind");
        QTest::addColumn<int>("status");
        const qint64 standard = soap::Client::defaultMaximumResponseSize;
        // A fault arrives with status 500, yet its kind must be Fault; the next row has the same
        // status without a fault to read and must give Http.
        QTest::newRow("SOAP fault")
            << "/ICargas"
            << "INEXISTENTE" << 30000 << standard << CallError::Kind::Fault << 500;
        QTest::newRow("500 without a body")
            << "/status500-empty"
            << "BK-1" << 30000 << standard << CallError::Kind::Http << 500;
        // The status alone does not make a success: the exchange went well here, and the failure
        // lies in reading the body.
        QTest::newRow("malformed XML")
            << "/malformed"
            << "BK-1" << 30000 << standard << CallError::Kind::Malformed << 200;
        QTest::newRow("far larger than any real answer")
            << "/huge"
            << "BK-1" << 30000 << standard << CallError::Kind::TooLarge << 200;
        // Without a length the client reads up to its limit; a small one keeps it quick.
        QTest::newRow("larger than the limit, length not announced")
            << "/huge-stream"
            << "BK-1" << 60000 << standard << CallError::Kind::TooLarge << 200;
        // The short wait of 2 seconds applies to this row alone; the others allow 30 or 60.
        QTest::newRow("never answers")
            << "/silent"
            << "BK-1" << 2000 << standard << CallError::Kind::Timeout << 0;
        QTest::newRow("no such service")
            << "/nowhere"
            << "BK-1" << 30000 << standard << CallError::Kind::Http << 404;
    }

    void failures()
    {
        QFETCH(QString, path);
        QFETCH(QString, booking);
        QFETCH(int, timeoutMs);
        QFETCH(qint64, limit);
        QFETCH(soap::CallError::Kind, kind);
        QFETCH(int, status);
        m_client->setTimeout(std::chrono::milliseconds(timeoutMs));
        m_client->setMaximumResponseSize(limit);
        // A failing QCOMPARE returns from the function at once, so the shared client is restored
        // by a guard and not by statements at the end.
        const auto restore = qScopeGuard([this] {
            m_client->setTimeout(std::chrono::seconds(30));
            m_client->setMaximumResponseSize(soap::Client::defaultMaximumResponseSize);
        });
        const services::WSCargas::ICargas cargas(*m_client, at(path));
        try {
            averbar(cargas, booking);
            QFAIL("the call succeeded");
        } catch (const CallError& e) {
            QCOMPARE(e.kind(), kind);
            QCOMPARE(e.httpStatus(), status);
            // The message has to name the host, so that a log entry tells which service failed.
            QVERIFY2(e.message().contains(m_base.host()), qPrintable(e.message()));
            // Fault details are compared for the fault row alone, as the other kinds have no fault
            // from the server to report.
            if (kind == CallError::Kind::Fault) {
                QCOMPARE(e.fault().string, QStringLiteral("Booking INEXISTENTE não encontrado"));
                QCOMPARE(e.fault().code, QStringLiteral("soap:Server"));
                QCOMPARE(e.fault().detail, QStringLiteral("BOOKING_404"));
            }
        }
    }

    void nobodyListening()
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        // The path is the one that works in documentLiteralCall(); what differs is the port, which
        // nobody listens on any more.
        const services::WSCargas::ICargas cargas(
            *m_client, QUrl(QStringLiteral("http://127.0.0.1:%1/ICargas").arg(port)));
        try {
            averbar(cargas, QStringLiteral("BK-1"));
            QFAIL("the call succeeded");
        } catch (const CallError& e) {
            QCOMPARE(e.kind(), CallError::Kind::Network);
        }
    }

    // Credentials are arguments: they reach the server and nothing else, not even an
    // error message; an address that carries them is refused before anything is sent.
    void credentialsStayInTheCall()
    {
        const QString secret = QStringLiteral("s3gr3d0-da-ATM");
        // Three failures that occur after the secret has been handed over: an HTTP error, an
        // unreadable answer, and the real service turning the call down.
        for (const char* path : {"/status500-empty", "/malformed", "/ATMWebSvr"}) {
            const services::U_AverbacaoSeguroATM::ATMWebSvrPortType atm(
                *m_client, at(QString::fromLatin1(path)));
            try {
                atm.averbaCTe(QStringLiteral("usuario"), secret, QStringLiteral("00123"),
                              QStringLiteral("<CTe/>"));
                QFAIL("the call succeeded");
            } catch (const CallError& e) {
                // Both texts are checked, since a handler that knows nothing of CallError would
                // log what() instead of message().
                QVERIFY2(!e.message().contains(secret), qPrintable(e.message()));
                QVERIFY(!QString::fromUtf8(e.what()).contains(secret));
            }
        }
        QUrl withUser = at(QStringLiteral("/ICargas"));
        withUser.setUserName(QStringLiteral("operador"));
        withUser.setPassword(secret);
        try {
            // The call passes no arguments; the kind checked below shows that it was the address
            // that stopped it.
            m_client->call(u"ICargas", withUser, u"AverbarCarga");
            QFAIL("the call went out");
        } catch (const CallError& e) {
            QCOMPARE(e.kind(), CallError::Kind::InvalidEndpoint);
            QVERIFY(!e.message().contains(secret));
        }
    }
};

QTEST_GUILESS_MAIN(TestSoapLoopback)
#include "tst_soap_loopback.moc"
