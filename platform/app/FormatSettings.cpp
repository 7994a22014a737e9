/*
 * Converts dates and numbers to text and back using one shared set of formats, which current()
 * creates on first use.
 */
#include "platform/app/FormatSettings.h"

namespace talus::app {

FormatSettings& FormatSettings::current()
{
    static FormatSettings settings;
    return settings;
}

QString FormatSettings::dateToText(const QDate& date) const
{
    return date.toString(m_shortDateFormat);
}

QString FormatSettings::dateTimeToText(const QDateTime& value) const
{
    const QString date = dateToText(value.date());
    if (value.time() == QTime(0, 0))
        return date;
    return date + u' ' + value.time().toString(QStringLiteral("HH:mm:ss"));
}

QString FormatSettings::numberToText(double value) const
{
    QString text = QString::number(value, 'g', 15);
    if (m_decimalSeparator != u'.')
        text.replace(u'.', m_decimalSeparator);
    return text;
}

// A point is refused while the separator is a comma, so "1,5" gives 1.5 but "1.5" fails instead of
// passing as a second notation. Text refused this early leaves value untouched.
bool FormatSettings::textToNumber(const QString& text, double& value) const
{
    QString normalised = text.trimmed();
    if (normalised.isEmpty() || (m_decimalSeparator != u'.' && normalised.contains(u'.')))
        return false;
    normalised.replace(m_decimalSeparator, u'.');
    bool ok = false;
    value = normalised.toDouble(&ok);
    return ok;
}

} // namespace talus::app
