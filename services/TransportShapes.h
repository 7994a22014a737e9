/*
 * Supplies the records, enumerations and namespace set of the transport units in a form each unit
 * can own as distinct C++ types. The templates and name tables hold the fields and texts once; the
 * macro derives a unit's classes from them and gathers these in SharedShapes, the template
 * argument of registerShapes. The macro's argument must name the namespace directly under
 * talus::services where it is expanded, because SharedShapes refers to its types by that full
 * path. Order inside the macro matters: a base, payload or member type is defined before the class
 * that uses it.
 */
#pragma once

// Shapes shared by the four transport-management units (loads, invoices, transport
// documents, manifests). Each unit declares its own copy with TALUS_TRANSPORT_SHAPES, as
// each service publishes its own contract, and registers it with registerShapes.

#include "services/Declarations.h"
#include "services/ServiceConfiguration.h"

#include "soap/Decimal.h"
#include "soap/InvokableInterface.h"
#include "soap/Marshal.h"

#include <array>

namespace talus::services::transport {

// Namespaces of a transport unit's messages and types, from the configured hosts.
struct Namespaces
{
    // Copied from the hosts unchanged. transportInterface uses it both as the interface's
    // namespace and as the start of the SOAP action, and sets no action pattern when it is empty.
    QString service;      // the services' default namespace
    // Used twice: as the result namespace of the operations in transportInterface, and as the
    // namespace of the RetornoOf... types in registerShapes.
    QString results;      // result wrappers: ".../SGT.WebService"
    QString paging;       // paging records
    QString loads;        // loads and their protocols
    // Namespaces::of gives this the same text as paging. It differs from loads, which ends in
    // ".WebService.Carga", and that difference separates the two records that are both called
    // Protocolos in XML.
    QString protocols;    // the short protocol record
    QString persons;      // person records
    QString invoices;     // invoice tokens
    QString documents;    // transport documents
    QString enumerations; // enumerations
    // Taken from the hosts as configured, like service and message; the contract root plays no
    // part in these three.
    QString arrays;       // arrays of plain values
    QString message;      // byte streams

    // Builds the set without touching any shared state. With a contract root of "R", results
    // becomes "R/2004/07/SGT.WebService". With an empty root the eight derived entries stay empty,
    // while service, arrays and message still carry their configured values.
    static Namespaces of(const ServiceHosts& hosts);
};

// Envelope around one payload. The macro instantiates it for bool, qint32, QString and a page of
// integers, and each unit class derives from such an instance, so a field added here reaches every
// unit at once.
template <class Object> struct Retorno
{
    // Zero is also the value of an envelope that was never filled, so a 0 here does not by itself
    // show that an answer arrived.
    qint32 CodigoMensagem = 0;
    // Kept as text: the envelope neither parses the date nor checks its format, so a caller that
    // needs a date value has to convert it and deal with text that does not parse.
    QString DataRetorno;
    QString Mensagem;
    // The braces value-initialise the payload. Without them Retorno<bool> and Retorno<qint32>
    // would start with an indeterminate value; with them they start as false and 0.
    Object Objeto{};
    // Starts as false, so a default-built envelope does not read as true. For Retorno<bool> this
    // is separate from Objeto, which is a bool as well; take care not to test one for the other.
    bool Status = false;

    // Static and inherited, so RetornoOfint2 and its siblings need no list of their own. The
    // pointers refer to members of the Retorno base, and C++ allows such a pointer to be applied
    // to an object of a derived class.
    static auto soapFields()
    {
        // Pairs a SOAP field name with the member that holds it. A member added above without an
        // entry here still compiles but is missing from the tuple, so change both together. The
        // names are contract text; renaming a C++ member must not change them.
        return std::tuple{soap::field(u"CodigoMensagem", &Retorno::CodigoMensagem),
                          soap::field(u"DataRetorno", &Retorno::DataRetorno),
                          soap::field(u"Mensagem", &Retorno::Mensagem),
                          soap::field(u"Objeto", &Retorno::Objeto),
                          soap::field(u"Status", &Retorno::Status)};
    }
};

// A slice of a longer list together with a count. In the macro PaginacaoOfint becomes the payload
// of RetornoOfPaginacaoOfint, so a caller reaches the numbers through Objeto.Itens and the count
// through Objeto.NumeroTotalDeRegistro.
template <class Item> struct Paginacao
{
    QList<Item> Itens;
    // Held apart from Itens.size(), and nothing here compares the two: a page of 50 items can
    // stand beside a count of 1200. Loops over the page must therefore be bounded by the list, not
    // by this number.
    qint32 NumeroTotalDeRegistro = 0;

    static auto soapFields()
    {
        // Item does not appear in the field names, so the same two names serve whatever the page
        // holds.
        return std::tuple{soap::field(u"Itens", &Paginacao::Itens),
                          soap::field(u"NumeroTotalDeRegistro", &Paginacao::NumeroTotalDeRegistro)};
    }
};

// The long form of the protocol record. The person class is a parameter because each unit defines
// its own Pessoa, which this header cannot name outside the macro; the macro passes Pessoa, the
// derived class, and not its base Pessoa2.
template <class Person> struct ProtocolosCompletos
{
    // Stored by value, so Person must be a complete type when the template is instantiated. That
    // is why the macro defines Pessoa before Protocolos4.
    Person Destinatario;
    Person Remetente;
    QString ParametroIdentificacaoCliente;
    QString RastreamentoPedido;
    // The lower-case first letter belongs to the contract and is repeated in soapFields. XML names
    // are case-sensitive, so it must not be brought into line with the capitalised fields above.
    qint32 protocoloIntegracaoCarga = 0;
    // Signed 32-bit, with 2147483647 as the largest value, whereas ProtocoloUnico::Protocolo has
    // 64 bits. A number such as 3000000000 fits there but not here, so check the range before
    // copying between the two forms.
    qint32 protocoloIntegracaoPedido = 0;

    static auto soapFields()
    {
        using P = ProtocolosCompletos;
        // P stands for the current instance of the template, person class included, so the first
        // two entries are typed with the unit's own Pessoa.
        return std::tuple{
            soap::field(u"Destinatario", &P::Destinatario),
            soap::field(u"Remetente", &P::Remetente),
            soap::field(u"ParametroIdentificacaoCliente", &P::ParametroIdentificacaoCliente),
            soap::field(u"RastreamentoPedido", &P::RastreamentoPedido),
            soap::field(u"protocoloIntegracaoCarga", &P::protocoloIntegracaoCarga),
            soap::field(u"protocoloIntegracaoPedido", &P::protocoloIntegracaoPedido)};
    }
};

// The short form of the protocol record, with a single number. It mentions no unit type and so
// needs no template parameter. Protocolos3 derives from it and carries the XML name Protocolos,
// the same as the long form built on ProtocolosCompletos.
struct ProtocoloUnico
{
    qint64 Protocolo = 0;

