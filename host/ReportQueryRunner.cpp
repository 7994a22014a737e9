/*
 * Runs the cash flow statements the options select and prints their rows as CSV. A reconciliation
 * request is served first and ends the run; otherwise the companies are recorded, then either one
 * detail listing is streamed or the report and balance sections are opened in turn. Both ways of
 * reading derive a kind for each column from its name and pass every row through writeRow,
 * csvField and writeLine. The last of these raises an error once the stream reports a failure,
 * which ends the listing.
 */
#include "host/ReportQueryRunner.h"

#include "host/ReconciliationCsv.h"
#include "platform/app/Error.h"
#include "platform/db/Query.h"
#include "platform/report/NumberFormat.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"
#include "session/U_Funcoes.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace talus::host {

namespace {
const QString kAlias = QStringLiteral("Data_Base");
} // namespace

// To 15 significant digits: what a double holds without noise.
QString ReportQueryRunner::exactAmount(double value)
{
    // Digits before the decimal point; zero is set apart because it has no logarithm. 670.597245
    // has 3, so it starts with 12 decimals; 0.05 gives -1 and the clamp holds it to 12, while very
    // large amounts still keep 2.
    const int digits = value == 0 ? 1 : int(std::floor(std::log10(std::abs(value)))) + 1;
    QString text = QString::number(value, 'f', std::clamp(15 - digits, 2, 12));
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    qsizetype end = text.size();
    // Cuts padding zeros but stops at two decimals: 12.500000000000 becomes 12.50.
    while (end > point + 3 && text.at(end - 1) == QLatin1Char('0'))
        --end;
    text.truncate(end);
    return text;
}

