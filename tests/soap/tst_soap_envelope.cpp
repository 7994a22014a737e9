// Building requests and reading answers, without a network: argument checks, order,
// namespaces and encodings of requests; answers of every shape and every kind of fault
// a server or a broken peer can produce; typed values to and from the wire.

#include "services/Services.h"
#include "services/WSCargas.h"
#include "services/WSNFe.h"

#include "soap/Client.h"
#include "soap/EnvelopeReader.h"
#include "soap/EnvelopeWriter.h"
#include "soap/Marshal.h"

#include "TestHosts.h"

#include <QXmlStreamReader>
#include <QtTest>

using namespace talus;
using soap::CallError;

// Makes the error kind usable as a column type, which hostileAnswers_data() and hostileAnswers()
// need to store and fetch it. The macro has to stand at global scope, so it comes before the
// unnamed namespace.
Q_DECLARE_METATYPE(soap::CallError::Kind)

namespace {

// Wraps body in a SOAP 1.1 envelope without an XML declaration. The Latin-1 rows need it in this
// form: one puts its own declaration in front, the other leaves the encoding to the charset
// argument.
QByteArray bareEnvelope(const QByteArray& body)
{
    return "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
           "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\">"
           "<soap:Body>" +
           body + "</soap:Body></soap:Envelope>";
}

// The declaration says utf-8, so body has to be UTF-8 bytes. Latin-1 bytes go through
// bareEnvelope() instead.
QByteArray envelope(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>" + bareEnvelope(body);
}

// Follows a path of child names or indexes ("Objeto/Itens/1/cep") through a value.
soap::Value at(const soap::Value& root, const QString& path)
{
    // An empty path has no steps and gives back the root itself, which is what rows with an empty
    // path column rely on.
    soap::Value v = root;
    for (const QString& step : path.split(u'/', Qt::SkipEmptyParts)) {
        // XML names cannot begin with a digit, so a step that parses as a number can only be an
        // index. In "1/endereco", "1" picks the second child and "endereco" a field of it. An
        // index past the end gives a default Value instead of reading out of range.
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        if (isIndex)
            v = index < v.childCount() ? v.child(index) : soap::Value();
        else
            v = v.field(step);
    }
    return v;
}

// Elements of a request as "namespace|name" in document order, below the body.
QStringList elementsOf(const QByteArray& request)
{
    // Flattens the tree: nesting is lost, but order and namespaces stay, so one list comparison
    // checks them together.
    QStringList out;
    QXmlStreamReader reader(request);
    bool inBody = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            // Tested before the flag is set below, so Body itself is left out and its first child
            // is the first entry. The flag is not cleared again, so an element after the body
            // would be listed too.
            if (inBody)
                out.append(reader.namespaceUri().toString() + u'|' + reader.name().toString());
            if (reader.name() == u"Body")
                inBody = true;
        }
    }
    // A parse error becomes the last entry, so a request that is not well-formed fails the
    // comparison of lists and shows the parser's reason in the output.
    if (reader.hasError())
        out.append(QStringLiteral("error: ") + reader.errorString());
    return out;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot named like another plus "_data" fills the
// table for it. The tests share one registry and keep no other state between them, so their order
// does not matter once initTestCase() has run.
class TestSoapEnvelope : public QObject
{
    Q_OBJECT

    soap::Registry m_registry;

    // The lookup is dereferenced unchecked, so name must be an interface that registerServices()
    // has registered.
    const soap::InterfaceInfo& iface(const char* name)
    {
        return *m_registry.interfaceInfo(QString::fromLatin1(name));
    }

    // Builds the complete request as bytes. A CallError from the writer passes through to the
    // caller, so tests that expect a refusal call the writer themselves inside a try block.
    QByteArray build(const char* interfaceName, const char* operation,
                     const soap::Arguments& arguments)
    {
        // The writer and the operation must come from the same interface, hence one lookup for
        // both.
        const soap::InterfaceInfo& i = iface(interfaceName);
        return soap::EnvelopeWriter(m_registry, i)
            .build(*i.operation(QString::fromLatin1(operation)), arguments);
    }

private slots:
    // Runs once, before the first test, and has to: the other slots look interfaces up without
    // checking that they exist.
    void initTestCase() { services::registerServices(m_registry, tests::exampleHosts()); }

