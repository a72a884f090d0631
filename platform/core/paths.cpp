#include "platform/core/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"

namespace fs = std::filesystem;

namespace plat {

namespace {

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

char AsciiLower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
char AsciiUpper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Position of the last "/" or "\" or npos.
size_t LastSeparator(std::string_view path) {
  for (size_t i = path.size(); i > 0; --i) {
    if (IsSeparator(path[i - 1])) return i - 1;
  }
  return std::string_view::npos;
}

// Position of the "." that starts the extension (after the last separator) or npos.
size_t ExtensionDot(std::string_view path) {
  for (size_t i = path.size(); i > 0; --i) {
    const char c = path[i - 1];
    if (c == '.') return i - 1;
    if (IsSeparator(c)) break;
  }
  return std::string_view::npos;
}

bool EntryExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// True when `path` has no empty, "." or ".." component (a "/" may end it).
bool IsPlainWalk(std::string_view path) {
  size_t pos = path.front() == '/' ? 1 : 0;
  while (pos < path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string_view::npos) next = path.size();
    const std::string_view component = path.substr(pos, next - pos);
    if (component.empty() || component == "." || component == "..") return false;
    pos = next + 1;
  }
  return true;
}

// Finds `component` in `folder` (the folder as the file system knows it; "" = current folder): the exact
// name when it exists, else the first name equal to it ignoring ASCII case (in byte order, so the choice
// does not depend on the order the folder happens to list its entries). Empty when none.
std::string FindEntry(const std::string& folder, const std::string& component) {
  const std::string prefix = folder.empty() ? std::string() : (folder.back() == '/' ? folder : folder + "/");
  if (EntryExists(prefix + component)) return component;
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  if (ec) return {};
  std::string best;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    if (SameText(name, component) && (best.empty() || name < best)) best = std::move(name);
  }
  return best;
}

// Case-insensitive match of a name against a mask with "*" (any run) and "?" (one character).
bool MatchMask(std::string_view name, std::string_view mask) {
  size_t n = 0, m = 0, starMask = std::string_view::npos, starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || AsciiLower(mask[m]) == AsciiLower(name[n]))) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      starMask = m++;
      starName = n;
    } else if (starMask != std::string_view::npos) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

}  // namespace

bool MatchesMask(std::string_view name, std::string_view mask) {
  return MatchMask(name, mask);
}

std::string ResolvePath(std::string_view name, std::string_view base) {
  std::string path(name);
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty()) return std::string(base);

  const bool absolute = path.front() == '/';
  const bool trailing = path.back() == '/';

  // Nearly every name is already the file system's own: when it has no empty, "." or ".." component and
  // exists as written, the walk below would find each component as written and give it back unchanged.
  if ((absolute || base.empty()) && IsPlainWalk(path) && EntryExists(path)) return path;

  // `result` is what the caller gets back; `lookup` is where the file system is asked (the same, but
  // relative names without a base are looked up in the current folder).
  std::string result;
  if (absolute) {
    result = "/";
  } else if (!base.empty()) {
    result = ResolvePath(base);
    if (result.back() != '/') result += '/';
  }

  bool missing = false;  // once a component is missing, the rest is kept as written
  size_t pos = absolute ? 1 : 0;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    std::string component = path.substr(pos, next - pos);
    pos = next + 1;
    if (component.empty()) continue;  // "a//b" and the trailing "/"
    if (!missing && component != "." && component != "..") {
      std::string found = FindEntry(result, component);
      if (found.empty()) {
        missing = true;
      } else {
        component = std::move(found);
      }
    }
    if (!result.empty() && result.back() != '/') result += '/';
    result += component;
  }
  if (trailing && (result.empty() || result.back() != '/')) result += '/';
  return result;
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Control characters (a tab or a line break at the end of a name read from a file, an escape) name no
  // file a user made, and would show as something else than they are.
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  // ":" also rules out drive-relative names ("C:x") and Windows stream names.
  return name.find_first_of(std::string_view("/\\:", 3)) == std::string_view::npos;
}

std::string JoinPlain(std::string_view folder, std::string_view plainName) {
  if (!IsPlainFileName(plainName)) {
    throw EInOutError("Invalid file name \"" + std::string(plainName) + "\"");
  }
  if (folder.empty()) return std::string(plainName);
  return IncludeTrailingPathDelimiter(folder) + std::string(plainName);
}

std::string ExtractFilePath(std::string_view path) {
  const size_t sep = LastSeparator(path);
  return sep == std::string_view::npos ? std::string() : std::string(path.substr(0, sep + 1));
}

std::string ExtractFileName(std::string_view path) {
  const size_t sep = LastSeparator(path);
  return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

std::string ExtractFileExt(std::string_view path) {
  const size_t dot = ExtensionDot(path);
  return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string ChangeFileExt(std::string_view path, std::string_view ext) {
  const size_t dot = ExtensionDot(path);
  std::string result(dot == std::string_view::npos ? path : path.substr(0, dot));
  result += ext;
  return result;
}

std::string IncludeTrailingPathDelimiter(std::string_view path) {
  std::string result(path);
  if (result.empty() || !IsSeparator(result.back())) result += '/';
  return result;
}

std::string ExcludeTrailingPathDelimiter(std::string_view path) {
  std::string result(path);
  // The root folder stays "/": without its separator it would name the current folder.
  if (result.size() > 1 && IsSeparator(result.back())) result.pop_back();
  return result;
}

bool FileExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

bool DirectoryExists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

bool ForceDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists) {
  std::error_code ec;
  if (failIfExists && fs::exists(fs::symlink_status(to, ec))) return false;
  std::FILE* in = std::fopen(from.c_str(), "rb");
  if (in == nullptr) return false;
  bool ok = true;
  try {
    AtomicFile out(to);
    char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0) out.Write(std::string_view(chunk, n));
    if (std::ferror(in) != 0) {
      ok = false;  // the destructor of `out` removes the partial copy
    } else {
      out.Commit();
    }
  } catch (const EError&) {
    ok = false;
  }
  std::fclose(in);
  return ok;
}

bool DeleteFileAt(const std::string& path) {
  // unlink, not remove: removing a file must never remove a folder of the same name.
  return !path.empty() && ::unlink(path.c_str()) == 0;
}

std::vector<std::string> ListFolder(const std::string& folder, std::string_view mask) {
  std::vector<std::string> names;
  // "*.*" means every entry, with or without an extension, as on Windows.
  const bool all = mask.empty() || mask == "*" || mask == "*.*";
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
  if (ec) return names;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    std::string name = it->path().filename().string();
    if (all || MatchMask(name, mask)) names.push_back(std::move(name));
  }
  // Folders list in no particular order; callers get the names sorted as Windows shows them.
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string la = LowerCase(a), lb = LowerCase(b);
    return la != lb ? la < lb : a < b;
  });
  return names;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::string UpperCase(std::string_view s) {
  std::string result(s);
  for (char& c : result) c = AsciiUpper(c);
  return result;
}

std::string LowerCase(std::string_view s) {
  std::string result(s);
  for (char& c : result) c = AsciiLower(c);
  return result;
}

}  // namespace plat
