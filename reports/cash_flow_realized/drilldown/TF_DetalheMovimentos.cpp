/*
 * Shows the movements behind an amount in a window of its own and lets the user cancel the
 * reading, print the list or export it. A timer moves what the reader has gathered into the model
 * through takeRows(), and readingEnded() brings the buttons, cursor and footer to their final
 * state. When the reader reports itself unavailable, the same listing is read on this thread
 * instead. Export and print first wait for the reading to end, so they work on rows that no longer
 * change; a cancelled or failed reading leaves its partial list usable and marked incomplete.
 */
#include "reports/cash_flow_realized/drilldown/TF_DetalheMovimentos.h"

#include "framework/C_Print_Form5.h"
#include "framework/ReportExporter.h"
#include "framework/ToolBarStyle.h"
#include "platform/app/Guard.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "platform/report/NumberFormat.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/drilldown/MovementListModel.h"
#include "reports/cash_flow_realized/drilldown/MovementListReader.h"
#include "reports/cash_flow_realized/drilldown/MovementListReport.h"
#include "reports/cash_flow_realized/drilldown/MovementListSource.h"
#include "reports/cash_flow_realized/drilldown/MovementListWorkbook.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QScreen>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>

namespace talus::reports {

namespace {
QString text(const char* source)
{
    return QCoreApplication::translate("TF_DetalheMovimentos", source);
}

// How often the rows read so far are shown.
constexpr int kShowEveryMs = 100;
// Rows looked at to size the columns; the narrowest a shortened text column gets.
constexpr int kWidthSample = 200;
constexpr int kNarrowest = 70;
} // namespace

TF_DetalheMovimentos::TF_DetalheMovimentos(const DrillTarget& target,
                                           const CashFlowParameters& parameters,
                                           framework::TF_Print_Form5& form, QWidget* parent)
    : QWidget(parent, Qt::Window), m_form(form), m_caption(target.caption), m_target(target),
      m_parameters(parameters), m_model(std::make_unique<MovementListModel>())
{
    // The widgets must exist before the reading starts, because startReading() sets the buttons
    // and footer and may already take rows.
    build();
    startReading(target, parameters);
}

// Takes rows that were read beforehand: no reader is created, so the window goes straight to its
// final state with a complete list.
TF_DetalheMovimentos::TF_DetalheMovimentos(const QString& caption, const QList<db::Column>& columns,
                                           const std::vector<QVariantList>& rows,
                                           framework::TF_Print_Form5& form, QWidget* parent)
    : QWidget(parent, Qt::Window), m_form(form), m_caption(caption),
      m_model(std::make_unique<MovementListModel>())
{
    build();
    m_model->setColumns(columns);
    m_model->appendRows(rows);
    readingEnded(true);
}

void TF_DetalheMovimentos::build()
{
    setObjectName(QStringLiteral("F_DetalheMovimentos"));
    resize(1100, 560);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildTools());
    auto* where = new QLabel(m_caption, this);
    where->setObjectName(QStringLiteral("lbOnde"));
    where->setContentsMargins(8, 4, 8, 4);
    QFont bold = where->font();
    bold.setBold(true);
    where->setFont(bold);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_model.get());
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setWordWrap(false);
    m_grid->setTextElideMode(Qt::ElideRight);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_footer = new QLabel(this);
    m_footer->setObjectName(QStringLiteral("lbTotal"));
    m_footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_footer->setContentsMargins(8, 4, 8, 4);
    m_footer->setFont(bold);
    layout->addWidget(where);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_footer);
    // Comes after the footer and buttons are created, since it sets their texts and updates the
    // footer.
    retranslate();

    m_poll.setInterval(kShowEveryMs);
    // Each tick takes one batch; the tick that gets the last one also ends the reading. An error
    // from the reading is thrown inside takeRows() and passes from there to app::guarded.
    connect(&m_poll, &QTimer::timeout, this, [this] {
        app::guarded(this, [this] {
            if (takeRows())
                readingEnded(m_complete);
        });
    });
}

TF_DetalheMovimentos::~TF_DetalheMovimentos()
{
    // The reader's thread reads into this window: it ends first.
    m_reader.reset();
}

