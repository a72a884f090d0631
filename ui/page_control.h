#pragma once
// PageControl: tabbed pages whose page change the form may refuse. The editors validate the page being
// left and keep the user on it while it is invalid; a QTabWidget cannot refuse a change, so the tabs and the
// pages are kept apart here: the page shown changes only after Changing agreed, and a refused change puts
// the tab back at once. Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDown and Ctrl+PgUp move between the visible tabs
// the same way. Pages keep their index when hidden.

#include <QWidget>
#include <functional>

class QStackedWidget;
class QTabBar;

namespace plat::qt {

class PageControl : public QWidget {
  Q_OBJECT
public:
  explicit PageControl(QWidget* parent = nullptr);

  // Adds a page (owned) with its tab caption; answers its index.
  int AddPage(QWidget* page, const QString& caption);
  int Count() const;
  QWidget* Page(int index) const;
  void SetPageCaption(int index, const QString& caption);
  // A hidden page has no tab; its index stays.
  void SetPageVisible(int index, bool visible);
  bool IsPageVisible(int index) const;

  int Current() const;
  // Shows a page without asking Changing (the form's own moves); Changed follows.
  void SetCurrent(int index);
  // The user's move to a page: asks Changing first. True when the page is now shown.
  bool RequestPage(int index);

  // Asked before the page shown changes from `from` to `to`; false keeps `from`. Unset: every change.
  std::function<bool(int from, int to)> Changing;

  QTabBar* TabBar() const { return tabs_; }

signals:
  void Changed(int index);

private:
  void TabChanged(int index);
  void Step(int delta);

  QTabBar* tabs_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  bool reverting_ = false;
};

}  // namespace plat::qt
