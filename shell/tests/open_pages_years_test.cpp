// Open pages keep to their projection's years, in the real main window offscreen, the planner's way. Pages of
// every display page class of every module are open, as a chart and as a table where the display offers
// both; the projection's final year is shortened through Edit > Projection and OK, and (for the
// health-system pages) the core's first costing year moved later through Edit > Health System Core. Nothing
// else is clicked: once the window is idle, every open page shows no year its projection (or the core's
// costing) no longer has, and shows what the same display opened afterwards shows.
//
// The table of pages is checked against the code: every class of a module's displays that is a display page
// has a row, so that a new kind of page cannot be left out.
//
// With HALVORIN_DISPLAY_SHOTS naming a folder, the window is saved there as a picture with each page shown,
// before and after each change.

#include "shell/tests/open_pages_support.h"

#include <QDir>
#include <QRegularExpression>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "shell/tests/language_switch.h"
#include "shell/title_name_form.h"

namespace {

using namespace openpages;
using openpages::M;

// Chart types as the configurations name them.
constexpr int kLine = 1518, kBar = 1519, kTable = 1524, kArea = 1957, kPie = 1614, kGraph3D = 1821;

// A page as the planner opens it: the class it is, the item of its Display submenu, and the chart type its
// configuration is given (0: as it comes).
struct TYearsPage {
  std::string pageClass;
  M menu;
  int id;
  int view;
};

QString Plain(QString s) {
  s.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return s;
}

// The configuration answered with the chart type captioned by text `view`.
std::function<void(QDialog&)> Viewed(int view) {
  if (view == 0) return nullptr;
  return [view](QDialog& d) {
    const QString caption = Plain(plat::qt::ToQString(GetStr(view)));
    for (QRadioButton* r : d.findChildren<QRadioButton*>())
      if (r->isVisibleTo(&d) && r->isEnabled() && Plain(r->text()) == caption) {
        if (!r->isChecked()) r->click();
        return;
      }
    ADD_FAILURE() << d.metaObject()->className() << " offers no \"" << caption.toStdString() << "\"";
  };
}

// The calendar years a page names: in the headings of its visible tables (fixed rows and columns) and the
// point labels of its visible charts.
std::set<int> YearsShown(QWidget* page) {
  std::set<int> years;
  static const QRegularExpression year(QStringLiteral("\\b(19|20)\\d\\d\\b"));
  const auto take = [&](const std::string& text) {
    auto it = year.globalMatch(QString::fromStdString(text));
    while (it.hasNext()) years.insert(it.next().captured(0).toInt());
  };
  for (auto* grid : page->findChildren<plat::qt::GridView*>()) {
    if (!grid->isVisibleTo(page)) continue;
    const GridData& g = grid->Data();
    const int rows = std::max(g.FixedRows(), 1), cols = std::max(g.FixedCols(), 1);
    for (int r = 0; r < g.RowCount(); ++r)
      for (int c = 0; c < g.ColCount(); ++c)
        if (r < rows || c < cols) take(g.Cell(r, c));
  }
  for (auto* chart : page->findChildren<plat::qt::ChartView*>()) {
    if (!chart->isVisibleTo(page)) continue;
    const ChartData& d = chart->Control().Data;
    for (int p = 0; p < d.Points(); ++p) take(d.PointLabel(p));
  }
  return years;
}

std::string Listed(const std::set<int>& years) {
  std::string s;
  for (int y : years) s += (s.empty() ? "" : " ") + std::to_string(y);
  return s;
}

// Every class of the modules' display folders that is a display page, read from the code.
std::set<std::string> DisplayPageClasses() {
  namespace fs = std::filesystem;
  std::set<std::string> classes;
  const std::regex page(R"(class\s+(\w+)\s*:\s*public\s+[^{;]*\b(ChartTablePage|GB_IDisplayPage)\b)");
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(HALVORIN_SOURCE_DIR) / "modules")) {
    if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
    if (entry.path().string().find("/tests/") != std::string::npos) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    for (auto it = std::sregex_iterator(s.begin(), s.end(), page); it != std::sregex_iterator(); ++it)
      classes.insert((*it)[1]);
  }
  return classes;
}

class OpenPagesYearsTest : public OpenPagesFollowTest {
protected:
  struct TOpen {
    TYearsPage page;
    QPointer<QWidget> widget;
    std::set<int> before;
  };

