/*
 * Counts whole days from the epoch and adds the time of day as a fraction of 86400000 ms, so
 * 01/01/1900 18:00 gives 2.75.
 */
#include "platform/xlsx/DateSerial.h"

namespace talus::xlsx {

namespace {
QDate epoch()
{
    return QDate(1899, 12, 30);
}
} // namespace

double toSerial(const QDate& value)
{
    return double(epoch().daysTo(value));
}

double toSerial(const QDateTime& value)
{
    const QTime time = value.time();
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / 86400000.0 : 0.0;
    return toSerial(value.date()) + fraction;
}

} // namespace talus::xlsx
