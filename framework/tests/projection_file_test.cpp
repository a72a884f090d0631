#include "framework/projection_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>

#include "framework/tests/module_fakes.h"
#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"

namespace {

using fakes::Call;

std::string Pjn(const std::string& title, const std::vector<std::string>& lines) {
  std::string s = "Projection File Version 2.0\r\nVersion 3.56\r\n" + title + "\r\n";
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// The projection file this program writes for the module lines `lines` ("<id> <file>") whose files are not on
// disk: a check line for each, of no bytes, before them.
std::string Saved(const std::string& title, const std::vector<std::string>& lines) {
  std::vector<std::string> all;
  for (const auto& l : lines)
    all.push_back("0 CRC-32 " + l.substr(0, l.find(' ')) + " " + plat::FingerprintOf({}));
  all.insert(all.end(), lines.begin(), lines.end());
  return Pjn(title, all);
}

class ProjectionFileTest : public fakes::FrameworkTest {
protected:
  ProjectionFileTest() {
    // The demography of a read projection always covers 1970-2020 here.
    SetSharedYearsSource([](int, int& first, int& last) {
      first = 1970;
      last = 2020;
      return true;
    });
  }
  ~ProjectionFileTest() override { SetSharedYearsSource({}); }

  std::string Write(const std::string& name, const std::string& text) { return dir.WriteFile(name, text); }
  std::string P(const std::string& name) const { return dir.Str() + name; }

  // Opens a projection file naming the given modules (files named <base>.<ext>) and expects no message.
  std::string Open(const std::string& base, const std::vector<int>& ids, const std::string& title = "T") {
    std::vector<std::string> lines;
    for (int id : ids) lines.push_back(std::to_string(id) + " " + base + GetModuleFileExt(id));
    const std::string pjn = Write(base + ".PJN", Pjn(title.empty() ? base : title, lines));
    EXPECT_TRUE(ReadProjectionFile(pjn));
    return pjn;
  }

  GB_TModRec Rec(int p, int m) const {
    GB_TModRec r;
    GetGBModRec(p, m, r);
    return r;
  }
  GB_TModSet Active(int p) const {
    GB_TModSet s;
    for (int m = 1; m <= GB_MaxModules; ++m)
      if (Rec(p, m).Status == 1) s.Include(m);
    return s;
  }
  GB_TPrjFileRec History(int n) const {
    GB_TPrjFileRec r;
    GetGBPrjHistory(n, r);
    return r;
  }
  // Expects the error message with the framework's caption.
  void ExpectError(int text) { presenter.Expect(T(text), GB_ButtonFirst, false, T(1360)); }
  // Message 1370, naming the module that could not be read or created (and its file when there is one).
  void ExpectModuleError(int m, const std::string& file = {}) {
    presenter.Expect(
        T(1370) + " " + T(4834) + " " + GetModuleName(m) + (file.empty() ? "" : " (" + file + ")"),
        GB_ButtonFirst, false, T(1360));
  }

  testsupport::TempDir dir;
};

TEST_F(ProjectionFileTest, VersionLinesSetTheOldVersionFlag) {
  struct Case {
    std::string text;
    bool oldVersion;
  } cases[] = {
      {"Projection File Version 1.0\r\nOld\r\n1 a.QM\r\n", true},
      {Pjn("New", {"1 a.QM"}), false},
      {"Projection File Version 2.0\r\nVersion 3.50\r\nOlder\r\n1 a.QM\r\n", true},
  };
  for (const Case& c : cases) {
    SetGBOldVerReCalcFlag(!c.oldVersion);
    ASSERT_TRUE(ReadProjectionFile(Write("v.PJN", c.text))) << c.text;
    EXPECT_EQ(GetGBOldVerReCalcFlag(), c.oldVersion) << c.text;
    EXPECT_EQ(Rec(1, 1).FName, P("a.QM"));
    CloseAllProjections();
  }
  // The title of a version 1.0 file is its second line.
  ReadProjectionFile(Write("v.PJN", cases[0].text));
  EXPECT_EQ(GetGBPrjName(1), "Old");
}

// A file of a newer program, or one that does not say which program wrote it, is not opened as one of an
// older program (whose inputs would be settled again): it is refused naming both versions, and what is open
// stays as it was.
TEST_F(ProjectionFileTest, NewerOrUnreadableProgramVersionsAreRefused) {
  Open("First", {1, 4});
  modules.calls.clear();
  SetGBOldVerReCalcFlag(false);
  const struct {
    const char* line;
    int text;  // 0: opened
  } cases[] = {
      {"Version 99.99", 5121}, {"Version 3.57", 5121},  {"Version 4", 5121},
      {"Version -1", 5122},    {"Version NaN", 5122},   {"Version inf", 5122},
      {"Version 1e9", 5122},   {"Version 3.5.6", 5122}, {"", 5122},
      {"Version", 5122},       {"Release 3.56", 5122},  {"Version 3.55", 0},
      {"Version 3.56", 0},
  };
  for (const auto& c : cases) {
    const std::string pjn = Write("n.PJN", "Projection File Version 2.0\r\n" + std::string(c.line) +
                                               "\r\nNewer\r\n1 n.QM\r\n4 n.OKU\r\n");
    if (c.text != 0) {
      presenter.Expect(
          T(c.text) + " " + pjn + "\n" + T(5123) + " " + c.line + "\n" + T(5124) + " Version 3.56",
          GB_ButtonFirst, false, T(1360));
      EXPECT_FALSE(ReadProjectionFile(pjn)) << c.line;
      EXPECT_TRUE(modules.Calls().empty()) << c.line;
      EXPECT_EQ(GetGBFinalProj(), 1) << c.line;
      EXPECT_EQ(GetGBPrjName(1), "T");
      EXPECT_FALSE(GetGBOldVerReCalcFlag()) << c.line;
    } else {
      ASSERT_TRUE(ReadProjectionFile(pjn)) << c.line;
      EXPECT_EQ(GetGBOldVerReCalcFlag(), std::string(c.line) != "Version 3.56") << c.line;
      EXPECT_EQ(GetGBFinalProj(), 2);
      CloseProjection(2);
      SetGBOldVerReCalcFlag(false);
    }
    modules.calls.clear();
  }
}

TEST_F(ProjectionFileTest, FirstProjectionReadsItsModulesAndTakesTheYears) {
  const std::string pjn = Write("Country.PJN", Pjn("Country A", {"1 Country.QM", "4 Country.OKU"}));
  ASSERT_TRUE(ReadProjectionFile(pjn));
  EXPECT_EQ(modules.Calls(),
            (std::vector<Call>{{1, mcReadFile, 1, P("Country.QM")}, {4, mcReadFile, 1, P("Country.OKU")}}));
  EXPECT_EQ(GetGBFinalProj(), 1);
  EXPECT_EQ(GetGBPrjName(1), "Country A");
  EXPECT_EQ(Active(1), (GB_TModSet{1, 4}));
  EXPECT_EQ(Rec(1, 4).FName, P("Country.OKU"));
  EXPECT_EQ(Rec(1, 3).FName, "");
  EXPECT_EQ(GetGBFirstYear(), 1970);
  EXPECT_EQ(GetGBFinalYear(), 2020);
  EXPECT_EQ(History(1), (GB_TPrjFileRec{pjn, "Country A"}));
}

// What saves of the projection left when they died goes at the next open; a temporary file of another kind
// of file with the projection's name (an extract's CSV being written beside it) is someone else's and stays.
TEST_F(ProjectionFileTest, AnOpenRemovesOnlyTheTemporariesOfTheProjectionsOwnFiles) {
  const std::vector<std::string> ours = {".Big.PJN.a1b2c3", ".Big.QM.d4e5f6", ".Big.QMP.g7h8i9",
                                         ".BIG.oku.j1k2l3", ".Big.UAC.m4n5o6"};
  const std::vector<std::string> others = {".Big.csv.p7q8r9", ".big.CSV.s1t2u3", ".Big.xlsx.v4w5x6",
                                           ".Other.QM.y7z8a9"};
  for (const auto& name : ours) Write(name, "partial");
  for (const auto& name : others) Write(name, "partial");
  Open("Big", {1, 4});
  for (const auto& name : ours) EXPECT_FALSE(std::filesystem::exists(P(name))) << name;
  for (const auto& name : others) EXPECT_TRUE(std::filesystem::exists(P(name))) << name;
}

TEST_F(ProjectionFileTest, MissingModulesAreCreatedNewInIdOrder) {
  modules.deps[15] = {2};
  Open("First", {1, 2, 15});
  modules.calls.clear();

  // Names only child survival: the demography (always required) and the intervention list (its
  // dependency) get the projection's name and are created new before child survival is read.
  ASSERT_TRUE(ReadProjectionFile(Write("only.PJN", Pjn("Only", {"15 Only.CS"}))));
  EXPECT_EQ(modules.Calls(), (std::vector<Call>{{1, mcNewData, 2, P("only.QM")},
                                                {2, mcNewData, 2, P("only.IV")},
                                                {15, mcReadFile, 2, P("Only.CS")}}));
  EXPECT_EQ(GetGBFinalProj(), 2);
  EXPECT_EQ(Active(2), (GB_TModSet{1, 2, 15}));
  EXPECT_EQ(Rec(2, 2).FName, P("only.IV"));
}

TEST_F(ProjectionFileTest, FirstProjectionWithoutDemographyIsRefused) {
  // No projection open, so no shared years: the demography could not be created.
  ExpectError(1364);
  EXPECT_FALSE(ReadProjectionFile(Write("only.PJN", Pjn("Only", {"15 Only.CS"}))));
  EXPECT_TRUE(modules.Calls().empty());
  EXPECT_EQ(GetGBFinalProj(), 0);
}

TEST_F(ProjectionFileTest, ModuleNotInProjectionOneIsAMismatch) {
  Open("First", {1});
  modules.calls.clear();
  presenter.Expect(T(1371), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(ReadProjectionFile(Write("Second.PJN", Pjn("Second", {"1 Second.QM", "3 Second.VK4"}))));
  EXPECT_TRUE(modules.Calls().empty());
  EXPECT_EQ(GetGBFinalProj(), 1);
}

TEST_F(ProjectionFileTest, ModuleOfProjectionOneMissingFromTheFileClosesTheNewSlot) {
  Open("First", {1, 4});
  modules.calls.clear();
  ExpectModuleError(4);
  // The file was read; the build failed and said so.
  EXPECT_TRUE(ReadProjectionFile(Write("Second.PJN", Pjn("Second", {"1 Second.QM"}))));
  EXPECT_EQ(modules.Calls(),
            (std::vector<Call>{{1, mcReadFile, 2, P("Second.QM")}, {1, mcCloseData, 2, ""}}));
  EXPECT_EQ(GetGBFinalProj(), 1);
  EXPECT_EQ(GetGBFirstYear(), 1970);
  EXPECT_EQ(History(1).Name, "T");
}

TEST_F(ProjectionFileTest, IgnoredModuleLines) {
  ASSERT_TRUE(ReadProjectionFile(
      Write("x.PJN", Pjn("X", {"0 x.QM", "23 y.ZZ", "4", "4   ", "   1    a.QM  ", "", "  "}))));
  EXPECT_EQ(modules.Calls(), (std::vector<Call>{{1, mcReadFile, 1, P("a.QM")}}));
  EXPECT_EQ(Active(1), GB_TModSet{1});
  CloseAllProjections();
  modules.calls.clear();

  // Ids between the modules name none: their lines are left out, said once, and never written back.
  presenter.Expect(T(4881) + " 6, 7, 9, 10, 11", GB_ButtonFirst, false, T(1576));
  const std::string pjn =
      Write("u.PJN", Pjn("U", {"1 u.QM", "6 u.M6", "7 u.M7", "9 u.M9", "10 u.M10", "11 u.M11", "3 u.VK4"}));
  ASSERT_TRUE(ReadProjectionFile(pjn));
  EXPECT_EQ(modules.Calls({mcReadFile}),
            (std::vector<Call>{{1, mcReadFile, 1, P("u.QM")}, {3, mcReadFile, 1, P("u.VK4")}}));
  EXPECT_EQ(Active(1), (GB_TModSet{1, 3}));
  ASSERT_TRUE(SaveProjection(1));
  EXPECT_EQ(plat::ReadWholeFile(pjn), Saved("U", {"1 u.QM", "3 u.VK4"}));
  // Not even a slot that holds such an id (as a damaged table might) writes it.
  SetGBModRec(1, 7, GB_TModRec{1, P("u.M7")});
  ASSERT_TRUE(WriteProjectionFile(1));
  EXPECT_EQ(plat::ReadWholeFile(pjn), Saved("U", {"1 u.QM", "3 u.VK4"}));
}

// The projection file records the fingerprint of each module file it was saved with; an open finds the
// files that another save left (one that died between putting the first and the last file in place), says
// so, marks every module to be calculated again (code 14 for the whole projection) and the projection as
// changed. Temporary files that dead saves left are removed by the next open and the next save.
TEST_F(ProjectionFileTest, AnOpenFindsModuleFilesThatWereNotSavedWithTheProjectionFile) {
  modules.write = [](int id, const std::string& file) {
    plat::AtomicWriteFile(file, "saved " + std::to_string(id));
  };
  const std::string a = Open("A", {1, 3, 4});
  ASSERT_TRUE(SaveProjection(1));
  const std::string saved = plat::ReadWholeFile(a);
  EXPECT_NE(saved.find("\r\n0 CRC-32 3 " + plat::FingerprintOf("saved 3") + "\r\n"), std::string::npos)
      << saved;
  CloseAllProjections();

  modules.calls.clear();
  ASSERT_TRUE(ReadProjectionFile(a));  // every file as saved: no message, nothing marked
  EXPECT_TRUE(modules.Calls({mcModuleChanged}).empty());
  EXPECT_FALSE(GetGBDataChanged(1));
  CloseAllProjections();

  // A save that died after putting the family-planning file in place, before the projection file.
  dir.WriteFile("A.VK4", "saved 3, a later save");
  dir.WriteFile(".A.OKU.Zx81Qa", "the aids-impact file of that save");
  dir.WriteFile(".A.PJN.k2Lm0p", "its projection file");
  dir.WriteFile(".B.QM.Zx81Qa", "another projection's");
  modules.calls.clear();
  presenter.Expect(T(4882) + "\n" + P("A.VK4"), GB_ButtonFirst, false, T(1576));
  ASSERT_TRUE(ReadProjectionFile(a));
  EXPECT_EQ(modules.Calls({mcModuleChanged}),
            (std::vector<Call>{
                {1, mcModuleChanged, 1, ""}, {3, mcModuleChanged, 1, ""}, {4, mcModuleChanged, 1, ""}}));
  EXPECT_TRUE(GetGBDataChanged(1));
  EXPECT_FALSE(std::filesystem::exists(P(".A.OKU.Zx81Qa")));
  EXPECT_FALSE(std::filesystem::exists(P(".A.PJN.k2Lm0p")));
  EXPECT_TRUE(std::filesystem::exists(P(".B.QM.Zx81Qa")));

  // Saving makes them one save again; a temporary file left meanwhile goes with it.
  dir.WriteFile(".A.QM.Zx81Qb", "left");
  ASSERT_TRUE(SaveProjection(1));
  EXPECT_FALSE(std::filesystem::exists(P(".A.QM.Zx81Qb")));
  CloseAllProjections();
  ASSERT_TRUE(ReadProjectionFile(a));
  EXPECT_FALSE(GetGBDataChanged(1));
}

// Everything in a folder, by name: what an open must leave as it was.
std::map<std::string, std::string> FolderBytes(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = plat::ReadWholeFile(entry.path().string());
  return files;
}

// A projection file that ends before all its writer writes -- after any of its lines, inside any of them,
// without its last line end -- was cut short (a full disk, a copy stopped half-way): it is refused whole,
// naming it, alone and beside another projection, before any module is read, and nothing on disk changes.
// Cut in its module lines it would open without the modules after the cut; cut in its check lines, with the
// modules' files unchecked.
TEST_F(ProjectionFileTest, AProjectionFileCutShortAnywhereIsRefusedWhole) {
  modules.write = [](int id, const std::string& file) {
    plat::AtomicWriteFile(file, "saved " + std::to_string(id));
  };
  const std::string a = Open("A", {1, 3, 4, 8}, "Kenya");
  ASSERT_TRUE(SaveProjection(1));
  const std::string saved = plat::ReadWholeFile(a);
  CloseAllProjections();
  const std::vector<std::string> lines = testsupport::CrLfLines(saved);
  ASSERT_EQ(lines.size(), 11u) << saved;  // header, version, title, four check lines, four module lines

  // The cuts: after each line but the last, inside each line, without the last line end (or only its LF).
  std::vector<std::string> cuts;
  std::string upTo;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (k > 0) cuts.push_back(upTo);
    cuts.push_back(upTo + lines[k].substr(0, (lines[k].size() + 1) / 2));
    upTo += lines[k] + "\r\n";
  }
  cuts.push_back(saved.substr(0, saved.size() - 2));
  cuts.push_back(saved.substr(0, saved.size() - 1));
  ASSERT_EQ(upTo, saved);

  for (int beside : {0, 1}) {
    if (beside) Open("First", {1, 3, 4, 8});
    modules.calls.clear();
    for (const std::string& cut : cuts) {
      SCOPED_TRACE("beside " + std::to_string(beside) + ", " + std::to_string(cut.size()) + " bytes: " + cut);
      dir.WriteFile("A.PJN", cut);
      const auto before = FolderBytes(dir.Path());
      presenter.Expect(T(5028) + " " + a, GB_ButtonFirst, false, T(1360));
      EXPECT_FALSE(ReadProjectionFile(a));
      EXPECT_TRUE(presenter.Satisfied());
      EXPECT_TRUE(modules.Calls().empty());
      EXPECT_EQ(GetGBFinalProj(), beside);
      EXPECT_EQ(FolderBytes(dir.Path()), before);
    }
    CloseAllProjections();
  }
  // Whole, it opens with every module and no word.
  dir.WriteFile("A.PJN", saved);
  ASSERT_TRUE(ReadProjectionFile(a));
  EXPECT_EQ(Active(1), (GB_TModSet{1, 3, 4, 8}));
  CloseAllProjections();

  // A file of an earlier version of this program has its check lines after its module lines: cut in them,
  // a module line lacks its check line. One written without check lines (an older program's) ends where it
  // ends, with or without its last line end.
  const std::vector<std::string> checks(lines.begin() + 3, lines.begin() + 7);
  const std::vector<std::string> named(lines.begin() + 7, lines.end());
  std::vector<std::string> earlier = named;
  earlier.insert(earlier.end(), checks.begin(), checks.end());
  for (size_t keep = 0; keep < checks.size(); ++keep) {
    std::vector<std::string> cut(named);
    cut.insert(cut.end(), checks.begin(), checks.begin() + static_cast<long>(keep));
    if (keep == 0) continue;  // without check lines: an older program's file
    presenter.Expect(T(5028) + " " + a, GB_ButtonFirst, false, T(1360));
    EXPECT_FALSE(ReadProjectionFile(Write("A.PJN", Pjn("Kenya", cut)))) << keep;
  }
  ASSERT_TRUE(ReadProjectionFile(Write("A.PJN", Pjn("Kenya", earlier))));
  EXPECT_EQ(Active(1), (GB_TModSet{1, 3, 4, 8}));
  CloseAllProjections();
  const std::string older = Pjn("Kenya", {"1 A.QM", "3 A.VK4"});
  for (const std::string& text : {older, older.substr(0, older.size() - 2)}) {
    ASSERT_TRUE(ReadProjectionFile(Write("A.PJN", text)));
    EXPECT_EQ(Active(1), (GB_TModSet{1, 3}));
    CloseAllProjections();
  }
}

// Each module is named at most once, on at most one line per module: a file that names one twice, has
// more lines than there are modules (17), or is far too large to be one is refused without reading on.
TEST_F(ProjectionFileTest, AModuleNamedTwiceOrMoreLinesThanModulesAreRefused) {
  auto ignoredLines = [](int n) { return std::vector<std::string>(static_cast<size_t>(n), "0 x.QM"); };
  std::vector<std::string> seventeen = ignoredLines(16);
  seventeen.push_back("1 a.QM");
  std::vector<std::string> eighteen = ignoredLines(17);
  eighteen.push_back("1 a.QM");
  ASSERT_TRUE(ReadProjectionFile(Write("x.PJN", Pjn("X", seventeen))));
  EXPECT_EQ(modules.Calls(), (std::vector<Call>{{1, mcReadFile, 1, P("a.QM")}}));
  CloseAllProjections();
  modules.calls.clear();

  const std::string cases[] = {
      Pjn("X", {"1 a.QM", "1 b.QM"}),
      Pjn("X", {"1 a.QM", "4 a.OKU", "3 a.VK4", "4 b.OKU"}),
      Pjn("X", eighteen),
      Pjn(std::string(70000, 'T'), {"1 a.QM"}),
  };
  for (const std::string& text : cases) {
    ExpectError(1364);
    EXPECT_FALSE(ReadProjectionFile(Write("bad.PJN", text))) << text.substr(0, 80);
    EXPECT_EQ(GetGBFinalProj(), 0);
  }
  EXPECT_TRUE(modules.Calls().empty());
}

TEST_F(ProjectionFileTest, UnreadableOrUnsafeFilesAreRefused) {
  const std::string cases[] = {
      Pjn("X", {"1 a.QM", "4 ../x.OKU"}),
      Pjn("X", {"1 a.QM", "4 /etc/x.OKU"}),
      Pjn("X", {"1 a.QM", "4 sub/x.OKU"}),
      Pjn("X", {"1 a.QM", "4 sub\\x.OKU"}),
      Pjn("X", {"1 a.QM", "4 C:x.OKU"}),
      Pjn("X", {"1 .."}),
      Pjn("X", {"1 a.QM", "4.5 a.OKU"}),
      // Control characters in a name: a tab at its end (after the blanks trimmed), within it, an escape.
      Pjn("X", {"1 a.QM", "4 x.OKU\t"}),
      Pjn("X", {"1 a.QM", "4 x.OKU\t  "}),
      Pjn("X", {"1 a.QM\t"}),
      Pjn("X", {"1 a.QM", "4 x\ty.OKU"}),
      Pjn("X", {"1 a.QM", "4 x\x1b.OKU"}),
      "Projection File Version 3.0\r\nVersion 3.56\r\nX\r\n1 a.QM\r\n",
  };
  for (const std::string& text : cases) {
    ExpectError(1364);
    EXPECT_FALSE(ReadProjectionFile(Write("bad.PJN", text))) << text;
    EXPECT_EQ(GetGBFinalProj(), 0) << text;
  }
  // Nothing but a title ("one a.QM" is a line of it) names no module: every writer names one at least.
  for (const std::string& text : {Pjn("X", {"one a.QM"}), std::string()}) {
    presenter.Expect(T(5028) + " " + P("bad.PJN"), GB_ButtonFirst, false, T(1360));
    EXPECT_FALSE(ReadProjectionFile(Write("bad.PJN", text))) << text;
    EXPECT_EQ(GetGBFinalProj(), 0) << text;
  }
  ExpectError(1364);
  EXPECT_FALSE(ReadProjectionFile(P("missing.PJN")));
  EXPECT_TRUE(modules.Calls().empty());
}

// A module that fails to be read or created is left out, also one that other named modules need: those are
// left out with it, unread, and the user is told of each. Only the demography cannot be left out.
TEST_F(ProjectionFileTest, AModuleThatFailsIsLeftOutWithTheModulesThatNeedIt) {
  modules.deps[8] = {4};
  modules.deps[14] = {3, 12};
  modules.deps[15] = {2};
  modules.deps[17] = {16};
  modules.deps[18] = {2, 16};
  const auto leftOut = [this](const std::string& file) { return T(1363) + " " + P(file) + ", " + T(1369); };
  const auto needs = [this](const std::string& file, const std::string& needed) {
    return T(5001) + " " + P(file) + ", " + T(5002) + " " + needed;
  };
  struct Case {
    std::string name;
    std::vector<std::string> lines;
    std::pair<int, int> failing;  // (id, code) answering 1
    std::vector<Call> calls;
    GB_TModSet active;
    std::vector<std::string> warnings;  // caption 1576
  } cases[] = {
      {"a dependency created new",
       {"1 P.QM", "8 P.MT"},
       {4, mcNewData},
       {{1, mcReadFile, 1, P("P.QM")}, {4, mcNewData, 1, P("P.OKU")}},
       {1},
       {leftOut("P.OKU"), needs("P.MT", P("P.OKU"))}},
      {"a named dependency of three modules",
       {"1 P.QM", "2 P.IV", "15 P.CS", "16 P.OQ", "17 P.HR", "18 P.BA"},
       {2, mcReadFile},
       {{1, mcReadFile, 1, P("P.QM")},
        {2, mcReadFile, 1, P("P.IV")},
        {16, mcReadFile, 1, P("P.OQ")},
        {17, mcReadFile, 1, P("P.HR")}},
       {1, 16, 17},
       {leftOut("P.IV"), needs("P.CS", P("P.IV")), needs("P.BA", P("P.IV"))}},
      {"one of two dependencies",
       {"1 P.QM", "3 P.VK4", "12 P.SM", "14 P.JY"},
       {12, mcReadFile},
       {{1, mcReadFile, 1, P("P.QM")}, {3, mcReadFile, 1, P("P.VK4")}, {12, mcReadFile, 1, P("P.SM")}},
       {1, 3},
       {leftOut("P.SM"), needs("P.JY", P("P.SM"))}},
      {"a module that needs another, failing itself",
       {"1 P.QM", "16 P.OQ", "17 P.HR"},
       {17, mcReadFile},
       {{1, mcReadFile, 1, P("P.QM")}, {16, mcReadFile, 1, P("P.OQ")}, {17, mcReadFile, 1, P("P.HR")}},
       {1, 16},
       {leftOut("P.HR")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    modules.calls.clear();
    modules.answers = {{c.failing, 1}};
    for (const std::string& w : c.warnings) presenter.Expect(w, GB_ButtonFirst, false, T(1576));
    ASSERT_TRUE(ReadProjectionFile(Write("P.PJN", Pjn("P", c.lines))));
    EXPECT_EQ(modules.Calls({mcReadFile, mcNewData, mcCloseData}), c.calls);
    ASSERT_EQ(GetGBFinalProj(), 1);
    EXPECT_EQ(Active(1), c.active);
    // The modules left out keep their file names, as any module that failed.
    for (const std::string& line : c.lines) {
      const int m = std::stoi(line);
      if (c.active.Contains(m)) continue;
      EXPECT_EQ(Rec(1, m).Status, 2) << m;
      EXPECT_EQ(Rec(1, m).FName, P(line.substr(line.find(' ') + 1))) << m;
    }
    EXPECT_EQ(History(1).FName, P("P.PJN"));
    CloseAllProjections();
  }

  // The demography cannot be left out: the new slot is closed again.
  modules.calls.clear();
  modules.answers = {{{1, mcReadFile}, 1}};
  ExpectModuleError(1, P("P.QM"));
  EXPECT_TRUE(ReadProjectionFile(Write("P.PJN", Pjn("P", {"1 P.QM", "8 P.MT"}))));
  EXPECT_EQ(modules.Calls(), (std::vector<Call>{{1, mcReadFile, 1, P("P.QM")}}));
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_EQ(GetGBFirstYear(), 0);
  EXPECT_EQ(GetGBFinalYear(), 0);
  // The slot is left empty for the next projection.
  SetGBFinalProj(1);
  EXPECT_TRUE(Active(1).Empty());
  EXPECT_EQ(GetGBPrjName(1), "");
  SetGBFinalProj(0);
}

// From the second projection on, a module of projection 1 cannot be left out (every open projection has
// projection 1's modules): neither one that fails nor one that needs it.
TEST_F(ProjectionFileTest, AModuleOfProjectionOneThatFailsClosesTheNewSlotAgain) {
  modules.deps[8] = {4};
  Open("First", {1, 4, 8});
  for (int failing : {4, 8}) {
    modules.calls.clear();
    modules.answers = {{{failing, mcReadFile}, 1}};
    ExpectModuleError(failing, P("Second" + GetModuleFileExt(failing)));
    EXPECT_TRUE(ReadProjectionFile(
        Write("Second.PJN", Pjn("Second", {"1 Second.QM", "4 Second.OKU", "8 Second.MT"}))));
    EXPECT_EQ(GetGBFinalProj(), 1) << failing;
    EXPECT_EQ(modules.Calls({mcCloseData}).size(), failing == 4 ? 1u : 2u) << failing;
  }
}

TEST_F(ProjectionFileTest, OptionalModuleFailingIsLeftOut) {
  modules.answers[{3, mcReadFile}] = 1;
  presenter.Expect(T(1363) + " " + P("P.VK4") + ", " + T(1369), GB_ButtonFirst, false, T(1576));
  ASSERT_TRUE(ReadProjectionFile(Write("P.PJN", Pjn("P", {"1 P.QM", "3 P.VK4", "4 P.OKU"}))));
  EXPECT_EQ(GetGBFinalProj(), 1);
  EXPECT_EQ(Active(1), (GB_TModSet{1, 4}));
  EXPECT_EQ(Rec(1, 3).Status, 2);
}

TEST_F(ProjectionFileTest, ModuleRaisingWhileReadingLeavesNoHalfOpenProjection) {
  modules.raises.insert({3, mcReadFile});
  ExpectError(1364);
  EXPECT_FALSE(ReadProjectionFile(Write("P.PJN", Pjn("P", {"1 P.QM", "3 P.VK4"}))));
  EXPECT_EQ(modules.Calls(),
            (std::vector<Call>{
                {1, mcReadFile, 1, P("P.QM")}, {3, mcReadFile, 1, P("P.VK4")}, {1, mcCloseData, 1, ""}}));
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_EQ(GetGBFirstYear(), 0);
}

TEST_F(ProjectionFileTest, ClosingShiftsLaterSlotsDownAndEmptiesTheLast) {
  const std::string a = Open("A", {1, 3}, "Title A");
  const std::string b = Open("B", {1, 3}, "Title B");
  const std::string c = Open("C", {1, 3}, "Title C");
  SetGBDataChanged(2, true);
  SetGBDataChanged(3, true);
  modules.calls.clear();

  CloseProjection(2);
  EXPECT_EQ(modules.Calls(), (std::vector<Call>{{1, mcCloseData, 2, ""}, {3, mcCloseData, 2, ""}}));
  EXPECT_EQ(GetGBFinalProj(), 2);
  GB_TPrjFileRec rec;
  GetGBPrjFile(2, rec);
  EXPECT_EQ(rec, (GB_TPrjFileRec{c, "Title C"}));
  EXPECT_EQ(Rec(2, 3).FName, P("C.VK4"));
  EXPECT_EQ(Active(2), (GB_TModSet{1, 3}));
  EXPECT_TRUE(GetGBDataChanged(2));
  EXPECT_FALSE(GetGBDataChanged(3));
  EXPECT_EQ(GetGBFirstYear(), 1970);

  // The vacated slot holds nothing of projection C any more.
  SetGBFinalProj(3);
  EXPECT_TRUE(Active(3).Empty());
  EXPECT_EQ(Rec(3, 3).FName, "");
  EXPECT_EQ(GetGBPrjName(3), "");
  SetGBFinalProj(2);

  modules.calls.clear();
  CloseProjection(0);
  CloseProjection(3);
  EXPECT_TRUE(modules.Calls().empty());
  EXPECT_EQ(GetGBFinalProj(), 2);

  CloseAllProjections();
  EXPECT_EQ(modules.Calls(), (std::vector<Call>{{1, mcCloseData, 2, ""},
                                                {3, mcCloseData, 2, ""},
                                                {1, mcCloseData, 1, ""},
                                                {3, mcCloseData, 1, ""}}));
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_EQ(GetGBFirstYear(), 0);
  EXPECT_EQ(GetGBFinalYear(), 0);
  (void)a;
  (void)b;
}

TEST_F(ProjectionFileTest, SaveWritesModulesThenTheFileAndPushesTheRecentList) {
  const std::string a = Open("A", {1, 3}, "Title A");
  Open("B", {1, 3}, "Title B");
  SetGBDataChanged(1, true);
  SetGBPrjFile(1, GB_TPrjFileRec{a, "Renamed"});
  modules.calls.clear();

  EXPECT_TRUE(SaveProjection(1));
  EXPECT_EQ(modules.Calls(),
            (std::vector<Call>{{1, mcWriteFile, 1, P("A.QM")}, {3, mcWriteFile, 1, P("A.VK4")}}));
  EXPECT_EQ(plat::ReadWholeFile(a), Saved("Renamed", {"1 A.QM", "3 A.VK4"}));
  EXPECT_FALSE(GetGBDataChanged(1));
  EXPECT_EQ(History(1), (GB_TPrjFileRec{a, "Renamed"}));
  EXPECT_EQ(History(2).Name, "Title B");

  EXPECT_FALSE(SaveProjection(0));
  EXPECT_FALSE(SaveProjection(3));
}

TEST_F(ProjectionFileTest, SaveIsRefusedWhenAModuleFailsToWrite) {
  const std::string a = Open("A", {1, 3}, "Title A");
  Open("B", {1, 3}, "Title B");
  const std::string before = plat::ReadWholeFile(a);
  SetGBDataChanged(1, true);
  SetGBPrjFile(1, GB_TPrjFileRec{a, "Renamed"});
  modules.answers[{1, mcWriteFile}] = 1;
  modules.calls.clear();

  presenter.Expect(T(1379) + " " + a, GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(SaveProjection(1));
  // The demography's file failed: the modules whose results follow from it keep their files too.
  EXPECT_EQ(modules.Calls(), (std::vector<Call>{{1, mcWriteFile, 1, P("A.QM")}}));
  EXPECT_TRUE(GetGBDataChanged(1));
  EXPECT_EQ(History(1).Name, "Title B");
  EXPECT_EQ(plat::ReadWholeFile(a), before);

  // Another module failing: the others are still written.
  modules.answers.erase({1, mcWriteFile});
  modules.answers[{3, mcWriteFile}] = 1;
  modules.calls.clear();
  presenter.Expect(T(1379) + " " + a, GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(SaveProjection(1));
  EXPECT_EQ(modules.Calls(),
            (std::vector<Call>{{1, mcWriteFile, 1, P("A.QM")}, {3, mcWriteFile, 1, P("A.VK4")}}));
  EXPECT_TRUE(GetGBDataChanged(1));
  modules.answers[{1, mcWriteFile}] = 1;

  // Saving all tries every projection.
  GB_TPrjFileRec b;
  GetGBPrjFile(2, b);
  presenter.Expect(T(1379) + " " + a, GB_ButtonFirst, false, T(1360));
  presenter.Expect(T(1379) + " " + b.FName, GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(SaveAllProjections());
  EXPECT_TRUE(GetGBDataChanged(1));
}

// A module that lets its write error pass is answered for by the save: the user learns which file and why
// (a value that is not finite, or the write itself; a failed companion is named by its own path).
TEST_F(ProjectionFileTest, SaveNamesTheFileAModuleCouldNotWriteAndWhy) {
  const std::string a = Open("A", {1, 3}, "Title A");
  modules.raises.insert({3, mcWriteFile});
  const struct {
    std::function<void()> raise;
    std::string text;
  } cases[] = {
      {[] { throw plat::ENonFiniteValue("not finite"); }, T(1380) + " " + P("A.VK4")},
      {[] { throw plat::EInOutError("disk full"); }, T(1381) + " " + P("A.VK4")},
      {[this] { throw plat::EWriteError("disk full", P("A.VK4.companion")); },
       T(1381) + " " + P("A.VK4.companion")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    SetGBDataChanged(1, true);
    modules.raise = c.raise;
    presenter.Expect(c.text, GB_ButtonFirst, false, T(1360));
    presenter.Expect(T(1379) + " " + a, GB_ButtonFirst, false, T(1360));
    EXPECT_FALSE(SaveProjection(1));
    EXPECT_TRUE(GetGBDataChanged(1));
    EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();
  }
}

// Errors while saving are answered, not thrown: the user learns which file was not written, the projection
// stays changed and stays off the top of the recent list.
TEST_F(ProjectionFileTest, SaveAnswersFalseWhenAModuleRaisesOrTheProjectionFileCannotBeWritten) {
  const std::string a = Open("A", {1, 3}, "Title A");
  Open("B", {1, 3}, "Title B");
  SetGBDataChanged(1, true);
  modules.raises.insert({3, mcWriteFile});
  presenter.Expect(T(1381) + " " + P("A.VK4"), GB_ButtonFirst, false, T(1360));
  presenter.Expect(T(1379) + " " + a, GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(SaveProjection(1));
  EXPECT_TRUE(GetGBDataChanged(1));
  EXPECT_EQ(History(1).Name, "Title B");
  EXPECT_TRUE(presenter.Satisfied()) << presenter.Report();

  // The projection file's name is taken by a folder: the modules wrote their files, the projection file
  // could not be written.
  modules.raises.clear();
  const std::string taken = P("Taken.PJN");
  std::filesystem::create_directory(taken);
  SetGBPrjFile(1, GB_TPrjFileRec{taken, "Title A"});
  presenter.Expect(T(1381) + " " + taken, GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(SaveProjection(1));
  EXPECT_TRUE(GetGBDataChanged(1));
  EXPECT_EQ(History(1).Name, "Title B");
  EXPECT_TRUE(std::filesystem::is_directory(taken));
}

TEST_F(ProjectionFileTest, WrittenFileReadsBack) {
  const std::string a = Open("A", {1, 4, 8}, "Round trip");
  ASSERT_TRUE(WriteProjectionFile(1));
  CloseAllProjections();
  modules.calls.clear();
  ASSERT_TRUE(ReadProjectionFile(a));
  EXPECT_EQ(GetGBPrjName(1), "Round trip");
  // A title far longer than a projection file holds is written as it reads back: its first 255 characters.
  const std::string longTitle = "\xC3\xA9" + std::string(100000, 't');
  SetGBPrjFile(1, GB_TPrjFileRec{a, longTitle});
  ASSERT_TRUE(WriteProjectionFile(1));
  CloseAllProjections();
  ASSERT_TRUE(ReadProjectionFile(a));
  EXPECT_EQ(GetGBPrjName(1), longTitle.substr(0, 256));
  CloseAllProjections();
  modules.calls.clear();
  ASSERT_TRUE(ReadProjectionFile(a));
  EXPECT_EQ(Active(1), (GB_TModSet{1, 4, 8}));
  EXPECT_EQ(modules.Calls({mcReadFile}).size(), 3u);
}

// A title that held line ends reached the file as several lines when an older program saved it: the file
// opens with those lines as one title, and is saved with it on one line. A title set with line ends is kept
// on one line.
TEST_F(ProjectionFileTest, ATitleBrokenOverLinesOpensAsOneLine) {
  const std::string a =
      Write("A.PJN", Pjn("Kenya\r\n  high fertility \r\n\r\nscenario", {"1 A.QM", "4 A.AIM"}));
  ASSERT_TRUE(ReadProjectionFile(a));
  EXPECT_EQ(GetGBPrjName(1), "Kenya high fertility scenario");
  EXPECT_EQ(Active(1), (GB_TModSet{1, 4}));
  SetGBPrjFile(1, GB_TPrjFileRec{a, "One\r\nTwo\nThree\rFour"});
  EXPECT_EQ(GetGBPrjName(1), "One Two Three Four");
  ASSERT_TRUE(WriteProjectionFile(1));
  EXPECT_EQ(plat::ReadWholeFile(a), Saved("One Two Three Four", {"1 A.QM", "4 A.AIM"}));
  // A version 1.0 file the same way; a module line may start with blanks.
  CloseAllProjections();
  const std::string b = Write("B.PJN", "Projection File Version 1.0\r\nOld\r\ntitle\r\n  1 B.QM\r\n");
  ASSERT_TRUE(ReadProjectionFile(b));
  EXPECT_EQ(GetGBPrjName(1), "Old title");
  EXPECT_EQ(Active(1), (GB_TModSet{1}));
  // A line of the title that starts with a number no module has, or with a sign, is the title's too: the
  // first module line is the first that starts with a module's id.
  const struct {
    const char* lines;
    const char* title;
  } titles[] = {
      {"Kenya\r\n2030 scenario", "Kenya 2030 scenario"},
      {"Kenya\r\n-5 % fertility", "Kenya -5 % fertility"},
      {"Kenya\r\n+ HIV\r\n 23 regions", "Kenya + HIV 23 regions"},
      {"Kenya\r\n2030", "Kenya 2030"},
  };
  for (const auto& t : titles) {
    SCOPED_TRACE(t.lines);
    CloseAllProjections();
    const std::string c = Write("C.PJN", Pjn(t.lines, {"1 C.QM", "4 C.AIM"}));
    ASSERT_TRUE(ReadProjectionFile(c));
    EXPECT_EQ(GetGBPrjName(1), t.title);
    EXPECT_EQ(Active(1), (GB_TModSet{1, 4}));
  }
  // A title pasted with CR LF: one blank where its line ends were, none after the last.
  SetGBPrjFile(1, GB_TPrjFileRec{a, "Kenya\r\n\r\nsaved\r\n"});
  EXPECT_EQ(GetGBPrjName(1), "Kenya saved");
  SetGBPrjFile(1, GB_TPrjFileRec{a, "\r\n  Kenya \r\n saved  as\n"});
  EXPECT_EQ(GetGBPrjName(1), "Kenya saved  as");
}

TEST_F(ProjectionFileTest, RebuildKeepsNamedModulesAndClosesDroppedOnes) {
  modules.deps[15] = {2};
  const std::string a = Open("A", {1, 3, 4});
  modules.calls.clear();
  GB_TModFileList list;
  list[1].FName = P("A.QM");
  list[3].FName = P("A.VK4");
  list[15] = {P("A.CS"), true};
  bool failed = true;
  BuildProjection(list, "New title", a, failed, 1);
  EXPECT_FALSE(failed);
  EXPECT_EQ(modules.Calls(), (std::vector<Call>{{4, mcCloseData, 1, ""},
                                                {2, mcNewData, 1, P("A.IV")},
                                                {15, mcNewData, 1, P("A.CS")},
                                                {1, mcModuleChanged, 1, ""},
                                                {2, mcModuleChanged, 1, ""},
                                                {3, mcModuleChanged, 1, ""},
                                                {15, mcModuleChanged, 1, ""}}));
  EXPECT_EQ(Active(1), (GB_TModSet{1, 2, 3, 15}));
  EXPECT_EQ(Rec(1, 3).FName, P("A.VK4"));
  EXPECT_EQ(GetGBPrjName(1), "New title");
  EXPECT_EQ(GetGBFinalProj(), 1);
}

TEST_F(ProjectionFileTest, FailedRebuildClosesTheProjection) {
  const std::string a = Open("A", {1});
  modules.calls.clear();
  modules.answers[{1, mcNewData}] = 1;
  GB_TModFileList list;
  list[1] = {P("B.QM"), true};
  ExpectModuleError(1, P("B.QM"));
  ExpectError(1365);
  bool failed = false;
  BuildProjection(list, "T", a, failed, 1);
  EXPECT_TRUE(failed);
  EXPECT_EQ(modules.Calls(), (std::vector<Call>{{1, mcCloseData, 1, ""}, {1, mcNewData, 1, P("B.QM")}}));
  EXPECT_EQ(GetGBFinalProj(), 0);
  EXPECT_EQ(GetGBFirstYear(), 0);
}

// A rebuild in which a module that another one needs fails: the module whose data stayed loaded is closed
// and left out with it.
TEST_F(ProjectionFileTest, RebuildLeavesOutAKeptModuleWhoseDependencyFails) {
  modules.deps[17] = {16};
  const std::string a = Open("A", {1, 16, 17});
  modules.calls.clear();
  modules.answers[{16, mcNewData}] = 1;
  GB_TModFileList list;
  list[1].FName = P("A.QM");
  list[16] = {P("B.OQ"), true};
  list[17].FName = P("A.HR");
  presenter.Expect(T(1363) + " " + P("B.OQ") + ", " + T(1369), GB_ButtonFirst, false, T(1576));
  presenter.Expect(T(5001) + " " + P("A.HR") + ", " + T(5002) + " " + P("B.OQ"), GB_ButtonFirst, false,
                   T(1576));
  bool failed = true;
  BuildProjection(list, "T", a, failed, 1);
  EXPECT_FALSE(failed);
  EXPECT_EQ(modules.Calls(), (std::vector<Call>{{16, mcCloseData, 1, ""},
                                                {16, mcNewData, 1, P("B.OQ")},
                                                {17, mcCloseData, 1, ""},
                                                {1, mcModuleChanged, 1, ""}}));
  EXPECT_EQ(Active(1), (GB_TModSet{1}));
  EXPECT_EQ(Rec(1, 17).Status, 2);
  EXPECT_EQ(Rec(1, 17).FName, P("A.HR"));
}

}  // namespace
