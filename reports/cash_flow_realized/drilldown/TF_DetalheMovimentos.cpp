#include "reports/cash_flow_realized/drilldown/TF_DetalheMovimentos.h"

#include "framework/C_Print_Form5.h"
#include "framework/DBGrid.h"
#include "framework/ToolBarStyle.h"
#include "platform/app/Guard.h"
#include "platform/dialogs/DialogService.h"
#include "platform/report/NumberFormat.h"
#include "platform/report/Report.h"
#include "reports/cash_flow_realized/drilldown/MovementListReport.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace talus::reports {

namespace {
QString text(const char* source)
{
    return QCoreApplication::translate("TF_DetalheMovimentos", source);
}

// Amounts as the report prints them, the index factor with the decimals it has; the rows keep
// their exact values, which the footer adds.
class NumberDelegate : public QStyledItemDelegate
{
public:
    NumberDelegate(const QString& pattern, QObject* parent)
        : QStyledItemDelegate(parent), m_pattern(pattern)
    {
    }

    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        bool number = false;
        const double amount = value.toDouble(&number);
        if (!number || value.typeId() == QMetaType::QString)
            return QStyledItemDelegate::displayText(value, locale);
        return report::formatNumber(amount, m_pattern, locale);
    }

private:
    QString m_pattern;
};
} // namespace

TF_DetalheMovimentos::TF_DetalheMovimentos(const DrillTarget& target,
                                           const CashFlowParameters& parameters,
                                           framework::TF_Print_Form5& form, QWidget* parent)
    : QWidget(parent, Qt::Window), m_form(form), m_caption(target.caption)
{
    setObjectName(QStringLiteral("F_DetalheMovimentos"));
    setWindowTitle(text("Movimentos - %1").arg(m_caption));
    resize(1100, 560);
    if (target.kind == DrillTarget::Kind::Account)
        CashFlowQueries::openDetalheConta(Q_Detalhe, parameters, target.numeroConta,
                                          target.descricaoConta, target.cell.quinzena,
                                          target.cell.dia);
    else
        CashFlowQueries::openDetalhe(Q_Detalhe, parameters, target.cell);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(buildTools());
    auto* where = new QLabel(m_caption, this);
    where->setObjectName(QStringLiteral("lbOnde"));
    where->setContentsMargins(8, 4, 8, 4);
    QFont bold = where->font();
    bold.setBold(true);
    where->setFont(bold);
    m_grid = new framework::DBGrid(this);
    m_grid->setQuery(&Q_Detalhe);
    for (int column = 0; column < m_grid->fieldCount(); ++column) {
        const QString field = m_grid->columnFieldName(column).toLower();
        if (field == QLatin1String("valor") || field == QLatin1String("valor_conta"))
            m_grid->setItemDelegateForColumn(
                column, new NumberDelegate(QStringLiteral("#,0.00;(#,0.00)"), m_grid));
        else if (field == QLatin1String("fator"))
            m_grid->setItemDelegateForColumn(
                column, new NumberDelegate(QStringLiteral("#,0.00######"), m_grid));
    }
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_footer = new QLabel(footerText(), this);
    m_footer->setObjectName(QStringLiteral("lbTotal"));
    m_footer->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_footer->setContentsMargins(8, 4, 8, 4);
    m_footer->setFont(bold);
    layout->addWidget(where);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_footer);
}

TF_DetalheMovimentos::~TF_DetalheMovimentos() = default;

QFrame* TF_DetalheMovimentos::buildTools()
{
    auto* toolBar = new QFrame(this);
    toolBar->setObjectName(QStringLiteral("ToolBar1"));
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(4, 2, 4, 2);
    const auto button = [&](const char* name, const QString& caption, const QString& hint) {
        auto* b = new QToolButton(toolBar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(caption);
        b->setToolTip(hint);
        framework::styleSpeedButton(b);
        tools->addWidget(b);
        return b;
    };
    B_Sair = button("B_Sair", text("&Sair"), text("Fechar a janela"));
    B_Imprime = button("B_Imprime", text("&Imprime"), text("Imprimir os movimentos"));
    B_Exporta =
        button("B_Exporta", text("E&xporta"), text("Exportar os movimentos para uma planilha"));
    tools->addStretch();
    app::bindGuarded(B_Sair, &QToolButton::clicked, this, [this](bool) { B_SairClick(B_Sair); });
    app::bindGuarded(B_Imprime, &QToolButton::clicked, this,
                     [this](bool) { B_ImprimeClick(B_Imprime); });
    app::bindGuarded(B_Exporta, &QToolButton::clicked, this,
                     [this](bool) { B_ExportaClick(B_Exporta); });
    return toolBar;
}

double TF_DetalheMovimentos::total() const
{
    const int column = Q_Detalhe.fieldIndex(QStringLiteral("valor"));
    double sum = 0;
    for (int row = 0; row < Q_Detalhe.recordCount(); ++row)
        sum += Q_Detalhe.valueAt(row, column).toDouble();
    return report::roundHalfAway(sum, 2);
}

QString TF_DetalheMovimentos::footerText() const
{
    return text("%1 movimento(s)    Total: %2")
        .arg(Q_Detalhe.recordCount())
        .arg(report::formatNumber(total(), u"#,0.00;(#,0.00)"));
}

void TF_DetalheMovimentos::B_ExportaClick(QObject*)
{
    const QString fileName = dialogs::service().saveFileName(this, QStringLiteral("xlsx"));
    if (!fileName.isEmpty())
        exportTo(fileName);
}

void TF_DetalheMovimentos::exportTo(const QString& fileName)
{
    m_form.exportar_excel2(Q_Detalhe, fileName);
}

void TF_DetalheMovimentos::B_ImprimeClick(QObject*)
{
    print();
}

void TF_DetalheMovimentos::print(const QString& pdfFile)
{
    MovementListReport list(Q_Detalhe, m_caption);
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

void TF_DetalheMovimentos::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        B_Sair->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace talus::reports
