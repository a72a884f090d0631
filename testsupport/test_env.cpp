#include "testsupport/test_env.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace testsupport {

namespace fs = std::filesystem;

TempDir::TempDir() {
  static std::mt19937_64 rng(std::random_device{}());
  const fs::path base = fs::temp_directory_path();
  for (;;) {
    path_ = base / ("halvorin-test-" + std::to_string(::getpid()) + "-" + std::to_string(rng() % 1000000000));
    std::error_code ec;
    if (fs::create_directory(path_, ec)) break;
  }
}

TempDir::~TempDir() {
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
}  // namespace

ScopedProgramFolders::ScopedProgramFolders() {
  for (int i = 0; i < 3; ++i) {
    if (const char* v = std::getenv(kVars[i])) {
      had_[i] = true;
      saved_[i] = v;
    }
    const fs::path p = root_.Path() / kSubs[i];
    fs::create_directories(p);
    ::setenv(kVars[i], p.string().c_str(), 1);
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
  return (root_.Path() / "program").string() + "/";
}
std::string ScopedProgramFolders::SettingsDir() const {
  return (root_.Path() / "settings").string() + "/";
}
std::string ScopedProgramFolders::DocumentsDir() const {
  return (root_.Path() / "documents").string() + "/";
}

std::string WriteNumberedDictionary(const std::string& folder, int count, const std::string& name) {
  std::string text = "\xEF\xBB\xBF";
  for (int n = 0; n < count; ++n) text += "#" + std::to_string(n) + "\r\n";
  fs::create_directories(folder);
  const fs::path p = fs::path(folder) / name;
  std::ofstream out(p, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return p.string();
}

void WriteModuleStartupFiles(const std::string& programFolder) {
  const fs::path p = fs::path(programFolder) / "XW" / "XWDATA.DCT";
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << "Sector dictionary\r\n1.1\r\n\r\nLanguages\r\n1\r\n\r\nSectors\r\n0\r\n\r\n";
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

::testing::AssertionResult Near(double actual, double expected, double relTol, double absFloor) {
  const double scale = std::max(std::fabs(expected), absFloor);
  if (std::fabs(actual - expected) <= relTol * scale) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << actual << " differs from " << expected << " by more than " << relTol << " relative";
}

}  // namespace testsupport
