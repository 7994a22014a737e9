/*
 * Presents movement rows to Qt views. setColumns() defines the columns and appendRows() adds
 * batches as they arrive, each telling the attached views through the model's reset or insert
 * signals; data() and headerData() then answer from m_rows. Formatting goes by column name first,
 * for the amounts and the factor, and by the column's kind for the rest. m_rows must be changed
 * only between the begin and end calls, or views keep stale indexes.
 */
#include "reports/cash_flow_realized/drilldown/MovementListModel.h"

#include "platform/report/NumberFormat.h"

#include <QCoreApplication>

namespace talus::reports {

namespace {
// Must equal the context written out in the QT_TRANSLATE_NOOP entries below: that macro needs
// literals, and a differing context would find no translation.
const char* const kContext = "TF_DetalheMovimentos";

// The amounts' and the index factor's patterns, as the report prints them.
const QString& amountPattern()
{
    static const QString pattern = QStringLiteral("#,0.00;(#,0.00)");
    return pattern;
}
const QString& factorPattern()
{
    static const QString pattern = QStringLiteral("#,0.00######");
    return pattern;
}
} // namespace

MovementListModel::MovementListModel(QObject* parent) : QAbstractTableModel(parent) {}

QString MovementListModel::heading(const QString& field)
{
    struct Heading
    {
        const char* field;
        const char* text;
    };
    // The macro only marks the texts for extraction. The translation is looked up on each call, so
    // a heading asked for after a language change comes out in the new language.
    static const Heading headings[] = {
        {"data_coluna", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Dia no relatório")},
        {"data", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Data")},
        {"origem", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Origem")},
        {"descricao_tipo", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Tipo")},
        {"codigo_grupo_empenho", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Grupo")},
        {"descricao_grupo", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Descrição do grupo")},
        {"codigo_empenho", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Item")},
        {"descricao", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Descrição")},
        {"codigo_empresa", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Empresa")},
        {"conta", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Conta")},
        {"documento", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Documento")},
        {"historico", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Histórico")},
        {"especie", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Espécie")},
        {"valor_conta", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Valor na conta")},
        {"fator", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Fator")},
        {"valor", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Valor")},
        {"sequencial_movimento_bancario", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Movimento")},
        {"motivo", QT_TRANSLATE_NOOP("TF_DetalheMovimentos", "Motivo")},
    };
    for (const Heading& h : headings) {
        if (field.compare(QLatin1String(h.field), Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate(kContext, h.text);
    }
    return field;
}

void MovementListModel::setColumns(const QList<db::Column>& columns)
{
    // A reset, not an insert, because the number and meaning of the columns may change; views drop
    // their indexes and selection.
    beginResetModel();
    m_rows.setColumns(columns);
    endResetModel();
}

void MovementListModel::appendRows(const std::vector<QVariantList>& rows)
{
    // An empty batch must return here, as the range below would end before it starts, which
    // beginInsertRows() does not accept.
    if (rows.empty())
        return;
    // The range is inclusive: with 200 rows present and 50 new ones it is 200 to 249.
    beginInsertRows({}, m_rows.count(), m_rows.count() + int(rows.size()) - 1);
    for (const QVariantList& row : rows)
        m_rows.append(row);
    endInsertRows();
}

bool MovementListModel::isAmount(int column) const
{
    // Goes by name, not kind, so that these columns keep their decimals whatever kind the
    // statement gives them. A new amount column has to be added here to get the same treatment.
    const QString& name = m_rows.columns().at(column).name;
    return name.compare(QLatin1String("valor"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("valor_conta"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("fator"), Qt::CaseInsensitive) == 0;
}

QString MovementListModel::displayText(int row, int column) const
{
    // Comes first so that a null shows blank instead of being formatted as a number or a date.
    if (m_rows.isNull(row, column))
        return {};
    if (isAmount(column)) {
        // Both kinds of amount share isAmount(); only the factor needs the longer pattern, since
        // rounding it to two decimals would hide what the amount was multiplied by.
        const bool factor = m_rows.columns().at(column).name.compare(
                                QLatin1String("fator"), Qt::CaseInsensitive) == 0;
        return report::formatNumber(m_rows.number(row, column),
                                    factor ? factorPattern() : amountPattern());
    }
    // There is no default label, so a compiler that warns of unhandled enum values points here
    // when a kind is added.
    switch (m_rows.kind(column)) {
    case MovementRows::Kind::Date:
        return m_rows.date(row, column).toString(QStringLiteral("dd/MM/yyyy"));
    case MovementRows::Kind::Integer:
        // The cast selects the integer overload of QString::number(), which prints every digit;
        // the floating one would show 12345678 as 1.23457e+07.
        return QString::number(qint64(m_rows.number(row, column)));
    case MovementRows::Kind::Number:
        return report::formatNumber(m_rows.number(row, column), amountPattern());
    case MovementRows::Kind::Text:
        return m_rows.text(row, column);
    }
    return {};
}

int MovementListModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent must give 0.
    return parent.isValid() ? 0 : m_rows.count();
}

int MovementListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows.columnCount();
}

QVariant MovementListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::ToolTipRole:
        return m_rows.kind(index.column()) == MovementRows::Kind::Text
                   ? QVariant(m_rows.text(index.row(), index.column()))
                   : QVariant();
    case Qt::EditRole:
        // The value itself, not the formatted text, for callers that need to compare or copy it.
        return m_rows.value(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return m_rows.kind(index.column()) == MovementRows::Kind::Text
                   ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
                   : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant MovementListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers, other roles and sections out of range go to the base class, which numbers
    // sections from 1 for display.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= m_rows.columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    return heading(m_rows.columns().at(section).name);
}

} // namespace talus::reports
