#pragma once
// A display page: a window that shows one display (its charts and tables) and lives as a page of the main
// window's pager, or floats as a window of its own after the user undocks it. The main window's Print,
// Copy and Copy All reach the page in the active tab through GB_IDisplayPage; a page (through its own
// pop-up menu) asks the pager that holds it to float, dock or close it through GB_IDisplayPageHost. No
// window messages: plain calls. A page shows the numbers of the latest calculation of what it displays: the
// pager has it calculated and draws it again when its inputs or results change (DrawAgain), follows the
// projections it shows when another closes (ForgetProjection), or says it is out of date where it cannot.

#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "grid/sheet_form.h"

class QComboBox;
class QWidget;

class GB_IDisplayPage {
public:
  virtual ~GB_IDisplayPage() = default;
  // Prints what the page shows.
  virtual void Print() = 0;
  // Copies the page's current view to the clipboard.
  virtual void Copy() = 0;
  // Copies everything the page shows to the clipboard.
  virtual void CopyAll() = 0;
  // Caption of the page's tab, and of its window while it floats.
  virtual QString PageCaption() const = 0;
  // The language changed: the page shows itself again in the texts now loaded (its view, caption and
  // buttons), as it would be drawn anew.
  virtual void LanguageChanged() {}

  // The results the page shows were calculated anew: it draws itself again from them with the
  // configuration it was drawn with, as Configure + OK would. It calculates nothing: drawing reads what is
  // there. The pager calls it (see DisplayPager) for every page whose results changed.
  virtual void DrawAgain() = 0;
  // The module whose display the page is: the page shows that module's results and those of the modules
  // it depends on. 0: not known, the new results of any module concern it.
  virtual int DisplayModule() const { return 0; }
  // The projections the page shows, by slot; empty: every open projection (those open when it was last
  // drawn: it draws a projection opened since once it is drawn again). A page that shows some projections
  // of those open (one chosen, the two halves of a pyramid) names them.
  virtual std::vector<int> ShownProjections() const { return {}; }
  // Projection p has been closed and the projections after it have moved down one slot: the page forgets
  // p and takes the new slots of the projections it shows (GBSlotAfterClose); false when it shows none any
  // more. It draws nothing: the pager then draws it again. A page of every open projection shows those
  // left; a page of chosen projections answers false unless it overrides this.
  virtual bool ForgetProjection(int p);
};

class GB_IDisplayPageHost {
public:
  virtual ~GB_IDisplayPageHost() = default;
  // Docks a new page as the last one and makes it the active one. From then on the host owns it: a closed
  // page is deleted, docked or floating.
  virtual void AddPage(QWidget* page) = 0;
  // Takes a docked page out of the pager into a window of its own, placed over the pager's client area
  // below its tabs (FloatPageRect).
  virtual void FloatPage(QWidget* page) = 0;
  // Puts a floating page back into the pager as the last, active page.
  virtual void DockPage(QWidget* page) = 0;
  // Closes a page, docked or floating, and deletes it.
  virtual void ClosePage(QWidget* page) = 0;
  virtual bool IsFloating(const QWidget* page) const = 0;
};

namespace plat::qt {

// Where a floated page goes: over the pager's client area (in screen coordinates), 7 pixels below its tabs.
QRect FloatPageRect(const QRect& clientOnScreen, int tabsHeight);

// Whether a page's numbers are out of date (they can no longer be drawn from the results the projections
// hold), and the words it shows above its display to say so.
bool IsDisplayPageOutOfDate(const QWidget* page);
QString DisplayPageOutOfDate(const QWidget* page);

// A page has just drawn its display: a page of every open projection shows those open now until it is
// drawn again. Every page calls it when it draws; the pager reads it to tell which projections a failure
// concerns.
void NoteDisplayPageDrawn(QWidget* page);

// A page's own box of projections (a page of one chosen projection offers the open ones by title beside its
// display, the one it shows chosen): what it lists, and the item chosen (-1: none).
struct TProjectionBoxItems {
  std::vector<std::string> Titles;
  int Chosen = -1;
};

// Wires a page's own projection box, so that every page that has one behaves alike:
// - the planner's choice of item k in it calls `choose(k)`, which draws the page for that projection; the
//   page has then been drawn (NoteDisplayPageDrawn): one that said its projection had closed shows an open
//   projection now, says so no more, is printed, and follows its projection from then on;
// - when a projection closes, the pager lists in the box what `items` answers once the page has forgotten
//   the projection (ForgetProjection): the projections open now, and none chosen where the page was left
//   without its own (the numbers it shows are those of none of them, and each can be chosen); after a
//   Save As, the titles the projections have now.
// The page fills the box itself as it draws, with its signals blocked: only a choice reaches `choose`.
void ConnectProjectionBox(QWidget* page, QComboBox* box, std::function<TProjectionBoxItems()> items,
                          std::function<void(int)> choose);

// The projections whose numbers a page shows now, by slot: those it names (ShownProjections), else those
// open when it was last drawn; projections the program opened for itself are not among them. What heads
// the page's printout. None for a page whose projection has been closed: no open projection's numbers.
std::vector<int> DisplayPageProjections(const QWidget* page);

// The sheet-form side that every display page shares (a display page derives from it in place of
// GB_ISheetForm): its printouts say first what the page says of its numbers being out of date, and a page
// left without a projection (its projection closed) is not printed but says why, since its numbers are
// those of no open projection and the slots its printout could name hold others now.
class DisplaySheetForm : public GB_ISheetForm {
public:
  std::string SheetFormOutOfDate() const override;
  std::string SheetFormNotPrinted() const override;
};

}  // namespace plat::qt
