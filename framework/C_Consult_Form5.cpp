/*
 * Builds the list window on top of the single-record form: the base constructors lay out the frame
 * and the exit button, then this level adds its own tool bar items. A title click on a grid bound
 * with bindTitleClick reaches CliqueTitulo, which rewrites the order in the query's statement and
 * reopens it. FormCreate waits until the whole chain is built, and FormDestroy runs through the
 * base's runFormDestroy.
 */
#include "framework/C_Consult_Form5.h"

#include "framework/DBGrid.h"
#include "framework/FormTexts.h"
#include "framework/OrderByClause.h"
#include "platform/app/Guard.h"
#include "platform/db/Query.h"

#include "ui_C_Consult_Form5.h"

#include <QGuiApplication>
#include <QToolButton>

namespace talus::framework {

namespace {
// The hourglass for the length of a scope, gone again on every way out.
class WaitCursor
{
public:
    // Qt keeps override cursors on a stack, so each set needs one restore; a copy would restore
    // twice.
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
} // namespace

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent) : TF_Consult_Form5(parent, DeferCreate{})
{
    FormCreate(this);
}

TF_Consult_Form5::TF_Consult_Form5(QWidget* parent, DeferCreate)
    : TF_Single_Form5(parent, DeferCreate{}), ui(std::make_unique<Ui::TF_Consult_Form5>())
{
    ui->setupUi(this);
    m_levelTitle = windowTitle();
    setObjectName(QStringLiteral("F_Consult_Form5"));
    ToolButton1 = ui->ToolButton1;
    B_Localiza = ui->B_Localiza;
    b_detalhe = ui->b_detalhe;
    b_imprime = ui->b_imprime;
    b_grafico = ui->b_grafico;
    // B_Sair is already in the row, so these follow it in this order. The casts give the frame and
    // the buttons one common pointer type for the list.
    for (QWidget* item : {static_cast<QWidget*>(ToolButton1), static_cast<QWidget*>(B_Localiza),
                          static_cast<QWidget*>(b_detalhe), static_cast<QWidget*>(b_imprime),
                          static_cast<QWidget*>(b_grafico)})
        addToolBarItem(item);
    B_Sair->setToolTip(tr("Fechar a janela"));
    setBorderIcons(true, true);

    app::bindGuarded(B_Localiza, &QToolButton::clicked, this,
                     [this](bool) { B_LocalizaClick(B_Localiza); });
}

TF_Consult_Form5::~TF_Consult_Form5()
{
    runFormDestroy();
}

void TF_Consult_Form5::changeEvent(QEvent* event)
{
    TF_Single_Form5::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    retranslateLevel(*ui, this, m_levelTitle);
    // The button belongs to the base level, whose own texts were renewed first; set last, this
    // level's tooltip stays.
    B_Sair->setToolTip(tr("Fechar a janela"));
}

void TF_Consult_Form5::B_LocalizaClick(QObject*)
{
    if (QWidget* active = focusWidget())
        active->clearFocus();
}

void TF_Consult_Form5::CliqueTitulo(DBGrid* grid, int column)
{
    // Declared first so that the early returns and an exception from open() also restore the
    // cursor.
    const WaitCursor hourglass;
    db::Query* query = grid ? grid->query() : nullptr;
    if (!query)
        return;
    const QString fieldName = grid->columnFieldName(column);
    if (fieldName.isEmpty())
        return;
    applyOrderBy(query->sql(), fieldName);
    // Changing the statement closes the query, even when the text comes out the same.
    query->close();
    query->open();
}

void TF_Consult_Form5::bindTitleClick(DBGrid* grid)
{
    app::bindGuarded(grid, &DBGrid::titleClick, this,
                     [this, grid](int column) { CliqueTitulo(grid, column); });
}

} // namespace talus::framework
