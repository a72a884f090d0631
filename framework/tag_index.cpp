/*
 * Loads a numbered tag list from a CSV file and finds tags by number or by text; FindTagIdx
 * matches the lines of a data file against that list, in list order.
 */
#include "framework/tag_index.h"

#include <algorithm>

#include "platform/core/array.h"
#include "platform/core/atomic_file.h"
#include "platform/core/codepage.h"
#include "platform/core/csv.h"
#include "platform/core/errors.h"
#include "platform/core/folders.h"
#include "platform/core/paths.h"

namespace {

// Strips spaces only: a tab stays and makes a tag differ.
std::string TrimBlanks(const std::string& s) {
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  const size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

}  // namespace

TTagIdx::TTagIdx(const std::string& FName) {
  const std::string text = plat::DecodeUtf8Or1252(plat::ReadWholeFile(FName));
  const auto rows = plat::ParseCsv(text);
  if (rows.empty()) throw plat::EInOutError("Empty tag index file: " + FName);
  Ids.reserve(rows.size());
  // A parsed row without a second column still takes a number, as an empty tag, so later tags keep
  // theirs.
  for (const auto& row : rows) Ids.push_back(row.size() > 1 ? row[1] : std::string());
}

const std::string& TTagIdx::GetTag(int Idx) const {
  plat::CheckRange(Idx, 1, Count());
  return Ids[static_cast<size_t>(Idx - 1)];
}

int TTagIdx::GetIdx(const std::string& Tag) const {
  // Stored blanks count here, unlike in FindTagIdx.
  const auto it = std::find(Ids.begin(), Ids.end(), Tag);
  return it == Ids.end() ? 0 : static_cast<int>(it - Ids.begin()) + 1;
}

std::string GetTagIndexFileName(const std::string& IndexFile) {
  return plat::ResolvePath("TagIndex/" + IndexFile, plat::ProgramFolder());
}

bool FindTagIdx(int n, const std::string& Line, int& TagNo, const TTagIdx& TagIdx) {
  // Tested before trimming: "<A> " can match, " <A>" cannot.
  if (Line.empty() || Line[0] != '<') return false;
  const std::string line = TrimBlanks(Line);
  // With n 300 and 40 tags, last is 40; an n below 1 finds nothing.
  const int last = std::min({n, 255, TagIdx.Count()});
  for (int k = 1; k <= last; ++k) {
    if (TrimBlanks(TagIdx.Ids[static_cast<size_t>(k - 1)]) == line) {
      TagNo = k;
      return true;
    }
  }
  return false;
}
