// The ".IV" data file and the module handler: round trip, refusals and what the handler does with the
// projection slot.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "modules/healthsystem/interventionlist/iv_file.h"
#include "modules/healthsystem/interventionlist/iv_module.h"
#include "modules/healthsystem/interventionlist/tests/cut_copies.h"
#include "modules/healthsystem/interventionlist/tests/iv_fixture.h"
#include "platform/core/errors.h"

namespace ivtest {
namespace {

class IVFileTest : public IVTest {
protected:
  int Send(int code, int p, std::string name = {}) {
    GB_TModuleMsg msg;
    msg.ModID = GB_ModInterventionList;
    msg.Code = static_cast<uint8_t>(code);
    msg.Proj = static_cast<uint8_t>(p);
    msg.Result = 7;
    msg.Data = &name;
    IVModuleHandler(msg);
    return msg.Result;
  }
  // A file of this layout with the given version line and active lines; the count is that of the lines
  // unless given.
  std::string File(const std::string& version, const std::string& lines, const std::string& title = {},
                   int count = -1) {
    if (count < 0) count = static_cast<int>(std::count(lines.begin(), lines.end(), '\n'));
    return "<Interventions>\r\n<General>\r\n" +
           (title.empty() ? std::string("Interventions Data File") : title) + "\r\n" + version +
           "\r\nNumber of Interventions\r\n" + std::to_string(count) +
           "\r\n</General>\r\n<Active Interventions>\r\nIntervention Active?\r\n" + lines +
           "</Active Interventions>\r\n</Interventions>\r\n";
  }
  int MstID(int slot) {
    TIVRecord r;
    GetIVRec(1, slot, r);
    return r.MstID;
  }
  void ExpectRefused(const std::string& path) {
    presenter_->Expect(T(1363) + " " + path + ".", GB_ButtonFirst, false, T(1360));
    EXPECT_EQ(Send(mcReadFile, 2, path), 1);
    EXPECT_FALSE(IVDataExists(2));
  }
};

TEST_F(IVFileTest, WritingAndReadingBackRestoresEveryActiveFlag) {
  ASSERT_EQ(Send(mcNewData, 1, Doc("a.IV")), 0);
  for (int k = 1; k <= IV_NumInterventions; ++k) EXPECT_FALSE(GetIVActive(1, k));
  for (int k : {1, 2, 31, 39, 53, 75}) SetIVActive(1, k, true);
  SetIVDataChanged(1, true);
  uint8_t changed = 0;
  GB_TModuleMsg q{GB_ModInterventionList, mcQueryChanged, 1, 0, &changed};
  IVModuleHandler(q);
  EXPECT_EQ(changed, 1);

  ASSERT_EQ(Send(mcWriteFile, 1, Doc("a.IV")), 0);
  EXPECT_FALSE(GetIVDataChanged(1));
  const std::string first = testsupport::ReadFileBytes(Doc("a.IV"));
  EXPECT_EQ(first.rfind("<Interventions>\r\n<General>\r\nInterventions Data File\r\nVersion =  1.00\r\n", 0),
            0u);
  EXPECT_NE(first.find("\r\n" + std::to_string(MstID(31)) + " 1\r\n"), std::string::npos);

  ASSERT_EQ(Send(mcReadFile, 2, Doc("a.IV")), 0);
  for (int k = 1; k <= IV_NumInterventions; ++k) EXPECT_EQ(GetIVActive(2, k), GetIVActive(1, k)) << k;
  EXPECT_EQ(IVData(2).fileName, Doc("a.IV"));
  ASSERT_EQ(Send(mcWriteFile, 2, Doc("b.IV")), 0);
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("b.IV")), first);
  // The file has the 86 lines of its layout.
  EXPECT_EQ(std::count(first.begin(), first.end(), '\n'), 86);
}

