// The AIDS-impact data file: layout, round trip, files that end early, older versions and refusals.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/file/tests/read_outcome.h"
#include "modules/aidsimpact/file/zr_file.h"
#include "platform/core/number_text.h"
#include "testsupport/test_env.h"

namespace {

std::string T(int n) {
  return "#" + std::to_string(n);
}

using testsupport::CrLfLines;

size_t CountValues(const std::string& line) {
  std::istringstream in(line);
  std::string token;
  size_t n = 0;
  while (in >> token) ++n;
  return n;
}

// The offsets just past every line end ("\r\n") of a file the writer wrote.
std::vector<size_t> LineEnds(const std::string& bytes) {
  std::vector<size_t> ends;
  for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
    ends.push_back(at + 2);
  return ends;
}

constexpr const char* kRiskLabel = "Orphans risk population and care-cost source notes";

class ZRFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_.ProgramDir()));
    vars_ = std::make_unique<GB_TScopedVariables>();
    presenter_ = std::make_unique<GB_TScriptedPresenter>([](const std::string& s) { ADD_FAILURE() << s; });
    scoped_ = std::make_unique<GB_TScopedPresenter>(*presenter_);
    SetGBStatusBar(&status_);
    InitZRDataSlots();
  }
  void TearDown() override {
    FreeAllZRData();
    scoped_.reset();
    presenter_.reset();
    SetGBStatusBar(nullptr);
    vars_.reset();
    FreeStrFile();
  }

  // Every stored field of slot p set to a value that tells where it is.
  static void Fill(int p) {
    const int n = GetZRFinalIndex(p);
    TZrData& d = ZRData(p);
    int k = 0;
#define ZR_FILL(F, def) \
  ++k;                  \
  for (int y = 1; y <= n; ++y) d.F[y] = static_cast<float>(k * 1000 + y + 0.25);
    ZR_YEAR_ARRAYS(ZR_FILL)
#undef ZR_FILL
    for (int s = 0; s <= 2; ++s)
      for (int y = 1; y <= n; ++y) {
        d.YoungAdultDeaths(s, y) = static_cast<float>(100 * s + y);
        d.AIDSorphans(s, y) = static_cast<float>(-100 * s - y);
      }
    for (int y = 1; y <= n; ++y) {
      for (int parent = 1; parent <= 3; ++parent)
        for (int cause = 1; cause <= 3; ++cause) {
          d.TotalOrphans(parent, cause, y) = static_cast<float>(parent * 10 + cause + y * 0.5);
          d.TotalNewOrphans(parent, cause, y) = static_cast<float>(parent * 10 + cause - y * 0.5);
        }
      for (int kind = 4; kind <= 6; ++kind) {
        d.AllAIDSOrph(y, kind) = static_cast<float>(kind * 7 + y);
        d.AllAIDSNewOrph(y, kind) = static_cast<float>(kind * 7 - y);
      }
      for (int a = 0; a <= 17; ++a) {
        for (int group = 1; group <= 4; ++group) {
          d.AgeLastBDay(y, group, a) = static_cast<float>(group * 100 + a + y * 0.125);
          d.NewOrphanAgeLastBDay(y, group, a) = static_cast<float>(group * 100 - a - y * 0.125);
        }
        for (int type : {5, 6, 9}) {
          d.Orphans(type, a, y) = static_cast<float>(type * 1000 + a * 10 + y);
          d.NewOrphans(type, a, y) = static_cast<float>(type * 1000 - a * 10 - y);
        }
      }
    }
    d.DualOrphans[1] = 0.5f;
    d.DualOrphans[2] = 0.25f;
    d.OrphansRegionalPattern = 1;
    d.PercPopUndernourished = 12.3456789;
    d.ProjectionValid = true;
    d.EdIMSource = {"Source: survey 2001", "", "second note"};
  }

  // Every stored value of slots p and q agrees to four decimals.
  static void ExpectSameStoredValues(int p, int q) {
    const TZrData& a = ZRData(p);
    const TZrData& b = ZRData(q);
    const int n = a.FinalIndex;
    ASSERT_EQ(b.FinalIndex, n);
#define ZR_COMPARE(F, def) \
  for (int y = 1; y <= n; ++y) EXPECT_NEAR(a.F[y], b.F[y], 5e-5) << #F << " " << y;
    ZR_YEAR_ARRAYS(ZR_COMPARE)
#undef ZR_COMPARE
    for (int y = 1; y <= n; ++y) {
      for (int s = 0; s <= 2; ++s) {
        EXPECT_EQ(a.YoungAdultDeaths(s, y), b.YoungAdultDeaths(s, y));
        EXPECT_EQ(a.AIDSorphans(s, y), b.AIDSorphans(s, y));
      }
      for (int parent = 1; parent <= 3; ++parent)
        for (int cause = 1; cause <= 3; ++cause) {
          EXPECT_EQ(a.TotalOrphans(parent, cause, y), b.TotalOrphans(parent, cause, y));
          EXPECT_EQ(a.TotalNewOrphans(parent, cause, y), b.TotalNewOrphans(parent, cause, y));
        }
      for (int kind = 4; kind <= 6; ++kind) {
        EXPECT_EQ(a.AllAIDSOrph(y, kind), b.AllAIDSOrph(y, kind));
        EXPECT_EQ(a.AllAIDSNewOrph(y, kind), b.AllAIDSNewOrph(y, kind));
      }
      for (int age = 0; age <= 17; ++age) {
        for (int group = 1; group <= 4; ++group) {
          EXPECT_EQ(a.AgeLastBDay(y, group, age), b.AgeLastBDay(y, group, age));
          EXPECT_EQ(a.NewOrphanAgeLastBDay(y, group, age), b.NewOrphanAgeLastBDay(y, group, age));
        }
        for (int type : {5, 6, 9}) {
          EXPECT_EQ(a.Orphans(type, age, y), b.Orphans(type, age, y));
          EXPECT_EQ(a.NewOrphans(type, age, y), b.NewOrphans(type, age, y));
        }
      }
    }
    EXPECT_EQ(a.DualOrphans, b.DualOrphans);
    EXPECT_EQ(a.OrphansRegionalPattern, b.OrphansRegionalPattern);
    EXPECT_EQ(b.PercPopUndernourished, static_cast<double>(static_cast<float>(a.PercPopUndernourished)));
    EXPECT_EQ(a.ProjectionValid, b.ProjectionValid);
    EXPECT_EQ(a.EdIMSource, b.EdIMSource);
  }

  std::string Path(const std::string& name) const {
    return dir_.Str() + name;
  }

  // What reading `bytes` as a file comes to: "read", or the messages shown when it was refused.
  std::string ReadOutcome(const std::string& bytes) {
    dir_.WriteFile("cut.OKU", bytes);
    CreateZRData(1, 1, 1, "");
    return zrtest::ReadOutcome([this] { return ReadZRDataFile(1, Path("cut.OKU")); });
  }
  std::string CutOutcome() const {
    return T(1360) + "|" + T(5028) + " " + Path("cut.OKU");
  }

  // A filled file of 12 years (two lines to a series of ten or of seven) with notes in both note blocks.
  std::string FilledFile(const TZRStringList& notes, const TZRStringList& careNotes) {
    CreateZRData(1, 2000, 2011, "");
    Fill(1);
    SetZREdIMSource(1, notes);
    SetZREdTRSource(1, careNotes);
    SetZRRiskPopOrphans(1, 3, 2, 12.5f);
    WriteZRDataFile(1, Path("filled.OKU"));
    return testsupport::ReadFileBytes(Path("filled.OKU"));
  }

  testsupport::ScopedProgramFolders folders_;
  testsupport::TempDir dir_;
  std::unique_ptr<GB_TScopedVariables> vars_;
  std::unique_ptr<GB_TScriptedPresenter> presenter_;
  std::unique_ptr<GB_TScopedPresenter> scoped_;
  GB_TRecordingStatusSink status_;
};

