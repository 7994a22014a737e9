/*
 * Builds the find line and turns button clicks and keys in its text field into signals. It does no
 * searching: a receiver of nextRequested or previousRequested looks for text() and hands the
 * outcome back through setResult. The outcome is kept as two numbers, so showResult can write it
 * again after a language change.
 */
#include "framework/PreviewFindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace talus::framework {

PreviewFindBar::PreviewFindBar(QWidget* parent)
    : QFrame(parent), m_text(new QLineEdit(this)), m_previous(new QToolButton(this)),
      m_next(new QToolButton(this)), m_close(new QToolButton(this)), m_caption(new QLabel(this)),
      m_result(new QLabel(this))
{
    setObjectName(QStringLiteral("FindBar"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    m_text->setObjectName(QStringLiteral("FindText"));
    m_text->setClearButtonEnabled(true);
    // Room for 24 capital Ms in the field's own font, so the width follows the font size.
    m_text->setMinimumWidth(m_text->fontMetrics().horizontalAdvance(u'M') * 24);
    m_caption->setBuddy(m_text);
    m_previous->setObjectName(QStringLiteral("FindPrevious"));
    m_next->setObjectName(QStringLiteral("FindNext"));
    m_result->setObjectName(QStringLiteral("FindResult"));
    auto* close = m_close;
    close->setObjectName(QStringLiteral("FindClose"));
    close->setText(QStringLiteral("✕"));
    close->setAutoRaise(true);
    // Without focus on the buttons a click leaves the keyboard in the text field, where
    // eventFilter goes on receiving Enter and Esc.
    for (QToolButton* button : {m_previous, m_next, close})
        button->setFocusPolicy(Qt::NoFocus);
    retranslate();
    layout->addWidget(m_caption);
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
    // The result belongs to the text searched for, so an edit drops it. Clearing the label alone
    // would not do: with the old m_count, a language change would write it again.
    connect(m_text, &QLineEdit::textChanged, this, [this] {
        m_count = -1;
        m_result->clear();
    });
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
    m_current = current;
    m_count = count;
    showResult();
}

void PreviewFindBar::showResult()
{
    // A count of -1 means no search outcome to show, while 0 is a search without hits.
    // setResult(2, 7) shows "2 de 7".
    if (m_count < 0)
        return;
    m_result->setText(m_count > 0 ? tr("%1 de %2").arg(m_current).arg(m_count)
                                  : tr("Texto não encontrado"));
}

void PreviewFindBar::retranslate()
{
    m_caption->setText(tr("Localizar:"));
    m_previous->setText(tr("Anterior"));
    m_previous->setToolTip(tr("Ocorrência anterior (Shift+F3)"));
    m_next->setText(tr("Próxima"));
    m_next->setToolTip(tr("Próxima ocorrência (F3)"));
    m_close->setToolTip(tr("Fechar (Esc)"));
    showResult();
}

void PreviewFindBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(event);
}

bool PreviewFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_text)
        return QFrame::eventFilter(watched, event);
    // Qt sends ShortcutOverride before it tries the shortcuts. Accepting it makes Esc arrive as an
    // ordinary KeyPress, which is handled further down.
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
        // Consumed here, so the field itself does not act on Enter. Keys that return false reach
        // it as normal typing.
        return true;
    default:
        return false;
    }
}

} // namespace talus::framework
