#pragma once

#include "platform/db/Query.h"
#include "search/SearchDialog.h"

#include <QVariant>
#include <QVariantList>

#include <memory>

namespace Ui {
class TF_PesquisaGlobal;
}

namespace talus::search {

// Look-up over a statement that the caller loads into Query itself; the word reaches it as
// the parameter :WordSearch.
class TF_PesquisaGlobal : public SearchDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal() override;

    // 1-based column whose value Open returns.
    int ResultField = 1;
    // Shows the search panel and binds :WordSearch.
    bool WordSearch = false;
    // Shows the caller's rows modally; the value of column ResultField of the chosen row, or
    // Null when cancelled.
    QVariant Open();
    // Column index (from 1) of the last confirmed row; Null outside its columns.
    QVariant GetResults(int index) const;

    void B_PesquisaClick();
    void Pesquisar2Click();
    void DBGrid1TitleClick(int column);
    void DBGrid1DblClick();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FormShow();
    void bindWord();

    std::unique_ptr<Ui::TF_PesquisaGlobal> ui;
    QVariantList Results;
};

// Plain pointer: cleared by the dialog's destructor; no static initialisation at load.
extern TF_PesquisaGlobal* F_PesquisaGlobal;

} // namespace talus::search
