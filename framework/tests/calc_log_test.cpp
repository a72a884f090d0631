// The log of failed calculations: one line per failure in the settings folder, whatever the cause holds.

#include "framework/calc_log.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/settings.h"
#include "platform/core/clock.h"
#include "platform/core/errors.h"
#include "testsupport/test_env.h"

namespace {

std::string CauseOf(const std::exception_ptr& e) {
  return GBExceptionCause(e);
}

TEST(CalcLog, OneLinePerFailureWithTheCauseOnOneLine) {
  testsupport::ScopedProgramFolders folders;
  GB_TScopedVariables vars;
  plat::ScopedFixedClock clock({2024, 3, 5, 9, 7, 0});
  EXPECT_EQ(GetGBCalcLogFName(), folders.SettingsDir() + "CalcErrors.log");
  WriteGBCalcLog("Demography", "/p/A.QM", 2031, "Index 102\tis outside\r\n0..101");
  WriteGBCalcLog("Demography", "/p/B.QM", 0, "no year");
  EXPECT_EQ(testsupport::ReadFileBytes(GetGBCalcLogFName()),
            "2024-03-05 09:07:00\tDemography\t/p/A.QM\t2031\tIndex 102 is outside  0..101\r\n"
            "2024-03-05 09:07:00\tDemography\t/p/B.QM\t\tno year\r\n");
}

TEST(CalcLog, CausesOfEveryKindOfError) {
  EXPECT_EQ(CauseOf(std::make_exception_ptr(plat::ECalcError("#500", "floating-point fault: overflow"))),
            "#500 (floating-point fault: overflow)");
  EXPECT_EQ(CauseOf(std::make_exception_ptr(plat::ECalcError("#500"))), "#500");
  EXPECT_EQ(CauseOf(std::make_exception_ptr(std::runtime_error("bad"))), "bad");
  EXPECT_EQ(CauseOf(std::make_exception_ptr(42)), "unknown error");
}

TEST(CalcLog, WithoutASettingsObjectNothingIsWrittenAndNothingFails) {
  EXPECT_NO_THROW(WriteGBCalcLog("Demography", "", 0, "cause"));
}

}  // namespace
