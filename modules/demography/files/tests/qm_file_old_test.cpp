// The older untagged demography data file (4.x): header and answer codes, the layout differences between
// versions (with their tolerance), the derived series, the trailing items present and absent, the companion
// file, files cut short inside the main body and spans or counts beyond what the data object holds.
//
// The files are written by OldFile below from a short description: every value is distinct and exact in a
// 4-byte float (Val), every line that the reader finishes carries trailing text that is not a number, so a
// reader that passes a line end too early or too late either reads that text (an input error) or reads
// values into the wrong fields (which the checks of the last fields see).

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "framework/settings.h"
#include "modules/demography/files/qm_companion.h"
#include "modules/demography/files/qm_file_old.h"
#include "modules/demography/files/tests/qm_file_fixture.h"

namespace qmfiletest {
namespace {

// A value of block b (one per field) at index i and sub-index j, exact in a float.
double Val(int b, int i, int j = 0) {
  // With both fractions in use, 13 bits go to the fraction, so the integer part has to stay below
  // 2048 to be exact in a float. The sub-index has to stay below 64, since 64 / 8192 equals one
  // step of i; the sex and age tables go up to 2 * 18 + 17 = 53. Val(24, 9, 53), for example, is
  // 24 + 0.0703125 + 0.0064697265625.
  return b + i / 128.0 + j / 8192.0;
}

// Value blocks.
// clang-format off
enum Block {
  // Numbered without gaps from 10 to 65, so a hundred added per sex, row or epidemic cannot turn
  // one block into another: bLE is 13, and its two sexes are written as 113 and 213. A new name
  // put in the middle renumbers those after it, which does no harm because writer and checks share
  // the names.
  bTFR = 10, bASFR, bSBR, bLE, bLEUnused, bSurv, bIMR, bCMR, bMigr, bMigrDist, bUrbanPct, bPerinatal,
  bChildProg, bDistHIV, bPop, bBirths, bDeaths, bAdultDeaths, bUrbanPop, bHIV, bAIDS, bAIDSBirths,
  bAIDSDeaths, bUnused, bCTASFR, bSexRatio, bHIVTFR, bHAART, bNewInf, bDisPreg, bDHS, bRanges, bRegional,
  bEPPPrev, bEPPBase, bIncidence, bARTCalc, bChildTreat, bChildART, bART15, bPrevInc15, bDHS2, bHAART2,
  bProgDeath, bProgFirst, bProg2nd, bChildFirst, bChild2nd, bDisPreg2, bDistMother, bNeedFL, bOnFL, bOnSL,
  bUnmet, bChildNeed, bChildOn
};
// clang-format on

// What a file holds. The layout flags are the differences between versions; each test states them for the
// version it writes, so the reader's version tests are checked against them.
struct OldLayout {
  std::string line1 = "Version";
  std::string version = "4.38";
  // Nine single years by default, so index 9 is the last one, and wrapped year series have one
  // break after index 7.
  int first = 2000, final = 2008;
  bool single = true;
  // Lets the text of the mode line disagree with the flag above, which still decides how the rest
  // of the file is laid out.
  std::string modeLine;  // empty: "single year" or "five year"
  std::string scaler = "1000";
  bool urban = true;
  std::string urbanMethod = "Percent";
  bool aids = true;
  std::string aidsLine;  // empty: from aids
  // Version-dependent layout.
  int K = 20;
  // When false, a single value stands on the line in place of one value per year; the same holds
  // for the next flag.
  bool sexRatioSeries = true;
  bool perinatalSeries = true;
  int a6Lines = 4;
  // True writes a line of 18 age groups per year, false one line with a single value per year. The
  // flag covers deaths and AIDS deaths alike.
  bool deathsByAge = true;
  // Switches the second half of item 5, from the line holding 3 to the new infections. The
  // fertility reduction and the HIV sex ratio before it are written either way.
  bool item5d = true;
  // Trailing items written: 1..trailing (0 none).
  int trailing = 23;
  int projectionValid = 1;
  // One, no and two lines, so a count of zero stands between two sets that do have text.
  std::vector<std::string> notes[3] = {{"Adult source"}, {}, {"P1", "P2"}};
  std::string noteCount1;  // replaces the first note count when set
  std::string lifeTable = "Custom";
  std::string singleAgesLine = "Use First Year Single Age Inputs";
  // Zero leaves out the whole of item 10, even when trailing asks for it; item 9 still writes the
  // count.
  int epidemics = 2;
  std::string ptYear = "None";
  int asfrNum = 2, lifeTableNum = 5;
  // HIV and population numbers by year, sex and age group (default: from their blocks).
  std::function<double(int, int, int)> hiv, pop;

  // The integer division counts whole steps: 1980 to 2045 in five-year mode gives 65 / 5 + 1 = 14,
  // and 2000 to 2008 gives 8 / 5 + 1 = 2. A reversed span can still give a positive number, as
  // 2003 to 2000 does with -3 / 5 + 1 = 1.
  int N() const { return single ? final - first + 1 : (final - first) / 5 + 1; }
};

// The leading blank separates the text from the number before it, since IntLine writes no blank of
// its own. The test of shortened files also searches for this text to find the last value of the
// body.
constexpr const char* kJunk = " |rest";  // what stands after the last value of a finished line

// Turns an OldLayout into the text of a file. Text runs the header, the main body and the trailing
// items in file order, and each part appends to the same stream, so an object is good for one
// call. The layout is held by reference and must outlive the object; the number of year indexes is
// taken once, at construction.
class OldFile {
public:
  explicit OldFile(const OldLayout& l) : l_(l), n_(l.N()) {}

  std::string Text() {
    Header();
    MainBody();
    Trailing();
    return s_.str();
  }

private:
  // Ends in carriage return and line feed. Several tests count these two characters when they work
  // out where to cut or change the text, so another line end would move their positions.
  void Line(const std::string& text) { s_ << text << "\r\n"; }
  void Key(const std::string& name) { Line("key " + name); }
  void Num(double v) { s_ << qmtest::Num(v) << ' '; }
  void End() { Line(kJunk); }  // a line the reader finishes
  void Break() { Line(""); }   // a line end inside a block finished once at its end
  // Leaves the line open, so the caller decides whether End or Break follows. With first = 0 and
  // count = K + 1 it writes the indexes 0 to K.
  void Nums(int b, int count, int first = 1) {
    for (int i = first; i < first + count; ++i) Num(Val(b, i));
  }
  void NumsLine(int b, int count) {
    Nums(b, count);
    End();
  }
  void IntLine(long v) {
    s_ << v;
    End();
  }
  // Breaks after each index divisible by 7 except n_. With n_ = 9, years 1 to 9 take two lines,
  // 1-7 and 8-9. For n_ = 14 the exception avoids a second line end after the last year. Index 0
  // also counts as divisible, so a series from 0 has its first value alone on a line. The
  // comparison is with n_ and not with last, so 0 to 20 with n_ = 7 becomes 0, 1-14, 15-20.
  void Wrapped(int first, int last, const std::function<double(int)>& v) {
    for (int i = first; i <= last; ++i) {
      Num(v(i));
      if (i % 7 == 0 && i != n_) End();
    }
    End();
  }
  void YearSeries(int b) {
    Wrapped(1, n_, [&](int t) { return Val(b, t); });
  }
  void Progression(int b) {
    Wrapped(0, l_.K, [&](int i) { return Val(b, i); });
  }
  // The values of the three sexes run on without a line end between them. With n_ = 9 a year takes
  // ten lines: group 0, 1-7, 8-14, then 15-17 together with group 0 of the next sex, and so on.
  // The break after group 7 or 14 is missing when n_ has that very value, although the index
  // counts age groups here; n_ = 14 leaves seven lines per year.
  void AgeRows(int b) {
    for (int t = 1; t <= n_; ++t) {
      Key("year");
      for (int s = 0; s <= 2; ++s)
        for (int g = 0; g <= 17; ++g) {
          Num(Val(b, t, s * 18 + g));
          if ((g == 0 || g == 7 || g == 14) && g != n_) End();
        }
      End();
    }
  }
  // Per year a heading, then three lines of 18 values (sexes 0..2).
  void SexRows(const std::function<double(int, int, int)>& v) {
    for (int t = 1; t <= n_; ++t) {
      Key("year");
      for (int s = 0; s <= 2; ++s) {
        for (int g = 0; g <= 17; ++g) Num(v(t, s, g));
        End();
      }
    }
  }
  // Rows of `count` values per year, each year on its own line, the block finished once.
  void YearRows(int b, int count, int firstIndex = 1) {
    for (int t = 1; t <= n_; ++t) {
      for (int i = firstIndex; i < firstIndex + count; ++i) Num(Val(b, t, i));
      // The reader goes on across the line ends inside the block, so trailing text after an
      // earlier year would be taken for the next number. It can stand only after the last year.
      if (t < n_)
        Break();
      else
        End();
    }
  }
  // Without ages the one value per year has no sub-index, and the checks look for it in age group
  // 0.
  void Deaths(int b) {
    if (l_.deathsByAge) {
      for (int t = 1; t <= n_; ++t) {
        for (int g = 0; g <= 17; ++g) Num(Val(b, t, g));
        End();
      }
    } else {
      NumsLine(b, n_);
    }
  }

