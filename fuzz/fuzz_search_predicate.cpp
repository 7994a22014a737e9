// The search dialogs' predicate builder: any operator, word and column give a statement line
// in which the word stays one string literal and the column one identifier.
#include "FuzzInput.h"

#include "search/SearchStatement.h"

#include <cstdlib>

namespace {
// The text between the outer quotes, inner doubled quotes undone; aborts when the literal is
// not closed exactly at its end.
QString unquoted(const QString& literal, QChar quote)
{
    if (literal.size() < 2 || literal.front() != quote || literal.back() != quote)
        std::abort();
    QString inner = literal.mid(1, literal.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        if (inner[i] == quote) {
            if (i + 1 >= inner.size() || inner[i + 1] != quote)
                std::abort(); // a lone quote would end the literal early
            inner.remove(i, 1);
        }
    }
    return inner;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QStringList parts = text.split(u'\n');
    const QString column = parts.value(0);
    const QString operador = parts.value(1);
    const QString word = parts.value(2);
    if (unquoted(talus::search::stringLiteral(word), u'\'') != word)
        std::abort();
    if (unquoted(talus::search::quoteIdentifier(column), u'"') != column)
        std::abort();
    (void)talus::search::Predicado(operador, word);
    (void)talus::search::whereLine(column, operador, word, talus::search::CaseMode::Upper);
    return 0;
}