    // Each row names an operation and the arguments to pass. The values are left to the test,
    // since the names alone decide the refusal.
    void rejectedArguments_data()
    {
        QTest::addColumn<QString>("iface");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("not a parameter of a declared operation")
            << "ICargas"
            << "AverbarCarga" << QStringList{QStringLiteral("forma"), QStringLiteral("valor")};
        QTest::newRow("an out parameter")
            << "ISDMCep"
            << "AS_ApplyUpdates" << QStringList{QStringLiteral("ErrorCount")};
        // Login given once is accepted for this operation, as declaredParametersFirst() shows, so
        // it is the repetition that is refused here.
        QTest::newRow("the same argument twice")
            << "SiviraFullWebServiceSoap"
            << "ImportarVendedor" << QStringList{QStringLiteral("Login"), QStringLiteral("Login")};
    }

    void rejectedArguments()
    {
        QFETCH(QString, iface);
        QFETCH(QString, operation);
        QFETCH(QStringList, names);
        soap::Arguments arguments;
        for (const QString& n : names)
            arguments.append(soap::argument(n, QStringLiteral("x")));
        // QFETCH has declared a local variable iface, which hides the member function of that
        // name. That is why the registry is asked directly.
        const soap::InterfaceInfo& info = *m_registry.interfaceInfo(iface);
        try {
            // Building has to throw; if it returns, the next line fails the row. An exception of a
            // type other than CallError is not caught here.
            soap::EnvelopeWriter(m_registry, info).build(*info.operation(operation), arguments);
            QFAIL("the request was built");
        } catch (const CallError& e) {
            QCOMPARE(e.kind(), CallError::Kind::InvalidArgument);
        }
    }

    // Declared parameters go first and in their order; an open contract's others follow.
    void declaredParametersFirst()
    {
        // The arguments come in the reverse of the expected order. A writer that kept the caller's
        // order would give Vendedor, Senha, Login and fail the comparison.
        const QByteArray request = build("SiviraFullWebServiceSoap", "ImportarVendedor",
                                         {soap::argument(u"Vendedor", QStringLiteral("V1")),
                                          soap::argument(u"Senha", QStringLiteral("s")),
                                          soap::argument(u"Login", QStringLiteral("l"))});
        // The host part is ravexHost from exampleHosts(). The trailing bar is the separator
        // elementsOf() puts between namespace and name, so a name can be appended directly.
        const QString ns = QStringLiteral("http://ravex.talus.test/sivirafull/Service.asmx|");
        QCOMPARE(elementsOf(request),
                 (QStringList{ns + QStringLiteral("ImportarVendedor"), ns + QStringLiteral("Login"),
                              ns + QStringLiteral("Senha"), ns + QStringLiteral("Vendedor")}));
    }

    // Records take their content's namespace from the registration, arrays their items'
    // names; the operation's own parameters stay in the service namespace.
    void documentNamespaces()
    {
        // Only Destinatario gets content; the other members keep their defaults. The expected list
        // still holds an element for each of them, so unset members are written and keep their
        // place.
        services::WSNFe::Protocolos4 protocolo;
        protocolo.Destinatario.content.append(QStringLiteral("CPFCNPJ"),
                                              soap::Value::scalar(QStringLiteral("1")));
        services::WSNFe::TokenNF token;
        token.content.append(QStringLiteral("Token"), soap::Value::scalar(QStringLiteral("t")));
        const QByteArray request = build(
            "INFe", "IntegrarNotasFiscais",
            {soap::argument(u"protocolo", protocolo),
             soap::argument(u"TokensXMLNotasFiscais", services::WSNFe::ArrayOfTokenNF{token})});
        // The service namespace is defaultNamespace, while the three below begin with
        // dataContractRoot. Changing either in exampleHosts() means changing these strings as
        // well.
        const QString service = QStringLiteral("http://services.talus.test/|");
        const QString loads = QStringLiteral(
            "http://contracts.talus.test/2004/07/Dominio.ObjetosDeValor.WebService.Carga|");
        const QString persons = QStringLiteral(
            "http://contracts.talus.test/2004/07/Dominio.ObjetosDeValor.Embarcador.Pessoas|");
        const QString invoices = QStringLiteral(
            "http://contracts.talus.test/2004/07/Dominio.ObjetosDeValor.Embarcador.NFe|");
        // The namespace changes on the way down and back: protocolo is in the service's,
        // Destinatario in the record's, CPFCNPJ in that of Destinatario's own content, and
        // Remetente is in the record's again. In the array, the item's name TokenNF and its
        // content share one namespace.
        QCOMPARE(elementsOf(request),
                 (QStringList{
                     service + QStringLiteral("IntegrarNotasFiscais"),
                     service + QStringLiteral("protocolo"), loads + QStringLiteral("Destinatario"),
                     persons + QStringLiteral("CPFCNPJ"), loads + QStringLiteral("Remetente"),
                     loads + QStringLiteral("ParametroIdentificacaoCliente"),
                     loads + QStringLiteral("RastreamentoPedido"),
                     loads + QStringLiteral("protocoloIntegracaoCarga"),
                     loads + QStringLiteral("protocoloIntegracaoPedido"),
                     service + QStringLiteral("TokensXMLNotasFiscais"),
                     invoices + QStringLiteral("TokenNF"), invoices + QStringLiteral("Token")}));
    }

