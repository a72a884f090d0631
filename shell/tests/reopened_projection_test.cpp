// A projection saved and opened again, in the real main window offscreen, the planner's way: opening it marks
// nothing changed, saving it untouched writes what was read, and what its pages show after it was opened
// again is what the same pages showed before, whichever results were calculated before the save and whichever
// only after the opening.

#include <filesystem>
#include <map>

#include "shell/tests/open_pages_support.h"

namespace {

using namespace openpages;

// Every file of a folder, by name.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    files[entry.path().filename().string()] = testsupport::ReadFileBytes(entry.path().string());
  return files;
}

class ReopenedProjectionTest : public OpenPagesFollowTest {};

// Child survival changes the demography's survival of children as it calculates; the demography file keeps
// the life expectancy they come from, not the survival ratios themselves. A projection whose population was
// looked at (the demography and child survival calculated), saved, and closed shows, once opened again, the
// orphans it showed before it was closed: the AIDS impact calculated on the opened projection reads the
// children's survival child survival gave, not that of the model life table alone. Opening it marks nothing
// changed, and saving it untouched writes the files it was opened from, byte for byte.
TEST_F(ReopenedProjectionTest, OrphansCalculatedAfterTheOpeningAreThoseCalculatedBeforeTheClosing) {
  const std::string pjn =
      MakeProjection("Reopened", 566, {GB_ModAIDSImpact, GB_ModChildSurvival}, 2020, 2030, {}, false);
  const TPage population{M::QmDisplay, 1, nullptr}, orphans{M::ZRDisplay, 127, nullptr};
  std::vector<std::string> before;
  std::map<std::string, std::string> saved;
  {
    const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
    TMainForm& form = window->form;
    ASSERT_NE(Open(form, population.menu, population.id, population.configure), nullptr);
    form.MenuAction(M::SavePrj)->trigger();
    Idle();
    EXPECT_FALSE(IsProjectionChanged(1));
    saved = FilesIn(dir.Str());
    QWidget* page = Open(form, orphans.menu, orphans.id, orphans.configure);
    ASSERT_NE(page, nullptr);
    before = Shown(page);
    form.MenuAction(M::CloseAll1)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
  }
  const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
  TMainForm& form = window->form;
  EXPECT_FALSE(IsProjectionChanged(1));
  form.MenuAction(M::SavePrj)->trigger();
  Idle();
  const std::map<std::string, std::string> again = FilesIn(dir.Str());
  for (const auto& [name, bytes] : saved) {
    ASSERT_EQ(again.count(name), 1u) << name;
    EXPECT_TRUE(again.at(name) == bytes) << name << " is written otherwise than it was read";
  }
  QWidget* page = Open(form, orphans.menu, orphans.id, orphans.configure);
  ASSERT_NE(page, nullptr);
  ExpectSameCells(Shown(page), before);
  EXPECT_FALSE(IsProjectionChanged(1));
  EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
