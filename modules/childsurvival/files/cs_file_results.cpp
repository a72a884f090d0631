// The result sections of the ".CS" file: the two sequential-percentage sections of group 2 and every
// section from "<Child Deaths>" to the end. Saving the results lets an opened projection show them
// without recalculating while it is valid.

#include <string>

#include "framework/language.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/childsurvival/files/cs_file.h"
#include "modules/childsurvival/files/cs_file_sections.h"
#include "modules/healthsystem/interventionlist/iv_data.h"

namespace {

// Lines of a year run each, for rows first..last of a [row][year] result.
void YearRows(TCSFileIO& io, TCSFileCtx& ctx, TCSArray<2>& table, int first, int last) {
  // The accessor returns a reference because the same call either writes the cell or fills it,
  // depending on io.
  for (int k = first; k <= last; ++k) CSYearRun(io, ctx, [&](int y) -> double& { return table(k, y); });
}

// Cause blocks of 6 year runs, age groups 0..5.
void CauseAgeYears(TCSFileIO& io, TCSFileCtx& ctx, TCSArray<3>& table) {
  // Each block is a key line and then six lines, one for each age group. The helper picks the
  // cause, so blocks may come in another order than the one written.
  CSCauseBlocks(io, ctx, [&](int c) {
    for (int a = 0; a <= 5; ++a) CSYearRun(io, ctx, [&](int y) -> double& { return table(c, a, y); });
  });
}

// A year run whose end tag follows on the same line: no end of line after the values.
void YearRunToTag(TCSFileIO& io, TCSFileCtx& ctx, TCSArray<1>& run) {
  // The reader stops right after the last number: with a FinalIndex of 3 it takes three values and
  // stays on that line, where the tag is still to be read. Ending the line here would pass over
  // the tag.
  CSReals(io, 1, ctx.D().FinalIndex, [&](int y) -> double& { return run[y]; });
}

// The first n characters of a UTF-8 text.
std::string FirstChars(const std::string& s, size_t n) {
  size_t i = 0, chars = 0;
  while (i < s.size() && chars < n) {
    // Takes one lead byte, and the loop below adds its continuation bytes (10xxxxxx), so the cut
    // falls between characters. A two-byte letter followed by "1", with n = 1, leaves i at 2 and
    // keeps the letter whole. A text shorter than n comes back unchanged.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    ++chars;
  }
  return s.substr(0, i);
}

// A key of the two ranking sections, which hold master ids as signed bytes: 128..255 stand for negative
// numbers, so only 1..127 name an intervention. Anything outside a byte is not a file of this kind.
int RankKey(TCSFileIO& io, TCSFileCtx& ctx) {
  const int64_t key = io.ReadKey();
  if (key < -128 || key > 255) throw CS_EFileInvalid(CSInvalidText(ctx));
  // Brings both spellings of a negative byte together: 255 becomes -1, and a -1 in the file stays
  // -1. The result lies in -128..127, and callers treat 0 and below as no intervention.
  return key > 127 ? static_cast<int>(key - 256) : static_cast<int>(key);
}

}  // namespace

void CSSecPercAvtdSeqP(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Percent deaths averted sequentially (prevention)");
  CauseAgeYears(io, ctx, ctx.D().PercDeathsAvtdSeqP);
}

void CSSecPercAvtdSeq(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Percent deaths averted sequentially");
  CauseAgeYears(io, ctx, ctx.D().PercDeathsAvtdSeq);
}

void CSSecChildDeaths(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Child Deaths");
  YearRows(io, ctx, ctx.D().Deaths, 0, 5);
}

void CSSecChildDeathsByYear(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Child Deaths By Year");
  // Rows 0..4 make five lines, where Deaths and DeathsPrevented have six. The number of rows is
  // not stored in the file, so changing it makes existing files read out of step.
  YearRows(io, ctx, ctx.D().DeathsByYear, 0, 4);
}

void CSSecChildDeathsPrevented(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Child Deaths Prevented");
  YearRows(io, ctx, ctx.D().DeathsPrevented, 0, 5);
}

void CSSecChildDeathsByCause(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Child Deaths By Cause");
  CauseAgeYears(io, ctx, ctx.D().DeathsByCauseResults);
}

void CSSecChildDeathsPrevByCause(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Child Deaths Prevented By Cause");
  CauseAgeYears(io, ctx, ctx.D().DeathsPreventedResults);
}

void CSSecChildDeathsPrevByInter(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Child Deaths Prevented By Intervention");
  // Each block is a key line and six year runs, so a file with 2 interventions, both with nonzero
  // keys, holds 2 * (1 + 6) = 14 lines after the label.
  CSInterventionBlocks(io, ctx, [&](int i) {
    for (int a = 0; a <= 5; ++a)
      CSYearRun(io, ctx, [&](int y) -> double& { return d.DeathsPrevByInter(i, a, y); });
  });
}

void CSSecMortalityRates(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Mortality Rates");
  YearRows(io, ctx, ctx.D().MR, 1, 3);
}

void CSSecStuntingAfter(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Stunting After Interventions");
  YearRows(io, ctx, ctx.D().StuntingAfterInterventions, 0, 5);
}

void CSSecMedianHeight(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Median Height Length");
  YearRows(io, ctx, ctx.D().MedianHeightLength, 0, 5);
}

void CSSecBFPrevalenceResults(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Breastfeeding Prevalence Result");
  for (int a = 0; a <= 5; ++a)
    for (int y = 1; y <= d.FinalIndex; ++y) {
      // The layout is turned round compared with the year runs: each line holds the four patterns
      // of one age group and year. With a FinalIndex of 10 that makes 6 * 10 = 60 lines of four
      // numbers.
      for (int pattern = 1; pattern <= 4; ++pattern) io.Real(d.BFPrevalenceResult(pattern, a, y));
      io.EndLine();
    }
}

