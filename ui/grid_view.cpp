/*
 * Shows the sheet held by a GridData in a Qt table view and carries the user's actions back to it.
 * The grid is the master: a table model reads texts and flags from it and turns its notices into
 * signals, upon which the view copies layout, focus and selection. The other way, moves, clicks
 * and edits are put to the grid, which may refuse them, and the view then returns to the grid's
 * state. Fixed rows and columns are drawn by three panes laid over the view, sharing its model and
 * selection model. The flags syncing_ and committing_ stop each direction from echoing into the
 * other.
 */
#include "ui/grid_view.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "grid/grid_popup.h"
#include "ui/grid_painter.h"
#include "ui/popup_menu.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

namespace plat::qt {

namespace {

// Covers the three editor kinds that createEditor makes; any other widget, or null, gives an empty
// string.
QString EditorText(QWidget* editor) {
  if (auto* line = qobject_cast<QLineEdit*>(editor)) return line->text();
  if (auto* combo = qobject_cast<QComboBox*>(editor)) return combo->currentText();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) return memo->toPlainText();
  return {};
}

// The property of a cell editor that keeps the text it opened with.
constexpr const char* kOpenedText = "gridOpenedText";

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Model

GridModel::GridModel(GridData& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), rows_(grid.RowCount()), cols_(grid.ColCount()) {
  // The destructor deregisters from this same grid, so the grid must outlive the model.
  grid_.AddObserver(this);
}

GridModel::~GridModel() {
  grid_.RemoveObserver(this);
}

// Answers from the cached count, not from the grid, because Qt must see the size change only
// between beginResetModel and endResetModel. A valid parent gives 0, as cells of a table have no
// children.
int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cols_;
}

// Qt calls this from painting and accessibility code, where an exception must not pass through, so
// a cell whose text cannot be read yields an empty value.
QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  try {
    switch (role) {
      case Qt::DisplayRole:
      case Qt::AccessibleTextRole:
        return ToQString(grid_.DisplayText(index.row(), index.column()));
      case Qt::EditRole:
        return ToQString(grid_.EditText(index.row(), index.column()));
      case Qt::ToolTipRole: {
        const std::string comment = grid_.Comment(index.row(), index.column());
        // The invalid value matters: GridDelegate::helpEvent takes it as "no comment" and offers
        // the cut-off text instead.
        return comment.empty() ? QVariant() : QVariant(ToQString(comment));
      }
      default:
        return {};
    }
  } catch (const std::exception&) {
    return {};
  }
}

// Fixed cells are enabled but neither selectable nor editable. Where CanEdit throws, the cell
// counts as read-only.
Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  const int r = index.row(), c = index.column();
  if (grid_.IsFixed(r, c)) return Qt::ItemIsEnabled;
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  try {
    if (grid_.CanEdit(r, c)) f |= Qt::ItemIsEditable;
  } catch (const std::exception&) {
  }
  return f;
}

// Clips the rectangle to the size Qt knows, since an index outside it would be invalid. With 10
// rows a change of rows 8 to 12 is announced as 8 to 9, and one of rows 12 to 14 not at all.
void GridModel::GridCellsChanged(const GB_TGridRect& R) {
  const int top = std::max(R.Top, 0), left = std::max(R.Left, 0);
  const int bottom = std::min(R.Bottom, rows_ - 1), right = std::min(R.Right, cols_ - 1);
  if (top > bottom || left > right) return;
  emit dataChanged(index(top, left), index(bottom, right));
}

// Resets only when a count differs, because a reset drops the view's current cell and selection.
// LayoutChanged follows the reset, so ApplyLayout works with the new counts and then fetches the
// selection back from the grid.
void GridModel::GridLayoutChanged() {
  if (rows_ != grid_.RowCount() || cols_ != grid_.ColCount()) {
    beginResetModel();
    rows_ = grid_.RowCount();
    cols_ = grid_.ColCount();
    endResetModel();
  }
  emit LayoutChanged();
}

void GridModel::GridSelectionChanged() {
  emit SelectionChanged();
}

void GridModel::GridFocusRequested() {
  emit FocusRequested();
}

// ---------------------------------------------------------------------------------------------------------
// Frozen panes: copies of the view laid over its fixed rows and columns, which do not scroll with the rest.

class GridPane : public QTableView {
public:
  enum Kind { Top, Left, Corner };
  // The main view must already have its model and selection model here, and the pane must go
  // before they do.
  GridPane(GridView& main, Kind kind) : QTableView(&main), main_(main), kind_(kind), delegate_(main) {
    setModel(main.model());
    // Must follow setModel: Qt accepts only a selection model that belongs to the view's own
    // model, and setModel installs a fresh one.
    setSelectionModel(main.selectionModel());
    setItemDelegate(&delegate_);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    setFocusPolicy(Qt::NoFocus);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);
    setEditTriggers(NoEditTriggers);
    setShowGrid(false);
    setAutoScroll(false);
    // Where the pane draws nothing (a merged block reaching beyond it), the view beneath shows through.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTableView { background: transparent; }"));
  }
  // Tells the delegate how many rows and columns the pane holds; -1 means no limit in that
  // direction. The left pane runs through all rows and the top pane through all columns, while the
  // corner is limited both ways.
  void SetArea(int rows, int cols) {
    delegate_.SetPaneArea(kind_ == Left ? -1 : rows, kind_ == Top ? -1 : cols);
  }

