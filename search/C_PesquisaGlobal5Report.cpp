/*
 * Collects key values for report filters, from one row or from several marked ones. Open runs the
 * caller's statement once to learn its columns, plans the grid from them and shows the dialog;
 * FormShow, queued by showEvent, then makes the first search. Each search starts again from
 * parametrosPesquisa.Sql, so the parameters must survive while the dialog is open. Marks are
 * written into the rows of Query, and chosenKeys gathers the result from there after acceptance.
 * MarkedRowsModel draws the check boxes and colours, and applyColumnLayout restores the columns
 * after each model reset.
 */
#include "search/C_PesquisaGlobal5Report.h"

#include "ui_C_PesquisaGlobal5Report.h"

#include "platform/app/Error.h"
#include "platform/app/Guard.h"
#include "platform/app/ShowModal.h"
#include "platform/app/SilentAbort.h"
#include "platform/dialogs/DialogService.h"
#include "search/DialogKeys_p.h"
#include "search/QueryGrid_p.h"
#include "search/SearchDialog.h"
#include "search/SearchStatement.h"
#include "search/WaitCursor_p.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScopeGuard>

namespace talus::search {

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {
constexpr int kMarkColumnWidth = 41;
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::TF_PesquisaGlobal5Report>())
{
    ui->setupUi(this);
    keepOperatorNames(ui->ComboBox2,
                      {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"});
    ui->cxGrid1->setModel(&m_model);
    // All grid columns start unbound at -1; Open supplies the real binding once the statement's
    // columns are known.
    m_model.setColumnBinding(QList<int>(kGridColumns, -1));
    m_model.setBoldTitles(true);
    m_model.setTitleContext(columnTitleContext);
    bindCurrentRow(ui->cxGrid1, &m_model);
    oneLinePerRow(ui->cxGrid1);
    giveWordRoom(ui->Word_Search);
    // Marks are edited through the check box only; the data columns stay read-only.
    ui->cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The same selection colours serve both groups, so the current row looks alike while the focus
    // is in the word field.
    QPalette palette = ui->cxGrid1->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, cellColours(true, false, {}).background);
        palette.setColor(group, QPalette::HighlightedText, cellColours(true, false, {}).text);
    }
    ui->cxGrid1->setPalette(palette);

    setPopupMenu(this, {ui->Pesquisar1, nullptr, ui->OK1, ui->Cancela1});
    setPopupMenu(ui->cxGrid1, {ui->Pesquisar1, nullptr, ui->OK1, ui->Cancela1});
    setPopupMenu(ui->Word_Search, {ui->Localizar1});
    // Going through the action gives Enter the same guarded search as the menu entry, with the
    // focus moving to the grid, and does nothing while the action is disabled.
    new ReturnKeyFilter(ui->Word_Search, [this] { ui->Localizar1->trigger(); });
    downIntoGrid(ui->Word_Search, ui->cxGrid1);

    app::bindGuarded(ui->B_OK, &QToolButton::clicked, this, [this](auto&&...) { accept(); });
    app::bindGuarded(ui->B_Cancela, &QToolButton::clicked, this, [this](auto&&...) { reject(); });
    app::bindGuarded(ui->B_Localiza, &QToolButton::clicked, this,
                     [this](auto&&...) { B_LocalizaClick(); });
    app::bindGuarded(ui->OK1, &QAction::triggered, this, [this](auto&&...) { accept(); });
    app::bindGuarded(ui->Cancela1, &QAction::triggered, this, [this](auto&&...) { reject(); });
    app::bindGuarded(ui->Pesquisar1, &QAction::triggered, this,
                     [this](auto&&...) { B_LocalizaClick(); });
    app::bindGuarded(ui->Localizar1, &QAction::triggered, this,
                     [this](auto&&...) { Localizar1Click(); });
    app::bindGuarded(ui->Word_Search, &QLineEdit::textChanged, this,
                     [this](auto&&...) { Word_SearchChange(); });
    // Toggling either box searches at once, which is why FormShow blocks their signals while it
    // sets the defaults.
    app::bindGuarded(ui->chkAtivos, &QCheckBox::toggled, this,
                     [this](auto&&...) { B_LocalizaClick(); });
    app::bindGuarded(ui->chkInativos, &QCheckBox::toggled, this,
                     [this](auto&&...) { B_LocalizaClick(); });
    app::bindGuarded(ui->b_SelecionarTodos, &QToolButton::clicked, this,
                     [this](auto&&...) { b_SelecionarTodosClick(); });
    app::bindGuarded(ui->b_DesmarcarTodos, &QToolButton::clicked, this,
                     [this](auto&&...) { b_DesmarcarTodosClick(); });
    app::bindGuarded(ui->b_InverterSelecao, &QToolButton::clicked, this,
                     [this](auto&&...) { b_InverterSelecaoClick(); });
    app::bindGuarded(ui->cxGrid1, &QAbstractItemView::doubleClicked, this,
                     [this](auto&&...) { cxGrid1DBTableView1DblClick(); });
    // The header forgets hidden columns and sizes on every reset of the rows.
    app::bindGuarded(&m_model, &QAbstractItemModel::modelReset, this,
                     [this](auto&&...) { applyColumnLayout(); });
    // No reset has reached the new connection yet, so the first layout is applied by hand.
    applyColumnLayout();
}

TF_PesquisaGlobal5Report::~TF_PesquisaGlobal5Report()
{
    if (F_PesquisaGlobal5Report == this)
        F_PesquisaGlobal5Report = nullptr;
}

std::unique_ptr<QStringList> TF_PesquisaGlobal5Report::Open()
{
    try {
        TParametrosPesquisa& params = parametrosPesquisa;
        m_multiSelection = params.utilizaMultiplasSelecao;
        ui->pnlMultiplasSelecao->setVisible(m_multiSelection);
        // The result is written back to the parameters. An empty name switches the active filter
        // off as a whole: the panel is hidden, the model is told so and searches append no
        // condition.
        params.nomeCampoAtivo = activeFieldName(params.nomeCampoAtivo, params.Sql);
        m_activeFilterShown = !params.nomeCampoAtivo.isEmpty();
        ui->pnlAtivo->setVisible(m_activeFilterShown);
        m_model.setActiveFilterShown(m_activeFilterShown);

        // This opening provides the field names that the plan and the column list need; the search
        // in FormShow then replaces its rows.
        MontarSql();
        ui->B_Localiza->setVisible(true);
        ui->Panel1->setVisible(true);
        ui->Pesquisar1->setEnabled(true);

        const QStringList names = Query.fieldNames();
        m_plan = planSelectionGrid(names, params.nomeCampoAtivo, m_multiSelection);
        // Marks are stored in the column SEL, so a multiple selection without it is refused before
        // the dialog appears.
        if (m_multiSelection && m_plan.selColumn < 0)
            throw app::Error(QStringLiteral("A multiple selection needs the column SEL"));
        // Prefers the name as the query returns it and falls back on the configured one when the
        // plan found no such column.
        m_activeColumnName =
            m_plan.activeColumn >= 0 ? names.at(m_plan.activeColumn) : params.nomeCampoAtivo;
        m_model.setColumnBinding(m_plan.binding());

        fillColumnList(ui->ComboBox1, m_plan.searchColumns);
        // The position counts from 1 within the plan's search columns, not within all fields: "2"
        // selects index 1. Text that is no number converts to 0 and leaves nothing selected.
        ui->ComboBox1->setCurrentIndex(params.DefaultField.toInt() - 1);
        ui->ComboBox2->setCurrentIndex(params.DefaultOperator.toInt() - 1);
        m_tag = 1;

        std::unique_ptr<QStringList> result;
        if (app::showModal(this) == QDialog::Accepted) {
            // With SEL first, the key is the ResultField-th column after it.
            const int resultField = parametrosPesquisa.ResultField.toInt();
            // A ResultField of 1 reads column 1 in a multiple selection and column 0 otherwise.
            const int keyColumn = m_multiSelection ? resultField : resultField - 1;
            result = std::make_unique<QStringList>(
                chosenKeys(Query, keyColumn, m_multiSelection ? m_plan.selColumn : -1));
            // Must follow the reading of ResultField above. After a cancel, done has already reset
            // the parameters.
            LimparParametros();
        }
        Query.close();
        return result;
    } catch (const std::exception&) {
        // The caller cannot tell a failed look-up from a cancelled one: both give null.
        LimparParametros();
        Query.close();
        return nullptr;
    }
}

QString TF_PesquisaGlobal5Report::Predicado(const QString& operador, const QString& valor) const
{
    return search::Predicado(operador, valor);
}

void TF_PesquisaGlobal5Report::MontarSql()
{
    Query.close();
    Query.sql() = reportStatement(parametrosPesquisa.Sql);
    Query.open();
}

void TF_PesquisaGlobal5Report::LimparParametros()
{
    parametrosPesquisa.reset();
}

void TF_PesquisaGlobal5Report::done(int result)
{
    // On acceptance the parameters are kept, because Open still needs ResultField to find the key
    // column.
    if (result != QDialog::Accepted)
        LimparParametros();
    QDialog::done(result);
}

void TF_PesquisaGlobal5Report::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslateColumnList(ui->ComboBox1);
        // The header has to ask the model for its titles again. The last section is columnCount -
        // 1, so a model without columns has no range to announce.
        if (m_model.columnCount() > 0)
            emit m_model.headerDataChanged(Qt::Horizontal, 0, m_model.columnCount() - 1);
    }
    QDialog::changeEvent(event);
}

