/*
 * Keeps sheet names and a file name, and starts the real file at the first write. writerFor()
 * creates the writer, adds the sheets up to the one asked for, and guards the row order through
 * m_lastRow. From then on the file name and the names of started sheets are fixed. save() and
 * discard() both end the writer but keep the names, so a later write starts a new file.
 */
#include "platform/xlsx/Workbook.h"

#include "platform/xlsx/LxwWriter_p.h"
#include "platform/xlsx/XlsxError.h"

#include <algorithm>

namespace talus::xlsx {

namespace {
constexpr int maxSheetName = 31;
constexpr QLatin1String forbiddenInName("[]:*?/\\");
} // namespace

Workbook::Workbook()
{
    // With one sheet from the start, the last index used in save() is valid.
    m_names << QStringLiteral("Sheet1");
}

Workbook::~Workbook() = default;

void Workbook::checkIndex(int index) const
{
    if (index < 0 || index >= sheetCount())
        throw Error(
            QStringLiteral("No worksheet %1 (the workbook has %2)").arg(index).arg(sheetCount()));
}

QString Workbook::sheetName(int index) const
{
    checkIndex(index);
    return m_names.at(index);
}

void Workbook::checkName(int index, const QString& name) const
{
    bool valid = !name.isEmpty() && name.size() <= maxSheetName && !name.startsWith(u'\'') &&
                 !name.endsWith(u'\'');
    for (char c : forbiddenInName)
        valid = valid && !name.contains(QLatin1Char(c));
    if (!valid)
        throw Error(QStringLiteral("'%1' is not a valid worksheet name").arg(name));
    // Compared without case, so "Total" and "TOTAL" clash; the sheet's own index is skipped, so it
    // can change just its case.
    for (int other = 0; other < sheetCount(); ++other) {
        if (other != index && m_names.at(other).compare(name, Qt::CaseInsensitive) == 0)
            throw Error(QStringLiteral("A worksheet is already named '%1'").arg(name));
    }
}

void Workbook::setSheetName(int index, const QString& name)
{
    checkIndex(index);
    checkName(index, name);
    // A sheet not yet started can still be renamed, because the writer takes its name when the
    // sheet is added.
    if (m_writer && index < m_writer->sheetCount() && m_names.at(index) != name)
        throw Error(QStringLiteral("The worksheet '%1' is being written and cannot be renamed")
                        .arg(m_names.at(index)));
    m_names[index] = name;
}

int Workbook::addSheet()
{
    // Starts at the next number and goes up while the name is taken: with "Sheet1" and "Sheet3", n
    // begins at 3 and the new sheet is "Sheet4", index 2.
    for (int n = sheetCount() + 1;; ++n) {
        const QString name = QStringLiteral("Sheet%1").arg(n);
        const bool taken = std::any_of(m_names.cbegin(), m_names.cend(), [&](const QString& s) {
            return s.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!taken) {
            m_names << name;
            return sheetCount() - 1;
        }
    }
}

void Workbook::setFileName(const QString& fileName)
{
    if (m_writer && fileName != m_fileName)
        throw Error(QStringLiteral("The workbook is being written to '%1'; its file name cannot "
                                   "change before it is saved")
                        .arg(m_fileName));
    m_fileName = fileName;
}

void Workbook::clearSheet(int index)
{
    checkIndex(index);
    // Rows already handed to the writer cannot be taken back, so clearing a started sheet drops
    // what was written to the others too.
    if (m_writer && index < m_writer->sheetCount())
        discard();
}

LxwWriter& Workbook::writerFor(int sheet)
{
    checkIndex(sheet);
    if (!m_writer) {
        if (m_fileName.isEmpty())
            throw Error(QStringLiteral("The workbook has no file name"));
        m_writer = std::make_unique<LxwWriter>(m_fileName, true);
    }
    // Sheets start in order, each with the name it has now.
    if (m_writer->sheetCount() <= sheet) {
        // Writing first to sheet 2 adds sheets 0, 1 and 2, so that indexes here and in the writer
        // agree.
        while (m_writer->sheetCount() <= sheet)
            m_writer->addSheet(m_names.at(m_writer->sheetCount()));
        // New entries get -1, so row 0 is accepted first; sheets already being written keep their
        // last row.
        m_lastRow.resize(m_names.size(), -1);
    }
    return *m_writer;
}

LxwWriter& Workbook::writerFor(int sheet, int row)
{
    LxwWriter& writer = writerFor(sheet);
    // The same row is accepted again, for its further cells: after row 5, row 5 passes and row 4
    // throws.
    if (row < m_lastRow[sheet])
        throw Error(QStringLiteral("Row %1 of '%2' comes after row %3: rows are written in order")
                        .arg(row)
                        .arg(m_names.at(sheet))
                        .arg(m_lastRow[sheet]));
    m_lastRow[sheet] = row;
    return writer;
}

void Workbook::writeNumber(int sheet, int row, int column, double value,
                           const QString& numberFormat)
{
    writerFor(sheet, row).writeNumber(sheet, row, column, value, numberFormat);
}

void Workbook::writeInteger(int sheet, int row, int column, qint64 value)
{
    // A double holds whole numbers exactly up to 9007199254740992 (2 to the 53rd); beyond that,
    // neighbours may merge.
    writerFor(sheet, row).writeNumber(sheet, row, column, double(value), {});
}

void Workbook::writeText(int sheet, int row, int column, const QString& text)
{
    // An empty text leaves no cell but still moves the last row forward.
    writerFor(sheet, row).writeText(sheet, row, column, text);
}

void Workbook::setColumnWidth(int sheet, int column, double width)
{
    writerFor(sheet).setColumnWidth(sheet, column, width);
}

void Workbook::freezePanes(int sheet, int row, int column)
{
    writerFor(sheet).freezePanes(sheet, row, column);
}

void Workbook::setRowLevel(int sheet, int row, int level)
{
    // Checked before writerFor(), so a bad level neither starts the file nor moves the last row.
    if (level < 0 || level > 7)
        throw Error(QStringLiteral("Outline level %1 is out of range (0 to 7)").arg(level));
    writerFor(sheet, row).setRowLevel(sheet, row, level);
}

void Workbook::save()
{
    if (m_fileName.isEmpty())
        throw Error(QStringLiteral("The workbook has no file name"));
    // Discards the writer on success and on an exception alike, since a writer that has been
    // through close() cannot be used again.
    struct EndFill
    {
        Workbook& workbook;
        ~EndFill() { workbook.discard(); }
    } endFill{*this};
    // Asking for the last sheet adds those never written to, so they appear in the file as empty
    // sheets.
    writerFor(sheetCount() - 1).close();
}

void Workbook::discard()
{
    // Destroying a writer that was not closed frees its workbook and removes its temporary file.
    m_writer.reset();
    m_lastRow.clear();
}

} // namespace talus::xlsx
