/*
 * Compares what the library's windows show in Portuguese, Spanish and English, place by place. One
 * Session holds the shared forms, the demo database and the language for the whole run. textsOf
 * sets the language and runs a window case; the case opens its window, often in a nested event
 * loop, where a WhenUp timer finds it and hands it to the visit. The visit may switch the
 * language, settles the window and collects its texts with visibleTexts. The test then compares
 * the maps key by key, and allowed() lists the words and places that may stay the same.
 */
#include "../errors/ErrorsFixture.h"

#include "errors/U_Erro.h"
#include "errors/U_ProcessarContabilizacaoInconsistencia.h"
#include "framework/PageViewer.h"
#include "framework/U_Preview.h"
#include "framework/U_RelatorioExportar.h"
#include "platform/app/Error.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/CashFlowRun.h"
#include "reports/cash_flow_realized/chart/CashPositionWindow.h"
#include "reports/cash_flow_realized/reconciliation/TF_Conciliacao.h"
#include "reports/cash_flow_realized/drilldown/CashFlowDrillDown.h"
#include "reports/cash_flow_realized/drilldown/TF_DetalheMovimentos.h"
#include "reports/cash_flow_realized/ui/CashFlowPreviewTools.h"
#include "reports/cash_flow_realized/ui/CashFlowSearch.h"
#include "reports/cash_flow_realized/ui/NullableDateEdit.h"
#include "reports/cash_flow_realized/ui/U_RFluxoCaixaDiarioRealizado.h"
#include "search/C_PesquisaGlobal.h"
#include "search/C_PesquisaGlobal2.h"
#include "search/C_PesquisaGlobal5.h"
#include "search/C_PesquisaGlobal5Report.h"
#include "search/SearchForms.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <QToolTip>

#include <functional>
#include <memory>

using namespace talus;
using reports::TF_RFluxoCaixaDiarioRealizado;

namespace {

// Every text a person can read in a window, by where it shows ("path:what").
using Texts = QMap<QString, QString>;

// Markup is dropped so that only readable words count: "<b>Saldo</b>" becomes "Saldo". Left in,
// the tag's letter b would look like an untranslated word to mayStay.
QString plain(const QString& text)
{
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// The widget's place under its window: object names, or class and rank among its siblings.
QString pathOf(const QWidget* widget, const QWidget* window)
{
    // The path is a key for comparing separate openings of a window, so it has to come out the
    // same in each language. It therefore uses names, classes and positions, and never a shown
    // text.
    QStringList parts;
    for (const QObject* o = widget; o && o != window; o = o->parent()) {
        QString name = o->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) {
            // Counts earlier siblings of exactly the same class, named ones included. Two unnamed
            // labels under one parent become "QLabel#0" and "QLabel#1". The rank depends on
            // creation order, so a window that creates its widgets in a different order per
            // language would get different keys.
            int rank = 0;
            if (const QObject* parent = o->parent()) {
                for (const QObject* sibling : parent->children()) {
                    if (sibling == o)
                        break;
                    if (qstrcmp(sibling->metaObject()->className(), o->metaObject()->className()) ==
                        0)
                        ++rank;
                }
            }
            name =
                QStringLiteral("%1#%2").arg(QLatin1String(o->metaObject()->className())).arg(rank);
        }
        parts.prepend(name);
    }
    return parts.join(u'/');
}

void addText(Texts& texts, const QString& where, const QString& text)
{
    // Blank texts are left out, so a label that is empty in one language shows up in the
    // comparison as a missing place, not as an equal text.
    const QString shown = plain(text).trimmed();
    if (!shown.isEmpty())
        texts.insert(where, shown);
}

void addActions(Texts& texts, const QString& where, const QList<QAction*>& actions)
{
    // The number is the position among all actions, separators and hidden ones included: Copy,
    // separator, Print give actions 0 and 2. A key thus does not shift when an earlier entry is
    // hidden.
    for (int i = 0; i < actions.size(); ++i) {
        if (!actions.at(i)->isSeparator() && actions.at(i)->isVisible())
            addText(texts, QStringLiteral("%1:action %2").arg(where).arg(i), actions.at(i)->text());
    }
}

// Titles of the columns shown and the first rows' cells.
void addItemView(Texts& texts, const QString& where, const QAbstractItemView& view)
{
    const QAbstractItemModel* model = view.model();
    if (!model)
        return;
    // Null for views that are not tables. Their columns all count as shown and no headings are
    // read, only cells.
    const auto* table = qobject_cast<const QTableView*>(&view);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (table && table->isColumnHidden(column))
            continue;
        if (table && table->horizontalHeader()->isVisible())
            addText(texts, QStringLiteral("%1:heading %2").arg(where).arg(column),
                    model->headerData(column, Qt::Horizontal).toString());
        // Three rows are enough to catch fixed texts in cells and keep the map small; a shorter
        // model ends the loop earlier and an empty one adds no cells.
        for (int row = 0; row < std::min(3, model->rowCount()); ++row)
            addText(texts, QStringLiteral("%1:cell %2,%3").arg(where).arg(row).arg(column),
                    model->index(row, column).data().toString());
    }
}

