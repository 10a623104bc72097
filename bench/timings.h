#pragma once

#include <QList>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace velkin::bench {

// Wall times of each iteration of what the user waits for, and of the bare
// hand-written statement run beside it in the same iteration: the figures
// and their ratio come from one run on one warm book.
class Timings {
public:
    void add(double ms) { measured_ << ms; }
    void addBare(double ms) { bare_ << ms; }
    double last() const { return measured_.isEmpty() ? 0 : measured_.last(); }

    // median_ms, min_ms, max_ms; with bare times also bare_ms (median)
    // and ratio (median over bare median).
    void report(benchmark::State& state) const
    {
        if (measured_.isEmpty())
            return;
        const double median = medianOf(measured_);
        state.counters["median_ms"] = median;
        state.counters["min_ms"] = *std::min_element(measured_.begin(), measured_.end());
        state.counters["max_ms"] = *std::max_element(measured_.begin(), measured_.end());
        if (bare_.isEmpty())
            return;
        const double bare = medianOf(bare_);
        state.counters["bare_ms"] = bare;
        if (bare > 0)
            state.counters["ratio"] = median / bare;
    }

private:
    static double medianOf(QList<double> values)
    {
        std::sort(values.begin(), values.end());
        const qsizetype n = values.size();
        return n % 2 ? values.at(n / 2) : (values.at(n / 2 - 1) + values.at(n / 2)) / 2;
    }

    QList<double> measured_;
    QList<double> bare_;
};

} // namespace velkin::bench
