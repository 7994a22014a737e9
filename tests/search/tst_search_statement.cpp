/*
 * Pins down the text that turns a typed search and a clicked column title into SQL, and the rules
 * for the grid that shows the result. A slot whose name ends in _data fills a table of rows, and
 * Qt Test runs the slot of the same name once per row, where QFETCH reads the values back by
 * column name. The class holds no fields, so the slots do not depend on one another. The injection
 * test ties the pieces together: it composes statements through searchStatement, reduces them with
 * skeleton to compare shapes, and then runs one on the fixture's database.
 */
#include "SearchFixture.h"

#include "platform/db/Query.h"
#include "search/OrdenarPorColuna.h"
#include "search/ParametrosPesquisa.h"
#include "search/SearchStatement.h"

#include <QTest>

using namespace talus;
using namespace Qt::StringLiterals;
using namespace talus::search;

namespace {

// The statement with every string literal and quoted identifier replaced by a placeholder:
// what is left is the shape that user input must never change.
QString skeleton(const QString& sql)
{
    QString result;
    // The loop header has no increment because both branches move i themselves: past a whole
    // quoted part, or by one character.
    for (qsizetype i = 0; i < sql.size();) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < sql.size()) {
                // A doubled delimiter is an escaped quote inside the text, so it has to be tested
                // before the closing quote. For 'x''y' the scan steps over the pair and yields one
                // '?'; the other way round it would yield two.
                if (sql.at(j) == c && j + 1 < sql.size() && sql.at(j + 1) == c) {
                    j += 2;
                } else if (sql.at(j) == c) {
                    break;
                } else {
                    ++j;
                }
            }
            // j reaches the end only when no closing quote was found. The fixed text returned then
            // differs from the shape of a well-formed statement, so a quote that breaks out shows
            // up in the comparison.
            if (j >= sql.size())
                return QStringLiteral("<unterminated>");
            // Literals and identifiers get different placeholders, so a value that turned into a
            // column name, or the reverse, would still change the shape.
            result += c == u'\'' ? QStringLiteral("'?'") : QStringLiteral("\"?\"");
            i = j + 1;
        } else {
            result += c;
            ++i;
        }
    }
    return result;
}

// Composes a statement the way a search followed by a title click does. The list is edited in
// place: wrapStatement lays down the marker lines first, since the two replace calls work relative
// to them. The column goes into both the WHERE and the ORDER BY line, so a strange column name is
// exercised in both places.
QStringList searchStatement(const QString& column, const QString& operador, const QString& word,
                            CaseMode mode)
{
    QStringList lines = wrapStatement(QStringLiteral("select codigo, nome from cliente"));
    replaceWhere(lines, whereLine(column, operador, word, mode));
    replaceOrder(lines, column);
    return lines;
}

// The first three words build LIKE patterns that start with, end with or contain the typed word;
// the six signs compare the column with the whole value.
QStringList allOperators()
{
    return {QStringLiteral("Iniciado"), QStringLiteral("Finalizado"), QStringLiteral("Contendo"),
            QStringLiteral("="),        QStringLiteral("<"),          QStringLiteral("<="),
            QStringLiteral(">"),        QStringLiteral(">="),         QStringLiteral("<>")};
}

} // namespace

