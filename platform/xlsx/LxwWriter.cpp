/*
 * Builds a workbook through libxlsxwriter under a temporary name and moves it over the target in
 * close(). addSheet() keeps the new worksheet's pointer in m_sheets, and the write methods look it
 * up there by index, so a sheet must be added before it is written to. Worksheets and formats
 * belong to the workbook and die with it: nothing may be written after close(). Result codes go
 * through check(), which turns a failure into an Error.
 */
#include "platform/xlsx/LxwWriter_p.h"

#include "platform/xlsx/ReplacementFile.h"
#include "platform/xlsx/StderrCapture.h"
#include "platform/xlsx/XlsxError.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <cerrno>

#include <xlsxwriter.h>

namespace talus::xlsx {

LxwWriter::LxwWriter(const QString& target, bool constantMemory)
    : m_file(std::make_unique<ReplacementFile>(target))
{
    const numbers::CNumericLocale::Scope cNumbers(m_numbers);
    lxw_workbook_options options = {};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    options.use_zip64 = LXW_TRUE; // large sheets stay readable past 4 GB of XML
    // The library gets the temporary name, so an existing target is not touched before commit().
    // If this fails, the destructor does not run, but m_file is already built and removes its
    // temporary file.
    m_workbook = workbook_new_opt(QFile::encodeName(m_file->temporaryPath()).constData(), &options);
    if (!m_workbook)
        throw Error(QStringLiteral("Cannot start the spreadsheet '%1'").arg(target));
}

LxwWriter::~LxwWriter()
{
    const numbers::CNumericLocale::Scope cNumbers(m_numbers);
    // Null once close() has handed the workbook over; freeing it again here would be a double
    // free. The body runs before m_file is destroyed, so the workbook goes first and its file
    // after.
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

QString LxwWriter::target() const
{
    return m_file->target();
}

void LxwWriter::addSheet(const QString& name)
{
    const numbers::CNumericLocale::Scope cNumbers(m_numbers);
    const QByteArray utf8 = name.toUtf8();
    // The name is checked first so that a bad one is reported with the library's reason; the add
    // below gives just a null pointer.
    check(workbook_validate_sheet_name(m_workbook, utf8.constData()), "sheet name");
    lxw_worksheet* added = workbook_add_worksheet(m_workbook, utf8.constData());
    if (!added)
        throw Error(QStringLiteral("Cannot add the worksheet '%1'").arg(name));
    m_sheets.push_back(added);
}

lxw_worksheet* LxwWriter::sheet(int index) const
{
    if (index < 0 || index >= int(m_sheets.size()))
        throw Error(QStringLiteral("No worksheet %1 in '%2'").arg(index).arg(target()));
    return m_sheets[index];
}

// Returns the one format made for this text, creating it on first use; without the list, a column
// of 10000 dates would add 10000 formats to the workbook. An empty text gives null, the library's
// sign for no format.
lxw_format* LxwWriter::format(const QString& numberFormat)
{
    const numbers::CNumericLocale::Scope cNumbers(m_numbers);
    if (numberFormat.isEmpty())
        return nullptr;
    for (const auto& [text, made] : m_formats) {
        if (text == numberFormat)
            return made;
    }
    lxw_format* made = workbook_add_format(m_workbook);
    if (!made)
        throw Error(QStringLiteral("Cannot add a cell format to '%1'").arg(target()));
    format_set_num_format(made, numberFormat.toUtf8().constData());
    m_formats.emplace_back(numberFormat, made);
    return made;
}

void LxwWriter::check(int result, const char* what) const
{
    if (result != LXW_NO_ERROR)
        throw Error(QStringLiteral("Cannot write %1 of '%2': %3")
                        .arg(QLatin1String(what), target(),
                             QString::fromUtf8(lxw_strerror(lxw_error(result)))));
}

void LxwWriter::writeNumber(int sheetIndex, int row, int column, double value,
                            const QString& numberFormat)
{
    const numbers::CNumericLocale::Scope cNumbers(m_numbers);
    check(worksheet_write_number(sheet(sheetIndex), lxw_row_t(row), lxw_col_t(column), value,
                                 format(numberFormat)),
          "a number");
}

void LxwWriter::writeText(int sheetIndex, int row, int column, const QString& text)
{
    const numbers::CNumericLocale::Scope cNumbers(m_numbers);
    // Returns before sheet() is called, so an empty text is accepted without its sheet index being
    // checked.
    if (text.isEmpty())
        return; // an empty text is an empty cell
    check(worksheet_write_string(sheet(sheetIndex), lxw_row_t(row), lxw_col_t(column),
                                 text.toUtf8().constData(), nullptr),
          "a text");
}

void LxwWriter::setColumnWidth(int sheetIndex, int column, double width)
{
    const numbers::CNumericLocale::Scope cNumbers(m_numbers);
    // The library takes a first and a last column; passing the same one twice sets a single
    // column.
    check(worksheet_set_column(sheet(sheetIndex), lxw_col_t(column), lxw_col_t(column), width,
                               nullptr),
          "a column width");
}

void LxwWriter::freezePanes(int sheetIndex, int row, int column)
{
    const numbers::CNumericLocale::Scope cNumbers(m_numbers);
    worksheet_freeze_panes(sheet(sheetIndex), lxw_row_t(row), lxw_col_t(column));
}

void LxwWriter::setRowLevel(int sheetIndex, int row, int level)
{
    // A row's options start a new row, and a sheet written row by row then writes out the
    // previous one with printf: numbers in the C locale's form, as on every other call.
    const numbers::CNumericLocale::Scope cNumbers(m_numbers);
    lxw_row_col_options options = {};
    // The field is eight bits wide, so 256 would become 0: the caller keeps the range, as
    // Workbook::setRowLevel does with 0 to 7.
    options.level = uint8_t(level);
    check(worksheet_set_row_opt(sheet(sheetIndex), lxw_row_t(row), LXW_DEF_ROW_HEIGHT, nullptr,
                                &options),
          "a row's outline level");
}

void LxwWriter::close()
{
    const numbers::CNumericLocale::Scope cNumbers(m_numbers);
    if (m_sheets.empty())
        addSheet(QStringLiteral("Sheet1")); // a workbook needs one worksheet
    lxw_workbook* workbook = m_workbook;
    // Cleared before the call, so that the destructor does not free the workbook a second time
    // when an Error leaves this method.
    m_workbook = nullptr; // freed by workbook_close whatever it returns
    // The library reports a failed write on standard error too: kept for the detail.
    StderrCapture said;
    // Zeroed so that an errno left by an earlier call is not taken for the cause of this failure.
    errno = 0;
    const lxw_error result = workbook_close(workbook);
    // Copied at once, because finish() makes system calls that may change errno.
    const int code = errno;
    const QString libraryText = said.finish();
    if (result != LXW_NO_ERROR) {
        // With errno still 0 the system gave no reason, so the message says that the file was not
        // written to its end.
        const QString cause =
            code != 0 ? systemCause(code)
                      : QCoreApplication::translate("ReplacementFile",
                                                    "o arquivo não foi gravado até o fim");
        QStringList detail{QString::fromUtf8(lxw_strerror(result))};
        if (!libraryText.isEmpty())
            detail << libraryText;
        throw Error(QCoreApplication::translate("ReplacementFile", "Não é possível gravar %1: %2")
                        .arg(target(), cause),
                    detail.join(QStringLiteral("; ")));
    }
    // Reached after a successful close, when the whole file is on its temporary name. The check
    // reads it back before the rename, so a short file does not replace the target.
    m_file->commit(&ReplacementFile::isCompleteXlsx);
}

} // namespace talus::xlsx
