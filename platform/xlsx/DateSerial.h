#pragma once

#include <QDate>
#include <QDateTime>

namespace talus::xlsx {

// Spreadsheet date-times count days from 30/12/1899, with the time of day as the fraction
// (the same count as the library's dates; exact from 01/03/1900 on).
double toSerial(const QDateTime& value);
double toSerial(const QDate& value);

} // namespace talus::xlsx
