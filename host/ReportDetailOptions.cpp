#include "host/ReportDetailOptions.h"

#include "reports/cash_flow_realized/CashFlowCalendar.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace talus::host {

namespace {
bool codeOption(const QCommandLineParser& parser, const QCommandLineOption& option, qint64& value,
                QString& error)
{
    value = 0;
    if (!parser.isSet(option))
        return true;
    static const QRegularExpression digits(QStringLiteral("^\\s*\\d{1,12}\\s*$"));
    const QString text = parser.value(option);
    if (!digits.match(text).hasMatch()) {
        error = QStringLiteral("--%1: not a code: %2").arg(option.names().constFirst(), text);
        return false;
    }
    value = text.trimmed().toLongLong();
    return true;
}
} // namespace

ReportDetailOptions::ReportDetailOptions()
    : m_detalhe(QStringLiteral("detalhe"),
                QStringLiteral("Print the movements behind one amount of the fortnight given by "
                               "--quinzena (selected by --dia, --tipo, --origem, --grupo, "
                               "--item) instead of the statements' rows.")),
      m_dia(QStringLiteral("dia"),
            QStringLiteral("With --detalhe: day column 1..%1, or total (default).")
                .arg(reports::CashFlowCalendar::Days),
            QStringLiteral("column"), QStringLiteral("total")),
      m_tipo(QStringLiteral("tipo"),
             QStringLiteral("With --detalhe: the kind (Entradas, Saídas, ...); none = all."),
             QStringLiteral("kind")),
      m_origem(QStringLiteral("origem"),
               QStringLiteral("With --detalhe: the origin label; none = all."),
               QStringLiteral("origin")),
      m_grupo(QStringLiteral("grupo"),
              QStringLiteral("With --detalhe: the item group code; none = all."),
              QStringLiteral("code")),
      m_item(QStringLiteral("item"),
             QStringLiteral("With --detalhe: the cash-flow item code; none = all."),
             QStringLiteral("code")),
      m_saldoFinal(QStringLiteral("saldo-final"),
                   QStringLiteral("With --detalhe: the final balance, the accounts' opening "
                                  "balances listed with the movements.")),
      m_banco(QStringLiteral("banco"),
              QStringLiteral("With --detalhe: the bank block's balance (its total line, or one "
                             "account's line with --conta): the balance before the period and "
                             "the movements up to the day, times the index.")),
      m_conta(QStringLiteral("conta"),
              QStringLiteral("With --banco: the account number as the block prints it."),
              QStringLiteral("number"))
{
}

QList<QCommandLineOption> ReportDetailOptions::options() const
{
    return {m_detalhe, m_dia, m_tipo, m_origem, m_grupo, m_item, m_saldoFinal, m_banco, m_conta};
}

bool ReportDetailOptions::read(const QCommandLineParser& parser, const std::optional<int>& quinzena,
                               std::optional<reports::CashFlowCell>& cell,
                               std::optional<QString>& banco, QString& error) const
{
    cell.reset();
    banco.reset();
    if (!parser.isSet(m_detalhe)) {
        for (const QCommandLineOption& option :
             {m_dia, m_tipo, m_origem, m_grupo, m_item, m_saldoFinal, m_banco, m_conta}) {
            if (parser.isSet(option)) {
                error = QStringLiteral("--%1 needs --detalhe").arg(option.names().constFirst());
                return false;
            }
        }
        return true;
    }
    if (!quinzena) {
        error = QStringLiteral("--detalhe needs --quinzena");
        return false;
    }
    reports::CashFlowCell selected;
    selected.quinzena = *quinzena;
    const QString day = parser.value(m_dia).trimmed();
    if (day.compare(QLatin1String("total"), Qt::CaseInsensitive) != 0) {
        bool ok = false;
        selected.dia = day.toInt(&ok);
        if (!ok || !reports::CashFlowCalendar::isDay(selected.dia)) {
            error = QStringLiteral("--dia: 1 to %1 or total, not %2")
                        .arg(reports::CashFlowCalendar::Days)
                        .arg(day);
            return false;
        }
    }
    selected.descricaoTipo = parser.value(m_tipo);
    selected.origem = parser.value(m_origem);
    if (!codeOption(parser, m_grupo, selected.codigoGrupo, error) ||
        !codeOption(parser, m_item, selected.codigoEmpenho, error))
        return false;
    selected.saldos = parser.isSet(m_saldoFinal);
    if (parser.isSet(m_conta) && !parser.isSet(m_banco)) {
        error = QStringLiteral("--conta needs --banco");
        return false;
    }
    if (parser.isSet(m_banco)) {
        // The block's balances have no kind, origin, group or item.
        for (const QCommandLineOption& option : {m_tipo, m_origem, m_grupo, m_item, m_saldoFinal}) {
            if (parser.isSet(option)) {
                error =
                    QStringLiteral("--banco does not take --%1").arg(option.names().constFirst());
                return false;
            }
        }
        banco = parser.value(m_conta).trimmed();
    }
    cell = selected;
    return true;
}

} // namespace talus::host
