#pragma once

#include "framework/C_Form5.h"

#include <memory>

class QFrame;
class QToolButton;

namespace Ui {
class TF_Consult_Form5;
}

namespace talus::framework {

class DBGrid;

// A consultation (list) window: search, details, print and chart buttons after the exit
// button, and sorting of a data grid by the clicked column title.
class TF_Consult_Form5 : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);
    ~TF_Consult_Form5() override;

    // Takes the focus from the current field, so its pending edit ends and its exit check
    // runs; derived forms call it first and then search.
    virtual void B_LocalizaClick(QObject* sender);
    // Sorts the grid's query ascending by the clicked column and opens it again. A failing
    // open propagates; the statement keeps the new lines.
    virtual void CliqueTitulo(DBGrid* grid, int column);

protected:
    TF_Consult_Form5(QWidget* parent, DeferCreate);
    // Sends the grid's title clicks to CliqueTitulo through the guard.
    void bindTitleClick(DBGrid* grid);
    void changeEvent(QEvent* event) override;

    QFrame* ToolButton1 = nullptr;
    QToolButton* B_Localiza = nullptr;
    QToolButton* b_detalhe = nullptr;
    QToolButton* b_imprime = nullptr;
    QToolButton* b_grafico = nullptr;

private:
    std::unique_ptr<Ui::TF_Consult_Form5> ui;
    QString m_levelTitle;
};

} // namespace talus::framework
