// The input sections of the ".CS" file, written between "<General>" and "<Child Deaths>", and the older
// input sections that are still read. Where a field has a defaults set and a set of values in use, the
// file carries the values in use (set 2) only.

#include <string>

#include "framework/language.h"
#include "modules/childsurvival/engine/cs_accessors.h"
#include "modules/childsurvival/engine/cs_coverage.h"
#include "modules/childsurvival/engine/cs_data.h"
#include "modules/childsurvival/files/cs_file.h"
#include "modules/childsurvival/files/cs_file_sections.h"

namespace {

// The projection in slot 1 rules the base years of every open projection.
void CheckCoverageBaseYear(TCSFileCtx& ctx) {
  // Slot 1 is the reference, so it is exempt, and its data must be in place before a later
  // projection is read. Year indexes are compared, not calendar years. The exception ends the
  // whole read: ReadCSDataFile shows its message and returns true.
  if (ctx.p > 1 && ctx.D().CovBYIndex != CSData(1).CovBYIndex) throw CS_EFileInvalid(CSInvalidText(ctx));
}

// "<Coverage 3>" and its older forms: the base-year index, the label "Coverage", then intervention blocks
// of age groups first..5.
void CoverageSection(TCSFileIO& io, TCSFileCtx& ctx, int first, bool zeroLooksUp) {
  TCSData& d = ctx.D();
  io.Label("Base Year of Coverage");
  io.Int(d.CovBYIndex);
  io.EndLine();
  // The range check comes before the comparison, so an index outside the yearly arrays is refused
  // for projection 1 too, which CheckCoverageBaseYear lets through.
  if (io.Reading()) {
    // A year index: the writer and the calculation run the yearly arrays from it.
    CSCheckedIndex(d.CovBYIndex, 1, CS_MaxYearIdx);
    CheckCoverageBaseYear(ctx);
  }
  io.Label("Coverage");
  CSInterventionBlocks(
      io, ctx,
      [&](int i) {
        // With first = 1 the file holds no values for age group 0 and its coverage stays as it
        // was; CSSecOldCoverage then calls CSCollapseCoverageByAge to finish the job.
        for (int a = first; a <= 5; ++a)
          CSYearRun(io, ctx, [&](int y) -> double& { return d.Coverage(i, a, y); });
      },
      zeroLooksUp);
}

// Relative-risk blocks by cause: 8 lines, r = 1..2 and within it level = 1..4, ages 1-5.
void RiskLines(TCSFileIO& io, TCSArray<5>& table, int c) {
  for (int r = 1; r <= 2; ++r)
    for (int level = 1; level <= 4; ++level)
      CSAgeLine(io, 1, [&](int a) -> double& { return table(2, c, r, level, a); });
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Group 1

void CSSecDataSource2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label(GetStr(1764));
  io.Label("Number of editors");
  int32_t notes = CS_NumEditors;
  io.Int(notes);
  io.EndLine();
  // When reading, notes holds the file's count, not CS_NumEditors. Surplus notes must still be
  // consumed: they are free text, and left unread they would go to the loop in ReadCSDataFile,
  // where a note line that equals a start tag would open a section. With fewer notes, the
  // remaining editors keep theirs.
  for (int e = 1; e <= notes; ++e) {
    if (e <= CS_NumEditors) {
      io.Note(d.EdCSSource[e]);
    } else {
      TCSStringList dropped;
      io.Note(dropped);
    }
  }
}

// The counts are local copies, so reading never touches the program's own constants. What the file
// says goes into ctx, where it describes the file being read. Only the low byte is kept: 255 stays
// 255, while 256 becomes 0.
void CSSecGeneralNumbers2(TCSFileIO& io, TCSFileCtx& ctx) {
  int32_t counts[3] = {CS_NumInterventions, CS_NumCauses, CS_NumMatCauses};
  const char* labels[3] = {"Number of Interventions", "Number of Causes of Death",
                           "Number of Maternal causes of Death"};
  for (int k = 0; k < 3; ++k) {
    io.Label(labels[k]);
    io.Int(counts[k]);
    io.EndLine();
  }
  if (io.Reading()) {
    ctx.numInterventions = counts[0] & 0xFF;
    ctx.numCauses = counts[1] & 0xFF;
    ctx.numMatCauses = counts[2] & 0xFF;
  }
}

void CSSecSingleAge(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Single Age");
  io.Flag(ctx.D().SingleAge);
  io.EndLine();
}

// The set is stored as a plain list of its members on one line, with no count, so the end of the
// line is what ends the list. An empty set is an empty line and reads back as empty.
void CSSecCalcCovFromInputs2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Calculate Coverage From Inputs");
  if (!io.Reading()) {
    bool first = true;
    for (int member = 1; member <= 3; ++member)
      if (d.CalcCovFromInputs.Contains(member)) {
        // The blank goes before each member except the first, so that none trails: the set {1, 3}
        // gives two numbers with one blank between them. The reading loop below depends on this.
        if (!first) io.Blank();
        int32_t m = member;
        io.Int(m);
        first = false;
      }
    io.EndLine();
    return;
  }
  // Every number to the end of the line; a blank after the last one reads on into the next line.
  d.CalcCovFromInputs.Clear();
  // ReadCSDataFile sets atEol and WriteCSDataFile does not, so the writing branch has to return
  // before this loop. A member listed twice is harmless, since the set holds it once.
  while (!ctx.atEol()) {
    uint8_t member = 0;
    io.Byte(member);
    d.CalcCovFromInputs.Include(member);
  }
  io.EndLine();
}

