/*
 * Builds the Qt dialogs in which a projection's human-resources inputs are configured and edited,
 * and the page that displays its results. A hub opens one editor at a time; most editors share a
 * base that places sheets on pages, holds the user on an invalid page and stores the sheets on OK.
 * For the display, a menu choice runs a configuration dialog, and once accepted it passes to a
 * chart or table page that keeps it for later changes. InstallHRForms connects both sides to the
 * module's hooks. Flags such as showing_ separate refreshes made by the code from choices made by
 * the user.
 */
#include "modules/healthsystem/humanresources/forms/hr_forms.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/calc_news.h"
#include "framework/language.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/sheets/oq_sheets.h"
#include "ui/dialog_buttons.h"
#include "ui/dict_text.h"
#include "ui/grid_view.h"
#include "ui/list_box_form.h"
#include "ui/page_control.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

using plat::qt::GridView;
using plat::qt::ToQString;

namespace {

const auto Text = plat::qt::DictText;

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Input forms

THRInputForm::THRInputForm(QWidget* owner, int p, int captionText) : QDialog(owner), proj_(p) {
  setWindowTitle(ToQString(HRFormCaption(captionText, p)));
  OkBtn = new QPushButton(Text(1426), this);
  CancelBtn = new QPushButton(Text(1427), this);
  // Push buttons in a QDialog are auto-default, so Enter pressed while typing would otherwise
  // trigger one of them.
  OkBtn->setAutoDefault(false);
  CancelBtn->setAutoDefault(false);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  Pages = new plat::qt::PageControl(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Pages, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  // done asks changes_ whether anything was edited before it lets the user cancel without a
  // question.
  changes_.Watch(*this);
  // A page is left only when it is valid.
  Pages->Changing = [this](int from, int) {
    // Starts as false, so a page whose check does not run to its end is not left.
    bool ok = false;
    GridView::Guarded([&] { ok = PageValid(from); });
    return ok;
  };
}

THRInputForm::~THRInputForm() = default;

std::string THRInputForm::SheetFormCaption() const {
  return plat::qt::FromQString(windowTitle());
}

// Page indexes start at 0 and serve both pages_ and the page control, since each call adds one
// page to both. A labelText of 0 leaves the label out, which moves the grids up one place in the
// page's layout; forms that insert rows by position depend on this.
int THRInputForm::AddPage(int captionText, int labelText, int grids) {
  TPage page;
  page.widget = new QWidget;
  page.layout = new QVBoxLayout(page.widget);
  if (labelText) {
    auto* lab = new QLabel(Text(labelText), page.widget);
    lab->setWordWrap(true);
    page.layout->addWidget(lab);
  }
  for (int k = 0; k < grids; ++k) {
    auto* view = new GridView(page.widget);
    view->SetFollowSheetSize(false);
    page.layout->addWidget(view, 1);
    page.views.push_back(view);
  }
  // The page is stored by value, so its views have to be added before this line.
  pages_.push_back(page);
  return Pages->AddPage(page.widget, Text(captionText));
}

GridData& THRInputForm::ViewData(int page, int k) {
  return View(page, k)->Data();
}

bool THRInputForm::PageValid(int page) {
  // An index without a page counts as valid, so a form with no current page can still be closed.
  if (page < 0 || page >= static_cast<int>(pages_.size())) return true;
  for (GB_TADVGrid* s : PageSheets(page))
    if (!s->Valid()) return false;
  return true;
}

// Stores page by page without checking anything; done has checked the current page before calling
// it.
void THRInputForm::StoreAll() {
  for (const TPage& page : pages_)
    for (GB_TADVGrid* s : page.sheets) s->GetSSData();
}

// OK, Cancel, Escape and closing the window all end here. leave starts as false, so the dialog
// stays open when the check or the storing does not finish.
void THRInputForm::done(int r) {
  bool leave = false;
  GridView::Guarded([&] {
    if (r == QDialog::Accepted) {
      // Checking the current page is enough, because the page control does not let the user leave
      // a page that is invalid.
      leave = PageValid(Pages->Current());
      if (leave) StoreAll();
    } else {
      // Without changes the form closes at once; otherwise the user has to confirm that the edits
      // are dropped.
      leave = !changes_.Changed() || OQConfirmCancel();
    }
  });
  if (leave) QDialog::done(r);
}

// Takes the widest grid, adds 70 pixels around its columns and keeps the width between 480 and
// nine tenths of the screen. Columns adding up to 600 give 670; on a screen 1280 wide the limit is
// 1152.
void THRInputForm::FitToContent() {
  int width = 480;
  for (const TPage& page : pages_)
    for (GridView* v : page.views) {
      int w = 0;
      for (int c = 0; c < v->Data().ColCount(); ++c) w += v->Data().ColWidth(c);
      width = std::max(width, w + 70);
    }
  // Falls back to a fixed size when there is no primary screen.
  const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                                     : QRect(0, 0, 1280, 1024);
  resize(std::min(width, screen.width() * 9 / 10), std::min(560, screen.height() * 9 / 10));
}

// The pages come first, since Make takes the index of a page and of a grid on it. The other
// editors build themselves in the same order.
THREdStaffSalForm::THREdStaffSalForm(QWidget* owner, int p) : THRInputForm(owner, p, 2335) {
  AddPage(2352, 0);
  AddPage(2843, 0);
  GridView::Guarded([&] {
    Make<HR_TStaffSalariesSheet>(0, 0, [p](auto& s, GridData& g) { s.Create(g, p, "", nullptr); });
    Make<HR_TStaffBenefitsSheet>(1, 0, [p](auto& s, GridData& g) { s.Create(g, p, "", nullptr); });
  });
  Pages->SetCurrent(0);
  FitToContent();
}

THREdStaffDistrForm::THREdStaffDistrForm(QWidget* owner, int p) : THRInputForm(owner, p, 2335) {
  AddPage(2660, 2661);
  GridView::Guarded(
      [&] { Make<HR_TStaffDistribSheet>(0, 0, [p](auto& s, GridData& g) { s.Create(g, p, "", nullptr); }); });
  FitToContent();
}

THREdCurAttForm::THREdCurAttForm(QWidget* owner, int p) : THRInputForm(owner, p, 2357) {
  AddPage(2388, 0);
  GridView::Guarded([&] {
    Make<HR_TCurrAttritionSheet>(0, 0, [p](auto& s, GridData& g) { s.Create(g, p, "", nullptr); });
  });
  FitToContent();
}

THREdPrivSectForm::THREdPrivSectForm(QWidget* owner, int p) : THRInputForm(owner, p, 2590) {
  AddPage(2590, 2865);
  GridView::Guarded([&] {
    Make<HR_TParamProjPrivSectorSheet>(0, 0, [p](auto& s, GridData& g) { s.Create(g, p, "", nullptr); });
  });
  FitToContent();
}

// The costing choice made in the configuration decides which sheet and label the form gets. It is
// read once, when the form is built.
THREdInservTrainForm::THREdInservTrainForm(QWidget* owner, int p) : THRInputForm(owner, p, 2724) {
  const bool percSal = GetHRCostInServTrainByPercSal(p);
  AddPage(2724, percSal ? 2726 : 2727);
  GridView::Guarded([&] {
    if (percSal) {
      Make<HR_TInservTrainPercSalarCostSheet>(0, 0,
                                              [p](auto& s, GridData& g) { s.Create(g, p, "", nullptr); });
    } else {
      auto* s = Make<HR_TDetailedInservTrainCostSheet>(
          0, 0, [p](auto& sh, GridData& g) { sh.Create(g, p, "", nullptr); });
      s->HideCol(0, true);
    }
  });
  FitToContent();
}

// One page per measure, each with a name field and a check box above its grid. The grids form a
// chain in which each sheet knows the one before it.
THREdMeasRedAttrForm::THREdMeasRedAttrForm(QWidget* owner, int p) : THRInputForm(owner, p, 2357) {
  THRData& d = HRData(p);
  for (int m = 1; m <= HR_NumMeasures; ++m) {
    const std::string word = GetStr(2398) + " " + std::to_string(m);
    const int page = AddPage(2397, 0);
    Pages->SetPageCaption(page, ToQString(GetStr(2397) + " - " + word));
    auto* row = new QHBoxLayout;
    auto* lab = new QLabel(ToQString(word + ":"), pages_[static_cast<size_t>(page)].widget);
    MeasureEdit[m - 1] =
        new QLineEdit(ToQString(d.measureNames[m]), pages_[static_cast<size_t>(page)].widget);
    lab->setBuddy(MeasureEdit[m - 1]);
    UsingAbsAmnts[m - 1] = new QCheckBox(Text(2421), pages_[static_cast<size_t>(page)].widget);
    UsingAbsAmnts[m - 1]->setChecked(d.usingAbsAmnts[m] != 0);
    // currEnteringAbsAmnts follows the check box while the form is open, and usingAbsAmnts is
    // written only by StoreAll, so Cancel leaves the stored choice alone. It is set here before
    // the sheets are created.
    d.currEnteringAbsAmnts[m] = d.usingAbsAmnts[m];
    row->addWidget(lab);
    row->addWidget(MeasureEdit[m - 1], 1);
    row->addSpacing(12);
    row->addWidget(UsingAbsAmnts[m - 1]);
    // These pages have no label, so position 0 puts the row directly above the grid.
    pages_[static_cast<size_t>(page)].layout->insertLayout(0, row);
  }
  GridView::Guarded([&] {
    for (int m = 1; m <= HR_NumMeasures; ++m) {
      // Sheet m is given sheet m - 1, and the first one gets null. The loop has to run upwards so
      // that the previous sheet already exists.
      HR_TSalarAttrInputsSheet* prev = m > 1 ? sheets_[m - 2] : nullptr;
      sheets_[m - 1] = Make<HR_TSalarAttrInputsSheet>(
          m - 1, 0, [p, m, prev](auto& s, GridData& g) { s.Create(g, p, m, "", nullptr, prev); });
    }
  });
  for (int m = 1; m <= HR_NumMeasures; ++m)
    connect(UsingAbsAmnts[m - 1], &QCheckBox::toggled, this, [this, m, p](bool on) {
      HRData(p).currEnteringAbsAmnts[m] = on ? 1 : 0;
      GridView::Guarded([&] { sheets_[m - 1]->SetUsingAbsAmnts(on); });
      View(m - 1)->viewport()->update();
    });
  // The later measures start from the rates the earlier ones reach.
  connect(Pages, &plat::qt::PageControl::Changed, this, [this](int) {
    GridView::Guarded([&] {
      // Measure 2 is worked out before measure 3, which takes its starting rates from it.
      sheets_[1]->ReCalcGrid();
      sheets_[2]->ReCalcGrid();
    });
  });
  Pages->SetCurrent(0);
  FitToContent();
}

// Stores more than the base does: the names and the check boxes belong to no sheet and have to be
// taken from the controls.
void THREdMeasRedAttrForm::StoreAll() {
  THRData& d = HRData(proj_);
  // The names are part of what OK stores: they wait, like the sheets, for a valid page.
  for (int m = 1; m <= HR_NumMeasures; ++m)
    d.measureNames[m] = HRMeasureName(m, plat::qt::FromQString(MeasureEdit[m - 1]->text()));
  // The later measures start from the rates the earlier ones reach, also where their pages were not shown
  // again after an earlier measure changed: their rates are worked out in order before they are stored.
  for (int m = 2; m <= HR_NumMeasures; ++m) sheets_[m - 1]->ReCalcGrid();
  for (int m = 1; m <= HR_NumMeasures; ++m) {
    sheets_[m - 1]->GetSSData();
    d.usingAbsAmnts[m] = UsingAbsAmnts[m - 1]->isChecked() ? 1 : 0;
  }
}

// Costing by staff type needs two plain sheets. Otherwise both pages show one staff type at a
// time, chosen on a tab bar below the grid.
THREdPreservTrainForm::THREdPreservTrainForm(QWidget* owner, int p) : THRInputForm(owner, p, 2725) {
  const bool byStaff = GetHRCostPreServTrainByStaff(p);
  AddPage(byStaff ? 2733 : 2738, 0);
  AddPage(byStaff ? 2734 : 2739, 0);
  GridView::Guarded([&] {
    if (byStaff) {
      Make<HR_TNationalTrainCapacSheet>(0, 0, [p](auto& s, GridData& g) { s.Create(g, p, "", nullptr); });
      Make<HR_TCostPerStudentSheet>(1, 0, [p](auto& s, GridData& g) { s.Create(g, p, "", nullptr); });
      // Leaves only the guarded block; the constructor goes on after it.
      return;
    }
    Institutions = Make<HR_TTrainInstitForStaffSheet>(
        0, 0, [p](auto& s, GridData& g) { s.Create(g, p, 1, "", nullptr); });
    // The cost sheet is handed the institutions sheet and has to be created after it.
    HR_TTrainInstitForStaffSheet* inst = Institutions;
    CostPerStaffTrained = Make<HR_TCostPerStaffTrainedSheet>(
        1, 0, [p, inst](auto& s, GridData& g) { s.Create(g, p, 1, "", nullptr, inst); });
    for (int k = 0; k < 2; ++k) {
      View(k)->Data().HideCol(0, true);
      StaffTabs[k] = new QTabBar(pages_[static_cast<size_t>(k)].widget);
      // Staff type n gets tab n - 1. The tabs are added before the signal is connected, so filling
      // the bar calls no handler.
      for (int n = 1; n <= GetOQNumMedStaffTypes(p); ++n)
        StaffTabs[k]->addTab(ToQString(GetOQMedStaffTypeName(p, n)));
      pages_[static_cast<size_t>(k)].layout->addWidget(StaffTabs[k]);
    }
  });
  if (!byStaff) {
    manualTabIndexChange = true;
    for (QTabBar* t : StaffTabs) t->setCurrentIndex(0);
    manualTabIndexChange = false;
    for (int k = 0; k < 2; ++k) {
      connect(StaffTabs[k], &QTabBar::currentChanged, this, [this, k](int index) {
        // Skips changes made by the form itself and the index -1 that an empty tab bar reports.
        if (manualTabIndexChange || index < 0) return;
        GridView::Guarded([&] {
          GB_TADVGrid* sheet = PageSheets(k)[0];
          // The tab has already moved when this signal arrives, so an invalid sheet means moving
          // it back to the staff type still shown, for example tab 2 for staff type 3. Without the
          // flag, that move would enter this handler again.
          if (!sheet->Valid()) {
            manualTabIndexChange = true;
            StaffTabs[k]->setCurrentIndex(k == 0 ? Institutions->staffType - 1
                                                 : CostPerStaffTrained->staffType - 1);
            manualTabIndexChange = false;
            return;
          }
          if (k == 0)
            Institutions->ShowStaffType(index + 1);
          else
            CostPerStaffTrained->ShowStaffType(index + 1);
        });
        View(k)->viewport()->update();
      });
    }
    // Names typed on the institutions page appear on the cost page.
    connect(Pages, &plat::qt::PageControl::Changed, this, [this](int) {
      GridView::Guarded([&] {
        // Each page shows its own staff type again, so switching pages does not align the two tab
        // bars.
        Institutions->ShowStaffType(Institutions->staffType);
        CostPerStaffTrained->ShowStaffType(CostPerStaffTrained->staffType);
      });
    });
  }
  Pages->SetCurrent(0);
  FitToContent();
}

// Makes all three pages whatever the staffing method and hides those not in use. The page numbers
// 0 to 2 therefore stay fixed for PageValid. The sheet pointers show which method is active.
THREdTargetsForm::THREdTargetsForm(QWidget* owner, int p)
    : THRInputForm(owner, p, GetHRStaffMethod(p) == 1 ? 2367 : 2371) {
  const bool popNorms = GetHRStaffMethod(p) == 1;
  const bool byCountry = GetOQAnalysisByCountry(p);
  // A regional analysis gets a second grid on page 0, the one desRatio_ is placed in.
  AddPage(2368, 3347, byCountry ? 1 : 2);
  AddPage(3044, 3348);
  AddPage(2372, 2706);
  // Page 1's region list, check box and button above its grid.
  auto* tools = new QHBoxLayout;
  auto* regionLab = new QLabel(Text(3045), pages_[1].widget);
  RegionComboBox = new QComboBox(pages_[1].widget);
  regionLab->setBuddy(RegionComboBox);
  ApplyToAllRegionsCheckBox = new QCheckBox(Text(3047), pages_[1].widget);
  CalcSuggScaleUpPathBtn = new QPushButton(Text(3048), pages_[1].widget);
  CalcSuggScaleUpPathBtn->setToolTip(Text(3046));
  tools->addWidget(regionLab);
  tools->addWidget(RegionComboBox);
  tools->addWidget(ApplyToAllRegionsCheckBox);
  tools->addStretch(1);
  tools->addWidget(CalcSuggScaleUpPathBtn);
  // Position 1 lies between the page's label and its grid.
  pages_[1].layout->insertLayout(1, tools);
  if (!byCountry) {
    auto* desLab = new QLabel(Text(2662), pages_[0].widget);
    // The page holds its label at 0 and the first grid at 1, so position 2 puts this label between
    // the two grids.
    pages_[0].layout->insertWidget(2, desLab);
  }
  for (int r = 1; r <= GetOQNumRegions(p); ++r)
    if (GetOQRegionSelected(p, r)) {
      // Translates the list's positions into region numbers. With regions 2 and 5 selected, entry
      // 1 stands for region 5.
      currRegions.push_back(r);
      RegionComboBox->addItem(ToQString(GetOQRegionName(p, r)));
    }
  regionLab->setVisible(!byCountry);
  RegionComboBox->setVisible(!byCountry);
  ApplyToAllRegionsCheckBox->setVisible(!byCountry);
  ApplyToAllRegionsCheckBox->setChecked(false);
  GridView::Guarded([&] {
    if (popNorms) {
      popRatio_ =
          Make<HR_TStaffPopRatioSheet>(0, 0, [p](auto& s, GridData& g) { s.Create(g, p, "", nullptr); });
      // desRatio_ is created only for a regional analysis; PageValid and StoreAll use its presence
      // to tell the two cases apart.
      if (!byCountry)
        desRatio_ =
            Make<HR_TDesStaffPopRatioSheet>(0, 1, [p](auto& s, GridData& g) { s.Create(g, p, "", nullptr); });
      // Region 0 is passed for an analysis by country and also when no region is selected.
      // Otherwise the sheet starts with the first entry of the region list.
      const int region = byCountry || currRegions.empty() ? 0 : currRegions[0];
      HR_TStaffPopRatioSheet* pr = popRatio_;
      HR_TDesStaffPopRatioSheet* dr = desRatio_;
      // Comes after the ratio sheets because it is given both of them; dr is null for an analysis
      // by country.
      ScaleUp = Make<HR_THRScaleUpSheet>(
          1, 0, [p, region, pr, dr](auto& s, GridData& g) { s.Create(g, p, region, "", nullptr, pr, dr); });
    } else {
      facRatios_ =
          Make<HR_TTargStaffFacRatiosSheet>(2, 0, [p](auto& s, GridData& g) { s.Create(g, p, "", nullptr); });
    }
  });
  Pages->SetPageVisible(0, popNorms);
  Pages->SetPageVisible(1, popNorms);
  Pages->SetPageVisible(2, !popNorms);
  Pages->SetCurrent(popNorms ? 0 : 2);
  connect(RegionComboBox, &QComboBox::currentIndexChanged, this, [this](int i) {
    // ScaleUp exists only under method 1, and a cleared list reports the index -1.
    if (!ScaleUp || i < 0 || i >= static_cast<int>(currRegions.size())) return;
    GridView::Guarded([&] { ScaleUp->ShowRegion(currRegions[static_cast<size_t>(i)]); });
    View(1)->viewport()->update();
  });
  connect(CalcSuggScaleUpPathBtn, &QPushButton::clicked, this, [this] {
    if (!ScaleUp) return;
    GridView::Guarded([&] {
      // With the box checked the suggestion goes to all regions and the sheet is loaded anew from
      // there; without it only SetDefaultData runs. Both ways end with a recalculation.
      if (ApplyToAllRegionsCheckBox->isChecked()) {
        ScaleUp->SetDefaultDataAllRegions();
        ScaleUp->SetSSData();
      } else {
        ScaleUp->SetDefaultData();
      }
      ScaleUp->ReCalcGrid();
    });
    View(1)->viewport()->update();
  });
  FitToContent();
}

// A page whose sheet was not created belongs to the other staffing method and counts as valid. For
// a regional analysis, page 0 is judged by desRatio_ alone.
bool THREdTargetsForm::PageValid(int page) {
  switch (page) {
    case 0:
      return !popRatio_ || (desRatio_ ? desRatio_->Valid() : popRatio_->Valid());
    case 1:
      return !ScaleUp || ScaleUp->Valid();
    case 2:
      return !facRatios_ || facRatios_->Valid();
    default:
      return true;
  }
}

// Under the facility method there is one sheet to store. Otherwise desRatio_ is stored in place of
// popRatio_ when it exists, and the scale-up sheet follows.
void THREdTargetsForm::StoreAll() {
  if (facRatios_) {
    facRatios_->GetSSData();
    return;
  }
  if (desRatio_)
    desRatio_->GetSSData();
  else if (popRatio_)
    popRatio_->GetSSData();
  if (ScaleUp) ScaleUp->GetSSData();
}

// ---------------------------------------------------------------------------------------------------------
// Configuration

THREdPmForm::THREdPmForm(QWidget* owner, int p) : QDialog(owner), proj_(p), model_(p) {
  setWindowTitle(ToQString(HRFormCaption(1535, p)));
  // Makes a question with two answers. The button ids equal the item numbers 0 and 1 used by the
  // model, so selected has to be one of these.
  auto group = [this](int caption, int a, int b, QRadioButton** items, int selected) {
    auto* box = new QGroupBox(Text(caption), this);
    auto* l = new QVBoxLayout(box);
    auto* g = new QButtonGroup(box);
    items[0] = new QRadioButton(Text(a), box);
    items[1] = new QRadioButton(Text(b), box);
    for (int i = 0; i < 2; ++i) {
      g->addButton(items[i], i);
      l->addWidget(items[i]);
    }
    items[selected]->setChecked(true);
    return box;
  };
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group(2339, 2340, 2341, Staffing, model_.StaffingItem));
  layout->addWidget(group(2712, 2713, 2703, InservTrain, model_.InservTrainItem));
  layout->addWidget(group(2701, 2619, 2702, PreservTrain, model_.PreservTrainItem));
  InclPrivSectCheckBox = new QCheckBox(Text(2683), this);
  InclPrivSectCheckBox->setChecked(model_.InclPrivSect);
  layout->addWidget(InclPrivSectCheckBox);
  EditFacAdminStaffTypesBtn = new QPushButton(Text(3183), this);
  EditHRManageStaffTypesBtn = new QPushButton(Text(3184), this);
  auto* lists = new QHBoxLayout;
  lists->addWidget(EditFacAdminStaffTypesBtn);
  lists->addWidget(EditHRManageStaffTypesBtn);
  layout->addLayout(lists);
  CloseBtn = new QPushButton(Text(1431), this);
  plat::qt::AddButtonFoot(layout, this, {CloseBtn});
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(EditFacAdminStaffTypesBtn, &QPushButton::clicked, this, [this] { EditList(true); });
  connect(EditHRManageStaffTypesBtn, &QPushButton::clicked, this, [this] { EditList(false); });
}

// Cancelling the list dialog changes nothing. Otherwise the edited records go to the model for the
// list that admin selects.
void THREdPmForm::EditList(bool admin) {
  GridView::Guarded([&] {
    GB_TListBoxModel list = model_.MakeList(admin);
    if (!plat::qt::ShowListBoxForm(this, list)) return;
    std::vector<GB_TListItemRecord> recs;
    list.GetListItemRecsArray(recs);
    model_.ApplyList(admin, recs);
  });
}

// The form has no Cancel button and Close comes here, so closing that way commits the choices.
// Escape goes to reject, which skips this method and leaves them uncommitted.
void THREdPmForm::accept() {
  model_.StaffingItem = Staffing[1]->isChecked() ? 1 : 0;
  model_.InservTrainItem = InservTrain[1]->isChecked() ? 1 : 0;
  model_.PreservTrainItem = PreservTrain[1]->isChecked() ? 1 : 0;
  model_.InclPrivSect = InclPrivSectCheckBox->isChecked();
  GridView::Guarded([&] { model_.Commit(); });
  QDialog::accept();
}

// ---------------------------------------------------------------------------------------------------------
// Hub

THREditFm::THREditFm(QWidget* owner, int p) : QDialog(owner), proj_(p) {
  setWindowTitle(ToQString(GetStr(2335) + " - " + GetGBPrjName(p)));
  // Stands in the order of TForm, because button f opens the form with value f. SetButtonStates
  // lists its flags in the same order, so a new form has to be added at the same place in each.
  static const int kCaptions[NumForms] = {1535, 2838, 2714, 3186, 2357, 3185, 2724, 2725, 2590};
  auto* grid = new QGridLayout;
  for (int f = 0; f < NumForms; ++f) {
    Buttons[f] = new QPushButton(Text(kCaptions[f]), this);
    Buttons[f]->setMinimumHeight(Buttons[f]->sizeHint().height() * 3 / 2);
    // Two buttons per row: form 7 goes to row 3, column 1, and form 8 to row 4, column 0.
    grid->addWidget(Buttons[f], f / 2, f % 2);
    connect(Buttons[f], &QPushButton::clicked, this, [this, f] { Open(static_cast<TForm>(f)); });
  }
  HRManageBtn = new QPushButton(Text(2723), this);
  HRManageBtn->setMinimumHeight(Buttons[0]->minimumHeight());
  // Takes the cell after the last form: with nine forms that is row 4, column 1.
  grid->addWidget(HRManageBtn, NumForms / 2, NumForms % 2);
  CloseBtn = new QPushButton(Text(1431), this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  plat::qt::AddButtonFoot(layout, this, {CloseBtn});
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
  SetButtonStates();
  resize(std::max(sizeHint().width(), 560), sizeHint().height());
}

void THREditFm::SetButtonStates() {
  GridView::Guarded([&] {
    const HR_THubButtons b = GetHRHubButtons(proj_);
    // Indexed by TForm like the captions, so the order here decides which button each flag
    // switches.
    const bool states[NumForms] = {b.Config,       b.StaffSalaries, b.StaffDistrib,
                                   b.StaffTargets, b.Attrition,     b.BottAnalMeas,
                                   b.InservTrain,  b.PreservTrain,  b.PrivateSect};
    for (int f = 0; f < NumForms; ++f) Buttons[f]->setEnabled(states[f]);
    HRManageBtn->setEnabled(b.HRManage);
  });
}

// Runs the chosen editor modally and destroys it at the end of the guarded block. ok remains false
// if the form cannot be built, and then nothing is refreshed.
void THREditFm::Open(TForm f) {
  bool ok = false;
  GridView::Guarded([&] {
    std::unique_ptr<QDialog> form;
    switch (f) {
      case Config:
        form = std::make_unique<THREdPmForm>(this, proj_);
        break;
      case StaffSalaries:
        form = std::make_unique<THREdStaffSalForm>(this, proj_);
        break;
      case StaffDistrib:
        form = std::make_unique<THREdStaffDistrForm>(this, proj_);
        break;
      case StaffTargets:
        form = std::make_unique<THREdTargetsForm>(this, proj_);
        break;
      case Attrition:
        form = std::make_unique<THREdCurAttForm>(this, proj_);
        break;
      case BottAnalMeas:
        form = std::make_unique<THREdMeasRedAttrForm>(this, proj_);
        break;
      case InservTrain:
        form = std::make_unique<THREdInservTrainForm>(this, proj_);
        break;
      case PreservTrain:
        form = std::make_unique<THREdPreservTrainForm>(this, proj_);
        break;
      // Reached by the private-sector form and by a value without a case of its own.
      default:
        form = std::make_unique<THREdPrivSectForm>(this, proj_);
        break;
    }
    ok = form->exec() == QDialog::Accepted;
    // The follow-up of an accepted editor runs before the button states are read again, since they
    // can depend on what was just stored.
    if (ok) HRAfterEditorOK(proj_);
  });
  if (ok) SetButtonStates();
}

void ShowHREditFm(int p) {
  GridView::Guarded([p] {
    THREditFm hub(QApplication::activeWindow(), p);
    hub.exec();
  });
}

// ---------------------------------------------------------------------------------------------------------
// Display

HR_TDsMenuObject::HR_TDsMenuObject(QMenu* DisplayMenu)
    : builder_(DisplayMenu, HRDisplayMenuGroups, [](int id) { HROpenDisplay(id); }) {}

void HR_TDsMenuObject::SetMenuNames() {
  builder_.Rename();
}

// The controls show config_ and hold no state of their own: a handler passes the choice to the
// model, and ShowState copies the model back where other controls may be affected.
THRCnForm::THRCnForm(int IndId, QWidget* Owner) : QDialog(Owner), config_(IndId) {
  THRCnModel& c = config_;
  setWindowTitle(ToQString(c.Caption));
  chartTypes_ = QMMakeRadioGroup(this, c.ChartTypes);
  intervals_ = QMMakeRadioGroup(this, c.Intervals);
  chartTable_ = new QCheckBox(ToQString(c.ChartTable.Caption), this);
  auto* lists = new QFormLayout;
  for (QM_TChoiceList* l : {&c.FirstYears, &c.FinalYears, &c.Projections, &c.StaffTypes, &c.Regions,
                            &c.Measures, &c.StaffDivisions, &c.Compensations}) {
    auto* box = new QComboBox(this);
    auto* lab = new QLabel(ToQString(l->Caption), this);
    lab->setBuddy(box);
    lists->addRow(lab, box);
    // The pair points into config_, so the model has to stay in place as long as the form lives.
    // labels_ is filled in step and shares the index.
    combos_.push_back({l, box});
    labels_.push_back(lab);
  }
  auto* left = new QVBoxLayout;
  left->addWidget(chartTypes_.box);
  left->addWidget(chartTable_);
  left->addWidget(intervals_.box);
  left->addStretch(1);
  auto* body = new QHBoxLayout;
  body->addLayout(left);
  body->addSpacing(12);
  body->addLayout(lists, 1);
  OkBtn = new QPushButton(Text(1426), this);
  CancelBtn = new QPushButton(Text(1427), this);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  plat::qt::AddButtonFoot(layout, this, {OkBtn, CancelBtn});
  connect(OkBtn, &QPushButton::clicked, this, &THRCnForm::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &THRCnForm::reject);
  // Filled before the signals are connected, so the first display does not reach the model as a
  // user's choice.
  ShowState();
  for (auto& [list, box] : combos_) {
    QM_TChoiceList* l = list;
    connect(box, &QComboBox::currentIndexChanged, this, [this, l](int i) {
      if (showing_ || i < 0) return;
      THRCnModel& m = config_;
      // The list is recognised by its address, so one of these tests matches for a given box.
      if (l == &m.FirstYears) m.FirstYearChanged(i);
      if (l == &m.FinalYears) m.FinalYearChanged(i);
      if (l == &m.Projections) m.ProjectionChanged(i);
      if (l == &m.StaffTypes) m.StaffTypeChanged(i);
      if (l == &m.Regions) m.RegionChanged(i);
      if (l == &m.Measures) m.MeasureChanged(i);
      if (l == &m.StaffDivisions) m.StaffDivisionChanged(i);
      if (l == &m.Compensations) m.CompensationChanged(i);
      // One choice can change the items or visibility of other lists, so they are all shown again,
      // this one included.
      ShowState();
    });
  }
  // idClicked comes from clicks and not from setChecked, so the two radio groups need no test of
  // showing_.
  connect(intervals_.group, &QButtonGroup::idClicked, this, [this](int id) { config_.IntervalClicked(id); });
  connect(chartTypes_.group, &QButtonGroup::idClicked, this, [this](int id) {
    config_.ChartTypeClicked(id);
    ShowState();
  });
  connect(chartTable_, &QCheckBox::toggled, this, [this](bool on) {
    // toggled is also sent when ShowState sets the box, which must not count as a click.
    if (!showing_) config_.ChartTableClicked(on);
  });
}

// Answers null for a list that has no box on this form.
QComboBox* THRCnForm::Combo(QM_TChoiceList* list) const {
  for (const auto& [l, box] : combos_)
    if (l == list) return box;
  return nullptr;
}

void THRCnForm::ShowState() {
  // Clearing and refilling a box sends index changes, among them -1 and 0. The flag stays set
  // until the last control is done, so none of them overwrites the model.
  showing_ = true;
  setWindowTitle(ToQString(config_.Caption));
  for (size_t i = 0; i < combos_.size(); ++i) {
    const QM_TChoiceList& l = *combos_[i].first;
    QComboBox* box = combos_[i].second;
    box->clear();
    for (const std::string& item : l.Items) box->addItem(ToQString(item));
    box->setCurrentIndex(l.ItemIndex);
    box->setVisible(l.Visible);
    labels_[i]->setVisible(l.Visible);
  }
  QMShowChoice(intervals_, config_.Intervals);
  intervals_.box->setVisible(config_.Intervals.Visible);
  QMShowChoice(chartTypes_, config_.ChartTypes);
  chartTable_->setChecked(config_.ChartTable.Checked);
  chartTable_->setVisible(config_.ChartTable.Visible);
  showing_ = false;
}

// Shows the same dialog again with its earlier choices, after the model has adjusted its options.
// The result tells the caller whether it was accepted.
int THRCnForm::Reconfigure() {
  config_.AdjustChartOptionsAndSetControls();
  ShowState();
  return exec();
}

void THRCnForm::accept() {
  // Runs before the dialog closes, so the caller finds the accepted options in the model as soon
  // as exec returns.
  config_.Accept();
  QDialog::accept();
}

THRDispFm::THRDispFm(THRCnForm* cnForm, QWidget* parent) : ChartTablePage(1536, parent), cnForm_(cnForm) {
  // From here on the page is the parent and deletes the dialog with itself. Passing the flags
  // keeps it a separate window; setParent without them would turn it into a child widget inside
  // the page.
  cnForm_->setParent(this, cnForm_->windowFlags());
  display_ = std::make_unique<THRDisplay>(cnForm_->Config().indID, Table(), Chart().HChart.Data);
  ProjComboBox = new QComboBox(this);
  RegionComboBox = new QComboBox(this);
  StaffComboBox = new QComboBox(this);
  NoteLab = new QLabel(this);
  NoteLab->setWordWrap(true);
  auto* bar = new QHBoxLayout;
  bar->addWidget(ProjComboBox);
  bar->addSpacing(10);
  bar->addWidget(RegionComboBox);
  bar->addWidget(StaffComboBox);
  bar->addWidget(NoteLab, 1);
  bar->addStretch(1);
  for (QComboBox* box : {ProjComboBox, RegionComboBox, StaffComboBox}) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }
  if (auto* l = qobject_cast<QVBoxLayout*>(layout())) l->insertLayout(0, bar);
  // A choice on the page goes into the dialog's model and is accepted at once, so the dialog shows
  // the same choice when it is opened next.
  auto changed = [this](QM_TChoiceList* list, int i) {
    if (showing_ || i < 0) return;
    THRCnModel& m = cnForm_->Config();
    if (list == &m.Projections) m.ProjectionChanged(i);
    if (list == &m.Regions) m.RegionChanged(i);
    if (list == &m.StaffTypes) m.StaffTypeChanged(i);
    m.Accept();
    DisplayIndicator();
  };
  plat::qt::ConnectProjectionBox(
      this, ProjComboBox,
      [this] {
        plat::qt::TProjectionBoxItems items;
        for (int p = 1; p <= GetNumHRData(); ++p) items.Titles.push_back(GetGBPrjName(p));
        // currProj counts from 1 and the box from 0, so projection 3 is entry 2.
        items.Chosen = cnForm_->Config().chartOptRec.currProj - 1;
        return items;
      },
      [this, changed](int i) { changed(&cnForm_->Config().Projections, i); });
  connect(RegionComboBox, &QComboBox::currentIndexChanged, this,
          [this, changed](int i) { changed(&cnForm_->Config().Regions, i); });
  connect(StaffComboBox, &QComboBox::currentIndexChanged, this,
          [this, changed](int i) { changed(&cnForm_->Config().StaffTypes, i); });
  DisplayIndicator();
  MakePopupMenu();
}

void THRDispFm::ShowLists() {
  showing_ = true;
  const THRCnModel& c = cnForm_->Config();
  auto fill = [](QComboBox* box, const QM_TChoiceList& l, bool visible) {
    // Blocks the box's signals during the refill; showing_ guards the handlers in addition.
    const QSignalBlocker block(box);
    box->clear();
    for (const std::string& item : l.Items) box->addItem(ToQString(item));
    box->setCurrentIndex(l.ItemIndex);
    box->setVisible(visible);
  };
  fill(ProjComboBox, c.Projections, display_->ShowProjections());
  fill(RegionComboBox, c.Regions, display_->ShowRegions());
  fill(StaffComboBox, c.StaffTypes, display_->ShowStaff());
  NoteLab->setText(ToQString(display_->Note()));
  NoteLab->setVisible(!display_->Note().empty());
  showing_ = false;
}

void THRDispFm::DisplayIndicator() {
  GridView::Guarded([&] {
    // The name lists are renewed before the display is built, so changed names appear both in it
    // and in the boxes.
    cnForm_->Config().SetNameLists();
    display_->DisplayIndicator(cnForm_->Config());
    if (!display_->ShowsTable()) {
      const HR_TChartOptRec& o = cnForm_->Config().chartOptRec;
      Chart().SetChartType(HR_ctLine);
      // A dim other than 3 is drawn in two dimensions.
      Chart().SetDim(o.dim == 3 ? 3 : 2);
      Chart().SetChartTable(o.chartTable);
    }
  });
  // Follows the display step, because display_ then knows which boxes apply, what the note says
  // and whether a table or a chart is shown.
  ShowLists();
  ShowView(display_->ShowsTable(), display_->Caption());
}

std::vector<std::string> THRDispFm::SheetFormNotes() const {
  std::vector<std::string> notes;
  // isHidden tells whether the note itself was switched off. isVisible would also be false while
  // the page around it is not on the screen.
  if (!NoteLab->isHidden() && !NoteLab->text().isEmpty())
    notes.push_back(plat::qt::FromQString(NoteLab->text()));
  for (std::string& n : ChartTablePage::SheetFormNotes()) notes.push_back(std::move(n));
  return notes;
}

std::vector<int> THRDispFm::ShownProjections() const {
  // A display without a choice of projection names none in particular.
  if (!display_->ShowProjections()) return {};
  return {cnForm_->Config().chartOptRec.currProj};
}

bool THRDispFm::ForgetProjection(int p) {
  const bool chosen = display_->ShowProjections();
  THRCnModel& c = cnForm_->Config();
  const int q = GBSlotAfterClose(c.chartOptRec.currProj, p);
  // A slot of 0 is stored as 1, which keeps currProj a number from 1 and the list index at 0 or
  // above. The answer below still uses the original q.
  c.chartOptRec.currProj = static_cast<uint8_t>(q != 0 ? q : 1);
  c.Projections.Items.clear();
  for (int k = 1; k <= GetNumHRData(); ++k) c.Projections.Items.push_back(GetGBPrjName(k));
  c.Projections.ItemIndex = c.chartOptRec.currProj - 1;
  // With a projection choice the answer depends on whether the displayed projection still has a
  // slot; without one it is enough that some projection has data.
  if (chosen) return q != 0;
  return GetNumHRData() > 0;
}

void THRDispFm::ConfigBtnClick() {
  if (cnForm_->Reconfigure() == QDialog::Accepted) DisplayIndicator();
}

void THRDispFm::Print() {
  GridView::Guarded([&] {
    if (display_->ShowsTable()) {
      const std::vector<std::string> lines = display_->GetPrintDescription();
      // The caption is cut to 255 characters, and a shorter one passes unchanged. The second text
      // uses the spreadsheet codes for date, time and page number.
      Table().PrintSheet(display_->Caption().substr(0, 255), "&D, &T, Page &P", &lines);
    } else {
      Chart().Print();
    }
  });
}

void THRDispFm::Copy() {
  GridView::Guarded([&] {
    if (display_->ShowsTable())
      Table().CopyToClipboard();
    else
      Chart().CopyClipBoard();
  });
}

// Differs from Copy for tables only; a chart is copied whole either way.
void THRDispFm::CopyAll() {
  GridView::Guarded([&] {
    if (display_->ShowsTable())
      Table().GBCopyAll();
    else
      Chart().CopyClipBoard();
  });
}

void HROpenDisplay(int IndId) {
  GridView::Guarded([IndId] {
    HRMenuClick(IndId, [](int id) {
      auto config = std::make_unique<THRCnForm>(id, QApplication::activeWindow());
      if (config->exec() != QDialog::Accepted) return;
      // The page takes the dialog over from the unique_ptr. If the user cancels, the return above
      // destroys it and no page is made.
      auto* form = new THRDispFm(config.release());
      if (GB_IDisplayPageHost* host = plat::qt::GetDisplayPageHost()) {
        // With a host the page is added there; otherwise it becomes a window of its own that
        // deletes itself when closed.
        host->AddPage(form);
      } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
      }
    });
  });
}

void InstallHRForms() {
  // Starts from the hooks already installed and replaces two of them, so the others keep their
  // values.
  HR_TModuleUIHooks hooks = GetHRModuleUIHooks();
  hooks.ShowEditor = [](int p) { ShowHREditFm(p); };
  // The item arrives as a plain pointer and is cast without a check, so the caller has to pass a
  // QMenu.
  hooks.CreateDisplayMenu = [](void* item) -> std::unique_ptr<HR_IDisplayMenu> {
    return std::make_unique<HR_TDsMenuObject>(static_cast<QMenu*>(item));
  };
  SetHRModuleUIHooks(std::move(hooks));
}
