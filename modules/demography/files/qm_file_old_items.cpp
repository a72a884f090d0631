// The trailing items of the older untagged demography data file: what the later 4.x versions appended
// after the main body, in a fixed order. A file holds a prefix of this run; each item is read only when the
// file has not ended where it begins. Once the file has ended every later item finds it ended too, so the
// read simply stops at the first absent item.

#include <cmath>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/files/qm_companion.h"
#include "modules/demography/files/qm_file_old_reader.h"
#include "platform/core/paths.h"

namespace {

// ------------------------------------------------------------------------------------------- items 1..5

void ReadNotes(TQMOldFile& r, void (*set)(int, const TQMStringList&)) {
  r.Skip();
  const int32_t count = r.Int();
  r.Finish();
  // Each line whole, as it was written. A count the rest of the file cannot hold marks a file cut short
  // (and would fill memory with empty lines read past the end).
  TQMStringList lines;
  if (!r.NoteLines(count, lines)) TQMOldFile::Refuse();
  set(r.p, lines);
}

// Files before 4.35 hold no HIV age distribution nor sex ratio of prevalence: both follow from the HIV and
// population numbers read in the main body, relative to age group 6 (25-29) and over groups 4..10.
void DeriveHIVDistribution(TQMOldFile& r) {
  const int p = r.p;
  for (int t = 1; t <= r.n; ++t) {
    for (int s = 1; s <= 2; ++s) {
      const double hiv6 = GetQMHIV(p, t, s, 6);
      const double pop6 = GetQMPop(p, t, 0, s, 6);
      for (int a = 3; a <= 17; ++a) {
        const double popA = GetQMPop(p, t, 0, s, a);
        float ratio = 0;
        // Without people in age group a the ratio is undefined: it is taken as 0.
        if (hiv6 != 0 && pop6 != 0 && popA != 0)
          ratio = static_cast<float>((GetQMHIV(p, t, s, a) / popA) / (hiv6 / pop6));
        if (!(ratio > 0)) ratio = 0;
        ratio = static_cast<float>(std::trunc(static_cast<double>(ratio) * 1000) / 1000);
        SetQMDistOfHIV(p, 0, t, s, a, ratio);
      }
    }
    float female = 0, male = 0, popFemale = 0, popMale = 0;
    for (int g = 4; g <= 10; ++g) {
      female += static_cast<float>(GetQMHIV(p, t, 2, g));
      male += static_cast<float>(GetQMHIV(p, t, 1, g));
      popFemale += static_cast<float>(GetQMPop(p, t, 0, 2, g));
      popMale += static_cast<float>(GetQMPop(p, t, 0, 1, g));
    }
    double ratio = 0;
    if (popFemale != 0 && popMale != 0 && male != 0)
      ratio = (double{female} / popFemale) / (double{male} / popMale);
    SetQMHIVSexRatio(p, t, ratio);
  }
  GBMessageDlg(GetStr(146), GetStr(1494), GB_mkOk);
}

void ReadItem5(TQMOldFile& r) {
  const int p = r.p;
  r.Skip();  // 5a
  SetQMPercReductionFertFromHIV(p, r.Value());
  r.Finish();
  if (!r.Ended()) {  // 5b
    r.Skip();
    r.YearValuesLine([&](int t, float v) { SetQMHIVSexRatio(p, t, v); });
  }
  if (r.Below(4.35L)) DeriveHIVDistribution(r);  // 5c
  if (r.Below(4.37L)) return;
  SetQMHIVPrevInput(p, r.Byte());  // 5d, without a key line
  r.Finish();
  r.Skip();
  for (int g = 4; g <= 10; ++g) SetQMHIVTFR(p, g, r.Value());
  r.Finish();
  r.Skip();
  r.YearValuesLine([&](int t, float v) {
    SetQMHAART(p, t, v);
    SetQMHAARTPerNum(p, t, 1);
  });
  r.Skip();
  SetQMHAARTSurv(p, r.Value());
  r.Finish();
  r.Skip();
  SetQMHAARTEff(p, r.Value());
  r.Finish();
  if (r.Ended()) return;
  r.Skip();
  for (int t = 1; t <= r.n; ++t)
    for (int s = 0; s <= 2; ++s)
      for (int g = 0; g <= 17; ++g) SetQMNewInfections(p, t, g, s, r.Value());
  r.Finish();
}

// Items 1..5; answers false when the file ended before one of them.
bool ReadItems1To5(TQMOldFile& r) {
  const int p = r.p;
  if (r.Ended()) return false;
  r.Skip();  // 1
  SetQMProjectionValid(p, r.Byte() != 0);
  r.Finish();

  if (r.Ended()) return false;
  r.Skip();  // 2
  float sum = 0;
  for (int g = 4; g <= 10; ++g) {
    const float v = r.Value();
    SetQMCTASFR(p, g, v);
    sum += v;
  }
  SetQMCTASFR(p, 0, sum);
  r.Finish();

  if (r.Ended()) return false;
  r.Skip();  // 3
  SetQMCurrencyName(p, r.Line());

  if (r.Ended()) return false;
  ReadNotes(r, SetQMEdAdSource);  // 4
  ReadNotes(r, SetQMEdDmSource);
  ReadNotes(r, SetQMEdPmSource);

  if (r.Ended()) return false;
  if (r.A) ReadItem5(r);
  return true;
}

// The companion's name of this layout: the data file's name with its last three characters replaced by
// "QMP" (a ".PRJ" file has a ".QMP" companion).
std::string OldCompanionName(const std::string& fileName) {
  const size_t keep = fileName.size() >= 3 ? fileName.size() - 3 : 0;
  return plat::ResolvePath(fileName.substr(0, keep) + "QMP");
}

void ReadCompanion(TQMOldFile& r, const std::string& fileName) {
  const std::string name = OldCompanionName(fileName);
  if (plat::FileExists(name))
    ReadQMPopFile(r.p, name);
  else
    SetQMProjectionValid(r.p, false);  // calculated again when results are asked for
}

// ------------------------------------------------------------------------------------------ items 6..23

// The two files of a custom life table lie in the demography folder; a name from the file is a plain file
// name there and never points elsewhere.
bool CustomLifeTableExists(const std::string& name) {
  if (!plat::IsPlainFileName(name)) return false;
  return plat::FileExists(plat::ResolvePath(QMFolder + name + ".M")) &&
         plat::FileExists(plat::ResolvePath(QMFolder + name + ".F"));
}

void Item6(TQMOldFile& r) {
  r.Skip();
  const std::string name = r.Line();
  if (CustomLifeTableExists(name)) {
    SetQMModelLifeFileName(r.p, name);
  } else {
    GBMessageDlg(GetStr(486), GetStr(475), GB_mkOk);
    SetQMModelLifeFileName(r.p, "Custom");
  }
}

void Item7(TQMOldFile& r) {
  SetQMUseFYrSingleAges(r.p, r.Line() == "Use First Year Single Age Inputs");
}

void Item8(TQMOldFile& r) {
  SetQMFourDecPlaceID(r.p, r.Line() == "TRUE");
}

void ReadDHSRows(TQMOldFile& r, void (*set)(int, int, int, double)) {
  for (int series = 1; series <= 2; ++series) {
    for (int item = 1; item <= 8; ++item) set(r.p, series, item, r.Value());
    r.Finish();
  }
}

void Item9(TQMOldFile& r) {
  const int p = r.p;
  void (*const options[8])(int, uint8_t) = {SetQMTreatmentID, SetQMBreastFeedID, SetQMPregWomenPMTCTID,
                                            SetQMEpidemicID,  SetQMARVTherID,    SetQMDHSYrID,
                                            SetQMQualityID,   SetQMTrendID};
  for (auto set : options) {
    r.Skip();
    set(p, r.Byte());
    r.Finish();
  }
  r.Skip();
  r.YearSeries([&](int t, float v) { SetQMDisHIVPreg(p, 2, 1, t, v); });
  r.Skip();
  SetQMTransmissionRate(p, r.Value());
  r.Finish();
  r.Skip();
  ReadDHSRows(r, SetQMDHSDataInput);

  // Uncertainty ranges: one line per (i1, i2, i3, i4) holding the values of the years 2003..2005 that lie
  // in the projection.
  const int64_t firstYear = GetQMFirstYear(p);
  r.Skip();
  for (int i1 = 1; i1 <= 9; ++i1) {
    r.Skip();
    for (int i2 = 1; i2 <= 3; ++i2) {
      r.Skip();
      for (int i3 = 0; i3 <= 2; ++i3) {
        r.Skip();
        for (int i4 = 0; i4 <= 2; ++i4) {
          r.Skip();
          for (int t = 1; t <= r.n; ++t) {
            const int64_t year = firstYear + t - 1;
            if (year >= 2003 && year <= 2005) SetQMRangesOutput(p, i1, i2, i3, i4, t, r.Value());
          }
          r.Finish();
        }
      }
    }
  }

  r.Skip();
  const uint8_t epidemics = r.Byte();
  r.Finish();
  if (epidemics > QM_MaxEpidemics) TQMOldFile::Refuse();
  SetQMNumOfEPPEpidemics(p, epidemics);
  r.Skip();
  for (int indicator = 1; indicator <= 37; ++indicator) {
    for (int e = 0; e <= epidemics; ++e)
      r.YearSeries([&](int t, float v) { SetQMRegionalOutput(p, indicator, e, t, v); });
    r.Skip();
  }
}

void Item10(TQMOldFile& r) {
  const int p = r.p;
  const int epidemics = GetQMNumOfEPPEpidemics(p);
  if (epidemics == 0) return;
  r.Skip();
  SetQMEPPCountryName(p, r.Line());
  if (r.Ended()) return;
  r.Skip();
  for (int e = 1; e <= epidemics; ++e) {
    SetQMEPPEpiName(p, e, r.Line());
    r.YearSeries([&](int t, float v) { SetQMEPPPrevData(p, e, t, v); });
  }
  if (r.Ended()) return;
  r.Skip();
  for (int e = 0; e <= epidemics; ++e) SetQMEPPBaseYrPop(p, e, r.Value());
  r.Finish();
}

void Item11(TQMOldFile& r) {
  r.Skip();
  SetQMDHSDataInput(r.p, 1, 9, r.Value());
  r.Finish();
  SetQMDHSDataInput(r.p, 2, 9, r.Value());
  r.Finish();
}

void Item12(TQMOldFile& r) {
  r.Skip();
  SetQMBaseTransRateNoProg(r.p, r.Value());
  r.Finish();
  r.Skip();
  SetQMPrevIncID(r.p, r.Byte());
  r.Finish();
}

void Item13(TQMOldFile& r) {
  r.Skip();
  r.YearSeries([&](int t, float v) { SetQMIncidenceInput(r.p, t, v); });
}

// Rows of a treatment table given in the order the file holds them, sex 0 only.
void ReadTreatmentRows(TQMOldFile& r, void (*set)(int, int, int, int, double)) {
  for (int row : {3, 2, 4}) {
    r.Skip();
    r.YearSeries([&](int t, float v) { set(r.p, row, 0, t, v); });
  }
}

void Item14(TQMOldFile& r) {
  r.Skip();
  SetQMMedDurDBPopID(r.p, r.Byte());
  r.Finish();
  ReadTreatmentRows(r, SetQMARTCalc);
  r.Skip();
  for (int s = 0; s <= 2; ++s) r.YearSeries([&](int t, float v) { SetQMARTCalc(r.p, 1, s, t, v); });
}

void Item15(TQMOldFile& r) {
  const int p = r.p;
  r.Skip();
  SetQMEarlyHIVID(p, r.Byte());
  r.Finish();
  r.Skip();
  for (int row = 1; row <= 5; ++row) {
    if (row <= 2)
      r.YearSeries([&](int t, float v) { SetQMChildTreatInputs(p, row, t, v); });
    else
      r.Skip();
  }
  for (int row = 1; row <= 4; ++row) {
    r.Skip();
    for (int s = 0; s <= 2; ++s) r.YearSeries([&](int t, float v) { SetQMChildARTCalc(p, row, s, t, v); });
    r.Skip();
  }
  r.Skip();
  const std::string year = r.Line();
  SetQMYrPtPrevalence_WB(p, 0, year == "None" ? std::string() : year);
}

void Item16(TQMOldFile& r) {
  const int p = r.p;
  ReadTreatmentRows(r, SetQMARTCalc_15Plus);
  r.Skip();
  for (int s = 0; s <= 2; ++s) r.YearSeries([&](int t, float v) { SetQMARTCalc_15Plus(p, 1, s, t, v); });
  for (int item : {43, 45}) {
    r.Skip();
    for (int s = 0; s <= 2; ++s)
      r.YearSeries([&](int t, float v) { SetQMPrevIncid15Plus(p, item, t, s, v); });
  }
}

// A progression series for each of sexes (or columns) 1 and 2.
void ReadScheduleBySex(TQMOldFile& r, void (*set)(int, int, int, double)) {
  r.Skip();
  for (int s = 1; s <= 2; ++s) r.ProgressionSeries([&](int i, float v) { set(r.p, s, i, v); });
}

void Item17(TQMOldFile& r) {
  const int p = r.p;
  r.Skip();
  ReadDHSRows(r, SetQMDHSDataInput2);
  r.Skip();
  ReadDHSRows(r, SetQMDHSDataInput3);
  r.Skip();
  for (int i = 0; i < 3; ++i) r.YearSeries([](int, float) {});
  for (int i = 0; i < 3; ++i) {
    r.Skip();
    r.SkippedYearSeries();
  }
  r.Skip();
  r.YearSeries([&](int t, float v) {
    SetQMHAART2ndline(p, t, v);
    SetQMHAART2ndlinePerNum(p, t, 1);
  });
  r.Skip();
  SetQMFutureUse(p, r.Byte());
  r.Finish();
  r.Skip();
  SetQMAgeDistrib(p, r.Byte());
  r.Finish();
  r.Skip(15);
  SetQMProgression(p, r.Byte());
  r.Finish();
  r.Skip();
  for (int t = 1; t <= r.n; ++t) {
    SetQMPMTCTPerNum(p, t, r.Byte());
    r.BreakAfter(t);
  }
  r.Finish();
  ReadScheduleBySex(r, SetQMProgAIDSDeathNoART);
  ReadScheduleBySex(r, SetQMProgFirstTo2nd);
  ReadScheduleBySex(r, SetQMProg2ndTherAIDSDeath);
  r.Skip();
  r.ProgressionSeries([](int, float) {});
  r.Skip();
  r.ProgressionSeries([&](int i, float v) { SetQMChild_ProgFirstTo2nd(p, 1, i, v); });
  r.Skip();
  r.ProgressionSeries([&](int i, float v) { SetQMChild_Prog2ndTherAIDSDeath(p, 1, i, v); });
  // The survey years of series 2 and 3 stand in the next lines but are not used.
  r.Skip(2);
  SetQMDHSYr2ID(p, 0);
  r.Skip(2);
  SetQMDHSYr3ID(p, 0);
}

void Item18(TQMOldFile& r) {
  const int p = r.p;
  r.Skip();
  for (int regimen = 1; regimen <= 5; ++regimen) {
    // The file's fifth regimen is the data object's sixth.
    const int stored = regimen == 5 ? 6 : regimen;
    for (int column = 0; column <= 1; ++column)
      r.YearSeries([&](int t, float v) { SetQMDisHIVPreg(p, stored, column, t, v); });
    r.Skip();
  }
  r.Skip();
  for (int method = 1; method <= 4; ++method) {
    for (int column = 0; column <= 1; ++column)
      r.YearSeries([&](int t, float v) { SetQMDistHIVMother(p, method, column, t, v); });
    r.Skip();
  }
  r.Skip();
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 3; ++j) r.Value();
    r.Finish();
  }
}

