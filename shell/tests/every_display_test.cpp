// A planner's first look at every display: the program started in developer mode, File > New with every
// module checked and Kenya set up from the country tables (2020-2040), an epidemic entered as adult HIV
// prevalence in the HIV/AIDS editor (Edit > AIDS impact > Epidemiology) and the health-system core configured
// as its modules' displays ask (Edit > Health System Core: the interventions and one region), then every item
// of a module's Display submenu, nested ones included, chosen in turn in a main window of 1600 x 1000 pixels,
// its configuration accepted as it comes. Each display opens as a page (the modal displays as their window,
// closed again) without an error, a warning or a question, and the window keeps its size with the page, its
// buttons and its chart inside it. A display that cannot show this projection (a comparison of two
// projections, years the projection does not have) says why as information and opens nothing. A page whose
// charts and tables show nothing but zeros (or no value at all) says why in its note: which inputs are not
// entered and where, or why the result cannot be other than 0; a result that is 0 in some years only is
// no such page. One test per module, so that ctest runs them side by side.
//
// What a page shows is read as a planner reads it, and checked against what the walk reads itself: every
// value a chart draws lies within its value axis as drawn, and no text of a chart is cut short; every
// input a note names as not entered is 0 in the projection's data, and a note names the projection by its
// title (its file has another name), as the pages' headings do; the item's caption and the page's
// title name the quantity that the display computes (a table of the quantity of each display id, read in
// English); where a table shows a total beside its parts, the total is their sum; and where the display
// offers a chart and a table, Configure with the table chosen shows the values that the chart drew (in
// the unit that each names), after which the chart is chosen again. File > Print of each page, of its chart
// and of its table (a display that opens as a table is configured as its first chart kind, where it offers
// one, and printed again), laid out on paper as the print preview lays it out: the page's note is printed
// once, whole and within the paper's width, and the table's columns stay on the paper.
//
// With HALVORIN_DISPLAY_SHOTS naming a folder, the window is saved there as a picture with each display
// open, to look at the pages as a planner sees them; each display has a file of its own in every language.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "framework/input_gap_note.h"
#include "framework/language.h"
#include "framework/language_forms.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "grid/chart_data.h"
#include "grid/grid_data.h"
#include "grid/sheet_form.h"
#include "modules/aidsimpact/data/zr_accessors.h"
#include "modules/aidsimpact/editors/zr_edit_form.h"
#include "modules/demography/editors/qm_ed_aids_form.h"
#include "modules/demography/editors/wzform.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/sheets/qm_ed_aids.h"
#include "modules/familyplanning/data/vk_accessors.h"
#include "modules/familyplanning/data/vk_slots.h"
#include "modules/healthsystem/bottleneck/ba_data.h"
#include "modules/healthsystem/bottleneck/forms/ba_forms.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/editors/oq_forms.h"
#include "modules/healthsystem/humanresources/hr_data.h"
#include "modules/healthsystem/infrastructure/is_data.h"
#include "modules/healthsystem/programcosting/pc_data.h"
#include "modules/healthsystem/programcosting/pc_display.h"
#include "modules/hivvaccine/data/hv_slots.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/data/xw_dct.h"
#include "shell/core/menu_rules.h"
#include "shell/main_form.h"
#include "shell/prj_mng_form.h"
#include "shell/tests/display_menu_walk.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/modal_helpers.h"
#include "shell/tests/print_support.h"
#include "ui/chart_render.h"
#include "ui/chart_view.h"
#include "ui/display_page.h"
#include "ui/grid_view.h"
#include "ui/list_box_form.h"
#include "ui/page_control.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

namespace {

using M = TMenuId;
using shelltest::CollectLeaves;
using shelltest::ItemAt;
using shelltest::Plain;
using shelltest::Settle;
using shelltest::TLeaf;
using shelltest::TModuleMenu;
const auto& kMenus = shelltest::kModuleMenus;
using plat::qt::ToQString;

const QRect kWindow(0, 0, 1600, 1000);

std::string Str(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
         std::to_string(r.y());
}

void CheckValuesOnTheirAxis(QWidget& page, std::vector<std::string>& faults);

// The modal displays: interactive windows of their own, not pages.
const std::set<std::string> kModalDisplays = {"TSMDSInterForm", "TJYDSInterForm", "TFSEdEZForm"};

// Answers the modal windows that one menu command opens until it is destroyed: a configuration (or any
// other dialog) with its OK button, a modal display by closing it. Message boxes are noted and answered with
// their escape button. Every window is noted, and one larger than the main window is a fault. Each answer
// runs from the event loop, not from the timer that found the window, so that what it opens is answered too.
class TModalWalk {
public:
  // With `messagesOnly`, only message boxes are answered: the other windows are the caller's.
  explicit TModalWalk(bool messagesOnly = false) : messagesOnly_(messagesOnly) {
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }
  // A choice the configuration takes before its OK (the caption of one of its radio buttons); `chosen`
  // tells whether it offered that choice, and `before` is the caption of the choice it replaced.
  QString choose;
  // Or the caption of the choice that is taken, to take the first of the others instead.
  QString leave;
  bool chosen = false;
  QString before;
  // Answers nothing more (another walk answers what comes next).
  void Stop() { timer_.stop(); }
  std::vector<std::string> dialogs;     // the classes of the windows answered with OK
  std::vector<std::string> messages;    // the message boxes, with their kind and text
  std::vector<std::string> modalShown;  // the modal displays shown and closed
  std::vector<std::string> faults;

private:
  void Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) return;
    for (const QPointer<QWidget>& b : busy_)
      if (b.data() == w) return;
    if (messagesOnly_ && !qobject_cast<QMessageBox*>(w)) return;
    if (qobject_cast<QAbstractPrintDialog*>(w)) return;  // the print's own, answered by the print
    const std::string name = w->metaObject()->className();
    // Counted per window while it lives: a window made later may take the address of one gone.
    if (!tries_.count(w)) QObject::connect(w, &QObject::destroyed, &timer_, [this, w] { tries_.erase(w); });
    int& tries = tries_[w];
    if (++tries > 3) {  // a window that stays open however it is answered
      faults.push_back(name + " stayed open");
      if (auto* d = qobject_cast<QDialog*>(w))
        d->QDialog::done(QDialog::Rejected);
      else
        w->close();
      return;
    }
    if (tries == 1 && !qobject_cast<QMessageBox*>(w) &&
        !kWindow.contains(QRect(QPoint(0, 0), w->frameGeometry().size())))
      faults.push_back(name + " is larger than the main window: " + Str(w->frameGeometry()));
    QPointer<QWidget> guard(w);
    busy_.push_back(guard);
    QTimer::singleShot(0, &timer_, [this, guard, name] {
      if (guard) Answer(guard.data(), name);
      busy_.erase(std::remove(busy_.begin(), busy_.end(), guard), busy_.end());
    });
  }

  void Answer(QWidget* w, const std::string& name) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      static const std::map<QMessageBox::Icon, std::string> kinds = {
          {QMessageBox::Critical, "error"},
          {QMessageBox::Warning, "warning"},
          {QMessageBox::Information, "information"},
          {QMessageBox::Question, "question"}};
      const auto kind = kinds.find(box->icon());
      messages.push_back((kind == kinds.end() ? std::string("message") : kind->second) + " \"" +
                         box->text().toStdString() + "\"");
      QAbstractButton* b = box->escapeButton() ? box->escapeButton() : box->buttons().value(0);
      if (b)
        b->click();
      else
        box->done(QDialog::Rejected);
      return;
    }
    if (auto* files = qobject_cast<QFileDialog*>(w)) {  // an export's file: the planner has none
      if (tries_[w] == 1) dialogs.push_back(name + " (cancelled)");
      files->reject();
      return;
    }
    if (kModalDisplays.count(name)) {
      if (tries_[w] == 1) {
        modalShown.push_back(name);
        CheckValuesOnTheirAxis(*w, faults);
      }
      w->close();
      return;
    }
    // The choices of a radio button's group (or of the buttons beside it).
    const auto choicesOf = [](QRadioButton* r) {
      QList<QAbstractButton*> choices;
      if (r->group())
        choices = r->group()->buttons();
      else if (r->parentWidget())
        for (QRadioButton* other : r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
          choices << other;
      return choices;
    };
    if (!choose.isEmpty())
      for (QRadioButton* r : w->findChildren<QRadioButton*>())
        if (r->isVisible() && r->isEnabled() && Plain(r->text()) == choose) {
          for (QAbstractButton* c : choicesOf(r))
            if (c->isChecked()) before = Plain(c->text());
          if (!r->isChecked()) r->click();
          chosen = true;
          break;
        }
    if (!leave.isEmpty())
      for (QRadioButton* r : w->findChildren<QRadioButton*>())
        if (r->isVisible() && r->isChecked() && Plain(r->text()) == leave) {
          for (QAbstractButton* c : choicesOf(r))
            if (c != r && c->isVisible() && c->isEnabled()) {
              before = leave;
              c->click();
              chosen = true;
              break;
            }
          break;
        }
    const QString ok = Plain(ToQString(GetStr(1426)));
    for (QPushButton* b : w->findChildren<QPushButton*>())
      if (b->isVisible() && b->isEnabled() && Plain(b->text()) == ok) {
        if (tries_[w] == 1) dialogs.push_back(name);
        b->click();
        return;
      }
    if (auto* buttons = w->findChild<QDialogButtonBox*>())
      if (QPushButton* b = buttons->button(QDialogButtonBox::Ok)) {
        if (tries_[w] == 1) dialogs.push_back(name);
        b->click();
        return;
      }
    faults.push_back(name + " has no OK button");
    if (auto* d = qobject_cast<QDialog*>(w))
      d->QDialog::done(QDialog::Rejected);
    else
      w->close();
  }

  bool messagesOnly_;
  QTimer timer_;
  std::vector<QPointer<QWidget>> busy_;
  std::map<QWidget*, int> tries_;
};