void addChart(Texts& texts, const QString& where, QChart& chart)
{
    addText(texts, where + QStringLiteral(":title"), chart.title());
    // Legend entries and axes have no object path of their own, so they are keyed by their
    // position in the lists the chart returns.
    const QList<QLegendMarker*> markers = chart.legend()->markers();
    for (int i = 0; i < markers.size(); ++i)
        addText(texts, QStringLiteral("%1:legend %2").arg(where).arg(i), markers.at(i)->label());
    const QList<QAbstractAxis*> axes = chart.axes();
    for (int i = 0; i < axes.size(); ++i)
        addText(texts, QStringLiteral("%1:axis %2").arg(where).arg(i), axes.at(i)->titleText());
}

// The window's title and what its visible widgets show: labels, buttons, boxes, list items,
// column titles, tips, the items of its context menus, a chart's title and legend.
Texts visibleTexts(QWidget* window)
{
    Texts texts;
    addText(texts, QStringLiteral("window:title"), window->windowTitle());
    // findChildren returns descendants only. The window is put in front so that its own tip and
    // context menu actions are read as well.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        const QString where = w == window ? QStringLiteral("window") : pathOf(w, window);
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            // Hidden until it pops up; shown only when it is some widget's context menu.
            if (menu->parentWidget() &&
                menu->parentWidget()->contextMenuPolicy() == Qt::CustomContextMenu) {
                addText(texts, where + QStringLiteral(":title"), menu->title());
                addActions(texts, where, menu->actions());
            }
            continue;
        }
        // Another window (a tip, a dialog) is not this one's; a header is read with its view.
        if (w != window && (w->isWindow() || !w->isVisibleTo(window)))
            continue;
        if (qobject_cast<QHeaderView*>(w))
            continue;
        // The inner parts of a composite widget are read through the widget itself.
        if (w->parentWidget() && (qobject_cast<QComboBox*>(w->parentWidget()) ||
                                  qobject_cast<QAbstractSpinBox*>(w->parentWidget())))
            continue;
        // Read before the kind of widget is looked at, so a widget of a type not handled below
        // still contributes its tip.
        addText(texts, where + QStringLiteral(":tip"), w->toolTip());
        if (w->contextMenuPolicy() == Qt::ActionsContextMenu)
            addActions(texts, where, w->actions());
        // The first matching type wins and the rest are skipped, so a widget is read as one kind
        // only. A new widget type that shows text needs a branch here, otherwise its text goes
        // unchecked.
        if (auto* label = qobject_cast<QLabel*>(w))
            addText(texts, where + QStringLiteral(":text"), label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            addText(texts, where + QStringLiteral(":text"), button->text());
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            addText(texts, where + QStringLiteral(":title"), box->title());
        else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                addText(texts, QStringLiteral("%1:item %2").arg(where).arg(i), combo->itemText(i));
        } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
            addText(texts, where + QStringLiteral(":text"), spin->text());
        else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            addText(texts, where + QStringLiteral(":text"), edit->text());
            // The placeholder is visible only while the field is empty, so it is read only then.
            if (edit->text().isEmpty())
                addText(texts, where + QStringLiteral(":placeholder"), edit->placeholderText());
        } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            addText(texts, where + QStringLiteral(":text"), memo->toPlainText());
        else if (auto* chartView = qobject_cast<QChartView*>(w))
            addChart(texts, where, *chartView->chart());
        else if (auto* view = qobject_cast<QAbstractItemView*>(w))
            addItemView(texts, where, *view);
    }
    // A tool tip is a window of its own and was passed over in the loop. Its text is asked from
    // QToolTip and stored without a path, because just one can show at a time.
    if (QToolTip::isVisible())
        addText(texts, QStringLiteral("pointer tip"), QToolTip::text());
    return texts;
}

