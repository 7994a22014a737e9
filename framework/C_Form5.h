#pragma once

#include "framework/C_Global_Form5.h"

#include <memory>

class QAction;
class QMenu;
class QToolButton;

namespace Ui {
class TF_Single_Form5;
}

namespace talus::framework {

// A single-record window: the exit button, Esc to close (from any field) and Enter to move
// to the next field. Handlers are virtual: a derived form overrides one by its name and
// calls the inherited one first where the base does something.
class TF_Single_Form5 : public TF_Global_Form5
{
    Q_OBJECT
public:
    // Builds the form and runs FormCreate; an exception from it leaves the constructor.
    explicit TF_Single_Form5(QWidget* parent = nullptr);
    ~TF_Single_Form5() override;

    // Closes the form.
    virtual void B_SairClick(QObject* sender);
    // Esc: performs a click on B_Sair, so an override of B_SairClick runs for Esc too.
    virtual void Sair1Click(QObject* sender);
    // Lets pending window messages run.
    virtual void FormCreate(QObject* sender);
    // Hooks for derived forms.
    virtual void FormShow(QObject* sender);
    virtual void FormDestroy(QObject* sender);
    // Sees every typed character before the field does (0 swallows it): Enter moves to the
    // next field, moves a data grid one column on, and is left to a memo.
    virtual void FormKeyPress(QObject* sender, QChar& key);

protected:
    // For derived forms: builds the chain without running FormCreate. The derived public
    // constructor calls FormCreate(this) as its last step, so the most derived handler runs.
    struct DeferCreate
    {
    };
    TF_Single_Form5(QWidget* parent, DeferCreate);
    // Runs FormDestroy once. Every destructor of the chain calls it first, so the most
    // derived override that declares a destructor runs before its members go away.
    void runFormDestroy();

    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    QToolButton* B_Sair = nullptr;
    QMenu* PopupMenu3 = nullptr;
    QAction* Sair1 = nullptr;

private:
    std::unique_ptr<Ui::TF_Single_Form5> ui;
    QString m_levelTitle;
    bool m_destroyRan = false;
};

} // namespace talus::framework
