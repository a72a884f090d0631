#pragma once
// File names as the design writes them ("qm\", "\TagIndex\PCTagIdx.csv", names read from projection files)
// mapped onto a case-sensitive Linux file system.

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Turns "\" into "/" and, component by component, finds existing files and folders case-insensitively.
// Components that do not exist are kept as written (so a file about to be created gets its given name).
// A relative name is resolved against `base` when given.
std::string ResolvePath(std::string_view name, std::string_view base = {});

// True for a plain file name: not empty, no "/" or "\", not "." or "..", no drive ("C:"), no control
// character (NUL, tab, line break, escape, DEL).
// Names that come from files or archives must pass this before they are joined to a folder.
bool IsPlainFileName(std::string_view name);

// Joins a folder and a plain file name; throws EInOutError when the name is not plain.
std::string JoinPlain(std::string_view folder, std::string_view plainName);

// Path helpers in the design's spirit (ExtractFilePath keeps the trailing separator).
std::string ExtractFilePath(std::string_view path);  // "a/b/c.txt" -> "a/b/"
std::string ExtractFileName(std::string_view path);  // "a/b/c.txt" -> "c.txt"
std::string ExtractFileExt(std::string_view path);   // "a/b/c.txt" -> ".txt"
std::string ChangeFileExt(std::string_view path, std::string_view ext);
std::string IncludeTrailingPathDelimiter(std::string_view path);
std::string ExcludeTrailingPathDelimiter(std::string_view path);

bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates the folder and its parents; false on failure.
bool ForceDirectories(const std::string& path);
// Copies a file (atomically at the target); false on failure.
bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists);
bool DeleteFileAt(const std::string& path);
// Names of the entries of a folder matching a simple "*.EXT" or "*" mask (case-insensitive).
std::vector<std::string> ListFolder(const std::string& folder, std::string_view mask = "*");

// A file name against a mask of "*" (any run) and "?" (one character), letters compared without case.
bool MatchesMask(std::string_view name, std::string_view mask);
// Case-insensitive comparison of ASCII letters (file names, INI sections and keys).
bool SameText(std::string_view a, std::string_view b);
std::string UpperCase(std::string_view s);  // ASCII only
std::string LowerCase(std::string_view s);  // ASCII only

}  // namespace plat
