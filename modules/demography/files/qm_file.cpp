#include "modules/demography/files/qm_file.h"

#include <vector>

#include "framework/language.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/files/qm_companion.h"
#include "modules/demography/files/qm_file_blocks.h"
#include "modules/demography/files/qm_file_hiv.h"
#include "modules/demography/files/qm_file_old.h"
#include "modules/demography/files/qm_file_population.h"
#include "modules/demography/files/qm_file_settings.h"
#include "platform/core/array.h"
#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

constexpr int kNoProgress = -1;

struct TagInfo {
  const char* Text;
  int Progress;  // position of the progress bar after the section is read; kNoProgress: unchanged
};

// Tag numbers 1..69 (index 0 unused).
const TagInfo kTags[QM_NumFileTags + 1] = {
    {"", kNoProgress},
    {"<General>", 5},
    {"<TFR>", 10},
    {"<Age Specific Fert Dis>", 15},
    {"<Birth Ratio>", 20},
    {"<LE>", 25},
    {"<Survival Rates>", 30},
    {"<IMR>", 35},
    {"<Migration>", 40},
    {"<Urban>", 45},
    {"<Urban2>", 45},
    {"<AIDS>", 50},
    {"<AIDS 2>", 50},
    {"<AIDS 3>", 50},
    {"<Total Population>", 55},
    {"<Total Population2>", 55},
    {"<Births>", 65},
    {"<Deaths>", 75},
    {"<Deaths2>", 75},
    {"<Deaths3>", 75},
    {"<Coale Trussel>", 80},
    {"<Source Data>", 82},
    {"<DHS>", 83},
    {"<EPP>", 84},
    {"<Prevalence Incidence>", 85},
    {"<ART>", 86},
    {"<Child Treatment Inputs>", 87},
    {"<Child Treatment Inputs 2>", 87},
    {"<Number of children needing cotrimoxazole>", 88},
    {"<Prevalence Incidence 15 Plus>", 89},
    {"<Effectiveness of treatment>", kNoProgress},  // has no reader: passed over line by line
    {"<Effectiveness of treatment 2>", 90},
    {"<HAART Per Num>", 91},
    {"<HAART Per Num 2>", 91},
    {"<Cotrim Per Num>", 92},
    {"<HAART Fail>", 93},
    {"<HAART 2nd Line 2>", 93},
    {"<QM AIDS IDs and General Data>", 94},
    {"<QM AIDS IDs and General Data 2>", 94},
    {"<PMTCT Per Num>", 95},
    {"<HIV Progression Editor Inputs>", 96},
    {"<HIV Progression Editor Inputs 2>", 96},
    {"<HIV Progression Editor Inputs 3>", 96},
    {"<HIV Progression Editor Inputs 4>", 96},
    {"<HIV Progression Editor Inputs 5>", 96},
    {"<AIDS MTCT Editor Inputs>", 97},
    {"<AIDS MTCT Editor Inputs 2>", 97},
    {"<New OKU Calculation outputs>", 98},
    {"<New OKU Calculation outputs 2>", 98},
    {"<Children PMTCT>", 99},
    {"<Transmission and efficacy assumptions>", 100},
    {"<Transmission and efficacy assumptions 2>", 100},
    {"<Transmission and efficacy assumptions 3>", 100},
    {"<Perinatal Transmission>", 100},
    {"<AIDS Age 0 Deaths>", 100},
    {"<HIV+ Pregnancy terminated abortions>", kNoProgress},
    {"<QMPCR>", kNoProgress},
    {"<Prob BF Transmission>", 100},
    {"<Prob BF Transmission2>", 100},
    {"<Median duration of breastfeeding>", 100},
    {"<Proportion of infants in need of treatment dying of AIDS in the first year of life>", 100},
    {"<HIV Distribution>", kNoProgress},
    {"<OKU Additional Data>", kNoProgress},
    {"<OKU Additional Data2>", kNoProgress},
    {"<Tarnquil Data>", kNoProgress},
    {"<Switch_eligibility>", kNoProgress},
    {"<Prevalence Adjustment>", kNoProgress},
    {"<Infant Feeding>", kNoProgress},
    {"<Eligibility Treatment for Children>", kNoProgress},
    {"<Given Mortality>", kNoProgress},
};

enum class WriteWhen { Always, AIDSActive, UseUrban, Given };

struct WriteStep {
  int Tag;
  WriteWhen When;
  std::vector<int> ProgressAfter;  // positions set after the closing line, in order
};

