/*
 * Keeps the state behind the scheduler window and decides when a batch runs. Create fills the four
 * lists, and a changed list text then goes through UpdateScheduleControls, which picks the list to
 * enable next. RunHalvSchedBtnClick either runs the batch at once or copies the choices into
 * Schedule and turns the timer on. A tick hands Schedule and the current time to HZFiringRule, and
 * only the answer Fire starts RunHZBatch. Choices are recognised by comparing their texts with
 * those of the current language, so Create must come before a list change or a click.
 */
#include "tools/scheduler/hz_control.h"

#include <cctype>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/settings.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "tools/uncertainty/hz_data.h"

// ---------------------------------------------------------------------------------------------------------
// Dates and times

std::string HZNow() {
  return GetStr(5332);
}

namespace {
// The index is the position in text 5333, so a dictionary must keep the order once, Monday to
// Friday, Monday to Sunday, weekly, monthly.
std::string Frequency(int i) {
  return GetStrList(5333, 5)[static_cast<size_t>(i)];
}
std::string DayInMonthText(int i) {
  return GetStrList(5334, 3)[static_cast<size_t>(i)];
}
}  // namespace

std::string HZOnce() {
  return Frequency(0);
}
std::string HZDailyMonFri() {
  return Frequency(1);
}
std::string HZDailyMonSun() {
  return Frequency(2);
}
std::string HZWeekly() {
  return Frequency(3);
}
std::string HZMonthly() {
  return Frequency(4);
}
std::string HZFirstDay() {
  return DayInMonthText(0);
}
std::string HZ15thDay() {
  return DayInMonthText(1);
}
std::string HZLastDay() {
  return DayInMonthText(2);
}

std::string FormatHZTimeOfDay(int minuteOfDay) {
  return FormatGBTimeOfDay(minuteOfDay / 60 % 24, minuteOfDay % 60);
}

int ParseHZTimeOfDay(const std::string& text) {
  const auto fail = [&]() -> int { throw plat::EConvertError("'" + text + "' is not a valid time"); };
  size_t i = 0;
  const auto blanks = [&] {
    while (i < text.size() && text[i] == ' ') ++i;
  };
  // Takes at most maxDigits digits and leaves the rest: in "123" the 3 stays behind, is read as a
  // marker below and fails.
  const auto number = [&](int maxDigits) {
    int v = 0, n = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && n < maxDigits) {
      v = v * 10 + (text[i++] - '0');
      ++n;
    }
    if (n == 0) fail();
    return v;
  };
  blanks();
  // Without a colon the minutes stay 0, so "14" gives 840.
  int h = number(2), m = 0;
  if (i < text.size() && text[i] == ':') {
    ++i;
    m = number(2);
  }
  blanks();
  if (i < text.size()) {
    std::string marker = text.substr(i);
    while (!marker.empty() && marker.back() == ' ') marker.pop_back();
    // The language's own markers, as the list shows them, or the Latin AM and PM.
    const std::string upper = plat::UpperCase(marker), am = GBMorningMarker(), pm = GBAfternoonMarker();
    // Latin markers match in either case, the language's own only exactly as written.
    const bool morning = upper == "AM" || (!am.empty() && marker == am);
    const bool afternoon = upper == "PM" || (!pm.empty() && marker == pm);
    if (!morning && !afternoon) fail();
    if (h < 1 || h > 12) fail();
    // The remainder turns hour 12 into 0 before the afternoon's 12 is added: 12 AM gives 0, 12 PM
    // gives 12 and 2 PM gives 14.
    h = h % 12 + (afternoon ? 12 : 0);
  }
  if (h > 23 || m > 59) fail();
  return h * 60 + m;
}

std::string FormatHZDate(const plat::DateTime& d) {
  return std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year);
}

namespace {

// Days since 1 January 1970 of a date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day at the end of a year; January and
  // February belong to the year before.
  y -= m <= 2;
  // Division truncates toward zero, so 399 is taken off a negative year to round its 400-year era
  // down.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the year counted from 0 on 1 March; 1 January is (153 * 10 + 2) / 5 = 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era has 146097 days. For 1 January 1970, era 4 gives 584388 and doe is 135080; their sum
  // 719468 is taken off, so that date is day 0.
  return era * 146097 + doe - 719468;
}

}  // namespace

int HZDayOfWeek(int year, int month, int day) {
  // 1 January 1970 was a Thursday (5).
  const int64_t days = DaysFromCivil(year, month, day);
  // The second remainder keeps dates before 1970 in range: day -5 gives -1, then 6, and so 7, a
  // Saturday.
  return static_cast<int>(((days + 4) % 7 + 7) % 7) + 1;
}

std::string HZDayName(int dow) {
  return GBDayName(dow);
}

int HZLastDayOfMonth(int year, int month) {
  switch (month) {
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    case 2:
      return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
    default:
      return 31;
  }
}

int64_t HZElapsedSecondsOfDay(const plat::DateTime& start, const plat::DateTime& end) {
  const auto secs = [](const plat::DateTime& t) {
    return DaysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  };
  const int64_t d = secs(end) - secs(start);
  // A negative difference is brought into the day as well: an end 10 seconds before the start
  // gives 86390.
  return (d % 86400 + 86400) % 86400;
}

