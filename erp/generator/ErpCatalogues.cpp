// Catalogues, companies, accounts, partners, users and roles of the demo ERP.
#include "Bitmap.h"

#include "ErpCatalogues_p.h"
#include "ErpGenerator.h"
#include "platform/numbers/NumberText.h"
#include "talus_password_hash.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <sys/random.h>

namespace talus::erp {

namespace {

// Stands for a column without a value, such as the logo of a company with an even code.
const Value null = std::monostate{};

Value text(const char* s)
{
    // Copies the characters into a std::string; s must not be null.
    return std::string(s);
}

Value integer(std::int64_t v)
{
    return v;
}

struct Place
{
    const char* city;
    const char* uf;
};

// Companies and accounts pick from this list by position and partners by random draw, so
// reordering or resizing it changes the generated data. With 15 places, company 16 is in the same
// city as company 1.
const Place places[] = {
    {"SÃO PAULO", "SP"},    {"CAMPINAS", "SP"},       {"BELO HORIZONTE", "MG"}, {"CURITIBA", "PR"},
    {"PORTO ALEGRE", "RS"}, {"FLORIANÓPOLIS", "SC"},  {"GOIÂNIA", "GO"},        {"SALVADOR", "BA"},
    {"RECIFE", "PE"},       {"RIBEIRÃO PRETO", "SP"}, {"LONDRINA", "PR"},       {"JOINVILLE", "SC"},
    {"UBERLÂNDIA", "MG"},   {"CAXIAS DO SUL", "RS"},  {"FORTALEZA", "CE"},
};

const char* const activities[] = {
    "COMERCIAL",   "DISTRIBUIDORA", "INDÚSTRIA",   "TRANSPORTES", "SERVIÇOS",
    "METALÚRGICA", "AGROPECUÁRIA",  "CONSTRUTORA", "ATACADO",     "LOGÍSTICA",
    "EMBALAGENS",  "AUTO PEÇAS",    "PAPELARIA",   "TECNOLOGIA",
};

const char* const surnames[] = {
    "SERRA AZUL",   "VALE DO SOL",  "PLANALTO",  "RIO CLARO",   "BOA VISTA",    "SÃO JORGE",
    "CAMPO VERDE",  "NOVA ERA",     "HORIZONTE", "LITORAL",     "SANTA CLARA",  "TRÊS PINHEIROS",
    "BELA VISTA",   "ALVORADA",     "PRIMAVERA", "IPÊ AMARELO", "ESTRELA GUIA", "MONTE ALEGRE",
    "PORTO SEGURO", "SOL NASCENTE", "ARAUCÁRIA", "JEQUITIBÁ",   "CORDILHEIRA",  "ÁGUA BRANCA",
    "PEDRA BONITA", "SILVA",        "OLIVEIRA",  "ALMEIDA",     "PEREIRA",      "CARVALHO",
    "RIBEIRO",      "GONÇALVES",    "MARTINS",   "ARAÚJO",      "BARBOSA",      "CAVALCANTI",
    "MONTEIRO",     "FAGUNDES",     "TEIXEIRA",  "MOREIRA",     "NOGUEIRA",     "AZEVEDO",
    "FREITAS",      "CASTRO",       "ANDRADE",   "MACHADO",     "MENDES",       "ROCHA",
    "DIAS",         "BRANDÃO",
};

const char* const suffixes[] = {"LTDA", "S.A.", "EIRELI", "LTDA ME"};

constexpr std::size_t activityCount = std::size(activities);
constexpr std::size_t surnameCount = std::size(surnames);

// Unique for the first activities * surnames * suffixes numbers.
std::string partnerName(std::size_t n)
{
    // The surname index mixes n with the number of completed activity rounds, so neighbouring
    // numbers differ in both words. For n = 15 the activity is 1 and the surname (1 + 15) % 50 =
    // 16, giving "DISTRIBUIDORA ESTRELA GUIA LTDA".
    const std::size_t a = n % activityCount;
    const std::size_t s = (n / activityCount + n) % surnameCount;
    const std::size_t x = n / (activityCount * surnameCount) % std::size(suffixes);
    std::string name = std::string(activities[a]) + " " + surnames[s] + " " + suffixes[x];
    // From 14 * 50 * 4 = 2800 on, the words start over and a branch number is added: n = 2800
    // gives "COMERCIAL SERRA AZUL LTDA - FILIAL 2". The literal 4 must match the number of
    // suffixes.
    if (n >= activityCount * surnameCount * std::size(suffixes))
        name += " - FILIAL " + std::to_string(n / (activityCount * surnameCount * 4) + 1);
    return name;
}

// "NN.NNN.NNN/0001-DD" with valid check digits.
std::string cnpj(std::uint64_t base)
{
    int digits[14];
    // Only the last eight decimal digits of base count. They are filled in from the right, so a
    // small base gets leading zeros.
    std::uint64_t b = base % 100000000ull;
    for (int i = 7; i >= 0; --i) {
        digits[i] = static_cast<int>(b % 10);
        b /= 10;
    }
    digits[8] = 0;
    digits[9] = 0;
    digits[10] = 0;
    digits[11] = 1;
    static const int weights1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int weights2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += digits[i] * weights1[i];
    // A remainder below 2 would give 10 or 11, which is no single digit, so it becomes 0. For base
    // 12345678 the weighted sum is 222, the remainder 2 and the digit 9.
    digits[12] = sum % 11 < 2 ? 0 : 11 - sum % 11;
    sum = 0;
    for (int i = 0; i < 13; ++i)
        sum += digits[i] * weights2[i];
    // The second digit also covers the first one, so it must be computed after it. In the same
    // example the sum is 237, the remainder 6 and the digit 5.
    digits[13] = sum % 11 < 2 ? 0 : 11 - sum % 11;
    // 12.345.678/0001-95
    std::string out;
    for (int i = 0; i < 14; ++i) {
        if (i == 2 || i == 5)
            out += '.';
        else if (i == 8)
            out += '/';
        else if (i == 12)
            out += '-';
        out += char('0' + digits[i]);
    }
    return out;
}

} // namespace

// "small" means the defaults of GeneratorOptions. A name that is neither "small" nor "large" gives
// no options, which leaves the error message to the caller.
std::optional<GeneratorOptions> scaleOptions(std::string_view scale)
{
    GeneratorOptions options;
    if (scale == "small")
        return options;
    if (scale == "large") {
        options.companies = 20;
        options.accounts = 200;
        options.days = 365;
        options.movementsPerDay = 3800; // about 1.03 million movements in 2025
        options.start = Date::fromCivil(2025, 1, 1);
        return options;
    }
    return std::nullopt;
}

// Throws at the first value out of range. Accounts may not be fewer than companies because
// writeAccounts deals them out in turn, and each company is to get at least one.
void validateOptions(const GeneratorOptions& o)
{
    if (o.companies < 1 || o.companies > 999)
        throw std::invalid_argument("--companies must be between 1 and 999");
    if (o.accounts < o.companies || o.accounts > 100000)
        throw std::invalid_argument(
            "--accounts must be at least the number of companies and at most 100000");
    if (o.days < 1 || o.days > 3660)
        throw std::invalid_argument("--days must be between 1 and 3660");
    if (o.movementsPerDay < 0 || o.movementsPerDay > 1000000)
        throw std::invalid_argument("--movements-per-day must be between 0 and 1000000");
}

ErpGenerator::ErpGenerator(const GeneratorOptions& options, RowSink& sink)
    : m_options(options), m_sink(sink), m_random(options.seed)
{
    validateOptions(options);
    // Partners grow with the companies: 20 companies give 2000 suppliers and 2000 customers.
    m_suppliers = std::max(40, options.companies * 100);
    m_customers = std::max(40, options.companies * 100);
}

void ErpGenerator::emit(TableId table, std::initializer_list<Value> values)
{
    // The values live only until this call ends, so the sink must have used or copied them by the
    // time row returns.
    m_sink.row(table, std::span<const Value>(values.begin(), values.size()));
}

// The order matters. Tables must be declared before the first row, as emit needs their ids, and
// the catalogues set up the quotations that later steps continue. The writers also draw from one
// random generator, so moving or adding a draw changes every later random value for the same seed.
void ErpGenerator::run()
{
    m_sink.begin();
    declareTables();
    writeCatalogues();
    writeCompanies();
    writePartners();
    writeAccounts();
    writeUsersAndRoles();
    writeDays();
    m_sink.finish();
}

// Stores the id of each table in m_t. emit passes values by position, so a change to a column list
// here needs the same change in each emit call for that table.
void ErpGenerator::declareTables()
{
    auto d = [&](const char* name, std::vector<std::string> columns) {
        return m_sink.declare(TableLayout{name, std::move(columns)});
    };
    m_t.empresa = d("empresa", {"codigo_empresa", "razao_social", "nome_fantasia", "cnpj", "uf",
                                "cidade", "logotipo"});
    m_t.grupoEmpenho = d("grupo_empenho", {"codigo_grupo_empenho", "descricao", "tipo"});
    m_t.empenho = d("empenho", {"codigo_empenho", "codigo_grupo_empenho", "descricao",
                                "fluxo_caixa", "tipo_empenho_financeiro"});
    m_t.fornecedor = d("fornecedor", {"codigo_fornecedor", "razao_social", "cnpj_cpf", "uf"});
    m_t.especieTitulo = d("especie_titulo", {"codigo_especie", "descricao"});
    m_t.especieMovimento =
        d("especie_movimento", {"codigo_especie_movimento", "descricao", "tipo"});
    m_t.historico =
        d("historico_bancario", {"codigo_historico_bancario", "descricao", "transferencia",
                                 "transferencia_automatica", "gera_movimento_contrapartida"});
    m_t.cliente = d("cliente", {"codigo_cliente", "razao_social", "cnpj_cpf", "uf"});
    m_t.indice = d("indice", {"codigo_indice", "descricao", "sigla"});
    m_t.cotacao = d("cotacao_indice", {"codigo_indice", "data", "valor"});
    m_t.banco = d("banco", {"codigo_banco", "nome"});
    m_t.agencia = d("agencia", {"sequencial_agencia", "codigo_banco", "numero_agencia", "digito",
                                "nome", "cidade", "uf"});
    m_t.conta =
        d("conta_corrente", {"sequencial_conta_corrente", "codigo_empresa", "sequencial_agencia",
                             "numero_conta", "digito", "nome", "incide_fluxo", "ativa",
                             "codigo_indice", "saldo_inicial", "data_saldo_inicial"});
    m_t.saldo = d("saldo_conta_corrente", {"sequencial_conta_corrente", "data", "saldo"});
    m_t.movimento =
        d("movimento_bancario",
          {"sequencial_movimento_bancario", "codigo_empresa", "sequencial_conta_corrente", "data",
           "valor", "codigo_especie_movimento", "codigo_historico", "codigo_empenho",
           "id_movimento_contrapartida", "documento", "historico"});
    m_t.tituloPagar =
        d("titulo_pagar", {"sequencial_titulo_pagar", "codigo_empresa", "codigo_empresa_local",
                           "codigo_fornecedor", "codigo_especie", "numero_documento", "parcela",
                           "data_emissao", "data_vencimento", "valor", "origem", "situacao"});
    m_t.custo = d("custo_titulo_pagar", {"sequencial_custo_titulo_pagar", "sequencial_titulo_pagar",
                                         "codigo_empenho", "valor"});
    m_t.pagamento =
        d("pagamento_titulo", {"sequencial_pagamento_titulo", "sequencial_titulo_pagar",
                               "sequencial_movimento_bancario", "data_pagamento", "valor_pago",
                               "valor_juros", "valor_desconto", "valor_liquido"});
    m_t.tituloReceber =
        d("titulo_receber",
          {"sequencial_titulo_receber", "codigo_empresa", "codigo_empresa_local", "codigo_cliente",
           "codigo_especie", "numero_documento", "parcela", "data_emissao", "data_vencimento",
           "valor", "origem", "codigo_empenho", "situacao"});
    m_t.recebimento = d("recebimento_titulo",
                        {"sequencial_recebimento_titulo", "sequencial_titulo_receber",
                         "sequencial_movimento_bancario", "data_recebimento", "valor_recebido",
                         "valor_juros", "valor_desconto", "valor_liquido"});
    m_t.cheque =
        d("cheque_pre", {"sequencial_cheque_pre", "codigo_empresa", "codigo_empresa_local",
                         "codigo_cliente", "codigo_empenho", "numero_cheque", "codigo_banco",
                         "data_emissao", "data_bom_para", "valor", "situacao"});
    m_t.movimentoCheque =
        d("movimento_cheque_pre", {"sequencial_movimento_cheque_pre", "sequencial_cheque_pre",
                                   "sequencial_movimento_bancario", "data", "valor_liquido"});
    m_t.usuarioEmpresa = d("usuario_empresa", {"nome_usuario", "codigo_empresa"});
    m_t.papel = d("papel_banco", {"nome_papel", "algoritmo", "iteracoes", "sal", "hash_senha"});
}

void ErpGenerator::writeCatalogues()
{
    for (const Group& g : catalogue::groups)
        emit(m_t.grupoEmpenho, {integer(g.code), text(g.description), text(g.type)});
    for (const ErpGenerator::Item& item : catalogue::items) {
        // Groups 20 and 60 and those from 80 up are marked as financial, which puts 2 into
        // tipo_empenho_financeiro instead of 1.
        const bool financial = item.group == 20 || item.group == 60 || item.group >= 80;
        emit(m_t.empenho, {integer(item.code), integer(item.group), text(item.description),
                           integer(item.cashFlow), integer(financial ? 2 : 1)});
    }
    // One list fills two tables, so titles and bank movements share the same species codes; only
    // the movement table also gets the type.
    for (const Species& s : catalogue::species) {
        emit(m_t.especieTitulo, {integer(s.code), text(s.description)});
        emit(m_t.especieMovimento, {integer(s.code), text(s.description), text(s.type)});
    }
    for (const History& h : catalogue::histories)
        emit(m_t.historico, {integer(h.code), text(h.description), integer(h.transfer),
                             integer(h.automatic), integer(h.counterpart)});
    for (const IndexDef& index : catalogue::indexes) {
        emit(m_t.indice, {integer(index.code), text(index.description), text(index.symbol)});
        // Quotations are kept in the order of catalogue::indexes, because writeQuotations looks
        // them up by position.
        m_quotations.push_back(index.initial);
    }
    for (const Bank& bank : catalogue::banks)
        emit(m_t.banco, {integer(bank.code), text(bank.name)});
    // The first quotations are dated the day before the run, the same date as the opening balances
    // in writeAccounts.
    writeQuotations(m_options.start.plusDays(-1));
}

void ErpGenerator::writeQuotations(Date date)
{
    for (std::size_t i = 0; i < std::size(catalogue::indexes); ++i) {
        const IndexDef& index = catalogue::indexes[i];
        // Index 1 keeps its initial quotation and draws no random number, but still gets a row for
        // each date.
        if (index.code != 1) {
            // A bounded random walk in steps of at most half a percent.
            const std::int64_t step = m_quotations[i] / 200;
            m_quotations[i] += m_random.between(-step, step);
            // Keeps the walk within 20 percent of the initial value, so an index starting at 50000
            // stays between 40000 and 60000 however long the run.
            m_quotations[i] =
                std::clamp(m_quotations[i], index.initial * 8 / 10, index.initial * 12 / 10);
        }
        emit(m_t.cotacao, {integer(index.code), date, Decimal{m_quotations[i], 4}});
    }
}

void ErpGenerator::writeCompanies()
{
    for (int c = 1; c <= m_options.companies; ++c) {
        const std::size_t n = static_cast<std::size_t>(c - 1);
        const Place& place = places[n % std::size(places)];
        // Companies beyond the fixed list borrow generated partner names; the factor 7 spreads
        // them over the name lists.
        std::string name = n < std::size(catalogue::companyNames) ? catalogue::companyNames[n]
                                                                  : partnerName(n * 7 + 3);
        // Keeps the first two words by cutting at the second space. If there is no second space,
        // find returns npos and the whole name is kept.
        const std::string shortName = name.substr(0, name.find(' ', name.find(' ') + 1));
        // Odd codes have a logo, even ones none.
        Value logo = c % 2 == 1 ? Value(companyLogoBitmap(c)) : null;
        // Companies, suppliers and customers start from distant bases. With 20 companies the
        // suppliers run from 33000000 to 48830081 and the customers from 61000000 to 73007993, so
        // the three ranges do not meet.
        emit(m_t.empresa, {integer(c), name, shortName, cnpj(10203040ull + 1117ull * n),
                           text(place.uf), text(place.city), std::move(logo)});
    }
}

void ErpGenerator::writePartners()
{
    for (int i = 1; i <= m_suppliers; ++i) {
        const std::size_t n = static_cast<std::size_t>(i - 1);
        emit(m_t.fornecedor, {integer(i), partnerName(n), cnpj(33000000ull + 7919ull * n),
                              text(places[m_random.below(std::size(places))].uf)});
    }
    for (int i = 1; i <= m_customers; ++i) {
        const std::size_t n = static_cast<std::size_t>(i - 1);
        // The offset of 71 keeps a customer from sharing the name of the supplier with the same
        // code. Customer 1 is "DISTRIBUIDORA OLIVEIRA LTDA", which is also the name of supplier
        // 72.
        emit(m_t.cliente,
             {integer(i), partnerName(n + 5 * activityCount + 1), cnpj(61000000ull + 6007ull * n),
              text(places[m_random.below(std::size(places))].uf)});
    }
}

void ErpGenerator::writeAccounts()
{
    const int n = m_options.accounts;
    // Special accounts appear only when at least three accounts remain after each company has
    // received its first, so the final three never use up a company's only account.
    const bool specials = n >= m_options.companies + 3;
    for (int i = 0; i < n; ++i) {
        Account account;
        account.sequence = i + 1;
        // Deals the accounts out in turn: with 20 companies, accounts 1, 21 and 41 belong to
        // company 1.
        account.company = i % m_options.companies + 1;
        // The last accounts of every block of fifty: one outside the cash flow, one
        // inactive, one in US dollars (and a euro account in large runs).
        const int fromEnd = (n - 1 - i) % 50;
        // With 200 accounts, numbers 200, 150, 100 and 50 stay outside the cash flow, and the one
        // before each of them is inactive.
        if (specials && fromEnd == 0)
            account.cashFlow = false;
        if (specials && fromEnd == 1) {
            account.active = false;
            // A quarter of the run, rounded down: 365 days give 91.
            account.closedFromDay = m_options.days / 4;
        }
        if (specials && fromEnd == 2)
            account.index = 2;
        // Position 25 lies in the middle of a block, away from the three specials at its end. With
        // 200 accounts these are numbers 175, 125, 75 and 25.
        if (specials && n >= 50 && fromEnd == 25)
            account.index = 3;

        const Bank& bank = catalogue::banks[m_random.below(std::size(catalogue::banks))];
        const Place& place =
            places[static_cast<std::size_t>(account.company - 1) % std::size(places)];
        const std::int64_t agency = m_random.between(100, 9999);
        const std::string agencyNumber = numbers::integer(agency, 4);
        // Each account gets an agency of its own with the same number, which is why the account
        // row below passes account.sequence for both keys.
        emit(m_t.agencia,
             {integer(account.sequence), integer(bank.code), text(agencyNumber.c_str()),
              m_random.percent(50) ? Value(std::to_string(agency % 9)) : null,
              "AG. " + std::string(place.city), text(place.city), text(place.uf)});

        // The name tells what kind of account it is. Being outside the cash flow is tested first
        // and would win over a foreign currency.
        std::string name = std::string(bank.shortName);
        if (!account.cashFlow)
            name += " - APLICAÇÃO AUTOMÁTICA";
        else if (account.index == 2)
            name += " - CONTA EM DÓLAR";
        else if (account.index == 3)
            name += " - CONTA EM EURO";
        else
            name += " - MOVIMENTO";
        name += " " + std::to_string(account.sequence);

        // Amounts are in cents of the account's own currency: 20,000.00 to 400,000.00 for index 1,
        // and 5,000.00 to 50,000.00 for the others.
        const std::int64_t opening = account.index == 1 ? m_random.between(2000000, 40000000)
                                                        : m_random.between(500000, 5000000);
        account.balanceCents = opening;
        // The digit is drawn even if the next draw leaves the column empty, so the number of draws
        // stays the same either way. 10 is written as X to fit one character.
        const std::int64_t digit = m_random.between(0, 10);
        Value digitValue = m_random.percent(15)
                               ? null
                               : Value(digit == 10 ? std::string("X") : std::to_string(digit));
        emit(m_t.conta,
             {integer(account.sequence), integer(account.company), integer(account.sequence),
              std::to_string(m_random.between(10000, 999999)), std::move(digitValue), name,
              integer(account.cashFlow ? 1 : 0), text(account.active ? "S" : "N"),
              integer(account.index), money(opening), m_options.start.plusDays(-1)});
        // Accounts are stored in the order of their numbers, so account k is at position k - 1.
        m_accounts.push_back(account);
    }
}

void ErpGenerator::writeUsersAndRoles()
{
    // The demo user sees every company but the last, so the permission filter shows.
    const int last = m_options.companies > 1 ? m_options.companies - 1 : 1;
    for (int c = 1; c <= last; ++c)
        emit(m_t.usuarioEmpresa, {text("TALUS"), integer(c)});
    // CONSULTA sees company 1 alone, which exists in every run because validateOptions demands at
    // least one.
    emit(m_t.usuarioEmpresa, {text("CONSULTA"), integer(1)});

    // Without a password the role is still written, with algorithm and iteration count but no salt
    // or hash.
    if (!m_options.rolePassword) {
        emit(m_t.papel, {text("TALUS_USER"), text(TALUS_PASSWORD_HASH_ALGORITHM),
                         integer(TALUS_PASSWORD_HASH_ITERATIONS), null, null});
        return;
    }
    // The salt comes from the system, not from the seed: it is no data of the demo.
    unsigned char salt[TALUS_PASSWORD_SALT_BYTES];
    // A short read counts as failure too, so a partly filled salt is never used. Because of this
    // call, two runs with the same seed and a password differ in this row.
    if (getrandom(salt, sizeof salt, 0) != static_cast<ssize_t>(sizeof salt))
        throw std::runtime_error("no random bytes for the role password's salt");
    unsigned char hash[TALUS_PASSWORD_HASH_BYTES];
    const std::string& password = *m_options.rolePassword;
    // Whoever checks a password must repeat this with the same salt bytes and iteration count,
    // which is why both are stored next to the hash.
    talus_pbkdf2_sha256(password.data(), password.size(), salt, sizeof salt,
                        TALUS_PASSWORD_HASH_ITERATIONS, hash);
    // Two characters per byte plus the closing NUL, as talus_hex_encode needs: 33 for the salt and
    // 65 for the hash.
    char saltHex[2 * sizeof salt + 1], hashHex[2 * sizeof hash + 1];
    talus_hex_encode(salt, sizeof salt, saltHex);
    talus_hex_encode(hash, sizeof hash, hashHex);
    emit(m_t.papel, {text("TALUS_USER"), text(TALUS_PASSWORD_HASH_ALGORITHM),
                     integer(TALUS_PASSWORD_HASH_ITERATIONS), text(saltHex), text(hashHex)});
}

} // namespace talus::erp
