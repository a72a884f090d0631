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
// With HALVORIN_DISPLAY_SHOTS naming a folder, the window is saved there as a picture with each display
// open, to look at the pages as a planner sees them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <iostream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "grid/chart_data.h"
#include "grid/grid_data.h"
#include "grid/sheet_form.h"
#include "modules/aidsimpact/editors/zr_edit_form.h"
#include "modules/demography/editors/qm_ed_aids_form.h"
#include "modules/demography/editors/wzform.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/sheets/qm_ed_aids.h"
#include "modules/healthsystem/bottleneck/ba_data.h"
#include "modules/healthsystem/bottleneck/forms/ba_forms.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/editors/oq_forms.h"
#include "shell/core/menu_rules.h"
#include "shell/main_form.h"
#include "shell/prj_mng_form.h"
#include "shell/tests/display_test_support.h"
#include "shell/tests/modal_helpers.h"
#include "ui/chart_view.h"
#include "ui/grid_view.h"
#include "ui/list_box_form.h"
#include "ui/page_control.h"
#include "ui/pager.h"
#include "ui/qt_text.h"

namespace {

using M = TMenuId;
using plat::qt::ToQString;

const QRect kWindow(0, 0, 1600, 1000);

// A caption as read, without its accelerator marks.
QString Plain(QString s) {
  s.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return s;
}

std::string Str(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
         std::to_string(r.y());
}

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
      if (tries_[w] == 1) modalShown.push_back(name);
      w->close();
      return;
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

// Lets the posted layout requests, resizes and deletions (of closed pages) run.
void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }
}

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
const int kZeroReasons[] = {4977, 4978, 5090, 5094, 5095, 5096, 5146,
                            5147, 5183, 5184, 5201, 5202, 5203, 5204};

