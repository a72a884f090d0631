// The choices a configuration dialog remembers follow the projection they belong to, in the real main window
// offscreen, the planner's way. A final year chosen as the last year offered comes back as the last year,
// whichever that is when a dialog opens again (the projection shortened, lengthened, saved, closed and
// opened again); any other year chosen comes back as that year while it is offered. A page's Configure
// dialog lists the projections open now.

#include "shell/tests/open_pages_support.h"

#include <QLabel>

namespace {

using namespace openpages;
using openpages::M;

// A configuration dialog that remembers a final year: the Display item that opens it.
struct TYearDialog {
  std::string what;
  M menu;
  int id;
};

// Every kind of configuration dialog that remembers a final year, of the modules built on the demography
// (family planning's is left to its own work) and of the health system.
const std::vector<TYearDialog> kProgrammeDialogs = {
    {"demography: total population", M::QmDisplay, 1},
    {"AIDS impact: orphans summary", M::ZRDisplay, 127},
    {"PMTCT: infant infections", M::MTDisplay, 19},
    {"HIV vaccine: prevalence", M::HVDisplay, 1},
    {"population impact: doctors needed", M::XWDisplay, 301},
    {"child survival: child mortality rate", M::CSDisplay, 14},
};
const std::vector<TYearDialog> kHealthSystemDialogs = {
    {"infrastructure: facilities", M::ISDisplay, 1},
    {"human resources: staff", M::HRDisplay, 12},
    {"intervention costing: cases covered", M::ICDisplay, 1},
    {"program costing", M::PCDisplay, 1},
    {"fiscal space: GDP", M::FSDisplay, 1},
};

QString Plain(QString s) {
  s.remove(QRegularExpression(QStringLiteral("&(?!&)")));
  return s.trimmed();
}

// The visible list of window `w` labelled with one of the texts `texts`; null when there is none.
QComboBox* Labelled(QWidget& w, std::initializer_list<int> texts) {
  for (QLabel* label : w.findChildren<QLabel*>()) {
    auto* box = qobject_cast<QComboBox*>(label->buddy());
    if (!box || !label->isVisibleTo(&w) || !box->isVisibleTo(&w)) continue;
    for (int t : texts)
      if (Plain(label->text()) == Plain(plat::qt::ToQString(GetStr(t)))) return box;
  }
  return nullptr;
}

// The final-year list, however the dialog names it ("Last year", "Final year").
QComboBox* FinalYearList(QWidget& w) {
  return Labelled(w, {1531, 157, 1493});
}

std::vector<std::string> Items(const QComboBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.count(); ++i) items.push_back(Plain(box.itemText(i)).toStdString());
  return items;
}

// What the dialog showed: the final year selected and the last year it offers.
struct TOffer {
  bool shown = false;
  int year = 0;
  int last = 0;
};

// A page's Configure button (its caption text 1536, the demography's 320).
QPushButton* ConfigureButton(QWidget& page) {
  QPushButton* button = ButtonOf(page, 1536);
  if (!button) button = ButtonOf(page, 320);
  EXPECT_NE(button, nullptr) << page.metaObject()->className() << " has no Configure button";
  return button;
}