  void Header() {
    Line(l_.line1);
    Line(l_.version);
    Line("Projection title");
    IntLine(l_.first);
    IntLine(l_.final);
    s_ << l_.scaler;
    End();
    Line(l_.urban ? "Use urban/rural projection" : "Do not use urban/rural projection");
    // A text given in aidsLine wins over the flag. The flag alone still decides whether the
    // HIV/AIDS blocks are written, so a test can pair a nearly right line with a file that has no
    // such blocks.
    Line(!l_.aidsLine.empty() ? l_.aidsLine : l_.aids ? "Include AIDS" : "Do not include AIDS");
    Line(!l_.modeLine.empty() ? l_.modeLine : l_.single ? "single year" : "five year");
    Key("10");
    Key("11");
  }

  // Writes the blocks in the fixed order that the reader follows; a line too many or too few
  // shifts all that comes after. The urban and HIV/AIDS blocks each appear twice, once among the
  // inputs and once among the results, and both places have to follow the same flag.
  void MainBody() {
    NumsLine(bTFR, n_);  // D1
    Key("ASFR number");  // D2
    IntLine(l_.asfrNum);
    // The sub-index is the age group itself, 4 to 10, so the last value of a year is checked as
    // group 10.
    YearRows(bASFR, 7, 4);  // D3
    Key("sex ratio");
    if (l_.sexRatioSeries)  // D4
      YearSeries(bSBR);
    else
      NumsLine(bSBR, 1);
    for (int sex = 1; sex <= 2; ++sex) {  // D5
      Key("LE");
      NumsLine(bLE + 100 * sex, n_);
    }
    for (int i = 0; i < 2; ++i) {  // D6
      Key("unused");
      NumsLine(bLEUnused, n_);
    }
    IntLine(l_.lifeTableNum);             // D7
    for (int sex = 1; sex <= 2; ++sex) {  // D8
      Key("survival");
      YearRows(bSurv + 100 * sex, 25);
    }
    for (int i = 0; i < 6; ++i) {  // D9
      Key("mortality");
      // Writes three infant mortality rows, then three child mortality rows, numbered 16, 116, 216
      // and 17, 117, 217. The checks expect the third infant row under sex 0 and the second child
      // row under sex 2.
      NumsLine((i < 3 ? bIMR : bCMR) + 100 * (i % 3), n_);
    }
    for (int sex = 1; sex <= 2; ++sex) {  // D10, D11
      Key("migration");
      // The yearly totals and the age distribution after them form one block, so the totals end in
      // a plain line end and trailing text comes only after the last year of the distribution.
      Nums(bMigr + 100 * sex, n_);
      Break();
      YearRows(bMigrDist + 100 * sex, 18, 0);
    }
    if (l_.urban) {
      Key("urban method");
      Line(l_.urbanMethod);
      // Just these two methods bring data of their own; with another text the method line stands
      // alone.
      if (l_.urbanMethod == "URGD") {
        Key("growth");
        Num(2.5);
        Num(1.25);
        End();
      } else if (l_.urbanMethod == "Percent") {
        Key("percent");
        NumsLine(bUrbanPct, n_);
      }
    }
    if (l_.aids) {
      Key("perinatal");  // A1
      NumsLine(bPerinatal, l_.perinatalSeries ? n_ : 1);
      Key("A2");
      NumsLine(bUnused, 1);
      Key("A3");
      Num(4.5);
      End();
      Key("A4");
      IntLine(1985);
      Key("prevalence");
      // Year 9 gives 0.9123456789 and year 10 would give 0.10123456789. A value passed through a
      // float on its way would fail the comparison made at double precision.
      for (int t = 1; t <= n_; ++t) s_ << "0." << t << "123456789 ";  // more digits than a float holds
      End();
      for (int i = 0; i < l_.a6Lines; ++i) Key("A6");
      // All K + 1 values stand on one line here, unlike the progression series of the trailing
      // items, which are wrapped.
      Nums(bChildProg, l_.K + 1, 0);  // A7
      End();
      Key("A9");
      Key("A9");
      YearRows(bDistHIV + 100, 17);
      Key("A9 female");
      YearRows(bDistHIV + 200, 17);
    }
    Key("population");  // P1
    // The 54 values of a year share one line, whereas the urban population and the HIV and AIDS
    // tables end a line after each sex.
    for (int t = 1; t <= n_; ++t) {
      Key("year");
      for (int s = 0; s <= 2; ++s)
        for (int g = 0; g <= 17; ++g) Num(PopValue(t, s, g));
      End();
    }
    Key("births");  // P2
    NumsLine(bBirths, n_);
    for (int sex = 1; sex <= 2; ++sex) {  // P3, P4
      Key("deaths");
      Deaths(bDeaths + 100 * sex);
    }
    Key("adult deaths");  // P6
    NumsLine(bAdultDeaths, n_);
    if (l_.urban) {  // P7
      Key("urban population");
      SexRows([](int t, int s, int g) { return Val(bUrbanPop, t, s * 18 + g); });
    }
    if (l_.aids) {
      Key("HIV");  // O1
      SexRows([&](int t, int s, int g) { return HIVValue(t, s, g); });
      Key("AIDS");  // O2
      SexRows([](int t, int s, int g) { return Val(bAIDS, t, s * 18 + g); });
      Key("AIDS births");  // O3
      NumsLine(bAIDSBirths, n_);
      for (int sex = 1; sex <= 2; ++sex) {  // O4, O5
        Key("AIDS deaths");
        Deaths(bAIDSDeaths + 100 * sex);
      }
      for (int i = 0; i < 4; ++i) {  // O6
        Key("O6");
        NumsLine(bUnused, n_);
      }
    }
  }

  double PopValue(int t, int s, int g) const { return l_.pop ? l_.pop(t, s, g) : Val(bPop, t, s * 18 + g); }
  double HIVValue(int t, int s, int g) const { return l_.hiv ? l_.hiv(t, s, g) : Val(bHIV, t, s * 18 + g); }

