// The data types of the service units: fields in order, namespaces, the two-class
// convention, enumerations, arrays, and the C++ declarations against their registration.

#include "services/Services.h"
#include "services/WSCTe.h"
#include "services/WSCargas.h"
#include "services/WSIntegracaoRavex.h"
#include "services/WSMDFe.h"
#include "services/WSNFe.h"
#include "services/WS_CEP.h"
#include "services/WS_MDE.h"
#include "services/WS_PamCard.h"

#include "TestHosts.h"

#include <QtTest>

using namespace talus;
using soap::TypeKind;

namespace {

// Ends with a slash, so a namespace is formed by appending the remainder directly, as in contracts
// + "SGT.WebService".
const QString contracts = QStringLiteral("http://contracts.talus.test/2004/07/");

// Flattens the registered fields into one string, so that a single comparison covers their names,
// types, count and order. A list field shows its item name in brackets: "Itens:ArrayOfint[int],
// NumeroTotalDeRegistro:int". A type without fields gives an empty string.
QString fieldList(const soap::TypeInfo& t)
{
    QStringList parts;
    for (const soap::FieldInfo& f : t.fields) {
        QString part = f.name + u':' + f.typeName;
        // Without this test a plain field would read "cep:string[]" and no longer match the tables
        // below.
        if (!f.itemName.isEmpty())
            part += u'[' + f.itemName + u']';
        parts.append(part);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

// Qt Test runs initTestCase first and feeds each test slot the rows of the slot with the same name
// plus _data. The registry is filled once and then only looked up, so the tests do not depend on
// each other's order.
class TestSoapTypes : public QObject
{
    Q_OBJECT

    soap::Registry m_registry;

    // The C++ declaration of a type and its registration agree: class, XML name, fields.
    template <class T> void checkDeclaration(const QString& unit)
    {
        // The fields are read from a default-constructed T. The comparison at the end therefore
        // holds only if toValue lists a child for a field even when nothing has been assigned to
        // it.
        const soap::Value v = soap::toValue(T{});
        // The lookup uses the class name carried by the value, while T::soapXmlName is compared
        // separately below. The two may differ: RetornoOfPaginacaoOfint2 has the XML name
        // RetornoOfPaginacaoOfint.
        const soap::TypeInfo* t = m_registry.type(unit, v.typeName());
        // Stops before t is dereferenced when the class is not registered. The macro returns from
        // this helper only, so the calling slot goes on to its next declaration.
        QVERIFY2(t, qPrintable(unit + u'.' + v.typeName()));
        QCOMPARE(t->xmlName, T::soapXmlName.toString());
        QStringList names;
        for (qsizetype i = 0; i < v.childCount(); ++i)
            names.append(v.childName(i));
        QStringList registered;
        for (const soap::FieldInfo& f : t->fields)
            registered.append(f.name);
        // Names are compared as ordered lists, so two swapped fields fail just as a missing one
        // does. Field types are not compared here; typeFields does that for the types in its
        // table.
        QCOMPARE(names, registered);
    }

private slots:
    // Has to run before any lookup, because m_registry starts out empty. Qt Test calls a slot of
    // this name once, ahead of the test functions.
    void initTestCase() { services::registerServices(m_registry, tests::exampleHosts()); }

    // Values are streamed in the order of the addColumn calls, and typeFields fetches them by
    // column name. A string literal is stored as a QString, which is why the columns are declared
    // with that type.
    void typeFields_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("xmlName");
        QTest::addColumn<QString>("ns");
        QTest::addColumn<QString>("fields");
        // Shared field list of the return wrappers, which differ only in the type of Objeto. For
        // example, retorno.arg("boolean") yields "..., Mensagem:string, Objeto:boolean,
        // Status:boolean".
        const QString retorno = QStringLiteral(
            "CodigoMensagem:int, DataRetorno:string, Mensagem:string, Objeto:%1, Status:boolean");
        const QString results = contracts + QStringLiteral("SGT.WebService");
        QTest::newRow("CepStruct") << "WS_CEP"
                                   << "CepStruct"
                                   << "CepStruct"
                                   << "urn:ActionWebService"
                                   << "cod_munic:string, cep:string, endereco:string, uf:string, "
                                      "nome_munic:string, bairro:string";
        QTest::newRow("NFeStruct")
            << "WS_MDE"
            << "NFeStruct"
            << "NFeStruct"
            << "urn:U_SDM"
            << "chave:string, situacao:string, serie:string, dtautorizacao:string, "
               "dtemissao:string, dtcancelamento:string, docdestinatario:string, "
               "nomedestinatario:string, cnpj:string, nnf:int, codnf:int, "
               "xmldestinatario:string, eventos:int, email:string";
        // The bracketed name is the item name registered for the field. Here it equals the field's
        // own name, fields, while the items are of type fieldTO, covered by the next row.
        QTest::newRow("requestTO") << "WS_PamCard"
                                   << "requestTO"
                                   << "requestTO"
                                   << "http://pamcard.talus.test"
                                   << "context:string, fields:ArrayOffieldTO[fields]";
        QTest::newRow("fieldTO") << "WS_PamCard"
                                 << "fieldTO"
                                 << "fieldTO"
                                 << "http://pamcard.talus.test"
                                 << "key:string, value:string";
        // Class name and XML name are separate columns because they differ here: the class
        // Retorno2 is registered under the XML name Retorno. CepStruct above uses one name for
        // both.
        QTest::newRow("Retorno2") << "WSIntegracaoRavex"
                                  << "Retorno2"
                                  << "Retorno"
                                  << "http://ravex.talus.test/sivirafull/Service.asmx"
                                  << "Id:int, Mensagem:string, Identificador:string";
        QTest::newRow("StatusVeiculo2") << "WSIntegracaoRavex"
                                        << "StatusVeiculo2"
                                        << "StatusVeiculo"
                                        << "http://ravex.talus.test/sivirafull/Service.asmx"
                                        << "Placa:string, Status:string, CodigoStatus:int";
        QTest::newRow("RetornoOfboolean2")
            << "WSCargas"
            << "RetornoOfboolean2"
            << "RetornoOfboolean" << results << retorno.arg(QStringLiteral("boolean"));
        QTest::newRow("RetornoOfstring2")
            << "WSNFe"
            << "RetornoOfstring2"
            << "RetornoOfstring" << results << retorno.arg(QStringLiteral("string"));
        QTest::newRow("RetornoOfint2")
            << "WSCTe"
            << "RetornoOfint2"
            << "RetornoOfint" << results << retorno.arg(QStringLiteral("int"));
        // Field types are given as class names, not XML names. Objeto therefore refers to
        // PaginacaoOfint2, with its final 2, and the next row checks that type itself.
        QTest::newRow("RetornoOfPaginacaoOfint2") << "WSMDFe"
                                                  << "RetornoOfPaginacaoOfint2"
                                                  << "RetornoOfPaginacaoOfint" << results
                                                  << retorno.arg(QStringLiteral("PaginacaoOfint2"));
        QTest::newRow("PaginacaoOfint2")
            << "WSMDFe"
            << "PaginacaoOfint2"
            << "PaginacaoOfint" << contracts + QStringLiteral("Dominio.ObjetosDeValor.WebService")
            << "Itens:ArrayOfint[int], NumeroTotalDeRegistro:int";
        // Protocolos4 and Protocolos3 in the next row share the XML name Protocolos but have
        // different namespaces and fields. An XML name alone does not identify a type, so lookups
        // go by unit and class name.
        QTest::newRow("Protocolos4")
            << "WSNFe"
            << "Protocolos4"
            << "Protocolos" << contracts + QStringLiteral("Dominio.ObjetosDeValor.WebService.Carga")
            << "Destinatario:Pessoa2, Remetente:Pessoa2, ParametroIdentificacaoCliente:string, "
               "RastreamentoPedido:string, protocoloIntegracaoCarga:int, "
               "protocoloIntegracaoPedido:int";
        QTest::newRow("Protocolos3")
            << "WSCTe"
            << "Protocolos3"
            << "Protocolos" << contracts + QStringLiteral("Dominio.ObjetosDeValor.WebService")
            << "Protocolo:long";
        // Just the final 2 separates the class name from the XML name; the digits inside the
        // generic suffix belong to both. The suffix of the type of Objeto is shorter, ending in
        // VQbIXuKl2.
        QTest::newRow("paging of protocols")
            << "WSCargas"
            << "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2"
            << "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU" << results
            << retorno.arg(QStringLiteral("PaginacaoOfProtocolosVQbIXuKl2"));
        QTest::newRow("PaginacaoOfCTepIzbOyUQ2")
            << "WSCTe"
            << "PaginacaoOfCTepIzbOyUQ2"
            << "PaginacaoOfCTepIzbOyUQ"
            << contracts + QStringLiteral("Dominio.ObjetosDeValor.WebService")
            << "Itens:ArrayOfCTe[CTe], NumeroTotalDeRegistro:int";
    }

    void typeFields()
    {
        QFETCH(QString, unit);
        QFETCH(QString, className);
        QFETCH(QString, xmlName);
        QFETCH(QString, ns);
        QFETCH(QString, fields);
        const soap::TypeInfo* t = m_registry.type(unit, className);
        // Ends the row on an unknown class, before the pointer is used in the comparisons below.
        QVERIFY(t);
        QCOMPARE(t->kind, TypeKind::Record);
        QCOMPARE(t->xmlName, xmlName);
        QCOMPARE(t->xmlNamespace, ns);
        QCOMPARE(fieldList(*t), fields);
        QVERIFY(t->fieldsComplete);
    }

    // Each row pairs a type class with the element class derived from it, and gives the XML name
    // that both must report.
    void twoClassConvention_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("typeClass");
        QTest::addColumn<QString>("elementClass");
        QTest::addColumn<QString>("xmlName");
        // These four units register the same types separately, so the rows are repeated for each
        // one. The unit goes into the row name to keep the names distinct, as in "WSNFe
        // RetornoOfboolean".
        for (const char* unit : {"WSCargas", "WSNFe", "WSCTe", "WSMDFe"}) {
            const QString u = QString::fromLatin1(unit);
            QTest::newRow(qPrintable(u + QStringLiteral(" RetornoOfboolean")))
                << u << "RetornoOfboolean2"
                << "RetornoOfboolean"
                << "RetornoOfboolean";
            QTest::newRow(qPrintable(u + QStringLiteral(" Protocolos"))) << u << "Protocolos4"
                                                                         << "Protocolos"
                                                                         << "Protocolos";
            // A final 2 does not by itself mark a type class. Protocolos is already the element
            // class of Protocolos4, so the second pair is Protocolos2 as element and Protocolos3
            // as type, both with the XML name Protocolos.
            QTest::newRow(qPrintable(u + QStringLiteral(" second Protocolos")))
                << u << "Protocolos3"
                << "Protocolos2"
                << "Protocolos";
        }
        QTest::newRow("TokenNF") << "WSNFe"
                                 << "TokenNF2"
                                 << "TokenNF"
                                 << "TokenNF";
        QTest::newRow("CargaIntegracao") << "WSCargas"
                                         << "CargaIntegracao2"
                                         << "CargaIntegracao"
                                         << "CargaIntegracao";
        QTest::newRow("generic suffixes kept") << "WSCTe"
                                               << "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU2"
                                               << "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU"
                                               << "RetornoOfPaginacaoOfCTepIzbOyUQ51p1vPsU";
        QTest::newRow("Retorno") << "WSIntegracaoRavex"
                                 << "Retorno2"
                                 << "Retorno"
                                 << "Retorno";
        QTest::newRow("ArrayOfAnomalia") << "WSIntegracaoRavex"
                                         << "ArrayOfAnomalia2"
                                         << "ArrayOfAnomalia"
                                         << "ArrayOfAnomalia";
    }

    void twoClassConvention()
    {
        QFETCH(QString, unit);
        QFETCH(QString, typeClass);
        QFETCH(QString, elementClass);
        QFETCH(QString, xmlName);
        const soap::TypeInfo* type = m_registry.type(unit, typeClass);
        const soap::TypeInfo* element = m_registry.type(unit, elementClass);
        // Both lookups must succeed before either pointer is used.
        QVERIFY(type && element);
        QCOMPARE(type->xmlName, xmlName);
        QCOMPARE(element->xmlName, xmlName);
        // The relation runs one way: the element class names the type class as its base, and the
        // type class has no base of its own. For TokenNF the base is TokenNF2, whose baseClassName
        // is empty.
        QCOMPARE(element->baseClassName, typeClass);
        QCOMPARE(type->baseClassName, QString());
        QCOMPARE(element->xmlNamespace, type->xmlNamespace);
        // The element's own TypeInfo must list the fields too; naming the base class is not enough
        // to pass. For types without fields both sides are empty strings and compare equal.
        QCOMPARE(fieldList(*element), fieldList(*type));
    }

    // The expected values are one string with single spaces between the names, in registration
    // order.
    void enumerations_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("values");
        for (const char* unit : {"WSCargas", "WSNFe", "WSCTe", "WSMDFe"}) {
            const QString u = QString::fromLatin1(unit);
            QTest::newRow(qPrintable(u + QStringLiteral(" TipoDocumentoRetorno")))
                << u << "TipoDocumentoRetorno"
                << "Nenhum PDF XML Todos";
            QTest::newRow(qPrintable(u + QStringLiteral(" FormaAverbacaoCTE")))
                << u << "FormaAverbacaoCTE"
                << "Definitiva Provisoria";
            // The literals are joined by the compiler, so the space at the end of each part is
            // needed. Without it, "Encerrado" and "EmCancelamento" would run together into one
            // name.
            QTest::newRow(qPrintable(u + QStringLiteral(" StatusMDFe")))
                << u << "StatusMDFe"
                << "Todos EmDigitacao Pendente Enviado Autorizado EmEncerramento Encerrado "
                   "EmCancelamento Cancelado Rejeicao EmitidoContingencia "
                   "AguardandoCompraValePedagio EventoInclusaoMotoristaEnviado";
        }
    }