TEST_F(ZRFileTest, AWrittenFileReadsBackAndSavesAgainByteForByte) {
  CreateZRData(1, 2000, 2030, "");
  Fill(1);
  SetZRRiskPopOrphans(1, 1, 1, 99);
  SetZRRiskPopOrphans(1, 4, 2, 0.25f);
  SetZREdTRSource(1, {"costs: ministry of health, 2021", "", "  indented"});
  status_.SetText("Idle");
  WriteZRDataFile(1, Path("a.OKU"));
  EXPECT_EQ(status_.texts, (std::vector<std::string>{"Idle", T(17), "Idle"}));
  EXPECT_EQ(status_.progress.front(), 0);
  EXPECT_EQ(status_.progress.back(), 0);

  CreateZRData(2, 1, 1, "");
  status_.texts = {"Idle"};
  EXPECT_FALSE(ReadZRDataFile(2, Path("a.OKU")));
  EXPECT_EQ(status_.texts, (std::vector<std::string>{"Idle", T(16), "Idle"}));
  EXPECT_EQ(ZRData(2).FileName, Path("a.OKU"));
  EXPECT_EQ(GetZRFirstYear(2), 2000);
  EXPECT_EQ(GetZRFinalYear(2), 2030);
  ExpectSameStoredValues(1, 2);
  // The orphans' risk table and the care-cost notes come back too.
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 2; ++c) EXPECT_EQ(GetZRRiskPopOrphans(2, r, c), GetZRRiskPopOrphans(1, r, c));
  TZRStringList notes;
  GetZREdTRSource(2, notes);
  EXPECT_EQ(notes, (TZRStringList{"costs: ministry of health, 2021", "", "  indented"}));

  WriteZRDataFile(2, Path("b.OKU"));
  EXPECT_EQ(testsupport::ReadFileBytes(Path("a.OKU")), testsupport::ReadFileBytes(Path("b.OKU")));
}

