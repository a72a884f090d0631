// The scheduler's batch: the regions file, the checks of each country's projection, the uncertainty
// re-runs, the three extract runs from the shipped templates, the revised regions file, the aggregate
// uncertainty and the log.

#include <algorithm>
#include <filesystem>

#include "framework/batch_log.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/projection_file.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "modules/aidsimpact/data/zr_data.h"
#include "modules/aidsimpact/engine/zr_calc.h"
#include "modules/demography/engine/qm_slots.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"
#include "tools/scheduler/hz_control.h"
#include "tools/uncertainty/hz_data.h"
#include "tools/uncertainty/ua_aggregate.h"
#include "tools/uncertainty/ua_data.h"
#include "tools/uncertainty/ua_session.h"

namespace {

// Both passes over the regions file take the country name through here, so they compare it in the
// same form.
std::string Field(const std::string& line, int n) {
  return TrimShortStr(GetDelimitedField(line, ',', n));
}

// The name of a country's file beside its projection: the last three characters ("PJN") replaced.
std::string SideFile(const std::string& pjn, const char* ext) {
  // The dot belongs to the part that is kept: "Kenya.PJN" has 9 characters, the first 6 are
  // "Kenya.", and with "UA" the result is "Kenya.UA". A name shorter than three characters gives
  // the extension alone.
  return (pjn.size() >= 3 ? pjn.substr(0, pjn.size() - 3) : std::string()) + ext;
}

// The file as it exists on disk (names are compared without case), or the name as written.
std::string OnDisk(const std::string& name) {
  return name.empty() ? name : plat::ResolvePath(name);
}

bool Exists(const std::string& name) {
  return !name.empty() && plat::FileExists(OnDisk(name));
}

// True when file a was last written before file b.
bool OlderThan(const std::string& a, const std::string& b) {
  // If either time cannot be read the answer is false, and equal times are not older.
  // CheckCountryProjection relies on the latter when it gives an analysis the same time as its
  // projection.
  std::error_code ea, eb;
  const auto ta = std::filesystem::last_write_time(OnDisk(a), ea);
  const auto tb = std::filesystem::last_write_time(OnDisk(b), eb);
  return !ea && !eb && ta < tb;
}

// Looks at projection 1, so the country's projection must be open in that slot when this is
// called.
bool IsZRModuleActive() {
  GB_TModRec rec;
  GetGBModRec(1, GB_ModAIDSImpact, rec);
  return rec.Status == 1;
}

// Names in Files are still empty when the batch stops before setting them, so the clean-up may
// pass an empty one.
void DeleteIfThere(const std::string& name) {
  if (!name.empty() && plat::FileExists(name)) plat::DeleteFileAt(name);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The log

void THZControl::WriteHZLogHeader(const std::string& fileName, bool isNew) {
  const std::string line1 = FormatHZLogDate(plat::Now()) + "  " + GetStr(2918) + " " + "3.56" + "    " +
                            GetStr(2919) + "  " + GetHZRegionsInputFName();
  {
    plat::TextWriter log(fileName, isNew ? plat::TextWriter::Mode::Rewrite : plat::TextWriter::Mode::Append);
    if (!isNew) log.Writeln().Writeln();
    // Quoted as one field because the regions file's name, which may contain a comma, is part of
    // the line.
    log.Writeln(QuoteDelimitedField(line1, ','));
    log.Writeln(GetStr(3076) + "," + GetStr(3081) + "," + GetStr(3080) + "," + GetStr(3077));
    log.Close();
  }
  if (AddLineToLogDisplay) AddLineToLogDisplay(line1);
}

void THZControl::WriteHZLogLine(const std::string& fileName, const std::string& region,
                                const std::string& country, const std::string& msg) {
  // Taken once, so that the log file and the display show the same time.
  const plat::DateTime now = plat::Now();
  {
    plat::TextWriter log(fileName, plat::TextWriter::Mode::Append);
    log.Writeln(FormatHZLogLine(region, country, msg, now));
    log.Close();
  }
  if (AddLineToLogDisplay) {
    const std::string when = FormatHZLogDate(now);
    // Text 3123 stands in the region and country fields when a message belongs to no country; the
    // display then leaves both out.
    AddLineToLogDisplay(country == GetStr(3123) ? msg + "  " + when
                                                : msg + "  " + country + "  " + region + "  " + when);
  }
}

void THZControl::Log(const std::string& msg) {
  WriteHZLogLine(GetHalvSchedLogFN(), GetStr(3123), GetStr(3123), msg);
}

// Uses the region and country set last, so the loops over countries must set both names before
// anything is logged for one.
void THZControl::LogCountry(const std::string& msg) {
  WriteHZLogLine(GetHalvSchedLogFN(), GetHZRegionName(), GetHZCountryName(), msg);
}

// ---------------------------------------------------------------------------------------------------------
// The batch

void THZControl::RunHZBatch() {
  SetStatus(3210, true);
  InProcess = true;
  Changed();
  const plat::DateTime start = plat::Now();
  SetGBHalvSchedActive(true);
  GB_TBatchLogHook hook;
  hook.GetHalvSchedLogFN = GetHalvSchedLogFN;
  hook.GetHZRegionName = GetHZRegionName;
  hook.GetHZCountryName = GetHZCountryName;
  hook.WriteHZLogLine = [this](const std::string& fn, const std::string& region, const std::string& country,
                               const std::string& msg) { WriteHZLogLine(fn, region, country, msg); };
  // The hook holds a pointer to this object and must be taken out again before the object goes
  // away; the clean-up below does so on failure too.
  SetGBBatchLogHook(std::move(hook));

  std::string error;
  // The error's text is only kept here, so that the clean-up runs first and the outcome is logged
  // after it.
  try {
    RunBatchSteps();
  } catch (const std::exception& e) {
    error = e.what();
  }

  // Every way out: the batch flag, the message hook, the lists and the temporary files as before the batch.
  SetGBHalvSchedActive(false);
  SetGBBatchLogHook({});
  CountryList.clear();
  RevisedCountryList.clear();
  for (const std::string* f : {&Files.DemExtract, &Files.AIDSExtract, &Files.UAExtract, &Files.ModRegions}) {
    // Caught file by file, so that one that cannot be deleted does not keep the others from being
    // tried. The extract lists and the log are results and are not in this loop.
    try {
      DeleteIfThere(*f);
    } catch (const std::exception&) {
    }
  }
  SetHZRegionName(GetStr(3123));
  SetHZCountryName(GetStr(3123));

  const std::string time = TUASession::RunTimeText(HZElapsedSecondsOfDay(start, plat::Now()));
  try {
    // A failure gets two lines, the error and the run time; otherwise a single line tells a
    // cancelled batch from a completed one.
    if (!error.empty()) {
      Log(GetStr(4510) + "  " + error);
      Log(GetStr(4511) + "  " + time);
    } else {
      Log(GetStr(ProcessCancelled ? 2929 : 3099) + "  " + time);
    }
  } catch (const std::exception& e) {
    // Not even the log could be written: the user is told (the batch flag is off again).
    InProcess = false;
    Changed();
    // The batch's own error takes precedence over the failure to write the log, which is shown
    // only when there was no other.
    GBMessageDlg(GetStr(4510) + "  " + (error.empty() ? e.what() : error), GetStr(1360), GB_mkOk);
    return;
  }
  InProcess = false;
  Changed();
}

void THZControl::RunBatchSteps() {
  // The checks open each country as projection 1 and close that slot by number, which holds only
  // if nothing is open at the start.
  if (GetGBFinalProj() > 0) throw plat::EError(GetStr(4516));
  const std::string F = plat::ExtractFilePath(GetHZRegionsInputFName());
  const std::string P = HZTemplateFolder();
  // Forgets the names of an earlier batch, so that the clean-up deals with this batch's files.
  Files = {};
  Files.Log = F + HZLogName;
  SetHalvSchedLogFN(Files.Log);
  SetHZRegionName(GetStr(3123));
  SetHZCountryName(GetStr(3123));
  WriteHZLogHeader(Files.Log, !plat::FileExists(Files.Log));
  Files.DemTemplate = P + HZDemTemplateName;
  Files.AIDSTemplate = P + HZAIDSTemplateName;
  Files.UATemplate = P + HZUATemplateName;
  Files.DemExtract = F + HZDemExtractName;
  Files.AIDSExtract = F + HZAIDSExtractName;
  Files.UAExtract = F + HZUAExtractName;

  // A Cancel can arrive during any step that lets messages through, so the flag is tested again
  // before each one.
  if (!ProcessCancelled) ReadRegionsInputFile();
  if (!ProcessCancelled) RunCountryUncertainty();
  SetHZRegionName(GetStr(3123));
  SetHZCountryName(GetStr(3123));
  // Without a usable country the tools would have nothing to work on (and an empty projection list is not a
  // valid extract file): said once, and the steps are left out.
  const bool none = RevisedCountryList.empty();
  // After a Cancel the list may be empty merely because the work stopped early, so nothing is said
  // then.
  if (none && !ProcessCancelled) Log(GetStr(4515));
  if (!ProcessCancelled && !none) {
    BuildExtractFile(Files.DemTemplate, Files.DemExtract);
    BuildExtractFile(Files.AIDSTemplate, Files.AIDSExtract);
    BuildExtractFile(Files.UATemplate, Files.UAExtract);
  }
  Files.DemList = F + HZDemListName;
  Files.AIDSList = F + HZAIDSListName;
  Files.UAList = F + HZUAListName;
  if (!ProcessCancelled && !none) RunExtract(Files.DemExtract, Files.DemList, GetStr(3091));
  if (!ProcessCancelled && !none) RunExtract(Files.AIDSExtract, Files.AIDSList, GetStr(3090));
  if (!ProcessCancelled && !none) RunExtract(Files.UAExtract, Files.UAList, GetStr(3092));
  // The extract files have served their purpose once the three runs are over. If an exception
  // skips this line, RunHZBatch deletes them.
  for (const std::string* f : {&Files.DemExtract, &Files.AIDSExtract, &Files.UAExtract}) DeleteIfThere(*f);
  Files.ModRegions = F + HZModRegionsName;
  SetHZModRegionsInputFName(Files.ModRegions);
  if (!ProcessCancelled && !none) WriteModRegionsInputFile();
  if (!ProcessCancelled && !none) RunAggregate();
}

void THZControl::ReadRegionsInputFile() {
  CountryList.clear();
  plat::TextReader rif(GetHZRegionsInputFName());
  // The first line is the heading; WriteModRegionsInputFile copies it to the revised file.
  rif.ReadLine();
  while (!rif.Eof() && !ProcessCancelled) {
    // Lets the window react, which is how a Cancel can set the flag that the loop tests.
    if (ProcessMessages) ProcessMessages();
    const std::string line = rif.ReadLine();
    if (TrimShortStr(line).empty()) continue;
    const std::string RName = Field(line, 1), CName = Field(line, 3), PJNFName = Field(line, 4);
    const std::string UAFName = SideFile(PJNFName, "UA"), QMFName = SideFile(PJNFName, "QM"),
                      OKUFName = SideFile(PJNFName, "OKU");
    SetHZRegionName(RName);
    SetHZCountryName(CName);
    bool usable = true;
    // Each missing file named, in the words the aggregate uncertainty uses for the same file.
    const std::pair<const std::string*, int> files[] = {
        {&PJNFName, 3078}, {&QMFName, 3100}, {&OKUFName, 3101}, {&UAFName, 3079}};
    // Goes on after a missing file, so that the log names all of a country's missing files in one
    // batch.
    for (const auto& [name, text] : files)
      if (!Exists(*name)) {
        LogCountry(UAMissingFileMessage(text, *name));
        usable = false;
      }
    if (!usable) continue;
    // The first usable line for a country name wins and later ones are dropped without a message.
    // Regions are not compared, so the same name in two regions counts as one country.
    const bool InList = std::any_of(CountryList.begin(), CountryList.end(),
                                    [&](const THZProjObject& o) { return o.CountryName == CName; });
    if (InList) continue;
    // Tested after the missing and repeated countries are out, so those do not use up places. The
    // loop continues, and each further usable country gets its own message.
    if (static_cast<int>(CountryList.size()) >= HZMaxCountries) {
      LogCountry(GetStr(4514));
      continue;
    }
    // Compared before the check: its recalculation saves the projection, which changes no input and must
    // not make an up-to-date analysis look old.
    const bool uaOutOfDate = OlderThan(UAFName, PJNFName);
    // For an outdated analysis an empty name is passed, so that its file time is left alone and it
    // still counts as old in a later batch if it is not run again now.
    if (CheckCountryProjection(OnDisk(PJNFName), uaOutOfDate ? std::string() : OnDisk(UAFName)))
      CountryList.push_back({CName, RName, OnDisk(PJNFName), OnDisk(UAFName), uaOutOfDate});
  }
}

bool THZControl::CheckCountryProjection(const std::string& pjn, const std::string& currentUA) {
  // True here is no verdict on the projection: the steps that would use the country are skipped
  // after a Cancel.
  if (ProcessCancelled) return true;
  if (!ReadProjectionFile(pjn)) return false;
  // Closes the projection on each way out from here, exceptions included, so that slot 1 is free
  // for the next country.
  struct Close {
    ~Close() { CloseProjection(1); }
  } close;
  bool result = true;
  if (!QMAllProjectionsValid() || !ZRAllProjectionsValid()) {
    if (ZRCalcDriver(true, 0)) {
      // Saving the recalculated results changes no input: an analysis that was current stays current, so
      // that the next batch does not run it again only because of this save.
      if (SaveProjection(1) && !currentUA.empty()) {
        std::error_code ec;
        const auto saved = std::filesystem::last_write_time(pjn, ec);
        // Each part relies on the order of evaluation. A failed read of the analysis's time gives
        // the smallest possible time, which would pass as older, so the error code is tested once
        // more after the comparison. With an analysis of 10:05 and a projection saved at 10:20,
        // the analysis is set to 10:20 and OlderThan answers false.
        if (!ec && std::filesystem::last_write_time(currentUA, ec) < saved && !ec)
          std::filesystem::last_write_time(currentUA, saved, ec);
      }
    } else {
      result = false;
      LogCountry(GetStr(3085) + GetStr(3098));
    }
  }
  // Tested even when the recalculation failed, so a country can get both messages.
  if (!IsZRModuleActive()) {
    result = false;
    LogCountry(GetStr(3207) + GetStr(3098));
  }
  return result;
}

void THZControl::RunCountryUncertainty() {
  RevisedCountryList.clear();
  for (const THZProjObject& c : CountryList) {
    if (ProcessMessages) ProcessMessages();
    bool keep = true;
    SetHZRegionName(c.RegionName);
    SetHZCountryName(c.CountryName);
    // A country whose analysis is current, or any country when re-runs are switched off, passes
    // straight into the revised list with the analysis it has.
    if (c.UAOutOfDate && !ProcessCancelled && RunUA) {
      // Turned back to true only after the new analysis is written, so each failure below drops
      // the country from the later steps.
      keep = false;
      // The analysis names its ".UA" after the projection folder: the country's own folder for the run.
      const std::string ownDir = GetGBPrjDir();
      // Declared before the session, so it is destroyed after it: the session closes first, then
      // the projection, and the folder is put back last. The next country would otherwise start
      // from the wrong folder.
      struct Restore {
        std::string dir;
        ~Restore() {
          CloseProjection(1);
          SetGBPrjDir(dir);
        }
      } restore{ownDir};
      SetGBPrjDir(plat::ExtractFilePath(c.PFName));
      if (ReadProjectionFile(c.PFName)) {
        TUASession s;
        struct CloseSession {
          TUASession& s;
          bool opened = false;
          ~CloseSession() {
            if (opened) s.Close();
          }
        } closeSession{s};
        // Recorded so that the guard closes the session only if it was really opened, also when an
        // exception passes through.
        closeSession.opened = s.Open();
        // A Cancel of the batch stops the run at its next iteration.
        s.ProcessMessages = [this, &s] {
          if (ProcessMessages) ProcessMessages();
          if (ProcessCancelled) s.Cancel();
        };
        if (closeSession.opened && s.BaseProjValid) {
          // The old analysis stays on disk when the run does not succeed, because WriteUA is
          // called only after Process answers true.
          if (!s.Process(GetUANumIterations(1))) {
            LogCountry(GetStr(3208) + GetStr(3098));
          } else {
            s.WriteUA();
            keep = true;
            LogCountry(GetStr(3086));
          }
        } else {
          LogCountry(GetStr(3085) + GetStr(3098));
        }
      } else {
        LogCountry(GetStr(3085) + GetStr(3098));
      }
    }
    if (keep) RevisedCountryList.push_back(c);
  }
}

void THZControl::BuildExtractFile(const std::string& templateFN, const std::string& extractFN) {
  plat::TextReader tpl(OnDisk(templateFN));
  plat::TextWriter ex(extractFN);
  for (int i = 1; i <= 9; ++i) ex.Writeln(tpl.ReadLine());
  tpl.ReadLine();
  ex.Writeln(std::to_string(RevisedCountryList.size()));
  ex.Writeln(tpl.ReadLine());
  tpl.ReadLine();
  for (const THZProjObject& c : RevisedCountryList) ex.Writeln(c.PFName);
  while (!tpl.Eof()) ex.Writeln(tpl.ReadLine());
  ex.Close();
}

void THZControl::RunExtract(const std::string& extractFN, const std::string& listFN, const std::string& msg) {
  // A missing extract file ends the whole batch, while a failure inside the tool is caught below,
  // logged, and lets the next extract run.
  if (!plat::FileExists(extractFN)) throw plat::EInOutError("File not found: " + extractFN);
  // Cleared for each run, so that a failure in one extract is not reported again for the next. The
  // result list's name goes to the tool through the shared settings and must be set before the
  // call.
  SetHZExtractError(false);
  SetHZExListCSVFN(listFN);
  try {
    if (!Tools) throw plat::EError("The extract tool is not available.");
    if (!Tools->RunExtract(extractFN)) SetHZExtractError(true);
  } catch (const std::exception& e) {
    SetHZExtractError(true);
    Log(e.what());
  }
  // Reads the shared flag rather than the tool's answer, so an error flagged there during the run
  // counts as well.
  if (!GetHZExtractError())
    Log(msg + "  " + listFN);
  else
    Log(GetStr(4512) + "  " + listFN);
}

void THZControl::WriteModRegionsInputFile() {
  plat::TextReader rif(GetHZRegionsInputFName());
  plat::TextWriter out(Files.ModRegions);
  out.Writeln(rif.ReadLine());
  // Lines are copied as written and in their old order. The revised list holds a country name
  // once, so the inner loop writes a line at most once.
  while (!rif.Eof()) {
    const std::string line = rif.ReadLine();
    const std::string country = Field(line, 3);
    for (const THZProjObject& c : RevisedCountryList)
      if (c.CountryName == country) out.Writeln(line);
  }
  out.Close();
}

// Needs the revised regions file written and its name set, which RunBatchSteps does just before. A
// failure is logged and goes no further, so the extract lists already made are kept and the batch
// still ends normally.
void THZControl::RunAggregate() {
  SetHZAUAError(false);
  try {
    if (!Tools) throw plat::EError("The aggregate uncertainty is not available.");
    if (!Tools->RunAggregateUncertainty()) SetHZAUAError(true);
  } catch (const std::exception& e) {
    SetHZAUAError(true);
    Log(e.what());
  }
  if (!GetHZAUAError())
    Log(GetStr(3104) + "  " + GetGBRegionsExportFName());
  else
    Log(GetStr(4513));
}