    void enumerations()
    {
        QFETCH(QString, unit);
        QFETCH(QString, name);
        QFETCH(QString, values);
        const soap::TypeInfo* t = m_registry.type(unit, name);
        QVERIFY(t);
        QCOMPARE(t->kind, TypeKind::Enumeration);
        QCOMPARE(t->enumValues.join(u' '), values);
        // One fixed namespace serves for the whole table, so an enumeration from another namespace
        // would need a column of its own.
        QCOMPARE(t->xmlNamespace, contracts + QStringLiteral("Dominio.Enumeradores"));
    }

    void arraysAndScalars_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("className");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("itemType");
        QTest::addColumn<QString>("itemName");
        QTest::addColumn<QString>("ns");
        // The kind travels through the table as an int, so TypeKind need not be known to Qt's
        // meta-type system. The test casts t->kind the same way before comparing.
        const int array = int(TypeKind::Array);
        const QString arrays = QStringLiteral("http://arrays.talus.test/Serialization/Arrays");
        // itemType is the class of the items and itemName the name registered for them, so the two
        // can differ: TokenNF2 items are named TokenNF.
        QTest::newRow("ArrayOfTokenNF")
            << "WSNFe"
            << "ArrayOfTokenNF" << array << "TokenNF2"
            << "TokenNF" << contracts + QStringLiteral("Dominio.ObjetosDeValor.Embarcador.NFe");
        QTest::newRow("ArrayOfint") << "WSCargas"
                                    << "ArrayOfint" << array << "int"
                                    << "int" << arrays;
        QTest::newRow("ArrayOfstring") << "WSCTe"
                                       << "ArrayOfstring" << array << "string"
                                       << "string" << arrays;
        // The class name does not show that this is an array. Its items are fieldTO records named
        // fields, the same item name that requestTO uses for its list.
        QTest::newRow("responseTO") << "WS_PamCard"
                                    << "responseTO" << array << "fieldTO"
                                    << "fields"
                                    << "http://pamcard.talus.test";
        QTest::newRow("CepStructArray") << "WS_CEP"
                                        << "CepStructArray" << array << "CepStruct"
                                        << "item"
                                        << "urn:ActionWebService";
        QTest::newRow("NFeStructArray") << "WS_MDE"
                                        << "NFeStructArray" << array << "NFeStruct"
                                        << "item"
                                        << "urn:U_SDM";
        // A scalar has no items, so both item columns are expected to be empty.
        QTest::newRow("StreamBody") << "WSNFe"
                                    << "StreamBody" << int(TypeKind::Scalar) << ""
                                    << ""
                                    << "http://message.talus.test/Message";
    }

    void arraysAndScalars()
    {
        QFETCH(QString, unit);
        QFETCH(QString, className);
        QFETCH(int, kind);
        QFETCH(QString, itemType);
        QFETCH(QString, itemName);
        QFETCH(QString, ns);
        const soap::TypeInfo* t = m_registry.type(unit, className);
        QVERIFY(t);
        QCOMPARE(int(t->kind), kind);
        QCOMPARE(t->itemType, itemType);
        QCOMPARE(t->itemName, itemName);
        QCOMPARE(t->xmlNamespace, ns);
    }

    // The C++ declarations produce values under the registered names and fields.
    void declarationsMatchRegistration()
    {
        // The template argument is the C++ class, and the string must name the unit it is
        // registered in, since the same class name can exist in several units. The list mixes
        // element classes such as this one with type classes such as the next.
        checkDeclaration<services::WSCargas::RetornoOfboolean>(QStringLiteral("WSCargas"));
        checkDeclaration<services::WSCargas::RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2>(
            QStringLiteral("WSCargas"));
        checkDeclaration<services::WSNFe::Protocolos>(QStringLiteral("WSNFe"));
        checkDeclaration<services::WSNFe::Protocolos2>(QStringLiteral("WSNFe"));
        checkDeclaration<services::WSCTe::PaginacaoOfCTepIzbOyUQ>(QStringLiteral("WSCTe"));
        checkDeclaration<services::WSMDFe::RetornoOfPaginacaoOfint2>(QStringLiteral("WSMDFe"));
        checkDeclaration<services::WSIntegracaoRavex::StatusVeiculo>(
            QStringLiteral("WSIntegracaoRavex"));
        checkDeclaration<services::WS_CEP::CepStruct>(QStringLiteral("WS_CEP"));
        checkDeclaration<services::WS_MDE::NFeStruct>(QStringLiteral("WS_MDE"));
        checkDeclaration<services::WS_PamCard::requestTO>(QStringLiteral("WS_PamCard"));
        // An enumerator must convert to its registered name as text, not to its number. This one
        // is the last entry of the StatusMDFe list in enumerations_data.
        QCOMPARE(soap::toValue(services::WSMDFe::StatusMDFe::EventoInclusaoMotoristaEnviado).text(),
                 QStringLiteral("EventoInclusaoMotoristaEnviado"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_GUILESS_MAIN(TestSoapTypes)
#include "tst_soap_types.moc"
