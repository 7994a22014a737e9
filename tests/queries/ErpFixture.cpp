/*
 * Builds a throwaway SQLite database for one test case and makes the INSERT text that fills it.
 * The row builders return SQL without running it, so a case joins their strings and hands the
 * result to the constructor, which runs the schema, the shared catalogue and the case rows in that
 * order before opening the named connection. Rows go in through short-lived SQLite handles, while
 * the tests read through the project's database layer; both meet in the file at m_path. Titles,
 * cheques and their settlements are tied to a bank movement by one shared id, so an id names one
 * movement within a case.
 */
#include "ErpFixture.h"

#include "session/U_Funcoes.h"

#include <QFile>

#include <sqlite3.h>

#include <stdexcept>

namespace {
// Runs before the case rows, so these may refer to its keys. Company 3 has no usuario_empresa row,
// which is what keeps it from TALUS. The dollar has a single quote, and a case that adds a later
// one changes the rate from that day on, as 5.10 on 6 March does after 5.0.
const char* const kCatalogue = R"sql(
INSERT INTO empresa (codigo_empresa, razao_social, uf) VALUES
    (1, 'Alfa Comércio Ltda', 'SP'), (2, 'Beta Indústria S.A.', 'RJ'),
    (3, 'Gama Serviços', 'MG'), (123, 'Delta Cento e Vinte e Três', 'PR');
INSERT INTO usuario_empresa VALUES ('TALUS', 1), ('TALUS', 2), ('TALUS', 123);
INSERT INTO especie_movimento VALUES (1, 'Crédito', 'C'), (2, 'Débito', 'D'), (3, 'Depósito', 'C');
INSERT INTO especie_titulo VALUES (1, 'Duplicata'), (2, 'Boleto');
INSERT INTO historico_bancario VALUES (1, 'Lançamento', 0, 0, 0), (2, 'Transferência', 1, 0, 0),
    (3, 'Aplicação automática', 0, 1, 0), (4, 'Com contrapartida', 0, 0, 1);
INSERT INTO grupo_empenho VALUES (10, 'Receitas', 'R'), (20, 'Despesas', 'D'),
    (30, 'Investimentos', 'I');
INSERT INTO empenho (codigo_empenho, codigo_grupo_empenho, descricao, fluxo_caixa) VALUES
    (101, 10, 'Vendas', 1), (102, 10, 'Juros recebidos', 1), (201, 20, 'Fornecedores', 1),
    (202, 20, 'Salários', 1), (203, 20, 'Impostos', 1), (301, 30, 'Aplicações', 1),
    (209, 20, 'Fora do fluxo', 0);
INSERT INTO fornecedor (codigo_fornecedor, razao_social) VALUES (1, 'Fornecedor Um');
INSERT INTO cliente (codigo_cliente, razao_social) VALUES (1, 'Cliente Um');
INSERT INTO banco VALUES (1, 'Banco Um');
INSERT INTO agencia (sequencial_agencia, codigo_banco, numero_agencia) VALUES (1, 1, '0001');
INSERT INTO indice VALUES (1, 'Real', 'R$'), (2, 'Dólar', 'US$');
INSERT INTO cotacao_indice VALUES (2, '2025-01-01', 5.0);
)sql";

// Runs a whole script of statements on a handle of its own, and creates the file when it does not
// exist yet. sqlite3_exec stops at the first statement that fails; without a BEGIN in the script,
// the ones before it stay committed.
void execOn(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) {
        // SQLite hands back a handle even when opening fails, so it must be closed here as well.
        sqlite3_close(db);
        throw std::runtime_error("cannot open the fixture database");
    }
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    // The text is copied before sqlite3_free releases it, and the handle is closed before the
    // throw, so neither leaks when the script fails.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("fixture SQL failed: " + message);
}

QString readSchema()
{
    QFile file(QStringLiteral(TALUS_SOURCE_DIR "/erp/sqlite/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read erp/sqlite/schema.sql");
    return QString::fromUtf8(file.readAll());
}

// Turns the exact word NULL into an SQL null and puts anything else between quotes: 6 becomes '6',
// an empty text becomes ''. Quotes inside the text are not doubled, so callers must pass text
// without apostrophes.
QString quoted(const QString& text)
{
    return text == QLatin1String("NULL") ? text : QLatin1Char('\'') + text + QLatin1Char('\'');
}
} // namespace

