// Writes the seed corpora of the fuzz targets: small valid files written by the program's own writers (a
// saved demography data file and its companion, a projection file, the settings file, a tagged CSV file
// and its tag index, family-planning, AIDS-impact and PMTCT data files), one folder per target below the
// folder given on the command line. The test fixtures of the untagged demography layout are seeds too;
// fuzz/README.md passes their folder beside these.
//
//   halvorin_fuzz_seeds <folder>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "framework/projection_file.h"
#include "framework/settings.h"
#include "framework/tagged_csv.h"
#include "fuzz/fuzz_interventions.h"
#include "fuzz/fuzz_modules.h"
#include "fuzz/fuzz_support.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/file/zr_file.h"
#include "modules/aidsimpact/pmtct/data/mt_data.h"
#include "modules/aidsimpact/pmtct/file/mt_file.h"
#include "modules/childsurvival/engine/cs_defaults.h"
#include "modules/childsurvival/files/cs_file.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/files/qm_companion.h"
#include "modules/demography/files/qm_file.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/familyplanning/file/vk_file.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/interventionlist/iv_file.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/hivvaccine/file/hv_file.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/file/xw_file.h"
#include "platform/core/ini_file.h"
#include "platform/core/text_file.h"
#include "testsupport/test_env.h"
#include "testsupport/zip_fixtures.h"
#include "tools/aggregate/ag_aggregate.h"
#include "tools/extract/ex_data.h"
#include "tools/scenario/sg_data.h"
#include "tools/uncertainty/ua_aggregate.h"
#include "tools/uncertainty/ua_curvefit.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_file.h"

namespace fs = std::filesystem;

