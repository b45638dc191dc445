/*
 * Tests what the exported functions have in common: the version record, the floating-point flags
 * that go with a status, the treatment of the caller's control registers and the choice of status
 * for an array. Where the mode matters, calls go through RunUnder, and the registers it finds
 * afterwards are compared with what is expected. The exponential serves as the example, as 100
 * overflows a float and -100 underflows.
 */
#include <gtest/gtest.h>

#include "frame/report.h"
#include "support/mode.h"

namespace qrodk::test {
namespace {

TEST(Version, IsOneConstantRecord) {
  const qroLibVersion* version = qrodkGetLibVersion();
  EXPECT_EQ(version, qrodkGetLibVersion());
  EXPECT_EQ(
      std::tuple(version->versionMajor, version->versionMinor, version->buildSeries, version->buildNumber),
      std::tuple(7, 0, 205, 972));
  EXPECT_EQ(std::string(version->cpuCode, 4), std::string("w7\0\0", 4));
  EXPECT_STREQ(version->fileName, "qrodkw7-7.0.dll");
  EXPECT_STREQ(version->versionText, "7.0 build 205.40");
  EXPECT_STREQ(version->buildDateText, "Jan  5 2011");
}

TEST(ReportElementError, RaisesTheFlagsOfItsCodeInAnyMode) {
  const std::pair<qroStatus, unsigned> kRows[] = {
      {qroStatusDomainWarning, kInvalid},
      {qroStatusSingularityWarning, kDivideByZero},
      {qroStatusOverflowWarning, kOverflow | kInexact},
      {qroStatusUnderflowWarning, kUnderflow | kInexact},
      {qroStatusOk, 0},
      {qroStatusSizeError, 0},
  };
  for (const Mode& mode : kModes) {
    for (const auto& row : kRows) {
      const Aftermath after = RunUnder(mode, [&] { ReportElementError(row.first); });
      EXPECT_EQ(after.SseFlags(), row.second) << row.first << ", " << mode.name;
      EXPECT_EQ(after.X87Flags(), 0U);
    }
  }
}

// In the default mode the overflow flag of the call remains visible. Under another rounding mode
// the caller's register comes back as it was, so the new flag is lost, while a flag already raised
// on entry survives.
TEST(Control, FlagsOfACallStayOnlyIfItChangedNoControl) {
  const float x = 100;
  float y = 0;
  const auto overflow = [&] { qrosExp_32f_A11(&x, &y, 1); };
  EXPECT_TRUE(RunUnder(kDefaultMode, overflow).SseFlags() & kOverflow);
  EXPECT_EQ(RunUnder(kRoundingTowardZero, overflow).SseFlags(), 0U);

  const Mode withAFlag = {"rounding up, invalid raised", kRoundingUp.mxcsr | kInvalid, kRoundingUp.x87};
  EXPECT_EQ(RunUnder(withAFlag, overflow).mxcsr, withAFlag.mxcsr);
}

TEST(Status, IsThatOfTheLastElementThatWarns) {
  for (const auto exp : {qrosExp_32f_A11, qrosExp_32f_A21, qrosExp_32f_A24}) {
    // Index 1 directly follows the overflow at 0, while 7, 8 and 17 put the underflow on either
    // side of a multiple of eight and near the end.
    for (const int last : {1, 7, 8, 17}) {
      std::vector<float> x(19, 1.0f);
      x[0] = 100;
      x[last] = -100;
      EXPECT_EQ(exp(x.data(), x.data(), 19), qroStatusUnderflowWarning) << last;
    }
  }
}

}  // namespace
}  // namespace qrodk::test
