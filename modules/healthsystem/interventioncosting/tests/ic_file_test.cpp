// The ".IC" and ".ICI" files: a full round trip (unit costs and inactive interventions' ingredients
// included), the header checks, older files without the visits and hospital days per case or without the
// unit costs, blocks of interventions the list does not hold, the ingredient file's entries that do not fit,
// reals kept as they are, and a second save that writes the same bytes.

#include <gtest/gtest.h>

#include <fstream>

#include <functional>
#include <vector>

#include "modules/healthsystem/interventioncosting/tests/ic_fixture.h"
#include "modules/healthsystem/interventionlist/tests/cut_copies.h"
#include "platform/core/atomic_file.h"

namespace ictest {
namespace {

void Replace(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// A file's lines (CR LF) to edit cell by cell; the data lines hold no quoted commas.
struct TFileLines {
  explicit TFileLines(const std::string& text) {
    for (size_t at = 0; at < text.size();) {
      const size_t end = text.find("\r\n", at);
      lines.push_back(text.substr(at, end - at));
      at = end == std::string::npos ? text.size() : end + 2;
    }
  }
  // The first line from `from` on that holds `needle`.
  int Find(const std::string& needle, int from = 0) const {
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
      if (lines[static_cast<size_t>(i)].find(needle) != std::string::npos) return i;
    ADD_FAILURE() << "no line holds " << needle;
    return 0;
  }
  void Set(int line, int col, const std::string& value) {
    std::string& l = lines[static_cast<size_t>(line)];
    size_t start = 0;
    for (int c = 0; c < col; ++c) start = l.find(',', start) + 1;
    const size_t end = l.find(',', start);
    l.replace(start, end == std::string::npos ? std::string::npos : end - start, value);
  }
  // The text of lines [0, count), each with its line end.
  std::string Text(size_t count = std::string::npos) const {
    std::string t;
    for (size_t i = 0; i < std::min(count, lines.size()); ++i) t += lines[i] + "\r\n";
    return t;
  }
  std::vector<std::string> lines;
};

class ICFileTest : public ICTest {
protected:
  // A slot that Saved leaves inactive, with ingredients and staff.
  static constexpr int kInactive = 28;
  // Slot 1 calculated with a few interventions and some inputs that are not whole numbers; its files
  // written. Answers the data file's name.
  std::string Saved() {
    MakeProjection(1, 2, 12);
    Activate(1, {3, 4, 5, 26, 45, 67, 70});
    for (int n : {4, 5, 26, 45, 67, 70})
      for (int y = 1; y <= 21; ++y) SetICPopInNeed(1, y, n, 2, 33.3 + n);
    IC_TIntervRec rec;
    GetICIntervRec(1, 26, rec);
    rec.ingredientList->front().number(2, 2) = 0.004;
    rec.ingredientList->front().coverage(2, 1) = 12.7;
    rec.staffList->front().minutes[2] = 7.5;
    SetICIntervRec(1, 26, rec);
    // Visits and hospital days per case other than the shipped ones, the editor's largest among them.
    SetICVisitsPerCase(1, 26, 2, 7);
    SetICHospDaysPerCase(1, 26, 2, 12);
    SetICVisitsPerCase(1, 45, 2, IC_MaxVisitsPerCase);
    SetICHospDaysPerCase(1, 45, 2, 0);
    SetICVisitsPerCase(1, 3, 2, 5);  // an intervention the calculation does not cost on its own
    // Unit costs the planner typed: a doubled price, a price of a fraction of a cent, the editor's largest.
    SetICIngredientUnitCost(1, 2, 1, 2 * GetICIngredientUnitCost(1, 1, 1));
    SetICIngredientUnitCost(1, 2, 2, 0.00337);
    SetICIngredientUnitCost(1, 2, IC_NumIngredients, IC_MaxUnitCost);
    // What was entered for an intervention that is switched off now.
    GetICIntervRec(1, kInactive, rec);
    rec.ingredientList->back().coverage(2, 3) = 61;
    rec.ingredientList->back().number(2, 3) = 2.5;
    rec.staffList->back().minutes[2] = 45;
    rec.staffList->back().numOfDays[2] = 6;
    SetICIntervRec(1, kInactive, rec);
    SetICDrugPriceAdjust(1, 2, 1.25);
    SetICEditorSources(1, 1, {"Prices: illustrative", "Second, with a comma"});
    EXPECT_TRUE(ICCalcDriver(true));
    const std::string ic = Doc("p1.IC");
    WriteICFiles(1, ic, ICIngredientFileName(ic));
    return ic;
  }
  // The last message refused `file`: text 1363 and the file's name, then the cause: 5020 (a value out of its
  // range) or, for 5019, a file that ends early (5019 a cell or row missing, 5021 a block).
  void ExpectRefusal(const std::string& file, int cause, const std::string& what) {
    const std::string& shown = presenter_->Shown().back().Text;
    const std::string named = T(1363) + " " + file + ".\n";
    ASSERT_EQ(shown.rfind(named, 0), 0u) << what;
    const std::string rest = shown.substr(named.size());
    const bool ok = rest.rfind(T(cause), 0) == 0 || (cause == 5019 && rest.rfind(T(5021), 0) == 0);
    EXPECT_TRUE(ok) << what << ": " << rest;
  }
  // Slot 2 made new and read from the files.
  void Reopen(const std::string& ic) {
    MakeProjection(2, 2, 12);
    Activate(2, {3, 4, 5, 26, 45, 67, 70});
    ASSERT_FALSE(ReadICDataFile(2, ic, TICFileKind::Data));
    ASSERT_FALSE(ReadICDataFile(2, ICIngredientFileName(ic), TICFileKind::Ingredients));
  }
};

TEST_F(ICFileTest, WhatIsWrittenReadsBackTheSameAndSavesToTheSameBytes) {
  const std::string ic = Saved();
  Reopen(ic);
  const TICData& a = ICData(1);
  const TICData& b = ICData(2);
  EXPECT_TRUE(b.projectionValid);
  EXPECT_EQ(b.numCasesCovered, a.numCasesCovered);
  EXPECT_EQ(b.addNumCasesCovered, a.addNumCasesCovered);
  EXPECT_EQ(b.drugSupplyCosts, a.drugSupplyCosts);
  EXPECT_EQ(b.addDrugSupplyCosts, a.addDrugSupplyCosts);
  EXPECT_EQ(b.totDrugsReq, a.totDrugsReq);
  EXPECT_EQ(b.totStaffTimeReq, a.totStaffTimeReq);
  EXPECT_EQ(b.drugPriceAdjust, a.drugPriceAdjust);
  EXPECT_EQ(b.ICEditorSources, a.ICEditorSources);
  for (int n : {26, 45, 67, 70}) {
    EXPECT_EQ(b.intervRecords[n].popInNeed(2, 7), a.intervRecords[n].popInNeed(2, 7)) << n;
    EXPECT_EQ(b.intervRecords[n].costPerCase, a.intervRecords[n].costPerCase) << n;
    EXPECT_EQ(b.intervRecords[n].percDelivAtChanLevel, a.intervRecords[n].percDelivAtChanLevel) << n;
  }
  // The visits and hospital days per case of every intervention, not the shipped ones.
  for (int n = 1; n <= IC_NumInterventions; ++n) {
    EXPECT_EQ(b.intervRecords[n].visitsPerCase[2], a.intervRecords[n].visitsPerCase[2]) << n;
    EXPECT_EQ(b.intervRecords[n].hospDaysPerCase[2], a.intervRecords[n].hospDaysPerCase[2]) << n;
  }
  EXPECT_EQ(b.intervRecords[26].visitsPerCase[2], 7);
  EXPECT_EQ(b.intervRecords[26].hospDaysPerCase[2], 12);
  EXPECT_EQ(b.intervRecords[45].visitsPerCase[2], IC_MaxVisitsPerCase);
  EXPECT_EQ(b.intervRecords[3].visitsPerCase[2], 5);
  // Reals of the ingredient file read back as they were: 0.004 units, 12.7 %, 7.5 minutes.
  const auto& ingr = b.intervRecords[26].ingredientList->front();
  EXPECT_EQ(ingr.number(2, 2), 0.004);
  EXPECT_EQ(ingr.coverage(2, 1), 12.7);
  EXPECT_EQ(b.intervRecords[26].staffList->front().minutes[2], 7.5);
  // The unit costs in use, each as it was typed, the shipped ones beside them as they were.
  for (int i = 1; i <= IC_NumIngredients; ++i) {
    EXPECT_EQ(b.ingredients[i].unitCost[2], a.ingredients[i].unitCost[2]) << i;
    EXPECT_EQ(b.ingredients[i].unitCost[1], a.ingredients[i].unitCost[1]) << i;
  }
  EXPECT_EQ(GetICIngredientUnitCost(2, 2, 1), 2 * GetICIngredientUnitCost(2, 1, 1));
  EXPECT_EQ(GetICIngredientUnitCost(2, 2, 2), 0.00337);
  EXPECT_EQ(GetICIngredientUnitCost(2, 2, IC_NumIngredients), IC_MaxUnitCost);
  // An inactive intervention keeps what was entered for it.
  ASSERT_FALSE(GetIVActive(2, kInactive));
  const IC_TIntervRec& off = b.intervRecords[kInactive];
  EXPECT_EQ(off.ingredientList->back().coverage(2, 3), 61);
  EXPECT_EQ(off.ingredientList->back().number(2, 3), 2.5);
  EXPECT_EQ(off.staffList->back().minutes[2], 45);
  EXPECT_EQ(off.staffList->back().numOfDays[2], 6);

  const std::string bytes = plat::ReadWholeFile(ic),
                    ingrBytes = plat::ReadWholeFile(ICIngredientFileName(ic));
  WriteICFiles(2, ic, ICIngredientFileName(ic));
  EXPECT_EQ(plat::ReadWholeFile(ic), bytes);
  EXPECT_EQ(plat::ReadWholeFile(ICIngredientFileName(ic)), ingrBytes);
  EXPECT_TRUE(presenter_->Shown().empty()) << presenter_->Shown().front().Text;
}

TEST_F(ICFileTest, TwoDecimalFilesStillRead) {
  const std::string ic = Saved();
  std::string text = plat::ReadWholeFile(ICIngredientFileName(ic));
  Replace(text, ",7.5,", ",7.50,");
  plat::AtomicWriteFile(ICIngredientFileName(ic), text);
  Reopen(ic);
  EXPECT_EQ(ICData(2).intervRecords[26].staffList->front().minutes[2], 7.5);
}

TEST_F(ICFileTest, AHundredAndOneYearsTakeAHundredAndFourColumns) {
  SetGBFirstYear(1950);
  SetGBFinalYear(2050);
  NewProjection(1);
  std::string name = Doc("long.IC");
  ASSERT_EQ(SendIC(mcNewData, 1, &name), 0);
  ASSERT_EQ(GetICFinalYrIndex(1), 101);
  SetICNumCasesCovered(1, 75, 4, 101, 123.5);
  WriteICFiles(1, name, ICIngredientFileName(name));
  const std::string text = plat::ReadWholeFile(name);
  const std::string first = text.substr(0, text.find("\r\n"));
  EXPECT_EQ(std::count(first.begin(), first.end(), ','), 103);
  ASSERT_TRUE(CreateIVData(2, Doc("p.IV")));
  CreateICData(2, 1950, 2050, name);
  ASSERT_FALSE(ReadICDataFile(2, name, TICFileKind::Data));
  EXPECT_EQ(GetICNumCasesCovered(2, 75, 4, 101), 123.5);
}

TEST_F(ICFileTest, TheHeaderDecidesWhetherTheFileIsTaken) {
  const std::string ic = Saved();
  const std::string good = plat::ReadWholeFile(ic);
  ASSERT_TRUE(CreateIVData(2, Doc("p.IV")));
  struct Case {
    std::string from, to;
    int message;  // 0: read
  };
  const Case cases[] = {
      {",1.00,", ",1.00005,", 0}, {",1.00,", ",1.001,", 1363},
      {",2010,", ",2011,", 137},  {"Intervention Costing Data File", "Program Costing Data File", 1363},
      {",75,", ",76,", 1363},  // more interventions than there are
  };
  for (const Case& c : cases) {
    std::string text = good;
    ASSERT_NE(text.find(c.from), std::string::npos) << c.from;
    text.replace(text.find(c.from), c.from.size(), c.to);
    plat::AtomicWriteFile(ic, text);
    CreateICData(2, 2010, 2030, ic);
    const size_t before = presenter_->Shown().size();
    EXPECT_EQ(ReadICDataFile(2, ic, TICFileKind::Data), c.message != 0) << c.to;
    if (c.message != 0) {
      ASSERT_EQ(presenter_->Shown().size(), before + 1) << c.to;
      EXPECT_EQ(presenter_->Shown().back().Text.rfind(T(c.message) + " " + ic, 0), 0u)
          << presenter_->Shown().back().Text;
    }
  }
  // A file that is not there is refused too.
  EXPECT_TRUE(ReadICDataFile(2, Doc("none.IC"), TICFileKind::Data));
  EXPECT_TRUE(ReadICDataFile(2, Doc("none.ICI"), TICFileKind::Ingredients));
}

// The ".IC" reader: a file that ends early is refused, a value outside what its editor allows refuses the
// file, and a result or derived value no calculation could give is read as it is with the results marked
// to be calculated again. The message names the file and what is wrong; a refused file loads nothing.
TEST_F(ICFileTest, DataFilesCutShortOrHoldingAbsurdValuesAreRefused) {
  const std::string ic = Saved();
  const std::string good = plat::ReadWholeFile(ic);
  const TFileLines base(good);
  // Read; read with the results to calculate; refused as ended early (a cell or row, 5019, or a block,
  // 5021, missing); refused for a value out of its range (5020); refused for a block that goes on past the
  // entries it counts (5330), a block given twice (5381) or an intervention or ingredient given twice in a
  // block (5331).
  enum TOutcome { kRead, kReadToCalculate, kCut, kRange, kPastCount, kTwice, kEntryTwice };
  struct Case {
    const char* what;
    std::function<std::string()> text;
    TOutcome outcome;
  };
  auto cell = [&](const char* tag, const char* row, int col, const char* value) {
    return [&base, tag, row, col, value] {
      TFileLines f = base;
      f.Set(f.Find(row, f.Find(tag)), col, value);
      return f.Text();
    };
  };
  auto upTo = [&](const char* tag) {
    return [&base, tag] { return base.Text(static_cast<size_t>(base.Find(tag))); };
  };
  const size_t lastValueLine = base.lines.size() - 3;  // two empty rows end the bed days
  // The file as written before the visits and hospital days per case had a block of their own.
  const int visitsTag = base.Find("<VisitsHospDaysPerCase>");
  auto withoutVisitsPerCase = [&] {
    TFileLines f = base;
    f.lines.erase(f.lines.begin() + visitsTag, f.lines.begin() + base.Find("<AddNumCasesCovered>"));
    return f.Text();
  };
  // The price adjustments given a second time after the first, with other values.
  auto priceAdjustTwice = [&] {
    TFileLines f = base;
    const auto at = f.lines.begin() + base.Find("<DrugPriceAdjust>");
    std::vector<std::string> copy(at, at + 4);
    f.lines.insert(at + 4, copy.begin(), copy.end());
    f.Set(base.Find("<DrugPriceAdjust>") + 6, 3, "2");
    return f.Text();
  };
  // The second entry of block `tag` given the first one's ID (in the row whose column 2 is `label`): the
  // second copy's values would go over the first's, and the entry it replaces would keep the ones it had.
  auto idTwice = [&](const char* tag, const char* label) {
    return [&base, tag, label] {
      TFileLines f = base;
      const int first = f.Find(label, f.Find(tag));
      const std::string& line = f.lines[static_cast<size_t>(first)];
      const size_t at = line.find(label) + std::string(label).size();
      f.Set(f.Find(label, first + 1), 3, line.substr(at, line.find(',', at) - at));
      return f.Text();
    };
  };
  const Case cases[] = {
      {"an intervention's delivery shares given twice",
       idTwice("<PercDelivAtChanLevel>", "Master intervention ID,"), kEntryTwice},
      {"an intervention's cases covered given twice", idTwice("<NumCasesCovered>", "Master intervention ID,"),
       kEntryTwice},
      {"an intervention's population in need given twice", idTwice("<PopInNeed>", "Master intervention ID,"),
       kEntryTwice},
      {"an intervention's cost per case given twice", idTwice("<CostPerCase>", "Master intervention ID,"),
       kEntryTwice},
      {"cut at 10 %", [&] { return good.substr(0, good.size() / 10); }, kCut},
      {"cut at 50 %", [&] { return good.substr(0, good.size() / 2); }, kCut},
      {"cut at 90 %", [&] { return good.substr(0, good.size() * 9 / 10); }, kCut},
      // Counts below the interventions and ingredients written: the last one's values would be dropped.
      {"74 interventions counted, 75 written", cell("<NumInterventions>", "75", 3, "74"), kPastCount},
      {"184 ingredients counted, 185 written", cell("<NumIngredients>", "185", 3, "184"), kPastCount},
      {"the price adjustments given twice", priceAdjustTwice, kTwice},
      {"after the header", upTo("<NumInterventions>"), kCut},
      {"before the staff time", upTo("<TotStaffTimeReq>"), kCut},
      {"inside the staff time", [&] { return base.Text(static_cast<size_t>(base.Find("Staff type 21,"))); },
       kCut},
      // Twelve staff types are all an older file holds, but it closes them with an empty row.
      {"after the twelfth staff type",
       [&] { return base.Text(static_cast<size_t>(base.Find("Staff type 13,"))); }, kCut},
      {"visits without bed days", upTo("<TotHospitalBedDays>"), kCut},
      {"inside the bed days", [&] { return base.Text(lastValueLine - 6); }, kCut},
      {"in the middle of the last values",
       [&] {
         const std::string t = base.Text(lastValueLine + 1);
         return t.substr(0, t.size() - 40);
       },
       kCut},
      {"without the empty rows after the last values", [&] { return base.Text(lastValueLine + 1); }, kCut},
      {"without visits and bed days (older files)", upTo("<TotOutpatientVisits>"), kReadToCalculate},
      {"without the visits and hospital days per case (older files)", withoutVisitsPerCase, kRead},
      {"inside the visits and hospital days per case",
       [&] { return base.Text(static_cast<size_t>(base.Find("Hospital days per case", visitsTag))); }, kCut},
      {"visits per case 999", cell("<VisitsHospDaysPerCase>", "Outpatient visits per case", 3, "999"), kRead},
      {"visits per case 1000", cell("<VisitsHospDaysPerCase>", "Outpatient visits per case", 3, "1000"),
       kRange},
      {"visits per case 2.5", cell("<VisitsHospDaysPerCase>", "Outpatient visits per case", 3, "2.5"),
       kRange},
      {"hospital days per case -1", cell("<VisitsHospDaysPerCase>", "Hospital days per case", 3, "-1"),
       kRange},
      {"hospital days per case 1e308", cell("<VisitsHospDaysPerCase>", "Hospital days per case", 3, "1e308"),
       kRange},
      {"hospital days per case empty", cell("<VisitsHospDaysPerCase>", "Hospital days per case", 3, ""),
       kCut},
      {"count of interventions -1", cell("<NumInterventions>", "75", 3, "-1"), kRange},
      {"delivery-channel share -1e308", cell("<PercDelivAtChanLevel>", "Current year", 3, "-1e308"), kRange},
      {"delivery-channel share 100.5", cell("<PercDelivAtChanLevel>", "Target year", 4, "100.5"), kRange},
      {"delivery-channel share 100", cell("<PercDelivAtChanLevel>", "Target year", 4, "100"), kRead},
      {"population in need 10001 %", cell("<PopInNeed>", "Population in need", 5, "10001"), kRange},
      {"population in need -1 % where prevention lowers it",
       [&] {
         TFileLines f = base;
         f.Set(f.Find("Master intervention ID,117,", f.Find("<PopInNeed>")) + 1, 3, "-1");
         return f.Text();
       },
       kRange},
      {"population in need 20000 % in a year prevention makes",
       [&] {
         TFileLines f = base;
         f.Set(f.Find("Master intervention ID,117,", f.Find("<PopInNeed>")) + 1, 9, "20000");
         return f.Text();
       },
       kReadToCalculate},
      {"cost per case -1", cell("<CostPerCase>", "Cost per case", 3, "-1"), kRange},
      {"cost per case 1e11", cell("<CostPerCase>", "Cost per case", 3, "1e11"), kReadToCalculate},
      {"cases covered -5", cell("<NumCasesCovered>", "Level: 2", 5, "-5"), kReadToCalculate},
      {"cases covered 1e300", cell("<NumCasesCovered>", "Level: 2", 5, "1e300"), kReadToCalculate},
      {"additional cases -5", cell("<AddNumCasesCovered>", "Level: 2", 5, "-5"), kRead},
      {"additional costs -1e308", cell("<AddDrugSupplyCosts>", "Level: 2", 5, "-1e308"), kReadToCalculate},
      {"staff time -1", cell("<TotStaffTimeReq>", "Staff type 2,", 5, "-1"), kReadToCalculate},
      {"bed days -1", cell("<TotHospitalBedDays>", "Hospital bed days", 5, "-1"), kReadToCalculate},
  };
  ASSERT_TRUE(CreateIVData(2, Doc("p.IV")));
  for (const Case& c : cases) {
    plat::AtomicWriteFile(ic, c.text());
    CreateICData(2, 2010, 2030, ic);
    const size_t before = presenter_->Shown().size();
    const bool refused = ReadICDataFile(2, ic, TICFileKind::Data);
    EXPECT_EQ(refused, c.outcome != kRead && c.outcome != kReadToCalculate) << c.what;
    if (refused) {
      ASSERT_EQ(presenter_->Shown().size(), before + 1) << c.what;
      const int cause = c.outcome == kCut          ? 5019
                        : c.outcome == kRange      ? 5020
                        : c.outcome == kTwice      ? 5381
                        : c.outcome == kEntryTwice ? 5331
                                                   : 5330;
      ExpectRefusal(ic, cause, c.what);
    } else {
      EXPECT_EQ(presenter_->Shown().size(), before) << c.what;
      EXPECT_EQ(GetICProjectionValid(2), c.outcome == kRead) << c.what;
    }
  }
  // Through the handler, as a projection opens it (with the shipped tables, which know the ingredients): the
  // refused file leaves the slot without the module.
  for (const auto& [tag, label] : {std::pair{"<PercDelivAtChanLevel>", "Master intervention ID,"},
                                   std::pair{"<TotDrugsReq>", "Master ingredient ID,"}}) {
    plat::AtomicWriteFile(ic, idTwice(tag, label)());
    MakeProjection(3, 2, 12);
    std::string name = ic;
    EXPECT_EQ(SendIC(mcReadFile, 3, &name), 1) << tag;
    EXPECT_FALSE(ICDataExists(3)) << tag;
    ExpectRefusal(ic, 5331, tag);
  }
  // An older file opens with the shipped visits and hospital days per case.
  plat::AtomicWriteFile(ic, withoutVisitsPerCase());
  MakeProjection(2, 2, 12);
  ASSERT_FALSE(ReadICDataFile(2, ic, TICFileKind::Data));
  EXPECT_NE(GetICVisitsPerCase(2, 26, 1), 7);
  for (int n = 1; n <= IC_NumInterventions; ++n) {
    EXPECT_EQ(GetICVisitsPerCase(2, n, 2), GetICVisitsPerCase(2, n, 1)) << n;
    EXPECT_EQ(GetICHospDaysPerCase(2, n, 2), GetICHospDaysPerCase(2, n, 1)) << n;
  }
  // The cell, the value and the range named; a missing block by its tag.
  plat::AtomicWriteFile(ic, cell("<PercDelivAtChanLevel>", "Current year", 3, "-1e308")());
  CreateICData(2, 2010, 2030, ic);
  EXPECT_TRUE(ReadICDataFile(2, ic, TICFileKind::Data));
  const int line = base.Find("Current year", base.Find("<PercDelivAtChanLevel>")) + 1;
  EXPECT_EQ(presenter_->Shown().back().Text,
            T(1363) + " " + ic + ".\n" + T(5020) + " D" + std::to_string(line) + " = -1e308 (0 .. 100)");
  plat::AtomicWriteFile(ic, cell("<VisitsHospDaysPerCase>", "Outpatient visits per case", 3, "1000")());
  CreateICData(2, 2010, 2030, ic);
  EXPECT_TRUE(ReadICDataFile(2, ic, TICFileKind::Data));
  const int visitsLine = base.Find("Outpatient visits per case", visitsTag) + 1;
  EXPECT_EQ(presenter_->Shown().back().Text,
            T(1363) + " " + ic + ".\n" + T(5020) + " D" + std::to_string(visitsLine) + " = 1000 (0 .. 999)");
  plat::AtomicWriteFile(ic, upTo("<TotHospitalBedDays>")());
  CreateICData(2, 2010, 2030, ic);
  EXPECT_TRUE(ReadICDataFile(2, ic, TICFileKind::Data));
  EXPECT_EQ(presenter_->Shown().back().Text, T(1363) + " " + ic + ".\n" + T(5021) + " <TotHospitalBedDays>.");
}

// The ".ICI" reader: the same for the ingredient file, whose values per case the ingredient editor holds
// to 0..9999.
TEST_F(ICFileTest, IngredientFilesCutShortOrHoldingAbsurdValuesAreRefused) {
  const std::string ic = Saved();
  const std::string ici = ICIngredientFileName(ic);
  const std::string good = plat::ReadWholeFile(ici);
  const TFileLines base(good);
  struct Case {
    const char* what;
    std::function<std::string()> text;
    int message;  // 0: read; 5019: ended early (a cell, a row or a section missing); 5020: out of range;
                  // 5330: an intervention's block does not end where it should; 5331: an intervention given
                  // twice; 5381: a section or an intervention's sub-block given twice
  };
  // Line `offset` after the first line holding `tag`, column `col`.
  auto cell = [&](const char* tag, int offset, int col, const char* value) {
    return [&base, tag, offset, col, value] {
      TFileLines f = base;
      f.Set(f.Find(tag) + offset, col, value);
      return f.Text();
    };
  };
  // The end of the first intervention block after the first line holding `after`, replaced by `value`.
  auto endItem = [&](const char* after, const char* value) {
    return [&base, after, value] {
      TFileLines f = base;
      f.Set(f.Find("<EndItem>", f.Find(after)), 1, value);
      return f.Text();
    };
  };
  // Lines [from, to) of the file given a second time at `at`.
  auto twice = [&](int from, int to, int at) {
    return [&base, from, to, at] {
      TFileLines f = base;
      const std::vector<std::string> copy(base.lines.begin() + from, base.lines.begin() + to);
      f.lines.insert(f.lines.begin() + at, copy.begin(), copy.end());
      return f.Text();
    };
  };
  const int firstItem = base.Find("<StartItem>", base.Find("<Ingredients>"));
  const int firstItemEnd = base.Find("<EndItem>", firstItem) + 1;
  const int coverage = base.Find("<Coverage>", firstItem);
  const int coverageEnd = base.Find("<TimesPerDay>", coverage);
  // The count of ingredients (or staff types) of the first intervention that has at least `least`, one below
  // the entries written.
  auto countBelow = [&](const char* countTag, int least) {
    return [&base, countTag, least] {
      TFileLines f = base;
      for (int tag = base.Find(countTag);; tag = base.Find(countTag, tag + 1)) {
        std::string cell = base.lines[static_cast<size_t>(tag + 2)];
        for (int c = 0; c < 3; ++c) cell.erase(0, cell.find(',') + 1);
        const int count = std::stoi(cell.substr(0, cell.find(',')));
        if (count < least) continue;
        f.Set(tag + 2, 3, std::to_string(count - 1));
        return f.Text();
      }
    };
  };
  const int unitCosts = base.Find("<UnitCosts>");
  const int unitCostsEnd = base.Find("<EndList>", unitCosts);
  // The count of unit costs one below the prices written.
  auto pricesBelow = [&] {
    TFileLines f = base;
    f.Set(unitCosts + 1, 3, std::to_string(unitCostsEnd - unitCosts - 3));
    return f.Text();
  };
  const Case cases[] = {
      // The unit costs: each within what the ingredient editor allows, each ingredient once, as many as
      // counted, the section once and whole. A price of an ingredient the table lacks is passed over.
      {"a unit cost -0.01", cell("<UnitCosts>", 2, 4, "-0.01"), 5020},
      {"a unit cost 10000000", cell("<UnitCosts>", 2, 4, "10000000"), 5020},
      {"a unit cost 9999999", cell("<UnitCosts>", 2, 4, "9999999"), 0},
      {"a unit cost left empty", cell("<UnitCosts>", 2, 4, ""), 5019},
      {"a priced ingredient's ID 0", cell("<UnitCosts>", 2, 3, "0"), 5020},
      {"a priced ingredient's ID 256", cell("<UnitCosts>", 2, 3, "256"), 5020},
      {"a priced ingredient the table lacks", cell("<UnitCosts>", 2, 3, "250"), 0},
      {"an ingredient priced twice", twice(unitCosts + 2, unitCosts + 3, unitCosts + 3), 5331},
      {"one unit cost fewer counted", pricesBelow, 5330},
      {"more unit costs counted than there are ingredients", cell("<UnitCosts>", 1, 3, "186"), 5020},
      {"the unit costs twice", twice(unitCosts, unitCostsEnd + 2, unitCostsEnd + 2), 5381},
      {"without the unit costs' end", [&] { return base.Text(static_cast<size_t>(unitCostsEnd)); }, 5019},
      // An intervention's block given twice, the second with other values, would replace the first.
      {"the first intervention's block twice", twice(firstItem, firstItemEnd, firstItemEnd), 5331},
      {"an intervention's coverage given twice", twice(coverage, coverageEnd, coverageEnd), 5381},
      {"the staff section twice",
       twice(base.Find("<Staff>"), static_cast<int>(base.lines.size()), static_cast<int>(base.lines.size())),
       5381},
      // A count below the entries written: the last entry's values would be dropped.
      {"one ingredient fewer counted", countBelow("<NumIngredientsForIntervention>", 2), 5330},
      {"one staff type fewer counted", countBelow("<NumStaffTypesForIntervention>", 2), 5330},
      {"no ingredient counted of one", countBelow("<NumIngredientsForIntervention>", 1), 5330},
      {"no staff type counted of one", countBelow("<NumStaffTypesForIntervention>", 1), 5330},
      {"cut at 10 %", [&] { return good.substr(0, good.size() / 10); }, 5019},
      {"cut at 50 %", [&] { return good.substr(0, good.size() / 2); }, 5019},
      {"cut at 90 %", [&] { return good.substr(0, good.size() * 9 / 10); }, 5019},
      {"without the staff", [&] { return base.Text(static_cast<size_t>(base.Find("<Staff>"))); }, 5019},
      {"without the staff section's end",
       [&] { return base.Text(static_cast<size_t>(base.Find("<EndList>", base.Find("<Staff>")))); }, 5019},
      {"coverage -1e308", cell("<Coverage>", 2, 3, "-1e308"), 5020},
      {"coverage 10000 %", cell("<Coverage>", 2, 4, "10000"), 5020},
      {"coverage 9999 %", cell("<Coverage>", 2, 4, "9999"), 0},
      {"times per day 1e9", cell("<TimesPerDay>", 2, 3, "1e9"), 5020},
      {"days per case -1", cell("<DaysPerCase>", 2, 6, "-1"), 5020},
      {"units per dose 1e300", cell("<Number>", 2, 3, "1e300"), 5020},
      {"percent treated 10000", cell("<PercTreatedBy>", 2, 3, "10000"), 5020},
      {"days of care -1", cell("<NumOfDays>", 2, 3, "-1"), 5020},
      {"minutes -0.5", cell("<Minutes>", 2, 3, "-0.5"), 5020},
      // An intervention's block that runs into the next one's, or into the end of the list, would give it
      // the other's ingredients.
      {"an intervention's end damaged", endItem("<Coverage>", "<EndItm>"), 5330},
      {"an intervention ended by the list's end", endItem("<Minutes>", "<EndList>"), 5330},
  };
  for (const Case& c : cases) {
    plat::AtomicWriteFile(ici, c.text());
    MakeProjection(2, 2, 12);
    Activate(2, {3, 4, 5, 26, 45, 67, 70});
    const size_t before = presenter_->Shown().size();
    EXPECT_EQ(ReadICDataFile(2, ici, TICFileKind::Ingredients), c.message != 0) << c.what;
    if (c.message != 0) {
      ASSERT_EQ(presenter_->Shown().size(), before + 1) << c.what;
      ExpectRefusal(ici, c.message, c.what);
    }
  }
}

// Both files cut after their lines (each line near a block's edge and every 29th line elsewhere: the files
// are long runs of the rows of 75 interventions and 185 ingredients), inside their lines (a note holding a
// line break among them) and without their last line end: each copy is refused as cut short, naming the
// file.
// The older layouts stay readable where they ended: a data file after the staff time (before the visits and
// bed days, read to be calculated again), an ingredient file after its staff section (before the unit
// costs, read with the shipped prices). A count of note lines beyond the cells of the notes' row is refused
// too. The whole files read.
TEST_F(ICFileTest, EveryCopyCutShortIsRefusedWhole) {
  const std::string ic = Saved();
  SetICEditorSources(1, 1, {"Prices: illustrative", "Second,\r\nwith a line break"});
  WriteICFiles(1, ic, ICIngredientFileName(ic));
  ASSERT_TRUE(CreateIVData(2, Doc("p.IV")));
  for (const TICFileKind kind : {TICFileKind::Data, TICFileKind::Ingredients}) {
    const bool data = kind == TICFileKind::Data;
    SCOPED_TRACE(data ? "data file" : "ingredient file");
    const std::string name = data ? ic : ICIngredientFileName(ic);
    const std::string good = plat::ReadWholeFile(name);
    const TFileLines base(good);
    // The older layout: the text before the block the program added last.
    const std::string older =
        base.Text(static_cast<size_t>(base.Find(data ? "<TotOutpatientVisits>" : "<UnitCosts>")));
    std::vector<size_t> inside;
    if (data) {
      const size_t notes = hstest::LineHolding(good, "Prices: illustrative");
      inside = {notes, notes + 1, notes - 1, hstest::LineHolding(good, "Level: 2")};
    } else {
      inside = {hstest::LineHolding(good, "<NumIngredientsForIntervention>") + 2,
                hstest::LineHolding(good, "<UnitCosts>") + 2};
    }
    int olderRead = 0;
    // One projection for every copy: what a refused copy left in it changes nothing of what the next is.
    MakeProjection(2, 2, 12);
    Activate(2, {3, 4, 5, 26, 45, 67, 70});
    const std::vector<hstest::TCut> cuts = hstest::Sampled(hstest::CutsOf(good, inside), good, 3, 29);
    EXPECT_GT(cuts.size(), 150u);
    for (const hstest::TCut& c : cuts) {
      SCOPED_TRACE(c.what);
      hstest::WriteCut(name, good, c);
      const size_t before = presenter_->Shown().size();
      const bool refused = ReadICDataFile(2, name, kind);
      if (c.length == older.size()) {
        EXPECT_FALSE(refused);
        EXPECT_EQ(presenter_->Shown().size(), before);
        ++olderRead;
        continue;
      }
      EXPECT_TRUE(refused);
      EXPECT_EQ(presenter_->Shown().size(), before + 1);
      if (presenter_->Shown().size() != before + 1) continue;
      EXPECT_TRUE(hstest::RefusedAsCut(presenter_->Shown().back().Text, name));
    }
    EXPECT_EQ(olderRead, 1);
    plat::AtomicWriteFile(name, good);
  }
  // The notes' row holds the columns of the 75 interventions.
  const std::string good = plat::ReadWholeFile(ic);
  for (const char* lines : {"1000000000", "76"}) {
    SCOPED_TRACE(lines);
    TFileLines f(good);
    f.Set(f.Find("Editor 1"), 3, lines);
    plat::AtomicWriteFile(ic, f.Text());
    MakeProjection(2, 2, 12);
    EXPECT_TRUE(ReadICDataFile(2, ic, TICFileKind::Data));
    ExpectRefusal(ic, 5020, lines);
  }
  plat::AtomicWriteFile(ic, good);
  Reopen(ic);
  EXPECT_EQ(ICData(2).ICEditorSources, ICData(1).ICEditorSources);
}

// Notes read back as written: lines of 300 and 10,000 characters, and lines holding line breaks, which a
// cell of the file keeps.
TEST_F(ICFileTest, NotesReadBackAsWritten) {
  const std::string ic = Saved();
  SetICEditorSources(1, 1, hstest::LongAndBrokenNote());
  WriteICFiles(1, ic, ICIngredientFileName(ic));
  Reopen(ic);
  EXPECT_EQ(ICData(2).ICEditorSources[1], hstest::LongAndBrokenNote());
}

// An ingredient file written before the unit costs were kept opens with the shipped prices, whatever the
// planner typed in another open projection; a program whose tag index does not know the unit costs' tag
// reads a newer file as such an older one, passing the section over.
TEST_F(ICFileTest, IngredientFilesWithoutTheUnitCostsKeepTheShippedOnes) {
  const std::string ic = Saved();
  const std::string ici = ICIngredientFileName(ic);
  const std::string newer = plat::ReadWholeFile(ici);
  const TFileLines lines(newer);
  const auto expectShippedPrices = [&](const char* what) {
    for (int i = 1; i <= IC_NumIngredients; ++i)
      ASSERT_EQ(GetICIngredientUnitCost(2, 2, i), GetICIngredientUnitCost(2, 1, i)) << what << ", " << i;
    // The rest of the file is read, and the other projection keeps its own prices.
    EXPECT_EQ(ICData(2).intervRecords[26].ingredientList->front().coverage(2, 1), 12.7) << what;
    EXPECT_EQ(GetICIngredientUnitCost(1, 2, 2), 0.00337) << what;
    EXPECT_TRUE(presenter_->Shown().empty()) << presenter_->Shown().front().Text;
  };
  plat::AtomicWriteFile(ici, lines.Text(static_cast<size_t>(lines.Find("<UnitCosts>"))));
  Reopen(ic);
  expectShippedPrices("an older file");

  plat::AtomicWriteFile(ici, newer);
  const std::string index = folders_->ProgramDir() + "TagIndex/ICTagIdx.csv";
  const TFileLines tags(plat::ReadWholeFile(index));
  ASSERT_EQ(tags.lines[37], "38,<UnitCosts>");
  plat::AtomicWriteFile(index, tags.Text(37));
  Reopen(ic);
  expectShippedPrices("an older tag index");
}

TEST_F(ICFileTest, BlocksOfAnInterventionTheListLacksAreSkippedInStep) {
  const std::string ic = Saved();
  for (const std::string& name : {ic, ICIngredientFileName(ic)}) {
    std::string text = plat::ReadWholeFile(name);
    // Slot 5 (master id 55) becomes an intervention no list holds.
    Replace(text, "Master intervention ID,55,", "Master intervention ID,200,");
    Replace(text, "Master Intervention ID,55,", "Master Intervention ID,200,");
    Replace(text, "\"\",\"\",\"\",55,", "\"\",\"\",\"\",200,");
    plat::AtomicWriteFile(name, text);
  }
  Reopen(ic);
  for (int y = 2; y <= 12; ++y) {
    EXPECT_EQ(GetICNumCasesCovered(2, 5, 1, y), 0.0);
    for (int l = 1; l <= 4; ++l)
      EXPECT_EQ(GetICNumCasesCovered(2, 26, l, y), GetICNumCasesCovered(1, 26, l, y));
  }
  EXPECT_EQ(ICData(2).intervRecords[26].staffList->front().minutes[2], 7.5);
}

TEST_F(ICFileTest, IngredientEntriesThatFitNoObjectAreSkippedWithAWarning) {
  const std::string ic = Saved();
  MakeProjection(2, 2, 12);
  Activate(2, {3, 4, 5, 26, 45, 67, 70});
  IC_TIntervRec rec;
  GetICIntervRec(2, 26, rec);
  const size_t objects = rec.ingredientList->size();
  ASSERT_GE(objects, 2u);
  // Fewer objects than the file's entries, and the first one another ingredient.
  rec.ingredientList->resize(objects - 1);
  rec.ingredientList->front().ingrID = rec.ingredientList->front().ingrID == 1 ? 2 : 1;
  rec.staffList->clear();
  SetICIntervRec(2, 26, rec);
  ASSERT_FALSE(ReadICDataFile(2, ic, TICFileKind::Data));
  presenter_->Expect(T(4341) + " " + ICIngredientFileName(ic) + ".", 100);
  ASSERT_FALSE(ReadICDataFile(2, ICIngredientFileName(ic), TICFileKind::Ingredients));
  GetICIntervRec(2, 26, rec);
  EXPECT_NE(rec.ingredientList->front().coverage(2, 1), 12.7);  // not the entry of another ingredient
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
}

}  // namespace
}  // namespace ictest