// The statement layout, the predicate, the sorts and the multi-selection rules as plain
// functions, and proof that typed words and column names stay data.
class TestSearchStatement : public QObject
{
    Q_OBJECT
private slots:
    // Expected texts end in a blank, and QCOMPARE checks the whole string, so that blank is part
    // of the contract.
    void predicate_data()
    {
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("expected");
        QTest::newRow("contains") << "Contendo"
                                  << "abc"
                                  << "LIKE '%abc%' ";
        // The percent signs are put around the word without looking at its length, so an empty
        // word gives %% and matches text of whatever length.
        QTest::newRow("contains, empty word: two percent signs") << "Contendo"
                                                                 << ""
                                                                 << "LIKE '%%' ";
        QTest::newRow("starts") << "Iniciado"
                                << "abc"
                                << "LIKE 'abc%' ";
        QTest::newRow("ends") << "Finalizado"
                              << "abc"
                              << "LIKE '%abc' ";
        // Trimming comes before the percent sign is added. Otherwise the pattern would be '  abc
        // %' and would miss values that start with abc.
        QTest::newRow("blanks trimmed") << "Iniciado"
                                        << "  abc  "
                                        << "LIKE 'abc%' ";
        QTest::newRow("quote doubled") << "Contendo"
                                       << "O'Brien"
                                       << "LIKE '%O''Brien%' ";
        // The % typed by the user stays and the operator adds its own, hence two at the end. The
        // underscore likewise still stands for one arbitrary character.
        QTest::newRow("wildcards keep their meaning") << "Iniciado"
                                                      << "a_b%"
                                                      << "LIKE 'a_b%%' ";
        // C++ escapes halve when read: the typed word holds one backslash and the expected pattern
        // holds two. The next row shows that the doubling belongs to LIKE patterns, as the =
        // comparison keeps the single backslash.
        QTest::newRow("backslash doubled: searched as typed") << "Contendo"
                                                              << "C:\\Dados"
                                                              << "LIKE '%C:\\\\Dados%' ";
        QTest::newRow("backslash kept by a comparison") << "="
                                                        << "C:\\Dados"
                                                        << "= 'C:\\Dados' ";
        QTest::newRow("accented word as typed") << "Finalizado"
                                                << "Comércio"
                                                << "LIKE '%Comércio' ";
        // Numbers are quoted like text; the predicate knows nothing of the column's type.
        QTest::newRow("equal") << "="
                               << "10"
                               << "= '10' ";
        QTest::newRow("less or equal") << "<="
                                       << " 2026-01-05 "
                                       << "<= '2026-01-05' ";
        QTest::newRow("different") << "<>"
                                   << "x'y"
                                   << "<> 'x''y' ";
    }

    void predicate()
    {
        QFETCH(QString, operador);
        QFETCH(QString, valor);
        QFETCH(QString, expected);
        QCOMPARE(Predicado(operador, valor), expected);
    }

