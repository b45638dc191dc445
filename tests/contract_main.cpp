// What holds for every export, whatever it computes.
#include <dlfcn.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csetjmp>
#include <csignal>
#include <limits>
#include <map>
#include <span>
#include <sstream>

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

// ---- Callers that unmask invalid, divide-by-zero and overflow ----

// Where a trap lands, and what it was.
sigjmp_buf trapLanding;
volatile int trapCode;
volatile std::uintptr_t trapAddress;

// Catches SIGFPE for as long as it lives. With SA_NODEFER the handler leaves the signal unblocked, so the
// jump out of it need not restore the signal mask.
class TrapCatcher {
 public:
  TrapCatcher() {
    struct sigaction action {};
    action.sa_sigaction = [](int, siginfo_t* info, void* context) {
      trapCode = info->si_code;
      trapAddress = static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP];
      siglongjmp(trapLanding, 1);
    };
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    sigaction(SIGFPE, &action, &previous_);
  }
  ~TrapCatcher() { sigaction(SIGFPE, &previous_, nullptr); }
  TrapCatcher(const TrapCatcher&) = delete;
  TrapCatcher& operator=(const TrapCatcher&) = delete;

 private:
  struct sigaction previous_ {};
};

std::string Hex(std::uint64_t word) {
  std::ostringstream text;
  text << "0x" << std::hex << word;
  return text.str();
}

// The exception and the instruction, as an offset into its library, that addr2line can name.
std::string DescribeTrap() {
  const char* exception = trapCode == FPE_FLTINV   ? "invalid operation"
                          : trapCode == FPE_FLTDIV ? "division by zero"
                          : trapCode == FPE_FLTOVF ? "overflow"
                                                   : "another exception";
  Dl_info where{};
  const auto* at = reinterpret_cast<const void*>(trapAddress);
  if (dladdr(at, &where) == 0 || where.dli_fname == nullptr) return std::string("a trap on ") + exception;
  return std::string("a trap on ") + exception + " at " + where.dli_fname + "+" +
         Hex(trapAddress - reinterpret_cast<std::uintptr_t>(where.dli_fbase));
}

// What went wrong when `call` ran under kUnmasked: a trap, or an unmasked x87 exception left pending, which
// the caller's next x87 instruction would take; or nothing.
struct Trouble {
  bool trapped = false;
  std::string what;

  explicit operator bool() const { return !what.empty(); }
};

Trouble UnderUnmasked(auto call) {
  if (sigsetjmp(trapLanding, 0) != 0) {
    // The trap left the kernel's control words and, from the x87 unit, the pending exception.
    asm volatile("fninit; fldcw %0; ldmxcsr %1" : : "m"(kDefaultMode.x87), "m"(kDefaultMode.mxcsr));
    return {true, DescribeTrap()};
  }
  const unsigned pending = RunUnder(kUnmasked, call).X87Flags() & ~kUnmasked.x87;
  if (pending != 0) return {true, "x87 exception flags " + Hex(pending) + " left pending"};
  return {};
}

std::string Text(const Function& function, const Arguments& arguments) {
  std::string text = "{";
  for (int part = 0; part < function.ArgumentParts(); ++part)
    text += (part == 0 ? "" : ", ") + Hex(ToWord(function, arguments[part]));
  return text + "}";
}

// Finite, and normal or zero, in the function's own type.
bool Ordinary(const Function& function, Word word) {
  const int kind = function.Single() ? std::fpclassify(std::bit_cast<float>(static_cast<std::uint32_t>(word)))
                                     : std::fpclassify(std::bit_cast<double>(word));
  return kind == FP_NORMAL || kind == FP_ZERO;
}

// Whether the element's results, alone in the default mode, are all ordinary and it does not warn.
bool Ordinary(const Function& function, const Arguments& arguments) {
  Batch batch(function, 1);
  batch.Set(0, arguments);
  if (batch.Run() != qroStatusOk) return false;
  for (int part = 0; part < function.ResultParts(); ++part) {
    if (!Ordinary(function, batch.Result(0, part))) return false;
  }
  return true;
}

// Of `count` arguments from `draw`, those that are ordinary. A scalar argument is the first one drawn for
// all of them, as it is for all the elements of a call.
std::vector<Arguments> OrdinaryArguments(const Function& function, int count, auto draw) {
  const Arguments first = draw();
  std::vector<Arguments> kept;
  for (int k = 0; k < count; ++k) {
    Arguments arguments = draw();
    if (function.shape == Shape::kSourceAndScalar) {
      std::copy(first.begin() + function.SourceParts(), first.begin() + function.ArgumentParts(),
                arguments.begin() + function.SourceParts());
    }
    if (Ordinary(function, arguments)) kept.push_back(arguments);
  }
  return kept;
}