  // Items are cumulative: a value of 4 writes items 1 to 4 and ends the file there. Items 5 and 10
  // have a second condition, HIV/AIDS and at least one epidemic, and are passed over without a
  // placeholder when it fails.
  void Trailing() {
    const int k = l_.trailing;
    if (k >= 1) {
      Key("projection valid");
      IntLine(l_.projectionValid);
    }
    if (k >= 2) {
      Key("CTASFR");
      NumsLine(bCTASFR, 7);
    }
    if (k >= 3) {
      Key("currency");
      Line("Euro");
    }
    if (k >= 4)
      for (int i = 0; i < 3; ++i) {
        Key("notes");
        // Replaces the count only. The note lines below are still written from the vector, so
        // count and text can be made to disagree.
        if (i == 0 && !l_.noteCount1.empty()) {
          s_ << l_.noteCount1;
          End();
        } else {
          IntLine(static_cast<long>(l_.notes[i].size()));
        }
        for (const std::string& line : l_.notes[i]) Line(line);
      }
    if (k >= 5 && l_.aids) {
      Key("fertility reduction");  // 5a
      Num(25.5);
      End();
      Key("HIV sex ratio");  // 5b
      NumsLine(bSexRatio, n_);
      if (l_.item5d) {
        IntLine(3);
        Key("HIV TFR");
        NumsLine(bHIVTFR, 7);
        Key("HAART");
        NumsLine(bHAART, n_);
        Key("HAART survival");
        Num(85.5);
        End();
        Key("HAART efficacy");
        Num(0.75);
        End();
        Key("new infections");
        // Sub-indexes 0 to 53 hold the three sexes with 18 age groups each; the last one is
        // checked as group 17 of sex 2.
        YearRows(bNewInf, 54, 0);
      }
    }
    if (k >= 6) {
      Key("life table");
      Line(l_.lifeTable);
    }
    // Items 7 and 8 are single lines without a heading before them.
    if (k >= 7) Line(l_.singleAgesLine);
    if (k >= 8) Line("TRUE");
    if (k >= 9) Item9();
    if (k >= 10 && l_.epidemics > 0) {
      Key("country");
      Line("Country");
      Key("epidemics");
      for (int e = 1; e <= l_.epidemics; ++e) {
        Line("Epidemic " + std::to_string(e));
        YearSeries(bEPPPrev + 100 * e);
      }
      Key("base populations");
      // One value more than there are epidemics. The checks expect epidemic 2 to have the third
      // value, so the first one belongs to index 0.
      NumsLine(bEPPBase, l_.epidemics + 1);
    }
    if (k >= 11) {
      Key("DHS 9");
      NumsLine(bDHS + 100, 1);
      NumsLine(bDHS + 200, 1);
    }
    if (k >= 12) {
      Key("base transmission");
      Num(0.25);
      End();
      Key("PrevIncID");
      IntLine(2);
    }
    if (k >= 13) {
      Key("incidence");
      YearSeries(bIncidence);
    }
    if (k >= 14) {
      Key("MedDurDBPopID");
      IntLine(4);
      // The rows stand in the order 3, 2, 4, and row 1 comes last with one series per sex. Row
      // number and sex are part of the value, for example 46 + 100 + 20 = 166 for row 1, sex 2, so
      // a reader that stores them in numerical order fails the checks.
      for (int row : {3, 2, 4}) {
        Key("ART");
        YearSeries(bARTCalc + 100 * row);
      }
      Key("ART row 1");
      for (int s = 0; s <= 2; ++s) YearSeries(bARTCalc + 100 + 10 * s);
    }
    if (k >= 15) {
      Key("EarlyHIVID");
      IntLine(2);
      Key("child treatment");
      YearSeries(bChildTreat + 100);
      YearSeries(bChildTreat + 200);
      Key("row 3");
      Key("row 4");
      Key("row 5");
      for (int row = 1; row <= 4; ++row) {
        Key("child ART");
        for (int s = 0; s <= 2; ++s) YearSeries(bChildART + 100 * row + 10 * s);
        Key("after");
      }
      Key("year of point prevalence");
      Line(l_.ptYear);
    }
    if (k >= 16) {
      for (int row : {3, 2, 4}) {
        Key("ART 15+");
        YearSeries(bART15 + 100 * row);
      }
      Key("ART 15+ row 1");
      for (int s = 0; s <= 2; ++s) YearSeries(bART15 + 100 + 10 * s);
      // The item number goes into the value as tens: item 45, sex 2 is 50 + 450 + 2 = 502.
      for (int item : {43, 45}) {
        Key("15+");
        for (int s = 0; s <= 2; ++s) YearSeries(bPrevInc15 + 10 * item + s);
      }
    }
    if (k >= 17) Item17();
    if (k >= 18) {
      Key("regimens");
      // Five regimens are written, but the checks expect the fifth under index 6 and zeros under
      // index 5.
      for (int reg = 1; reg <= 5; ++reg) {
        for (int c = 0; c <= 1; ++c) YearSeries(bDisPreg2 + 100 * reg + 10 * c);
        Key("after");
      }
      Key("feeding");
      for (int m = 1; m <= 4; ++m) {
        for (int c = 0; c <= 1; ++c) YearSeries(bDistMother + 100 * m + 10 * c);
        Key("after");
      }
      Key("unused");
      for (int i = 0; i < 4; ++i) NumsLine(bUnused, 3);
    }
    if (k >= 19) {
      Key("unused progression");
      Progression(bUnused);
    }
    if (k >= 20) {
      // The first, fourth and seventh tables carry the filler block. The ones between them are
      // told apart by their own numbers, so a reader that is off by one table stores recognisably
      // wrong values.
      const int blocks[7] = {bUnused, bNeedFL, bOnFL, bUnused, bOnSL, bUnmet, bUnused};
      for (int b : blocks) {
        Key("age rows");
        AgeRows(b);
      }
    }
    if (k >= 21) {
      Key("index 0..30");
      Wrapped(0, 30, [](int i) { return Val(bUnused, i); });
    }
    if (k >= 22) {
      Key("need PMTCT");
      YearSeries(bChildNeed);
      Key("on PMTCT");
      YearSeries(bChildOn);
    }
    if (k >= 23) {
      Key("23");
      Key("23");
      IntLine(1);
      for (int i = 0; i < 2; ++i) {
        Key("23");
        IntLine(2);
      }
      for (int i = 0; i < 4; ++i) {
        Key("23");
        NumsLine(bUnused, 1);
      }
    }
  }

  void Item9() {
    // Each option holds its own position, so a mix-up of two of them shows. With 256 added, the
    // sixth is written as 262 and must come back as 6.
    const int ids[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int id : ids) {
      Key("option");
      IntLine(id + 256);  // the low byte is kept
    }
    Key("regimen 2");
    YearSeries(bDisPreg);
    Key("transmission");
    Num(0.375);
    End();
    Key("DHS");
    for (int s = 1; s <= 2; ++s) {
      for (int i = 1; i <= 8; ++i) Num(Val(bDHS + 100 * s, i));
      End();
    }
    Key("ranges");
    // Four nested indexes give 9 * 3 * 3 * 3 = 243 value lines, each under its own heading. A line
    // is written even if no year of the projection falls into the range, and then holds the
    // trailing text alone.
    for (int i1 = 1; i1 <= 9; ++i1) {
      Key("i1");
      for (int i2 = 1; i2 <= 3; ++i2) {
        Key("i2");
        for (int i3 = 0; i3 <= 2; ++i3) {
          Key("i3");
          for (int i4 = 0; i4 <= 2; ++i4) {
            Key("i4");
            for (int t = 1; t <= n_; ++t) {
              // Counts one calendar year per index in five-year mode too. From 1980 with 14
              // indexes it reaches 1993, so no values are written; from 2000 the indexes 4 to 6
              // give 2003 to 2005.
              const int year = l_.first + t - 1;
              if (year >= 2003 && year <= 2005) Num(Val(bRanges, t, ((i1 * 3 + i2) * 3 + i3) * 3 + i4));
            }
            End();
          }
        }
      }
    }
    Key("epidemics");
    IntLine(l_.epidemics);
    Key("regional");
    // For each indicator there is a series for index 0 and one for each epidemic, with the
    // epidemic as sub-index. With two epidemics that makes three series per indicator.
    for (int ind = 1; ind <= 37; ++ind) {
      for (int e = 0; e <= l_.epidemics; ++e)
        Wrapped(1, n_, [&](int t) { return Val(bRegional + ind, t, e); });
      Key("after indicator");
    }
  }

  // The long run of skipped and unused entries matters as much as the stored ones: the reader has
  // to pass exactly these lines, or the progression schedules at the end go into the wrong fields.
  void Item17() {
    Key("DHS 2");
    for (int s = 1; s <= 2; ++s) NumsLine(bDHS2 + 100 * s, 8);
    Key("DHS 3");
    for (int s = 1; s <= 2; ++s) NumsLine(bDHS2 + 10 + 100 * s, 8);
    Key("unused");
    for (int i = 0; i < 3; ++i) YearSeries(bUnused);
    for (int i = 0; i < 3; ++i) {
      Key("skipped");
      YearSeries(bUnused);
    }
    Key("second line");
    YearSeries(bHAART2);
    Key("FutureUse");
    IntLine(1);
    Key("AgeDistrib");
    IntLine(2);
    for (int i = 0; i < 15; ++i) Key("skipped");
    IntLine(3);
    Key("PMTCT per num");
    // Alternates 1 for odd and 0 for even indexes, so the checks at 9 and 8 expect different
    // values and a constant would not pass.
    Wrapped(1, n_, [](int t) { return t % 2; });
    // Each schedule has two progression series, one per sex, and each series runs from 0 to K.
    for (int b : {bProgDeath, bProgFirst, bProg2nd}) {
      Key("schedule");
      Progression(b + 100);
      Progression(b + 200);
    }
    Key("unused");
    Progression(bUnused);
    Key("child first to second");
    Progression(bChildFirst);
    Key("child second to death");
    Progression(bChild2nd);
    Key("DHS year 2");
    Line("7");
    Key("DHS year 3");
    Line("8");
  }

