// The registration of the service interfaces: operations in order, signatures, the
// registration rows, and registerAll with its configuration.

#include "services/Services.h"

#include "soap/Client.h"

#include "TestHosts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace talus;
using soap::BindingStyle;
using soap::OperationInfo;
using soap::ParameterMode;

namespace {

// Prefix of the data contract namespaces under the example hosts. It ends in a slash, so the
// expected values append the rest directly.
const QString contracts = QStringLiteral("http://contracts.talus.test/2004/07/");
// Namespace shared by the interfaces that use the default host; the same text also begins their
// SOAP actions.
const QString service = QStringLiteral("http://services.talus.test/");

// "name:type" per parameter, "inout "/"out " before the others' modes.
QString signature(const OperationInfo& op)
{
    // Turns a whole parameter list into one string, so that a single comparison covers names,
    // types, modes and order, and a mismatch prints both lists in full.
    QStringList parts;
    for (const soap::ParameterInfo& p : op.parameters) {
        // An input parameter gets no prefix. For example, AS_GetParams gives "ProviderName:string,
        // inout OwnerData:anyType".
        QString mode = p.mode == ParameterMode::InOut ? QStringLiteral("inout ")
                       : p.mode == ParameterMode::Out ? QStringLiteral("out ")
                                                      : QString();
        parts.append(mode + p.name + u':' + p.typeName);
    }
    // No parameters give an empty string, which is what the rows for such operations expect.
    return parts.join(QStringLiteral(", "));
}

// Builds the expected text for operations whose parameters are all strings: "usuario" and "senha"
// become "usuario:string, senha:string". The separator has to match the one in signature().
QString strings(const QStringList& names)
{
    QStringList parts;
    for (const QString& n : names)
        parts.append(n + QStringLiteral(":string"));
    return parts.join(QStringLiteral(", "));
}

} // namespace

// The tests read a registry that is filled once and not changed afterwards, so they do not depend
// on their order. registerAllFromConfiguration() is the exception: it works on the global registry
// and the process environment.
class TestSoapRegistry : public QObject
{
    Q_OBJECT

    soap::Registry m_registry;

    // Gives null for an unknown interface instead of failing, so callers check the pointer before
    // they use it. It points into the registry, which remains the owner.
    const OperationInfo* op(const QString& iface, const QString& name)
    {
        const soap::InterfaceInfo* i = m_registry.interfaceInfo(iface);
        return i ? i->operation(name) : nullptr;
    }

private slots:
    // The fixed example hosts keep the expected namespaces independent of how the machine is
    // configured.
    void initTestCase() { services::registerServices(m_registry, tests::exampleHosts()); }

    void operationCounts_data()
    {
        QTest::addColumn<QString>("iface");
        QTest::addColumn<int>("count");
        // Adding or removing an operation means changing its number here and its name in
        // fixtures/operations.txt, which operationNames() compares.
        const QList<std::pair<const char*, int>> rows = {
            {"ICargas", 101},
            {"INFe", 34},
            {"ICTe", 42},
            {"IMDFe", 11},
            {"SiviraFullWebServiceSoap", 27},
            {"SiviraFullWebServiceHttpGet", 11},
            {"SiviraFullWebServiceHttpPost", 11},
            {"ISDMCep", 9},
            {"ISDM", 9},
            {"InvoiceCareServicesSoap", 2},
            {"WSTransacional", 1},
            {"ATMWebSvrPortType", 7},
            {"VisiLog_Rotas_PRO_WSSoap", 3},
            {"LeitorCarnesWS", 1},
        };
        for (const auto& [name, count] : rows)
            QTest::newRow(name) << QString::fromLatin1(name) << count;
    }

    void operationCounts()
    {
        QFETCH(QString, iface);
        QFETCH(int, count);
        const soap::InterfaceInfo* info = m_registry.interfaceInfo(iface);
        // Stops before the pointer is used if the interface is not registered.
        QVERIFY(info);
        QCOMPARE(info->operations.size(), count);
    }

    // The three SiviraFullWebService interfaces share the unit WSIntegracaoRavex, and each of the
    // others has its own: 14 less 2 makes 12.
    void fourteenInterfacesInTwelveUnits()
    {
        QCOMPARE(m_registry.interfaces().size(), 14);
        QSet<QString> units;
        // The set drops repeated names, so its size is the number of different units.
        for (const soap::InterfaceInfo* i : m_registry.interfaces())
            units.insert(i->unit);
        QCOMPARE(units.size(), 12);
    }

