#pragma once
// VKTabSet: the row of tabs under a family-planning grid that chooses the age group or the method the grid
// shows. The editor may refuse a choice (the sheet shown is not valid): the tab chosen before stays. A tab
// set may start with no tab chosen.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;

class VKTabSet : public QWidget {
  Q_OBJECT
public:
  explicit VKTabSet(QWidget* parent = nullptr);

  void SetTabs(const std::vector<std::string>& captions);
  int Count() const;
  QAbstractButton* Tab(int index) const;
  // The tab chosen, -1 for none.
  int Current() const { return current_; }
  // Shows `index` as chosen (-1: none) without asking.
  void SetCurrent(int index);
  // The user's choice of a tab, as a click on it; true when it is now the one chosen.
  bool Choose(int index);

  // Asked before a choice of the user takes effect; false keeps the tab chosen before. Unset: every choice.
  std::function<bool(int index)> Changing;

private:
  QButtonGroup* group_ = nullptr;
  QHBoxLayout* layout_ = nullptr;
  int current_ = -1;
};
