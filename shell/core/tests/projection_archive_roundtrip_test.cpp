// A demography projection exported, deleted, imported and opened again holds the same data.

#include <gtest/gtest.h>

#include <filesystem>

#include "modules/demography/module/tests/qm_module_fixture.h"
#include "platform/core/atomic_file.h"
#include "shell/core/projection_archive.h"

namespace {

namespace fs = std::filesystem;
using qmmoduletest::T;

class ProjectionArchiveRoundTrip : public qmmoduletest::QMModuleTest {};

TEST_F(ProjectionArchiveRoundTrip, ExportDeleteImportOpenGivesTheSameData) {
  const int p = NewProjection("Alpha", 2000, 2030);
  FillInputs(p);
  // Set after FillInputs so that it cannot be overwritten: index 5 then holds 2.75 while index 6
  // stays at 3, and the checks at the end cover an edited value and its unedited neighbour.
  SetQMTFR(p, 5, 2.75);
  ASSERT_TRUE(SaveProjection(p));
  const std::string qmBytes = plat::ReadWholeFile(Doc("Alpha.QM"));
  const std::string pjnBytes = plat::ReadWholeFile(Doc("Alpha.PJN"));

  // The archive goes to a folder of its own, so the paths checked after the import show which copy
  // was opened.
  const std::string carry = docs_ + "carry/";
  fs::create_directories(carry);
  presenter_->QueueSave(carry + "Alpha.ZIP");
  ExportProjection();
  ASSERT_TRUE(fs::exists(carry + "Alpha.ZIP"));

  // With both files removed, the data has to come from the archive. Closing everything first also
  // puts the import in slot 1, hence the 1 instead of p in the checks below.
  CloseAllProjections();
  fs::remove(Doc("Alpha.QM"));
  fs::remove(Doc("Alpha.PJN"));

  presenter_->QueueOpen({carry + "Alpha.ZIP"});
  ImportProjection();
  ASSERT_EQ(GetGBFinalProj(), 1);
  GB_TPrjFileRec rec;
  GetGBPrjFile(1, rec);
  EXPECT_EQ(rec.FName, carry + "Alpha.PJN");
  EXPECT_EQ(rec.Name, "Alpha");
  EXPECT_EQ(plat::ReadWholeFile(carry + "Alpha.QM"), qmBytes);
  EXPECT_EQ(plat::ReadWholeFile(carry + "Alpha.PJN"), pjnBytes);
  EXPECT_EQ(GetGBFirstYear(), 2000);
  EXPECT_EQ(GetGBFinalYear(), 2030);
  EXPECT_EQ(GetQMTFR(1, 5), 2.75);
  EXPECT_EQ(GetQMTFR(1, 6), 3);
  EXPECT_EQ(GetQMLE(1, 10, 2), 65);
  EXPECT_EQ(GetQMLifeTableNum(1), 5);
  EXPECT_NEAR(GetQMPop(1, 1, 0, 2, 3), 1000.0 * 0.81 * 1.02, 1e-3);
  EXPECT_FALSE(fs::exists(Doc("Alpha.QM")));
}

}  // namespace
