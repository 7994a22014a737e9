#pragma once

#include <QWidget>

#include <memory>

class QFrame;

namespace Ui {
class TF_Global_Form5;
}

namespace talus::framework {

// The visual skeleton of the record and consultation windows: a white tool bar across the
// top with a line under it, and the client area below. Declares no handlers.
class TF_Global_Form5 : public QWidget
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);
    ~TF_Global_Form5() override;

protected:
    enum class BorderStyle
    {
        Single,   // fixed size
        Sizeable, // the user may resize
    };
    // Applied when the window is first shown, after derived forms have set their size.
    void setBorderStyle(BorderStyle style) { m_borderStyle = style; }
    // Window title and the buttons of its frame: close always, minimise and maximise as asked.
    void setBorderIcons(bool minimize, bool maximize);

    // Appends a button or divider to the right end of ToolBar1, styled as the framework's
    // speed buttons when it is a tool button.
    void addToolBarItem(QWidget* item);

    // Centres the window on the screen and fixes its size when the border asks for it.
    void showEvent(QShowEvent* event) override;
    // Base first, then each level's own texts: LanguageChange retranslates every level.
    void changeEvent(QEvent* event) override;

    QFrame* Panel_ToolBar = nullptr;
    QFrame* Panel_TopToolBar = nullptr;
    QWidget* ToolBar1 = nullptr;
    QFrame* Bevel_Panel = nullptr;
    QFrame* Panel_Separator_1 = nullptr;
    // Where derived forms put their fields, under the tool bar.
    QWidget* ClientArea = nullptr;

private:
    std::unique_ptr<Ui::TF_Global_Form5> ui;
    QString m_levelTitle;
    BorderStyle m_borderStyle = BorderStyle::Single;
    bool m_placed = false;
};

} // namespace talus::framework
