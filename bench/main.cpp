// Times every export on 1,024 everyday elements beside the plain loop, and on a few elements for the cost of
// a call. Prints a row for each: name, ns per element, the same for the plain loop, their ratio, ns per short
// call.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "plain.h"
#include "support/batch.h"

namespace qrodk::test {
namespace {

constexpr int kElements = 1024;
constexpr int kShortLengths[] = {1, 7, 16};

// Nanoseconds for one call, over enough calls to dwarf the clock's own cost.
double Time(int calls, auto call) {
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < calls; ++k) call();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / calls;
}

// The contenders take turns and each keeps its best time, so that other work on the machine spoils no ratio.
void Measure(benchmark::State& state, const Function& function) {
  Batch batch(function, kElements);
  Random random(function.Single(), 5);
  for (int i = 0; i < kElements; ++i) batch.Set(i, Everyday(function, random));
  const Pointers arrays = batch.Arrays();
  const PlainLoop plain = PlainLoopFor(function);

  const auto keepBest = [&](const std::string& name, double ns) {
    double& best = state.counters.try_emplace(name, ns).first->second.value;
    best = std::min(best, ns);
  };
  for ([[maybe_unused]] const auto turn : state) {
    keepBest("ours", Time(16, [&] { Invoke(function, arrays, kElements); }) / kElements);
    keepBest("plain", Time(16, [&] { plain(arrays, kElements); }) / kElements);
    for (const int len : kShortLengths)
      keepBest(std::to_string(len), Time(256, [&] { Invoke(function, arrays, len); }));
  }
}

class RowReporter : public benchmark::BenchmarkReporter {
  bool ReportContext(const Context&) override {
    std::printf("%-20s %9s %9s %7s %9s %9s %9s\n", "function", "ns/elem", "plain", "ratio", "ns/len=1",
                "len=7", "len=16");
    return true;
  }

  // Gets all the repetitions of one function.
  void ReportRuns(const std::vector<Run>& runs) override {
    if (runs[0].run_type == Run::RT_Aggregate) return;
    const auto best = [&](const std::string& name) {
      double least = runs[0].counters.at(name);
      for (const Run& run : runs) least = std::min<double>(least, run.counters.at(name));
      return least;
    };
    const double ours = best("ours"), plain = best("plain");
    std::printf("%-20s %9.3f %9.3f %7.2f", runs[0].run_name.function_name.c_str(), ours, plain, plain / ours);
    for (const int len : kShortLengths) std::printf(" %9.1f", best(std::to_string(len)));
    std::putchar('\n');
    std::fflush(stdout);
  }
};

}  // namespace
}  // namespace qrodk::test

int main(int argc, char** argv) {
  using namespace qrodk::test;
  benchmark::Initialize(&argc, argv);
  for (const Function& function : kFunctions) {
    benchmark::RegisterBenchmark(function.name.data(), [&](benchmark::State& state) {
      Measure(state, function);
    })->MinTime(0.03);
  }
  RowReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
}
