// The scheduler's control logic on a fake clock: the enabling rules of the lists, arming, the firing rule
// (whole minutes of the day, the days each frequency allows, once a day), Cancel and the process time.

#include "tools/scheduler/hz_control.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "platform/core/errors.h"
#include "testsupport/test_env.h"
#include "tools/uncertainty/hz_data.h"
#include "tools/uncertainty/ua_session.h"

namespace {

std::string T(int n) {
  return "#" + std::to_string(n);
}

// The dictionary a planner of that language runs with.
void LoadShippedTexts(const std::string& dictionary) {
  ASSERT_TRUE(LoadStrFile(testsupport::ShippedProgramFolder() + dictionary)) << dictionary;
}

plat::DateTime At(int y, int mo, int d, int h, int mi) {
  return {y, mo, d, h, mi, 0};
}

// A settable clock.
struct FakeClock {
  plat::DateTime now;
  FakeClock() {
    plat::SetClock([this] { return now; });
  }
  ~FakeClock() { plat::SetClock({}); }
};

class HZControlTest : public ::testing::Test {
protected:
  HZControlTest() {
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_.ProgramDir()));
    dir_ = folders_.DocumentsDir();
    std::filesystem::create_directories(dir_);
    // A regions file without countries: a batch then only writes its log.
    regions_ = dir_ + "Regions.CSV";
    std::ofstream(regions_) << "Region,Code,Country,Projection\r\n";
    c_.Create();
  }
  ~HZControlTest() override { FreeStrFile(); }

  // Arms `freq` at `time` on the clock's present time.
  void Arm(const std::string& time, const std::string& freq, const std::string& day = {}) {
    c_.SetRegionsInputFile(regions_);
    c_.TimeOfDayChanged(time);
    c_.FrequencyChanged(freq);
    if (freq == HZWeekly()) c_.DayOfWeekChanged(day);
    if (freq == HZMonthly()) c_.DayInMonthChanged(day);
    c_.RunHalvSchedBtnClick();
    ASSERT_TRUE(c_.TimerEnabled);
  }
  // Ticks at each minute from..to (inclusive) as the timer would; answers the times at which a batch ran.
  std::vector<std::string> TickEachMinute(plat::DateTime from, int minutes) {
    std::vector<std::string> runs;
    for (int i = 0; i < minutes; ++i) {
      plat::DateTime t = from;
      int m = from.hour * 60 + from.minute + i;
      t.day += m / 1440;
      m %= 1440;
      t.hour = m / 60;
      t.minute = m % 60;
      clock_.now = t;
      const size_t before = Runs();
      c_.Timer1Timer();
      if (Runs() > before) runs.push_back(std::to_string(t.day) + " " + FormatHZTimeOfDay(m));
      EXPECT_TRUE(c_.TimerEnabled);
    }
    return runs;
  }
  // The batches run so far: the finished lines of the log.
  size_t Runs() const {
    size_t n = 0;
    for (const std::string& l : testsupport::CrLfLines(testsupport::ReadFileBytes(dir_ + HZLogName)))
      n += l.rfind(GetStr(3099) + "  ", 0) == 0;
    return n;
  }

  testsupport::ScopedProgramFolders folders_;
  GB_TScopedVariables vars_;
  GB_TScriptedPresenter presenter_{[](const std::string& s) { ADD_FAILURE() << s; }};
  GB_TScopedPresenter scoped_{presenter_};
  FakeClock clock_;
  THZControl c_;
  std::string dir_, regions_;
};

