#pragma once
// A copy of an open projection in a slot of its own, made without writing the projection's own files: every
// module active in the projection writes its data file into a private temporary folder, and the copy is
// opened from those files as a new last slot. The projection keeps its file names, its changed state and
// its place in the recent list; the copy never enters the recent list. Closing the copy frees its slot and
// removes the folder with its files. The child-survival quick-entry editor compares a projection with such
// a copy. The copy's slot is hidden while it is open (SetGBProjectionHidden): it is no projection of the
// user's, and the open display pages neither show it nor hear of it.

#include <string>

class GB_TProjectionCopy {
public:
  GB_TProjectionCopy() = default;
  // Close.
  ~GB_TProjectionCopy();
  GB_TProjectionCopy(const GB_TProjectionCopy&) = delete;
  GB_TProjectionCopy& operator=(const GB_TProjectionCopy&) = delete;

  // Opens a copy of open projection p, titled Title, as the new last slot. Its files take the base name
  // FileBase when that is a plain file name, else the projection's own. Answers the copy's slot; 0 when the
  // copy could not be made (the user has been told why, and nothing of it is left).
  int Open(int p, const std::string& Title, const std::string& FileBase);
  // The copy's slot while it is open (it moves down when an earlier slot closes); 0 when none is open.
  int Slot() const;
  // The copy's projection file name (in the temporary folder; the file itself is never written).
  const std::string& FileName() const { return pjn_; }
  // Closes the copy's slot when it is open and removes the temporary folder.
  void Close();

private:
  // Removes the temporary folder and its files.
  void RemoveFolder();

  std::string folder_;
  std::string pjn_;
};
