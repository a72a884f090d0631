/*
 * Keeps the names, tags and progress groups of the ".CS" sections in two macro lists and declares
 * a function for each name in them. A list applies the macro it is given to each of its entries,
 * so code that expands the same list stays in step with these declarations. The functions share
 * the signature of CSSectionFn, which lets a table pair each with its tag and call it with an io
 * and a context. The same function serves both directions where a section is written, and io
 * decides which one runs.
 */
#pragma once
// The section functions of the ".CS" file, one per tag (cs_file_general.cpp, cs_file_inputs.cpp,
// cs_file_results.cpp). Each reads or writes the lines after its tag line; the frame writes the tag lines.

#include "modules/childsurvival/files/cs_file_io.h"

// Each entry gives the suffix of the function name, the tag as it stands in the file, and the
// progress group. The tag is part of the file format, so rewording it cuts off files already
// saved, while the name can change together with its function. A tag need not match the label line
// inside its section: "<Maternal deaths>" is followed by "Maternal Deaths". GeneralNumbers2 has to
// stay ahead of the keyed sections, since the block counts are 0 until the general numbers are
// read, and with 0 blocks a section such as ChildDeathsByCause would load nothing.
#define CS_WRITTEN_SECTIONS(X)                                                        \
  X(General, "<General>", 1)                                                          \
  X(DataSource2, "<Data source 2>", 1)                                                \
  X(GeneralNumbers2, "<General Numbers 2>", 1)                                        \
  X(SingleAge, "<Single Age>", 1)                                                     \
  X(CalcCovFromInputs2, "<Calc Cov From Inputs 2>", 1)                                \
  X(BFEntryMode, "<Breastfeeding Entry Mode>", 1)                                     \
  X(HealthStatus2, "<Health Status 2>", 2)                                            \
  X(Efficacy2, "<Efficacy 2>", 2)                                                     \
  X(VaccineEff3, "<Detailed Vaccine Effectiveness 3>", 2)                             \
  X(PercAvtdSeqP, "<Percent of deaths averted sequentially (prevention)>", 2)         \
  X(PercAvtdSeq, "<Percent of deaths averted sequentially>", 2)                       \
  X(PercDeathsByCause2, "<Percent of Deaths By Cause 2>", 2)                          \
  X(Coverage3, "<Coverage 3>", 2)                                                     \
  X(CoverageValid2, "<Coverage Valid 2>", 3)                                          \
  X(EZCoverage2, "<EZ Coverage 2>", 3)                                                \
  X(TargetCoverage, "<Target Coverage>", 3)                                           \
  X(ImpactBaseYear, "<Impact Base Year>", 3)                                          \
  X(CovTargetYear2, "<Coverage Target Year 2>", 3)                                    \
  X(BaselineMortality, "<Baseline Mortality>", 3)                                     \
  X(Stunting2, "<Stunting 2>", 3)                                                     \
  X(Wasting, "<Wasting>", 3)                                                          \
  X(DiarIncidence, "<Diarrhea Incidence>", 3)                                         \
  X(RelEfficacy, "<Relative Efficacy of Delivery Mode>", 3)                           \
  X(DelivModeDist, "<Delivery Mode Distribution>", 3)                                 \
  X(RelRisksStunting2, "<Relative Risks for Stunting 2>", 3)                          \
  X(RelRisksWasting3, "<Relative Risks for Wasting 3>", 3)                            \
  X(CompFeedStunting, "<Complementary Feeding for Stunting>", 4)                      \
  X(BreastfeedPrev, "<Breastfeeding Prevalence>", 4)                                  \
  X(PerCapitaInc, "<Per Capita Income>", 4)                                           \
  X(ImpactsOnStunting, "<Impacts On Stunting>", 4)                                    \
  X(ImpactsOnWasting, "<Impacts On Wasting>", 4)                                      \
  X(ImpactBFImprovement, "<Impacts of BF Promotion>", 4)                              \
  X(DiarrIncReduction2, "<Diarrhea Incidence Reduction 2>", 4)                        \
  X(RelRisksDiarrhea, "<Relative Risks of Diarrhea>", 4)                              \
  X(ImpactBFOnMort3, "<Impact of BF On Mortality 3>", 4)                              \
  X(RelRisksIUGR2, "<Relative Risks of IUGR/LBW 2>", 4)                               \
  X(ImpactsIUGR2, "<Impacts on IUGR/LBW 2>", 4)                                       \
  X(PopInNeed2, "<Population in Need 2>", 4)                                          \
  X(UnitCosts2, "<Unit Costs 2>", 4)                                                  \
  X(MatEfficacy, "<Maternal Efficacy>", 5)                                            \
  X(PercMatDeaths, "<Percent of maternal deaths by cause>", 5)                        \
  X(MatMortRatio, "<Maternal Mortality Ratio>", 5)                                    \
  X(AbortCalcBirrane, "<Abortion calculated by birrane>", 5)                          \
  X(PercPregEndAbort, "<Percent of pregnancies ending with spontaneous abortion>", 5) \
  X(AbortIncRatio, "<Abortion Incidence Ratio>", 5)                                   \
  X(ChildDeaths, "<Child Deaths>", 6)                                                 \
  X(ChildDeathsByYear, "<Child Deaths By Year>", 6)                                   \
  X(ChildDeathsPrevented, "<Child Deaths Prevented>", 6)                              \
  X(ChildDeathsByCause, "<Child Deaths By Cause>", 6)                                 \
  X(ChildDeathsPrevByCause, "<Child Deaths Prevented By Cause>", 6)                   \
  X(ChildDeathsPrevByInter, "<Child Deaths Prevented By Intervention>", 6)            \
  X(MortalityRates, "<Mortality rates>", 6)                                           \
  X(StuntingAfter, "<Stunting after Intervention>", 6)                                \
  X(MedianHeight, "<Median Height Length>", 6)                                        \
  X(BFPrevalenceResults, "<Breastfeeding Prevalence Results>", 6)                     \
  X(DiarrheaIncResults, "<Diarrhea Incidence Results>", 6)                            \
  X(IUGRResults, "<IUGR Results>", 6)                                                 \
  X(ResultsArray, "<Results Array>", 6)                                               \
  X(RedMortSortedIDs2, "<Reduction in Mortality by Intervention Sorted IDs 2>", 6)    \
  X(RedMortResults2, "<Reduction in Mortality by Intervention Results 2>", 6)         \
  X(PostneonatalMR, "<Postneonatal Mortality Rate>", 6)                               \
  X(ChildMR, "<Child Mortality Rate>", 6)                                             \
  X(IPTpCheckbox, "<IPTp Checkbox Status>", 6)                                        \
  X(MatMortRatioResult, "<Maternal Mortality Ratio result>", 6)                       \
  X(MatDeaths, "<Maternal deaths>", 6)                                                \
  X(MatDeathsPrev, "<Maternal deaths prevented>", 6)                                  \
  X(NumAbortions, "<Number of abortions>", 6)                                         \
  X(MatDeathsByCause, "<Maternal deaths by cause results>", 6)                        \
  X(MatDeathsPrevByCause, "<Maternal deaths prevented by cause>", 6)                  \
  X(MatDeathsPrevByInter, "<Maternal deaths prevented by intervention>", 6)           \
  X(DecCoverage, "<Decreasing Coverage Boolean>", 6)

