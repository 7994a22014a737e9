/*
 * Answers small questions about the ERP session and keeps the rows that feed its multi-value
 * filters. A routine here typically makes a local query on the shared connection, loads a named
 * statement, binds its parameters and returns the result, so no query state survives between
 * calls. Filter values go through columnFor and clauseText, which choose the column and the text
 * form before InsereClausulaIn stores them. Database errors pass to the caller, except in
 * LogotipoEmpresa, which turns them into a null image.
 */
#include "session/U_Funcoes.h"

#include "platform/app/Error.h"
#include "platform/app/FormatSettings.h"
#include "session/Statements.h"

#include <QCoreApplication>

namespace talus::session {

namespace {
constexpr QLatin1String kAlias("Data_Base");
constexpr QLatin1String kAliasLower("data_base");

// The order matters: InsereClausulaIn uses Numero, Data and Caracter as indexes 0, 1 and 2 into
// its statement names. Invalid stays last, outside that array.
enum class ClauseColumn
{
    Numero,
    Data,
    Caracter,
    Invalid
};

// Chooses by the variant's stored type, not by its content: the text "12" goes to Caracter and the
// int 12 to Numero. Types not listed, such as 64-bit integers and booleans, are Invalid, and so is
// a null of a listed type.
ClauseColumn columnFor(const QVariant& value)
{
    if (value.isNull())
        return ClauseColumn::Invalid;
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        return ClauseColumn::Numero;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return ClauseColumn::Data;
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return ClauseColumn::Caracter;
    default:
        return ClauseColumn::Invalid;
    }
}

QString clauseText(const QVariant& value, ClauseColumn column)
{
    // Numbers and dates become text in the current format settings, because InsereClausulaIn binds
    // its value as a string for all three columns.
    const app::FormatSettings& format = app::FormatSettings::current();
    switch (column) {
    case ClauseColumn::Numero:
        return format.numberToText(value.toDouble());
    case ClauseColumn::Data:
        if (value.typeId() == QMetaType::QDate)
            return format.dateToText(value.toDate());
        return format.dateTimeToText(value.toDateTime());
    case ClauseColumn::Caracter:
        return value.toString();
    case ClauseColumn::Invalid:
        break;
    }
    return {};
}

// Only a to z become capitals; accented letters keep their case.
QString upperAscii(QString text)
{
    for (QChar& c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return text;
}
} // namespace

QString NomeEmpresa(double Codigo)
{
    if (Codigo <= 0)
        return QStringLiteral("<Todas>");
    db::Query query(kAlias);
    Statements::load(query, QStringLiteral("NomeEmpresa"));
    query.paramByName(QStringLiteral("empresa")).setAsFloat(Codigo);
    query.open();
    if (query.isEmpty())
        return {};
    return upperAscii(query.fieldByName(QStringLiteral("NOME")).asString());
}

std::unique_ptr<QImage> LogotipoEmpresa()
{
    // No row, a null column, bytes that are not a readable image and a thrown error all end as a
    // null pointer, so callers have one case to check.
    try {
        db::Query query(kAlias);
        Statements::load(query, QStringLiteral("LogotipoEmpresa"));
        query.open();
        if (query.isEmpty() || query.fieldByName(QStringLiteral("LOGOTIPO")).isNull())
            return nullptr;
        auto image = std::make_unique<QImage>();
        if (!image->loadFromData(
                query.fieldByName(QStringLiteral("LOGOTIPO")).value().toByteArray()))
            return nullptr;
        return image;
    } catch (const std::exception&) {
        // A logo is decoration: a report without it beats a report that fails.
        return nullptr;
    }
}

QString UsuarioBanco()
{
    db::Query query(kAlias);
    Statements::load(query, QStringLiteral("UsuarioBanco"));
    query.open();
    return query.fieldByName(QStringLiteral("USER")).asString();
}

QVariant BuscaValor(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                    const QString& Condicao, const QVariant& Valor)
{
    db::Query query(kAliasLower);
    query.sql().clear();
    // Names cannot be bound as parameters, so they are joined into the text; only Valor is bound,
    // as a string. The condition is a separate entry without a leading space: glued to the first,
    // it would read ":1AND (".
    query.sql().append(QStringLiteral("SELECT ") + Campo + QStringLiteral(" FROM ") + Tabela +
                       QStringLiteral(" WHERE ") + CampoChave + QStringLiteral(" = :1"));
    if (!Condicao.isEmpty())
        query.sql().append(QStringLiteral("AND (") + Condicao + u')');
    query.paramByName(QStringLiteral("1")).setAsString(Valor.toString());
    query.open();
    if (query.isEmpty() || query.field(0).isNull())
        return {};
    return query.field(0).value();
}

QVariant EmpresaAtual()
{
    db::Query query(kAlias);
    Statements::load(query, QStringLiteral("EmpresaAtual"));
    query.open();
    // The cast fixes the variant's type as Int, which columnFor accepts as a number; a 64-bit
    // variant would be refused there.
    return QVariant(qint32(query.fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

QDateTime DataHoraServidor()
{
    db::Query query(kAlias);
    Statements::load(query, QStringLiteral("DataHoraServidor"));
    query.open();
    return query.fieldByName(QStringLiteral("Data")).asDateTime();
}

void ApagaClausulaIn(qint32 Chave)
{
    db::Query query(kAlias);
    Statements::load(query, QStringLiteral("ApagaClausulaIn"));
    query.paramByName(QStringLiteral("Chave")).setAsInteger(Chave);
    query.execSQL();
}

void InsereClausulaIn(qint32 Chave, const QVariant& Dado)
{
    static const QString kStatements[] = {QStringLiteral("InsereClausulaIn_Numero"),
                                          QStringLiteral("InsereClausulaIn_Data"),
                                          QStringLiteral("InsereClausulaIn_Caracter")};
    const ClauseColumn column = columnFor(Dado);
    // Checked before a query exists, so a refused value never reaches the database and Invalid
    // never indexes kStatements.
    if (column == ClauseColumn::Invalid)
        throw app::Error(QCoreApplication::translate("U_Funcoes", "Tipo de dado inválido!"));
    db::Query query(kAlias);
    Statements::load(query, kStatements[int(column)]);
    query.paramByName(QStringLiteral("CHAVE")).setAsInteger(Chave);
    query.paramByName(QStringLiteral("DADOS")).setAsString(clauseText(Dado, column));
    query.execSQL();
}

QString LeParametrosSessao()
{
    static const QString kMarker = QStringLiteral("*BDE*");
    db::Query query(kAliasLower);
    Statements::load(query, QStringLiteral("LeParametrosSessao"));
    query.open();
    QString lines;
    for (query.first(); !query.eof(); query.next()) {
        QString name = query.fieldByName(QStringLiteral("name")).asString();
        // The marker is cut out wherever it stands: a row named "*BDE*LANG" with value "2" becomes
        // "LANG=2" and CR LF.
        name.remove(kMarker, Qt::CaseSensitive);
        lines += name + u'=' + query.fieldByName(QStringLiteral("c_value")).asString() +
                 QStringLiteral("\r\n");
    }
    query.close();
    // Deleted only after the rows are copied into lines; if reading throws, this is not reached
    // and they stay.
    Statements::load(query, QStringLiteral("ApagaParametrosSessao"));
    query.execSQL();
    return lines;
}

} // namespace talus::session
