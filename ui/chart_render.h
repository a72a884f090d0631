#pragma once
// Drawing of a chart model: Qt Charts for the 2-D graphs (line, bar, horizontal bar, stacked, mixed) and the
// pies; our own painting for the pyramid halves, the 3-D bar graph and the table of values under a graph.
// Everything draws in logical pixels with pixel-sized fonts, so one drawing serves the screen, a picture of
// any size and a printed page.

#include <QFont>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <functional>
#include <vector>

#include "grid/chart_data.h"

class QChart;
class QPainter;

namespace plat::qt {

// Where a painted chart drew the bar of (subset, point), for clicks on data points.
struct ChartHit {
  QPolygonF Area;
  int Subset = 0;
  int Point = 0;
};
using ChartHits = std::vector<ChartHit>;

// The values at the two ends of the value axis that a painted chart last drew (a pyramid half from 0 out
// to its largest step), for tests and tools that read what a chart shows.
struct ChartValueRange {
  double Min = 0, Max = 0;
  bool Drawn = false;
};

// A click on the data point (subset, point) of a Qt Charts chart.
using ChartClick = std::function<void(int subset, int point)>;

// The model is drawn by our own painting (pyramid half, 3-D graph), not by Qt Charts.
bool IsPaintedChart(const ChartData& d);

// The Qt Charts chart of a graph or pie model laid out for `size`; nullptr for the painted kinds. Clicks on
// data points go to `onClick` when one is given.
QChart* BuildQtChart(const ChartData& d, const QSizeF& size, const ChartClick& onClick = {});

// Height of the table of values under a graph drawn `width` wide; 0 when the model shows none.
double DataTableHeight(const ChartData& d, double width);
void PaintDataTable(QPainter& p, const QRectF& rect, const ChartData& d);

void PaintPyramidHalf(QPainter& p, const QRectF& rect, const ChartData& d, ChartHits* hits = nullptr,
                      ChartValueRange* axis = nullptr);
void Paint3DGraph(QPainter& p, const QRectF& rect, const ChartData& d, ChartValueRange* axis = nullptr);
// The frame with a shadow at its right and bottom that the displays' charts have.
void PaintDropShadowBorder(QPainter& p, const QRectF& rect);

// Draws the whole chart (graph, table, frame) into rect.
void RenderChart(QPainter& p, const QRectF& rect, const ChartData& d, ChartHits* hits = nullptr);
QImage RenderChartImage(const ChartData& d, const QSize& size);

// Font of a chart text: the family (the program's font when empty) at a size in pixels.
QFont ChartFont(const std::string& family, double pixelSize, bool bold = false);
// A chart title broken into lines no wider than width: between words, and between the characters of a text
// without spaces (Chinese) or of a word wider than the chart.
QStringList WrapChartTitle(const QString& text, const QFont& font, double width);
// Text sizes in pixels of labels and of the main title for a model's font size.
double ChartLabelPixels(const ChartData& d);
double ChartTitlePixels(const ChartData& d);

}  // namespace plat::qt
