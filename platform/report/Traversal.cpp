/*
 * Walks a report's rows once and hands its laid-out bands to a sink in print order, with group
 * events around headers and footers. A planning pass first maps field elements to record slots and
 * sums to the group level that resets them. For each row the loop then closes broken groups, takes
 * the snapshot, opens groups, adds to the sums and prints the detail, and that order decides which
 * row and totals a band sees. Child reports run the same walk into a sink that stacks the bands
 * into one block.
 */
#include "platform/report/Traversal_p.h"

#include "platform/report/BandLayout_p.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/Group.h"
#include "platform/report/Report.h"
#include "platform/report/ReportError.h"
#include "platform/report/RunState_p.h"

namespace talus::report {

QVariant EvalContext::value(const Element& element) const
{
    // Planned elements read the snapshot, not the pipeline, so they keep their row's values even
    // when the pipeline has moved on. Without any row they yield a null value.
    const int slot = m_slots.value(&element, -1);
    if (slot >= 0)
        return m_hasRecord ? m_record[size_t(slot)] : QVariant();
    // An element added while printing: read the row as it stands.
    if (m_pipeline && !m_pipeline->eof())
        return m_pipeline->value(element.field());
    return {};
}

double EvalContext::sum(const Element& element) const
{
    return m_sums.value(&element, 0.0);
}

Traversal::Traversal(const Report& report, RunState& run, BandSink& sink, double width)
    : m_report(report), m_run(run), m_sink(sink), m_width(width)
{
}

void Traversal::planBand(const Band& band, int groupLevel)
{
    for (const auto& element : band.elements()) {
        const Element& e = *element;
        switch (e.kind()) {
        case Element::Kind::DBText:
        case Element::Kind::DBMemo: {
            // Fields are compared in lower case, so elements bound to "Amount" and "AMOUNT" share
            // one slot and the field is read once per row.
            const QString field = e.field().toLower();
            int slot = int(m_context.m_slotFields.indexOf(field));
            if (slot < 0) {
                slot = int(m_context.m_slotFields.size());
                m_context.m_slotFields.append(field);
            }
            m_context.m_slots.insert(&e, slot);
            break;
        }
        case Element::Kind::Sum: {
            // Without a reset group, a sum in a group's header or footer restarts with that group;
            // in any other band it runs over the whole report.
            int level = groupLevel;
            if (!e.resetGroup().isEmpty()) {
                level = -1;
                const auto& groups = m_report.groups();
                for (size_t i = 0; i < groups.size(); ++i) {
                    if (groups[i]->name().compare(e.resetGroup(), Qt::CaseInsensitive) == 0)
                        level = int(i);
                }
                // The name "report" stands for level -1, unless a group has that name, in which
                // case the group wins.
                if (level < 0 && e.resetGroup().compare(u"report", Qt::CaseInsensitive) != 0) {
                    throw ReportError(QStringLiteral("Sum '%1' resets on unknown group '%2'")
                                          .arg(e.name(), e.resetGroup()));
                }
            }
            m_sums.push_back(SumPlan{&e, level});
            m_context.m_sums.insert(&e, 0.0);
            break;
        }
        default:
            break;
        }
    }
}

void Traversal::plan()
{
    // Starting from an empty context discards slots and sums from an earlier run, whose keys are
    // element addresses.
    m_context = EvalContext();
    m_sums.clear();
    m_context.m_pipeline = m_report.pipeline();
    planBand(m_report.title(), -1);
    planBand(m_report.pageHeader(), -1);
    planBand(m_report.detail(), -1);
    planBand(m_report.pageFooter(), -1);
    planBand(m_report.summary(), -1);
    const auto& groups = m_report.groups();
    for (size_t i = 0; i < groups.size(); ++i) {
        planBand(groups[i]->header(), int(i));
        planBand(groups[i]->footer(), int(i));
    }
    // The record can be sized only now, when every band has contributed its fields.
    m_context.m_record.resize(size_t(m_context.m_slotFields.size()));
}

void Traversal::snapshot()
{
    const DataPipeline* pipeline = m_report.pipeline();
    for (qsizetype i = 0; i < m_context.m_slotFields.size(); ++i)
        m_context.m_record[size_t(i)] = pipeline->value(m_context.m_slotFields.at(i));
    m_context.m_hasRecord = true;
}

void Traversal::accumulate()
{
    const DataPipeline* pipeline = m_report.pipeline();
    // Each planned sum grows on every row, whichever band holds it. Values that don't convert to a
    // number, nulls included, add 0.
    for (const SumPlan& sum : m_sums)
        m_context.m_sums[sum.element] += pipeline->value(sum.element->field()).toDouble();
}

void Traversal::printBand(const Band& band)
{
    std::optional<LaidBand> laid = layoutBand(band, m_context, m_run, m_width);
    if (laid && !laid->isEmpty())
        m_sink.band(std::move(*laid));
}

// Opens the groups from the given level inwards. Each level's sums are cleared before its header
// prints, so a header shows 0 for a sum that resets on its own group.
void Traversal::openGroups(int from)
{
    const auto& groups = m_report.groups();
    for (size_t level = size_t(from); level < groups.size(); ++level) {
        for (const SumPlan& sum : m_sums) {
            if (sum.resetLevel == int(level))
                m_context.m_sums[sum.element] = 0.0;
        }
        const Group& group = *groups[level];
        // Instances count from 0 over the whole run; an inner group's count does not restart when
        // an outer group reopens.
        m_sink.groupStarting(group, m_instances[level]++);
        printBand(group.header());
        m_sink.groupOpened(group);
    }
}

void Traversal::closeGroupsOnPreviousRow(int downTo)
{
    // The break shows only on the next row; footers (and handlers reading the pipeline) belong
    // to the row before it. The snapshot covers pipelines that cannot move back.
    DataPipeline* pipeline = m_report.pipeline();
    const bool movedBack = pipeline->prior();
    // This runs before the new row's snapshot, resets and accumulation, so footers still find the
    // old record and the finished totals.
    closeGroups(downTo);
    // Step forward only if the step back worked; otherwise a row would be skipped.
    if (movedBack)
        pipeline->next();
}

void Traversal::closeGroups(int downTo)
{
    const auto& groups = m_report.groups();
    // Innermost first, the reverse of opening: with three groups and downTo 1, level 2 closes and
    // then level 1.
    for (int level = int(groups.size()) - 1; level >= downTo; --level) {
        const Group& group = *groups[size_t(level)];
        printBand(group.footer());
        m_sink.groupClosed(group);
    }
}

bool Traversal::sameKey(const QVariant& a, const QVariant& b)
{
    // Two nulls belong to the same group, but a null and an empty string or 0 do not.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

void Traversal::run()
{
    // The handler runs before planning, so elements it adds or changes are planned too.
    if (m_report.beforePrint())
        m_report.beforePrint()();
    plan();
    DataPipeline* pipeline = m_report.pipeline();
    const auto& groups = m_report.groups();
    const int groupCount = int(groups.size());
    m_instances.assign(groups.size(), 0);

    if (pipeline) {
        pipeline->first();
        if (!pipeline->eof())
            snapshot(); // the title and the first page header see the first row
    }
    printBand(m_report.title());
    // Without a pipeline the detail prints exactly once, and no group opens or closes.
    if (!pipeline) {
        printBand(m_report.detail());
        printBand(m_report.summary());
        return;
    }

    std::vector<QVariant> keys(groups.size());
    std::vector<QVariant> previous(groups.size());
    bool first = true;
    while (!pipeline->eof()) {
        for (int i = 0; i < groupCount; ++i) {
            const QString field = groups[size_t(i)]->field();
            // A group without a field has a null key on every row, so its own key never causes a
            // break.
            keys[size_t(i)] = field.isEmpty() ? QVariant() : pipeline->value(field);
        }
        // The outermost changed key decides the break, and all levels inside it restart too. With
        // groups region and city, a new region under an unchanged city name gives level 0, so both
        // close and reopen. The first row opens everything, and groupCount means no break.
        int breakLevel = first ? 0 : groupCount;
        for (int i = 0; i < groupCount && !first; ++i) {
            if (!sameKey(previous[size_t(i)], keys[size_t(i)])) {
                breakLevel = i;
                break;
            }
        }
        if (!first && breakLevel < groupCount)
            closeGroupsOnPreviousRow(breakLevel);
        snapshot();
        openGroups(breakLevel);
        // Adding comes before the detail prints, so a running sum there includes the current row.
        accumulate();
        printBand(m_report.detail());
        previous.swap(keys);
        first = false;
        pipeline->next();
    }
    // With no rows, no group was opened, so none is closed; the title and summary still print.
    if (!first) {
        // Past the end: the footers and the summary see the last row.
        pipeline->prior();
        closeGroups(0);
    }
    printBand(m_report.summary());
}

namespace {

// Stacks the bands of a child report into one block.
class FlowSink : public BandSink
{
public:
    void groupStarting(const Group&, int) override {}
    void groupOpened(const Group&) override {}
    void groupClosed(const Group&) override {}
    void band(LaidBand&& band) override
    {
        const double y = block.height;
        // afterTitle still describes the previous band here. A title arriving at height 0 gets a
        // cut at 0, but the band right below it gets none.
        if (!afterTitle)
            block.cuts.push_back(y); // never between a title and the first line under it
        afterTitle = band.kind == Band::Kind::Title && !band.isEmpty();
        if (afterTitle) {
            // The heading keeps its own copy of the title's content, taken before the band is
            // moved into the block. Positions shift from the band to the block: at y = 12, an item
            // at 3 moves to 15.
            LaidBand::Heading heading{y, band.height, 0, band.items, band.bands};
            for (PageItem& item : heading.items)
                item.rect.translate(0, y);
            for (PageBand& placed : heading.bands)
                placed.top += y;
            titles.push_back(std::move(heading));
        }
        block.append(std::move(band), 0, y, false);
    }
    LaidBand block;
    std::vector<LaidBand::Heading> titles;
    bool afterTitle = false;
};

struct DepthGuard
{
    explicit DepthGuard(int& depth) : m_depth(depth)
    {
        if (++m_depth > 16) {
            // A constructor that throws never gets its destructor run, so the count is restored by
            // hand. Depth 16 is still accepted and 17 throws.
            --m_depth;
            throw ReportError(QStringLiteral("Child reports nested too deep"));
        }
    }
    ~DepthGuard() { --m_depth; }
    int& m_depth;
};

} // namespace

LaidBand layoutChildReport(const Report& child, RunState& run, double width)
{
    // The depth lives in the shared RunState, so nested calls add up, and the guard lowers it
    // again even when the traversal throws.
    DepthGuard guard(run.depth);
    FlowSink sink;
    Traversal traversal(child, run, sink, width);
    traversal.run();
    for (LaidBand::Heading& title : sink.titles) {
        // The block's full height is known only after the last band, so each title gets its
        // blockBottom here.
        title.blockBottom = sink.block.height;
        sink.block.headings.push_back(std::move(title));
    }
    // A member of a local object is not moved implicitly on return, so without std::move the block
    // would be copied.
    return std::move(sink.block);
}

} // namespace talus::report