  // A reference, not a copy, so the layout must stay alive and unchanged until Text has run.
  const OldLayout& l_;
  const int n_;
  std::ostringstream s_;
};

// The companion of a projection of n year indexes: value k (in file order) is k / 4.
std::string CompanionBytes(int n) {
  // The length comes from QMPopFileSize for n year indexes, at 4 bytes a value, and the bytes are
  // those of a float in the machine's own order. Quarters are exact in a float, so the checks can
  // ask for equality: value 10 has to come back as 2.5.
  std::string bytes;
  for (int64_t k = 0; k < QMPopFileSize(n) / 4; ++k) {
    const float v = static_cast<float>(k) / 4;
    char b[4];
    std::memcpy(b, &v, 4);
    bytes.append(b, 4);
  }
  return bytes;
}

// Fixture for the whole group. LoadOld builds the text, stores it under the fixed name and reads
// it in one step; a test that needs the companion has to write it first, with the same number of
// year indexes as the layout.
class QMOldFileTest : public QMFileTest {
protected:
  // Writes the file of l as "Old.PRJ" (companion "Old.QMP") and reads it into projection p.
  uint8_t LoadOld(const OldLayout& l, int p = 1) { return LoadText(p, OldFile(l).Text(), "Old.PRJ"); }
  void WriteCompanion(int n) { WriteBytes(Doc("Old.QMP"), CompanionBytes(n)); }
  // Compares whole texts and counts over all messages shown since the test began, not only those
  // of the last load.
  int Count(const std::string& text) const {
    int c = 0;
    for (const std::string& shown : ShownTexts()) c += shown == text;
    return c;
  }
};

// The main body and every trailing item of a 4.38 file with the urban/rural split and HIV/AIDS.
TEST_F(QMOldFileTest, ReadsEveryItemOfAWholeFile) {
  OldLayout l;
  WriteCompanion(9);
  // Attached right before the read and detached right after, so the recorded positions are those
  // of this read alone.
  GB_TRecordingStatusSink status;
  SetGBStatusBar(&status);
  ASSERT_EQ(LoadOld(l), QM_ReadOK);
  SetGBStatusBar(nullptr);
  const int p = 1;

  // Header.
  EXPECT_EQ(GetQMFileName(p), Doc("Old.PRJ"));
  EXPECT_EQ(GetQMFirstYear(p), 2000);
  EXPECT_EQ(GetQMFinalYear(p), 2008);
  EXPECT_EQ(GetQMFinalIndex(p), 9);
  EXPECT_TRUE(GetQMSingleYearProjection(p));
  EXPECT_EQ(GetQMScaler(p), 1000);
  EXPECT_EQ(GetQMPopScale(p), 325);
  EXPECT_TRUE(GetQMUseUrban(p));

  // Demographic inputs and what is derived from them.
  EXPECT_EQ(GetQMTFR(p, 9), Val(bTFR, 9));
  EXPECT_EQ(GetQMASFRNum(p), 2);
  EXPECT_EQ(GetQMASFR(p, 9, 10), Val(bASFR, 9, 10));
  double asfrSum = 0;
  for (int g = 4; g <= 10; ++g) asfrSum += Val(bASFR, 3, g);
  // The file has no value for index 0; it is the sum of groups 4 to 10. The tolerance allows for
  // rounding in that sum.
  EXPECT_NEAR(GetQMASFR(p, 3, 0), asfrSum, 1e-4);
  EXPECT_EQ(GetQMSexBirthRatio(p, 8), Val(bSBR, 8));
  EXPECT_EQ(GetQMLE(p, 9, 2), Val(bLE + 200, 9));
  EXPECT_EQ(GetQMLifeTableNum(p), 5);
  EXPECT_EQ(GetQMSurvRate(p, 9, 2, 25), Val(bSurv + 200, 9, 25));
  EXPECT_EQ(GetQMSurvRate(p, 1, 1, 1), Val(bSurv + 100, 1, 1));
  EXPECT_EQ(GetQMIMR(p, 9, 0), Val(bIMR + 200, 9));
  EXPECT_EQ(GetQMCMR(p, 9, 2), Val(bCMR + 100, 9));
  EXPECT_EQ(GetQMMigrRate(p, 4, 2, 0) + GetQMMigrRate(p, 4, 1, 0), GetQMMigrRate(p, 4, 0, 0));
  // Rates are the yearly total times the percentage of the age group, over 100. For year 4, sex 2,
  // group 17 that is about 218.031 * 219.033 / 100 = 477.56. Sex 0 is the sum of both products.
  EXPECT_NEAR(GetQMMigrRate(p, 4, 2, 17), Val(bMigr + 200, 4) * Val(bMigrDist + 200, 4, 17) / 100, 1e-9);
  EXPECT_NEAR(
      GetQMMigrRate(p, 4, 0, 3),
      (Val(bMigr + 100, 4) * Val(bMigrDist + 100, 4, 3) + Val(bMigr + 200, 4) * Val(bMigrDist + 200, 4, 3)) /
          100,
      1e-9);
  EXPECT_EQ(GetQMUrbanMethod(p), "Percent");
  EXPECT_EQ(GetQMUrbanPercent(p, 9), Val(bUrbanPct, 9));

  // HIV/AIDS inputs.
  EXPECT_EQ(GetQMPerinatalTransmission(p, 9), Val(bPerinatal, 9));
  EXPECT_EQ(GetQMFirstYearOfEpidemic(p), 1985);
  EXPECT_DOUBLE_EQ(GetQMAdultPrevalence(p, 9), 0.9123456789);  // kept at double precision
  EXPECT_EQ(GetQMChildrenHIVtoAIDS(p, 1, 20), Val(bChildProg, 20));
  EXPECT_EQ(GetQMDistOfHIV(p, 0, 9, 2, 17), Val(bDistHIV + 200, 9, 17));

  // Population and events.
  EXPECT_EQ(GetQMPop(p, 9, 0, 2, 17), Val(bPop, 9, 53));
  EXPECT_EQ(GetQMBirths(p, 5, 0, 0), Val(bBirths, 5));
  // The ratio is male births per 100 female births, so the male share is ratio / (ratio + 100).
  // Year 5 has 25.039 births and a ratio of 12.039, which gives about 2.69 male births.
  EXPECT_NEAR(GetQMBirths(p, 5, 0, 1), Val(bBirths, 5) * Val(bSBR, 5) / (Val(bSBR, 5) + 100), 1e-3);
  // Sex 0 is not in the file and has to equal the sum of the two sexes that are.
  EXPECT_EQ(GetQMDeaths(p, 9, 17, 0), Val(bDeaths + 100, 9, 17) + Val(bDeaths + 200, 9, 17));
  EXPECT_EQ(GetQMAdultDeaths(p, 9), Val(bAdultDeaths, 9));
  EXPECT_EQ(GetQMPop(p, 9, 1, 2, 17), Val(bUrbanPop, 9, 53));
  // The third area is total minus urban. With these values the result is about -4, so the check
  // also shows that the difference is not held at zero.
  EXPECT_EQ(GetQMPop(p, 9, 2, 2, 17), Val(bPop, 9, 53) - Val(bUrbanPop, 9, 53));

  // HIV/AIDS results.
  EXPECT_EQ(GetQMHIV(p, 9, 2, 17), Val(bHIV, 9, 53));
  EXPECT_EQ(GetQMAIDS(p, 9, 2, 17), Val(bAIDS, 9, 53));
  EXPECT_EQ(GetQMAIDSBirths(p, 9, 0), Val(bAIDSBirths, 9));
  EXPECT_EQ(GetQMAIDSDeaths(p, 9, 17, 0), Val(bAIDSDeaths + 100, 9, 17) + Val(bAIDSDeaths + 200, 9, 17));

  // Trailing items 1..5, the companion, items 6..23.
  EXPECT_TRUE(GetQMProjectionValid(p));
  double ctSum = 0;
  for (int i = 1; i <= 7; ++i) ctSum += Val(bCTASFR, i);
  EXPECT_NEAR(GetQMCTASFR(p, 0), ctSum, 1e-4);
  EXPECT_EQ(GetQMCTASFR(p, 10), Val(bCTASFR, 7));
  EXPECT_EQ(GetQMCurrencyName(p), "Euro");
  TQMStringList notes;
  GetQMEdPmSource(p, notes);
  EXPECT_EQ(notes, (TQMStringList{"P1", "P2"}));
  GetQMEdDmSource(p, notes);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(GetQMHIVSexRatio(p, 9), Val(bSexRatio, 9));
  EXPECT_EQ(GetQMHAART(p, 9), Val(bHAART, 9));
  EXPECT_EQ(GetQMHAARTPerNum(p, 9), 1);
  EXPECT_EQ(GetQMNewInfections(p, 9, 17, 2), Val(bNewInf, 9, 53));
  EXPECT_EQ(GetQMBigPop(p, 1, 0, 0, 0), 0);
  // With nine year indexes, value 10 is the second of the second run of nine, which fits a
  // companion whose year index changes fastest.
  EXPECT_EQ(GetQMBigPop(p, 2, 0, 1, 0), 10 / 4.0);
  EXPECT_EQ(GetQMModelLifeFileName(p), "Custom");
  EXPECT_TRUE(GetQMUseFYrSingleAges(p));
  EXPECT_TRUE(GetQMFourDecPlaceID(p));
  EXPECT_EQ(GetQMDHSYrID(p), 6);
  EXPECT_EQ(GetQMTrendID(p), 8);
  EXPECT_EQ(QMData(p).TreatmentID, 1);
  EXPECT_EQ(GetQMDisHIVPreg(p, 2, 1, 9), Val(bDisPreg2 + 200 + 10, 9));  // item 18 overwrites item 9
  EXPECT_EQ(GetQMDHSDataInput(p, 2, 8), Val(bDHS + 200, 8));
  EXPECT_EQ(GetQMDHSDataInput(p, 2, 9), Val(bDHS + 200, 1));  // item 11
  EXPECT_EQ(QMData(p).RangesOutput(9, 3, 2, 2, 6), Val(bRanges, 6, ((9 * 3 + 3) * 3 + 2) * 3 + 2));
  EXPECT_EQ(QMData(p).RangesOutput(1, 1, 0, 0, 3), 0);  // 2002: not in the file
  EXPECT_EQ(GetQMNumOfEPPEpidemics(p), 2);
  EXPECT_EQ(GetQMRegionalOutput(p, 37, 2, 9), Val(bRegional + 37, 9, 2));
  EXPECT_EQ(GetQMEPPCountryName(p), "Country");
  EXPECT_EQ(GetQMEPPEpiName(p, 2), "Epidemic 2");
  EXPECT_EQ(GetQMEPPPrevData(p, 2, 9), Val(bEPPPrev + 200, 9));
  EXPECT_EQ(GetQMEPPBaseYrPop(p, 2), Val(bEPPBase, 3));
  EXPECT_EQ(GetQMPrevIncID(p), 2);
  EXPECT_EQ(GetQMIncidenceInput(p, 9), Val(bIncidence, 9));
  EXPECT_EQ(GetQMMedDurDBPopID(p), 4);
  EXPECT_EQ(GetQMARTCalc(p, 4, 0, 9), Val(bARTCalc + 400, 9));
  EXPECT_EQ(GetQMARTCalc(p, 1, 2, 9), Val(bARTCalc + 120, 9));
  EXPECT_EQ(GetQMEarlyHIVID(p), 2);
  EXPECT_EQ(GetQMChildTreatInputs(p, 2, 9), Val(bChildTreat + 200, 9));
  EXPECT_EQ(GetQMChildARTCalc(p, 4, 2, 9), Val(bChildART + 420, 9));
  // The file says "None", which is stored as an empty string; an actual year is kept as text.
  EXPECT_EQ(GetQMYrPtPrevalence_WB(p, 0), "");
  EXPECT_EQ(GetQMARTCalc_15Plus(p, 1, 2, 9), Val(bART15 + 120, 9));
  EXPECT_EQ(GetQMPrevIncid15Plus(p, 45, 9, 2), Val(bPrevInc15 + 452, 9));
  EXPECT_EQ(GetQMHAART2ndline(p, 9), Val(bHAART2, 9));
  EXPECT_EQ(GetQMHAART2ndlinePerNum(p, 9), 1);
  EXPECT_EQ(GetQMProgression(p), 3);
  EXPECT_EQ(GetQMPMTCTPerNum(p, 9), 1);
  EXPECT_EQ(GetQMPMTCTPerNum(p, 8), 0);
  EXPECT_EQ(QMData(p).Prog2ndTherAIDSDeath(2, 20), Val(bProg2nd + 200, 20));
  EXPECT_EQ(QMData(p).Child_Prog2ndTherAIDSDeath(1, 20), Val(bChild2nd, 20));
  // The line for this field holds 7, yet the expected result is 0, so the value written there is
  // not the one to look for.
  EXPECT_EQ(GetQMDHSYr2ID(p), 0);
  EXPECT_EQ(GetQMDistHIVMother(p, 4, 1, 9), Val(bDistMother + 410, 9));
  EXPECT_EQ(GetQMDisHIVPreg(p, 6, 1, 9), Val(bDisPreg2 + 510, 9));
  EXPECT_EQ(GetQMDisHIVPreg(p, 5, 1, 9), 0);
  EXPECT_EQ(GetQMOnSL(p, 9, 2, 17), Val(bOnSL, 9, 53));
  EXPECT_EQ(GetQMUnmetNeedFL(p, 9, 2, 17), Val(bUnmet, 9, 53));
  EXPECT_EQ(GetQMChildOnPMTCT(p, 9), Val(bChildOn, 9));
  EXPECT_EQ(GetQMChildARTPerNum(p, 1), 1.0);
  EXPECT_TRUE(ShownTexts().empty());
  // The positions of the read, then 0 from the read's end and again from the read entry's clean-up.
  EXPECT_EQ(status.progress,
            (std::vector<int>{7, 12, 19, 24, 31, 36, 43, 48, 55, 60, 67, 72, 79, 84, 91, 100, 0, 0}));
}

// The layout differences between versions, at each threshold and within the tolerance of 0.0001 around
// it. Every case reads to the end of the file, so a wrong version test misplaces the lines that follow.
struct VersionCase {
  // Kept as text and put into the file unchanged, so blanks around the number and digits beyond
  // the tolerance reach the reader.
  const char* version;
  int K;
  bool sexRatioSeries, perinatalSeries;
  int a6Lines;
  bool deathsByAge, item5d;
  bool shifted;  // children's progression moved up one place
  bool derived;  // HIV distribution and sex ratio derived
};

// GoogleTest calls it to show the parameter, so a failing case is named by its version and not by
// the raw bytes of the struct.
void PrintTo(const VersionCase& c, std::ostream* os) {
  *os << '"' << c.version << '"';
}

class QMOldFileVersions : public QMOldFileTest, public ::testing::WithParamInterface<VersionCase> {};

// Writes the file by the flags of the case and leaves the version test to the reader. The flags
// decide both what is written and what is expected back, so a row of the table has to be
// consistent in itself.
TEST_P(QMOldFileVersions, ReadTheLayoutOfTheirVersion) {
  const VersionCase& c = GetParam();
  OldLayout l;
  l.version = c.version;
  l.K = c.K;
  l.sexRatioSeries = c.sexRatioSeries;
  l.perinatalSeries = c.perinatalSeries;
  l.a6Lines = c.a6Lines;
  l.deathsByAge = c.deathsByAge;
  l.item5d = c.item5d;
  ASSERT_EQ(LoadOld(l), QM_ReadOK);
  const int p = 1;

  // A single value in the file has to fill all years, so index 9 is then compared with the value
  // written for index 1.
  EXPECT_EQ(GetQMSexBirthRatio(p, 9), Val(bSBR, c.sexRatioSeries ? 9 : 1));
  EXPECT_EQ(GetQMPerinatalTransmission(p, 9), Val(bPerinatal, c.perinatalSeries ? 9 : 1));
  if (c.deathsByAge) {
    EXPECT_EQ(GetQMDeaths(p, 9, 17, 1), Val(bDeaths + 100, 9, 17));
    EXPECT_EQ(GetQMAIDSDeaths(p, 9, 17, 2), Val(bAIDSDeaths + 200, 9, 17));
  } else {
    // Without ages the value sits in group 0, and sex 0 holds the sum of both sexes.
    EXPECT_EQ(GetQMDeaths(p, 9, 0, 1), Val(bDeaths + 100, 9));
    EXPECT_EQ(GetQMDeaths(p, 9, 0, 0), Val(bDeaths + 100, 9) + Val(bDeaths + 200, 9));
    EXPECT_EQ(GetQMDeaths(p, 9, 5, 0), 0);  // the sum of what the data object held
    EXPECT_EQ(GetQMAIDSDeaths(p, 9, 0, 2), Val(bAIDSDeaths + 200, 9));
  }

  // Children's progression: K + 1 values read, moved up one place with the first halved for old files.
  if (c.shifted) {
    // For K = 20 the file holds the values 0 to 20. Index 0 becomes 22 / 2 = 11, index 1 becomes
    // 22, and index 20 takes what the file had at 19.
    EXPECT_EQ(GetQMChildrenHIVtoAIDS(p, 1, 0), Val(bChildProg, 0) / 2);
    EXPECT_EQ(GetQMChildrenHIVtoAIDS(p, 1, 1), Val(bChildProg, 0));
    EXPECT_EQ(GetQMChildrenHIVtoAIDS(p, 1, c.K), Val(bChildProg, c.K - 1));
  } else {
    EXPECT_EQ(GetQMChildrenHIVtoAIDS(p, 1, 0), Val(bChildProg, 0));
    EXPECT_EQ(GetQMChildrenHIVtoAIDS(p, 1, c.K), Val(bChildProg, c.K));
  }
  // Places above K are not in the file, so the default of the data object must survive there. With
  // K = 30 there is none left to look at.
  if (c.K < 30) {
    EXPECT_EQ(GetQMChildrenHIVtoAIDS(p, 1, 30), qmtest::ChildProgValue(1, 1, 30));  // the default
  }

  if (c.derived) {
    // The file still contains both series, so equality here would mean that the derivation left
    // them in place. The one message tells the user about the replacement.
    EXPECT_NE(GetQMHIVSexRatio(p, 9), Val(bSexRatio, 9));
    EXPECT_NE(GetQMDistOfHIV(p, 0, 9, 2, 17), Val(bDistHIV + 200, 9, 17));
    EXPECT_EQ(Count("#146"), 1);
  } else {
    EXPECT_EQ(GetQMHIVSexRatio(p, 9), Val(bSexRatio, 9));
    EXPECT_EQ(GetQMDistOfHIV(p, 0, 9, 2, 17), Val(bDistHIV + 200, 9, 17));
    EXPECT_EQ(Count("#146"), 0);
  }
  EXPECT_EQ(QMData(p).HAARTSurv, c.item5d ? 85.5 : 90);  // 90: the AIDS default
  EXPECT_EQ(GetQMHAART(p, 9), c.item5d ? Val(bHAART, 9) : 0);

  // The last values of the file land where they belong.
  EXPECT_EQ(GetQMChildOnPMTCT(p, 9), Val(bChildOn, 9));
  EXPECT_EQ(QMData(p).Child_Prog2ndTherAIDSDeath(1, c.K), Val(bChild2nd, c.K));
}

// Two kinds of limits are covered. Some changes apply from the version itself: derived values stop
// at 4.35, the perinatal series starts at 4.36, and the second half of item 5 at 4.37. Others
// apply only beyond it: four A6 lines and no shift after 4.36, the sex ratio series after 4.37, 30
// progression steps after 4.38. Within 0.0001 a version counts as equal, so 4.36005 still has the
// layout of 4.36 while 4.3602 is past it.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, QMOldFileVersions,
    ::testing::Values(
        //           version     K  sexSer perSer A6 byAge  5d     shift  derive
        VersionCase{"4.09", 20, false, false, 3, false, false, true, true},
        VersionCase{"4.1", 20, false, false, 3, true, false, true, true},
        VersionCase{"4.34", 20, false, false, 3, true, false, true, true},
        VersionCase{"4.34995", 20, false, false, 3, true, false, true, false},  // counts as 4.35
        VersionCase{"4.35", 20, false, false, 3, true, false, true, false},
        VersionCase{"4.3598", 20, false, false, 3, true, false, true, false},
        VersionCase{"4.35995", 20, false, true, 3, true, false, true, false},  // counts as 4.36
        VersionCase{"4.36", 20, false, true, 3, true, false, true, false},
        VersionCase{" 4.36 ", 20, false, true, 3, true, false, true, false},
        VersionCase{"4.36005", 20, false, true, 3, true, false, true, false},
        VersionCase{"4.3602", 20, false, true, 4, true, false, false, false},
        VersionCase{"4.36995", 20, false, true, 4, true, true, false, false},  // counts as 4.37
        VersionCase{"4.37", 20, false, true, 4, true, true, false, false},
        VersionCase{"4.37005", 20, false, true, 4, true, true, false, false},
        VersionCase{"4.3702", 20, true, true, 4, true, true, false, false},
        VersionCase{"4.38", 20, true, true, 4, true, true, false, false},
        VersionCase{"4.38005", 20, true, true, 4, true, true, false, false},
        VersionCase{"4.3802", 30, true, true, 4, true, true, false, false},
        VersionCase{"4.5", 30, true, true, 4, true, true, false, false}));

// Base for the tests of derived values, since 4.34 lies below the 4.35 limit. The changed flags
// belong to that version and must move together with it.
OldLayout Layout434() {
  OldLayout l;
  l.version = "4.34";
  l.sexRatioSeries = false;
  l.perinatalSeries = false;
  l.a6Lines = 3;
  l.item5d = false;
  return l;
}

// Before 4.35 the HIV age distribution and sex ratio follow from the HIV and population numbers.
TEST_F(QMOldFileTest, DerivesTheHIVDistributionBeforeVersion435) {
  // The same numbers settle the sex ratio, which covers groups 4 to 10. Females add up to 2 * (4 +
  // 5 + 7 + 8 + 9 + 10) = 86 and males to 5.3333 + 5 + 8 + 7 + 8 + 9 - 1 = 41.3333, each over 7 *
  // 1000 people.
  OldLayout l = Layout434();
  // Males: prevalence relative to group 6 is a / 8, except for the groups set apart below; females: no
  // HIV in group 6, so every ratio is 0.
  l.hiv = [](int, int s, int g) -> double {
    if (s == 2) return g == 6 ? 0 : 2 * g;
    if (g == 4) return 5.3333;  // 0.6666625: truncated, not rounded
    if (g == 6) return 8;
    if (g == 10) return -1;  // not above 0
    return g;
  };
  l.pop = [](int, int s, int g) -> double { return s == 1 && g == 12 ? 0 : 1000; };  // 12: undefined
  ASSERT_EQ(LoadOld(l), QM_ReadOK);
  const int p = 1;
  // The functions ignore the year, so the first and the last index must give the same results.
  for (int t : {1, 9}) {
    SCOPED_TRACE(t);
    const double expected[18] = {0,     -1, -1,    0.375, 0.666, 0.625, 1,     0.875, 1,
                                 1.125, 0,  1.375, 0,     1.625, 1.75,  1.875, 2,     2.125};
    // Starts at 3 because groups 1 and 2 are not derived; the loop further down checks that they
    // keep the file's values. The entries of -1 in the table are therefore not compared.
    for (int a = 3; a <= 17; ++a) {
      EXPECT_NEAR(GetQMDistOfHIV(p, 0, t, 1, a), expected[a], 1e-6) << a;
      EXPECT_EQ(GetQMDistOfHIV(p, 0, t, 2, a), 0) << a;
    }
    for (int a = 1; a <= 2; ++a)
      for (int s = 1; s <= 2; ++s) EXPECT_EQ(GetQMDistOfHIV(p, 0, t, s, a), Val(bDistHIV + 100 * s, t, a));
    // (86 / 7000) / (41.3333 / 7000)
    EXPECT_NEAR(GetQMHIVSexRatio(p, t), 86 / 41.3333, 1e-5);
  }
  ASSERT_EQ(presenter_->Shown().size(), 1u);
  EXPECT_EQ(presenter_->Shown()[0].Text, "#146");
  EXPECT_EQ(presenter_->Shown()[0].Caption, "#1494");
}

TEST_F(QMOldFileTest, NothingIsDerivedWithoutItem5) {
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant);
    // Both variants use a version that would derive the values; first the HIV/AIDS part is
    // missing, then just the item that holds the sex ratio.
    OldLayout l = Layout434();
    if (variant == 0)
      l.aids = false;
    else
      l.trailing = 4;  // the file ends before item 5
    ASSERT_EQ(LoadOld(l), QM_ReadOK);
    EXPECT_EQ(Count("#146"), 0);
  }
}

