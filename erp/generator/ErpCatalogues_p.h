/*
 * Holds the constant tables from which the generator takes its reference data and codes. The
 * tables are linked by code: an item names its group, and a movement names its species, history
 * and item. The constants in species_code and history_code repeat the codes of the tables beside
 * them, so a table and its constants have to change together. The species table is also read by
 * position, because writeMovement looks up a species at its code minus one and takes from its type
 * whether the balance rises or falls. Being inline constexpr, the tables can be included by
 * several source files without duplicate definitions.
 */
#pragma once

// Fixed catalogues of the demo ERP: item groups and items, species, bank histories,
// indexes, banks.
#include "ErpGenerator.h"

#include <cstdint>

namespace talus::erp {

// The type sorts money by nature: investments, loans and transfers (80, 90, 95) are marked I, so
// they count neither as revenue nor as expense.
struct Group
{
    std::int64_t code;
    const char* description;
    const char* type; // R revenue, D expense, I non-operating
};

// The type decides the sign of a movement: C adds the amount to the account's balance, D subtracts
// it.
struct Species
{
    std::int64_t code;
    const char* description;
    const char* type; // C credit, D debit
};

// The three integers are 0/1 flags, and no entry of the table sets more than one of them.
struct History
{
    std::int64_t code;
    const char* description;
    int transfer;
    int automatic;
    int counterpart;
};

// An initial value of 54000 means 5.4000 units of national currency; index 1 is fixed at 10000,
// that is 1.0000.
struct IndexDef
{
    std::int64_t code;
    const char* description;
    const char* symbol;
    std::int64_t initial; // 1/10000 units
};

struct Bank
{
    std::int64_t code;
    const char* name;
    const char* shortName;
};

namespace catalogue {

// A group's code is its items' code divided by 100: item 3004 belongs to 30, item 9501 to 95.
inline constexpr Group groups[] = {
    {10, "RECEITAS OPERACIONAIS", "R"},
    {20, "RECEITAS FINANCEIRAS", "R"},
    {30, "CUSTOS E FORNECEDORES", "D"},
    {40, "DESPESAS COM PESSOAL", "D"},
    {50, "DESPESAS ADMINISTRATIVAS", "D"},
    {60, "DESPESAS FINANCEIRAS", "D"},
    {70, "TRIBUTOS", "D"},
    {80, "INVESTIMENTOS E APLICAÇÕES", "I"},
    {90, "EMPRÉSTIMOS E FINANCIAMENTOS", "I"},
    {95, "TRANSFERÊNCIAS", "I"},
};

// fluxo_caixa 0 items move money but stay out of the cash flow report.
inline constexpr ErpGenerator::Item items[] = {
    {1001, 10, "VENDAS DE PRODUTOS", 1},
    {1002, 10, "PRESTAÇÃO DE SERVIÇOS", 1},
    {1003, 10, "VENDAS À VISTA", 1},
    {1004, 10, "ADIANTAMENTOS DE CLIENTES", 0},
    {2001, 20, "RENDIMENTOS DE APLICAÇÕES", 1},
    {2002, 20, "JUROS RECEBIDOS", 1},
    {3001, 30, "MATÉRIA-PRIMA", 1},
    {3002, 30, "MERCADORIAS PARA REVENDA", 1},
    {3003, 30, "FRETES E CARRETOS", 1},
    {3004, 30, "MANUTENÇÃO DE EQUIPAMENTOS", 1},
    {3005, 30, "MATERIAL DE CONSUMO", 0},
    {4001, 40, "SALÁRIOS E ORDENADOS", 1},
    {4002, 40, "ENCARGOS SOCIAIS", 1},
    {4003, 40, "BENEFÍCIOS", 1},
    {5001, 50, "ALUGUÉIS", 1},
    {5002, 50, "ENERGIA ELÉTRICA", 1},
    {5003, 50, "TELEFONIA E INTERNET", 1},
    {5004, 50, "HONORÁRIOS CONTÁBEIS", 1},
    {5005, 50, "DESPESAS DIVERSAS", 0},
    {6001, 60, "TARIFAS BANCÁRIAS", 1},
    {6002, 60, "JUROS PAGOS", 1},
    {6003, 60, "IOF", 1},
    {7001, 70, "ICMS", 1},
    {7002, 70, "PIS/COFINS", 1},
    {7003, 70, "IRPJ/CSLL", 1},
    {8001, 80, "APLICAÇÕES FINANCEIRAS", 1},
    {8002, 80, "RESGATES DE APLICAÇÕES", 1},
    {8003, 80, "AQUISIÇÃO DE IMOBILIZADO", 1},
    {9001, 90, "EMPRÉSTIMOS OBTIDOS", 1},
    {9002, 90, "AMORTIZAÇÃO DE EMPRÉSTIMOS", 1},
    {9501, 95, "TRANSFERÊNCIAS ENTRE CONTAS", 1},
    {9502, 95, "TRANSFERÊNCIAS ENTRE EMPRESAS", 0},
};

// Title species and movement species share codes and descriptions.
inline constexpr Species species[] = {
    {1, "DUPLICATA A RECEBER", "C"},
    {2, "DUPLICATA A PAGAR", "D"},
    {3, "BOLETO BANCÁRIO", "D"},
    {4, "CHEQUE PRÉ-DATADO", "C"},
    {5, "DEPÓSITO", "C"},
    {6, "TARIFA BANCÁRIA", "D"},
    {7, "TRANSFERÊNCIA - CRÉDITO", "C"},
    {8, "TRANSFERÊNCIA - DÉBITO", "D"},
    {9, "RENDIMENTO FINANCEIRO", "C"},
    {10, "IMPOSTOS E TAXAS", "D"},
    {11, "NOTA PROMISSÓRIA", "C"},
    {12, "FOLHA DE PAGAMENTO", "D"},
};

namespace species_code {
// Codes run from 1 to 12 without gaps, in table order. A species inserted in the middle would
// shift the position lookup and give later species the wrong sign.
inline constexpr int receivable = 1, payable = 2, bankSlip = 3, cheque = 4, deposit = 5,
                     bankFee = 6, transferIn = 7, transferOut = 8, yield = 9, taxes = 10,
                     promissoryNote = 11, payroll = 12;
}

// Both kinds of transfer book their credit side under 13, which has no flag set, so the transfer
// and counterpart flags mark the debit side alone.
inline constexpr History histories[] = {
    {1, "PAGAMENTO DE TÍTULO", 0, 0, 0},
    {2, "RECEBIMENTO DE TÍTULO", 0, 0, 0},
    {3, "DEPÓSITO DE CHEQUE PRÉ-DATADO", 0, 0, 0},
    {4, "TARIFA BANCÁRIA", 0, 0, 0},
    {5, "RENDIMENTO DE APLICAÇÃO", 0, 0, 0},
    {6, "DEPÓSITO EM DINHEIRO", 0, 0, 0},
    {7, "IMPOSTOS E TAXAS", 0, 0, 0},
    {8, "FOLHA DE PAGAMENTO", 0, 0, 0},
    {9, "TRANSFERÊNCIA ENTRE CONTAS", 1, 0, 0},
    {10, "APLICAÇÃO AUTOMÁTICA", 0, 1, 0},
    {11, "RESGATE AUTOMÁTICO", 0, 1, 0},
    {12, "TRANSFERÊNCIA ENTRE EMPRESAS", 0, 0, 1},
    {13, "CRÉDITO DE TRANSFERÊNCIA", 0, 0, 0},
};

namespace history_code {
inline constexpr int payment = 1, receipt = 2, cheque = 3, bankFee = 4, yield = 5, deposit = 6,
                     taxes = 7, payroll = 8, transfer = 9, application = 10, redemption = 11,
                     intercompany = 12, transferCredit = 13;
}

// Index 1 is the national currency.
inline constexpr IndexDef indexes[] = {
    {1, "REAL", "R$", 10000},
    {2, "DÓLAR COMERCIAL", "US$", 54000},
    {3, "EURO", "EUR", 59000},
};

// writeCheque draws from the whole table by its size. An added bank is picked up without further
// changes, but alters the rows a given seed produces.
inline constexpr Bank banks[] = {
    {701, "BANCO HORIZONTE S.A.", "BANCO HORIZONTE"},
    {702, "BANCO MERIDIANO S.A.", "BANCO MERIDIANO"},
    {703, "CAIXA REGIONAL DE CRÉDITO", "CAIXA REGIONAL"},
    {704, "BANCO ATLÂNTICO DO SUL S.A.", "BANCO ATLÂNTICO"},
    {705, "COOPERATIVA DE CRÉDITO PLANALTO", "COOP. PLANALTO"},
};

inline constexpr const char* companyNames[] = {
    "INDÚSTRIA METALÚRGICA SERRA AZUL LTDA",
    "COMERCIAL VALE DO SOL LTDA",
    "TRANSPORTES PLANALTO S.A.",
    "DISTRIBUIDORA BOA VISTA LTDA",
    "AGROPECUÁRIA CAMPO VERDE S.A.",
};

} // namespace catalogue

} // namespace talus::erp
