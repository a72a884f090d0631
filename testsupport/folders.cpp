/*
 * Gives tests and benchmarks throwaway folders and points the program's environment variables at
 * them. The three variables, their subfolders, the chosen paths and the saved values share one
 * index, 0 to 2. The constructor saves each old value before replacing it, and the destructor puts
 * the values back before the temporary root, a member, is removed.
 */
#include "testsupport/folders.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>

namespace testsupport {

namespace fs = std::filesystem;

TempDir::TempDir() {
  static std::mt19937_64 rng(std::random_device{}());
  const fs::path base = fs::temp_directory_path();
  for (;;) {
    path_ = base / ("halvorin-test-" + std::to_string(::getpid()) + "-" + std::to_string(rng() % 1000000000));
    std::error_code ec;
    // True only when this call made the folder, so a name already taken leads to another draw and
    // two objects don't share a folder.
    if (fs::create_directory(path_, ec)) break;
  }
}

TempDir::~TempDir() {
  // With an error code the removal reports failure without throwing, which would end the program
  // inside a destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempDir::Str() const {
  return path_.string() + "/";
}

std::string TempDir::WriteFile(const std::string& relative, const std::string& bytes) const {
  const fs::path p = path_ / relative;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p.string();
}

namespace {

const char* kVars[3] = {"HALVORIN_PROGRAM_DIR", "HALVORIN_SETTINGS_DIR", "HALVORIN_DOCUMENTS_DIR"};
const char* kSubs[3] = {"program", "settings", "documents"};

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

ScopedProgramFolders::ScopedProgramFolders() : ScopedProgramFolders(std::string()) {}

ScopedProgramFolders::ScopedProgramFolders(const std::string& programFolder) {
  for (int i = 0; i < 3; ++i) {
    // The value is copied before setenv runs, as setenv may invalidate the pointer getenv
    // returned. had_ tells an unset variable from one set to an empty text.
    if (const char* v = std::getenv(kVars[i])) {
      had_[i] = true;
      saved_[i] = v;
    }
    if (i == 0 && !programFolder.empty()) {
      // The slash is guaranteed here because the setenv below cuts exactly one character: "/a/b"
      // is kept as "/a/b/" and exported as "/a/b".
      dirs_[i] = WithSlash(programFolder);
    } else {
      const fs::path p = root_.Path() / kSubs[i];
      fs::create_directories(p);
      dirs_[i] = p.string() + "/";
    }
    ::setenv(kVars[i], dirs_[i].substr(0, dirs_[i].size() - 1).c_str(), 1);
  }
}

ScopedProgramFolders::~ScopedProgramFolders() {
  for (int i = 0; i < 3; ++i) {
    if (had_[i])
      ::setenv(kVars[i], saved_[i].c_str(), 1);
    else
      ::unsetenv(kVars[i]);
  }
}

std::string ScopedProgramFolders::ProgramDir() const {
  return dirs_[0];
}
std::string ScopedProgramFolders::SettingsDir() const {
  return dirs_[1];
}
std::string ScopedProgramFolders::DocumentsDir() const {
  return dirs_[2];
}

std::string ShippedProgramFolder() {
  return WithSlash(HALVORIN_PROGRAM_FOLDER);
}

void CopyShippedFolder(const std::string& programFolder, const std::string& folder,
                       std::initializer_list<const char*> extensions) {
  const fs::path target = fs::path(programFolder) / folder;
  fs::create_directories(target);
  for (const auto& entry : fs::directory_iterator(fs::path(ShippedProgramFolder()) / folder)) {
    // The extension keeps its dot and its case, so "x.M" matches ".M" but neither "M" nor ".m".
    const std::string ext = entry.path().extension().string();
    if (extensions.size() != 0 &&
        std::none_of(extensions.begin(), extensions.end(), [&](const char* e) { return ext == e; }))
      continue;
    fs::copy_file(entry.path(), target / entry.path().filename(), fs::copy_options::overwrite_existing);
  }
}

}  // namespace testsupport
