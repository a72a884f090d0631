/*
 * Reads a sector dictionary from its text file and keeps the one loaded dictionary that the
 * accessors work on. LoadXWDct resolves the path, has ReadXWDct fill a new object and swaps it in
 * only on success. The reader goes through the file strictly in order, first the variables of all
 * sectors and then the indicators of all sectors, so each helper must leave it at the start of the
 * next item. Helpers report bad content by raising, and ReadXWDct turns that into one message and
 * false.
 */
#include "modules/populationimpact/data/xw_dct.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/codepage.h"
#include "platform/core/errors.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

std::unique_ptr<TXwDct>& Loaded() {
  static std::unique_ptr<TXwDct> dct;
  return dct;
}

// The accessors come through here, so using them without a dictionary raises EError and never
// follows a null pointer.
TXwDct& Dct() {
  auto& dct = Loaded();
  if (!dct) throw plat::EError("No sector dictionary is loaded");
  return *dct;
}

// A whole number at the start of its line, the rest of the line skipped; outside low..high the
// dictionary is not one the module can hold.
int ReadNumberLine(plat::TextReader& f, int low, int high) {
  // The number stays 64 bits wide until it has passed the check, so a huge count cannot wrap into
  // the allowed range.
  const int64_t n = f.ReadInt();
  f.Readln();
  if (n < low || n > high) throw plat::ERangeError("Count " + std::to_string(n) + " out of range");
  return static_cast<int>(n);
}

// Stays on the current line so that several numbers can be read from it one after another. A value
// such as 256 raises; a plain cast would turn it into 0.
uint8_t ReadByte(plat::TextReader& f) {
  const int64_t n = f.ReadInt();
  if (n < 0 || n > 255) throw plat::ERangeError("Value " + std::to_string(n) + " out of range");
  return static_cast<uint8_t>(n);
}

// The L name lines of one item; the current language's line is kept (none beyond the file's languages).
std::string ReadName(plat::TextReader& f, int languages, int language) {
  std::string name;
  // Goes on after the wanted line is found, because all the language lines must be consumed before
  // the next item can be read.
  for (int i = 1; i <= languages; ++i) {
    std::string line = f.ReadLine(plat::ShortStringChars);
    if (i == language) name = std::move(line);
  }
  return name;
}

void ReadSectorBlock(plat::TextReader& f, TXwDct& dct, int s, int languages, int language) {
  Xw_TSecRec sec = dct.SecData.Data[s];
  sec.Name = ReadName(f, languages, language);
  sec.NumVars = static_cast<uint8_t>(ReadNumberLine(f, 0, XW_MaxVars));
  dct.SecData.Data[s] = sec;
  if (sec.NumVars == 0) {
    // A sector without variables still has one filler line in the file.
    f.Readln();
    return;
  }
  for (int v = 1; v <= sec.NumVars; ++v) {
    Xw_TDataDctRec var = dct.DataDct(s, v);
    var.Name = ReadName(f, languages, language);
    var.LDec = ReadByte(f);
    var.RDec = ReadByte(f);
    var.MinVal = f.ReadSingle();
    var.MaxVal = f.ReadSingle();
    var.Time = ReadByte(f);
    var.Currency = ReadByte(f);
    // Ends the line of numbers; the second Readln below skips the ignored line that follows each
    // variable.
    f.Readln();
    dct.DataDct(s, v) = var;
    f.Readln();
  }
}

void ReadIndicatorBlock(plat::TextReader& f, TXwDct& dct, int s, int languages, int language,
                        bool hasDecimals) {
  f.Readln();
  // Starts from the record the first pass stored, so the sector's name and NumVars survive when
  // the indicator count is added.
  Xw_TSecRec sec = dct.SecData.Data[s];
  sec.NumInds = static_cast<uint8_t>(ReadNumberLine(f, 0, XW_MaxInds));
  dct.SecData.Data[s] = sec;
  if (sec.NumInds == 0) {
    f.Readln();
    return;
  }
  for (int i = 1; i <= sec.NumInds; ++i) {
    Xw_TIndRec& ind = dct.IndData(s, i);
    ind.Name = ReadName(f, languages, language);
    // Older files have no such line; reading one anyway would swallow the ignored line and shift
    // every later item.
    ind.RDec = hasDecimals ? static_cast<uint8_t>(ReadNumberLine(f, 0, 255)) : 2;
    f.Readln();
  }
}

// Names arrive with "\" or "/" between folders.
std::string BaseNameOf(const std::string& path) {
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  return plat::ExtractFileName(p);
}

}  // namespace

