#pragma once
// What a display says when the values it shows are 0 because inputs they need are 0, as they are in a new
// projection until the planner enters them: which inputs, and where the planner enters them. Each module
// knows which of its inputs a display needs; this makes the one wording all of them use.

#include <string>
#include <vector>

// Where an input is entered, as the planner reaches it: "Edit > <module> > <editor> > <page>", from the
// texts of the captions on the way (keyboard markers removed), in the language loaded.
std::string GBEditPath(const std::vector<int>& Texts);

// An input a display needs that is 0 in every year it matters (not entered): its name as its editor labels
// it, and where it is entered (GBEditPath).
struct GB_TInputGap {
  std::string Name;
  std::string Where;
  bool operator==(const GB_TInputGap&) const = default;
};

// The inputs one projection has not entered.
struct GB_TProjectionGaps {
  std::string Projection;  // its title, as the pages' headings name it
  std::vector<GB_TInputGap> Inputs;
};

// The note: text LeadText (by default 5201, which says the values are 0), then for each projection with
// inputs not entered its name, ": " and its inputs, "; " between them and the place where they are entered
// in parentheses after the inputs of that place, then "."; an input named twice is said once. The colon and
// the semicolon are the language's (GBLabelValue, GBListSeparator). Empty when no projection lacks an input.
std::string GBInputGapNote(const std::vector<GB_TProjectionGaps>& Gaps, int LeadText = 5201);
