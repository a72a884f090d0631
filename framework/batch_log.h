#pragma once
// While the scheduler runs a batch, every message of GBMessageDlg goes to the scheduler's log instead of
// stopping for the user. The scheduler installs its hook (its log file, the region and country it is
// processing, and its log writer, which also shows the line in its window). Until a hook is installed,
// lines go to the file BatchLog.csv in the settings folder.
//
// A log line reads: message, country, region and the date and time in the language's forms ("December 17
// 2026  01:51 AM" in English, "17 décembre 2026  01:51" in French), separated by commas. Line breaks inside
// the message become blanks, so one message is one line; a field that holds a comma or a quote is quoted (as
// GetDelimitedField reads it back).

#include <functional>
#include <string>

#include "platform/core/clock.h"

struct GB_TBatchLogHook {
  std::function<std::string()> GetHalvSchedLogFN;  // the scheduler's log file
  std::function<std::string()> GetHZRegionName;    // the region being processed
  std::function<std::string()> GetHZCountryName;   // the country being processed
  // Appends the line to LogFN and shows it; an input/output error throws.
  std::function<void(const std::string& LogFN, const std::string& Region, const std::string& Country,
                     const std::string& Msg)>
      WriteHZLogLine;
};

// Installs the scheduler's hook; an empty hook (default-constructed) restores the default log file.
void SetGBBatchLogHook(GB_TBatchLogHook hook);
// The default log file: settings folder + "BatchLog.csv" (empty when there is no settings folder).
std::string GetGBDefaultBatchLogFName();
// Writes one message to the batch log. Never throws: a failing log cannot stop the batch.
void WriteGBBatchLogMessage(const std::string& Msg);

// The date and time of a log line, in the current language's forms (FormatGBDateTime): "March 5 2024
// 03:07 PM" in English.
std::string FormatHZLogDate(const plat::DateTime& when);
// The log line itself (without line end): Msg + "," + Country + "," + Region + "," + date, each field
// quoted when it needs it.
std::string FormatHZLogLine(const std::string& Region, const std::string& Country, const std::string& Msg,
                            const plat::DateTime& when);