// Group 0 marks these as read only, so that files holding the earlier tags still load;
// "<Coverage>" and "<Coverage 2>" stand here beside "<Coverage 3>" in the written list. The last
// two entries share the name Ignored, which sends both tags to the one function CSSecIgnored, so
// the 23 entries name 22 functions. A macro passed to this list must therefore cope with a
// repeated name: declaring a function twice is allowed, but defining one or adding an enumerator
// for each entry would not compile.
#define CS_OLDER_SECTIONS(X)                                         \
  X(OldDataSource, "<Data source>", 0)                               \
  X(OldGeneralNumbers, "<General Numbers>", 0)                       \
  X(OldHealthStatus, "<Health Status>", 0)                           \
  X(OldEfficacy, "<Efficacy>", 0)                                    \
  X(OldPercDeathsByCause, "<Percent of Deaths By Cause>", 0)         \
  X(OldPercDeathsNoAIDS, "<Percent of Deaths By Cause- No AIDS>", 0) \
  X(OldCoverage, "<Coverage>", 0)                                    \
  X(OldCoverage2, "<Coverage 2>", 0)                                 \
  X(OldCoverageValid, "<Coverage Valid>", 0)                         \
  X(OldStunting, "<Stunting>", 0)                                    \
  X(OldRelRisksStunting, "<Relative Risks for Stunting>", 0)         \
  X(OldRelRisksWasting2, "<Relative Risks for Wasting 2>", 0)        \
  X(OldDiarrIncReduction, "<Diarrhea Incidence Reduction>", 0)       \
  X(OldImpactBFOnMort, "<Impact of BF On Mortality>", 0)             \
  X(OldImpactBFOnMort2, "<Impact of BF On Mortality 2>", 0)          \
  X(OldRelRisksIUGR, "<Relative Risks of IUGR/LBW>", 0)              \
  X(OldImpactsIUGR, "<Impacts on IUGR/LBW>", 0)                      \
  X(OldCalcCovFromInputs, "<Calc Cov From Inputs>", 0)               \
  X(OldVaccineEff, "<Detailed Vaccine Effectiveness>", 0)            \
  X(OldVaccineEff2, "<Detailed Vaccine Effectiveness 2>", 0)         \
  X(OldBreastfeeding, "<Breastfeeding>", 0)                          \
  X(Ignored, "<Reduction in Mortality by Intervention Results>", 0)  \
  X(Ignored, "<Reduction in Mortality by Intervention Sorted IDs>", 0)

// Pastes the name onto CSSec, so the entry ChildMR becomes void CSSecChildMR(TCSFileIO& io,
// TCSFileCtx& ctx). Tag and Group go unused but must be accepted, because the lists pass three
// arguments. The semicolon belongs to the macro, which is why the expansions below have none of
// their own.
#define CS_DECLARE_SECTION(Name, Tag, Group) void CSSec##Name(TCSFileIO& io, TCSFileCtx& ctx);
// An entry added to a list is declared here without further work, but its function still has to be
// defined by hand: without a definition this header compiles, and the link fails once something
// uses the function. The helper macro is removed after both expansions so that it does not reach
// the files that include this one, while the two lists stay defined for them to expand.
CS_WRITTEN_SECTIONS(CS_DECLARE_SECTION)
CS_OLDER_SECTIONS(CS_DECLARE_SECTION)
#undef CS_DECLARE_SECTION
