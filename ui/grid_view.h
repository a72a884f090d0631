#pragma once
// GridView: the Qt view of a GridData, the grid under every sheet of every form. It shows the grid's cells
// as the grid's events describe them (texts in the cell's format with the user's separators, colours,
// fonts, alignment, merged blocks, in-cell buttons and tick boxes), keeps its fixed rows and columns in
// place while the rest scrolls, and turns what the user does into the grid's user actions: editing (double
// click, F2 or typing; the float editor takes the user's separators; a refused value keeps the editor open),
// cursor keys that carry the editor on, header clicks that select a row, a column or everything, the
// clipboard keys, the pop-up menu, focus in and out.
//
// A form makes the view, hands view->Data() to its sheet (GB_TADVGrid::Create or CreateTable) and frees
// the sheet before the view (a sheet held in a member of the form is, since child widgets go last).
//
//   auto* view = new plat::qt::GridView(this);
//   layout->addWidget(view);
//   sheet_ = std::make_unique<QM_TTFRSheet>();
//   sheet_->Create(view->Data(), p, title, this);
//
// By default the view follows the size its sheet asks for (GB_AdjustSheetSize shrinks a sheet to its
// cells); a display page whose table should fill the page turns that off with SetFollowSheetSize(false).

#include <QAbstractTableModel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <memory>

#include "grid/grid_data.h"

namespace plat::qt {

class GridView;
class GridPane;

// The model adapter: a QAbstractTableModel over a GridData that follows the grid's changes.
class GridModel : public QAbstractTableModel, public GB_IGridObserver {
  Q_OBJECT
public:
  explicit GridModel(GridData& grid, QObject* parent = nullptr);
  ~GridModel() override;

  GridData& Grid() const { return grid_; }
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  void GridCellsChanged(const GB_TGridRect& R) override;
  void GridLayoutChanged() override;
  void GridSelectionChanged() override;
  void GridFocusRequested() override;

signals:
  void LayoutChanged();
  void SelectionChanged();
  void FocusRequested();

private:
  GridData& grid_;
  int rows_ = 0;
  int cols_ = 0;
};

// Paints cells through the grid painter and makes the in-place editors.
class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit GridDelegate(GridView& view);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;
  // Frozen panes draw only what lies inside their part of the grid.
  void SetPaneArea(int rows, int cols) {
    paneRows_ = rows;
    paneCols_ = cols;
  }

  // A cell without a comment whose text is cut shows the whole text as its tooltip.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

protected:
  bool eventFilter(QObject* editor, QEvent* event) override;

private:
  // The part of a cell's rectangle to draw it in: a merged block only where it can be seen.
  QRect InView(const QStyleOptionViewItem& option, const GB_TCellSpan* span) const;
  GridView& view_;
  int paneRows_ = -1;  // -1: not a pane
  int paneCols_ = -1;
};

class GridView : public QTableView {
  Q_OBJECT
public:
  // A view with a grid of its own.
  explicit GridView(QWidget* parent = nullptr);
  // A view of a grid that lives elsewhere (it must outlive the view).
  explicit GridView(GridData& grid, QWidget* parent = nullptr);
  ~GridView() override;

  GridData& Data() { return *grid_; }
  GridModel& Model() { return *model_; }
  void SetFollowSheetSize(bool follow);
  bool FollowSheetSize() const { return followSize_; }

  // What the user does, callable by tests as well.
  // Commits the open editor's text; false when the grid refused it (the editor stays open).
  bool CommitOpenEditor();
  QWidget* OpenEditor() const { return editor_; }
  // The open editor holds a text other than the one it opened with: typed and not committed yet (false
  // when no editor is open).
  bool OpenEditorTyped() const;
  // Shows the pop-up menu at a global position (a right click does this).
  void ShowPopupMenu(const QPoint& globalPos);
  // Walks the focus one cell on, opening the editor there when the cell can be edited.
  void WalkEditor(int dRow, int dCol);

  using QTableView::edit;  // edit(index): opens the editor of a cell
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Runs f and shows an error it raises as a message, never letting it into the event loop.
  static void Guarded(const std::function<void()>& f);

signals:
  // A double click on a cell, fixed (a row or column title) or not.
  void CellDoubleClicked(int row, int col);

protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Keys move among the cells that are not fixed: Home goes to the first column of values, not to the row
  // headings, so that Shift+Home selects values.
  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void updateGeometries() override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
  friend class GridDelegate;
  friend class GridPane;
  void Init();
  void ApplyLayout();
  void ApplySelectionFromGrid();
  void SelectionFromView();
  void PositionPanes();
  void FitToSheetSize();
  // The size the sheet asks for, with a scroll bar's room on a side whose other side is too short.
  QSize FollowedSize() const;
  // The view or its editor holds its window's focus.
  bool HasGridFocus() const;
  void OnFocusChanged(QWidget* old, QWidget* now);
  // A click on a cell (cellRect and pos in the view's coordinates): header selection, buttons and tick
  // boxes. True when handled.
  bool HandleCellClick(const QModelIndex& index, const QRect& cellRect, const QPoint& pos);

  std::unique_ptr<GridData> owned_;
  GridData* grid_ = nullptr;
  GridModel* model_ = nullptr;
  GridDelegate* delegate_ = nullptr;
  GridPane* top_ = nullptr;
  GridPane* left_ = nullptr;
  GridPane* corner_ = nullptr;
  QPointer<QWidget> editor_;
  bool followSize_ = true;
  bool syncing_ = false;
  bool committing_ = false;
  bool focused_ = false;
};

// Sizes a window around a grid view that takes the room it is given (not following its sheet's size): wide
// enough for every visible column, the view's frame and a vertical scroll bar, and whatever lies between the
// window's edges and the view (margins, pages); no narrower than minWidth, no wider than 90 % of the screen,
// and there as wide as the whole columns from the first that fit; `height` high within 90 % of the screen.
// So that neither an empty band stands beside the cells nor a column lies half under the scroll bar.
void FitWindowToGrid(QWidget& window, GridView& view, int minWidth, int height);

}  // namespace plat::qt