// Puts the window's frame on kWindow.
void PlaceWindow(QWidget& window) {
  const QRect frame = window.frameGeometry(), inner = window.geometry();
  window.setGeometry(
      kWindow.marginsRemoved(QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                                      frame.right() - inner.right(), frame.bottom() - inner.bottom())));
  Settle();
}

// Where a widget lies in the window's coordinates.
QRect InWindow(const QWidget& w, const QWidget& window) {
  return QRect(w.mapTo(&window, QPoint(0, 0)), w.size());
}

// What a page shows: the values of its visible charts (the subsets drawn) and the numbers in the body of
// its visible tables, and the notes under them.
struct TShownValues {
  int Numbers = 0;  // values shown
  int NonZero = 0;  // of them, those not 0
  std::vector<std::string> Notes;
};

// The texts that say why what a display shows is 0: no HIV, the inputs not entered and where they are
// entered, or why a result cannot be other than 0. A note explains the zeros when it holds one of them.
const int kZeroReasons[] = {4977, 4978, 5090, 5094, 5095, 5096, 5146, 5147,
                            5183, 5184, 5201, 5202, 5203, 5204, 5393};

bool ExplainsZeros(const std::vector<std::string>& notes) {
  for (const std::string& note : notes)
    for (int t : kZeroReasons)
      if (note.find(GetStr(t)) != std::string::npos) return true;
  return false;
}

// ---- Inputs a note says are not entered

// An input that a note names as not entered (0 in every year that matters), with the place where it is
// entered, as the note gives them.
struct TNamedInput {
  std::string Name, Place;
  int Lead = 0;  // the text that leads the note
};
// The place of the population-impact inputs, which their note names in its lead.
const std::string kXWPlace = "the population impact presentation's editor";

// The inputs that the notes name as not entered: the notes that list inputs by projection ("... (not
// entered): Kenya: a; b (Edit > ...); c (Edit > ...).", texts 5201, 5270 and 5393; the human-resources
// measures and desired ratios, 5396 and 5397) and the population-impact note, whose lead names the place
// (text 5094: "...: a; b."). The colon and the semicolon are the language's.
std::vector<TNamedInput> NamedAsNotEntered(const std::string& note) {
  std::vector<TNamedInput> named;
  int lead = 0;
  const auto parse = [&](std::string body, const std::string& place) {
    // One projection's list: names split by the language's semicolon, each place in parentheses after the
    // names it holds, up to the full stop outside parentheses.
    int depth = 0;
    size_t end = body.size();
    for (size_t i = 0; i < body.size(); ++i) {
      depth += body[i] == '(' ? 1 : body[i] == ')' ? -1 : 0;
      if (depth == 0 && body[i] == '.' && (i + 1 == body.size() || body[i + 1] == ' ')) {
        end = i;
        break;
      }
    }
    body = body.substr(0, end);
    std::vector<std::string> pending;
    std::string token;
    depth = 0;
    const auto take = [&] {
      static const QRegularExpression atPlace(QStringLiteral("^(.*) \\((.*)\\)$"));
      const QString t = QString::fromStdString(token).trimmed();
      token.clear();
      const QRegularExpressionMatch m = atPlace.match(t);
      if (place.empty() && m.hasMatch() && m.captured(2).startsWith(ToQString(GBEditPath({})))) {
        pending.push_back(m.captured(1).toStdString());
        for (const std::string& n : pending) named.push_back({n, m.captured(2).toStdString(), lead});
        pending.clear();
      } else if (!t.isEmpty()) {
        pending.push_back(t.toStdString());
      }
    };
    const std::string semicolon = QString::fromStdString(GBListSeparator()).trimmed().toStdString();
    for (size_t i = 0; i < body.size(); ++i) {
      depth += body[i] == '(' ? 1 : body[i] == ')' ? -1 : 0;
      if (depth == 0 && body.compare(i, semicolon.size(), semicolon) == 0) {
        take();
        i += semicolon.size() - 1;
      } else {
        token += body[i];
      }
    }
    take();
    for (const std::string& n : pending) named.push_back({n, place, lead});
  };
  for (const int leadText : {5201, 5270, 5393, 5094, 5396, 5397}) {
    lead = leadText;
    const std::string text = GetStr(lead);
    for (size_t at = note.find(text); at != std::string::npos; at = note.find(text, at + 1)) {
      std::string body = note.substr(at + text.size());
      if (lead == 5094) {
        parse(body, kXWPlace);
        continue;
      }
      // " <projection>: <list>." for each projection in turn, named by its title.
      const std::string who = " " + GBLabelValue(GetGBPrjName(1), "");
      if (body.rfind(who, 0) == 0) parse(body.substr(who.size()), std::string());
    }
  }
  return named;
}

