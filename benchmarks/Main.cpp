// Runs the benchmarks, prints their table, and writes the figures the project tracks as one flat
// JSON object: each benchmark's name maps to its mean time in the unit it reports, and each
// counter a benchmark reports maps to its value (a later run of the same name wins).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>

namespace {

class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) {
                continue;
            }
            for (const auto& [counter, value] : run.counters) {
                figures[counter] = value.value;
            }
            std::string name = run.benchmark_name();
            if (auto slash = name.find('/'); slash != std::string::npos) {
                name = name.substr(0, slash);
            }
            // A benchmark may report its figure as a counter of the same name (for figures that
            // are not a time per iteration, such as a percentile or a size).
            if (auto it = run.counters.find(name); it != run.counters.end()) {
                figures[name] = it->second.value;
            } else {
                figures[name] = run.GetAdjustedRealTime();
            }
        }
    }
    std::map<std::string, double> figures;
};

} // namespace

int main(int argc, char** argv)
{
    std::string jsonPath;
    std::vector<char*> args;
    for (int i = 0; i < argc; ++i) {
        constexpr const char* FLAG = "--bench-json=";
        if (std::strncmp(argv[i], FLAG, std::strlen(FLAG)) == 0) {
            jsonPath = argv[i] + std::strlen(FLAG);
        } else {
            args.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!jsonPath.empty()) {
        std::ofstream out(jsonPath);
        out << "{";
        bool first = true;
        for (const auto& [name, value] : reporter.figures) {
            out << (first ? "" : ",") << "\n  \"" << name << "\": " << value;
            first = false;
        }
        out << "\n}\n";
        std::printf("Figures written to %s\n", jsonPath.c_str());
    }
    return 0;
}