TEST_F(ZRFileTest, TheLayoutOfHeadSeriesAndTail) {
  CreateZRData(1, 2000, 2013, "");  // 14 years
  Fill(1);
  SetZRHealthExpPerAIDSpatient(1, 1, 1.5f);
  WriteZRDataFile(1, Path("a.OKU"));
  const std::vector<std::string> lines = CrLfLines(testsupport::ReadFileBytes(Path("a.OKU")));
  const std::vector<std::string> head = {
      ZR_FileHeader, "Version =  4.10", "First year",      "2000",          "Last year",
      "2013",        "Projection Name", "Projection Name", "Currency name", "Currency Name now in QM"};
  ASSERT_GT(lines.size(), head.size());
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), head);
  // Item 1: its label and two lines of ten and four values; a value takes 21 characters.
  EXPECT_EQ(lines[10], T(24));
  EXPECT_EQ(lines[11].substr(0, 21), "              1.5000 ");
  EXPECT_EQ(CountValues(lines[11]), 10u);
  EXPECT_EQ(CountValues(lines[12]), 4u);
  EXPECT_EQ(lines[13], T(26));
  // Orphan series: two lines of seven values and no empty line after them.
  size_t i = 0;
  while (i < lines.size() && lines[i] != "MATERNAL AIDS") ++i;
  ASSERT_LT(i + 3, lines.size());
  EXPECT_EQ(CountValues(lines[i + 1]), 7u);
  EXPECT_EQ(CountValues(lines[i + 2]), 7u);
  EXPECT_EQ(lines[i + 3], "MATERNAL NON AIDS");
  // The undernourished share in the default real format, then the orphans' risk table (two values a row)
  // and the care-cost notes (none here).
  while (i < lines.size() && lines[i] != "Percent of population undernourished") ++i;
  ASSERT_EQ(i + 8, lines.size());
  EXPECT_EQ(lines[i + 1], plat::FormatPascalDefault(static_cast<float>(12.3456789)));
  EXPECT_EQ(lines[i + 2], "Orphans risk population and care-cost source notes");
  EXPECT_EQ(lines[i + 3], std::string(13, ' ') + "60.0000 " + std::string(13, ' ') + "30.0000 ");
  EXPECT_EQ(CountValues(lines[i + 6]), 2u);
  EXPECT_EQ(lines[i + 7], "0");
}

