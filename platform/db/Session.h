#pragma once

#include <QList>
#include <QString>

namespace talus::db {

class Database;

// A named registry of databases. Queries reach a database through its session by alias.
class Session
{
public:
    // Registers the session under its name; a name already in use raises DatabaseError.
    explicit Session(const QString& name);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The session named "Default".
    static Session& defaultSession();
    // The session of that name (letter case ignored), or null.
    static Session* find(const QString& name);
    // As find, but raises DatabaseError when there is no such session.
    static Session& get(const QString& name);

    QString name() const { return m_name; }

    // The database of that alias, letter case ignored ("Data_Base" == "data_base"), or null.
    Database* findDatabase(const QString& alias) const;
    QList<Database*> databases() const { return m_databases; }

private:
    friend class Database;
    void addDatabase(Database* database);
    void removeDatabase(Database* database);

    QString m_name;
    QList<Database*> m_databases;
};

} // namespace talus::db