// The order in which the sections are written. Given mortality comes last: it is read after "<LE>" and
// "<IMR>", whose mortality it replaces.
const std::vector<WriteStep>& WriteOrder() {
  static const std::vector<WriteStep> order = {
      {1, WriteWhen::Always, {}},        {2, WriteWhen::Always, {}},      {3, WriteWhen::Always, {5}},
      {4, WriteWhen::Always, {}},        {5, WriteWhen::Always, {13}},    {7, WriteWhen::Always, {20}},
      {8, WriteWhen::Always, {28}},      {13, WriteWhen::AIDSActive, {}}, {61, WriteWhen::Always, {35}},
      {15, WriteWhen::Always, {}},       {10, WriteWhen::UseUrban, {}},   {16, WriteWhen::Always, {47}},
      {19, WriteWhen::Always, {51, 95}}, {20, WriteWhen::Always, {}},     {21, WriteWhen::Always, {}},
      {22, WriteWhen::Always, {}},       {23, WriteWhen::Always, {}},     {24, WriteWhen::Always, {}},
      {25, WriteWhen::Always, {}},       {27, WriteWhen::Always, {}},     {28, WriteWhen::Always, {}},
      {29, WriteWhen::Always, {}},       {31, WriteWhen::Always, {}},     {33, WriteWhen::Always, {}},
      {34, WriteWhen::Always, {}},       {39, WriteWhen::Always, {}},     {36, WriteWhen::Always, {}},
      {38, WriteWhen::Always, {}},       {44, WriteWhen::Always, {}},     {55, WriteWhen::Always, {}},
      {56, WriteWhen::Always, {}},       {46, WriteWhen::Always, {}},     {48, WriteWhen::Always, {}},
      {63, WriteWhen::Always, {}},       {65, WriteWhen::Always, {}},     {66, WriteWhen::Always, {}},
      {49, WriteWhen::Always, {}},       {52, WriteWhen::Always, {}},     {58, WriteWhen::Always, {}},
      {59, WriteWhen::Always, {}},       {60, WriteWhen::Always, {}},     {53, WriteWhen::Always, {}},
      {67, WriteWhen::Always, {}},       {68, WriteWhen::Always, {}},     {64, WriteWhen::Always, {100}},
      {69, WriteWhen::Given, {}},
  };
  return order;
}

TQMSectionTable& SectionTable() {
  static TQMSectionTable table = [] {
    TQMSectionTable t{};
    AddQMSettingsSections(t);
    AddQMPopulationSections(t);
    // The HIV/AIDS programme sections (epidemic, treatment, progression, mother-to-child transmission,
    // stored results).
    AddQMHIVSections(t);
    return t;
  }();
  return table;
}

QMUntaggedFileReader& UntaggedReader() {
  // The older untagged layout has its own reader (qm_file_old.h), installed from the start so that the
  // first file opened may already be of that layout.
  static QMUntaggedFileReader reader = ReadQMUntaggedFile;
  return reader;
}

// Pascal's Trim: blanks and control characters off both ends.
std::string_view TrimBlanks(std::string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

std::string ClosingTag(int n) {
  std::string_view text = kTags[n].Text;
  return "</" + std::string(text.substr(1, text.size() - 2)) + ">";
}

// Reads the file to its end, line by line: false when its last line has no line end.
// Every line of the file ends with its line end and its last line that is not blank is the closing line:
// a file cut at any line or inside one lacks one or the other.
bool EndsWhole(plat::TextReader& file) {
  std::string line, last;
  while (!file.Eof()) {
    if (!ReadWholeLine(file, line)) return false;
    if (!TrimBlanks(line).empty()) last = line;
  }
  return TrimBlanks(last) == "</Nirvole>";
}

bool WriteStepApplies(WriteWhen when, int p) {
  switch (when) {
    case WriteWhen::AIDSActive:
      return QMAIDSModuleActive();
    case WriteWhen::UseUrban:
      return GetQMUseUrban(p);
    case WriteWhen::Given:
      return GetQMMortalityGiven(p);
    case WriteWhen::Always:
      break;
  }
  return true;
}

}  // namespace

TQMFileWrite::TQMFileWrite() = default;
TQMFileWrite::~TQMFileWrite() = default;

TQMSectionHandler RegisterQMSection(int n, TQMSectionHandler handler) {
  plat::CheckRange(n, 1, QM_NumFileTags);
  TQMSectionHandler previous = SectionTable()[n];
  SectionTable()[n] = handler;
  return previous;
}

TQMSectionHandler GetQMSection(int n) {
  plat::CheckRange(n, 1, QM_NumFileTags);
  return SectionTable()[n];
}

std::string GetQMFileTag(int n) {
  if (n < 1 || n > QM_NumFileTags) return {};
  return kTags[n].Text;
}

bool FindQMFileTag(std::string_view line, int& n) {
  if (line.size() < 2 || line[0] != '<' || line[1] == '/') return false;
  std::string_view trimmed = TrimBlanks(line);
  for (int i = 1; i <= QM_NumFileTags; ++i) {
    if (trimmed == TrimBlanks(kTags[i].Text)) {
      n = i;
      return true;
    }
  }
  return false;
}

// ------------------------------------------------------------------------------------------------ writing

bool WriteQMDataFile(plat::TextWriter& file, const std::string& fileName, int p) {
  GB_TStatusScope status(GetStr(143));
  WriteQMTaggedFile(fileName, file, p);
  return true;
}