TEST_F(HZControlTest, ListsFollowTheControlRules) {
  LoadShippedTexts("ENGLISH.DCT");
  c_.Create();
  const auto state = [&] {
    return c_.TimeOfDay.Text + "|" + c_.Frequency.Text + (c_.Frequency.Enabled ? "+" : "-") + "|" +
           c_.DayOfWeek.Text + (c_.DayOfWeek.Enabled ? "+" : "-") + "|" + c_.DayInMonth.Text +
           (c_.DayInMonth.Enabled ? "+" : "-");
  };
  EXPECT_EQ(c_.TimeOfDay.Items.size(), 25u);
  EXPECT_EQ(c_.TimeOfDay.Items[1], "12:00 AM");
  EXPECT_EQ(c_.TimeOfDay.Items[13], "12:00 PM");
  EXPECT_EQ(c_.TimeOfDay.Items[15], "02:00 PM");
  EXPECT_EQ(c_.DayOfWeek.Items.front(), "Sunday");
  EXPECT_EQ(state(), "Now|  -|  -|  -");
  const struct {
    int list;  // 0 time, 1 frequency, 2 day of week, 3 day in month
    const char* text;
    const char* after;
  } steps[] = {
      {0, "02:00 PM", "02:00 PM|Daily (Mon-Fri)+|  -|  -"},
      {1, "Weekly", "02:00 PM|Weekly+|Sunday+|  -"},
      {2, "Friday", "02:00 PM|Weekly+|Friday+|  -"},
      {1, "Monthly", "02:00 PM|Monthly+|  -|First Day+"},
      {1, "Daily (Mon-Sun)", "02:00 PM|Daily (Mon-Sun)+|  -|  -"},
      // "Now" while a frequency is shown blanks the other lists; "Now" again offers the frequency.
      {0, "Now", "Now|  -|  -|  -"},
      {0, "Now", "Now|Daily (Mon-Fri)+|  -|  -"},
      {0, "  ", "Now|  -|  -|  -"},
  };
  for (const auto& s : steps) {
    const std::string text = s.text;
    switch (s.list) {
      case 0:
        c_.TimeOfDayChanged(text);
        break;
      case 1:
        c_.FrequencyChanged(text);
        break;
      case 2:
        c_.DayOfWeekChanged(text);
        break;
      default:
        c_.DayInMonthChanged(text);
    }
    EXPECT_EQ(state(), s.after) << s.text;
    EXPECT_EQ(c_.StatusText, 3209);
  }
}

TEST_F(HZControlTest, ArmingNeedsARegionsFileAndAReadableTime) {
  presenter_.Expect(T(3125), GB_ButtonFirst, false, T(1576));
  c_.RunHalvSchedBtnClick();
  EXPECT_FALSE(c_.TimerEnabled);
  // The regions file is looked for where the projections are, in the user's documents, not in the
  // program folder; a cancelled dialog chooses nothing.
  presenter_.QueueOpenCancel();
  EXPECT_FALSE(c_.ChooseRegionsInputFile());
  EXPECT_EQ(GetHZRegionsInputFName(), "");
  presenter_.QueueOpen({regions_});
  ASSERT_TRUE(c_.ChooseRegionsInputFile());
  ASSERT_EQ(presenter_.FileRequests().size(), 2u);
  EXPECT_EQ(presenter_.FileRequests().back().InitialDir, GetGBPrjDir());
  EXPECT_EQ(GetGBPrjDir().rfind(GetGBDocumentsDir(), 0), 0u) << GetGBPrjDir();
  EXPECT_NE(GetGBPrjDir(), GetAppPath());
  EXPECT_EQ(GetHZRegionsInputFName(), regions_);
  c_.TimeOfDayChanged("25:00");
  EXPECT_THROW(c_.RunHalvSchedBtnClick(), plat::EConvertError);
  EXPECT_FALSE(c_.TimerEnabled);
  EXPECT_EQ(c_.StatusText, 3209);
  // Typed times in either clock.
  for (const auto& [text, minutes] : std::vector<std::pair<std::string, int>>{
           {"02:00 PM", 840}, {"2:05 pm", 845}, {"14:07", 847}, {"12:00 AM", 0}, {"12:30 PM", 750}})
    EXPECT_EQ(ParseHZTimeOfDay(text), minutes) << text;
  for (const char* bad : {"", "13:00 PM", "7:60", "noon"})
    EXPECT_THROW(ParseHZTimeOfDay(bad), plat::EConvertError) << bad;
  // Cancel outside a batch closes the window.
  EXPECT_TRUE(c_.CancelBtnClick());
}

TEST_F(HZControlTest, DailyFiresAtTheSixthMinuteNotTheSeventhAndAgainNextDay) {
  // Tuesday 15 December 2026.
  clock_.now = At(2026, 12, 15, 13, 50);
  Arm("02:00 PM", HZDailyMonSun());
  EXPECT_EQ(c_.StatusText, 3210);
  EXPECT_TRUE(c_.StatusRed);
  // The first tick after a long pause at 2:07 PM is too late; 2:06 PM next day is in time.
  EXPECT_TRUE(TickEachMinute(At(2026, 12, 15, 14, 7), 1).empty());
  EXPECT_EQ(TickEachMinute(At(2026, 12, 16, 14, 6), 1), std::vector<std::string>{"16 14:06"});
  // Ticking every minute over the next two days runs once a day, at the set minute.
  EXPECT_EQ(TickEachMinute(At(2026, 12, 16, 14, 7), 2 * 1440),
            (std::vector<std::string>{"17 14:00", "18 14:00"}));
  EXPECT_EQ(c_.StatusText, 3210);
}

