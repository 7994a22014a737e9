/*
 * Presents the rows of a query as a read-only table with a fixed set of columns. Each reset looks
 * up where the query holds the field of each column, and data() then reads cells through those
 * positions. The query's opened and closed signals trigger the reset, and its valueChanged signal
 * refreshes single cells. No rows are copied: the query must stay open for the cells to have
 * content.
 */
#include "errors/InconsistenciaModel.h"

#include "framework/QueryPipeline.h"
#include "platform/app/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/report/NumberFormat.h"

#include <QCoreApplication>
#include <QLocale>

namespace talus::errors {

namespace {
struct ColumnDefinition
{
    const char* caption; // translated when shown
    const char* field;
};

// Indexed by InconsistenciaModel::Column, so the rows must keep the order of that enumeration. The
// macro only marks a caption for translation; headerData translates it.
constexpr ColumnDefinition kColumns[InconsistenciaModel::ColumnCount] = {
    {QT_TRANSLATE_NOOP("InconsistenciaModel", "Empresa"), "CODIGO_EMPRESA"},
    {QT_TRANSLATE_NOOP("InconsistenciaModel", "Data"), "DATA"},
    {QT_TRANSLATE_NOOP("InconsistenciaModel", "Chave"), "CHAVE"},
    {QT_TRANSLATE_NOOP("InconsistenciaModel", "Espécie"), "ESPECIE"},
    {QT_TRANSLATE_NOOP("InconsistenciaModel", "Documento"), "DOCUMENTO"},
    {QT_TRANSLATE_NOOP("InconsistenciaModel", "Descrição"), "DESCRICAO"},
};
} // namespace

InconsistenciaModel::InconsistenciaModel(db::Query* query, QObject* parent)
    : QAbstractTableModel(parent), m_query(query)
{
    connect(query, &db::Query::opened, this, &InconsistenciaModel::reset);
    connect(query, &db::Query::closed, this, &InconsistenciaModel::reset);
    // The signal carries the query's column number, which can differ from the model's, so it is
    // mapped back through m_fieldIndex.
    connect(query, &db::Query::valueChanged, this, [this](int row, int column) {
        for (int c = 0; c < ColumnCount; ++c) {
            if (m_fieldIndex[c] == column)
                emit dataChanged(index(row, c), index(row, c));
        }
    });
    // The query may already be open, in which case no signal will come. Without this call the
    // positions would also stay 0, which counts as a found field, instead of -1.
    reset();
}

QString InconsistenciaModel::fieldName(int column)
{
    if (column < 0 || column >= ColumnCount)
        return {};
    return QString::fromLatin1(kColumns[column].field);
}

QString InconsistenciaModel::totalText(int count)
{
    // The library writes numbers the Brazilian way: "." groups thousands, "," marks decimals.
    static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    return report::formatNumber(count, u"Total:,0", brazil);
}

void InconsistenciaModel::reset()
{
    beginResetModel();
    // A closed query gives -1 for each column, and data() shows a column with a negative position
    // as blank.
    for (int c = 0; c < ColumnCount; ++c)
        m_fieldIndex[c] = m_query && m_query->active() ? m_query->fieldIndex(fieldName(c)) : -1;
    endResetModel();
}

int InconsistenciaModel::rowCount(const QModelIndex& parent) const
{
    // A cell has no children in a table, so a valid parent has no rows.
    if (parent.isValid() || !m_query || !m_query->active())
        return 0;
    return m_query->recordCount();
}

int InconsistenciaModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant InconsistenciaModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !m_query || !m_query->active())
        return {};
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        const bool number = column == Empresa || column == Chave;
        return int((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole || m_fieldIndex[column] < 0)
        return {};
    const QVariant value = m_query->valueAt(index.row(), m_fieldIndex[column]);
    if (value.isNull())
        return QString();
    if (column == Data) {
        // A value that does not come back as a date or a date with time falls through to its plain
        // text.
        const QVariant date = framework::asDateValue(value);
        const app::FormatSettings& format = app::FormatSettings::current();
        if (date.typeId() == QMetaType::QDate)
            return format.dateToText(date.toDate());
        if (date.typeId() == QMetaType::QDateTime)
            return format.dateTimeToText(date.toDateTime());
    }
    return value.toString();
}

QVariant InconsistenciaModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    // Translated on each request, so after a language change the views only need to be told to ask
    // again.
    if (role == Qt::DisplayRole)
        return QCoreApplication::translate("InconsistenciaModel", kColumns[section].caption);
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

} // namespace talus::errors
