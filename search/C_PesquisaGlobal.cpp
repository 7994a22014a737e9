/*
 * Runs a modal look-up over the statement its caller has put in Query. Showing the window clears
 * the word, binds it when WordSearch is set and opens the rows; each search binds and reopens
 * them, and Open returns a value of the chosen row. Query and WordSearch must be ready before
 * Open, because FormShow uses both as the window appears.
 */
#include "search/C_PesquisaGlobal.h"

#include "ui_C_PesquisaGlobal.h"

#include "platform/app/Guard.h"
#include "platform/app/ShowModal.h"
#include "search/OrdenarPorColuna.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>

namespace talus::search {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent)
    : SearchDialog(parent), ui(std::make_unique<Ui::TF_PesquisaGlobal>())
{
    ui->setupUi(this);
    setUp({ui->DBGrid1, ui->Word_Search, ui->B_OK, ui->B_Cancela, ui->B_Pesquisa, ui->OK1,
           ui->Cancela1, ui->Pesquisar1, ui->Pesquisar2},
          {[this] { B_PesquisaClick(); }, [this] { Pesquisar2Click(); },
           [this](int column) { DBGrid1TitleClick(column); }, [this] { DBGrid1DblClick(); }});
}

TF_PesquisaGlobal::~TF_PesquisaGlobal()
{
    if (F_PesquisaGlobal == this)
        F_PesquisaGlobal = nullptr;
}

QVariant TF_PesquisaGlobal::Open()
{
    QVariant result;
    if (app::showModal(this) == QDialog::Accepted) {
        // ResultField counts from 1 and the query's fields from 0, so 2 reads field(1). The row is
        // copied before Query closes; a cancel returns Null and leaves the previous Results.
        result = Query.field(ResultField - 1).value();
        Results.clear();
        for (int column = 0; column < Query.fieldCount(); ++column)
            Results.append(Query.field(column).value());
    }
    Query.close();
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    return index >= 1 && index <= Results.size() ? Results.at(index - 1) : QVariant();
}

void TF_PesquisaGlobal::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
    SearchDialog::changeEvent(event);
}

void TF_PesquisaGlobal::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    app::guarded(this, [this] { FormShow(); });
}

void TF_PesquisaGlobal::FormShow()
{
    ui->Pesquisar1->setEnabled(WordSearch);
    ui->Word_Search->clear();
    // Without WordSearch the parameter is left unbound, so the statement need not contain it.
    if (WordSearch) {
        ui->Panel1->setVisible(true);
        ui->Word_Search->setFocus();
        bindWord();
    } else {
        ui->Panel1->setVisible(false);
    }
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::bindWord()
{
    // Typing "abc " binds "%ABC%" with RadioButton1, "ABC%" with RadioButton2 and "%ABC"
    // otherwise; an empty word leaves only percent signs.
    const QString value = ui->Word_Search->text().toUpper().trimmed();
    const QString percent = QStringLiteral("%");
    QString pattern;
    if (ui->RadioButton1->isChecked())
        pattern = percent + value + percent;
    else if (ui->RadioButton2->isChecked())
        pattern = value + percent;
    else
        pattern = percent + value;
    Query.paramByName(QStringLiteral("WordSearch")).setAsString(pattern);
}

void TF_PesquisaGlobal::B_PesquisaClick()
{
    bindWord();
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::Pesquisar2Click()
{
    // The guard moves the focus to the grid even if the search throws, unless the window is
    // hidden.
    const auto focusGrid = qScopeGuard([this] {
        if (isVisible())
            ui->DBGrid1->setFocus();
    });
    B_PesquisaClick();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(int column)
{
    OrdenarPorColuna(ui->DBGrid1, column);
}

void TF_PesquisaGlobal::DBGrid1DblClick()
{
    accept();
}

} // namespace talus::search