// ReadCSDataFile sets this flag to true before it reads any section, so a file that lacks this one
// ends up with true rather than with the projection's earlier value.
void CSSecBFEntryMode(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Breastfeeding Entry Mode");
  io.Flag(ctx.D().EnterBFImproveData);
  io.EndLine();
}

// ---------------------------------------------------------------------------------------------------------
// Group 2

void CSSecHealthStatus2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Health Status");
  for (int status = 1; status <= 4; ++status) {
    CSAgeLine(io, 0, [&](int a) -> double& { return d.HealthStatus(status, a); });
    // Statuses 1 and 2 act as on or off once read: 0.3 becomes 100 and 0 stays 0. Statuses 3 and 4
    // keep the values of the file. Writing changes nothing.
    if (io.Reading() && status <= 2)
      for (int a = 0; a <= 5; ++a)
        if (d.HealthStatus(status, a) > 0) d.HealthStatus(status, a) = 100;
  }
}

// The nesting is intervention, then cause, then one line per kind, each with age groups from 0.
// The older layout, CSSecOldEfficacy, differs in starting its lines at age group 1.
void CSSecEfficacy2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Efficacy");
  CSInterventionBlocks(io, ctx, [&](int i) {
    CSCauseBlocks(io, ctx, [&](int c) {
      for (int kind = 1; kind <= 2; ++kind)
        CSAgeLine(io, 0, [&](int a) -> double& { return d.Efficacy(2, kind, i, c, a); });
    });
  });
}

void CSSecVaccineEff3(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Detailed Vaccine Effectiveness");
  // Vaccines are told apart by position alone; only the cause blocks inside them carry a key.
  // Changing the 8 or the 10 would make the reader take existing files out of step.
  for (int v = 1; v <= 8; ++v)
    CSCauseBlocks(io, ctx, [&](int c) {
      for (int k = 1; k <= 10; ++k)
        CSAgeLine(io, 1, [&](int a) -> double& { return d.VaccineEff(2, v, c, k, a); });
    });
}

void CSSecPercDeathsByCause2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Percent deaths by cause");
  // Kind 1 is cleared first, so a cause without a block in the file ends at 0 instead of keeping
  // an earlier share. Kinds 2 and 3 are not cleared and keep their values for such a cause.
  if (io.Reading())
    for (int c = 1; c <= CS_NumCauses; ++c)
      for (int a = 1; a <= 5; ++a) d.PercDeathsByCause(1, c, a) = 0;
  // The shares are fractions of all deaths (the health-status editor stores a cause's percent of its
  // period's deaths times the period's share): four decimals would change the percents the planner typed,
  // so they are written to twelve (readers take any number of decimals).
  io.SetDecimals(12);
  for (int kind = 1; kind <= 3; ++kind)
    CSCauseBlocks(io, ctx, [&](int c) {
      CSAgeLine(io, 1, [&](int a) -> double& { return d.PercDeathsByCause(kind, c, a); });
    });
  // One io object serves all sections of a file, so the usual four decimals must be restored here,
  // or the sections after this one would be written with twelve.
  io.SetDecimals(4);
}

