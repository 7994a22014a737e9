/*
 * Shows the reconciliation of a run in a grid, one line per day, and opens the rows behind a
 * cause. The constructor builds the widgets, reads the days into the model, and only then sets the
 * texts and fits the columns, since both depend on the loaded days. A double-click goes through
 * DBGrid1DblClick() to openCause(), which reads the items of that cause from the same run and
 * lists them in a modal window. Amounts are compared in whole cents, so floating-point residues
 * count as zero.
 */
#include "reports/cash_flow_realized/reconciliation/TF_Conciliacao.h"

#include "framework/ToolBarStyle.h"
#include "framework/WindowPlacement.h"
#include "platform/app/Guard.h"
#include "platform/app/ShowModal.h"
#include "reports/cash_flow_realized/CashFlowRun.h"
#include "reports/cash_flow_realized/drilldown/TF_DetalheMovimentos.h"
#include "reports/cash_flow_realized/reconciliation/ReconciliationModel.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace talus::reports {

namespace {
// Looks texts up under the one translation context this window uses.
QString text(const char* source)
{
    return QCoreApplication::translate("TF_Conciliacao", source);
}

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// A wait cursor for as long as the object lives.
auto waitCursor()
{
    // Override cursors stack in Qt, so each one set needs its own restore. Keep the returned guard
    // in a named variable; a discarded one would restore the cursor at once.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    return qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
}
} // namespace

TF_Conciliacao::TF_Conciliacao(CashFlowRun& run, framework::TF_Print_Form5& form, QWidget* owner)
    : QWidget(owner, Qt::Window), m_run(run), m_form(form)
{
    setObjectName(QStringLiteral("F_Conciliacao"));
    resize(1250, 700);

    auto* toolBar = new QFrame(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(4, 2, 4, 2);
    B_Sair = new QToolButton(toolBar);
    B_Sair->setObjectName(QStringLiteral("B_Sair"));
    framework::styleSpeedButton(B_Sair);
    tools->addWidget(B_Sair);
    tools->addStretch();

    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("lbPeriodo"));
    m_caption->setContentsMargins(8, 4, 8, 4);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);

    m_model = new ReconciliationModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // Headings wrap: the header passes the text flag on to its painting.
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter |
                                                    Qt::Alignment(int(Qt::TextWordWrap)));

    m_footer = new QLabel(this);
    m_footer->setObjectName(QStringLiteral("lbRodape"));
    m_footer->setContentsMargins(8, 4, 8, 4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(m_caption);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_footer);

    // B_SairClick() runs through the guard, as does the double-click handler below.
    app::bindGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(B_Sair); });
    connect(m_grid, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        app::guarded(this, [this, &index] { DBGrid1DblClick(index); });
    });

    {
        // The block ends the wait cursor and the progress dialog as soon as the days are loaded,
        // also when reading them throws.
        const auto cursor = waitCursor();
        // The parent is owner because this window is not on screen yet. The null cancel text
        // leaves out the cancel button, and the range 0 to 1 holds only until the first callback
        // brings the real count.
        QProgressDialog progress(text("Conciliando os saldos..."), QString(), 0, 1, owner);
        progress.setWindowModality(Qt::WindowModal);
        // A reading expected to take less than 400 ms shows no dialog.
        progress.setMinimumDuration(400);
        m_model->setDays(CashFlowReconciliation::days(run, [&progress](int done, int count) {
            progress.setMaximum(count);
            progress.setValue(done);
        }));
    }
    // Must follow setDays(): the footer counts the loaded days, and fitColumns() measures their
    // amounts.
    retranslate();
    fitColumns();
}

TF_Conciliacao::~TF_Conciliacao() = default;

QString TF_Conciliacao::periodCaption() const
{
    const CashFlowParameters parameters = m_run.parameters();
    QString caption = text("Conciliação do Saldo Final de %1 a %2")
                          .arg(dateText(parameters.dataInicial), dateText(parameters.dataFinal));
    if (m_run.companiesListed())
        caption += QStringLiteral(" - ") + m_run.companiesCaption();
    return caption;
}

