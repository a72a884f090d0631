#pragma once
// The graph control of the displays: a widget that carries a chart model (GB_TChartControl) and draws it,
// with Qt Charts for graphs and pies and our own painting for pyramid halves and the 3-D graph. It shows
// the control's pop-up menu, reports clicks on data points, prints after the print dialog and copies a
// picture to the clipboard. The chart wrappers bind to Control().

#include <QFontMetricsF>
#include <QRectF>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "grid/chart_data.h"
#include "ui/chart_render.h"

class QChartView;
class QPrinter;

namespace plat::qt {

// Where a printed chart and its notes go on a page of the given size: the chart across the page width in
// the proportions of the copied picture (smaller where the notes need the room), then the notes below it,
// each cut between words into lines that fit the page width.
struct ChartPrintLayout {
  QRectF Chart;
  QStringList Lines;
  QRectF Notes;
  double LineHeight = 0;
};
ChartPrintLayout LayoutChartPrint(const QSizeF& page, const QStringList& notes, const QFontMetricsF& metrics);

class ChartView : public QWidget, public GB_IChartView {
  Q_OBJECT
public:
  explicit ChartView(QWidget* parent = nullptr);
  ~ChartView() override;

  GB_TChartControl& Control() { return control_; }
  const GB_TChartControl& Control() const { return control_; }

  void Redraw() override;
  void PlacementChanged() override;
  void PrintDialog() override;
  void CopyPicture(int width, int height) override;
  int ShowValueDialog(const TChartValueDlg& dialog) override;

  // The chart drawn into a picture of the given size.
  QImage Picture(const QSize& size) const;
  // Prints the chart across the page width in the proportions of the copied picture, and the control's
  // notes (what the page says under the chart) below it; answers the number of pages printed (0 when the
  // printer could not be opened).
  int PrintTo(QPrinter& printer) const;
  // Where PrintTo puts the chart and the lines of its notes on the printer's page.
  ChartPrintLayout PrintLayout(QPrinter& printer) const;

  // Where the data point (subset, point) was last painted (painted kinds), for tests and tools.
  const ChartHits& Hits() const { return hits_; }
  // The value axis a painted kind last drew (not Drawn for a Qt Charts chart: its axes say it).
  const ChartValueRange& PaintedValueAxis() const { return paintedAxis_; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private:
  class TableStrip;
  QRect InnerRect() const;
  void Rebuild();
  void HitAt(const QPointF& at, bool dblClick);

  GB_TChartControl control_;
  QChartView* chartView_ = nullptr;
  TableStrip* table_ = nullptr;
  ChartHits hits_;
  ChartValueRange paintedAxis_;
};

}  // namespace plat::qt