// A file written before the orphans' risk table and the care-cost notes were kept reads as it always did:
// they keep their creation values. Saved again, the file has them.
TEST_F(ZRFileTest, AFileWithoutTheRiskTableAndCareNotesKeepsTheirCreationValues) {
  CreateZRData(1, 2000, 2010, "");
  Fill(1);
  SetZRRiskPopOrphans(1, 2, 1, 44);
  SetZREdTRSource(1, {"a note"});
  WriteZRDataFile(1, Path("a.OKU"));
  const std::string bytes = testsupport::ReadFileBytes(Path("a.OKU"));
  const size_t cut = bytes.find("Orphans risk population and care-cost source notes\r\n");
  ASSERT_NE(cut, std::string::npos);
  dir_.WriteFile("old.OKU", bytes.substr(0, cut));
  CreateZRData(2, 1, 1, "");
  EXPECT_FALSE(ReadZRDataFile(2, Path("old.OKU")));
  ExpectSameStoredValues(1, 2);
  EXPECT_EQ(GetZRRiskPopOrphans(2, 2, 1), 25);
  TZRStringList notes;
  GetZREdTRSource(2, notes);
  EXPECT_TRUE(notes.empty());
  WriteZRDataFile(2, Path("b.OKU"));
  EXPECT_EQ(testsupport::ReadFileBytes(Path("b.OKU")).find(bytes.substr(0, cut)), 0u);
  EXPECT_GT(testsupport::ReadFileBytes(Path("b.OKU")).size(), cut);
}

TEST_F(ZRFileTest, ASeriesOfTenCanSpreadOverAnyLines) {
  CreateZRData(1, 2000, 2024, "");  // 25 years: lines of 10, 10 and 5 values
  Fill(1);
  WriteZRDataFile(1, Path("a.OKU"));
  std::vector<std::string> lines = CrLfLines(testsupport::ReadFileBytes(Path("a.OKU")));
  EXPECT_EQ(CountValues(lines[11]), 10u);
  EXPECT_EQ(CountValues(lines[13]), 5u);
  // The first series all on one line.
  lines[11] = lines[11] + lines[12] + lines[13];
  lines.erase(lines.begin() + 12, lines.begin() + 14);
  std::string text;
  for (const std::string& l : lines) text += l + "\n";  // bare line feeds are read too
  dir_.WriteFile("b.OKU", text);
  CreateZRData(2, 1, 1, "");
  EXPECT_FALSE(ReadZRDataFile(2, Path("b.OKU")));
  ExpectSameStoredValues(1, 2);
}

// A file of the years first..last that ends right after the 26 yearly series, of the version given (by
// default one that may end there).
std::string ShortFile(int first, int last, const std::string& firstLine = ZR_FileHeader,
                      const std::string& version = "4.00") {
  std::string text = firstLine + "\r\nVersion =  " + version + "\r\nFirst year\r\n" + std::to_string(first) +
                     "\r\nLast year\r\n" + std::to_string(last) + "\r\na\r\nb\r\nc\r\nd\r\n";
  const int n = last - first + 1;
  for (int item = 1; item <= 26; ++item) {
    text += "label\r\n";
    for (int series = 0; series < (item >= 25 ? 3 : 1); ++series) {
      for (int y = 1; y <= n; ++y) text += std::to_string(item) + " ";
      text += "\r\n";
    }
  }
  return text;
}

TEST_F(ZRFileTest, OnlyAnOlderFileMayEndAfterTheYearlySeries) {
  dir_.WriteFile("a.OKU", ShortFile(2000, 2004));
  CreateZRData(1, 1, 1, "");
  EXPECT_FALSE(ReadZRDataFile(1, Path("a.OKU")));
  EXPECT_EQ(GetZRFinalIndex(1), 5);
  EXPECT_EQ(GetZRHealthExpPerAIDSpatient(1, 5), 1);
  EXPECT_EQ(GetZRTBcases(1, 3), 24);
  EXPECT_EQ(GetZRAIDSorphans(1, 2, 5), 26);
  EXPECT_FALSE(GetZRProjectionValid(1));
  EXPECT_FLOAT_EQ(GetZRDualOrphans(1, 2), 0.71f);
  EXPECT_EQ(GetZRAllAIDSOrph(1, 3, 4), 0);
  EXPECT_EQ(GetZROrphansRegionalPattern(1), 0);

  // The same file of the version written was cut short; so is one of any version that ends inside the series.
  EXPECT_EQ(ReadOutcome(ShortFile(2000, 2004, ZR_FileHeader, "4.10")), CutOutcome());
  std::string text = ShortFile(2000, 2004);
  text.resize(text.find("label\r\n12 "));
  EXPECT_EQ(ReadOutcome(text), CutOutcome());
}

