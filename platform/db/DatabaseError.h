#pragma once

#include <QByteArray>
#include <QString>

#include <exception>

class QSqlError;

namespace talus::db {

// Every failure of the database layer and of the database itself.
class DatabaseError : public std::exception
{
public:
    explicit DatabaseError(const QString& message);

    // The database's own text, falling back to the driver's when the database gave none.
    static DatabaseError fromSqlError(const QSqlError& error);

    QString message() const { return m_message; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// The text of an error as the database reported it (databaseText, else driverText).
QString sqlErrorText(const QSqlError& error);

} // namespace talus::db
