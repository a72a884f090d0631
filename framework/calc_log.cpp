/*
 * Turns a failed calculation into news for the listeners, a line in the log and a message to the
 * user. Both ReportGBCalcFailure overloads note the failure first and then ask
 * GBCalcFailureToldInRun, so a repeat within one run still marks the results as failed but stops
 * before the log and the dialog. The log line is written before the dialog opens, and an exception
 * while finding the data file costs only that field.
 */
#include "framework/calc_log.h"

#include <cstdio>
#include <iostream>

#include "framework/calc_news.h"
#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "platform/core/clock.h"
#include "platform/core/errors.h"
#include "platform/core/fpu.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

// Tabs and line ends inside a field would break the line into others.
std::string Field(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  return r;
}

}  // namespace

std::string GetGBCalcLogFName() {
  const std::string dir = GetGBSettingsDir();
  return dir.empty() ? std::string() : dir + "CalcErrors.log";
}

std::string GBExceptionCause(const std::exception_ptr& e) {
  try {
    // Rethrowing recovers the stored exception's type. e must not be null here; LogGBCalcFailure
    // tests its Cause first.
    std::rethrow_exception(e);
  } catch (const plat::ECalcError& error) {
    return error.Detail().empty() ? error.Message() : error.Message() + " (" + error.Detail() + ")";
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown error";
  }
}

void WriteGBCalcLog(const std::string& Module, const std::string& FileName, int Year,
                    const std::string& Cause) {
  const plat::DateTime now = plat::Now();
  char when[32];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", now.year, now.month, now.day, now.hour,
                now.minute, now.second);
  // Built ahead of the try, so the handler can still print it. An empty file name or year keeps
  // its tab, which leaves the cause in the fifth field.
  const std::string line = std::string(when) + "\t" + Field(Module) + "\t" + Field(FileName) + "\t" +
                           (Year != 0 ? std::to_string(Year) : std::string()) + "\t" + Field(Cause);
  try {
    const std::string fileName = GetGBCalcLogFName();
    if (fileName.empty()) throw plat::EInOutError("no settings folder for the calculation log");
    plat::ForceDirectories(plat::ExtractFilePath(fileName));
    plat::TextWriter log(fileName, plat::TextWriter::Mode::Append);
    log.Writeln(line);
    log.Close();
  } catch (const std::exception& e) {
    std::cerr << "Calculation log not written (" << e.what() << "): " << line << '\n';
  }
}

std::string GBCalcFailureText(int Module, const std::string& Text) {
  std::string text = Text + "\n\n" + GetStr(4836) + " " + GetModuleName(Module) + ".";
  const std::string log = GetGBCalcLogFName();
  if (!log.empty()) text += " " + GetStr(4837) + " " + log;
  return text;
}

void LogGBCalcFailure(int Module, int p, const std::exception_ptr& Cause, const std::string& Text, int Year) {
  plat::FpFlagsGuard keep;
  std::string fileName;
  try {
    // A run over every projection that failed with one projection open failed in that one.
    if (p == 0 && GetGBFinalProj() == 1) p = 1;
    // With three projections open, p = 0 stays 0, fails this test and leaves the file field empty.
    if (p >= 1 && p <= GetGBFinalProj()) {
      GB_TModRec rec;
      GetGBModRec(p, Module, rec);
      fileName = rec.FName;
    }
  } catch (...) {
  }
  WriteGBCalcLog(GetModuleName(Module), fileName, Year, Cause ? GBExceptionCause(Cause) : Text);
}

std::string GBFailureOf(const std::vector<int>& Projections, const std::string& Text) {
  const int open = GBUserProjectionCount();
  std::string names;
  try {
    for (int p : Projections) {
      if (p < 1 || p > GetGBFinalProj()) return Text;  // every projection
      names += (names.empty() ? "" : ", ") + GetGBPrjName(p);
    }
  } catch (...) {
    return Text;
  }
  // {1, 3} with three user projections open puts both names before Text; an empty list gives Text
  // alone.
  return open > 1 && !names.empty() ? GBLabelValue(names, Text) : Text;
}

void ReportGBCalcFailure(int Module, int p, const std::exception_ptr& Cause, const std::string& Text,
                         const std::string& Caption, int Year) {
  plat::FpFlagsGuard keep;
  // What shows these results no longer shows the projection's numbers. The pages name the projection
  // themselves, in the language they are shown in.
  NoteGBCalcFailed(Module, p, Text);
  // The question also records the pair, so it is put once per report. Outside a run it answers
  // false, and each failure is logged and shown.
  if (GBCalcFailureToldInRun(Module, p)) return;
  LogGBCalcFailure(Module, p, Cause, Text, Year);
  GBMessageDlg(GBCalcFailureText(Module, GBFailureOf({p}, Text)), Caption, GB_mkOk);
}

void ReportGBCalcFailure(int Module, const std::vector<int>& Projections, const std::exception_ptr& Cause,
                         const std::string& Text, const std::string& Caption) {
  plat::FpFlagsGuard keep;
  {
    // Without this enclosing run, notes made outside a run would reach the listeners one by one:
    // three projections, three rounds.
    GB_TCalcRun failure;  // one piece of news
    for (int p : Projections) NoteGBCalcFailed(Module, p, Text);
    if (Projections.empty()) NoteGBCalcFailed(Module, 0, Text);
  }
  bool told = true;
  // No early exit, because each call also records its pair. For {1, 2} with only 1 told before, 2
  // clears told and the failure is shown.
  for (int p : Projections)
    if (!GBCalcFailureToldInRun(Module, p)) told = false;
  // The loop leaves told true for an empty list, so the pair with 0 decides instead.
  if (Projections.empty()) told = GBCalcFailureToldInRun(Module, 0);
  if (told) return;
  LogGBCalcFailure(Module, Projections.empty() ? 0 : Projections.front(), Cause, Text);
  GBMessageDlg(GBCalcFailureText(Module, GBFailureOf(Projections, Text)), Caption, GB_mkOk);
}