// A file of the version written holds everything its writer writes: cut after any of its lines, inside a
// line, without its last line end, or with a count of note lines that runs past its end, it is refused whole.
// It may end after the undernourished share only, as the files of this version did before the orphans' risk
// table and the care-cost notes were kept (nothing tells such a file from one cut there).
TEST_F(ZRFileTest, AFileCutShortAnywhereIsRefused) {
  TZRStringList notes;
  for (int i = 1; i <= 12; ++i) notes.push_back("note " + std::to_string(i));
  notes[4] = std::string(300, 'w');
  const std::string whole = FilledFile(notes, {"care one", "", "care three"});
  const std::vector<size_t> ends = LineEnds(whole);
  ASSERT_EQ(ends.back(), whole.size());
  const size_t withoutRiskTable = whole.find(std::string(kRiskLabel) + "\r\n");
  ASSERT_NE(withoutRiskTable, std::string::npos);
  EXPECT_EQ(ReadOutcome(whole), "read");
  EXPECT_EQ(ReadOutcome(whole.substr(0, withoutRiskTable)), "read");

  struct Cut {
    std::string what, bytes;
  };
  std::vector<Cut> cuts;
  for (size_t k = 0; k + 1 < ends.size(); ++k)
    if (ends[k] != withoutRiskTable)
      cuts.push_back({"after line " + std::to_string(k + 1), whole.substr(0, ends[k])});
  // Inside a line: the version, a label, a series of ten, a note count ("12" cut to "1"), a long note line,
  // an orphans-by-age line, the undernourished share, a line of the risk table and the last line.
  const std::vector<std::string> lines = CrLfLines(whole);
  const auto indexOf = [&](const std::string& line) {
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
  };
  const size_t byAge = indexOf("Dual AIDS orphans By Age(0 to 17)") + 3;
  const size_t risk = indexOf(kRiskLabel) + 2;
  for (size_t i : {size_t{1}, size_t{10}, size_t{11}, indexOf("12"), indexOf(notes[4]), byAge,
                   indexOf(kRiskLabel) - 1, risk, lines.size() - 1}) {
    ASSERT_LT(i, lines.size());
    ASSERT_GE(lines[i].size(), 2u) << i;
    const size_t start = i == 0 ? 0 : ends[i - 1];
    cuts.push_back({"inside line " + std::to_string(i + 1), whole.substr(0, start + lines[i].size() / 2)});
  }
  cuts.push_back({"without CR LF at the end", whole.substr(0, whole.size() - 2)});
  cuts.push_back({"without LF at the end", whole.substr(0, whole.size() - 1)});
  for (const std::string& count :
       {std::string("\r\n12\r\nnote 1\r\n"), std::string("\r\n3\r\ncare one\r\n")}) {
    std::string bytes = whole;
    const size_t at = bytes.find(count);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at + 2, count.find("\r\n", 2) - 2, "1000000000");
    cuts.push_back({"a note count of 1000000000 over " + count.substr(count.find("\r\n", 2) + 2, 6), bytes});
  }

  std::vector<std::string> taken;
  for (const Cut& c : cuts)
    if (ReadOutcome(c.bytes) != CutOutcome()) taken.push_back(c.what);
  EXPECT_TRUE(taken.empty()) << taken.size() << " of " << cuts.size()
                             << " cuts were not refused as cut short, "
                             << "the first: " << (taken.empty() ? "" : taken.front());
}

// A file as version 4.0 wrote it: the current orphans by age for ages 0..14, nothing after the undernourished
// share.
std::vector<std::string> AsVersion40(std::vector<std::string> lines) {
  lines[1] = "Version =  4.00";
  bool current = false;
  for (std::string& l : lines) {
    if (l.find("By Age") != std::string::npos) {
      current = l.find("(0 to 17)") != std::string::npos;
      continue;
    }
    if (current && CountValues(l) == 18) l = l.substr(0, 15 * 21);
    if (current && CountValues(l) != 15) current = false;
  }
  lines.erase(std::find(lines.begin(), lines.end(), kRiskLabel), lines.end());
  return lines;
}

