// Importing another projection's demography data into an open projection (router code 102).

#include <string>
#include <utility>
#include <vector>

#include "modules/demography/module/tests/qm_module_fixture.h"

namespace qmmoduletest {
namespace {

class QMImportTest : public QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    SaveFile("Source", 2000, 2020, 4.5);
    SaveFile("Wide", 1990, 2020, 4.5);
    // The open projection, with a family-planning module to hear of the change, saved with TFR 3.3 in its
    // fifth year and then edited to 9.9 without saving.
    SetModuleHandler(GB_ModFamilyPlanning, [this](GB_TModuleMsg& m) {
      m.Result = 0;
      // The message data is read as one byte holding the number of the module that changed; a
      // message without data is not recorded.
      if (m.Code == mcModuleChanged && m.Data) changes_.push_back({m.Proj, *static_cast<uint8_t*>(m.Data)});
    });
    ASSERT_EQ(NewProjection("Own", 2000, 2020, {GB_ModFamilyPlanning}), 1);
    FillInputs(1);
    SetQMTFR(1, 5, 3.3);
    ASSERT_TRUE(SaveProjection(1));
    // Taken between the save and the edit, so these bytes hold 3.3 while memory holds 9.9. A save
    // during the import would therefore show up as different bytes.
    ownBytes_ = testsupport::ReadFileBytes(Doc("Own.QM"));
    SetQMTFR(1, 5, 9.9);
    SetQMDataChanged(1, true);
  }

  void SaveFile(const std::string& name, int first, int final, double tfr) {
    const int p = NewProjection(name, first, final);
    FillInputs(p);
    for (int t = 1; t <= GetQMFinalIndex(p); ++t) SetQMTFR(p, t, tfr);
    ASSERT_TRUE(SaveProjection(p));
    // Closing frees the slot, which lets SetUp count on the projection under test becoming number
    // 1.
    CloseProjection(p);
  }

  int Import() {
    GB_TModuleMsg m;
    m.ModID = GB_ModDemography;
    m.Code = mcQMImport;
    m.Proj = 1;
    // Starts at a value no test expects, so a result of 0 proves that the handler set it.
    // Cancelled and failed imports also give 0, so the tests tell outcomes apart by messages and
    // state.
    m.Result = 7;
    SendModuleMessage(m);
    return m.Result;
  }

  void ExpectSaveQuestion(bool yes) {
    presenter_->Expect(T(496), yes ? GB_ButtonFirst : GB_ButtonSecond, false, T(1508));
  }

  // The projection as it was before the import: its own object, its unsaved edit, its own file.
  void ExpectUntouched(const TQMData* before) {
    // Compares addresses, not contents: replacing the object with an equal copy would fail too.
    EXPECT_EQ(&QMData(1), before);
    EXPECT_EQ(GetQMTFR(1, 5), 9.9);
    EXPECT_TRUE(GetQMDataChanged(1));
    EXPECT_EQ(GetQMFileName(1), Doc("Own.QM"));
    EXPECT_EQ(testsupport::ReadFileBytes(Doc("Own.QM")), ownBytes_);
    EXPECT_TRUE(changes_.empty());
  }

  std::string ownBytes_;
  std::vector<std::pair<int, int>> changes_;  // projection, changed module
};

TEST_F(QMImportTest, ImportedDataReplaceTheProjectionsButNotItsFileName) {
  ExpectSaveQuestion(false);
  presenter_->QueueOpen({Doc("Source.QM")});
  EXPECT_EQ(Import(), 0);

  EXPECT_EQ(GetQMTFR(1, 5), 4.5);
  EXPECT_EQ(GetQMFileName(1), Doc("Own.QM"));
  // Still marked as changed, because the file on disk holds 3.3 while memory now holds the
  // imported 4.5.
  EXPECT_TRUE(GetQMDataChanged(1));
  EXPECT_TRUE(GetQMSingleYearProjection(1));
  EXPECT_EQ(changes_, (std::vector<std::pair<int, int>>{{1, GB_ModDemography}}));
  EXPECT_EQ(testsupport::ReadFileBytes(Doc("Own.QM")), ownBytes_);  // not saved on No

  ASSERT_EQ(presenter_->FileRequests().size(), 1u);
  const GB_TFileDialogRequest& r = presenter_->FileRequests()[0];
  EXPECT_EQ(r.Filter, T(1456) + " (*.QM)|*.QM|" + T(1457) + " (*.PRJ)|*.PRJ|");
  EXPECT_EQ(r.DefaultExt, "QM");
  EXPECT_EQ(r.InitialDir, docs_);
  EXPECT_TRUE(r.Options & ofFileMustExist);

  // The next save writes the imported data into the projection's own file.
  ASSERT_TRUE(SaveProjection(1));
  EXPECT_FALSE(GetQMDataChanged(1));
  CloseProjection(1);
  ASSERT_TRUE(ReadProjectionFile(Doc("Own.PJN")));
  EXPECT_EQ(GetQMTFR(1, 5), 4.5);
  EXPECT_EQ(GetQMFileName(1), Doc("Own.QM"));
}

