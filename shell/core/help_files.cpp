/*
 * Keeps the list of present help sets up to date and turns it, with the sets' topic files, into
 * the help viewer's tree. RefreshAvailableHelpList writes the file that BuildHelpTree reads, so
 * the refresh has to come first when set folders have changed. Pages are numbered by their
 * position in one FilesList shared by the sets, and nodes hold only that number. Reaching either
 * limit warns the user and keeps what was read before it.
 */
#include "shell/core/help_files.h"

#include <algorithm>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/atomic_file.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

constexpr const char* kAvailable = "AvailableEnglish.Help";
constexpr const char* kCouldHave = "CouldHaveEnglish.Help";

std::string Trimmed(const std::string& s) {
  return TrimShortStr(s);
}

// The count on the first line of a list file; 0 when it is not a number or below 0.
int ReadCount(plat::TextReader& reader) {
  const auto n = plat::TryParseInt(Trimmed(reader.ReadLine()));
  // Capped while still 64 bits wide, so the narrowing to int cannot change the value.
  return n && *n > 0 ? static_cast<int>(std::min<int64_t>(*n, 100000)) : 0;
}

void ShowMissing() {
  GBMessageDlg(GetStr(1361), GetStr(1360), GB_mkOk);
}

// Reads one topic file into the set's node; false when the page bound was reached (reading stops).
class TTopicReader {
public:
  TTopicReader(THelpTree& tree, THelpNode& set, const std::string& folder)
      : tree_(tree), set_(set), folder_(folder) {}

  bool Read(plat::TextReader& reader) {
    reader_ = &reader;
    // An index and not a pointer, because adding a child to the set can move the vector's
    // elements.
    int heading = -1;  // index of the open heading among the set's children
    while (!reader.Eof()) {
      const std::string line = Trimmed(reader.ReadLine());
      if (line == "***") break;
      if (line.empty() || line == "no topheading" || line == "no heading") continue;
      if (line == "topheading") {
        if (!Page(set_.PageIndex)) return false;
      } else if (line == "(*") {
        THelpNode node;
        node.Caption = Next();
        // This line is consumed whatever it says; only "heading" is followed by a page line, and
        // otherwise PageIndex stays -1.
        const std::string kind = Next();
        if (kind == "heading" && !Page(node.PageIndex)) return false;
        set_.Children.push_back(std::move(node));
        heading = static_cast<int>(set_.Children.size()) - 1;
      } else {
        THelpNode node;
        node.Caption = line;
        if (!Page(node.PageIndex)) return false;
        (heading >= 0 ? set_.Children[static_cast<size_t>(heading)].Children : set_.Children)
            .push_back(std::move(node));
      }
    }
    return true;
  }

private:
  std::string Next() { return reader_->Eof() ? std::string() : Trimmed(reader_->ReadLine()); }

  // Registers the page named by the next line; false at the bound.
  bool Page(int& index) {
    const std::string name = Next();
    // The bound counts the pages of all sets together: indexes run from 0 to 400, and a 402nd page
    // ends the reading.
    if (static_cast<int>(tree_.FilesList.size()) >= GB_MaxHelpPages) {
      GBMessageDlg(GetStr(3963), GetStr(1494), GB_mkOk);
      return false;
    }
    index = static_cast<int>(tree_.FilesList.size());
    tree_.FilesList.push_back(plat::ResolvePath(folder_ + "/" + name, HelpDocumentationDir()));
    return true;
  }

  THelpTree& tree_;
  // Refers into tree.Nodes, so no set may be added while this reader is in use; BuildHelpTree adds
  // the next one after Read has returned.
  THelpNode& set_;
  std::string folder_;
  plat::TextReader* reader_ = nullptr;
};

}  // namespace

std::string HelpDocumentationDir() {
  return plat::IncludeTrailingPathDelimiter(plat::ResolvePath("Documentation", GetAppPath()));
}

THelpTree BuildHelpTree() {
  THelpTree tree;
  const std::string doc = HelpDocumentationDir();
  const std::string list = plat::ResolvePath(kAvailable, doc);
  if (!plat::FileExists(list)) {
    ShowMissing();
    return tree;
  }
  plat::TextReader reader(list);
  int m = ReadCount(reader);
  if (m == 0) {
    tree.Nodes.push_back(THelpNode{" ", -1, {}});
    return tree;
  }
  if (m > GB_MaxHelpSets) {
    GBMessageDlg(GetStr(3962), GetStr(1494), GB_mkOk);
    m = GB_MaxHelpSets;
  }
  for (int k = 0; k < m && !reader.Eof(); ++k) {
    // Added before its topic file is looked for, so a set whose topics are missing still shows as
    // a node without pages.
    tree.Nodes.push_back(THelpNode{Trimmed(reader.ReadLine()), -1, {}});
    const std::string folder = Trimmed(reader.ReadLine());
    const std::string topics = plat::ResolvePath(folder + "/" + folder + ".Help", doc);
    if (folder.empty() || !plat::FileExists(topics)) {
      ShowMissing();
      break;
    }
    plat::TextReader topicReader(topics);
    // The page bound is shared, so once it is reached the later sets are not read either.
    if (!TTopicReader(tree, tree.Nodes.back(), folder).Read(topicReader)) break;
  }
  return tree;
}

void RefreshAvailableHelpList() {
  const std::string doc = HelpDocumentationDir();
  std::vector<std::string> kept;
  try {
    plat::TextReader reader(plat::ResolvePath(kCouldHave, doc));
    const int n = ReadCount(reader);
    bool warned = false;
    for (int k = 0; k < n && !reader.Eof(); ++k) {
      const std::string name = Trimmed(reader.ReadLine());
      // A line skipped here still uses up one of the n announced lines.
      if (name.empty() || !plat::DirectoryExists(plat::ResolvePath(name + "English", doc))) continue;
      if (static_cast<int>(kept.size()) >= GB_MaxHelpSets) {
        if (!warned) GBMessageDlg(GetStr(3962), GetStr(1494), GB_mkOk);
        warned = true;
        continue;
      }
      kept.push_back(name);
    }
  } catch (const plat::EInOutError&) {
    // Returning before the write leaves the existing list as it was.
    return;
  }
  // The count goes first, which is why the names are gathered beforehand. A single kept set "Abc"
  // gives the lines "1", "Abc" and "AbcEnglish".
  std::string text = std::to_string(kept.size()) + "\r\n";
  for (const std::string& name : kept) text += name + "\r\n" + name + "English\r\n";
  plat::AtomicWriteFile(plat::ResolvePath(kAvailable, doc), text);
}
