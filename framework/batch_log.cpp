/*
 * Turns a message into one line and hands it to the installed hook, or else appends it, with the
 * time, to the default file in the settings folder. The hook is state shared by the install and
 * write calls, so a message goes wherever the hook points at that moment. Exceptions derived from
 * std::exception on either path end up as a line on the error stream.
 */
#include "framework/batch_log.h"

#include <iostream>

#include "framework/language_forms.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

namespace {

GB_TBatchLogHook g_hook;

// Replaces one for one, so the length stays the same and a CR LF pair becomes two blanks.
std::string OneLine(const std::string& s) {
  std::string r = s;
  for (char& c : r)
    if (c == '\r' || c == '\n') c = ' ';
  return r;
}

// An empty std::function throws when called; this gives an empty string instead, so a hook may
// leave its getters unset.
std::string Call(const std::function<std::string()>& f) {
  return f ? f() : std::string();
}

}  // namespace

void SetGBBatchLogHook(GB_TBatchLogHook hook) {
  g_hook = std::move(hook);
}

std::string GetGBDefaultBatchLogFName() {
  const std::string dir = GetGBSettingsDir();
  // Joined without a separator, so the folder must already end in one.
  return dir.empty() ? std::string() : dir + "BatchLog.csv";
}

void WriteGBBatchLogMessage(const std::string& Msg) {
  const std::string msg = OneLine(Msg);
  try {
    // The writer alone decides the route: a hook with only getters still logs to the default file.
    // If the writer throws, the default file is not tried.
    if (g_hook.WriteHZLogLine) {
      g_hook.WriteHZLogLine(Call(g_hook.GetHalvSchedLogFN), Call(g_hook.GetHZRegionName),
                            Call(g_hook.GetHZCountryName), msg);
      return;
    }
    const std::string fileName = GetGBDefaultBatchLogFName();
    if (fileName.empty()) throw plat::EInOutError("no settings folder for the batch log");
    plat::ForceDirectories(plat::ExtractFilePath(fileName));
    plat::TextWriter log(fileName, plat::TextWriter::Mode::Append);
    log.Writeln(FormatHZLogLine({}, {}, msg, plat::Now()));
    log.Close();
  } catch (const std::exception& e) {
    // A batch must go on when its log cannot be written; the message is not lost entirely.
    std::cerr << "Batch log not written (" << e.what() << "): " << msg << '\n';
  }
}

std::string FormatHZLogDate(const plat::DateTime& when) {
  return FormatGBDateTime(when);
}

// Region comes first in the parameters but after the country in the line.
std::string FormatHZLogLine(const std::string& Region, const std::string& Country, const std::string& Msg,
                            const plat::DateTime& when) {
  // A field that holds a comma is quoted, so a message with a comma keeps the columns in place.
  return QuoteDelimitedField(OneLine(Msg), ',') + "," + QuoteDelimitedField(Country, ',') + "," +
         QuoteDelimitedField(Region, ',') + "," + QuoteDelimitedField(FormatHZLogDate(when), ',');
}