    static auto soapFields()
    {
        return std::tuple{soap::field(u"Protocolo", &ProtocoloUnico::Protocolo)};
    }
};

// Indexed by enumerator value. The macro's enum gives no explicit values, so they count from 0 and
// entry 2, "XML", belongs to TipoDocumentoRetorno::XML. Inserting or moving a name here without
// the same change in the enum would shift the texts of the values after it.
inline constexpr std::array<QStringView, 4> tipoDocumentoRetornoNames{u"Nenhum", u"PDF", u"XML",
                                                                      u"Todos"};
// Same rule as above: 0 is Definitiva and 1 is Provisoria. The enum is called FormaAverbacaoCTE,
// and that longer name is the one soapTypeName returns.
inline constexpr std::array<QStringView, 2> formaAverbacaoNames{u"Definitiva", u"Provisoria"};
inline constexpr std::array<QStringView, 13> statusMDFeNames{u"Todos",
                                                             u"EmDigitacao",
                                                             u"Pendente",
                                                             u"Enviado",
                                                             u"Autorizado",
                                                             u"EmEncerramento",
                                                             u"Encerrado",
                                                             u"EmCancelamento",
                                                             u"Cancelado",
                                                             u"Rejeicao",
                                                             u"EmitidoContingencia",
                                                             u"AguardandoCompraValePedagio",
                                                             u"EventoInclusaoMotoristaEnviado"};

// The registration of a transport interface: document style, "utf-8", the action
// "<namespace><interface>/<operation>", every operation answering "<operation>Result" in
// the results namespace. Operations are open (parameters by the service's contract)
// unless a declared signature replaces them.
soap::InterfaceInfo transportInterface(const QString& name, const QString& unit,
                                       const Namespaces& ns, const QStringList& operations,
                                       const QList<soap::OperationInfo>& signatures);

// Registers a unit's copy of the shared shapes; S is the unit's SharedShapes.
template <class S> void registerShapes(soap::Registry& r, const QString& unit, const Namespaces& ns)
{
    using namespace declare;
    // S::TipoDocumentoRetorno is the unit's own enum, a different C++ type in each unit although
    // the texts come from one table. The unit argument goes along with each registration, since
    // the XML names and namespaces repeat from unit to unit.
    r.registerType(enumeration<typename S::TipoDocumentoRetorno>(unit, ns.enumerations));
    r.registerType(enumeration<typename S::FormaAverbacaoCTE>(unit, ns.enumerations));
    r.registerType(enumeration<typename S::StatusMDFe>(unit, ns.enumerations));
    // StreamBody is an alias of QByteArray, not a type of its own, so its XML name has to be given
    // as text. It is described as a base64Binary scalar in the message namespace.
    r.registerType(
        scalar(unit, QStringLiteral("StreamBody"), ns.message, soap::xsd::Base64Binary.toString()));
    // An alias as well, of QList<qint32>, hence the name as text. The lower-case "int" in
    // "ArrayOfint" is part of the XML name.
    r.registerType(array(unit, QStringLiteral("ArrayOfint"), ns.arrays, Int, Int));
    r.registerType(array(unit, QStringLiteral("ArrayOfstring"), ns.arrays, String, String));
    // The template argument is the numbered class, here Pessoa2; the macro derives an empty class
    // Pessoa from it, and Pessoa is also the XML name. Passing the derived class instead would
    // break this pattern, which the calls below share.
    registerPair<typename S::Pessoa2>(r, unit, ns.persons);
    // The long protocol form, registered in the loads namespace. Its person members are of type
    // Pessoa, whose pair is registered just above.
    registerPair<typename S::Protocolos4>(r, unit, ns.loads);
    // Two forms share the XML name; the second element class takes the next number.
    registerPair<typename S::Protocolos3>(r, unit, ns.protocols, QStringLiteral("Protocolos2"));
    // The envelopes go to the results namespace, the same one that transportInterface gives to the
    // operations' results. A new envelope needs three things: the two classes in the macro, an
    // alias in SharedShapes and a line here.
    registerPair<typename S::RetornoOfboolean2>(r, unit, ns.results);
    registerPair<typename S::RetornoOfint2>(r, unit, ns.results);
    registerPair<typename S::RetornoOfstring2>(r, unit, ns.results);
    // The page itself belongs to the paging namespace, while the envelope around it on the next
    // line belongs to results; the two must not be given the same entry.
    registerPair<typename S::PaginacaoOfint2>(r, unit, ns.paging);
    // Wraps PaginacaoOfint, the derived class of the pair registered just above.
    registerPair<typename S::RetornoOfPaginacaoOfint2>(r, unit, ns.results);
}

} // namespace talus::services::transport