// What goes wrong under kUnmasked in one call on the arguments: a trap, or other results than by default.
Trouble Fault(const Function& function, const std::vector<Arguments>& arguments) {
  const int len = static_cast<int>(arguments.size());
  Batch expected(function, len), unmasked(function, len);
  for (int i = 0; i < len; ++i) {
    expected.Set(i, arguments[i]);
    unmasked.Set(i, arguments[i]);
  }
  const qroStatus status = expected.Run();
  qroStatus got = -1;
  if (const Trouble trouble = UnderUnmasked([&] { got = unmasked.Run(); })) return trouble;
  if (got != status || !std::ranges::equal(unmasked.dst, expected.dst)) return {false, "other results"};
  return {};
}

// Long enough for a whole block of any kernel and a tail.
constexpr int kCopies = 23;

// The first of the arguments that goes wrong alone or in a block of copies, and how.
std::string Culprit(const Function& function, const std::vector<Arguments>& arguments) {
  for (const Arguments& argument : arguments) {
    for (const int copies : {1, kCopies}) {
      if (const Trouble trouble = Fault(function, std::vector<Arguments>(copies, argument)))
        return Text(function, argument) + (copies == 1 ? " alone: " : " in copies: ") + trouble.what;
    }
  }
  return "only among the others";
}

void NeverTrapsOnEverydayArguments(const Function& function) {
  const TrapCatcher catcher;
  Random random(function.Single(), 5);
  for (int group = 0; group < 3; ++group) {
    const std::vector<Arguments> kept =
        OrdinaryArguments(function, kLongest, [&] { return Everyday(function, random); });
    ASSERT_FALSE(kept.empty());
    for (const int len : Lengths()) {
      std::vector<Arguments> arguments;
      for (int i = 0; i < len; ++i) arguments.push_back(kept[(len + i) % kept.size()]);
      if (const Trouble trouble = Fault(function, arguments)) {
        ADD_FAILURE() << "len " << len << ", " << trouble.what << "; " << Culprit(function, arguments);
        return;
      }
    }
  }
}

// Parts from anywhere in the exponent range, from near its ends, everyday parts and zeros, so that huge,
// tiny and ordinary parts meet in one argument.
Arguments Extreme(const Function& function, Random& random) {
  const double largest = random.Pick(std::numeric_limits<float>::max(), std::numeric_limits<double>::max());
  const double smallestNormal = random.Pick(0x1p-126, 0x1p-1022);
  const double tiniest = random.Pick(0x1p-149, 0x1p-1074);
  const Arguments everyday = Everyday(function, random);
  Arguments arguments{};
  for (int part = 0; part < function.ArgumentParts(); ++part) {
    switch (random.Integer(0, 7)) {
      case 0: arguments[part] = everyday[part]; break;
      case 1: arguments[part] = random.EitherSign(0); break;
      case 2: arguments[part] = random.EitherSign(random.Logarithmic(largest * 0x1p-8, largest)); break;
      case 3: arguments[part] = random.EitherSign(random.Logarithmic(tiniest, smallestNormal * 0x1p8)); break;
      default: arguments[part] = random.Anything(); break;
    }
  }
  return arguments;
}