class RememberedChoicesTest : public OpenPagesFollowTest {
protected:
  // Dialog `d` opened from its Display item: what its final-year list shows; then `choose` (0: nothing) is
  // chosen in it and OK pressed (`ok`), else Cancel. A page it opened is closed again.
  static TOffer Offer(TMainForm& form, const TYearDialog& d, int choose, bool ok) {
    QAction* item = FindItem(form.Menu(d.menu), d.id);
    EXPECT_NE(item, nullptr);
    if (!item) return {};
    auto offer = std::make_shared<TOffer>();
    WhenModalOf<QDialog>([offer, choose, ok](QDialog& dialog) {
      offer->shown = true;
      QComboBox* years = FinalYearList(dialog);
      EXPECT_NE(years, nullptr) << dialog.metaObject()->className() << " shows no final year";
      if (years) {
        offer->year = Plain(years->currentText()).toInt();
        offer->last = Plain(years->itemText(years->count() - 1)).toInt();
        if (choose != 0) {
          const auto items = Items(*years);
          const auto it = std::find(items.begin(), items.end(), std::to_string(choose));
          EXPECT_NE(it, items.end()) << choose << " is not offered";
          if (it != items.end()) years->setCurrentIndex(static_cast<int>(it - items.begin()));
        }
      }
      if (QPushButton* b = ButtonOf(dialog, ok && years ? 1426 : 1427))
        b->click();
      else
        dialog.reject();
    });
    const int pages = form.Pager()->count();
    item->trigger();
    Idle();
    if (form.Pager()->count() > pages) {
      form.Pager()->ClosePage(form.Pager()->currentWidget());
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return *offer;
  }

  // Every dialog of `dialogs` opened once more: each offers the years up to `final` and shows `year`;
  // `choose` is chosen (0: nothing) and OK or Cancel pressed.
  static void ExpectShown(TMainForm& form, const std::vector<TYearDialog>& dialogs, const std::string& when,
                          int final, int year, int choose, bool ok) {
    for (const TYearDialog& d : dialogs) {
      SCOPED_TRACE(when + ": " + d.what);
      const TOffer offer = Offer(form, d, choose, ok);
      ASSERT_TRUE(offer.shown) << "no dialog";
      EXPECT_EQ(offer.last, final);
      EXPECT_EQ(offer.year, year);
    }
  }

  // The dialogs opened on projection `pjn` (2020 to 2040) while the final year they offer is moved by
  // `setFinal` (to 2030 and back to 2040), the projection saved, closed and opened again, and moved once
  // more.
  void Walk(const std::string& pjn, const std::vector<TYearDialog>& dialogs,
            const std::function<void(TMainForm&, GB_TScriptedPresenter&, int)>& setFinal) {
    const std::unique_ptr<TOpenWindow> window = OpenWindow(pjn);
    TMainForm& form = window->form;
    const auto moveFinal = [&](int final) { setFinal(form, window->presenter, final); };
    moveFinal(2030);
    // The last year offered is chosen: it is remembered as the last.
    ExpectShown(form, dialogs, "shortened", 2030, 2030, 0, true);
    moveFinal(2040);
    ExpectShown(form, dialogs, "lengthened again", 2040, 2040, 0, false);
    form.MenuAction(M::SavePrj)->trigger();
    Idle();
    form.MenuAction(M::ClosePrj)->trigger();
    Idle();
    ASSERT_EQ(GetGBFinalProj(), 0);
    form.Commands().OpenProjection(pjn);
    Idle();
    // Another year is chosen: it is remembered as that year.
    ExpectShown(form, dialogs, "saved, closed and opened again", 2040, 2040, 2035, true);
    moveFinal(2030);
    ExpectShown(form, dialogs, "shortened past the year chosen", 2030, 2030, 0, false);
    moveFinal(2040);
    ExpectShown(form, dialogs, "lengthened to the year chosen again", 2040, 2035, 0, false);
    EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
    form.MenuAction(M::CloseAll1)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The health-system modules of a model country entered, 2020 to 2040.
  std::string HealthSystemModules(const std::string& base) {
    return MakeCalculatedProjection(base, 2001,
                                    {GB_ModInterventionList, GB_ModHealthSystemCore, GB_ModChildSurvival,
                                     GB_ModInterventionCosting, GB_ModBottleneck, GB_ModHumanResources,
                                     GB_ModInfrastructure, GB_ModProgramCosting, GB_ModFiscalSpace},
                                    2020, 2040, [] { HealthSystemEntered(); });
  }
};

// The years of the projection: Edit > Projection.
TEST_F(RememberedChoicesTest, AProgrammeDialogTakesTheLastYearAsTheLastAndAnyOtherAsAYear) {
  Walk(Programmes("Remembered"), kProgrammeDialogs,
       [](TMainForm& form, GB_TScriptedPresenter&, int final) { SetFinalYear(form, final); });
}

// The years of the health system's analysis: the final years of the costing and of the health system
// (Edit > Health System Core), moved within the projection's years.
TEST_F(RememberedChoicesTest, AHealthSystemDialogTakesTheLastYearAsTheLastAndAnyOtherAsAYear) {
  Walk(HealthSystemModules("Remembered"), kHealthSystemDialogs,
       [](TMainForm& form, GB_TScriptedPresenter&, int final) {
         // The costing ends no later than the health system: the earlier end moves first.
         if (final < GetOQFinalYrCosting(1))
           SetCoreYear(form, {&TOQEdCnForm::FinalYrCostingComboBox, &TOQEdCnForm::FinalYrHealthSysComboBox},
                       final);
         else
           SetCoreYear(form, {&TOQEdCnForm::FinalYrHealthSysComboBox, &TOQEdCnForm::FinalYrCostingComboBox},
                       final);
         ASSERT_EQ(GetOQFinalYrCosting(1), final);
         ASSERT_EQ(GetOQFinalYrHealthSys(1), final);
       });
}

// The programmes' pages opened on the shortened projection with its last year, the projection lengthened
// again: each page's Configure offers the years the projection has now and shows its last year.
TEST_F(RememberedChoicesTest, APagesConfigureOffersTheYearsOfTheProjectionNow) {
  const std::unique_ptr<TOpenWindow> window = OpenWindow(Programmes("Configured"));
  TMainForm& form = window->form;
  SetFinalYear(form, 2030);
  std::vector<QPointer<QWidget>> open;
  for (const TYearDialog& d : kProgrammeDialogs) {
    open.emplace_back(Open(form, d.menu, d.id, nullptr));
    ASSERT_FALSE(open.back().isNull()) << d.what;
  }
  SetFinalYear(form, 2040);
  for (const QPointer<QWidget>& page : open) {
    ASSERT_FALSE(page.isNull());
    SCOPED_TRACE(page->metaObject()->className());
    TOffer offer;
    WhenModalOf<QDialog>([&offer](QDialog& dialog) {
      offer.shown = true;
      if (QComboBox* years = FinalYearList(dialog)) {
        offer.year = Plain(years->currentText()).toInt();
        offer.last = Plain(years->itemText(years->count() - 1)).toInt();
      }
      ButtonOf(dialog, 1427)->click();
    });
    ConfigureButton(*page)->click();
    Idle();
    EXPECT_TRUE(offer.shown);
    EXPECT_EQ(offer.last, 2040);
    EXPECT_EQ(offer.year, 2040);
  }
  EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Pages whose Configure dialog has a list of projections, each opened while one projection is open; a second
// projection opened, then the first closed: each time the page's Configure lists the projections open now.
TEST_F(RememberedChoicesTest, APagesConfigureListsTheProjectionsOpenNow) {
  const std::vector<TPage> pages = {
      {M::ISDisplay, 1, nullptr},
      {M::HRDisplay, 12, nullptr},
      {M::ICDisplay, 1, nullptr},
      {M::PCDisplay, 1, nullptr},
      {M::FSDisplay, 1, nullptr},
      {M::CSDisplay, 3,
       [](QDialog& d) {
         const QString pie = Plain(plat::qt::ToQString(GetStr(1614)));
         for (QRadioButton* r : d.findChildren<QRadioButton*>())
           if (r->isVisibleTo(&d) && Plain(r->text()) == pie) r->click();
       }},
  };
  const std::string a = HealthSystemModules("ListedA"), b = HealthSystemModules("ListedB");
  const std::unique_ptr<TOpenWindow> window = OpenWindow(a);
  TMainForm& form = window->form;
  std::vector<QPointer<QWidget>> open;
  for (const TPage& p : pages) {
    open.emplace_back(Open(form, p.menu, p.id, p.configure));
    ASSERT_FALSE(open.back().isNull()) << p.id;
  }
  // The page's Configure: its list of projections is what `check` reads; then `choose` (empty: nothing) is
  // chosen and OK pressed, else Cancel.
  const auto configure = [](QWidget& page, std::vector<std::string>& listed, const std::string& choose) {
    WhenModalOf<QDialog>([&listed, choose](QDialog& dialog) {
      QComboBox* projections = Labelled(dialog, {338});
      EXPECT_NE(projections, nullptr) << dialog.metaObject()->className() << " shows no projection list";
      if (projections) listed = Items(*projections);
      if (projections && !choose.empty())
        projections->setCurrentIndex(projections->findText(QString::fromStdString(choose)));
      ButtonOf(dialog, projections && !choose.empty() ? 1426 : 1427)->click();
    });
    ConfigureButton(page)->click();
    Idle();
  };

  form.Commands().OpenProjection(b);
  Idle();
  ASSERT_EQ(GetGBFinalProj(), 2);
  const std::string titleA = GetGBPrjName(1), titleB = GetGBPrjName(2);
  for (const QPointer<QWidget>& page : open) {
    SCOPED_TRACE(std::string(page->metaObject()->className()) + " after a second projection was opened");
    std::vector<std::string> listed;
    configure(*page, listed, titleB);  // the page shows the second from now on
    EXPECT_EQ(listed, (std::vector<std::string>{titleA, titleB}));
  }
  window->presenter.QueueProjectionChoice(1);
  form.MenuAction(M::ClosePrj)->trigger();
  Idle();
  ASSERT_EQ(GetGBFinalProj(), 1);
  for (const QPointer<QWidget>& page : open) {
    ASSERT_FALSE(page.isNull());
    SCOPED_TRACE(std::string(page->metaObject()->className()) + " after the first projection was closed");
    std::vector<std::string> listed;
    configure(*page, listed, "");
    EXPECT_EQ(listed, std::vector<std::string>{titleB});
  }
  EXPECT_TRUE(window->presenter.Satisfied()) << window->presenter.Report();
  form.MenuAction(M::CloseAll1)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
