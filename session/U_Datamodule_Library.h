#pragma once

#include "platform/db/Database.h"
#include "platform/i18n/LangDispatcher.h"
#include "platform/i18n/Localizer.h"

#include <QObject>

namespace talus::session {

// What every window of the library shares: the one database connection, the language
// dispatcher and the localizer of the widget suite's own texts.
class TDataModule_Library : public QObject
{
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    db::Database Database1;
    i18n::LangDispatcher siLangDispatcher_Main;
    i18n::Localizer cxLocalizer;

    // Makes the company the session's current company.
    void SetEmpresa(double codigo_empresa);

    // The stored parameter list an own connection starts from.
    static db::Params storedParams();

    // Runs once an own connection opened: role, national settings, current company.
    void Database1AfterConnect(db::Database& Sender);
    // Loads the localizer from "traducaodevexpress.ini" beside the host executable.
    void DataModuleCreate();
};

// The library's single instance, from start-up to LibExit.
extern TDataModule_Library* DataModule_Library;

} // namespace talus::session
