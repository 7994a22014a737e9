/*
 * Edits a number as plain text while the field has the focus and paints it formatted while it does
 * not. A typed key passes through the keyDown and keyPressed handlers, then the text rules of
 * numedit::processKey, and what those leave is carried out by typeKey(). The number is not stored
 * apart: value() reads it from the text each time. Focus changes drive the rest, with flags that
 * tell real entries and exits from window switches and from the field taking the focus back.
 */
#include "framework/NumEdit.h"

#include "framework/Beep.h"
#include "framework/KeyCharacter.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace talus::framework {

namespace {

// A popup, such as a context menu, or another window takes the focus for a while; that counts
// neither as entering nor as leaving the field.
bool isWindowSwitch(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    QLineEdit::setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

TNumEdit::~TNumEdit() = default;

numedit::Separators TNumEdit::separators()
{
    return numedit::Separators::fromLocale(QLocale());
}

void TNumEdit::setDecimals(int decimals)
{
    m_decimals = std::clamp(decimals, 0, 255);
    // The value is read from the old text, so fewer decimals round the number itself: 1.26 becomes
    // 1.3 with one decimal, and raising the count again gives 1.30.
    setText(numedit::formatFixed(value(), m_decimals, separators()));
    selectAllIfFocused();
    update();
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

void TNumEdit::setAlignment(Qt::Alignment alignment)
{
    if (alignment == this->alignment())
        return;
    // Qualified, because a plain call would come back into this method, which hides the one of
    // QLineEdit.
    QLineEdit::setAlignment(alignment);
    selectAllIfFocused();
}

double TNumEdit::value() const
{
    return numedit::textToValue(text(), separators());
}

void TNumEdit::setValue(double value)
{
    setText(numedit::formatFixed(value, m_decimals, separators()));
    selectAllIfFocused();
    update();
}

QString TNumEdit::formattedText() const
{
    return m_showSeparator ? numedit::formatGrouped(value(), m_decimals, separators())
                           : numedit::formatFixed(value(), m_decimals, separators());
}

void TNumEdit::selectAllIfFocused()
{
    if (hasFocus())
        selectAll();
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    // Just a zero is acted on; another key code put in by a handler changes nothing, as the
    // character below is taken from the event.
    emit keyDown(key, event->modifiers());
    if (key == 0) {
        event->accept();
        return;
    }
    // Ctrl+A would reach the filter below as a control character and be refused.
    if (event->matches(QKeySequence::SelectAll)) {
        event->accept();
        selectAll();
        return;
    }
    QChar typed = typedCharacter(event);
    if (typed.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    event->accept();
    emit keyPressed(typed);
    if (typed.isNull())
        return;

    numedit::EditState state;
    state.text = text();
    // Without a selection selectionStart() is -1, so the caret position stands in for it.
    state.selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    state.selLength = int(selectedText().size());
    const numedit::KeyResult result = numedit::processKey(state, typed, m_decimals, separators());
    if (result.beep)
        messageBeep();
    // setText() leaves the caret at the end, so the caret is placed after it. It is skipped when
    // just the caret moved, since it would also drop the undo history.
    if (state.changed) {
        if (state.text != text())
            setText(state.text);
        setCursorPosition(state.selStart);
    }
    if (!result.key.isNull())
        typeKey(result.key);
}

// Calls the edit's operations directly, past QLineEdit's own key handling, so the read-only check
// is made here for what changes the text; copying stays possible.
void TNumEdit::typeKey(QChar key)
{
    switch (key.unicode()) {
    case numedit::CtrlC:
        copy();
        return;
    case numedit::Backspace:
        if (!isReadOnly())
            backspace();
        return;
    case numedit::CtrlV:
        if (!isReadOnly())
            paste();
        return;
    case numedit::CtrlX:
        if (!isReadOnly())
            cut();
        return;
    default:
        if (!isReadOnly() && key.isPrint())
            insert(QString(key));
        return;
    }
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    // When the range check pulls the focus back, or the user returns from another window, the text
    // and selection are left alone and entered() is not sent again.
    if (m_reclaimingFocus || (m_fieldFocused && isWindowSwitch(event->reason()))) {
        QLineEdit::focusInEvent(event);
        return;
    }
    m_fieldFocused = true;
    setText(numedit::formatFixed(value(), m_decimals, separators()));
    QLineEdit::focusInEvent(event);
    emit entered();
    selectAll();
    // The mouse press arrives after this event and would undo the selection, so mousePressEvent()
    // is told to select once more.
    m_selectOnMousePress = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    if (isWindowSwitch(event->reason())) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    if (!checkRange())
        return; // the focus stays here and OnExit does not fire
    m_fieldFocused = false;
    m_selectOnMousePress = false;
    QLineEdit::focusOutEvent(event);
    update();
    emit exited();
}

// Both limits at 0 mean no check; otherwise the limits themselves are allowed. On failure this
// also takes the focus back if the field is visible.
bool TNumEdit::checkRange()
{
    if (m_maxValue == 0 && m_minValue == 0)
        return true;
    const double current = value();
    if (current <= m_maxValue && current >= m_minValue)
        return true;
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::outOfRange)))
        emit outOfRange();
    else
        messageBeep();
    selectAll();
    if (isVisible()) {
        // setFocus() can run focusInEvent() before it returns; the flag keeps that from counting
        // as a new entry.
        m_reclaimingFocus = true;
        setFocus(Qt::OtherFocusReason);
        m_reclaimingFocus = false;
        selectAll();
    }
    return false;
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    // The press that brought the focus selects everything, as entering by keyboard does.
    const bool selectAfter = m_selectOnMousePress && event->button() == Qt::LeftButton;
    m_selectOnMousePress = false;
    QLineEdit::mousePressEvent(event);
    if (selectAfter)
        selectAll();
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    // The focused edit paints its raw text, such as "1234,50"; otherwise "1.234,50" may be drawn
    // while text() stays as it was.
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    // The same text rectangle as the edit's own painting, so the number does not move when
    // the focus comes and goes.
    constexpr int horizontalMargin = 2;
    constexpr int verticalMargin = 1;
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    area = area.marginsRemoved(textMargins());
    area.adjust(horizontalMargin, verticalMargin, -horizontalMargin, -verticalMargin);

    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.setClipRect(area);
    const Qt::Alignment horizontal = alignment() & Qt::AlignHorizontal_Mask;
    painter.drawText(area, int(horizontal | Qt::AlignVCenter), formattedText());
}

} // namespace talus::framework
