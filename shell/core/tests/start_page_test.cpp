/*
 * Checks the start page's rows of recent projections, its version text and its check that a title
 * is not empty.
 */
#include "shell/core/start_page.h"

#include <gtest/gtest.h>

#include "framework/tests/module_fakes.h"

namespace {

class StartPageTest : public fakes::FrameworkTest {};

TEST_F(StartPageTest, RecentRowsShowTheBaseNameAndTitleUntilTheFirstEmptyEntry) {
  EXPECT_TRUE(StartPageRows().empty());
  const auto open = [](const std::string& name, const std::string& title) {
    SetGBFinalProj(1);
    SetGBPrjFile(1, GB_TPrjFileRec{name, title});
    PushPrjHistory(1);
    SetGBFinalProj(0);
  };
  // The first column ends at the first dot, not the last, so "Kenya.2020.PJN" shows "Kenya". The
  // projection pushed last comes first, which makes "No dot" row 0.
  open("/data/Kenya.2020.PJN", "Kenya 2020");
  open("/data/NoDot", "No dot");
  const std::vector<TRecentRow> rows = StartPageRows();
  ASSERT_EQ(rows.size(), 2u);
  // A name without any "." shows an empty first column.
  EXPECT_EQ(rows[0].BaseName, "");
  EXPECT_EQ(rows[0].Title, "No dot");
  EXPECT_EQ(rows[1].BaseName, "Kenya");
  EXPECT_EQ(rows[1].FName, "/data/Kenya.2020.PJN");
}

TEST_F(StartPageTest, VersionAndTitleCheck) {
  EXPECT_EQ(SplashVersionText(), "#1448 3.56");
  presenter.Expect(T(1372), 1, false, T(1360));
  EXPECT_FALSE(AcceptProjectionTitle(""));
  EXPECT_TRUE(AcceptProjectionTitle("A"));
}

}  // namespace