TEST_F(IVFileTest, VersionLinesAndTagLines) {
  ASSERT_EQ(Send(mcNewData, 1), 0);
  const std::string on = std::to_string(MstID(5)) + " 1\r\n";
  for (const char* version : {"Version = 1", "Version =  1.00", "Version = 1.00005"}) {
    testsupport::TempDir dir;
    const std::string path = dir.WriteFile("v.IV", File(version, on));
    EXPECT_EQ(Send(mcReadFile, 2, path), 0) << version;
    EXPECT_TRUE(GetIVActive(2, 5)) << version;
  }
  // A tag with trailing blanks is still a tag; one in other letter case is not, and its lines are passed
  // over; short and empty lines are passed over.
  std::string text = File("Version =  1.00", on);
  text.replace(text.find("<Active Interventions>\r\n"), 24, "x\r\n\r\n<Active Interventions>   \r\n");
  text += "<active interventions>\r\nIntervention Active?\r\n" + std::to_string(MstID(6)) + " 1\r\n";
  const std::string path = Doc("t.IV");
  testsupport::TempDir dir;
  std::ofstream(path, std::ios::binary) << text;
  ASSERT_EQ(Send(mcReadFile, 2, path), 0);
  EXPECT_TRUE(GetIVActive(2, 5));
  EXPECT_FALSE(GetIVActive(2, 6));
}

TEST_F(IVFileTest, UnknownAndZeroMasterIdsArePassedOver) {
  ASSERT_EQ(Send(mcNewData, 1), 0);
  const std::string path = Doc("u.IV");
  std::ofstream(path, std::ios::binary)
      << File("Version =  1.00", "0 1\r\n9999 1\r\n" + std::to_string(MstID(7)) + " 1\r\n");
  ASSERT_EQ(Send(mcReadFile, 2, path), 0);
  for (int k = 1; k <= IV_NumInterventions; ++k) EXPECT_EQ(GetIVActive(2, k), k == 7) << k;
}

TEST_F(IVFileTest, RefusedFilesLeaveTheSlotEmpty) {
  ASSERT_EQ(Send(mcNewData, 1), 0);
  const std::string on = std::to_string(MstID(5)) + " 1\r\n";
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"version2.IV", File("Version =  2.00", on)},
      {"version-text.IV", File("Version = one", on)},
      {"title.IV", File("Version =  1.00", on, "Interventions data file")},
      {"letters.IV", File("Version =  1.00", "abc 1\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(Doc(c.name), std::ios::binary) << c.text;
    ExpectRefused(Doc(c.name));
  }
  ExpectRefused(Doc("missing.IV"));
  EXPECT_TRUE(IVDataExists(1));
}

