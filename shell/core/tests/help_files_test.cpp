/*
 * Tests how the help tree is built from the list of available sets and each set's topic file, and
 * how that list is rewritten from the sets found in the folder. Most tests write small files into
 * the test's program folder, script the message they expect, then build or refresh and compare.
 * Pages are kept in one flat FilesList, and a node points into it by PageIndex, with -1 for a node
 * without a page. The last test runs the same two functions on a copy of the real help folder and
 * follows the links in its pages.
 */
#include "shell/core/help_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "framework/tests/module_fakes.h"
#include "platform/core/atomic_file.h"
#include "platform/core/paths.h"

namespace {

namespace fs = std::filesystem;

// Doc writes a file below the Documentation folder, and Page gives the full path that FilesList
// should hold for a page. The tests on the fixture never write the pages themselves: the tree
// records their paths without needing the files.
class HelpFilesTest : public fakes::FrameworkTest {
protected:
  std::string Doc(const std::string& relative, const std::string& text) {
    return folders.Root().WriteFile("program/Documentation/" + relative, text);
  }
  std::string Page(const std::string& folder, const std::string& page) const {
    return folders.ProgramDir() + "Documentation/" + folder + "/" + page;
  }
  // A help set whose topic file has one topic.
  void SmallSet(const std::string& name) {
    // The page belongs to the set's own node, so a set made here adds one entry to FilesList and
    // no child node.
    Doc(name + "English/" + name + "English.Help", "topheading\r\nindex.html\r\n***\r\n");
  }
};

TEST_F(HelpFilesTest, ACountOfNoneShowsOneBlankNode) {
  Doc("AvailableEnglish.Help", "0\r\n");
  const THelpTree tree = BuildHelpTree();
  // A list that counts no sets differs from a missing list, which gives a tree without nodes.
  ASSERT_EQ(tree.Nodes.size(), 1u);
  EXPECT_EQ(tree.Nodes[0].Caption, " ");
  EXPECT_EQ(tree.Nodes[0].PageIndex, -1);
  EXPECT_TRUE(tree.FilesList.empty());
}

TEST_F(HelpFilesTest, TopicFileKeywordsBuildTheTree) {
  // After the count each set takes two lines: its caption, then the name shared by its folder and
  // its topic file.
  Doc("AvailableEnglish.Help", "2\r\nGuide\r\nGuideEnglish\r\nModels\r\nModelsEnglish\r\n");
  // Topics are pairs of lines, title then page. "(*" opens a heading: its title, then either
  // "heading" and a page line, or "no heading" and no page. "***" ends the file, so the pair
  // behind it adds nothing.
  Doc("GuideEnglish/GuideEnglish.Help",
      "topheading\r\nwelcome.html\r\n"
      "Getting started\r\nstart.html\r\n"
      "(*\r\nMenus\r\nheading\r\nmenus.html\r\n"
      "File\r\nfile.html\r\n"
      "Edit\r\nedit.html\r\n"
      "(*\r\nTools\r\nno heading\r\n"
      "Extract\r\nextract.html\r\n"
      "(*\r\nOdd\r\nsomething else\r\n"
      "Last\r\nlast.html\r\n"
      "***\r\nAfter the end\r\nignored.html\r\n");
  Doc("ModelsEnglish/ModelsEnglish.Help", "no topheading\r\nLife tables\r\nsub\\life.html\r\n***\r\n");
  const THelpTree tree = BuildHelpTree();
  ASSERT_EQ(tree.Nodes.size(), 2u);
  const THelpNode& guide = tree.Nodes[0];
  EXPECT_EQ(guide.Caption, "Guide");
  ASSERT_EQ(guide.PageIndex, 0);
  EXPECT_EQ(tree.FilesList[0], Page("GuideEnglish", "welcome.html"));
  // Getting started, Menus, Tools and Odd: a new "(*" ends the heading before it, so headings
  // stand side by side under the set and do not nest.
  ASSERT_EQ(guide.Children.size(), 4u);
  EXPECT_EQ(guide.Children[0].Caption, "Getting started");
  EXPECT_EQ(tree.FilesList[guide.Children[0].PageIndex], Page("GuideEnglish", "start.html"));
  const THelpNode& menus = guide.Children[1];
  EXPECT_EQ(menus.Caption, "Menus");
  EXPECT_EQ(tree.FilesList[menus.PageIndex], Page("GuideEnglish", "menus.html"));
  ASSERT_EQ(menus.Children.size(), 2u);
  EXPECT_EQ(menus.Children[1].Caption, "Edit");
  const THelpNode& tools = guide.Children[2];
  EXPECT_EQ(tools.PageIndex, -1);
  ASSERT_EQ(tools.Children.size(), 1u);
  EXPECT_EQ(tools.Children[0].Caption, "Extract");
  // The line after an odd heading is used up; later topics go under the newest heading.
  const THelpNode& odd = guide.Children[3];
  EXPECT_EQ(odd.PageIndex, -1);
  ASSERT_EQ(odd.Children.size(), 1u);
  EXPECT_EQ(odd.Children[0].Caption, "Last");

  const THelpNode& models = tree.Nodes[1];
  // "no topheading" leaves the set's node without a page, and the first topic follows directly.
  EXPECT_EQ(models.PageIndex, -1);
  ASSERT_EQ(models.Children.size(), 1u);
  // The backslash in the topic file's "sub\life.html" has become a slash in the recorded path.
  EXPECT_EQ(tree.FilesList[models.Children[0].PageIndex], Page("ModelsEnglish", "sub/life.html"));
  // Guide gives seven pages (welcome, start, menus, file, edit, extract, last) and Models one;
  // nodes without a page take no entry.
  EXPECT_EQ(tree.FilesList.size(), 8u);
}

TEST_F(HelpFilesTest, MissingFilesSayWhyAndKeepWhatWasRead) {
  // No list has been written yet, so this first build has nothing to read; the message must be
  // scripted before the call that shows it.
  presenter.Expect(T(1361), 1, false, T(1360));
  EXPECT_TRUE(BuildHelpTree().Nodes.empty());

  Doc("AvailableEnglish.Help", "3\r\nA\r\nAEnglish\r\nB\r\nBEnglish\r\nC\r\nCEnglish\r\n");
  SmallSet("A");
  SmallSet("C");
  presenter.Expect(T(1361), 1, false, T(1360));
  const THelpTree tree = BuildHelpTree();
  // B's node is added before its topic file is found missing, and building stops there: C gets no
  // node although its files are present. The one page is A's.
  ASSERT_EQ(tree.Nodes.size(), 2u);
  EXPECT_EQ(tree.Nodes[1].Caption, "B");
  EXPECT_EQ(tree.FilesList.size(), 1u);
}

TEST_F(HelpFilesTest, ListsStopAtTheirBoundsWithAWarning) {
  // The two lists differ in form: the full list has only the name of each set, while the available
  // list has the name and then the folder name, which adds "English".
  std::string list = "40\r\n", could = "40\r\n";
  for (int k = 1; k <= 40; ++k) {
    const std::string name = "Set" + std::to_string(k);
    list += name + "\r\n" + name + "English\r\n";
    could += name + "\r\n";
    SmallSet(name);
  }
  Doc("AvailableEnglish.Help", list);
  presenter.Expect(T(3962), 1, false, T(1494));
  // The tree holds 31 sets, so 9 of the 40 are left out.
  EXPECT_EQ(BuildHelpTree().Nodes.size(), 31u);

  // Rebuilt from the sets that are present: 39 of 40 (Set2 gone), of which the first 31 are kept.
  fs::remove_all(folders.ProgramDir() + "Documentation/Set2English");
  Doc("CouldHaveEnglish.Help", could);
  presenter.Expect(T(3962), 1, false, T(1494));
  RefreshAvailableHelpList();
  const std::string written =
      plat::ReadWholeFile(folders.ProgramDir() + "Documentation/AvailableEnglish.Help");
  // Without Set2 the 31 kept are Set1 and Set3 to Set32 (1 + 30), and the count written is that of
  // the sets kept, not of the 39 present. Searching backwards from position 0 can match only at
  // the very start of the text.
  EXPECT_EQ(written.rfind("31\r\nSet1\r\nSet1English\r\nSet3\r\nSet3English\r\n", 0), 0u);
  EXPECT_NE(written.find("Set32\r\nSet32English\r\n"), std::string::npos);
  EXPECT_EQ(written.find("Set33"), std::string::npos);

  // More pages than the viewer holds.
  std::string topics = "topheading\r\nindex.html\r\n";
  // The set's own page takes one of the 401 entries, which leaves 400 for topics, so 5 of the 405
  // are dropped. The topics all name p.html, yet each takes an entry: repeated pages are not
  // merged.
  for (int k = 1; k <= 405; ++k) topics += "Topic " + std::to_string(k) + "\r\np.html\r\n";
  Doc("AvailableEnglish.Help", "1\r\nBig\r\nBigEnglish\r\n");
  Doc("BigEnglish/BigEnglish.Help", topics + "***\r\n");
  presenter.Expect(T(3963), 1, false, T(1494));
  const THelpTree big = BuildHelpTree();
  EXPECT_EQ(big.FilesList.size(), 401u);
  EXPECT_EQ(big.Nodes[0].Children.size(), 400u);
}

TEST_F(HelpFilesTest, AHelpDownloadAddsAndDropsSetsInTheOrderOfTheFullList) {
  Doc("CouldHaveEnglish.Help", "3\r\nGuide\r\nModels\r\nTools\r\n");
  // Guide is in the full list but has no files yet, so the first refresh leaves it out.
  SmallSet("Models");
  SmallSet("Tools");
  RefreshAvailableHelpList();
  EXPECT_EQ(plat::ReadWholeFile(folders.ProgramDir() + "Documentation/AvailableEnglish.Help"),
            "2\r\nModels\r\nModelsEnglish\r\nTools\r\nToolsEnglish\r\n");
  // Guide arrives and Tools goes; Guide then stands before Models, where the full list has it, and
  // is not appended.
  SmallSet("Guide");
  fs::remove_all(folders.ProgramDir() + "Documentation/ToolsEnglish");
  RefreshAvailableHelpList();
  EXPECT_EQ(plat::ReadWholeFile(folders.ProgramDir() + "Documentation/AvailableEnglish.Help"),
            "2\r\nGuide\r\nGuideEnglish\r\nModels\r\nModelsEnglish\r\n");
}

// The help that ships: every set listed is present, every page exists, and every link between pages leads
// to a page or picture that is there.
TEST(ShippedHelp, EveryPageAndEveryLinkIsThere) {
  const std::string doc = std::string(HALVORIN_PROGRAM_FOLDER) + "/Documentation/";
  const std::string available = plat::ReadWholeFile(doc + "AvailableEnglish.Help");
  testsupport::ScopedProgramFolders folders;
  // The refresh rewrites the list in place, so it works on a copy, and the text to compare with
  // was read from the source folder beforehand.
  fs::copy(doc, folders.ProgramDir() + "Documentation", fs::copy_options::recursive);
  LoadStrFile(testsupport::WriteNumberedDictionary(folders.ProgramDir()));
  GB_TScopedVariables vars;
  // No message is scripted here, so a text that is shown fails the test and is printed.
  GB_TScriptedPresenter presenter{[](const std::string& s) { ADD_FAILURE() << s; }};
  GB_TScopedPresenter scoped{presenter};
  // The list that ships is the one a help download would write from the full list.
  RefreshAvailableHelpList();
  EXPECT_EQ(plat::ReadWholeFile(folders.ProgramDir() + "Documentation/AvailableEnglish.Help"), available);

  const THelpTree tree = BuildHelpTree();
  // The loop below would pass on an empty tree; these lower bounds keep a build that read nothing
  // from counting as success.
  ASSERT_GE(tree.Nodes.size(), 1u);
  ASSERT_GE(tree.FilesList.size(), 10u);
  // The captured target stops at "#": "page.html#part" is looked up as page.html, and "#part"
  // alone gives an empty target. A colon cannot be part of it, so links with a scheme, such as
  // "mailto:", do not match and are not checked.
  const std::regex link(R"re((?:href|src)="([^"#:]*)(?:#[^"]*)?")re");
  for (const std::string& page : tree.FilesList) {
    ASSERT_TRUE(plat::FileExists(page)) << page;
    const std::string html = plat::ReadWholeFile(page);
    EXPECT_NE(html.find("<title>"), std::string::npos) << page;
    for (std::sregex_iterator it(html.begin(), html.end(), link), end; it != end; ++it) {
      const std::string target = (*it)[1];
      if (target.empty()) continue;  // a link within the page
      // Targets are relative to the folder of the page that holds the link, not to the
      // Documentation folder.
      EXPECT_TRUE(fs::exists(plat::ExtractFilePath(page) + target)) << page << " -> " << target;
    }
  }
  FreeStrFile();
}

}  // namespace
