/*
 * Runs a Python script over a saved spreadsheet and turns the JSON it prints into plain structs. A
 * sheet carries its name, its cells keyed by row and column, and its column widths. The call
 * blocks until the script ends, and a failed run becomes an exception, so a returned list comes
 * from a run that succeeded.
 */
#pragma once

// Reads a written XLSX file back through openpyxl (tests/xlsx/read_xlsx.py), so the checks
// rest on a reader this project did not write.

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QVariant>

#include <stdexcept>

namespace talus::tests {

struct ReadCell
{
    QString type; // int, float, date, bool or str
    QVariant value;
    QString format; // number format
};

struct ReadSheet
{
    QString name;
    QMap<QPair<int, int>, ReadCell> cells; // (row, column) from 1
    QMap<QString, double> widths;          // column letter: width, where set

    bool has(int row, int column) const { return cells.contains({row, column}); }
    // An absent cell comes back with an empty type and an invalid value, so absence itself is
    // checked with has().
    ReadCell at(int row, int column) const { return cells.value({row, column}); }
};

inline QList<ReadSheet> readXlsx(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral(TALUS_PYTHON3),
                 {QStringLiteral(TALUS_SOURCE_DIR "/tests/xlsx/read_xlsx.py"), path});
    // A script that cannot start, runs past 60 seconds, crashes or returns a nonzero code ends
    // here, with its standard error as the reason.
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0)
        throw std::runtime_error("openpyxl could not read " + path.toStdString() + ": " +
                                 reader.readAllStandardError().toStdString());
    const QJsonObject root = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    QList<ReadSheet> sheets;
    for (const QJsonValue& sheetValue : root.value(QLatin1String("sheets")).toArray()) {
        const QJsonObject json = sheetValue.toObject();
        ReadSheet sheet;
        sheet.name = json.value(QLatin1String("name")).toString();
        for (const QJsonValue& cellValue : json.value(QLatin1String("cells")).toArray()) {
            const QJsonArray cell = cellValue.toArray();
            const QString type = cell.at(2).toString();
            QVariant value = cell.at(3).toVariant();
            // JSON knows neither dates nor separate integers, so the type tag decides: a date
            // arrives as ISO text, an int as a plain number.
            if (type == QLatin1String("date"))
                value = QDateTime::fromString(cell.at(3).toString(), Qt::ISODate);
            else if (type == QLatin1String("int"))
                value = cell.at(3).toVariant().toLongLong();
            sheet.cells.insert({cell.at(0).toInt(), cell.at(1).toInt()},
                               {type, value, cell.at(4).toString()});
        }
        const QJsonObject widths = json.value(QLatin1String("widths")).toObject();
        for (auto it = widths.begin(); it != widths.end(); ++it)
            sheet.widths.insert(it.key(), it.value().toDouble());
        sheets.append(sheet);
    }
    return sheets;
}

} // namespace talus::tests
