// The message dialog and its kinds, the batch diversion to the scheduler's log, the reopen question, the
// file dialogs and the projection chooser.

#include "framework/dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "framework/batch_log.h"
#include "framework/detached_calc.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/settings.h"
#include "platform/core/clock.h"
#include "testsupport/test_env.h"

namespace fs = std::filesystem;

namespace {

// Checks how messages, questions, file choices and projection choices become requests to a
// presenter, and how its answers become the callers' results. The fixture installs a scripted
// presenter: a test queues answers, calls the dialog function, then reads both the result and the
// recorded request. Three switches change that path: a running batch turns plain messages into log
// lines, a detached calculation turns messages into an exception, and having no presenter gives a
// refusing answer. Dictionary, batch hook, batch flag and status bar are shared state, so they are
// set before the calls and reset afterwards.
class DialogsTest : public ::testing::Test {
protected:
  // Text n of this dictionary reads "#n", so the tests can name a text by its number whatever the
  // language. The body runs after the members are built, so the folder it writes to exists.
  DialogsTest() { LoadStrFile(testsupport::WriteNumberedDictionary(folders.ProgramDir())); }
  ~DialogsTest() override {
    FreeStrFile();
    SetGBBatchLogHook({});
  }
  // What text n reads as under the fixture's dictionary: T(1360) is "#1360".
  static std::string T(int n) { return "#" + std::to_string(n); }
  void OpenSlots(int n) {
    // Slots count from 1. The names carry a double extension on purpose: "/p/P2.x.PJN" has to show
    // up as the base name "P2" in the projection chooser.
    SetGBFinalProj(n);
    for (int p = 1; p <= n; ++p)
      SetGBPrjFile(p, {"/p/P" + std::to_string(p) + ".x.PJN", "Title " + std::to_string(p)});
  }

