#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class TF_RFluxoCaixaDiarioRealizado;
}

namespace talus::reports {

// The realized cash flow report's parameter window.
class TF_RFluxoCaixaDiarioRealizado : public QWidget
{
    Q_OBJECT
public:
    explicit TF_RFluxoCaixaDiarioRealizado(QWidget* parent = nullptr);
    ~TF_RFluxoCaixaDiarioRealizado() override;

private:
    std::unique_ptr<Ui::TF_RFluxoCaixaDiarioRealizado> ui;
};

// The window of the last call; cleared when that window is destroyed.
extern TF_RFluxoCaixaDiarioRealizado* F_RFluxoCaixaDiarioRealizado;

} // namespace talus::reports
