#pragma once

#include "platform/app/Application.h"
#include "platform/db/Database.h"
#include "platform/dialogs/ScriptedDialogService.h"

#include <QCoreApplication>
#include <QDialog>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <stdexcept>

// A small plain SQLite file, written with SQLite's own API, behind the alias "Data_Base";
// messages go to a scripted dialog service and escaping errors to a recording handler.
class SearchFixture
{
public:
    SearchFixture()
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        m_path = m_dir.filePath(QStringLiteral("search.db"));
        exec(QStringLiteral(
            "create table cliente (codigo integer, nome text, cidade text, ativo integer);"
            "insert into cliente values (101, 'Alfa Ltda', 'Recife', 1);"
            "insert into cliente values (102, 'Beta S.A.', 'Olinda', 1);"
            "insert into cliente values (103, 'Gama ME', null, 0);"
            "insert into cliente values (104, 'Delta Com\u00e9rcio', 'Recife', 1);"
            "insert into cliente values (105, 'O''Brien Imports', 'Natal', 0);"
            "insert into cliente values (106, null, 'Natal', 1);"
            "insert into cliente values (107, 'alfa min\u00fascula', 'Recife', 1);"));

        auto scripted = std::make_unique<talus::dialogs::ScriptedDialogService>();
        dialogs = scripted.get();
        talus::dialogs::setService(std::move(scripted));
        application = std::make_unique<talus::app::Application>();
        application->setOnException(application.get(),
                                    [this](QObject*, const std::exception& error) {
                                        errors.append(QString::fromUtf8(error.what()));
                                    });
        database = std::make_unique<talus::db::Database>(QStringLiteral("Data_Base"));
        database->setLoadsErpExtension(false);
        database->params().setValue(QStringLiteral("SERVER NAME"), m_path);
    }

    ~SearchFixture()
    {
        database.reset();
        application.reset();
        talus::dialogs::setService(nullptr);
    }

    void exec(const QString& sql) const
    {
        sqlite3* db = nullptr;
        if (sqlite3_open(m_path.toUtf8().constData(), &db) != SQLITE_OK)
            throw std::runtime_error("cannot open fixture");
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        if (rc != SQLITE_OK)
            throw std::runtime_error(message);
    }

    // Every row of the table as one text, read with SQLite's own API.
    QString tableText() const
    {
        sqlite3* db = nullptr;
        sqlite3_open(m_path.toUtf8().constData(), &db);
        sqlite3_stmt* statement = nullptr;
        QString text;
        if (sqlite3_prepare_v2(db,
                               "select group_concat(codigo || '|' || ifnull(nome, '') || '|' ||"
                               " ifnull(cidade, '') || '|' || ativo, ';') from cliente",
                               -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            text =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return text;
    }

    talus::dialogs::ScriptedDialogService* dialogs = nullptr;
    std::unique_ptr<talus::app::Application> application;
    std::unique_ptr<talus::db::Database> database;
    QStringList errors;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Runs a step inside the dialog's modal loop, once it is on screen and its queued show work
// has run. The step closes the dialog; one it leaves open is cancelled, so that a failing
// step ends the test instead of hanging it.
inline void whenShown(QDialog* dialog, std::function<void()> step)
{
    QTimer::singleShot(0, dialog, [dialog, step] {
        if (!QTest::qWaitFor([dialog] { return dialog->isVisible(); }))
            return;
        QCoreApplication::processEvents();
        step();
        if (dialog->isVisible()) {
            qWarning("the step left the dialog open");
            dialog->reject();
        }
    });
}