protected:
  // The cell rectangle and the mouse point are both mapped to the main view, because
  // HandleCellClick compares one with the other. The base class is not called, so a press on a
  // pane starts no selection of Qt's own.
  void mousePressEvent(QMouseEvent* e) override {
    const QModelIndex index = indexAt(e->pos());
    if (index.isValid() && e->button() == Qt::LeftButton) {
      main_.setFocus(Qt::MouseFocusReason);
      const QRect cell = visualRect(index);
      main_.HandleCellClick(index, QRect(viewport()->mapTo(&main_, cell.topLeft()), cell.size()),
                            viewport()->mapTo(&main_, e->pos()));
    }
  }
  // A pane scrolls only with the view, never to the focused cell.
  void scrollTo(const QModelIndex&, ScrollHint) override {}
  // Raises the main view's signal, so listeners need not know about panes; without the base call
  // no editor opens here.
  void mouseDoubleClickEvent(QMouseEvent* e) override {
    const QModelIndex index = indexAt(e->pos());
    if (index.isValid()) emit main_.CellDoubleClicked(index.row(), index.column());
  }
  // Ignored so that dragging over a pane does not extend the shared selection.
  void mouseMoveEvent(QMouseEvent*) override {}
  // The main view scrolls, and its scroll bars then move the panes along.
  void wheelEvent(QWheelEvent* e) override { QApplication::sendEvent(main_.viewport(), e); }
  void contextMenuEvent(QContextMenuEvent* e) override { main_.ShowPopupMenu(e->globalPos()); }

private:
  GridView& main_;
  Kind kind_;
  GridDelegate delegate_;
};

// ---------------------------------------------------------------------------------------------------------
// Delegate

GridDelegate::GridDelegate(GridView& view) : QStyledItemDelegate(nullptr), view_(view) {}

// Serves the main view and the panes alike; they differ only in the pane limits and in the widget
// that option carries.
void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  GridData& g = view_.Data();
  const int r = index.row(), c = index.column();
  try {
    if (paneRows_ >= 0 || paneCols_ >= 0) {
      if (const GB_TCellSpan* s = g.SpanAt(r, c)) {
        // A merged block that does not fit the pane is left to the main view. With 2 fixed
        // columns, a block at column 1 spanning 3 ends at 1 + 3 = 4, more than 2, so the left pane
        // skips it.
        if (paneRows_ >= 0 && s->Row + s->RowSpan > paneRows_) return;
        if (paneCols_ >= 0 && s->Col + s->ColSpan > paneCols_) return;
      }
    }
    const GB_TGridOptions& o = g.Options();
    GridCellPaint how;
    how.Widget = &view_;
    const bool current = index == view_.currentIndex();
    if ((option.state & QStyle::State_Selected) && o.ShowSelection) how.State |= GB_gdSelected;
    if (current) how.State |= GB_gdFocused;
    how.ActiveRow = o.RowSelect && r == g.Row() && !g.IsFixed(r, c);
    // The cell is painted into its visible part only, while the focus frame below uses the full
    // option.rect.
    const QRect rect = InView(option, g.SpanAt(r, c));
    if (rect.isEmpty()) return;
    PaintGridCell(*painter, rect, g, r, c, how, view_.font());
    if (current && o.ShowFocusRect && !o.RowSelect && view_.HasGridFocus() && !g.IsFixed(r, c)) {
      painter->save();
      QPen pen(QColor(0x20, 0x40, 0x80));
      pen.setWidth(2);
      painter->setPen(pen);
      // Inset by one pixel so that the two-pixel pen stays within the cell and leaves no traces on
      // its neighbours.
      painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
      painter->restore();
    }
  } catch (const std::exception&) {
    // A cell that cannot be drawn stays blank rather than stopping the painting of the others.
  }
}

// A comment on the cell wins. Without one, the whole text is shown if it is cut off in the part of
// the cell that can be seen, measured with the same rectangle that paint uses.
bool GridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index) {
  if (event && event->type() == QEvent::ToolTip && index.isValid() &&
      !index.data(Qt::ToolTipRole).isValid()) {
    try {
      const GridData& g = view_.Data();
      const int r = index.row(), c = index.column();
      const QString whole =
          CellCutText(g, r, c, InView(option, g.SpanAt(r, c)), view_.layoutDirection(), view_.font());
      if (!whole.isEmpty()) {
        QToolTip::showText(event->globalPos(), whole, view);
        return true;
      }
    } catch (const std::exception&) {
    }
  }
  return QStyledItemDelegate::helpEvent(event, view, option, index);
}