namespace {

std::string out;

void Put(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(out + target);
  std::ofstream f(out + target + "/" + name, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Bytes(const std::string& path) {
  return testsupport::ReadFileBytes(path);
}

// A demography data file of the given years (and its companion) saved from projection 1 with some values
// that are not defaults, answering the data file's bytes.
std::string SavedQM(int first, int final, bool aids, bool urban, std::string* companion) {
  fuzz::FreshDemographySlot();
  SetQMYears(1, first, final, fuzz::Environment::Get().DocumentsDir() + "Seed.QM");
  SetGBModRec(1, 4, {aids ? 1 : 2, ""});
  SetQMUseUrban(1, urban);
  SetQMUrbanMethod(1, urban ? "Percent" : "");
  const int n = GetQMFinalIndex(1);
  for (int t = 1; t <= n; ++t) {
    SetQMTFR(1, t, 2.5 + t / 10.0);
    SetQMAdultPrevalence(1, t, 0.5 * t);
    for (int sex = 0; sex <= 2; ++sex) SetQMPop(1, t, 0, sex, 5, 1000.0 * t + sex);
  }
  SetQMEdAdSource(1, {"Source one", "Source two"});
  SetQMNumOfEPPEpidemics(1, aids ? 2 : 0);
  const std::string path = fuzz::Environment::Get().DocumentsDir() + "Seed.QM";
  plat::TextWriter f(path);
  WriteQMDataFile(f, path, 1);
  if (companion) *companion = Bytes(QMPopFileName(path));
  SetGBModRec(1, 4, {1, ""});
  return Bytes(path);
}

// One small seed per section of a saved tagged file: its frame, its head (the file up to the end of
// `headEnd`: the sections every other one needs) and that section only. Small inputs run many times faster
// than whole files, and every section reader is reached from the start. Tags firstTag..lastTag are tried.
void SectionSeeds(const std::string& target, const std::string& ext, const std::string& saved,
                  const std::string& headEnd, const std::string& frameClose, int firstTag, int lastTag,
                  const std::function<std::string(int)>& tag) {
  const std::string head = saved.substr(0, saved.find(headEnd) + headEnd.size());
  Put(target, "head" + ext, head + frameClose);
  for (int n = firstTag; n <= lastTag; ++n) {
    const std::string open = tag(n) + "\r\n";
    const std::string close = "</" + tag(n).substr(1);
    const size_t from = saved.find(open, head.size());
    const size_t to = saved.find(close, from);
    if (from == std::string::npos || to == std::string::npos) continue;
    const std::string section = saved.substr(from, to + close.size() + 2 - from);
    Put(target, "section_" + std::to_string(n) + ext, head + section + frameClose);
  }
}

// The words of the demography data file for libFuzzer's -dict: every tag, the frame and the option lines.
void QMDictionary() {
  std::string dict;
  auto add = [&](const std::string& word) {
    dict += "\"";
    for (char c : word) {
      if (c == '"' || c == '\\') {
        dict += '\\';
        dict += c;
      } else if (static_cast<unsigned char>(c) < ' ') {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned>(c));
        dict += hex;
      } else {
        dict += c;
      }
    }
    dict += "\"\n";
  };
  for (int n = 1; n <= QM_NumFileTags; ++n) {
    add(GetQMFileTag(n));
    add("</" + GetQMFileTag(n).substr(1));
  }
  for (const char* word :
       {"<Nirvole>", "</Nirvole>", "Version", "single year", "five year", "TRUE", "FALSE",
        "Use urban/rural projection", "Use First Year Single Age Inputs", "URGD", "Percent", "\r\n"})
    add(word);
  fs::create_directories(out);
  std::ofstream(out + "fuzz_qm_file.dict") << dict;
}

void DemographySeeds() {
  fuzz::SetUpDemography();
  std::string companion;
  const std::string small = SavedQM(2000, 2002, true, false, &companion);
  Put("fuzz_qm_file", "single_year_aids.QM", small);
  SectionSeeds("fuzz_qm_file", ".QM", SavedQM(2000, 2000, true, true, nullptr), "</General>\r\n",
               "</Nirvole>\r\n", 2, QM_NumFileTags, GetQMFileTag);
  QMDictionary();
  Put("fuzz_qm_file", "single_year_urban.QM", SavedQM(2000, 2001, false, true, nullptr));
  Put("fuzz_qm_file", "five_year.QM", SavedQM(1900, 2005, false, false, nullptr));
  Put("fuzz_qm_pop_file", "three_years.QMP", std::string(1, '\x03') + companion);
  Put("fuzz_qm_pop_file", "one_year_short.QMP", std::string(1, '\x01') + companion.substr(0, 100));
  Put("fuzz_text_reader", "qm.txt", "\x1B" + small);

  // The epidemic estimation package's output: a header, the national record on line 5, then one record
  // for each sub-epidemic every 19 lines (the program has no writer for it).
  std::string epp = "EPP output\r\nCountry,Sample\r\n\r\nYear,Population\r\nNational,1234567\r\n";
  for (int e = 1; e <= 2; ++e) {
    for (int i = 0; i < 17 + (e > 1); ++i) epp += "line," + std::to_string(i) + ",0.5\r\n";
    epp += "Epidemic " + std::to_string(e) + "," + std::to_string(100000 * e) + "\r\n";
  }
  Put("fuzz_epp_base_yr_pop", "two_epidemics.csv", epp);
  FreeAllQMData();
}

void FrameworkSeeds() {
  fuzz::Environment& env = fuzz::Environment::Get();
  // A projection with the demography, AIDS-impact and family planning modules.
  SetGBFinalProj(1);
  SetGBPrjFile(1, {env.DocumentsDir() + "Seed.PJN", "Seed projection"});
  SetGBModRec(1, 1, {1, env.DocumentsDir() + "Seed.QM"});
  SetGBModRec(1, 2, {1, env.DocumentsDir() + "Seed.FP"});
  SetGBModRec(1, 4, {1, env.DocumentsDir() + "Seed.AIM"});
  WriteProjectionFile(1);
  const std::string pjn = Bytes(env.DocumentsDir() + "Seed.PJN");
  Put("fuzz_projection_file", "three_modules.PJN", pjn);
  Put("fuzz_projection_file", "version1.PJN", "Projection File Version 1.0\r\nOld title\r\n1 Old.QM\r\n");
  Put("fuzz_text_reader", "pjn.txt", "\x93" + pjn);
  SetGBFinalProj(0);

  // The settings file as the settings object writes it, and one changed through IniFile.
  FreeGBVariables();
  const std::string ini = Bytes(GetGBIniFileName());
  CreateGBVariables();
  Put("fuzz_ini_file", "halvorin.INI", ini);
  const std::string other = env.DocumentsDir() + "Seed.INI";
  {
    plat::IniFile f(other);
    f.WriteString("Options", "Language", "1");
    f.WriteInteger("Options", "Hex", 0x7f);
    f.WriteFloat("Numbers", "Half", 0.5);
    f.WriteBool("Numbers", "On", true);
    f.UpdateFile();
  }
  Put("fuzz_ini_file", "written.INI",
      "; comment\r\n" + Bytes(other) + "[Empty]\r\n\r\n[options]\r\nlanguage = 2\r\n");

  // A tagged CSV file and its tag index.
  const std::string index = "1,<Fuzz header>\r\n2,<Block A>\r\n3,<Block B>\r\n4,<Not a block>\r\n";
  fuzz::WriteProgramFile("TagIndex/FuzzTagIdx.csv", index);
  Put("fuzz_tag_index", "FuzzTagIdx.csv", index);
  TTaggedFileLayout layout;
  layout.TagIndexFile = "FuzzTagIdx.csv";
  layout.FileTitle = "Fuzz data file";
  layout.ColCount = 8;
  layout.BlockTagCount = 3;
  TTaggedHeader header;
  header.FirstYear = 2000;
  header.FinalYear = 2004;
  header.NumYears = 5;
  header.ProjectionValid = true;
  const std::string csv = env.DocumentsDir() + "Seed.csv";
  WriteTaggedDataFile(csv, layout, header, [](TTaggedWriter& w) {
    for (int tag : {2, 3}) {
      w.BeginBlock(tag);
      for (int row = 0; row < 2; ++row, ++w.Row) {
        w.Grid.SetCell(w.Row, 1, "Row, \"" + std::to_string(row) + "\"");
        for (int t = 0; t < 5; ++t) w.Grid.SetReal(w.Row, 3 + t, tag * 10 + row + t / 10.0);
      }
      w.EndBlock();
    }
  });
  Put("fuzz_tagged_csv", "two_blocks.csv", Bytes(csv));
  Put("fuzz_tag_index", "data_file.csv", Bytes(csv));
}

// A saved intervention list and a saved child-survival file of a model country (the program's writers).
void InterventionSeeds() {
  fuzz::SetUpInterventionTables();
  const std::string docs = fuzz::Environment::Get().DocumentsDir();
  for (int k : {1, 31, 54}) SetIVActive(1, k, true);
  WriteIVDataFile(1, docs + "Seed.IV");
  Put("fuzz_iv_file", "three_active.IV", Bytes(docs + "Seed.IV"));
  CreateCSData(1, 2000, 2004, docs + "Seed.CS");
  LoadCSCountryData(1, 2001);
  WriteCSDataFile(1, docs + "Seed.CS");
  const std::string cs = Bytes(docs + "Seed.CS");
  Put("fuzz_cs_file", "model_country_five_years.CS", cs);
  SectionSeeds("fuzz_cs_file", ".CS", cs, "</General Numbers 2>\r\n", "</Child Survival>\r\n", 4,
               CS_NumWrittenTags, GetCSFileTag);
  FreeAllCSData();
  FreeAllIVData();
}

// Family-planning data files saved from projection 1: all ages with one source, and by age group with two
// sources and source notes. Methods come with a source, as the configuration gives them.
void FamilyPlanningSeeds() {
  const std::string path = fuzz::Environment::Get().DocumentsDir() + "Seed.VK4";
  CreateVKData(1, 2000, 2004, path);
  TVKData& d = VKData(1);
  d.Methods[1] = d.Methods[7] = 1;
  d.num_of_sources = 1;
  d.Sources[1] = "Public";
  for (int y = 1; y <= 5; ++y) d.MethodMix(0, 7, 0, y) = 60.5f + y;
  WriteVKDataFile(1, path);
  Put("fuzz_vk_file", "all_ages.VK4", Bytes(path));
  d.AgeGroupOption = 2;
  d.num_of_sources = 2;
  d.Sources[1] = "Public";
  d.Sources[2] = "Private";
  d.EdVKSource = {"Survey", "Plan"};
  d.ProjectionValid = true;
  WriteVKDataFile(1, path);
  Put("fuzz_vk_file", "by_age.VK4", Bytes(path));
  FreeVKData(1);
}

// A saved HIV-vaccine data file of three years with a note.
void HIVVaccineSeeds() {
  const std::string path = fuzz::Environment::Get().DocumentsDir() + "Seed.HV";
  CreateHVData(1, 2000, 2002, path);
  HVData(1).EdHVSource = {"A note"};
  WriteHVDataFile(1, path);
  Put("fuzz_hv_file", "three_years.HV", Bytes(path));
  FreeAllHVData();
}

// A saved population-impact data file and the shipped sector dictionaries.
void PopulationImpactSeeds() {
  fuzz::SetUpPopulationImpact();
  CreateXWData(1, 2000, 2002, "");
  SetXWVarData(1, 1, 1, 1, 12.5f);
  SetXWVarData(1, 1, 1, 2, -100);
  SetXWVarData(1, 1, 2, 1, 7);
  SetXWSource(1, 1, {"A note", ""});
  const std::string path = fuzz::Environment::Get().DocumentsDir() + "Seed.XWD";
  WriteXWDataFile(1, path);
  Put("fuzz_xw_file", "three_years.XWD", Bytes(path));
  FreeAllXWData();
  for (const char* name : {"XWDATA.DCT", "XWEGYPT.DCT"})
    Put("fuzz_xw_dct", name, Bytes(std::string(HALVORIN_SOURCE_DIR) + "/data/XW/" + name));
}

// AIDS-impact data files saved from projection 1: three years with every item, and one year cut after its
// yearly series (a file may end after any complete item).
void AIDSImpactSeeds() {
  InitZRDataSlots();
  const std::string path = fuzz::Environment::Get().DocumentsDir() + "Seed.OKU";
  for (int final : {2002, 2000}) {
    CreateZRData(1, 2000, final, path);
    TZrData& d = ZRData(1);
    for (int y = 1; y <= d.FinalIndex; ++y) {
      d.MOHbudget[y] = 1000.5f * y;
      d.AIDSorphans(2, y) = 12.25f + y;
      d.TotalOrphans(1, 2, y) = 7.5f * y;
      d.AllAIDSNewOrph(y, 6) = 3.0f + y;
      d.AgeLastBDay(y, 1, 17) = 0.125f * y;
      d.NewOrphans(9, 4, y) = 40.0f + y;
      d.FirstLineARTDrugs[y] = 350.0f;
    }
    d.DualOrphans[1] = 0.5f;
    d.OrphansRegionalPattern = 2;
    d.PercPopUndernourished = 21.5;
    d.ProjectionValid = true;
    d.EdIMSource = {"A note", ""};
    WriteZRDataFile(1, path);
    const std::string bytes = Bytes(path);
    if (final == 2002)
      Put("fuzz_zr_file", "three_years.OKU", bytes);
    else
      Put("fuzz_zr_file", "one_year_series_only.OKU", bytes.substr(0, bytes.find("Projection Valid\r\n")));
  }
  FreeAllZRData();
}

// PMTCT data files saved from projection 1 inside shared years 1950-2050: three years from 2000 with every
// value set, notes and an own option name, and the first shared year alone.
void PMTCTSeeds() {
  fuzz::SetUpPMTCT();
  const std::string path = fuzz::Environment::Get().DocumentsDir() + "Seed.MT";
  CreateMTData(1, 2000, 2002, path);
  TMTData& d = MTData(1);
  for (int t = 51; t <= 53; ++t) {
    for (int v = 1; v <= MT_NumInputs; ++v) d.STDInputVar(v, t) = v + t / 100.0f;
    for (int k = 1; k <= MT_NumResults; ++k) d.CalcVar(k, t) = 1000.0f * k + t;
  }
  d.TransProb(3, 2, 1) = 0.25f;
  d.TypeOfTreatment = 3;
  d.ProjectionValid = true;
  d.EdMTSource = {"Survey", "Plan"};
  d.TreatmentOptions[47] = "Own regimen";
  WriteMTDataFile(1, path);
  Put("fuzz_mt_file", "three_years.MT", Bytes(path));
  CreateMTData(1, 1950, 1950, path);
  WriteMTDataFile(1, path);
  Put("fuzz_mt_file", "one_year.MT", Bytes(path));
  FreeAllMTData();
  SetGBFirstYear(0);
  SetGBFinalYear(0);
}

// The epidemic package's transfer files, as the editor's import tests hold them.
void TransferFileSeeds() {
  Put("fuzz_krb_file", "incidence.KRB",
      "EPP 4.0\r\nModel country\r\nAdults 15-49\r\nBase yr 1985 rest\r\n1985,1.5,0.30\r\n1986,1.6,0.12346\r\n"
      "1987,1.7,0.40\r\n=====\r\n1985,0.5,10\r\n1986,-1,20\r\n1987,0.5,30\r\na\r\nb\r\nc\r\n"
      "1985,85,100,10\r\n1986,86,200,20\r\n1987,87,300,30\r\nx\r\ny\r\nPop 9999 rest\r\n"
      "C:\\Urban:xx\r\nPop 400 people\r\nIDU mort 1.2\r\n1985,0.02\r\n1986,0.03\r\n1987,0.04\r\n=====\r\n"
      "1985,1,5\r\n1986,1,6\r\n1987,1,7\r\n");
  Put("fuzz_krb_file", "prevalence2.KRB",
      "EPP 2.0\r\nModel country\r\nBase yr 1985 (national)\r\n1985 0.01\r\n=====\r\n1985 2.0, 5\r\n"
      "=====\r\npassed over\r\nPop: 12345 people\r\n1985 0.02\r\n=====\r\n1985 2.0, 10\r\n1986 2.5, ?\r\n"
      "=====\r\nC:\\North:sub\r\nPop: 500 people\r\nIDU mort 0.8\r\n1985 0.03\r\n=====\r\n1984 -1, 99\r\n"
      "1985 2.0, 20\r\n");
}

// Workbooks: the prevalence workbook of the import tests (.xls) and a small .xlsx with its sheet.
void WorkbookSeeds() {
  Put("fuzz_xls_rows", "halvorin_data.xls",
      Bytes(std::string(HALVORIN_SOURCE_DIR) + "/modules/demography/sheets/tests/data/halvorin_data.xls"));
  const std::string ns = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string path = fuzz::Environment::Get().DocumentsDir() + "Seed.xlsx";
  testsupport::WriteRawZip(
      path,
      {{"xl/workbook.xml",
        "<workbook xmlns=\"" + ns +
            "\" xmlns:r=\"r\"><sheets><sheet name=\"Halvorin data\" r:id=\"rId1\"/></sheets></workbook>"},
       {"xl/_rels/workbook.xml.rels",
        "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
       {"xl/worksheets/sheet1.xml",
        "<worksheet xmlns=\"" + ns +
            "\"><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>2.5</v></c></row>"
            "<row r=\"3\"><c r=\"A3\" "
            "t=\"inlineStr\"><is><t>Country</t></is></c></row></sheetData></worksheet>"},
       {"xl/sharedStrings.xml", "<sst xmlns=\"" + ns + "\"><si><t>Prevalence</t></si></sst>"}});
  Put("fuzz_xlsx_rows", "sheet.xlsx", Bytes(path));
}

// A projection archive: a projection file, a data file in a subfolder and an empty folder entry.
void ArchiveSeeds() {
  const std::string path = fuzz::Environment::Get().DocumentsDir() + "Seed.zip";
  testsupport::WriteRawZip(path, {{"P.PJN", "Projection File Version 2.0\r\nVersion 3.56\r\nP\r\n1 P.QM\r\n"},
                                  {"P.QM", "<Nirvole>\r\n</Nirvole>\r\n", false, true},
                                  {"sub/", ""},
                                  {"sub/note.txt", "a note"}});
  Put("fuzz_zip_extract", "projection.zip", Bytes(path));
}

// The data files of safe motherhood, allocation and the health-system modules (the core's too), each saved by
// its module (code 7) from projection 1 of a new projection with all of them: intervention costing saves its
// data file and its ingredient file.
void ModuleFileSeeds() {
  fuzz::SetUpProjection({GB_ModSafeMotherhood, GB_ModAllocation, GB_ModHumanResources, GB_ModBottleneck,
                         GB_ModInterventionCosting, GB_ModInfrastructure, GB_ModFiscalSpace,
                         GB_ModProgramCosting});
  const std::string docs = fuzz::Environment::Get().DocumentsDir();
  const struct {
    int module;
    const char* target;
    const char* ext;
  } files[] = {
      {GB_ModSafeMotherhood, "fuzz_sm_file", ".SM"},      {GB_ModAllocation, "fuzz_jy_file", ".JY"},
      {GB_ModHumanResources, "fuzz_hr_file", ".HR"},      {GB_ModBottleneck, "fuzz_ba_file", ".BA"},
      {GB_ModInterventionCosting, "fuzz_ic_file", ".IC"}, {GB_ModInfrastructure, "fuzz_is_file", ".IS"},
      {GB_ModFiscalSpace, "fuzz_fs_file", ".FS"},         {GB_ModProgramCosting, "fuzz_pc_file", ".PC"},
      {GB_ModHealthSystemCore, "fuzz_oq_file", ".OQ"}};
  for (const auto& f : files) {
    const std::string path = docs + "Seed" + f.ext;
    if (fuzz::SendToModule(f.module, mcWriteFile, path) != 0) {
      std::fprintf(stderr, "module %d could not save its seed\n", f.module);
      std::exit(1);
    }
    Put(f.target, std::string("new_projection") + f.ext, Bytes(path));
  }
  Put("fuzz_ici_file", "new_projection.ICI", Bytes(docs + "Seed.ICI"));

  // A core whose lists are the planner's: three regions, the third numbered 4 as the list editor leaves it
  // after a deletion, with their shares, and four staff types of their own.
  SetOQNumRegions(1, 3);
  const double shares[] = {50, 30, 20}, finalShares[] = {50.5, 29.75, 19.75};
  for (int r = 1; r <= 3; ++r) {
    SetOQRegionID(1, r, static_cast<uint8_t>(r == 3 ? 4 : r));
    SetOQRegionName(1, r, std::string("Region ") + static_cast<char>('A' + r - 1));
    SetOQRegionPopPerc(1, r, 1, shares[r - 1]);
    SetOQRegionPopPerc(1, r, 2, finalShares[r - 1]);
    SetOQNumDistricts(1, r, r + 1);
  }
  SetOQUsingDefMedStaffTypes(1, false);
  for (int n = 5; n <= 12; ++n) ClearOQMedStaffRec(1, n);
  SetOQNumMedStaffTypes(1, 4);
  SetOQAnalysisByCountry(1, false);
  const std::string configured = docs + "Configured.OQ";
  if (fuzz::SendToModule(GB_ModHealthSystemCore, mcWriteFile, configured) != 0) {
    std::fprintf(stderr, "the core could not save its configured seed\n");
    std::exit(1);
  }
  Put("fuzz_oq_file", "configured.OQ", Bytes(configured));
}

// The tools' files as their writers save them: a scenario of three projections, an extract list of two
// projections and two indicators, an uncertainty analysis of three iterations (its ".UA"; the target writes
// the ".UAC" beside it), an aggregate list of two analyses, an aggregate tool's list of two projections and a
// curve file of 1000 curves over 2000-2002.
void ToolSeeds() {
  const std::string docs = fuzz::Environment::Get().DocumentsDir();
  InitSGData();
  SetSGScenarioName("Scale-up");
  SetSGCSVFileName("scale-up.csv");
  SetSGBaseYear(2010);
  SetSGTargetYear(2015);
  for (const char* name : {"A.PJN", "B.PJN", "C.PJN"}) InsertSGPrjName(GetSGNumPrj(), name);
  SetSGNumPrj(3);
  SetSGPMTCTValue(2, 80.5);
  SetSGPMTCTActive(4, true);
  SetSGAdultARTValue(1, 65);
  SetSGChildTreatActive(2, false);
  WriteSGDataFile(docs + "Seed.SG");
  Put("fuzz_sg_file", "three_projections.SG", Bytes(docs + "Seed.SG"));
  FreeSGData();

  CreateEXData("");
  InsertEXPrjName(0, "A.PJN");
  InsertEXPrjName(1, "B.PJN");
  SetEXNumPrj(2);
  SetEXTranspose(true);
  GB_TByteSet methods;
  methods.Include(1);
  methods.Include(3);
  GetEXSelIndList()->Add(std::make_unique<TIndObject>(0, GB_ModDemography, 1, 8, "TFR"));
  GetEXSelIndList()->Add(std::make_unique<TIndObject>(1, GB_ModFamilyPlanning, 2, 4, "Users", methods));
  WriteEXDataFile(docs + "Seed.EX");
  Put("fuzz_ex_file", "two_indicators.EX", Bytes(docs + "Seed.EX"));
  FreeEXData();

  InitUAIndicatorTable();
  fuzz::FillUAData();
  WriteUADataFile(1, docs + "Seed.UA");
  Put("fuzz_ua_file", "three_iterations.UA", Bytes(docs + "Seed.UA"));
  FreeAllUAData();

  WriteAUAFile(docs + "Seed.AUA", {docs + "North.UA", docs + "South.UA"});
  Put("fuzz_aua_file", "two_regions.AUA", Bytes(docs + "Seed.AUA"));

  WriteAgListFile(docs + "Seed.LST", {docs + "North.PJN", docs + "South.PJN"});
  Put("fuzz_lst_file", "two_projections.LST", Bytes(docs + "Seed.LST"));

  TUACurveFit fit(2000, 3);
  for (int j = 1; j <= UACurveCount; ++j)
    for (int k = 1; k <= 3; ++k) fit.LFCurves(j, k) = static_cast<float>(0.001 * j + 0.01 * k);
  fit.WriteCurveFile(docs + "Seed.HQN");
  Put("fuzz_hqn_file", "thousand_curves.HQN", Bytes(docs + "Seed.HQN"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
    return 2;
  }
  out = fs::absolute(argv[1]).string() + "/";
  DemographySeeds();
  FrameworkSeeds();
  InterventionSeeds();
  FamilyPlanningSeeds();
  HIVVaccineSeeds();
  PopulationImpactSeeds();
  AIDSImpactSeeds();
  PMTCTSeeds();
  TransferFileSeeds();
  WorkbookSeeds();
  ArchiveSeeds();
  ToolSeeds();
  // Last: it installs the module table and initialises every module.
  ModuleFileSeeds();
  return 0;
}