// The writer writes both sections, each once, and as many intervention lines as it counts, each
// intervention once. A file that differs (cut inside its list or before a section, empty, a count above or
// below its lines, a section or an intervention given twice) would keep some of the active interventions
// and lose the others at the next save: each is refused with its reason, and the slot stays empty. The
// damaged files are made from a saved list with 11 interventions active.
TEST_F(IVFileTest, DamagedFilesAreRefusedWholeWithTheirReason) {
  ASSERT_EQ(Send(mcNewData, 1), 0);
  const int active[] = {2, 9, 17, 24, 31, 38, 46, 53, 60, 67, 75};
  for (int k : active) SetIVActive(1, k, true);
  ASSERT_EQ(Send(mcWriteFile, 1, Doc("saved.IV")), 0);
  const std::string saved = testsupport::ReadFileBytes(Doc("saved.IV"));
  // The sound file is taken, and its count of 75 is the last one read before the damaged files.
  ASSERT_EQ(Send(mcReadFile, 2, Doc("saved.IV")), 0);
  for (int k = 1; k <= IV_NumInterventions; ++k) EXPECT_EQ(GetIVActive(2, k), GetIVActive(1, k)) << k;
  // The saved text up to (not including) line n (1-based, as the layout numbers them).
  const auto upToLine = [&saved](int n) {
    size_t at = 0;
    for (int line = 1; line < n; ++line) at = saved.find("\r\n", at) + 2;
    return saved.substr(0, at);
  };
  const auto replaced = [&saved](const std::string& from, const std::string& to) {
    std::string t = saved;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const std::string line2 = std::to_string(MstID(2)) + " 1";
  const std::string line3 = std::to_string(MstID(3)) + " 0";
  const std::string on = std::to_string(MstID(5)) + " 1\r\n";
  const std::string on6 = std::to_string(MstID(6)) + " 1\r\n";
  std::string general = File("Version =  1.00", on);
  general.insert(
      general.find("<Active"),
      general.substr(general.find("<General>"), general.find("<Active") - general.find("<General>")));
  const struct {
    const char* name;
    std::string text;
    std::string cause;
  } cases[] = {
      {"cut-in-list.IV", upToLine(50), T(5019)},
      // Cut inside the last line: its flag is gone.
      {"cut-in-last-line.IV", upToLine(84) + std::to_string(MstID(75)), T(5019)},
      {"cut-after-general.IV", upToLine(8), T(5019)},
      {"empty.IV", "", T(5019)},
      {"outer-tags.IV", "<Interventions>\r\n</Interventions>\r\n", T(5021) + " <General>."},
      {"given-twice.IV", replaced("\r\n" + line3 + "\r\n", "\r\n" + line2 + "\r\n"),
       T(5331) + " <Active Interventions> " + line2},
      {"count-above.IV", replaced("\r\n75\r\n", "\r\n76\r\n"),
       T(5330) + " <Active Interventions> </Active Interventions>"},
      {"count-below.IV", replaced("\r\n75\r\n", "\r\n74\r\n"),
       T(5330) + " <Active Interventions> " + std::to_string(MstID(75)) + " 1"},
      {"none-counted.IV", File("Version =  1.00", on, {}, 0),
       T(5330) + " <Active Interventions> " + on.substr(0, on.size() - 2)},
      {"below.IV", File("Version =  1.00", on + on6, {}, 1),
       T(5330) + " <Active Interventions> " + on6.substr(0, on6.size() - 2)},
      {"general-twice.IV", general, T(5381) + " <General>"},
      {"active-twice.IV", File("Version =  1.00", on) + "<Active Interventions>\r\nIntervention Active?\r\n",
       T(5381) + " <Active Interventions>"},
      // The count does not carry over from the file read before.
      {"no-general.IV",
       "<Interventions>\r\n<Active Interventions>\r\nIntervention Active?\r\n" + on +
           "</Active Interventions>\r\n</Interventions>\r\n",
       T(5330) + " <Active Interventions> " + on.substr(0, on.size() - 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(Doc(c.name), std::ios::binary) << c.text;
    presenter_->Expect(T(1363) + " " + Doc(c.name) + ".\n" + c.cause, GB_ButtonFirst, false, T(1360));
    EXPECT_EQ(Send(mcReadFile, 3, Doc(c.name)), 1);
    EXPECT_FALSE(IVDataExists(3));
  }
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
}

// A saved list cut after each of its lines, inside its lines and without its last line end: each copy ends
// before all its writer wrote (its closing lines included) and is refused as cut short, naming the file;
// the slot stays empty. The whole file reads.
TEST_F(IVFileTest, EveryCopyCutShortIsRefusedWhole) {
  ASSERT_EQ(Send(mcNewData, 1), 0);
  for (int k : {1, 30, 75}) SetIVActive(1, k, true);
  ASSERT_EQ(Send(mcWriteFile, 1, Doc("saved.IV")), 0);
  const std::string saved = testsupport::ReadFileBytes(Doc("saved.IV"));
  // Inside the title, the version, the count and an intervention's line.
  const std::vector<hstest::TCut> cuts = hstest::CutsOf(saved, {2, 3, 5, 40});
  ASSERT_EQ(cuts.size(), 1 + 85 + 5 + 2u);
  const std::string name = Doc("cut.IV");
  for (const hstest::TCut& c : cuts) {
    SCOPED_TRACE(c.what);
    hstest::WriteCut(name, saved, c);
    presenter_->Expect(T(1363) + " " + name + ".\n" + T(5019), GB_ButtonFirst, false, T(1360));
    EXPECT_EQ(Send(mcReadFile, 3, name), 1);
    EXPECT_FALSE(IVDataExists(3));
  }
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  std::ofstream(name, std::ios::binary | std::ios::trunc) << saved;
  ASSERT_EQ(Send(mcReadFile, 3, name), 0);
  for (int k = 1; k <= IV_NumInterventions; ++k) EXPECT_EQ(GetIVActive(3, k), GetIVActive(1, k)) << k;
}

// The damaged files kept as the fuzz target's seeds are each refused with their reason.
TEST_F(IVFileTest, TheFuzzSeedsAreRefusedWithTheirReason) {
  const std::map<std::string, int> causes = {
      {"count_one_below.IV", 5330},          {"count_one_above.IV", 5330}, {"cut_in_list.IV", 5019},
      {"cut_after_general.IV", 5019},        {"empty.IV", 5019},           {"outer_tags_only.IV", 5021},
      {"intervention_given_twice.IV", 5331},
  };
  ASSERT_EQ(Send(mcNewData, 1), 0);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(HALVORIN_SOURCE_DIR) +
                                                               "/fuzz/regressions/fuzz_iv_file")) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    ASSERT_EQ(causes.count(name), 1u);
    // The message is checked below, by its beginning.
    GB_TScriptedPresenter shown;
    const GB_TScopedPresenter scoped(shown);
    EXPECT_EQ(Send(mcReadFile, 3, entry.path().string()), 1);
    EXPECT_FALSE(IVDataExists(3));
    ASSERT_EQ(shown.Shown().size(), 1u);
    const std::string& m = shown.Shown().front().Text;
    EXPECT_EQ(m.rfind(T(1363) + " " + entry.path().string() + ".\n" + T(causes.at(name)), 0), 0u) << m;
    ++files;
  }
  EXPECT_EQ(files, static_cast<int>(causes.size()));
}