void CSSecCoverage3(TCSFileIO& io, TCSFileCtx& ctx) {
  CoverageSection(io, ctx, 0, false);
}

// ---------------------------------------------------------------------------------------------------------
// Group 3

void CSSecCoverageValid2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Coverage Valid");
  CSInterventionBlocks(io, ctx, [&](int i) {
    for (int a = 0; a <= 5; ++a) {
      io.Flag(d.CoverageValid(i, a));
      io.Blank();
    }
    io.EndLine();
  });
}

void CSSecEZCoverage2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("EZ Coverage 2");
  // Callbacks given to CSInterventionLines or CSMaternalLines handle just the values, while those
  // given to CSInterventionBlocks end their own lines. Keep to this when adding a section.
  CSInterventionLines(io, ctx, [&](int i) { io.Byte(d.EZCoverage[i]); });
}

void CSSecTargetCoverage(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("TargetCoverage");
  CSInterventionLines(io, ctx, [&](int i) { io.Sci(d.CalcdTargetCoverage[i]); });
}

void CSSecImpactBaseYear(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Base Year of Impact");
  io.Int(d.ImpactBYIndex);
  io.EndLine();
  // As with coverage, projection 1 sets the base year that later projections must match, so it has
  // to be loaded first. This check has a message of its own, text 2161.
  if (io.Reading() && ctx.p > 1 && d.ImpactBYIndex != CSData(1).ImpactBYIndex)
    throw CS_EFileInvalid(GetStr(2161));
}

void CSSecCovTargetYear2(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Coverage Target Year");
  io.Int(ctx.D().CovTYIndex);
  io.EndLine();
}

void CSSecBaselineMortality(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Baseline Mortality");
  for (int k = 1; k <= 4; ++k) io.Real(d.BaselineMort[k]);
  io.EndLine();
}

void CSSecStunting2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Stunting");
  // All years are stored, not just those from the base year to the final year, so this section can
  // be read without knowing either. The line end comes after the six age groups: with 101 years
  // that is 606 values before it.
  for (int a = 0; a <= 5; ++a)
    CSReals(io, 1, CS_MaxYearIdx, [&](int y) -> double& { return d.Stunting(a, y); });
  io.EndLine();
  io.Label("Stunting Matrix Y/N");
  io.Byte(d.StuntingMatrixYN);
  io.EndLine();
  // The switch is derived from the byte, and only 1 turns it on; 0 or 2 leaves it off. In a file
  // from WriteCSDataFile the line skipped next is the section's end tag, which the main loop would
  // pass over anyway. A new line written after the byte would be swallowed by this skip.
  if (io.Reading()) {
    d.StuntingMatrixOn = d.StuntingMatrixYN == 1;
    io.SkipLine();
  }
}

void CSSecWasting(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("SWasting");
  CSAgeLine(io, 0, [&](int a) -> double& { return ctx.D().Wasting[a]; });
}

void CSSecDiarIncidence(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Diarrhea Incidence");
  CSAgeLine(io, 1, [&](int a) -> double& { return ctx.D().DiarIncidence[a]; });
}

void CSSecRelEfficacy(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Relative Efficacy of Delivery Mode");
  CSInterventionBlocks(io, ctx, [&](int i) {
    for (int m = 1; m <= 4; ++m) io.Real(d.RelEfficacy(2, i, m));
    io.EndLine();
  });
}

void CSSecDelivModeDist(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Delivery Mode Distribution");
  CSInterventionBlocks(io, ctx, [&](int i) {
    for (int m = 1; m <= 4; ++m)
      CSYearRun(io, ctx, [&](int y) -> double& { return d.DelivModeDist(i, m, y); });
  });
}

