#pragma once

#include "platform/db/Query.h"

#include <QStringList>

#include <cmath>

// Rows of the report statements as short lines, so a case lists what it expects in order.
// An amount prints with two decimals when it is exactly that double, else in full, so a sum
// that is off in its last bits shows.
inline QString amountText(const QVariant& value)
{
    const double amount = value.toDouble();
    const QString cents = QString::number(amount, 'f', 2);
    return cents.toDouble() == amount ? cents : QString::number(amount, 'g', 17);
}

inline QString dayColumnsText(talus::db::Query& query)
{
    QString text;
    for (int k = 1; k <= 15; ++k) {
        const talus::db::Field field = query.fieldByName(QStringLiteral("data_%1").arg(k));
        if (!field.isNull())
            text += QStringLiteral(" d%1=%2").arg(k).arg(amountText(field.value()));
    }
    return text + QStringLiteral(" = ") +
           amountText(query.fieldByName(QStringLiteral("total")).value());
}

// "q0 Entradas/Recebimentos 10/101 d3=1000.00 = 1000.00"
inline QStringList reportLines(talus::db::Query& query)
{
    QStringList lines;
    for (query.first(); !query.eof(); query.next()) {
        lines.append(QStringLiteral("q%1 %2/%3 %4/%5")
                         .arg(query.fieldByName(QStringLiteral("quinzena")).asString(),
                              query.fieldByName(QStringLiteral("descricao_tipo")).asString(),
                              query.fieldByName(QStringLiteral("origem")).asString(),
                              query.fieldByName(QStringLiteral("codigo_grupo_empenho")).asString(),
                              query.fieldByName(QStringLiteral("codigo_empenho")).asString()) +
                     dayColumnsText(query));
    }
    return lines;
}

// "1000-1 Conta Movimento q0 d1=500.00 ... = 7500.00"
inline QStringList balanceLines(talus::db::Query& query)
{
    QStringList lines;
    for (query.first(); !query.eof(); query.next()) {
        lines.append(QStringLiteral("%1 %2 q%3")
                         .arg(query.fieldByName(QStringLiteral("numero_conta")).asString(),
                              query.fieldByName(QStringLiteral("descricao")).asString(),
                              query.fieldByName(QStringLiteral("quinzena")).asString()) +
                     dayColumnsText(query));
    }
    return lines;
}

// "q0 d1=1000.00 ... = 15000.00"
inline QStringList finalBalanceLines(talus::db::Query& query)
{
    QStringList lines;
    for (query.first(); !query.eof(); query.next())
        lines.append(
            QStringLiteral("q%1").arg(query.fieldByName(QStringLiteral("quinzena")).asString()) +
            dayColumnsText(query));
    return lines;
}
