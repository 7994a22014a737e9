#pragma once

#include <QAbstractTableModel>
#include <QPointer>

namespace talus::db {
class Query;
}

namespace talus::errors {

// The grid's view of Q_Inconsistencia: six columns with their captions, dates as the library
// writes them. Follows the query as it opens and closes.
class InconsistenciaModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column
    {
        Empresa,
        Data,
        Chave,
        Especie,
        Documento,
        Descricao,
        ColumnCount
    };

    explicit InconsistenciaModel(db::Query* query, QObject* parent = nullptr);

    // The field a column shows.
    static QString fieldName(int column);
    // The footer under the first column: "Total:" and the count with thousands separators.
    static QString totalText(int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void reset();

    QPointer<db::Query> m_query;
    int m_fieldIndex[ColumnCount] = {};
};

} // namespace talus::errors
