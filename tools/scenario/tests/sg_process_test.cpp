// Writing a scenario into saved projections: the straight lines of input-sheet mode with their base-year
// and per-year adjustments, the CSV blocks, the names and folders of the copies, and what is refused.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "framework/settings.h"
#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "tools/scenario/sg_data.h"
#include "tools/scenario/sg_process.h"
#include "tools/scenario/tests/sg_test_fixture.h"

namespace sgtest {
namespace {

TEST(SGFillLinear, FillsTheLineAndZeroElsewhere) {
  std::vector<double> s(102, 7.0);
  FillLinear(s.data(), 11, 40, 16, 90);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(s[i], 0) << i;
  const double line[] = {40, 50, 60, 70, 80, 90};
  for (int i = 11; i <= 16; ++i) EXPECT_NEAR(s[i], line[i - 11], 1e-12) << i;
  for (int i = 17; i <= 101; ++i) EXPECT_EQ(s[i], 0) << i;
  FillLinear(s.data(), 5, 1, 5, 2);  // equal indices: the last value
  EXPECT_EQ(s[5], 2);
  EXPECT_THROW(FillLinear(s.data(), 0, 1, 5, 2), plat::ERangeError);
  EXPECT_THROW(FillLinear(s.data(), 1, 1, 102, 2), plat::ERangeError);
}

// One series of projection 1 as the tests read it, with its flag where it has one.
struct SeriesCase {
  const char* name;
  std::function<void(int p)> setBase;  // the projection's values before processing
  std::function<double(int y)> value;
  std::function<double(int y)> flag;  // -1 when the series has none
};

class SGProcessTest : public SGTest {
protected:
  // The done message: how many scenario projections were written, their folder and their names.
  std::string Done(std::initializer_list<const char*> names) const {
    std::string text = T(5049) + " " + std::to_string(names.size());
    if (names.size() > 0) text += "\n" + Doc("");
    for (const char* name : names) text += "\n    " + std::string(name);
    return text;
  }
  // Sets every target inactive except those `activate` turns on.
  static void OnlyActive(const std::function<void(TSGData&)>& activate) {
    TSGData& d = SGData();
    for (int i = 1; i <= 4; ++i) d.PMTCT[i].Active = false;
    for (int i = 1; i <= 3; ++i) d.InfantFeed[i].Active = false;
    for (int i = 1; i <= 2; ++i) d.AdultART[i].Active = d.ChildTreat[i].Active = false;
    activate(d);
  }
};

TEST_F(SGProcessTest, StraightLinesFromTheBaseYearToTheTarget) {
  // Every year holds 40 percent (and 25 women on regimen 2, to be cleared) before processing.
  const std::string F = SavedProjection("Kenya", 2000, 2020, [](int p) {
    for (int y = 1; y <= 21; ++y) {
      SetQMDisHIVPreg(p, 2, 1, y, 40);
      SetQMDisHIVPreg(p, 2, 0, y, 25);
      SetQMDistHIVMother(p, 1, 1, y, 40);
      SetQMDistHIVMother(p, 1, 0, y, 25);
      SetQMHAART(p, y, 40);
      SetQMHAARTPerNum(p, y, 1);
      SetQMDisHIVPreg(p, 5, 1, y, 40);
    }
    SetQMEPPPrevAdj(p, true);
  });
  const std::string before = testsupport::ReadFileBytes(F);
  Choose({F});
  TSGData& d = SGData();
  d.BaseYear = 2010;
  d.TargetYear = 2015;
  d.PMTCT[1].Value = d.InfantFeed[1].Value = d.AdultART[1].Value = 90;
  d.PMTCT[4].Value = 90;  // regimen 5: not ticked after InitSGData
  presenter_->Expect(Done({"High-Kenya.PJN"}), GB_ButtonFirst, false, T(1494));
  EXPECT_EQ(ProcessProjections("High"), 1);
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_EQ(testsupport::ReadFileBytes(F), before);  // the source is untouched

  Open(Doc("High-Kenya.PJN"));
  EXPECT_EQ(GetGBPrjName(1), "Kenya (" + T(5161) + " High)");  // the scenario's, not the source's
  EXPECT_FALSE(GetQMEPPPrevAdj(1));
  const std::function<double(int)> series[] = {[](int y) { return GetQMDisHIVPreg(1, 2, 1, y); },
                                               [](int y) { return GetQMDistHIVMother(1, 1, 1, y); },
                                               [](int y) { return GetQMHAART(1, y); }};
  for (const auto& s : series) {
    for (int y = 1; y <= 11; ++y) EXPECT_EQ(s(y), 40) << y;  // 2000-2010 unchanged
    const double line[] = {50, 60, 70, 80};
    for (int y = 12; y <= 15; ++y) EXPECT_NEAR(s(y), line[y - 12], 1e-9) << y;
    for (int y = 16; y <= 21; ++y) EXPECT_EQ(s(y), 90) << y;
  }
  // The PMTCT numbers are cleared from the base year on; the infant-feeding numbers stay.
  EXPECT_EQ(GetQMDisHIVPreg(1, 2, 0, 10), 25);
  for (int y = 11; y <= 21; ++y) EXPECT_EQ(GetQMDisHIVPreg(1, 2, 0, y), 0) << y;
  for (int y = 1; y <= 21; ++y) EXPECT_EQ(GetQMDistHIVMother(1, 1, 0, y), 25) << y;
  // Regimen 5 is written only when ticked.
  for (int y = 1; y <= 21; ++y) EXPECT_EQ(GetQMDisHIVPreg(1, 5, 1, y), 40) << y;
  CloseAllProjections();

  SetSGPMTCTActive(4, true);
  presenter_->Expect(Done({"Ticked-Kenya.PJN"}), GB_ButtonFirst, false, T(1494));
  EXPECT_EQ(ProcessProjections("Ticked"), 1);
  Open(Doc("Ticked-Kenya.PJN"));
  EXPECT_EQ(GetQMDisHIVPreg(1, 5, 1, 21), 90);
}

TEST_F(SGProcessTest, BaseYearAdjustmentsAndYearsAtTheEdges) {
  // Numbers of persons in every year: the flagged inputs start the line from 0 percent.
  const auto numbers = [](int p) {
    for (int y = 1; y <= GetQMFinalIndex(p); ++y) {
      SetQMHAART(p, y, 1000);
      SetQMHAARTPerNum(p, y, 0);
      SetQMHAART2ndline(p, y, 500);
      SetQMHAART2ndlinePerNum(p, y, 0);
      SetQMChildTreatInputs(p, 1, y, 300);
      SetQMCotrimPerNum(p, y, 0.0);
      SetQMChildTreatInputs(p, 2, y, 200);
      SetQMChildARTPerNum(p, y, 0.0);
    }
  };
  Choose({SavedProjection("Flags", 2000, 2020, numbers)});
  struct Case {
    const char* what;
    int base, target;
    int b;       // the index the line starts from
    double end;  // the value at the final year (index 21)
  };
  const Case cases[] = {
      {"base in the projection", 2010, 2015, 11, 60},
      {"base before the first year", 1995, 2010, 1, 60},
      // Index 31 lies past the final year: the final year holds the line's value 60 * 20 / 30.
      {"target after the final year", 2000, 2030, 1, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnlyActive([](TSGData& d) {
      d.AdultART[1].Active = d.AdultART[2].Active = d.ChildTreat[1].Active = d.ChildTreat[2].Active = true;
      d.AdultART[1].Value = d.AdultART[2].Value = d.ChildTreat[1].Value = d.ChildTreat[2].Value = 60;
    });
    SGData().BaseYear = c.base;
    SGData().TargetYear = c.target;
    presenter_->Expect(Done({"S-Flags.PJN"}), GB_ButtonFirst, false, T(1494));
    ASSERT_EQ(ProcessProjections("S"), 1);
    Open(Doc("S-Flags.PJN"));
    const std::function<double(int)> value[] = {[](int y) { return GetQMHAART(1, y); },
                                                [](int y) { return GetQMHAART2ndline(1, y); },
                                                [](int y) { return GetQMChildTreatInputs(1, 1, y); },
                                                [](int y) { return GetQMChildTreatInputs(1, 2, y); }};
    const std::function<double(int)> flag[] = {[](int y) { return double(GetQMHAARTPerNum(1, y)); },
                                               [](int y) { return double(GetQMHAART2ndlinePerNum(1, y)); },
                                               [](int y) { return GetQMCotrimPerNum(1, y); },
                                               [](int y) { return GetQMChildARTPerNum(1, y); }};
    const double before[] = {1000, 500, 300, 200};
    for (int k = 0; k < 4; ++k) {
      for (int y = 1; y < c.b; ++y) {
        EXPECT_EQ(value[k](y), before[k]) << k << " " << y;
        EXPECT_EQ(flag[k](y), 0) << k << " " << y;
      }
      EXPECT_EQ(value[k](c.b), 0) << k;  // a number in the base year becomes 0 percent
      for (int y = c.b; y <= 21; ++y) EXPECT_EQ(flag[k](y), 1) << k << " " << y;
      EXPECT_NEAR(value[k](21), c.end, 1e-9) << k;
    }
    CloseAllProjections();
  }
}

TEST_F(SGProcessTest, InactiveTargetsKeepEveryValue) {
  const std::string F = SavedProjection("Kept", 2000, 2020, [](int p) {
    for (int y = 1; y <= 21; ++y) {
      SetQMHAART(p, y, 1000);
      SetQMHAARTPerNum(p, y, 0);
      SetQMDisHIVPreg(p, 3, 0, y, 12);
    }
  });
  Choose({F});
  OnlyActive([](TSGData& d) { d.ChildTreat[1].Active = true; });
  SGData().AdultART[1].Value = 80;
  SGData().BaseYear = 2005;
  SGData().TargetYear = 2010;
  presenter_->Expect(Done({"I-Kept.PJN"}), GB_ButtonFirst, false, T(1494));
  ASSERT_EQ(ProcessProjections("I"), 1);
  Open(Doc("I-Kept.PJN"));
  for (int y = 1; y <= 21; ++y) {
    EXPECT_EQ(GetQMHAART(1, y), 1000);
    EXPECT_EQ(GetQMHAARTPerNum(1, y), 0);
    EXPECT_EQ(GetQMDisHIVPreg(1, 3, 0, y), 12);
  }
}

TEST_F(SGProcessTest, CopiesLandBesideTheSourceUnderTheScenarioName) {
  const std::string sub = Doc("Prj/");
  std::filesystem::create_directories(sub);
  const std::string F = SavedProjection("Kenya", 2000, 2020);
  std::filesystem::rename(F, sub + "Kenya.PJN");
  for (const char* ext : {".QM", ".OKU"})
    std::filesystem::rename(Doc(std::string("Kenya") + ext), sub + "Kenya" + ext);
  Choose({SavedProjection("Uganda", 2000, 2020), sub + "Kenya.PJN"});
  SGData().BaseYear = 2005;
  SGData().TargetYear = 2010;
  // The message names each copy under its folder.
  presenter_->Expect(T(5049) + " 2\n" + Doc("") + "\n    High-Uganda.PJN\n" + sub + "\n    High-Kenya.PJN",
                     GB_ButtonFirst, false, T(1494));
  ASSERT_EQ(ProcessProjections("High"), 2);
  for (const char* name : {"High-Kenya.PJN", "High-Kenya.QM", "High-Kenya.OKU"})
    EXPECT_TRUE(std::filesystem::exists(sub + name)) << name;
  EXPECT_FALSE(std::filesystem::exists(Doc("High-Kenya.PJN")));
  EXPECT_EQ(GetGBPrjDir(), sub);

  // A scenario name that is not a plain part of a file name is refused before anything is opened.
  for (const char* bad : {"../High", "a/b", "..", "", "x\\y", "High\r\nLow"}) {
    presenter_->Expect(T(4480), GB_ButtonFirst, false, T(1360));
    EXPECT_EQ(ProcessProjections(bad), 0) << bad;
  }
  EXPECT_FALSE(std::filesystem::exists(Doc("High-Kenya.PJN")));
}

// A copy is titled as its source with the scenario's name: a source whose file holds its title over two lines
// (an older program saved it so) gives a copy titled on one line, which opens.
TEST_F(SGProcessTest, TheCopyIsTitledOnOneLine) {
  const std::string F = SavedProjection("Kenya", 2000, 2020);
  std::string text = testsupport::ReadFileBytes(F);
  text.replace(text.find("\r\nKenya\r\n"), 9, "\r\nKenya\r\nsouth\r\n");
  plat::AtomicWriteFile(F, text);
  Choose({F});
  SGData().BaseYear = 2005;
  SGData().TargetYear = 2010;
  presenter_->Expect(Done({"High-Kenya.PJN"}), GB_ButtonFirst, false, T(1494));
  ASSERT_EQ(ProcessProjections("High"), 1);
  Open(Doc("High-Kenya.PJN"));
  EXPECT_EQ(GetGBPrjName(1), "Kenya south (" + T(5161) + " High)");
}

TEST_F(SGProcessTest, ProjectionsThatCannotBeTakenAreSkipped) {
  const std::string good = SavedProjection("Good", 2000, 2020);
  const std::string late = SavedProjection("Late", 1900, 1950);  // 2010 is past its 101 years
  const std::string bad = folders_->Root().WriteFile("docs/Bad.PJN", "Not a projection\r\n");
  Choose({Doc("Missing.PJN"), bad, late, good});
  SGData().BaseYear = 2005;
  SGData().TargetYear = 2010;
  presenter_->Expect(T(1364), GB_ButtonFirst, false, T(1360));
  presenter_->Expect(T(1364), GB_ButtonFirst, false, T(1360));
  presenter_->Expect(late + " " + T(4481), GB_ButtonFirst, false, T(1360));
  presenter_->Expect(Done({"S-Good.PJN"}), GB_ButtonFirst, false, T(1494));
  EXPECT_EQ(ProcessProjections("S"), 1);
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_TRUE(std::filesystem::exists(Doc("S-Good.PJN")));
  EXPECT_FALSE(std::filesystem::exists(Doc("S-Late.PJN")));

  // Years no projection can hold are refused before any is opened.
  for (auto [base, target] : {std::pair{2010, 2005}, std::pair{1991, 2092}}) {
    SGData().BaseYear = base;
    SGData().TargetYear = target;
    presenter_->Expect(T(4481), GB_ButtonFirst, false, T(1360));
    EXPECT_EQ(ProcessProjections("R"), 0);
  }
  EXPECT_EQ(GetGBFinalProj(), 0);
}

TEST_F(SGProcessTest, ARefusedScenarioFileWritesNothingIntoProjections) {
  const std::string F = SavedProjection("Kenya", 2000, 2020);
  const std::string before = testsupport::ReadFileBytes(F);
  Choose({F});
  TSGData& d = SGData();
  d.ScenarioName = "High";
  d.BaseYear = 2010;
  d.TargetYear = 2015;
  d.AdultART[1].Value = 90;
  const std::string name = Doc("high.SG");
  WriteSGDataFile(name);
  // The target of adult treatment becomes -1e308 %.
  std::string text = testsupport::ReadFileBytes(name);
  const std::string ninety = plat::FormatFixed(90.0L, 20, 4);
  text.replace(text.find(ninety), ninety.size(), "              -1e308");
  std::ofstream(name, std::ios::binary | std::ios::trunc) << text;
  InitSGData();
  presenter_->Expect(T(5015) + " " + name, GB_ButtonFirst, false, T(1360));
  ASSERT_TRUE(ReadSGDataFile(name));
  presenter_->Expect(Done({}), GB_ButtonFirst, false, T(1494));
  EXPECT_EQ(ProcessProjections("High"), 0);
  EXPECT_FALSE(std::filesystem::exists(Doc("High-Kenya.PJN")));
  EXPECT_EQ(testsupport::ReadFileBytes(F), before);
}

TEST_F(SGProcessTest, CSVBlocksWriteEveryYear) {
  const std::string a = SavedProjection("From2000", 2000, 2010);
  const std::string b = SavedProjection("From1985", 1985, 1995, [](int p) {
    SetQMHAART2ndlinePerNum(p, 3, 0);
    SetQMDisHIVPreg(p, 2, 0, 3, 33);
  });
  // Y0 = 1990: field 3 holds 1990, field 13 2000. Line 1 gives each year its number; line 4 leaves 2001
  // (field 14) empty; line 7 stops after 2002.
  std::string csv = "Scenario Generator CSV- Version 1,,,,\r\nName,Label,1990\r\n";
  const auto block = [&](const std::string& file) {
    for (int line = 1; line <= 10; ++line) {
      csv += line == 1 ? "\"" + file + "\"" : std::string("x");
      csv += ",label";
      const int last = line == 7 ? 2002 : 2015;
      for (int year = 1990; year <= last; ++year) {
        csv += ",";
        if (!(line == 4 && year == 2001)) csv += std::to_string(line * 100 + (year - 1990));
      }
      csv += "\r\n";
    }
  };
  block(a);
  block("From1985.PJN");  // beside the CSV file
  const std::string name = Doc("scenario.csv");
  std::ofstream(name, std::ios::binary) << csv;
  presenter_->Expect(Done({"C-From2000.PJN", "C-From1985.PJN"}), GB_ButtonFirst, false, T(1494));
  EXPECT_EQ(ProcessCSVFile(name, "C"), 2);
  EXPECT_EQ(GetGBFinalProj(), 0);

  Open(Doc("C-From2000.PJN"));
  EXPECT_EQ(GetGBPrjName(1), "From2000 (" + T(5161) + " C)");
  for (int y = 1; y <= 11; ++y) EXPECT_EQ(GetQMDisHIVPreg(1, 2, 1, y), 100 + 9 + y) << y;  // field 12 + y
  EXPECT_EQ(GetQMDisHIVPreg(1, 4, 1, 5), 300 + 14);
  EXPECT_EQ(GetQMDistHIVMother(1, 1, 1, 2), 400 + 10);  // 2001 empty: 2000's value again
  EXPECT_EQ(GetQMDistHIVMother(1, 1, 1, 3), 400 + 12);
  EXPECT_EQ(GetQMHAART(1, 3), 700 + 12);
  EXPECT_EQ(GetQMHAART(1, 11), 700 + 12);  // the line ends: the last value repeats
  EXPECT_EQ(GetQMHAARTPerNum(1, 11), 1);
  EXPECT_EQ(GetQMChildTreatInputs(1, 2, 4), 1000 + 13);
  EXPECT_EQ(GetQMChildARTPerNum(1, 4), 1.0);
  EXPECT_EQ(GetQMCotrimPerNum(1, 4), 1.0);
  CloseAllProjections();

  Open(Doc("C-From1985.PJN"));
  for (int y = 1; y <= 5; ++y) EXPECT_EQ(GetQMDisHIVPreg(1, 2, 1, y), 0) << y;  // 1985-1989
  EXPECT_EQ(GetQMDisHIVPreg(1, 2, 1, 6), 100);
  EXPECT_EQ(GetQMDisHIVPreg(1, 2, 0, 3), 33);   // numbers stay in CSV mode
  EXPECT_EQ(GetQMHAART2ndlinePerNum(1, 3), 0);  // and so does this flag
  CloseAllProjections();

  // Another header does nothing, without a message.
  const std::string other =
      folders_->Root().WriteFile("docs/other.csv", "Something else\r\n" + csv.substr(csv.find('\n') + 1));
  EXPECT_EQ(ProcessCSVFile(other, "D"), 0);
  EXPECT_FALSE(std::filesystem::exists(Doc("D-From2000.PJN")));
}

}  // namespace
}  // namespace sgtest
