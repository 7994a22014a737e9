/*
 * Runs a statement with named parameters on a database found by alias, and keeps the result in
 * memory as rows to navigate and edit. open() matches the parameters to the statement text,
 * executes, reads every row and only then becomes active; navigation, fields and edits work on
 * that buffer and not on the connection. The streaming methods prepare in the same way but pass
 * rows to a handler and keep none. Each opening takes a new generation number, by which fields and
 * bookmarks recognise the row set they belong to. When a statement fails, the database may forget
 * a dead connection before the error travels on.
 */
#include "platform/db/Query.h"

#include "platform/db/ColumnTypes_p.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Session.h"
#include "platform/db/SqliteStream_p.h"
#include "platform/db/StatementFile.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <atomic>

namespace talus::db {

namespace {

// The counter is static and atomic, so openings of different queries, even in different threads,
// get different numbers, and a bookmark of one query does not fit another by chance. The first
// number is 1.
quint64 nextGeneration()
{
    static std::atomic<quint64> counter = 0;
    return ++counter;
}

DatabaseError closedDataset()
{
    return DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

} // namespace

Query::Query(const QString& databaseName, const QString& sessionName, QObject* parent)
    : QObject(parent), m_databaseName(databaseName), m_sessionName(sessionName)
{
}

Query::Query(QObject* parent)
    : Query(QStringLiteral("Data_Base"), QStringLiteral("Default"), parent)
{
}

// Closing also unregisters the query, so its database is not left with a pointer to a destroyed
// object.
Query::~Query()
{
    close();
}

// Looked up by name at each call, so the database may be created after the query. The one that the
// present rows came from is remembered separately in m_openOn.
Database& Query::database() const
{
    Database* database = Session::get(m_sessionName).findDatabase(m_databaseName);
    if (!database)
        throw DatabaseError(QStringLiteral("Unknown database '%1'").arg(m_databaseName));
    return *database;
}

// The folder depends on the dialect, so loading a statement may already open the connection.
void Query::loadStatement(const QString& folder, const QString& name)
{
    m_sql = readStatementFile(statementFilePath(folder, database().dialect(), name));
}

// Brings parameters and parsed statement in line with the current text; everything that reads
// either calls this first. Parsing comes before any member changes, so a text that raises
// DatabaseError leaves the old parameters in place.
void Query::syncParams()
{
    const QString text = statement();
    // The flag tells a text that was never parsed from an empty one that was.
    if (m_parsed && text == m_parsedText)
        return;
    ParsedStatement parsed = parseNamedParameters(text);
    // Values survive an edit of the lines for the names that stay, as they would on a form.
    std::vector<std::unique_ptr<Param>> params;
    for (const QString& name : parsed.names()) {
        // Entries already moved to the new list are null here and have to be skipped. With ":id"
        // set to 5 and the text changed to use ":ID" and ":day", the first keeps 5 under its new
        // spelling and the second starts as null.
        auto existing = std::find_if(m_params.begin(), m_params.end(), [&](const auto& p) {
            return p && p->name().compare(name, Qt::CaseInsensitive) == 0;
        });
        if (existing == m_params.end()) {
            params.push_back(std::make_unique<Param>(name));
        } else {
            (*existing)->m_name = name;
            params.push_back(std::move(*existing));
        }
    }
    m_params = std::move(params);
    m_statement = std::move(parsed);
    m_parsedText = text;
    m_parsed = true;
}

// The reference stays good across statement edits as long as the name remains in the text, because
// syncParams() moves the owning pointer and not the Param itself.
Param& Query::paramByName(const QString& name)
{
    syncParams();
    for (const auto& param : m_params) {
        if (param->name().compare(name, Qt::CaseInsensitive) == 0)
            return *param;
    }
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
}

QStringList Query::paramNames()
{
    syncParams();
    QStringList names;
    for (const auto& param : m_params)
        names.append(param->name());
    return names;
}

namespace {

// One value per occurrence of each name, as the dialect binds it.
QVariantList boundValues(const ParsedStatement& statement,
                         const std::vector<std::unique_ptr<Param>>& params, Dialect dialect)
{
    QVariantList values;
    // For ":a + :b + :A" the occurrences are a, b, A and the parameters a, b, so the values come
    // out as a, b, a. Each name must have its parameter, which holds after syncParams() on the
    // same statement.
    for (const QString& name : statement.occurrences) {
        auto param = std::find_if(params.begin(), params.end(), [&](const auto& p) {
            return p->name().compare(name, Qt::CaseInsensitive) == 0;
        });
        values.append(Param::bindable((*param)->value(), dialect));
    }
    return values;
}

// Prepares the positional text on the database's connection (connecting on demand) and
// binds one value per occurrence of each name.
QSqlQuery execute(Database& database, const ParsedStatement& statement,
                  const std::vector<std::unique_ptr<Param>>& params, Dialect& dialect)
{
    const QSqlDatabase connection = database.connection();
    // Handed back through the reference, since the caller needs the dialect to work out the
    // columns.
    dialect = dialectOfDriver(connection.driverName());
    QSqlQuery query(connection);
    // Must be set before the statement runs. Rows are read once from front to back, so the driver
    // need not keep them for going back.
    query.setForwardOnly(true);
    // Has numeric columns delivered as doubles instead of text.
    query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    // Without parameters the text runs as it is: PostgreSQL prepares only DML, not DDL.
    if (statement.occurrences.isEmpty()) {
        if (!query.exec(statement.positionalSql))
            throw DatabaseError::fromSqlError(query.lastError());
        return query;
    }
    // For "SELECT $$ :x $$, ?" Qt would count ":x" as a placeholder of its own, and the values
    // bound by position would no longer fit.
    if (hasDriverPlaceholderText(statement.positionalSql, dialect))
        throw DatabaseError(QStringLiteral(
            "The statement has ':name' text inside quoting that the driver cannot see through"));
    if (!query.prepare(statement.positionalSql))
        throw DatabaseError::fromSqlError(query.lastError());
    for (const QVariant& value : boundValues(statement, params, dialect))
        query.addBindValue(value);
    if (!query.exec())
        throw DatabaseError::fromSqlError(query.lastError());
    return query;
}

} // namespace

// Does nothing when already open with the same statement text, even if parameter values have
// changed since; close first to read again. With a changed text the old rows are closed before the
// new statement runs, so a failure leaves the query closed.
void Query::open()
{
    if (m_active) {
        if (statement() == m_openText)
            return;
        close();
    }
    Database& db = database();
    syncParams();
    Dialect dialect = Dialect::SQLite;
    // Rows are gathered in locals, and the members change only after the last row was read without
    // error.
    QList<Column> columns;
    QList<QVariantList> rows;
    try {
        QSqlQuery query = execute(db, m_statement, m_params, dialect);
        // This can be asked only after execution, so a statement without a result set has already
        // run when the error is raised.
        if (!query.isSelect())
            throw DatabaseError(QStringLiteral("The statement returned no result set"));
        columns = resultColumns(query, dialect);
        while (query.next()) {
            QVariantList row;
            row.reserve(columns.size());
            for (int i = 0; i < columns.size(); ++i)
                row.append(query.value(i));
            rows.append(std::move(row));
        }
        // A failure while stepping (an error raised by a function on row n) ends next().
        if (query.lastError().isValid())
            throw DatabaseError::fromSqlError(query.lastError());
    } catch (const DatabaseError&) {
        // The QSqlQuery is local to the try block and already destroyed here, so it no longer
        // holds on to the connection that may be dropped.
        db.forgetLostConnection();
        throw;
    }
    settleColumnTypes(columns, rows, dialect);
    m_rows.reset(std::move(columns), std::move(rows));
    // From here on, earlier bookmarks are refused and earlier fields look up their column again by
    // name.
    m_generation = nextGeneration();
    m_openText = statement();
    m_openOn = &db;
    m_active = true;
    // Registered so that the database can close this query before its connection goes. The signal
    // comes last, when listeners find a complete, active query.
    db.registerDataset(this);
    emit opened();
}

namespace {

// A row of a forward-only QSqlQuery, for the drivers SQLite's own interface does not serve.
class SqlQueryRow final : public StreamRow
{
public:
    // Only refers to the query, so one object serves the whole loop and shows whichever row the
    // query stands on.
    explicit SqlQueryRow(const QSqlQuery& query) : m_query(query) {}

