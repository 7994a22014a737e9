/*
 * Turns the command-line options that single out one amount of the report into a cell selection.
 * The constructor builds the option objects, options() hands them out for registration, and read()
 * looks them up again in the parser once it has parsed. Registration must therefore come before
 * parsing, and parsing before read(). Without --detalhe the selection stays empty, and a companion
 * option given alone is refused rather than ignored.
 */
#include "host/ReportDetailOptions.h"

#include "reports/cash_flow_realized/CashFlowCalendar.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>

namespace talus::host {

namespace {
// An absent option succeeds with 0, the value that stands for no restriction, so typing 0 has the
// same effect as leaving the option out.
bool codeOption(const QCommandLineParser& parser, const QCommandLineOption& option, qint64& value,
                QString& error)
{
    value = 0;
    if (!parser.isSet(option))
        return true;
    // Twelve digits stay far below the qint64 limit, so the conversion further down cannot
    // overflow and needs no ok flag. Blanks around the code pass, a sign does not: " 42 " becomes
    // 42, "-5" is refused.
    static const QRegularExpression digits(QStringLiteral("^\\s*\\d{1,12}\\s*$"));
    const QString text = parser.value(option);
    if (!digits.match(text).hasMatch()) {
        error = QCoreApplication::translate("CommandLine", "--%1: não é um código: %2")
                    .arg(option.names().constFirst(), text);
        return false;
    }
    value = text.trimmed().toLongLong();
    return true;
}
} // namespace

// Options built with a value name take an argument; --detalhe, --saldo-final and --banco have none
// and are plain switches. Only --dia carries a default, so its value reads "total" when it is not
// given, while isSet still answers false.
ReportDetailOptions::ReportDetailOptions()
    : m_detalhe(QStringLiteral("detalhe"),
                QCoreApplication::translate(
                    "CommandLine",
                    "Imprime os movimentos por trás de um valor da quinzena dada por --quinzena "
                    "(escolhido por --dia, --tipo, --origem, --grupo, --item) em vez das linhas "
                    "das consultas.")),
      m_dia(QStringLiteral("dia"),
            QCoreApplication::translate("CommandLine",
                                        "Com --detalhe: a coluna do dia, 1..%1, ou total (padrão).")
                .arg(reports::CashFlowCalendar::Days),
            QCoreApplication::translate("CommandLine", "coluna"), QStringLiteral("total")),
      m_tipo(QStringLiteral("tipo"),
             QCoreApplication::translate(
                 "CommandLine", "Com --detalhe: o tipo (Entradas, Saídas, ...); nenhum = todos."),
             QCoreApplication::translate("CommandLine", "tipo")),
      m_origem(QStringLiteral("origem"),
               QCoreApplication::translate("CommandLine",
                                           "Com --detalhe: o rótulo da origem; nenhum = todas."),
               QCoreApplication::translate("CommandLine", "origem")),
      m_grupo(QStringLiteral("grupo"),
              QCoreApplication::translate(
                  "CommandLine", "Com --detalhe: o código do grupo de itens; nenhum = todos."),
              QCoreApplication::translate("CommandLine", "código")),
      m_item(QStringLiteral("item"),
             QCoreApplication::translate(
                 "CommandLine", "Com --detalhe: o código do item do fluxo; nenhum = todos."),
             QCoreApplication::translate("CommandLine", "código")),
      m_saldoFinal(QStringLiteral("saldo-final"),
                   QCoreApplication::translate(
                       "CommandLine", "Com --detalhe: o saldo final, com os saldos iniciais das "
                                      "contas listados junto dos movimentos.")),
      m_banco(QStringLiteral("banco"),
              QCoreApplication::translate(
                  "CommandLine",
                  "Com --detalhe: o saldo do bloco de bancos (a sua linha de total, ou a linha "
                  "de uma conta com --conta): o saldo antes do período e os movimentos até o "
                  "dia, vezes o índice.")),
      m_conta(QStringLiteral("conta"),
              QCoreApplication::translate("CommandLine",
                                          "Com --banco: o número da conta como o bloco o imprime."),
              QCoreApplication::translate("CommandLine", "número"))
{
}

// The parser rejects options it was not given, so a new member has to be added here, and also to
// the list in read() that insists on --detalhe.
QList<QCommandLineOption> ReportDetailOptions::options() const
{
    return {m_detalhe, m_dia, m_tipo, m_origem, m_grupo, m_item, m_saldoFinal, m_banco, m_conta};
}

bool ReportDetailOptions::read(const QCommandLineParser& parser, const std::optional<int>& quinzena,
                               std::optional<reports::CashFlowCell>& cell,
                               std::optional<QString>& banco, QString& error) const
{
    // Both outputs are cleared first and filled only after the last check that can fail, so a
    // false return leaves them empty.
    cell.reset();
    banco.reset();
    if (!parser.isSet(m_detalhe)) {
        for (const QCommandLineOption& option :
             {m_dia, m_tipo, m_origem, m_grupo, m_item, m_saldoFinal, m_banco, m_conta}) {
            if (parser.isSet(option)) {
                error = QCoreApplication::translate("CommandLine", "--%1 precisa de --detalhe")
                            .arg(option.names().constFirst());
                return false;
            }
        }
        return true;
    }
    if (!quinzena) {
        error = QCoreApplication::translate("CommandLine", "--detalhe precisa de --quinzena");
        return false;
    }
    reports::CashFlowCell selected;
    selected.quinzena = *quinzena;
    const QString day = parser.value(m_dia).trimmed();
    // "total", in upper or lower case, leaves dia as CashFlowCell initialises it. Other text must
    // be a whole number that the calendar accepts as a day column; an empty value fails in toInt
    // and is refused too.
    if (day.compare(QLatin1String("total"), Qt::CaseInsensitive) != 0) {
        bool ok = false;
        selected.dia = day.toInt(&ok);
        if (!ok || !reports::CashFlowCalendar::isDay(selected.dia)) {
            error = QCoreApplication::translate("CommandLine", "--dia: de 1 a %1 ou total, não %2")
                        .arg(reports::CashFlowCalendar::Days)
                        .arg(day);
            return false;
        }
    }
    // Kind and origin are passed on exactly as typed, neither trimmed nor checked; an option not
    // given yields an empty text.
    selected.descricaoTipo = parser.value(m_tipo);
    selected.origem = parser.value(m_origem);
    if (!codeOption(parser, m_grupo, selected.codigoGrupo, error) ||
        !codeOption(parser, m_item, selected.codigoEmpenho, error))
        return false;
    selected.saldos = parser.isSet(m_saldoFinal);
    if (parser.isSet(m_conta) && !parser.isSet(m_banco)) {
        error = QCoreApplication::translate("CommandLine", "--conta precisa de --banco");
        return false;
    }
    if (parser.isSet(m_banco)) {
        // The block's balances have no kind, origin, group or item.
        for (const QCommandLineOption& option : {m_tipo, m_origem, m_grupo, m_item, m_saldoFinal}) {
            if (parser.isSet(option)) {
                error = QCoreApplication::translate("CommandLine", "--banco não aceita --%1")
                            .arg(option.names().constFirst());
                return false;
            }
        }
        // --banco without --conta still sets the optional, holding an empty text. Callers must
        // tell "no bank block asked for" by the optional having no value, not by the text being
        // empty.
        banco = parser.value(m_conta).trimmed();
    }
    cell = selected;
    return true;
}

} // namespace talus::host