TEST_F(IVFileTest, HandlerFreesAndMovesSlots) {
  for (int p = 1; p <= 3; ++p) ASSERT_EQ(Send(mcNewData, p, "p" + std::to_string(p)), 0);
  EXPECT_EQ(Send(mcCloseData, 1), 0);
  EXPECT_EQ(IVData(1).fileName, "p2");
  EXPECT_FALSE(IVDataExists(3));
  EXPECT_EQ(Send(mcEdit, 1), 0);
  GB_TModSet set;
  GB_TModuleMsg q{GB_ModInterventionList, mcQueryDependencies, 1, 5, &set};
  IVModuleHandler(q);
  EXPECT_EQ(q.Result, 0);
  EXPECT_TRUE(set.Empty());
  EXPECT_EQ(Send(mcFinalize, 0), 0);
  EXPECT_FALSE(IVDataExists(1));
}

// A master table that cannot be read (missing, or breaking its bounds) refuses the module with the table's
// own message, which names it, and leaves no list behind.
TEST_F(IVFileTest, ABrokenMasterTableIsRefusedByNameAndLeavesNoListBehind) {
  std::filesystem::remove(folders_->ProgramDir() + "IV/MstIVDB.csv");
  std::string message;
  try {
    CreateIVData(1, "x");
  } catch (const plat::EError& e) {
    message = e.Message();
  }
  EXPECT_NE(message.find("MstIVDB.csv"), std::string::npos) << message;
  for (int code : {mcNewData, mcReadFile}) {
    presenter_->Expect(message, GB_ButtonFirst, false, T(1360));
    EXPECT_EQ(Send(code, 1, Doc("a.IV")), 1);
    EXPECT_FALSE(IVDataExists(1));
  }
}

TEST_F(IVFileTest, AFailedWriteIsAnsweredAfterItsMessage) {
  ASSERT_EQ(Send(mcNewData, 1), 0);
  SetIVDataChanged(1, true);
  presenter_->Expect(T(1381) + " " + Doc("no-such-folder/a.IV"), GB_ButtonFirst, false, T(1360));
  EXPECT_EQ(Send(mcWriteFile, 1, Doc("no-such-folder/a.IV")), 1);
  EXPECT_TRUE(GetIVDataChanged(1));
}

}  // namespace
}  // namespace ivtest
