/*
 * Runs a caller's SELECT in a modal dialog and returns one column of the row the user settles on.
 * Open wraps the statement into Query's line list; afterwards a search rewrites the condition in
 * those lines and a title click rewrites the order, and both close and reopen the query. Each
 * works on the text the other left, not on the caller's SQL.
 */
#include "search/C_PesquisaGlobal2.h"

#include "ui_C_PesquisaGlobal2.h"

#include "platform/app/Guard.h"
#include "platform/app/ShowModal.h"
#include "search/DialogKeys_p.h"
#include "search/SearchStatement.h"
#include "search/WaitCursor_p.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>

namespace talus::search {

TF_PesquisaGlobal2* F_PesquisaGlobal2 = nullptr;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget* parent)
    : SearchDialog(parent), ui(std::make_unique<Ui::TF_PesquisaGlobal2>())
{
    ui->setupUi(this);
    keepOperatorNames(ui->ComboBox2,
                      {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"});
    setUp({ui->DBGrid1, ui->Word_Search, ui->B_OK, ui->B_Cancela, ui->B_Pesquisa, ui->OK1,
           ui->Cancela1, ui->Pesquisar1, ui->Localizar1},
          {[this] { B_PesquisaClick(); }, [this] { Localizar1Click(); },
           [this](int column) { DBGrid1TitleClick(column); }, [this] { DBGrid1DblClick(); }});
}

TF_PesquisaGlobal2::~TF_PesquisaGlobal2()
{
    // The check matters when several dialogs exist: destroying another instance leaves the
    // registered pointer alone.
    if (F_PesquisaGlobal2 == this)
        F_PesquisaGlobal2 = nullptr;
}

QVariant TF_PesquisaGlobal2::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style)
{
    Query.close();
    Query.sql() = wrapStatement(SQL);
    Query.open();
    if (Style == pgWordSearch) {
        ui->B_Pesquisa->setVisible(true);
        ui->Panel1->setVisible(true);
        ui->Pesquisar1->setEnabled(true);
        fillColumnList(ui->ComboBox1, Query.fieldNames());
        // The defaults count from 1 and the combo boxes from 0: a DefaultField of 3 selects index
        // 2, while 0 gives -1 and leaves nothing selected.
        ui->ComboBox1->setCurrentIndex(DefaultField - 1);
        ui->ComboBox2->setCurrentIndex(DefaultOperator - 1);
    } else {
        ui->B_Pesquisa->setVisible(false);
        ui->Panel1->setVisible(false);
        ui->Pesquisar1->setEnabled(false);
    }

    // Stays a null QVariant on cancel. The value has to be read before the query closes, because
    // it belongs to the current row.
    QVariant result;
    if (app::showModal(this) == QDialog::Accepted)
        result = Query.field(ResultField - 1).value();
    Query.close();
    return result;
}

QString TF_PesquisaGlobal2::Predicado(const QString& operador, const QString& valor) const
{
    return search::Predicado(operador, valor);
}

void TF_PesquisaGlobal2::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // The column list is filled at run time, so it is refreshed apart from the form's own
        // texts.
        retranslateColumnList(ui->ComboBox1);
    }
    SearchDialog::changeEvent(event);
}

void TF_PesquisaGlobal2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    app::guarded(this, [this] { FormShow(); });
}

void TF_PesquisaGlobal2::FormShow()
{
    // isVisibleTo asks about the panel relative to the dialog, so in the style without a word
    // search the focus is left alone.
    if (ui->Panel1->isVisibleTo(this) && ui->Word_Search->isEnabled())
        ui->Word_Search->setFocus();
}

void TF_PesquisaGlobal2::B_PesquisaClick()
{
    const WaitCursor cursor;
    QStringList lines = Query.sql();
    replaceWhere(lines, whereLine(currentColumn(ui->ComboBox1), currentOperator(ui->ComboBox2),
                                  ui->Word_Search->text(),
                                  caseModeOf(ui->RadioMaiuscula, ui->RadioMinuscula)));
    Query.sql() = lines;
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal2::Localizar1Click()
{
    // The guard runs on every way out, so the grid gets the focus even if the search throws.
    const auto focusGrid = qScopeGuard([this] {
        if (isVisible())
            ui->DBGrid1->setFocus();
    });
    B_PesquisaClick();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(int column)
{
    const WaitCursor cursor;
    const int queryColumn = m_model.queryColumn(column);
    // A grid column with no query column behind it cannot be sorted, so the statement stays
    // unchanged.
    if (queryColumn < 0)
        return;
    QStringList lines = Query.sql();
    replaceOrder(lines, Query.fieldName(queryColumn));
    Query.sql() = lines;
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal2::DBGrid1DblClick()
{
    accept();
}

} // namespace talus::search