  // Declaration order matters: members are destroyed in reverse, so the presenter's registration
  // goes before the presenter it refers to, and the settings before the folders.
  testsupport::ScopedProgramFolders folders;
  GB_TScopedVariables vars;
  // Whatever the scripted presenter complains about becomes a test failure, without ending the
  // test.
  GB_TScriptedPresenter presenter{[](const std::string& s) { ADD_FAILURE() << s; }};
  GB_TScopedPresenter scoped{presenter};
};

TEST(DialogKinds, RawResultsMapByKind) {
  const struct {
    // Raw 100, 101 and 102 are the first, second and third button. Kinds 3 and 4 turn them into 6,
    // 7 and 2 and pass other values through, such as 55. Kind 4 maps 102 too, although it offers
    // only two buttons.
    int kind, raw, mapped;
  } cases[] = {
      {0, 100, 1}, {0, 2, 1},   {0, 0, 1},  // kind 0 answers 1 however it is closed
      {3, 100, 6}, {3, 101, 7}, {3, 102, 2}, {3, 2, 2}, {3, 55, 55},
      {4, 100, 6}, {4, 101, 7}, {4, 102, 2}, {4, 8, 8},
  };
  for (const auto& c : cases) EXPECT_EQ(GBMapDialogResult(c.kind, c.raw), c.mapped) << c.kind << "/" << c.raw;
}

TEST_F(DialogsTest, KindsGiveTheirButtonsIconAndDefault) {
  // The default differs by kind: with three buttons it is the last one (102, which maps to 2),
  // with two it is the first (100, which maps to 6).
  const struct {
    int kind;
    std::vector<std::string> buttons;
    GB_TDialogIcon icon;
    int defaultResult;
  } cases[] = {
      {0, {"#1426"}, GB_TDialogIcon::Warning, 100},
      {3, {"#1428", "#1429", "#1427"}, GB_TDialogIcon::Question, 102},
      {4, {"#1428", "#1429"}, GB_TDialogIcon::Question, 100},
  };
  for (const auto& c : cases) {
    const GB_TTaskDialogRequest r = GBMessageRequest("text", "caption", c.kind);
    std::vector<std::string> texts;
    for (size_t i = 0; i < r.Buttons.size(); ++i) {
      texts.push_back(r.Buttons[i].Text);
      // A button's result is 100 plus its position, which is what the mapping by kind relies on.
      EXPECT_EQ(r.Buttons[i].Result, 100 + static_cast<int>(i));
    }
    EXPECT_EQ(texts, c.buttons) << c.kind;
    EXPECT_EQ(r.Icon, c.icon) << c.kind;
    EXPECT_EQ(r.DefaultResult, c.defaultResult) << c.kind;
    EXPECT_EQ(r.Caption, "caption");
    EXPECT_FALSE(r.HasVerification);
  }
}

TEST_F(DialogsTest, AnOkMessageCarriesTheIconOfItsKind) {
  // The kind is the same in these four calls, so the icon has to come from the strings. The
  // captions are compared as dictionary texts, which is why they are given through T.
  EXPECT_EQ(GBMessageRequest("saved", T(1494), GB_mkOk).Icon, GB_TDialogIcon::Information);
  EXPECT_EQ(GBMessageRequest("failed", T(1360), GB_mkOk).Icon, GB_TDialogIcon::Error);
  EXPECT_EQ(GBMessageRequest("look", T(1576), GB_mkOk).Icon, GB_TDialogIcon::Warning);
  EXPECT_EQ(GBMessageRequest("module", T(475), GB_mkOk).Icon, GB_TDialogIcon::Warning);
  // A question is a question, whatever its caption.
  EXPECT_EQ(GBMessageRequest("remove?", T(1360), GB_mkYesNo).Icon, GB_TDialogIcon::Question);
}

TEST_F(DialogsTest, MessageDialogShowsAndMapsTheAnswer) {
  // Answers are used up in the order queued, one for each message. They are raw button results;
  // the calls below must return the mapped ones, so the second button comes back as GB_mrNo.
  presenter.Expect("Save?", GB_ButtonSecond, false, "Question")
      .Expect("Done", GB_DialogClosed)
      .Expect("Go?", 100);
  EXPECT_EQ(GBMessageDlg("Save?", "Question", GB_mkYesNoCancel), GB_mrNo);
  EXPECT_EQ(GBMessageDlg("Done", "Info", GB_mkOk), 1);
  EXPECT_EQ(GBMessageDlg("Go?", "", GB_mkYesNo), GB_mrYes);
}

TEST_F(DialogsTest, WhileABatchRunsMessagesGoToTheDefaultLogAndNothingIsShown) {
  // The log line carries the current time, so the clock is held still to make the file's bytes
  // predictable.
  plat::ScopedFixedClock clock({2024, 3, 5, 15, 7, 0});
  SetGBHalvSchedActive(true);
  // A diverted question returns 0, which is neither yes (6) nor no (7), so a caller cannot mistake
  // it for an answer.
  EXPECT_EQ(GBMessageDlg("Could not read the file", "Error", GB_mkYesNo), 0);
  // The line break would split the record in two; CR and LF each become a blank, hence the two
  // blanks in "two  lines".
  EXPECT_EQ(GBMessageDlg("two\r\nlines", "Error", GB_mkOk), 0);
  EXPECT_TRUE(presenter.Shown().empty());
  const std::string when = FormatHZLogDate({2024, 3, 5, 15, 7, 0});
  // Columns are message, country, region and date. With no hook set the country and the region are
  // empty, which leaves three commas in a row. The second message is appended to the first.
  EXPECT_EQ(testsupport::ReadFileBytes(GetGBDefaultBatchLogFName()),
            "Could not read the file,,," + when + "\r\ntwo  lines,,," + when + "\r\n");
  SetGBHalvSchedActive(false);
}

TEST_F(DialogsTest, WhileABatchRunsMessagesGoThroughTheSchedulerHook) {
  struct Line {
    std::string logFN, region, country, msg;
  };
  std::vector<Line> lines;
  GB_TBatchLogHook hook;
  hook.GetHalvSchedLogFN = [] { return std::string("/sched/log.csv"); };
  hook.GetHZRegionName = [] { return std::string("Coast"); };
  hook.GetHZCountryName = [] { return std::string("Kenya"); };
  // Captures the local list by reference, so this function must not be called once the test has
  // returned.
  hook.WriteHZLogLine = [&](const std::string& fn, const std::string& region, const std::string& country,
                            const std::string& msg) {
    lines.push_back({fn, region, country, msg});
  };
  SetGBBatchLogHook(hook);
  SetGBHalvSchedActive(true);
  EXPECT_EQ(GBMessageDlg("Calculation failed", "Error", GB_mkOk), 0);
  // Stops the test here if nothing was logged, since the lines below index the first element.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].logFN, "/sched/log.csv");
  EXPECT_EQ(lines[0].region, "Coast");
  EXPECT_EQ(lines[0].country, "Kenya");
  EXPECT_EQ(lines[0].msg, "Calculation failed");

  // A log that cannot be written does not stop the batch.
  hook.WriteHZLogLine = [](const std::string&, const std::string&, const std::string&, const std::string&) {
    // The exception must be caught inside GBMessageDlg: the call below still has to return 0, and
    // must not fall back to showing the dialog.
    throw plat::EInOutError("disk full");
  };
  SetGBBatchLogHook(hook);
  EXPECT_EQ(GBMessageDlg("again", "Error", GB_mkYesNo), 0);
  EXPECT_TRUE(presenter.Shown().empty());
  SetGBHalvSchedActive(false);
}

TEST_F(DialogsTest, VerifyDialogAsksEvenDuringABatchAndReportsTheBox) {
  SetGBHalvSchedActive(true);
  // The verifying variant ignores the batch flag, unlike GBMessageDlg. The box is answered as
  // ticked while the caller's variable starts false, so a true can only have come from the
  // presenter.
  presenter.Expect("Copy?", GB_ButtonSecond, /*verified=*/true);
  bool verified = false;
  EXPECT_EQ(GBMessageDlgVerify("Copy?", "Do not ask", "Samples", GB_mkYesNo, verified), GB_mrNo);
  EXPECT_TRUE(verified);
  ASSERT_EQ(presenter.Shown().size(), 1u);
  EXPECT_TRUE(presenter.Shown()[0].HasVerification);
  EXPECT_EQ(presenter.Shown()[0].VerifyText, "Do not ask");
  EXPECT_EQ(presenter.Shown()[0].Owner, GB_TDialogOwner::Application);
  SetGBHalvSchedActive(false);
}

TEST_F(DialogsTest, ReopenQuestionAnswersTheRawResult) {
  presenter.Expect("#1504", GB_ButtonSecond).Expect("#1504", GB_DialogClosed);
  // The second button stays 101 here; GBMapDialogResult would have made it 7. Callers of this
  // question must compare against raw results.
  EXPECT_EQ(AskReopenProjection(), 101);
  EXPECT_EQ(AskReopenProjection(), GB_DialogClosed);
  const GB_TTaskDialogRequest& r = presenter.Shown()[0];
  ASSERT_EQ(r.Buttons.size(), 3u);
  EXPECT_EQ(r.Buttons[0].Text, "#1443");
  EXPECT_EQ(r.Buttons[1].Text, "#1444");
  EXPECT_EQ(r.Buttons[2].Text, "#1427");
  EXPECT_EQ(r.Icon, GB_TDialogIcon::Question);
  EXPECT_EQ(r.Owner, GB_TDialogOwner::MainWindow);
}

// Uses no fixture, because the fixture would install a presenter.
TEST(DialogsUnattended, WithoutAPresenterNothingIsAgreedTo) {
  testsupport::ScopedProgramFolders folders;
  GB_TScopedVariables vars;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(GBMessageDlg("note", "Info", GB_mkOk), 1);
  // Cancel comes back although a yes/no question has no such button, so a caller testing for yes
  // does not go ahead. The unanswered question is written to stderr instead.
  EXPECT_EQ(GBMessageDlg("Overwrite?", "Q", GB_mkYesNo), GB_mrCancel);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("Overwrite?"), std::string::npos);
  std::string name = "keep";
  EXPECT_FALSE(GBSaveFileDlg("All (*.*)|*.*", "", "/", 0, name));
  EXPECT_EQ(name, "keep");
}

