// A copy of an open projection: written by its modules into a temporary folder of its own and opened from
// there, while the projection keeps its files, names, changed state and place in the recent list.

#include "framework/projection_copy.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/projection_file.h"
#include "framework/tests/module_fakes.h"
#include "platform/core/paths.h"

namespace {

using fakes::Call;

class ProjectionCopyTest : public fakes::FrameworkTest {
protected:
  ProjectionCopyTest() {
    SetSharedYearsSource([](int, int& first, int& last) {
      first = 1970;
      last = 2020;
      return true;
    });
    const std::string pjn = dir.WriteFile("A.PJN",
                                          "Projection File Version 2.0\r\nVersion 3.56\r\nTitle A\r\n"
                                          "1 A.QM\r\n15 A.CS\r\n");
    EXPECT_TRUE(ReadProjectionFile(pjn));
    modules.calls.clear();
  }
  ~ProjectionCopyTest() override { SetSharedYearsSource({}); }

  testsupport::TempDir dir;
};

TEST_F(ProjectionCopyTest, TheCopyIsOpenedFromItsOwnFilesAndTheProjectionKeepsItsState) {
  modules.changed = {15};
  GB_TPrjFileRec recent;
  GetGBPrjHistory(1, recent);
  ASSERT_EQ(recent.FName, dir.Str() + "A.PJN");
  {
    GB_TProjectionCopy copy;
    ASSERT_EQ(copy.Open(1, "The copy", "Copy"), 2);
    EXPECT_EQ(copy.Slot(), 2);
    const std::string folder = plat::ExtractFilePath(copy.FileName());
    EXPECT_NE(folder, dir.Str());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(plat::ExtractFileName(copy.FileName()), "Copy.PJN");
    const std::vector<Call> written = {{1, mcWriteFile, 1, folder + "Copy.QM"},
                                       {15, mcWriteFile, 1, folder + "Copy.CS"}};
    EXPECT_EQ(modules.Calls({mcWriteFile}), written);
    const std::vector<Call> read = {{1, mcReadFile, 2, folder + "Copy.QM"},
                                    {15, mcReadFile, 2, folder + "Copy.CS"}};
    EXPECT_EQ(modules.Calls({mcReadFile, mcNewData}), read);
    EXPECT_EQ(GetGBPrjName(2), "The copy");
    // The projection's own names, changed state and the recent list as they were.
    GB_TModRec rec;
    GetGBModRec(1, 15, rec);
    EXPECT_EQ(rec.FName, dir.Str() + "A.CS");
    GB_TPrjFileRec prj, first;
    GetGBPrjFile(1, prj);
    EXPECT_EQ(prj.FName, dir.Str() + "A.PJN");
    EXPECT_TRUE(GetGBDataChanged(1));
    GetGBPrjHistory(1, first);
    EXPECT_EQ(first, recent);
    modules.calls.clear();
  }  // closed with the copy
  EXPECT_EQ(GetGBFinalProj(), 1);
  EXPECT_EQ(modules.Calls({mcCloseData}).size(), 2u);
}

TEST_F(ProjectionCopyTest, AModuleThatCannotWriteLeavesNoCopy) {
  modules.answers[{15, mcWriteFile}] = 1;
  GB_TProjectionCopy copy;
  EXPECT_EQ(copy.Open(1, "The copy", "Copy"), 0);
  EXPECT_EQ(copy.Slot(), 0);
  EXPECT_EQ(GetGBFinalProj(), 1);
  EXPECT_TRUE(modules.Calls({mcReadFile}).empty());
}

}  // namespace