// Lines 1 and 2: what is taken and what is refused.
TEST_F(QMOldFileTest, HeaderLinesDecideWhetherTheFileIsTaken) {
  struct HeaderCase {
    const char* line1;
    const char* version;
    uint8_t code;
    // Tells the two refusals apart: a wrong first line leaves the file name unset, while a bad
    // version number is refused after the name has been stored.
    bool fileNameStored;
  };
  const HeaderCase cases[] = {
      {"Version", "4.38", QM_ReadOK, true},
      {"Version 4.38", "4.38", QM_ReadOK, true},
      {"version", "4.38", QM_ReadRefused, false},
      {" Version", "4.38", QM_ReadRefused, false},
      {"", "4.38", QM_ReadRefused, false},
      {"Version", "4,38", QM_ReadRefused, true},  // the decimal point is always "."
      {"Version", "", QM_ReadRefused, true},
      {"Version", "4.38 beta", QM_ReadRefused, true},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(std::string(c.line1) + " / " + c.version);
    OldLayout l;
    l.line1 = c.line1;
    l.version = c.version;
    // Clears the file name left by the case before, without which a refused first line would seem
    // to have stored it.
    InitQMSlots();
    EXPECT_EQ(LoadOld(l), c.code);
    EXPECT_EQ(GetQMFileName(1) == Doc("Old.PRJ"), c.fileNameStored);
  }
}