    // The mode travels as an int and is cast back in the test. The column name keeps its own case
    // inside the quotes while the word is folded to match the function around it: aBç becomes ABÇ
    // or abç, so the folding must cover accented letters too.
    void whereLineByCaseMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("upper") << int(CaseMode::Upper)
                               << "WHERE Upper(\"Raz\u00e3o\") LIKE 'AB\u00c7%' ";
        QTest::newRow("lower") << int(CaseMode::Lower)
                               << "WHERE Lower(\"Raz\u00e3o\") LIKE 'ab\u00e7%' ";
        // With an exact search neither side is folded, so no function is wrapped around the
        // column.
        QTest::newRow("exact") << int(CaseMode::Exact) << "WHERE \"Raz\u00e3o\" LIKE 'aB\u00e7%' ";
    }

    void whereLineByCaseMode()
    {
        QFETCH(int, mode);
        QFETCH(QString, expected);
        QCOMPARE(whereLine(QStringLiteral("Raz\u00e3o"), QStringLiteral("Iniciado"),
                           QStringLiteral("aB\u00e7"), CaseMode(mode)),
                 expected);
    }

    void layoutOfTheWrapper()
    {
        // The line break is deliberate: the caller's statement must stay one list entry, so that
        // the positions of the markers do not depend on how many lines it has.
        const QString sql = QStringLiteral("select a,\n b from t");
        QCOMPARE(wrapStatement(sql),
                 (QStringList{u"SELECT * FROM ("_s, sql, u") T"_s, u"/* Clausula WHERE */"_s,
                              u"/* Clausula ORDER BY */"_s}));
        // An initial order column is trimmed, quoted and added after the ORDER BY marker, which
        // makes it the last entry.
        QCOMPARE(wrapStatement(sql, QStringLiteral("  Descri\u00e7\u00e3o ")).last(),
                 QStringLiteral("ORDER BY \"Descri\u00e7\u00e3o\""));
        // The report variant differs in its first and third lines, down to the blanks: T.* is
        // followed by two, and the closing line ends in one.
        QCOMPARE(reportStatement(sql),
                 (QStringList{u"SELECT T.*  FROM ("_s, sql, u") T "_s, u"/* Clausula WHERE */"_s,
                              u"/* Clausula ORDER BY */"_s}));
    }

    // A search rewrites only what lies between the markers, a title click only what follows
    // the ORDER BY marker, in any order and any number of times.
    void searchAndSortKeepEachOther()
    {
        // Starts with six lines, the last one sorting by a. The first replaceWhere adds a seventh,
        // and from then on calls swap a line instead of adding one.
        QStringList lines = wrapStatement(QStringLiteral("select a from t"), QStringLiteral("a"));
        replaceWhere(lines, QStringLiteral("WHERE x1"));
        replaceOrder(lines, QStringLiteral("b"));
        replaceWhere(lines, QStringLiteral("WHERE x2"));
        replaceOrder(lines, QStringLiteral("c"));
        // Sorting by c twice in a row must replace the line with an equal one, not stack a second
        // ORDER BY.
        replaceOrder(lines, QStringLiteral("c"));
        replaceWhere(lines, QStringLiteral("WHERE x3"));
        QCOMPARE(lines, (QStringList{u"SELECT * FROM ("_s, u"select a from t"_s, u") T"_s,
                                     u"/* Clausula WHERE */"_s, u"WHERE x3"_s,
                                     u"/* Clausula ORDER BY */"_s, u"ORDER BY \"c\""_s}));
    }

    // A searched word that holds a marker's text is inside a literal and is no marker.
    void markerTextInTheWordIsNoMarker()
    {
        QStringList lines = wrapStatement(QStringLiteral("select a from t"));
        // The word carries both markers, so a lookup that accepted a marker anywhere inside a line
        // would stop at the WHERE line itself.
        const QString word = QStringLiteral("/* Clausula WHERE */ /* Clausula ORDER BY */");
        replaceWhere(lines,
                     whereLine(QStringLiteral("a"), QStringLiteral("="), word, CaseMode::Exact));
        replaceOrder(lines, QStringLiteral("a"));
        // The second search is the one that matters: by now the list already contains the marker
        // text inside the literal, and the right lines still have to be found.
        replaceWhere(lines,
                     whereLine(QStringLiteral("a"), QStringLiteral("="), word, CaseMode::Exact));
        // Seven entries are the opening line, the statement, the closing line, the WHERE marker,
        // the condition at index 4, the ORDER BY marker and the sort at index 6.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.at(4), QStringLiteral("WHERE \"a\" = '") + word + QStringLiteral("' "));
        QCOMPARE(lines.at(6), QStringLiteral("ORDER BY \"a\""));
    }

    // reorderedStatement is given only a text and a field, so the current direction has to be read
    // from the statement, which is what the trailing ORDER ASC or ORDER DESC comment is for.
    // Blanks and line breaks in the results are compared exactly.
    void reorder_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no where, no order")
            << "select a, b from t\n"
            << "a"
            << "select a, b from t\n order by \"a\" ASC /* ORDER ASC */";
        // The condition is put back after a blank and loses its final line break, while
        // :WordSearch must come through unaltered because the caller still binds it by that name.
        QTest::newRow("where kept, parameters untouched")
            << "select a from t\nwhere upper(a) like :WordSearch\n"
            << "a"
            << "select a from t\n where upper(a) like :WordSearch order by \"a\" ASC /* ORDER ASC "
               "*/";
        // Three blanks before where are expected: the two already in the text and one added with
        // the condition. The same field with an ascending comment flips to DESC.
        QTest::newRow("second click descends")
            << "select a from t  where x = 1 order by \"a\" ASC /* ORDER ASC */\n"
            << "a"
            << "select a from t   where x = 1 order by \"a\" DESC /* ORDER DESC */";
        QTest::newRow("third click ascends again")
            << "select a from t order by \"a\" DESC /* ORDER DESC */\n"
            << "a"
            << "select a from t  order by \"a\" ASC /* ORDER ASC */";
        QTest::newRow("another column ascends")
            << "select a from t order by \"a\" ASC /* ORDER ASC */\n"
            << "b"
            << "select a from t  order by \"b\" ASC /* ORDER ASC */";
        // An order by the same quoted column without a direction comment is removed and not
        // replaced, so this click leaves the statement unsorted.
        QTest::newRow("order exactly the quoted column is dropped")
            << "select a from t\norder by \"a\"\n"
            << "a"
            << "select a from t\n";
        // The caller's DESC has no direction comment and belongs to another order, so it does not
        // count and the new sort starts ascending. The keyword WHERE comes back in lower case.
        QTest::newRow("caller's own order replaced")
            << "SELECT a FROM t WHERE a > 0 ORDER BY 1 DESC\n"
            << "a"
            << "SELECT a FROM t  where a > 0 order by \"a\" ASC /* ORDER ASC */";
        QTest::newRow("quote in the column name doubled")
            << "select 1 as \"a\"\"b\"\n"
            << "a\"b"
            << "select 1 as \"a\"\"b\"\n order by \"a\"\"b\" ASC /* ORDER ASC */";
    }

    void reorder()
    {
        QFETCH(QString, text);
        QFETCH(QString, field);
        QFETCH(QString, expected);
        QCOMPARE(reorderedStatement(text, field), expected);
    }

    // A name given by the caller is returned in capitals without regard to the statement. With no
    // name given, the text of the statement decides between ATIVO and an empty name.
    void activeField_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("given wins") << "situacao"
                                    << "select ativo from t"
                                    << "SITUACAO";
        QTest::newRow("column") << ""
                                << "select codigo, Ativo from t"
                                << "ATIVO";
        // The match is on the bare letters and ignores word borders: inativos contains ativo, so
        // the answer is ATIVO.
        QTest::newRow("inside a word") << ""
                                       << "select codigo from inativos"
                                       << "ATIVO";
        QTest::newRow("none") << ""
                              << "select codigo from t"
                              << "";
    }

    void activeField()
    {
        QFETCH(QString, given);
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        QCOMPARE(activeFieldName(given, sql), expected);
    }

    // A binding has eleven slots: 0 for the selection mark, 1 to 9 for data columns and 10 for the
    // active flag. The number in a slot is the index of the column in names, and -1 leaves the
    // slot unbound.
    void gridPlan_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("multi");
        QTest::addColumn<QList<int>>("binding");
        QTest::addColumn<QStringList>("search");
        QTest::addColumn<bool>("bestFit");
        // ATIVO stands at index 4 in names but goes to slot 10, not to the next data slot, and is
        // left out of the searchable columns. SEL takes slot 0 and is not searchable either.
        QTest::newRow("multi, three data columns and the flag")
            << QStringList{u"SEL"_s, u"CODIGO"_s, u"NOME"_s, u"CIDADE"_s, u"ATIVO"_s} << true
            << QList<int>{0, 1, 2, 3, -1, -1, -1, -1, -1, -1, 4}
            << QStringList{u"CODIGO"_s, u"NOME"_s, u"CIDADE"_s} << true;
        QTest::newRow("multi, two data columns share the width")
            << QStringList{u"SEL"_s, u"CODIGO"_s, u"NOME"_s} << true
            << QList<int>{0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1}
            << QStringList{u"CODIGO"_s, u"NOME"_s} << false;
        // The flag does not count towards the width rule. The rows agree on best fit from four
        // columns up, SEL included: SEL plus three is true, SEL plus two is false, and three plain
        // columns are false.
        QTest::newRow("single, three columns share the width")
            << QStringList{u"CODIGO"_s, u"NOME"_s, u"CIDADE"_s, u"ATIVO"_s} << false
            << QList<int>{-1, 0, 1, 2, -1, -1, -1, -1, -1, -1, 3}
            << QStringList{u"CODIGO"_s, u"NOME"_s, u"CIDADE"_s} << false;
        QTest::newRow("single, four columns best fit")
            << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s} << false
            << QList<int>{-1, 0, 1, 2, 3, -1, -1, -1, -1, -1, -1}
            << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s} << true;
        // Without multi-selection the name SEL has no special meaning, so the column takes slot 1
        // and can be searched.
        QTest::newRow("single: SEL is a data column")
            << QStringList{u"SEL"_s, u"B"_s} << false
            << QList<int>{-1, 0, 1, -1, -1, -1, -1, -1, -1, -1, -1} << QStringList{u"SEL"_s, u"B"_s}
            << false;
        QTest::newRow("nine data columns")
            << QStringList{u"SEL"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s,    u"5"_s,
                           u"6"_s,   u"7"_s, u"8"_s, u"9"_s, u"ATIVO"_s}
            << true << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}
            << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s}
            << true;
    }

    void gridPlan()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, multi);
        QFETCH(QList<int>, binding);
        QFETCH(QStringList, search);
        QFETCH(bool, bestFit);
        const SelectionGridPlan plan = planSelectionGrid(names, QStringLiteral("ATIVO"), multi);
        QCOMPARE(plan.binding(), binding);
        QCOMPARE(plan.searchColumns, search);
        QCOMPARE(plan.bestFit, bestFit);
    }

    // Slots 1 to 9 are full after nine data columns, so a tenth has nowhere to go and must raise
    // an error instead of being dropped.
    void tenDataColumnsAreAnError()
    {
        const QStringList names{u"SEL"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s,
                                u"6"_s,   u"7"_s, u"8"_s, u"9"_s, u"10"_s};
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 planSelectionGrid(names, QStringLiteral("ATIVO"), true));
    }

    // The line begins with AND, so it has to follow an existing condition. With both choices on
    // there is nothing to exclude, and the result is empty.
    void activeCondition()
    {
        QCOMPARE(activeConditionLine(QStringLiteral("ativo"), true, false),
                 QStringLiteral(" AND \"ativo\" = 1 "));
        QCOMPARE(activeConditionLine(QStringLiteral("ativo"), false, true),
                 QStringLiteral(" AND \"ativo\" = 0 "));
        QCOMPARE(activeConditionLine(QStringLiteral("ativo"), true, true), QString());
    }

    void colours_data()
    {
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("filterShown");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        const QColor blue(10, 36, 106);
        // The flag is 0 and the filter is shown, which alone would give red text; the current
        // row's white on blue takes precedence.
        QTest::newRow("current row") << true << true << "0" << QColor(Qt::white) << blue;
        QTest::newRow("active row")
            << false << true << "1" << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("inactive row")
            << false << true << "0" << QColor(Qt::red) << QColor(Qt::white);
        QTest::newRow("no flag counts as inactive")
            << false << true << "" << QColor(Qt::red) << QColor(Qt::white);
        // With the filter hidden the flag is ignored, so the same 0 that gives red above stays
        // black here.
        QTest::newRow("filter hidden: never red")
            << false << false << "0" << QColor(Qt::black) << QColor(Qt::white);
    }

    void colours()
    {
        QFETCH(bool, current);
        QFETCH(bool, filterShown);
        QFETCH(QString, flag);
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        const CellColours colours = cellColours(current, filterShown, flag);
        QCOMPARE(colours.text, text);
        QCOMPARE(colours.background, background);
    }

    // The fields checked below are first set to values that differ from their defaults, so one
    // that reset forgot would show.
    void parametersReset()
    {
        TParametrosPesquisa params;
        params.Sql = QStringLiteral("select 1");
        params.ResultField = 4;
        params.DefaultField = 1;
        params.DefaultOperator = 9;
        params.nomeCampoAtivo = QStringLiteral("X");
        params.Style = pgSingle;
        params.utilizaMultiplasSelecao = true;
        params.reset();
        QCOMPARE(params.Sql, QString());
        QCOMPARE(params.ResultField.toInt(), 1);
        QCOMPARE(params.DefaultField.toInt(), 2);
        QCOMPARE(params.DefaultOperator.toInt(), 3);
        QCOMPARE(params.nomeCampoAtivo, QString());
        QCOMPARE(params.Style, pgWordSearch);
        QCOMPARE(params.utilizaMultiplasSelecao, false);
    }

    // No typed word and no column name changes the shape of the statement; run on the
    // database, the word is searched as text and the table is left alone.
    void injection_data()
    {
        // rows is the number of customers that a Contendo search for the word should find in the
        // fixture's table. Zero means the word was looked up as plain text and matched no name.
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("rows");
        const QString nome = QStringLiteral("nome");
        // If the quote were not doubled, the literal would end after x and the added condition
        // would hold for each row, so the count would not be 0.
        QTest::newRow("or always true") << nome << "x' OR '1'='1" << 0;
        QTest::newRow("drop table") << nome << "%'; DROP TABLE cliente; --" << 0;
        QTest::newRow("comment out the rest") << nome << "a' --" << 0;
        QTest::newRow("block comment") << nome << "a' /* " << 0;
        QTest::newRow("end of comment") << nome << "*/ x" << 0;
        // A colon name or a question mark inside a literal must not be taken for a parameter, or
        // the query would ask for a value that nobody sets.
        QTest::newRow("named parameter") << nome << ":WordSearch" << 0;
        QTest::newRow("positional parameter") << nome << "?" << 0;
        QTest::newRow("marker text") << nome << "/* Clausula ORDER BY */" << 0;
        // Here both rules meet: the backslash is doubled for LIKE and the quote is doubled for the
        // literal, so the quote cannot end it.
        QTest::newRow("backslash quote") << nome << "\\' OR 1=1 --" << 0;
        // The doubled quote is read back as one by the database, so the name with the apostrophe
        // is found.
        QTest::newRow("quote searched as typed") << nome << "O'Brien" << 1;
        QTest::newRow("double quote in the column name") << "no\"me"
                                                         << "x\" OR \"1\"=\"1" << 0;
        QTest::newRow("column name closing the call") << "nome\") OR 1=1 --"
                                                      << "a" << 5;
        QTest::newRow("single quote in the column name") << "no'me) OR '1'='1' --"
                                                         << "beta" << 1;
    }

    void injection()
    {
        QFETCH(QString, column);
        QFETCH(QString, word);
        QFETCH(int, rows);
        // The same operator and case mode with a harmless word and column give the shape.
        for (const QString& op : allOperators()) {
            // Nine operators and three case modes give 27 comparisons for each data row.
            for (const CaseMode mode : {CaseMode::Upper, CaseMode::Lower, CaseMode::Exact}) {
                const QString sql = searchStatement(column, op, word, mode).join(u'\n');
                // The harmless twin shares operator and mode, so keywords and functions agree and
                // a difference in shape can come only from the word or the column.
                const QString plain =
                    searchStatement(QStringLiteral("c"), op, QStringLiteral("w"), mode).join(u'\n');
                QCOMPARE(skeleton(sql), skeleton(plain));
            }
        }

        // Against the database: a column of that very name, the word searched as text. Qt's
        // SQLite driver reports column names without their double quotes, so such a name
        // cannot come back from a query there.
        if (column.contains(u'"'))
            return;
        // Declared before the query, so it is destroyed after it. The table text is taken before
        // the search and compared again at the end to show that no row changed.
        SearchFixture fixture;
        const QString before = fixture.tableText();
        db::Query query;
        // nome is given the unusual name as an alias inside the wrapped statement, so the outer
        // WHERE and ORDER BY refer to a column that really exists.
        QStringList lines =
            wrapStatement(QStringLiteral("select codigo, nome as ") + quoteIdentifier(column) +
                          QStringLiteral(" from cliente"));
        replaceWhere(lines, whereLine(column, QStringLiteral("Contendo"), word, CaseMode::Upper));
        replaceOrder(lines, column);
        query.sql() = lines;
        query.open();
        QCOMPARE(query.recordCount(), rows);
        // Field 0 is codigo; field 1 has to come back under exactly the name that was quoted.
        QCOMPARE(query.fieldName(1), column);
        QCOMPARE(fixture.tableText(), before);
    }
};

// The test class is defined in a .cpp file, so the moc output for Q_OBJECT has to be included
// here, after the class.
QTEST_MAIN(TestSearchStatement)
#include "tst_search_statement.moc"
