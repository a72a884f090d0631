#pragma once
// The documentation in the program folder's "Documentation" folder: help sets, one folder each, listed in
// two files, and the topic file of each set that the help viewer turns into its tree of pages.
//
//   CouldHaveEnglish.Help   line 1 the number n of help sets, then n lines, each a set's name
//   AvailableEnglish.Help   line 1 the number m of sets present, then m pairs of lines: the set's display
//                           name and its folder (the name followed by "English")
//   <folder>/<folder>.Help  keyword lines, each followed by its operand lines, up to a line "***":
//     "topheading" + page      the set's own node shows the page
//     "no topheading"          the set's own node has no page (so does "no heading" outside a heading)
//     "(*" + caption + ...     a heading under the set: then "heading" + page, "no heading", or any other
//                              line (ignored); every later topic of the file goes under this heading
//     <caption> + page         a topic, under the open heading or else under the set
//   Page names are relative to the set's folder.

#include <string>
#include <vector>

// At most this many pages and help sets: a longer list stops there with a warning.
constexpr int GB_MaxHelpPages = 401;
constexpr int GB_MaxHelpSets = 31;

struct THelpNode {
  std::string Caption;
  int PageIndex = -1;  // into THelpTree::FilesList; -1 = no page
  std::vector<THelpNode> Children;
};

struct THelpTree {
  std::vector<THelpNode> Nodes;        // the help sets
  std::vector<std::string> FilesList;  // full paths of the pages
};

// The program folder's "Documentation/".
std::string HelpDocumentationDir();

// The help viewer's tree, read from AvailableEnglish.Help and the sets' topic files. A missing list or
// topic file shows text 1361 (caption 1360) and ends the reading with what was read so far; a count of 0
// gives one blank node.
THelpTree BuildHelpTree();

// Rewrites AvailableEnglish.Help from CouldHaveEnglish.Help: every set whose folder is present, in order,
// at most 31. Nothing happens when CouldHaveEnglish.Help cannot be read.
void RefreshAvailableHelpList();
