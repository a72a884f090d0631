#pragma once
// The main window's docking pager: display pages as tabs with a close button each, in the order they
// were opened (tabs cannot be reordered). A page can float as its own window and dock back. Closing a tab
// or a floating page's window deletes the page. The settings object holds it as the display pager
// (SetGBDSMainPager), through which display menus find it to add their pages.
//
// Every page comes here, so here the pages follow the user's changes and the calculations (GB_ICalcListener,
// heard once a calculation has ended, never inside one):
// - A change the user accepted (an editor's OK, a form's Calculate, a quick entry closed with its
//   transfer, an import) of a projection that pages show: as soon as the event loop runs, every module
//   whose pages show it calculates as its displays do (RunGBDisplayCalc), each module once however many
//   pages it has, inside one calculation, so that each page is drawn once. With the "Reproject" option the
//   user is asked once; a No leaves those pages saying they are out of date until what they show is
//   current again (calculated later, e.g. for another page).
//   After a failure no further module calculates (it would fail again and say so again): the pages that
//   show a projection whose calculation failed say they are out of date, with the failure's message; the
//   others say that they were not calculated again because another projection failed.
// - New results: every page, docked or floating, that shows a projection with new results of its module
//   or of a module it reads (its dependencies and the demography) draws itself again
//   (GB_IDisplayPage::DrawAgain), and no longer says it is out of date. A page whose module failed to
//   calculate a projection it shows, or whose drawing again failed, says so above its display until it is
//   drawn again; drawn again while a failure of a projection it shows stands (its module has not
//   calculated it since), it still says so. A failure belongs to the projection that failed: a page that
//   shows only others says nothing of it. A page of every open projection shows those that were open when
//   it was drawn (NoteDisplayPageDrawn); drawn again, it shows every projection open then.
// - A projection closed: a page forgets it and draws itself again with the projections it still shows
//   (GB_IDisplayPage::ForgetProjection); a page left with none says so and is left as it is, until the
//   planner draws it again on projections open now (its Configure, or its own projection box, which then
//   lists the projections open now with none chosen; see ConnectProjectionBox): then it no longer says so,
//   is printed, and follows them. A page of earlier projections alone forgets it too (the projections it
//   offers to choose) but keeps its numbers: it is not drawn again. A page that said a projection it showed
//   failed says so no more once that projection has been closed.
// - With more than one projection open, a page that shows a projection whose calculation failed names it.
// - A change of language: every page shows itself again in the new language, and what a page says above
//   its display is said again in it. A page left without its projection cannot be drawn again: it keeps
//   what it shows and says again, in the new language, that its projection closed.
// - A projection saved under a new name and title: every page that shows it is drawn again with them.
//
// The pager never makes a page wider than the screen: a page's own minimum width does not widen the pager,
// and so the main window; the page is laid out in the room the pager has.

#include <QPointer>
#include <QTabWidget>
#include <string>
#include <vector>

#include "framework/calc_news.h"
#include "framework/presenters.h"
#include "ui/display_page.h"
#include "ui/text_retranslate.h"

namespace plat::qt {

class DisplayPager : public QTabWidget,
                     public GB_IDisplayPager,
                     public GB_IDisplayPageHost,
                     public GB_ICalcListener {
  Q_OBJECT
public:
  explicit DisplayPager(QWidget* parent = nullptr);
  // Floating pages are windows owned by the pager's window; they go with the pager.
  ~DisplayPager() override;

  void AddPage(QWidget* page) override;
  void FloatPage(QWidget* page) override;
  void DockPage(QWidget* page) override;
  void ClosePage(QWidget* page) override;
  bool IsFloating(const QWidget* page) const override;

  // The page in the active tab and its display; null without pages.
  QWidget* ActivePage() const { return currentWidget(); }
  GB_IDisplayPage* ActiveDisplay() const;
  // Pages that float now, in the order they were floated.
  std::vector<QWidget*> FloatingPages() const;
  // Height of the tab row (0 without pages).
  int TabHeight() const;
  // After a change of language: every page, docked or floating, shows itself in the new language (but a
  // page left without its projection, which keeps what it shows), and the tabs take their pages' new
  // captions. The dialogs a page keeps (its configuration dialog) take the new
  // language's texts for those of the old one, `before`, when it is given.
  void LanguageChanged(const TextsBefore* before = nullptr);

  // GB_ICalcListener: pages draw themselves again, or say they are out of date; changed inputs have their
  // pages calculated (Refresh, once the event loop runs).
  void Calculated(const GB_TCalcNews& news) override;
  void ProjectionClosed(int p) override;
  // Projection p has a new title and file name (Save As): every page that shows it is drawn again with them,
  // from the results it shows; what it said of them still holds.
  void ProjectionRenamed(int p);
  // Calculates the modules of the pages that show a projection whose inputs changed (see above). Runs by
  // itself once the event loop runs; nothing while a calculation runs (it comes again at its end).
  void Refresh();

  QSize minimumSizeHint() const override;

private:
  static QString CaptionOf(QWidget* page);
  // The page's tab, or its window while it floats, takes the page's caption again.
  void Recaption(QWidget* page);
  // Every page, docked (in tab order) and floating.
  std::vector<QPointer<QWidget>> Pages() const;
  // Draws a page again; where that fails it says so. `renewed`: from new results, so that it no longer
  // says it is out of date.
  void DrawPage(QWidget* page, GB_IDisplayPage& display, bool renewed);
  // A page that says a projection it shows failed says it again of the failures that stand for the
  // projections it shows now (after a projection closed or was renamed), or no more when none does.
  void RestateFailure(QWidget* page, const GB_IDisplayPage& display);
  void ScheduleRefresh();
  std::vector<QPointer<QWidget>> floating_;
  GB_TByteSet changed_;  // slots whose inputs changed and whose pages are still to be calculated
  bool refreshScheduled_ = false;
  // By projection, the modules whose latest calculation failed, with what the latest failure said (Failed
  // and Why): they stand until the module calculates the projection again.
  GB_TCalcNews failures_;
  GB_TByteSet lastFailed_;  // the projections that failed in the latest news
};

// Puts words above the page's display, saying its numbers are out of date (once; later words replace
// earlier ones): text number `text` (with `who`, a projection's title, in its place "%1" when it is given),
// followed by `why` (what a failure said) when it is given. A change of language says them again in the
// new language.
void MarkDisplayPageOutOfDate(QWidget* page, int text, const std::string& why = {},
                              const std::string& who = {});

// Takes those words away again (the page has been drawn anew), unless the page shows no projection any more.
void ClearDisplayPageOutOfDate(QWidget* page);

// The host of the display pages: the main window's pager when one is set, else null.
GB_IDisplayPageHost* GetDisplayPageHost();

}  // namespace plat::qt
