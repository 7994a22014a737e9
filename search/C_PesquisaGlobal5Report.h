#pragma once

#include "platform/db/Query.h"
#include "search/MarkedRowsModel_p.h"
#include "search/ParametrosPesquisa.h"

#include <QDialog>
#include <QStringList>

#include <memory>

namespace Ui {
class TF_PesquisaGlobal5Report;
}

namespace talus::search {

// Look-up for report filters: one row or, on request, several rows marked with a check box,
// optionally limited to active or inactive rows.
class TF_PesquisaGlobal5Report : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* parent = nullptr);
    ~TF_PesquisaGlobal5Report() override;

    // Set by the caller before every Open; reset after it.
    TParametrosPesquisa parametrosPesquisa;
    db::Query Query;

    // Shows the rows of parametrosPesquisa.Sql modally. The chosen key values as a list owned
    // by the caller (empty when nothing is marked); null when cancelled or on any error.
    std::unique_ptr<QStringList> Open();
    QString Predicado(const QString& operador, const QString& valor) const;

    void MontarSql();
    void LimparParametros();

    void B_LocalizaClick();
    void Localizar1Click();
    void Word_SearchChange();
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void cxGrid1DBTableView1DblClick();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Closing with anything but OK resets the parameters.
    void done(int result) override;

private:
    void FormShow();
    void applyColumnLayout();
    void markRows(MarkAction action);

    std::unique_ptr<Ui::TF_PesquisaGlobal5Report> ui;
    MarkedRowsModel m_model{Query};
    SelectionGridPlan m_plan;
    bool m_multiSelection = false;
    bool m_activeFilterShown = false;
    QString m_activeColumnName;
    int m_tag = 0;
};

// Plain pointer: cleared by the dialog's destructor; no static initialisation at load.
extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;

} // namespace talus::search