bool ReadXWDct(TXwDct& dct, const std::string& FileName, int Language) {
  try {
    // A sector dictionary is some 20 KB; a file far larger is refused before it is read into memory.
    constexpr uintmax_t kMaxDictionaryBytes = 8u << 20;
    std::error_code ec;
    // An error here is not fatal: a missing file gets past the size check and fails when the
    // reader opens it, which leads to the same message.
    const uintmax_t size = std::filesystem::file_size(FileName, ec);
    if (!ec && size > kMaxDictionaryBytes) throw plat::EInOutError("too large to be a sector dictionary");
    plat::TextReader f(FileName);
    f.Readln();  // title
    const auto version = plat::TryParseFloat(TrimShortStr(f.ReadLine()));
    if (!version) throw plat::EConvertError("The version is not a number");
    // The small margin keeps a rounding difference in the parsed number from making 1.1 look
    // older. With the limit at 1.0999, version 1.0 has no decimals lines and 1.1 has them.
    const bool hasDecimals = !(*version < 1.1L - 0.0001L);
    f.Readln();
    f.Readln();
    const int languages = ReadNumberLine(f, 0, 255);
    f.Readln();
    f.Readln();
    // The count is limited before the loops use it as a sector index; 8 would run past the arrays.
    dct.SecData.NumSecs = static_cast<uint8_t>(ReadNumberLine(f, 0, XW_MaxSecs));
    f.Readln();
    for (int s = 1; s <= dct.SecData.NumSecs; ++s) ReadSectorBlock(f, dct, s, languages, Language);
    for (int s = 1; s <= dct.SecData.NumSecs; ++s)
      ReadIndicatorBlock(f, dct, s, languages, Language, hasDecimals);
    // Set last, so a dictionary whose reading failed has no file name.
    dct.FileName = FileName;
    return true;
  } catch (const std::exception&) {
    // dct may be partly filled at this point, so a caller must not use it after false.
    GBMessageDlg(GetStr(1098) + " " + FileName, GetStr(1360), GB_mkOk);
    return false;
  }
}

bool LoadXWDct(const std::string& FileName) {
  // Read into a new object: the menus, the editors and the data-file writer keep using the dictionary
  // loaded before until this one is known to be whole.
  auto dct = std::make_unique<TXwDct>();
  // The resolved path is what gets stored, so GetXWDctFileName answers the name as it is on disk
  // and not as it was asked for.
  if (!ReadXWDct(*dct, plat::ResolvePath(FileName), GetGBLanguage())) return false;
  Loaded() = std::move(dct);
  return true;
}

void FreeXWDct() {
  Loaded().reset();
}

bool XWDctLoaded() {
  return Loaded() != nullptr;
}

std::string GetXWDctFileName() {
  return Dct().FileName;
}

void SetXWDctFileName(const std::string& name) {
  Dct().FileName = name;
}

std::string GetXWDctBaseName() {
  // Upper case makes the result independent of how the file is written on disk: "xw/xwData.dct"
  // gives "XWDATA.DCT".
  return plat::UpperCase(BaseNameOf(Dct().FileName));
}

uint8_t GetXWNumSecs() {
  return Dct().SecData.NumSecs;
}

void SetXWNumSecs(uint8_t n) {
  // NumSecs is a plain number with no array behind it to refuse a bad value, so the limit is
  // checked here.
  plat::CheckRange(n, 0, XW_MaxSecs);
  Dct().SecData.NumSecs = n;
}

Xw_TSecRec GetXWSecRec(int sec) {
  return Dct().SecData.Data[sec];
}

void SetXWSecRec(int sec, const Xw_TSecRec& rec) {
  Dct().SecData.Data[sec] = rec;
}

Xw_TDataDctRec GetXWDataDctRec(int sec, int var) {
  return Dct().DataDct(sec, var);
}

void SetXWDataDctRec(int sec, int var, const Xw_TDataDctRec& rec) {
  Dct().DataDct(sec, var) = rec;
}

std::string GetXWIndName(int sec, int ind) {
  return Dct().IndData(sec, ind).Name;
}

void SetXWIndName(int sec, int ind, const std::string& name) {
  // Applies a length limit here as well, since names read from a file are cut too.
  Dct().IndData(sec, ind).Name = plat::CutToChars(name);
}

uint8_t GetXWIndRDec(int sec, int ind) {
  return Dct().IndData(sec, ind).RDec;
}

void SetXWIndRDec(int sec, int ind, uint8_t rdec) {
  Dct().IndData(sec, ind).RDec = rdec;
}

uint8_t FindXWSector(const std::string& name) {
  const TXwDct& dct = Dct();
  uint8_t found = 0;
  // There is no early exit, so the last match wins: equal names in sectors 1 and 3 give 3.
  for (int s = 1; s <= XW_MaxSecs; ++s)
    if (dct.SecData.Data[s].Name == name) found = static_cast<uint8_t>(s);
  return found;
}

uint8_t FindXWIndicator(const std::string& name, int sec) {
  const TXwDct& dct = Dct();
  plat::CheckRange(sec, 1, XW_MaxSecs);
  uint8_t found = 0;
  for (int i = 1; i <= XW_MaxInds; ++i)
    if (dct.IndData(sec, i).Name == name) found = static_cast<uint8_t>(i);
  return found;
}

void GetXWIndNames(int sec, std::vector<std::string>& list) {
  const TXwDct& dct = Dct();
  const Xw_TSecRec& rec = dct.SecData.Data[sec];
  // Stops at NumInds, so unused positions add no empty names; a sector the file does not define
  // adds nothing.
  for (int i = 1; i <= rec.NumInds; ++i) list.push_back(dct.IndData(sec, i).Name);
}