void WriteQMTaggedFile(const std::string& fileName, plat::TextWriter& file, int p) {
  TQMFileWrite write;
  write.p = p;
  write.file = &file;
  write.fileName = fileName;

  file.Writeln("<Nirvole>");
  for (const WriteStep& step : WriteOrder()) {
    QMSectionWriter writer = SectionTable()[step.Tag].Write;
    if (!writer || !WriteStepApplies(step.When, p)) continue;
    file.Writeln(kTags[step.Tag].Text);
    writer(write);
    file.Writeln(ClosingTag(step.Tag));
    if (step.Tag == QM_TagCoaleTrussel) {
      // The companion goes into a temporary file now and is put in place together with the data file.
      write.companion = std::make_unique<plat::AtomicFile>(QMPopFileName(fileName));
      write.companion->Write(QMPopFileBytes(p));
    }
    for (int position : step.ProgressAfter) SetStatusBarProgress(position);
  }
  file.Writeln("</Nirvole>");
  ReplaceQMFilePair(file, write.companion.get());
  SetStatusBarProgress(0);
}

void ReplaceQMFilePair(plat::TextWriter& file, plat::AtomicFile* companion) {
  // Two renames cannot happen at once, and a data file whose results are marked valid must never meet the
  // companion of another save. So both new files are written out and made durable first (a full disk or
  // an I/O error stops the save here, with nothing on disk changed); then the old companion is removed,
  // the data file put in place and the new companion after it, each step durable before the next. A
  // failure or a crash on the way leaves the old pair, the new pair, or a data file without a companion,
  // which opens with its results marked as not calculated.
  file.Prepare();
  if (companion) {
    companion->Prepare();
    plat::RemoveFileDurably(companion->TargetPath());
  }
  CloseTextFileIfOpen(file);
  if (companion) companion->Commit();
}

// ------------------------------------------------------------------------------------------------ reading

uint8_t ReadQMDataFile(plat::TextReader& file, const std::string& fileName, int p) {
  GB_TStatusScope status(GetStr(142));
  // The value for files that do not hold the prevalence-adjustment section.
  SetQMEPPPrevAdj(p, true);
  return ReadQMFileBody(file, fileName, p);
}

uint8_t ReadQMFileBody(plat::TextReader& file, const std::string& fileName, int p) {
  std::string line = QMReadLine(file);
  if (line.empty() || line[0] != '<') {
    QMUntaggedFileReader untagged = UntaggedReader();
    if (!untagged) return QM_ReadRefused;
    // The older layout is read from the start of the file again.
    file.Rewind();
    return untagged(file, fileName, p);
  }
  // Every line the writer writes ends with its line end (CR LF), and the last is "</Nirvole>": a file that
  // ends before it, inside a line, or between the CR and the LF of its last line end, was cut there, and is
  // refused before anything of it is taken (half a number for a value, or a life table's name it would say
  // it cannot find). (A text read from memory under a name no file has is judged by its lines alone.)
  file.Rewind();
  if (!EndsWhole(file)) return QM_ReadCutShort;
  if (plat::FileExists(plat::ResolvePath(fileName)) && !FileEndsWithLineEnd(fileName)) return QM_ReadCutShort;
  file.Rewind();
  line = QMReadLine(file);

  TQMFileRead read;
  read.p = p;
  read.file = &file;
  read.fileName = fileName;
  // The first line was read already; it is looked at as the loop would have.
  std::string lastFrameLine = line;
  for (;;) {
    int n = 0;
    if (FindQMFileTag(line, n)) ReadQMFileSection(read, line, n);
    if (read.code != QM_ReadOK) break;
    if (read.returnedLine) {
      line = std::move(*read.returnedLine);
      read.returnedLine.reset();
    } else {
      if (file.Eof()) break;
      line = QMReadLine(file);
    }
    if (!TrimBlanks(line).empty()) lastFrameLine = line;
  }
  if (read.code != QM_ReadOK) return read.code;
  // A file without its general section, or one that stops before its closing line, is not read as if it
  // were whole: what is missing would read as zeros.
  if (TrimBlanks(lastFrameLine) != "</Nirvole>") return QM_ReadCutShort;
  if (!read.generalRead) return QM_ReadRefused;
  // Calculated again when results are asked for, rather than read by other modules as zeros.
  if (read.resultsIncomplete) SetQMProjectionValid(p, false);
  return QM_ReadOK;
}

void ReadQMFileSection(TQMFileRead& read, const std::string& line, int n) {
  plat::CheckRange(n, 1, QM_NumFileTags);
  // Every section depends on the years and options of "<General>": it must come first.
  if (n != QM_TagGeneral && !read.generalRead) {
    read.code = QM_ReadRefused;
    return;
  }
  QMSectionReader reader = SectionTable()[n].Read;
  if (!reader) return;  // passed over line by line by the frame
  reader(read);
  if (read.code != QM_ReadOK) return;
  // Every section is followed at least by its closing line and "</Nirvole>": a section that ran into the
  // end of the file was cut short, and its values would have read as zeros.
  if (read.file->Eof()) {
    read.code = QM_ReadCutShort;
    return;
  }
  if (kTags[n].Progress != kNoProgress) SetStatusBarProgress(kTags[n].Progress);
}

QMUntaggedFileReader SetQMUntaggedFileReader(QMUntaggedFileReader reader) {
  QMUntaggedFileReader previous = UntaggedReader();
  UntaggedReader() = reader;
  return previous;
}
