// Every file a projection writes, cut short as a full disk or a copy stopped half-way leaves it, the
// planner's way. Kenya 2020-2040 from the country tables with every module, an epidemic and the health system
// entered, calculated and saved; then each of its files in turn is cut -- before each of its sections (a line
// that names what follows), inside its lines, without its last line end, at half its bytes and after 90 % of
// its lines -- and File > Open opens the projection file in the main window: alone, and for some cuts beside
// Uganda (made the same way, open first). One table of file kinds by cut points.
// - A cut file is refused whole, with a message that names it and says that it was cut short: the projection
//   opens without that module (and the modules that need it), or, where the module cannot be left out (the
//   projection file, the demography and its population file, and beside another projection every module of
//   the first), not at all.
// - Nothing on disk changes.
// The whole set opens with every module and no word, alone and beside.
// One test per group of file kinds, so that ctest runs them side by side.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "platform/core/atomic_file.h"
#include "platform/core/paths.h"
#include "shell/main_form.h"
#include "shell/tests/open_pages_support.h"

namespace {

using M = TMenuId;

// A line that names what follows it (a label, a tag, a heading), not a line of values: one with a letter or
// a tag's bracket in it.
bool StartsASection(const std::string& line) {
  return std::any_of(line.begin(), line.end(), [](unsigned char c) { return std::isalpha(c) || c == '<'; });
}

struct TCut {
  std::string where;  // said in the table
  std::string bytes;
  bool beside = false;  // also opened beside another projection
  bool whole = false;   // where an older layout of the file ended: read as whole
};

// Where files of older layouts end, which stay readable: the AIDS-impact file of version 4.1 as this program
// saved it before it kept the orphans' risk table and the care-cost notes, after the undernourished share.
struct TOlderEnd {
  const char* ext;
  const char* nextLine;  // the start of the line that follows the older layout's last
};
constexpr TOlderEnd kOlderEnds[] = {{".OKU", "Orphans risk population"}};

// The cut points of a file: before each of its sections (at most `most` of them, spread over the file, the
// first and the last always), inside a dozen of its lines spread over it, without its last line end (or
// only its LF), at half its bytes, after 90 % of its lines.
std::vector<TCut> CutPoints(const std::string& ext, const std::string& bytes, size_t most = 120) {
  const std::vector<std::string> lines = testsupport::CrLfLines(bytes);
  std::vector<size_t> starts(lines.size() + 1, 0);  // byte at which line k starts
  for (size_t k = 0; k < lines.size(); ++k) starts[k + 1] = starts[k] + lines[k].size() + 2;
  std::vector<size_t> sections;
  for (size_t k = 1; k < lines.size(); ++k)
    if (StartsASection(lines[k])) sections.push_back(k);
  std::vector<size_t> chosen;
  if (sections.size() <= most) {
    chosen = sections;
  } else {
    for (size_t n = 0; n < most; ++n) chosen.push_back(sections[n * (sections.size() - 1) / (most - 1)]);
  }
  std::vector<TCut> cuts;
  for (size_t k : chosen) {
    bool older = false;
    for (const TOlderEnd& end : kOlderEnds)
      older = older || (ext == end.ext && lines[k].rfind(end.nextLine, 0) == 0);
    cuts.push_back({"before line " + std::to_string(k + 1) + " \"" + lines[k].substr(0, 40) + "\"",
                    bytes.substr(0, starts[k]), k == chosen.back() || older, older});
  }
  const size_t inside = std::min<size_t>(12, lines.size());
  for (size_t n = 0; n < inside; ++n) {
    const size_t k = inside == 1 ? 0 : n * (lines.size() - 1) / (inside - 1);
    if (lines[k].size() < 2) continue;
    cuts.push_back(
        {"inside line " + std::to_string(k + 1), bytes.substr(0, starts[k] + lines[k].size() / 2)});
  }
  cuts.push_back({"without its last line end", bytes.substr(0, bytes.size() - 2), true});
  cuts.push_back({"without the LF of its last line end", bytes.substr(0, bytes.size() - 1)});
  cuts.push_back({"at half its bytes", bytes.substr(0, bytes.size() / 2), true});
  cuts.push_back({"after 90 % of its lines", bytes.substr(0, starts[lines.size() * 9 / 10])});
  return cuts;
}

// What is in a folder, by name.
std::map<std::string, std::string> FolderFiles(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.is_regular_file())
      files[entry.path().filename().string()] =
          plat::FingerprintOf(plat::ReadWholeFile(entry.path().string()));
  return files;
}

