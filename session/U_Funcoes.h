#pragma once

#include <QDateTime>
#include <QImage>
#include <QString>
#include <QVariant>

#include <memory>

namespace talus::session {

// Short, fixed conversations with the ERP database. Each routine runs its own temporary
// query on "Data_Base" and frees it before returning, errors included.

// Company name in capitals (a to z only); "<Todas>" for 0 or less; empty when unknown.
QString NomeEmpresa(double Codigo);
// The current company's logo, or null when it has none or anything fails.
std::unique_ptr<QImage> LogotipoEmpresa();
// The connected database user.
QString UsuarioBanco();
// One column of the row whose key column equals Valor; Null without a row or for a null column.
// Tabela, Campo, CampoChave and Condicao are fixed texts of the calling code, never user input.
QVariant BuscaValor(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                    const QString& Condicao, const QVariant& Valor);
// The session's current company as a 32-bit integer (0 when none).
QVariant EmpresaAtual();
// The database server's local date and time.
QDateTime DataHoraServidor();
// Deletes the rows of one key of the session's multi-value table.
void ApagaClausulaIn(qint32 Chave);
// Inserts one value under a key; the column follows the value's type.
void InsereClausulaIn(qint32 Chave, const QVariant& Dado);
// Reads and consumes the session parameter rows the host wrote: "key=value" lines, each
// followed by CR LF, in position order.
QString LeParametrosSessao();

} // namespace talus::session