// Whether every value of an input that a note names as not entered is 0 in projection 1's data, read here
// from the data objects (every staff type, facility type, region, year of the input); nullopt for an input
// the walk does not know.
std::optional<bool> InputIsZero(const TNamedInput& in) {
  const int p = 1;
  const int years = GetQMFinalIndex(p);
  const auto name = [&](int text) { return in.Name == GetStr(text); };
  const auto none = [](int n, const auto& value) {
    for (int i = 1; i <= n; ++i)
      if (value(i) != 0) return false;
    return true;
  };
  // The demography's treatment inputs and AIDS impact's costs of care, a value a year.
  const TQMData& qm = QMData(p);
  const std::pair<std::vector<int>, std::function<double(int)>> yearly[] = {
      {{527, 526}, [&](int t) { return qm.HAART[t]; }},
      {{529, 528}, [&](int t) { return qm.HAART2ndline[t]; }},
      {{541, 540}, [&](int t) { return qm.ChildTreatInputs(1, t); }},
      {{543, 542}, [&](int t) { return qm.ChildTreatInputs(2, t); }},
      {{549}, [&](int t) { return qm.DisHIVPreg(2, 0, t) + qm.DisHIVPreg(2, 1, t); }},
      {{550}, [&](int t) { return qm.DisHIVPreg(3, 0, t) + qm.DisHIVPreg(3, 1, t); }},
      {{551}, [&](int t) { return qm.DisHIVPreg(4, 0, t) + qm.DisHIVPreg(4, 1, t); }},
      {{1839}, [&](int t) { return qm.DisHIVPreg(5, 0, t) + qm.DisHIVPreg(5, 1, t); }},
      {{1578}, [&](int t) { return GetZRFirstLineARTDrugs(p, t); }},
      {{1579}, [&](int t) { return GetZRSecondLineARTDrugs(p, t); }},
      {{1580}, [&](int t) { return GetZRAdditARTDrugCostsTBmale(p, t); }},
      {{1581}, [&](int t) { return GetZRAdditARTDrugCostsTBfemale(p, t); }},
      {{1582}, [&](int t) { return GetZRLabCostsARTTr(p, t); }},
      {{1583}, [&](int t) { return GetZRDrugLabCostsTrInf(p, t); }},
      {{1584}, [&](int t) { return GetZRCotrimProphylaxis(p, t); }},
      {{1585}, [&](int t) { return GetZRTBProphylaxis(p, t); }},
      {{1586}, [&](int t) { return GetZRNutritionSuppSixMo(p, t); }},
      {{1588}, [&](int t) { return GetZRCostPerInpatientDay(p, t); }},
      {{1589}, [&](int t) { return GetZRCostPerOutpatientDay(p, t); }},
      {{1591}, [&](int t) { return GetZRARTinpatientDays(p, t); }},
      {{1592}, [&](int t) { return GetZRARToutpatientDays(p, t); }},
      {{1593}, [&](int t) { return GetZROItreatmentInpatientDays(p, t); }},
      {{1594}, [&](int t) { return GetZROItreatmentOutpatientDays(p, t); }},
      // Family planning's post-abortion care: the shares and ratios of the first year, the spending and
      // costs of every year; the base share of births at risk.
      {{716}, [&](int t) { return t == 1 ? VKData(p).PACInputs(2, 1) : 0; }},
      {{2052}, [&](int t) { return t == 1 ? VKData(p).PACInputs(4, 1) : 0; }},
      {{718}, [&](int t) { return t == 1 ? VKData(p).PACInputs(5, 1) : 0; }},
      {{719}, [&](int t) { return t == 1 ? VKData(p).PACInputs(6, 1) : 0; }},
      {{717}, [&](int t) { return VKData(p).PACInputs(7, t); }},
      {{720}, [&](int t) { return VKData(p).PACInputs(8, t); }},
      {{721}, [&](int t) { return VKData(p).PACInputs(9, t); }},
      {{722}, [&](int t) { return t == 1 ? VKData(p).ChilSurvInputs[1] : 0; }},
      // The HIV vaccine's inputs: the vaccine coverage of every group, the cost per new vaccination, the
      // percent of adults in need of ART receiving it, the coverage and unit costs of every intervention,
      // the support functions' percentages; the AIDS impact's treatment costs.
      {{825},
       [&](int t) {
         double sum = 0;
         for (int k = 0; k <= 17; ++k) sum += std::fabs(HVData(p).VacCoverage(k, t));
         return sum;
       }},
      {{853}, [&](int t) { return HVData(p).Cost[t]; }},
      {{944}, [&](int t) { return HVData(p).ARTReceive[t]; }},
      {{5390, 5391},
       [&](int t) {
         double sum = 0;
         for (int i = 1; i <= HV_NumInterventions; ++i)
           sum += std::fabs(name(5390) ? HVData(p).IntCoverage(i, t) : HVData(p).intervUnitCosts(i, t));
         return sum;
       }},
      {{5392},
       [&](int t) {
         double sum = 0;
         for (int j = 1; j <= HV_NumSupportFunctions; ++j)
           sum += std::fabs(HVData(p).suppFuncUnitCosts(j, t));
         return sum;
       }},
      {{1577},
       [&](int t) {
         double sum = 0;
         for (auto cost : {GetZRFirstLineARTDrugs, GetZRSecondLineARTDrugs, GetZRAdditARTDrugCostsTBmale,
                           GetZRAdditARTDrugCostsTBfemale, GetZRLabCostsARTTr, GetZRDrugLabCostsTrInf,
                           GetZRCotrimProphylaxis, GetZRTBProphylaxis, GetZRNutritionSuppSixMo,
                           GetZRCostPerInpatientDay, GetZRCostPerOutpatientDay})
           sum += std::fabs(cost(p, t));
         return sum;
       }},
  };
  for (const auto& [texts, value] : yearly)
    for (int t : texts)
      if (name(t)) return none(years, value);

  // Human resources: every staff type (and region) of the core.
  if (HRDataExists(p)) {
    const THRData& d = HRData(p);
    const int staff = GetOQNumMedStaffTypes(p), regions = GetOQNumRegions(p);
    const auto everyStaff = [&](const std::function<bool(const HR_TMedStaffRec&)>& zero) {
      for (int n = 1; n <= staff; ++n)
        if (!zero(d.medStaff[n])) return false;
      return true;
    };
    // The measures whose target attrition rate is 0 for every staff type, and the staff types whose desired
    // ratio is 0 where their scale-up path ends with no staff (in the country or a region).
    if (in.Lead == 5396)
      for (int m = 1; m <= HR_NumMeasures; ++m)
        if (in.Name == GetStr(2398) + " " + std::to_string(m))
          return everyStaff([m](const HR_TMedStaffRec& s) { return s.targAttritionRate[m] == 0; });
    if (in.Lead == 5397) {
      const int tF = GetOQFinalYrHealthSysIndex(p);
      for (int n = 1; n <= staff; ++n) {
        const HR_TMedStaffRec& s = d.medStaff[n];
        if (in.Name == GetOQMedStaffTypeName(p, n))
          return s.desStaffPopRatioCountry == 0 && s.popNormsScaleUpCountry[tF] == 0;
        for (int r = 1; r <= regions; ++r)
          if (in.Name == GetOQMedStaffTypeName(p, n) + " - " + GetOQRegionName(p, r))
            return s.desStaffPopRatioRegions[r] == 0 && s.popNormsScaleUpRegions.Get(r, 1, tF) == 0;
      }
    }
    if (name(2352)) return everyStaff([](const HR_TMedStaffRec& s) { return s.annSalary == 0; });
    if (name(2843))
      return everyStaff([](const HR_TMedStaffRec& s) {
        return s.annBenefits == 0 && s.deployCashAndNonCashBon == 0 && s.payForPerformCashBonus == 0;
      });
    if (name(2660))
      return everyStaff([&](const HR_TMedStaffRec& s) {
        return s.numStaffTypesPerCountry == 0 &&
               none(regions, [&](int r) { return s.numStaffTypesPerRegion[r]; });
      });
    if (name(3044))
      return everyStaff([&](const HR_TMedStaffRec& s) {
        return none(HR_MaxYears, [&](int t) {
          return s.popNormsScaleUpCountry[t] != 0 ||
                 !none(regions, [&](int r) { return s.popNormsScaleUpRegions.Get(r, 1, t); });
        });
      });
    if (name(2388)) return everyStaff([](const HR_TMedStaffRec& s) { return s.currAttrPerYear == 0; });
    if (name(2397))
      return everyStaff([&](const HR_TMedStaffRec& s) {
        return none(HR_NumMeasures, [&](int m) { return s.targAttritionRate[m]; });
      });
    if (name(2724)) {
      if (d.costInServTrainByPercSal)
        return everyStaff([](const HR_TMedStaffRec& s) { return s.trainCostAsPercSalary == 0; });
      return none(HR_NumTrainTypes, [&](int k) {
        return d.costPerStaffTrained[k] != 0 &&
               !none(HR_MaxYears, [&](int t) { return d.numStaffToBeTrained(k, t); });
      });
    }
  }

  // Infrastructure: every facility type of the core.
  if (ISDataExists(p)) {
    const int types = GetOQNumFacilityTypes(p);
    const auto everyType = [&](const std::function<double(const IS_TFacilityRec&, int n)>& value) {
      return none(types, [&](int n) { return value(ISData(p).facilities[n], n); });
    };
    const auto everyYear = [&](const std::function<double(int n, int t)>& value) {
      return everyType([&](const IS_TFacilityRec&, int n) {
        return none(IS_MaxYears, [&](int t) { return value(n, t); }) ? 0 : 1;
      });
    };
    if (name(2817)) return everyType([](const IS_TFacilityRec& f, int) { return f.numFacilCountry; });
    if (name(2810)) return everyType([](const IS_TFacilityRec& f, int) { return f.constructEquipCost[1]; });
    if (name(2811)) return everyType([](const IS_TFacilityRec& f, int) { return f.constructEquipCost[2]; });
    if (name(2815)) return everyType([](const IS_TFacilityRec& f, int) { return f.opCostPerc; });
    if (name(2479)) return everyType([](const IS_TFacilityRec& f, int) { return f.desFacPopRatCountry; });
    if (name(2808))
      return everyType([&](const IS_TFacilityRec& f, int) {
        return none(IS_NumRehabCategories, [&](int c) { return f.rehabCost[c]; }) ? 0 : 1;
      });
    if (name(2849))
      return everyYear([&](int n, int t) {
        const IS_TFacilityRec& f = ISData(p).facilities[n];
        return none(IS_NumRehabCategories, [&](int c) { return f.rehabSchedule(c, t); }) ? 0 : 1;
      });
    if (name(2820)) {  // the series the facility method builds from
      const int method = GetISFacilityMethod(p);
      return everyYear([&](int n, int t) -> double {
        if (method == 2) return GetISFacilScaleUpDistr(p, n, t);
        if (method == 3) return GetISFacilScaleUpExPlans(p, n, t) + GetISNumFacilExPlans(p, n, t);
        return GetISFacilBuiltPerYrCountry(p, n, t);
      });
    }
  }

  // Bottleneck analysis: the channel the place names.
  for (int c = 1; c < BA_TotalFrontiersID; ++c) {
    if (!GetNumBAData() || !QString::fromStdString(in.Place).endsWith(" > " + ToQString(GetBADisplayName(c))))
      continue;
    // The baselines typed on the channel's page, each indicator's named (effective coverage's is the
    // tracer's own, never typed there).
    std::string typed;
    std::vector<int> typedIndicators;
    for (int k : BA_UsedIndicators)
      if (k != 7) {
        typed += (typed.empty() ? "" : ", ") + GetBACoverageIndName(k);
        typedIndicators.push_back(k);
      }
    if (in.Name == GBLabelValue(GetStr(2194), typed))
      return std::all_of(typedIndicators.begin(), typedIndicators.end(),
                         [&](int k) { return GetBATracerBaseCoverage(p, c, k) == 0; });
    if (name(2638)) return none(BA_NumIndicators, [&](int k) { return GetBAFrontier(p, c, k); });
    if (name(2505))
      return none(BA_NumIndicators, [&](int k) {
        return none(BA_NumLines, [&](int l) { return GetBABottReduction(p, c, k, l); }) ? 0 : 1;
      });
  }

  // Program costing: every cost line of the programme area the name gives, every year.
  for (int a = 1; a <= PC_NumAreas; ++a)
    if (PCDataExists(p) && in.Name == GetStr(5205) + " " + GetOQProgramAreaName(a))
      return none(PC_NumDetailRows, [&](int r) {
        return none(PC_MaxYears, [&](int t) { return GetPCDetailCostingArray(p, a, r, t); }) ? 0 : 1;
      });

  // Population impact: a variable of the presentation's dictionary, in every year (or its one value).
  if (in.Place == kXWPlace && XWDataExists(p)) {
    std::optional<bool> zero;
    for (int sec = 1; sec <= GetXWNumSecs(); ++sec)
      for (int v = 1; v <= GetXWSecRec(sec).NumVars; ++v)
        if (GetXWDataDctRec(sec, v).Name == in.Name) {
          const int n = GetXWDataDctRec(sec, v).Time == 1 ? 1 : years;
          zero = zero.value_or(true) && none(n, [&](int t) { return GetXWVarData(p, sec, v, t); });
        }
    return zero;
  }
  return std::nullopt;
}

// Every input a note names as not entered is one the walk knows, and 0 in the projection's data.
void CheckNotEnteredNotes(const std::vector<std::string>& notes, std::vector<std::string>& faults) {
  for (const std::string& note : notes)
    for (const TNamedInput& in : NamedAsNotEntered(note)) {
      const std::optional<bool> zero = InputIsZero(in);
      if (!zero)
        faults.push_back("its note names \"" + in.Name + "\" (" + in.Place +
                         ") as not entered, an input the walk cannot read");
      else if (!*zero)
        faults.push_back("its note names \"" + in.Name + "\" (" + in.Place +
                         ") as not entered, but the projection holds values of it");
    }
}

// A note names the projection by its title, as the page's headings do, never by its file's name (the walk's
// projection has a file name that is not its title).
void CheckNamesByTitle(const std::vector<std::string>& notes, std::vector<std::string>& faults) {
  const std::string file = GetGBPrjBaseName(1);
  for (const std::string& note : notes)
    if (file != GetGBPrjName(1) && note.find(file) != std::string::npos) {
      faults.push_back("its note names the projection by its file's name \"" + file + "\": \"" +
                       note.substr(0, 200) + "\"");
      return;
    }
}

// A table cell as a number ("1,234.5", "12 %", "-0.3"); false for a text or an empty cell.
bool CellNumber(const std::string& text, double& v) {
  QString t = QString::fromStdString(text).trimmed();
  t.remove(QLatin1Char(',')).remove(QLatin1Char('%')).remove(QChar(0x00A0)).remove(QLatin1Char(' '));
  if (t.isEmpty()) return false;
  bool ok = false;
  v = t.toDouble(&ok);
  return ok;
}