TEST_F(DialogsTest, SelectProjectionAsksOnlyWhenThereIsAChoice) {
  int proj = 0;
  // With no slot open the answer is false, and with one open it is that slot without asking. Only
  // from two on does the chooser appear.
  EXPECT_FALSE(SelectProjection(true, proj));  // none open
  OpenSlots(1);
  EXPECT_TRUE(SelectProjection(true, proj));
  EXPECT_EQ(proj, 1);
  EXPECT_TRUE(presenter.Choices().empty());

  OpenSlots(3);
  // With three projections open, rows 1 to 3 are the projections and 4, one past the last, stands
  // for all of them.
  presenter.QueueProjectionChoice(4).QueueProjectionChoice(2).QueueProjectionCancel().QueueProjectionChoice(
      4);
  EXPECT_TRUE(SelectProjection(true, proj));
  EXPECT_EQ(proj, 4);  // all projections
  const GB_TProjectionChoiceRequest& r = presenter.Choices()[0];
  EXPECT_EQ(r.Caption, "#1451");
  ASSERT_EQ(r.Rows.size(), 3u);
  EXPECT_EQ(r.Rows[1].BaseName, "P2");
  EXPECT_EQ(r.Rows[1].Title, "Title 2");
  EXPECT_TRUE(r.AllowAll);
  EXPECT_EQ(r.AllText, "#1452");

  EXPECT_TRUE(SelectProjection(false, proj));
  EXPECT_EQ(proj, 2);
  // Set back to 0 so that the two refused choices below can be seen to leave it alone.
  proj = 0;
  EXPECT_FALSE(SelectProjection(false, proj));  // cancelled
  EXPECT_FALSE(SelectProjection(false, proj));  // row 4 does not exist without "all"
  EXPECT_EQ(proj, 0);
}

