// The numeric edit's text rules: typed keys on any text, reading and formatting values.
#include "FuzzInput.h"

#include "framework/NumEditText.h"

#include <cmath>

using namespace talus::framework::numedit;

// Byte 0 gives the decimals, byte 1 the separators, byte 2 the split between existing and typed
// text, byte 3 the caret; UTF-16 text follows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    const int decimals = data[0] % 12;
    Separators separators;
    if (data[1] & 1)
        separators = {u',', u'.'};
    if (data[1] & 2)
        separators.thousands = QChar();
    // The division drops an odd last byte.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(data + 4), qsizetype((size - 4) / 2));
    EditState state;
    // The + 1 allows a split at the very end and avoids a modulo by zero on empty text. With 5
    // characters and byte 8, 8 % 6 = 2: two are already in the edit, three are typed.
    const int split = data[2] % (text.size() + 1);
    state.text = text.left(split);
    state.selStart = data[3] % (state.text.size() + 1);
    state.selLength = 0;
    for (const QChar key : text.mid(split)) {
        const KeyResult result = processKey(state, key, decimals, separators);
        if (state.selStart < 0 || state.selStart > state.text.size() || state.selLength < 0 ||
            state.selStart + state.selLength > state.text.size())
            std::abort(); // the caret stays inside the text
        // A null key means there is nothing to insert; otherwise the caller inserts it and moves
        // the caret, as done here.
        if (!result.key.isNull()) {
            state.text.insert(state.selStart, result.key);
            ++state.selStart;
        }
    }
    const double value = textToValue(state.text, separators);
    if (std::isfinite(value)) {
        (void)formatGrouped(value, decimals, separators);
        (void)formatFixed(value, decimals, separators);
    }
    return 0;
}
