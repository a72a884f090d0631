// The demography module handler: what each router code does to the module's data and state.

#include <string>
#include <vector>

#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_indicators_table.h"
#include "modules/demography/files/qm_file.h"
#include "modules/demography/files/qm_file_old.h"
#include "modules/demography/module/tests/qm_module_fixture.h"
#include "platform/core/errors.h"

namespace qmmoduletest {
namespace {

// Sends the demography module one message code after another and checks what each leaves in the
// engine's slots: the Result, the validity and changed flags, the stored file name, the number of
// data sets held. Tests either send a code straight to the handler or go through framework calls
// such as BuildProjection and ReadProjectionFile. They share the fixture's scripted presenter, so
// a dialog must be expected before the call that raises it. They also share process-wide engine
// state, which a test sets before the step it checks. Result starts at 7, so an expected 0 or 1
// shows that the handler answered.
GB_TModuleMsg Msg(int code, int p, void* data = nullptr) {
  return ModuleMsg(GB_ModDemography, code, p, data);
}

// Answers only the Result; anything else a code reports comes back through `data`, which must
// point to the type that code works on, such as a byte for mcQueryChanged or a string for the file
// codes.
int Send(int code, int p, void* data = nullptr) {
  return SendToModule(GB_ModDemography, code, p, data).Result;
}

// The fixture's SetUp has already initialised the modules, so the state is spoilt by hand first;
// otherwise the checks would pass even if mcInit did nothing.
TEST_F(QMModuleTest, InitialisationSetsFolderLabelsChartOptionsAndHIVPartAndEmptiesTheSlots) {
  ASSERT_TRUE(CreateQMData(3));
  QMFolder.clear();
  SetQMHIVYearStep(nullptr);
  SetQMUntaggedFileReader(nullptr);
  QM_TChartOptions options;
  options.ChartType = 5;
  options.Region = 2;
  options.Interval = 3;
  options.FinalYear = 2020;
  options.Sex = 2;
  options.ScaleValues = true;
  options.Dim = 3;
  SetQMChartOptions(options);
  QMAgeGroupLabels[5].clear();

  EXPECT_EQ(Send(mcInit, 0), 0);

  EXPECT_FALSE(QMDataExists(3));
  EXPECT_EQ(QMFolder, ProgramDir() + "qm/");
  EXPECT_NE(GetQMHIVYearStep(), nullptr);
  // The setter's answer is taken as the reader installed until now, so this one call checks it and
  // leaves the same reader in place.
  EXPECT_EQ(SetQMUntaggedFileReader(ReadQMUntaggedFile), &ReadQMUntaggedFile);
  QM_TChartOptions reset;
  GetQMChartOptions(reset);
  EXPECT_EQ(reset.ChartType, 1);
  EXPECT_EQ(reset.Region, 0);
  EXPECT_EQ(reset.Interval, 0);
  EXPECT_EQ(reset.FinalYear, -1);
  EXPECT_EQ(reset.Sex, 0);
  EXPECT_FALSE(reset.ScaleValues);
  EXPECT_EQ(reset.Dim, 3);  // not the module's to reset
  const std::vector<std::string> labels = {" 0-4",    " 5-9",    " 10-14 ", " 15-19 ", " 20-24 ", " 25-29 ",
                                           " 30-34 ", " 35-39 ", " 40-44 ", " 45-49 ", " 50-54 ", " 55-59 ",
                                           " 60-64 ", " 65-69 ", " 70-74 ", " 75-79 ", " 80+ ",   T(309)};
  // Labels count from 1 and the vector from 0: group 5, emptied above, must be " 20-24 " again,
  // which is labels[4]. The spaces are part of the expected text.
  for (int g = 1; g <= 18; ++g) EXPECT_EQ(QMAgeGroupLabels[g], labels[g - 1]) << g;
  std::string name;
  GetQMIndicatorName(QMIndicators[1].IndID, name);
  EXPECT_FALSE(name.empty());
}

// The changed byte is shared by the modules asked in turn, so the handler may set it to 1 but must
// never write 0.
TEST_F(QMModuleTest, ChangedQueryNeverClearsAndModuleChangesInvalidateOnlyForTheProjectionOrFamilyPlanning) {
  ASSERT_EQ(NewProjection("Base", 2000, 2020), 1);
  uint8_t byte = 0;
  EXPECT_EQ(Send(mcQueryChanged, 1, &byte), 0);
  EXPECT_EQ(byte, 0);
  byte = 1;  // another module said so before
  Send(mcQueryChanged, 1, &byte);
  EXPECT_EQ(byte, 1);
  byte = 0;
  SetQMDataChanged(1, true);
  Send(mcQueryChanged, 1, &byte);
  EXPECT_EQ(byte, 1);

  const struct {
    uint8_t id;
    bool staysValid;
  } cases[] = {{0, false}, {3, false}, {1, true}, {4, true}, {13, true}, {15, true}};
  for (const auto& c : cases) {
    // Set anew for each case, because a case that invalidates would leave false behind for the
    // next one.
    SetQMProjectionValid(1, true);
    uint8_t id = c.id;
    EXPECT_EQ(Send(mcModuleChanged, 1, &id), 0);
    EXPECT_EQ(GetQMProjectionValid(1), c.staysValid) << "module " << int(c.id);
  }
}

// The shared final year has to be set before the notice is sent, since the module reads it from
// there. The index counts both end years: 2040 - 2000 + 1 = 41.
TEST_F(QMModuleTest, FinalYearChangeFollowsTheSharedYearAndInvalidates) {
  ASSERT_EQ(NewProjection("Base", 2000, 2020), 1);
  SetQMProjectionValid(1, true);
  SetGBFinalYear(2040);
  NotifyFinalYearChanged(1);
  EXPECT_EQ(GetQMFinalYear(1), 2040);
  EXPECT_EQ(GetQMFinalIndex(1), 41);
  EXPECT_TRUE(GetQMSingleYearProjection(1));
  EXPECT_FALSE(GetQMProjectionValid(1));
}

// The counters are static because the module owns the menu through a unique_ptr and may destroy
// it; the test can still read them afterwards.
class FakeMenu : public QM_IDisplayMenu {
public:
  explicit FakeMenu(void* item) : item_(item) { ++live; }
  ~FakeMenu() override { --live; }
  void SetMenuNames() override { ++renamed; }
  static inline int live = 0;
  static inline int renamed = 0;
  void* item_;
};

TEST_F(QMModuleTest, UIHooksAreCalledWithTheProjectionAndOneDisplayMenuLives) {
  std::vector<int> edits;
  std::vector<void*> menuItems;
  QM_TModuleUIHooks hooks;
  // The hooks refer to this test's local vectors, so they must not be called once the test body
  // has ended.
  hooks.ShowEditMenu = [&](int p) { edits.push_back(p); };
  hooks.CreateDisplayMenu = [&](void* item) {
    menuItems.push_back(item);
    return std::make_unique<FakeMenu>(item);
  };
  SetQMModuleUIHooks(hooks);
  FakeMenu::live = FakeMenu::renamed = 0;

  int edit = 0, display = 0;
  GB_TMenuItemPair pair{&edit, &display};
  EXPECT_EQ(Send(mcCreateDisplayMenu, 0, &pair), 0);
  // The second request must destroy the first menu: the hook runs twice, yet one menu is live.
  EXPECT_EQ(Send(mcCreateDisplayMenu, 0, &pair), 0);
  EXPECT_EQ(FakeMenu::live, 1);
  EXPECT_EQ(menuItems, (std::vector<void*>{&display, &display}));
  EXPECT_EQ(Send(mcLanguageChanged, 0), 0);
  EXPECT_EQ(FakeMenu::renamed, 1);

  // A new projection takes the settings object's simplified-projection choice (off here).
  GB_TTarnquilData choice;
  choice.CountryCode = 404;
  SetGBTarnquilData(choice);
  ASSERT_EQ(NewProjection("Base", 2000, 2020), 1);
  ASSERT_EQ(NewProjection("Second", 2000, 2020), 2);
  EXPECT_EQ(GetQMTarnquilData(2).CountryCode, 404);
  EXPECT_FALSE(GetQMTarnquilData(2).TarnquilOn);

  // Slot 2 is used so that a handler passing a fixed or first slot would be noticed.
  EXPECT_EQ(Send(mcEdit, 2), 0);
  EXPECT_EQ(edits, std::vector<int>{2});

  EXPECT_EQ(Send(mcFinalize, 0), 0);
  EXPECT_EQ(FakeMenu::live, 0);
  EXPECT_EQ(QMCountProjections(), 0);
}

// Even a code the module has no work for must set Result to 0, as it arrives holding 7. The value
// 200 fits the message's one-byte Code.
TEST_F(QMModuleTest, OtherCodesAnswerZeroAndAddNoDependency) {
  ASSERT_EQ(NewProjection("Base", 2000, 2020), 1);
  EXPECT_TRUE(GetModuleDependencies(GB_ModDemography).Empty());
  GB_TTarnquilData data;
  EXPECT_EQ(Send(mcTarnquilCheck, 1, &data), 0);
  EXPECT_EQ(Send(mcXWOptions, 1), 0);
  EXPECT_EQ(Send(200, 1), 0);
}

// The years 1950 to 2100 are too many for single-year steps. The import stops at the message,
// before any file is asked for.
TEST_F(QMModuleTest, ImportIntoAFiveYearProjectionOnlyTellsWhy) {
  ASSERT_EQ(NewProjection("Long", 1950, 2100), 1);
  ASSERT_FALSE(GetQMSingleYearProjection(1));
  presenter_->Expect(T(501), GB_ButtonFirst, false, T(1576));
  EXPECT_EQ(Send(mcQMImport, 1), 0);
  EXPECT_EQ(presenter_->FileRequests().size(), 0u);
}

// A projection is made only for the years every way of making one allows (the projection manager, the data
// files): shared years set otherwise (by a tool, a workbook) outside them make no demography, and so no
// projection.
TEST_F(QMModuleTest, NewDataOnlyForTheYearsAProjectionMayHave) {
  // The cases sit on both sides of each limit: first year 999 or 1000, final year 10000 or 9999,
  // and length 1980..2235 (256 years, refused) or 1980..2234 (255 years, made).
  struct Case {
    int first, final;
    bool made;
  } cases[] = {{0, 60, false},      {-50, 10, false},   {999, 1050, false}, {9950, 10000, false},
               {1980, 2235, false}, {1000, 1100, true}, {9899, 9999, true}, {1980, 2234, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.final));
    SetGBFirstYear(c.first);
    SetGBFinalYear(c.final);
    GB_TModFileList modules;
    modules[GB_ModDemography] = {Doc("Years.QM"), true};
    if (!c.made) {
      presenter_->Expect(T(4894) + " 1000 - 9999", GB_ButtonFirst, false, T(1576));
      presenter_->Expect(T(1370) + " " + T(4834) + " " + T(1477) + " (" + Doc("Years.QM") + ")",
                         GB_ButtonFirst, false, T(1360));
    }
    // Starts as the opposite of the expected answer, so BuildProjection has to write it in both
    // outcomes.
    bool failed = !c.made;
    BuildProjection(modules, "Years", Doc("Years.PJN"), failed, 0);
    EXPECT_EQ(failed, !c.made);
    EXPECT_EQ(GetGBFinalProj(), c.made ? 1 : 0);
    EXPECT_EQ(QMCountProjections(), c.made ? 1 : 0);
    if (c.made) {
      EXPECT_EQ(GetQMFinalYear(1), c.final);
    }
    // Each case needs an empty table, since a made projection is expected in slot 1. Checking the
    // presenter here ties a leftover message to its own case.
    CloseAllProjections();
    EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  }
}

TEST_F(QMModuleTest, WritingStoresTheNameAndClearsTheChangedFlagOnlyWhenWritten) {
  ASSERT_EQ(NewProjection("Base", 2000, 2020), 1);
  FillInputs(1);
  std::string name = Doc("Other.QM");
  EXPECT_EQ(Send(mcWriteFile, 1, &name), 0);
  EXPECT_EQ(GetQMFileName(1), name);
  EXPECT_FALSE(GetQMDataChanged(1));
  EXPECT_EQ(testsupport::ReadFileBytes(name).rfind("<Nirvole>", 0), 0u);

  // Marked changed again because the first write cleared the flag. The failed write must keep both
  // the flag and the earlier file name, or unsaved data would pass for saved.
  SetQMDataChanged(1, true);
  std::string nowhere = Doc("missing/Other.QM");
  presenter_->Expect(T(476), GB_ButtonFirst, false, T(475));
  EXPECT_EQ(Send(mcWriteFile, 1, &nowhere), 1);
  EXPECT_EQ(GetQMFileName(1), name);
  EXPECT_TRUE(GetQMDataChanged(1));
}

// Adds saved files to read back. SaveProjectionFile must run while no projection is open, because
// NewProjection applies the given years only then.
class QMReadTest : public QMModuleTest {
protected:
  // Saves a new projection over first..final as `name` and closes it.
  void SaveProjectionFile(const std::string& name, int first, int final) {
    const int p = NewProjection(name, first, final);
    FillInputs(p);
    ASSERT_TRUE(SaveProjection(p));
    CloseProjection(p);
  }
};

TEST_F(QMReadTest, FailedReadsTellWhyAnswerOneAndLeaveTheSlotEmpty) {
  SaveProjectionFile("Wide", 1970, 2050);
  SaveProjectionFile("Whole", 1980, 2030);
  ASSERT_EQ(GetGBFinalProj(), 0);
  // Opened after both files are saved: it fixes the shared years at 1980 to 2030, which the file
  // of 1970 to 2050 then contradicts, and it takes slot 1, so the reads go to slot 2.
  ASSERT_EQ(NewProjection("Base", 1980, 2030), 1);
  const std::string refused = folders_->Root().WriteFile("documents/Bad.QM", "<Nirvole>\r\n</Nirvole>\r\n");
  // Cut short: without the line end of its last line, or at half its bytes.
  const std::string whole = testsupport::ReadFileBytes(Doc("Whole.QM"));
  const std::string cut = folders_->Root().WriteFile("documents/Cut.QM", whole.substr(0, whole.size() - 2));
  const std::string half = folders_->Root().WriteFile("documents/Half.QM", whole.substr(0, whole.size() / 2));

  struct Case {
    std::string file;
    std::vector<std::pair<std::string, std::string>> messages;  // text, caption
  };
  const std::vector<Case> cases = {
      {Doc("Wide.QM"), {{"Wide.QM " + T(493) + " (1970 & 2050) " + T(494) + " (1980 & 2030). ", T(1576)}}},
      {Doc("None.QM"), {{T(482) + " " + Doc("None.QM"), T(475)}, {T(1363) + " " + Doc("None.QM"), T(1576)}}},
      {refused, {{T(1363) + " " + refused, T(1576)}}},
      {cut, {{T(5028) + " " + cut, T(1576)}}},
      {half, {{T(5028) + " " + half, T(1576)}}},
  };
  for (const Case& c : cases) {
    for (const auto& [text, caption] : c.messages) presenter_->Expect(text, GB_ButtonFirst, false, caption);
    std::string name = c.file;
    EXPECT_EQ(Send(mcReadFile, 2, &name), 1) << c.file;
    EXPECT_FALSE(QMDataExists(2)) << c.file;
    EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  }
  // Only the projection in slot 1 is left; a failed read that kept its slot would be counted here.
  EXPECT_EQ(QMCountProjections(), 1);
}

// The text "abc" stands where the first year's number belongs, so the read raises an error instead
// of answering 1. The exception leaves through the router, so the slot must be emptied on that
// path too.
TEST_F(QMReadTest, AFileThatRaisesLeavesNoDataBehind) {
  ASSERT_EQ(NewProjection("Base", 1980, 2030), 1);
  folders_->Root().WriteFile("documents/Broken.QM",
                             "<Nirvole>\r\n<General>\r\nVersion\r\n1\r\nTitle\r\nt\r\nFirst\r\nabc\r\n"
                             "</General>\r\n</Nirvole>\r\n");
  std::string name = Doc("Broken.QM");
  GB_TModuleMsg m = Msg(mcReadFile, 2, &name);
  EXPECT_THROW(SendModuleMessage(m), plat::EError);
  EXPECT_FALSE(QMDataExists(2));

  // Through the projection file the framework refuses the projection; no demography data stays behind
  // to be counted and calculated as an open projection.
  folders_->Root().WriteFile("documents/Broken.PJN",
                             "Projection File Version 2.0\r\nVersion 3.56\r\nBroken\r\n1 Broken.QM\r\n");
  // Here the framework catches the error itself and answers false after one message, and the
  // projection already open stays as it was.
  presenter_->Expect(T(1364), GB_ButtonFirst, false, T(1360));
  EXPECT_FALSE(ReadProjectionFile(Doc("Broken.PJN")));
  EXPECT_EQ(GetGBFinalProj(), 1);
  EXPECT_EQ(QMCountProjections(), 1);
}

}  // namespace
}  // namespace qmmoduletest