// ---------------------------------------------------------------------------------------------------------
// The firing rule

THZTick HZFiringRule(const THZSchedule& s, const plat::DateTime& now, bool lastDayChosen) {
  const std::string today = FormatHZDate(now);
  // Tested before the time, so the later minutes of the window cannot fire a second run on the
  // same date.
  if (today == s.Date && s.DoneForToday) return THZTick::Served;
  const int nowMinutes = now.hour * 60 + now.minute;
  if (nowMinutes < s.TimeMinutes) return THZTick::Wait;
  // Not negative here, as earlier minutes have returned. For 14:00 (840), 14:06 (846) is the last
  // minute that fires.
  const bool inWindow = nowMinutes - s.TimeMinutes <= 6;
  const int dow = HZDayOfWeek(now.year, now.month, now.day);
  bool day = false;
  if (s.Frequency == HZOnce())
    day = today == s.Date;
  else if (s.Frequency == HZDailyMonFri())
    day = dow >= 2 && dow <= 6;
  else if (s.Frequency == HZDailyMonSun())
    day = true;
  else if (s.Frequency == HZWeekly())
    day = HZDayName(dow) == s.DayOfWeek;
  else if (s.Frequency == HZMonthly()) {
    // The last day is worked out from the current month, so a schedule kept over several months
    // follows their lengths.
    const std::string dayInMonth =
        lastDayChosen ? std::to_string(HZLastDayOfMonth(now.year, now.month)) : s.DayInMonth;
    day = std::to_string(now.day) == dayInMonth;
  }
  return day && inWindow ? THZTick::Fire : THZTick::Wait;
}

// ---------------------------------------------------------------------------------------------------------
// The control logic

std::string HZTemplateFolder() {
  return plat::IncludeTrailingPathDelimiter(GetAppPath()) + "Scheduler/";
}

THZControl::THZControl() = default;
THZControl::~THZControl() = default;

void THZControl::SetStatus(int text, bool red) {
  StatusText = text;
  StatusRed = red;
}

void THZControl::Changed() {
  if (StateChanged) StateChanged();
}

void THZControl::Create() {
  TimerEnabled = false;
  InitHZVariables();
  SetStatus(3209, false);
  if (ClearLogDisplay) ClearLogDisplay();
  TimeOfDay = {{HZNow()}, {}, true};
  for (int h = 0; h < 24; ++h) TimeOfDay.Items.push_back(FormatHZTimeOfDay(h * 60));
  Frequency = {{HZOnce(), HZDailyMonFri(), HZDailyMonSun(), HZWeekly(), HZMonthly()}, {}, false};
  DayOfWeek = {{}, {}, false};
  for (int d = 1; d <= 7; ++d) DayOfWeek.Items.push_back(HZDayName(d));
  DayInMonth = {{HZFirstDay(), HZ15thDay(), HZLastDay()}, {}, false};
  ProcessCancelled = false;
  InProcess = false;
  // Must be set before the rules run: the first call only shows "Now" and blanks the other lists,
  // without enabling one.
  firstCall_ = true;
  UpdateScheduleControls();
}

// One call takes one step. A time chosen with no frequency shown brings up Monday to Friday;
// choosing weekly after that brings up the first day name. If weekly already has a day, no rule
// applies and only the repaint follows. Blanking a list as it is switched off matters, because the
// weekly and monthly rules recognise a list still to be opened by its blank text.
void THZControl::UpdateScheduleControls() {
  const auto off = [](THZList& l) {
    l.Enabled = false;
    l.Text = HZNoChoice;
  };
  const std::string& time = TimeOfDay.Text;
  const std::string& freq = Frequency.Text;
  if (firstCall_) {
    TimeOfDay.Text = HZNow();
    Frequency.Text = DayOfWeek.Text = DayInMonth.Text = HZNoChoice;
    firstCall_ = false;
  } else if (time == HZNoChoice || (time == HZNow() && freq != HZNoChoice)) {
    TimeOfDay.Text = HZNow();
    off(Frequency);
    off(DayOfWeek);
    off(DayInMonth);
  } else if (freq == HZNoChoice) {
    // Rules 2 and 3: "Now" or any other time with no frequency shown.
    Frequency.Enabled = true;
    Frequency.Text = HZDailyMonFri();
  } else if (freq == HZDailyMonFri() || freq == HZDailyMonSun() || freq == HZOnce()) {
    off(DayOfWeek);
    off(DayInMonth);
  } else if (freq == HZWeekly() && DayOfWeek.Text == HZNoChoice) {
    DayOfWeek.Enabled = true;
    DayOfWeek.Text = DayOfWeek.Items[0];
    off(DayInMonth);
  } else if (freq == HZMonthly() && DayInMonth.Text == HZNoChoice) {
    off(DayOfWeek);
    DayInMonth.Enabled = true;
    DayInMonth.Text = DayInMonth.Items[0];
  }
  Changed();
}

