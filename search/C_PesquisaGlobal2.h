#pragma once

#include "platform/db/Query.h"
#include "search/PgStyle.h"
#include "search/SearchDialog.h"

#include <QVariant>

#include <memory>

namespace Ui {
class TF_PesquisaGlobal2;
}

namespace talus::search {

// Look-up of one row of any SELECT, filtered on any of its columns.
class TF_PesquisaGlobal2 : public SearchDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal2() override;

    // Shows the rows of SQL modally; the value of column ResultField (from 1) of the chosen
    // row, or Null when cancelled.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style);
    QString Predicado(const QString& operador, const QString& valor) const;

    void B_PesquisaClick();
    void Localizar1Click();
    void DBGrid1TitleClick(int column);
    void DBGrid1DblClick();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormShow();

    std::unique_ptr<Ui::TF_PesquisaGlobal2> ui;
};

// Plain pointer: cleared by the dialog's destructor; no static initialisation at load.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;

} // namespace talus::search
