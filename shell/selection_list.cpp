#include "shell/selection_list.h"

#include <QHeaderView>

#include "ui/qt_text.h"

using plat::qt::ToQString;

TSelectionList::TSelectionList(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setAllColumnsShowFocus(true);
  setContextMenuPolicy(Qt::NoContextMenu);
  setColumnCount(2);
  setStyleSheet(QStringLiteral("QTreeView::item { padding: 3px 2px; }"));
  header()->setStretchLastSection(true);
  header()->setSectionsMovable(false);
  connect(this, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { emit RowChosen(indexOfTopLevelItem(item) + 1); });
}

void TSelectionList::SetColumns(const std::string& heading0, int width0, const std::string& heading1,
                                int width1) {
  setHeaderLabels({ToQString(heading0), ToQString(heading1)});
  // Widths given for the standard font scale with the font in use.
  const double scale = fontMetrics().averageCharWidth() / 6.0;
  setColumnWidth(0, static_cast<int>(width0 * std::max(1.0, scale)));
  setColumnWidth(1, static_cast<int>(width1 * std::max(1.0, scale)));
}

void TSelectionList::AddRow(const std::string& col0, const std::string& col1, const std::string& hint) {
  auto* item = new QTreeWidgetItem(this, QStringList{ToQString(col0), ToQString(col1)});
  if (!hint.empty()) item->setToolTip(0, ToQString(hint));
  if (topLevelItemCount() == 1) setCurrentItem(item);
}

std::string TSelectionList::Cell(int row, int col) const {
  const QTreeWidgetItem* item = topLevelItem(row - 1);
  return item ? plat::qt::FromQString(item->text(col)) : std::string();
}

int TSelectionList::ActiveRow() const {
  return currentItem() ? indexOfTopLevelItem(currentItem()) + 1 : 0;
}

void TSelectionList::SetActiveRow(int row) {
  if (QTreeWidgetItem* item = topLevelItem(row - 1)) setCurrentItem(item);
}

void TSelectionList::AdjustToContents() {
  const int rows = std::max(RowCount(), 4);
  const int rowHeight = std::max(sizeHintForRow(0), fontMetrics().height() + 6);
  const int height = header()->sizeHint().height() + rows * rowHeight + 2 * frameWidth() + 4;
  setMinimumHeight(height);
  setMinimumWidth(columnWidth(0) + columnWidth(1) + 2 * frameWidth() + 4);
}
