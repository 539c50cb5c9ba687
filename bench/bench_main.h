// The main function every benchmark program shares: a Qt application around Google Benchmark.
#pragma once

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#define ZEPO_BENCHMARK_MAIN()                                                                                \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        QCoreApplication app(argc, argv);                                                                    \
        benchmark::Initialize(&argc, argv);                                                                  \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
        return 0;                                                                                            \
    }