namespace {
// The text is stored first because the rules read it from the list. They also end in Changed, so
// the new status is shown without a call here.
void ListChanged(THZControl& c, THZList& list, const std::string& text) {
  list.Text = text;
  c.StatusText = 3209;
  c.StatusRed = false;
  if (c.ClearLogDisplay) c.ClearLogDisplay();
  c.UpdateScheduleControls();
}
}  // namespace

void THZControl::TimeOfDayChanged(const std::string& text) {
  ListChanged(*this, TimeOfDay, text);
}
void THZControl::FrequencyChanged(const std::string& text) {
  ListChanged(*this, Frequency, text);
}
void THZControl::DayOfWeekChanged(const std::string& text) {
  ListChanged(*this, DayOfWeek, text);
}
void THZControl::DayInMonthChanged(const std::string& text) {
  ListChanged(*this, DayInMonth, text);
}

void THZControl::SetRegionsInputFile(const std::string& fileName) {
  SetStatus(3209, false);
  SetHZRegionsInputFName(fileName);
  if (ClearLogDisplay) ClearLogDisplay();
  Changed();
}

bool THZControl::ChooseRegionsInputFile() {
  std::string file;
  if (!GBOpenFileDlg(GetStr(2915) + " (*.CSV)|*.CSV|", "CSV", GetGBPrjDir(), ofHideReadOnly | ofFileMustExist,
                     file))
    return false;
  SetRegionsInputFile(file);
  return true;
}

void THZControl::RunHalvSchedBtnClick() {
  if (GetHZRegionsInputFName().empty()) {
    GBMessageDlg(GetStr(3125), GetStr(1576), GB_mkOk);
    return;
  }
  // The batch opens, saves and closes each country's projection in slot 1: a projection the user has open
  // would be closed under him. The window is modal, so none can be opened while a schedule waits.
  if (GetGBFinalProj() > 0) {
    GBMessageDlg(GetStr(4516), GetStr(1576), GB_mkOk);
    return;
  }
  if (TimeOfDay.Text == HZNow()) {
    ProcessCancelled = false;
    SetStatus(3210, true);
    Changed();
    RunHZBatch();
    // Replaces whatever status the run left, including the 3211 that Cancel sets.
    SetStatus(3209, false);
    Changed();
    return;
  }
  // A time that cannot be read arms nothing and leaves the window as it was.
  const int minutes = ParseHZTimeOfDay(TimeOfDay.Text);
  ProcessCancelled = false;
  SetStatus(3210, true);
  Schedule.Frequency = Frequency.Text;
  Schedule.TimeMinutes = minutes;
  // A disabled list leaves the old value in Schedule, which does no harm: the firing rule reads a
  // day field only for the frequency that uses it.
  if (DayOfWeek.Enabled) Schedule.DayOfWeek = DayOfWeek.Text;
  if (DayInMonth.Enabled) {
    // The last day has no fixed number, so Timer1Timer fills it in from the current month.
    if (DayInMonth.Text == HZFirstDay()) Schedule.DayInMonth = "1";
    if (DayInMonth.Text == HZ15thDay()) Schedule.DayInMonth = "15";
  }
  Schedule.Date = FormatHZDate(plat::Now());
  // Cleared so that a schedule armed again on the day of a run can fire that same day.
  Schedule.DoneForToday = false;
  TimerEnabled = true;
  Changed();
}

void THZControl::Timer1Timer() {
  // A tick let through while a batch runs (one started with "Now") never starts a second one.
  if (InProcess) return;
  const plat::DateTime now = plat::Now();
  const bool lastDay = DayInMonth.Text == HZLastDay();
  const THZTick tick = HZFiringRule(Schedule, now, lastDay);
  // Has to leave before the flag is cleared below. A daily 14:00 schedule that ran on the 15th is
  // Served for the rest of that date; on the 16th the date differs, the answer is Wait and the
  // flag is cleared for the next run.
  if (tick == THZTick::Served) return;
  Schedule.DoneForToday = false;
  if (Schedule.Frequency == HZMonthly() && lastDay)
    Schedule.DayInMonth = std::to_string(HZLastDayOfMonth(now.year, now.month));
  if (tick != THZTick::Fire) return;
  // Set before the batch, so a run that ends in an error still counts as today's.
  Schedule.DoneForToday = true;
  TimerEnabled = false;
  const bool once = Schedule.Frequency == HZOnce();
  // "Once" fires only on the date already stored, so it needs no update.
  if (!once) Schedule.Date = FormatHZDate(now);
  // The timer runs again after the batch, also when it stopped on an error.
  struct Rearm {
    THZControl& c;
    bool once;
    // Runs on leaving the function, by an exception too. After "Once" the timer also goes on, but
    // the schedule is Served that day and its date matches no later one.
    ~Rearm() {
      if (once) c.SetStatus(3209, false);
      c.TimerEnabled = true;
      c.Changed();
    }
  } rearm{*this, once};
  Changed();
  RunHZBatch();
}

bool THZControl::CancelBtnClick() {
  if (!InProcess) return true;
  // Only a request: the running batch has to look at this flag and stop by itself.
  ProcessCancelled = true;
  InProcess = false;
  SetStatus(3211, false);
  Changed();
  return false;
}