QFrame* TF_DetalheMovimentos::buildTools()
{
    auto* toolBar = new QFrame(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(4, 2, 4, 2);
    // Buttons stand in the bar in the order of these calls and stay without text until
    // retranslate() names them.
    const auto button = [&](const char* name) {
        auto* b = new QToolButton(toolBar);
        b->setObjectName(QString::fromLatin1(name));
        framework::styleSpeedButton(b);
        tools->addWidget(b);
        return b;
    };
    B_Sair = button("B_Sair");
    B_Imprime = button("B_Imprime");
    B_Exporta = button("B_Exporta");
    B_Cancelar = button("B_Cancelar");
    tools->addStretch();
    app::bindGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(B_Sair); });
    app::bindGuarded(B_Imprime, &QToolButton::clicked, this,
                     [this](bool) { B_ImprimeClick(B_Imprime); });
    app::bindGuarded(B_Exporta, &QToolButton::clicked, this,
                     [this](bool) { B_ExportaClick(B_Exporta); });
    app::bindGuarded(B_Cancelar, &QToolButton::clicked, this,
                     [this](bool) { B_CancelarClick(B_Cancelar); });
    return toolBar;
}

void TF_DetalheMovimentos::startReading(const DrillTarget& target,
                                        const CashFlowParameters& parameters)
{
    // The target and parameters are captured by value: the reading runs in another thread and can
    // outlast the references given to the constructor.
    m_reader = std::make_unique<MovementListReader>(
        QStringLiteral("Data_Base"),
        [target, parameters](db::Query& query, const auto& onColumns, const auto& onRow) {
            MovementListSource::read(query, target, parameters, onColumns, onRow);
        });
    setCursor(Qt::WaitCursor);
    B_Cancelar->setVisible(true);
    B_Exporta->setEnabled(false);
    B_Imprime->setEnabled(false);
    updateFooter();
    // A reader that cannot read as the session says so at once (or soon): read here then.
    if (takeRows()) {
        readingEnded(m_complete);
        return;
    }
    m_poll.start();
}

// Blocks the window until the whole listing is read. The rows are gathered first and handed to the
// model in one go, after the columns have been set.
void TF_DetalheMovimentos::readOnThisConnection()
{
    db::Query query;
    std::vector<QVariantList> rows;
    MovementListSource::read(
        query, m_target, m_parameters,
        [this](const QList<db::Column>& columns) { m_model->setColumns(columns); },
        [&rows](const QVariantList& row) { rows.push_back(row); });
    m_model->appendRows(rows);
}

// Moves one batch from the reader into the model and says whether the reading is over. On true the
// caller has to call readingEnded(); a failure is the exception, as the throw would skip that
// call.
bool TF_DetalheMovimentos::takeRows()
{
    if (!m_reader)
        return true;
    MovementListReader::Batch batch = m_reader->take();
    if (batch.unavailable) {
        m_reader.reset();
        readOnThisConnection();
        m_complete = true;
        return true;
    }
    // Columns go in before the rows of the same batch, because the store needs their kinds to keep
    // the rows.
    if (batch.columns)
        m_model->setColumns(*batch.columns);
    m_model->appendRows(batch.rows);
    // Widths are set with the first rows only. Later batches leave them alone, so a column the
    // user has dragged meanwhile keeps its width.
    if (!m_fitted && m_model->rowCount() > 0)
        fitColumns();
    if (!batch.finished) {
        updateFooter();
        return false;
    }
    // The reader is dropped before the error is rethrown, so a failed reading is not taken from
    // again.
    m_reader.reset();
    m_complete = !batch.error;
    if (batch.error) {
        readingEnded(false); // the rows read so far stay, incomplete
        std::rethrow_exception(batch.error);
    }
    return true;
}

// Brings the window to rest however the reading ended. The reader may already be gone by now,
// which reset() accepts.
void TF_DetalheMovimentos::readingEnded(bool complete)
{
    m_poll.stop();
    m_reader.reset();
    m_complete = complete;
    unsetCursor();
    B_Cancelar->setVisible(false);
    B_Exporta->setEnabled(true);
    B_Imprime->setEnabled(true);
    // Without rows the columns have not been fitted yet, so an empty list gets the widths of its
    // headings here.
    if (!m_fitted)
        fitColumns();
    updateFooter();
}

// Holds the window's thread until the reader is done, then takes the remaining rows at once
// instead of at the next tick. A failed reading throws from here, so the export or print that
// asked for it does not go on.
void TF_DetalheMovimentos::waitUntilRead()
{
    if (!m_reader)
        return;
    m_reader->wait();
    if (takeRows())
        readingEnded(m_complete);
}

void TF_DetalheMovimentos::cancelReading()
{
    if (!m_reader)
        return;
    m_reader->stop();
    // Collects the rows read up to the stop. The result is not needed: the list is marked
    // incomplete below even if the last batch has just arrived.
    takeRows();
    readingEnded(false);
}

int TF_DetalheMovimentos::rowCount() const
{
    return m_model->rowCount();
}

