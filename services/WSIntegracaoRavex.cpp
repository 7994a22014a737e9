/*
 * Calls a trip and vehicle tracking web service and describes its bindings to a registry. A typed
 * method puts Login and Senha ahead of its own arguments, hands them to invoke with the operation
 * name and converts the response's result to a C++ type. registerUnit supplies the matching
 * descriptions: types first, then the SOAP interface, then the GET and POST interfaces, which are
 * derived from the SOAP signatures and those types. Operation and parameter names are plain
 * strings on both sides, so a rename has to be made in the method and in soapSignatures together.
 */
#include "services/WSIntegracaoRavex.h"

#include "services/Declarations.h"

namespace talus::services::WSIntegracaoRavex {

using namespace declare;
using soap::argument;
using soap::fromValue;

namespace {

// Types and interfaces are registered under this name, and asHttpOperation looks result types up
// under it. The uses have to agree, or the lookup misses and the HTTP operations keep the SOAP
// result types.
constexpr QLatin1String unit("WSIntegracaoRavex");

soap::Arguments credentials(const QString& Login, const QString& Senha)
{
    return {argument(u"Login", Login), argument(u"Senha", Senha)};
}

// Declaration counterpart of credentials: Login and Senha come first, then further in its given
// order. With no argument the result is just those two, which is the whole parameter list of
// Autenticar and the starting point for undeclared operations in withSignatures.
QList<ParameterInfo> withCredentials(const QList<ParameterInfo>& further = {})
{
    return QList<ParameterInfo>{in(QStringLiteral("Login"), String),
                                in(QStringLiteral("Senha"), String)} +
           further;
}

// Gives full signatures for the eight operations that have typed methods in
// SiviraFullWebServiceSoap. Names, order and types follow the arguments those methods pass:
// ConsultaIndicadores, for instance, declares Login, Senha, IdUnidade, TipoRetorno,
// CNPJTransportadora, InicioPeriodo and FimPeriodo, seven in all.
QList<OperationInfo> soapSignatures()
{
    const auto s = [](const char* name) { return in(QLatin1String(name), String); };
    // The result name follows the operation, so Autenticar gives AutenticarResult. It is separate
    // from the result type, which for Autenticar is Retorno2.
    const auto result = [](const QString& op) { return op + QStringLiteral("Result"); };
    const QString adicionar = QStringLiteral("sgrAdicionarProgramacao");
    const QString cancela = QStringLiteral("sgrCancelaProgramacao");
    const QString autenticar = QStringLiteral("Autenticar");
    const QString importar = QStringLiteral("ImportarViagem");
    const QString indicadores = QStringLiteral("ConsultaIndicadores");
    const QString anomalias = QStringLiteral("RetornarAnomalias");
    const QString status = QStringLiteral("RetornarStatusVeiculo");
    // GravarLog is the one entry with an empty result name and type, as its method returns void.
    return {
        operation(
            adicionar,
            withCredentials({s("CNPJUnidade"), in(QStringLiteral("IdUnidade"), Int),
                             in(QStringLiteral("programacao"), QStringLiteral("programacao"))}),
            result(adicionar), QStringLiteral("sgrAdicionarProgramacaoResult")),
        operation(cancela,
                  withCredentials({s("CNPJUnidade"), in(QStringLiteral("IdUnidade"), Int),
                                   s("cdProgramacao"), s("cdMotivoCancelaProg"),
                                   s("dsDetalhamentoCancela"), s("dsEmail")}),
                  result(cancela), QStringLiteral("sgrCancelaProgramacaoResult2")),
        operation(autenticar, withCredentials(), result(autenticar), QStringLiteral("Retorno2")),
        operation(importar,
                  withCredentials({in(QStringLiteral("Viagem"), QStringLiteral("Viagem"))}),
                  result(importar), QStringLiteral("Retorno2")),
        operation(QStringLiteral("GravarLog"), withCredentials({s("Texto"), s("Arquivo")}), {}, {}),
        operation(
            indicadores,
            withCredentials({in(QStringLiteral("IdUnidade"), Int), s("TipoRetorno"),
                             s("CNPJTransportadora"), in(QStringLiteral("InicioPeriodo"), DateTime),
                             in(QStringLiteral("FimPeriodo"), DateTime)}),
            result(indicadores), QStringLiteral("ArrayOfIndicadores"), {},
            QStringLiteral("Indicadores")),
        operation(anomalias,
                  withCredentials({s("CNPJEmissor"), in(QStringLiteral("viagemFechadas"), Boolean),
                                   in(QStringLiteral("viagensCanceladas"), Boolean),
                                   in(QStringLiteral("periodoHoras"), Int)}),
                  result(anomalias), QStringLiteral("ArrayOfAnomalia2"), {},
                  QStringLiteral("Anomalia")),
        operation(status, withCredentials({s("Placa")}), result(status),
                  QStringLiteral("StatusVeiculo2")),
    };
}

// Returns one operation per entry of names, in that order. names decides what is included: a
// declared signature whose name is not listed is dropped, and a listed name without one keeps the
// open form. Of the 27 SOAP names 8 get a declared signature and 19 stay open; of the 11 HTTP
// names the split is 5 and 6.
QList<OperationInfo> withSignatures(const QStringList& names, const QList<OperationInfo>& declared)
{
    QList<OperationInfo> out;
    for (const QString& name : names) {
        OperationInfo op = openOperation(name, withCredentials(), name + QStringLiteral("Result"));
        // There is no break after a match, so with two declarations of one name the later would
        // win. The comparison is exact, including case; a misspelt name leaves the operation open
        // without any error.
        for (const OperationInfo& d : declared) {
            if (d.name == name)
                op = d;
        }
        out.append(op);
    }
    return out;
}

// The HTTP bindings take every parameter as a string and answer the element class of
// the SOAP binding's result type.
OperationInfo asHttpOperation(const soap::Registry& r, OperationInfo op)
{
    // op is a copy, so rewriting it leaves the caller's description intact. In RetornarAnomalias
    // the Boolean viagemFechadas and the Int periodoHoras both end up as String.
    for (ParameterInfo& p : op.parameters) {
        p.typeName = String;
        p.xmlNamespace.clear();
    }
    // A result type that the registry does not know is left as it is, which is why registerUnit
    // must register the types before it calls this.
    if (const soap::TypeInfo* t = r.type(QString(unit), op.resultType)) {
        // Among the types sharing the XML name, picks the one derived directly from the SOAP
        // result class, so Retorno2 becomes Retorno. The test uses t->className rather than
        // op.resultType, so changing op inside the loop does not affect later candidates.
        for (const soap::TypeInfo* candidate : r.typesByXmlName(QString(unit), t->xmlName)) {
            if (candidate->baseClassName == t->className)
                op.resultType = candidate->className;
        }
    }
    return op;
}

soap::InterfaceInfo interfaceInfo(const QString& name, const QString& ns)
{
    soap::InterfaceInfo info;
    info.name = name;
    info.unit = unit;
    info.xmlNamespace = ns;
    info.encoding = QStringLiteral("utf-8");
    return info;
}

} // namespace

// The name handed to the base is the one registerUnit stores in InterfaceInfo::name, so the two
// must change together. The endpoint comes from the caller and is independent of the namespace
// built there.
SiviraFullWebServiceSoap::SiviraFullWebServiceSoap(soap::Client& client, const QUrl& endpoint)
    : soap::InvokableInterface(u"SiviraFullWebServiceSoap", client, endpoint)
{
}

SiviraFullWebServiceHttpGet::SiviraFullWebServiceHttpGet(soap::Client& client, const QUrl& endpoint)
    : soap::InvokableInterface(u"SiviraFullWebServiceHttpGet", client, endpoint)
{
}

SiviraFullWebServiceHttpPost::SiviraFullWebServiceHttpPost(soap::Client& client,
                                                           const QUrl& endpoint)
    : soap::InvokableInterface(u"SiviraFullWebServiceHttpPost", client, endpoint)
{
}

sgrAdicionarProgramacaoResult
SiviraFullWebServiceSoap::sgrAdicionarProgramacao(const QString& Login, const QString& Senha,
                                                  const QString& CNPJUnidade, qint32 IdUnidade,
                                                  const programacao& programacao) const
{
    // The credentials lead and the rest follows in declared order, five arguments here. Inside the
    // body programacao means the parameter, which hides the type of the same name.
    const soap::Response r =
        invoke(u"sgrAdicionarProgramacao",
               credentials(Login, Senha) + soap::Arguments{argument(u"CNPJUnidade", CNPJUnidade),
                                                           argument(u"IdUnidade", IdUnidade),
                                                           argument(u"programacao", programacao)});
    return fromValue<sgrAdicionarProgramacaoResult>(r.result);
}

sgrCancelaProgramacaoResult2 SiviraFullWebServiceSoap::sgrCancelaProgramacao(
    const QString& Login, const QString& Senha, const QString& CNPJUnidade, qint32 IdUnidade,
    const QString& cdProgramacao, const QString& cdMotivoCancelaProg,
    const QString& dsDetalhamentoCancela, const QString& dsEmail) const
{
    const soap::Response r =
        invoke(u"sgrCancelaProgramacao",
               credentials(Login, Senha) +
                   soap::Arguments{argument(u"CNPJUnidade", CNPJUnidade),
                                   argument(u"IdUnidade", IdUnidade),
                                   argument(u"cdProgramacao", cdProgramacao),
                                   argument(u"cdMotivoCancelaProg", cdMotivoCancelaProg),
                                   argument(u"dsDetalhamentoCancela", dsDetalhamentoCancela),
                                   argument(u"dsEmail", dsEmail)});
    return fromValue<sgrCancelaProgramacaoResult2>(r.result);
}

Retorno2 SiviraFullWebServiceSoap::Autenticar(const QString& Login, const QString& Senha) const
{
    return fromValue<Retorno2>(invoke(u"Autenticar", credentials(Login, Senha)).result);
}

Retorno2 SiviraFullWebServiceSoap::ImportarViagem(const QString& Login, const QString& Senha,
                                                  const Viagem& Viagem) const
{
    const soap::Response r =
        invoke(u"ImportarViagem",
               credentials(Login, Senha) + soap::Arguments{argument(u"Viagem", Viagem)});
    return fromValue<Retorno2>(r.result);
}

void SiviraFullWebServiceSoap::GravarLog(const QString& Login, const QString& Senha,
                                         const QString& Texto, const QString& Arquivo) const
{
    // The response is dropped, since the operation is declared without a result and there is
    // nothing to convert.
    invoke(u"GravarLog",
           credentials(Login, Senha) +
               soap::Arguments{argument(u"Texto", Texto), argument(u"Arquivo", Arquivo)});
}

ArrayOfIndicadores SiviraFullWebServiceSoap::ConsultaIndicadores(
    const QString& Login, const QString& Senha, qint32 IdUnidade, const QString& TipoRetorno,
    const QString& CNPJTransportadora, const QDateTime& InicioPeriodo,
    const QDateTime& FimPeriodo) const
{
    const soap::Response r =
        invoke(u"ConsultaIndicadores",
               credentials(Login, Senha) +
                   soap::Arguments{argument(u"IdUnidade", IdUnidade),
                                   argument(u"TipoRetorno", TipoRetorno),
                                   argument(u"CNPJTransportadora", CNPJTransportadora),
                                   argument(u"InicioPeriodo", InicioPeriodo),
                                   argument(u"FimPeriodo", FimPeriodo)});
    return fromValue<ArrayOfIndicadores>(r.result);
}

ArrayOfAnomalia2
SiviraFullWebServiceSoap::RetornarAnomalias(const QString& Login, const QString& Senha,
                                            const QString& CNPJEmissor, bool viagemFechadas,
                                            bool viagensCanceladas, qint32 periodoHoras) const
{
    const soap::Response r = invoke(
        u"RetornarAnomalias", credentials(Login, Senha) +
                                  soap::Arguments{argument(u"CNPJEmissor", CNPJEmissor),
                                                  argument(u"viagemFechadas", viagemFechadas),
                                                  argument(u"viagensCanceladas", viagensCanceladas),
                                                  argument(u"periodoHoras", periodoHoras)});
    return fromValue<ArrayOfAnomalia2>(r.result);
}

StatusVeiculo2 SiviraFullWebServiceSoap::RetornarStatusVeiculo(const QString& Login,
                                                               const QString& Senha,
                                                               const QString& Placa) const
{
    const soap::Response r =
        invoke(u"RetornarStatusVeiculo",
               credentials(Login, Senha) + soap::Arguments{argument(u"Placa", Placa)});
    return fromValue<StatusVeiculo2>(r.result);
}

void registerUnit(soap::Registry& r, const ServiceHosts& hosts)
{
    // The provider's service address is the namespace; only its host is configured.
    const QString ns = hosts.ravexHost.isEmpty()
                           ? QString()
                           : hosts.ravexHost + QStringLiteral("/sivirafull/Service.asmx");
    // The types go in before the interfaces because asHttpOperation reads them back from r. Each
    // call names only the base class of a pair.
    registerPair<Retorno2>(r, unit, ns);
    registerPair<StatusVeiculo2>(r, unit, ns);
    registerPair<programacao2>(r, unit, ns);
    registerPair<sgrAdicionarProgramacaoResult2>(r, unit, ns);
    registerPair<sgrCancelaProgramacaoResult2>(r, unit, ns);
    registerPair<Viagem2>(r, unit, ns);
    registerPair<Indicadores2>(r, unit, ns);
    registerPair<Anomalia2>(r, unit, ns);
    r.registerType(array(unit, QStringLiteral("ArrayOfIndicadores"), ns,
                         QStringLiteral("Indicadores2"), QStringLiteral("Indicadores")));
    const TypeInfo anomalias =
        array(unit, QStringLiteral("ArrayOfAnomalia2"), ns, QStringLiteral("Anomalia2"),
              QStringLiteral("Anomalia"), QStringLiteral("ArrayOfAnomalia"));
    r.registerType(anomalias);
    // Derived from the TypeInfo just registered, this gives asHttpOperation its replacement for
    // ArrayOfAnomalia2. ConsultaIndicadores, the other operation with an array result, is not
    // among the HTTP operations, and its array has no such entry.
    r.registerType(element(anomalias, QStringLiteral("ArrayOfAnomalia")));

    soap::InterfaceInfo soapBinding = interfaceInfo(QStringLiteral("SiviraFullWebServiceSoap"), ns);
    // With no host ns is empty and the pattern would shrink to a bare /%operationName%, so it is
    // left untouched in that case.
    if (!ns.isEmpty())
        soapBinding.soapActionPattern = ns + QStringLiteral("/%operationName%");
    soapBinding.style = soap::BindingStyle::Document;
    soapBinding.operations =
        withSignatures({TALUS_SIVIRA_SOAP_OPERATIONS(TALUS_SOAP_OPERATION_NAME)}, soapSignatures());
    r.registerInterface(soapBinding);

    for (const QString& name : {QStringLiteral("SiviraFullWebServiceHttpGet"),
                                QStringLiteral("SiviraFullWebServiceHttpPost")}) {
        soap::InterfaceInfo http = interfaceInfo(name, ns);
        http.style = soap::BindingStyle::Rpc;
        // Both HTTP bindings start from the SOAP signatures; the conversion below goes one by one
        // and keeps the order of the macro list.
        const QList<OperationInfo> ops = withSignatures(
            {TALUS_SIVIRA_HTTP_OPERATIONS(TALUS_SOAP_OPERATION_NAME)}, soapSignatures());
        for (const OperationInfo& op : ops)
            http.operations.append(asHttpOperation(r, op));
        r.registerInterface(http);
    }
}

} // namespace talus::services::WSIntegracaoRavex