TEST_F(HZControlTest, OnceFiresOnlyWhenArmedInTime) {
  clock_.now = At(2026, 12, 15, 15, 10);
  Arm("03:00 PM", HZOnce());
  EXPECT_TRUE(TickEachMinute(clock_.now, 2 * 1440).empty());

  clock_.now = At(2026, 12, 15, 14, 55);
  Arm("03:00 PM", HZOnce());
  EXPECT_EQ(TickEachMinute(clock_.now, 2 * 1440), std::vector<std::string>{"15 15:00"});
  EXPECT_EQ(c_.StatusText, 3209);
}

TEST(HZFiringRule, DaysOfEachFrequency) {
  testsupport::ScopedProgramFolders folders;
  LoadShippedTexts("ENGLISH.DCT");
  const struct {
    std::string freq;
    const char* dayOfWeek;
    const char* dayInMonth;
    bool lastDay;
    plat::DateTime now;
    bool fires;
  } cases[] = {
      // Monday to Friday: never at weekends (19 and 20 December 2026 are Saturday and Sunday).
      {HZDailyMonFri(), "", "", false, At(2026, 12, 18, 14, 3), true},
      {HZDailyMonFri(), "", "", false, At(2026, 12, 19, 14, 3), false},
      {HZDailyMonFri(), "", "", false, At(2026, 12, 20, 14, 3), false},
      {HZDailyMonFri(), "", "", false, At(2026, 12, 21, 14, 3), true},
      {HZWeekly(), "Sunday", "", false, At(2026, 12, 20, 14, 0), true},
      {HZWeekly(), "Sunday", "", false, At(2026, 12, 21, 14, 0), false},
      {HZMonthly(), "", "15", false, At(2026, 12, 15, 14, 6), true},
      {HZMonthly(), "", "15", false, At(2026, 12, 16, 14, 0), false},
      // The last day: 29 February in 2028, 28 February in 2100 (not a leap year).
      {HZMonthly(), "", "", true, At(2028, 2, 28, 14, 0), false},
      {HZMonthly(), "", "", true, At(2028, 2, 29, 14, 0), true},
      {HZMonthly(), "", "", true, At(2100, 2, 28, 14, 0), true},
      {HZMonthly(), "", "", true, At(2026, 4, 30, 14, 0), true},
      {HZMonthly(), "", "", true, At(2026, 12, 31, 14, 0), true},
      // Whole minutes of the day: 2:06 is in time, 2:07 and 1:59 are not.
      {HZDailyMonSun(), "", "", false, At(2026, 12, 15, 14, 6), true},
      {HZDailyMonSun(), "", "", false, At(2026, 12, 15, 14, 7), false},
      {HZDailyMonSun(), "", "", false, At(2026, 12, 15, 13, 59), false},
      {"Fortnightly", "", "", false, At(2026, 12, 15, 14, 0), false},
  };
  for (const auto& c : cases) {
    THZSchedule s;
    s.TimeMinutes = 14 * 60;
    s.Frequency = c.freq;
    s.DayOfWeek = c.dayOfWeek;
    s.DayInMonth = c.dayInMonth;
    s.Date = "12/1/2026";
    EXPECT_EQ(HZFiringRule(s, c.now, c.lastDay) == THZTick::Fire, c.fires)
        << c.freq << " " << c.now.year << "-" << c.now.month << "-" << c.now.day << " " << c.now.hour << ":"
        << c.now.minute;
  }
  // Served today: nothing until the date changes.
  THZSchedule s;
  s.TimeMinutes = 14 * 60;
  s.Frequency = HZDailyMonSun();
  s.Date = "12/15/2026";
  s.DoneForToday = true;
  EXPECT_EQ(HZFiringRule(s, At(2026, 12, 15, 14, 1), false), THZTick::Served);
  EXPECT_EQ(HZFiringRule(s, At(2026, 12, 16, 14, 1), false), THZTick::Fire);
  FreeStrFile();
}

