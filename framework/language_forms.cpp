/*
 * Turns dictionary texts into lists, filled-in phrases, dates and times. Lists are split at '|',
 * phrases have their %1 to %9 replaced, and date forms are read token by token from left to right.
 * The dictionary must be loaded first for its own wording to appear; the phrases and the date and
 * time forms otherwise use built-in patterns. Nothing is cached, so a newly loaded dictionary
 * takes effect at the next call.
 */
#include "framework/language_forms.h"

#include "framework/language.h"

namespace {

constexpr int kMonthNames = 5364;
constexpr int kDayNames = 5335;
constexpr int kForms = 5365;
constexpr int kLabelValue = 5374;
constexpr int kListItems = 5399;
constexpr int kPercent = 5400;

// Field i of the forms text (date, time of day, morning and afternoon marker); `fallback` when the
// dictionary gives none. A numeric form is no word of any language, so a dictionary without the text still
// shows the date.
std::string Form(size_t i, const char* fallback) {
  // Without this test GetStrList would answer numbered substitutes, which are never empty, and the
  // fallback would not be reached.
  const bool given = GetStr(kForms).find('|') != std::string::npos;
  const std::string form = given ? GetStrList(kForms, 4)[i] : std::string();
  return form.empty() ? std::string(fallback) : form;
}

std::string Padded(int v, bool two) {
  std::string s = std::to_string(v);
  return two && v >= 0 && v < 10 ? "0" + s : s;
}

// compare stops at the end of s, so a token cut short there does not match; i must not exceed the
// length of s.
bool At(const std::string& s, size_t i, const char* token) {
  return s.compare(i, std::char_traits<char>::length(token), token) == 0;
}

}  // namespace

std::vector<std::string> GetStrList(int n, int count) {
  const std::string text = GetStr(n);
  std::vector<std::string> items;
  for (size_t start = 0;;) {
    const size_t bar = text.find('|', start);
    items.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  // A text with the wrong number of fields is replaced by numbered items ("Month 1", "Month 2"),
  // so a caller may index any item below count.
  if (static_cast<int>(items.size()) == count) return items;
  items.clear();
  for (int i = 1; i <= count; ++i) items.push_back(text + " " + std::to_string(i));
  return items;
}

std::string FillForm(const std::string& form, const std::vector<std::string>& args) {
  std::string t;
  t.reserve(form.size());
  for (size_t at = 0; at < form.size(); ++at) {
    const char c = at + 1 < form.size() ? form[at + 1] : '\0';
    const size_t i = static_cast<size_t>(c - '1');
    // A '%' without a matching argument is copied as it stands: "%1%" with 45 gives "45%".
    // Inserted arguments are not scanned again, so a "%2" inside one stays literal.
    if (form[at] == '%' && c >= '1' && c <= '9' && i < args.size()) {
      t += args[i];
      ++at;
    } else {
      t += form[at];
    }
  }
  return t;
}

std::string FillStrForm(int n, const std::string& fallback, const std::vector<std::string>& args) {
  std::string form = GetStr(n);
  // A form lacking any placeholder would silently drop its argument, so the whole form gives way
  // to the fallback.
  for (size_t i = 0; i < args.size() && i < 9; ++i)
    if (form.find("%" + std::to_string(i + 1)) == std::string::npos) {
      form = fallback;
      break;
    }
  return FillForm(form, args);
}

std::string GBLabelValue(const std::string& label, const std::string& value) {
  return FillStrForm(kLabelValue, "%1: %2", {label, value});
}

std::string GBListSeparator() {
  // Empty arguments leave just the text around the placeholders, "; " from the fallback.
  return FillStrForm(kListItems, "%1; %2", {"", ""});
}

std::string GBPercent(const std::string& number) {
  return FillStrForm(kPercent, "%1%", {number});
}

std::string GBMonthName(int month) {
  return month >= 1 && month <= 12 ? GetStrList(kMonthNames, 12)[static_cast<size_t>(month - 1)] : "";
}

std::string GBDayName(int dayOfWeek) {
  return dayOfWeek >= 1 && dayOfWeek <= 7 ? GetStrList(kDayNames, 7)[static_cast<size_t>(dayOfWeek - 1)] : "";
}

std::string GBMorningMarker() {
  return Form(2, "");
}

std::string GBAfternoonMarker() {
  return Form(3, "");
}

std::string FormatGBDate(const plat::DateTime& when) {
  return FormatDateTimeForm(Form(0, "yyyy-mm-dd"), when, "", "");
}

std::string FormatGBTimeOfDay(int hour, int minute) {
  plat::DateTime t;
  t.hour = hour;
  t.minute = minute;
  return FormatDateTimeForm(Form(1, "hh:nn"), t, GBMorningMarker(), GBAfternoonMarker());
}

std::string FormatGBDateTime(const plat::DateTime& when) {
  return FormatGBDate(when) + "  " + FormatGBTimeOfDay(when.hour, when.minute);
}

std::string FormatDateTimeForm(const std::string& form, const plat::DateTime& when, const std::string& am,
                               const std::string& pm) {
  const bool twelve = form.find("ampm") != std::string::npos;
  int hour = when.hour;
  // Twelve-hour clock: 0 and 12 both show 12, and 13 shows 1.
  if (twelve) {
    hour %= 12;
    if (hour == 0) hour = 12;
  }
  std::string out;
  for (size_t i = 0; i < form.size();) {
    // Quoted text is copied without reading its letters as tokens; an unclosed quote runs to the
    // end of the form.
    if (form[i] == '"') {
      const size_t end = form.find('"', i + 1);
      out += form.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
      i = end == std::string::npos ? form.size() : end + 1;
    } else if (At(form, i, "ampm")) {
      // Takes the original hour, since the reduced one no longer tells morning from afternoon.
      out += when.hour < 12 ? am : pm;
      i += 4;
    } else if (At(form, i, "yyyy")) {
      out += std::to_string(when.year);
      // The long tokens are tested before single letters; otherwise "mmmm" would be read as two
      // padded month numbers.
      i += 4;
    } else if (At(form, i, "mmmm")) {
      out += GBMonthName(when.month);
      i += 4;
    } else if (form[i] == 'm' || form[i] == 'd' || form[i] == 'h' || form[i] == 'n') {
      // A doubled letter pads to two digits: for day 7, "d" gives 7 and "dd" gives 07. Minutes use
      // 'n' because 'm' is the month.
      const bool two = i + 1 < form.size() && form[i + 1] == form[i];
      const int v = form[i] == 'm'   ? when.month
                    : form[i] == 'd' ? when.day
                    : form[i] == 'h' ? hour
                                     : when.minute;
      out += Padded(v, two);
      i += two ? 2 : 1;
    } else {
      out += form[i++];
    }
  }
  return out;
}
