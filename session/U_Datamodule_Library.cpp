/*
 * Prepares the library's shared connection, language dispatcher and localizer, and brings an own
 * connection into the state the library works in. The constructor fills the connection's
 * parameters from the settings file, hooks in the after-connect step and then looks for a
 * localizer file; it does not open the connection itself. When an own connection opens later, the
 * hook reads the settings again, enables the role, applies the national settings and selects the
 * starting company. SetEmpresa changes that company afterwards with the same statement.
 */
#include "session/U_Datamodule_Library.h"

#include "platform/app/Error.h"
#include "platform/app/FormatSettings.h"
#include "platform/app/Guard.h"
#include "platform/db/Query.h"
#include "session/LibrarySettings.h"
#include "session/Statements.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace talus::session {

TDataModule_Library* DataModule_Library = nullptr;

namespace {
// Database1 is constructed with this name and the queries here find their connection by it, so
// both uses have to agree.
constexpr QLatin1String kAlias("Data_Base");

// The current company an own connection starts with: "DEFAULT COMPANY", else 1.
double defaultCompany(const db::Params& params)
{
    // The parameter is text, read with the current number format; a missing or unreadable value
    // gives company 1. The "1" that storedParams writes gives 1 as well.
    double company = 0;
    if (!app::FormatSettings::current().textToNumber(
            params.value(QStringLiteral("DEFAULT COMPANY")), company))
        return 1;
    return company;
}
} // namespace

TDataModule_Library::TDataModule_Library(QObject* parent)
    : QObject(parent), Database1(kAlias), siLangDispatcher_Main(this)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    Database1.params() = storedParams();
    // Installed before the connection is opened, because this hook is what gives an own connection
    // its role, national settings and company.
    Database1.setAfterConnect([this](db::Database& sender) { Database1AfterConnect(sender); });
    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library()
{
    Database1.close();
}

// Runs inside the host's load call: a refused settings file is told on standard error rather
// than in a box that would hold the load, and the library starts without it. An own
// connection, which needs the file's credentials, still fails with the reason.
db::Params TDataModule_Library::storedParams()
{
    LibrarySettings settings;
    try {
        settings = LibrarySettings::load();
    } catch (const app::Error& error) {
        QTextStream(stderr) << error.message() << Qt::endl;
        settings = LibrarySettings::load(QString());
    }
    db::Params params;
    params.setValue(QStringLiteral("SERVER NAME"), settings.serverName());
    params.setValue(QStringLiteral("NET PROTOCOL"), QStringLiteral("TNS"));
    params.setValue(QStringLiteral("OPEN MODE"), QStringLiteral("READ/WRITE"));
    params.setValue(QStringLiteral("SCHEMA CACHE SIZE"), QStringLiteral("8"));
    params.setValue(QStringLiteral("LANGDRIVER"), QStringLiteral("BLLT1PT0"));
    params.setValue(QStringLiteral("SQLQRYMODE"), QStringLiteral("SERVER"));
    params.setValue(QStringLiteral("SQLPASSTHRU MODE"), QStringLiteral("SHARED AUTOCOMMIT"));
    params.setValue(QStringLiteral("SCHEMA CACHE TIME"), QStringLiteral("-1"));
    params.setValue(QStringLiteral("MAX ROWS"), QStringLiteral("-1"));
    params.setValue(QStringLiteral("BATCH COUNT"), QStringLiteral("200"));
    params.setValue(QStringLiteral("ENABLE SCHEMA CACHE"), QStringLiteral("FALSE"));
    params.setValue(QStringLiteral("SCHEMA CACHE DIR"), QString());
    params.setValue(QStringLiteral("ENABLE BCD"), QStringLiteral("FALSE"));
    params.setValue(QStringLiteral("ENABLE INTEGERS"), QStringLiteral("FALSE"));
    params.setValue(QStringLiteral("LIST SYNONYMS"), QStringLiteral("NONE"));
    params.setValue(QStringLiteral("ROWSET SIZE"), QStringLiteral("20"));
    params.setValue(QStringLiteral("BLOBS TO CACHE"), QStringLiteral("6144"));
    params.setValue(QStringLiteral("BLOB SIZE"), QStringLiteral("8192"));
    params.setValue(QStringLiteral("USER NAME"), settings.userName());
    params.setValue(QStringLiteral("PASSWORD"), settings.password());
    params.setValue(QStringLiteral("DEFAULT COMPANY"), QStringLiteral("1"));
    return params;
}

void TDataModule_Library::SetEmpresa(double codigo_empresa)
{
    db::Query query(kAlias);
    Statements::load(query, QStringLiteral("SetEmpresa"));
    query.paramByName(QStringLiteral("empresa")).setAsFloat(codigo_empresa);
    query.execSQL();
}

void TDataModule_Library::Database1AfterConnect(db::Database& Sender)
{
    // Loaded again with no catch around it: a settings file that storedParams merely reported
    // stops the connection here with its error.
    const LibrarySettings settings = LibrarySettings::load();
    db::Query query(kAlias);

    Statements::load(query, QStringLiteral("SetRole"));
    query.paramByName(QStringLiteral("role")).setAsString(settings.roleName());
    query.paramByName(QStringLiteral("password")).setAsString(settings.rolePassword());
    query.execSQL();

    Statements::load(query, QStringLiteral("SetNlsParameters"));
    query.execSQL();

    Statements::load(query, QStringLiteral("SetEmpresa"));
    query.paramByName(QStringLiteral("empresa")).setAsFloat(defaultCompany(Sender.params()));
    query.execSQL();
}

void TDataModule_Library::DataModuleCreate()
{
    const QString file = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("traducaodevexpress.ini"));
    // The file is optional; without it cxLocalizer is neither loaded nor activated.
    if (!QFileInfo::exists(file))
        return;
    // The guard keeps a malformed file from throwing out of the constructor. A failed load also
    // skips the two lines after it, so the localizer stays inactive.
    app::guarded(this, [&] {
        cxLocalizer.loadFromFile(file);
        // The index counts from 0, so 1 selects the second language section of the file; a file
        // with a single section uses that one.
        cxLocalizer.setLanguageIndex(1);
        cxLocalizer.setActive(true);
    });
}

} // namespace talus::session