QString ReportQueryRunner::csvText(const QString& value)
{
    QString text = value;
    if (text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
        text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer ones go on, which must stay single: a"b
        // becomes "a""b".
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        text = QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

QString ReportQueryRunner::csvField(const QVariant& value, Kind kind)
{
    // Has to come before the type switch: a null of type double would otherwise print as 0.00.
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        if (kind == Kind::Factor)
            return QString::number(value.toDouble(), 'g', 15);
        if (kind == Kind::ExactAmount)
            return exactAmount(value.toDouble());
        // Cents as the report prints them: balances arrive with the index's decimals.
        return QString::number(report::roundHalfAway(value.toDouble(), 2), 'f', 2);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    default:
        break;
    }
    return csvText(value.toString());
}

QList<ReportQueryRunner::Kind> ReportQueryRunner::kindsOf(const QStringList& names)
{
    QList<Kind> kinds(names.size(), Kind::Plain);
    // The factor column marks a balance listing. Without it a valor column stays Plain and is
    // rounded to cents; the columns data, valor, fator give Plain, ExactAmount, Factor.
    const qsizetype factor = names.indexOf(QStringLiteral("fator"));
    if (factor < 0)
        return kinds;
    kinds[factor] = Kind::Factor;
    // A balance listing: amounts converted by the index print exact, so that they add up to
    // the balance the block prints (rounded once, as the block rounds it).
    const qsizetype converted = names.indexOf(QStringLiteral("valor"));
    if (converted >= 0)
        kinds[converted] = Kind::ExactAmount;
    return kinds;
}

void ReportQueryRunner::writeRow(const QVariantList& row, const QList<Kind>& kinds,
                                 QTextStream& out)
{
    // A column past the end of kinds counts as Plain, the default that value() returns there.
    QStringList fields;
    fields.reserve(row.size());
    for (qsizetype column = 0; column < row.size(); ++column)
        fields.append(csvField(row.at(column), kinds.value(column)));
    writeLine(fields, out);
}

void ReportQueryRunner::writeLine(const QStringList& fields, QTextStream& out)
{
    // Fields must come already quoted. The stream buffers, so a failed write may show some lines
    // later, and the caller still has to flush and check at the end.
    out << fields.join(QLatin1Char(',')) << '\n';
    // A reader gone or a full disk ends a listing of a million rows at once.
    if (out.status() != QTextStream::Ok)
        throw app::Error(
            QCoreApplication::translate("ReportQuery", "a saída padrão não aceita mais linhas"));
}

void ReportQueryRunner::writeCsv(db::Query& query, QTextStream& out)
{
    const QStringList names = query.fieldNames();
    out << names.join(QLatin1Char(',')) << '\n';
    const QList<Kind> kinds = kindsOf(names);
    const int columns = query.fieldCount();
    QVariantList row(columns);
    for (int r = 0; r < query.recordCount(); ++r) {
        for (int column = 0; column < columns; ++column)
            row[column] = query.valueAt(r, column);
        writeRow(row, kinds, out);
    }
}

void ReportQueryRunner::streamCsv(db::Query& query, QTextStream& out)
{
    // Set by the column callback and read by the row callback, so the columns must be announced
    // before the first row.
    QList<Kind> kinds;
    query.streamValues(
        [&](const QList<db::Column>& columns) {
            QStringList names;
            for (const db::Column& column : columns)
                names << column.name;
            out << names.join(QLatin1Char(',')) << '\n';
            kinds = kindsOf(names);
        },
        [&](const QVariantList& row) { writeRow(row, kinds, out); });
}

// As the form's run: key 1 is emptied, then every listed company is checked and recorded.
void ReportQueryRunner::recordCompanies()
{
    session::ApagaClausulaIn(1);
    db::Query qryEmpresa(kAlias);
    for (const QString& line : m_options.companies) {
        // One query is reopened for each line. A line that finds no company stops the run before
        // any report statement opens, with the lines before it already recorded.
        reports::CashFlowQueries::openEmpresa(qryEmpresa, line);
        if (qryEmpresa.isEmpty())
            throw app::Error(
                QCoreApplication::translate("ReportQuery", "Empresa (%1) não cadastrada!")
                    .arg(line));
        session::InsereClausulaIn(
            1,
            QVariant(qint32(qryEmpresa.fieldByName(QStringLiteral("codigo_empresa")).asInteger())));
    }
}

void ReportQueryRunner::run(QTextStream& out)
{
    using reports::CashFlowQueries;
    if (m_options.conciliacao) {
        ReconciliationCsv::write(m_options, *m_options.conciliacao, out);
        return;
    }
    recordCompanies();
    // Listings print their rows as they are read: the year's largest holds about a million.
    if (m_options.detalhe && m_options.banco) {
        // Handled before the case of detalhe alone, whose test would match here too. An empty
        // banco still counts as given.
        db::Query Q_DetalheConta(kAlias);
        CashFlowQueries::prepareDetalheConta(Q_DetalheConta, m_options.parameters, *m_options.banco,
                                             {}, m_options.detalhe->quinzena,
                                             m_options.detalhe->dia);
        streamCsv(Q_DetalheConta, out);
        return;
    }
    if (m_options.detalhe) {
        db::Query Q_Detalhe(kAlias);
        CashFlowQueries::prepareDetalhe(Q_Detalhe, m_options.parameters, *m_options.detalhe);
        streamCsv(Q_Detalhe, out);
        return;
    }
    const QString& only = m_options.only;
    bool first = true;
    const auto section = [&](const QString& name, const auto& open) {
        if (!only.isEmpty() && only != name)
            return;
        // Opened before the separator is written, so a statement that fails leaves no stray blank
        // line behind the previous section.
        db::Query query(kAlias);
        open(query);
        if (!first)
            out << '\n';
        first = false;
        writeCsv(query, out);
    };
    section(CashFlowQueries::Relatorio,
            [&](db::Query& query) { CashFlowQueries::openRelatorio(query, m_options.parameters); });
    // The balances need a fortnight; without one they are not run, even when only names one of
    // them.
    if (!m_options.quinzena)
        return;
    const int quinzena = *m_options.quinzena;
    section(CashFlowQueries::Saldo, [&](db::Query& query) {
        CashFlowQueries::openSaldo(query, m_options.parameters, quinzena);
    });
    section(CashFlowQueries::SaldoFinal, [&](db::Query& query) {
        CashFlowQueries::openSaldoFinal(query, m_options.parameters, quinzena);
    });
}

} // namespace talus::host
