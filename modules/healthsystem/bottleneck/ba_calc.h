#pragma once
// The arithmetic of the bottleneck analysis: the frontier model of one delivery channel, the
// bottleneck-adjusted coverage of an intervention through a channel, the total coverage frontier of every
// intervention, and the module's calculation driver.

#include <array>

// The frontier model of one delivery channel, all values percent, indexed by coverage indicator 1..7
// (index 0 and indicator 4 unused). Inputs: the tracer's baseline coverages B; in bottleneck-reduction
// mode the reductions R of the four lines of each indicator, in national-target mode the national target
// N (the frontier of indicator 7). Outputs: the total bottleneck reductions T and the frontiers F.
struct BA_TChannelModel {
  std::array<double, 8> B{};
  std::array<std::array<double, 5>, 8> R{};
  double N = 0;
  std::array<double, 8> T{};
  std::array<double, 8> F{};
};

// Runs the model over indicators 1, 2, 3, 5, 6, 7 in this order (each uses only earlier results).
void CalcBAChannelFrontiers(bool natTargetMode, BA_TChannelModel& m);

// The frontier model on channel c's stored inputs of projection p (baselines, reductions or the national
// target, in the projection's mode); its total bottleneck reductions and frontiers stored.
void BACalcStoredChannel(int p, int c);
// Channel c of projection p calculated again, as the editor's third page calculates it: the
// effective-coverage baseline is the tracer's baseline coverage, then BACalcStoredChannel. A channel
// without tracer is left as it is.
void BARecalcChannel(int p, int c);
// Every active intervention of p whose delivery-channel level shares were never entered takes those the
// editor's level page starts it from (BAStartingLevelShares), so that one activated since the editor was
// last confirmed is delivered as the editor shows it, not through no level at all.
void BATakeStartingLevelShares(int p);
// The baselines are child survival's all-ages coverage in its base year, as the editor's first page shows
// them: every active intervention of p takes it again, so that one activated or a coverage changed since
// the editor last stored its first page counts with its own; then every channel is calculated again.
// Nothing changes when child survival holds no coverage of p.
void BATakeChildSurvivalBaselines(int p);

// Bottleneck-adjusted coverage (fraction) of intervention slot i delivered through channel c of
// projection p: its baseline, raised to the channel's effective-coverage frontier when the channel's
// bottlenecks are reduced (or raised) and the intervention is active; 0 when the intervention has no share
// at the channel's level. The level's share weights it once, in the total frontier.
double BAChannelCoverage(int p, int i, int c);
// The total coverage frontiers (fractions) of projection p's 75 interventions into the work array.
void CalcBACoverageFrontiers(int p);
// The work array, percent, into projection p's total coverage frontiers.
void StoreBACoverageFrontiers(int p);
void ClearBACoverageWork();
// The work value of slot i (fraction).
double GetBAFrontierWork(int i);
// One projection's calculation into the work array, from the baselines child survival holds (see
// BATakeChildSurvivalBaselines); an error is shown (text 2185) and answers false.
bool CalcBAProjection(int p);
// Makes the total coverage frontiers current. Unless forced, nothing is done when the demography and
// every bottleneck projection are valid; otherwise, with the ask-before-recalculating option on, the user
// is asked (text 1489) and No leaves everything as it is; in a batch run nothing is asked. Each
// projection is calculated, its demography made sure of, its frontiers stored, and only then marked
// valid; one that fails is left not valid. Answers true when every projection succeeded (or nothing
// needed calculating, or the user declined).
bool BACalcDriver(bool force);
