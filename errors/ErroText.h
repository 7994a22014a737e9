#pragma once

#include <QString>
#include <QStringList>

#include <exception>

namespace talus::errors {

// The message text of an exception, as the action that failed raised it.
QString messageOf(const std::exception& error);

// Every line break (CR LF, LF CR, a lone CR or LF) as one CR LF.
QString adjustLineBreaks(const QString& text);

// The clipboard text of "Copiar informações técnicas": a header, the shown message, an empty
// line, a second header and the raw message, each line ended by CR LF.
QString technicalInformation(const QString& shownMessage, const QString& technicalMessage);

// Masks connection secrets in a message: the values of password-like keys ("PASSWORD=x",
// "senha: x"), the password of a URL's user information, the secret after IDENTIFIED BY and
// in "connect user/secret@", and every occurrence of a known secret (four characters or more).
QString scrubCredentials(const QString& text, const QStringList& knownSecrets = {});

} // namespace talus::errors