void CSSecRelRisksStunting2(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Relative Risks for Stunting");
  CSCauseBlocks(io, ctx, [&](int c) { RiskLines(io, ctx.D().RelRisksStunting, c); });
}

void CSSecRelRisksWasting3(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Relative Risks for Wasting");
  CSCauseBlocks(io, ctx, [&](int c) { RiskLines(io, ctx.D().RelRisksWasting, c); });
}

// ---------------------------------------------------------------------------------------------------------
// Group 4

void CSSecCompFeedStunting(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Complementary Feeding for Stunting");
  for (int r = 1; r <= 2; ++r) {
    // One blank after each value, so that no value can run into its neighbour.
    for (int a = 1; a <= 5; ++a) {
      io.Sci(d.CompFeedStunting(2, r, a));
      io.Blank();
    }
    io.EndLine();
  }
}

void CSSecBreastfeedPrev(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Breastfeeding Prevalence");
  // Each age group has FinalIndex - CovBYIndex + 1 values: with 10 and 3 that is 8, so 32 for a
  // pattern. Both indexes must therefore already hold the file's values when this is read, or the
  // wrong number of values is taken.
  for (int pattern = 1; pattern <= 4; ++pattern) {
    for (int a = 1; a <= 4; ++a)
      CSReals(io, d.CovBYIndex, d.FinalIndex,
              [&](int y) -> double& { return d.BreastfeedPrev(pattern, a, y); });
    io.EndLine();
  }
}

void CSSecPerCapitaInc(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Per capita income");
  CSYearRun(io, ctx, [&](int y) -> double& { return ctx.D().PerCapitaInc[y]; });
}

void CSSecImpactsOnStunting(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Impacts on stunting");
  // Items and r are known by position only, two lines to an item: item 3 with r = 2 is the sixth
  // of 22 lines.
  for (int item = 1; item <= 11; ++item)
    for (int r = 1; r <= 2; ++r)
      CSAgeLine(io, 1, [&](int a) -> double& { return d.ImpactsOnStunting(2, item, r, a); });
}

void CSSecImpactsOnWasting(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Impacts on wasting");
  for (int r = 1; r <= 2; ++r)
    CSAgeLine(io, 1, [&](int a) -> double& { return d.ImpactsOnWasting(2, r, a); });
}

void CSSecImpactBFImprovement(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Impacts of breastfeeding improvement");
  for (int r = 1; r <= 2; ++r)
    CSAgeLine(io, 1, [&](int a) -> double& { return d.ImpactBFImprovement(2, r, a); });
}

void CSSecDiarrIncReduction2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Diarrhea incidence reduction");
  for (int item = 1; item <= 5; ++item)
    for (int r = 1; r <= 2; ++r)
      CSAgeLine(io, 1, [&](int a) -> double& { return d.DiarrIncReduction(2, item, r, a); });
}

void CSSecRelRisksDiarrhea(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Relative risks of diarrhea");
  for (int r = 1; r <= 2; ++r)
    for (int level = 1; level <= 4; ++level)
      CSAgeLine(io, 1, [&](int a) -> double& { return d.RelRisksDiarrhea(2, r, level, a); });
  // The values in use are 1 whatever the file holds (as at creation, see ApplyCSFileReadValues).
  if (io.Reading()) ApplyCSFileReadValues(d);
}

void CSSecImpactBFOnMort3(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Impact of breastfeeding on mortality");
  CSCauseBlocks(io, ctx, [&](int c) { RiskLines(io, ctx.D().ImpactBFOnMort, c); });
}

void CSSecRelRisksIUGR2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Relative Risks of IUGR/LBW");
  CSCauseBlocks(io, ctx, [&](int c) {
    for (int r = 1; r <= 2; ++r) {
      for (int j = 1; j <= 2; ++j) io.Real(d.RelRisksIUGR_LBW(2, c, r, j));
      io.EndLine();
    }
  });
}

