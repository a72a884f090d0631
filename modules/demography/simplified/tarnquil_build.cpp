#include "modules/demography/simplified/tarnquil_build.h"

#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/life_tables.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/simplified/tarnquil_tables.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

// The source note of a projection built with the model life-table family; with the country's own life
// table, lines 6-8 and 10 give way to texts 5457 and 5458.
constexpr const char* kSourceNote[] = {
    "Source:",
    "This projection was prepared using Tarnquil.",
    "Demographic assumptions are the estimates and medium",
    "projections (all-cause mortality) of United Nations,",
    "World Population Prospects: The 2019 Revision.",
    "Mortality follows life expectancy at birth and the closest",
    "model life table family rather than the country-specific",
    "mortality schedules used by the UN Population Division.",
    "Net migrants by age and sex: what the published populations",
    "leave after births and deaths (by the model life table).",
    "Family planning: the latest national survey of married women",
    "(UN Population Division, FPEMglobal survey data, MIT licence);",
    "the method mix, sterility, postpartum insusceptibility and",
    "abortion are illustrative values of the region.",
    "Child survival: mortality of 2015-2020 from the same release;",
    "coverage, nutrition and maternal mortality from the World Bank,",
    "World Development Indicators (CC BY 4.0); cause shares and other",
    "fields without a source are illustrative values of the region.",
};

// The note's line on child survival's mortality: that of its country table.
constexpr size_t kChildMortalityLine = 14;
static_assert(std::string_view(kSourceNote[kChildMortalityLine]).starts_with("Child survival:"));

// A reader found one of its files missing: the module's open message says which and why. Always false,
// the answer of the build.
bool ReportMissingTable(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    std::unique_ptr<plat::TextReader> f;
    if (!OpenQMTextFile(1, f, TarnquilFilePath(name))) return false;
  }
  // It came back in the meantime; the build still has nothing of it.
  GBMessageDlg(GetStr(482) + " " + TarnquilFilePath(*names.begin()), GetStr(475), GB_mkOk);
  return false;
}

int ValidVariant(int v) {
  return v >= 1 && v <= 3 ? v : 2;
}

}  // namespace

void GetPrjTarnquilData(int p, GB_TTarnquilData& Rec) {
  Rec = GetQMTarnquilData(p);
}

void SetPrjTarnquilData(int p, const GB_TTarnquilData& Rec) {
  SetQMTarnquilData(p, Rec);
}

std::string TarnquilCountryLifeTable(int CountryCode) {
  const std::string name = "WPP2019_" + std::to_string(CountryCode);
  for (const char* ext : {".M", ".F"})
    if (!plat::FileExists(plat::ResolvePath(QMFolder + name + ext))) return std::string();
  return name;
}

std::vector<std::string> TarnquilSourceNote(bool OwnLifeTable) {
  std::vector<std::string> note(std::begin(kSourceNote), std::end(kSourceNote));
  if (OwnLifeTable) {
    note[9] = GetStr(5458);
    note.erase(note.begin() + 5, note.begin() + 8);
    note.insert(note.begin() + 5, GetStr(5457));
  }
  return note;
}

void SetTarnquilNoteChildMortalityYear(int p, int Year, bool Typed) {
  TQMStringList note;
  GetQMEdDmSource(p, note);
  const std::string fromDemography = GetStr(5480) + " ", typed = GetStr(5503) + " ";
  for (std::string& line : note)
    if (line == kSourceNote[kChildMortalityLine] || line.rfind(fromDemography, 0) == 0 ||
        line.rfind(typed, 0) == 0) {
      line = (Typed ? typed : fromDemography) + std::to_string(Year) + ";";
      SetQMEdDmSource(p, note);
      return;
    }
}

