/*
 * Checks what was typed for a cash flow request and returns either a refusal, naming the field and
 * the kind of message, or the value the report needs. The period and the typed code are judged
 * from the input alone; the species' description and the company's name come from the database.
 */
#include "reports/cash_flow_realized/CashFlowChecks.h"

#include "platform/db/Query.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"
#include "session/U_Funcoes.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace talus::reports {

namespace {
CashFlowRefusal refusal(CashFlowField field, dialogs::MessageKind kind, const QString& message)
{
    return CashFlowRefusal{field, kind, message, 0};
}
} // namespace

bool CashFlowChecks::isCode(const QString& text)
{
    // The anchors make the whole text count: " +12 " passes, "12a" and an empty text do not.
    static const QRegularExpression code(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    return code.match(text).hasMatch();
}

std::optional<CashFlowRefusal> CashFlowChecks::period(const QDate& start, const QDate& end)
{
    using dialogs::MessageKind;
    if (!start.isValid())
        return refusal(CashFlowField::Start, MessageKind::Warning,
                       QCoreApplication::translate(
                           "CashFlowChecks", "ATENÇÃO: É necessário informar a data inicial"));
    if (!end.isValid())
        return refusal(CashFlowField::End, MessageKind::Warning,
                       QCoreApplication::translate("CashFlowChecks",
                                                   "ATENÇÃO: É necessário informar a data final"));
    // Equal dates pass, as a period of one day.
    if (end < start)
        return refusal(
            CashFlowField::Start, MessageKind::Warning,
            QCoreApplication::translate(
                "CashFlowChecks", "ATENÇÃO: A data final deve ser maior ou igual a data inicial"));
    return std::nullopt;
}

std::variant<QString, CashFlowRefusal> CashFlowChecks::species(const QString& typed)
{
    using dialogs::MessageKind;
    // This must come before allSpecies(), which takes any text that is not a number as all
    // species: "12a" would print the full report instead of being refused.
    if (!typed.trimmed().isEmpty() && !isCode(typed))
        // Not all species, as an empty field would be: a code mistyped.
        return refusal(CashFlowField::Species, MessageKind::Error,
                       QCoreApplication::translate("CashFlowChecks",
                                                   "Espécie: \"%1\" não é um código numérico.")
                           .arg(typed));
    // The printed caption: the report keeps the texts its layout prints.
    if (allSpecies(typed))
        return QStringLiteral("< Todas >");
    const QString descricao =
        session::BuscaValor(QStringLiteral("TALUS_FIN.Especie_Titulo"), QStringLiteral("Descricao"),
                            QStringLiteral("codigo_especie"), QString(), typed)
            .toString();
    // An empty description stands for an unknown code, so a species stored without a description
    // is refused too.
    if (descricao.isEmpty())
        return refusal(CashFlowField::Species, MessageKind::Error,
                       QCoreApplication::translate("CashFlowChecks", "Espécie inválida !"));
    return descricao;
}

bool CashFlowChecks::allSpecies(const QString& typed)
{
    // Empty text fails the conversion and "0" or "+0" converts to 0, so these all mean every
    // species.
    bool isNumber = false;
    const int especie = typed.toInt(&isNumber);
    return !isNumber || especie == 0;
}

std::variant<QString, CashFlowRefusal> CashFlowChecks::localCompany(qint32 key)
{
    db::Query Q_EmpresaLocal;
    CashFlowQueries::openEmpresaLocal(Q_EmpresaLocal);
    // The list is searched row by row, so a company outside it is refused even if it exists
    // elsewhere.
    for (Q_EmpresaLocal.first(); !Q_EmpresaLocal.eof(); Q_EmpresaLocal.next()) {
        if (Q_EmpresaLocal.fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger() == key)
            return Q_EmpresaLocal.fieldByName(QStringLiteral("RAZAO_SOCIAL")).asString();
    }
    // This text is looked up under the ReportBatch context, unlike the others here, so its
    // translation must be kept there.
    return refusal(
        CashFlowField::LocalCompany, dialogs::MessageKind::Error,
        QCoreApplication::translate("ReportBatch", "Empresa Local %1 não está na lista.").arg(key));
}

} // namespace talus::reports
