#pragma once

#include "platform/report/DataPipeline.h"
#include "platform/report/Report.h"

#include <QHash>

#include <memory>

// The test report of fixtures/movimentos.json with its rows: two regions (outer group), four
// cities (inner group), a long description that wraps, a zero and negative amounts, and a child
// report per region whose rows the region header's BeforePrint reloads.
struct MovimentosFixture
{
    MovimentosFixture();

    std::unique_ptr<talus::report::Report> report;
    talus::report::MemoryPipeline movimentos;
    talus::report::MemoryPipeline resumo;
    QHash<QString, QList<QVariantList>> resumoPorRegiao;
    int reportBeforePrintCalls = 0;
    QStringList regionHeaderCalls; // region of each printing of the region header

    static QString longDescription();
};
