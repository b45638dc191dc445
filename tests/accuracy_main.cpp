// Runs the families' tests: their cases, and the accuracy of every export in each of a caller's modes.
#include "support/accuracy.h"
#include "support/named_test.h"

namespace qrodk::test {
namespace {

constexpr int kSamples = 24000;
constexpr int kSamplesPerMode = 4000;

void WithinBounds(Group group) {
  Sample(group, kSamples, 1);
  for (const Record& record : group) EXPECT_EQ(record.Failures(record.bound->ulps), "");
}

void SoundInAnyMode(const Group& fresh) {
  for (const Mode& mode : kModes) {
    if (mode.Default()) continue;
    // Sampling writes into the records, so each mode starts from a copy of the unsampled group.
    Group group = fresh;
    Sample(group, kSamplesPerMode, 2, mode);
    for (const Record& record : group) {
      // Gross is two bits short of the least accuracy that the type has.
      const double gross = record.function->Single() ? 0x1p15 : 0x1p29;
      // A variant named by keepBoundWhenFlushing keeps its own bound in a flushing mode; the rest
      // are held to the gross limit, 2^15 ulp in single precision.
      const bool strict =
          mode.Flushes() && Matches(record.bound->variant, record.accuracy->keepBoundWhenFlushing);
      EXPECT_EQ(record.Failures(strict ? record.bound->ulps : gross), "") << mode.name;
    }
  }
}

TEST(Bounds, EveryExportHasOneWithinThePromiseOfItsName) {
  std::vector<int> bounds(std::size(kFunctions));
  for (const Group& group : Groups()) {
    for (const Record& record : group) {
      // The distance from kFunctions is the function's index, so bounds counts the records per
      // export. A count of 0 means that no bound covers an export, and 2 that two do.
      ++bounds[record.function - kFunctions];
      if (!record.bound->beyondPromise)
        EXPECT_LE(record.bound->ulps, Promise(*record.function)) << record.function->name;
    }
  }
  for (const Function& function : kFunctions) EXPECT_EQ(bounds[&function - kFunctions], 1) << function.name;
}

}  // namespace
}  // namespace qrodk::test

int main(int argc, char** argv) {
  using namespace qrodk::test;
  testing::InitGoogleTest(&argc, argv);
  for (const Group& group : Groups()) {
    const std::string name =
        std::string(group[0].accuracy->operation) + "_" + std::string(group[0].bound->variant);
    // The lambda owns a copy of the group, since it runs after the loop variable is gone. Tests
    // have to be registered before RUN_ALL_TESTS.
    AddTest("Accuracy", name, [group] { WithinBounds(group); });
    AddTest("Modes", name, [group] { SoundInAnyMode(group); });
  }
  return RUN_ALL_TESTS();
}