// What may read the same as in Portuguese, and why.
struct Allowed
{
    QString place;      // a part of the place's name; empty: every place
    int language;       // 0: every language
    QStringList words;  // words that may stay, or
    QString everything; // a pattern of whole texts that may stay
    const char* why;
};

// Exceptions for noTextLeftInPortuguese. Words are compared whole and with their case, which is
// why "anterior" and "Anterior" are both listed. An entry without a place holds for every window,
// so a word added there is no longer noticed anywhere in that language; an entry with a place is
// the narrower choice.
const QList<Allowed>& allowed()
{
    static const QList<Allowed> list{
        {{}, 0, {u"OK"_qs, u"Esc"_qs, u"Enter"_qs, u"Ctrl"_qs, u"F3"_qs}, {}, "key names"},
        {{}, 0, {u"Excel"_qs, u"PDF"_qs, u"PNG"_qs}, {}, "names of file formats"},
        {{}, 0, {u"Zoom"_qs, u"Total"_qs}, {}, "the same word in the three languages"},
        {{},
         2,
         {u"a"_qs,        u"de"_qs,       u"Analítico"_qs, u"anterior"_qs,  u"Anterior"_qs,
          u"Cancela"_qs,  u"Código"_qs,   u"Consulta"_qs,  u"Documento"_qs, u"Empresa"_qs,
          u"Empresas"_qs, u"Entradas"_qs, u"Exporta"_qs,   u"Exportar"_qs,  u"Final"_qs,
          u"Formato"_qs,  u"Gráfico"_qs,  u"Grupo"_qs,     u"Imprime"_qs,   u"Minúsculas"_qs,
          u"Página"_qs,   u"página"_qs,   u"Período"_qs,   u"Saldo"_qs,     u"Sintético"_qs,
          u"Tipo"_qs,     u"Todas"_qs,    u"Última"_qs},
         {},
         "the same word in Spanish"},
        {{}, 3, {u"Item"_qs}, {}, "the same word in English"},
        // Data from the database, as it is stored.
        {u"DBLookupComboBox2:item"_qs, 0, {}, u"\\( *\\d+\\) .*"_qs, "the companies' names"},
        {u"DBGrid1:cell"_qs, 0, {}, u".*"_qs, "the look-ups' and the list's rows"},
        {u"cxGrid1:cell"_qs, 0, {}, u".*"_qs, "the report filter look-up's rows"},
        {u"cxGrid1DBTableView1:cell"_qs, 0, {}, u".*"_qs, "the recorded inconsistencies"},
        {u"Memo1:text"_qs, 0, {}, u".*"_qs, "the message the database derives from the error"},
        {u"lbOnde:text"_qs, 0, {}, u".*"_qs, "the report's line as it prints it"},
    };
    return list;
}

// Whether a text that reads as in Portuguese may stay so in the language.
bool mayStay(const QString& place, const QString& text, int language)
{
    // Collects the words of all entries that fit the place and language, then requires each word
    // of the text to be among them. "Saldo Total" may stay in Spanish, where both words are
    // listed, but not in English, where "Saldo" is missing.
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    QStringList shared;
    for (const Allowed& a : allowed()) {
        if ((a.language == 0 || a.language == language) &&
            (a.place.isEmpty() || place.contains(a.place))) {
            // A pattern has to cover the whole text, and the dot also matches line breaks so that
            // a message of several lines passes. For the company list, "( 1) Name" passes, while
            // an item without a number in brackets goes on to the word test.
            if (!a.everything.isEmpty() &&
                QRegularExpression(QRegularExpression::anchoredPattern(a.everything),
                                   QRegularExpression::DotMatchesEverythingOption)
                    .match(text)
                    .hasMatch())
                return true;
            shared += a.words;
        }
    }
    // The mnemonic sign is removed first; otherwise "E&xportar" would split into "E" and "xportar"
    // and match no listed word.
    for (auto it = word.globalMatch(QString(text).remove(u'&')); it.hasNext();) {
        if (!shared.contains(it.next().captured()))
            return false;
    }
    return true; // no word of its own: numbers, dates, signs
}

void deliverLanguageChange()
{
    // Qt posts the language change to top-level widgets instead of delivering it at once. Sending
    // those events now, and then whatever they caused, means windows have renewed their texts
    // before a caller reads them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    QCoreApplication::processEvents();
}