void CSSecImpactsIUGR2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Impacts on IUGR/Low birth weight");
  for (int r = 1; r <= 2; ++r) {
    for (int item = 1; item <= 5; ++item) io.Real(d.ImpactsIUGR_LBW(2, r, item));
    io.EndLine();
  }
  // Item 4 of r = 1 is held at 0 whatever the file says, while the same item of r = 2 keeps the
  // value read. This has to follow the loop, which would otherwise overwrite it.
  if (io.Reading()) d.ImpactsIUGR_LBW(2, 1, 4) = 0;
}

void CSSecPopInNeed2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Population in need");
  CSInterventionBlocks(
      io, ctx, [&](int i) { CSYearRun(io, ctx, [&](int y) -> double& { return d.PopInNeed(i, y); }); });
}

void CSSecUnitCosts2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Unit costs");
  CSInterventionBlocks(io, ctx, [&](int i) {
    for (int item = 1; item <= 5; ++item) io.Real(d.UnitCost(i, item));
    io.EndLine();
  });
}

// ---------------------------------------------------------------------------------------------------------
// Group 5

void CSSecMatEfficacy(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Maternal Efficacy");
  CSInterventionBlocks(io, ctx, [&](int i) {
    CSMaternalLines(io, ctx, [&](int m) {
      for (int kind = 1; kind <= 2; ++kind) io.Real(d.MatEfficacy(2, kind, i, m));
    });
  });
}

void CSSecPercMatDeaths(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.Label("Percent of maternal deaths by cause");
  CSMaternalLines(io, ctx, [&](int m) { io.Real(d.PercMatDeathsByCause[m]); });
}

void CSSecMatMortRatio(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Maternal Mortality Ratio");
  io.RealBare(ctx.D().MatMortRatio);
  io.EndLine();
}

void CSSecAbortCalcBirrane(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Abortion is calculated from Birrane");
  io.Flag(ctx.D().AbortCalcBirrane);
  io.EndLine();
}

void CSSecPercPregEndAbort(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Percent of pregnancies ended with spontaneous abortion");
  io.RealBare(ctx.D().PercPregEndAbort);
  io.EndLine();
}

void CSSecAbortIncRatio(TCSFileIO& io, TCSFileCtx& ctx) {
  io.Label("Abortion Incidence Ratio");
  CSYearRun(io, ctx, [&](int y) -> double& { return ctx.D().AbortIncRatio[y]; });
}

// ---------------------------------------------------------------------------------------------------------
// Older sections, read only. Each begins with a label line.

void CSSecOldDataSource(TCSFileIO& io, TCSFileCtx& ctx) {
  // WriteCSDataFile stops at the last written tag, so the older sections run only while reading.
  // That is why they skip the label line and assign fields without asking io.Reading(). The single
  // note of this layout goes to editor 1; the other editors keep theirs.
  io.SkipLine();
  io.Note(ctx.D().EdCSSource[1]);
}

// This layout has no count of maternal causes, so ctx.numMatCauses is left as it was.
void CSSecOldGeneralNumbers(TCSFileIO& io, TCSFileCtx& ctx) {
  int32_t counts[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    io.SkipLine();
    io.Int(counts[k]);
    io.EndLine();
  }
  ctx.numInterventions = counts[0] & 0xFF;
  ctx.numCauses = counts[1] & 0xFF;
}

void CSSecOldHealthStatus(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.SkipLine();
  for (int status = 1; status <= 4; ++status) {
    // The lines go through a buffer because the old layout has no age group 0 and its columns do
    // not all map to the same place in the present table.
    double v[6] = {0, 0, 0, 0, 0, 0};
    CSAgeLine(io, 1, [&](int a) -> double& { return v[a]; });
    // The values pass through single precision, so 0.1 ends up as the nearest float, about
    // 0.100000001, rather than as the nearest double.
    for (int a = 1; a <= 5; ++a) v[a] = static_cast<float>(v[a]);
    if (status <= 2) {
      for (int a = 1; a <= 5; ++a) d.HealthStatus(status, a) = v[a];
    } else {
      // For statuses 3 and 4 only the first column is used, and it moves to age group 0. A line of
      // 12 3 4 5 6 gives 12 in group 0 and 0 in groups 1 to 5.
      d.HealthStatus(status, 0) = v[1];
      for (int a = 1; a <= 5; ++a) d.HealthStatus(status, a) = 0;
    }
  }
}