bool LoadTarnquilQMData(int p) {
  const int y0 = GetGBFirstYear();
  const int n = GetGBFinalYear() - y0 + 1;
  if (n < 1 || n > WZ_MaxYears)
    throw plat::ERangeError("Projection years " + std::to_string(n) + " outside 1..101");
  GB_TTarnquilData rec;
  GetPrjTarnquilData(p, rec);
  const int code = rec.CountryCode;

  // Everything is read before the first input is set, so a table that fails leaves the projection as it was.
  TTarnquilTFR tfr;
  TTarnquilLE le;
  TTarnquilLifeTable lifeTable;
  TTarnquilInfantFeeding feeding;
  bool hasFeeding = false;
  try {
    if (!ReadTarnquilTFRAndLE(code, y0, n, tfr, le))
      return ReportMissingTable({WZ_VariantFiles[0], WZ_VariantFiles[1], WZ_VariantFiles[2]});
    if (!ReadTarnquilSexRatio(code, y0, n)) return ReportMissingTable({WZ_SexRatioFile});
    if (!ReadTarnquilASFR(code, y0, n)) return ReportMissingTable({WZ_ASFRFile});
    if (!ReadTarnquilMigration(code, y0, n))
      return ReportMissingTable({WZ_MigrationFiles[0], WZ_MigrationFiles[1]});
    if (!ReadTarnquilMigrationByAge(code, y0, n))
      return ReportMissingTable({WZ_MigrationByAgeFiles[0], WZ_MigrationByAgeFiles[1]});
    if (!plat::FileExists(TarnquilFilePath(WZ_PopulationFile)))
      return ReportMissingTable({WZ_PopulationFile});
    ReadTarnquilBasePop(code, y0);
    lifeTable = ReadTarnquilLifeTable(code);
    hasFeeding = ReadTarnquilInfantFeeding(code, feeding);
  } catch (const ETarnquilTableError& e) {
    GBMessageDlg(GetStr(1363) + " " + e.FileName + ". " + e.Reason, GetStr(475), GB_mkOk);
    return false;
  } catch (const plat::EError& e) {
    // A first year the population table does not cover, or a table that cannot be opened.
    GBMessageDlg(e.Message(), GetStr(475), GB_mkOk);
    return false;
  }

  // The tables are read: now the projection takes them.
  if (ValidVariant(rec.TFRProj) != rec.TFRProj || ValidVariant(rec.LEproj) != rec.LEproj) {
    rec.TFRProj = ValidVariant(rec.TFRProj);
    rec.LEproj = ValidVariant(rec.LEproj);
    SetPrjTarnquilData(p, rec);
  }
  SetQMUseUrban(p, false);
  SetQMSingleYearProjection(p, true);
  for (int t = 1; t <= n; ++t) SetQMTFR(p, t, tfr(rec.TFRProj, t));
  SetQMASFRNum(p, 0);
  for (int t = 1; t <= n; ++t) {
    double sum = 0;
    for (int g = 4; g <= 10; ++g) {
      SetQMASFR(p, t, g, TarnquilASFR(g - 3, t));
      sum += TarnquilASFR(g - 3, t);
    }
    SetQMASFR(p, t, 0, sum);
  }
  for (int t = 1; t <= n; ++t) SetQMSexBirthRatio(p, t, TarnquilSexRatio[t]);
  for (int s = 1; s <= 2; ++s)
    for (int t = 1; t <= n; ++t) SetQMLE(p, t, s, le(rec.LEproj, s, t));

  // The country's own life table where the program folder has it, else its model life-table family. The
  // table's name is set first: the interpolation reads table 10 from the files it names.
  const std::string own = TarnquilCountryLifeTable(code);
  SetQMModelLifeFileName(p, own.empty() ? TarnquilOwnLifeTable : own);
  if (!own.empty()) {
    SetQMLifeTableNum(p, 10);
  } else {
    SetQMLifeTableNum(p, lifeTable.Num);
    if (lifeTable.Listed && !lifeTable.Known)
      SetStatusBarText(GetStr(3941) + " \"" + lifeTable.Family + "\"");
  }
  uint8_t ok = 0;
  InterpolateQMLifeTables(p, n, ok);
  // Both sexes at a fixed 105 boys per 100 girls, whatever the projection's sex ratio at birth.
  for (int t = 1; t <= n; ++t) {
    SetQMIMR(p, t, 0, (1.05 * GetQMIMR(p, t, 1) + GetQMIMR(p, t, 2)) / 2.05);
    SetQMCMR(p, t, 0, (1.05 * GetQMCMR(p, t, 1) + GetQMCMR(p, t, 2)) / 2.05);
  }

  // The period's net migrants spread evenly over its five years.
  for (int s = 1; s <= 2; ++s)
    for (int t = 1; t <= n; ++t) SetQMMigrRate(p, t, s, 0, TarnquilNetMigrants(s, t) / 5);
  for (int s = 1; s <= 2; ++s)
    for (int t = 1; t <= n; ++t)
      for (int g = 1; g <= 17; ++g) SetQMMigrAgeDist(p, t, s, g, TarnquilMigrAgeDist(g, s, t));

  for (int s = 0; s <= 2; ++s)
    for (int g = 0; g <= 17; ++g) SetQMPop(p, 1, 0, s, g, TarnquilBasePop(s, g));

  SetQMProjectionValid(p, false);
  SetQMCurrencyName(p, "2005 US Dollars");
  if (hasFeeding)
    for (int s = 1; s <= 2; ++s)
      for (int i = 1; i <= 18; ++i) SetQMInfantFeeding(p, i, s, feeding(i, s));
  SetQMEdDmSource(p, TarnquilSourceNote(!own.empty()));
  return true;
}
