/*
 * Exports query rows to spreadsheets and reports to PDF, and tells the user the outcome.
 * exportarExcel drives a spreadsheet application cell by cell, sending values worked out from
 * their display text; exportarExcel2 writes typed cells through m_xls and discards that work on
 * failure; exportarPdf prints under a temporary name and then commits the result. In the last two,
 * m_unattended leaves out the questions and the success message, and turns a standard exception
 * into an error that names the file.
 */
#include "framework/ReportExporter.h"

#include "platform/app/Error.h"
#include "platform/app/FormatSettings.h"
#include "platform/app/SilentAbort.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/dialogs/DialogService.h"
#include "platform/report/Report.h"
#include "platform/xlsx/Automation.h"
#include "platform/xlsx/DateSerial.h"
#include "platform/xlsx/ReplacementFile.h"
#include "platform/xlsx/XlsxError.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>
#include <QWidget>

namespace talus::framework {

namespace {

using dialogs::Buttons;
using dialogs::MessageKind;

QString overwriteQuestion()
{
    return QStringLiteral("O Arquivo informado já existe. ") + QStringLiteral("\r\n") +
           QStringLiteral("Deseja sobrescrever o arquivo existente?");
}

void reportSuccess()
{
    dialogs::service().information(QStringLiteral("Relatório exportado com sucesso"));
}

// How exportar_excel2 writes a field, by its type.
enum class CellKind
{
    Float,
    Integer,
    Date,
    DateTime,
    Text
};

// Chosen once per column from the field's type. Types not listed become Text, and isoDateKind then
// looks at their values one by one.
CellKind cellKind(QMetaType::Type type)
{
    switch (type) {
    case QMetaType::Double:
        return CellKind::Float;
    // The database layer widens every integer column to 64 bits.
    case QMetaType::Int:
    case QMetaType::LongLong:
        return CellKind::Integer;
    case QMetaType::QDate:
        return CellKind::Date;
    case QMetaType::QDateTime:
        return CellKind::DateTime;
    default:
        return CellKind::Text;
    }
}

// A text column holding an ISO date (as SQLite returns computed dates) is a date column
// too: the kind it writes as, or Text.
CellKind isoDateKind(const QVariant& value, double& serial)
{
    if (value.typeId() != QMetaType::QString)
        return CellKind::Text;
    // The whole text must match: "2024-03-05" and "2024-03-05 14:30" do, "2024-03-05 lote 7" does
    // not.
    static const QRegularExpression iso(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}([ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?)?$"));
    const QString text = value.toString().trimmed();
    if (!iso.match(text).hasMatch())
        return CellKind::Text;
    // The pattern looks at digits only and lets 2024-02-30 through, so validity is tested again
    // after parsing; an invalid date stays text.
    if (text.size() == 10) {
        const QDate date = db::parseIsoDate(text);
        serial = date.isValid() ? xlsx::toSerial(date) : 0;
        return date.isValid() ? CellKind::Date : CellKind::Text;
    }
    const QDateTime moment = db::parseIsoDateTime(text);
    serial = moment.isValid() ? xlsx::toSerial(moment) : 0;
    return moment.isValid() ? CellKind::DateTime : CellKind::Text;
}

QString dateFormat(CellKind kind)
{
    return kind == CellKind::Date ? QStringLiteral("dd/mm/yyyy")
                                  : QStringLiteral("dd/mm/yyyy hh:mm:ss");
}

// The short date format, with or without a time of day, and its unpadded form.
bool textToDateTime(const QString& text, QDateTime& value)
{
    const QString date = app::FormatSettings::current().shortDateFormat();
    // From dd/MM/yyyy this makes d/M/yyyy, which also accepts 5/3/2024.
    QString loose = date;
    loose.replace(QLatin1String("dd"), QLatin1String("d"))
        .replace(QLatin1String("MM"), QLatin1String("M"));
    const QString trimmed = text.trimmed();
    // Qt must match the whole text to a format, so the formats without a time cannot swallow a
    // text that has one. A date alone gives midnight.
    for (const QString& dayFormat : {date, loose}) {
        for (const QString& timeFormat :
             {QString(), QStringLiteral(" HH:mm:ss"), QStringLiteral(" HH:mm")}) {
            const QDateTime parsed = QDateTime::fromString(trimmed, dayFormat + timeFormat);
            if (parsed.isValid()) {
                value = parsed;
                return true;
            }
        }
    }
    return false;
}

// The error of a file not written, in the session's language; the cause's own text follows
// unless it already names the file.
app::Error notWritten(const QString& file, const std::exception& cause)
{
    const QString why = QString::fromUtf8(cause.what());
    // An xlsx::Error brings a separate detail text; for other exceptions the detail stays empty.
    const auto* written = dynamic_cast<const xlsx::Error*>(&cause);
    const QString detail = written ? written->detail() : QString();
    if (why.contains(file))
        return app::Error(why, detail);
    // Both values go into one arg call, so a "%2" inside the file name is not taken for a
    // placeholder.
    return app::Error(
        QCoreApplication::translate("ReportExporter", "O arquivo %1 não foi gravado: %2")
            .arg(file, why),
        detail);
}

} // namespace

ReportExporter::ReportExporter() : m_automation(&xlsx::automation::Application::create) {}

ReportExporter::~ReportExporter() = default;

// Used for the cells of exportarExcel and for the text cells of exportarExcel2. Null gives empty
// text, and booleans give the fixed words True and False, not translated ones.
QString ReportExporter::displayText(const QVariant& value)
{
    if (value.isNull())
        return {};
    const app::FormatSettings& format = app::FormatSettings::current();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return format.numberToText(value.toDouble());
    case QMetaType::QDate:
        return format.dateToText(value.toDate());
    case QMetaType::QDateTime:
        return format.dateTimeToText(value.toDateTime());
    case QMetaType::QTime:
        return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return value.toString();
    }
}

// Judges the text and not the type of its field, trying a number first, then a date, then plain
// text. A text field whose content reads as a number is therefore sent as a number.
QVariant ReportExporter::automationValue(const QString& text)
{
    double number = 0;
    if (app::FormatSettings::current().textToNumber(text, number))
        return number;
    QDateTime dateTime;
    if (textToDateTime(text, dateTime))
        return dateTime;
    return text;
}

bool ReportExporter::confirmOverwrite(const QString& caminho) const
{
    if (!QFileInfo::exists(caminho))
        return true;
    // An answer other than Yes counts as a refusal, and the callers then return without writing.
    return dialogs::service().message(MessageKind::Warning, overwriteQuestion(), Buttons::YesNo) ==
           dialogs::Answer::Yes;
}

void ReportExporter::exportarExcel(db::Query& Q_Registro, const QString& caminho,
                                   int NumeroTotalColunas, QWidget* cursorHolder)
{
    if (!confirmOverwrite(caminho))
        return;
    const int fieldCount = Q_Registro.fieldCount();
    // Checked before the spreadsheet application is created, so a wrong count does not start one.
    // Zero is allowed and stands for all the fields.
    if (NumeroTotalColunas < 0 || NumeroTotalColunas > fieldCount)
        throw app::Error(QStringLiteral("O número de colunas a exportar (%1) não está entre 0 e "
                                        "o número de campos (%2).")
                             .arg(NumeroTotalColunas)
                             .arg(fieldCount));
    const int columns = NumeroTotalColunas == 0 ? fieldCount : NumeroTotalColunas;

    std::unique_ptr<xlsx::automation::Application> excel = m_automation();
    // Workbooks count from 1, and item(1) below needs one to exist.
    if (excel->workbooks().count() == 0)
        excel->workbooks().add(xlsx::automation::xlWBATWorksheet);
    // An instance that came with workbooks open gets the data in the first one, saved below.
    xlsx::automation::Worksheet& sheet = excel->workbooks().item(1).worksheets().item(1);

    Q_Registro.first();
    {
        // The destructor gives the cursor back even when a cell raises an exception. The enclosing
        // block ends before the file is saved, so the wait cursor is gone by the time the success
        // message shows.
        struct WaitCursor
        {
            QWidget* holder;
            explicit WaitCursor(QWidget* widget) : holder(widget)
            {
                if (holder)
                    holder->setCursor(Qt::WaitCursor);
            }
            ~WaitCursor()
            {
                if (holder)
                    holder->unsetCursor();
            }
        } waitCursor(cursorHolder);

        // Row 1 of the sheet holds the titles, so record j goes to row j + 1. The titles are
        // written during the first record; a query without rows gets none.
        for (int j = 1; !Q_Registro.eof(); ++j, Q_Registro.next()) {
            for (int i = 1; i <= columns; ++i) {
                // Query fields count from 0, sheet columns from 1.
                const db::Field field = Q_Registro.field(i - 1);
                xlsx::automation::Column column = sheet.columns(i);
                if (j == 1) {
                    const QString name = field.name();
                    if (column.columnWidth() < name.size())
                        column.setColumnWidth(name.size() + 3);
                    sheet.cells(1, i).setValue(name);
                }
                const QString text = displayText(field.value());
                // Columns only grow, and with room to spare so that slightly longer values do not
                // widen them again: a value of 12 characters in a column of width 8 sets it to 22.
                if (!field.isNull() && column.columnWidth() < text.size())
                    column.setColumnWidth(text.size() + 10);
                sheet.cells(j + 1, i).setValue(automationValue(text));
            }
        }
    }
    excel->workbooks().item(1).saveAs(caminho);
    excel->quit();
    reportSuccess();
}

void ReportExporter::exportarExcel2(db::Query& Q_Registro, const QString& caminho)
{
    try {
        // m_xls is a member and is used again by the next export, so the sheet is cleared before
        // it is filled.
        m_xls.clearSheet(0);
        m_xls.setFileName(caminho);
        m_xls.addSheet();
        m_xls.setSheetName(0, QStringLiteral("Relatório"));

        Q_Registro.first();
        const int fieldCount = Q_Registro.fieldCount();
        std::vector<db::Field> fields;
        std::vector<CellKind> kinds;
        for (int i = 0; i < fieldCount; ++i) {
            // The fields are fetched once, yet the row loop reads their values after each next();
            // it relies on a db::Field following the query's current row.
            fields.push_back(Q_Registro.field(i));
            m_xls.writeText(0, 0, i, fields[i].name());
            kinds.push_back(cellKind(fields[i].type()));
        }
        const QString dateOnly = dateFormat(CellKind::Date);
        const QString dateAndTime = dateFormat(CellKind::DateTime);
        for (int row = 1; !Q_Registro.eof(); ++row, Q_Registro.next()) {
            for (int i = 0; i < fieldCount; ++i) {
                const QVariant value = fields[i].value();
                switch (kinds[i]) {
                case CellKind::Float:
                    // A null number is written as 0 and not as an empty cell; the integer and date
                    // cases do the same.
                    m_xls.writeNumber(0, row, i, value.isNull() ? 0.0 : value.toDouble());
                    break;
                case CellKind::Integer:
                    m_xls.writeInteger(0, row, i, value.isNull() ? 0 : value.toLongLong());
                    break;
                case CellKind::Date:
                case CellKind::DateTime: {
                    // The value's own type picks the conversion, while the column's kind picks the
                    // format.
                    const double serial = value.isNull() ? 0.0
                                          : value.typeId() == QMetaType::QDate
                                              ? xlsx::toSerial(value.toDate())
                                              : xlsx::toSerial(value.toDateTime());
                    m_xls.writeNumber(0, row, i, serial,
                                      kinds[i] == CellKind::Date ? dateOnly : dateAndTime);
                    break;
                }
                case CellKind::Text: {
                    double serial = 0;
                    // Decided for each cell, so a text column can hold real dates in some rows and
                    // plain text in others.
                    const CellKind written = isoDateKind(value, serial);
                    if (written == CellKind::Text)
                        m_xls.writeText(0, row, i, displayText(value));
                    else
                        m_xls.writeNumber(0, row, i, serial,
                                          written == CellKind::Date ? dateOnly : dateAndTime);
                    break;
                }
                }
            }
        }
        // Saving is part of the try block, so a failed save is handled like a failed cell.
        m_xls.save();
        if (m_unattended)
            return;

        const QString question = QStringLiteral("Exportação concluída! ") + QStringLiteral("\r\n") +
                                 QStringLiteral("Deseja visualizar a planilha?");
        if (dialogs::service().question(question, QStringLiteral(".:: Processo Concluído ::.")))
            abrirPlanilha(m_xls.fileName());
    } catch (const app::SilentAbort&) {
        // This handler stands before the one for std::exception, so that an abort reaches the
        // caller without a message or a changed error.
        m_xls.discard();
        throw;
    } catch (const std::exception& e) {
        m_xls.discard();
        // With nobody to read a message, the caller gets an error that names the file and the
        // cause.
        if (m_unattended)
            throw notWritten(caminho, e);
        dialogs::service().information(QStringLiteral(
            "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
            "OpenOffice."));
    } catch (...) {
        m_xls.discard();
        dialogs::service().information(QStringLiteral(
            "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
            "OpenOffice."));
    }
}

// Asks before overwriting only when attended; an unattended export goes straight on to writePdf.
void ReportExporter::exportarPdf(report::Report& ppRelatorio, const QString& caminho)
{
    if (!m_unattended && !confirmOverwrite(caminho))
        return;
    try {
        writePdf(ppRelatorio, caminho);
    } catch (const app::SilentAbort&) {
        throw;
    } catch (const std::exception& e) {
        // Attended, the original exception goes on unchanged; unattended, it is replaced by one
        // that names the file.
        if (!m_unattended)
            throw;
        throw notWritten(caminho, e);
    }
}

void ReportExporter::writePdf(report::Report& ppRelatorio, const QString& caminho)
{
    // Device type and dialog setting stay on the report after the export; only the output name is
    // set again at the end.
    ppRelatorio.setDeviceType(QStringLiteral("PDFFile"));
    ppRelatorio.setShowPrintDialog(false);
    // The engine writes under a temporary name; the report names caminho again afterwards.
    xlsx::ReplacementFile file(caminho);
    ppRelatorio.setOutputFileName(file.temporaryPath());
    // The destructor runs on every way out, including a print that fails. It is declared after
    // file and so destroyed before it, which takes the temporary name off the report before file
    // itself goes.
    struct RestoreName
    {
        report::Report& report;
        QString name;
        ~RestoreName() { report.setOutputFileName(name); }
    } restoreName{ppRelatorio, caminho};
    // A print that returns false leaves without a commit and without a success message.
    if (!ppRelatorio.print())
        return;
    // The commit is given a check for a complete PDF. It comes before the success message, so an
    // exception here keeps that message from showing.
    file.commit(&xlsx::ReplacementFile::isCompletePdf);
    // Unattended, the caller says so once all its files are in place.
    if (!m_unattended)
        reportSuccess();
}

void ReportExporter::abrirPlanilha(const QString& fileName)
{
    // The desktop's default program is tried only if the first call returns false, and the warning
    // appears only when both do.
    if (m_launcher.openInSpreadsheetProgram(fileName) ||
        m_launcher.openWithDesktopDefault(fileName))
        return;
    dialogs::service().message(
        MessageKind::Warning,
        QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.") +
            QStringLiteral("\r\n") +
            QStringLiteral("Verifique se algum destes softwares estão instalado!"),
        Buttons::Ok, QStringLiteral(".:: Advertência ::."));
}

} // namespace talus::framework
