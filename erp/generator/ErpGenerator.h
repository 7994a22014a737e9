#pragma once

#include "Calendar.h"
#include "Random.h"
#include "RowSink.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talus::erp {

struct GeneratorOptions
{
    int companies = 3;
    int accounts = 8;
    int days = 120;
    int movementsPerDay = 40; // on working days; weekends get a tenth
    Date start = Date::fromCivil(2026, 1, 1);
    std::uint64_t seed = 1;
    // Password of the role TALUS_USER; only a salted hash is stored. Without it the role
    // cannot be enabled.
    std::optional<std::string> rolePassword;
};

// Options of a named scale ("small", "large"); nothing for an unknown name.
std::optional<GeneratorOptions> scaleOptions(std::string_view scale);

// Throws std::invalid_argument naming the first option out of range.
void validateOptions(const GeneratorOptions& options);

// Generates the demo ERP's rows into a sink. The same options (seed included) give the same
// rows in the same order, whatever the sink.
class ErpGenerator
{
public:
    ErpGenerator(const GeneratorOptions& options, RowSink& sink);
    void run();

    struct Item
    {
        std::int64_t code;
        std::int64_t group;
        const char* description;
        int cashFlow;
    };

    struct Account
    {
        std::int64_t sequence = 0;
        std::int64_t company = 0;
        std::int64_t index = 1; // currency index
        bool active = true;
        bool cashFlow = true;
        int closedFromDay = -1; // inactive accounts stopped moving on this day of the run
        std::int64_t balanceCents = 0;
        bool moved = false;
    };

private:
    // ErpCatalogues.cpp
    void declareTables();
    void writeCatalogues();
    void writeCompanies();
    void writeAccounts();
    void writePartners();
    void writeUsersAndRoles();
    void writeQuotations(Date date);

    // ErpMovements.cpp
    void writeDays();
    int writeOneSource(Date date, int day);
    int writePayment(Date date, int day);
    int writeReceipt(Date date, int day);
    int writeCheque(Date date, int day);
    int writePlainLine(Date date, int day);
    int writeTransfer(Date date, int day);
    int writeAutomaticTransfer(Date date, int day);
    int writeIntercompanyTransfer(Date date, int day);
    void writeTreasury(Date date, int day);
    void writeDailyBalances(Date date);

    std::int64_t writeMovement(Account& account, Date date, std::int64_t cents, int species,
                               int history, std::optional<std::int64_t> item,
                               std::optional<std::int64_t> counterpart, const std::string& document,
                               const std::string& text);
    Account* pickAccount(int day, bool nationalCurrencyOnly);
    Account* pickOtherAccount(const Account& from, int day, bool sameCompany);
    std::int64_t localCompany(std::int64_t company);
    std::int64_t amountFor(const Account& account, std::int64_t cents) const;

    void emit(TableId table, std::initializer_list<Value> values);

    const GeneratorOptions m_options;
    RowSink& m_sink;
    Random m_random;

    struct Tables
    {
        TableId empresa, inconsistencia, grupoEmpenho, empenho, fornecedor, especieTitulo,
            especieMovimento, historico, cliente, indice, cotacao, banco, agencia, conta, saldo,
            movimento, tituloPagar, custo, pagamento, tituloReceber, recebimento, cheque,
            movimentoCheque, usuarioEmpresa, papel;
    } m_t{};

    std::vector<Account> m_accounts;
    std::vector<std::int64_t> m_quotations; // current value per index, 1/10000 units
    int m_suppliers = 0;
    int m_customers = 0;

    struct Sequences
    {
        std::int64_t movement = 0, titlePayable = 0, cost = 0, payment = 0, titleReceivable = 0,
                     receipt = 0, cheque = 0, chequeMovement = 0, document = 100000;
    } m_seq;
};

} // namespace talus::erp
