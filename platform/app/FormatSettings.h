#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace talus::app {

// The library's own conversion settings for dates and numbers, fixed at start-up.
class FormatSettings
{
public:
    // The settings in force; the short date format is "dd/mm/yyyy" once start-up ran.
    static FormatSettings& current();

    QString shortDateFormat() const { return m_shortDateFormat; }
    void setShortDateFormat(const QString& format) { m_shortDateFormat = format; }
    QChar decimalSeparator() const { return m_decimalSeparator; }
    void setDecimalSeparator(QChar separator) { m_decimalSeparator = separator; }

    QString dateToText(const QDate& date) const;
    // The date, then the time when it is not midnight.
    QString dateTimeToText(const QDateTime& value) const;
    // Shortest exact text of the number with the library's decimal separator.
    QString numberToText(double value) const;
    // Parses a number written with the library's decimal separator; false when it is not one.
    bool textToNumber(const QString& text, double& value) const;

private:
    QString m_shortDateFormat = QStringLiteral("dd/MM/yyyy");
    QChar m_decimalSeparator = u',';
};

} // namespace talus::app
