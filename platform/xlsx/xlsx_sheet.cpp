/*
 * Lists, reads and rewrites the cells of .xlsx workbooks, using libzip for the archive and pugixml
 * for its XML parts. A sheet is found in two steps: the workbook part gives a relationship id for
 * its name, and the relationships part turns that id into an archive name. Reading then walks the
 * rows of that part and resolves shared strings. Writing builds new sheet XML, puts it into an
 * in-memory copy of the archive and hands the result to AtomicFile, whose Commit comes last.
 * Elements are matched by local name, since a workbook may use a namespace prefix. Failures in the
 * workbook's content are thrown as EInOutError.
 */
#include "platform/xlsx/xlsx_sheet.h"

#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <new>
#include <pugixml.hpp>
#include <sstream>

#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"

namespace plat {

namespace {

// SheetPart resolves relative targets from "xl/", the folder of this part, so the two must agree.
constexpr const char* kWorkbookPart = "xl/workbook.xml";
constexpr const char* kWorkbookRels = "xl/_rels/workbook.xml.rels";

// Being noreturn, it can end a function that returns a value, as at the end of SheetPart.
[[noreturn]] void Fail(const std::string& path, const std::string& what) {
  throw EInOutError(path + ": " + what);
}

// The name without its namespace prefix ("x:sheet" -> "sheet").
std::string_view LocalName(std::string_view name) {
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The prefix with its colon ("x:" for "x:sheet"; empty without one).
std::string PrefixOf(std::string_view name) {
  const size_t colon = name.find(':');
  return colon == std::string_view::npos ? std::string() : std::string(name.substr(0, colon + 1));
}

// First child element with this local name, or a null node. A null parent has no children, so
// lookups can be chained and checked once at the end. The element test passes over the XML
// declaration and comments.
pugi::xml_node Child(pugi::xml_node parent, std::string_view local) {
  for (pugi::xml_node n : parent.children())
    if (n.type() == pugi::node_element && LocalName(n.name()) == local) return n;
  return {};
}

// Owns one libzip handle. Changes stay pending until Close; an archive destroyed without it drops
// them.
class Archive {
public:
  Archive(const std::string& path, int flags) : path_(path) {
    int err = 0;
    za_ = zip_open(path.c_str(), flags, &err);
    if (!za_) Fail(path, "not an Excel workbook (.xlsx) that can be read");
  }
  // An archive opened from a source in memory (the archive owns its reference to the source).
  Archive(const std::string& path, zip_t* za) : path_(path), za_(za) {}
  ~Archive() {
    if (za_) zip_discard(za_);
  }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;

  // Index of the entry with exactly this name, negative when there is none.
  zip_int64_t Locate(const std::string& name) const { return zip_name_locate(za_, name.c_str(), 0); }

  std::string Read(const std::string& name) const {
    const zip_int64_t index = Locate(name);
    if (index < 0) Fail(path_, "the workbook has no part " + name);
    zip_stat_t st;
    zip_stat_init(&st);
    // libzip marks which fields it filled in, so the size counts only when its valid bit is set.
    if (zip_stat_index(za_, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
      Fail(path_, "the part " + name + " cannot be read");
    std::string bytes(static_cast<size_t>(st.size), '\0');
    zip_file_t* f = zip_fopen_index(za_, static_cast<zip_uint64_t>(index), 0);
    if (!f) Fail(path_, "the part " + name + " cannot be read");
    const zip_int64_t n = zip_fread(f, bytes.data(), bytes.size());
    zip_fclose(f);
    // A short read is refused as well as an error, so callers get the whole part or an exception.
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) Fail(path_, "the part " + name + " cannot be read");
    return bytes;
  }

  // Puts `bytes` in place of the part `name` (compressed); written by Close().
  void Replace(const std::string& name, std::string bytes) {
    const zip_int64_t index = Locate(name);
    if (index < 0) Fail(path_, "the workbook has no part " + name);
    // zip_source_buffer with a last argument of 0 neither copies nor frees the bytes, and libzip
    // reads them only in zip_close. They therefore live in a member, which also means one pending
    // replacement per archive: a second call would change the buffer under the first source.
    replacement_ = std::move(bytes);
    zip_source_t* src = zip_source_buffer(za_, replacement_.data(), replacement_.size(), 0);
    if (!src || zip_file_replace(za_, static_cast<zip_uint64_t>(index), src, 0) != 0) {
      // The archive takes over the source only when the replacement succeeds; until then it has to
      // be freed here.
      if (src) zip_source_free(src);
      Fail(path_, "the part " + name + " cannot be replaced");
    }
    zip_set_file_compression(za_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
  }

  void Close() {
    if (zip_close(za_) != 0) Fail(path_, std::string("the workbook cannot be written: ") + zip_strerror(za_));
    // Cleared only after success. When zip_close fails the handle is still open, and the
    // destructor discards it.
    za_ = nullptr;
  }

private:
  std::string path_;
  zip_t* za_ = nullptr;
  std::string replacement_;
};

// pugixml parses a copy of its own, so `bytes` may be a temporary. Keeping the declaration lets a
// saved part retain it, and parse_ws_pcdata_single keeps text made of blanks alone, such as <t>
// </t>, which the default would drop.
pugi::xml_document Parse(const std::string& path, const std::string& part, const std::string& bytes) {
  pugi::xml_document doc;
  if (!doc.load_buffer(bytes.data(), bytes.size(),
                       pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single))
    Fail(path, "the part " + part + " is not well-formed XML");
  return doc;
}

// The relationship id of a <sheet> element ("r:id", whatever its prefix).
std::string RelationshipId(pugi::xml_node sheet) {
  for (pugi::xml_attribute a : sheet.attributes())
    if (LocalName(a.name()) == "id" && PrefixOf(a.name()) != "") return a.value();
  return {};
}

// One sheet as the workbook part lists it; relId is empty when the element has no prefixed id
// attribute.
struct SheetRef {
  std::string name;
  std::string relId;
};

// The sheets in workbook order. Without a <sheets> element the list is empty rather than an error,
// and a lookup by name then reports the missing sheet.
std::vector<SheetRef> Sheets(const std::string& path, const Archive& zip) {
  const pugi::xml_document doc = Parse(path, kWorkbookPart, zip.Read(kWorkbookPart));
  const pugi::xml_node sheets = Child(Child(doc, "workbook"), "sheets");
  std::vector<SheetRef> r;
  for (pugi::xml_node s : sheets.children())
    if (LocalName(s.name()) == "sheet") r.push_back({s.attribute("name").value(), RelationshipId(s)});
  return r;
}

// The archive name of the part a workbook relationship points at.
std::string SheetPart(const std::string& path, const Archive& zip, const std::string& relId) {
  const pugi::xml_document doc = Parse(path, kWorkbookRels, zip.Read(kWorkbookRels));
  for (pugi::xml_node r : Child(doc, "Relationships").children())
    if (LocalName(r.name()) == "Relationship" && relId == r.attribute("Id").value()) {
      std::string target = r.attribute("Target").value();
      if (!target.empty() && target[0] == '/') return target.substr(1);
      // Relative to the folder of the workbook part.
      std::string base = "xl/";
      // Each "../" takes one folder off the base. "../sheets/one.xml" turns "xl/" into "" and
      // gives "sheets/one.xml", while "worksheets/a.xml" gives "xl/worksheets/a.xml". Further
      // "../" leave an empty base empty.
      while (target.rfind("../", 0) == 0) {
        target.erase(0, 3);
        const size_t slash = base.find_last_of('/', base.size() - 2);
        base = slash == std::string::npos ? std::string() : base.substr(0, slash + 1);
      }
      return base + target;
    }
  Fail(path, "the workbook names no part for sheet relationship " + relId);
}

// The archive `bytes` with the part `name` replaced by `xml`; every other entry is copied as it is stored.
std::string WithPartReplaced(const std::string& path, const std::string& bytes, const std::string& name,
                             std::string xml) {
  const auto unreadable = [&] { Fail(path, "not an Excel workbook (.xlsx) that can be read"); };
  zip_error_t error;
  zip_error_init(&error);
  // The source gets a copy of its own to free: once written to, it frees the buffer it was made on.
  void* copy = std::malloc(std::max<size_t>(bytes.size(), 1));
  // At least one byte is requested because malloc(0) may return null, which would look like a lack
  // of memory.
  if (!copy) throw std::bad_alloc();
  std::memcpy(copy, bytes.data(), bytes.size());
  zip_source_t* src = zip_source_buffer_create(copy, bytes.size(), 1, &error);
  if (!src) std::free(copy);
  zip_t* za = src ? zip_open_from_source(src, 0, &error) : nullptr;
  zip_error_fini(&error);
  if (!za) {
    // A failed zip_open_from_source leaves the source with the caller.
    if (src) zip_source_free(src);
    unreadable();
  }
  // The source outlives the archive: it receives what closing the archive writes.
  zip_source_keep(src);
  // Releases the extra reference on every way out, including the exceptions thrown below.
  const std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> keep(src, zip_source_free);
  {
    Archive zip(path, za);
    zip.Replace(name, std::move(xml));
    zip.Close();
  }
  // The size is asked for only now, since closing the archive has just changed what the source
  // holds.
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(src, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || zip_source_open(src) != 0)
    Fail(path, "the workbook cannot be written");
  std::string out(static_cast<size_t>(st.size), '\0');
  const zip_int64_t n = zip_source_read(src, out.data(), out.size());
  zip_source_close(src);
  if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) Fail(path, "the workbook cannot be written");
  return out;
}

std::string CellRef(int row, int col) {
  return XlsxColumnName(col) + std::to_string(row);
}

// The sheet part with its cells replaced.
std::string NewSheetXml(const std::string& path, const std::string& part, const std::string& old,
                        const std::vector<XlsxCell>& cells) {
  // Everything outside sheetData stays in the tree and is saved again, apart from the dimension's
  // reference.
  pugi::xml_document doc = Parse(path, part, old);
  pugi::xml_node ws = Child(doc, "worksheet");
  if (!ws) Fail(path, "the part " + part + " is not a worksheet");
  const std::string px = PrefixOf(ws.name());
  pugi::xml_node data = Child(ws, "sheetData");
  if (!data) {
    // Before everything that follows the cells in a worksheet.
    pugi::xml_node after;
    // The names stand in the order a worksheet requires, so the last one found is the one the
    // cells must follow. With only sheetViews present, sheetData goes right after it; with none of
    // them, it becomes the first child.
    for (const char* n : {"sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols"})
      if (pugi::xml_node found = Child(ws, n)) after = found;
    data = after ? ws.insert_child_after((px + "sheetData").c_str(), after)
                 : ws.prepend_child((px + "sheetData").c_str());
  }
  while (data.first_child()) data.remove_child(data.first_child());

  // Rows, and cells within a row, must ascend in the file, while callers may pass them in any
  // order. Old cells are gone by now, with their formulas and styles.
  std::vector<XlsxCell> sorted(cells);
  std::stable_sort(sorted.begin(), sorted.end(), [](const XlsxCell& a, const XlsxCell& b) {
    return a.row != b.row ? a.row < b.row : a.col < b.col;
  });
  int maxRow = 0, maxCol = 0;
  pugi::xml_node row;
  int rowNumber = 0;
  for (const XlsxCell& c : sorted) {
    if (c.row < 1 || c.col < 1) throw ERangeError("A cell of a worksheet has no row or column");
    // Row numbers are at least 1 here, so the initial 0 makes the first cell open a row. Cells for
    // AB2, A1 and A2 sort to A1, A2, AB2 and give two rows.
    if (c.row != rowNumber) {
      row = data.append_child((px + "row").c_str());
      row.append_attribute("r") = c.row;
      rowNumber = c.row;
    }
    pugi::xml_node cell = row.append_child((px + "c").c_str());
    cell.append_attribute("r") = CellRef(c.row, c.col).c_str();
    if (c.isNumber) {
      cell.append_child((px + "v").c_str()).text() = FormatShortest(c.number).c_str();
    } else {
      // Text is stored in the cell itself, so the shared strings part needs no change and a single
      // part is replaced.
      cell.append_attribute("t") = "inlineStr";
      pugi::xml_node t = cell.append_child((px + "is").c_str()).append_child((px + "t").c_str());
      // Without this, a reader may drop blanks at the ends of the text.
      t.append_attribute("xml:space") = "preserve";
      t.text() = c.text.c_str();
    }
    // The two maxima are independent: cells A5 and C1 give the dimension "A1:C5".
    maxRow = std::max(maxRow, c.row);
    maxCol = std::max(maxCol, c.col);
  }
  if (pugi::xml_node dim = Child(ws, "dimension"))
    dim.attribute("ref").set_value(maxRow > 0 ? ("A1:" + CellRef(maxRow, maxCol)).c_str() : "A1");

  std::ostringstream out;
  // Raw format adds no indentation, which could otherwise become part of the content.
  doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
  return out.str();
}

}  // namespace

// Letters are digits from 1 to 26 with no zero, hence the c - 1 in both places. For 28, 27 % 26 =
// 1 gives 'B', then 27 / 26 = 1 gives 'A': "AB". Zero or a negative number gives an empty name.
std::string XlsxColumnName(int col) {
  std::string s;
  for (int c = col; c > 0; c = (c - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (c - 1) % 26));
  return s;
}

// Compares the first eight bytes and nothing more. A file that cannot be opened or is shorter
// gives false, not an exception.
bool IsLegacyXlsFile(const std::string& path) {
  static constexpr unsigned char kCompoundDocument[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::ifstream f(path, std::ios::binary);
  char head[8] = {};
  return f.read(head, 8) && std::memcmp(head, kCompoundDocument, 8) == 0;
}

std::vector<std::string> ReadXlsxSheetNames(const std::string& path) {
  const Archive zip(path, ZIP_RDONLY);
  std::vector<std::string> names;
  for (const SheetRef& s : Sheets(path, zip)) names.push_back(s.name);
  return names;
}

namespace {

// Row and column (from 1) of a reference such as "AB12"; 0, 0 when it is none.
std::pair<int, int> ParseCellRef(std::string_view ref) {
  // "AB12" gives column 1 * 26 + 2 = 28 and row 12. The limits stop the loops before an int can
  // overflow; the characters left over then make the reference invalid, as do lower-case letters
  // or a "$".
  int col = 0, row = 0;
  size_t i = 0;
  for (; i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && col < (1 << 20); ++i)
    col = col * 26 + (ref[i] - 'A' + 1);
  for (; i < ref.size() && ref[i] >= '0' && ref[i] <= '9' && row < (1 << 24); ++i)
    row = row * 10 + (ref[i] - '0');
  if (i != ref.size() || row == 0 || col == 0) return {0, 0};
  return {row, col};
}

// The text of a string item (<si> or <is>): its <t>, or the <t> of each of its runs.
std::string ItemText(pugi::xml_node item) {
  std::string text;
  // Other children, such as phonetic hints, are passed over, so their text does not mix with the
  // cell's.
  for (pugi::xml_node n : item.children()) {
    if (LocalName(n.name()) == "t") text += n.text().get();
    if (LocalName(n.name()) == "r") text += Child(n, "t").text().get();
  }
  return text;
}

// Cells refer to these by position from 0, so an item without text still takes its place as an
// empty string. A workbook without the part simply has no shared strings.
std::vector<std::string> SharedStrings(const std::string& path, const Archive& zip) {
  std::vector<std::string> strings;
  const std::string part = "xl/sharedStrings.xml";
  if (zip.Locate(part) < 0) return strings;
  const pugi::xml_document doc = Parse(path, part, zip.Read(part));
  for (pugi::xml_node si : Child(doc, "sst").children())
    if (LocalName(si.name()) == "si") strings.push_back(ItemText(si));
  return strings;
}

}  // namespace

std::vector<XlsxCell> ReadXlsxSheetCells(const std::string& path, const std::string& sheet) {
  const Archive zip(path, ZIP_RDONLY);
  std::string relId;
  for (const SheetRef& s : Sheets(path, zip))
    if (s.name == sheet) relId = s.relId;
  // Also reached when the sheet is listed but has no relationship id.
  if (relId.empty()) Fail(path, "the workbook has no sheet named '" + sheet + "'");
  const std::string part = SheetPart(path, zip, relId);
  const pugi::xml_document doc = Parse(path, part, zip.Read(part));
  const std::vector<std::string> strings = SharedStrings(path, zip);
  std::vector<XlsxCell> cells;
  for (pugi::xml_node row : Child(Child(doc, "worksheet"), "sheetData").children()) {
    if (LocalName(row.name()) != "row") continue;
    for (pugi::xml_node c : row.children()) {
      if (LocalName(c.name()) != "c") continue;
      const auto [r, col] = ParseCellRef(c.attribute("r").value());
      if (r == 0) Fail(path, "a cell of sheet '" + sheet + "' has no reference that can be read");
      const std::string type = c.attribute("t").value();
      XlsxCell cell{r, col, false, 0, {}};
      if (type == "inlineStr") {
        cell.text = ItemText(Child(c, "is"));
      } else {
        const pugi::xml_node v = Child(c, "v");
        // A cell without a value, for example one that only carries a style, is left out of the
        // result.
        if (!v) continue;
        const std::string value = v.text().get();
        if (type == "s") {
          // With three shared strings the valid indexes are 0 to 2; anything else refuses the
          // whole workbook.
          const auto index = TryParseInt(value);
          if (!index || *index < 0 || static_cast<size_t>(*index) >= strings.size())
            Fail(path, "a cell of sheet '" + sheet + "' names no shared string");
          cell.text = strings[static_cast<size_t>(*index)];
        } else if (type == "str" || type == "b" || type == "e") {
          // Formula text, booleans and error codes are passed on as the file spells them, so a
          // boolean arrives as the text "1" or "0".
          cell.text = value;
        } else {
          // Any other type, including none, is taken as a number.
          const auto number = TryParseDouble(value);
          if (!number) Fail(path, "a numeric cell of sheet '" + sheet + "' holds no number");
          cell.isNumber = true;
          cell.number = *number;
        }
      }
      cells.push_back(std::move(cell));
    }
  }
  return cells;
}

void ReplaceXlsxSheetCells(const std::string& path, const std::string& sheet,
                           const std::vector<XlsxCell>& cells) {
  // These outlive the block, which closes the archive before the file is replaced. An unknown
  // sheet or a bad cell position throws inside it, before AtomicFile is created.
  std::string part, xml;
  {
    const Archive zip(path, ZIP_RDONLY);
    std::string relId;
    for (const SheetRef& s : Sheets(path, zip))
      if (s.name == sheet) relId = s.relId;
    if (relId.empty()) Fail(path, "the workbook has no sheet named '" + sheet + "'");
    part = SheetPart(path, zip, relId);
    xml = NewSheetXml(path, part, zip.Read(part), cells);
  }
  // The changed workbook is made in memory and written through a temporary file beside the old one, which
  // it replaces only once written whole and made durable.
  AtomicFile out(path);
  out.Write(WithPartReplaced(path, ReadWholeFile(path), part, std::move(xml)));
  out.Commit();
}

}  // namespace plat
