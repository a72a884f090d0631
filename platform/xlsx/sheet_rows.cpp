/*
 * Reads one named worksheet into rows of text cells, each row `columns` wide. An .xlsx workbook is
 * read in this process: the workbook part gives the sheet's relationship id, the relationships
 * give its part, and shared strings are loaded before the cells that index them. An .xls workbook
 * goes to a separate program, whose output is collected under time and size limits and then
 * parsed. Both readers clear the rows first and again on failure, and return false without a
 * reason.
 */
#include "platform/xlsx/sheet_rows.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <charconv>
#include <pugixml.hpp>
#include <string_view>

#include "platform/core/folders.h"
#include "platform/core/number_text.h"

extern char** environ;

namespace plat {

namespace {

// Far more than an import reads, far less than would strain memory.
constexpr zip_uint64_t kMaxPartBytes = 64u << 20;
constexpr size_t kMaxOutputBytes = 64u << 20;
constexpr int kReaderSeconds = 20;

std::string& ProgramOverride() {
  static std::string path;
  return path;
}

// ---------------------------------------------------------------------------------------------------------
// .xlsx

std::string_view LocalName(std::string_view name) {
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// A missing child gives a null node, which itself has no children and empty text, so calls can be
// chained and the result tested once at the end.
pugi::xml_node Child(pugi::xml_node parent, std::string_view local) {
  for (pugi::xml_node n : parent.children())
    if (n.type() == pugi::node_element && LocalName(n.name()) == local) return n;
  return {};
}

// A part of the archive, whole; false when it is missing, larger than any such part needs to be, or cannot
// be read as declared.
bool ReadPart(zip_t* za, const std::string& name, std::string& bytes) {
  const zip_int64_t index = zip_name_locate(za, name.c_str(), 0);
  if (index < 0) return false;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(za, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
      st.size > kMaxPartBytes)
    return false;
  bytes.assign(static_cast<size_t>(st.size), '\0');
  zip_file_t* f = zip_fopen_index(za, static_cast<zip_uint64_t>(index), 0);
  if (!f) return false;
  const zip_int64_t n = zip_fread(f, bytes.data(), bytes.size());
  // This read past the end must return 0: 1 means more data than declared, and a negative value a
  // read error such as a wrong checksum.
  char more = 0;
  // Not one byte more than declared: the declared size is what every check above relied on.
  const zip_int64_t extra = n >= 0 ? zip_fread(f, &more, 1) : 0;
  zip_fclose(f);
  return n >= 0 && static_cast<zip_uint64_t>(n) == st.size && extra == 0;
}

// load_buffer parses a copy, so ReadXlsx can reuse one string for the bytes of each part while
// earlier documents stay in use. parse_ws_pcdata_single keeps an element's text when it is nothing
// but spaces, so a cell holding one space is not lost.
bool Parse(const std::string& bytes, pugi::xml_document& doc) {
  // Entities are not expanded beyond the predefined ones by pugixml, and no DOCTYPE is processed: a
  // workbook part cannot make the parser do more than read it.
  return doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
}

// The part a workbook relationship points at ("worksheets/sheet1.xml" -> "xl/worksheets/sheet1.xml").
std::string Target(pugi::xml_node rels, std::string_view id) {
  for (pugi::xml_node r : Child(rels, "Relationships").children())
    if (LocalName(r.name()) == "Relationship" && id == r.attribute("Id").value()) {
      std::string target = r.attribute("Target").value();
      if (!target.empty() && target[0] == '/') return target.substr(1);
      std::string base = "xl/";
      // Each "../" takes one folder off base: "../custom/s.xml" empties "xl/" and gives
      // "custom/s.xml". Once base is empty, further ones leave it so.
      while (target.rfind("../", 0) == 0) {
        target.erase(0, 3);
        const size_t slash = base.find_last_of('/', base.size() - 2);
        base = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
      }
      return base + target;
    }
  return {};
}

// The text of a shared string or an inline string: its <t>, or the <t> of each of its runs.
std::string StringItem(pugi::xml_node si) {
  std::string text;
  for (pugi::xml_node n : si.children()) {
    if (LocalName(n.name()) == "t") text += n.text().get();
    if (LocalName(n.name()) == "r") text += Child(n, "t").text().get();
  }
  return text;
}

// Column and row of a cell reference ("B12" -> 2, 12); false when it is none.
bool CellPosition(std::string_view ref, long& col, long& row) {
  col = 0;
  size_t k = 0;
  // Letters count in base 26 without a zero: "AB" is 1*26+2 = 28, and "XFD" is the last column
  // accepted, 16384. The bound in the loop stops a long run of letters before col can overflow.
  while (k < ref.size() && ref[k] >= 'A' && ref[k] <= 'Z' && col <= 16384)
    col = col * 26 + (ref[k++] - 'A' + 1);
  if (k == 0 || col > 16384) return false;
  const auto r = std::from_chars(ref.data() + k, ref.data() + ref.size(), row);
  return r.ec == std::errc() && r.ptr == ref.data() + ref.size() && row >= 1;
}

bool ReadXlsx(zip_t* za, const std::string& sheet, int columns, size_t maxRows, SheetRows& rows) {
  std::string bytes;
  pugi::xml_document workbook, rels, part, shared;
  if (!ReadPart(za, "xl/workbook.xml", bytes) || !Parse(bytes, workbook)) return false;
  if (!ReadPart(za, "xl/_rels/workbook.xml.rels", bytes) || !Parse(bytes, rels)) return false;
  std::string id;
  // The sheet name must match exactly. The wanted attribute is the prefixed one, as in "r:id"; a
  // plain "id" is ignored.
  for (pugi::xml_node s : Child(Child(workbook, "workbook"), "sheets").children())
    if (LocalName(s.name()) == "sheet" && sheet == s.attribute("name").value())
      for (pugi::xml_attribute a : s.attributes())
        if (LocalName(a.name()) == "id" && std::string_view(a.name()).find(':') != std::string_view::npos)
          id = a.value();
  if (id.empty()) return false;
  const std::string target = Target(rels, id);
  if (target.empty() || !ReadPart(za, target, bytes) || !Parse(bytes, part)) return false;
  std::vector<std::string> strings;
  // A workbook without this part is accepted; strings is then empty, and a cell of type "s" fails
  // the range test below.
  if (ReadPart(za, "xl/sharedStrings.xml", bytes)) {
    if (!Parse(bytes, shared)) return false;
    for (pugi::xml_node si : Child(shared, "sst").children())
      if (LocalName(si.name()) == "si") strings.push_back(StringItem(si));
  }

  rows.clear();
  // Row numbers may be left out but must rise: after row 3 an unnumbered row is 4, and a further
  // one numbered 4 is refused. This also keeps r at 1 or more, as the index r - 1 below needs.
  long nextRow = 1;
  for (pugi::xml_node row : Child(Child(part, "worksheet"), "sheetData").children()) {
    if (LocalName(row.name()) != "row") continue;
    long r = nextRow;
    if (const char* attr = row.attribute("r").value(); *attr) {
      const std::string_view v(attr);
      if (std::from_chars(v.data(), v.data() + v.size(), r).ec != std::errc() || r < nextRow) return false;
    }
    nextRow = r + 1;
    if (static_cast<size_t>(r) > maxRows) break;
    long nextCol = 1;
    for (pugi::xml_node c : row.children()) {
      if (LocalName(c.name()) != "c") continue;
      long col = nextCol, cellRow = r;
      if (const char* ref = c.attribute("r").value();
          *ref && (!CellPosition(ref, col, cellRow) || cellRow != r))
        return false;
      // Advanced before the column test, so a following cell without a reference still gets the
      // right column. A column too far right is skipped and does not end the row, since references
      // need not rise here.
      nextCol = col + 1;
      if (col > columns) continue;
      const std::string_view type = c.attribute("t").value();
      const std::string value = Child(c, "v").text().get();
      std::string text;
      if (type == "s") {
        size_t k = 0;
        const auto p = std::from_chars(value.data(), value.data() + value.size(), k);
        if (p.ec != std::errc() || k >= strings.size()) return false;
        text = strings[k];
      } else if (type == "inlineStr") {
        text = StringItem(Child(c, "is"));
      } else if (type == "str" || type == "b" || type == "e") {
        text = value;
      } else if (const auto number = TryParseDouble(value)) {
        // Numbers are parsed and written again, so the text does not depend on how the file spells
        // them. Cell styles are not read: a date stored as a number comes out as its serial
        // number.
        text = FormatShortest(*number);
      } else {
        text = value;
      }
      // Blank cells do not extend the result. With text only in rows 1 and 4 there are four rows,
      // 2 and 3 blank, and blank rows after 4 are not reported.
      if (text.empty()) continue;
      if (rows.size() < static_cast<size_t>(r)) rows.resize(static_cast<size_t>(r));
      rows[static_cast<size_t>(r) - 1].resize(static_cast<size_t>(columns));
      rows[static_cast<size_t>(r) - 1][static_cast<size_t>(col) - 1] = text;
    }
  }
  for (auto& row : rows) row.resize(static_cast<size_t>(columns));
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// .xls

std::string XlsProgram() {
  if (!ProgramOverride().empty()) return ProgramOverride();
  return ProgramFolder() + "halvorin_xls_rows";
}

// Parses what halvorin_xls_rows wrote; false when it is not exactly that.
bool ParseRows(std::string_view out, int columns, size_t maxRows, SheetRows& rows) {
  // After this header each row is its cells as length, colon and bytes, closed by a newline; END
  // follows the last row. With two columns, "3:abc0:" and a newline give "abc" and an empty cell.
  // Counted lengths let a cell hold newlines or colons.
  if (out.rfind("HXR1\n", 0) != 0) return false;
  out.remove_prefix(5);
  rows.clear();
  while (out != "END\n") {
    if (rows.size() >= maxRows) return false;
    std::vector<std::string> row;
    for (int c = 0; c < columns; ++c) {
      size_t length = 0;
      const auto r = std::from_chars(out.data(), out.data() + out.size(), length);
      if (r.ec != std::errc() || r.ptr == out.data() || r.ptr == out.data() + out.size() || *r.ptr != ':')
        return false;
      out.remove_prefix(static_cast<size_t>(r.ptr - out.data()) + 1);
      // substr would quietly shorten a cell that runs past the end, and remove_prefix must not go
      // beyond it, so the length is tested first.
      if (length > out.size()) return false;
      row.emplace_back(out.substr(0, length));
      out.remove_prefix(length);
    }
    if (out.empty() || out.front() != '\n') return false;
    out.remove_prefix(1);
    rows.push_back(std::move(row));
  }
  return true;
}

long MillisecondsSince(const timespec& start) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The nanosecond part may be negative: from 10.9 s to 12.1 s is 2000 - 800 = 1200.
  return (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
}

}  // namespace

void SetXlsRowsProgram(const std::string& path) {
  ProgramOverride() = path;
}

bool ReadXlsxSheetRows(const std::string& path, const std::string& sheet, int columns, size_t maxRows,
                       SheetRows& rows) {
  rows.clear();
  if (columns < 1) return false;
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!za) return false;
  bool ok = false;
  try {
    ok = ReadXlsx(za, sheet, columns, maxRows, rows);
  } catch (const std::exception&) {
    ok = false;  // memory for a part: the workbook is refused like any other that cannot be read
  }
  zip_discard(za);
  if (!ok) rows.clear();
  return ok;
}

bool ReadXlsSheetRows(const std::string& path, const std::string& sheet, int columns, size_t maxRows,
                      SheetRows& rows) {
  rows.clear();
  if (columns < 1 || columns > 256) return false;
  int out[2];
  // O_CLOEXEC keeps both ends out of the child and of other programs started meanwhile; the copy
  // that adddup2 puts on descriptor 1 does not carry the flag and survives.
  if (::pipe2(out, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  // What the reader may say about a workbook it chokes on is no business of the user's.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // Held in named strings because argv points into them until posix_spawn returns. No shell is
  // involved, so spaces or quotes in the path or sheet name need no escaping.
  const std::string program = XlsProgram();
  const std::string columnText = std::to_string(columns), rowText = std::to_string(maxRows);
  char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()),
                        const_cast<char*>(sheet.c_str()),   const_cast<char*>(columnText.c_str()),
                        const_cast<char*>(rowText.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  // Our write end is closed next: while it stays open, read would not report the end of the
  // output.
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) {
    ::close(out[0]);
    return false;
  }

  // Everything it writes, until it closes its output, within the time and the size allowed.
  std::string output;
  bool withinLimits = true;
  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    // Recomputed each turn from one start time, so neither output in small pieces nor a signal
    // extends the limit: after 12500 ms the next wait is at most 7500.
    const long left = kReaderSeconds * 1000L - MillisecondsSince(start);
    if (left <= 0) {
      withinLimits = false;
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      withinLimits = false;
      break;
    }
    char buffer[65536];
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    output.append(buffer, static_cast<size_t>(n));
    if (output.size() > kMaxOutputBytes) {
      withinLimits = false;
      break;
    }
  }
  ::close(out[0]);
  // Killed before the wait, which would otherwise last as long as the program runs. waitpid
  // follows in both cases, so no zombie process is left.
  if (!withinLimits) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!withinLimits || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
  if (!ParseRows(output, columns, maxRows, rows)) {
    rows.clear();
    return false;
  }
  return true;
}

}  // namespace plat
