/*
 * Saves an open projection under a new name, and scans projection files on disk for the modules
 * they name. The scan turns a standard exception into false and an empty set, which
 * PrjHasAIDSModule reports in a message.
 */
#include "tools/common/tool_projection.h"

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "platform/core/number_text.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

bool SaveProjectionAs(int p, const std::string& N) {
  const std::string folder = plat::ExtractFilePath(N);
  // The setting changes before the save, so it stays changed if saving fails.
  SetGBPrjDir(folder);
  GB_TPrjFileRec file;
  GetGBPrjFile(p, file);
  file.FName = N;
  SetGBPrjFile(p, file);
  const std::string name = plat::ExtractFileName(N);
  for (int m = 1; m <= GB_MaxModules; ++m) {
    GB_TModRec rec;
    GetGBModRec(p, m, rec);
    if (rec.Status != 1) continue;
    rec.FName = folder + plat::ChangeFileExt(name, GetModuleFileExt(m));
    SetGBModRec(p, m, rec);
  }
  return SaveProjection(p);
}

bool IsPlainNamePart(const std::string& s) {
  if (!plat::IsPlainFileName(s)) return false;
  // Unsigned char keeps bytes above 0x7F from turning negative and failing the control character
  // test.
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

bool ReadPrjModuleSet(const std::string& F, GB_TModSet& Modules) {
  Modules.Clear();
  try {
    plat::TextReader f(F);
    const std::string header = f.ReadLine(255);
    if (header != GB_PrjFileHeader1 && header != GB_PrjFileHeader2) throw GB_EPrjFileInvalid(GetStr(1364));
    if (header == GB_PrjFileHeader2) f.Readln();
    ReadProjectionTitle(f);
    while (!f.Eof()) {
      const std::string line = f.ReadLine();
      size_t k = 0;
      while (k < line.size() && line[k] == ' ') ++k;
      size_t e = k;
      while (e < line.size() && line[e] >= '0' && line[e] <= '9') ++e;
      // In "  4 X.DAT" k is 2, e is 3 and n is 4, so module 4 is included; "4" alone leaves n at
      // the end and is skipped. More than three digits give no id.
      const auto id = e > k && e - k <= 3 ? plat::TryParseInt(line.substr(k, e - k)) : std::nullopt;
      // A module line names its data file; a line without one (or a check line, of id 0) names none.
      size_t n = e;
      while (n < line.size() && line[n] == ' ') ++n;
      if (id && IsGBModuleId(static_cast<int>(*id)) && n < line.size())
        Modules.Include(static_cast<int>(*id));
    }
    return true;
  } catch (const std::exception&) {
    // Drops modules collected before the failure, so callers never see a partial set.
    Modules.Clear();
    return false;
  }
}

bool PrjHasAIDSModule(const std::string& F) {
  GB_TModSet modules;
  if (!ReadPrjModuleSet(F, modules)) {
    GBMessageDlg(GetStr(1364), GetStr(1360), GB_mkOk);
    return false;
  }
  return modules.Contains(GB_ModAIDSImpact);
}