ErpFixture::ErpFixture(const QString& caseRows)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    m_path = m_dir.filePath(QStringLiteral("erp.db"));
    // Read once per test program and shared by later fixtures. If reading throws, the static stays
    // unset and the next fixture tries again.
    static const QString schema = readSchema();
    execOn(m_path, schema);
    execOn(m_path, QString::fromUtf8(kCatalogue));
    execOn(m_path, caseRows);
    // Opened last, when the file already holds its tables and rows. The member is declared after
    // m_dir, so the connection is destroyed before the temporary folder is removed.
    m_database = std::make_unique<talus::db::Database>(QStringLiteral("Data_Base"));
    m_database->params().setValue(QStringLiteral("SERVER NAME"), m_path);
    m_database->open();
}

ErpFixture::~ErpFixture() = default;

void ErpFixture::exec(const QString& sql) const
{
    execOn(m_path, sql);
}

// Clears the key first, so the list replaces the one before it; an empty list leaves the key with
// no company.
void ErpFixture::recordCompanies(const QList<qint32>& companies)
{
    talus::session::ApagaClausulaIn(1);
    for (qint32 company : companies)
        talus::session::InsereClausulaIn(1, QVariant(company));
}

// Counts days from the 1st, so numbers past the month run on: 32 gives 1 April and 0 gives 28
// February.
QDate march(int n)
{
    return QDate(2025, 3, 1).addDays(n - 1);
}

QString day(int n)
{
    return march(n).toString(Qt::ISODate);
}

QDate date2025(int month, int day)
{
    return QDate(2025, month, day);
}

QString iso2025(int month, int day)
{
    return date2025(month, day).toString(Qt::ISODate);
}

// The placeholders are filled from the lowest number up, so the order of the arg calls must follow
// the numbering; account was given %9 and comes last although it stands third in VALUES. Item and
// counterpart go in unquoted, as a number or the word NULL, and the value is a plain positive
// amount whose direction comes from the species.
QString bankLine(int id, const QString& date, const QString& value, int species,
                 const QString& item, int history, int company, const QString& counterpart,
                 int account)
{
    return QStringLiteral(
               "INSERT INTO movimento_bancario (sequencial_movimento_bancario, codigo_empresa,"
               " sequencial_conta_corrente, data, valor, codigo_especie_movimento,"
               " codigo_historico, codigo_empenho, id_movimento_contrapartida)"
               " VALUES (%1, %2, %9, '%3', %4, %5, %6, %7, %8);\n")
        .arg(id)
        .arg(company)
        .arg(date, value)
        .arg(species)
        .arg(history)
        .arg(item, counterpart)
        .arg(account);
}

QString accountLine(int id, int account, const QString& date, const QString& value, int species,
                    const QString& item, int company)
{
    return bankLine(id, date, value, species, item, 1, company, QStringLiteral("NULL"), account);
}

// The movement itself gets a NULL item; the item and the origin are on the title. The arg calls
// bind to the second literal alone, since bankLine has already filled its own. Gross and net
// received are both the given value.
QString receipt(int id, const QString& date, const QString& value, const QString& origin,
                const QString& item, int company, int localCompany, int species)
{
    return bankLine(id, date, value, species, QStringLiteral("NULL"), 1, company) +
           QStringLiteral("INSERT INTO titulo_receber (sequencial_titulo_receber, codigo_empresa,"
                          " codigo_empresa_local, codigo_cliente, valor, origem, codigo_empenho)"
                          " VALUES (%1, %2, %3, 1, %4, %5, %6);\n"
                          "INSERT INTO recebimento_titulo (sequencial_recebimento_titulo,"
                          " sequencial_titulo_receber, sequencial_movimento_bancario,"
                          " data_recebimento, valor_recebido, valor_liquido)"
                          " VALUES (%1, %1, %1, '%7', %4, %4);\n")
               .arg(id)
               .arg(company)
               .arg(localCompany)
               .arg(value, quoted(origin), item, date);
}

