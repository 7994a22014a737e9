#pragma once

#include "../common/DemoDatabase.h"

#include "platform/app/Application.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "session/U_Datamodule_Library.h"

#include <QApplication>
#include <QEvent>
#include <QSqlDriver>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <sqlite3.h>

#include <functional>
#include <memory>

namespace talus::testing {

// The library's shared objects on a generated demo database: the data module attached to the
// test's own connection (as to a host's), the application object and the scripted dialogs.
class ErrorsFixture
{
public:
    ErrorsFixture()
    {
        qputenv("TALUS_ROLE_PASSWORD", kRolePassword);
        qputenv("TALUS_SETTINGS_FILE", "/nonexistent/talus.conf");
        demo = std::make_unique<DemoDatabase>();
        host = std::make_unique<db::Database>(QStringLiteral("Host"));
        host->params().setValue(QStringLiteral("SERVER NAME"), demo->path());
        host->open();
        module = std::make_unique<session::TDataModule_Library>();
        session::DataModule_Library = module.get();
        attach();
        application = std::make_unique<app::Application>();
        auto scripted = std::make_unique<dialogs::ScriptedDialogService>();
        dialogs = scripted.get();
        dialogs::setService(std::move(scripted));
    }

    ~ErrorsFixture()
    {
        application.reset();
        dialogs::setService(nullptr);
        session::DataModule_Library = nullptr;
        module.reset();
        host.reset();
    }

    // The data module back on the host's connection.
    void attach()
    {
        module->Database1.close();
        module->Database1.adoptHandle(host->handle());
    }

    void exec(const QString& sql)
    {
        db::Query query(QStringLiteral("Host"));
        query.sql().append(sql);
        query.execSQL();
    }

    QVariant scalar(const QString& sql)
    {
        db::Query query(QStringLiteral("Host"));
        query.sql().append(sql);
        query.open();
        return query.isEmpty() ? QVariant() : query.field(0).value();
    }

    // The error of a failed on-line posting, leaving one inconsistency pending.
    std::exception_ptr failPosting(const QString& description)
    {
        db::Query query(QStringLiteral("Host"));
        query.sql().append(QStringLiteral(
            "select ctb_online_contabiliza(1, '2026-01-05', 10, 'NF', '123', :descricao)"));
        query.paramByName(QStringLiteral("descricao")).setAsString(description);
        try {
            query.open();
        } catch (...) {
            return std::current_exception();
        }
        return {};
    }

    std::unique_ptr<DemoDatabase> demo;
    std::unique_ptr<db::Database> host;
    std::unique_ptr<session::TDataModule_Library> module;
    std::unique_ptr<app::Application> application;
    dialogs::ScriptedDialogService* dialogs = nullptr;
};

// Every statement the connection runs while it lives, with its bound values written in.
class SqlTrace
{
public:
    explicit SqlTrace(db::Database& database)
    {
        const QVariant handle = database.connection().driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_db = *static_cast<sqlite3* const*>(handle.constData());
        if (m_db)
            sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &SqlTrace::callback, this);
    }
    ~SqlTrace()
    {
        if (m_db)
            sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    SqlTrace(const SqlTrace&) = delete;
    SqlTrace& operator=(const SqlTrace&) = delete;

    bool attached() const { return m_db != nullptr; }
    const QStringList& statements() const { return m_statements; }
    // Position of the first statement containing the text (case ignored), -1 when none.
    int indexOf(const QString& text, int from = 0) const
    {
        for (int i = from; i < m_statements.size(); ++i) {
            if (m_statements.at(i).contains(text, Qt::CaseInsensitive))
                return i;
        }
        return -1;
    }

private:
    static int callback(unsigned type, void* context, void* statement, void* text)
    {
        auto* self = static_cast<SqlTrace*>(context);
        const char* sql = static_cast<const char*>(text);
        // Statements of triggers are reported as comments; the caller's statement is enough.
        if (type != SQLITE_TRACE_STMT || (sql && sql[0] == '-' && sql[1] == '-'))
            return 0;
        char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        self->m_statements.append(QString::fromUtf8(expanded ? expanded : sql));
        sqlite3_free(expanded);
        return 0;
    }

    sqlite3* m_db = nullptr;
    QStringList m_statements;
};

// The top-level windows shown while it lives, by object name.
class ShowSpy : public QObject
{
public:
    ShowSpy() { qApp->installEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            shown.append(watched->objectName());
        return false;
    }
};

// Runs the action on the modal window once it is up, from inside its event loop, so a test
// drives a modal showing without blocking. A window that never comes leaves a failure note;
// one that the action leaves open is closed after a while so the test always goes on.
class ModalDriver : public QObject
{
public:
    using Action = std::function<void(QWidget* modal)>;

    explicit ModalDriver(Action action) : m_action(std::move(action))
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    bool ran() const { return m_ran; }
    // True when the window had to be closed for the test to go on.
    bool forced() const { return m_forced; }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!m_ran && modal && modal->isVisible()) {
            m_ran = true;
            m_action(modal);
            m_attempts = 0;
            return;
        }
        if (++m_attempts < 1000)
            return;
        // Ten seconds on: close whatever is still modal rather than hang the test.
        m_timer.stop();
        if (QWidget* stuck = QApplication::activeModalWidget()) {
            m_forced = true;
            stuck->close();
        }
    }

    Action m_action;
    QTimer m_timer;
    bool m_ran = false;
    bool m_forced = false;
    int m_attempts = 0;
};

} // namespace talus::testing
