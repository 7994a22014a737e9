#include "reports/cash_flow_realized/U_RFluxoCaixaDiarioRealizado.h"

#include "ui_U_RFluxoCaixaDiarioRealizado.h"

namespace talus::reports {

TF_RFluxoCaixaDiarioRealizado* F_RFluxoCaixaDiarioRealizado = nullptr;

TF_RFluxoCaixaDiarioRealizado::TF_RFluxoCaixaDiarioRealizado(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TF_RFluxoCaixaDiarioRealizado>())
{
    ui->setupUi(this);
}

TF_RFluxoCaixaDiarioRealizado::~TF_RFluxoCaixaDiarioRealizado()
{
    if (F_RFluxoCaixaDiarioRealizado == this)
        F_RFluxoCaixaDiarioRealizado = nullptr;
}

} // namespace talus::reports