QRect GridDelegate::InView(const QStyleOptionViewItem& option, const GB_TCellSpan* span) const {
  // A merged block partly scrolled out of sight (a title across a wide table, a group heading over the
  // years) is drawn in the part that can be seen, so that its text moves into view with it instead of
  // staying at the block's start off to the left or above. The frozen panes cover the fixed columns and
  // rows, except where a block starting in them reaches beyond them (the panes leave those to the view).
  const auto* area = qobject_cast<const QAbstractScrollArea*>(option.widget);
  // Plain cells, right-to-left sheets and calls without a scroll area keep the full rectangle.
  if (!span || (span->RowSpan <= 1 && span->ColSpan <= 1) || !area || view_.isRightToLeft())
    return option.rect;
  const GridData& g = view_.Data();
  // A block starting among the scrolling columns slides under the left pane, so the pane's width
  // is not counted as visible. Inside a pane that is itself limited to the fixed columns nothing
  // covers it.
  const bool coveredLeft = paneCols_ < 0 && span->Col >= g.FixedCols();  // the view or the top pane
  const bool coveredTop = paneRows_ < 0 && span->Row >= g.FixedRows();   // the view or the left pane
  const int left = coveredLeft && view_.left_ && view_.left_->isVisible() ? view_.left_->width() : 0;
  const int top = coveredTop && view_.top_ && view_.top_->isVisible() ? view_.top_->height() : 0;
  const QRect seen(left, top, area->viewport()->width() - left, area->viewport()->height() - top);
  // With a left pane 120 wide and a viewport 500 wide, a block running from -300 to 600 is drawn
  // from 120 to 500. The result is empty when the block lies wholly under the panes, and paint
  // then returns.
  return option.rect.intersected(seen);
}

// If the grid throws when asked for the type, the message is shown and a plain line editor is
// used.
QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                    const QModelIndex& index) const {
  GridData& g = view_.Data();
  GB_TEditorType type = GB_TEditorType::edNormal;
  GridView::Guarded([&] { type = g.EditorType(index.row(), index.column()); });
  QWidget* editor = nullptr;
  switch (type) {
    case GB_TEditorType::edComboList: {
      auto* combo = new QComboBox(parent);
      for (const std::string& item : g.ComboItems) combo->addItem(ToQString(item));
      editor = combo;
      break;
    }
    case GB_TEditorType::edMemo:
      editor = new QPlainTextEdit(parent);
      break;
    case GB_TEditorType::edFloat: {
      auto* line = new QLineEdit(parent);
      // Digits, signs, the separators of any locale and an exponent; the grid reads the rest.
      static const QRegularExpression number(
          QStringLiteral("^[-+]?[0-9.,'\\s\\x{00A0}\\x{202F}]*([eE][-+]?[0-9]*)?$"));
      // The pattern lets "-1 234,5" and "1e-5" through but also the unfinished "1e", so a text
      // that passes is not yet a number and CommitEdit has the last word. The validator is a child
      // of the line and is deleted with it.
      line->setValidator(new QRegularExpressionValidator(number, line));
      line->setAlignment(Qt::AlignRight);
      editor = line;
      break;
    }
    case GB_TEditorType::edNormal:
      editor = new QLineEdit(parent);
      break;
  }
  editor->setFont(view_.font());
  // CommitOpenEditor and OpenEditorTyped find the open editor through this pointer; closeEditor
  // clears it.
  view_.editor_ = editor;
  return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  // While an edit is committed the cell changes under its open editor: the typed text stays.
  if (view_.committing_) return;
  std::string text;
  GridView::Guarded([&] { text = view_.Data().EditText(index.row(), index.column()); });
  const QString t = ToQString(text);
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setText(t);
    line->selectAll();
  } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // A combo box that cannot be edited takes only a text found in its list; for any other it
    // keeps the item it had.
    combo->setCurrentText(t);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
    memo->setPlainText(t);
  }
  // Read back from the editor instead of storing t, as the editor may hold something else, such as
  // a combo box without a matching item. OpenEditorTyped would otherwise report typing where there
  // was none.
  editor->setProperty(kOpenedText, EditorText(editor));
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
  // Reached when the editor loses the focus to something else: the value is committed or, refused, the
  // old one comes back.
  if (view_.committing_) return;
  // The commit may change the cell, whereupon Qt calls setEditorData, or may bring up a message
  // that takes the focus from the editor. The flag silences both. Guarded catches standard
  // exceptions, so it is cleared after a failed commit too.
  view_.committing_ = true;
  GridView::Guarded(
      [&] { view_.Data().CommitEdit(index.row(), index.column(), FromQString(EditorText(editor))); });
  view_.committing_ = false;
}

void GridDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex&) const {
  editor->setGeometry(option.rect);
}