TEST(HZProcessTime, MinutesAndSecondsWithoutHoursOrDaysInTheLanguagesWords) {
  testsupport::ScopedProgramFolders folders;
  const struct {
    plat::DateTime start, end;
    const char* kept;    // what the ".UA" file keeps
    const char* french;  // what a French planner reads
  } cases[] = {
      {{2026, 12, 15, 10, 0, 0},
       {2026, 12, 15, 10, 3, 7},
       "Process Time: 3 minutes 7 seconds",
       "Durée du traitement : 3 minutes 7 secondes"},
      {{2026, 12, 31, 23, 59, 0},
       {2027, 1, 1, 0, 2, 7},
       "Process Time: 3 minutes 7 seconds",
       "Durée du traitement : 3 minutes 7 secondes"},
      {{2026, 12, 15, 10, 0, 0},
       {2026, 12, 15, 12, 0, 5},
       "Process Time: 2 hours 0 minutes 5 seconds",
       "Durée du traitement : 2 heures 0 minutes 5 secondes"},
      // Whole days are dropped.
      {{2026, 12, 15, 10, 0, 0},
       {2026, 12, 17, 10, 0, 9},
       "Process Time: 0 minutes 9 seconds",
       "Durée du traitement : 0 minutes 9 secondes"},
  };
  for (const char* dictionary : {"ENGLISH.DCT", "FRENCH.DCT"}) {
    LoadShippedTexts(dictionary);
    const bool french = std::string(dictionary) == "FRENCH.DCT";
    for (const auto& c : cases) {
      const int64_t seconds = HZElapsedSecondsOfDay(c.start, c.end);
      EXPECT_EQ(TUASession::FormatRunTime(seconds), c.kept);
      EXPECT_EQ(TUASession::RunTimeText(seconds), french ? c.french : c.kept);
      // The uncertainty window shows the kept text in the language's words.
      EXPECT_EQ(TUASession::ShownRunTime(c.kept), french ? c.french : c.kept);
    }
  }
  // A kept text that reads otherwise is shown as it stands.
  for (const char* other : {"", "Process Time: 75 minutes 0 seconds", "Process Time: 3 minutes", "3 minutes"})
    EXPECT_EQ(TUASession::ShownRunTime(other), other);
  FreeStrFile();
}

// Each language's planner picks the times, frequencies and days of the schedule in his own words and
// clock, and a schedule armed from what the lists show fires when they say.
TEST_F(HZControlTest, EachLanguageOffersItsListsInItsOwnWordsAndArmsFromThem) {
  LoadShippedTexts("ENGLISH.DCT");
  c_.Create();
  const std::vector<std::string> englishTimes = c_.TimeOfDay.Items, englishFreq = c_.Frequency.Items,
                                 englishDays = c_.DayOfWeek.Items, englishInMonth = c_.DayInMonth.Items;
  for (const char* dictionary : {"ENGLISH.DCT", "FRENCH.DCT", "ARABIC.DCT", "SPANISH.DCT", "RUSSIAN.DCT",
                                 "Portuguese.DCT", "Chinese.DCT"}) {
    SCOPED_TRACE(dictionary);
    LoadShippedTexts(dictionary);
    c_.Create();
    const bool other = std::string(dictionary) != "ENGLISH.DCT";
    ASSERT_EQ(c_.TimeOfDay.Items.size(), 25u);
    EXPECT_EQ(c_.TimeOfDay.Text, c_.TimeOfDay.Items[0]);
    for (int h = 0; h < 24; ++h) {
      const std::string& item = c_.TimeOfDay.Items[static_cast<size_t>(h + 1)];
      EXPECT_EQ(ParseHZTimeOfDay(item), h * 60) << item;
      if (other) {
        EXPECT_NE(item, englishTimes[static_cast<size_t>(h + 1)]);
      }
    }
    const auto distinct = [](const std::vector<std::string>& items) {
      return std::set<std::string>(items.begin(), items.end()).size() == items.size();
    };
    EXPECT_TRUE(distinct(c_.TimeOfDay.Items));
    EXPECT_TRUE(distinct(c_.Frequency.Items));
    EXPECT_TRUE(distinct(c_.DayOfWeek.Items));
    EXPECT_TRUE(distinct(c_.DayInMonth.Items));
    EXPECT_EQ(c_.DayOfWeek.Items.size(), 7u);
    if (other) {
      EXPECT_NE(c_.TimeOfDay.Items[0], englishTimes[0]);
      for (size_t i = 0; i < 5; ++i) EXPECT_NE(c_.Frequency.Items[i], englishFreq[i]);
      for (size_t i = 0; i < 7; ++i) EXPECT_NE(c_.DayOfWeek.Items[i], englishDays[i]);
      for (size_t i = 0; i < 3; ++i) EXPECT_NE(c_.DayInMonth.Items[i], englishInMonth[i]);
    }
    // Weekly on the list's Sunday at its 2 PM, armed on Saturday 19 December 2026: it runs on Sunday.
    clock_.now = At(2026, 12, 19, 13, 0);
    Arm(c_.TimeOfDay.Items[15], c_.Frequency.Items[3], c_.DayOfWeek.Items[0]);
    EXPECT_EQ(c_.Schedule.DayOfWeek, c_.DayOfWeek.Items[0]);
    const auto runs = TickEachMinute(clock_.now, 2 * 1440);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].substr(0, 3), "20 ");
    c_.CancelBtnClick();
  }
}

}  // namespace
