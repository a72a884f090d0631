#pragma once
// The regional output table of a projection with the AIDS-impact module active: the national values
// (epidemic 0) from the projection's results, then one column per imported sub-epidemic, sharing the
// national values out in proportion to each epidemic's HIV-positive adults.
//
// Rows (15-49 = age groups 4..10, 0-14 = groups 1..3; sexes both, male, female; total area):
//   1-3 HIV 15-49           4 HIV prevalence 15-49 (%)   5-7 new infections 15-49   8 HIV incidence 15-49 (%)
//   9-11 AIDS 15-49         12-14 AIDS deaths 15-49      15-17 not written here
//   18 adults on treatment  19 adults needing treatment  20-22 population 15-49
//   23-25 HIV 0-14          26-28 new infections 0-14    29-31 AIDS 0-14   32-34 AIDS deaths 0-14
//   35-37 population 0-14

// Refills RegionalOutput of projection p for year indexes 1..FinalIndex. The epidemics' adult populations
// come from the point-prevalence year (YrPtPrevalence_WB entry 0): when that text is empty, not a whole
// number or a year outside the projection, or the reference base-year population is 0, the epidemics
// have no base population and every epidemic row except the prevalence (row 4) is 0.
void QMFillRegionalOutput(int p);
