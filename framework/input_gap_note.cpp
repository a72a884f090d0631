/*
 * Builds one sentence per projection about its missing inputs, grouping them by the place where
 * they are entered. Texts come from the loaded dictionary at each call, so the wording follows the
 * current language.
 */
#include "framework/input_gap_note.h"

#include <algorithm>

#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/text_routines.h"

std::string GBEditPath(const std::vector<int>& Texts) {
  std::string path = WithoutAccelerator(GetStr(1399));
  for (int t : Texts) path += " > " + WithoutAccelerator(GetStr(t));
  return path;
}

std::string GBInputGapNote(const std::vector<GB_TProjectionGaps>& Gaps, int LeadText) {
  std::string note;
  for (const GB_TProjectionGaps& g : Gaps) {
    // The places in the order their first input comes, each with its inputs.
    std::vector<std::pair<std::string, std::vector<std::string>>> places;
    for (const GB_TInputGap& in : g.Inputs) {
      auto place =
          std::find_if(places.begin(), places.end(), [&](const auto& p) { return p.first == in.Where; });
      // insert may move the vector's storage, so the iterator it returns replaces the old one.
      if (place == places.end()) place = places.insert(places.end(), {in.Where, {}});
      if (std::find(place->second.begin(), place->second.end(), in.Name) == place->second.end())
        place->second.push_back(in.Name);
    }
    // Skipping here keeps the note empty when nothing is missing, and the lead text is then left
    // out too.
    if (places.empty()) continue;
    // The language's semicolon and colon: French sets a blank before them, Arabic writes its own semicolon.
    const std::string separator = GBListSeparator();
    std::string text;
    // Inputs A and B at X and C at Y give "A; B (X); C (Y)".
    for (const auto& [where, names] : places) {
      std::string list;
      for (const std::string& n : names) list += (list.empty() ? "" : separator) + n;
      text += (text.empty() ? "" : separator) + list + " (" + where + ")";
    }
    note += " " + GBLabelValue(g.Projection, text) + ".";
  }
  return note.empty() ? std::string() : GetStr(LeadText) + note;
}
