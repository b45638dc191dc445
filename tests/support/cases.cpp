/*
 * Registers each table of cases as one test, which runs the rows against every function whose name
 * matches the table's pattern. Check tries a row at the placements asked for. For each of them
 * Holds builds a fresh array, calls the function under the row's mode and compares results, then
 * status, then flags. A row that fails ends Check for that row, and the test goes on with the
 * next.
 */
#include <gtest/gtest.h>

#include "support/cases.h"
#include "support/named_test.h"

namespace qrodk::test {
namespace {

// For a NaN, value.word is the Nan enumerator and indexes these tables, so their order must follow
// the enum. The double patterns carry the single payloads moved up by 29 bits.
Word WordOf(const Function& function, const Value& value) {
  constexpr Word kSingleNans[] = {0x7FC00000, 0xFFC00000, 0x7F812345, 0x7FC12345};
  constexpr Word kDoubleNans[] = {0x7FF8000000000000, 0xFFF8000000000000, 0x7FF02468A0000000,
                                  0x7FF82468A0000000};
  if (value.kind == Value::kNan) return (function.Single() ? kSingleNans : kDoubleNans)[value.word];
  return value.kind == Value::kBits ? value.word : ToWord(function, static_cast<double>(value.number));
}

// The groups are built on the first call and kept. A function without a record gets a bound of 0.
double BoundOf(const Function& function) {
  static const std::vector<Group> groups = Groups();
  for (const Group& group : groups) {
    for (const Record& record : group) {
      if (record.function == &function) return record.bound->ulps;
    }
  }
  return 0;
}

// Numbers are compared as words, which tells 0 from -0 and one NaN from another. As doubles they
// would compare equal or, for NaNs, always unequal.
bool Satisfies(const Function& function, Word word, const Value& expected) {
  const double result = ToDouble(function, word);
  if (expected.kind == Value::kNan && expected.word == kAnyNan) return std::isnan(result);
  if (expected.kind != Value::kAbout) return word == WordOf(function, expected);
  return std::isfinite(result) &&
         Ulps(function.Single(), result, expected.number, expected.number) <= BoundOf(function);
}

std::string Show(const Function& function, Word word) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g (0x%0*lX)", ToDouble(function, word), function.Single() ? 8 : 16,
                word);
  return text;
}

// The case at the positions from `first` up to `end` of an array of everyday arguments.
testing::AssertionResult Holds(const Function& function, const Case& row, const CaseOptions& options,
                               int count, int first, int end) {
  Batch batch(function, count);
  // The seed is fixed, so a case meets the same neighbours on each run.
  Random random(function.Single(), 1);
  for (int i = 0; i < count; ++i) {
    batch.Set(i, Everyday(function, random));
    for (int k = 0; k < function.ArgumentParts(); ++k) {
      // The call reads its scalar from element 0, so the row's scalar goes in even when the case
      // itself stands further on.
      const bool scalar = function.shape == Shape::kSourceAndScalar && k >= function.SourceParts();
      if (scalar || (i >= first && i < end)) batch.Set(i, k, WordOf(function, row.arguments.parts[k]));
    }
  }
  qroStatus status = qroStatusOk;
  const Aftermath after = RunUnder(options.mode, [&] { status = batch.Run(); });

  const auto failure = [&](int element) {
    testing::AssertionResult text = testing::AssertionFailure() << function.name << " of";
    for (int k = 0; k < function.ArgumentParts(); ++k)
      text << " " << Show(function, batch.Argument(element, k));
    return text << ", element " << element << " of " << count << ": ";
  };
  for (int i = first; i < end; ++i) {
    for (int k = 0; k < function.ResultParts(); ++k) {
      if (Satisfies(function, batch.Result(i, k), row.results.parts[k])) continue;
      return failure(i) << "part " << k << " is " << Show(function, batch.Result(i, k)) << ", not "
                        << Show(function, WordOf(function, row.results.parts[k]));
    }
  }
  // One status covers the whole array, so the everyday neighbours must not change it either.
  if (status != row.status) return failure(first) << "status " << status << ", not " << row.status;
  // Checked for an array of one, as neighbours raise flags of their own. With kInvalid wanted and
  // kOverflow barred, the mask is 0x09 and the masked flags must be 0x01; an inexact flag, 0x20,
  // is ignored.
  if (count == 1 && ((after.SseFlags() & (options.sseFlags | options.notSseFlags)) != options.sseFlags ||
                     (after.X87Flags() & options.x87Flags) != options.x87Flags)) {
    return failure(first) << "SSE flags " << after.SseFlags() << ", x87 flags " << after.X87Flags();
  }
  return testing::AssertionSuccess();
}

void Check(const Function& function, const Case& row, const CaseOptions& options) {
  // Holds indexes the parts by the function's counts without a check, so a row of the wrong length
  // has to stop here.
  ASSERT_EQ(row.arguments.parts.size(), function.ArgumentParts()) << function.name;
  ASSERT_EQ(row.results.parts.size(), function.ResultParts()) << function.name;
  if (options.placement & kAlone) ASSERT_TRUE(Holds(function, row, options, 1, 0, 1));
  if (options.placement & kInBlock) ASSERT_TRUE(Holds(function, row, options, 16, 0, 16));
  if (options.placement & kAmongOthers) {
    for (int i = 0; i < 19; ++i) ASSERT_TRUE(Holds(function, row, options, 19, i, i + 1));
  }
}

}  // namespace

Cases::Cases(std::string_view functions, std::vector<Case> cases, CaseOptions options,
             std::source_location where) {
  // The test runs long after this constructor returns, so it captures copies. For `functions` that
  // copies the view and not the text, which must live until the tests have run. The line number
  // keeps apart two tables with the same pattern.
  AddTest(
      "Cases", std::string(functions) + "/" + std::to_string(where.line()),
      [=] {
        int matched = 0;
        for (const Function& function : kFunctions) {
          if (!Matches(function.name, functions)) continue;
          ++matched;
          for (const Case& row : cases) Check(function, row, options);
        }
        // A pattern that matches nothing would otherwise pass without testing anything.
        EXPECT_GT(matched, 0) << "no export matches";
      },
      where);
}

}  // namespace qrodk::test