// The movement and valor_liquido take the net amount, while the title and valor_pago take the
// title value, so the two may differ by a discount or surcharge. Items come from the allocations;
// an empty list leaves the title without cost rows.
QString payment(int id, const QString& date, const QString& net, const QString& titleValue,
                const QString& origin, const QStringList& allocations, int company,
                int localCompany)
{
    QString sql =
        bankLine(id, date, net, 2, QStringLiteral("NULL"), 1, company) +
        QStringLiteral("INSERT INTO titulo_pagar (sequencial_titulo_pagar, codigo_empresa,"
                       " codigo_empresa_local, codigo_fornecedor, valor, origem)"
                       " VALUES (%1, %2, %3, 1, %4, %5);\n"
                       "INSERT INTO pagamento_titulo (sequencial_pagamento_titulo,"
                       " sequencial_titulo_pagar, sequencial_movimento_bancario, data_pagamento,"
                       " valor_pago, valor_liquido) VALUES (%1, %1, %1, '%6', %4, %7);\n")
            .arg(id)
            .arg(company)
            .arg(localCompany)
            .arg(titleValue, quoted(origin), date, net);
    for (const QString& allocation : allocations) {
        // An entry such as 201:60.00 splits into item 201 and value 60.00. The colon is required,
        // because both parts are read without a check, and the values are not compared with the
        // title's.
        const QStringList parts = allocation.split(QLatin1Char(':'));
        sql += QStringLiteral("INSERT INTO custo_titulo_pagar (sequencial_titulo_pagar,"
                              " codigo_empenho, valor) VALUES (%1, %2, %3);\n")
                   .arg(id)
                   .arg(parts.at(0), parts.at(1));
    }
    return sql;
}

QString cheque(int id, const QString& date, const QString& value, const QString& item, int company,
               int localCompany)
{
    return bankLine(id, date, value, 1, QStringLiteral("NULL"), 1, company) +
           QStringLiteral("INSERT INTO cheque_pre (sequencial_cheque_pre, codigo_empresa,"
                          " codigo_empresa_local, codigo_cliente, codigo_empenho, valor, situacao)"
                          " VALUES (%1, %2, %3, 1, %4, %5, 'L');\n"
                          "INSERT INTO movimento_cheque_pre (sequencial_movimento_cheque_pre,"
                          " sequencial_cheque_pre, sequencial_movimento_bancario, data,"
                          " valor_liquido) VALUES (%1, %1, %1, '%6', %5);\n")
               .arg(id)
               .arg(company)
               .arg(localCompany)
               .arg(item, value, date);
}

QString account(int id, int company, const QString& number, const QString& digit,
                const QString& name, const QString& openingBalance, int index, int cashFlow,
                const QString& active)
{
    return QStringLiteral("INSERT INTO conta_corrente (sequencial_conta_corrente, codigo_empresa,"
                          " sequencial_agencia, numero_conta, digito, nome, incide_fluxo, ativa,"
                          " codigo_indice, saldo_inicial)"
                          " VALUES (%1, %2, 1, '%3', %4, '%5', %6, '%7', %8, %9);\n")
        .arg(id)
        .arg(company)
        .arg(number, quoted(digit), name)
        .arg(cashFlow)
        .arg(active)
        .arg(index)
        .arg(openingBalance);
}

QString realAndDollarAccounts()
{
    return account(900, 1, QStringLiteral("12345"), QStringLiteral("6"),
                   QStringLiteral("Conta Movimento"), QStringLiteral("10000.00")) +
           account(901, 1, QStringLiteral("777"), QStringLiteral("NULL"),
                   QStringLiteral("Conta Dólar"), QStringLiteral("100.00"), 2);
}

// The movements fall on account 900 by bankLine's default. The dollar cause is 100.00 × (5.10 −
// 5.00) = 10.00. The caller has to set the base date to the 20th, since period() puts it at the
// end date and the movement of the 25th would then not lie after it.
QString reconciliationRows()
{
    return realAndDollarAccounts() +
           bankLine(1, day(2), QStringLiteral("100.00"), 1, QStringLiteral("101")) +
           QStringLiteral("INSERT INTO cotacao_indice VALUES (2, '2025-03-06', 5.10);\n") +
           bankLine(2, day(6), QStringLiteral("70.00"), 1, QStringLiteral("NULL")) +
           bankLine(3, day(6), QStringLiteral("30.00"), 1, QStringLiteral("NULL")) +
           bankLine(4, day(7), QStringLiteral("40.00"), 2, QStringLiteral("209")) +
           bankLine(5, day(25), QStringLiteral("60.00"), 1, QStringLiteral("101"));
}

// Leaves the company and local company fields at their defaults; a case that needs a filter or an
// earlier base date changes the returned copy.
talus::reports::CashFlowParameters period(const QDate& start, const QDate& end)
{
    talus::reports::CashFlowParameters parameters;
    parameters.especie = QStringLiteral("0");
    parameters.dataInicial = start;
    parameters.dataFinal = end;
    parameters.dataBase = end;
    return parameters;
}