// Decides which keys end an edit. Such a key commits through CommitOpenEditor, closes the editor
// and may step to a neighbouring cell; all other keys go on to the base class, which handles
// Escape, for example.
bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  if (!editor) return QStyledItemDelegate::eventFilter(object, event);
  // The base class would answer the lost focus by committing and closing the editor in the middle
  // of the commit already running.
  if (event->type() == QEvent::FocusOut && view_.committing_) return true;  // a message box is up
  if (event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(object, event);

  const auto* key = static_cast<QKeyEvent*>(event);
  const bool walk = view_.Data().Options().WalkEditor;
  const auto* line = qobject_cast<QLineEdit*>(editor);
  const bool memo = qobject_cast<QPlainTextEdit*>(editor) != nullptr;
  const bool combo = qobject_cast<QComboBox*>(editor) != nullptr;
  int dRow = 0, dCol = 0;
  bool commit = false;
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // In a memo a plain Enter starts a new line, so only Ctrl+Enter commits there.
      commit = !memo || (key->modifiers() & Qt::ControlModifier);
      break;
    case Qt::Key_Tab:
      commit = true;
      dCol = 1;
      break;
    case Qt::Key_Backtab:
      commit = true;
      dCol = -1;
      break;
    case Qt::Key_Up:
    case Qt::Key_Down:
      // Memos and combo boxes need Up and Down themselves, to move between lines or items.
      if (walk && !memo && !combo) {
        commit = true;
        dRow = key->key() == Qt::Key_Up ? -1 : 1;
      }
      break;
    case Qt::Key_Left:
    case Qt::Key_Right:
      // At the edge of the text the cursor walks on to the next cell.
      if (walk && line && !line->hasSelectedText() &&
          ((key->key() == Qt::Key_Left && line->cursorPosition() == 0) ||
           (key->key() == Qt::Key_Right && line->cursorPosition() == line->text().size()))) {
        // With "125" in the editor, Right at position 3 leaves the cell, while at position 2 it
        // only moves the text cursor. A selection also keeps the key inside, so that it can first
        // be undone.
        commit = true;
        dCol = key->key() == Qt::Key_Left ? -1 : 1;
      }
      break;
    default:
      break;
  }
  if (!commit) return QStyledItemDelegate::eventFilter(object, event);
  if (!view_.CommitOpenEditor()) return true;  // refused: the editor stays open
  // No commitData is emitted, as the value is already in the grid. NoHint keeps Qt from choosing a
  // next cell; WalkEditor does that through the grid. Closing comes first because WalkEditor may
  // open a new editor and replace editor_.
  emit closeEditor(editor, QAbstractItemDelegate::NoHint);
  if (dRow != 0 || dCol != 0) view_.WalkEditor(dRow, dCol);
  return true;
}

// ---------------------------------------------------------------------------------------------------------
// View

GridView::GridView(QWidget* parent) : QTableView(parent), owned_(std::make_unique<GridData>()) {
  grid_ = owned_.get();
  Init();
}

// The caller keeps ownership, and the grid must outlive the view, whose model deregisters from it
// on destruction.
GridView::GridView(GridData& grid, QWidget* parent) : QTableView(parent), grid_(&grid) {
  Init();
}

GridView::~GridView() {
  // The application object outlives the view, and a focus change during the teardown must not
  // reach the grid through OnFocusChanged.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  // Dropping the model below resets a scrolled view to the origin: the scroll bars must no longer reach
  // the panes, which are gone by then.
  horizontalScrollBar()->disconnect(this);
  verticalScrollBar()->disconnect(this);
  // The panes share the model and the selection model: they go first.
  delete corner_;
  delete top_;
  delete left_;
  // PositionPanes tests these pointers, so a geometry update set off by setModel(nullptr) returns
  // early instead of touching deleted panes.
  corner_ = top_ = left_ = nullptr;
  setModel(nullptr);
  // Deregisters from the grid. An owned grid still exists here, because members are destroyed only
  // after this body.
  delete model_;
  delete delegate_;
}

// The order counts: the panes take over the model and selection model, so they come after
// setModel, and the connections and ApplyLayout use the panes, so they come last.
void GridView::Init() {
  InstallQtGridServices();
  model_ = new GridModel(*grid_);
  delegate_ = new GridDelegate(*this);
  setModel(model_);
  setItemDelegate(delegate_);
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Qt would otherwise widen columns narrower than the style's minimum, and they would no longer
  // match the grid's widths.
  horizontalHeader()->setMinimumSectionSize(0);
  verticalHeader()->setMinimumSectionSize(0);
  // Bar values are then pixels, which scrollTo relies on, and the same value means the same offset
  // in the view and its panes.
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  setShowGrid(false);
  setWordWrap(true);
  setTabKeyNavigation(true);
  setFocusPolicy(Qt::StrongFocus);
  left_ = new GridPane(*this, GridPane::Left);
  top_ = new GridPane(*this, GridPane::Top);
  corner_ = new GridPane(*this, GridPane::Corner);
  connect(model_, &GridModel::LayoutChanged, this, [this] { ApplyLayout(); });
  connect(model_, &GridModel::SelectionChanged, this, [this] { ApplySelectionFromGrid(); });
  connect(model_, &GridModel::FocusRequested, this, [this] { setFocus(Qt::OtherFocusReason); });
  // One action may raise both signals. SelectionFromView compares with the grid before telling it
  // anything, so a repeated call does no harm.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { SelectionFromView(); });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { SelectionFromView(); });
  // The top pane follows sideways and the left pane up and down; their other bars stay at 0.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int v) { top_->horizontalScrollBar()->setValue(v); });
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
          [this](int v) { left_->verticalScrollBar()->setValue(v); });
  connect(qApp, &QApplication::focusChanged, this, &GridView::OnFocusChanged);
  ApplyLayout();
}