class CutFilesTest : public openpages::OpenPagesFollowTest,
                     public ::testing::WithParamInterface<std::vector<std::string>> {
protected:
  // The module whose file has extension `ext`; 0 for the projection file, the module a companion file
  // belongs to for a companion.
  static int ModuleOf(const std::string& ext) {
    const std::string upper = plat::UpperCase(ext);
    if (upper == ".PJN") return 0;
    if (upper == ".QMP") return GB_ModDemography;
    if (upper == ".ICI") return GB_ModInterventionCosting;
    for (int m = 1; m <= GB_MaxModules; ++m)
      if (!GetModuleFileExt(m).empty() && plat::UpperCase(GetModuleFileExt(m)) == upper) return m;
    return -1;
  }

  // File > Open of `pjn`, chosen in the open dialog; answers the messages it showed.
  std::vector<std::string> OpenByMenu(TMainForm& form, GB_TScriptedPresenter& presenter,
                                      const std::string& pjn) {
    const size_t before = presenter.Shown().size();
    presenter.QueueOpen({pjn});
    form.MenuAction(M::OpenPrj)->trigger();
    openpages::Idle();
    std::vector<std::string> said;
    for (size_t k = before; k < presenter.Shown().size(); ++k) said.push_back(presenter.Shown()[k].Text);
    return said;
  }

  void CloseAll() {
    CloseAllProjections();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  void Walk(const std::vector<std::string>& kinds) {
    const std::string kenya = EveryModuleCountry("Kenya", 404);
    const std::string uganda = EveryModuleCountry("Uganda", 800);
    const std::string folder = plat::ExtractFilePath(kenya);
    const std::string base = plat::ChangeFileExt(kenya, "");

    TMainForm form;
    ASSERT_TRUE(form.StartedUp());
    GB_TScriptedPresenter presenter;  // every message is noted and answered as closed
    GB_TScopedPresenter scoped(presenter);

    // Whole, the set opens with every module and no word, alone and beside.
    EXPECT_TRUE(OpenByMenu(form, presenter, kenya).empty());
    ASSERT_EQ(GetGBFinalProj(), 1);
    GB_TModSet every;
    for (int m = 1; m <= GB_MaxModules; ++m)
      if (IsModuleActive(1, m)) every.Include(m);
    EXPECT_EQ(every.Count(), 17);
    CloseAll();
    EXPECT_TRUE(OpenByMenu(form, presenter, uganda).empty());
    EXPECT_TRUE(OpenByMenu(form, presenter, kenya).empty());
    EXPECT_EQ(GetGBFinalProj(), 2);
    CloseAll();

    std::ostringstream table;
    int failed = 0, cuts = 0;
    for (const std::string& ext : kinds) {
      const std::string file = base + ext;
      const int module = ModuleOf(ext);
      ASSERT_TRUE(plat::FileExists(file)) << file;
      ASSERT_GE(module, 0) << ext;
      const std::string whole = plat::ReadWholeFile(file);
      for (const TCut& cut : CutPoints(ext, whole)) {
        for (int beside : {0, 1}) {
          if (beside && !cut.beside) continue;
          ++cuts;
          if (beside) OpenByMenu(form, presenter, uganda);
          const int open = GetGBFinalProj();
          plat::AtomicWriteFile(file, cut.bytes);
          const auto before = FolderFiles(folder);
          const std::vector<std::string> said = OpenByMenu(form, presenter, kenya);
          // Refused whole, said so with its name.
          std::string wrong;
          const bool told = std::any_of(said.begin(), said.end(), [&](const std::string& s) {
            const bool cutShort = s.find(GetStr(5028)) != std::string::npos ||
                                  s.find(GetStr(5019)) != std::string::npos ||
                                  (module == GB_ModDemography && s.find(GetStr(1382)) != std::string::npos);
            return cutShort && s.find(plat::ExtractFileName(file)) != std::string::npos;
          });
          if (cut.whole) {
            // An older layout's end: the projection opens with the module; only the fingerprint the cut
            // changed is said.
            if (told) wrong += " said to be cut short;";
            if (GetGBFinalProj() != open + 1 || !IsModuleActive(open + 1, module))
              wrong += " not opened whole;";
          } else {
            if (!told) wrong += " not told that the file was cut short;";
            const bool leftOut = module <= GB_ModDemography || beside;
            if (leftOut && GetGBFinalProj() != open) wrong += " opened;";
            if (!leftOut && (GetGBFinalProj() != open + 1 || IsModuleActive(open + 1, module)))
              wrong += " opened with the module;";
          }
          if (FolderFiles(folder) != before) wrong += " files changed on disk;";
          if (!wrong.empty()) {
            ++failed;
            table << ext << " " << cut.where << (beside ? " (beside)" : "") << ":" << wrong;
            for (const std::string& s : said) table << "\n    said: " << s.substr(0, 160);
            table << "\n";
          }
          CloseAll();
          plat::AtomicWriteFile(file, whole);
        }
      }
    }
    EXPECT_EQ(failed, 0) << failed << " of " << cuts << " cuts taken wrongly:\n" << table.str();
    std::cout << "[ cut files ] " << cuts << " cuts of " << kinds.size() << " kinds of file\n";
  }
};

TEST_P(CutFilesTest, ACutFileIsRefusedWholeAndNothingOnDiskChanges) {
  Walk(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kinds, CutFilesTest,
                         ::testing::Values(std::vector<std::string>{".PJN", ".QM", ".QMP", ".IV", ".VK4"},
                                           std::vector<std::string>{".OKU", ".MT", ".XWD", ".HV"},
                                           std::vector<std::string>{".CS", ".SM", ".JY"},
                                           std::vector<std::string>{".OQ", ".PC", ".IC", ".ICI", ".IS", ".HR",
                                                                    ".BA", ".FS"}),
                         [](const ::testing::TestParamInfo<std::vector<std::string>>& info) {
                           std::string name;
                           for (const std::string& ext : info.param) name += ext.substr(1);
                           return name;
                         });

}  // namespace
