#pragma once

#include "platform/db/Field.h"
#include "platform/db/NamedParameters.h"
#include "platform/db/Param.h"
#include "platform/db/RowCache.h"
#include "platform/db/StreamRow.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace talus::db {

class Database;

// A position in an open query; valid until the query closes.
struct Bookmark
{
    quint64 generation = 0;
    int row = -1;
    bool isValid() const { return generation != 0 && row >= 0; }
};

// A statement held as SQL lines with named parameters, run on a database found by alias in
// a session at run time. open() fetches every row into memory and releases the statement;
// navigation, bookmarks and in-memory edits work on that cache.
class Query : public QObject
{
    Q_OBJECT
public:
    explicit Query(const QString& databaseName = QStringLiteral("Data_Base"),
                   const QString& sessionName = QStringLiteral("Default"),
                   QObject* parent = nullptr);
    explicit Query(QObject* parent);
    ~Query() override;

    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString& alias) { m_databaseName = alias; }
    QString sessionName() const { return m_sessionName; }
    void setSessionName(const QString& name) { m_sessionName = name; }
    // The database of the alias in the session; raises DatabaseError when there is none.
    Database& database() const;

    // The statement's lines; callers clear and append them.
    QStringList& sql() { return m_sql; }
    const QStringList& sql() const { return m_sql; }
    // The lines joined with "\n".
    QString statement() const { return m_sql.join(QLatin1Char('\n')); }
    // Sets the lines from <folder>/<dialect folder>/<name>.sql for the database's dialect.
    void loadStatement(const QString& folder, const QString& name);

    // Letter case ignored; an unknown name raises DatabaseError naming it.
    Param& paramByName(const QString& name);
    QStringList paramNames();

    // Runs a SELECT and caches its rows. Nothing happens when already open on the same text;
    // changed lines close the query first.
    void open();
    void close();
    // Runs a SELECT and hands each row to onRow as it is read, keeping none: for results too
    // large to cache. The query stays closed; errors (also those onRow raises) end the run.
    void stream(const StreamRowHandler& onRow);
    // Runs a SELECT and hands its columns, then each row typed as open() types it, as they are
    // read, keeping none: for listings too large to cache. A column without a declared type
    // takes the type of its first non-null value. The query stays closed; errors (also those
    // the handlers raise) end the run.
    using ColumnsHandler = std::function<void(const QList<Column>& columns)>;
    using ValuesHandler = std::function<void(const QVariantList& row)>;
    void streamValues(const ColumnsHandler& onColumns, const ValuesHandler& onRow);
    // Opens on rows made in memory, as if a statement had returned them; no statement runs.
    void openRows(QList<Column> columns, QList<QVariantList> rows);
    // Adds rows made in memory, of this open query's columns, at the end of its cache.
    void appendRows(const QList<QVariantList>& rows);

    // Runs a statement without a result set.
    void execSQL();
    bool active() const { return m_active; }
    // Rows changed by the last execSQL(), -1 when unknown.
    int rowsAffected() const { return m_rowsAffected; }

    void first();
    void next();
    void prior();
    void last();
    bool eof() const;
    bool bof() const;
    bool isEmpty() const;
    int recordCount() const;
    // 1-based number of the current row; 0 when closed or empty.
    int recNo() const;
    Bookmark bookmark() const;
    void gotoBookmark(const Bookmark& bookmark);

    // Letter case ignored; an unknown name raises "Field 'X' not found".
    Field fieldByName(const QString& name);
    int fieldIndex(const QString& name) const;
    int fieldCount() const;
    QString fieldName(int index) const;
    QStringList fieldNames() const;
    Field field(int index);

    // Random access to the cache (for models over the rows).
    QVariant valueAt(int row, int column) const;
    // In-memory edit of any row; never written back.
    void setValueAt(int row, int column, const QVariant& value);
    // In-memory edit of the current row.
    void setFieldValue(const QString& name, const QVariant& value);
    // Adds the cached rows of another open query with the same columns at the end of this
    // one's cache (in memory, never written back); the current row stays.
    void appendRowsOf(const Query& other);
    // Adds a column to the cache of this open (a calculated column); gone at close.
    void appendField(const QString& name, QMetaType::Type type, const QVariant& initial = {});

signals:
    void opened();
    void closed();
    // The current row changed.
    void scrolled();
    void valueChanged(int row, int column);
    void fieldAppended(int column);

private:
    friend class Field;

    void syncParams();
    void checkActive() const;
    int checkedFieldIndex(const QString& name) const;
    quint64 generation() const { return m_generation; }
    QMetaType::Type columnType(int index) const;
    QVariant currentValue(int index) const;
    void setCurrentValue(int index, const QVariant& value);

    QString m_databaseName;
    QString m_sessionName;
    QStringList m_sql;
    QString m_parsedText;
    bool m_parsed = false;
    ParsedStatement m_statement;
    std::vector<std::unique_ptr<Param>> m_params;

    bool m_active = false;
    QString m_openText;
    Database* m_openOn = nullptr;
    quint64 m_generation = 0;
    RowCache m_rows;
    int m_rowsAffected = -1;
};

} // namespace talus::db
