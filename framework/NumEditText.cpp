/*
 * Converts between numbers and their text, and decides what a typed character does to that text.
 * processKey() runs four rules in a fixed order over one shared state and result: filter, sign,
 * decimal separator, count of decimals. A rule that consumes or refuses the key makes it null, and
 * the later rules are then skipped. A key that survives has not been inserted yet; the caller
 * types it at the state's caret.
 */
#include "framework/NumEditText.h"

namespace talus::framework::numedit {

Separators Separators::fromLocale(const QLocale& locale)
{
    Separators separators;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    separators.decimal = decimal.isEmpty() ? QChar(u'.') : decimal.front();
    separators.thousands = group.isEmpty() ? QChar() : group.front();
    return separators;
}

double textToValue(const QString& text, const Separators& separators)
{
    // The leading zero lets an empty text parse as 0 and ",5" as 0.5. A lone "-" leaves just this
    // zero, so no sign is applied.
    QString digits = QStringLiteral("0");
    bool hasSeparator = false;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
        } else if (c == separators.decimal && !hasSeparator) {
            digits += u'.';
            hasSeparator = true;
        }
    }
    double value = digits.toDouble();
    if (digits != u"0" && text.startsWith(u'-'))
        value = -value;
    return value;
}

QString formatFixed(double value, int decimals, const Separators& separators)
{
    // The test below counts zeros: "-0.00" has 5 characters and 3 zeros, the other two being the
    // sign and the point, so its sign goes.
    QString text = QString::number(value, 'f', decimals);
    // A negative value that rounds to zero shows as zero, not "-0,00".
    if (text.startsWith(u'-') && text.count(u'0') == text.size() - (decimals > 0 ? 2 : 1))
        text.remove(0, 1);
    // The point stands decimals + 1 places from the end: in "1234.50" at 7 - 2 - 1 = 4.
    if (decimals > 0)
        text.replace(text.size() - decimals - 1, 1, separators.decimal);
    return text;
}

QString formatGrouped(double value, int decimals, const Separators& separators)
{
    QString text = formatFixed(value, decimals, separators);
    if (separators.thousands.isNull())
        return text;
    const int sign = text.startsWith(u'-') ? 1 : 0;
    int integerEnd = decimals > 0 ? text.size() - decimals - 1 : text.size();
    // Working from the right keeps the positions still to come valid. "-1234567,00" gets
    // separators at 5 and then 2, giving "-1.234.567,00"; stopping at the sign keeps "-123" from
    // becoming "-.123".
    for (int at = integerEnd - 3; at > sign; at -= 3)
        text.insert(at, separators.thousands);
    return text;
}

namespace {

// Holds the caller's state by reference, so what a rule changes in the text or caret stays changed
// even if a later rule refuses the key.
struct Rules
{
    EditState& state;
    int decimals;
    const Separators& separators;
    KeyResult result;

    void reject()
    {
        result.key = QChar();
        result.beep = true;
    }

    double value() const { return textToValue(state.text, separators); }

    void moveCaret(int position)
    {
        state.selStart = qBound(0, position, int(state.text.size()));
        state.selLength = 0;
        state.changed = true;
    }

    void filterKey()
    {
        QChar& k = result.key;
        // Comma and point both mean the decimal separator, whichever the locale uses; the rules
        // after this one compare with that separator.
        if (k == u',' || k == u'.')
            k = separators.decimal;
        const char16_t code = k.unicode();
        const bool allowed = code == CtrlC || code == Backspace || code == CtrlV || code == CtrlX ||
                             k == u',' || k == u'-' || k == u'.' || k == separators.decimal ||
                             (k >= u'0' && k <= u'9');
        if (!allowed) {
            reject();
            return;
        }
        // Nothing may be typed in front of the minus sign.
        if (value() < 0 && state.selStart == 0 && state.selLength == 0 && k != u'-') {
            reject();
            return;
        }
        if (k == separators.decimal && decimals == 0)
            reject();
    }

    // Flips the sign wherever the caret is: "12,5" with the caret at 2 becomes "-12,5" with the
    // caret at 3. A value of zero keeps its text, and the key is consumed. An empty text counts as
    // all selected, so there the minus is typed.
    void toggleSign()
    {
        if (state.allSelected())
            return; // typed as is, replacing the selection
        const int caret = state.selStart;
        const int before = int(state.text.size());
        const double current = value();
        if (current > 0)
            state.text.prepend(u'-');
        else if (current < 0)
            state.text.remove(0, 1);
        moveCaret(caret + int(state.text.size()) - before);
        result.key = QChar();
    }

    void handleDecimalSeparator()
    {
        const int existing = int(state.text.indexOf(separators.decimal));
        // A second separator is never inserted; the caret moves to just behind the first one.
        if (existing >= 0 && !state.allSelected()) {
            moveCaret(existing + 1);
            result.key = QChar();
            return;
        }
        // A separator typed inside a number cuts off the digits that would be too many decimals:
        // "123456" with the caret at 3 and 2 decimals becomes "12345", then "123,45" once the key
        // is typed.
        if (!state.allSelected() && state.selStart + decimals < state.text.size()) {
            const int caret = state.selStart;
            state.text.truncate(caret + decimals);
            moveCaret(caret);
        }
    }

    void limitDecimals()
    {
        const char16_t code = result.key.unicode();
        // Keys that insert nothing must not cost a decimal.
        if (code == Backspace || code == CtrlC || code == CtrlX)
            return;
        const int separator = int(state.text.indexOf(separators.decimal));
        if (separator < 0 || state.selStart <= separator || state.selLength != 0 ||
            state.text.size() - separator - 1 < decimals)
            return;
        // With all decimals filled, a digit typed among them pushes out the last one: "1,23" with
        // the caret at 2 becomes "1,2", and typing 9 gives "1,92". At the end of the text there is
        // no room, so the key is refused.
        if (state.selStart < state.text.size()) {
            const int caret = state.selStart;
            state.text.chop(1);
            moveCaret(caret);
        } else {
            reject();
        }
    }
};

} // namespace

KeyResult processKey(EditState& state, QChar key, int decimals, const Separators& separators)
{
    Rules rules{state, decimals, separators, KeyResult{key, false}};
    // A key that is already null passes through untouched and without a beep.
    if (!rules.result.key.isNull())
        rules.filterKey();
    if (rules.result.key == u'-')
        rules.toggleSign();
    if (!rules.result.key.isNull() && rules.result.key == separators.decimal)
        rules.handleDecimalSeparator();
    if (!rules.result.key.isNull())
        rules.limitDecimals();
    return rules.result;
}

} // namespace talus::framework::numedit