// ---- What the charts draw

// The value axis a chart is drawn against, as drawn: the axis of its Qt chart or, for the kinds that we
// paint ourselves (pyramid halves, 3-D bars), the axis the painting drew (the chart is painted for it).
// False for a pie, which has none.
bool ValueAxis(plat::qt::ChartView& chart, double& lo, double& hi) {
  const ChartData& d = chart.Control().Data;
  if (d.Kind == GB_TChartKind::Pie) return false;
  if (plat::qt::IsPaintedChart(d)) {
    chart.grab();
    const plat::qt::ChartValueRange& drawn = chart.PaintedValueAxis();
    lo = drawn.Min;
    hi = drawn.Max;
    return drawn.Drawn;
  }
  auto* view = chart.findChild<QChartView*>();
  if (!view || !view->chart()) return false;
  bool horizontal = d.PlottingMethod == GB_TPlottingMethod::HorizontalBar;
  if (d.IsMixed()) {
    horizontal = false;
    for (int s = 0; s < d.Subsets(); ++s)
      if (d.GraphsSubset(s) && d.SubsetMethod(s) == GB_smHorizontalBar) horizontal = true;
  }
  for (QAbstractAxis* a : view->chart()->axes(horizontal ? Qt::Horizontal : Qt::Vertical))
    if (auto* values = qobject_cast<QValueAxis*>(a)) {
      lo = values->min();
      hi = values->max();
      return true;
    }
  return false;
}

std::string Number(double v) {
  return QString::number(v, 'g', 10).toStdString();
}