TEST_F(QMOldFileTest, OptionLinesAreComparedWhole) {
  struct OptionCase {
    const char* what;
    std::function<void(OldLayout&)> change;
    std::function<void()> check;
  };
  const OptionCase cases[] = {
      {"scale 1000000", [](OldLayout& l) { l.scaler = "1000000"; }, [] { EXPECT_EQ(GetQMPopScale(1), 326); }},
      {"scale 1", [](OldLayout& l) { l.scaler = "1"; }, [] { EXPECT_EQ(GetQMPopScale(1), 140); }},
      {"scale 500", [](OldLayout& l) { l.scaler = "500"; }, [] { EXPECT_EQ(GetQMPopScale(1), 140); }},
      {"mode with a trailing blank",
       [](OldLayout& l) {
         // The file is laid out in five-year steps because the text, with its blank, is not an
         // exact match. Two indexes result, and a reader that trimmed the line would expect nine
         // values per series.
         l.single = false;
         l.modeLine = "single year ";
       },
       [] {
         EXPECT_FALSE(GetQMSingleYearProjection(1));
         EXPECT_EQ(GetQMFinalIndex(1), 2);
       }},
      {"mode in other letter case",
       [](OldLayout& l) {
         l.single = false;
         l.modeLine = "Single year";
       },
       [] { EXPECT_FALSE(GetQMSingleYearProjection(1)); }},
      {"AIDS line with a trailing blank",
       [](OldLayout& l) {
         // No HIV/AIDS blocks are written. A reader that accepted the line in spite of its blank
         // would look for them and lose its place.
         l.aids = false;
         l.aidsLine = "Include AIDS ";
       },
       [] {
         EXPECT_EQ(QMData(1).AIDStoDeath, 1);  // the AIDS default: no HIV/AIDS block was read
         EXPECT_EQ(GetQMChildOnPMTCT(1, 9), Val(bChildOn, 9));
       }},
      {"no urban/rural split", [](OldLayout& l) { l.urban = false; },
       [] {
         EXPECT_FALSE(GetQMUseUrban(1));
         EXPECT_EQ(GetQMPop(1, 9, 2, 2, 17), 0);
         EXPECT_EQ(GetQMChildOnPMTCT(1, 9), Val(bChildOn, 9));
       }},
      {"urban growth rates", [](OldLayout& l) { l.urbanMethod = "URGD"; },
       [] {
         EXPECT_EQ(GetQMUrbanGrowthRate(1), 2.5);
         EXPECT_EQ(GetQMRuralGrowthRate(1), 1.25);
         EXPECT_EQ(GetQMUrbanPercent(1, 9), 0);
       }},
      {"another urban method: the method line only, the urban population still",
       [](OldLayout& l) { l.urbanMethod = "Other"; },
       [] {
         EXPECT_EQ(GetQMUrbanMethod(1), "Other");
         EXPECT_EQ(GetQMPop(1, 9, 1, 2, 17), Val(bUrbanPop, 9, 53));
       }},
      {"single ages line with a trailing blank",
       [](OldLayout& l) { l.singleAgesLine = "Use First Year Single Age Inputs "; },
       [] { EXPECT_FALSE(GetQMUseFYrSingleAges(1)); }},
      {"point prevalence year", [](OldLayout& l) { l.ptYear = "2004"; },
       [] { EXPECT_EQ(GetQMYrPtPrevalence_WB(1, 0), "2004"); }},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.what);
    OldLayout l;
    c.change(l);
    // Resets the projection, so values left by the previous case cannot satisfy the checks of this
    // one.
    InitQMSlots();
    ASSERT_EQ(LoadOld(l), QM_ReadOK);
    c.check();
  }
}

