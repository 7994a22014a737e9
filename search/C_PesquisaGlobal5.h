#pragma once

#include "platform/db/Query.h"
#include "search/PgStyle.h"
#include "search/SearchDialog.h"

#include <QVariant>

#include <memory>

namespace Ui {
class TF_PesquisaGlobal5;
}

namespace talus::search {

// Look-up of one row of any SELECT, with an initial order, a hidden ROWID column and
// immediate confirmation of a search that finds a single row.
class TF_PesquisaGlobal5 : public SearchDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5() override;

    // Shows the rows of SQL modally; the value of column ResultField (from 1) of the chosen
    // row, or Null when cancelled.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString& OrderField);
    QString Predicado(const QString& operador, const QString& valor) const;

    void B_LocalizaClick();
    void Localizar1Click();
    void DBGrid1TitleClick(int column);
    void DBGrid1DblClick();
    void Word_SearchChange();
    void QueryAfterOpen();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormShow();

    std::unique_ptr<Ui::TF_PesquisaGlobal5> ui;
    int m_tag = 0;
};

// Plain pointer: cleared by the dialog's destructor; no static initialisation at load.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;

} // namespace talus::search