// Runs a call into the grid and shows a standard exception as a message, since none may travel
// through Qt's event handling. A variable that f was to set keeps its earlier value when f throws,
// so callers first give it the value that fits a failure.
void GridView::Guarded(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    GBMessageDlg(e.what(), GetStr(1360), GB_mkOk);
  }
}

void GridView::SetFollowSheetSize(bool follow) {
  followSize_ = follow;
  ApplyLayout();
}

QSize GridView::sizeHint() const {
  if (followSize_ && grid_->Width > 0 && grid_->Height > 0) return FollowedSize();
  return QTableView::sizeHint();
}

// Example: a sheet of 600 by 24 in a view 400 wide and 24 high, with bars of 16, gives 600 by 40.
// The answer depends on the view's present size, so resizeEvent has to fit it again.
QSize GridView::FollowedSize() const {
  // Where the form gives less room than the cells need, a scroll bar takes its share of the other side:
  // a one-row sheet of many years keeps its row above the horizontal scroll bar.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  return {grid_->Width + (height() < grid_->Height ? bar : 0),
          grid_->Height + (width() < grid_->Width ? bar : 0)};
}

QSize GridView::minimumSizeHint() const {
  const QSize natural = QTableView::minimumSizeHint();
  if (!followSize_ || grid_->Width <= 0 || grid_->Height <= 0) return natural;
  // Qt's general minimum for a table can be larger than a one-row sheet, and the view must not
  // demand more room than its cells take.
  return natural.boundedTo(sizeHint());
}

// Copies sizes, hidden columns and merged blocks from the grid into the view and all three panes
// alike, as the panes line up with the view only if every section matches. Position and selection
// follow, since they depend on those sizes.
void GridView::ApplyLayout() {
  GridData& g = *grid_;
  const GB_TGridOptions& o = g.Options();
  // Taken from the model, because these are the rows and columns for which Qt has sections.
  const int rows = model_->rowCount(), cols = model_->columnCount();
  for (QTableView* v : {static_cast<QTableView*>(this), static_cast<QTableView*>(left_),
                        static_cast<QTableView*>(top_), static_cast<QTableView*>(corner_)}) {
    v->setUpdatesEnabled(false);
    v->verticalHeader()->setDefaultSectionSize(g.DefaultRowHeight());
    v->horizontalHeader()->setDefaultSectionSize(g.DefaultColWidth);
    for (int c = 0; c < cols; ++c) {
      if (v->columnWidth(c) != g.ColWidth(c)) v->setColumnWidth(c, g.ColWidth(c));
      if (v->isColumnHidden(c) != g.IsColHidden(c)) v->setColumnHidden(c, g.IsColHidden(c));
    }
    for (int r = 0; r < rows; ++r)
      if (v->rowHeight(r) != g.RowHeight(r)) v->setRowHeight(r, g.RowHeight(r));
    // setSpan only adds, so blocks that the grid has dropped would otherwise remain.
    v->clearSpans();
    for (const GB_TCellSpan& s : g.Spans()) {
      if (s.Row >= rows || s.Col >= cols) continue;
      // A block is cut at the sheet's edge: with 10 rows, one at row 8 spanning 5 becomes min(5,
      // 10 - 8) = 2 rows.
      const int rs = std::min(s.RowSpan, rows - s.Row), cs = std::min(s.ColSpan, cols - s.Col);
      if (rs > 1 || cs > 1) v->setSpan(s.Row, s.Col, rs, cs);
    }
    v->setWordWrap(o.WordWrap);
    v->setUpdatesEnabled(true);
  }
  left_->SetArea(g.FixedRows(), g.FixedCols());
  top_->SetArea(g.FixedRows(), g.FixedCols());
  corner_->SetArea(g.FixedRows(), g.FixedCols());
  if (o.RowSelect) {
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
  } else {
    setSelectionBehavior(SelectItems);
    setSelectionMode(o.RangeSelect ? ContiguousSelection : SingleSelection);
  }
  if (o.Editing)
    setEditTriggers(o.EditOnDoubleClick ? DoubleClicked | EditKeyPressed | AnyKeyPressed
                                        : DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
  else
    setEditTriggers(NoEditTriggers);
  if (followSize_) {
    // No larger than its cells; smaller when the form has no room, with scroll bars.
    setMaximumSize(g.Width > 0 ? g.Width : QWIDGETSIZE_MAX, g.Height > 0 ? g.Height : QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    // Adds the share of a scroll bar to the limit just set, where one is needed.
    FitToSheetSize();
  } else {
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  }
  updateGeometry();
  PositionPanes();
  // Needed after a model reset, which has cleared the current cell and the selection.
  ApplySelectionFromGrid();
  viewport()->update();
}

// Grid to view. While syncing_ is set, the selection signals raised here are ignored by
// SelectionFromView, so the grid does not hear its own state back as a user action.
void GridView::ApplySelectionFromGrid() {
  if (syncing_ || model_->rowCount() == 0 || model_->columnCount() == 0) return;
  const GridData& g = *grid_;
  const int lastRow = model_->rowCount() - 1, lastCol = model_->columnCount() - 1;
  auto clampIndex = [&](int r, int c) {
    // Positions from the grid are clamped to the model's size, so that setCurrentIndex and select
    // get valid indexes.
    return model_->index(std::clamp(r, 0, lastRow), std::clamp(c, 0, lastCol));
  };
  syncing_ = true;
  const GB_TGridRect s = g.Selection();
  // NoUpdate moves only the current cell; the selection is set separately below, as the two need
  // not coincide.
  selectionModel()->setCurrentIndex(clampIndex(g.Row(), g.Col()), QItemSelectionModel::NoUpdate);
  if (g.IsFixed(g.Row(), g.Col())) {
    selectionModel()->clearSelection();
  } else {
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (g.Options().RowSelect) flags |= QItemSelectionModel::Rows;
    selectionModel()->select(QItemSelection(clampIndex(s.Top, s.Left), clampIndex(s.Bottom, s.Right)), flags);
  }
  syncing_ = false;
  viewport()->update();
}

// View to grid. The grid is asked to move its focus only if the cell differs, and is told of a new
// range only if its own selection differs.
void GridView::SelectionFromView() {
  if (syncing_) return;
  const QModelIndex current = currentIndex();
  if (!current.isValid()) return;
  GridData& g = *grid_;
  syncing_ = true;
  bool refused = false;
  Guarded([&] {
    if (current.row() != g.Row() || current.column() != g.Col())
      refused = !g.UserFocusCell(current.row(), current.column());
    if (refused) return;
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty() || g.Options().RowSelect) return;
    // Grows from the current cell to the box around all selected ranges. With the current cell at
    // row 2, column 3 and a selection of rows 2 to 4, columns 1 to 3, the box is Left 1, Top 2,
    // Right 3, Bottom 4.
    GB_TGridRect R{current.column(), current.row(), current.column(), current.row()};
    for (const QItemSelectionRange& range : selection) {
      R.Left = std::min(R.Left, range.left());
      R.Top = std::min(R.Top, range.top());
      R.Right = std::max(R.Right, range.right());
      R.Bottom = std::max(R.Bottom, range.bottom());
    }
    if (!(R == g.Selection())) g.UserSelect(R, current.row(), current.column());
  });
  syncing_ = false;
  // Puts the view back on the cell the grid kept. It must wait until syncing_ is cleared, as
  // ApplySelectionFromGrid otherwise returns at once.
  if (refused) ApplySelectionFromGrid();
  viewport()->update();
}

bool GridView::HasGridFocus() const {
  // The window remembers its focus widget even while inactive, so the focus frame stays when the
  // user switches to another window. An open editor counts as well, being a descendant.
  const QWidget* f = window()->focusWidget();
  return f && (f == this || isAncestorOf(f));
}

// Hears every focus change in the application but reports only those that cross the grid's border:
// going from the view to its cell editor is no exit. A null widget, when the application loses the
// focus, is one.
void GridView::OnFocusChanged(QWidget*, QWidget* now) {
  const bool inside = now && (now == this || isAncestorOf(now));
  if (inside == focused_) return;
  // Set before the grid is called, so that a focus change caused by that call is compared with the
  // new state.
  focused_ = inside;
  Guarded([&] { inside ? grid_->UserEnter() : grid_->UserExit(); });
  viewport()->update();
}

// Puts the open editor's text into the current cell and returns whether the grid took it; with no
// editor open there is nothing to refuse, hence true. The editor is not closed here, that is up to
// the caller.
bool GridView::CommitOpenEditor() {
  if (!editor_) return true;
  const QModelIndex index = currentIndex();
  const std::string text = FromQString(EditorText(editor_));
  bool ok = false;
  committing_ = true;
  Guarded([&] { ok = grid_->CommitEdit(index.row(), index.column(), text); });
  committing_ = false;
  // The editor is tested again because it may have vanished during the commit.
  if (!ok && editor_) {
    QApplication::beep();
    editor_->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(editor_.data())) line->selectAll();
  }
  return ok;
}

