// The main function every benchmark program shares: a Qt application around Google Benchmark, with
// the program's own memory policy so that the figures are those of the program.
#pragma once

#include "core/memory_policy.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#define ZEPO_BENCHMARK_MAIN()                                                                                \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        zepo::keepFreedMemory();                                                                             \
        QCoreApplication app(argc, argv);                                                                    \
        benchmark::Initialize(&argc, argv);                                                                  \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
        return 0;                                                                                            \
    }
