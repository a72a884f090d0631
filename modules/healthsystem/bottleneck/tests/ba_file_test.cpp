#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/tagged_csv.h"
#include "modules/healthsystem/bottleneck/tests/ba_fixture.h"
#include "modules/healthsystem/interventionlist/tests/cut_copies.h"
#include "platform/core/atomic_file.h"

namespace batest {
namespace {

class BAFileTest : public BATest {
protected:
  void SetUp() override {
    BATest::SetUp();
    MakeProjection(1);
  }
  // Fills projection p with distinct values everywhere the file holds them.
  static void Fill(int p) {
    SetBAProjectionValid(p, true);
    SetBAAnalysisCompleted(p, true);
    SetBANatTargetDataAvail(p, true);
    SetBAInputAreaLeftOffOn(p, 3);
    SetBAEditorSource(p, 1, {"a source, with a comma", "and \"quotes\""});
    SetBAEditorSource(p, 3, {"third"});
    SetBATracerIntID(p, 5, 2, 0);  // no tracer on channel 5
    for (int i = 1; i <= BA_NumInterventions; ++i) {
      SetBABaseCoverage(p, i, i + 1.0 / 3);  // more digits than any fixed number of decimals keeps
      SetBATotCoverageFrontier(p, i, 100 - i);
    }
    for (int c = 1; c <= BA_NumChannels; ++c) {
      for (int i = 1; i <= BA_NumInterventions; ++i) SetBADelivChanLevCoverage(p, i, c, (c * i) % 101);
      for (int k = 1; k <= BA_NumIndicators; ++k) {
        SetBAIndicatorNote(p, c, k, 2, "note " + std::to_string(c) + "," + std::to_string(k));
        SetBATracerBaseCoverage(p, c, k, k * 10 + 1.0 / 7);
        SetBATotBottReduction(p, c, k, k);
        SetBAFrontier(p, c, k, 50 + k);
        for (int l = 1; l <= BA_NumLines; ++l) {
          SetBABottReduction(p, c, k, l, l);
          SetBAPlausCauseBott(p, c, k, l, "cause\r\nline " + std::to_string(l));
          SetBAStrategyOvercomeBott(p, c, k, l, "strategy " + std::to_string(k));
          SetBAGeneralArea(p, c, k, l, 1 + (k + l) % 15);
          SetBAEquityType(p, c, k, l, 1 + l % 4);
        }
      }
    }
  }
  int Open(int p, const std::string& name) {
    std::string n = name;
    return SendBA(mcReadFile, p, &n);
  }
  int Save(int p, const std::string& name) {
    std::string n = name;
    return SendBA(mcWriteFile, p, &n);
  }
  static std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
  // A copy of the file in which the cell `dr` rows below the first cell reading `label` (same column, or
  // column `col` when given) holds `value`.
  std::string Edited(const std::string& path, const std::string& label, int dr, const std::string& value,
                     const std::string& name, int col = -1) {
    TTaggedCsvTable g;
    g.LoadFromFile(path);
    for (int r = 0; r < g.RowCount(); ++r)
      for (int c = 0; c < g.ColCount(); ++c)
        if (g.GetCell(r, c) == label) {
          g.SetCell(r + dr, col < 0 ? c : col, value);
          g.SaveToFile(Doc(name));
          return Doc(name);
        }
    ADD_FAILURE() << label;
    return path;
  }
};

TEST_F(BAFileTest, RoundTripKeepsEverythingButTheDefaults) {
  Fill(1);
  SetBADataChanged(1, true);
  ASSERT_EQ(Save(1, Doc("a.BA")), 0);
  EXPECT_FALSE(GetBADataChanged(1));
  const std::string before = Dump(1);
  std::vector<int> defaults;
  for (int c = 1; c <= BA_NumChannels; ++c) defaults.push_back(GetBATracerIntID(1, c, 1));
  std::vector<std::string> sources;
  GetBAEditorSource(1, 1, sources);

  ASSERT_EQ(Open(1, Doc("a.BA")), 0) << ::testing::PrintToString(Shown());
  // Defaults are not stored: the file gives tracer kind 1 as 0; everything else comes back.
  for (int c = 1; c <= BA_NumChannels; ++c) {
    EXPECT_EQ(GetBATracerIntID(1, c, 1), 0);
    SetBATracerIntID(1, c, 1, defaults[static_cast<size_t>(c - 1)]);
  }
  EXPECT_EQ(GetBATracerIntID(1, 5, 2), 0);
  EXPECT_EQ(Dump(1), before);
  // Every real comes back as it was held, not cut to a few decimals (baseline coverages taken over from
  // child survival carry a float's digits).
  for (int i = 1; i <= BA_NumInterventions; ++i) EXPECT_EQ(GetBABaseCoverage(1, i), i + 1.0 / 3) << i;
  for (int c = 1; c <= BA_NumChannels; ++c)
    for (int k = 1; k <= BA_NumIndicators; ++k)
      EXPECT_EQ(GetBATracerBaseCoverage(1, c, k), k * 10 + 1.0 / 7) << c << "," << k;
  std::vector<std::string> back;
  GetBAEditorSource(1, 1, back);
  EXPECT_EQ(back, sources);
  EXPECT_TRUE(GetBAAnalysisCompleted(1));
  EXPECT_TRUE(GetBANatTargetDataAvail(1));
}

TEST_F(BAFileTest, FilesOfAnotherKindOrOtherTracersAreRefusedAndTheSlotFreed) {
  ASSERT_EQ(Save(1, Doc("a.BA")), 0);
  MakeProjection(2);
  // Projection 2 with other tracers than projection 1.
  SetBATracerIntID(2, 1, 2, 0);
  ASSERT_EQ(Save(2, Doc("b.BA")), 0);
  EXPECT_EQ(Open(2, Doc("b.BA")), 1);
  EXPECT_FALSE(BADataExists(2));
  EXPECT_EQ(Shown().back(), T(2400) + " " + Doc("b.BA") + ".");

  const std::string wrongTitle =
      Edited(Doc("a.BA"), "Bottleneck Analysis Data File", 0, "Something Else", "c.BA");
  EXPECT_EQ(Open(2, wrongTitle), 1);
  EXPECT_EQ(Shown().back(), T(1363) + " " + wrongTitle + ".");
  EXPECT_FALSE(BADataExists(2));
}

TEST_F(BAFileTest, FaultyCountsAndCellsRefuseTheFileWithoutAHalfReadSlot) {
  Fill(1);
  ASSERT_EQ(Save(1, Doc("a.BA")), 0);
  struct TCase {
    const char* label;
    int dr, col;
    const char* value;
  } cases[] = {
      {"Number of editors", 1, 3, "9"},                      // editors beyond 3
      {"Editor 1", 0, 3, "99999"},                           // lines beyond the columns
      {"Number of interventions", 1, 3, "76"},               // interventions beyond 75
      {"Area in BA that the user left off on.", 1, 3, "x"},  // not a number
      {"<DeliveryChannelName>", 1, 3, "13"},                 // no such channel
      {"Projection valid?", 1, 3, "0.5"},                    // not a flag
  };
  int n = 0;
  for (const TCase& c : cases) {
    const std::string name =
        Edited(Doc("a.BA"), c.label, c.dr, c.value, "bad" + std::to_string(n++) + ".BA", c.col);
    ASSERT_EQ(Open(1, name), 1) << c.label;
    EXPECT_FALSE(BADataExists(1)) << c.label;
    EXPECT_EQ(Shown().back().rfind(T(1363) + " " + name, 0), 0u) << Shown().back();
  }
  EXPECT_EQ(Open(1, Doc("missing.BA")), 1);
  EXPECT_FALSE(BADataExists(1));
}

// A file that ends early, or holds an input outside the range its editor allows, is refused: the message
// names the file and what is wrong, and the slot is freed (nothing read is marked calculated).
TEST_F(BAFileTest, CutFilesAndAbsurdNumbersAreRefused) {
  Fill(1);
  ASSERT_EQ(Save(1, Doc("a.BA")), 0);
  const std::string text = Read(Doc("a.BA"));
  auto cut = [&](double share) {
    const std::string name = Doc("cut.BA");
    std::ofstream(name, std::ios::binary) << text.substr(0, static_cast<size_t>(text.size() * share));
    return name;
  };
  const size_t end = text.find("<EndDeliveryChannels>");
  ASSERT_NE(end, std::string::npos);
  struct TCase {
    const char* what;
    std::string file;
    std::vector<int> messages;  // one of these texts is the cause
  } cases[] = {
      {"cut at 10 %", cut(0.1), {5019, 5021}},
      {"cut at 50 %", cut(0.5), {5019, 5021}},
      {"cut at 90 %", cut(0.9), {5019, 5021}},
      {"cut before the end of the channels", cut(static_cast<double>(end) / text.size()), {5019}},
      {"a baseline coverage of -1e308",
       Edited(Doc("a.BA"), "Baseline coverages by intervention", 1, "-1e308", "b1.BA", 4),
       {5020}},
      {"a level share of 101 %",
       Edited(Doc("a.BA"), "Delivery channel level coverages for each intervention", 1, "101", "b2.BA", 4),
       {5020}},
      {"a bottleneck reduction of -1",
       Edited(Doc("a.BA"), "Bottleneck reductions by coverage indicator and line", 1, "-1", "b3.BA", 3),
       {5020}},
      {"a tracer baseline of 2147483647",
       Edited(Doc("a.BA"), "Tracer baseline coverages for each coverage indicator", 1, "2147483647", "b4.BA",
              3),
       {5020}},
      {"a frontier of -1e308",
       Edited(Doc("a.BA"), "Frontier for each coverage indicator", 1, "-1e308", "b5.BA", 3),
       {5020}},
      {"a total reduction of -1",
       Edited(Doc("a.BA"), "Total bottleneck reduction for each coverage indicator", 1, "-1", "b6.BA", 3),
       {5020}},
      {"a costing area of 0",
       Edited(Doc("a.BA"), "Program costing area used for each coverage indicator", 1, "0", "b7.BA", 3),
       {5020}},
      {"an equity type of 5",
       Edited(Doc("a.BA"), "Equity type for each coverage indicator", 1, "5", "b8.BA", 3),
       {5020}},
      {"an emptied reduction",
       Edited(Doc("a.BA"), "Bottleneck reductions by coverage indicator and line", 1, "", "b9.BA", 4),
       {5019}},
      // Fewer interventions counted than written (the last one's rows would be dropped), and blocks or
      // channels given twice (the second would replace the first).
      {"74 interventions counted, 75 written",
       Edited(Doc("a.BA"), "Number of interventions", 1, "74", "c1.BA", 3),
       {5330}},
      {"the baseline coverages given twice",
       Edited(Doc("a.BA"), "<TotalCoverageFrontiers>", 0, "<BaselineCoverages>", "c2.BA"),
       {5381}},
      {"channel 2 given twice", Edited(Doc("a.BA"), "<DeliveryChannelName>", 1, "2", "c3.BA", 3), {5331}},
      {"a channel's tracer baselines given twice",
       Edited(Doc("a.BA"), "<Frontiers>", 0, "<TracerBaselineCoverages>", "c4.BA"),
       {5381}},
  };
  for (const TCase& c : cases) {
    const size_t before = Shown().size();
    ASSERT_EQ(Open(1, c.file), 1) << c.what;
    EXPECT_FALSE(BADataExists(1)) << c.what;
    ASSERT_EQ(Shown().size(), before + 1) << c.what;
    const std::string shown = Shown().back();
    EXPECT_EQ(shown.rfind(T(1363) + " " + c.file, 0), 0u) << c.what << ": " << shown;
    bool named = false;
    for (int m : c.messages) named = named || shown.find(T(m)) != std::string::npos;
    EXPECT_TRUE(named) << c.what << ": " << shown;
  }
  // A result outside 0..100 is read but calculated again before it is shown.
  const std::string result =
      Edited(Doc("a.BA"), "Total coverage frontiers by intervention and frontier value", 1, "250", "r.BA", 4);
  ASSERT_EQ(Open(1, result), 0);
  EXPECT_FALSE(GetBAProjectionValid(1));
  ASSERT_EQ(Open(1, Doc("a.BA")), 0);
  EXPECT_TRUE(GetBAProjectionValid(1));
}

// A tracer that names no intervention of the projection's list (2147483647, or an id the list lacks) leaves
// its channel without a tracer: the analysis saved is not the one read, so it is calculated again, and the
// planner is told which channels lost their tracer. A tracer the list holds reads as it was.
// A saved file cut after each of its lines (its plausible causes hold line breaks, so cuts fall inside their
// cells too), inside its lines (a source note, an indicator note, the interventions' count) and without its
// last line end: each copy is refused as cut short, naming the file, and the slot is freed. The whole file
// reads.
TEST_F(BAFileTest, EveryCopyCutShortIsRefusedWhole) {
  Fill(1);
  ASSERT_EQ(Save(1, Doc("a.BA")), 0);
  const std::string good = Read(Doc("a.BA"));
  const size_t source = hstest::LineHolding(good, "a source, with a comma");
  const size_t note = hstest::LineHolding(good, "note 1,1");
  const size_t count = hstest::LineHolding(good, "Number of interventions") + 1;
  const std::string cut = Doc("cut.BA");
  for (const hstest::TCut& c : hstest::CutsOf(good, {source, note, count})) {
    SCOPED_TRACE(c.what);
    hstest::WriteCut(cut, good, c);
    const size_t before = Shown().size();
    EXPECT_EQ(Open(1, cut), 1);
    EXPECT_FALSE(BADataExists(1));
    EXPECT_EQ(Shown().size(), before + 1);
    if (Shown().size() != before + 1) continue;
    EXPECT_TRUE(hstest::RefusedAsCut(Shown().back(), cut));
  }
  ASSERT_EQ(Open(1, Doc("a.BA")), 0) << ::testing::PrintToString(Shown());
}

// Notes read back as written: source notes, indicator notes, causes and strategies of 300 and 10,000
// characters and holding line breaks, which a cell of the file keeps.
TEST_F(BAFileTest, NotesReadBackAsWritten) {
  const std::vector<std::string> note = hstest::LongAndBrokenNote();
  for (int e = 1; e <= BA_NumEditors; ++e) SetBAEditorSource(1, e, note);
  for (int k = 1; k <= BA_NumIndicators; ++k) {
    SetBAIndicatorNote(1, 4, k, 2, note[static_cast<size_t>(k - 1)]);
    SetBAPlausCauseBott(1, 4, k, 2, note[static_cast<size_t>(k - 1)]);
    SetBAStrategyOvercomeBott(1, 5, k, 3, note[static_cast<size_t>(k - 1)]);
  }
  ASSERT_EQ(Save(1, Doc("n.BA")), 0);
  ASSERT_EQ(Open(1, Doc("n.BA")), 0) << ::testing::PrintToString(Shown());
  for (int e = 1; e <= BA_NumEditors; ++e) {
    std::vector<std::string> back;
    GetBAEditorSource(1, e, back);
    EXPECT_EQ(back, note) << e;
  }
  for (int k = 1; k <= BA_NumIndicators; ++k) {
    EXPECT_EQ(BAData(1).delivChanRecords[4].indicatorNotes(k, 2), note[static_cast<size_t>(k - 1)]) << k;
    EXPECT_EQ(BAData(1).delivChanRecords[4].plausCausesBott(k, 2), note[static_cast<size_t>(k - 1)]) << k;
    EXPECT_EQ(BAData(1).delivChanRecords[5].strategyOvercomeBott(k, 3), note[static_cast<size_t>(k - 1)])
        << k;
  }
}

TEST_F(BAFileTest, ATracerTheListLacksIsDroppedAndTheAnalysisCalculatedAgain) {
  Fill(1);
  ASSERT_EQ(Save(1, Doc("a.BA")), 0);
  const std::string ids =
      "A value of 0 indicates that no tracer was chosen for the corresponding delivery channel.";
  const std::string one = Edited(Doc("a.BA"), ids, 0, "2147483647", "one.BA", 2 + 3);
  const std::string two = Edited(one, ids, 0, "254", "two.BA", 2 + 7);
  const struct {
    std::string file;
    std::vector<int> lost;
  } cases[] = {{one, {3}}, {two, {3, 7}}};
  for (const auto& c : cases) {
    const size_t before = Shown().size();
    ASSERT_EQ(Open(1, c.file), 0) << c.file;
    ASSERT_EQ(Shown().size(), before + 1) << c.file;
    std::string channels;
    for (int ch : c.lost) channels += (channels.empty() ? "" : ", ") + GetDelivChanName(ch);
    EXPECT_EQ(Shown().back(), T(5126) + " " + c.file + "\n" + channels + ".");
    EXPECT_FALSE(GetBAProjectionValid(1)) << c.file;
    for (int ch : c.lost) EXPECT_EQ(GetBATracerIntID(1, ch, 2), 0) << ch;
  }
  const size_t before = Shown().size();
  ASSERT_EQ(Open(1, Doc("a.BA")), 0);
  EXPECT_EQ(Shown().size(), before);
  EXPECT_TRUE(GetBAProjectionValid(1));
  EXPECT_NE(GetBATracerIntID(1, 3, 2), 0);
}

TEST_F(BAFileTest, WithoutBlock3TheInterventionRowsAreStillReadInFull) {
  Fill(1);
  ASSERT_EQ(Save(1, Doc("a.BA")), 0);
  const double before = GetBABaseCoverage(1, 75);
  // A file whose block 3 says 10 interventions is refused (its blocks go on past them); the next file
  // without block 3 reads all.
  const std::string ten = Edited(Doc("a.BA"), "Number of interventions", 1, "10", "ten.BA", 3);
  ASSERT_EQ(Open(1, ten), 1);
  const std::string none = Edited(Doc("a.BA"), "<NumInterventions>", 0, "<Gone>", "none.BA");
  ASSERT_EQ(Open(1, none), 0);
  EXPECT_EQ(GetBABaseCoverage(1, 75), before);
}

TEST_F(BAFileTest, AValueThatIsNotFiniteRefusesTheSaveAndKeepsTheFile) {
  ASSERT_EQ(Save(1, Doc("a.BA")), 0);
  const std::string saved = Read(Doc("a.BA"));
  SetBADataChanged(1, true);
  SetBAFrontier(1, 3, 7, std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(Save(1, Doc("a.BA")), 1);
  EXPECT_EQ(Read(Doc("a.BA")), saved);
  EXPECT_TRUE(GetBADataChanged(1));
}

// ---------------------------------------------------------------------------------------------------------
// The handler

TEST_F(BAFileTest, SecondNewProjectionTakesOverProjection1sTracers) {
  SetBATracerIntID(1, 2, 2, 0);   // projection 1 without tracer on channel 2
  SetBATracerIntID(1, 3, 2, 52);  // and another one on channel 3 (zinc)
  MakeProjection(2);
  EXPECT_EQ(GetBATracerIntID(2, 3, 2), 52);
  EXPECT_TRUE(GetIVActive(2, 52));
  EXPECT_EQ(GetBATracerIntID(2, 2, 2), 67);  // its own default stays
  EXPECT_EQ(GetBATracerIntID(2, 3, 1), 51);  // the default itself is not changed
}

TEST_F(BAFileTest, ChangesOfOtherModulesClearTheValidFlagOnlyWhereTheyMatter) {
  struct TCase {
    uint8_t module;
    bool clears;
  } cases[] = {{0, true},
               {GB_ModDemography, true},
               {GB_ModFamilyPlanning, true},
               {GB_ModAIDSImpact, true},
               {GB_ModChildSurvival, true},
               {GB_ModInterventionList, true},
               {GB_ModHealthSystemCore, true},
               {GB_ModBottleneck, false}};
  for (const TCase& c : cases) {
    SetBAProjectionValid(1, true);
    uint8_t id = c.module;
    SendBA(mcModuleChanged, 1, &id);
    EXPECT_EQ(GetBAProjectionValid(1), !c.clears) << int(c.module);
  }
  GB_TModSet deps;
  SendBA(mcQueryDependencies, 1, &deps);
  EXPECT_TRUE(deps.Contains(GB_ModInterventionList));
  EXPECT_TRUE(deps.Contains(GB_ModHealthSystemCore));
  uint8_t changed = 0;
  SetBADataChanged(1, true);
  SendBA(mcQueryChanged, 1, &changed);
  EXPECT_EQ(changed, 1);
}

TEST_F(BAFileTest, EditWithoutTheCoreConfigurationOpensNothing) {
  int shown = 0;
  BA_TModuleUIHooks hooks;
  hooks.ShowEditor = [&](int) {
    ++shown;
    return true;
  };
  SetBAModuleUIHooks(hooks);
  SetOQEnteredOXAConfig(1, false);
  SendBA(mcEdit, 1);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(Shown().back(), T(2968));
  SetOQEnteredOXAConfig(1, true);
  SetBAProjectionValid(1, true);
  SendBA(mcEdit, 1);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(GetBADataChanged(1));
  EXPECT_FALSE(GetBAProjectionValid(1));
  SetBAModuleUIHooks({});
}

}  // namespace
}  // namespace batest
