#pragma once

#include <QString>

#include <functional>

namespace talus::bench {

// CPU seconds used by this process so far (user and system).
double cpuSeconds();

// The best of the repeats: the machine is shared, so the least disturbed run counts.
struct Timing
{
    double wall = 1e300;
    double cpu = 1e300;

    void measure(const std::function<void()>& work);
};

// The demo ERP's large scale (2025, 20 companies, 200 accounts) with movementsPerDay bank
// movements per working day, generated into folder once and reused by later runs.
QString largeDemo(const QString& folder, int movementsPerDay = 3800);

} // namespace talus::bench
