/*
 * Calls the ATMWebSvr SOAP service and declares its contract to the registry. Each method packs
 * its string parameters as named arguments, passes them to invoke under the operation's name and
 * returns the result converted to QString. registerUnit describes the same seven operations with
 * matching parameter names in the same order, so a change to one side must be repeated on the
 * other. The class adds no state of its own, and the credentials travel as arguments with every
 * call.
 */
#include "services/U_AverbacaoSeguroATM.h"

#include "services/Declarations.h"

namespace talus::services::U_AverbacaoSeguroATM {

using namespace declare;
using soap::argument;
using soap::fromValue;

// The name handed to the base is the same text as info.name in registerUnit, so rename both or
// neither. The endpoint is the caller's choice; no address is fixed in this unit.
ATMWebSvrPortType::ATMWebSvrPortType(soap::Client& client, const QUrl& endpoint)
    : soap::InvokableInterface(u"ATMWebSvrPortType", client, endpoint)
{
}

// Sends one document as text. The method does not parse or validate xmlCTe, nor does it look into
// the returned text, so a refusal the service reports inside that text reaches the caller as an
// ordinary return value.
QString ATMWebSvrPortType::averbaCTe(const QString& usuario, const QString& senha,
                                     const QString& codatm, const QString& xmlCTe) const
{
    // The argument names are the ones that count on the wire, not the C++ parameter names. They
    // repeat the declaration in registerUnit, including their case.
    return fromValue<QString>(
        invoke(u"averbaCTe", {argument(u"usuario", usuario), argument(u"senha", senha),
                              argument(u"codatm", codatm), argument(u"xmlCTe", xmlCTe)})
            .result);
}

// Takes the same four arguments as averbaCTe and differs only in the operation it names. The
// service sees two separate operations, so pick the method deliberately; nothing here falls back
// from one to the other.
QString ATMWebSvrPortType::averbaCTe20(const QString& usuario, const QString& senha,
                                       const QString& codatm, const QString& xmlCTe) const
{
    return fromValue<QString>(
        invoke(u"averbaCTe20", {argument(u"usuario", usuario), argument(u"senha", senha),
                                argument(u"codatm", codatm), argument(u"xmlCTe", xmlCTe)})
            .result);
}

// The counterpart of averbaCTe for the other document kind. The last argument is called xmlNFe
// here, not xmlCTe, and since both are plain strings the compiler will not notice a document
// passed to the wrong method.
QString ATMWebSvrPortType::averbaNFe(const QString& usuario, const QString& senha,
                                     const QString& codatm, const QString& xmlNFe) const
{
    return fromValue<QString>(
        invoke(u"averbaNFe", {argument(u"usuario", usuario), argument(u"senha", senha),
                              argument(u"codatm", codatm), argument(u"xmlNFe", xmlNFe)})
            .result);
}

// Has the parameters of averbaNFe under a separate operation name, just as averbaCTe20 stands to
// averbaCTe.
QString ATMWebSvrPortType::averbaNFe20(const QString& usuario, const QString& senha,
                                       const QString& codatm, const QString& xmlNFe) const
{
    return fromValue<QString>(
        invoke(u"averbaNFe20", {argument(u"usuario", usuario), argument(u"senha", senha),
                                argument(u"codatm", codatm), argument(u"xmlNFe", xmlNFe)})
            .result);
}

// Passes the data as 49 separate strings instead of one XML document. Amounts, dates, times and
// flags are text too, and no format is checked or converted here, so the caller must supply them
// already formatted. As all parameters share one type, two swapped values compile without a
// warning; compare a call with this list name by name, above all for neighbours such as UFOrigem
// and UFDestino or CEPOrigem and CEPDestino.
QString ATMWebSvrPortType::averbaATM(
    const QString& usuario, const QString& senha, const QString& codatm, const QString& Serie,
    const QString& Numero, const QString& UFOrigem, const QString& UFDestino, const QString& Urbano,
    const QString& TipoMercadoria, const QString& ValorMercadoria, const QString& Placa,
    const QString& CodigoLiberacao, const QString& CPFMotorista, const QString& CNPJEmissor,
    const QString& OCD, const QString& IC, const QString& RI, const QString& TranspProprio,
    const QString& DataEmissao, const QString& TipoDocto, const QString& TipoTransporte,
    const QString& TipoMovimento, const QString& TaxaRCFDC, const QString& PercursoComplementar,
    const QString& PercursoComplementarTransporte, const QString& PercursoComplementarUFOrigem,
    const QString& PercursoComplementarUFDestino, const QString& RGMotorista, const QString& Ramo,
    const QString& Filial, const QString& Rastreado, const QString& Escolta,
    const QString& Observacoes, const QString& ValorContainner, const QString& ValorAcessorios,
    const QString& MeiosProprios, const QString& DataEmbarque, const QString& ValorFrete,
    const QString& ValorDespesas, const QString& ValorImpostos, const QString& ValorLucrosEsperados,
    const QString& ValorAvarias, const QString& CodigoDaMercadoria, const QString& HoraEmbarque,
    const QString& CEPOrigem, const QString& CEPDestino, const QString& CNPJDDR,
    const QString& MercadoriaNova, const QString& TipoDeViagem) const
{
    // Every parameter is sent, including empty ones; none is dropped or given a default in this
    // method. The order follows the signature and the declaration in registerUnit. Spellings such
    // as "ValorContainner" are wire names and have to stay identical in both lists.
    return fromValue<QString>(
        invoke(u"averbaATM",
               {argument(u"usuario", usuario),
                argument(u"senha", senha),
                argument(u"codatm", codatm),
                argument(u"Serie", Serie),
                argument(u"Numero", Numero),
                argument(u"UFOrigem", UFOrigem),
                argument(u"UFDestino", UFDestino),
                argument(u"Urbano", Urbano),
                argument(u"TipoMercadoria", TipoMercadoria),
                argument(u"ValorMercadoria", ValorMercadoria),
                argument(u"Placa", Placa),
                argument(u"CodigoLiberacao", CodigoLiberacao),
                argument(u"CPFMotorista", CPFMotorista),
                argument(u"CNPJEmissor", CNPJEmissor),
                argument(u"OCD", OCD),
                argument(u"IC", IC),
                argument(u"RI", RI),
                argument(u"TranspProprio", TranspProprio),
                argument(u"DataEmissao", DataEmissao),
                argument(u"TipoDocto", TipoDocto),
                argument(u"TipoTransporte", TipoTransporte),
                argument(u"TipoMovimento", TipoMovimento),
                argument(u"TaxaRCFDC", TaxaRCFDC),
                argument(u"PercursoComplementar", PercursoComplementar),
                argument(u"PercursoComplementarTransporte", PercursoComplementarTransporte),
                argument(u"PercursoComplementarUFOrigem", PercursoComplementarUFOrigem),
                argument(u"PercursoComplementarUFDestino", PercursoComplementarUFDestino),
                argument(u"RGMotorista", RGMotorista),
                argument(u"Ramo", Ramo),
                argument(u"Filial", Filial),
                argument(u"Rastreado", Rastreado),
                argument(u"Escolta", Escolta),
                argument(u"Observacoes", Observacoes),
                argument(u"ValorContainner", ValorContainner),
                argument(u"ValorAcessorios", ValorAcessorios),
                argument(u"MeiosProprios", MeiosProprios),
                argument(u"DataEmbarque", DataEmbarque),
                argument(u"ValorFrete", ValorFrete),
                argument(u"ValorDespesas", ValorDespesas),
                argument(u"ValorImpostos", ValorImpostos),
                argument(u"ValorLucrosEsperados", ValorLucrosEsperados),
                argument(u"ValorAvarias", ValorAvarias),
                argument(u"CodigoDaMercadoria", CodigoDaMercadoria),
                argument(u"HoraEmbarque", HoraEmbarque),
                argument(u"CEPOrigem", CEPOrigem),
                argument(u"CEPDestino", CEPDestino),
                argument(u"CNPJDDR", CNPJDDR),
                argument(u"MercadoriaNova", MercadoriaNova),
                argument(u"TipoDeViagem", TipoDeViagem)})
            .result);
}

// Needs only the three values that open every other call as well: usuario, senha and codatm. The
// answer comes back as a single string, and splitting it into entries is left to the caller.
QString ATMWebSvrPortType::listaErros(const QString& usuario, const QString& senha,
                                      const QString& codatm) const
{
    return fromValue<QString>(
        invoke(u"listaErros", {argument(u"usuario", usuario), argument(u"senha", senha),
                               argument(u"codatm", codatm)})
            .result);
}

// Hands the parts of a mail to the service as text; nothing is sent by mail from here. remetentes
// and destinatarios are single strings, so several addresses would have to be joined by the caller
// in whatever form the service accepts.
QString ATMWebSvrPortType::AddBackMail(const QString& usuario, const QString& senha,
                                       const QString& codatm, const QString& aplicacao,
                                       const QString& assunto, const QString& remetentes,
                                       const QString& destinatarios, const QString& corpo,
                                       const QString& chave, const QString& chaveresp) const
{
    // chave and chaveresp are two separate arguments with similar names; keep each paired with its
    // own parameter when editing this list.
    return fromValue<QString>(
        invoke(u"AddBackMail",
               {argument(u"usuario", usuario), argument(u"senha", senha),
                argument(u"codatm", codatm), argument(u"aplicacao", aplicacao),
                argument(u"assunto", assunto), argument(u"remetentes", remetentes),
                argument(u"destinatarios", destinatarios), argument(u"corpo", corpo),
                argument(u"chave", chave), argument(u"chaveresp", chaveresp)})
            .result);
}

// Declares the interface to the registry. The hosts parameter is left unnamed because nothing is
// read from it: namespace and action are constants here, unlike in the transport units, whose
// namespaces come from the configuration.
void registerUnit(soap::Registry& r, const ServiceHosts&)
{
    const QString ns = QStringLiteral("urn:ATMWebSvr");
    // Filled in by hand, since the values differ from what transportInterface would set: Rpc
    // instead of Document, ISO-8859-1 instead of utf-8, and a result called "return" instead of
    // "<operation>Result".
    soap::InterfaceInfo info;
    info.name = QStringLiteral("ATMWebSvrPortType");
    info.unit = QStringLiteral("U_AverbacaoSeguroATM");
    info.xmlNamespace = ns;
    // The placeholder stands for the operation, so averbaCTe is called with the action
    // "urn:ATMWebSvr#averbaCTe". The part before "#" repeats the namespace above as a literal of
    // its own; change the two together.
    info.soapActionPattern = QStringLiteral("urn:ATMWebSvr#%operationName%");
    // In RPC style the request body holds an element named after the operation, with the
    // parameters as its children. The names given to operation and in below are therefore part of
    // the message, not mere labels.
    info.style = soap::BindingStyle::Rpc;
    // ISO-8859-1 covers only the code points up to U+00FF. Portuguese accented letters fit, but
    // characters such as the euro sign or typographic quotes have no direct representation in it,
    // which matters for free text like Observacoes or corpo.
    info.encoding = QStringLiteral("ISO-8859-1");
    // Declares the inputs in the order in which the method of the same name passes them, and a
    // string result named "return". The six declarations that follow keep to this pattern.
    info.operations.append(
        operation(QStringLiteral("averbaCTe"),
                  {in(QStringLiteral("usuario"), String), in(QStringLiteral("senha"), String),
                   in(QStringLiteral("codatm"), String), in(QStringLiteral("xmlCTe"), String)},
                  QStringLiteral("return"), String, {}));
    // Declared in full although the parameters equal those of averbaCTe, because each operation
    // carries its own parameter list; a change to one does not reach the other.
    info.operations.append(
        operation(QStringLiteral("averbaCTe20"),
                  {in(QStringLiteral("usuario"), String), in(QStringLiteral("senha"), String),
                   in(QStringLiteral("codatm"), String), in(QStringLiteral("xmlCTe"), String)},
                  QStringLiteral("return"), String, {}));
    // The fourth parameter is xmlNFe in this declaration and the next, against xmlCTe in the two
    // before, in line with the arguments of the methods.
    info.operations.append(
        operation(QStringLiteral("averbaNFe"),
                  {in(QStringLiteral("usuario"), String), in(QStringLiteral("senha"), String),
                   in(QStringLiteral("codatm"), String), in(QStringLiteral("xmlNFe"), String)},
                  QStringLiteral("return"), String, {}));
    info.operations.append(
        operation(QStringLiteral("averbaNFe20"),
                  {in(QStringLiteral("usuario"), String), in(QStringLiteral("senha"), String),
                   in(QStringLiteral("codatm"), String), in(QStringLiteral("xmlNFe"), String)},
                  QStringLiteral("return"), String, {}));
    // The same 49 names as in ATMWebSvrPortType::averbaATM, in the same order. They are all
    // declared as String, amounts and dates included, which is why the method takes QString
    // throughout. To add a field, extend the method's signature, its argument list and this list
    // in the same position.
    info.operations.append(operation(QStringLiteral("averbaATM"),
                                     {in(QStringLiteral("usuario"), String),
                                      in(QStringLiteral("senha"), String),
                                      in(QStringLiteral("codatm"), String),
                                      in(QStringLiteral("Serie"), String),
                                      in(QStringLiteral("Numero"), String),
                                      in(QStringLiteral("UFOrigem"), String),
                                      in(QStringLiteral("UFDestino"), String),
                                      in(QStringLiteral("Urbano"), String),
                                      in(QStringLiteral("TipoMercadoria"), String),
                                      in(QStringLiteral("ValorMercadoria"), String),
                                      in(QStringLiteral("Placa"), String),
                                      in(QStringLiteral("CodigoLiberacao"), String),
                                      in(QStringLiteral("CPFMotorista"), String),
                                      in(QStringLiteral("CNPJEmissor"), String),
                                      in(QStringLiteral("OCD"), String),
                                      in(QStringLiteral("IC"), String),
                                      in(QStringLiteral("RI"), String),
                                      in(QStringLiteral("TranspProprio"), String),
                                      in(QStringLiteral("DataEmissao"), String),
                                      in(QStringLiteral("TipoDocto"), String),
                                      in(QStringLiteral("TipoTransporte"), String),
                                      in(QStringLiteral("TipoMovimento"), String),
                                      in(QStringLiteral("TaxaRCFDC"), String),
                                      in(QStringLiteral("PercursoComplementar"), String),
                                      in(QStringLiteral("PercursoComplementarTransporte"), String),
                                      in(QStringLiteral("PercursoComplementarUFOrigem"), String),
                                      in(QStringLiteral("PercursoComplementarUFDestino"), String),
                                      in(QStringLiteral("RGMotorista"), String),
                                      in(QStringLiteral("Ramo"), String),
                                      in(QStringLiteral("Filial"), String),
                                      in(QStringLiteral("Rastreado"), String),
                                      in(QStringLiteral("Escolta"), String),
                                      in(QStringLiteral("Observacoes"), String),
                                      in(QStringLiteral("ValorContainner"), String),
                                      in(QStringLiteral("ValorAcessorios"), String),
                                      in(QStringLiteral("MeiosProprios"), String),
                                      in(QStringLiteral("DataEmbarque"), String),
                                      in(QStringLiteral("ValorFrete"), String),
                                      in(QStringLiteral("ValorDespesas"), String),
                                      in(QStringLiteral("ValorImpostos"), String),
                                      in(QStringLiteral("ValorLucrosEsperados"), String),
                                      in(QStringLiteral("ValorAvarias"), String),
                                      in(QStringLiteral("CodigoDaMercadoria"), String),
                                      in(QStringLiteral("HoraEmbarque"), String),
                                      in(QStringLiteral("CEPOrigem"), String),
                                      in(QStringLiteral("CEPDestino"), String),
                                      in(QStringLiteral("CNPJDDR"), String),
                                      in(QStringLiteral("MercadoriaNova"), String),
                                      in(QStringLiteral("TipoDeViagem"), String)},
                                     QStringLiteral("return"), String, {}));
    // The shortest declaration: the three common parameters and nothing about a particular
    // document.
    info.operations.append(
        operation(QStringLiteral("listaErros"),
                  {in(QStringLiteral("usuario"), String), in(QStringLiteral("senha"), String),
                   in(QStringLiteral("codatm"), String)},
                  QStringLiteral("return"), String, {}));
    // Ten parameters, the three common ones first. As with the others, the result is one string,
    // so the method can use the same conversion as its siblings.
    info.operations.append(
        operation(QStringLiteral("AddBackMail"),
                  {in(QStringLiteral("usuario"), String), in(QStringLiteral("senha"), String),
                   in(QStringLiteral("codatm"), String), in(QStringLiteral("aplicacao"), String),
                   in(QStringLiteral("assunto"), String), in(QStringLiteral("remetentes"), String),
                   in(QStringLiteral("destinatarios"), String), in(QStringLiteral("corpo"), String),
                   in(QStringLiteral("chave"), String), in(QStringLiteral("chaveresp"), String)},
                  QStringLiteral("return"), String, {}));
    // Comes after the last append, so that the description handed over holds all seven operations.
    // info is a local variable and ends with this function.
    r.registerInterface(info);
}

} // namespace talus::services::U_AverbacaoSeguroATM
