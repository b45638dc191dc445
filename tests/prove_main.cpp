// Measures the largest error of every export, far more thoroughly than the tests have time for.
//
//   prove [--samples N] [--no-sweep] [--page FILE] [regular expression]
//
// Functions of one real float are swept over all 2^32 arguments. With --page, the rows of the functions
// measured replace theirs in that Markdown file; the arguments that it quotes are tried again, so that a bad
// one is never forgotten.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "support/accuracy.h"

namespace qrodk::test {
namespace {

// Calls work(records, job) for each job on all cores, and gathers what the threads have seen.
void InParallel(Group& group, const char* what, int jobs, auto work) {
  std::atomic<int> next = 0;
  std::vector<Group> copies(std::thread::hardware_concurrency(), group);
  {
    std::vector<std::jthread> threads;
    for (Group& mine : copies) {
      threads.emplace_back([&] {
        for (int job; (job = next++) < jobs;) {
          if (job % std::max(jobs / 20, 1) == 0 && isatty(2))
            std::fprintf(stderr, "%s %d%%  \r", what, 100 * job / jobs);
          work(mine, job);
        }
      });
    }
  }
  for (const Group& seen : copies) {
    for (std::size_t k = 0; k < group.size(); ++k) group[k].Take(seen[k]);
  }
}

// A quick look at one result: false only if its error is surely at most `ulps`.
bool MayExceed(float result, double exact, double ulps) {
  if (result == exact || (std::isnan(result) && std::isnan(exact))) return false;
  if (std::isinf(result) && result * exact > 0 && std::abs(exact) >= 0x1p128) return false;
  const double binade = std::bit_cast<double>(std::bit_cast<Word>(exact) & 0x7FF0000000000000);
  return !(std::abs(result - exact) <= ulps * 0x1p-23 * std::clamp(binade, 0x1p-126, 0x1p127));
}

// The 2^12 floats whose bit patterns begin with `prefix`.
void SweepChunk(Group& group, std::uint32_t prefix) {
  constexpr int kCount = 1 << 12;
  const Accuracy& accuracy = *group[0].accuracy;
  const int parts = group[0].function->ResultParts();
  const bool interleaved = group[0].function->Complex();

  float x[kCount], y[2 * kCount];
  double exact[2][kCount]{};
  for (int i = 0; i < kCount; ++i) {
    x[i] = std::bit_cast<float>(prefix << 12 | i);
    for (int k = 0; k < parts; ++k) exact[k][i] = accuracy.quick[k](x[i]);
  }

  for (Record& record : group) {
    const Function& function = *record.function;
    const auto run = [&](int first, int len) {
      float* dst = y + (interleaved ? 2 * first : first);
      return Invoke(function, {{x + first}, {dst, dst + kCount}}, len);
    };
    const auto rule = [&](int i) {
      return accuracy.status ? accuracy.status(function, {x[i]}) : qroStatusOk;
    };

    // An element that must warn is called alone, since a neighbour's warning would hide its silence; the
    // stretches between such elements must not warn at all.
    for (int first = 0, end; first < kCount; first = end) {
      const qroStatus expected = rule(first);
      for (end = first + 1; expected == qroStatusOk && end < kCount && rule(end) == qroStatusOk;) ++end;
      if (const qroStatus status = run(first, end - first); status != expected) {
        while (first + 1 < end && run(first, 1) == expected) ++first;
        record.NoteStatus({x[first]}, status, expected);
      }
    }

    for (int i = 0; i < kCount; ++i) {
      const float first = y[interleaved ? 2 * i : i];
      const float second = parts == 1 ? 0 : y[interleaved ? 2 * i + 1 : kCount + i];
      if (MayExceed(first, exact[0][i], record.worst.ulps) ||
          MayExceed(second, exact[1][i], record.worst.ulps)) {
        record.Note({function, kDefaultMode, {x[i]}, {exact[0][i], exact[1][i]}, {first, second}},
                    record.bound->error);
      }
    }
  }
}

// Three decimals below 1000, and whole ulps above; rounded up.
std::string Figure(double ulps) {
  char text[400];
  const double scale = ulps < 1000 ? 1000 : 1;
  std::snprintf(text, sizeof text, ulps < 1000 ? "%.3f" : "%.0f",
                std::abs(std::ceil(ulps * scale - 1e-3)) / scale);
  return text;
}

std::string Row(const Record& record, const std::string& method) {
  const auto at = [&](const Worst& seen) {
    return seen.ulps == 0 ? "" : "`" + Describe(*record.function, seen.x) + "`";
  };
  std::string notes = record.bound->error == NormwiseError ? "Normwise. " : "";
  if (record.bound->beyondPromise) notes += std::string(record.bound->beyondPromise) + ". ";
  for (std::size_t k = 0; k < record.exceptions.size(); ++k) {
    const Worst& seen = record.worstOfException[k];
    if (seen.ulps <= record.worst.ulps) continue;
    notes += "Where " + std::string(record.exceptions[k]->where) + ": ";
    notes +=
        record.exceptions[k]->ulps == kInf ? "no bound. " : Figure(seen.ulps) + " ulp at " + at(seen) + ". ";
  }
  for (std::size_t bar = 0; (bar = notes.find('|', bar)) != std::string::npos; bar += 2)
    notes.insert(bar, "\\");
  return "| " + std::string(record.function->name) + " | " + Figure(record.worst.ulps) + " | " +
         at(record.worst) + " | " + method + " | " + notes + "|";
}

// The Markdown page: its prose and table head, then one row for each export.
class Page {
 public:
  explicit Page(std::string path) : path_(std::move(path)) {
    std::ifstream file(path_);
    for (std::string line; std::getline(file, line);) {
      if (head_.find("|---") == std::string::npos) {
        head_ += line + "\n";
      } else {
        rows_[line.substr(2, line.find(' ', 2) - 2)] = line;
      }
    }
  }