// The unit's own copy of the shared shapes; used inside the unit's namespace.
#define TALUS_TRANSPORT_SHAPES(Unit)                                                               \
    enum class TipoDocumentoRetorno                                                                \
    {                                                                                              \
        Nenhum,                                                                                    \
        PDF,                                                                                       \
        XML,                                                                                       \
        Todos                                                                                      \
    };                                                                                             \
    constexpr auto soapEnumNames(TipoDocumentoRetorno)                                             \
    {                                                                                              \
        return ::talus::services::transport::tipoDocumentoRetornoNames;                            \
    }                                                                                              \
    constexpr QStringView soapTypeName(TipoDocumentoRetorno)                                       \
    {                                                                                              \
        return u"TipoDocumentoRetorno";                                                            \
    }                                                                                              \
    enum class FormaAverbacaoCTE                                                                   \
    {                                                                                              \
        Definitiva,                                                                                \
        Provisoria                                                                                 \
    };                                                                                             \
    constexpr auto soapEnumNames(FormaAverbacaoCTE)                                                \
    {                                                                                              \
        return ::talus::services::transport::formaAverbacaoNames;                                  \
    }                                                                                              \
    constexpr QStringView soapTypeName(FormaAverbacaoCTE)                                          \
    {                                                                                              \
        return u"FormaAverbacaoCTE";                                                               \
    }                                                                                              \
    enum class StatusMDFe                                                                          \
    {                                                                                              \
        Todos,                                                                                     \
        EmDigitacao,                                                                               \
        Pendente,                                                                                  \
        Enviado,                                                                                   \
        Autorizado,                                                                                \
        EmEncerramento,                                                                            \
        Encerrado,                                                                                 \
        EmCancelamento,                                                                            \
        Cancelado,                                                                                 \
        Rejeicao,                                                                                  \
        EmitidoContingencia,                                                                       \
        AguardandoCompraValePedagio,                                                               \
        EventoInclusaoMotoristaEnviado                                                             \
    };                                                                                             \
    constexpr auto soapEnumNames(StatusMDFe)                                                       \
    {                                                                                              \
        return ::talus::services::transport::statusMDFeNames;                                      \
    }                                                                                              \
    constexpr QStringView soapTypeName(StatusMDFe)                                                 \
    {                                                                                              \
        return u"StatusMDFe";                                                                      \
    }                                                                                              \
    /* A byte array: a file or an image being uploaded. */                                         \
    using StreamBody = QByteArray;                                                                 \
    using ArrayOfint = QList<qint32>;                                                              \
    using ArrayOfstring = QList<QString>;                                                          \
    struct Pessoa2 : ::talus::soap::OpenRecord                                                     \
    {                                                                                              \
        TALUS_SOAP_CLASS(Pessoa2, Pessoa)                                                          \
    };                                                                                             \
    struct Pessoa : Pessoa2                                                                        \
    {                                                                                              \
    };                                                                                             \
    struct Protocolos4 : ::talus::services::transport::ProtocolosCompletos<Pessoa>                 \
    {                                                                                              \
        TALUS_SOAP_CLASS(Protocolos4, Protocolos)                                                  \
    };                                                                                             \
    struct Protocolos : Protocolos4                                                                \
    {                                                                                              \
    };                                                                                             \
    struct Protocolos3 : ::talus::services::transport::ProtocoloUnico                              \
    {                                                                                              \
        TALUS_SOAP_CLASS(Protocolos3, Protocolos)                                                  \
    };                                                                                             \
    struct Protocolos2 : Protocolos3                                                               \
    {                                                                                              \
    };                                                                                             \
    struct RetornoOfboolean2 : ::talus::services::transport::Retorno<bool>                         \
    {                                                                                              \
        TALUS_SOAP_CLASS(RetornoOfboolean2, RetornoOfboolean)                                      \
    };                                                                                             \
    struct RetornoOfboolean : RetornoOfboolean2                                                    \
    {                                                                                              \
    };                                                                                             \
    struct RetornoOfint2 : ::talus::services::transport::Retorno<qint32>                           \
    {                                                                                              \
        TALUS_SOAP_CLASS(RetornoOfint2, RetornoOfint)                                              \
    };                                                                                             \
    struct RetornoOfint : RetornoOfint2                                                            \
    {                                                                                              \
    };                                                                                             \
    struct RetornoOfstring2 : ::talus::services::transport::Retorno<QString>                       \
    {                                                                                              \
        TALUS_SOAP_CLASS(RetornoOfstring2, RetornoOfstring)                                        \
    };                                                                                             \
    struct RetornoOfstring : RetornoOfstring2                                                      \
    {                                                                                              \
    };                                                                                             \
    struct PaginacaoOfint2 : ::talus::services::transport::Paginacao<qint32>                       \
    {                                                                                              \
        TALUS_SOAP_CLASS(PaginacaoOfint2, PaginacaoOfint)                                          \
    };                                                                                             \
    struct PaginacaoOfint : PaginacaoOfint2                                                        \
    {                                                                                              \
    };                                                                                             \
    struct RetornoOfPaginacaoOfint2 : ::talus::services::transport::Retorno<PaginacaoOfint>        \
    {                                                                                              \
        TALUS_SOAP_CLASS(RetornoOfPaginacaoOfint2, RetornoOfPaginacaoOfint)                        \
    };                                                                                             \
    struct RetornoOfPaginacaoOfint : RetornoOfPaginacaoOfint2                                      \
    {                                                                                              \
    };                                                                                             \
    struct SharedShapes                                                                            \
    {                                                                                              \
        using TipoDocumentoRetorno = ::talus::services::Unit::TipoDocumentoRetorno;                \
        using FormaAverbacaoCTE = ::talus::services::Unit::FormaAverbacaoCTE;                      \
        using StatusMDFe = ::talus::services::Unit::StatusMDFe;                                    \
        using Pessoa2 = ::talus::services::Unit::Pessoa2;                                          \
        using Protocolos4 = ::talus::services::Unit::Protocolos4;                                  \
        using Protocolos3 = ::talus::services::Unit::Protocolos3;                                  \
        using RetornoOfboolean2 = ::talus::services::Unit::RetornoOfboolean2;                      \
        using RetornoOfint2 = ::talus::services::Unit::RetornoOfint2;                              \
        using RetornoOfstring2 = ::talus::services::Unit::RetornoOfstring2;                        \
        using PaginacaoOfint2 = ::talus::services::Unit::PaginacaoOfint2;                          \
        using RetornoOfPaginacaoOfint2 = ::talus::services::Unit::RetornoOfPaginacaoOfint2;        \
    };
