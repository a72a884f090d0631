// The child HIV tables: children 0-14 with child treatment and PMTCT (display 91), infants under one (97)
// and children aged 1 to 4 (103).

#include "framework/language.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_links.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/indicators/qm_indicator_sums.h"
#include "modules/demography/tables/qm_table_layout.h"
#include "modules/demography/tables/qm_tables.h"

namespace {

using qmind::SumGroupSexes;
using qmind::SumPop;
using qmind::SumSexGroups;

// The need for PMTCT stands for 85 percent of the HIV-positive pregnant women.
constexpr double kPMTCTShare = 0.85;

// The PMTCT rows show their unit in their labels: the number receiving PMTCT may take another unit than the
// need. childInfections(y): new infections of children in year index y.
template <typename F>
void AddPMTCTBlock(QM_TYearTable& t, int p, double S, F childInfections) {
  t.AddHeadingRow("PMTCT");
  const auto NP = [&](int y) { return GetQMChildNeedPMTCT(p, y); };
  const auto OP = [&](int y) { return GetQMChildOnPMTCT(p, y); };
  const QM_TScale d1 = t.Scale([&](int y) { return S * NP(y); });
  t.AddDataRow(
      QMRowLabel(QMUnitText(GetStr(427), d1.Unit)), d1.Divided() ? QM_ScaledMask : QM_WholeMask,
      [&](int y) { return GetQMPerinatalTransmission(p, y) > 0 ? NP(y) / d1.Divisor / kPMTCTShare : 0; });
  t.AddDataRow(QMRowLabel(QMUnitText(GetStr(561), d1.Unit)), QMCountMask(d1, 85),
               [&](int y) { return NP(y) / d1.Divisor; });
  const QM_TScale d2 = t.Scale([&](int y) { return S * OP(y); });
  t.AddDataRow(QMRowLabel(QMUnitText(GetStr(562), d2.Unit)), QMCountMask(d2, 85),
               [&](int y) { return OP(y) / d2.Divisor; });
  t.AddDataRow(QMRowLabel(GetStr(2510)), QMDecMask(85),
               [&](int y) { return NP(y) > 0 ? 100 * childInfections(y) / NP(y) : 0; });
}

void AddChildBlocks(QM_TYearTable& t, int p) {
  const double S = GetQMScaler(p);
  const auto hiv = [&](int y, int s) { return SumSexGroups(GetQMHIV, p, y, s, 1, 3); };
  const auto newInf = [&](int y, int s) { return SumGroupSexes(GetQMNewInfections, p, y, s, 1, 3); };
  const auto deaths = [&](int y, int s) { return SumGroupSexes(GetQMAIDSDeaths, p, y, s, 1, 3); };
  const auto pop = [&](int y, int s) { return SumPop(p, y, 0, s, 1, 3); };
  const auto CT = [&](int row) { return [&, row](int y, int s) { return GetQMChildARTCalc(p, row, s, y); }; };
  const auto CA = [&](int y, int s) { return GetQMChildARTBySex(p, y, s); };
  const auto H17 = [&](int y, int s) { return GetQMHIVPop1517(p, y, s); };

  t.AddCountBlock(
      GetStr(330), [&](int y) { return S * hiv(y, 0); }, QM_SexRowsHIV, QMSameDecimals(34),
      [&](int y, int s) { return S * hiv(y, s); });
  t.AddCountBlock(
      GetStr(334), [&](int y) { return S * newInf(y, 0); }, QM_SexRowsHIV, QMSameDecimals(34),
      [&](int y, int s) { return S * newInf(y, s); });
  t.AddCountBlock(
      GetStr(303), [&](int y) { return S * deaths(y, 0); }, QM_SexRowsHIV, QMSameDecimals(38),
      [&](int y, int s) { return S * deaths(y, s); });
  t.AddCountBlock(
      GetStr(419), [&](int y) { return S * pop(y, 0); }, QM_SexRowsPop, QMSameDecimals(81),
      [&](int y, int s) { return S * pop(y, s); });
  // The child treatment results are not multiplied by the scaler; only their units are chosen from scaled
  // numbers.
  t.AddCountBlock(
      GetStr(435), [&](int y) { return S * CT(1)(y, 0); }, QM_SexRowsPop, QMSameDecimals(86), CT(1));
  t.AddCountBlock(
      GetStr(436), [&](int y) { return S * CT(2)(y, 0); }, QM_SexRowsPop, QMSameDecimals(86), CT(2));
  t.AddCountBlock(
      GetStr(437), [&](int y) { return S * (CT(3)(y, 0) + CA(y, 0)); }, QM_SexRowsPop, {86, 87, 87}, CT(3));
  t.AddCountBlock(
      GetStr(438), [&](int y) { return S * CT(4)(y, 0); }, QM_SexRowsPop, QMSameDecimals(90), CA);
  AddPMTCTBlock(t, p, S, [&](int y) { return newInf(y, 0); });
  t.AddCountBlock(
      GetStr(330) + " 15-17", [&](int y) { return S * H17(y, 0); }, QM_SexRowsPop, {34, 90, 90}, H17);
}

// The figures of infants under one and of children aged 1 to 4 of one projection.
struct YoungChildren {
  int p;
  double S;
  double H1(int y, int s) const { return GetQMHIVPopUnder1(p, y, s); }
  double H04(int y, int s) const { return GetQMHIV(p, y, s, 1); }
  double NII(int y) const { return GetQMNewInfantInfections(p, y); }
  double N04(int y, int s) const { return GetQMNewInfections(p, y, 1, s); }
  // The infant infections of sex s: the total split by the share of births of that sex.
  double InfantInfections(int y, int s) const {
    return s == 0 ? NII(y) : NII(y) * GetQMBirthSexShare(p, y, s);
  }
  // AIDS deaths at age 0; the single-age deaths are kept by sex only.
  double D0(int y, int s) const { return s == 0 ? D0(y, 1) + D0(y, 2) : GetQMAidsDeathsByAge(p, y, 0, s); }
  double AD04(int y, int s) const { return GetQMAIDSDeaths(p, y, 1, s); }
  // Infants needing cotrimoxazole: those born to mothers in need of PMTCT who are not known to be
  // HIV-negative by an early test.
  double Cotrim(int y, int s) const {
    const double F = 1 - GetQMPCR(p, y) / 100 * (1 - GetQMPerinatalTransmission(p, y) / 100);
    const double q = F * GetQMChildNeedPMTCT(p, y);
    return s == 0 ? q : q * GetQMBirthSexShare(p, y, s);
  }
  double CTX(int y, int s) const { return s == 0 ? CTX(y, 1) + CTX(y, 2) : GetQMChildCTXNeed1To4(p, y, s); }
  // Infants needing ART, counted before the year's AIDS deaths as the children 1-4 and 0-14 are.
  double ART1(int y, int s) const { return GetQMChildARTNeedUnder1(p, y, s); }
  double ART(int y, int s) const { return s == 0 ? ART(y, 1) + ART(y, 2) : GetQMChildARTNeed1To4(p, y, s); }
};

void AddUnder1Blocks(QM_TYearTable& t, const YoungChildren& c) {
  const double S = c.S;
  t.AddCountBlock(
      GetStr(330), [&](int y) { return S * c.H04(y, 0); }, QM_SexRowsHIV, QMSameDecimals(34),
      [&](int y, int s) { return S * c.H1(y, s); });
  t.AddCountBlock(
      GetStr(334), [&](int y) { return S * c.NII(y); }, QM_SexRowsHIV, QMSameDecimals(34),
      [&](int y, int s) { return S * c.InfantInfections(y, s); });
  t.AddCountBlock(
      GetStr(303), [&](int y) { return c.D0(y, 0); }, QM_SexRowsHIV, QMSameDecimals(38),
      [&](int y, int s) { return c.D0(y, s); });
  const QM_TScale d4 = t.AddCountBlock(
      GetStr(435), [&](int y) { return S * c.Cotrim(y, 0); }, QM_SexRowsPop, QMSameDecimals(86),
      [&](int y, int s) { return c.Cotrim(y, s); });
  t.AddCountBlock(GetStr(437), d4, QM_SexRowsPop, {86, 87, 87}, [&](int y, int s) { return c.ART1(y, s); });
}

void AddOneToFourBlocks(QM_TYearTable& t, const YoungChildren& c) {
  const double S = c.S;
  t.AddCountBlock(
      GetStr(330), [&](int y) { return S * c.H04(y, 0); }, QM_SexRowsHIV, QMSameDecimals(34),
      [&](int y, int s) { return S * (c.H04(y, s) - c.H1(y, s)); });
  t.AddCountBlock(
      GetStr(334), [&](int y) { return S * (c.N04(y, 0) - c.NII(y)); }, QM_SexRowsHIV, QMSameDecimals(34),
      [&](int y, int s) { return S * (c.N04(y, s) - c.InfantInfections(y, s)); });
  t.AddCountBlock(
      GetStr(303), [&](int y) { return c.AD04(y, 0) - c.D0(y, 0); }, QM_SexRowsHIV, QMSameDecimals(38),
      [&](int y, int s) { return c.AD04(y, s) - c.D0(y, s); });
  const QM_TScale d4 = t.AddCountBlock(
      GetStr(435), [&](int y) { return S * c.CTX(y, 0); }, QM_SexRowsPop, QMSameDecimals(86),
      [&](int y, int s) { return c.CTX(y, s); });
  t.AddCountBlock(GetStr(437), d4, QM_SexRowsPop, {86, 87, 87}, [&](int y, int s) { return c.ART(y, s); });
}

}  // namespace

void MakeQMChildHIVTable(int, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid, bool ScaleValues) {
  QMMakeYearTable(Grid, FirstIdx, FinalIdx, Step, ScaleValues, true, AddChildBlocks);
}

void MakeQMHIVUnder1Table(int, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid, bool ScaleValues) {
  QMMakeYearTable(Grid, FirstIdx, FinalIdx, Step, ScaleValues, true, [](QM_TYearTable& t, int p) {
    AddUnder1Blocks(t, {p, GetQMScaler(p)});
  });
}

void MakeQMHIV1To4Table(int, int FirstIdx, int FinalIdx, int Step, GB_TADVGrid& Grid, bool ScaleValues) {
  QMMakeYearTable(Grid, FirstIdx, FinalIdx, Step, ScaleValues, true, [](QM_TYearTable& t, int p) {
    AddOneToFourBlocks(t, {p, GetQMScaler(p)});
  });
}