// The exports that trap on an intermediate, although the result is ordinary, for arguments near the ends of
// the exponent range; each with an argument on which it traps, alone or in a block of copies. The x87 unit
// takes its trap only at its next waiting instruction, so an x87 culprit is named here, not where it traps.
struct MayTrap {
  const char* functions;  // a regular expression
  std::array<Word, 4> sample;
  int copies;
};
const MayTrap kMayTrap[] = {
    // x^2 + y^2 overflows in a block
    {"Hypot_32f_A(11|21|24)|Abs_32fc_A(11|21|24)", {0xfc026361, 0x8000dd1c}, kCopies},
    {"Hypot_64f_A(26|50|53)|Abs_64fc_A(26|50|53)", {0xff804c6c37188e63, 0x800ba38a9abf976a}, kCopies},
    // the product of the eight operands of a block, or of one element's two, is narrowed to a float
    {"Atan2_32f_A21|Arg_32fc_A21", {0xead7ec05, 0xead7ec05}, 1},
    // the gate's product of four divisors is narrowed to a float
    {"Div_64f_A(26|50)", {0, 0x6aa0f8a52fa344bf}, kCopies},
    // the products of the dividend with the divisor's conjugate
    {"Div_32fc_A11", {0x4d20220f, 0x80000000, 0xe3abe0db, 0x80000000}, 1},
    {"Div_64fc_A26", {0xa7040440c2aaee46, 0x800000c1d5a8862f, 0xea9b553e84cdedcb, 0x963262f0808a6b45}, 1},
    // the polynomial in x^2, which a large x only leaves by a selection
    {"Erf_32f_A11", {0xc4a821c5}, 1},
    // x * 128 / ln 2 in the reduction of e^re, where e^re is zero
    {"Exp_32fc_A(11|21)", {0xfc026361, 0x8000dd1c}, 1},
    // the angle's quotient on a zero part
    {"Ln_32fc_A(11|24)", {0x8002173c, 0}, 1},
    // |z|^2
    {"Ln_64fc_A(26|50|53)", {0xff804c6c37188e63, 0x800ba38a9abf976a}, 1},
    // the scaling by 2^m of e^(y log2 x), where the result is zero
    {"Pow_32f_A(11|21|24)", {0x0364344b, 0x7e20fc4b}, kCopies},
    {"Powx_32f_A(11|21|24)", {0x01e732f6, 0x6d33040f}, kCopies},
    {"Pow_64f_A(26|50|53)", {0x00352493b458ba97, 0x7fc3a353d359864e}, kCopies},
    // ln |z|^2 of a zero base, or the product of the exponent with ln z
    {"Pow_32fc_A(11|21|24)", {0x80000000, 0x80000000, 0x08a8dcfb, 0x6}, 1},
    {"Pow_64fc_A(26|50|53)", {0x8000000000000000, 0, 0x0021010f627f01e9, 0x8051e834f849a971}, 1},
    // the estimate of 1/sqrt(|z|^2) is infinite on a zero part, and is multiplied by that zero
    {"Sqrt_32fc_A(11|21)", {0x80000000, 0x007d7355}, 1},
};

// Arguments drawn for each export, of which the ordinary ones are tried.
constexpr int kExtremes = 2000;

void TrapsOnExtremesOnlyIfListed(const Function& function) {
  const TrapCatcher catcher;
  const auto listed = std::ranges::find_if(
      kMayTrap, [&](const MayTrap& row) { return Matches(function.name, row.functions); });
  const bool mayTrap = listed != std::end(kMayTrap);
  if (mayTrap) {
    Arguments sample{};
    for (int part = 0; part < function.ArgumentParts(); ++part)
      sample[part] = ToDouble(function, listed->sample[part]);
    ASSERT_TRUE(Ordinary(function, sample)) << Text(function, sample);
    EXPECT_TRUE(Fault(function, std::vector<Arguments>(listed->copies, sample)).trapped)
        << Text(function, sample) << " no longer traps";
  }

  Random random(function.Single(), 7);
  const std::vector<Arguments> kept =
      OrdinaryArguments(function, kExtremes, [&] { return Extreme(function, random); });
  const auto allowed = [&](const Trouble& trouble) { return !trouble || (mayTrap && trouble.trapped); };
  for (const Arguments& argument : kept) {
    for (const int copies : {1, kCopies}) {
      const Trouble trouble = Fault(function, std::vector<Arguments>(copies, argument));
      ASSERT_TRUE(allowed(trouble)) << Text(function, argument) << (copies == 1 ? " alone: " : " in copies: ")
                                    << trouble.what;
    }
  }
  for (const int len : {7, 50, kLongest}) {
    std::vector<Arguments> arguments;
    for (int i = 0; i < len && !kept.empty(); ++i) arguments.push_back(kept[(len + i) % kept.size()]);
    const Trouble trouble = Fault(function, arguments);
    ASSERT_TRUE(allowed(trouble)) << "len " << len << ", " << trouble.what << "; "
                                  << Culprit(function, arguments);
  }
}

// The exception that a warning raises, as the trap names it.
int TrapOf(qroStatus warning) {
  switch (warning) {
    case qroStatusDomainWarning: return FPE_FLTINV;
    case qroStatusSingularityWarning: return FPE_FLTDIV;
    case qroStatusOverflowWarning: return FPE_FLTOVF;
    default: return 0;
  }
}

// The exports whose warning comes from the element's own arithmetic, which traps before its result is stored:
// 1/0 and ln 0 by a division, an overflow of e^x by its scaling, sin inf and cos inf, acos and asin beyond 1.
constexpr const char* kTrapsBeforeItsResult =
    "(Acos|Asin)_(32f_A21|64f_A26|64f_A50)|(Cos|Sin|SinCos|Tan)_64f_A(26|50|53)|Div_32f_A(11|21|24)|"
    "Div_64f_A53|Exp_32f_A2[14]|Expm1_.*|Inv_.*|Ln_(32f_A(11|21|24)|64f_A(26|50))|"
    "Log10_(32f_A(11|21)|64f_A(26|50))";

