/*
 * Sets the sort order of an SQL statement held as a list of lines, using marker comments to find
 * the part to replace.
 */
#include "framework/OrderByClause.h"

namespace talus::framework {

QString whereMarker()
{
    return QStringLiteral("/* Clausula WHERE */");
}

QString orderByMarker()
{
    return QStringLiteral("/* Clausula ORDER BY */");
}

QString quotedIdentifier(const QString& name)
{
    QString quoted = name;
    // The name a"b comes out as "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

void applyOrderBy(QStringList& lines, const QString& fieldName)
{
    const QString marker = orderByMarker();
    qsizetype markerLine = -1;
    // Searched from the end, so the last marker counts.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).contains(marker)) {
            markerLine = i;
            break;
        }
    }
    if (markerLine >= 0)
        lines.erase(lines.begin() + markerLine, lines.end());
    else
        lines.append(whereMarker());
    // The marker is written again with each order, so the next call finds where to cut.
    lines.append(marker);
    lines.append(QStringLiteral("ORDER BY ") + quotedIdentifier(fieldName));
}

} // namespace talus::framework