void TF_PesquisaGlobal5Report::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The first search may confirm the dialog, which must happen inside its modal loop.
    QMetaObject::invokeMethod(
        this, [this] { app::guarded(this, [this] { FormShow(); }); }, Qt::QueuedConnection);
}

void TF_PesquisaGlobal5Report::FormShow()
{
    // The call was queued, so the dialog may have been closed before it runs.
    if (!isVisible())
        return;
    if (m_tag == 1) {
        ui->Word_Search->setFocus();
        ui->Word_Search->selectAll();
    } else {
        ui->cxGrid1->setFocus();
    }
    {
        // Without the blockers each change would start its own search, and a moment with both
        // boxes clear would show the message about the missing choice. One search follows once
        // both are set.
        const QSignalBlocker blockActive(ui->chkAtivos);
        const QSignalBlocker blockInactive(ui->chkInativos);
        ui->chkInativos->setChecked(false);
        ui->chkAtivos->setChecked(true);
    }
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::keyPressEvent(QKeyEvent* event)
{
    if (!routeDialogKey(event, ui->OK1, ui->Cancela1, ui->Pesquisar1))
        QDialog::keyPressEvent(event);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    const bool ativos = ui->chkAtivos->isChecked();
    const bool inativos = ui->chkInativos->isChecked();
    // With the filter shown, at least one box must be ticked; otherwise the search stops here and
    // the old rows stay in the grid.
    if (m_activeFilterShown && !ativos && !inativos) {
        dialogs::service().information(tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        return;
    }
    {
        const WaitCursor cursor;
        // Built afresh from the caller's SQL, so conditions of earlier searches do not pile up.
        // The word's condition goes in first, then the active condition is appended as the last
        // line.
        QStringList lines = reportStatement(parametrosPesquisa.Sql);
        replaceWhere(lines, whereLine(currentColumn(ui->ComboBox1), currentOperator(ui->ComboBox2),
                                      ui->Word_Search->text(),
                                      caseModeOf(ui->RadioMaiuscula, ui->RadioMinuscula)));
        if (m_activeFilterShown)
            lines.append(activeConditionLine(m_activeColumnName, ativos, inativos));
        Query.close();
        Query.sql() = lines;
        Query.open();
    }
    // An empty result keeps the dialog open. A single row is made current and accepted, which can
    // happen in the very first search, before the user has done anything; several rows leave
    // through app::abortSilently.
    if (Query.isEmpty())
        return;
    Query.first();
    if (Query.recordCount() == 1) {
        accept();
        return;
    }
    app::abortSilently();
}

void TF_PesquisaGlobal5Report::Localizar1Click()
{
    // Declared before the search so that the grid takes the focus even when the search ends in an
    // exception, though not once the dialog has closed.
    const auto focusGrid = qScopeGuard([this] {
        if (isVisible())
            ui->cxGrid1->setFocus();
    });
    B_LocalizaClick();
}

void TF_PesquisaGlobal5Report::Word_SearchChange()
{
    ui->B_Localiza->setEnabled(!ui->Word_Search->text().isEmpty());
}

void TF_PesquisaGlobal5Report::markRows(MarkAction action)
{
    // The SEL position comes from the plan, so the three mark buttons depend on Open having
    // planned the grid first.
    search::applyMarks(Query, m_plan.selColumn, action);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick()
{
    markRows(MarkAction::SelectAll);
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick()
{
    markRows(MarkAction::UnselectAll);
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick()
{
    markRows(MarkAction::Invert);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick()
{
    // The row is marked before accepting, so that chosenKeys finds it together with the rows
    // marked earlier.
    if (!Query.isEmpty() && m_multiSelection)
        markCurrent(Query, m_plan.selColumn);
    accept();
}

void TF_PesquisaGlobal5Report::applyColumnLayout()
{
    QTableView* grid = ui->cxGrid1;
    QHeaderView* header = grid->horizontalHeader();
    // Grid column 0 holds the check box and data columns start at 1, so with 3 data columns the
    // grid columns above 3 are hidden.
    const int dataColumns = int(m_plan.dataColumns.size());
    const QHeaderView::ResizeMode dataMode =
        m_plan.bestFit ? QHeaderView::ResizeToContents : QHeaderView::Stretch;
    for (int column = 0; column < m_model.columnCount(); ++column) {
        bool hidden = false;
        if (column == 0)
            hidden = !m_multiSelection;
        else if (column == kActiveGridColumn)
            hidden = true;
        else
            hidden = column > dataColumns;
        grid->setColumnHidden(column, hidden);
        if (column == 0) {
            header->setSectionResizeMode(column, QHeaderView::Fixed);
            header->resizeSection(column, kMarkColumnWidth);
        } else if (!hidden) {
            header->setSectionResizeMode(column, dataMode);
        }
    }
}

} // namespace talus::search
