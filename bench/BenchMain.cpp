// The one main of the benchmark binary: the game table first, then the registered benchmarks.
//   --table-only      only the game table
//   --no-table        only the benchmarks (Google Benchmark flags apply)
//   --frames N        measured frames per table row (default 1000)
//   --cycles N        level cycles for the heap row (default 10)
//   --drawn-cycles N  level cycles for the heap row drawn offscreen (default 10; 0 skips it)
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "GameTable.h"

int main(int argc, char** argv) {
    bench::GameTableOptions options;
    bool table = true, benchmarks = true;
    std::vector<char*> rest{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--table-only") == 0) {
            benchmarks = false;
        } else if (std::strcmp(argv[i], "--no-table") == 0) {
            table = false;
        } else if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) {
            options.frames = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--cycles") == 0 && i + 1 < argc) {
            options.cycles = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--drawn-cycles") == 0 && i + 1 < argc) {
            options.drawnCycles = std::atoi(argv[++i]);
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (table) bench::RunGameTable(options);
    if (!benchmarks) return 0;
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    if (benchmark::ReportUnrecognizedArguments(n, rest.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