// Sizes each column to its heading and the first 200 rows, then narrows text columns until the
// total fits the window. Numbers and dates are never narrowed, so the grid may still need to
// scroll.
void TF_DetalheMovimentos::fitColumns()
{
    const MovementRows& rows = m_model->rows();
    if (rows.columnCount() == 0)
        return;
    // Headings alone do not count as fitted, so the first rows will size the columns again.
    m_fitted = rows.count() > 0;
    const QFontMetrics metrics = m_grid->fontMetrics();
    const QFontMetrics headingMetrics(m_grid->horizontalHeader()->font());
    const int padding = 2 * metrics.horizontalAdvance(QLatin1Char('M'));
    std::vector<int> widths(size_t(rows.columnCount()));
    for (int c = 0; c < rows.columnCount(); ++c) {
        int width = headingMetrics.horizontalAdvance(
            m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        for (int r = 0; r < std::min(rows.count(), kWidthSample); ++r)
            width = std::max(width, metrics.horizontalAdvance(m_model->displayText(r, c)));
        widths[size_t(c)] = width + padding;
    }
    // The amounts stay whole; the widest texts give way until every column shows.
    const int room = std::max(m_grid->viewport()->width(), width() - 40);
    int total = 0;
    for (const int w : widths)
        total += w;
    // Each pass cuts the widest text column by an eighth, at least 8 pixels but no more than the
    // excess, and not below kNarrowest. With a total of 1200, room for 1000 and a widest column of
    // 480, the cut is 60: the column gets 420 and the total 1140. Taking the widest anew each time
    // evens out the long columns. The loop ends when all fits or no text column is wider than 70.
    while (total > room) {
        int widest = -1;
        for (int c = 0; c < rows.columnCount(); ++c) {
            if (rows.kind(c) != MovementRows::Kind::Text || widths[size_t(c)] <= kNarrowest)
                continue;
            if (widest < 0 || widths[size_t(c)] > widths[size_t(widest)])
                widest = c;
        }
        if (widest < 0)
            break;
        const int cut = std::min(total - room, std::max(8, widths[size_t(widest)] / 8));
        const int narrowed = std::max(kNarrowest, widths[size_t(widest)] - cut);
        total -= widths[size_t(widest)] - narrowed;
        widths[size_t(widest)] = narrowed;
    }
    for (int c = 0; c < rows.columnCount(); ++c)
        m_grid->setColumnWidth(c, widths[size_t(c)]);
}

double TF_DetalheMovimentos::total() const
{
    // A list without a valor column totals 0, as indexOf() then gives -1.
    return m_model->rows().total(m_model->rows().indexOf(u"valor"));
}

QString TF_DetalheMovimentos::footerText() const
{
    // No total is shown while rows are still coming: it would be partial, and adding it up walks
    // through all rows on every tick.
    if (isReading())
        return text("Lendo... %1 movimento(s)").arg(rowCount());
    const QString footer = text("%1 movimento(s)    Total: %2")
                               .arg(rowCount())
                               .arg(report::formatNumber(total(), u"#,0.00;(#,0.00)"));
    if (m_complete)
        return footer;
    return footer + QStringLiteral("    ") + text("(lista incompleta: a leitura foi interrompida)");
}

void TF_DetalheMovimentos::updateFooter()
{
    m_footer->setText(footerText());
}

void TF_DetalheMovimentos::retranslate()
{
    setWindowTitle(text("Movimentos - %1").arg(m_caption));
    const auto name = [](QToolButton* b, const char* caption, const char* hint) {
        b->setText(text(caption));
        b->setToolTip(text(hint));
    };
    name(B_Sair, "&Sair", "Fechar a janela");
    name(B_Imprime, "&Imprime", "Imprimir os movimentos");
    name(B_Exporta, "E&xporta", "Exportar os movimentos para uma planilha");
    name(B_Cancelar, "&Cancelar", "Parar a leitura dos movimentos");
    updateFooter();
}

void TF_DetalheMovimentos::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The headings are the model's, so the grid has to be told to fetch them again. Without
        // columns the range would be 0 to -1, hence the test.
        if (m_model->columnCount() > 0)
            emit m_model->headerDataChanged(Qt::Horizontal, 0, m_model->columnCount() - 1);
    }
    QWidget::changeEvent(event);
}

void TF_DetalheMovimentos::B_ExportaClick(QObject*)
{
    const QString fileName = dialogs::service().saveFileName(this, QStringLiteral("xlsx"));
    if (!fileName.isEmpty())
        exportTo(fileName);
}