void CSSecOldEfficacy(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.SkipLine();
  // Age group 0 is absent here and keeps its values. The true at the end of the call is the
  // argument that CoverageSection names zeroLooksUp; the present layout leaves it out.
  CSInterventionBlocks(
      io, ctx,
      [&](int i) {
        CSCauseBlocks(io, ctx, [&](int c) {
          for (int kind = 1; kind <= 2; ++kind)
            CSAgeLine(io, 1, [&](int a) -> double& { return d.Efficacy(2, kind, i, c, a); });
        });
      },
      true);
}

namespace {
// Fills one kind, 2 or 3, from a section that holds a single table. Kind 1 has no source in these
// layouts and is zeroed, so it cannot keep shares from earlier data. A file with both older
// sections may have them in either order, since neither touches the other's kind.
void OldPercDeaths(TCSFileIO& io, TCSFileCtx& ctx, int kind) {
  TCSData& d = ctx.D();
  io.SkipLine();
  for (int c = 1; c <= CS_NumCauses; ++c)
    for (int a = 1; a <= 5; ++a) d.PercDeathsByCause(1, c, a) = 0;
  CSCauseBlocks(io, ctx, [&](int c) {
    CSAgeLine(io, 1, [&](int a) -> double& { return d.PercDeathsByCause(kind, c, a); });
  });
}
}  // namespace

void CSSecOldPercDeathsByCause(TCSFileIO& io, TCSFileCtx& ctx) {
  OldPercDeaths(io, ctx, 2);
}

void CSSecOldPercDeathsNoAIDS(TCSFileIO& io, TCSFileCtx& ctx) {
  OldPercDeaths(io, ctx, 3);
}

void CSSecOldCoverage(TCSFileIO& io, TCSFileCtx& ctx) {
  CoverageSection(io, ctx, 1, true);
  // Must follow the read, because it works on the projection's stored coverage, which the call
  // above has just filled for age groups 1 to 5.
  CSCollapseCoverageByAge(ctx.p);
}

void CSSecOldCoverage2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  CoverageSection(io, ctx, 0, false);
  // Intervention slot 25 takes the larger of slots 24 and 25 for each age group and year: 40
  // against 30 makes it 40, while 40 against 50 leaves 50. Slot 24 is unchanged. FinalIndex comes
  // from the general section, which must have been read by now.
  for (int a = 0; a <= 5; ++a)
    for (int y = 1; y <= d.FinalIndex; ++y)
      if (d.Coverage(24, a, y) > d.Coverage(25, a, y)) d.Coverage(25, a, y) = d.Coverage(24, a, y);
}

void CSSecOldCoverageValid(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.SkipLine();
  CSInterventionBlocks(
      io, ctx,
      [&](int i) {
        // Unlike the present layout, the flags have no blanks between them and start at age group
        // 1, so group 0 keeps its flag.
        for (int a = 1; a <= 5; ++a) io.Flag(d.CoverageValid(i, a));
        io.EndLine();
      },
      true);
}

void CSSecOldStunting(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.SkipLine();
  double v[6] = {0, 0, 0, 0, 0, 0};
  CSAgeLine(io, 0, [&](int a) -> double& { return v[a]; });
  // The old layout has one value per age group, repeated here for every year up to CS_MaxYearIdx
  // rather than FinalIndex, because CSSecStunting2 writes the full range.
  for (int a = 0; a <= 5; ++a)
    for (int y = 1; y <= CS_MaxYearIdx; ++y) d.Stunting(a, y) = v[a];
}

void CSSecOldRelRisksStunting(TCSFileIO& io, TCSFileCtx& ctx) {
  io.SkipLine();
  CSCauseBlocks(
      io, ctx, [&](int c) { RiskLines(io, ctx.D().RelRisksStunting, c); }, 4);
}

void CSSecOldRelRisksWasting2(TCSFileIO& io, TCSFileCtx& ctx) {
  io.SkipLine();
  CSCauseBlocks(
      io, ctx, [&](int c) { RiskLines(io, ctx.D().RelRisksWasting, c); }, 4);
}

