#include "framework/PreviewFindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace talus::framework {

PreviewFindBar::PreviewFindBar(QWidget* parent)
    : QFrame(parent), m_text(new QLineEdit(this)), m_previous(new QToolButton(this)),
      m_next(new QToolButton(this)), m_result(new QLabel(this))
{
    setObjectName(QStringLiteral("FindBar"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    auto* caption = new QLabel(tr("Localizar:"), this);
    m_text->setObjectName(QStringLiteral("FindText"));
    m_text->setClearButtonEnabled(true);
    m_text->setMinimumWidth(m_text->fontMetrics().horizontalAdvance(u'M') * 24);
    caption->setBuddy(m_text);
    m_previous->setObjectName(QStringLiteral("FindPrevious"));
    m_previous->setText(tr("Anterior"));
    m_previous->setToolTip(tr("Ocorrência anterior (Shift+F3)"));
    m_next->setObjectName(QStringLiteral("FindNext"));
    m_next->setText(tr("Próxima"));
    m_next->setToolTip(tr("Próxima ocorrência (F3)"));
    m_result->setObjectName(QStringLiteral("FindResult"));
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("FindClose"));
    close->setText(QStringLiteral("✕"));
    close->setAutoRaise(true);
    close->setToolTip(tr("Fechar (Esc)"));
    for (QToolButton* button : {m_previous, m_next, close})
        button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(caption);
    layout->addWidget(m_text);
    layout->addWidget(m_previous);
    layout->addWidget(m_next);
    layout->addWidget(m_result, 1);
    layout->addWidget(close);
    connect(m_previous, &QToolButton::clicked, this, &PreviewFindBar::previousRequested);
    connect(m_next, &QToolButton::clicked, this, &PreviewFindBar::nextRequested);
    connect(close, &QToolButton::clicked, this, [this] {
        hide();
        emit closed();
    });
    connect(m_text, &QLineEdit::textChanged, this, [this] { m_result->clear(); });
    m_text->installEventFilter(this);
    hide();
}

QString PreviewFindBar::text() const
{
    return m_text->text();
}

void PreviewFindBar::open()
{
    show();
    m_text->setFocus(Qt::ShortcutFocusReason);
    m_text->selectAll();
}

void PreviewFindBar::setResult(int current, int count)
{
    m_result->setText(count > 0 ? tr("%1 de %2").arg(current).arg(count)
                                : tr("Texto não encontrado"));
}

bool PreviewFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_text)
        return QFrame::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        event->accept(); // Esc closes this line, not the window
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        hide();
        emit closed();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (key->modifiers() & Qt::ShiftModifier)
            emit previousRequested();
        else
            emit nextRequested();
        return true;
    default:
        return false;
    }
}

} // namespace talus::framework