bool GridView::OpenEditorTyped() const {
  // Compares texts, so an entry typed and then restored counts as untouched.
  return editor_ && EditorText(editor_) != editor_->property(kOpenedText).toString();
}

// Steps to a neighbour among the scrolling cells without wrapping: with 5 columns, Tab in column 4
// gives 5 and stops there. The grid may refuse the move, and a read-only target gets the focus but
// no editor.
void GridView::WalkEditor(int dRow, int dCol) {
  GridData& g = *grid_;
  const int r = g.Row() + dRow, c = g.Col() + dCol;
  if (r < g.FixedRows() || c < g.FixedCols() || r >= g.RowCount() || c >= g.ColCount()) return;
  bool moved = false;
  Guarded([&] { moved = g.UserFocusCell(r, c); });
  if (!moved) return;
  const QModelIndex index = model_->index(r, c);
  scrollTo(index);
  if (model_->flags(index) & Qt::ItemIsEditable) edit(index);
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (index.isValid() && grid_->IsFixed(index.row(), index.column())) return false;
  return QTableView::edit(index, trigger, event);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Cleared before the base class lets go of the editor, which Qt deletes only later; until then
  // it would still pass for an open one. An editor opened in the meantime is left alone.
  if (editor == editor_) editor_ = nullptr;
  QTableView::closeEditor(editor, hint);
}

