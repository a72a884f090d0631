/*
 * Shows the model in control_.Data in one of two ways, and Rebuild decides which: a Qt Charts view
 * with a strip for the value table below it, or, for the painted kinds, nothing but this widget's
 * own paintEvent. Clicks from both ways end in control_.DataHotSpot: the Qt chart calls it through
 * a callback, while the mouse handlers search the areas that the last paintEvent left in hits_.
 * Printing and copying render the model afresh at their own size and take nothing from the screen.
 */
#include "ui/chart_view.h"

#include <QChart>
#include <QChartView>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include "ui/chart_picture.h"
#include "ui/chart_popup.h"
#include "ui/chart_value_dialog.h"
#include "ui/qt_text.h"

namespace plat::qt {

// The table of values under a graph, painted below the Qt Charts view.
class ChartView::TableStrip : public QWidget {
public:
  TableStrip(const GB_TChartControl& control, QWidget* parent) : QWidget(parent), control_(control) {
    // The strip leaves the menu to its parent, so a right click on the table opens the same menu
    // as one on the chart.
    setContextMenuPolicy(Qt::NoContextMenu);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    PaintDataTable(p, QRectF(rect()), control_.Data);
  }

private:
  const GB_TChartControl& control_;
};

ChartView::ChartView(QWidget* parent) : QWidget(parent) {
  control_.View = this;
  chartView_ = new QChartView(this);
  chartView_->setRenderHint(QPainter::Antialiasing, true);
  chartView_->setFrameShape(QFrame::NoFrame);
  // Right-button presses go to this widget, which shows the control's menu.
  chartView_->setContextMenuPolicy(Qt::NoContextMenu);
  chartView_->setFocusPolicy(Qt::NoFocus);
  table_ = new TableStrip(control_, this);
  setMinimumSize(120, 90);
  // The menu key opens the chart's menu.
  setFocusPolicy(Qt::StrongFocus);
  Rebuild();
}

ChartView::~ChartView() {
  // control_ is destroyed only after this body has run, so it must no longer point to a view that
  // is being taken down.
  control_.View = nullptr;
}

// The area left for the chart inside the shadow border: 2 pixels go at the left and top, 6 at the
// right and bottom, so a 200 x 100 widget leaves 192 x 92.
QRect ChartView::InnerRect() const {
  const QRect r = rect();
  return control_.Data.DropShadowBorder ? r.adjusted(2, 2, -6, -6) : r;
}

void ChartView::Rebuild() {
  const ChartData& d = control_.Data;
  const QRect inner = InnerRect();
  // A painted kind, or a widget with no room inside its border, needs neither child; the chart
  // built last stays in the hidden view until the next full rebuild replaces it.
  if (IsPaintedChart(d) || inner.width() <= 0 || inner.height() <= 0) {
    chartView_->hide();
    table_->hide();
  } else {
    // The table gets at most half the height: with 300 pixels inside and a table that wants 200,
    // it takes 150 and the chart keeps the other 150.
    const int tableHeight =
        static_cast<int>(std::min(DataTableHeight(d, inner.width()), inner.height() * 0.5));
    const QRect chartRect(inner.left(), inner.top(), inner.width(), inner.height() - tableHeight);
    QChart* chart = BuildQtChart(
        d, chartRect.size(), [this](int subset, int point) { control_.DataHotSpot(false, subset, point); });
    // Must be read before setChart, after which chart() answers the new one.
    QChart* old = chartView_->chart();
    chartView_->setChart(chart);
    chartView_->setBackgroundBrush(
        QColor(GB_RedOf(d.DeskColor), GB_GreenOf(d.DeskColor), GB_BlueOf(d.DeskColor)));
    // The view lets go of the chart it showed before; the default chart it starts with included.
    delete old;
    chartView_->setGeometry(chartRect);
    chartView_->show();
    // QRect::bottom() is the last row inside the rectangle, so + 1 puts the strip directly under
    // the chart.
    table_->setGeometry(inner.left(), chartRect.bottom() + 1, inner.width(), tableHeight);
    table_->setVisible(tableHeight > 0);
    table_->update();
  }
  // The children cover only the inner area; the background, the border and the painted kinds come
  // from paintEvent.
  update();
}

void ChartView::Redraw() {
  Rebuild();
}

void ChartView::PlacementChanged() {
  // Without a positive width and height the widget keeps its present geometry, but the visibility
  // is applied in either case.
  if (control_.Width > 0 && control_.Height > 0)
    setGeometry(control_.Left, control_.Top, control_.Width, control_.Height);
  setVisible(control_.Visible);
}

void ChartView::PrintDialog() {
  QPrinter printer(QPrinter::HighResolution);
  if (ExecPrintDialog(printer, this)) PrintTo(printer);
}

void ChartView::CopyPicture(int width, int height) {
  CopyPictureToClipboard(Picture(QSize(width, height)));
}

int ChartView::ShowValueDialog(const TChartValueDlg& dialog) {
  TChartValueDlgForm form(dialog, this);
  return form.exec();
}

QImage ChartView::Picture(const QSize& size) const {
  return RenderChartImage(control_.Data, size);
}

// Works in the units of page and metrics, which must agree. On a page 800 high with lines of 20,
// two lines of notes reserve (2 + 1) * 20 = 60 and leave the chart 740; thirty lines would reserve
// 620, but the chart's room never falls below half the page, 400.
ChartPrintLayout LayoutChartPrint(const QSizeF& page, const QStringList& notes,
                                  const QFontMetricsF& metrics) {
  ChartPrintLayout layout;
  layout.LineHeight = metrics.lineSpacing();
  const double width = page.width();
  for (const QString& note : notes) {
    QString line;
    // Runs of white space, line breaks included, count as one separator, so an empty note adds no
    // line.
    for (const QString& word : note.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
      const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      // The test for an empty line gives a word wider than the page a line of its own, without a
      // blank line before it.
      if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
        layout.Lines << line;
        line = word;
      } else {
        line = longer;
      }
    }
    if (!line.isEmpty()) layout.Lines << line;
  }
  // A blank line between the chart and its notes.
  const double notesHeight = layout.Lines.isEmpty() ? 0 : (layout.Lines.size() + 1) * layout.LineHeight;
  const double logicalW = GB_ChartCopyWidth, logicalH = GB_ChartCopyHeight;
  const double room = std::max(page.height() - notesHeight, page.height() / 2);
  // The smaller of the two ratios keeps the proportions while fitting both the width and the room.
  const double scale = std::min(width / logicalW, room / logicalH);
  layout.Chart = QRectF(0, 0, logicalW * scale, logicalH * scale);
  layout.Notes = QRectF(0, layout.Chart.bottom() + (layout.Lines.isEmpty() ? 0 : layout.LineHeight), width,
                        layout.Lines.size() * layout.LineHeight);
  return layout;
}

