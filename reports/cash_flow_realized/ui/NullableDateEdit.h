#pragma once

#include <QDate>
#include <QLineEdit>

namespace talus::reports {

// A date typed through the mask "dd/mm/yyyy" that may also be left empty (null).
class NullableDateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit NullableDateEdit(QWidget* parent = nullptr);

    // The typed date; invalid when the field is empty or holds no whole valid date.
    QDate date() const;
    // An invalid date empties the field.
    void setDate(const QDate& date);
    // Nothing typed at all.
    bool isEmpty() const;
    // Something typed that is no date of the calendar ("31/02/2026", "12/__/2026").
    bool holdsImpossibleDate() const { return !isEmpty() && !date().isValid(); }
};

} // namespace talus::reports