// The library's shared objects on the demo database, as start-up and DBSync leave them; errors
// that reach the application's handler are collected.
struct Session
{
    // The first member, so it is built before the constructor body uses its application and
    // destroyed only after the destructor body is done.
    testing::ErrorsFixture fixture;
    QStringList errors;

    Session()
    {
        search::createSearchForms(*fixture.application);
        errors::F_Erro = fixture.application->createForm<errors::TF_Erro>();
        // Stored instead of shown: a box would block the run, while the list lets cleanup() fail
        // the row with the messages.
        fixture.application->setOnException(fixture.application.get(),
                                            [this](QObject*, const std::exception& error) {
                                                errors.append(QString::fromUtf8(error.what()));
                                            });
        fixture.exec(QStringLiteral("select pkg_talus_set_empresa(1)"));
    }
    ~Session()
    {
        // Back to Portuguese first, while the forms still exist to receive the change. The search
        // forms are released next, and both steps run before the fixture and its application go.
        setLanguage(1);
        search::releaseSearchForms();
        errors::F_Erro = nullptr; // the application's
    }

    static void setLanguage(int language)
    {
        session::DataModule_Library->siLangDispatcher_Main.setActiveLanguage(language);
        deliverLanguageChange();
    }
};

// Runs the step on the first visible top-level window of the class once it is up, from inside
// whatever loop shows it, while it lives; the step closes the window.
template <class Window> class WhenUp
{
public:
    // Create it before the call that shows the window and keep it until that call returns: the
    // call may block in its own event loop, and this timer is what still runs there. Destroying
    // the object stops the search. The ready test delays the step until a visible window has also
    // finished its work.
    explicit WhenUp(
        std::function<void(Window*)> step,
        std::function<bool(Window*)> ready = [](Window*) { return true; })
    {
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this, step, ready] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<Window*>(top);
                if (window && window->isVisible() && ready(window)) {
                    // Stopped before the step, because the step and processEvents run events
                    // themselves, and another tick would start the step a second time.
                    m_poll.stop();
                    QCoreApplication::processEvents();
                    step(window);
                    // The step normally closes the window, so the list being walked may hold
                    // widgets that no longer exist; the loop must not go on after it.
                    return;
                }
            }
        });
        m_poll.start();
    }

private:
    QTimer m_poll;
};

using Visit = std::function<void(QWidget* window)>;

std::unique_ptr<TF_RFluxoCaixaDiarioRealizado> shownForm()
{
    // The caller owns the form and has to keep it alive for as long as a preview or dialog opened
    // from it is up. A form that does not become active only causes a warning.
    auto form = std::make_unique<TF_RFluxoCaixaDiarioRealizado>();
    form->show();
    QApplication::setActiveWindow(form.get());
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the report form did not become active");
    return form;
}

// The preview of the demo's first fortnight, analytic, its pages made.
void withPreview(
    const std::function<void(TF_RFluxoCaixaDiarioRealizado&, framework::TF_Preview&)>& step)
{
    auto form = shownForm();
    form->AdrockDateTimeEdit1->setDate(QDate(2026, 1, 1));
    form->AdrockDateTimeEdit3->setDate(QDate(2026, 1, 15));
    form->AdrockDateTimeEdit2->setDate(QDate(2026, 1, 15));
    form->setFormatIndex(1);
    TF_RFluxoCaixaDiarioRealizado* shown = form.get();
    // Its pages are made from inside its own loop, so the step waits for the last one there.
    const WhenUp<framework::TF_Preview> up(
        [shown, step](framework::TF_Preview* preview) {
            // The step runs while the preview is up, and closing the preview afterwards lets the
            // click below return. Whatever the step opens must be closed by then.
            step(*shown, *preview);
            preview->close();
        },
        [shown](framework::TF_Preview*) {
            // Both conditions are needed: before generation starts nothing is generating yet, and
            // once it runs the first pages exist while later ones are still being made.
            return shown->ppReport().pageCount() > 0 && !shown->ppReport().isGenerating();
        });
    // Comes last, after the dates, the format and the WhenUp object are in place, because the
    // preview's loop runs inside this click.
    form->findChild<QToolButton*>(QStringLiteral("B_Visualiza"))->click();
}