// Those whose block formula, sqrt(1 - x^2), traps on the warning's lane before any result of its block is
// stored.
constexpr const char* kTrapsInItsBlock = "(Acos|Asin)_(32f_A21|64f_A26|64f_A50)";

// A warning whose exception the caller has unmasked traps after its element's result is stored, or for the
// exports above just before; the results after it are not written.
void WarningTrapsAfterItsResult(const Function& function) {
  const TrapCatcher catcher;
  const bool before = Matches(function.name, kTrapsBeforeItsResult);
  const bool inBlock = Matches(function.name, kTrapsInItsBlock);
  Random random(function.Single(), 9);
  constexpr int kLen = 40;
  const std::vector<Arguments> ordinary =
      OrdinaryArguments(function, 2 * kLen, [&] { return Everyday(function, random); });
  ASSERT_GE(ordinary.size(), kLen);

  // Among special and extreme arguments, one of each warning that traps.
  Batch specials(function, 400);
  specials.FillMixed(random, 1);
  std::map<qroStatus, std::vector<Word>> warning;
  for (int element = 0; element < 400; ++element) {
    Batch alone(function, 1);
    std::vector<Word> words;
    for (int part = 0; part < function.ArgumentParts(); ++part) {
      // A scalar argument stays that of the ordinary ones.
      const bool scalar = function.shape == Shape::kSourceAndScalar && part >= function.SourceParts();
      words.push_back(scalar ? ToWord(function, ordinary[0][part]) : specials.Argument(element, part));
      alone.Set(0, part, words.back());
    }
    const qroStatus status = alone.Run();
    if (TrapOf(status) != 0) warning.try_emplace(status, words);
  }

  for (const auto& [status, words] : warning) {
    for (const int at : {0, 1, 21, kLen - 1}) {
      Batch expected(function, kLen);
      for (int i = 0; i < kLen; ++i) expected.Set(i, ordinary[i]);
      for (int part = 0; part < function.ArgumentParts(); ++part) expected.Set(at, part, words[part]);
      Batch unmasked = expected;
      for (Batch::Bytes& dst : unmasked.dst) std::ranges::fill(dst, kUntouched);
      expected.Run();
      const Trouble trouble = UnderUnmasked([&] { unmasked.Run(); });

      std::string argument = "{";
      for (const Word word : words) argument += (argument.size() == 1 ? "" : ", ") + Hex(word);
      const std::string where =
          argument + "} at " + std::to_string(at) + ", status " + std::to_string(status);
      // Where the kernel's own arithmetic traps, its exception need not be the warning's: 0/0 is invalid.
      EXPECT_TRUE(trouble.trapped && (before || trapCode == TrapOf(status))) << where << ": " << trouble.what;
      // The elements whose results are stored, and whether every one after them is untouched.
      int stored = 0;
      const auto element = [&](const Batch::Bytes& dst, int i) {
        return std::span(dst).subspan(i * dst.size() / kLen, dst.size() / kLen);
      };
      const auto all = [&](auto holds) {
        return std::ranges::all_of(std::span(unmasked.dst, function.Destinations()), holds);
      };
      while (stored < kLen && all([&](const Batch::Bytes& dst) {
               const std::size_t k = &dst - unmasked.dst;
               return std::ranges::equal(element(dst, stored), element(expected.dst[k], stored));
             }))
        ++stored;
      const bool restUntouched = all([&](const Batch::Bytes& dst) {
        return std::ranges::all_of(std::span(dst).subspan(stored * dst.size() / kLen),
                                   [](std::byte b) { return b == kUntouched; });
      });
      EXPECT_TRUE(restUntouched) << where << ": " << stored << " results stored, and some after them";
      if (inBlock) {
        // from the start of the warning's block, of 16 floats or 4 doubles
        EXPECT_EQ(stored, at - at % (function.Single() ? 16 : 4)) << where;
      } else {
        EXPECT_EQ(stored, before ? at : at + 1) << where;
      }
    }
  }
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
    AddTest("Unmasked", name, [&] { NeverTrapsOnEverydayArguments(function); });
    AddTest("Warning", name, [&] { WarningTrapsAfterItsResult(function); });
    AddTest("Extremes", name, [&] { TrapsOnExtremesOnlyIfListed(function); });
  }
  return RUN_ALL_TESTS();
}
