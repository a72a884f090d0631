// Builds a language dictionary (one text a line, line n = text n counting from 0, UTF-8 with a BOM, CR LF)
// from a table of "number<TAB>text" lines. Numbers not in the table get an empty line; a number given twice
// with different texts is an error, so one number keeps one meaning.
//
//   make_dictionary english.tsv ENGLISH.DCT

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_dictionary <table.tsv> <output.DCT>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "cannot open " << argv[1] << "\n";
    return 1;
  }
  std::map<long, std::string> texts;
  std::string line;
  int lineNo = 0;
  bool ok = true;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    long n = -1;
    try {
      n = tab == std::string::npos ? -1 : std::stol(line.substr(0, tab));
    } catch (...) {
      n = -1;
    }
    if (n < 0 || n > 100000) {
      std::cerr << argv[1] << ":" << lineNo << ": expected number<TAB>text\n";
      ok = false;
      continue;
    }
    const std::string text = line.substr(tab + 1);
    auto [it, inserted] = texts.emplace(n, text);
    if (!inserted && it->second != text) {
      std::cerr << argv[1] << ":" << lineNo << ": text " << n << " given twice with different wording\n";
      ok = false;
    }
  }
  if (!ok) return 1;
  std::ostringstream outText;
  outText << "\xEF\xBB\xBF";
  const long last = texts.empty() ? -1 : texts.rbegin()->first;
  for (long n = 0; n <= last; ++n) {
    auto it = texts.find(n);
    if (it != texts.end()) outText << it->second;
    outText << "\r\n";
  }
  const std::string tmp = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary);
    const std::string bytes = outText.str();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << "cannot write " << tmp << "\n";
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), argv[2]) != 0) {
    std::cerr << "cannot replace " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