void openSearch(QDialog& dialog, const Visit& visit, const std::function<void()>& open)
{
    const WhenUp<QDialog> up([&dialog, visit](QDialog* shown) {
        // The type QDialog matches any visible dialog, so the one that came up is compared with
        // the one expected. It is visited and rejected in either case, since a dialog left open
        // would keep open() from returning.
        if (shown != &dialog)
            qWarning("another dialog came up");
        visit(shown);
        shown->reject();
    });
    open();
}

// How each window of the library is brought up for the visit; the visit sees it settled.
struct WindowCase
{
    // Used as the data row's name, as the key for windowCase() and, with spaces turned into
    // hyphens, in the picture files, so it must be unique.
    const char* name;
    // Compared as a prefix, which lets "Movimentos - " stand for a title that goes on with
    // changing details.
    QString title; // its Portuguese title, to know it was the window visited
    std::function<void(Session&, const Visit&)> open;
    // Brings up what shows only on a gesture, each time before its texts are read.
    std::function<void(QWidget*)> settle = {};
};

// The pointer in the middle of the chart's plot: the nearest day's tip.
void pointAtPlotMiddle(QWidget* window)
{
    // An earlier tip is hidden first; the wait below would otherwise be satisfied at once by a tip
    // still in the previous language.
    QToolTip::hideText();
    auto* view = window->findChild<QChartView*>();
    // The plot area is in the chart's coordinates, so its centre goes through the scene to the
    // view, and the event also needs the global position.
    const QPoint middle =
        view->mapFromScene(view->chart()->mapToScene(view->chart()->plotArea().center()));
    QMouseEvent move(QEvent::MouseMove, QPointF(middle),
                     view->viewport()->mapToGlobal(QPointF(middle)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Sent straight to the viewport, where the chart view receives mouse moves, so the test does
    // not depend on where the real pointer is.
    QCoreApplication::sendEvent(view->viewport(), &move);
    if (!QTest::qWaitFor([] { return QToolTip::isVisible(); }, 2000))
        qWarning("no tip in the plot");
}

const QList<WindowCase>& windowCases()
{
    // Each case blocks until its window has been visited and closed, which is why the lambdas can
    // hold the visit by reference. A new window is covered by the text check and the pictures as
    // soon as it has an entry here.
    static const QList<WindowCase> cases{
        {"report form", u"Relatório Fluxo de Caixa Realizado"_qs,
         [](Session&, const Visit& visit) { visit(shownForm().get()); }},
        {"preview", u"Visualização"_qs,
         [](Session&, const Visit& visit) {
             withPreview([&visit](TF_RFluxoCaixaDiarioRealizado&, framework::TF_Preview& preview) {
                 // The find bar with its answer, and a page's picture chosen.
                 QTest::keyClick(&preview, Qt::Key_F, Qt::ControlModifier);
                 auto* find = preview.findChild<QLineEdit*>(QStringLiteral("FindText"));
                 // Signs without letters, because the typed text stays in the field and reads the
                 // same in each language; mayStay accepts it as having no word.
                 QTest::keyClicks(find, QStringLiteral("#%#%#"));
                 QTest::keyClick(find, Qt::Key_Return);
                 QCoreApplication::processEvents();
                 visit(&preview);
             });
         }},
        {"chart", u"Gráfico"_qs,
         [](Session&, const Visit& visit) {
             withPreview([&visit](TF_RFluxoCaixaDiarioRealizado&, framework::TF_Preview& preview) {
                 // Set up inside the preview's step, before the click that opens the chart, so two
                 // such watchers are nested. This one looks only for the chart window's class and
                 // does not take the preview for it.
                 const WhenUp<reports::CashPositionWindow> up(
                     [&visit](reports::CashPositionWindow* chart) {
                         visit(chart);
                         // The tip raised over the plot would otherwise outlive the chart and be
                         // read as part of a later window.
                         QToolTip::hideText();
                         chart->close();
                     });
                 preview.findChild<QToolButton*>(QStringLiteral("B_Grafico"))->click();
             });
         },
         pointAtPlotMiddle},
        {"reconciliation", u"Conciliação"_qs,
         [](Session&, const Visit& visit) {
             withPreview([&visit](TF_RFluxoCaixaDiarioRealizado&, framework::TF_Preview& preview) {
                 const WhenUp<reports::TF_Conciliacao> up(
                     [&visit](reports::TF_Conciliacao* window) {
                         visit(window);
                         window->close();
                     });
                 preview.findChild<QToolButton*>(QStringLiteral("B_Conciliacao"))->click();
             });
         }},
        {"movement list", u"Movimentos - "_qs,
         [](Session&, const Visit& visit) {
             withPreview(
                 [&visit](TF_RFluxoCaixaDiarioRealizado& form, framework::TF_Preview& preview) {
                     // The first item line's first day on the first page.
                     const report::Page& page = form.ppReport().pages().front();
                     const report::PageItem* amount = nullptr;
                     // Looks for an item that has something to list: a detail cell with a non-zero
                     // digit and a drill-down target in the period. "0,00" is passed over and
                     // "1.250,00" qualifies. The dates are the ones withPreview sets and must
                     // change together with them.
                     for (const report::PageItem& item : page.items) {
                         if (item.element.startsWith(QLatin1String("DetailData")) &&
                             item.text.contains(QRegularExpression(QStringLiteral("[1-9]"))) &&
                             reports::CashFlowDrillDown::target(
                                 item.element, item.cell, QDate(2026, 1, 1), QDate(2026, 1, 15))) {
                             amount = &item;
                             break;
                         }
                     }
                     if (!amount) {
                         qWarning("no amount to list");
                         // Returning without a visit leaves the texts empty, so textsOf warns and
                         // the title check fails the row.
                         return;
                     }
                     const WhenUp<reports::TF_DetalheMovimentos> up(
                         [&visit](reports::TF_DetalheMovimentos* list) {
                             // The list's rows have to be there before its texts are collected,
                             // otherwise the cells found would depend on timing.
                             list->waitUntilRead();
                             visit(list);
                             list->close();
                         });
                     // Calls the double-click handler directly with the item found, so no click
                     // position on the drawn page has to be worked out.
                     reports::CashFlowPreviewTools::ppViewer1TextDoubleClick(preview, form,
                                                                             *form.run(), *amount);
                 });
         }},
        {"export dialog", u"Exportar"_qs,
         [](Session&, const Visit& visit) {
             auto form = shownForm();
             // The callback does nothing, so the dialog can be opened for its texts without a
             // sheet being exported through it.
             form->setPrintedSheetExport([](const QString&) {});
             const WhenUp<framework::TF_RelatorioExportar> up(
                 [&visit](framework::TF_RelatorioExportar* d) {
                     visit(d);
                     d->close();
                 });
             form->exportar_relatorio(nullptr, &form->ppReport(), 0);
         }},
        {"company look-up", u"Pesquisa"_qs,
         [](Session&, const Visit& visit) {
             auto form = shownForm();
             // The company and the species look-up share this one dialog object, opened from
             // different buttons. Both cases are kept because each button sets it up for its own
             // search.
             openSearch(*search::F_PesquisaGlobal5, visit, [&] { form->btnEmpresa->click(); });
         }},
        {"species look-up", u"Pesquisa"_qs,
         [](Session&, const Visit& visit) {
             auto form = shownForm();
             openSearch(*search::F_PesquisaGlobal5, visit, [&] { form->SpeedButton2->click(); });
         }},
        {"search dialog", u"Pesquisa"_qs,
         [](Session&, const Visit& visit) {
             search::TF_PesquisaGlobal& d = *search::F_PesquisaGlobal;
             // The shared dialog is given its statement and options on each opening, so the case
             // does not depend on what an earlier one left in it.
             d.Query.sql() =
                 QStringList{reports::CashFlowSearch::statement(QStringLiteral("PesquisaEmpresa"))};
             d.WordSearch = false;
             openSearch(d, visit, [&d] { d.Open(); });
         }},
        {"search dialog 2", u"Pesquisa"_qs,
         [](Session&, const Visit& visit) {
             search::TF_PesquisaGlobal2& d = *search::F_PesquisaGlobal2;
             openSearch(d, visit, [&d] {
                 d.Open(reports::CashFlowSearch::statement(QStringLiteral("PesquisaEmpresa")), 1, 2,
                        1, search::pgWordSearch);
             });
         }},
        {"report filter look-up", u"Pesquisa"_qs,
         [](Session&, const Visit& visit) {
             search::TF_PesquisaGlobal5Report& d = *search::F_PesquisaGlobal5Report;
             // SEL and ativo are constants, which gives the dialog these columns without needing
             // them in the table.
             d.parametrosPesquisa.Sql = QStringLiteral(
                 "SELECT 0 AS SEL, codigo_empresa AS \"Código\", razao_social AS \"Empresa\","
                 " 1 AS ativo FROM talus_fis.empresa");
             d.parametrosPesquisa.utilizaMultiplasSelecao = true;
             openSearch(d, visit, [&d] { d.Open(); });
         }},
        {"error form", u"Mensagem"_qs,
         [](Session&, const Visit& visit) {
             const WhenUp<errors::TF_Erro> up([&visit](errors::TF_Erro* form) {
                 visit(form);
                 form->SpeedButton1->click();
             });
             // The error is handed to the form directly and not thrown, so it does not pass the
             // application's handler and does not count among the session's errors that cleanup()
             // checks.
             errors::F_Erro->Translate(
                 nullptr, app::Error(QStringLiteral("ORA-02292: integrity constraint "
                                                    "(TALUS_FIN.FK_TITULO) violated")));
         }},
        {"inconsistency listing", u"Inconsistências Contábeis"_qs,
         [](Session& s, const Visit& visit) {
             // One recorded row gives the grid cells to show. Its texts are data and pass by the
             // cell pattern in allowed().
             s.fixture.exec(QStringLiteral(
                 "insert into main.inconsistencia_contabilizacao (codigo_empresa, data, chave,"
                 " especie, documento, descricao_erro) values (1, '2026-01-05', 12, 'NF', '77-A',"
                 " 'Centro de custo inativo')"));
             {
                 errors::TF_ProcessarContabilizacaoInconsistencia listing;
                 listing.show();
                 QVERIFY(QTest::qWaitForWindowExposed(&listing));
                 visit(&listing);
             }
             // The window is opened several times per data row. If the record stayed, the second
             // opening would list two rows and have cell places that the first did not.
             s.fixture.exec(QStringLiteral("delete from main.inconsistencia_contabilizacao"));
         }},
    };
    return cases;
}

// The reference points into the static list and stays valid for the whole run. An unknown name
// ends the program, since no window could be tested.
const WindowCase& windowCase(const QString& name)
{
    for (const WindowCase& c : windowCases()) {
        if (name == QLatin1String(c.name))
            return c;
    }
    qFatal("no window case %s", qPrintable(name));
}

} // namespace

// Every window of the library, opened in Spanish and in English, shows no text that is still
// the one it shows in Portuguese (the printed pages in the preview keep their layout's texts);
// a window open while the language changes shows what one opened in the new language shows.
class TestWindowLanguages : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<Session> m_session;

    // The window's texts, opened in the language; with switchTo, opened in it and then
    // switched to that language while it shows.
    Texts textsOf(const WindowCase& c, int language, int switchTo = 0)
    {
        // Set before the window is opened, so a window built by the case builds its texts in this
        // language. The shared dialogs already exist and take it through the language change
        // event.
        Session::setLanguage(language);
        Texts texts;
        bool visited = false;
        c.open(*m_session, [&](QWidget* window) {
            visited = true;
            // The switch comes before the settling step, so that a tip or other text raised by a
            // gesture is produced in the new language. Zero means no switch.
            if (switchTo)
                Session::setLanguage(switchTo);
            if (c.settle)
                c.settle(window);
            texts = visibleTexts(window);
        });
        // Restores Portuguese, so each call starts from the same state whatever language the last
        // one used.
        Session::setLanguage(1);
        if (!visited)
            qWarning("%s did not come up", c.name);
        return texts;
    }

private slots:
    void initTestCase()
    {
        // Built once for all rows, because creating the fixture and the shared forms for each
        // window would be repeated work. Rows therefore share the dialogs and must leave them
        // closed.
        m_session = std::make_unique<Session>();
        report::Report::installFontSubstitutions();
    }

    void cleanupTestCase() { m_session.reset(); }

    void cleanup()
    {
        // Runs after each row. The error list is kept for the whole run, so an error collected
        // early is reported again after later rows; the first failing row is the one to look at.
        QVERIFY2(m_session->errors.isEmpty(), qPrintable(m_session->errors.join(u'\n')));
        QCOMPARE(m_session->fixture.dialogs->messages().size(), 0);
    }

    void noTextLeftInPortuguese_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("window");
        // Portuguese, language 1, gets no rows of its own: it is the reference that each row opens
        // for itself. Rows are named like "Spanish, chart".
        for (const auto& [language, name] : {std::pair{2, "Spanish"}, std::pair{3, "English"}}) {
            for (const WindowCase& c : windowCases())
                QTest::addRow("%s, %s", name, c.name) << language << QString::fromLatin1(c.name);
        }
    }

    void noTextLeftInPortuguese()
    {
        QFETCH(int, language);
        QFETCH(QString, window);
        const WindowCase& c = windowCase(window);
        const Texts portuguese = textsOf(c, 1);
        // Guards against comparing the wrong window. A window that never came up gives an empty
        // map, whose missing title fails here and not as a long list of faults.
        QVERIFY2(portuguese.value(QStringLiteral("window:title")).startsWith(c.title),
                 qPrintable(portuguese.value(QStringLiteral("window:title"))));
        const Texts opened = textsOf(c, language);
        // Opened in Portuguese and switched while showing; it should end up with the same texts as
        // the window opened in the language.
        const Texts switched = textsOf(c, 1, language);

        QStringList faults;
        // Faults are gathered and reported together, so one run lists all places to correct. A
        // label "Saldo" that is unchanged passes in Spanish, where the word is allowed, and is a
        // fault in English.
        for (auto it = portuguese.cbegin(); it != portuguese.cend(); ++it) {
            if (!opened.contains(it.key()))
                faults << QStringLiteral("%1: \"%2\" not shown").arg(it.key(), it.value());
            else if (opened.value(it.key()) == it.value() &&
                     !mayStay(it.key(), it.value(), language))
                faults
                    << QStringLiteral("%1: \"%2\" still in Portuguese").arg(it.key(), it.value());
        }
        // The other direction finds places that exist only in the translated window. A place
        // missing after the switch reads as an empty string and so also counts as a difference,
        // because blank texts are never stored.
        for (auto it = opened.cbegin(); it != opened.cend(); ++it) {
            if (!portuguese.contains(it.key()))
                faults << QStringLiteral("%1: \"%2\" not shown in Portuguese")
                              .arg(it.key(), it.value());
            if (switched.value(it.key()) != it.value())
                faults << QStringLiteral("%1: \"%2\" after the switch, \"%3\" when opened in it")
                              .arg(it.key(), switched.value(it.key()), it.value());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(window + QStringLiteral(":\n  ") +
                                              faults.join(QStringLiteral("\n  "))));
    }

    // Not a check: with TALUS_SCREENSHOTS_DIR set to a folder, pictures every window in each
    // language, and the whole screen with it, for a look by eye (run under Xvfb with
    // QT_QPA_PLATFORM=xcb): LANGUAGE-WINDOW.png and LANGUAGE-WINDOW-screen.png.
    void pictures()
    {
        const QString folder = qEnvironmentVariable("TALUS_SCREENSHOTS_DIR");
        if (folder.isEmpty())
            QSKIP("TALUS_SCREENSHOTS_DIR not set");
        const QDir out(folder);
        for (const auto& [language, prefix] :
             {std::pair{1, "pt"}, std::pair{2, "es"}, std::pair{3, "en"}}) {
            Session::setLanguage(language);
            for (const WindowCase& c : windowCases()) {
                // For the movement list in English this gives "en-movement-list.png" and
                // "en-movement-list-screen.png".
                const QString name = QStringLiteral("%1-%2").arg(
                    QLatin1String(prefix), QString::fromLatin1(c.name).replace(u' ', u'-'));
                c.open(*m_session, [&](QWidget* window) {
                    if (c.settle)
                        c.settle(window);
                    // Gives the window time to finish painting and any animation before it is
                    // grabbed.
                    QTest::qWait(200);
                    QVERIFY(window->grab().save(out.filePath(name + QStringLiteral(".png"))));
                    QScreen* screen = window->screen();
                    QVERIFY(screen->grabWindow(0).save(
                        out.filePath(name + QStringLiteral("-screen.png"))));
                    // The frame's place and size beside the usable screen area show in the log
                    // whether a window reaches past the screen.
                    qInfo("%s: frame %d,%d %dx%d on %dx%d", qPrintable(name),
                          window->frameGeometry().x(), window->frameGeometry().y(),
                          window->frameGeometry().width(), window->frameGeometry().height(),
                          screen->availableGeometry().width(),
                          screen->availableGeometry().height());
                });
            }
        }
        // The loop ends in English, so the language is put back for whatever runs after this.
        Session::setLanguage(1);
    }
};

// Creates a full QApplication, which the widgets need before the test object opens any window.
QTEST_MAIN(TestWindowLanguages)
#include "tst_window_languages.moc"