TEST_F(QMOldFileTest, ANonPositiveSexRatioAtBirthGivesOne) {
  OldLayout l;
  // At 4.37 the ratio is still one value for all years, so a single replaced line affects the
  // whole series.
  l.version = "4.37";
  l.sexRatioSeries = false;
  std::string text = OldFile(l).Text();
  const std::string key = "key sex ratio\r\n";
  // Finds the line after the heading and replaces it up to its carriage return. The trailing text
  // is put back, so only the number differs from a regular file.
  const size_t at = text.find(key) + key.size();
  text.replace(at, text.find('\r', at) - at, "-5 |rest");
  ASSERT_EQ(LoadText(1, text, "Old.PRJ"), QM_ReadOK);
  EXPECT_EQ(GetQMSexBirthRatio(1, 1), 1.0);
  EXPECT_EQ(GetQMSexBirthRatio(1, 9), 1.0);
}

TEST_F(QMOldFileTest, YearsAndModeAgainstTheOpenProjections) {
  OldLayout l;
  // With the open projections at 2000 to 2010, a file ending in 2008 gets its own answer code. The
  // header fields are stored by then, which the two checks after it show.
  SetGBFirstYear(2000);
  SetGBFinalYear(2010);
  EXPECT_EQ(LoadOld(l), QM_ReadYearsDiffer);
  EXPECT_EQ(GetQMFileName(1), Doc("Old.PRJ"));
  EXPECT_EQ(GetQMFinalYear(1), 2008);
  SetGBFinalYear(2008);
  EXPECT_EQ(LoadOld(l), QM_ReadOK);
  // Clears the years, so that the five-year file below is refused for its mode and not reported
  // for its different years.
  SetGBFirstYear(0);
  SetGBFinalYear(0);

  // A five-year file cannot join a single-year projection 1.
  l.single = false;
  l.final = 2010;
  // Projection 1 still holds the single-year file just read, and that is what the new file is
  // measured against. The header fields remain stored despite the refusal.
  EXPECT_EQ(LoadOld(l, 2), QM_ReadRefused);
  EXPECT_EQ(GetQMFileName(2), Doc("Old.PRJ"));
  EXPECT_EQ(GetQMFinalYear(2), 2010);
  EXPECT_EQ(GetQMScaler(2), 1000);
  EXPECT_EQ(GetQMPopScale(2), 325);
  EXPECT_TRUE(GetQMUseUrban(2));
  EXPECT_FALSE(GetQMSingleYearProjection(2));
}

// The main body must be whole: a file cut inside it is refused instead of reading zeros.
TEST_F(QMOldFileTest, AMainBodyCutShortIsRefused) {
  for (bool aids : {true, false}) {
    SCOPED_TRACE(aids);
    OldLayout l;
    l.trailing = 0;
    l.aids = aids;
    l.urban = aids;  // without both, the body ends with the adult deaths
    const std::string body = OldFile(l).Text();
    // The whole body without its trailing items, and without anything after its last value.
    EXPECT_EQ(LoadText(1, body, "Old.PRJ"), QM_ReadOK);
    // Cuts in front of the last trailing text, which leaves the last number followed by the blank
    // that Num writes. The body still counts as whole.
    const std::string lastValueOnly = body.substr(0, body.rfind(kJunk));
    EXPECT_EQ(LoadText(1, lastValueOnly, "Old.PRJ"), QM_ReadOK);

    // Removes that blank first; the next line then finds the blank before the last number and
    // drops the number with it.
    std::string withoutLastValue = lastValueOnly.substr(0, lastValueOnly.find_last_not_of(' ') + 1);
    withoutLastValue.erase(withoutLastValue.rfind(' '));
    const size_t population = body.find("key population");
    size_t thirdYear = population;
    // Each pass moves to the next year heading after the population heading. The heading and its
    // line end are 10 characters long, so the cut made with this position falls right before the
    // first value of year 3.
    for (int i = 0; i < 3; ++i) thirdYear = body.find("key year", thirdYear + 1);
    const std::string cuts[] = {
        withoutLastValue,
        body.substr(0, thirdYear + 10),               // in the population of the third year
        body.substr(0, body.find("key 11\r\n") + 8),  // right after the header
        body.substr(0, body.find("key ASFR number")),
        "Version\r\n4.38\r\n",
    };
    for (const std::string& cut : cuts) {
      SCOPED_TRACE(cut.size());
      EXPECT_EQ(LoadText(1, cut, "Old.PRJ"), QM_ReadRefused);
    }
  }
}

// The trailing items: each present only as far as the file goes, the companion looked for whatever the
// file held, and the closing steps always.
TEST_F(QMOldFileTest, TrailingItemsArePresentAsFarAsTheFileGoes) {
  // Whether item k was read (items 19, 21 and 23 store nothing).
  const std::function<bool()> read[24] = {
      nullptr,
      [] { return GetQMProjectionValid(1); },
      [] { return GetQMCTASFR(1, 10) == Val(bCTASFR, 7); },
      [] { return GetQMCurrencyName(1) == "Euro"; },
      [] {
        TQMStringList notes;
        GetQMEdPmSource(1, notes);
        return notes.size() == 2;
      },
      [] { return GetQMHIVSexRatio(1, 9) == Val(bSexRatio, 9) && GetQMNewInfections(1, 9, 17, 2) != 0; },
      [] { return GetQMModelLifeFileName(1) == "UNGen"; },
      [] { return GetQMUseFYrSingleAges(1); },
      [] { return GetQMFourDecPlaceID(1); },
      [] { return GetQMRegionalOutput(1, 37, 2, 9) != 0; },
      [] { return GetQMEPPBaseYrPop(1, 2) != 0; },
      [] { return GetQMDHSDataInput(1, 2, 9) != 0; },
      [] { return GetQMPrevIncID(1) == 2; },
      [] { return GetQMIncidenceInput(1, 9) != 0; },
      [] { return GetQMARTCalc(1, 1, 2, 9) != 0; },
      [] { return GetQMChildARTCalc(1, 4, 2, 9) != 0; },
      [] { return GetQMPrevIncid15Plus(1, 45, 9, 2) != 0; },
      [] { return QMData(1).Child_Prog2ndTherAIDSDeath(1, 20) == Val(bChild2nd, 20); },
      [] { return GetQMDistHIVMother(1, 4, 1, 9) != 0; },
      nullptr,
      [] { return GetQMUnmetNeedFL(1, 9, 2, 17) != 0; },
      nullptr,
      [] { return GetQMChildOnPMTCT(1, 9) != 0; },
      nullptr,
  };
  WriteCompanion(9);
  for (int k = 0; k <= 23; ++k) {
    SCOPED_TRACE(k);
    OldLayout l;
    l.trailing = k;
    // "Custom" is also the name stored in place of a refused one, so a different name is needed to
    // show that item 6 was read.
    l.lifeTable = "UNGen";
    InitQMSlots();
    ASSERT_EQ(LoadOld(l), QM_ReadOK);
    for (int item = 1; item <= 23; ++item)
      if (read[item]) {
        // Checks both directions: items up to k must have arrived, and later ones must not look as
        // if they had.
        EXPECT_EQ(read[item](), item <= k) << "item " << item;
      }
    EXPECT_EQ(GetQMBigPop(1, 2, 0, 1, 0), 10 / 4.0);  // the companion is read in every case
    EXPECT_EQ(GetQMChildARTPerNum(1, 1), 1.0);
  }
  EXPECT_TRUE(ShownTexts().empty());
}