TEST_F(DialogsTest, FileDialogsPassTheRequestAndKeepNamesOnCancel) {
  presenter.QueueOpen({"/d/a.PJN"}).QueueOpen({"/d/a.PJN", "/d/b.PJN"}).QueueOpenCancel();
  presenter.QueueSave("/d/new.PJN").QueueSaveCancel();

  std::string one;
  // The overload for a single name clears the multi-select option before the request goes out,
  // even when the caller passed it.
  ASSERT_TRUE(
      GBOpenFileDlg("Projections (*.PJN)|*.PJN", "PJN", "/d", ofFileMustExist | ofAllowMultiSelect, one));
  EXPECT_EQ(one, "/d/a.PJN");
  EXPECT_EQ(presenter.FileRequests()[0].Options & ofAllowMultiSelect, 0u);  // one name takes one file
  EXPECT_EQ(presenter.FileRequests()[0].InitialDir, "/d");

  std::vector<std::string> many{"/old.PJN"};
  ASSERT_TRUE(GBOpenFileDlg("Projections (*.PJN)|*.PJN", "PJN", "/d", ofAllowMultiSelect, many));
  // The overload for a list appends to what it holds: "/old.PJN" stays in front of the two chosen
  // files.
  EXPECT_EQ(many, (std::vector<std::string>{"/old.PJN", "/d/a.PJN", "/d/b.PJN"}));
  EXPECT_FALSE(GBOpenFileDlg("", "", "", 0, one));
  EXPECT_EQ(one, "/d/a.PJN");

  std::string name = "/d/proposed.PJN";
  ASSERT_TRUE(GBSaveFileDlg("Projections (*.PJN)|*.PJN", "PJN", "/d", ofOverwritePrompt, name));
  // Index 3 because open and save requests share one record, and the three open calls, the
  // cancelled one included, come first. The name passed in is the proposal and is overwritten only
  // on acceptance.
  EXPECT_EQ(presenter.FileRequests()[3].FileName, "/d/proposed.PJN");
  EXPECT_EQ(name, "/d/new.PJN");
  EXPECT_FALSE(GBSaveFileDlg("Projections (*.PJN)|*.PJN", "PJN", "/d", 0, name));
  EXPECT_EQ(name, "/d/new.PJN");
}

TEST(DialogFilters, ConvertedForTheDesktopDialog) {
  // Label and masks alternate between bars. Each mask with letters is given in both cases, the
  // spelling it came in first; "*.*" becomes "*", and ";;" separates the entries. A mask list
  // already in the label is not repeated, and a label without masks yields nothing.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Projection files (*.PJN)|*.PJN", "Projection files (*.PJN *.pjn)"},
      {"Projection files (*.PJN)|*.PJN|All files (*.*)|*.*", "Projection files (*.PJN *.pjn);;All files (*)"},
      {"Data|*.csv;*.TXT", "Data (*.csv *.CSV *.TXT *.txt)"},
      {"", ""},
      {"Broken", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ConvertDialogFilter(c.in), c.out) << c.in;
}

// A calculation on a worker thread shows nothing and asks nobody: a message stops it (nothing reaches the
// presenter, also in a batch), the status bar is not there for it; the user's thread is not affected, and
// the scope ends where it began.
TEST_F(DialogsTest, ADetachedCalculationStopsAtAMessageAndHasNoStatusBar) {
  GB_TRecordingStatusSink bar(22);
  SetGBStatusBar(&bar);
  // Each flag starts at the value that would fail, so the checks pass only if the worker really
  // ran and set them.
  bool stopped = false, verifyStopped = false, hadBar = true, inside = false;
  std::thread worker([&] {
    GB_TDetachedCalcScope detached;
    { GB_TDetachedCalcScope nested; }
    // Read after the nested scope has ended: closing an inner scope must not end the outer one.
    inside = GBInDetachedCalc();
    hadBar = GetGBStatusBar() != nullptr;
    // Both calls must be dropped quietly; the recording bar is checked for progress after the
    // join.
    SetStatusBarText("from the worker");
    SetStatusBarProgress(50);
    // The exception has to be caught on this thread, because one that leaves a thread's function
    // terminates the program.
    try {
      GBMessageDlg("Fault", "Caption", GB_mkOk);
    } catch (const GB_EDetachedCalcStopped&) {
      stopped = true;
    }
    bool verified = false;
    try {
      GBMessageDlgVerify("Fault", "Again?", "Caption", GB_mkYesNo, verified);
    } catch (const GB_EDetachedCalcStopped&) {
      verifyStopped = true;
    }
  });
  // The flags are plain variables written by the worker, so they may be read only after the join.
  worker.join();
  EXPECT_TRUE(inside);
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(verifyStopped);
  EXPECT_FALSE(hadBar);
  EXPECT_TRUE(bar.progress.empty());
  EXPECT_FALSE(GBInDetachedCalc());
  EXPECT_EQ(GetGBStatusBar(), &bar);
  presenter.Expect("Shown", GB_ButtonFirst, false, "Caption");
  EXPECT_EQ(GBMessageDlg("Shown", "Caption", GB_mkOk), 1);
  // The bar is a local object, so the global pointer to it is cleared before it goes out of scope.
  SetGBStatusBar(nullptr);
}

