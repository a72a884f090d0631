#pragma once
// The scheduler's control logic without a window: the four lists and their enabling rules, choosing the
// regions file, arming a schedule, the firing rule of the 60-second timer, Cancel, and the batch itself
// (hz_batch.cpp). The Qt window (window/) shows this state and forwards its events; the clock is
// plat::Now(), so tests set the time they need.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.h"

// The text of a list with no choice.
inline constexpr const char* HZNoChoice = "  ";
// The texts of the lists as the current language reads them: the time "Now" (text 5332), the frequencies
// (text 5333) and the days in a month (text 5334). A schedule keeps the texts it was armed with and compares
// them with these; the window is modal, so the language cannot change in between.
std::string HZNow();
std::string HZOnce();
std::string HZDailyMonFri();
std::string HZDailyMonSun();
std::string HZWeekly();
std::string HZMonthly();
std::string HZFirstDay();
std::string HZ15thDay();
std::string HZLastDay();

// An editable list: its items, the text it shows (typed or chosen) and whether it (and its label) can be
// used.
struct THZList {
  std::vector<std::string> Items;
  std::string Text;
  bool Enabled = false;
};

// ---------------------------------------------------------------------------------------------------------
// Dates and times

// Minutes 0 .. 1439 of a day in the language's form of a time of day: "12:00 AM" .. "11:59 PM" in English,
// "00:00" .. "23:59" in French.
std::string FormatHZTimeOfDay(int minuteOfDay);
// A typed time of day as minutes of the day: "02:00 PM", "2:00 pm", "14:00", "14", or a time with the
// language's own morning or afternoon marker; throws plat::EConvertError for anything else.
int ParseHZTimeOfDay(const std::string& text);
// "m/d/yyyy" without padding.
std::string FormatHZDate(const plat::DateTime& d);
// 1 (Sunday) .. 7 (Saturday).
int HZDayOfWeek(int year, int month, int day);
// The language's "Sunday" .. "Saturday" for 1 .. 7.
std::string HZDayName(int dow);
// The last day of a month: 31, 30, or for February 29 in a leap year, else 28.
int HZLastDayOfMonth(int year, int month);
// Seconds from `start` to `end`, whole days dropped (0 .. 86399).
int64_t HZElapsedSecondsOfDay(const plat::DateTime& start, const plat::DateTime& end);

// ---------------------------------------------------------------------------------------------------------
// The schedule and its firing rule

struct THZSchedule {
  int TimeMinutes = 0;     // HZTime: the set time as a minute of the day
  std::string Frequency;   // HZFrequency
  std::string DayOfWeek;   // HZDayOfWeek: a day name, for "Weekly"
  std::string DayInMonth;  // HZDayInMonth: "1", "15" or the last day of the month, for "Monthly"
  std::string Date;        // HZDate: the arming date, then the date of a repeating schedule's last run
  bool DoneForToday = false;
};

enum class THZTick {
  Served,  // already run today: nothing happens
  Wait,    // not time yet (or not a day of the schedule)
  Fire,    // run the batch now
};

// The firing rule as a function of the schedule and the time: the minute of the day lies from the set time
// to six minutes after it, on a day the frequency allows, and the schedule has not run today. Minutes are
// compared as whole minutes of the day, so 2:07 never counts for a 2:00 schedule. `lastDayChosen`: the
// day-in-month list shows "Last Day" (its day is then the last of the current month).
THZTick HZFiringRule(const THZSchedule& s, const plat::DateTime& now, bool lastDayChosen);

// ---------------------------------------------------------------------------------------------------------
// The control logic

class THZBatchTools;

// One usable country of a batch: its names from the regions file and its uncertainty file, and whether the
// uncertainty file was older than the projection file when the batch found them.
struct THZProjObject {
  std::string CountryName, RegionName, PFName, UAFName;
  bool UAOutOfDate = false;
};

class THZControl {
public:
  THZControl();
  ~THZControl();
  THZControl(const THZControl&) = delete;
  THZControl& operator=(const THZControl&) = delete;

  // The window's hooks.
  std::function<void(const std::string&)> AddLineToLogDisplay;  // one line into the log memo
  std::function<void()> ClearLogDisplay;
  std::function<void()> ProcessMessages;  // lets pending events run (Cancel is seen there)
  std::function<void()> StateChanged;     // status, lists or timer changed: repaint

  // The tools the batch drives (extract, aggregate uncertainty); not owned. Must be set before a batch.
  THZBatchTools* Tools = nullptr;