void CSSecOldDiarrIncReduction(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.SkipLine();
  // Only items 1 and 2 exist in this layout; items 3 to 5 keep the values they had.
  for (int item = 1; item <= 2; ++item)
    for (int r = 1; r <= 2; ++r)
      CSAgeLine(io, 1, [&](int a) -> double& { return d.DiarrIncReduction(2, item, r, a); });
}

void CSSecOldImpactBFOnMort(TCSFileIO& io, TCSFileCtx& ctx) {
  io.SkipLine();
  // Causes are fixed positions without keys: 8 to 11 at 8 lines each makes 32 lines. The next
  // older form adds cause 12 and so has 40. Other causes are left alone.
  for (int c = 8; c <= 11; ++c) RiskLines(io, ctx.D().ImpactBFOnMort, c);
}

void CSSecOldImpactBFOnMort2(TCSFileIO& io, TCSFileCtx& ctx) {
  io.SkipLine();
  for (int c = 8; c <= 12; ++c) RiskLines(io, ctx.D().ImpactBFOnMort, c);
}

void CSSecOldRelRisksIUGR(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.SkipLine();
  for (int c = 1; c <= 7; ++c)
    for (int r = 1; r <= 2; ++r) {
      for (int j = 1; j <= 2; ++j) io.Real(d.RelRisksIUGR_LBW(2, c, r, j));
      io.EndLine();
    }
}

void CSSecOldImpactsIUGR(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.SkipLine();
  // Three items to a line; items 4 and 5 stay as they were, without the zeroing done in
  // CSSecImpactsIUGR2.
  for (int r = 1; r <= 2; ++r) {
    for (int item = 1; item <= 3; ++item) io.Real(d.ImpactsIUGR_LBW(2, r, item));
    io.EndLine();
  }
}

void CSSecOldCalcCovFromInputs(TCSFileIO& io, TCSFileCtx& ctx) {
  io.SkipLine();
  int32_t v = 0;
  io.Int(v);
  io.EndLine();
  // The old yes or no becomes a set: any number but 0 turns on members 1 and 2, never 3, and 0
  // gives the empty set.
  ctx.D().CalcCovFromInputs = v != 0 ? CS_ByteSet{1, 2} : CS_ByteSet{};
}

void CSSecOldVaccineEff(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.SkipLine();
  // Each vaccine has a single cause in this layout, so the file does not name it. Entry 0 is a
  // filler that lets v index the table directly: v = 2 gives cause 11, and v = 3, 4 and 5 all give
  // 9. Values for a vaccine's other causes are not touched.
  static const int kCause[7] = {0, 8, 11, 9, 9, 9, 12};
  for (int v = 1; v <= 6; ++v)
    for (int k = 1; k <= 10; ++k)
      CSAgeLine(io, 1, [&](int a) -> double& { return d.VaccineEff(2, v, kCause[v], k, a); });
}

void CSSecOldVaccineEff2(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.SkipLine();
  // Here each vaccine has lines for causes 8 to 12, in all 6 x 5 x 10 = 300. Vaccines 7 and 8 are
  // not in this layout and keep their values.
  for (int v = 1; v <= 6; ++v)
    for (int c = 8; c <= 12; ++c)
      for (int k = 1; k <= 10; ++k)
        CSAgeLine(io, 1, [&](int a) -> double& { return d.VaccineEff(2, v, c, k, a); });
}

void CSSecOldBreastfeeding(TCSFileIO& io, TCSFileCtx& ctx) {
  TCSData& d = ctx.D();
  io.SkipLine();
  // The old layout has one value per pattern and age group, stored in the year of the coverage
  // base index; other years are unchanged. The index must have been read already, or the values
  // land in the wrong year.
  for (int pattern = 1; pattern <= 4; ++pattern)
    CSAgeLine(io, 1, [&](int a) -> double& { return d.BreastfeedPrev(pattern, a, d.CovBYIndex); });
}

// Consumes nothing. The loop in ReadCSDataFile then passes over the section's lines one by one, as
// they are not start tags, until it meets the next one.
void CSSecIgnored(TCSFileIO&, TCSFileCtx&) {}
