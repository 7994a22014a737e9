/*
 * Lets the user pick one row of a SELECT and saves a step when a search leaves just one: that row
 * is accepted at once. Open builds the ordered statement, prepares the search panel and records in
 * m_tag where FormShow puts the focus. Searches and title clicks then edit Query's lines and
 * reopen it, and each opening triggers QueryAfterOpen, which hides ROWID again. A search that
 * finds several rows ends in app::abortSilently instead of returning normally.
 */
#include "search/C_PesquisaGlobal5.h"

#include "ui_C_PesquisaGlobal5.h"

#include "platform/app/Guard.h"
#include "platform/app/ShowModal.h"
#include "platform/app/SilentAbort.h"
#include "search/DialogKeys_p.h"
#include "search/SearchStatement.h"
#include "search/WaitCursor_p.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>

namespace talus::search {

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget* parent)
    : SearchDialog(parent), ui(std::make_unique<Ui::TF_PesquisaGlobal5>())
{
    ui->setupUi(this);
    keepOperatorNames(ui->ComboBox2,
                      {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"});
    setUp({ui->DBGrid1, ui->Word_Search, ui->B_OK, ui->B_Cancela, ui->B_Localiza, ui->OK1,
           ui->Cancela1, ui->Pesquisar1, ui->Localizar1},
          {[this] { B_LocalizaClick(); }, [this] { Localizar1Click(); },
           [this](int column) { DBGrid1TitleClick(column); }, [this] { DBGrid1DblClick(); }});
    app::bindGuarded(ui->Word_Search, &QLineEdit::textChanged, this,
                     [this](auto&&...) { Word_SearchChange(); });
    // After the grid's own reset, so the hidden columns stay hidden.
    app::bindGuarded(&Query, &db::Query::opened, this, [this](auto&&...) { QueryAfterOpen(); });
}

TF_PesquisaGlobal5::~TF_PesquisaGlobal5()
{
    if (F_PesquisaGlobal5 == this)
        F_PesquisaGlobal5 = nullptr;
}

QVariant TF_PesquisaGlobal5::Open(const QString& SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString& OrderField)
{
    Query.close();
    Query.sql() = wrapStatement(SQL, OrderField);
    Query.open();
    if (Style == pgWordSearch) {
        ui->B_Localiza->setVisible(true);
        ui->Panel1->setVisible(true);
        ui->Pesquisar1->setEnabled(true);
        fillColumnList(ui->ComboBox1, Query.fieldNames());
        // Only the position is noted here. DefaultField counts ROWID as well, so the item may go
        // only after the default is selected. With ROWID first and DefaultField 2, index 1 is
        // selected, then item 0 is removed and the same column stays selected at index 0.
        int rowid = -1;
        for (int i = 0; i < ui->ComboBox1->count(); ++i) {
            if (ui->ComboBox1->itemData(i).toString().toUpper() == u"ROWID")
                rowid = i;
        }
        ui->ComboBox1->setCurrentIndex(DefaultField - 1);
        if (rowid >= 0)
            ui->ComboBox1->removeItem(rowid);
        ui->ComboBox2->setCurrentIndex(DefaultOperator - 1);
        m_tag = 1;
    } else {
        ui->B_Localiza->setVisible(false);
        ui->Panel1->setVisible(false);
        ui->Pesquisar1->setEnabled(false);
        m_tag = 0;
    }

    // Remains null unless the dialog is accepted. ResultField counts from 1, so 1 reads field 0 of
    // the current row, and it must do so before the close below.
    QVariant result;
    if (app::showModal(this) == QDialog::Accepted)
        result = Query.field(ResultField - 1).value();
    Query.close();
    return result;
}

QString TF_PesquisaGlobal5::Predicado(const QString& operador, const QString& valor) const
{
    return search::Predicado(operador, valor);
}

void TF_PesquisaGlobal5::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslateColumnList(ui->ComboBox1);
    }
    SearchDialog::changeEvent(event);
}

void TF_PesquisaGlobal5::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    app::guarded(this, [this](auto&&...) { FormShow(); });
}

void TF_PesquisaGlobal5::FormShow()
{
    // Open sets m_tag to 1 for the word-search style. Selecting the old word lets typing replace
    // it.
    if (m_tag == 1) {
        ui->Word_Search->setFocus();
        ui->Word_Search->selectAll();
    } else {
        ui->DBGrid1->setFocus();
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick()
{
    {
        // The block ends the wait cursor before the dialog is confirmed or the search is aborted.
        const WaitCursor cursor;
        QStringList lines = Query.sql();
        replaceWhere(lines, whereLine(currentColumn(ui->ComboBox1), currentOperator(ui->ComboBox2),
                                      ui->Word_Search->text(),
                                      caseModeOf(ui->RadioMaiuscula, ui->RadioMinuscula)));
        Query.sql() = lines;
        Query.close();
        Query.open();
    }
    // With no rows the dialog simply stays open for another word.
    if (Query.isEmpty())
        return;
    // Makes the first row current, so that after accept Open reads its value from the row that was
    // found.
    Query.first();
    if (Query.recordCount() == 1) {
        accept();
        return;
    }
    app::abortSilently();
}

void TF_PesquisaGlobal5::Localizar1Click()
{
    // Needed as a guard because the search may not return normally; the visibility test skips a
    // dialog that the search has just confirmed and closed.
    const auto focusGrid = qScopeGuard([this] {
        if (isVisible())
            ui->DBGrid1->setFocus();
    });
    B_LocalizaClick();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(int column)
{
    const WaitCursor cursor;
    const int queryColumn = m_model.queryColumn(column);
    // A negative index means that no query column lies behind the title, so there is nothing to
    // order by.
    if (queryColumn < 0)
        return;
    QStringList lines = Query.sql();
    replaceOrder(lines, Query.fieldName(queryColumn));
    Query.sql() = lines;
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal5::DBGrid1DblClick()
{
    accept();
}

void TF_PesquisaGlobal5::Word_SearchChange()
{
    // Follows each change of the text, so the button cannot start a search for an empty word.
    ui->B_Localiza->setEnabled(!ui->Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    // Sets the state of every column, not just ROWID, so a column hidden for an earlier statement
    // appears again. The title is compared in upper case, so rowid matches too.
    for (int column = 0; column < m_model.columnCount(); ++column)
        ui->DBGrid1->setColumnHidden(
            column, m_model.headerData(column, Qt::Horizontal).toString().toUpper() == u"ROWID");
}

} // namespace talus::search