void CSSecDiarrheaIncResults(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Diarrhea Incidence Result");
  YearRows(io, ctx, ctx.D().DiarrheaIncResult, 0, 5);
}

void CSSecIUGRResults(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("IUGR Result");
  YearRunToTag(io, ctx, ctx.D().IUGRResult);
}

void CSSecResultsArray(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Results Array");
  for (int k = 1; k <= 3; ++k)
    for (int a = 0; a <= 5; ++a)
      CSYearRun(io, ctx, [&](int y) -> double& { return d.ResultsArray(k, a, y); });
}

// Memory holds slots by rank, but the file holds master ids, so a ranking still names the right
// interventions when the slots are numbered differently on loading.
void CSSecRedMortSortedIDs2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Reduction in Mortality by Intervention Sorted IDs 2");
  if (!io.Reading()) {
    for (int r = 1; r <= CS_NumInterventions; ++r) {
      const int slot = d.redMortByIntervSortedIDs[r];
      // A rank without a valid slot is written as -1, which keeps one line per rank. The range
      // test comes first because CSWrittenKey looks the slot up in the list.
      io.WriteKey(slot >= 1 && slot <= CS_NumInterventions ? CSWrittenKey(ctx, slot) : -1);
      io.EndLine();
    }
    return;
  }
  for (int r = 1; r <= ctx.numInterventions; ++r) {
    const int key = RankKey(io, ctx);
    io.EndLine();
    // The line has already been ended, so skipping keeps the file in step. Rank r still counts,
    // and its entry keeps the value it had before.
    if (key <= 0) continue;
    const int slot = CSSlotOfKey(ctx, key);
    if (slot == 0) continue;
    d.redMortByIntervSortedIDs[r] = static_cast<uint8_t>(slot);
    TIVRecord rec;
    GetIVRec(ctx.p, slot, rec);
    // Names are stored by slot, not by rank. They are not in the file but are taken from the text
    // table on loading, cut to 30 characters.
    d.redMortByIntervIntNames[slot] = FirstChars(GetStr(rec.StringID), 30);
  }
  // Entry 76 lies past the 75 ranks the writer stores, so it does not come from the file and is
  // set here on each read.
  d.redMortByIntervSortedIDs[76] = 255;
}

void CSSecRedMortResults2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Reduction in Mortality by Intervention Results 2");
  if (!io.Reading()) {
    for (int i = 1; i <= CS_NumInterventions; ++i) {
      io.WriteKey(CSWrittenKey(ctx, i));
      io.EndLine();
      for (int k = 1; k <= 3; ++k) io.Real(d.redMortByIntervResults(k, i));
      io.EndLine();
    }
    return;
  }
  for (int n = 0; n < ctx.numInterventions; ++n) {
    const int key = RankKey(io, ctx);
    io.EndLine();
    // A key that names no slot needs no drop here: the values stand on a single line, and the
    // EndLine below passes over it unread.
    const int slot = key <= 0 ? 0 : CSSlotOfKey(ctx, key);
    if (slot != 0)
      for (int k = 1; k <= 3; ++k) io.Real(d.redMortByIntervResults(k, slot));
    io.EndLine();
  }
}

void CSSecPostneonatalMR(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Postneonatal Mortality Rate");
  // Row 1 of calculatedMortRates goes here and row 2 into the child mortality section. Both leave
  // the line open, so the end tag follows the last value.
  CSReals(io, 1, d.FinalIndex, [&](int y) -> double& { return d.calculatedMortRates(1, y); });
}

void CSSecChildMR(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Child Mortality Rate");
  CSReals(io, 1, d.FinalIndex, [&](int y) -> double& { return d.calculatedMortRates(2, y); });
}

void CSSecIPTpCheckbox(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("IPTp Checkbox Status");
  io.Flag(ctx.D().IPTpCBChecked);
  io.EndLine();
}

void CSSecMatMortRatioResult(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Maternal Mortality Ratio Result");
  YearRunToTag(io, ctx, ctx.D().MatMortRatioResult);
}

void CSSecMatDeaths(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Maternal Deaths");
  YearRunToTag(io, ctx, ctx.D().MatDeaths);
}

void CSSecMatDeathsPrev(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Maternal Deaths Prevented");
  YearRunToTag(io, ctx, ctx.D().MatDeathsPrev);
}

void CSSecNumAbortions(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Number of Abortions");
  YearRows(io, ctx, ctx.D().NumAbortions, 1, 3);
}

void CSSecMatDeathsByCause(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Maternal deaths by cause results");
  CSMaternalLines(io, ctx, [&](int m) {
    // The line stays open because CSMaternalLines ends it after body. A second EndLine here would
    // make the reader lose the next cause's line.
    CSReals(io, 1, d.FinalIndex, [&](int y) -> double& { return d.MatDeathsByCauseResults(m, y); });
  });
}

void CSSecMatDeathsPrevByCause(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Maternal deaths prevented by cause");
  CSMaternalLines(io, ctx, [&](int m) {
    CSReals(io, 1, d.FinalIndex, [&](int y) -> double& { return d.MatDeathsPrevByCause(m, y); });
  });
}

void CSSecMatDeathsPrevByInter(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Maternal deaths prevented by intervention");
  CSInterventionLines(io, ctx, [&](int i) {
    // CSInterventionLines writes the key before these values and ends the line after them, so only
    // the year values belong here.
    CSReals(io, 1, d.FinalIndex, [&](int y) -> double& { return d.MatDeathsPrevByInter(i, y); });
  });
}

void CSSecDecCoverage(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Declining coverage boolean");
  io.Flag(ctx.D().DecCoverage);
  io.EndLine();
}