TEST_F(QMImportTest, AFiveYearFileEndsInSingleYearMode) {
  // A file of the shared years in five-year steps (2000, 2005 .. 2020).
  const int p = NewProjection("Steps", 2000, 2020, {GB_ModFamilyPlanning});
  FillInputs(p);
  SetQMSingleYearProjection(p, false);
  // Five steps cover 2000, 2005, 2010, 2015 and 2020; the index counts steps here, not years.
  SetQMFinalIndex(p, 5);
  for (int t = 1; t <= 5; ++t) SetQMTFR(p, t, 4.5);
  ASSERT_TRUE(SaveProjection(p));
  CloseProjection(p);

  ExpectSaveQuestion(false);
  presenter_->QueueOpen({Doc("Steps.QM")});
  EXPECT_EQ(Import(), 0);
  EXPECT_TRUE(GetQMSingleYearProjection(1));
  EXPECT_EQ(GetQMFinalIndex(1), 21);
  // Index 7 is 2006, between the file's steps for 2005 and 2010, so its value has to be filled in.
  // Both neighbours are 4.5, hence the same result within a small tolerance.
  EXPECT_NEAR(GetQMTFR(1, 7), 4.5, 1e-5);
  EXPECT_EQ(GetQMFileName(1), Doc("Own.QM"));
  EXPECT_TRUE(GetQMDataChanged(1));
}

TEST_F(QMImportTest, AnsweringYesSavesTheOwnFileFirst) {
  ExpectSaveQuestion(true);
  presenter_->QueueOpenCancel();
  EXPECT_EQ(Import(), 0);
  EXPECT_NE(testsupport::ReadFileBytes(Doc("Own.QM")), ownBytes_);
  // The save clears the flag and stays in force although the file dialog is then cancelled.
  EXPECT_FALSE(GetQMDataChanged(1));
  EXPECT_EQ(GetQMTFR(1, 5), 9.9);
  EXPECT_TRUE(changes_.empty());
}

TEST_F(QMImportTest, AnsweringNoAndCancellingChangesNothing) {
  const TQMData* before = &QMData(1);
  ExpectSaveQuestion(false);
  presenter_->QueueOpenCancel();
  EXPECT_EQ(Import(), 0);
  ExpectUntouched(before);
}

TEST_F(QMImportTest, AFailedImportLeavesTheProjectionUntouched) {
  const std::string refused = folders_->Root().WriteFile("documents/Bad.QM", "<Nirvole>\r\n</Nirvole>\r\n");
  const std::string broken = folders_->Root().WriteFile(
      "documents/Broken.QM",
      "<Nirvole>\r\n<General>\r\nVersion\r\n1\r\nTitle\r\nt\r\nFirst\r\nabc\r\n</General>\r\n</Nirvole>\r\n");
  const std::string cut = folders_->Root().WriteFile(
      "documents/Cut.QM", "<Nirvole>\r\n<General>\r\nVersion\r\n1\r\nTitle\r\nt\r\nFirst\r\n");
  const std::string missing = Doc("Gone.QM");
  struct Case {
    std::string file;
    std::vector<std::pair<std::string, std::string>> messages;  // text, caption
  };
  // One file covers other years, one lacks the general section, one has letters for its first
  // year, one ends before that value, and one does not exist. The last brings two messages.
  const std::vector<Case> cases = {
      {Doc("Wide.QM"),
       {{"Wide.QM " + T(493) + " (1990 & 2020) " + T(494) + " (2000 & 2020). " + T(495), T(1576)}}},
      {refused, {{T(1363) + " " + refused, T(1576)}}},
      {broken, {{T(1363) + " " + broken, T(1576)}}},
      {cut, {{T(5028) + " " + cut, T(1576)}}},
      {missing, {{T(482) + " " + missing, T(475)}, {T(1363) + " " + missing, T(1576)}}},
  };
  // Taken once for all cases: a failure must keep the same object, and the unsaved edit makes the
  // save question return in every round.
  const TQMData* before = &QMData(1);
  for (const Case& c : cases) {
    ExpectSaveQuestion(false);
    presenter_->QueueOpen({c.file});
    for (const auto& [text, caption] : c.messages) presenter_->Expect(text, GB_ButtonFirst, false, caption);
    EXPECT_EQ(Import(), 0) << c.file;
    EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
    ExpectUntouched(before);
  }
}

}  // namespace
}  // namespace qmmoduletest