    int columnCount() const override { return m_query.record().count(); }
    bool isNull(int column) const override { return m_query.isNull(column); }
    qint64 asInteger(int column) const override { return m_query.value(column).toLongLong(); }
    double asFloat(int column) const override { return m_query.value(column).toDouble(); }
    QString asString(int column) const override
    {
        const QVariant value = m_query.value(column);
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString(Qt::ISODate);
        return value.toString();
    }
    QByteArrayView asUtf8(int column) const override
    {
        m_text = asString(column).toUtf8();
        return m_text;
    }

private:
    const QSqlQuery& m_query;
    // The view returned by asUtf8() points into this buffer and lasts only until the next asUtf8()
    // call, whichever column that is for.
    mutable QByteArray m_text;
};

} // namespace

// Closes an open row set first and leaves the query inactive. A DatabaseError thrown by a handler
// takes the same path as one of the statement; rows delivered before an error are not taken back.
void Query::streamValues(const ColumnsHandler& onColumns, const ValuesHandler& onRow)
{
    if (m_active)
        close();
    Database& db = database();
    syncParams();
    Dialect dialect = Dialect::SQLite;
    try {
        QSqlQuery query = execute(db, m_statement, m_params, dialect);
        if (!query.isSelect())
            throw DatabaseError(QStringLiteral("The statement returned no result set"));
        QList<Column> columns = resultColumns(query, dialect);
        QList<bool> known(columns.size(), false);
        // Called once before the first row, and also when the result is empty.
        onColumns(columns);
        // The same list is refilled for each row, so a handler that wants to keep a row must copy
        // it rather than hold a reference.
        QVariantList row(columns.size());
        while (query.next()) {
            for (int i = 0; i < columns.size(); ++i)
                row[i] = query.value(i);
            settleRow(columns, known, row, dialect);
            onRow(row);
        }
        if (query.lastError().isValid())
            throw DatabaseError::fromSqlError(query.lastError());
    } catch (const DatabaseError&) {
        db.forgetLostConnection();
        throw;
    }
}

// SQLite goes straight to streamSqlite() with the rewritten text and the values in order; the
// other dialect goes through execute() and a row adapter. Both need the positional form, hence
// syncParams() before the branch.
void Query::stream(const StreamRowHandler& onRow)
{
    if (m_active)
        close();
    Database& db = database();
    syncParams();
    try {
        const QSqlDatabase connection = db.connection();
        if (dialectOfDriver(connection.driverName()) == Dialect::SQLite) {
            streamSqlite(connection, m_statement.positionalSql,
                         boundValues(m_statement, m_params, Dialect::SQLite), onRow);
            return;
        }
        Dialect dialect = Dialect::PostgreSQL;
        QSqlQuery query = execute(db, m_statement, m_params, dialect);
        const SqlQueryRow row(query);
        while (query.next())
            onRow(row);
        if (query.lastError().isValid())
            throw DatabaseError::fromSqlError(query.lastError());
    } catch (const DatabaseError&) {
        db.forgetLostConnection();
        throw;
    }
}

// Fills the query with given rows, without a database. The current statement counts as the open
// one, so open() with unchanged text keeps these rows, and with m_openOn null close() has no
// database to unregister from.
void Query::openRows(QList<Column> columns, QList<QVariantList> rows)
{
    close();
    m_rows.reset(std::move(columns), std::move(rows));
    m_generation = nextGeneration();
    m_openText = statement();
    m_openOn = nullptr;
    m_active = true;
    emit opened();
}

// The generation stays the same, so bookmarks and fields taken earlier remain usable.
void Query::appendRows(const QList<QVariantList>& rows)
{
    checkActive();
    m_rows.appendRows(m_rows.columns(), rows);
}

// Does nothing when already closed. The active flag drops first, so a nested call returns at once
// and listeners of closed() see an inactive query.
void Query::close()
{
    if (!m_active)
        return;
    m_active = false;
    m_rows.clear();
    m_openText.clear();
    if (m_openOn)
        m_openOn->unregisterDataset(this);
    m_openOn = nullptr;
    emit closed();
}

// Refuses to run while the same statement is open; if the text has changed since opening, the old
// rows are closed and the new statement runs.
void Query::execSQL()
{
    if (m_active) {
        if (statement() == m_openText)
            throw DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
        close();
    }
    Database& db = database();
    syncParams();
    Dialect dialect = Dialect::SQLite;
    try {
        const QSqlQuery query = execute(db, m_statement, m_params, dialect);
        // Qt gives -1 when the number cannot be determined.
        m_rowsAffected = query.numRowsAffected();
    } catch (const DatabaseError&) {
        db.forgetLostConnection();
        throw;
    }
}

void Query::checkActive() const
{
    if (!m_active)
        throw closedDataset();
}

void Query::first()
{
    checkActive();
    m_rows.first();
    emit scrolled();
}

// Signals only when the row really changed, as prior() does; first(), last() and gotoBookmark()
// signal every time.
void Query::next()
{
    checkActive();
    const int before = m_rows.current();
    m_rows.next();
    if (m_rows.current() != before)
        emit scrolled();
}

void Query::prior()
{
    checkActive();
    const int before = m_rows.current();
    m_rows.prior();
    if (m_rows.current() != before)
        emit scrolled();
}

void Query::last()
{
    checkActive();
    m_rows.last();
    emit scrolled();
}

// A closed query counts as being at both ends and empty, so a loop until eof() ends at once
// instead of raising an error.
bool Query::eof() const
{
    return !m_active || m_rows.eof();
}

bool Query::bof() const
{
    return !m_active || m_rows.bof();
}

bool Query::isEmpty() const
{
    return !m_active || m_rows.isEmpty();
}

int Query::recordCount() const
{
    return m_active ? m_rows.rowCount() : 0;
}

// Counts from 1: row index 4 gives 5. Gives 0 while closed.
int Query::recNo() const
{
    return m_active ? m_rows.current() + 1 : 0;
}

Bookmark Query::bookmark() const
{
    checkActive();
    return m_rows.isEmpty() ? Bookmark{} : Bookmark{m_generation, m_rows.current()};
}

// Both queries must be open. Columns are compared here by number only, not by name or type.
void Query::appendRowsOf(const Query& other)
{
    checkActive();
    other.checkActive();
    if (other.fieldCount() != fieldCount())
        throw DatabaseError(QStringLiteral("Cannot append rows of %1 columns to rows of %2")
                                .arg(other.fieldCount())
                                .arg(fieldCount()));
    m_rows.appendRows(other.m_rows.columns(), other.m_rows.rows());
}

void Query::gotoBookmark(const Bookmark& bookmark)
{
    checkActive();
    // The generation rules out bookmarks of an earlier opening or another query, and the range
    // check those without a valid row.
    if (bookmark.generation != m_generation || bookmark.row < 0 ||
        bookmark.row >= m_rows.rowCount())
        throw DatabaseError(QStringLiteral("Invalid bookmark"));
    m_rows.moveTo(bookmark.row);
    emit scrolled();
}

int Query::fieldIndex(const QString& name) const
{
    return m_active ? m_rows.columnIndex(name) : -1;
}

int Query::checkedFieldIndex(const QString& name) const
{
    checkActive();
    const int index = m_rows.columnIndex(name);
    if (index < 0)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return index;
}

Field Query::fieldByName(const QString& name)
{
    const int index = checkedFieldIndex(name);
    // Takes the column's own spelling of the name, which may differ from the one asked for.
    return Field(this, m_rows.column(index).name, index, m_generation);
}

int Query::fieldCount() const
{
    return m_active ? m_rows.columnCount() : 0;
}

QString Query::fieldName(int index) const
{
    checkActive();
    if (index < 0 || index >= m_rows.columnCount())
        throw DatabaseError(QStringLiteral("Field index %1 out of range").arg(index));
    return m_rows.column(index).name;
}

// Gives an empty list while closed, since fieldCount() is then 0, whereas fieldName() raises an
// error.
QStringList Query::fieldNames() const
{
    QStringList names;
    for (int i = 0; i < fieldCount(); ++i)
        names.append(m_rows.column(i).name);
    return names;
}

Field Query::field(int index)
{
    return Field(this, fieldName(index), index, m_generation);
}

// Expects a valid column index, such as Field::index() resolves; only the open state is checked
// here.
QMetaType::Type Query::columnType(int index) const
{
    checkActive();
    return m_rows.column(index).type;
}

QVariant Query::currentValue(int index) const
{
    checkActive();
    // With no rows there is no current one, so a null of the column's type is returned instead of
    // an error. Writing in that state does raise one.
    if (m_rows.isEmpty())
        return QVariant(QMetaType(m_rows.column(index).type));
    return m_rows.value(m_rows.current(), index);
}

void Query::setCurrentValue(int index, const QVariant& value)
{
    checkActive();
    if (m_rows.isEmpty())
        throw DatabaseError(QStringLiteral("No current record"));
    setValueAt(m_rows.current(), index, value);
}

QVariant Query::valueAt(int row, int column) const
{
    checkActive();
    if (row < 0 || row >= m_rows.rowCount() || column < 0 || column >= m_rows.columnCount())
        throw DatabaseError(QStringLiteral("Row %1, column %2 out of range").arg(row).arg(column));
    return m_rows.value(row, column);
}

void Query::setValueAt(int row, int column, const QVariant& value)
{
    // Called for its checks alone: it raises DatabaseError when the query is closed or the
    // position is out of range, before anything changes.
    valueAt(row, column);
    m_rows.setValue(row, column, value);
    emit valueChanged(row, column);
}

void Query::setFieldValue(const QString& name, const QVariant& value)
{
    setCurrentValue(checkedFieldIndex(name), value);
}

// Adds a column to the rows in memory. It becomes the last one and the generation stays, so
// existing fields keep their positions. Without a valid initial value the column starts as nulls
// of its type.
void Query::appendField(const QString& name, QMetaType::Type type, const QVariant& initial)
{
    checkActive();
    if (m_rows.columnIndex(name) >= 0)
        throw DatabaseError(QStringLiteral("Duplicate field name '%1'").arg(name));
    m_rows.appendColumn(Column{name, type},
                        initial.isValid() ? initial : QVariant(QMetaType(type)));
    emit fieldAppended(m_rows.columnCount() - 1);
}

} // namespace talus::db