// Writes the file in a second thread while a local event loop keeps the window and the progress
// dialog alive. Returns after the writer has ended, then offers to open the file unless the
// writing was cancelled.
void TF_DetalheMovimentos::exportTo(const QString& fileName)
{
    // From here on no reader adds rows, which lets the writer's thread read the model without a
    // lock.
    waitUntilRead();
    // The maximum is at least 1, because QProgressDialog shows a range of 0 to 0 as a busy
    // indicator without an end.
    QProgressDialog progress(text("Exportando os movimentos..."), text("&Cancelar"), 0,
                             std::max(1, rowCount()), this);
    progress.setWindowTitle(windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    // These two are used by both threads during the writing and so are atomic. The plain done and
    // failure are read only after join(), which makes the writer's values visible.
    std::atomic<int> written = 0;
    std::atomic<bool> stop = false;
    bool done = false;
    std::exception_ptr failure;
    QEventLoop loop;
    // Written beside the window's thread: the rows stay as they are while it runs.
    std::thread writer([&] {
        // An exception leaving a thread's function ends the program, so it is kept and rethrown in
        // the window's thread.
        try {
            done = MovementListWorkbook::write(*m_model, fileName, [&](int rows) {
                written = rows;
                return !stop.load();
            });
        } catch (...) {
            failure = std::current_exception();
        }
        // Queued, so that the quit waits in the event queue if the writer ends before loop.exec()
        // starts. A direct call at that point would be lost and the loop would run on.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    QTimer tick;
    connect(&tick, &QTimer::timeout, &progress, [&] {
        // The dialog resets itself on reaching its maximum, so the value stops one short while the
        // writer runs: of 10000 rows at most 9999 are shown.
        progress.setValue(std::min(written.load(), progress.maximum() - 1));
        // The writer sees the flag at its next progress call, so it may write up to 4096 more rows
        // before it stops.
        if (progress.wasCanceled())
            stop = true;
    });
    tick.start(100);
    loop.exec();
    writer.join();
    tick.stop();
    progress.reset();
    // An error counts before the result: done is false both after a failure and after a cancel,
    // and only the cancel ends quietly.
    if (failure)
        std::rethrow_exception(failure);
    if (!done)
        return;
    const QString question = QStringLiteral("Exportação concluída! ") + QStringLiteral("\r\n") +
                             QStringLiteral("Deseja visualizar a planilha?");
    if (dialogs::service().question(question, QStringLiteral(".:: Processo Concluído ::.")))
        m_form.exporter().abrirPlanilha(fileName);
}

void TF_DetalheMovimentos::B_ImprimeClick(QObject*)
{
    print();
}

// Copies the list into an in-memory query, from which the report prints. An empty file name sends
// it to the printer, otherwise the pages are generated and written as PDF.
void TF_DetalheMovimentos::print(const QString& pdfFile)
{
    waitUntilRead();
    // Declared before the report because the report's pipeline keeps a pointer to it: locals are
    // destroyed in reverse order, so the query outlives the report.
    db::Query rows;
    QList<QVariantList> values;
    const MovementRows& store = m_model->rows();
    values.reserve(store.count());
    for (int r = 0; r < store.count(); ++r) {
        QVariantList row;
        row.reserve(store.columnCount());
        for (int c = 0; c < store.columnCount(); ++c)
            row.append(store.value(r, c));
        values.append(std::move(row));
    }
    QList<db::Column> columns = store.columns();
    for (int c = 0; c < columns.size(); ++c) {
        // value() gives a QDate even where the statement delivered ISO text, so the column's type
        // is changed to match the values.
        if (store.kind(c) == MovementRows::Kind::Date)
            columns[c].type = QMetaType::QDate;
    }
    rows.openRows(columns, std::move(values));
    MovementListReport list(rows, m_caption);
    if (pdfFile.isEmpty()) {
        list.report().setDeviceType(QStringLiteral("Printer"));
        list.report().print();
        return;
    }
    list.report().generate();
    list.report().writePdf(pdfFile);
}

void TF_DetalheMovimentos::B_SairClick(QObject*)
{
    close();
}

void TF_DetalheMovimentos::B_CancelarClick(QObject*)
{
    cancelReading();
}

void TF_DetalheMovimentos::keyPressEvent(QKeyEvent* event)
{
    // While reading, the first Escape stops it and a second one closes the window. Going through
    // click() takes the same guarded handlers as the mouse.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (isReading())
            B_Cancelar->click();
        else
            B_Sair->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TF_DetalheMovimentos::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance on restoring a minimised
    // window; the place and size the user gave it are kept then.
    if (event->spontaneous())
        return;
    // Centred on the screen and within it.
    if (QScreen* screen = this->screen()) {
        const QRect available = screen->availableGeometry();
        // On an available area of 1024 by 700 the 1100 by 560 window becomes 984 by 560.
        resize(std::min(width(), available.width() - 40),
               std::min(height(), available.height() - 60));
        QRect frame = frameGeometry();
        frame.moveCenter(available.center());
        move(frame.topLeft());
    }
    // Fits again even if the first rows already did, since the window may have just changed its
    // width.
    fitColumns();
}

} // namespace talus::reports
