/*
 * Drives the program update dialog and the help file download against fakes. TUpdateDialogState
 * has a single button whose text number names the next step, so a test presses it repeatedly:
 * connect, show the news, list the files, fetch, restart. FakeUpdateService supplies the answers
 * and records the order of calls, and the presenter must be told of each message before the press
 * that raises it. The help tests add a downloader that serves archives from a local folder, so
 * digests, addresses and unpacking are checked on real files.
 */
#include "shell/core/program_update.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/projection_file.h"
#include "framework/tests/module_fakes.h"
#include "platform/core/atomic_file.h"
#include "platform/core/sha256.h"
#include "shell/core/downloads.h"
#include "testsupport/zip_fixtures.h"

namespace {

namespace fs = std::filesystem;

// An update service that answers from its fields and records the calls made.
class FakeUpdateService : public GB_IUpdateService {
public:
  GB_TUpdateConnect StartConnection() override {
    calls.push_back("start");
    return connect;
  }
  void StopConnection() override { calls.push_back("stop"); }
  bool GetControlFile() override {
    calls.push_back("control");
    return controlFile;
  }
  // Not recorded, so it is absent from the expected call lists; the same goes for the other plain
  // getters.
  int VersionCheck() override { return version; }
  std::string CurrentVersionInfo() override { return "3.56"; }
  std::string NewVersionInfo() override { return "3.57"; }
  std::string UpdateDescription() override { return "Better tables."; }
  std::vector<std::string> WhatsNew() override { return whatsNew; }
  void GetFileDetails() override { calls.push_back("details"); }
  // Handed out by reference: the dialog removes unchecked files from this very list before
  // fetching.
  std::vector<GB_TUpdateFile>& Files() override { return files; }
  int GetFileUpdates(const std::function<void(const std::string&, int64_t, int64_t)>& progress) override {
    calls.push_back("fetch");
    // The list is copied at the moment of the fetch, which lets a test see what was left after the
    // user's choice.
    fetchedFiles = files;
    // A single progress report, half way through, is enough to fill the file label and the bar and
    // to give the dialog a chance to process a Cancel.
    progress("/tmp/update/halvorin.bin", 50, 100);
    return fetchResult;
  }
  void DoUpdateActions() override { calls.push_back("actions"); }
  bool UpdateCancelled() override { return cancelledAfterActions; }
  void Cancel() override { calls.push_back("cancel"); }
  void Restart() override { calls.push_back("restart"); }
  GB_TUpdateConnect GetHelpFileOffers(std::vector<GB_THelpFileOffer>& o) override {
    o = offers;
    return connect;
  }