    // Characters outside Latin-1 travel as references; the text reads back unchanged.
    void latin1Request()
    {
        // The letters ç and ú exist in Latin-1; the dash, the euro sign and the clef do not. The
        // clef is also a surrogate pair in a QString and has to become one reference, not two.
        const QString text = QStringLiteral("Transporte de açúcar — 10 € 𝄞");
        const QByteArray request =
            build("ATMWebSvrPortType", "averbaCTe", {soap::argument(u"xmlCTe", text)});
        QVERIFY(request.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
        // Finds the letters as the single bytes E7 and FA; in UTF-8 each would take two. The
        // literal is split because a hex escape takes as many hex digits as follow: unsplit,
        // "\xFAcar" would swallow the c and the a.
        QVERIFY(request.contains("a\xE7\xFA"
                                 "car"));
        QVERIFY(request.contains("&#x2014;") && request.contains("&#x20ac;") &&
                request.contains("&#x1d11e;"));
        // Given bytes, the reader decodes them by the request's own declaration. This checks that
        // declaration, bytes and references agree, not just that each is present.
        QXmlStreamReader reader(request);
        QString read;
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"xmlCTe")
                read = reader.readElementText();
        }
        // Checked before the text, so that a parse error is reported as such and not as a mismatch
        // of strings.
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QCOMPARE(read, text);
        // The header's charset has to match the XML declaration checked above. The second
        // interface shows that the encoding is chosen per interface, with utf-8 there.
        QCOMPARE(soap::EnvelopeWriter(m_registry, iface("ATMWebSvrPortType")).contentType(),
                 QByteArray("text/xml; charset=ISO-8859-1"));
        QCOMPARE(soap::EnvelopeWriter(m_registry, iface("WSTransacional")).contentType(),
                 QByteArray("text/xml; charset=utf-8"));
    }

    // One table for good answers, faults and broken ones. Literals streamed into a QString column
    // are read as UTF-8, so accented expectations work even in rows whose body is Latin-1.
    void answers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QString>("iface");
        QTest::addColumn<QString>("operation");
        // The outcome decides how the next two columns are used: "result" follows path, "out:"
        // reads the named parameter, "fault" compares the fault's string, and "malformed" ignores
        // both.
        QTest::addColumn<QString>("outcome"); // result, out:<name>, fault, malformed
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");

        // Kept in a variable because the "truncated" row below cuts the same answer short.
        const QByteArray averbar =
            "<AverbarCargaResponse xmlns=\"http://services.talus.test/\"><AverbarCargaResult>"
            "<CodigoMensagem>200</CodigoMensagem><Mensagem>Averbação ok</Mensagem>"
            "<Objeto>true</Objeto></AverbarCargaResult></AverbarCargaResponse>";
        QTest::newRow("document result") << envelope(averbar) << QByteArray() << "ICargas"
                                         << "AverbarCarga"
                                         << "result"
                                         << "Mensagem"
                                         << "Averbação ok";
        // The values stand beside the response and are linked by href. The result points to #1,
        // the array, whose items point to #2 and #3; path "1/endereco" takes the second item, so
        // #3, and its street.
        QTest::newRow("multi-reference values")
            << envelope("<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\">"
                        "<return href=\"#1\"/></NS1:ConsultaCepResponse>"
                        "<NS2:CepStructArray id=\"1\" xmlns:NS2=\"urn:ActionWebService\" "
                        "SOAP-ENC:arrayType=\"NS2:CepStruct[2]\"><item href=\"#2\"/>"
                        "<item href=\"#3\"/></NS2:CepStructArray>"
                        "<NS2:CepStruct id=\"2\" xmlns:NS2=\"urn:ActionWebService\">"
                        "<cep>01001000</cep><endereco>Praça da Sé</endereco></NS2:CepStruct>"
                        "<NS2:CepStruct id=\"3\" xmlns:NS2=\"urn:ActionWebService\">"
                        "<cep>01001001</cep><endereco>Rua Direita</endereco></NS2:CepStruct>")
            << QByteArray() << "ISDMCep"
            << "ConsultaCep"
            << "result"
            << "1/endereco"
            << "Rua Direita";
        // The result element is called Result here and return in the row above, so the reader
        // cannot depend on the name alone.
        QTest::newRow("return part under another name")
            << envelope("<ConsultaCepResponse xmlns=\"urn:U_SDM-ISDMCep\"><Result>"
                        "<item><cep>01001000</cep></item></Result></ConsultaCepResponse>")
            << QByteArray() << "ISDMCep"
            << "ConsultaCep"
            << "result"
            << "0/cep"
            << "01001000";
        QTest::newRow("in/out parameter")
            << envelope("<NS1:AS_GetParamsResponse xmlns:NS1=\"urn:U_SDM-ISDMCep\">"
                        "<return xsi:type=\"xsd:string\">p</return>"
                        "<OwnerData xsi:type=\"xsd:int\">42</OwnerData>"
                        "</NS1:AS_GetParamsResponse>")
            << QByteArray() << "ISDMCep"
            << "AS_GetParams"
            << "out:OwnerData"
            << ""
            << "42";
        // A nil element has to come out as a null value. answers() writes that as "<nil>", so it
        // cannot be mistaken for an empty text.
        QTest::newRow("nil result")
            << envelope("<AverbarCargaResponse xmlns=\"http://services.talus.test/\">"
                        "<AverbarCargaResult xsi:nil=\"true\"/></AverbarCargaResponse>")
            << QByteArray() << "ICargas"
            << "AverbarCarga"
            << "result"
            << ""
            << "<nil>";
        QTest::newRow("fault with detail")
            << envelope("<soap:Fault><faultcode>soap:Server</faultcode>"
                        "<faultstring>Carga não encontrada</faultstring>"
                        "<detail><codigo>404</codigo></detail></soap:Fault>")
            << QByteArray() << "ICargas"
            << "AverbarCarga"
            << "fault"
            << ""
            << "Carga não encontrada";
        // The envelope is SOAP 1.1, but the fault holds Code and Reason instead of faultcode and
        // faultstring. The expected string is the text of both, joined by a space.
        QTest::newRow("fault written in the other SOAP version's form")
            << envelope("<soap:Fault><soap:Code><soap:Value>soap:Server</soap:Value></soap:Code>"
                        "<soap:Reason><soap:Text>falhou</soap:Text></soap:Reason></soap:Fault>")
            << QByteArray() << "ICargas"
            << "AverbarCarga"
            << "fault"
            << ""
            << "soap:Server falhou";
        // bareEnvelope() is needed because envelope() would declare utf-8. The charset argument is
        // empty, so the declaration is the only sign of the encoding.
        QTest::newRow("Latin-1 by its declaration")
            << QByteArray(
                   "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
                   bareEnvelope("<r xmlns=\"urn:ATMWebSvr\"><return>Averba\xE7\xE3o</return></r>"))
            << QByteArray() << "ATMWebSvrPortType"
            << "averbaCTe"
            << "result"
            << ""
            << "Averbação";
        // With neither declaration nor header an XML parser assumes UTF-8, where E7 followed by E3
        // is not a valid sequence. The charset argument therefore has to reach the decoder.
        QTest::newRow("Latin-1 by the header alone")
            << bareEnvelope("<r xmlns=\"urn:ATMWebSvr\"><return>Averba\xE7\xE3o</return></r>")
            << QByteArray("ISO-8859-1") << "ATMWebSvrPortType"
            << "averbaCTe"
            << "result"
            << ""
            << "Averbação";
        // An empty body is a proper answer when the operation returns nothing. The same body is
        // malformed for AverbarCarga further down, so the operation's description decides.
        QTest::newRow("operation without result")
            << envelope("") << QByteArray() << "SiviraFullWebServiceSoap"
            << "GravarLog"
            << "result"
            << ""
            << "<nil>";

        // These rows share one operation that has a result, and leave path and expected empty
        // because the test returns before it uses them.
        const auto malformed = [](const char* name, const QByteArray& body) {
            QTest::newRow(name) << body << QByteArray() << "ICargas"
                                << "AverbarCarga"
                                << "malformed"
                                << ""
                                << "";
        };
        // The entity expands to no more than 8 × 3 = 24 characters, so size is no reason to refuse
        // it. The declaration itself has to be, and the kind is Malformed, not TooLarge.
        malformed("document type declaration",
                  "<?xml version=\"1.0\"?><!DOCTYPE lol [<!ENTITY lol \"lol\">"
                  "<!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>"
                  "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                  "<soap:Body>&lol2;</soap:Body></soap:Envelope>");
        // Well-formed, and it has a body; only the namespace of the envelope differs from the one
        // expected.
        malformed("SOAP 1.2 envelope",
                  "<env:Envelope xmlns:env=\"http://www.w3.org/2003/05/soap-envelope\">"
                  "<env:Body/></env:Envelope>");
        malformed("not XML", "<html><body>Service Unavailable</body>");
        // 180 bytes end inside the Envelope start tag, in the value of its third namespace
        // declaration, so the parser runs out of input before the first element is complete.
        malformed("truncated", envelope(averbar).left(180));
        malformed("not an envelope", "<AverbarCargaResponse/>");
        malformed("no body", "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/"
                             "envelope/\"><soap:Header/></soap:Envelope>");
        malformed("empty body where a result is due", envelope(""));
        malformed("no result in the answer",
                  envelope("<AverbarCargaResponse xmlns=\"http://services.talus.test/\"/>"));
        // The tags are balanced, so depth is the only fault: 200 elements below Envelope, Body,
        // the response and the result make 204 levels.
        malformed("nested deeper than the limit",
                  envelope("<AverbarCargaResponse><AverbarCargaResult>" +
                           QByteArray("<a>").repeated(200) + QByteArray("</a>").repeated(200) +
                           "</AverbarCargaResult></AverbarCargaResponse>"));
        malformed("reference to nothing",
                  envelope("<AverbarCargaResponse><AverbarCargaResult href=\"#9\"/>"
                           "</AverbarCargaResponse>"));
        // Element 1 contains a reference to itself, so following it would never end. The reader
        // has to notice that it is already inside the value.
        malformed("reference cycle",
                  envelope("<AverbarCargaResponse><AverbarCargaResult href=\"#1\"/>"
                           "</AverbarCargaResponse><x id=\"1\"><y href=\"#1\"/></x>"));
        // References of the form "#id" lead to elements of the same message; an absolute address
        // is refused.
        malformed("reference outside the message",
                  envelope("<AverbarCargaResponse><AverbarCargaResult href=\"http://x/y\"/>"
                           "</AverbarCargaResponse>"));
    }

    void answers()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, charset);
        QFETCH(QString, iface);
        QFETCH(QString, operation);
        QFETCH(QString, outcome);
        QFETCH(QString, path);
        QFETCH(QString, expected);
        // The fetched iface hides the member function here too.
        const soap::OperationInfo& op = *m_registry.interfaceInfo(iface)->operation(operation);
        soap::EnvelopeReader::Result result;
        try {
            // Reading stands alone in the try block, so an error from evaluating the result later
            // is not taken for a malformed answer.
            result = soap::EnvelopeReader::read(body, charset, op);
        } catch (const CallError& e) {
            QCOMPARE(e.kind(), CallError::Kind::Malformed);
            // If the row expected an answer, the failure shows the reader's message, which tells
            // why the body was refused.
            QVERIFY2(outcome == u"malformed", qPrintable(e.message()));
            return;
        }
        QVERIFY2(outcome != u"malformed", "a broken answer was read");
        // A fault is returned in the result and not thrown by the reader, so it is checked here
        // and not in the catch block.
        if (outcome == u"fault") {
            QVERIFY(result.fault);
            QCOMPARE(result.fault->string, expected);
            return;
        }
        QVERIFY(!result.fault);
        // mid(4) drops the prefix "out:", so "out:OwnerData" asks for OwnerData.
        const soap::Value v = outcome.startsWith(u"out:") ? result.response.out(outcome.mid(4))
                                                          : at(result.response.result, path);
        QCOMPARE(v.isNull() ? QStringLiteral("<nil>") : v.text(), expected);
    }

    // Answers a hostile server can send: each is refused with its kind of error, early.
    void hostileAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<CallError::Kind>("kind");

        // Ten references per value, nine levels deep: a billion values from about 1 KB.
        QByteArray levels;
        // Level 0 points ten times to level 1, and so on up to level 8, which points to l9.
        // Nothing points backwards, so a check for cycles alone would not stop it; the expansion
        // has to be counted.
        for (int level = 0; level < 9; ++level) {
            levels += "<v id=\"l" + QByteArray::number(level) + "\">";
            for (int i = 0; i < 10; ++i)
                levels += "<i href=\"#l" + QByteArray::number(level + 1) + "\"/>";
            levels += "</v>";
        }
        // The leaf ends the chain. Without it the last level's references would lead nowhere, and
        // the answer would be malformed instead of too large.
        levels += "<v id=\"l9\">x</v>";
        QTest::newRow("references that multiply")
            << envelope("<AverbarCargaResponse><AverbarCargaResult href=\"#l0\"/>"
                        "</AverbarCargaResponse>" +
                        levels)
            << CallError::Kind::TooLarge;
        // Four bytes per element make 400,000 bytes, less than the 720,000 accepted in
        // largeButHonestAnswers(), but with 100,000 elements against 60,000. The number of
        // elements counts, not the bytes alone.
        QTest::newRow("a flood of empty elements")
            << envelope("<AverbarCargaResponse><AverbarCargaResult>" +
                        QByteArray("<a/>").repeated(100000) +
                        "</AverbarCargaResult></AverbarCargaResponse>")
            << CallError::Kind::TooLarge;
        QByteArray crowded = "<AverbarCargaResponse><AverbarCargaResult";
        // The names differ, a0 to a299, because a repeated attribute would break well-formedness
        // and the row would pass for the wrong reason.
        for (int i = 0; i < 300; ++i)
            crowded += " a" + QByteArray::number(i) + "=\"1\"";
        crowded += "/></AverbarCargaResponse>";
        QTest::newRow("an element with too many attributes")
            << envelope(crowded) << CallError::Kind::Malformed;
    }

    void hostileAnswers()
    {
        QFETCH(QByteArray, body);
        QFETCH(CallError::Kind, kind);
        // One operation serves the whole table, since the refusal depends on the body and not on
        // what is called.
        const soap::OperationInfo& op = *iface("ICargas").operation(QStringLiteral("AverbarCarga"));
        try {
            soap::EnvelopeReader::read(body, {}, op);
            QFAIL("a hostile answer was read");
        } catch (const CallError& e) {
            QCOMPARE(e.kind(), kind);
        }
    }

    // What a legitimate answer may hold is not refused: a compact array at the limit's
    // density, and a value referenced a few times.
    void largeButHonestAnswers()
    {
        const soap::OperationInfo& op = *iface("ICargas").operation(QStringLiteral("AverbarCarga"));
        // Twelve bytes per element, three times the length of those in the refused flood.
        const QByteArray items = QByteArray("<int>1</int>").repeated(60000);
        const soap::EnvelopeReader::Result r = soap::EnvelopeReader::read(
            envelope("<AverbarCargaResponse><AverbarCargaResult>" + items +
                     "</AverbarCargaResult></AverbarCargaResponse>"),
            {}, op);
        QCOMPARE(r.response.result.childCount(), 60000);
        // The items are found twice: under the result and, through the response's first child, in
        // the whole message. A reader that moved them from one to the other would fail here.
        QCOMPARE(r.response.message.child(0).childCount(), 60000);

        const soap::EnvelopeReader::Result shared = soap::EnvelopeReader::read(
            envelope("<AverbarCargaResponse><AverbarCargaResult><a href=\"#1\"/><b href=\"#1\"/>"
                     "</AverbarCargaResult></AverbarCargaResponse><x id=\"1\"><y>7</y></x>"),
            {}, op);
        // Looks through b, the second reference to the same element. If the first use took the
        // value away, a would be filled and b empty.
        QCOMPARE(shared.response.result.field(u"b").field(u"y").text(), QStringLiteral("7"));
    }

    // Reading stops at the call's deadline, wherever it is.
    void readingEndsAtTheDeadline()
    {
        const soap::OperationInfo& op = *iface("ICargas").operation(QStringLiteral("AverbarCarga"));
        // The body is sound and of modest size, so the deadline is the only reason left to stop.
        const QByteArray body = envelope("<AverbarCargaResponse><AverbarCargaResult>" +
                                         QByteArray("<a>1</a>").repeated(2000) +
                                         "</AverbarCargaResult></AverbarCargaResponse>");
        try {
            // A timer of 0 ms has already expired when reading starts, so the outcome does not
            // depend on the machine's speed.
            soap::EnvelopeReader::read(body, {}, op, QDeadlineTimer(0));
            QFAIL("read past the deadline");
        } catch (const CallError& e) {
            QCOMPARE(e.kind(), CallError::Kind::Timeout);
        }
    }

    // A namespace configured with a line break would add lines to the request's head.
    void lineBreakInTheSoapActionIsRefused()
    {
        // Works on a copy of the hosts and its own registry, so the broken namespace does not
        // reach the other tests.
        services::ServiceHosts hosts = tests::exampleHosts();
        hosts.defaultNamespace = QStringLiteral("http://services.talus.test/\r\nX-Injected: 1\r\n");
        soap::Registry registry;
        // Outside the try block: registering has to succeed, and the refusal is expected from the
        // call.
        services::registerServices(registry, hosts);
        soap::Client client(registry);
        try {
            // The refusal is due before anything is sent, so no server has to listen at this
            // address.
            client.call(u"ICargas", QUrl(QStringLiteral("http://127.0.0.1:9/")), u"AverbarCarga",
                        {});
            QFAIL("a request with a broken head was sent");
        } catch (const CallError& e) {
            QCOMPARE(e.kind(), CallError::Kind::NotConfigured);
        }
    }

    // Covers the parts of a fault that the table of answers leaves unchecked: code, actor and
    // detail. The detail is reduced to the texts of its elements joined by a space, so codigo and
    // texto give "17 CNPJ inválido" and their names are lost.
    void faultDetail()
    {
        const QByteArray body = envelope("<soap:Fault><faultcode>soap:Client</faultcode>"
                                         "<faultstring>x</faultstring><faultactor>gw</faultactor>"
                                         "<detail><erro><codigo>17</codigo><texto>CNPJ inválido"
                                         "</texto></erro></detail></soap:Fault>");
        const auto result =
            soap::EnvelopeReader::read(body, {}, *iface("ICargas").operation(u"AverbarCarga"));
        QVERIFY(result.fault);
        QCOMPARE(result.fault->code, QStringLiteral("soap:Client"));
        QCOMPARE(result.fault->actor, QStringLiteral("gw"));
        QCOMPARE(result.fault->detail, QStringLiteral("17 CNPJ inválido"));
    }

    // An empty canonical column means that the text must be rejected; the others give the one
    // spelling written back.
    void decimals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("canonical");
        QTest::newRow("trailing zeros") << "1234.50"
                                        << "1234.5";
        QTest::newRow("leading zeros") << "00012.3400"
                                       << "12.34";
        // Zero has a single form, so the sign goes together with the zeros.
        QTest::newRow("negative zero") << "-0.00"
                                       << "0";
        QTest::newRow("plus sign") << "+7"
                                   << "7";
        QTest::newRow("no whole part") << ".5"
                                       << "0.5";
        QTest::newRow("negative") << "-15320.75"
                                  << "-15320.75";
        // XML Schema's decimal has no exponent, so this is refused although many number parsers
        // would read it as 1000.
        QTest::newRow("exponent") << "1e3"
                                  << "";
        QTest::newRow("comma") << "1,5"
                               << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("sign alone") << "-"
                                    << "";
    }

    void decimals()
    {
        QFETCH(QString, text);
        QFETCH(QString, canonical);
        const soap::Decimal d = soap::Decimal::fromString(text);
        // One column answers both questions: validity must agree with it being filled, and an
        // invalid number has to turn into an empty text.
        QCOMPARE(d.isValid(), !canonical.isEmpty());
        QCOMPARE(d.toString(), canonical);
    }

    void unreadableValues_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer with letters") << "int"
                                              << "12a";
        // The digits are fine, but the value is beyond 2147483647, the largest qint32. It must be
        // refused, not wrapped or clipped.
        QTest::newRow("integer out of range") << "int"
                                              << "99999999999";
        QTest::newRow("boolean in words") << "boolean"
                                          << "yes";
        QTest::newRow("unknown enumeration value") << "enum"
                                                   << "Definitivamente";
        QTest::newRow("date in local form") << "dateTime"
                                            << "31/12/2026";
        // Qt's base64 decoding skips characters outside the alphabet by default and would give an
        // empty array here; the conversion has to be stricter.
        QTest::newRow("broken base64") << "bytes"
                                       << "***";
        QTest::newRow("decimal with comma") << "decimal"
                                            << "1,5";
    }

    void unreadableValues()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        const soap::Value v = soap::Value::scalar(text);
        try {
            // The target type is a template argument, fixed at compile time, so the row's type
            // name selects a call. A name not listed falls through to Decimal, so a new type needs
            // its own branch.
            if (type == u"int")
                soap::fromValue<qint32>(v);
            else if (type == u"boolean")
                soap::fromValue<bool>(v);
            else if (type == u"enum")
                soap::fromValue<services::WSCargas::FormaAverbacaoCTE>(v);
            else if (type == u"dateTime")
                soap::fromValue<QDateTime>(v);
            else if (type == u"bytes")
                soap::fromValue<QByteArray>(v);
            else
                soap::fromValue<soap::Decimal>(v);
            QFAIL("the value was read");
        } catch (const CallError& e) {
            QCOMPARE(e.kind(), CallError::Kind::Malformed);
        }
    }

    // A typed record survives the trip to the wire's values and back, open parts included.
    void typedRoundTrip()
    {
        services::WSNFe::Protocolos4 p;
        // Destinatario has no member for this field; its open content carries the name and value,
        // which must survive as well.
        p.Destinatario.content.append(QStringLiteral("RazaoSocial"),
                                      soap::Value::scalar(QStringLiteral("Araçá")));
        p.RastreamentoPedido = QStringLiteral("R-1");
        p.protocoloIntegracaoCarga = 4711;
        p.protocoloIntegracaoPedido = -3;
        const auto back = soap::fromValue<services::WSNFe::Protocolos4>(soap::toValue(p));
        QCOMPARE(back.Destinatario.content.field(u"RazaoSocial").text(), QStringLiteral("Araçá"));
        QCOMPARE(back.RastreamentoPedido, p.RastreamentoPedido);
        QCOMPARE(back.protocoloIntegracaoCarga, 4711);
        QCOMPARE(back.protocoloIntegracaoPedido, -3);

        // The 250 ms are there on purpose: a conversion that wrote whole seconds would lose them
        // and fail the comparison.
        const QDateTime when(QDate(2026, 12, 15), QTime(10, 30, 5, 250), Qt::UTC);
        QCOMPARE(soap::fromValue<QDateTime>(soap::toValue(when)), when);
        // The length is given because the first byte is zero, where a C string would end. Two
        // bytes and the six of the tag make 8; the ninth is the literal's closing zero, so the
        // array has a zero at both ends.
        const QByteArray bytes("\x00\xFF<NFe/>", 9);
        QCOMPARE(soap::fromValue<QByteArray>(soap::toValue(bytes)), bytes);
        QCOMPARE(soap::fromValue<services::WSCargas::StatusMDFe>(
                     soap::toValue(services::WSCargas::StatusMDFe::Rejeicao)),
                 services::WSCargas::StatusMDFe::Rejeicao);
    }
};

// Provides a main() with a QCoreApplication and no GUI, so the tests run without a display. The
// .moc include after it is required because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestSoapEnvelope)
#include "tst_soap_envelope.moc"
