// The main function every benchmark program shares: a Qt application around Google Benchmark, with
// the program's own memory policy so that the figures are those of the program.
#pragma once

#include "core/memory_policy.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zepo::bench {

// The share of their full size the fixtures are made at: ZEPO_BENCH_SCALE between 0 and 1 (the
// test command's run through takes 0.01, enough to run every benchmark once), else 1.
inline double fixtureScale()
{
    static const double scale = [] {
        bool ok = false;
        const double s = qEnvironmentVariable("ZEPO_BENCH_SCALE").toDouble(&ok);
        return ok && s > 0 && s < 1 ? s : 1.0;
    }();
    return scale;
}

// A count of a fixture at the scale asked for, never below one.
inline int scaled(int full)
{
    return std::max(1, int(full * fixtureScale()));
}

inline std::vector<std::shared_ptr<void>> &keptFixtures()
{
    static std::vector<std::shared_ptr<void>> kept;
    return kept;
}

// A fixture the benchmarks share for the whole run, a database above all. It goes before main
// returns: a connection left to the static destructors may outlive Qt's SQL layer and crash the
// program at exit.
template<class T, class... Args> T &keep(Args &&...args)
{
    auto kept = std::make_shared<T>(std::forward<Args>(args)...);
    keptFixtures().push_back(kept);
    return *kept;
}

// The reporter the flags ask for, noting whether a run reported an error.
class FailureWatch final : public benchmark::BenchmarkReporter
{
public:
    FailureWatch()
        : shown(benchmark::CreateDefaultDisplayReporter())
    {
    }
    bool ReportContext(const Context &context) override { return shown->ReportContext(context); }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            failed = failed || r.error_occurred;
        shown->ReportRuns(runs);
    }
    void Finalize() override { shown->Finalize(); }
    bool failed = false;

private:
    std::unique_ptr<benchmark::BenchmarkReporter> shown;
};

// Runs the benchmarks the flags select, then drops the kept fixtures, newest first, while the
// application is still there. 1 when a benchmark reported an error, so that a check can tell.
inline int runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (fixtureScale() < 1)
        benchmark::AddCustomContext("fixture_scale", std::to_string(fixtureScale()));
    FailureWatch watch;
    benchmark::RunSpecifiedBenchmarks(&watch);
    benchmark::Shutdown();
    for (auto &kept = keptFixtures(); !kept.empty();)
        kept.pop_back();
    return watch.failed ? 1 : 0;
}

} // namespace zepo::bench

#define ZEPO_BENCHMARK_MAIN()                                                                                \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        zepo::keepFreedMemory();                                                                             \
        QCoreApplication app(argc, argv);                                                                    \
        return zepo::bench::runBenchmarks(argc, argv);                                                       \
    }
