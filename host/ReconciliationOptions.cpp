/*
 * Defines the two reconciliation options and combines them with --detalhe and --dia into a
 * ReconciliationRequest. Reading has three outcomes: true without a request, true with one, and
 * false with an error text. The other options are looked up by name only, so the caller's parser
 * must have them registered; for an unknown name Qt just prints a warning and answers that it is
 * not set.
 */
#include "host/ReconciliationOptions.h"

#include "host/ReportQueryOptions.h"
#include "host/ToolCommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

namespace talus::host {

namespace {
// Taken from the list of causes, so the help text and the error for an unknown cause name the same
// keys.
QStringList causeKeys()
{
    QStringList keys;
    for (const reports::ReconciliationCause cause : reports::ReconciliationCauses::all())
        keys << reports::ReconciliationCauses::key(cause);
    return keys;
}
} // namespace

// The texts are translated and the cause keys inserted when the object is built, so a translator
// has to be installed before that. --conciliacao has no value name and is a plain flag, while
// --causa takes a value.
ReconciliationOptions::ReconciliationOptions()
    : m_conciliacao(QStringLiteral("conciliacao"),
                    QCoreApplication::translate(
                        "CommandLine",
                        "Imprime a conciliação do saldo final em vez das linhas das consultas: "
                        "uma linha por dia, o saldo final, a abertura do dia seguinte, a "
                        "diferença, uma coluna por causa e o não explicado.")),
      m_causa(QStringLiteral("causa"),
              QCoreApplication::translate(
                  "CommandLine",
                  "Com --conciliacao --detalhe: as linhas que esta causa soma (%1); --dia é "
                  "então uma data do período, sem ela o período todo.")
                  .arg(causeKeys().join(QStringLiteral(", "))),
              QCoreApplication::translate("CommandLine", "nome"))
{
}

QList<QCommandLineOption> ReconciliationOptions::options() const
{
    return {m_conciliacao, m_causa};
}

bool ReconciliationOptions::isSet(const QCommandLineParser& parser) const
{
    return parser.isSet(m_conciliacao);
}

bool ReconciliationOptions::read(const QCommandLineParser& parser,
                                 const reports::CashFlowParameters& period,
                                 std::optional<ReconciliationRequest>& request,
                                 QString& error) const
{
    // Cleared first and assigned only once the checks have passed, so a false return never leaves
    // an old or half-checked request behind.
    request.reset();
    // Only --causa is refused here: --detalhe and --dia also have a meaning without --conciliacao.
    if (!parser.isSet(m_conciliacao)) {
        if (parser.isSet(m_causa)) {
            error = QCoreApplication::translate("CommandLine", "--causa precisa de --conciliacao");
            return false;
        }
        return true;
    }
    // The reconciliation covers the whole period and the companies as listed.
    for (const char* other : {"quinzena", "only", "codigo-empresa", "tipo", "origem", "grupo",
                              "item", "saldo-final", "banco", "conta"}) {
        // The first name in the list's order is the one reported: with both --banco and --conta
        // given, the message names --banco.
        if (parser.isSet(QLatin1String(other))) {
            error = QCoreApplication::translate("CommandLine", "--conciliacao não aceita --%1")
                        .arg(QLatin1String(other));
            return false;
        }
    }
    ReconciliationRequest asked;
    // This is the listing by day. A cause or a day would have no effect on it, so they are refused
    // rather than ignored, and the request goes out with no cause and an invalid date.
    if (!parser.isSet(QStringLiteral("detalhe"))) {
        for (const char* detailOnly : {"causa", "dia"}) {
            if (parser.isSet(QLatin1String(detailOnly))) {
                error = QCoreApplication::translate("CommandLine", "--%1 precisa de --detalhe")
                            .arg(QLatin1String(detailOnly));
                return false;
            }
        }
        request = asked;
        return true;
    }
    if (!parser.isSet(m_causa)) {
        error = QCoreApplication::translate("CommandLine",
                                            "--conciliacao --detalhe precisa de --causa");
        return false;
    }
    reports::ReconciliationCause cause{};
    // The key is looked up without surrounding spaces, but the message shows the text as it was
    // typed.
    if (!reports::ReconciliationCauses::fromKey(parser.value(m_causa).trimmed(), cause)) {
        error = QCoreApplication::translate("CommandLine", "--causa: uma de %1, não %2")
                    .arg(causeKeys().join(QStringLiteral(", ")), parser.value(m_causa));
        return false;
    }
    asked.causa = cause;
    if (parser.isSet(QStringLiteral("dia"))) {
        const QString text = parser.value(QStringLiteral("dia"));
        asked.dia = parseDateArgument(text);
        // Tested before the period, because an invalid date sorts before every valid one and would
        // be reported as outside the period.
        if (!asked.dia.isValid()) {
            error = notADate(QStringLiteral("dia"), text);
            return false;
        }
        // Both ends belong to the period: from 2024-03-01 to 2024-03-31, the 31st is accepted and
        // 2024-04-01 is refused. The period's dates must therefore be read before this method is
        // called.
        if (asked.dia < period.dataInicial || asked.dia > period.dataFinal) {
            error =
                QCoreApplication::translate("CommandLine",
                                            "--dia: %1 está fora do período, de %2 a %3")
                    .arg(asked.dia.toString(Qt::ISODate), period.dataInicial.toString(Qt::ISODate),
                         period.dataFinal.toString(Qt::ISODate));
            return false;
        }
    }
    request = asked;
    return true;
}

} // namespace talus::host