  GB_TUpdateConnect connect = GB_TUpdateConnect::Connected;
  bool controlFile = true;
  int version = GB_UpdateNewVersion;
  std::vector<std::string> whatsNew{"Faster start", "New tables"};
  // The two flags are hidden and mandatory, in that order: Program cannot be unchecked, and Helper
  // is fetched without being listed.
  std::vector<GB_TUpdateFile> files{
      {"Program", false, true}, {"Samples", false, false}, {"Helper", true, false}, {"Charts", false, false}};
  std::vector<GB_TUpdateFile> fetchedFiles;
  // 1 stands for success; the failure test sets -1.
  int fetchResult = 1;
  bool cancelledAfterActions = false;
  std::vector<GB_THelpFileOffer> offers;
  std::vector<std::string> calls;
};

// state keeps using service, so service must be declared first: members are built in order of
// declaration and destroyed in reverse. FormActivate runs once both exist and puts the dialog on
// its first page.
class ProgramUpdateTest : public fakes::FrameworkTest {
protected:
  ProgramUpdateTest() { state.FormActivate(); }
  // Presses the button until it shows `caption` (at most a few times).
  void PressTo(int caption) {
    // The limit of five presses and the check on Closed keep a dialog that never reaches the
    // caption from looping for ever.
    for (int i = 0; i < 5 && state.ButtonText != caption && !state.Closed; ++i) state.ControlButtonClick();
    // ASSERT leaves only this helper; the calling test carries on after a failure here.
    ASSERT_EQ(state.ButtonText, caption);
  }
  FakeUpdateService service;
  TUpdateDialogState state{service};
};

// The button's text number tracks the steps: 1557, 1558, 1446, 1565 and finally 1567.
TEST_F(ProgramUpdateTest, TheUpdateWalksFromStartToRestart) {
  EXPECT_EQ(state.Caption, T(1554));
  EXPECT_EQ(state.Label, T(1556));
  EXPECT_EQ(state.ButtonText, 1557);

  state.ControlButtonClick();
  EXPECT_EQ(state.Label, T(1559) + " :\n" + T(1560) + " : 3.56\n" + T(1561) + " : 3.57\n\nBetter tables.");
  EXPECT_EQ(state.ButtonText, 1558);

  state.ControlButtonClick();
  EXPECT_TRUE(state.MemoVisible);
  EXPECT_FALSE(state.LabelVisible);
  EXPECT_EQ(state.Memo, service.whatsNew);
  EXPECT_EQ(state.ButtonText, 1446);

  state.ControlButtonClick();
  EXPECT_FALSE(state.MemoVisible);
  EXPECT_TRUE(state.CheckListVisible);
  // The hidden file is not listed; the mandatory one cannot be unchecked.
  ASSERT_EQ(state.CheckList.size(), 3u);
  EXPECT_EQ(state.CheckList[0].Text, "Program");
  EXPECT_FALSE(state.CheckList[0].Enabled);
  EXPECT_EQ(state.CheckList[2].Text, "Charts");
  // Row 2 of the list is file 3 of the service, because hidden Helper at index 2 has no row.
  // FileIndex is what ties a row to its file.
  EXPECT_EQ(state.CheckList[2].FileIndex, 3u);
  for (const auto& item : state.CheckList) EXPECT_TRUE(item.Checked);
  EXPECT_EQ(state.ButtonText, 1565);

  state.CheckList[1].Checked = false;  // Samples
  state.ControlButtonClick();
  std::vector<std::string> names;
  for (const auto& f : service.fetchedFiles) names.push_back(f.Description);
  // Samples was unchecked and is gone; Helper stays although the user never saw it.
  EXPECT_EQ(names, (std::vector<std::string>{"Program", "Helper", "Charts"}));
  // Only the last part of the reported path is shown.
  EXPECT_EQ(state.FileLabel, "halvorin.bin");
  EXPECT_EQ(state.ProgressPos, 50);
  EXPECT_EQ(state.ProgressMax, 100);
  EXPECT_FALSE(state.ProgressVisible);
  EXPECT_TRUE(state.LabelVisible);
  EXPECT_EQ(state.Label, "Restart Application");
  EXPECT_EQ(state.ButtonText, 1567);

  state.ControlButtonClick();
  EXPECT_TRUE(state.Closed);
  // The order matters: details come before the fetch, the actions only after it, and the
  // connection is stopped before the restart.
  EXPECT_EQ(service.calls,
            (std::vector<std::string>{"start", "control", "details", "fetch", "actions", "stop", "restart"}));
}

TEST_F(ProgramUpdateTest, AFailedDownloadAppliesNothingAndSaysSo) {
  service.fetchResult = -1;
  PressTo(1565);
  presenter.Expect(T(1566), 1);
  state.ControlButtonClick();
  EXPECT_TRUE(state.Closed);
  // After a failed fetch the service is told to cancel before the connection stops, and neither
  // "actions" nor "restart" appears.
  EXPECT_EQ(service.calls,
            (std::vector<std::string>{"start", "control", "details", "fetch", "cancel", "stop"}));
}

TEST_F(ProgramUpdateTest, CancelDuringTheDownloadClosesWithoutApplying) {
  PressTo(1565);
  // This hook runs while the outer ControlButtonClick is still fetching, so the press inside it is
  // a nested call on the same state. The button then reads 1427.
  state.ProcessMessages = [this] {
    EXPECT_EQ(state.ButtonText, 1427);
    EXPECT_TRUE(state.ProgressVisible);
    state.ControlButtonClick();  // the user presses Cancel while the files arrive
  };
  state.ControlButtonClick();
  // The fake still reports a successful fetch (fetchResult is 1), so Cancel must win over the
  // result.
  EXPECT_TRUE(state.Closed);
  EXPECT_EQ(std::count(service.calls.begin(), service.calls.end(), "actions"), 0);
}

TEST_F(ProgramUpdateTest, ConnectionAndVersionAnswersEndOrKeepTheStart) {
  struct Case {
    GB_TUpdateConnect connect;
    bool control;
    int version;
    std::string label;
    int button;
  };
  // Text 1398 marks an ending whose next press closes the dialog; 1557 leaves the user on the
  // first page, able to try again.
  const Case cases[] = {
      {GB_TUpdateConnect::Off, true, 11, T(3965), 1398},
      {GB_TUpdateConnect::Failed, true, 11, T(1563), 1398},
      {GB_TUpdateConnect::Connected, false, 11, T(1556), 1557},  // no control file: try again
      {GB_TUpdateConnect::Connected, true, 7, T(1562), 1398},
      {GB_TUpdateConnect::Connected, true, 3, T(1556), 1557},  // neither answer: nothing changes
  };
  for (const Case& c : cases) {
    // Each row gets its own service and dialog, so no answer or page carries over from the row
    // before.
    FakeUpdateService s;
    s.connect = c.connect;
    s.controlFile = c.control;
    s.version = c.version;
    TUpdateDialogState st(s);
    st.FormActivate();
    st.ControlButtonClick();
    EXPECT_EQ(st.Label, c.label);
    EXPECT_EQ(st.ButtonText, c.button);
    EXPECT_FALSE(st.Closed);
    if (c.button == 1398) {
      st.ControlButtonClick();
      EXPECT_TRUE(st.Closed);
    }
  }
}

TEST_F(ProgramUpdateTest, NoFileLeftEndsTheUpdate) {
  service.files = {{"Samples", false, false}};
  PressTo(1565);
  state.CheckList[0].Checked = false;
  presenter.Expect(T(1564), 1);
  state.ControlButtonClick();
  EXPECT_TRUE(state.Closed);
  // With the only file unchecked, the dialog says so and closes without asking the service for
  // anything.
  EXPECT_EQ(std::count(service.calls.begin(), service.calls.end(), "fetch"), 0);

  FakeUpdateService none;
  none.files.clear();
  TUpdateDialogState st(none);
  st.FormActivate();
  presenter.Expect(T(1564), 1);
  // The third press is the one that would show the file list. With no files it raises the message
  // and closes instead.
  for (int i = 0; i < 3; ++i) st.ControlButtonClick();
  EXPECT_TRUE(st.Closed);
  EXPECT_EQ(st.ButtonText, 1398);
}

TEST_F(ProgramUpdateTest, RestartAsksToSaveChangedProjectionsAndCancelStaysRunning) {
  // Opens a real projection as number 1, so that there is something to mark as changed and to
  // save.
  ASSERT_TRUE(ReadProjectionFile(
      folders.Root().WriteFile("p/A.PJN", "Projection File Version 2.0\r\nVersion 3.56\r\nA\r\n1 A.QM\r\n")));
  SetGBDataChanged(1, true);
  PressTo(1567);
  // The third button is Cancel: the dialog closes, but the program is not restarted and the change
  // stays unsaved.
  presenter.Expect(T(1367), GB_ButtonThird, false, T(1508));
  state.ControlButtonClick();
  EXPECT_TRUE(state.Closed);
  EXPECT_EQ(std::count(service.calls.begin(), service.calls.end(), "restart"), 0);
  EXPECT_TRUE(GetGBDataChanged(1));

  // The second half relies on the first: projection 1 is still marked as changed, so a new dialog
  // asks again, and this time the first button saves.
  FakeUpdateService s2;
  TUpdateDialogState st(s2);
  st.FormActivate();
  // Four presses lead from the first page through news, file list and fetch to the restart button.
  for (int i = 0; i < 4; ++i) st.ControlButtonClick();
  ASSERT_EQ(st.ButtonText, 1567);
  presenter.Expect(T(1367), GB_ButtonFirst, false, T(1508));
  st.ControlButtonClick();
  EXPECT_EQ(s2.calls.back(), "restart");
  EXPECT_FALSE(GetGBDataChanged(1));  // saved first
}

TEST_F(ProgramUpdateTest, ThePackagedServiceIsTheDefault) {
  // Hides the fixture's fake of the same name; this is the service in use when none has been set.
  GB_IUpdateService& service = GetGBUpdateService();
  EXPECT_NE(dynamic_cast<GB_TPackagedUpdateService*>(&service), nullptr);
  TUpdateDialogState st(service);
  st.FormActivate();
  st.ControlButtonClick();
  // The packaged service leads to the same text as the answer Off, and the help download below
  // reports it too without offering a choice.
  EXPECT_EQ(st.Label, T(3965));
  presenter.Expect(T(3965), 1, false, T(1494));
  DownloadHelpFiles([](const std::vector<std::string>&, std::vector<bool>&) {
    ADD_FAILURE() << "nothing to choose from";
    return false;
  });
}

// Adds a documentation folder and a local mirror to the update fixture. Both the service and the
// downloader are set globally by address, so the destructor resets them before the members are
// destroyed.
class HelpDownloadTest : public ProgramUpdateTest {
protected:
  HelpDownloadTest() {
    SetGBUpdateService(&service);
    SetGBDownloader(&mirror);
    fs::create_directories(folders.ProgramDir() + "Documentation");
    // The help sets that could exist: a count, then their names. The list of available sets is
    // made from these.
    folders.Root().WriteFile("program/Documentation/CouldHaveEnglish.Help", "2\r\nGuide\r\nModels\r\n");
  }
  ~HelpDownloadTest() override {
    SetGBDownloader(nullptr);
    SetGBUpdateService(nullptr);
  }
  // A help archive on the mirror; answers its offer.
  GB_THelpFileOffer Offer(const std::string& name, const std::vector<testsupport::RawZipEntry>& entries) {
    // The folder under the mirror repeats the path of the offer's address, which is how the
    // downloader finds the archive.
    const std::string path = folders.Root().Str() + "mirror/help/" + name + ".zip";
    fs::create_directories(folders.Root().Str() + "mirror/help");
    testsupport::WriteRawZip(path, entries);
    // The digest is taken from the archive just written, so an offer is valid unless a test alters
    // it.
    return {name, "https://updates.example/help/" + name + ".zip", plat::Sha256FileHex(path)};
  }
  std::string Available() {
    return plat::ReadWholeFile(folders.ProgramDir() + "Documentation/AvailableEnglish.Help");
  }
  GB_TFolderDownloader mirror{folders.Root().Str() + "mirror"};
};

TEST_F(HelpDownloadTest, ChosenSetsAreFetchedCheckedAndUnpackedInsideTheDocumentation) {
  GB_THelpFileOffer models =
      Offer("Models", {{"ModelsEnglish/ModelsEnglish.Help", "topheading\r\na.html\r\n***"},
                       {"ModelsEnglish/a.html", "<html></html>"}});
  GB_THelpFileOffer tampered = Offer("Guide", {{"GuideEnglish/GuideEnglish.Help", "***"}});
  // Changes the first digit to one that is sure to differ, leaving a digest of the right form but
  // the wrong value.
  tampered.Sha256[0] = tampered.Sha256[0] == '0' ? '1' : '0';
  // A copy of the good offer, digest included, so the plain address is the only ground for
  // refusing it.
  GB_THelpFileOffer plain = models;
  plain.Description = "Plain";
  plain.Url = "http://updates.example/help/Models.zip";
  // The digest matches here, so this archive is downloaded and is refused only for the entry that
  // points outside the documentation folder.
  GB_THelpFileOffer hostile = Offer("Hostile", {{"../escaped.html", "x"}});
  GB_THelpFileOffer skipped = Offer("Skipped", {{"SkippedEnglish/x", "x"}});
  service.offers = {models, tampered, plain, hostile, skipped};

  // Messages are expected in the order of the offers. One refused set does not stop the ones after
  // it.
  presenter.Expect(T(3967) + "\nGuide", 1, false, T(1360))
      .Expect(T(3967) + "\nPlain", 1, false, T(1360))
      .Expect(T(3961) + "\n../escaped.html", 1, false, T(1360));
  std::vector<std::string> listed;
  DownloadHelpFiles([&](const std::vector<std::string>& descriptions, std::vector<bool>& checked) {
    listed = descriptions;
    EXPECT_EQ(checked, std::vector<bool>(5, true));
    // Index 4 is Skipped; the callback's vector runs parallel to the descriptions and starts with
    // everything checked.
    checked[4] = false;
    return true;
  });
  EXPECT_EQ(listed, (std::vector<std::string>{"Models", "Guide", "Plain", "Hostile", "Skipped"}));
  EXPECT_TRUE(fs::exists(folders.ProgramDir() + "Documentation/ModelsEnglish/a.html"));
  EXPECT_FALSE(fs::exists(folders.ProgramDir() + "Documentation/GuideEnglish"));
  EXPECT_FALSE(fs::exists(folders.ProgramDir() + "escaped.html"));
  EXPECT_FALSE(fs::exists(folders.ProgramDir() + "Documentation/SkippedEnglish"));
  // The plain http:// address was never asked for; no partial download is left behind.
  for (const std::string& url : mirror.Requests()) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
  // Models, Guide and Hostile are requested; Plain is refused before any request and Skipped was
  // unchecked.
  EXPECT_EQ(mirror.Requests().size(), 3u);
  for (const auto& e : fs::directory_iterator(folders.ProgramDir() + "Documentation"))
    EXPECT_EQ(e.path().filename().string().find(".help-download"), std::string::npos);
  // A name from the list of possible sets counts as available once its folder, the name plus
  // "English", exists. Guide has none, as its download was refused.
  EXPECT_EQ(Available(), "1\r\nModels\r\nModelsEnglish\r\n");
}

TEST_F(HelpDownloadTest, CancellingTheChoiceFetchesNothingButRefreshesTheList) {
  service.offers = {Offer("Models", {{"ModelsEnglish/ModelsEnglish.Help", "***"}})};
  // Made by hand, so the refreshed list must come from the folders present and not from what was
  // downloaded.
  fs::create_directories(folders.ProgramDir() + "Documentation/GuideEnglish");
  DownloadHelpFiles([](const std::vector<std::string>&, std::vector<bool>&) { return false; });
  EXPECT_TRUE(mirror.Requests().empty());
  EXPECT_EQ(Available(), "1\r\nGuide\r\nGuideEnglish\r\n");

  service.connect = GB_TUpdateConnect::Failed;
  presenter.Expect(T(1563), 1, false, T(1360));
  // The chooser is empty and could not be called: a failed connection must end in the message
  // before any choice.
  DownloadHelpFiles({});
}

}  // namespace
