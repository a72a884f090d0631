#pragma once
// The tag index of a health-system module: the tag texts that mark the blocks of its CSV data files, in a
// fixed order, so that the code refers to tags by number and the texts live in a shipped file.

#include <string>
#include <vector>

class TTagIdx {
public:
  // Loads the comma-separated file FName: column 1 of row r holds tag number r + 1. A missing, unreadable
  // or empty file raises plat::EInOutError.
  explicit TTagIdx(const std::string& FName);

  // Tag number Idx (1-based); an index outside the list raises plat::ERangeError.
  const std::string& GetTag(int Idx) const;
  // Number (1-based) of the first tag equal to Tag (exact, case-sensitive); 0 when there is none.
  int GetIdx(const std::string& Tag) const;
  int Count() const { return static_cast<int>(Ids.size()); }

  std::vector<std::string> Ids;  // entry 0 is tag 1
};

// Full path of a module's tag index file ("PCTagIdx.csv") in the "TagIndex" folder of the program folder.
std::string GetTagIndexFileName(const std::string& IndexFile);

// True when Line starts with "<" and, trimmed of blanks, equals one of tags 1..n trimmed of blanks
// (exact, case-sensitive); TagNo then holds the smallest such number. Otherwise False and TagNo is left
// alone. n is clamped to the tags the index holds.
bool FindTagIdx(int n, const std::string& Line, int& TagNo, const TTagIdx& TagIdx);
