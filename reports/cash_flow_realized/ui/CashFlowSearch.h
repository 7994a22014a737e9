#pragma once

#include <QString>
#include <QVariant>

namespace talus::reports {

// The look-ups of the report form through the shared search dialog F_PesquisaGlobal5.
class CashFlowSearch
{
public:
    // A permitted company's code, or Null when the user cancels.
    static QVariant searchCompany();
    // A title species' code, or Null when the user cancels.
    static QVariant searchSpecies();

    // The statement text the dialog wraps, for the database's dialect.
    static QString statement(const QString& name);
};

} // namespace talus::reports