void Item19(TQMOldFile& r) {
  r.Skip();
  r.ProgressionSeries([](int, float) {});
}

void Item20(TQMOldFile& r) {
  const int p = r.p;
  r.Skip();
  r.AgeRows([](int, int, int, float) {});
  r.Skip();
  r.AgeRows([&](int t, int s, int g, float v) { SetQMNeedFL(p, t, s, g, v); });
  r.Skip();
  r.AgeRows([&](int t, int s, int g, float v) { SetQMOnFL(p, t, s, g, v); });
  r.Skip();
  r.SkippedAgeRows();
  r.Skip();
  r.AgeRows([&](int t, int s, int g, float v) { SetQMOnSL(p, t, s, g, v); });
  r.Skip();
  r.AgeRows([&](int t, int s, int g, float v) { SetQMUnmetNeedFL(p, t, s, g, v); });
  r.Skip();
  r.SkippedAgeRows();
}

void Item21(TQMOldFile& r) {
  r.Skip();
  r.Wrapped(0, 30, [](int, float) {});
}

void Item22(TQMOldFile& r) {
  r.Skip();
  r.YearSeries([&](int t, float v) { SetQMChildNeedPMTCT(r.p, t, v); });
  r.Skip();
  r.YearSeries([&](int t, float v) { SetQMChildOnPMTCT(r.p, t, v); });
}

void Item23(TQMOldFile& r) {
  r.Skip(2);
  r.Int();
  r.Finish();
  for (int i = 0; i < 2; ++i) {
    r.Skip();
    r.Int();
    r.Finish();
  }
  for (int i = 0; i < 4; ++i) {
    r.Skip();
    r.Value();
    r.Finish();
  }
}

}  // namespace

void ReadQMOldTrailingItems(TQMOldFile& r, const std::string& fileName) {
  ReadItems1To5(r);
  // The companion is looked for whatever the file held so far.
  ReadCompanion(r, fileName);

  void (*const items[])(TQMOldFile&) = {Item6,  Item7,  Item8,  Item9,  Item10, Item11,
                                        Item12, Item13, Item14, Item15, Item16, Item17,
                                        Item18, Item19, Item20, Item21, Item22, Item23};
  for (auto item : items) {
    if (r.Ended()) break;
    item(r);
  }
}
