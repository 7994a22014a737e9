/*
 * Backs a masked date field whose text is its only state: the mask leaves the two slashes in an
 * untouched field, so emptiness is judged by digits and an unfinished date parses as invalid.
 */
#include "reports/cash_flow_realized/ui/NullableDateEdit.h"

namespace talus::reports {

namespace {
constexpr QLatin1String kFormat("dd/MM/yyyy");
} // namespace

NullableDateEdit::NullableDateEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
}

QDate NullableDateEdit::date() const
{
    return QDate::fromString(text(), kFormat);
}

void NullableDateEdit::setDate(const QDate& date)
{
    if (date.isValid())
        setText(date.toString(kFormat));
    else
        clear();
}

bool NullableDateEdit::isEmpty() const
{
    for (QChar c : text()) {
        if (c.isDigit())
            return false;
    }
    return true;
}

} // namespace talus::reports
