// The projection's own life table (table 10) on the shipped program folder: opening a projection says
// that its own table is missing only when it is, and the shipped default own table is a published one.

#include <filesystem>
#include <string>

#include "modules/demography/module/qm_calc.h"
#include "modules/demography/module/tests/qm_module_fixture.h"

namespace qmmoduletest {
namespace {

class QMCustomLifeTableTest : public QMModuleTest {
protected:
  void SetUp() override {
    QMModuleTest::SetUp();
    UseShippedQMFolder();
  }

  // Saves projection 1, closes it and opens it again; every dialog must have been expected.
  void SaveCloseReopen(const std::string& name) {
    ASSERT_TRUE(SaveProjection(1));
    CloseProjection(1);
    ASSERT_TRUE(ReadProjectionFile(Doc(name + ".PJN")));
    ASSERT_EQ(GetGBFinalProj(), 1);
    EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
  }
};

TEST_F(QMCustomLifeTableTest, ProjectionsOpenWithoutAMessageWhateverTableTheyUse) {
  for (int table : {5, 10}) {
    SCOPED_TRACE(table);
    const std::string name = "Table" + std::to_string(table);
    ASSERT_EQ(NewProjection(name, 2000, 2030), 1);
    FillInputs(1);
    SetQMLifeTableNum(1, static_cast<uint8_t>(table));
    SaveCloseReopen(name);  // the scripted presenter fails the test on any message
    EXPECT_EQ(GetQMModelLifeFileName(1), "Custom");
    EXPECT_EQ(GetQMLifeTableNum(1), table);
    CloseProjection(1);
  }
}

TEST_F(QMCustomLifeTableTest, TheDefaultOwnTableProjectsAsTheUnitedNationsGeneralTable) {
  ASSERT_EQ(NewProjection("Own", 2000, 2030), 1);
  FillInputs(1);
  ASSERT_TRUE(QMCalcDriver(true, 0));
  const double general = GetQMPop(1, 31, 0, 0, 0), imr = GetQMIMR(1, 10, 2);
  SetQMLifeTableNum(1, 10);
  ASSERT_TRUE(QMCalcDriver(true, 0));
  EXPECT_EQ(GetQMPop(1, 31, 0, 0, 0), general);
  EXPECT_EQ(GetQMIMR(1, 10, 2), imr);
}

TEST_F(QMCustomLifeTableTest, AMissingOwnTableIsToldOnOpening) {
  // A projection that names its own files, which are not in the program folder.
  ASSERT_EQ(NewProjection("Named", 2000, 2030), 1);
  FillInputs(1);
  SetQMLifeTableNum(1, 10);
  SetQMModelLifeFileName(1, "Own");
  presenter_->Expect(T(486), GB_ButtonFirst, false, T(475));
  SaveCloseReopen("Named");
  EXPECT_EQ(GetQMModelLifeFileName(1), "Custom");
  CloseProjection(1);

  // A projection on the default own table after its files were removed.
  ASSERT_EQ(NewProjection("Default", 2000, 2030), 1);
  FillInputs(1);
  SetQMLifeTableNum(1, 10);
  ASSERT_TRUE(SaveProjection(1));
  CloseProjection(1);
  for (const char* ext : {".M", ".F"}) std::filesystem::remove(ProgramDir() + "qm/Custom" + ext);
  // Once for the missing files, once more when the life expectancies are turned into survival ratios.
  presenter_->Expect(T(486), GB_ButtonFirst, false, T(475));
  presenter_->Expect(T(485), GB_ButtonFirst, false, T(475));
  ASSERT_TRUE(ReadProjectionFile(Doc("Default.PJN")));
  EXPECT_TRUE(presenter_->Satisfied()) << presenter_->Report();
}

}  // namespace
}  // namespace qmmoduletest
