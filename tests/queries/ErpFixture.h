#pragma once

#include "platform/db/Database.h"
#include "reports/cash_flow_realized/data/CashFlowQueries.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// An empty demo ERP database (the ERP's own schema file) in a temporary folder, filled with
// the few catalogue rows every case shares and the rows of one case, then opened as
// "Data_Base" with the ERP extension loaded, as the library's connection is.
//
// Catalogue: companies 1 and 2 and 123 the user TALUS may see, 3 it may not; movement
// species 1 "C", 2 "D", 3 "C"; history 1 plain, 2 transfer, 3 automatic transfer, 4 with
// counter-entry; groups 10 'R', 20 'D', 30 'I'; items 101, 102 (group 10), 201, 202, 203
// (group 20), 301 (group 30), 209 (group 20, outside the cash flow); index 1 currency,
// 2 dollar quoted 5.00 from 2025-01-01. No account: cases add theirs.
class ErpFixture
{
public:
    explicit ErpFixture(const QString& caseRows);
    ~ErpFixture();

    QString path() const { return m_path; }

    // Key 1 of TALUS.CLAUSULA_IN as the form writes it.
    static void recordCompanies(const QList<qint32>& companies);

    // Rows written with SQLite's own API, so the checks do not go through the layer under test.
    void exec(const QString& sql) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
    std::unique_ptr<talus::db::Database> m_database;
};

// While it lives, a fixture of its own takes the place of a test's shared one (each opens
// "Data_Base", so only one is open at a time); the shared one is made again afterwards.
class FixtureInPlaceOf
{
public:
    FixtureInPlaceOf(std::unique_ptr<ErpFixture>& shared, QString sharedRows, const QString& rows)
        : m_shared(shared), m_sharedRows(std::move(sharedRows))
    {
        m_shared.reset();
        m_own = std::make_unique<ErpFixture>(rows);
    }
    ~FixtureInPlaceOf()
    {
        m_own.reset();
        m_shared = std::make_unique<ErpFixture>(m_sharedRows);
    }
    FixtureInPlaceOf(const FixtureInPlaceOf&) = delete;
    FixtureInPlaceOf& operator=(const FixtureInPlaceOf&) = delete;

    QString path() const { return m_own->path(); }

private:
    std::unique_ptr<ErpFixture>& m_shared;
    QString m_sharedRows;
    std::unique_ptr<ErpFixture> m_own;
};

// Day n (from 1) of March 2025, the month most cases run in, as ISO text.
QString day(int n);
QDate march(int n);
// A day of 2025, and the same as ISO text.
QDate date2025(int month, int day);
QString iso2025(int month, int day);

// Case rows. Every movement takes the given id as its own and its title's or cheque's key.
// A bank movement without title: a plain line or a transfer, by its history.
QString bankLine(int id, const QString& date, const QString& value, int species,
                 const QString& item, int history = 1, int company = 1,
                 const QString& counterpart = QStringLiteral("NULL"), int account = 900);
// A movement of a bank account (plain line, species as given).
QString accountLine(int id, int account, const QString& date, const QString& value, int species,
                    const QString& item = QStringLiteral("101"), int company = 1);
// A receivable title of the origin, received by a credit movement (species 1).
QString receipt(int id, const QString& date, const QString& value, const QString& origin,
                const QString& item, int company = 1, int localCompany = 1, int species = 1);
// A payable title of the origin and value with its cost allocations ("item:value" each),
// paid by a debit movement (species 2) of the net amount.
QString payment(int id, const QString& date, const QString& net, const QString& titleValue,
                const QString& origin, const QStringList& allocations, int company = 1,
                int localCompany = 1);
// A pre-dated cheque settled by a credit movement (species 1).
QString cheque(int id, const QString& date, const QString& value, const QString& item,
               int company = 1, int localCompany = 1);
// Company 1's accounts 900 (12345-6 "Conta Movimento", in reais, opening 10,000.00) and 901
// (777 "Conta Dólar", index 2, opening 100.00).
QString realAndDollarAccounts();
// Accounts 900 and 901 with a movement the report prints on the 2nd of March 2025 and, with the
// base date on the 20th, a reconciliation cause on each of four days: the dollar's index
// rises from 5.00 to 5.10 on the 6th (10.00 on the 5th), two movements without item on the 6th
// (70.00 and 30.00), an item outside the cash flow on the 7th (-40.00), a movement after the
// base date on the 25th (60.00).
QString reconciliationRows();
// A bank account of agency 1.
QString account(int id, int company, const QString& number, const QString& digit,
                const QString& name, const QString& openingBalance, int index = 1, int cashFlow = 1,
                const QString& active = QStringLiteral("S"));

// Report parameters for a period, base date = end date.
talus::reports::CashFlowParameters period(const QDate& start, const QDate& end);