ChartPrintLayout ChartView::PrintLayout(QPrinter& printer) const {
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  QStringList notes;
  for (const std::string& note : control_.PrintNotes()) notes << ToQString(note);
  // Measured with the font as the printer renders it, the same font PrintTo sets, so lines break
  // where the printed text needs it.
  return LayoutChartPrint(QSizeF(page.size()), notes, QFontMetricsF(QFont(font(), &printer), &printer));
}

int ChartView::PrintTo(QPrinter& printer) const {
  const ChartPrintLayout layout = PrintLayout(printer);
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  painter.setFont(QFont(font(), &printer));
  painter.save();
  // The chart is drawn in the coordinates of the copied picture and scaled up to its place on the
  // page; restore() then undoes the scaling, because the positions of the notes are already in
  // printer pixels.
  const double scale = layout.Chart.width() / GB_ChartCopyWidth;
  painter.scale(scale, scale);
  RenderChart(painter, QRectF(0, 0, GB_ChartCopyWidth, GB_ChartCopyHeight), control_.Data);
  painter.restore();
  painter.setPen(Qt::black);
  const QFontMetricsF metrics(painter.font(), &printer);
  for (qsizetype k = 0; k < layout.Lines.size(); ++k)
    painter.drawText(
        QPointF(layout.Notes.left(), layout.Notes.top() + k * layout.LineHeight + metrics.ascent()),
        layout.Lines[k]);
  painter.end();
  return 1;
}

void ChartView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const ChartData& d = control_.Data;
  p.fillRect(rect(), QColor(GB_RedOf(d.DeskColor), GB_GreenOf(d.DeskColor), GB_BlueOf(d.DeskColor)));
  // Emptied on each paint, so that areas of an earlier chart or size cannot answer a click; only
  // the pyramid half fills the list again.
  hits_.clear();
  paintedAxis_ = ChartValueRange();
  if (IsPaintedChart(d)) {
    if (d.Kind == GB_TChartKind::ThreeD)
      Paint3DGraph(p, QRectF(InnerRect()), d, &paintedAxis_);
    else
      PaintPyramidHalf(p, QRectF(InnerRect()), d, &hits_, &paintedAxis_);
  }
  if (d.DropShadowBorder) PaintDropShadowBorder(p, QRectF(rect()));
}

void ChartView::resizeEvent(QResizeEvent*) {
  // The axis labels are spaced for the size: the chart is laid out again.
  Rebuild();
}

// Takes the first area in the list that contains the point; a click outside them all reports
// nothing.
void ChartView::HitAt(const QPointF& at, bool dblClick) {
  for (const ChartHit& hit : hits_) {
    if (hit.Area.containsPoint(at, Qt::OddEvenFill)) {
      control_.DataHotSpot(dblClick, hit.Subset, hit.Point);
      return;
    }
  }
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && IsPaintedChart(control_.Data)) {
    HitAt(event->position(), false);
    return;
  }
  QWidget::mousePressEvent(event);
}

// Qt sends an ordinary press before the double click, so the control hears of the same point first
// with false, then with true.
void ChartView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && IsPaintedChart(control_.Data)) {
    HitAt(event->position(), true);
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}

void ChartView::contextMenuEvent(QContextMenuEvent* event) {
  if (!control_.AutoPopup || control_.PopupMenu.empty()) {
    // The form's own menu (float, dock, close) is still there.
    event->ignore();
    return;
  }
  ExecPopupMenu(control_.PopupMenu, event->globalPos(), this);
}

}  // namespace plat::qt