TEST_F(QMOldFileTest, ProjectionValidNeedsItem1AndTheCompanion) {
  struct ValidCase {
    int trailing, projectionValid;
    bool companion, valid;
  };
  // The case with 256 belongs to the low byte rule: its low byte is 0, so the projection is not
  // valid. The last case has all items and the companion but says 0 itself.
  const ValidCase cases[] = {{0, 1, true, false},  {0, 1, false, false},  {1, 1, true, true},
                             {1, 1, false, false}, {1, 256, true, false}, {23, 0, true, false}};
  for (const ValidCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.trailing << " " << c.projectionValid << " " << c.companion);
    // The cases share one folder, so a companion left by an earlier case would be found by one
    // that is meant to have none.
    std::filesystem::remove(Doc("Old.QMP"));
    if (c.companion) WriteCompanion(9);
    OldLayout l;
    l.trailing = c.trailing;
    l.projectionValid = c.projectionValid;
    InitQMSlots();
    ASSERT_EQ(LoadOld(l), QM_ReadOK);
    EXPECT_EQ(GetQMProjectionValid(1), c.valid);
  }
}

TEST_F(QMOldFileTest, CustomLifeTableName) {
  struct NameCase {
    const char* name;
    const char* stored;
    bool message;
  };
  const NameCase cases[] = {{"UNGen", "UNGen", false},
                            {"Custom", "Custom", false},
                            {"Missing", "Custom", true},
                            {"../qm/UNGen", "Custom", true}};  // never a path outside the folder
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    OldLayout l;
    l.lifeTable = c.name;
    l.trailing = 6;
    InitQMSlots();
    // Messages pile up over the cases, so each case is measured against the number shown before
    // it.
    const size_t shown = ShownTexts().size();
    ASSERT_EQ(LoadOld(l), QM_ReadOK);
    EXPECT_EQ(GetQMModelLifeFileName(1), c.stored);
    ASSERT_EQ(ShownTexts().size(), shown + (c.message ? 1 : 0));
    if (c.message) {
      EXPECT_EQ(presenter_->Shown().back().Text, "#486");
      EXPECT_EQ(presenter_->Shown().back().Caption, "#475");
    }
  }
}

// Spans and counts read from the file are held to what the data object can take.
TEST_F(QMOldFileTest, SpansAndCountsBeyondTheirBoundsAreRefused) {
  struct BoundCase {
    const char* what;
    std::function<void(OldLayout&)> change;
    uint8_t code;
  };
  const BoundCase cases[] = {
      {"102 single years",
       [](OldLayout& l) {
         // 2000 to 2101 is 102 year indexes, one case of a span that is in order but too long.
         l.final = 2101;
         l.trailing = 0;
       },
       QM_ReadRefused},
      {"final year before the first", [](OldLayout& l) { l.final = 1999; }, QM_ReadRefused},
      {"five-year span reversed",
       [](OldLayout& l) {
         // By the division alone this span gives -3 / 5 + 1 = 1 index, which looks usable. The
         // refusal therefore has to come from comparing the years themselves.
         l.single = false;
         l.first = 2003;
         l.final = 2000;
       },
       QM_ReadRefused},
      {"years beyond calendar arithmetic",
       [](OldLayout& l) {
         // Only two indexes, so a limit on their number would let the file pass; it is the size of
         // the years that has to be refused.
         l.first = 2100000000;
         l.final = 2100000001;
         l.trailing = 0;
       },
       QM_ReadRefused},
      {"41 sub-epidemics", [](OldLayout& l) { l.epidemics = 41; }, QM_ReadRefused},
      {"40 sub-epidemics", [](OldLayout& l) { l.epidemics = 40; }, QM_ReadOK},
      {"a note longer than the file", [](OldLayout& l) { l.noteCount1 = "2000000000"; }, QM_ReadRefused},
      {"a negative note count",
       [](OldLayout& l) {
         l.noteCount1 = "-3";
         // The negative count has to be treated as no notes, so no note line may follow it or the
         // rest of the file would be read one line off.
         l.notes[0].clear();
       },
       QM_ReadOK},
      {"life table number 200", [](OldLayout& l) { l.lifeTableNum = 200; }, QM_ReadRefused},
      {"life table number -1", [](OldLayout& l) { l.lifeTableNum = -1; }, QM_ReadRefused},
      {"life table number 127", [](OldLayout& l) { l.lifeTableNum = 127; }, QM_ReadOK},
      {"age pattern number 200", [](OldLayout& l) { l.asfrNum = 200; }, QM_ReadRefused},
      {"age pattern number -1", [](OldLayout& l) { l.asfrNum = -1; }, QM_ReadOK},
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.what);
    OldLayout l;
    c.change(l);
    InitQMSlots();
    EXPECT_EQ(LoadOld(l), c.code);
  }
}

// Source notes are read whole, whatever their length; one whose last line the file ends inside was cut.
TEST_F(QMOldFileTest, NotesAreReadWhole) {
  OldLayout l;
  // The ending after the long run shows that the tail of each note was kept and not just its first
  // part.
  l.notes[0] = {std::string(300, 'a') + "|end", std::string(10000, 'b') + "|end"};
  l.notes[2] = {"P1", std::string(300, 'c')};
  ASSERT_EQ(LoadOld(l), QM_ReadOK);
  TQMStringList notes;
  GetQMEdAdSource(1, notes);
  EXPECT_EQ(notes, l.notes[0]);
  GetQMEdPmSource(1, notes);
  EXPECT_EQ(notes, l.notes[2]);

  // With nothing after the notes, the final one can lose its line end without any other item being
  // damaged.
  l.trailing = 4;  // the notes end the file
  InitQMSlots();
  ASSERT_EQ(LoadOld(l), QM_ReadOK);
  const std::string text = OldFile(l).Text();
  ASSERT_EQ(text.substr(text.size() - 302), std::string(300, 'c') + "\r\n");
  InitQMSlots();
  // Takes away just the last carriage return and line feed. All characters of the note are there,
  // but without its line end it counts as cut.
  EXPECT_EQ(LoadText(1, text.substr(0, text.size() - 2), "Old.PRJ"), QM_ReadRefused);
}

TEST_F(QMOldFileTest, ATokenThatIsNotANumberRaises) {
  OldLayout l;
  std::string text = OldFile(l).Text();
  // The heading with its line end is 12 characters long, so the letter goes directly before the
  // first birth value and spoils that number. The error leaves the load as an exception, not as an
  // answer code.
  const size_t at = text.find("key births\r\n") + 12;
  text.insert(at, "x");
  EXPECT_THROW(LoadText(1, text, "Old.PRJ"), plat::EInOutError);
}

// Line breaks of wrapped series, progression series and age rows depend on the number of year indexes;
// the uncertainty ranges hold the years 2003..2005 that lie in the projection.
TEST_F(QMOldFileTest, LineBreaksFollowTheNumberOfYears) {
  struct ShapeCase {
    int first, final;
    bool single;
    int rangeYears;
  };
  // The single-year spans 1990 to 2010 and 1980 to 2000 give 21 indexes, again a multiple of 7,
  // and 2005 alone gives just one. Between 2004 and 2020 only 2004 and 2005 fall into the range
  // years.
  const ShapeCase cases[] = {
      {1980, 2045, false, 0},  // 14 five-year steps: no break after index 14
      {1980, 2010, false, 0},  // 7 steps: no break after index 7
      {1990, 2010, true, 3},  {2004, 2020, true, 2}, {1980, 2000, true, 0}, {2005, 2005, true, 1},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.first << ".." << c.final);
    OldLayout l;
    l.first = c.first;
    l.final = c.final;
    l.single = c.single;
    const int n = l.N();
    // Repeats each span on both sides of the 4.38 limit, since the missing break at n_ also falls
    // inside the progression series, at a place that depends on how long they run.
    for (int K : {20, 30}) {
      l.K = K;
      l.version = K == 30 ? "4.39" : "4.38";
      InitQMSlots();
      ASSERT_EQ(LoadOld(l), QM_ReadOK);
      EXPECT_EQ(GetQMFinalIndex(1), n);
      EXPECT_EQ(GetQMChildOnPMTCT(1, n), Val(bChildOn, n));
      EXPECT_EQ(GetQMUnmetNeedFL(1, n, 2, 17), Val(bUnmet, n, 53));
      EXPECT_EQ(QMData(1).Child_Prog2ndTherAIDSDeath(1, K), Val(bChild2nd, K));
      int ranges = 0;
      // The values written for the ranges are all above 41, so a nonzero entry means that the year
      // was in the file.
      for (int t = 1; t <= n; ++t) ranges += QMData(1).RangesOutput(1, 1, 0, 0, t) != 0;
      EXPECT_EQ(ranges, c.rangeYears);
    }
  }
}

}  // namespace
}  // namespace qmfiletest