  // FormCreate: fresh settings object, lists filled, the first call of the control rules.
  void Create();
  // The control rules, tried in order, only the first that applies carried out.
  void UpdateScheduleControls();
  // A list's text changed (chosen or typed): status idle, log display cleared, control rules.
  void TimeOfDayChanged(const std::string& text);
  void FrequencyChanged(const std::string& text);
  void DayOfWeekChanged(const std::string& text);
  void DayInMonthChanged(const std::string& text);
  // The regions file was chosen.
  void SetRegionsInputFile(const std::string& fileName);
  // The regions file label's click: the open dialog starts in the projection folder (in the user's
  // documents), where the countries' projections are kept and the batch writes its log and lists beside
  // the regions file; the program folder is no place for either. False when cancelled.
  bool ChooseRegionsInputFile();
  // The Run button: message 3125 without a regions file; "Now" runs the batch at once; otherwise arms the
  // schedule (a time that cannot be read throws plat::EConvertError and arms nothing).
  void RunHalvSchedBtnClick();
  // The 60-second tick: applies the firing rule to plat::Now() and runs the batch when it fires.
  void Timer1Timer();
  // Cancel: during a batch cancels it (false); otherwise the window is to close (true).
  bool CancelBtnClick();

  // The whole batch (hz_batch.cpp). Restores the batch flag, InProcess, the country lists and the timer on
  // every way out; an error that stops it is logged.
  void RunHZBatch();

  // The log.
  void WriteHZLogHeader(const std::string& fileName, bool isNew);
  void WriteHZLogLine(const std::string& fileName, const std::string& region, const std::string& country,
                      const std::string& msg);

  THZList TimeOfDay, Frequency, DayOfWeek, DayInMonth;
  bool RunUA = true;       // RunUACB
  int StatusText = 3209;   // 3209 idle, 3210 armed or running, 3211 cancelled
  bool StatusRed = false;  // red (armed, running) or the window-text colour
  bool TimerEnabled = false;
  bool InProcess = false;
  bool ProcessCancelled = false;
  THZSchedule Schedule;

  // The file names of the last batch (fixed English names; F = the regions file's folder).
  struct TFiles {
    std::string Log, DemTemplate, AIDSTemplate, UATemplate, DemExtract, AIDSExtract, UAExtract, DemList,
        AIDSList, UAList, ModRegions;
  };
  TFiles Files;

private:
  void SetStatus(int text, bool red);
  void Changed();
  void Log(const std::string& msg);         // a line that concerns no country
  void LogCountry(const std::string& msg);  // a line of the current region and country
  void RunBatchSteps();
  void ReadRegionsInputFile();
  // currentUA: the country's uncertainty file when it is not older than its projection, else empty.
  bool CheckCountryProjection(const std::string& pjn, const std::string& currentUA);
  void RunCountryUncertainty();
  void BuildExtractFile(const std::string& templateFN, const std::string& extractFN);
  void RunExtract(const std::string& extractFN, const std::string& listFN, const std::string& msg);
  void WriteModRegionsInputFile();
  void RunAggregate();
  std::vector<THZProjObject> CountryList, RevisedCountryList;
  bool firstCall_ = false;
};

// The longest list of countries a batch handles; the countries after it are logged and left out.
inline constexpr int HZMaxCountries = 256;

// What the batch asks of the extract tool and of the aggregate uncertainty. Each answers False (or throws)
// when it failed; its messages go to the log through the message dialog while the batch runs.
class THZBatchTools {
public:
  virtual ~THZBatchTools() = default;
  // Opens extract file ExFile without a dialog and processes it; the list goes to GetHZExListCSVFN().
  virtual bool RunExtract(const std::string& ExFile) = 0;
  // Aggregates the uncertainty of the regions of GetHZModRegionsInputFName() into the regional export
  // next to GetHZRegionsInputFName(), whose name it stores with SetGBRegionsExportFName.
  virtual bool RunAggregateUncertainty() = 0;
};

// The fixed names of the batch's files.
std::string HZTemplateFolder();  // program folder + "Scheduler/"
inline constexpr const char* HZLogName = "SchedulerLog.CSV";
inline constexpr const char* HZDemTemplateName = "DemographyTemplate.EX";
inline constexpr const char* HZAIDSTemplateName = "AIDSImpactTemplate.EX";
inline constexpr const char* HZUATemplateName = "UncertaintyTemplate.EX";
inline constexpr const char* HZDemExtractName = "DemographyExtract.EX";
inline constexpr const char* HZAIDSExtractName = "AIDSImpactExtract.EX";
inline constexpr const char* HZUAExtractName = "UncertaintyExtract.EX";
inline constexpr const char* HZDemListName = "DemographyResults.CSV";
inline constexpr const char* HZAIDSListName = "AIDSImpactResults.CSV";
inline constexpr const char* HZUAListName = "UncertaintyResults.CSV";
inline constexpr const char* HZModRegionsName = "RevisedRegions.CSV";
