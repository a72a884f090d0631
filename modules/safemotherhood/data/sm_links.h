#pragma once
// The safe-motherhood module's links to the demography and to family planning: the one place where the
// module reads or runs them.

// The demography results of every projection are current (true when no projection has demography data).
bool SMQMAllProjectionsValid();
// Recalculates the demography of every projection without asking (through the module that takes its
// calculation over, when one is active). False when a calculation failed; its message has been shown.
bool SMQMCalc();
// Projection p's post-abortion-care output 25 of year index t, from its family-planning data; 0 when p
// has no family-planning data (the module is not active there).
float GetSMVKPACOutput25(int p, int t);
// Projection p's births of year index t: those of its family-planning data, or, without family planning,
// those of its demography; 0 when it has neither.
float GetSMVKBirths(int p, int t);
