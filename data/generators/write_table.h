#pragma once
// Writing a generated table: the whole text through a temporary file beside it, renamed over the table only
// when it was written whole, so that an interrupted build never leaves a half-written table behind. The
// table's folder is made when it does not exist yet, so a generator can write into a fresh folder.

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

inline void WriteTableFile(const std::filesystem::path& path, const std::string& text) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  const std::filesystem::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
  }
  std::filesystem::rename(tmp, path);
}
