#include "search/SearchDialog.h"

#include "platform/app/Guard.h"
#include "search/DialogKeys_p.h"
#include "search/QueryGrid_p.h"

#include <QAbstractButton>
#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>

namespace talus::search {

SearchDialog::SearchDialog(QWidget* parent) : QDialog(parent)
{
    m_model.setBoldTitles(true);
}

void SearchDialog::setUp(const Controls& c, const Handlers& h)
{
    m_controls = c;
    c.grid->setModel(&m_model);
    bindCurrentRow(c.grid, &m_model);
    oneLinePerRow(c.grid);
    fitColumnsToRows(c.grid);
    giveWordRoom(c.word);
    setPopupMenu(this, {c.searchItem, nullptr, c.okItem, c.cancelItem});
    setPopupMenu(c.grid, {c.searchItem, nullptr, c.okItem, c.cancelItem});
    setPopupMenu(c.word, {c.wordItem});
    new ReturnKeyFilter(c.word, [item = c.wordItem] { item->trigger(); });

    using app::bindGuarded;
    bindGuarded(c.ok, &QAbstractButton::clicked, this, [this](auto&&...) { accept(); });
    bindGuarded(c.cancel, &QAbstractButton::clicked, this, [this](auto&&...) { reject(); });
    bindGuarded(c.search, &QAbstractButton::clicked, this, [h](auto&&...) { h.search(); });
    bindGuarded(c.okItem, &QAction::triggered, this, [this](auto&&...) { accept(); });
    bindGuarded(c.cancelItem, &QAction::triggered, this, [this](auto&&...) { reject(); });
    bindGuarded(c.searchItem, &QAction::triggered, this, [h](auto&&...) { h.search(); });
    bindGuarded(c.wordItem, &QAction::triggered, this, [h](auto&&...) { h.wordEnter(); });
    bindGuarded(c.grid->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [h](int column) { h.titleClick(column); });
    bindGuarded(c.grid, &QAbstractItemView::doubleClicked, this,
                [h](auto&&...) { h.doubleClick(); });
}

void SearchDialog::keyPressEvent(QKeyEvent* event)
{
    if (!routeDialogKey(event, m_controls.okItem, m_controls.cancelItem, m_controls.searchItem))
        QDialog::keyPressEvent(event);
}

void fitColumnsToRows(QTableView* grid)
{
    grid->horizontalHeader()->setStretchLastSection(true);
    QObject::connect(grid->model(), &QAbstractItemModel::modelReset, grid, [grid] {
        grid->resizeColumnsToContents();
        // Within reason: a text wider than the screen is cut with "…".
        const QScreen* screen = grid->screen();
        const int widest = screen ? screen->availableGeometry().width() * 3 / 4 : 900;
        QHeaderView* header = grid->horizontalHeader();
        for (int column = 0; column < header->count(); ++column) {
            if (header->sectionSize(column) > widest)
                header->resizeSection(column, widest);
        }
        widenToColumns(grid);
    });
}

void widenToColumns(QTableView* grid)
{
    QWidget* window = grid->window();
    if (window->isVisible() || window == grid)
        return; // never under the user's hands
    if (window->layout())
        window->layout()->activate();
    const QHeaderView* header = grid->horizontalHeader();
    int columns = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (!header->isSectionHidden(column))
            columns += header->sectionSize(column);
    }
    const int chrome = window->width() - grid->viewport()->width();
    const QScreen* screen = window->screen();
    const int most = screen ? screen->availableGeometry().width() * 9 / 10 : 1200;
    const int wanted = std::clamp(columns + chrome + grid->verticalScrollBar()->sizeHint().width(),
                                  window->minimumSizeHint().width(), std::max(most, 1));
    window->resize(std::max(wanted, window->minimumSizeHint().width()), window->height());
}

void giveWordRoom(QLineEdit* word)
{
    word->setMinimumWidth(word->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 16);
    word->setSizePolicy(QSizePolicy::Expanding, word->sizePolicy().verticalPolicy());
    if (auto* line = word->parentWidget()
                         ? qobject_cast<QBoxLayout*>(word->parentWidget()->layout())
                         : nullptr)
        line->setStretchFactor(word, 1);
}

} // namespace talus::search
