#pragma once
// The dictionary's texts that are lists, and dates, times and their names as the current language writes
// them. A list text parts its items by "|": text 5364 the twelve month names (as a date names its month),
// text 5335 the seven day names (Sunday first), text 5365 the form of a date, the form of a time of day and,
// for a 12-hour clock, the morning and afternoon markers (empty for a 24-hour clock).
//
// A form is written with these letters: yyyy the year, mmmm the month's name, mm and m its number with and
// without a leading zero, dd and d the day, hh and h the hour (of a 12-hour clock when the form holds ampm),
// nn and n the minute, ampm the marker. Text in double quotes, and every other character, stands as it is.

#include <string>
#include <vector>

#include "platform/core/clock.h"

// The `count` items of list text n (the month names, the choices of a list box). A dictionary whose text
// n does not hold exactly `count` items (one that lacks the text) gives the text followed by " 1", " 2",
// ...: the items stay apart from each other.
std::vector<std::string> GetStrList(int n, int count);

// A form filled in: "%1" .. "%9" replaced by args[0] .. args[8] wherever the language puts them; any other
// "%" (a percent sign) stays as it is.
std::string FillForm(const std::string& form, const std::vector<std::string>& args);
// Text n as such a form, filled in; `fallback` is the form when text n does not hold every one of the
// args' places (a dictionary that lacks the text).
std::string FillStrForm(int n, const std::string& fallback, const std::vector<std::string>& args);
// A label and its value as the language joins them (text 5374, "%1: %2"; French puts a blank before the
// colon): "Converged curves: 1000".
std::string GBLabelValue(const std::string& label, const std::string& value);
// What parts the items of a list whose items may hold commas, as the language writes it (text 5399,
// "%1; %2": French sets a blank before the semicolon, Arabic writes its own semicolon): "; ".
std::string GBListSeparator();
// A number with the percent sign as the language writes it (text 5400, "%1%"; French sets a blank before
// the sign): "2.50%".
std::string GBPercent(const std::string& number);

// "December", ... for 1..12; empty outside.
std::string GBMonthName(int month);
// "Sunday" .. "Saturday" for 1..7; empty outside.
std::string GBDayName(int dayOfWeek);

// The date, the time of day (hours 0..23, minutes 0..59), and both parted by two blanks, in the
// language's forms.
std::string FormatGBDate(const plat::DateTime& when);
std::string FormatGBTimeOfDay(int hour, int minute);
std::string FormatGBDateTime(const plat::DateTime& when);
// The language's morning and afternoon markers; empty when its clock runs to 24 hours.
std::string GBMorningMarker();
std::string GBAfternoonMarker();

// `when` in `form` (the letters above), with the markers given.
std::string FormatDateTimeForm(const std::string& form, const plat::DateTime& when, const std::string& am,
                               const std::string& pm);
