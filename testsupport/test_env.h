#pragma once
// What every test needs around it: its own temporary program, settings and documents folders (never the
// real home folder), a numbered dictionary in which text n reads "#n", and tolerance comparisons.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testsupport {

// A fresh temporary folder, removed with the object.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  // Folder path with a trailing "/".
  std::string Str() const;
  // Writes a file below the folder (creating subfolders) and answers its full path.
  std::string WriteFile(const std::string& relative, const std::string& bytes) const;

private:
  std::filesystem::path path_;
};

// Points HALVORIN_PROGRAM_DIR, HALVORIN_SETTINGS_DIR and HALVORIN_DOCUMENTS_DIR at subfolders of a fresh
// temporary folder for the lifetime of the object and restores the previous values afterwards.
class ScopedProgramFolders {
public:
  ScopedProgramFolders();
  ~ScopedProgramFolders();
  std::string ProgramDir() const;    // with trailing "/"
  std::string SettingsDir() const;   // with trailing "/"
  std::string DocumentsDir() const;  // with trailing "/"
  const TempDir& Root() const { return root_; }

private:
  TempDir root_;
  std::string saved_[3];
  bool had_[3] = {false, false, false};
};

// Writes a dictionary file in which line n (counting from 0) reads "#n", for texts 0..count-1, and answers
// its path. Tests load it so that they check exactly which text was shown without depending on wording.
std::string WriteNumberedDictionary(const std::string& folder, int count = 4000,
                                    const std::string& name = "ENGLISH.DCT");

// Writes the files that modules read from the program folder when they start, in their smallest valid form:
// a sector dictionary "XW/XWDATA.DCT" without sectors (without it the population-impact module, and so the
// program, does not start). For tests that initialise the real module table on a temporary program folder.
void WriteModuleStartupFiles(const std::string& programFolder);

// The whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// |actual - expected| <= relTol * max(|expected|, absFloor).
::testing::AssertionResult Near(double actual, double expected, double relTol = 1e-6, double absFloor = 1e-9);

}  // namespace testsupport