  // Every page of `pages` opened in the window, each checked to be of its class.
  static std::vector<TOpen> OpenAll(TMainForm& form, const std::vector<TYearsPage>& pages) {
    std::vector<TOpen> open;
    for (const TYearsPage& p : pages) {
      SCOPED_TRACE(p.pageClass + " " + std::to_string(p.id));
      QPointer<QWidget> w = Open(form, p.menu, p.id, Viewed(p.view));
      EXPECT_FALSE(w.isNull()) << "no page opened";
      if (w.isNull()) continue;
      EXPECT_EQ(w->metaObject()->className(), p.pageClass);
      open.push_back({p, w, YearsShown(w)});
    }
    return open;
  }

  // The window with each page shown in turn, saved as "<class>-<id>-<view>-<when>.png" when pictures are
  // asked for.
  static void Pictures(TMainForm& form, const std::vector<TOpen>& open, const std::string& when) {
    const QString shots = qEnvironmentVariable("HALVORIN_DISPLAY_SHOTS");
    if (shots.isEmpty()) return;
    for (const TOpen& o : open) {
      if (o.widget.isNull()) continue;
      form.Pager()->setCurrentWidget(o.widget);
      QCoreApplication::processEvents();
      const std::string name = o.page.pageClass + "-" + std::to_string(o.page.id) + "-" +
                               std::to_string(o.page.view) + "-" + when + ".png";
      form.grab().save(QDir(shots).filePath(QString::fromStdString(name)));
    }
  }