// Every value a visible chart draws lies within its value axis as drawn (stacked bars: the top of each
// piece): the smallest and the largest are taken here from the chart's values, never from the scale that
// drew the axis. No text of a chart (an axis' numbers above all) is cut short ("...", as Qt Charts cuts a
// label it has no room for, or "…").
void CheckValuesOnTheirAxis(QWidget& page, std::vector<std::string>& faults) {
  for (auto* chart : page.findChildren<plat::qt::ChartView*>()) {
    if (!chart->isVisible()) continue;
    const ChartData& d = chart->Control().Data;
    if (auto* view = chart->findChild<QChartView*>(); view && view->isVisible() && view->scene())
      for (QGraphicsItem* item : view->scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
          if (const QString shown = text->toPlainText();
              shown.endsWith(QStringLiteral("...")) || shown.contains(QChar(0x2026))) {
            faults.push_back("the chart \"" + d.MainTitle + "\" cuts a text short: \"" + shown.toStdString() +
                             "\"");
            break;
          }
    double lo = 0, hi = 0;
    if (!ValueAxis(*chart, lo, hi)) continue;
    const bool stacked = d.PlottingMethod == GB_TPlottingMethod::BarStacked && !d.IsMixed();
    double least = 0, most = 0;
    bool any = false;
    std::string leastAt, mostAt;
    for (int p = 0; p < d.Points(); ++p) {
      double up = 0, down = 0;
      for (int s = 0; s < d.Subsets(); ++s) {
        if (!d.GraphsSubset(s)) continue;
        const double v = d.Value(s, p);
        if (d.SubsetMethod(s) == GB_smPoint && v == 0) continue;  // a marker of 0 is not drawn
        const double drawn = !stacked ? v : v >= 0 ? (up += v) : (down += v);
        const std::string at = d.SubsetLabel(s) + ", " + d.PointLabel(p);
        if (!std::isfinite(drawn)) {
          faults.push_back("the chart \"" + d.MainTitle + "\" draws a value that is not a number (" + at +
                           ")");
          continue;
        }
        if (!any || drawn < least) least = drawn, leastAt = at;
        if (!any || drawn > most) most = drawn, mostAt = at;
        any = true;
      }
    }
    const double room = (hi - lo) * 1e-6;
    if (any && (least < lo - room || most > hi + room))
      faults.push_back("the chart \"" + d.MainTitle + "\" draws values from " + Number(least) + " (" +
                       leastAt + ") to " + Number(most) + " (" + mostAt + ") on a value axis of " +
                       Number(lo) + " .. " + Number(hi));
  }
}

// The unit a text says values are in (thousands, millions, ...), as the factor that gives the values
// themselves; 1 when it names none.
double UnitNamed(const std::string& said) {
  double unit = 1;
  for (const auto& [text, factor] :
       {std::pair{1498, 1e-3}, {1499, 1e3}, {1500, 1e6}, {1501, 1e9}, {1502, 1e12}})
    if (said.find(GetStr(text)) != std::string::npos) unit = factor;
  return unit;
}

// A chart names its unit in its value axis' label or its titles.
double ChartUnit(const ChartData& d) {
  return UnitNamed(d.YAxisLabel + " " + d.MainTitle + " " + d.SubTitle);
}

// A table names its unit in its corner, above its row labels.
double TableUnit(QWidget& page) {
  for (auto* table : page.findChildren<plat::qt::GridView*>())
    if (table->isVisible() && table->Data().RowCount() > 0 && table->Data().ColCount() > 0)
      return UnitNamed(table->Data().Cell(0, 0));
  return 1;
}

// The values the visible charts of a page draw, in the unit the chart names, each with its subset and point.
struct TDrawnValue {
  double Value;
  std::string Where;
};
std::vector<TDrawnValue> DrawnValues(QWidget& page) {
  std::vector<TDrawnValue> drawn;
  for (auto* chart : page.findChildren<plat::qt::ChartView*>()) {
    if (!chart->isVisible()) continue;
    const ChartData& d = chart->Control().Data;
    const double unit = ChartUnit(d);
    for (int s = 0; s < d.Subsets(); ++s)
      if (d.GraphsSubset(s))
        for (int p = 0; p < d.Points(); ++p)
          if (d.SubsetMethod(s) != GB_smPoint || d.Value(s, p) != 0)
            drawn.push_back({d.Value(s, p) * unit, d.SubsetLabel(s) + ", " + d.PointLabel(p)});
  }
  return drawn;
}

// The numbers in the body of a page's visible tables, in order.
std::vector<double> TableNumbers(QWidget& page) {
  std::vector<double> numbers;
  for (auto* table : page.findChildren<plat::qt::GridView*>()) {
    if (!table->isVisible()) continue;
    const GridData& g = table->Data();
    for (int r = g.FixedRows(); r < g.RowCount(); ++r)
      for (int c = g.FixedCols(); c < g.ColCount(); ++c) {
        double v = 0;
        if (!g.IsColHidden(c) && CellNumber(g.Cell(r, c), v)) numbers.push_back(v);
      }
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// A table cell shows a chart's value as the table's numbers are kept (a float drawn, a double written).
bool TableShows(const std::vector<double>& sorted, double v) {
  const double tolerance = 1e-6 * std::fabs(v) + 1e-4;
  const auto near = std::lower_bound(sorted.begin(), sorted.end(), v - tolerance);
  return near != sorted.end() && *near <= v + tolerance;
}

TShownValues ShownValues(QWidget& page) {
  TShownValues shown;
  auto count = [&](double v) {
    ++shown.Numbers;
    if (v != 0) ++shown.NonZero;
  };
  for (const TDrawnValue& v : DrawnValues(page)) count(v.Value);
  for (double v : TableNumbers(page)) count(v);
  if (auto* form = dynamic_cast<GB_ISheetForm*>(&page)) shown.Notes = form->SheetFormNotes();
  return shown;
}

// ---- What a display names

// What each display shows, by module and display id: the words that name the quantity it computes. The
// item's caption (with the submenus that lead to it) and the title of the page it opens both hold every
// word, in English ("a|b": one of them).
struct TQuantity {
  int Id;
  const char* Words;
};
const std::map<std::string, std::vector<TQuantity>> kQuantities = {
    {"Demography",
     {{1, "total population"},
      {2, "population 0-4"},
      {3, "population 5-14"},
      {4, "population 15-24"},
      {5, "population 15-49"},
      {6, "population 15-64"},
      {7, "population 65+"},
      {17, "net migrants"},
      {8, "total fertility rate"},
      {9, "gross reproduction rate"},
      {10, "net reproduction rate"},
      {11, "mean age of childbearing"},
      {12, "child-woman ratio"},
      {13, "life expectancy at birth"},
      {14, "infant mortality"},
      {15, "child mortality"},
      {16, "life table"},
      {18, "births"},
      {19, "deaths"},
      {20, "deaths by age"},
      {21, "crude birth rate"},
      {22, "crude death rate"},
      {23, "natural increase"},
      {24, "growth rate"},
      {25, "doubling time"},
      {26, "sex ratio"},
      {27, "dependency ratio"},
      {28, "population"},
      {30, "population"},
      {29, "median age"},
      {32, "broad age groups percent|share"},
      {33, "broad age groups number"},
      {31, "summary"}}},
    {"FamilyPlanning",
     {{203, "total fertility rate"},
      {202, "contraceptive prevalence"},
      {201, "effectiveness"},
      {217, "total fecundity"},
      {206, "users"},
      {207, "acceptors"},
      {208, "couple-years of protection"},
      {213, "commodities"},
      {218, "growth rate of users"},
      {204, "women of reproductive age"},
      {205, "women in union"},
      {209, "gross cost"},
      {210, "cost per user"},
      {211, "revenue"},
      {212, "net cost"},
      {216, "pregnancies"},
      {214, "births"},
      {215, "abortions"},
      {236, "births with any risk"},
      {237, "infant mortality"},
      {238, "under-five mortality"},
      {219, "input summary"},
      {220, "output summary"},
      {221, "maternal deaths"},
      {222, "maternal deaths wanted births"},
      {223, "maternal deaths unwanted births"},
      {224, "maternal deaths treated illegal abortions"},
      {225, "maternal deaths untreated illegal abortions"},
      {226, "lives saved post-abortion care"},
      {227, "abortions"},
      {228, "illegal abortions"},
      {229, "illegal abortions not needing treatment"},
      {230, "illegal abortions needing treatment"},
      {231, "treated illegal abortions"},
      {232, "untreated illegal abortions"},
      {233, "maternal mortality ratio"},
      {234, "maternal deaths per 100,000 abortions"},
      {235, "post-abortion care summary"},
      {239, "emergency contraception"}}},
    {"AIDSImpact",
     {{34, "hiv population"},
      {35, "hiv population by age"},
      {36, "new hiv infections"},
      {37, "new hiv infections by age"},
      {38, "aids deaths"},
      {39, "cumulative aids deaths"},
      {40, "aids deaths by age"},
      {41, "hiv/aids summary"},
      {42, "hiv population 15-49"},
      {43, "hiv prevalence 15-49"},
      {44, "new hiv infections 15-49"},
      {45, "hiv incidence"},
      {46, "aids deaths 15-49"},
      {47, "need for art 15-49"},
      {48, "receiving art first second line 15-49"},
      {49, "need for first-line art 15-49"},
      {50, "newly needing art 15-49"},
      {51, "receiving first-line art 15-49"},
      {52, "receiving second-line art 15-49"},
      {53, "unmet need for art 15-49"},
      {54, "summary 15-49"},
      {55, "hiv population 15+"},
      {56, "hiv prevalence 15+"},
      {57, "new hiv infections 15+"},
      {58, "hiv incidence 15+"},
      {59, "aids deaths 15+"},
      {60, "need for art 15+"},
      {61, "receiving art first second line 15+"},
      {62, "need for first-line art 15+"},
      {63, "newly needing art 15+"},
      {64, "receiving first-line art 15+"},
      {65, "receiving second-line art 15+"},
      {66, "unmet need for art 15+"},
      {67, "summary 15+"},
      {68, "hiv population 15-24"},
      {69, "hiv prevalence 15-24"},
      {70, "new hiv infections 15-24"},
      {71, "hiv incidence 15-24"},
      {72, "aids deaths 15-24"},
      {73, "need for art 15-24"},
      {74, "receiving art first second line 15-24"},
      {75, "need for first-line art 15-24"},
      {76, "newly needing art 15-24"},
      {77, "receiving first-line art 15-24"},
      {78, "receiving second-line art 15-24"},
      {79, "unmet need for art 15-24"},
      {80, "summary 15-24"},
      {81, "hiv-positive children 0-14"},
      {82, "new hiv infections children 0-14"},
      {83, "aids deaths children 0-14"},
      {84, "population 0-14"},
      {85, "pregnant women needing pmtct"},
      {86, "children needing cotrimoxazole"},
      {87, "children needing art"},
      {88, "pregnant women receiving pmtct"},
      {89, "children receiving cotrimoxazole"},
      {90, "children receiving art"},
      {91, "child hiv/aids summary"},
      {92, "hiv-positive children under 1"},
      {93, "new hiv infections under 1"},
      {94, "aids deaths under 1"},
      {95, "infants not yet diagnosed"},
      {96, "infants needing art"},
      {97, "child hiv/aids summary under 1"},
      {98, "hiv-positive children 1-4"},
      {99, "new hiv infections 1-4"},
      {100, "aids deaths 1-4"},
      {101, "children 1-4 needing cotrimoxazole"},
      {102, "children 1-4 needing art"},
      {103, "child hiv/aids summary 1-4"},
      {111, "young adult deaths"},
      {110, "tb cases"},
      {113, "health impacts summary"},
      {114, "maternal aids orphans"},
      {115, "paternal aids orphans"},
      {116, "dual aids orphans"},
      {117, "all aids orphans"},
      {118, "maternal non-aids orphans"},
      {119, "paternal non-aids orphans"},
      {120, "dual non-aids orphans"},
      {121, "all non-aids orphans"},
      {122, "total maternal orphans"},
      {123, "total paternal orphans"},
      {124, "total dual orphans"},
      {125, "total orphans"},
      {126, "orphans by age"},
      {127, "orphans summary"},
      {139, "new orphans"},
      {143, "first-line art drugs"},
      {144, "second-line art drugs"},
      {145, "art drugs tb patients"},
      {146, "laboratory costs of art"},
      {147, "drug laboratory costs opportunistic infections"},
      {148, "cotrimoxazole prophylaxis"},
      {149, "tb prophylaxis"},
      {150, "nutrition supplements"},
      {151, "care of patients on first-line art"},
      {152, "care of patients on second-line art"},
      {153, "care of patients treated opportunistic infections"},
      {154, "total costs of care"},
      {155, "costs of care summary"}}},
    {"PopulationImpact",
     {{101, "labour force"},
      {102, "increase of the labour force"},
      {103, "children outside the labour force"},
      {104, "gross domestic product"},
      {105, "gross domestic product per person"},
      {201, "primary school-age population"},
      {202, "primary school pupils"},
      {203, "primary school teachers"},
      {204, "primary classrooms"},
      {205, "primary education costs"},
      {206, "secondary school-age population"},
      {207, "secondary school pupils"},
      {208, "secondary school teachers"},
      {209, "secondary classrooms"},
      {210, "secondary education costs"},
      {301, "doctors"},
      {302, "nurses"},
      {303, "midwives"},
      {304, "hospital beds"},
      {305, "health centres"},
      {306, "health spending"},
      {307, "children aged 0-4 women aged 15-49"},
      {401, "urban population"},
      {402, "urban population informal settlements"},
      {403, "urban households"},
      {404, "new urban dwellings"},
      {405, "urban population aged 12-24"},
      {501, "arable land per person"},
      {502, "cereals needed"},
      {503, "cereal production"}}},
    {"PMTCT",
     {{1, "infant infections or deaths averted"},
      {19, "infant infections with the programme"},
      {2, "infant infections averted"},
      {3, "adult infections averted"},
      {4, "all infections averted"},
      {5, "savings infant infections averted"},
      {6, "savings adult infections averted"},
      {7, "savings all infections averted"},
      {8, "total cost of the programme"},
      {9, "net cost of the programme"},
      {10, "ratio of savings to cost"},
      {11, "net cost per infant infection or death averted"},
      {12, "net cost per infant infection averted"},
      {13, "net cost per infection averted"},
      {14, "maternal deaths caesarean sections"},
      {15, "counselling sessions"},
      {16, "days of replacement feeding"},
      {17, "caesarean sections"},
      {18, "counsellors"},
      {27, "cost breakdown"}}},
    {"HIVVaccine",
     {{13, "calculated observed hiv prevalence"},
      {11, "adults by risk group"},
      {23, "adults one curve per risk group"},
      {1, "new hiv infections"},
      {6, "hiv incidence"},
      {9, "new hiv infections by risk group"},
      {24, "new hiv infections one curve per risk group"},
      {2, "adults living with hiv"},
      {7, "adult hiv prevalence"},
      {8, "hiv prevalence by risk group"},
      {31, "adults receiving antiretroviral therapy"},
      {12, "adults living with hiv by risk group"},
      {25, "hiv prevalence one curve per risk group"},
      {26, "adults living with hiv one curve per risk group"},
      {3, "aids deaths"},
      {10, "aids deaths by risk group"},
      {27, "aids deaths one curve per risk group"},
      {5, "people vaccinated"},
      {4, "new vaccinations"},
      {30, "new vaccinations by risk group"},
      {29, "new vaccinations one curve per risk group"},
      {19, "vaccination cost"},
      {22, "total cost of the programme"},
      {28, "summary"}}},
    {"ChildSurvival",
     {{1, "child deaths"},
      {2, "child deaths prevented"},
      {3, "child deaths by cause"},
      {4, "child deaths prevented by cause"},
      {5, "child deaths prevented by intervention"},
      {6, "maternal deaths"},
      {7, "maternal deaths prevented"},
      {8, "maternal deaths by cause"},
      {9, "maternal deaths prevented by cause"},
      {10, "maternal deaths prevented by intervention"},
      {11, "maternal mortality ratio"},
      {12, "neonatal mortality rate"},
      {13, "infant mortality rate"},
      {14, "child mortality rate"},
      {23, "reduction in mortality by intervention"},
      {16, "stunting prevalence"},
      {17, "median height or length"},
      {18, "breastfeeding prevalence"},
      {19, "diarrhoea incidence"},
      {20, "intrauterine growth restriction"},
      {21, "abortions"}}},
    {"FiscalSpace", {{1, "financial indicators"}, {2, "fiscal space for health"}, {3, "health expenditure"}}},
    {"BottleneckAnalysis",
     {{1, "household"},
      {2, "community health worker"},
      {3, "community outreach"},
      {4, "mass campaign"},
      {5, "health post"},
      {6, "health centre, outpatient"},
      {7, "health centre, delivery and inpatient"},
      {8, "mobile clinic"},
      {9, "district hospital, outpatient"},
      {10, "district hospital, inpatient"},
      {11, "regional hospital"},
      {12, "national referral hospital"},
      {13, "total coverage frontiers"}}},
    {"HumanResources",
     {{1, "staff on the scale-up path"},
      {2, "additional staff needed after attrition"},
      {3, "total compensation"},
      {4, "additional compensation"},
      {5, "current projected salaries"},
      {6, "average salaries after adjustment"},
      {7, "total salaries after adjustment"},
      {8, "attrition rates"},
      {9, "staffing levels at current attrition rates"},
      {10, "staffing levels after attrition-reducing measures"},
      {11, "reduction in additional staff needed"},
      {12, "additional staff needed"},
      {13, "in-service training costs"},
      {14, "private-sector staff"}}},
    {"InterventionCosting",
     {{1, "number of cases covered"},
      {2, "additional number of cases covered"},
      {3, "drug and supply costs"},
      {4, "additional drug and supply costs"},
      {5, "drugs and supplies required"},
      {6, "staff time required"},
      {7, "outpatient visits"},
      {8, "hospital bed days"}}},
    {"Infrastructure",
     {{1, "total number of facilities"},
      {2, "new facilities constructed"},
      {3, "facilities rehabilitated"},
      {4, "construction cost"},
      {5, "equipment cost"},
      {6, "rehabilitation cost"},
      {7, "operating cost"}}},
    {"ProgramCosting", {{1, "program costs by cost line"}}},
};

// Whether a text holds every word of `words` (case aside; "a|b": a or b).
bool NamesQuantity(const std::string& text, const std::string& words) {
  const QString t = QString::fromStdString(text).toLower();
  for (const QString& word : QString::fromStdString(words).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    bool any = false;
    for (const QString& alternative : word.split(QLatin1Char('|'))) any = any || t.contains(alternative);
    if (!any) return false;
  }
  return true;
}

// The item's caption, with the submenus that lead to it, and the page's title name the quantity that the
// display shows.
void CheckNames(const std::string& module, int id, const std::string& menuPath, const std::string& title,
                std::vector<std::string>& faults) {
  const auto displays = kQuantities.find(module);
  const TQuantity* quantity = nullptr;
  if (displays != kQuantities.end())
    for (const TQuantity& q : displays->second)
      if (q.Id == id) quantity = &q;
  if (!quantity) {
    faults.push_back("display " + std::to_string(id) + " has no quantity in the walk's table");
    return;
  }
  if (!NamesQuantity(menuPath, quantity->Words))
    faults.push_back("its item \"" + menuPath + "\" does not name what it shows (" + quantity->Words + ")");
  if (!NamesQuantity(title, quantity->Words))
    faults.push_back("its title \"" + title + "\" does not name what it shows (" + quantity->Words + ")");
}

// ---- Totals and their parts

// The identities a table shows, by the way its totals stand to their parts.
enum class TIdentity {
  BlockTotals,      // a Total row closes a block: the rows with numbers since the last heading or Total
  GrandTotals,      // a Total row adds every row with numbers since the last Total (headings aside)
  FirstRowOfBlock,  // the first row with numbers of a block adds the other rows of that block
  SexColumns,       // a Total column followed by Male and Female columns adds the two
  ProgramCostLines  // a cost category's heading row adds its cost lines; the Total row adds the categories
};
struct TPageIdentities {
  const char* Module;
  int Id;
  std::vector<TIdentity> Identities;
};
const TPageIdentities kIdentities[] = {
    {"Demography", 20, {TIdentity::BlockTotals, TIdentity::SexColumns}},
    {"Demography", 28, {TIdentity::BlockTotals, TIdentity::SexColumns}},
    {"AIDSImpact", 35, {TIdentity::BlockTotals, TIdentity::SexColumns}},
    {"AIDSImpact", 37, {TIdentity::BlockTotals, TIdentity::SexColumns}},
    {"AIDSImpact", 40, {TIdentity::BlockTotals, TIdentity::SexColumns}},
    {"AIDSImpact", 126, {TIdentity::BlockTotals}},        // orphans by age
    {"AIDSImpact", 127, {TIdentity::BlockTotals}},        // orphans by type: AIDS + non-AIDS
    {"AIDSImpact", 155, {TIdentity::GrandTotals}},        // costs of care by kind
    {"HIVVaccine", 22, {TIdentity::GrandTotals}},         // the programme's costs by intervention
    {"ChildSurvival", 21, {TIdentity::FirstRowOfBlock}},  // abortions: unsafe + safe
    {"ProgramCosting", 1, {TIdentity::ProgramCostLines}},
};

// Identities known not to hold yet, by module and display id (none now: an entry stays only while its fault
// is being mended; once it is, the walk says the identity holds and the entry goes).
const std::set<std::pair<std::string, int>> kKnownIdentityFaults = {};

// Charts that may draw other values than their table, by module and display id; their titles say how. The
// HIV incidence charts draw the mean of a year and the next (their own tables do too; the summary tables
// show each year's incidence).
const std::set<std::pair<std::string, int>> kChartDiffersFromTable = {
    {"AIDSImpact", 45}, {"AIDSImpact", 58}, {"AIDSImpact", 71}};

struct TTableRow {
  std::string Label;
  std::vector<std::optional<double>> Cells;  // the body columns shown
  bool HasNumbers = false;
};

std::vector<TTableRow> TableRows(const GridData& g) {
  std::vector<TTableRow> rows;
  for (int r = g.FixedRows(); r < g.RowCount(); ++r) {
    TTableRow row;
    row.Label = QString::fromStdString(g.Cell(r, 0)).trimmed().toStdString();
    for (int c = g.FixedCols(); c < g.ColCount(); ++c) {
      if (g.IsColHidden(c)) continue;
      double v = 0;
      row.Cells.push_back(CellNumber(g.Cell(r, c), v) ? std::optional<double>(v) : std::nullopt);
      row.HasNumbers = row.HasNumbers || row.Cells.back().has_value();
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

bool IsTotalLabel(const std::string& label) {
  return label == GetStr(1526) || label == GetStr(309);
}

// Compares, column by column, a total with the sum of its parts; notes the first column that differs.
void CompareTotal(const TTableRow& total, const std::vector<const TTableRow*>& parts, const std::string& what,
                  std::vector<std::string>& faults) {
  for (size_t c = 0; c < total.Cells.size(); ++c) {
    if (!total.Cells[c]) continue;
    double sum = 0, size = std::fabs(*total.Cells[c]);
    for (const TTableRow* part : parts)
      if (c < part->Cells.size() && part->Cells[c]) {
        sum += *part->Cells[c];
        size = std::max(size, std::fabs(*part->Cells[c]));
      }
    if (std::fabs(*total.Cells[c] - sum) > 1e-5 * size + 1e-3 * static_cast<double>(parts.size() + 1)) {
      faults.push_back(what + " in column " + std::to_string(c + 1) + " is " + Number(*total.Cells[c]) +
                       ", its " + std::to_string(parts.size()) + " parts add to " + Number(sum));
      return;
    }
  }
}

void CheckIdentity(const GridData& g, TIdentity identity, std::vector<std::string>& faults) {
  const std::vector<TTableRow> rows = TableRows(g);
  std::vector<const TTableRow*> parts;
  switch (identity) {
    case TIdentity::BlockTotals:
    case TIdentity::GrandTotals:
      for (const TTableRow& row : rows) {
        if (IsTotalLabel(row.Label) && row.HasNumbers) {
          CompareTotal(row, parts,
                       "the total row after \"" + (parts.empty() ? "" : parts.back()->Label) + "\"", faults);
          parts.clear();
        } else if (row.HasNumbers) {
          parts.push_back(&row);
        } else if (identity == TIdentity::BlockTotals) {
          parts.clear();  // a heading starts the next block
        }
      }
      return;
    case TIdentity::FirstRowOfBlock: {
      const auto finish = [&] {
        if (parts.size() > 1)
          CompareTotal(*parts.front(), {parts.begin() + 1, parts.end()}, "\"" + parts.front()->Label + "\"",
                       faults);
        parts.clear();
      };
      for (const TTableRow& row : rows)
        if (row.HasNumbers)
          parts.push_back(&row);
        else
          finish();
      finish();
      return;
    }
    case TIdentity::SexColumns: {
      const int header = g.FixedRows() - 1;
      for (int c = g.FixedCols(); header >= 0 && c + 2 < g.ColCount(); ++c) {
        const auto label = [&](int col) {
          return QString::fromStdString(g.Cell(header, col)).trimmed().toStdString();
        };
        if (!IsTotalLabel(label(c)) || label(c + 1) != GetStr(313) || label(c + 2) != GetStr(314)) continue;
        for (int r = g.FixedRows(); r < g.RowCount(); ++r) {
          double t = 0, m = 0, f = 0;
          if (!CellNumber(g.Cell(r, c), t) || !CellNumber(g.Cell(r, c + 1), m) ||
              !CellNumber(g.Cell(r, c + 2), f))
            continue;
          if (std::fabs(t - (m + f)) > 1e-5 * std::fabs(t) + 2e-3) {
            faults.push_back("\"" + g.Cell(r, 0) + "\": the total " + Number(t) + " is not male " +
                             Number(m) + " + female " + Number(f));
            break;
          }
        }
      }
      return;
    }
    case TIdentity::ProgramCostLines:
      // Each projection's block: its title row, the 50 rows of the costing's detail grid, the Total row.
      for (size_t b = 0; b + PC_NumDetailRows + 1 < rows.size(); b += PC_DisplayBlockRows) {
        std::vector<const TTableRow*> categories;
        for (int r = 1; r <= PC_NumDetailRows; ++r) {
          if (!IsPCHeaderRow(r)) continue;
          categories.push_back(&rows[b + static_cast<size_t>(r)]);
          std::vector<const TTableRow*> lines;
          for (int l = r + 1; l <= PC_NumDetailRows && !IsPCHeaderRow(l); ++l)
            lines.push_back(&rows[b + static_cast<size_t>(l)]);
          CompareTotal(*categories.back(), lines, "\"" + categories.back()->Label + "\"", faults);
        }
        CompareTotal(rows[b + PC_NumDetailRows + 1], categories, "the total", faults);
      }
      return;
  }
}

// ---- Pictures

// The file of a display's picture: the module, the item's place in its menus and its caption path, so
// that every display has its own file in every language (a caption of Arabic or Chinese letters turned
// into '_' alone would not tell one display from another).
QString PictureFile(const std::string& module, const std::vector<int>& path, const std::string& name) {
  QString file = QString::fromStdString(module);
  for (int i : path) file += QStringLiteral("-%1").arg(i, 2, 10, QLatin1Char('0'));
  QString readable;
  for (const QChar c : QString::fromStdString(name)) readable += c.isLetterOrNumber() ? c : QChar('_');
  readable.replace(QRegularExpression(QStringLiteral("_+")), QStringLiteral("_"));
  return file + QLatin1Char('_') + readable.left(80) + QStringLiteral(".png");
}

class EveryDisplayTest : public DisplayShellTest, public ::testing::WithParamInterface<TModuleMenu> {
protected:
  // File > New: the title, the projection file (a name that is not the title), 2020-2040, every module,
  // Kenya from the country tables.
  void NewProjection(TMainForm& form) {
    const std::string pjn = dir.Str() + "Kenya plan.PJN";
    TModalWalk surprises(true);
    WhenModalOf<TPrjMngForm>([&](TPrjMngForm& manager) {
      manager.PrjNameEd->setText("Kenya");
      emit manager.PrjNameEd->textEdited("Kenya");
      WhenModalOf<QFileDialog>([&](QFileDialog& files) {
        files.selectFile(QString::fromStdString(pjn));
        static_cast<QDialog&>(files).accept();  // as the Save button does
      });
      manager.PrjBtn->click();
      manager.FirstYrEd->setText("2020");
      emit manager.FirstYrEd->textEdited("2020");
      manager.FinalYrEd->setText("2040");
      emit manager.FinalYrEd->textEdited("2040");
      for (const auto& [m, box] : manager.Checkbox) {
        EXPECT_TRUE(box->isEnabled()) << m;  // developer mode offers every module
        if (!box->isChecked()) box->click();
      }
      WhenModalOf<TWzform>([](TWzform& setup) {
        const QList<QListWidgetItem*> kenya = setup.CountryLstBox()->findItems("Kenya", Qt::MatchExactly);
        ASSERT_EQ(kenya.size(), 1);
        setup.CountryLstBox()->setCurrentItem(kenya.front());
        setup.OkBtn()->click();
      });
      manager.TarnquilBtn->click();
      EXPECT_EQ(manager.WZCountryNameLab->text().toStdString(), "Kenya");
      manager.OkBtn->click();
    });
    form.MenuAction(M::NewPrj)->trigger();
    EXPECT_TRUE(surprises.messages.empty()) << surprises.messages.front();
    ASSERT_EQ(GetGBFinalProj(), 1);
    for (int m : {1, 3, 4, 5, 8, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22})
      EXPECT_TRUE(IsModuleActive(1, m)) << "module " << m;
  }

  // Edit > AIDS impact > Epidemiology: adult HIV prevalence typed in, 4.5 % in 2020 falling evenly to 3.0 %
  // in 2040; OK, then Close.
  void EnterPrevalence(TMainForm& form) {
    const int n = GetQMFinalIndex(1);
    ASSERT_EQ(n, 21);
    WhenModalOf<TZrEditFm>([n](TZrEditFm& launcher) {
      WhenModalOf<TQmEdAidsForm>([n](TQmEdAidsForm& editor) {
        editor.PrevIncidencRG->button(0)->click();
        plat::qt::GridView* sheet = nullptr;
        for (auto* v : editor.findChildren<plat::qt::GridView*>())
          if (&v->Data() == editor.Model().HIVPrevSheet.Sheet) sheet = v;
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->isVisible());
        for (int t = 1; t <= n; ++t) {
          shelltest::Type(*sheet, 1, t, QString::number(4.5 - 1.5 * (t - 1) / (n - 1), 'f', 3));
          ASSERT_TRUE(sheet->CommitOpenEditor()) << t;
        }
        editor.OkBtn->click();
      });
      launcher.EpidemiologyBtn->click();
      launcher.CloseBtn->click();
    });
    TModalWalk surprises(true);
    form.MenuAction(M::ZREdit)->trigger();
    EXPECT_TRUE(surprises.messages.empty()) << surprises.messages.front();
    EXPECT_NEAR(GetQMAdultPrevalence(1, 1), 4.5, 1e-6);
    EXPECT_NEAR(GetQMAdultPrevalence(1, n), 3.0, 1e-6);
  }

  // Edit > Health System Core: every intervention of the list, one region holding the whole population in
  // the first and the final year; Close.
  void ConfigureHealthSystem(TMainForm& form) {
    WhenModalOf<TOQEdCnForm>([](TOQEdCnForm& editor) {
      WhenModalOf<TOQEdIntervAreaSelectForm>([](TOQEdIntervAreaSelectForm& select) {
        OQ_TIntervAreaSelectSheet& sheet = *select.Sheet();
        for (int r = 1; r <= sheet.GetMaxRow(); ++r)
          if (sheet.RowId[r] > 0) select.View->Data().SetChecked(r, 1, true);
        select.OkBtn->click();
      });
      editor.SelectIntervBtn->click();
      WhenModalOf<plat::qt::TGBListBoxForm>([](plat::qt::TGBListBoxForm& list) {
        WhenModalOf<plat::qt::TGBEdSubjEditForm>([](plat::qt::TGBEdSubjEditForm& subject) {
          subject.SubjectEdit->setText("Kenya");
          subject.OkBtn->click();
        });
        list.AddBtn->click();
        list.OkBtn->click();
      });
      editor.EditRegionsBtn->click();
      WhenModalOf<TOQEdRegDistrForm>([](TOQEdRegDistrForm& regional) {
        regional.PopSheet()->GBSetNumberRC(1, 1, 100);
        regional.PopSheet()->GBSetNumberRC(1, 3, 100);
        regional.PopSheet()->ReCalcGrid();
        regional.OkBtn->click();
      });
      editor.EditRegDistrInfoBtn->click();
      editor.CloseBtn->click();
    });
    TModalWalk surprises(true);
    form.MenuAction(M::OQEdit)->trigger();
    EXPECT_TRUE(surprises.messages.empty()) << surprises.messages.front();
    EXPECT_TRUE(GetOQEnteredOXAConfig(1));
    EXPECT_EQ(GetOQNumRegions(1), 1);
  }

  // Edit > Bottleneck analysis: the coverages as they come, every intervention delivered wholly at the first
  // channel level it can use, the national targets shown (which completes the analysis); OK.
  void CompleteBottleneckAnalysis(TMainForm& form) {
    WhenModalOf<TBAEdBottAnalForm>([](TBAEdBottAnalForm& editor) {
      ASSERT_TRUE(editor.BAPageControl->RequestPage(1));
      GridData& g = editor.DelivChanCoverageSheet->Data();
      for (int r = g.FixedRows(); r < g.RowCount(); ++r) {
        bool first = true;
        for (int c = 1; c <= 4; ++c)
          if (g.CanEdit(r, c)) {
            EXPECT_TRUE(g.CommitEdit(r, c, first ? "100" : "0")) << r;
            first = false;
          }
      }
      ASSERT_TRUE(editor.BAPageControl->RequestPage(2));
      editor.OkBtn->click();
    });
    TModalWalk surprises(true);
    form.MenuAction(M::BAEdit)->trigger();
    EXPECT_TRUE(surprises.messages.empty()) << surprises.messages.front();
    EXPECT_TRUE(GetBAAnalysisCompleted(1));
  }
};

TEST_P(EveryDisplayTest, OfANewProjectionOpensWithoutAMessageInsideTheWindow) {
  QElapsedTimer clock;
  clock.start();
  // HALVORIN_DISPLAY_LANGUAGE (1..7) shows the pages in another language, to look at them there.
  if (const int language = qEnvironmentVariableIntValue("HALVORIN_DISPLAY_LANGUAGE"); language > 1)
    folders.Root().WriteFile("settings/HALVORIN.INI",
                             "[GB_SETTINGS]\r\nStartupScreen=0\r\nSampFilesDialogFlag=0\r\n"
                             "Language=" +
                                 std::to_string(language) + "\r\n");
  TMainForm form({"/D"});
  ASSERT_TRUE(form.StartedUp());
  form.show();
  PlaceWindow(form);
  ASSERT_EQ(form.frameGeometry(), kWindow);
  NewProjection(form);
  EnterPrevalence(form);
  ConfigureHealthSystem(form);
  CompleteBottleneckAnalysis(form);
  ASSERT_EQ(GetGBFinalProj(), 1);

  // The module's submenu is one of those walked here, and its items as the planner finds them.
  QMenu* display = form.Menu(M::Display);
  std::set<QMenu*> walked;
  for (const TModuleMenu& m : kMenus) walked.insert(form.Menu(m.Menu));
  for (QAction* a : display->actions())
    if (a->menu()) {
      EXPECT_TRUE(walked.count(a->menu())) << Plain(a->text()).toStdString();
    }
  QMenu* menu = form.Menu(GetParam().Menu);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(form.MenuAction(GetParam().Menu)->isEnabled());
  std::vector<TLeaf> leaves;
  std::vector<std::string> disabled;
  CollectLeaves(menu, {}, Plain(form.MenuAction(GetParam().Menu)->text()).toStdString(), leaves, disabled);
  EXPECT_EQ(leaves.empty(), !GetParam().HasDisplays);
  if (!GetParam().HasDisplays) {
    EXPECT_EQ(disabled.size(), 1u);
  }

  const QString shots = qEnvironmentVariable("HALVORIN_DISPLAY_SHOTS");
  plat::qt::DisplayPager* pager = form.Pager();
  const QString close = Plain(ToQString(GetStr(1431)));
  const QString tableView = Plain(ToQString(GetStr(1524)));
  std::set<QString> configure;
  for (int t : {320, 728, 1536}) configure.insert(Plain(ToQString(GetStr(t))));
  // The names are read in English, the words of the table of quantities.
  const bool english = qEnvironmentVariableIntValue("HALVORIN_DISPLAY_LANGUAGE") <= 1;
  const std::string module = GetParam().Name;
  const std::string moduleCaption = Plain(form.MenuAction(GetParam().Menu)->text()).toStdString();
  std::vector<std::string> failed, refused, unexplained, known;
  std::set<QString> pictures;
  std::map<std::string, int> dialogs;  // the windows answered, by class
  int pages = 0, modal = 0, zeroPages = 0, compared = 0, totals = 0;
  shelltest::TPaperPrint printed;  // the walk's printouts, counted
  // File > Print of the page as it is shown: on paper it says what the page says.
  const auto print = [&](QWidget& page, std::vector<std::string>& faults) {
    const shelltest::TPaperPrint paper = shelltest::PrintAsFilePrint(form, page);
    printed.Tables += paper.Tables;
    printed.Charts += paper.Charts;
    printed.Pictures += paper.Pictures;
    if (paper.Tables + paper.Charts + paper.Pictures != 1)
      faults.push_back("File > Print printed " + std::to_string(paper.Tables) + " tables, " +
                       std::to_string(paper.Charts) + " charts and " + std::to_string(paper.Pictures) +
                       " pictures");
    else if (paper.Pictures == 0)
      for (const std::string& f : shelltest::PrintFaults(paper, shelltest::PageNotes(page)))
        faults.push_back(f);
  };
  for (const TLeaf& leaf : leaves) {
    std::vector<std::string> faults;
    QAction* item = ItemAt(menu, leaf);
    if (!item || Plain(item->text()) != leaf.Caption) {
      failed.push_back(leaf.Name + ": the item is no longer in its menu");
      continue;
    }
    const int id = item->data().toInt();
    // The captions below the module's item.
    const std::string inMenu = leaf.Name.substr(std::min(leaf.Name.size(), moduleCaption.size() + 3));
    TModalWalk walk;
    item->trigger();
    Settle();
    for (const std::string& f : walk.faults) faults.push_back(f);
    for (const std::string& d : walk.dialogs) ++dialogs[d];
    // Information alone, with nothing opened, says why the display cannot show this projection.
    bool explained = !walk.messages.empty();
    for (const std::string& m : walk.messages) explained = explained && m.rfind("information ", 0) == 0;
    explained = explained && pager->count() == 0 && walk.modalShown.empty();
    if (explained)
      refused.push_back(leaf.Name + ": " + walk.messages.front());
    else
      faults.insert(faults.end(), walk.messages.begin(), walk.messages.end());

    if (form.frameGeometry() != kWindow) faults.push_back("the window is " + Str(form.frameGeometry()));
    QWidget* page = pager->count() == 1 ? pager->currentWidget() : nullptr;
    if (page && page->window() != &form) {
      faults.push_back("the page does not lie in the window");
    } else if (page) {
      ++pages;
      // What of the page lies on a screen of the window's size.
      const QRect screen(form.mapFromGlobal(kWindow.topLeft()), kWindow.size());
      const QRect shown = InWindow(*page, form).intersected(screen);
      if (InWindow(*page, form) != shown) faults.push_back("the page is cut: " + Str(InWindow(*page, form)));
      for (QWidget* w : page->findChildren<QWidget*>()) {
        auto* button = qobject_cast<QPushButton*>(w);
        if (!w->isVisible() || !(button || qobject_cast<plat::qt::ChartView*>(w))) continue;
        const QRect r = InWindow(*w, form);
        if (!shown.contains(r))
          faults.push_back(
              (button ? "the button \"" + Plain(button->text()).toStdString() + "\"" : "the chart") +
              " lies outside the window: " + Str(r));
      }
      // A page of nothing but zeros, or of no value at all, says why; an input its note names as not
      // entered is 0 in the data.
      const TShownValues values = ShownValues(*page);
      CheckNotEnteredNotes(values.Notes, faults);
      CheckNamesByTitle(values.Notes, faults);
      if (values.NonZero == 0) {
        ++zeroPages;
        if (!ExplainsZeros(values.Notes)) {
          std::string note;
          for (const std::string& n : values.Notes) note += (note.empty() ? "" : " / ") + n;
          unexplained.push_back(leaf.Name + ": " + (values.Numbers == 0 ? "no value" : "every value 0") +
                                (note.empty() ? ", no note" : ", note: \"" + note.substr(0, 200) + "\""));
        }
      }
      CheckValuesOnTheirAxis(*page, faults);
      print(*page, faults);
      auto* shownPage = dynamic_cast<GB_IDisplayPage*>(page);
      if (english)
        CheckNames(module, id, inMenu, shownPage ? shownPage->PageCaption().toStdString() : std::string(),
                   faults);
      std::vector<std::string> identities;
      for (const TPageIdentities& shows : kIdentities)
        if (shows.Module == module && shows.Id == id)
          for (auto* table : page->findChildren<plat::qt::GridView*>())
            if (table->isVisible()) {
              ++totals;
              for (TIdentity identity : shows.Identities) CheckIdentity(table->Data(), identity, identities);
            }
      if (kKnownIdentityFaults.count({module, id})) {
        if (identities.empty())
          faults.push_back("its totals equal their parts now: take it off the walk's known faults");
        for (const std::string& f : identities) known.push_back(leaf.Name + ": " + f);
      } else {
        faults.insert(faults.end(), identities.begin(), identities.end());
      }
    } else if (!walk.modalShown.empty()) {
      ++modal;
    } else if (!explained) {
      faults.push_back("no page opened (" + std::to_string(pager->count()) + " pages)");
    }
    const QString picture = PictureFile(module, leaf.Path, inMenu);
    if (!pictures.insert(picture).second) faults.push_back("its picture's file is another display's");
    if (!shots.isEmpty()) form.grab().save(QDir(shots).filePath(picture));
    // Where the display offers a chart and a table, Configure with the table chosen shows the values the
    // chart drew (unless the chart's title says how it differs).
    const std::vector<TDrawnValue> drawn = page ? DrawnValues(*page) : std::vector<TDrawnValue>();
    QPushButton* configureButton = nullptr;
    if (page)
      for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled() && configure.count(Plain(b->text()))) configureButton = b;
    if (!drawn.empty() && configureButton) {
      walk.Stop();
      TModalWalk asTable;
      asTable.choose = tableView;
      configureButton->click();
      Settle();
      for (const std::string& f : asTable.faults) faults.push_back("configured as a table: " + f);
      for (const std::string& m : asTable.messages) faults.push_back("configured as a table: " + m);
      // The display's configuration is remembered for the next display of the module: it goes back to
      // the chart it was.
      if (asTable.chosen && !asTable.before.isEmpty() && asTable.before != tableView) {
        ++compared;
        print(*page, faults);
        const std::vector<double> numbers = TableNumbers(*page);
        const double unit = TableUnit(*page);
        std::vector<const TDrawnValue*> missing;
        for (const TDrawnValue& v : drawn)
          if (!TableShows(numbers, v.Value / unit)) missing.push_back(&v);
        if (!missing.empty() && !kChartDiffersFromTable.count({module, id}))
          faults.push_back("its table does not show " + std::to_string(missing.size()) + " of the " +
                           std::to_string(drawn.size()) + " values its chart draws, first " +
                           Number(missing.front()->Value) + " (" + missing.front()->Where + ")");
        asTable.Stop();
        TModalWalk asBefore;
        asBefore.choose = asTable.before;
        configureButton->click();
        Settle();
        if (!asBefore.chosen || DrawnValues(*page).size() != drawn.size())
          faults.push_back("configured as \"" + asTable.before.toStdString() + "\" again, it shows no chart");
      }
    } else if (page && configureButton) {
      // A display that opens as a table prints its chart too, where it offers one, and is a table again.
      walk.Stop();
      TModalWalk asChart;
      asChart.leave = tableView;
      configureButton->click();
      Settle();
      for (const std::string& f : asChart.faults) faults.push_back("configured as a chart: " + f);
      for (const std::string& m : asChart.messages) faults.push_back("configured as a chart: " + m);
      if (asChart.chosen && !DrawnValues(*page).empty()) {
        print(*page, faults);
        asChart.Stop();
        TModalWalk asBefore;
        asBefore.choose = tableView;
        configureButton->click();
        Settle();
      }
    }
    // Closed as the planner closes it, with its Close button.
    if (page) {
      for (QPushButton* b : page->findChildren<QPushButton*>())
        if (b->isVisible() && Plain(b->text()) == close) {
          b->click();
          break;
        }
      Settle();
      if (pager->count() != 0) faults.push_back("its Close button did not close the page");
    }
    while (pager->count() > 0) pager->ClosePage(pager->widget(0));
    if (form.frameGeometry() != kWindow) PlaceWindow(form);
    Settle();
    if (!faults.empty()) {
      std::string line = leaf.Name + ":";
      for (const std::string& f : faults) line += "\n    " + f;
      failed.push_back(line);
    }
  }

  std::string list;
  for (const std::string& f : failed) list += "\n  " + f;
  EXPECT_TRUE(failed.empty()) << failed.size() << " of " << leaves.size() << " displays:" << list;
  std::string zeros;
  for (const std::string& z : unexplained) zeros += "\n  " + z;
  EXPECT_TRUE(unexplained.empty()) << unexplained.size()
                                   << " displays show only zeros without saying why:" << zeros;
  for (const std::string& k : known) std::cout << "known fault: " << k << "\n";
  std::cout << GetParam().Name << ": " << leaves.size() << " items, " << pages << " pages, " << modal
            << " modal displays, " << refused.size() << " explained as information, " << failed.size()
            << " failed, " << disabled.size() << " disabled, " << zeroPages << " of only zeros, " << compared
            << " charts compared with their table, " << totals << " tables' totals added up; printed "
            << printed.Tables << " tables, " << printed.Charts << " charts, " << printed.Pictures
            << " pictures of the window";
  for (const auto& [name, count] : dialogs) std::cout << "\n  answered: " << name << " x " << count;
  for (const std::string& r : refused) std::cout << "\n  information: " << r;
  for (const std::string& d : disabled) std::cout << "\n  disabled: " << d;
  std::cout << "\n  " << clock.elapsed() << " ms" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Modules, EveryDisplayTest, ::testing::ValuesIn(kMenus),
                         [](const ::testing::TestParamInfo<TModuleMenu>& info) { return info.param.Name; });

}  // namespace
