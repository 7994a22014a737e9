#pragma once

#include "platform/report/LaidBand_p.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace talus::report {

class Band;
class DataPipeline;
class Element;
class Group;
class Report;
struct RunState;

// The row values and sums that the bands of one report see while it prints.
class EvalContext
{
public:
    QVariant value(const Element& element) const; // field of the row being printed
    double sum(const Element& element) const;     // running sum of a Sum element

private:
    friend class Traversal;
    const DataPipeline* m_pipeline = nullptr;
    QHash<const Element*, int> m_slots;
    QStringList m_slotFields;
    std::vector<QVariant> m_record;
    bool m_hasRecord = false;
    QHash<const Element*, double> m_sums;
};

// Receives the bands of a report in print order, with the group events around them.
class BandSink
{
public:
    virtual ~BandSink() = default;
    virtual void groupStarting(const Group& group, int instance) = 0; // before its header
    virtual void groupOpened(const Group& group) = 0;                 // after its header
    virtual void groupClosed(const Group& group) = 0;                 // after its footer
    virtual void band(LaidBand&& band) = 0;
};

// Walks a report's rows: group breaks, sums and their resets, band order.
class Traversal
{
public:
    Traversal(const Report& report, RunState& run, BandSink& sink, double width);

    const EvalContext& context() const { return m_context; }
    void run();

private:
    struct SumPlan
    {
        const Element* element;
        int resetLevel; // -1: whole report
    };
    void plan();
    void planBand(const Band& band, int groupLevel);
    void snapshot();
    void accumulate();
    void openGroups(int from);
    void closeGroups(int downTo);
    void closeGroupsOnPreviousRow(int downTo);
    void printBand(const Band& band);
    static bool sameKey(const QVariant& a, const QVariant& b);

    const Report& m_report;
    RunState& m_run;
    BandSink& m_sink;
    double m_width;
    EvalContext m_context;
    std::vector<SumPlan> m_sums;
    std::vector<int> m_instances;
};

// Lays out a child report as one block of its bands stacked, width mm wide.
LaidBand layoutChildReport(const Report& child, RunState& run, double width);

} // namespace talus::report
