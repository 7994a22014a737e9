#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

// The numeric edit's text rules as plain functions, apart from the widget.
namespace talus::framework::numedit {

// Decimal and thousands separators in force; a null thousands separator means none.
struct Separators
{
    QChar decimal = u'.';
    QChar thousands = u',';

    // The separators of a locale (the default locale when none is given).
    static Separators fromLocale(const QLocale& locale = QLocale());
};

// Digits and the first decimal separator of the text, everything else skipped; negative when
// the text starts with "-" and holds a non-zero digit string. Empty text or "-" give 0.
double textToValue(const QString& text, const Separators& separators);

// The value with the given decimals and no thousands separators ("1234,50").
QString formatFixed(double value, int decimals, const Separators& separators);
// The value with the given decimals and thousands separators ("1.234,50").
QString formatGrouped(double value, int decimals, const Separators& separators);

// The edit's text and selection as a key sees them: the caret is the selection start.
struct EditState
{
    QString text;
    int selStart = 0;
    int selLength = 0;
    // Set when a rule rewrote the text or moved the caret; the selection is then empty.
    bool changed = false;

    bool allSelected() const { return selLength == text.size(); }
};

// Control characters as an edit receives them from the keyboard.
inline constexpr char16_t CtrlC = 3;
inline constexpr char16_t Backspace = 8;
inline constexpr char16_t CarriageReturn = 13;
inline constexpr char16_t CtrlV = 22;
inline constexpr char16_t CtrlX = 24;

// Outcome of one typed character.
struct KeyResult
{
    QChar key;         // what goes on to the edit; null when the key was consumed
    bool beep = false; // the key was rejected
};

// Runs the filtering, sign, decimal separator and decimals rules for a typed character on
// the state; the returned key, when not null, is then typed at the state's caret.
KeyResult processKey(EditState& state, QChar key, int decimals, const Separators& separators);

} // namespace talus::framework::numedit