bool ExplainsZeros(const std::vector<std::string>& notes) {
  for (const std::string& note : notes)
    for (int t : kZeroReasons)
      if (note.find(GetStr(t)) != std::string::npos) return true;
  return false;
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

TShownValues ShownValues(QWidget& page) {
  TShownValues shown;
  auto count = [&](double v) {
    ++shown.Numbers;
    if (v != 0) ++shown.NonZero;
  };
  for (auto* chart : page.findChildren<plat::qt::ChartView*>()) {
    if (!chart->isVisible()) continue;
    const ChartData& d = chart->Control().Data;
    for (int s = 0; s < d.Subsets(); ++s)
      if (d.GraphsSubset(s))
        for (int p = 0; p < d.Points(); ++p) count(d.Value(s, p));
  }
  for (auto* table : page.findChildren<plat::qt::GridView*>()) {
    if (!table->isVisible()) continue;
    const GridData& g = table->Data();
    for (int r = g.FixedRows(); r < g.RowCount(); ++r)
      for (int c = g.FixedCols(); c < g.ColCount(); ++c) {
        double v = 0;
        if (!g.IsColHidden(c) && CellNumber(g.Cell(r, c), v)) count(v);
      }
  }
  if (auto* form = dynamic_cast<GB_ISheetForm*>(&page)) shown.Notes = form->SheetFormNotes();
  return shown;
}

// A leaf item of a Display submenu: the positions of the items leading to it and its caption path.
struct TLeaf {
  std::vector<int> Path;
  std::string Name;
  QString Caption;
};

// Opens a menu as the user does (its items may be made as it opens) and walks it: the enabled leaf items
// into `leaves`, the disabled ones into `disabled`.
void CollectLeaves(QMenu* menu, std::vector<int> path, const std::string& name, std::vector<TLeaf>& leaves,
                   std::vector<std::string>& disabled) {
  emit menu->aboutToShow();
  const QList<QAction*> actions = menu->actions();
  for (int i = 0; i < actions.size(); ++i) {
    QAction* a = actions[i];
    if (a->isSeparator()) continue;
    std::vector<int> p = path;
    p.push_back(i);
    const std::string n = name + " > " + Plain(a->text()).toStdString();
    if (a->menu())
      CollectLeaves(a->menu(), p, n, leaves, disabled);
    else if (!a->isEnabled())
      disabled.push_back(n);
    else
      leaves.push_back({p, n, Plain(a->text())});
  }
}

// The item at `path`, each menu on the way opened as the user does; null when it is no longer there.
QAction* ItemAt(QMenu* menu, const TLeaf& leaf) {
  QAction* a = nullptr;
  for (int i : leaf.Path) {
    if (!menu) return nullptr;
    emit menu->aboutToShow();
    const QList<QAction*> actions = menu->actions();
    if (i >= actions.size()) return nullptr;
    a = actions[i];
    menu = a->menu();
  }
  return a;
}

struct TModuleMenu {
  const char* Name;
  M Menu;
  bool HasDisplays = true;  // the health-system core has none: its submenu says so in an inactive item
};
void PrintTo(const TModuleMenu& m, std::ostream* os) {
  *os << m.Name;
}

const TModuleMenu kMenus[] = {
    {"Demography", M::QmDisplay},     {"FamilyPlanning", M::VKDisplay},
    {"AIDSImpact", M::ZRDisplay},     {"PopulationImpact", M::XWDisplay},
    {"PMTCT", M::MTDisplay},          {"SafeMotherhood", M::SMDisplay},
    {"HIVVaccine", M::HVDisplay},     {"Allocation", M::JYDisplay},
    {"ChildSurvival", M::CSDisplay},  {"HealthSystemCore", M::OQDisplay, false},
    {"FiscalSpace", M::FSDisplay},    {"BottleneckAnalysis", M::BADisplay},
    {"HumanResources", M::HRDisplay}, {"InterventionCosting", M::ICDisplay},
    {"Infrastructure", M::ISDisplay}, {"ProgramCosting", M::PCDisplay},
};

class EveryDisplayTest : public DisplayShellTest, public ::testing::WithParamInterface<TModuleMenu> {
protected:
  // File > New: the title, the projection file, 2020-2040, every module, Kenya from the country tables.
  void NewProjection(TMainForm& form) {
    const std::string pjn = dir.Str() + "Kenya.PJN";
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
  std::vector<std::string> failed, refused, unexplained;
  std::map<std::string, int> dialogs;  // the windows answered, by class
  int pages = 0, modal = 0, zeroPages = 0;
  for (const TLeaf& leaf : leaves) {
    std::vector<std::string> faults;
    QAction* item = ItemAt(menu, leaf);
    if (!item || Plain(item->text()) != leaf.Caption) {
      failed.push_back(leaf.Name + ": the item is no longer in its menu");
      continue;
    }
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
      // A page of nothing but zeros, or of no value at all, says why.
      const TShownValues values = ShownValues(*page);
      if (values.NonZero == 0) {
        ++zeroPages;
        if (!ExplainsZeros(values.Notes)) {
          std::string note;
          for (const std::string& n : values.Notes) note += (note.empty() ? "" : " / ") + n;
          unexplained.push_back(leaf.Name + ": " + (values.Numbers == 0 ? "no value" : "every value 0") +
                                (note.empty() ? ", no note" : ", note: \"" + note.substr(0, 200) + "\""));
        }
      }
    } else if (!walk.modalShown.empty()) {
      ++modal;
    } else if (!explained) {
      faults.push_back("no page opened (" + std::to_string(pager->count()) + " pages)");
    }
    if (!shots.isEmpty()) {
      std::string file = leaf.Name;
      for (char& c : file)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      form.grab().save(QDir(shots).filePath(QString::fromStdString(file + ".png")));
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
  std::cout << GetParam().Name << ": " << leaves.size() << " items, " << pages << " pages, " << modal
            << " modal displays, " << refused.size() << " explained as information, " << failed.size()
            << " failed, " << disabled.size() << " disabled, " << zeroPages << " of only zeros";
  for (const auto& [name, count] : dialogs) std::cout << "\n  answered: " << name << " x " << count;
  for (const std::string& r : refused) std::cout << "\n  information: " << r;
  for (const std::string& d : disabled) std::cout << "\n  disabled: " << d;
  std::cout << "\n  " << clock.elapsed() << " ms" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Modules, EveryDisplayTest, ::testing::ValuesIn(kMenus),
                         [](const ::testing::TestParamInfo<TModuleMenu>& info) { return info.param.Name; });

}  // namespace