  // The arguments that a function's row quotes.
  std::vector<Arguments> Quoted(const Function& function) {
    std::vector<Arguments> all;
    std::istringstream row(rows_[std::string(function.name)]);
    for (std::string text; std::getline(row, text, '`') && std::getline(row, text, '`');) {
      Arguments& x = all.emplace_back();
      std::sscanf(text.c_str(), "%la, %la, %la, %la", &x[0], &x[1], &x[2], &x[3]);
    }
    return all;
  }

  void Replace(const Function& function, const std::string& row) {
    rows_[std::string(function.name)] = row;
    std::ofstream file(path_);
    file << head_;
    for (const auto& [name, line] : rows_) file << line << (line.empty() ? "" : "\n");
  }

 private:
  std::string path_, head_;
  std::map<std::string, std::string> rows_;
};

}  // namespace
}  // namespace qrodk::test

int main(int argc, char** argv) {
  using namespace qrodk::test;
  int samples = 1'000'000;
  bool maySweep = true;
  std::string path, only = ".";
  for (int k = 1; k < argc; ++k) {
    const std::string option = argv[k];
    if (option == "--samples" && k + 1 < argc) {
      samples = std::stoi(argv[++k]);
    } else if (option == "--page" && k + 1 < argc) {
      path = argv[++k];
    } else if (option == "--no-sweep") {
      maySweep = false;
    } else {
      only = option;
    }
  }

  std::vector<Group> groups = Groups();
  for (Group& group : groups) {
    std::erase_if(
        group, [&](const Record& record) { return !Matches(record.function->name, ".*(" + only + ").*"); });
  }
  std::erase_if(groups, [](const Group& group) { return group.empty(); });

  Page page(path);
  std::string failures;
  for (Group& group : groups) {
    const Function& function = *group[0].function;
    std::fprintf(stderr, "[%td/%zu] %s\n", &group - groups.data() + 1, groups.size(), function.name.data());

    for (Record& record : group) Retry(record, page.Quoted(*record.function));

    constexpr int kPerJob = 5000;
    InParallel(group, "sampling", (samples + kPerJob - 1) / kPerJob,
               [](Group& mine, int job) { Sample(mine, kPerJob, 100 + job); });
    const bool sweep = maySweep && function.Single() && function.ArgumentParts() == 1;
    if (sweep) {
      // An odd multiplier scatters the chunks, so that large errors are met early and few results need a
      // close look.
      InParallel(group, "sweeping", 1 << 20,
                 [](Group& mine, int job) { SweepChunk(mine, job * 648055U % (1 << 20)); });
    }

    for (const Record& record : group) {
      const std::string row = Row(record, sweep ? "every argument" : std::to_string(samples) + " samples");
      std::puts(row.c_str());
      if (!path.empty()) page.Replace(*record.function, row);
      failures += record.Failures(record.bound->ulps);
    }
    std::fflush(stdout);
  }
  std::fputs(failures.c_str(), stderr);
  return failures.empty() ? 0 : 1;
}