void GridView::keyPressEvent(QKeyEvent* event) {
  if (grid_->Options().ClipboardShortcuts) {
    if (event->matches(QKeySequence::Copy)) return Guarded([&] { grid_->CopyCommand(); });
    if (event->matches(QKeySequence::Cut)) return Guarded([&] { grid_->CutCommand(); });
    if (event->matches(QKeySequence::Paste)) return Guarded([&] { grid_->PasteCommand(); });
  }
  QTableView::keyPressEvent(event);
}

QModelIndex GridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
  const QModelIndex to = QTableView::moveCursor(cursorAction, modifiers);
  const GridData& g = *grid_;
  // Without a scrolling cell the lower bound below would exceed the upper one, which std::clamp
  // does not allow.
  if (!to.isValid() || g.RowCount() <= g.FixedRows() || g.ColCount() <= g.FixedCols()) return to;
  // Keeps the keyboard out of the fixed cells: with one fixed row, a jump to row 0 lands in row 1.
  return model_->index(std::clamp(to.row(), g.FixedRows(), g.RowCount() - 1),
                       std::clamp(to.column(), g.FixedCols(), g.ColCount() - 1));
}

// Tries the fixed cell, the button and the check box in turn, and returns true if the click is
// used up. cellRect and pos must share one coordinate system, whichever it is, as they are only
// compared with each other.
bool GridView::HandleCellClick(const QModelIndex& index, const QRect& cellRect, const QPoint& pos) {
  GridData& g = *grid_;
  const int r = index.row(), c = index.column();
  if (g.IsFixed(r, c)) {
    Guarded([&] { g.UserClickFixedCell(r, c); });
    return true;
  }
  if (const GB_TCellButton* b = g.ButtonAt(r, c)) {
    const QSize size(std::min(GBButtonWidth(*b), cellRect.width() - 2),
                     std::min(b->Height, cellRect.height() - 2));
    // The button is centred and cut to 2 pixels less than the cell. In a 100 by 20 cell at the
    // origin, a 60 by 24 button shrinks to 60 by 18 and starts at (49 - 30, 9 - 9) = (19, 0).
    if (QRect(cellRect.center() - QPoint(size.width() / 2, size.height() / 2), size).contains(pos)) {
      Guarded([&] {
        // If the grid refuses the focus the button does not act, yet the click is still used up.
        if (g.UserFocusCell(r, c)) g.UserButtonClick(r, c);
      });
      return true;
    }
  }
  // The sensitive strip begins at the cell's left edge: for a cell at 100 with an XOffset of 2 it
  // takes x up to 118, at any height within the cell.
  if (g.HasCheckBox(r, c) && pos.x() < cellRect.left() + g.CellAlignment(r, c).XOffset + 17) {
    Guarded([&] { g.UserToggleCheckBox(r, c); });
    return true;
  }
  return false;
}

void GridView::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->pos());
  if (index.isValid() && event->button() == Qt::LeftButton &&
      HandleCellClick(index, visualRect(index), event->pos())) {
    // The base class is skipped for a click already used up, so the view has to take the focus
    // itself.
    setFocus(Qt::MouseFocusReason);
    return;
  }
  QTableView::mousePressEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->pos());
  if (index.isValid()) emit CellDoubleClicked(index.row(), index.column());
  // Fixed cells raise the signal above too, but go no further, as they have no editor.
  if (index.isValid() && grid_->IsFixed(index.row(), index.column())) return;
  QTableView::mouseDoubleClickEvent(event);
}

void GridView::contextMenuEvent(QContextMenuEvent* event) {
  ShowPopupMenu(event->globalPos());
}

void GridView::ShowPopupMenu(const QPoint& globalPos) {
  GB_TPopupMenu* popup = grid_->PopupMenu();
  if (!popup) return;
  Guarded([&] { ExecPopupMenu(*popup, globalPos, this); });
}

void GridView::paintEvent(QPaintEvent* event) {
  QTableView::paintEvent(event);
  Guarded([&] { grid_->UserPainted(); });
}

void GridView::resizeEvent(QResizeEvent* event) {
  QTableView::resizeEvent(event);
  // A new size can make a scroll bar necessary or superfluous, which changes the limit that
  // FollowedSize computes.
  FitToSheetSize();
  PositionPanes();
}

void GridView::FitToSheetSize() {
  if (!followSize_ || grid_->Width <= 0 || grid_->Height <= 0) return;
  const QSize followed = FollowedSize();
  // Setting the maximum can resize the view and lead back here through resizeEvent; the comparison
  // ends that circle.
  if (maximumSize() != followed) {
    setMaximumSize(followed);
    updateGeometry();
  }
}