    void operationNames_data()
    {
        QTest::addColumn<QString>("iface");
        QTest::addColumn<QStringList>("names");
        // The source directory is compiled in as a string literal, so the test finds the file
        // whatever directory it is run from.
        QFile file(QStringLiteral(TALUS_SOURCE_DIR "/tests/soap/fixtures/operations.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        int rows = 0;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            // Blank lines and lines that begin with # are passed over and do not count as rows.
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            // The interface name stands before the first colon and its operations after it,
            // separated by spaces. Skipping empty parts absorbs the space after the colon and any
            // doubled ones.
            const qsizetype colon = line.indexOf(u':');
            const QString iface = line.left(colon);
            QTest::newRow(qPrintable(iface))
                << iface << line.mid(colon + 1).split(u' ', Qt::SkipEmptyParts);
            ++rows;
        }
        // Without this count, a shortened fixture would simply produce fewer rows and the
        // interfaces left out would go untested.
        QCOMPARE(rows, 14);
    }

    void operationNames()
    {
        QFETCH(QString, iface);
        QFETCH(QStringList, names);
        const soap::InterfaceInfo* info = m_registry.interfaceInfo(iface);
        QVERIFY(info);
        // Comparing the two lists as a whole catches a missing, an extra and a misplaced operation
        // alike.
        QStringList registered;
        for (const OperationInfo& o : info->operations)
            registered.append(o.name);
        QCOMPARE(registered, names);
    }

    // One row per interface, with a single operation as the sample for building the SOAP action.
    void registrationRow_data()
    {
        QTest::addColumn<QString>("iface");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("ns");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("style");
        QTest::addColumn<QString>("encoding");
        // The style travels as an int because BindingStyle is not declared as a meta-type in this
        // test.
        const int doc = int(BindingStyle::Document);
        const int rpc = int(BindingStyle::Rpc);
        // Serves both as the namespace and, with a slash and the operation's name added, as the
        // action.
        const QString ravex = QStringLiteral("http://ravex.talus.test/sivirafull/Service.asmx");
        // The name is used for the row and for its first column. Returning the row by reference
        // lets the caller go on adding the other columns.
        auto row = [](const char* name) -> QTestData& {
            return QTest::newRow(name) << QString::fromLatin1(name);
        };
        // In this family the action holds the interface's name between the namespace and the
        // operation.
        row("ICargas") << "WSCargas" << service << "AverbarCarga"
                       << "http://services.talus.test/ICargas/AverbarCarga" << doc << "utf-8";
        row("INFe") << "WSNFe" << service << "EnviarImagemCanhoto"
                    << "http://services.talus.test/INFe/EnviarImagemCanhoto" << doc << "utf-8";
        row("ICTe") << "WSCTe" << service << "QuitarTituloCTe"
                    << "http://services.talus.test/ICTe/QuitarTituloCTe" << doc << "utf-8";
        row("IMDFe") << "WSMDFe" << service << "BuscarMDFes"
                     << "http://services.talus.test/IMDFe/BuscarMDFes" << doc << "utf-8";
        // Here the action is the namespace followed directly by the operation, without the
        // interface's name.
        row("InvoiceCareServicesSoap")
            << "InvoiceCareServices1" << service << "ObterDadosNFe"
            << "http://services.talus.test/ObterDadosNFe" << doc << "utf-8";
        row("VisiLog_Rotas_PRO_WSSoap")
            << "U_RoterizacaoVisilogWS" << service << "getRotasPer"
            << "http://services.talus.test/getRotasPer" << doc << "utf-8";
        row("SiviraFullWebServiceSoap") << "WSIntegracaoRavex" << ravex << "Autenticar"
                                        << ravex + QStringLiteral("/Autenticar") << doc << "utf-8";
        // The HTTP GET and POST variants of this service have no SOAP action and are registered
        // with the Rpc style, unlike the SOAP variant above.
        row("SiviraFullWebServiceHttpGet") << "WSIntegracaoRavex" << ravex << "Autenticar"
                                           << "" << rpc << "utf-8";
        row("SiviraFullWebServiceHttpPost") << "WSIntegracaoRavex" << ravex << "Autenticar"
                                            << "" << rpc << "utf-8";
        // The encoding is compared as text, so its upper case matters: this interface differs from
        // the "utf-8" of the others.
        row("LeitorCarnesWS") << "WSIntegracaoSafeTrace"
                              << "http://safetrace.talus.test/"
                              << "xml"
                              << "" << doc << "UTF-8";
        // Both the action and the encoding are registered as empty strings.
        row("WSTransacional") << "WS_PamCard"
                              << "http://pamcard.talus.test"
                              << "execute"
                              << "" << doc << "";
        // For these services a # joins the namespace and the operation, where the earlier rows use
        // a slash.
        row("ISDMCep") << "WS_CEP"
                       << "urn:U_SDM-ISDMCep"
                       << "ConsultaCep"
                       << "urn:U_SDM-ISDMCep#ConsultaCep" << rpc << "utf-8";
        row("ISDM") << "WS_MDE"
                    << "urn:U_SDM-ISDM"
                    << "XmlArmazenado"
                    << "urn:U_SDM-ISDM#XmlArmazenado" << rpc << "utf-8";
        // Unlike the other rows this one has ISO-8859-1 as its encoding.
        row("ATMWebSvrPortType") << "U_AverbacaoSeguroATM"
                                 << "urn:ATMWebSvr"
                                 << "averbaNFe20"
                                 << "urn:ATMWebSvr#averbaNFe20" << rpc << "ISO-8859-1";
    }

    void registrationRow()
    {
        QFETCH(QString, iface);
        QFETCH(QString, unit);
        QFETCH(QString, ns);
        QFETCH(QString, operation);
        QFETCH(QString, action);
        QFETCH(int, style);
        QFETCH(QString, encoding);
        const soap::InterfaceInfo* info = m_registry.interfaceInfo(iface);
        QVERIFY(info);
        QCOMPARE(info->unit, unit);
        QCOMPARE(info->xmlNamespace, ns);
        // Makes sure that the sample operation exists, so that the action compared next belongs to
        // a registered one.
        QVERIFY(info->operation(operation));
        QCOMPARE(info->soapAction(operation), action);
        // Converts the enumerator the same way as the data function did.
        QCOMPARE(int(info->style), style);
        QCOMPARE(info->encoding, encoding);
    }

    void operationNameActions_data()
    {
        QTest::addColumn<QString>("iface");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("ISDMCep") << "ISDMCep"
                                 << "urn:U_SDM-ISDMCep#%operationName%";
        QTest::newRow("ISDM") << "ISDM"
                              << "urn:U_SDM-ISDM#%operationName%";
        QTest::newRow("ATMWebSvrPortType") << "ATMWebSvrPortType"
                                           << "urn:ATMWebSvr#%operationName%";
    }

    // The placeholder is registered as such and filled with each operation's name.
    void operationNameActions()
    {
        QFETCH(QString, iface);
        QFETCH(QString, pattern);
        const soap::InterfaceInfo* info = m_registry.interfaceInfo(iface);
        QVERIFY(info);
        QCOMPARE(info->soapActionPattern, pattern);
        // Takes the text up to the first percent sign, such as "urn:U_SDM-ISDMCep#"; adding
        // ConsultaCep then gives the complete action.
        const QString prefix = pattern.left(pattern.indexOf(u'%'));
        // Goes through all operations of the interface, where registrationRow() samples a single
        // one.
        for (const OperationInfo& o : info->operations)
            QCOMPARE(info->soapAction(o.name), prefix + o.name);
    }

    // The expected strings are in the form that signature() produces, so a space or a capital
    // letter out of place fails the row. An empty result means that the operation returns nothing.
    void tellingSignatures_data()
    {
        QTest::addColumn<QString>("iface");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("parameters");
        QTest::addColumn<QString>("result");
        // The operations of the Sivira interfaces begin with these two parameters, so their rows
        // add just what follows.
        const QString login = QStringLiteral("Login:string, Senha:string");
        // Names the row "interface.operation", because the same operation name occurs in several
        // interfaces, and fills the first two columns.
        auto row = [](const char* iface, const char* op) -> QTestData& {
            return QTest::newRow(qPrintable(
                       QStringLiteral("%1.%2").arg(QLatin1String(iface), QLatin1String(op))))
                   << QString::fromLatin1(iface) << QString::fromLatin1(op);
        };
        // The digit at the end of a type name is part of it: Retorno2 and Retorno, both used
        // below, are different types.
        row("ICargas", "AdicionarCarga") << "cargaIntegracao:CargaIntegracao2"
                                         << "RetornoOfProtocolosVQbIXuKl2";
        row("ICargas", "BuscarCargasPendentesIntegracao")
            << "inicio:int, limite:int, codigoIntegracaoTipoOperacao:string, "
               "codigoIntegracaoFilial:string"
            << "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2";
        // The names have to match letter for letter, numeroOrgemServico included.
        row("ICargas", "AverbarCarga")
            << "protocoloIntegracaoCarga:int, codigoBooking:int, numeroBooking:string, "
               "codigoOrdemServico:int, numeroOrgemServico:string, forma:FormaAverbacaoCTE, "
               "novoValorMercadoria:decimal"
            << "RetornoOfboolean2";
        row("ICargas", "SolicitarCancelamentoDaCarga")
            << "protocoloIntegracaoCarga:int, motivoDoCancelamento:string, "
               "usuarioERPSolicitouCancelamento:string"
            << "RetornoOfRetornoSolicitacaoCancelamentoTRAZTvlX2";
        row("INFe", "IntegrarNotasFiscais")
            << "protocolo:Protocolos4, TokensXMLNotasFiscais:ArrayOfTokenNF"
            << "RetornoOfboolean2";
        // A byte stream is a single parameter of type StreamBody.
        row("INFe", "EnviarArquivoXMLNFe") << "arquivo:StreamBody"
                                           << "RetornoOfstring2";
        row("INFe", "EnviarImagemCanhoto")
            << "latitude:string, longitude:string, usuario:int, canhoto:int, tokenImagem:string, "
               "dataEntregaNotaCliente:dateTime, chaveNFe:string, numeroNota:int, serieNota:int, "
               "cnpjCpfEmissor:string"
            << "RetornoOfboolean2";
        row("ICTe", "BuscarCTesPorPeriodo")
            << "dataInicial:string, dataFinal:string, tipoDocumentoRetorno:TipoDocumentoRetorno, "
               "inicio:int, limite:int, codigoTipoOperacao:string, situacao:string"
            << "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2";
        row("ICTe", "QuitarTituloCTe") << "codigoTitulo:int, dataPagamento:string, "
                                          "observacao:string, valorAcrescimo:decimal, "
                                          "valorDesconto:decimal"
                                       << "RetornoOfboolean2";
        row("IMDFe", "AtualizarSituacaoMDFeAquaviario")
            << "chaveMDFe:string, statusMDFe:StatusMDFe, protocolo:string, dataEvento:dateTime, "
               "mensagemRetornoSefaz:string, motivo:string"
            << "RetornoOfboolean2";
        row("SiviraFullWebServiceSoap", "sgrAdicionarProgramacao")
            << login +
                   QStringLiteral(", CNPJUnidade:string, IdUnidade:int, programacao:programacao")
            << "sgrAdicionarProgramacaoResult";
        // Compare the HTTP GET row for the same operation further down: IdUnidade is an int here
        // and a string there, and the result types differ in their final digit.
        row("SiviraFullWebServiceSoap", "sgrCancelaProgramacao")
            << login +
                   QStringLiteral(
                       ", CNPJUnidade:string, IdUnidade:int, cdProgramacao:string, "
                       "cdMotivoCancelaProg:string, dsDetalhamentoCancela:string, dsEmail:string")
            << "sgrCancelaProgramacaoResult2";
        row("SiviraFullWebServiceSoap", "Autenticar") << login << "Retorno2";
        row("SiviraFullWebServiceSoap", "ImportarViagem")
            << login + QStringLiteral(", Viagem:Viagem") << "Retorno2";
        // GravarLog returns nothing, which tellingSignatures() also checks through the empty
        // result name.
        row("SiviraFullWebServiceSoap", "GravarLog")
            << login + QStringLiteral(", Texto:string, Arquivo:string") << "";
        row("SiviraFullWebServiceSoap", "ConsultaIndicadores")
            << login +
                   QStringLiteral(", IdUnidade:int, TipoRetorno:string, CNPJTransportadora:string, "
                                  "InicioPeriodo:dateTime, FimPeriodo:dateTime")
            << "ArrayOfIndicadores";
        row("SiviraFullWebServiceSoap", "RetornarAnomalias")
            << login +
                   QStringLiteral(
                       ", CNPJEmissor:string, viagemFechadas:boolean, viagensCanceladas:boolean, "
                       "periodoHoras:int")
            << "ArrayOfAnomalia2";
        row("SiviraFullWebServiceSoap", "RetornarStatusVeiculo")
            << login + QStringLiteral(", Placa:string") << "StatusVeiculo2";
        row("SiviraFullWebServiceHttpGet", "sgrCancelaProgramacao")
            << login +
                   QStringLiteral(
                       ", CNPJUnidade:string, IdUnidade:string, cdProgramacao:string, "
                       "cdMotivoCancelaProg:string, dsDetalhamentoCancela:string, dsEmail:string")
            << "sgrCancelaProgramacaoResult";
        // The two flags and the number of hours are boolean and int in the SOAP variant but plain
        // strings here.
        row("SiviraFullWebServiceHttpGet", "RetornarAnomalias")
            << login + QStringLiteral(
                           ", CNPJEmissor:string, viagemFechadas:string, viagensCanceladas:string, "
                           "periodoHoras:string")
            << "ArrayOfAnomalia";
        row("SiviraFullWebServiceHttpPost", "Autenticar") << login << "Retorno";
        row("SiviraFullWebServiceHttpPost", "RetornarStatusVeiculo")
            << login + QStringLiteral(", Placa:string") << "StatusVeiculo";
        row("SiviraFullWebServiceHttpPost", "GravarLog")
            << login + QStringLiteral(", Texto:string, Arquivo:string") << "";
        // Both interfaces have the same seven AS_ operations. With the two that each adds further
        // down, they reach the 9 of operationCounts_data().
        for (const char* iface : {"ISDMCep", "ISDM"}) {
            // The one signature among these that mixes input, inout and out parameters with a
            // return value.
            row(iface, "AS_ApplyUpdates") << "ProviderName:string, Delta:anyType, MaxErrors:int, "
                                             "inout OwnerData:anyType, out ErrorCount:int"
                                          << "anyType";
            row(iface, "AS_GetRecords")
                << "ProviderName:string, Count:int, Options:int, CommandText:string, "
                   "inout Params:anyType, inout OwnerData:anyType, out RecsOut:int"
                << "anyType";
            row(iface, "AS_DataRequest") << "ProviderName:string, Data:anyType"
                                         << "anyType";
            // No parameters at all, so signature() must return an empty string.
            row(iface, "AS_GetProviderNames") << ""
                                              << "anyType";
            row(iface, "AS_GetParams") << "ProviderName:string, inout OwnerData:anyType"
                                       << "anyType";
            row(iface, "AS_RowRequest") << "ProviderName:string, Row:anyType, RequestType:int, "
                                           "inout OwnerData:anyType"
                                        << "anyType";
            // There is no return value; what the server gives back comes through the two inout
            // parameters.
            row(iface, "AS_Execute") << "ProviderName:string, CommandText:string, "
                                        "inout Params:anyType, inout OwnerData:anyType"
                                     << "";
        }
        row("ISDMCep", "ConsultaCep") << "pHashAut:string, cep:string, pInfo:string"
                                      << "CepStructArray";
        row("ISDMCep", "ConsultaEndereco") << "pHashAut:string, endereco:string, bairro:string, "
                                              "nome_munic:string, uf:string, limit:int, "
                                              "pInfo:string"
                                           << "CepStructArray";
        // A result that is a simple number type, where the operation beside it returns an array of
        // records.
        row("ISDM", "XmlArmazenado") << "grupo:string, chave:string"
                                     << "unsignedByte";
        row("ISDM", "ConsultaNotasDestinadas") << "grupo:string, cnpj:string, datainicial:string, "
                                                  "datafinal:string, limit:int, customwhere:string"
                                               << "NFeStructArray";
        row("InvoiceCareServicesSoap", "ObterDadosNFe")
            << "userName:string, Password:string, chaveNFe:string"
            << "string";
        row("InvoiceCareServicesSoap", "ObterListagemNFe")
            << "userName:string, Password:string, tipoNfe:int, PeriodoMesAno:string"
            << "string";
        // A single record goes in and a single record comes out; arg0 is the parameter's
        // registered name.
        row("WSTransacional", "execute") << "arg0:requestTO"
                                         << "responseTO";
        row("VisiLog_Rotas_PRO_WSSoap", "getRotas")
            << "SeacAut:string, Lote:string, status:string, codRota:string, date:string"
            << "string";
        row("VisiLog_Rotas_PRO_WSSoap", "deletePedidosLote")
            << "SeacAut:string, Lote:string, Justificativa:string"
            << "string";
        row("VisiLog_Rotas_PRO_WSSoap", "getRotasPer")
            << "SeacAut:string, Lote:string, status:string, codRota:string, dateI:string, "
               "dateF:string"
            << "string";
        row("LeitorCarnesWS", "xml") << "xml:string, codigoEmpresa:string, senha:string"
                                     << "string";
        // These three credentials come first in every operation of this interface.
        const QStringList atm = {QStringLiteral("usuario"), QStringLiteral("senha"),
                                 QStringLiteral("codatm")};
        // The 20 variants have the same parameters as the plain ones, so each pair shares one
        // expectation.
        for (const char* o : {"averbaCTe", "averbaCTe20"})
            row("ATMWebSvrPortType", o)
                << strings(atm + QStringList{QStringLiteral("xmlCTe")}) << "string";
        for (const char* o : {"averbaNFe", "averbaNFe20"})
            row("ATMWebSvrPortType", o)
                << strings(atm + QStringList{QStringLiteral("xmlNFe")}) << "string";
        row("ATMWebSvrPortType", "listaErros") << strings(atm) << "string";
        // split() applies to the literal before the lists are joined, so the three credentials are
        // followed by seven more names, ten in all.
        row("ATMWebSvrPortType", "AddBackMail")
            << strings(atm + QStringLiteral("aplicacao assunto remetentes destinatarios corpo "
                                            "chave chaveresp")
                                 .split(u' '))
            << "string";
        // Adjacent literals are joined by the compiler, so each line but the last has to end in a
        // space; otherwise two names would merge into one.
        const QStringList averbaATM =
            QStringLiteral(
                "Serie Numero UFOrigem UFDestino Urbano TipoMercadoria ValorMercadoria Placa "
                "CodigoLiberacao CPFMotorista CNPJEmissor OCD IC RI TranspProprio DataEmissao "
                "TipoDocto TipoTransporte TipoMovimento TaxaRCFDC PercursoComplementar "
                "PercursoComplementarTransporte PercursoComplementarUFOrigem "
                "PercursoComplementarUFDestino RGMotorista Ramo Filial Rastreado Escolta "
                "Observacoes ValorContainner ValorAcessorios MeiosProprios DataEmbarque "
                "ValorFrete ValorDespesas ValorImpostos ValorLucrosEsperados ValorAvarias "
                "CodigoDaMercadoria HoraEmbarque CEPOrigem CEPDestino CNPJDDR MercadoriaNova "
                "TipoDeViagem")
                .split(u' ');
        // Catches a lost separator or a dropped name in the list above before it shows up as a
        // long, hard to read mismatch. With the credentials the operation has 49 parameters.
        QCOMPARE(averbaATM.size(), 46);
        row("ATMWebSvrPortType", "averbaATM") << strings(atm + averbaATM) << "string";
    }

    void tellingSignatures()
    {
        QFETCH(QString, iface);
        QFETCH(QString, operation);
        QFETCH(QString, parameters);
        QFETCH(QString, result);
        const OperationInfo* o = op(iface, operation);
        QVERIFY(o);
        // The flag says that the list of parameters is the whole list; without it a match would
        // not rule out further ones.
        QVERIFY(o->parametersComplete);
        QCOMPARE(signature(*o), parameters);
        QCOMPARE(o->resultType, result);
        // A result name and a result type must be present together or absent together: "Retorno2"
        // needs a name, and the empty type of GravarLog must have none.
        QCOMPARE(o->resultName.isEmpty(), result.isEmpty());
    }

    // Operations whose signature the declarations leave to the service's contract are
    // marked open, so that a call may pass their parameters by name.
    void openOperations()
    {
        QVERIFY(!op(QStringLiteral("ICargas"), QStringLiteral("GerarEncaixeRetira"))
                     ->parametersComplete);
        QVERIFY(
            !op(QStringLiteral("INFe"), QStringLiteral("VincularNotaFiscal"))->parametersComplete);
        // Checks the common beginning of all operations in the three variants, beyond those listed
        // in tellingSignatures_data().
        for (const char* iface : {"SiviraFullWebServiceSoap", "SiviraFullWebServiceHttpGet",
                                  "SiviraFullWebServiceHttpPost"}) {
            const soap::InterfaceInfo* info = m_registry.interfaceInfo(QString::fromLatin1(iface));
            for (const OperationInfo& o : info->operations) {
                // The count comes first, so that an operation with too few parameters is reported
                // by its name.
                QVERIFY2(o.parameters.size() >= 2, qPrintable(o.name));
                // "Login:string, Senha:string" is 26 characters long, so the rest of the signature
                // does not matter here.
                QCOMPARE(signature(o).left(26), QStringLiteral("Login:string, Senha:string"));
            }
        }
        // The GET and POST variants carry each value as text, so no other parameter type may
        // appear there, whatever the SOAP variant declares.
        for (const char* iface : {"SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
            for (const OperationInfo& o :
                 m_registry.interfaceInfo(QString::fromLatin1(iface))->operations) {
                for (const soap::ParameterInfo& p : o.parameters)
                    QCOMPARE(p.typeName, QStringLiteral("string"));
            }
        }
    }

    // These four interfaces follow one pattern for their results, so it can be checked for all
    // their operations without listing them.
    void transportResults_data()
    {
        QTest::addColumn<QString>("iface");
        for (const char* i : {"ICargas", "INFe", "ICTe", "IMDFe"})
            QTest::newRow(i) << QString::fromLatin1(i);
    }

    // Every operation answers "<operation>Result", a wrapper in the results namespace.
    void transportResults()
    {
        QFETCH(QString, iface);
        for (const OperationInfo& o : m_registry.interfaceInfo(iface)->operations) {
            // AverbarCarga, for instance, must answer AverbarCargaResult.
            QCOMPARE(o.resultName, o.name + QStringLiteral("Result"));
            QCOMPARE(o.resultNamespace, contracts + QStringLiteral("SGT.WebService"));
            // An operation may be registered without a known result type; the prefix is required
            // just of those that have one.
            if (!o.resultType.isEmpty())
                QVERIFY2(o.resultType.startsWith(u"RetornoOf"), qPrintable(o.resultType));
        }
    }

    // Covers interfaces whose results do not follow the rule of transportResults(). The last
    // column is the element name of the items, empty where the registration gives none.
    void otherResults_data()
    {
        QTest::addColumn<QString>("iface");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ns");
        QTest::addColumn<QString>("itemName");
        // The element name follows the "Result" pattern here too, but it lies in the service's own
        // namespace.
        QTest::newRow("ObterDadosNFe") << "InvoiceCareServicesSoap"
                                       << "ObterDadosNFe"
                                       << "ObterDadosNFeResult" << service << "";
        QTest::newRow("ObterListagemNFe") << "InvoiceCareServicesSoap"
                                          << "ObterListagemNFe"
                                          << "ObterListagemNFeResult" << service << "";
        // The answer element is called "return" and has no namespace, and the items inside it are
        // registered as "fields".
        QTest::newRow("execute") << "WSTransacional"
                                 << "execute"
                                 << "return"
                                 << ""
                                 << "fields";
        // This result is an array as well, CepStructArray, yet no item name is registered for it.
        QTest::newRow("ConsultaCep") << "ISDMCep"
                                     << "ConsultaCep"
                                     << "return"
                                     << ""
                                     << "";
    }

    void otherResults()
    {
        QFETCH(QString, iface);
        QFETCH(QString, operation);
        QFETCH(QString, name);
        QFETCH(QString, ns);
        QFETCH(QString, itemName);
        const OperationInfo* o = op(iface, operation);
        QVERIFY(o);
        QCOMPARE(o->resultName, name);
        QCOMPARE(o->resultNamespace, ns);
        QCOMPARE(o->resultItemName, itemName);
    }

    // Samples one parameter of each sort, since a record's or an enumeration's namespace comes
    // from its type and not from the service.
    void parameterNamespaces_data()
    {
        QTest::addColumn<QString>("iface");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("ns");
        QTest::addColumn<QString>("itemName");
        QTest::newRow("record") << "INFe"
                                << "IntegrarNotasFiscais"
                                << "protocolo"
                                << contracts +
                                       QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga")
                                << "";
        // An array also needs the name of the element that wraps each item, here TokenNF; the
        // other rows leave it empty.
        QTest::newRow("array of records")
            << "INFe"
            << "IntegrarNotasFiscais"
            << "TokensXMLNotasFiscais"
            << contracts + QStringLiteral("Dominio.ObjetosDeValor.Embarcador.NFe") << "TokenNF";
        // The stream lies in a message namespace that belongs to neither of the two common
        // prefixes.
        QTest::newRow("byte stream") << "INFe"
                                     << "EnviarArquivoXMLNFe"
                                     << "arquivo"
                                     << "http://message.talus.test/Message"
                                     << "";
        // Both enumeration rows expect the same namespace, although they come from different
        // interfaces.
        QTest::newRow("enumeration")
            << "ICargas"
            << "AverbarCarga"
            << "forma" << contracts + QStringLiteral("Dominio.Enumeradores") << "";
        QTest::newRow("enumeration of documents")
            << "ICTe"
            << "BuscarCTesPorPeriodo"
            << "tipoDocumentoRetorno" << contracts + QStringLiteral("Dominio.Enumeradores") << "";
        // A simple value has no type namespace of its own, so the field stays empty.
        QTest::newRow("plain value") << "ICargas"
                                     << "AverbarCarga"
                                     << "numeroBooking"
                                     << ""
                                     << "";
    }

    void parameterNamespaces()
    {
        QFETCH(QString, iface);
        QFETCH(QString, operation);
        QFETCH(QString, parameter);
        QFETCH(QString, ns);
        QFETCH(QString, itemName);
        const OperationInfo* o = op(iface, operation);
        QVERIFY(o);
        const soap::ParameterInfo* p = o->parameter(parameter);
        // Gives a clear failure if the parameter was renamed, instead of reading through a null
        // pointer.
        QVERIFY(p);
        QCOMPARE(p->xmlNamespace, ns);
        QCOMPARE(p->itemName, itemName);
    }

    // registerAll takes its hosts from the environment, then the settings file, builds in
    // none, and registers once however often it is called.
    void registerAllFromConfiguration()
    {
        // The settings go into a temporary directory that is removed with this object, so the
        // user's own configuration is neither read nor changed.
        QTemporaryDir config;
        QVERIFY(config.isValid());
        // Opening a file does not create the directory above it, so that has to exist first.
        QDir().mkpath(config.path() + QStringLiteral("/talus"));
        QFile file(config.path() + QStringLiteral("/talus/fluxocaixa.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Text));
        // DefaultNamespace is also set in the environment below, with another value, to show which
        // source wins; RavexHost stands in the file alone. The doubled backslash is one in the
        // file, where the settings format uses it to separate nested groups.
        file.write("[Services]\n"
                   "DefaultNamespace=http://from-file.talus.test/\n"
                   "RavexHost=http://ravex-file.talus.test/\n"
                   "Endpoints\\ICargas=http://127.0.0.1:9/ICargas\n");
        // Closing writes out the buffered text, which must be on disk before registerAll() reads
        // it.
        file.close();
        // The environment has to be complete before the first registerAll(), because a later call
        // registers nothing anew.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        qputenv("TALUS_SOAP_DEFAULT_NAMESPACE", "http://from-environment.talus.test");
        // Clears values that the machine may have set; otherwise the file's Ravex host would be
        // overridden and the PamCard interface would count as configured.
        qunsetenv("TALUS_SOAP_PAMCARD_NAMESPACE");
        qunsetenv("TALUS_SOAP_RAVEX_HOST");

        services::registerAll();
        services::registerAll();
        const soap::Registry& global = soap::Registry::global();
        // Still 14 interfaces after two calls, not 28.
        QCOMPARE(global.interfaces().size(), 14);
        const soap::InterfaceInfo* cargas = global.interfaceInfo(u"ICargas");
        // The environment's value has no final slash, and one is added before anything is appended
        // to it.
        QCOMPARE(cargas->xmlNamespace, QStringLiteral("http://from-environment.talus.test/"));
        QCOMPARE(cargas->soapAction(u"AverbarCarga"),
                 QStringLiteral("http://from-environment.talus.test/ICargas/AverbarCarga"));
        // Comes from the file, as the environment has no value for it. The file's address already
        // ends in a slash, and no second one may appear.
        QCOMPARE(global.interfaceInfo(u"SiviraFullWebServiceSoap")->xmlNamespace,
                 QStringLiteral("http://ravex-file.talus.test/sivirafull/Service.asmx"));
        QCOMPARE(services::configuredEndpoint(u"ICargas"),
                 QUrl(QStringLiteral("http://127.0.0.1:9/ICargas")));
        // An interface without a configured address gives an empty URL and not a guessed one.
        QVERIFY(services::configuredEndpoint(u"ICTe").isEmpty());

        // Not configured: registered all the same, but no call goes out.
        const soap::InterfaceInfo* pamCard = global.interfaceInfo(u"WSTransacional");
        QVERIFY(!pamCard->isConfigured());
        QCOMPARE(pamCard->operations.size(), 1);
        // Built without a registry argument, unlike the client of the loopback test, and still
        // expected to know the interfaces registered above.
        soap::Client client;
        try {
            client.call(u"WSTransacional", QUrl(QStringLiteral("http://127.0.0.1:9/")), u"execute");
            QFAIL("a call to an interface without namespace went out");
        } catch (const soap::CallError& e) {
            // The kind tells this apart from a Network error, which a real attempt to connect to
            // that address could produce.
            QCOMPARE(e.kind(), soap::CallError::Kind::NotConfigured);
        }
        // Takes the variables out again, so that nothing run later in this process picks up the
        // temporary values.
        qunsetenv("TALUS_SOAP_DEFAULT_NAMESPACE");
        qunsetenv("XDG_CONFIG_HOME");
    }
};

QTEST_GUILESS_MAIN(TestSoapRegistry)
#include "tst_soap_registry.moc"
