// Reading and loading sector dictionaries.

#include <functional>
#include <string>
#include <vector>

#include "modules/populationimpact/data/tests/xw_dct_fixture.h"
#include "platform/core/errors.h"

namespace xwtest {
namespace {

// Writes dictionary files from small descriptions, loads them and compares the result with what
// the accessors return. The cases cover the file layout, the language choice, the version
// differences, refused and shortened files, and lookups by name. The base fixture starts each test
// with no dictionary loaded and fails it on a message that was not announced, so a refused load
// needs ExpectDctFailure before the call to LoadXWDct.
class XWDctTest : public XWTest {};

TEST_F(XWDctTest, ReadsSectorsVariablesAndIndicatorsInTheCurrentLanguage) {
  TDctSpec spec;
  spec.languages = 3;
  spec.sectors = {Sector("Economy", 2, 1), Sector("Health", 1, 2)};
  // The leading blanks must be skipped, and the values differ enough to show a mix-up of most
  // fields: 8 digits before the point, 2 after it, then the limits, Time and Currency.
  spec.sectors[0].vars[1].numbers = "  8 2 -50.5 99999999 1 1";
  spec.sectors[1].inds[1].rdec = 4;
  const std::string path = WriteDct("XW/XWDATA.DCT", spec);
  // The language has to be set before loading, because the reader keeps only that language's names
  // and the accessors cannot switch later.
  SetGBLanguage(2);
  ASSERT_TRUE(LoadXWDct(path));

  EXPECT_EQ(GetXWDctFileName(), path);
  EXPECT_EQ(GetXWNumSecs(), 2);
  EXPECT_EQ(GetXWSecRec(1), (Xw_TSecRec{2, 1, "Economy [2]"}));
  EXPECT_EQ(GetXWSecRec(2), (Xw_TSecRec{1, 2, "Health [2]"}));
  // Sector 3 lies within the fixed range 1..7 but not in this file, so it answers an empty record
  // and does not raise.
  EXPECT_EQ(GetXWSecRec(3), Xw_TSecRec{});
  Xw_TDataDctRec gdp;
  gdp.Name = "Economy v2 [2]";
  gdp.MinVal = -50.5f;
  gdp.MaxVal = 99999999;
  gdp.Time = 1;
  gdp.LDec = 8;
  gdp.RDec = 2;
  gdp.Currency = 1;
  EXPECT_EQ(GetXWDataDctRec(1, 2), gdp);
  EXPECT_EQ(GetXWDataDctRec(2, 1).Name, "Health v1 [2]");
  EXPECT_EQ(GetXWIndName(2, 2), "Health i2 [2]");
  EXPECT_EQ(GetXWIndRDec(2, 2), 4);
  // The helper Sector gives indicator i the decimals i % 3, hence 1 for the first indicator.
  EXPECT_EQ(GetXWIndRDec(1, 1), 1);
  std::vector<std::string> names = {"kept"};
  GetXWIndNames(2, names);
  EXPECT_EQ(names, (std::vector<std::string>{"kept", "Health i1 [2]", "Health i2 [2]"}));
}

TEST_F(XWDctTest, ParseCases) {
  const std::string longName(300, 'n');
  struct Case {
    const char* what;
    TDctSpec spec;
    int language;
    std::function<void()> check;
  };
  TDctSpec old;
  old.version = "1.0";
  old.sectors = {Sector("A", 1, 2)};
  TDctSpec blanks;
  blanks.version = "  1.1  ";
  blanks.sectors = {Sector("A", 1, 1)};
  TDctSpec noVars;
  noVars.sectors = {Sector("A", 0, 2), Sector("B", 1, 1)};
  TDctSpec twoLanguages;
  twoLanguages.languages = 2;
  twoLanguages.sectors = {Sector("A", 1, 1)};
  TDctSpec longNames;
  longNames.sectors = {Sector(longName, 1, 1)};
  const Case cases[] = {
      {"version 1.0: no decimals lines, every indicator 2", old, 1,
       [] {
         // The description asks for 1 decimal here (1 % 3), so reading 2 proves that the default
         // for version 1.0 was used.
         EXPECT_EQ(GetXWIndRDec(1, 1), 2);
         EXPECT_EQ(GetXWIndRDec(1, 2), 2);
         EXPECT_EQ(GetXWIndName(1, 2), "A i2");
       }},
      {"version with blanks around it", blanks, 1, [] { EXPECT_EQ(GetXWIndRDec(1, 1), 1); }},
      {"a sector without variables has one ignored line", noVars, 1,
       [] {
         // If the ignored line after a count of 0 were not skipped, it would be taken for the name
         // of sector B and everything after it would shift.
         EXPECT_EQ(GetXWSecRec(1), (Xw_TSecRec{0, 2, "A"}));
         EXPECT_EQ(GetXWSecRec(2), (Xw_TSecRec{1, 1, "B"}));
         EXPECT_EQ(GetXWDataDctRec(2, 1).Name, "B v1");
         EXPECT_EQ(GetXWIndName(1, 2), "A i2");
       }},
      {"language 3 of a two-language file: every name empty", twoLanguages, 3,
       [] {
         // The counts are still right because both name lines are read past even though neither is
         // kept.
         EXPECT_EQ(GetXWSecRec(1), (Xw_TSecRec{1, 1, ""}));
         EXPECT_EQ(GetXWDataDctRec(1, 1).Name, "");
         EXPECT_EQ(GetXWIndName(1, 1), "");
       }},
      {"a name of 300 characters keeps 255", longNames, 1,
       [&] {
         EXPECT_EQ(GetXWSecRec(1).Name, longName.substr(0, 255));
         // The full name has 303 characters, so the cut at 255 also drops the " v1" at its end.
         EXPECT_EQ(GetXWDataDctRec(1, 1).Name, (longName + " v1").substr(0, 255));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetGBLanguage(c.language);
    ASSERT_TRUE(LoadXWDct(WriteDct("XW/case.dct", c.spec)));
    c.check();
  }
}

TEST_F(XWDctTest, RefusedFilesShowTheMessageAndLoadNothing) {
  // Everything but the version is valid, so a refusal can only come from the version line.
  auto withVersion = [](const std::string& v) {
    TDctSpec s;
    s.version = v;
    s.sectors = {Sector("A", 1, 1)};
    return DctText(s);
  };
  // The counts and the byte lie just beyond their limits: 8 sectors against 7, 21 variables or
  // indicators against 20, and 256 against 255.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"version 1.1a", withVersion("1.1a")},
      {"empty version", withVersion("")},
      {"version with a comma", withVersion("1,1")},
      {"eight sectors", DctText(TDctSpec{"1.1", 1, std::vector<TDctSector>(8, Sector("A", 1, 1))})},
      {"21 variables", DctText(TDctSpec{"1.1", 1, {Sector("A", 21, 1)}})},
      {"21 indicators", DctText(TDctSpec{"1.1", 1, {Sector("A", 1, 21)}})},
      {"a limit that is not a number", DctText(TDctSpec{"1.1", 1, {Sector("A", 1, 1, "3 1 0 x 0 0")}})},
      {"decimals beyond a byte", DctText(TDctSpec{"1.1", 1, {Sector("A", 1, 1, "3 256 0 1 0 0")}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = folders_->Root().WriteFile("program/XW/bad.dct", c.text);
    // The presenter must know the message before the load shows it; an unexpected message would
    // fail the test.
    ExpectDctFailure(path);
    EXPECT_FALSE(LoadXWDct(path));
    // Nothing was loaded before this loop, so a refused file must leave the module without a
    // dictionary.
    EXPECT_FALSE(XWDctLoaded());
  }
  const std::string missing = ProgramDir() + "XW/missing.dct";
  ExpectDctFailure(missing);
  EXPECT_FALSE(LoadXWDct(missing));
}

TEST_F(XWDctTest, AFileEndingEarlyReadsZerosAndEmptyNames) {
  // One sector with two variables and one indicator; the cut below leaves only the first two
  // characters, "A ", of the second variable's name.
  const std::string full = DctText(TDctSpec{"1.1", 1, {Sector("A", 2, 1)}});
  // Cut inside the second variable's name line: its numbers and the indicators are missing.
  const std::string path =
      folders_->Root().WriteFile("program/XW/short.dct", full.substr(0, full.find("A v2") + 2));
  ASSERT_TRUE(LoadXWDct(path));
  // The count of variables was read before the cut and stays 2, while the count of indicators is
  // read past the end and becomes 0.
  EXPECT_EQ(GetXWSecRec(1), (Xw_TSecRec{2, 0, "A"}));
  EXPECT_EQ(GetXWDataDctRec(1, 2).Name, "A ");
  EXPECT_EQ(GetXWDataDctRec(1, 2).MaxVal, 0);
}

TEST_F(XWDctTest, AFailedLoadKeepsTheDictionaryLoadedBefore) {
  const std::string good = WriteDct("XW/XWDATA.DCT", TDctSpec{"1.1", 1, {Sector("Economy", 2, 3)}});
  ASSERT_TRUE(LoadXWDct(good));
  // The second line is where the version is expected, so reading stops there with a conversion
  // error.
  const std::string bad = folders_->Root().WriteFile("program/XW/XWEGYPT.DCT", "title\r\nnot a version\r\n");
  ExpectDctFailure(bad);
  EXPECT_FALSE(LoadXWDct(bad));
  ASSERT_TRUE(XWDctLoaded());
  // Both the path and the contents must still be those of the first file, which shows that the
  // failed one was read into a separate object.
  EXPECT_EQ(GetXWDctFileName(), good);
  EXPECT_EQ(GetXWSecRec(1), (Xw_TSecRec{2, 3, "Economy"}));
  ASSERT_TRUE(CreateXWData(1, 2000, 2010, "A.XWD"));  // data can still be made
}

TEST_F(XWDctTest, TheDictionaryIsFoundWhateverTheCaseOfItsNameAndKeepsItsOwnPath) {
  const std::string path = WriteDct("xw/xwData.dct", TDctSpec{"1.1", 1, {Sector("A", 1, 1)}});
  // The request differs from the file on disk in case and in its folder separator. The stored path
  // must be the one on disk, while the base name comes out in upper case whatever the disk says.
  ASSERT_TRUE(LoadXWDct(ProgramDir() + "XW\\XWDATA.DCT"));
  EXPECT_EQ(GetXWDctFileName(), path);
  EXPECT_EQ(GetXWDctBaseName(), "XWDATA.DCT");
}

TEST_F(XWDctTest, FindingSectorsAndIndicatorsByName) {
  TDctSpec spec;
  spec.sectors = {Sector("Same", 1, 2), Sector("Other", 1, 1), Sector("Same", 1, 1)};
  // Indicators 1 and 2 of the first sector now share a name, so the lookup below has to answer 2,
  // the later one.
  spec.sectors[0].inds[1].name = "Same i1";
  ASSERT_TRUE(LoadXWDct(WriteDct("XW/find.dct", spec)));
  EXPECT_EQ(FindXWSector("Same"), 3);  // the later of two
  EXPECT_EQ(FindXWSector("Other"), 2);
  // The comparison is exact, so a difference in case alone gives 0.
  EXPECT_EQ(FindXWSector("same"), 0);
  EXPECT_EQ(FindXWSector("Nothing"), 0);
  EXPECT_EQ(FindXWIndicator("Same i1", 1), 2);
  EXPECT_EQ(FindXWIndicator("Other i1", 1), 0);
  EXPECT_THROW(FindXWIndicator("Same i1", 8), plat::ERangeError);
}

TEST_F(XWDctTest, IndexesOutsideTheirRangeAreRefused) {
  ASSERT_TRUE(LoadXWDct(WriteDct("XW/a.dct", TDctSpec{"1.1", 1, {Sector("A", 1, 1)}})));
  EXPECT_THROW(GetXWSecRec(0), plat::ERangeError);
  // The bound is the fixed limit of 7 sectors, not the single sector this file defines.
  EXPECT_THROW(GetXWSecRec(8), plat::ERangeError);
  EXPECT_THROW(GetXWDataDctRec(1, 21), plat::ERangeError);
  EXPECT_THROW(SetXWIndName(1, 0, "x"), plat::ERangeError);
  EXPECT_THROW(SetXWNumSecs(8), plat::ERangeError);
  // The refused value 8 must not have been stored.
  EXPECT_EQ(GetXWNumSecs(), 1);
  FreeXWDct();
  // Without a dictionary the accessors raise EError, a different error from the one for a bad
  // index.
  EXPECT_THROW(GetXWNumSecs(), plat::EError);
}

}  // namespace
}  // namespace xwtest