// Sizes the window so that the visible columns fit without sideways scrolling, within 9/10 of the
// screen. minWidth takes precedence over that limit.
void FitWindowToGrid(QWidget& window, GridView& view, int minWidth, int height) {
  const GridData& g = view.Data();
  int cells = 0;
  for (int c = 0; c < g.ColCount(); ++c)
    if (!g.IsColHidden(c)) cells += g.ColWidth(c);
  // What the window puts around the view (margins, frames, pages), from its layouts before it is shown:
  // the window's smallest width while the view alone asks for more than anything beside it.
  // The layouts between them keep what they measured: each is told, from the view up, that it changed.
  const auto remeasure = [&] {
    for (QWidget* w = view.parentWidget(); w; w = w == &window ? nullptr : w->parentWidget()) {
      if (QLayout* l = w->layout()) l->invalidate();
      if (w != &window) w->updateGeometry();
    }
  };
  constexpr int kProbe = 20000;
  const int ownMinimum = view.minimumWidth();
  view.setMinimumWidth(kProbe);
  remeasure();
  // If the window then asks for 20060, its surroundings take 60. The difference is held at 0 for a
  // window whose layout does not pass the view's minimum on.
  const int around = std::max(0, window.minimumSizeHint().width() - kProbe);
  view.setMinimumWidth(ownMinimum);
  // Measured again so that the layouts forget the probe width before the window is resized.
  remeasure();
  const int bar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
  const int beside = 2 * view.frameWidth() + bar + around;
  const QRect screen = window.screen() ? window.screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
  const int most = std::max(minWidth, screen.width() * 9 / 10);
  int width = cells + beside;
  if (width > most) {
    // Narrower than its cells: as many whole columns as the room holds, from the first, so that the window
    // does not open with a column (the last year, when only a little is missing) half under the vertical
    // scroll bar; the others are a scroll away.
    int whole = 0;
    for (int c = 0; c < g.ColCount(); ++c) {
      if (g.IsColHidden(c)) continue;
      // With a limit of 1000, 78 beside the cells and columns of 200, 100, 100 and so on, the
      // first eight make 900 + 78 = 978; the next would reach 1078, so the width is 978.
      if (whole + g.ColWidth(c) + beside > most) break;
      whole += g.ColWidth(c);
    }
    width = whole + beside;
  }
  window.resize(std::max(width, minWidth), std::min(height, screen.height() * 9 / 10));
}

// Qt calls this when sections, scroll ranges or the viewport change, and the panes have to follow
// each time.
void GridView::updateGeometries() {
  QTableView::updateGeometries();
  PositionPanes();
}

void GridView::PositionPanes() {
  // The base class can ask for geometry before Init has made the panes and after the destructor
  // has deleted them.
  if (!top_ || !left_ || !corner_) return;
  const GridData& g = *grid_;
  int fixedW = 0, fixedH = 0;
  for (int c = 0; c < std::min(g.FixedCols(), model_->columnCount()); ++c)
    if (!isColumnHidden(c)) fixedW += columnWidth(c);
  for (int r = 0; r < std::min(g.FixedRows(), model_->rowCount()); ++r) fixedH += rowHeight(r);
  const QRect vp = viewport()->geometry();
  // In a very small view the panes end at the viewport's edge instead of covering the scroll bars.
  fixedW = std::min(fixedW, vp.width());
  fixedH = std::min(fixedH, vp.height());
  top_->setVisible(fixedH > 0);
  left_->setVisible(fixedW > 0);
  corner_->setVisible(fixedW > 0 && fixedH > 0);
  // A right-to-left sheet starts at the right: its fixed columns stand there.
  const int fixedX = isRightToLeft() ? vp.x() + vp.width() - fixedW : vp.x();
  // The top and left panes run the full width and height, so both also cover the cells where fixed
  // rows and columns cross. There they may be scrolled, which is why the corner, pinned at 0 both
  // ways, must be raised last.
  top_->setGeometry(vp.x(), vp.y(), vp.width(), fixedH);
  left_->setGeometry(fixedX, vp.y(), fixedW, vp.height());
  corner_->setGeometry(fixedX, vp.y(), fixedW, fixedH);
  top_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
  top_->verticalScrollBar()->setValue(0);
  left_->horizontalScrollBar()->setValue(0);
  left_->verticalScrollBar()->setValue(verticalScrollBar()->value());
  corner_->horizontalScrollBar()->setValue(0);
  corner_->verticalScrollBar()->setValue(0);
  left_->raise();
  top_->raise();
  corner_->raise();
}

// The base class knows only the viewport and may count a cell under a pane as visible, so the
// remaining overlap is scrolled away afterwards.
void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QTableView::scrollTo(index, hint);
  if (!index.isValid() || grid_->IsFixed(index.row(), index.column())) return;
  // The cell must not hide under the fixed rows and columns.
  const QRect rect = visualRect(index);
  const int fixedW = left_->isVisible() ? left_->width() : 0;
  const int fixedH = top_->isVisible() ? top_->height() : 0;
  if (isRightToLeft()) {
    // Here the fixed columns stand at the right: in a viewport of 500 with a pane of 120, a cell
    // ending at 430 overlaps it by 430 - 380 = 50.
    const int hidden = rect.right() + 1 - (viewport()->width() - fixedW);
    if (hidden > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
  } else if (rect.left() < fixedW) {
    // With a pane of 120 and a cell starting at 80, the bar goes back by 40 and the cell starts at
    // the pane's edge. The rows below are treated likewise.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (fixedW - rect.left()));
  }
  if (rect.top() < fixedH)
    verticalScrollBar()->setValue(verticalScrollBar()->value() - (fixedH - rect.top()));
}

}  // namespace plat::qt
