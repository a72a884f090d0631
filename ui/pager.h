#pragma once
// The main window's docking pager: display pages as tabs with a close button each, in the order they
// were opened (tabs cannot be reordered). A page can float as its own window and dock back. Closing a tab
// or a floating page's window deletes the page. The settings object holds it as the display pager
// (SetGBDSMainPager), through which display menus find it to add their pages.
//
// Every page comes here, so here the pages follow the calculations: the pager hears of new results
// (GB_ICalcListener, once a calculation has ended, never inside one) and every page, docked or floating,
// that shows a projection with new results of its module or of a module it depends on draws itself again
// (GB_IDisplayPage::DrawAgain). A page that cannot says above its display that its numbers are out of date
// and is left as it is from then on: a page whose module failed to calculate a projection it shows, whose
// drawing again failed, or that showed a projection that has been closed (the slots have moved).
//
// The pager never makes a page wider than the screen: a page's own minimum width does not widen the pager,
// and so the main window; the page is laid out in the room the pager has.

#include <QPointer>
#include <QTabWidget>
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
  // After a change of language: every page, docked or floating, shows itself in the new language, and the
  // tabs take their pages' new captions. The dialogs a page keeps (its configuration dialog) take the new
  // language's texts for those of the old one, `before`, when it is given.
  void LanguageChanged(const TextsBefore* before = nullptr);

  // GB_ICalcListener: pages draw themselves again, or say they are out of date.
  void Calculated(const GB_TCalcNews& news) override;
  void ProjectionClosed(int p) override;

  QSize minimumSizeHint() const override;

private:
  static QString CaptionOf(QWidget* page);
  // The page's tab, or its window while it floats, takes the page's caption again.
  void Recaption(QWidget* page);
  // Every page, docked (in tab order) and floating.
  std::vector<QPointer<QWidget>> Pages() const;
  std::vector<QPointer<QWidget>> floating_;
};

// Puts the words `text` above the page's display, saying its numbers are out of date (once; later words
// replace earlier ones).
void MarkDisplayPageOutOfDate(QWidget* page, const QString& text);

// The host of the display pages: the main window's pager when one is set, else null.
GB_IDisplayPageHost* GetDisplayPageHost();

}  // namespace plat::qt
