// The AIDS-impact input sheets and the logic of the editors, headless, on projections opened through the
// router: what the sheets show and refuse, what OK stores and Cancel keeps, the orphans' pattern rule, the
// shared notes and the launcher's marks after an OK.

#include <functional>
#include <memory>
#include <vector>

#include "grid/grid_services.h"
#include "modules/aidsimpact/handler/tests/zr_module_fixture.h"
#include "modules/aidsimpact/sheets/zr_editors.h"

namespace zrmoduletest {
namespace {

// The first button of a message answers 100 whether it reads Yes or OK, so kYes and kOk are equal;
// kNo is the second button.
constexpr int kYes = 100;
constexpr int kNo = 101;
constexpr int kOk = 100;

// The source-notes dialog: answers the lines it was given.
class FakeNotes : public GB_ISourceNotesEditor {
public:
  // Installs itself and remembers the editor it replaces, which the destructor puts back. Each
  // instance therefore works only within its scope, and nested ones must end in reverse order.
  explicit FakeNotes(std::vector<std::string> answer) : answer_(std::move(answer)) {
    previous_ = SetGBSourceNotesEditor(this);
  }
  ~FakeNotes() override { SetGBSourceNotesEditor(previous_); }
  std::vector<std::string> EditSourceNotes(const std::string& caption,
                                           const std::vector<std::string>& lines) override {
    captions.push_back(caption);
    shown = lines;
    return answer_;
  }
  std::vector<std::string> captions;
  std::vector<std::string> shown;

private:
  std::vector<std::string> answer_;
  GB_ISourceNotesEditor* previous_ = nullptr;
};

class ZREditorsTest : public ZRModuleTest {
protected:
  void SetUp() override {
    ZRModuleTest::SetUp();
    ASSERT_EQ(NewProjection("Alpha", 2000, 2030, {GB_ModAIDSImpact}), 1);
    // Year indexes start at 1, so 2000..2030 gives 2030 - 2000 + 1 = 31.
    ASSERT_EQ(GetZRFinalIndex(1), 31);
  }
};

// One yearly sheet of an editor: the editor, its sheet, and the series of each row.
struct YearSheetCase {
  const char* name;
  // Builds the editor only when the case's turn comes, so it reads the data as the earlier cases
  // left it.
  std::function<std::unique_ptr<ZR_TSheetEditor>()> editor;
  // The reference points into the editor passed in, so it is valid only while that editor lives.
  std::function<GB_TADVGrid&(ZR_TSheetEditor&)> sheet;
  std::vector<int> labels;
  // Getters taking projection and year index; entry i belongs to sheet row i + 1, as do the
  // labels.
  std::vector<float (*)(int, int)> series;
};

std::vector<YearSheetCase> YearSheets() {
  auto ct = [] { return std::make_unique<ZR_TEdCTModel>(1); };
  auto ctSheet = [](int page) {
    // page is captured by value because the returned function is called after ctSheet has
    // returned.
    return [page](ZR_TSheetEditor& e) -> GB_TADVGrid& { return *e.GetPageSheet(page); };
  };
  return {
      {"impacts",
       [] { return std::make_unique<ZR_TEditImModel>(1); },
       [](ZR_TSheetEditor& e) -> GB_TADVGrid& {
         return static_cast<ZR_TEditImModel&>(e).ZR_AIDSImpactsSheet;
       },
       {47, 49, 51},
       {GetZRTBincidenceNoHIV, GetZRPercentLatentTB, GetZRTBHIVincidence}},
      {"patient costs",
       ct,
       ctSheet(ZR_TEdCTModel::pgPatientCost),
       {1578, 1579, 1580, 1581, 1582, 1583, 1584, 1585, 1586},
       {GetZRFirstLineARTDrugs, GetZRSecondLineARTDrugs, GetZRAdditARTDrugCostsTBmale,
        GetZRAdditARTDrugCostsTBfemale, GetZRLabCostsARTTr, GetZRDrugLabCostsTrInf, GetZRCotrimProphylaxis,
        GetZRTBProphylaxis, GetZRNutritionSuppSixMo}},
      {"costs per day",
       ct,
       ctSheet(ZR_TEdCTModel::pgServiceDeliveryCost),
       {1588, 1589},
       {GetZRCostPerInpatientDay, GetZRCostPerOutpatientDay}},
      {"requirements",
       ct,
       ctSheet(ZR_TEdCTModel::pgServiceDeliveryRequirements),
       {1591, 1592, 1593, 1594},
       {GetZRARTinpatientDays, GetZRARToutpatientDays, GetZROItreatmentInpatientDays,
        GetZROItreatmentOutpatientDays}},
  };
}

TEST_F(ZREditorsTest, YearlySheetsShowTheProjectionYearsAndWriteBackOnlyThem) {
  for (const YearSheetCase& c : YearSheets()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ZR_TSheetEditor> editor = c.editor();
    GB_TADVGrid& sheet = c.sheet(*editor);
    ASSERT_EQ(sheet.GetMaxCol(), 31);
    ASSERT_EQ(sheet.GetMaxRow(), static_cast<int>(c.labels.size()));
    EXPECT_EQ(sheet.Sheet->Cell(0, 1), "2000");
    EXPECT_EQ(sheet.Sheet->Cell(0, 31), "2030");
    for (int r = 1; r <= sheet.GetMaxRow(); ++r) {
      EXPECT_EQ(sheet.Sheet->Cell(r, 0), T(c.labels[static_cast<size_t>(r - 1)]));
      // Every cell gets its own number, such as 2.31 for row 2 in 2030, so a swapped row, column
      // or series would show up in the getters below.
      for (int y = 1; y <= 31; ++y) sheet.GBSetNumberRC(r, y, r + y / 100.0);
    }
    // Year 32 lies after the projection: neither shown nor changed.
    ZRData(1).TBincidenceNoHIV[32] = 7;
    ZRData(1).FirstLineARTDrugs[32] = 7;
    ASSERT_TRUE(editor->OkClose());
    for (size_t i = 0; i < c.series.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      // Row 1 holds 1.01 in the first year and 1.31 in the last; the cast matches the float the
      // getters return.
      EXPECT_FLOAT_EQ(c.series[i](1, 1), static_cast<float>(r + 0.01));
      EXPECT_FLOAT_EQ(c.series[i](1, 31), static_cast<float>(r + 0.31));
    }
  }
  EXPECT_EQ(GetZRTBincidenceNoHIV(1, 32), 7);
  EXPECT_EQ(GetZRFirstLineARTDrugs(1, 32), 7);
}

TEST_F(ZREditorsTest, ANewProjectionShowsTheTBDefaultsAndNoCosts) {
  ZR_TEditImModel im(1);
  for (int y = 1; y <= 31; ++y) {
    EXPECT_FLOAT_EQ(im.ZR_AIDSImpactsSheet.GBReturnNumberRC(1, y), 2.4f);
    EXPECT_EQ(im.ZR_AIDSImpactsSheet.GBReturnNumberRC(2, y), 50);
    EXPECT_EQ(im.ZR_AIDSImpactsSheet.GBReturnNumberRC(3, y), 8);
  }
  ZR_TEdCTModel ct(1);
  for (int page = 0; page < ZR_TEdCTModel::PageCount; ++page) {
    GB_TADVGrid& s = *ct.GetPageSheet(page);
    for (int r = 1; r <= s.GetMaxRow(); ++r)
      for (int y = 1; y <= 31; ++y) EXPECT_EQ(s.GBReturnNumberRC(r, y), 0) << page << " " << r << " " << y;
  }
  ZR_TEditOrModel orphans(1);
  // Indexed from 0 while the grid's value cells start at 1, hence risk[r - 1][c - 1]: row 4,
  // column 2 is expected to be 70.
  const float risk[4][2] = {{60, 30}, {25, 40}, {5, 50}, {10, 70}};
  for (int r = 1; r <= 4; ++r)
    for (int c = 1; c <= 2; ++c)
      EXPECT_EQ(orphans.ZR_OSSOrphansSheet.GBReturnNumberRC(r, c), risk[r - 1][c - 1]);
  EXPECT_EQ(orphans.ZR_OSSOrphansSheet.Sheet->Cell(0, 0), T(1611));
  EXPECT_EQ(orphans.ZR_OSSOrphansSheet.Sheet->Cell(3, 0), T(1612));
}

// A value outside its cell's limits keeps the editor open after the range message; the boundary passes.
TEST_F(ZREditorsTest, ValuesOutsideTheLimitsAreRefused) {
  struct Case {
    const char* what;
    int editor;  // 0 impacts, 1 treatment costs, 2 orphans
    int page, row, col;
    // Where the refused value breaks one limit, the accepted one may test the other: impacts row 1
    // refuses -0.01 and takes 99999.
    double refused, accepted;
  };
  const Case cases[] = {
      {"latent TB above 100", 0, 0, 2, 5, 100.01, 100},
      {"TB with HIV above 999", 0, 0, 3, 31, 999.5, 999},
      {"negative TB incidence", 0, 0, 1, 1, -0.01, 99999},
      {"a cost of a million", 1, ZR_TEdCTModel::pgPatientCost, 9, 3, 1000000, 999999},
      {"a negative cost per day", 1, ZR_TEdCTModel::pgServiceDeliveryCost, 2, 1, -1, 0},
      {"negative days", 1, ZR_TEdCTModel::pgServiceDeliveryRequirements, 4, 31, -0.5, 0.5},
      {"a risk share above 100", 2, 0, 4, 2, 100.5, 100},
      {"a negative risk share", 2, 0, 1, 1, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<ZR_TSheetEditor> editor;
    if (c.editor == 0) editor = std::make_unique<ZR_TEditImModel>(1);
    if (c.editor == 1) editor = std::make_unique<ZR_TEdCTModel>(1);
    if (c.editor == 2) {
      auto orphans = std::make_unique<ZR_TEditOrModel>(1);
      // Under the first pattern the orphans editor has no page sheet and skips the range check, so
      // the second must be chosen before the sheet is fetched.
      orphans->RegionalPatternClick(1);
      editor = std::move(orphans);
    }
    // OK checks the page shown, so the case's page has to be brought up first.
    editor->PageChange(c.page);
    GB_TADVGrid& sheet = *editor->GetPageSheet(c.page);
    sheet.GBSetNumberRC(c.row, c.col, c.refused);
    // The expected message is queued before OkClose raises it, and its text comes from the sheet
    // because it depends on the cell.
    presenter_->Expect(sheet.RangeMessage(c.row, c.col), kOk, false, T(4987));
    EXPECT_FALSE(editor->OkClose());
    EXPECT_EQ(editor->FailedSheet, &sheet);
    // The same editor goes on after the refusal: correcting the cell is enough for OK to succeed.
    sheet.GBSetNumberRC(c.row, c.col, c.accepted);
    EXPECT_TRUE(editor->OkClose());
  }
}

// The treatment-costs editor checks the page it leaves and, on OK, the page shown; a page never shown is
// written as it was read.
TEST_F(ZREditorsTest, TreatmentCostsCheckThePageLeftAndThePageShown) {
  ZR_TEdCTModel ct(1);
  ct.ZRPatientCostSheet.GBSetNumberRC(1, 1, -5);
  presenter_->Expect(ct.ZRPatientCostSheet.RangeMessage(1, 1), kOk, false, T(4987));
  // A page change takes two steps: PageChanging checks the page being left and may refuse, and
  // only after it returns true does PageChange show the next one.
  EXPECT_FALSE(ct.PageChanging(ZR_TEdCTModel::pgServiceDeliveryCost));
  ct.ZRPatientCostSheet.GBSetNumberRC(1, 1, 250);
  ASSERT_TRUE(ct.PageChanging(ZR_TEdCTModel::pgServiceDeliveryCost));
  ct.PageChange(ZR_TEdCTModel::pgServiceDeliveryCost);
  ct.ZRServiceDeliveryCostSheet.GBSetNumberRC(2, 3, 12.5);
  // The fake must be in place before SourceClick, which takes its answer as the new notes; they
  // reach the projection with OkClose.
  FakeNotes notes({"costs from the 2021 survey"});
  ct.SourceClick(ct.SourceCaptionText);
  EXPECT_EQ(notes.captions, std::vector<std::string>{T(250)});
  ASSERT_TRUE(ct.OkClose());
  // This value sits on the page left earlier: OkClose stores that page as well as the one shown.
  EXPECT_EQ(GetZRFirstLineARTDrugs(1, 1), 250);
  EXPECT_EQ(GetZRCostPerOutpatientDay(1, 3), 12.5f);
  TZRStringList stored;
  GetZREdTRSource(1, stored);
  EXPECT_EQ(stored, TZRStringList{"costs from the 2021 survey"});
  // The editors leave the marks to the launcher.
  EXPECT_FALSE(GetZRDataChanged(1));
}

TEST_F(ZREditorsTest, CancelAsksAndYesLeavesDataAndNotesAsTheyWere) {
  // Stored before the editor is built, because the editor takes its copy of the notes on
  // construction.
  SetZREdIMSource(1, {"first note"});
  ZR_TEditImModel im(1);
  EXPECT_EQ(im.SourceList, std::vector<std::string>{"first note"});
  im.ZR_AIDSImpactsSheet.GBSetNumberRC(2, 4, 75);
  FakeNotes notes({"edited note"});
  // Changes the editor's own list only; the projection still holds the first note when Cancel is
  // confirmed.
  im.SourceClick(im.SourceCaptionText);
  EXPECT_EQ(notes.captions, std::vector<std::string>{T(19)});

  presenter_->Expect(T(1496), kNo, false, T(583));
  EXPECT_FALSE(im.CancelClose());
  EXPECT_EQ(im.ZR_AIDSImpactsSheet.GBReturnNumberRC(2, 4), 75);  // the grid keeps the entry
  presenter_->Expect(T(1496), kYes, false, T(583));
  EXPECT_TRUE(im.CancelClose());
  EXPECT_EQ(GetZRPercentLatentTB(1, 4), 50);
  TZRStringList stored;
  GetZREdIMSource(1, stored);
  EXPECT_EQ(stored, TZRStringList{"first note"});

  // The treatment-costs editor asks under its own caption.
  ZR_TEdCTModel ct(1);
  EXPECT_TRUE(ct.CancelClose());  // nothing changed: no question
  // Adding 1 to what the cell holds guarantees a difference, which is what makes CancelClose ask.
  ct.ZRPatientCostSheet.GBSetNumberRC(1, 1, ct.ZRPatientCostSheet.GBReturnNumberRC(1, 1) + 1);
  presenter_->Expect(T(1496), kYes, false, T(1465));
  EXPECT_TRUE(ct.CancelClose());
}

TEST_F(ZREditorsTest, TheFirstPatternDropsTheTableEditsTheSecondKeepsThem) {
  {
    ZR_TEditOrModel orphans(1);
    EXPECT_EQ(orphans.Pattern, 0);
    EXPECT_FALSE(orphans.TableVisible());
    EXPECT_EQ(orphans.GetPageSheet(0), nullptr);
    orphans.RegionalPatternClick(1);
    orphans.ZR_OSSOrphansSheet.GBSetNumberRC(1, 1, 33);
    orphans.ZR_OSSOrphansSheet.GBSetNumberRC(4, 2, -1);  // not checked under the first pattern
    // The pattern in force at OK decides: back on 0, neither 33 nor the invalid -1 is checked or
    // stored, so the defaults 60 and 70 remain.
    orphans.RegionalPatternClick(0);
    ASSERT_TRUE(orphans.OkClose());
  }
  EXPECT_EQ(GetZROrphansRegionalPattern(1), 0);
  EXPECT_EQ(GetZRRiskPopOrphans(1, 1, 1), 60);
  EXPECT_EQ(GetZRRiskPopOrphans(1, 4, 2), 70);
  {
    ZR_TEditOrModel orphans(1);
    orphans.RegionalPatternClick(1);
    orphans.ZR_OSSOrphansSheet.GBSetNumberRC(1, 1, 33);
    // Leaving the second pattern hides the table without resetting it, so the 33 is still there on
    // return and is stored by OK.
    orphans.RegionalPatternClick(0);
    orphans.RegionalPatternClick(1);
    ASSERT_TRUE(orphans.OkClose());
  }
  EXPECT_EQ(GetZROrphansRegionalPattern(1), 1);
  EXPECT_EQ(GetZRRiskPopOrphans(1, 1, 1), 33);
  // A pattern the calculation does not know opens as the first.
  SetZROrphansRegionalPattern(1, 7);
  EXPECT_EQ(ZR_TEditOrModel(1).Pattern, 0);
}

TEST_F(ZREditorsTest, TheImpactsAndOrphansEditorsShareTheirNotes) {
  {
    // The block ends the orphans editor after its OK; the impacts editor is built later and so
    // reads the notes just stored.
    ZR_TEditOrModel orphans(1);
    FakeNotes notes({"orphan estimates: national survey"});
    orphans.SourceClick(orphans.SourceCaptionText);
    ASSERT_TRUE(orphans.OkClose());
  }
  ZR_TEditImModel im(1);
  EXPECT_EQ(im.SourceList, std::vector<std::string>{"orphan estimates: national survey"});
  ZR_TEdCTModel ct(1);
  EXPECT_TRUE(ct.SourceList.empty());
}

TEST_F(ZREditorsTest, TheEditMenuActsOnTheSheetInUse) {
  GB_TScopedClipboard clipboard;
  ZR_TEdCTModel ct(1);
  ct.PageChange(ZR_TEdCTModel::pgServiceDeliveryRequirements);
  ct.ZRServiceDeliveryRequirementsSheet.GBSetNumberRC(2, 1, 3);
  ct.ZRServiceDeliveryRequirementsSheet.GBSetSelection(2, 1, 2, 1);
  ct.CopyClick();
  ct.ZRServiceDeliveryRequirementsSheet.GBSetSelection(2, 2, 2, 2);
  ct.PasteClick();
  EXPECT_EQ(ct.ZRServiceDeliveryRequirementsSheet.GBReturnNumberRC(2, 2), 3);
  // Same cell on a page not shown: a paste into the wrong sheet would leave 3 here.
  EXPECT_EQ(ct.ZRPatientCostSheet.GBReturnNumberRC(2, 2), 0);
  // The orphans editor under its first pattern shows no sheet: the menu does nothing.
  ZR_TEditOrModel orphans(1);
  // Differs from the default 60, so a paste that got through would show as 12.
  clipboard.clipboard.text = "12";
  orphans.ZR_OSSOrphansSheet.GBSetSelection(1, 1, 1, 1);
  orphans.PasteClick();
  EXPECT_EQ(orphans.ZR_OSSOrphansSheet.GBReturnNumberRC(1, 1), 60);
}

// After an OK the launcher marks the data changed, tells the projection's modules (which see the data
// changed and the results still valid) and then marks the results not valid.
TEST_F(ZREditorsTest, AfterAnOkTheLauncherMarksChangedNotifiesAndInvalidates) {
  // Starts out valid; otherwise the handler could not tell whether the notice came before or after
  // the results were invalidated.
  SetZRProjectionValid(1, true);
  std::vector<std::string> seen;
  // Replaces the module's handler with one that records the two flags at the moment of the notice
  // and then passes each message on to the real handler.
  SetModuleHandler(GB_ModAIDSImpact, [&seen](GB_TModuleMsg& m) {
    if (m.Code == mcModuleChanged)
      seen.push_back(std::to_string(*static_cast<uint8_t*>(m.Data)) +
                     (GetZRDataChanged(m.Proj) ? " changed" : "") +
                     (GetZRProjectionValid(m.Proj) ? " valid" : ""));
    ZRModuleHandler(m);
  });
  ZRMarkEdited(1);
  // One entry means one notice was sent; the flags in it pin the order: changed is set before,
  // valid cleared after.
  EXPECT_EQ(seen, std::vector<std::string>{"4 changed valid"});
  EXPECT_TRUE(GetZRDataChanged(1));
  EXPECT_FALSE(GetZRProjectionValid(1));
}

}  // namespace
}  // namespace zrmoduletest