  // After the change, once the window is idle: every open page names no year outside [lowest, highest] (and
  // one that went beyond `highest` now goes up to it), says nothing of being out of date, and shows what the
  // same display opened now shows.
  static void ExpectFitted(TMainForm& form, const std::vector<TOpen>& open, int lowest, int highest,
                           const std::string& change) {
    for (const TOpen& o : open) {
      SCOPED_TRACE(change + ": " + o.page.pageClass + " " + std::to_string(o.page.id) + " as " +
                   (o.page.view ? GetStr(o.page.view) : std::string("it comes")));
      ASSERT_FALSE(o.widget.isNull());
      EXPECT_FALSE(plat::qt::IsDisplayPageOutOfDate(o.widget))
          << plat::qt::DisplayPageOutOfDate(o.widget).toStdString();
      const std::set<int> years = YearsShown(o.widget);
      if (!years.empty()) {
        EXPECT_GE(*years.begin(), lowest) << Listed(years);
        EXPECT_LE(*years.rbegin(), highest) << Listed(years);
        if (!o.before.empty() && *o.before.rbegin() > highest) {
          EXPECT_EQ(*years.rbegin(), highest) << Listed(years);
        }
      }
      QPointer<QWidget> now = Open(form, o.page.menu, o.page.id, Viewed(o.page.view));
      ASSERT_FALSE(now.isNull());
      EXPECT_EQ(YearsShown(o.widget), YearsShown(now));
      EXPECT_EQ(Shown(o.widget), Shown(now));
      form.Pager()->ClosePage(now);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  }

  // File > Save As, projection 1 under a new file name and title.
  void SaveAs(TMainForm& form, GB_TScriptedPresenter& presenter, const std::string& title) {
    presenter.QueueSave(dir.Str() + "Renamed.PJN");
    shelltest::WhenShown<TGBTitleNameForm>([title](TGBTitleNameForm& f) {
      f.TitleNameEd->setText(plat::qt::ToQString(title));
      f.Okbtn->click();
    });
    form.MenuAction(M::SavePrjAs)->trigger();
    Idle();
  }
};

// The pages of the modules built on the demography, one projection of a country with an epidemic (made by
// OpenPagesFollowTest::Programmes).
const std::vector<TYearsPage> kProgrammePages = {
    {"TQmDispForm", M::QmDisplay, 1, kLine},     // total population
    {"TQmDispForm", M::QmDisplay, 1, kTable},    //
    {"TQmDispForm", M::QmDisplay, 20, 0},        // by age group
    {"TVkDispform", M::VKDisplay, 206, kLine},   // users
    {"TVkDispform", M::VKDisplay, 206, kTable},  //
    {"TZrDispFm", M::ZRDisplay, 143, kLine},     // first-line ART drugs
    {"TZrDispFm", M::ZRDisplay, 143, kTable},    //
    {"TZrDispFm", M::ZRDisplay, 113, 0},         // health impacts summary
    {"TZrDispFm", M::ZRDisplay, 126, 0},         // orphans by age
    {"TZrDispFm", M::ZRDisplay, 127, 0},         // orphans summary
    {"TZrDispFm", M::ZRDisplay, 155, 0},         // costs of care summary
    {"TMtDispFm", M::MTDisplay, 19, kLine},      // infant infections
    {"TMtDispFm", M::MTDisplay, 19, kTable},     //
    {"TMtDispPiFm", M::MTDisplay, 27, 0},        // the cost pie
    {"TCSDispFm", M::CSDisplay, 14, kLine},      // child mortality rate
    {"TCSDispFm", M::CSDisplay, 14, kTable},     //
    {"TCSDispFm", M::CSDisplay, 3, kPie},        // deaths prevented by cause
    {"TCSDispFm", M::CSDisplay, 3, kGraph3D},    //
    {"THVDispFm", M::HVDisplay, 13, 0},          // calculated and observed prevalence (a chart)
    {"THVDispFm", M::HVDisplay, 1, kLine},       //
    {"THVDispFm", M::HVDisplay, 1, kTable},      //
    {"THVDispFm", M::HVDisplay, 28, 0},          // summary
    {"TXWDispFm", M::XWDisplay, 301, kLine},     // doctors needed
    {"TXWDispFm", M::XWDisplay, 301, kTable},    //
};

// The pages of the health-system modules.
const std::vector<TYearsPage> kHealthSystemPages = {
    {"TICDispForm", M::ICDisplay, 1, kBar},    // cases covered
    {"TICDispForm", M::ICDisplay, 1, kTable},  //
    {"TICDispForm", M::ICDisplay, 3, kTable},  // drug and supply costs
    {"TICDispForm", M::ICDisplay, 5, 0},       // drugs and supplies
    {"TICDispForm", M::ICDisplay, 6, 0},       // staff time
    {"TISDispForm", M::ISDisplay, 1, 0},       // facilities
    {"TISDispForm", M::ISDisplay, 4, 0},       // construction costs
    {"THRDispFm", M::HRDisplay, 1, 0},         // staff
    {"THRDispFm", M::HRDisplay, 12, kLine},    //
    {"THRDispFm", M::HRDisplay, 12, kTable},   //
    {"THRDispFm", M::HRDisplay, 13, 0},        // in-service training
    {"TPCDispForm", M::PCDisplay, 1, 0},       // program costs
    {"TFSDispFm", M::FSDisplay, 1, kLine},     // GDP
    {"TFSDispFm", M::FSDisplay, 1, kTable},    //
    {"TFSDispFm", M::FSDisplay, 3, kArea},     //
    {"TBADispFm", M::BADisplay, 2, kGraph3D},  // a channel
    {"TBADispFm", M::BADisplay, 2, kTable},    //
    {"TBADispFm", M::BADisplay, 13, 0},        // total frontiers
};

TEST_F(OpenPagesYearsTest, TheTablesHoldEveryDisplayPageClass) {
  std::set<std::string> listed;
  for (const auto* pages : {&kProgrammePages, &kHealthSystemPages})
    for (const TYearsPage& p : *pages) listed.insert(p.pageClass);
  const std::set<std::string> classes = DisplayPageClasses();
  EXPECT_GE(classes.size(), 14u);
  for (const std::string& c : classes) EXPECT_TRUE(listed.count(c)) << c << " has no row";
  for (const std::string& c : listed) EXPECT_TRUE(classes.count(c)) << c << " is no display page class";
}

TEST_F(OpenPagesYearsTest, PagesOfTheProgrammesKeepToTheShortenedProjection) {
  const std::unique_ptr<TOpenWindow> window = OpenWindow(Programmes("Programmes"));
  TMainForm& form = window->form;
  const std::vector<TOpen> open = OpenAll(form, kProgrammePages);
  ASSERT_EQ(open.size(), kProgrammePages.size());
  // What the pages showed before reaches 2040 where they name years.
  int reaching = 0;
  for (const TOpen& o : open) reaching += !o.before.empty() && *o.before.rbegin() == 2040;
  EXPECT_GT(reaching, 10);

  Pictures(form, open, "before");
  SetFinalYear(form, 2030);
  ASSERT_EQ(GetGBFinalYear(), 2030);
  Pictures(form, open, "shortened");
  ExpectFitted(form, open, 2020, 2030, "the final year 2040 to 2030");
  EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(OpenPagesYearsTest, PagesOfTheHealthSystemKeepToTheProjectionAndTheCoreCostingYears) {
  const std::string pjn = MakeCalculatedProjection(
      "Health", 2001,
      {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModChildSurvival, GB_ModInterventionCosting,
       GB_ModBottleneck, GB_ModHumanResources, GB_ModInfrastructure, GB_ModProgramCosting, GB_ModFiscalSpace},
      2020, 2040, [] {
        HealthSystemEntered();
        SetOQFirstYrOXAIndex(1, 7);  // costing from 2026
      });
  const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
  TMainForm& form = window->form;
  const std::vector<TOpen> open = OpenAll(form, kHealthSystemPages);
  ASSERT_EQ(open.size(), kHealthSystemPages.size());

  Pictures(form, open, "before");
  SetFinalYear(form, 2030);
  ASSERT_EQ(GetGBFinalYear(), 2030);
  Pictures(form, open, "shortened");
  ExpectFitted(form, open, 2020, 2030, "the final year 2040 to 2030");

  SetCoreYear(form, {&TOQEdCnForm::FirstYrOXAComboBox}, 2028);
  ASSERT_EQ(GetOQFirstYrOXA(1), 2028);
  Pictures(form, open, "moved");
  ExpectFitted(form, open, 2028, 2030, "the first costing year 2026 to 2028");
  EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The same pages, the projection shortened and, with no page opened meanwhile, lengthened again: each page
// shows the years it was opened with once more (the pie the year it showed), as a page opened now does; and
// so they stay after a Save As under a new title and after a switch of language.
TEST_F(OpenPagesYearsTest, PagesOfTheProgrammesTakeTheirYearsBackWhenTheProjectionIsLengthenedAgain) {
  const std::unique_ptr<TOpenWindow> window = OpenWindow(Programmes("Programmes"));
  TMainForm& form = window->form;
  const std::vector<TOpen> open = OpenAll(form, kProgrammePages);
  ASSERT_EQ(open.size(), kProgrammePages.size());
  SetFinalYear(form, 2030);
  SetFinalYear(form, 2040);
  ASSERT_EQ(GetGBFinalYear(), 2040);
  for (const TOpen& o : open) {
    ASSERT_FALSE(o.widget.isNull());
    EXPECT_EQ(YearsShown(o.widget), o.before) << o.page.pageClass << " " << o.page.id;
  }
  ExpectFitted(form, open, 2020, 2040, "the final year 2040 to 2030 and back");

  SaveAs(form, window->presenter, "Programmes again");
  ASSERT_EQ(GetGBPrjName(1), "Programmes again");
  ExpectFitted(form, open, 2020, 2040, "saved as another");
  shelltest::ChooseLanguage(form, 2);
  Idle();
  ExpectFitted(form, open, 2020, 2040, "in French");
  shelltest::ChooseLanguage(form, 1);
  EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Two projections open, the pages set up while both are, the first closed: the second, alone now, can be
// shortened, and every page still showing it keeps to its new years (a page of the first alone says that
// its projection has been closed).
TEST_F(OpenPagesYearsTest, PagesOfTheSecondProjectionKeepToItsYearsOnceTheFirstIsClosedAndItIsShortened) {
  const std::string a = Programmes("ProgrammesA"), b = Programmes("ProgrammesB");
  const std::unique_ptr<TOpenWindow> window = OpenWindow(a);
  TMainForm& form = window->form;
  form.Commands().OpenProjection(b);
  ASSERT_EQ(GetGBFinalProj(), 2);
  window->presenter.QueueProjectionChoice(2);  // the prevalence the HIV vaccine compares, of one projection
  const std::vector<TOpen> open = OpenAll(form, kProgrammePages);
  window->presenter.QueueProjectionChoice(1);
  form.MenuAction(M::ClosePrj)->trigger();
  Idle();
  ASSERT_EQ(GetGBFinalProj(), 1);
  ASSERT_EQ(GetGBPrjName(1), "ProgrammesB title");
  std::vector<TOpen> showing;
  for (const TOpen& o : open)
    if (!o.widget.isNull() && !plat::qt::IsDisplayPageOutOfDate(o.widget)) showing.push_back(o);
  EXPECT_GE(showing.size(), 18u);
  SetFinalYear(form, 2030);
  ASSERT_EQ(GetGBFinalYear(), 2030);
  ExpectFitted(form, showing, 2020, 2030, "the second alone, its final year 2040 to 2030");
  EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