void TF_Conciliacao::retranslate()
{
    setWindowTitle(text("Conciliação"));
    B_Sair->setText(text("&Sair"));
    B_Sair->setToolTip(text("Fechar a janela"));
    m_caption->setText(periodCaption());
    int differing = 0;
    int unexplained = 0;
    for (const ReconciliationDay& day : m_model->days()) {
        // Rounds to cents before comparing: a difference of 0.004 becomes 0 and is not counted,
        // while -0.01 becomes -1 and is.
        differing += std::llround(day.diferenca() * 100) != 0 ? 1 : 0;
        unexplained += day.hasUnexplained() ? 1 : 0;
    }
    m_footer->setText(
        text("%1 dia(s), %2 com diferença, %3 com diferença não explicada. Clique duas vezes numa "
           "causa para ver as suas linhas.")
            .arg(m_model->days().size())
            .arg(differing)
            .arg(unexplained));
    // The headings come from the model, so the view has to be told to fetch them again after a
    // language change.
    emit m_model->headerDataChanged(Qt::Horizontal, 0, ReconciliationModel::ColumnCount - 1);
}

void TF_Conciliacao::fitColumns()
{
    // Headings wrap on up to three lines; every amount whole.
    QHeaderView* header = m_grid->horizontalHeader();
    const QFontMetrics metrics = m_grid->fontMetrics();
    const QFontMetrics headingMetrics(header->font());
    // Leaves room for three lines of heading text plus a small margin.
    header->setMinimumHeight(3 * headingMetrics.height() + 8);
    const int padding = 2 * metrics.horizontalAdvance(QLatin1Char('M'));
    for (int c = 0; c < ReconciliationModel::ColumnCount; ++c) {
        int width = 0;
        // The longest single word sets the least width, because wrapping happens between words.
        for (const QString& word :
             ReconciliationModel::heading(c).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            width = std::max(width, headingMetrics.horizontalAdvance(word));
        // Half the heading's length keeps long headings to a few lines. With a longest word of 70
        // pixels, a heading of 200 and a widest cell of 90, the column gets 100 plus the padding.
        width = std::max(width, headingMetrics.horizontalAdvance(ReconciliationModel::heading(c)) / 2);
        // Measures the displayed text of the rows, so the cost grows with the number of days; the
        // grid's font is used here, not the header's.
        for (int r = 0; r < m_model->rowCount(); ++r)
            width = std::max(width, metrics.horizontalAdvance(
                                        m_model->index(r, c).data(Qt::DisplayRole).toString()));
        m_grid->setColumnWidth(c, width + padding);
    }
}

void TF_Conciliacao::DBGrid1DblClick(const QModelIndex& index)
{
    if (index.isValid())
        openCause(index.row(), index.column());
}

void TF_Conciliacao::openCause(int row, int column)
{
    const std::optional<ReconciliationCause> cause = ReconciliationModel::causeOf(column);
    // Columns without a cause and amounts that round to zero cents open nothing, so an empty list
    // is not shown for them.
    if (!cause || std::llround(m_model->amount(row, column) * 100) == 0)
        return;
    const QDate day = m_model->dayOf(row);
    QList<ReconciliationItem> items;
    {
        // The wait cursor covers only the reading; it is restored before the modal list opens,
        // which would otherwise show it too.
        const auto cursor = waitCursor();
        items = CashFlowReconciliation::items(m_run, *cause, day);
    }
    const CashFlowParameters parameters = m_run.parameters();
    // A line without a valid day, such as the total, is titled with the dates of the whole period.
    const QString where =
        day.isValid() ? dateText(day)
                      : text("de %1 a %2").arg(dateText(parameters.dataInicial),
                                             dateText(parameters.dataFinal));
    // The list gets its rows already read, so showing it needs no further query here. It lives on
    // the stack and is gone once showModal() returns.
    TF_DetalheMovimentos list(ReconciliationCauses::title(*cause) + QStringLiteral(" - ") + where,
                              CashFlowReconciliation::itemColumns(),
                              CashFlowReconciliation::itemRows(items), m_form, this);
    app::showModal(&list);
}

void TF_Conciliacao::B_SairClick(QObject*)
{
    close();
}

void TF_Conciliacao::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Esc closes; with a modifier it goes on to QWidget. Clicking the button takes
    // the same guarded path as the mouse.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        B_Sair->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TF_Conciliacao::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Placing only once keeps the position the user has since chosen.
    if (!m_placed && !event->spontaneous()) {
        m_placed = true;
        framework::placeOnParentScreen(*this);
    }
    QWidget::showEvent(event);
}

void TF_Conciliacao::changeEvent(QEvent* event)
{
    // Only the texts are renewed; the columns keep the widths fitted in the constructor.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QWidget::changeEvent(event);
}

} // namespace talus::reports