// The date of a log line in each shipped language: its own month names and clock, no English word left,
// and nothing that would split the log's date column.
TEST(BatchLogDates, EachLanguageWritesTheDateInItsOwnForm) {
  const plat::DateTime march{2024, 3, 5, 15, 7, 0}, december{2026, 12, 17, 1, 51, 0};
  const struct {
    const char* dictionary;
    const char* march;
    const char* december;
  } languages[] = {
      {"ENGLISH.DCT", "March 5 2024  03:07 PM", "December 17 2026  01:51 AM"},
      {"FRENCH.DCT", "5 mars 2024  15:07", "17 décembre 2026  01:51"},
      {"ARABIC.DCT", "5 مارس 2024  15:07", "17 ديسمبر 2026  01:51"},
      {"SPANISH.DCT", "5 de marzo de 2024  15:07", "17 de diciembre de 2026  01:51"},
      {"RUSSIAN.DCT", "5 марта 2024  15:07", "17 декабря 2026  01:51"},
      {"Portuguese.DCT", "5 de março de 2024  15:07", "17 de dezembro de 2026  01:51"},
      {"Chinese.DCT", "2024年3月5日  15:07", "2026年12月17日  01:51"},
  };
  for (const auto& l : languages) {
    ASSERT_TRUE(LoadStrFile(testsupport::ShippedProgramFolder() + l.dictionary)) << l.dictionary;
    EXPECT_EQ(FormatHZLogDate(march), l.march) << l.dictionary;
    EXPECT_EQ(FormatHZLogDate(december), l.december) << l.dictionary;
    // Twelve months and seven days, each named once.
    std::set<std::string> months, days;
    // A set drops duplicates, so a size of 12 proves the names distinct. One empty name would
    // still count, hence the separate checks for "".
    for (int m = 1; m <= 12; ++m) months.insert(GBMonthName(m));
    for (int d = 1; d <= 7; ++d) days.insert(GBDayName(d));
    EXPECT_EQ(months.size(), 12u) << l.dictionary;
    EXPECT_EQ(days.size(), 7u) << l.dictionary;
    EXPECT_EQ(months.count(""), 0u) << l.dictionary;
    EXPECT_EQ(days.count(""), 0u) << l.dictionary;
  }
  // The 12-hour clock around midnight and noon.
  ASSERT_TRUE(LoadStrFile(testsupport::ShippedProgramFolder() + "ENGLISH.DCT"));
  // Hour 0 is written as 12 AM and hour 12 as 12 PM.
  EXPECT_EQ(FormatHZLogDate({2024, 12, 31, 0, 5, 0}), "December 31 2024  12:05 AM");
  EXPECT_EQ(FormatHZLogDate({2025, 1, 1, 12, 0, 0}), "January 1 2025  12:00 PM");
  EXPECT_EQ(FormatHZLogDate({2025, 1, 10, 11, 59, 0}), "January 10 2025  11:59 AM");
  // The arguments run region, country, message, but the line runs message, country, region, date.
  EXPECT_EQ(FormatHZLogLine("Coast", "Kenya", "msg", march), "msg,Kenya,Coast,March 5 2024  03:07 PM");
  // A comma or a quote in a field would shift the columns: such fields are quoted.
  EXPECT_EQ(FormatHZLogLine("East, Coast", "Kenya", "File \"a\" not found, skipped", march),
            "\"File \"\"a\"\" not found, skipped\",Kenya,\"East, Coast\",March 5 2024  03:07 PM");
  // A form's letters, its quoted text and what stands as it is.
  EXPECT_EQ(FormatDateTimeForm("dd/mm/yyyy h:n \"day\" d ampm", {2026, 3, 7, 9, 5, 0}, "am", "pm"),
            "07/03/2026 9:5 day 7 am");
  FreeStrFile();
}

}  // namespace
