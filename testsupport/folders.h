#pragma once
// The folders a test or a benchmark runs in: its own temporary program, settings and documents folders
// (never the real home folder), and the build's program folder with the data the program ships. Plain C++
// without the test framework, so that the benchmarks link it too.

#include <filesystem>
#include <initializer_list>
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
  // The same with the program folder `programFolder` in place of a temporary one (a benchmark that reads
  // the shipped data of ShippedProgramFolder()).
  explicit ScopedProgramFolders(const std::string& programFolder);
  ~ScopedProgramFolders();
  ScopedProgramFolders(const ScopedProgramFolders&) = delete;
  ScopedProgramFolders& operator=(const ScopedProgramFolders&) = delete;
  std::string ProgramDir() const;    // with trailing "/"
  std::string SettingsDir() const;   // with trailing "/"
  std::string DocumentsDir() const;  // with trailing "/"
  const TempDir& Root() const { return root_; }

private:
  TempDir root_;
  std::string dirs_[3];
  std::string saved_[3];
  bool had_[3] = {false, false, false};
};

// The build's program folder, with the data the program ships (built before the tests run); with a
// trailing "/".
std::string ShippedProgramFolder();

// Copies the files of the shipped program folder's subfolder `folder` ("qm", "IV", ...) into the same
// subfolder of `programFolder`, creating it and replacing files of the same name. With `extensions`
// (".M", ".F", ...) only files with one of them are copied.
void CopyShippedFolder(const std::string& programFolder, const std::string& folder,
                       std::initializer_list<const char*> extensions = {});

}  // namespace testsupport
