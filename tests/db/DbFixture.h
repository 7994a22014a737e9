#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <sqlite3.h>

#include <stdexcept>

// A temporary plain SQLite file written and read with SQLite's own API, so the checks do not
// go through the layer under test.
class SqliteFile
{
public:
    SqliteFile()
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        m_path = m_dir.filePath(QStringLiteral("fixture.db"));
        exec(QStringLiteral(
            "begin;"
            "create table empresa (codigo_empresa integer primary key, razao_social text,"
            " data_cadastro date, atualizado datetime, valor numeric);"
            "insert into empresa values (1, 'Alfa Ltda', '2026-01-05', '2026-01-05 08:30:00', 10);"
            "insert into empresa values (2, 'Beta S.A.', '2026-02-10', null, 20.5);"
            "insert into empresa values (3, 'Gama ME', null, null, null);"
            "insert into empresa values (4, 'Delta Com\u00e9rcio', '2026-03-15',"
            " '2026-03-15 17:45:10', -3.25);"
            "create table evento (quando text, tipo text);"
            "commit;"));
    }

    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }

    void exec(const QString& sql) const
    {
        sqlite3* db = open();
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        if (rc != SQLITE_OK)
            throw std::runtime_error(message);
    }

    // The first column of the first row as text; null when there is no row or it is null.
    QVariant scalar(const QString& sql) const
    {
        sqlite3* db = open();
        sqlite3_stmt* statement = nullptr;
        QVariant result;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW &&
            sqlite3_column_type(statement, 0) != SQLITE_NULL)
            result =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return result;
    }

private:
    sqlite3* open() const
    {
        sqlite3* db = nullptr;
        if (sqlite3_open(m_path.toUtf8().constData(), &db) != SQLITE_OK)
            throw std::runtime_error("cannot open fixture");
        return db;
    }

    QTemporaryDir m_dir;
    QString m_path;
};