// A file of version 4.0 or before may end after the 26 yearly series and after any complete item that follows
// them, where its writers stopped; never inside an item, and never inside the head or the series.
TEST_F(ZRFileTest, AnOlderFileMayEndAfterAnyCompleteItemButNeverInsideOne) {
  const std::vector<std::string> lines = AsVersion40(CrLfLines(FilledFile({"a", "b"}, {})));
  const std::string whole = testsupport::JoinCrLf(lines);
  // The lines that begin an item: validity, notes, the orphan pair, every orphan item (a line with a letter
  // between the pair and the care costs) and the care costs as a whole.
  const auto at = [&](const std::string& line) {
    return static_cast<size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
  };
  std::vector<size_t> items = {at("Projection Valid"), at(T(19)), at("Orphans")};
  for (size_t i = at("Orphans") + 1; i <= at("CARE COSTS"); ++i)
    if (std::any_of(lines[i].begin(), lines[i].end(), [](unsigned char c) { return std::isalpha(c); }))
      items.push_back(i);
  ASSERT_EQ(items.size(), 3u + 38u + 1u);
  items.push_back(lines.size());

  std::vector<std::string> wrong;
  size_t offset = 0;
  for (size_t k = 1; k <= lines.size(); ++k) {
    offset += lines[k - 1].size() + 2;
    const bool itemEnd = std::find(items.begin(), items.end(), k) != items.end();
    const std::string outcome = ReadOutcome(whole.substr(0, offset));
    if (outcome != (itemEnd ? "read" : CutOutcome())) wrong.push_back(std::to_string(k) + ": " + outcome);
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " ends read wrongly, the first after line "
                             << (wrong.empty() ? "" : wrong.front());

  // Ending before the new orphans: the current ones are read, the new ones keep their creation values.
  std::string text = whole.substr(0, whole.find("New MATERNAL AIDS\r\n"));
  EXPECT_EQ(ReadOutcome(text), "read");
  CreateZRData(2, 2000, 2011, "");
  Fill(2);
  EXPECT_EQ(GetZRAgeLastBDay(1, 12, 4, 14), GetZRAgeLastBDay(2, 12, 4, 14));
  EXPECT_EQ(GetZRAgeLastBDay(1, 12, 4, 15), 0);
  EXPECT_EQ(GetZRTotalOrphans(1, 3, 3, 12), GetZRTotalOrphans(2, 3, 3, 12));
  EXPECT_EQ(GetZRTotalNewOrphans(1, 1, 2, 1), 0);
  CreateZRData(3, 2000, 2011, "");
  EXPECT_EQ(ZRData(1).FirstLineARTDrugs[1], ZRData(3).FirstLineARTDrugs[1]);
  EXPECT_NE(ZRData(2).FirstLineARTDrugs[1], ZRData(3).FirstLineARTDrugs[1]);
}

TEST_F(ZRFileTest, OlderVersionsHoldTheCurrentOrphansByAgeForAgesToFourteen) {
  CreateZRData(1, 2000, 2009, "");
  Fill(1);
  WriteZRDataFile(1, Path("a.OKU"));
  dir_.WriteFile("b.OKU",
                 testsupport::JoinCrLf(AsVersion40(CrLfLines(testsupport::ReadFileBytes(Path("a.OKU"))))));
  CreateZRData(2, 1, 1, "");
  EXPECT_FALSE(ReadZRDataFile(2, Path("b.OKU")));
  EXPECT_EQ(GetZRAgeLastBDay(2, 3, 1, 14), GetZRAgeLastBDay(1, 3, 1, 14));
  EXPECT_EQ(GetZRAgeLastBDay(2, 3, 1, 15), 0);
  EXPECT_EQ(GetZROrphans(2, 9, 17, 4), 0);
  EXPECT_EQ(GetZRNewOrphans(2, 9, 17, 4), GetZRNewOrphans(1, 9, 17, 4));
  EXPECT_FLOAT_EQ(GetZRPercPopUndernourished(2), GetZRPercPopUndernourished(1));
}

TEST_F(ZRFileTest, AnEighthValueOnAnOrphanLineIsDropped) {
  CreateZRData(1, 2000, 2009, "");
  Fill(1);
  WriteZRDataFile(1, Path("a.OKU"));
  std::vector<std::string> lines = CrLfLines(testsupport::ReadFileBytes(Path("a.OKU")));
  size_t i = 0;
  while (lines[i] != "MATERNAL AIDS") ++i;
  lines[i + 1] += " 777.0 ";
  dir_.WriteFile("b.OKU", testsupport::JoinCrLf(lines));
  CreateZRData(2, 1, 1, "");
  EXPECT_FALSE(ReadZRDataFile(2, Path("b.OKU")));
  EXPECT_EQ(GetZRTotalOrphans(2, 1, 2, 8), GetZRTotalOrphans(1, 1, 2, 8));
  ExpectSameStoredValues(1, 2);
}

// Note lines are read whole, however long, and a line that holds line breaks is written as the lines it
// holds, in both note blocks; saved again, the file is the same.
TEST_F(ZRFileTest, NotesReadBackAsWritten) {
  const TZRStringList note = {std::string(300, 'a'), std::string(10000, 'b'), "one\rtwo",
                              "three\nfour",         "five\r\nsix",           ""};
  const TZRStringList asRead = {
      std::string(300, 'a'), std::string(10000, 'b'), "one", "two", "three", "four", "five", "six", ""};
  const std::string first = FilledFile(note, note);
  CreateZRData(2, 1, 1, "");
  EXPECT_FALSE(ReadZRDataFile(2, Path("filled.OKU")));
  TZRStringList notes, careNotes;
  GetZREdIMSource(2, notes);
  GetZREdTRSource(2, careNotes);
  EXPECT_TRUE(notes == asRead) << notes.size() << " lines";
  EXPECT_TRUE(careNotes == asRead) << careNotes.size() << " lines";
  WriteZRDataFile(2, Path("again.OKU"));
  EXPECT_TRUE(testsupport::ReadFileBytes(Path("again.OKU")) == first);
}

TEST_F(ZRFileTest, FilesThatCannotBeTakenAreRefusedWithTheirMessage) {
  struct Case {
    std::string name, text;
    int message;
    bool sharedYears;  // 1970..2030; otherwise none are set and only the content decides
  };
  std::string word = ShortFile(2000, 2004);
  word.replace(word.find(" 12 ") + 1, 2, "xy");
  const std::vector<Case> cases = {
      {"blank.OKU", ShortFile(2000, 2004, std::string(ZR_FileHeader) + " "), 96, false},
      {"case.OKU", ShortFile(2000, 2004, "AIDS IMPACT Module Data File - The TALVEK Project"), 96, false},
      {"project.OKU", ShortFile(2000, 2004, "AIDS Impact Module Data File - The Other Project"), 96, false},
      {"years.OKU", ShortFile(1970, 2025), 98, true},
      {"word.OKU", word, 96, false},
      {"long.OKU", ShortFile(1900, 2100), 96, false},
  };
  for (const Case& c : cases) {
    SetGBFirstYear(c.sharedYears ? 1970 : 0);
    SetGBFinalYear(c.sharedYears ? 2030 : 0);
    dir_.WriteFile(c.name, c.text);
    CreateZRData(1, 1, 1, "");
    presenter_->Expect(T(c.message) + " " + Path(c.name), GB_ButtonFirst, false, T(1360));
    EXPECT_TRUE(ReadZRDataFile(1, Path(c.name))) << c.name;
  }
  // A missing file too.
  presenter_->Expect(T(96) + " " + Path("none.OKU"), GB_ButtonFirst, false, T(1360));
  EXPECT_TRUE(ReadZRDataFile(1, Path("none.OKU")));
}

TEST_F(ZRFileTest, WithoutSharedYearsTheFileYearsStand) {
  dir_.WriteFile("a.OKU", ShortFile(1970, 2025));
  CreateZRData(1, 2000, 2010, "");
  EXPECT_FALSE(ReadZRDataFile(1, Path("a.OKU")));
  EXPECT_EQ(GetZRFirstYear(1), 1970);
  EXPECT_EQ(GetZRFinalIndex(1), 56);
}

TEST_F(ZRFileTest, AFailedWriteLeavesThePreviousFile) {
  CreateZRData(1, 2000, 2009, "");
  WriteZRDataFile(1, Path("a.OKU"));
  const std::string before = testsupport::ReadFileBytes(Path("a.OKU"));
  SetZRFinalIndex(1, 102);  // fails on the way: year 102 does not exist
  EXPECT_THROW(WriteZRDataFile(1, Path("a.OKU")), plat::ERangeError);
  EXPECT_EQ(testsupport::ReadFileBytes(Path("a.OKU")), before);
  EXPECT_THROW(WriteZRDataFile(1, Path("no such folder/a.OKU")), plat::EInOutError);
}

}  // namespace
