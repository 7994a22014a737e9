#pragma once

#include <QWidget>

#include <functional>
#include <memory>

class QToolButton;

namespace Ui {
class TF_Preview;
}

namespace talus::report {
class Report;
struct PageItem;
} // namespace talus::report

namespace talus::framework {

class PreviewTools;

// The preview window of reports: the report's pages one after another, the tool bar with
// printing and page navigation, the page-number field, the zoom list and a status line. The
// report is generated when the page-number field first gets the focus after the window shows.
class TF_Preview : public QWidget
{
    Q_OBJECT
public:
    // A top-level window owned by owner (the calling form), or by nobody.
    explicit TF_Preview(QWidget* owner = nullptr);
    ~TF_Preview() override;

    // Shows Report in the window, maximised and modal; returns when the window closes.
    void Execute(report::Report& Report);
    // The page pictures and finding text, around the viewer.
    PreviewTools* tools() const { return m_tools; }
    // A button of the calling form in the tool bar, after the print button; its click runs
    // behind the guard.
    QToolButton* addTool(const QString& name, const QString& caption, const QString& hint,
                         std::function<void()> handler);
    // What a double-click on a text of the pages does (behind the guard); nothing by default.
    void setTextDoubleClick(std::function<void(const report::PageItem& item)> handler);

    void FormShow(QObject* sender);
    // The first focus after the window shows generates the report; later ones do nothing.
    void NumEdit1Enter(QObject* sender);
    // Goes to the page typed in the field; a number that is not an integer raises an error.
    void NumEdit1Exit(QObject* sender);
    // Page and scroll navigation from the field; the key is left to the field as well.
    void NumEdit1KeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void ppViewer1PageChange(QObject* sender);
    void ppViewer1StatusChange(QObject* sender);
    void AdrockComboBox1Change(QObject* sender);
    void SpeedButton3Click(QObject* sender); // first page
    void SpeedButton4Click(QObject* sender); // prior page
    void SpeedButton5Click(QObject* sender); // next page
    void SpeedButton6Click(QObject* sender); // last page
    void B_ImprimeClick(QObject* sender);
    // Prints once the pages are made, when "Imprime" came while they were being made.
    void printWhenMade();
    void B_SairClick(QObject* sender);
    void Imprime1Click(QObject* sender);
    void Irparapgina1Click(QObject* sender);
    void Zoom1Click(QObject* sender);
    void Sair1Click(QObject* sender);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void bindHandlers();
    void styleToolBar();
    void leaveFieldQuietly();
    void addCancelButton();

    std::unique_ptr<Ui::TF_Preview> ui;
    // The report has been generated into the viewer since the window was last shown.
    bool Executed = false;
    bool m_placed = false;
    QToolButton* m_cancel = nullptr; // beside the status while the report is being made
    bool m_printWhenMade = false;    // "Imprime" while pages were being made
    PreviewTools* m_tools = nullptr;
};

// The shared preview window of the report forms; they create it per use and release it after.
extern TF_Preview* F_Preview;

} // namespace talus::framework
