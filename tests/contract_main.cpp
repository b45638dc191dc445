// What holds for every export, whatever it computes.
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "support/batch.h"
#include "support/named_test.h"

namespace qrodk::test {
namespace {

constexpr std::byte kUntouched{0xA5};
constexpr int kLongest = 300;

// A few blocks of any kernel with every tail, and more than the longest chunk.
std::vector<int> Lengths() {
  std::vector<int> lengths = {kLongest};
  for (int len = 1; len <= 50; ++len) lengths.push_back(len);
  return lengths;
}

// Runs `check` on mixed arguments of every length, with few, some and only special values.
void ForMixedBatches(const Function& function, auto check) {
  Random random(function.Single(), 3);
  for (const int oneIn : {1000, 12, 1}) {
    for (const int len : Lengths()) {
      Batch batch(function, len);
      batch.FillMixed(random, oneIn);
      check(batch, len, batch.Run());
      if (testing::Test::HasFailure()) return;
    }
  }
}

// Memory between two pages that cannot be read.
class Fenced {
 public:
  Fenced()
      : mapping_(static_cast<std::byte*>(
            mmap(nullptr, 4 * page_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0))) {
    mprotect(Begin(), 2 * page_, PROT_READ | PROT_WRITE);
  }
  ~Fenced() { munmap(mapping_, 4 * page_); }

  // Puts the bytes `gap` bytes after the lower fence or, for a negative gap, ~gap bytes before the upper one.
  std::byte* Place(const Batch::Bytes& bytes, int gap) {
    std::fill(Begin(), End(), kUntouched);
    placed_ = gap >= 0 ? Begin() + gap : End() - ~gap - bytes.size();
    std::ranges::copy(bytes, placed_);
    return placed_;
  }

  bool HoldsOnly(const Batch::Bytes& bytes) const {
    Batch::Bytes expected(2 * page_, kUntouched);
    std::ranges::copy(bytes, expected.begin() + (placed_ - Begin()));
    return std::memcmp(expected.data(), Begin(), expected.size()) == 0;
  }

  std::byte* Begin() const { return mapping_ + page_; }
  std::byte* End() const { return mapping_ + 3 * page_; }

 private:
  const std::size_t page_ = getpagesize();
  std::byte* mapping_;
  std::byte* placed_ = nullptr;
};

void BadArgumentsTouchNothing(const Function& function) {
  Batch batch(function, 1);
  for (Batch::Bytes& dst : batch.dst) std::ranges::fill(dst, kUntouched);
  const auto expect = [&](const Pointers& arrays, int len, qroStatus status) {
    const Aftermath after = RunUnder(kRoundingUp, [&] { EXPECT_EQ(Invoke(function, arrays, len), status); });
    EXPECT_TRUE(after.Kept(kRoundingUp) && after.SseFlags() == 0 && after.X87Flags() == 0);
    for (const Batch::Bytes& dst : batch.dst) EXPECT_EQ(dst, Batch::Bytes(dst.size(), kUntouched));
  };

  const int sourceArrays = function.shape == Shape::kTwoSources ? 2 : 1;
  for (int null = 0; null < sourceArrays + function.Destinations(); ++null) {
    Pointers arrays = batch.Arrays();
    if (null < sourceArrays) {
      arrays.src[null] = nullptr;
    } else {
      arrays.dst[null - sourceArrays] = nullptr;
    }
    expect(arrays, 1, qroStatusNullPointerError);
    expect(arrays, 0, qroStatusSizeError);
  }
  for (const int len : {0, -1, INT_MIN}) expect(batch.Arrays(), len, qroStatusSizeError);
}

void StaysInsideItsArraysAtAnyAddress(const Function& function) {
  Fenced src[2], dst[2];
  ForMixedBatches(function, [&](Batch& batch, int len, qroStatus status) {
    for (const int gap : {0, ~0, 1, ~3, 4, 8}) {
      Pointers arrays{};
      for (int k = 0; k < 2; ++k) {
        arrays.src[k] = src[k].Place(batch.src[k], gap);
        arrays.dst[k] = dst[k].Place(Batch::Bytes(batch.dst[k].size(), kUntouched), gap);
      }
      EXPECT_EQ(Invoke(function, arrays, len), status) << "len " << len;
      for (int k = 0; k < 2; ++k) {
        EXPECT_TRUE(src[k].HoldsOnly(batch.src[k]) && dst[k].HoldsOnly(batch.dst[k]))
            << "len " << len << ", gap " << gap;
      }
    }
  });
}

void WorksInPlace(const Function& function) {
  if (function.SourceParts() != function.DestinationParts()) return;
  ForMixedBatches(function, [&](Batch& batch, int len, qroStatus status) {
    for (int s = 0; s < (function.shape == Shape::kTwoSources ? 2 : 1); ++s) {
      for (int d = 0; d < function.Destinations(); ++d) {
        Batch shared = batch;
        shared.dst[d] = shared.src[s];
        Pointers arrays = shared.Arrays();
        arrays.src[s] = arrays.dst[d];
        EXPECT_EQ(Invoke(function, arrays, len), status) << "len " << len;
        EXPECT_TRUE(std::ranges::equal(shared.dst, batch.dst)) << "len " << len << ", source " << s;
      }
    }
  });
}

void KeepsTheCallersControls(const Function& function) {
  ForMixedBatches(function, [&](Batch& batch, int len, qroStatus) {
    for (const Mode& mode : kModes) {
      qroStatus status = -1;
      EXPECT_TRUE(RunUnder(mode, [&] { status = batch.Run(); }).Kept(mode)) << mode.name << ", len " << len;
      EXPECT_TRUE(status == 0 || status == 12 || (status >= 17 && status <= 19)) << status;
    }
  });
}

// On two pages, half of what callers are asked to provide; an overflow hits the fence.
void NeedsLittleStack(const Function& function) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizer pads every frame";
#endif
  const Fenced stack;
  ForMixedBatches(function, [&](Batch& batch, int, qroStatus) {
    static Batch* current;
    current = &batch;
    ucontext_t caller, callee;
    getcontext(&callee);
    callee.uc_stack = {.ss_sp = stack.Begin(),
                       .ss_size = static_cast<std::size_t>(stack.End() - stack.Begin())};
    callee.uc_link = &caller;
    makecontext(
        &callee, [] { current->Run(); }, 0);
    swapcontext(&caller, &callee);
  });
}

}  // namespace
}  // namespace qrodk::test

int main(int argc, char** argv) {
  using namespace qrodk::test;
  testing::InitGoogleTest(&argc, argv);
  for (const Function& function : kFunctions) {
    const std::string name(function.name);
    AddTest("BadArguments", name, [&] { BadArgumentsTouchNothing(function); });
    AddTest("Addresses", name, [&] { StaysInsideItsArraysAtAnyAddress(function); });
    AddTest("InPlace", name, [&] { WorksInPlace(function); });
    AddTest("Stack", name, [&] { NeedsLittleStack(function); });
    AddTest("Controls", name, [&] { KeepsTheCallersControls(function); });
  }
  return RUN_ALL_TESTS();
}
