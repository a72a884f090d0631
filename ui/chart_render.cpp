#include "ui/chart_render.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalBarSeries>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QStyle>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "grid/chart_pie.h"
#include "platform/core/number_text.h"
#include "ui/grid_painter.h"
#include "ui/qt_text.h"

namespace plat::qt {

namespace {

// Painted charts keep their left-to-right geometry in every language (axes, halves, table under the
// graph); their texts are placed as the chart says, and a text without right-to-left letters (a number, a
// year, an age group) reads left to right too.
void DrawChartText(QPainter& p, const QRectF& r, int flags, const QString& text) {
  const int mask = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;
  p.drawText(r, TextFlagsFor(text, Qt::Alignment(flags & mask), Qt::LeftToRight) | (flags & ~mask), text);
}

}  // namespace

QStringList WrapChartTitle(const QString& text, const QFont& font, double width) {
  // A title longer than its chart (the longer languages above all) goes on as many lines as it needs, broken
  // between words; a text without spaces (Chinese) or a single word wider than the chart breaks between
  // characters.
  const QFontMetricsF m(font);
  const auto fits = [&](const QString& t) { return m.horizontalAdvance(t) <= width; };
  QStringList lines;
  QString line;
  const auto add = [&](const QString& piece, const QString& joiner) {
    const QString longer = line.isEmpty() ? piece : line + joiner + piece;
    if (fits(longer) || line.isEmpty()) {
      line = longer;
    } else {
      lines << line;
      line = piece;
    }
  };
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (fits(word)) {
      add(word, QStringLiteral(" "));
      continue;
    }
    if (!line.isEmpty()) {  // the long word starts a line of its own
      lines << line;
      line.clear();
    }
    for (const QChar c : word) {
      if (!line.isEmpty() && !fits(line + c)) {
        lines << line;
        line.clear();
      }
      line += c;
    }
  }
  if (!line.isEmpty() || lines.isEmpty()) lines << line;
  return lines;
}

namespace {

QColor Q(GB_TColor c) {
  return QColor(GB_RedOf(c), GB_GreenOf(c), GB_BlueOf(c));
}

// Category labels must differ from each other on a Qt Charts axis: equal ones get invisible marks.
QString UniqueLabel(QString label, QStringList& used) {
  while (used.contains(label)) label += QChar(0x200B);
  used << label;
  return label;
}

// Qt Charts draws labels, legend entries and titles as rich text.
QString Html(const std::string& text) {
  return ToQString(text).toHtmlEscaped();
}

QString ValueText(double v, int decimals) {
  return ToQString(GB_AxisValueText(v, decimals));
}

bool GridOn(GB_TGridLines g, bool valueAxis) {
  if (g == GB_TGridLines::Both) return true;
  return valueAxis ? g == GB_TGridLines::YAxis : g == GB_TGridLines::XAxis;
}

QPen GridPen(const ChartData& d) {
  QPen pen(Q(d.GraphForeColor));
  pen.setWidthF(0.8);
  pen.setCosmetic(true);
  if (d.GridStyle == GB_TGridStyle::Dot) pen.setStyle(Qt::DotLine);
  return pen;
}

void StyleAxis(QAbstractAxis* axis, const ChartData& d, bool valueAxis) {
  const double px = ChartLabelPixels(d);
  axis->setLabelsFont(ChartFont(d.LabelFont, px));
  axis->setLabelsBrush(Q(d.TextColor));
  axis->setTitleFont(ChartFont(d.LabelFont, px, true));
  axis->setTitleBrush(Q(d.TextColor));
  QPen line(Q(d.GraphForeColor));
  line.setCosmetic(true);
  axis->setLinePen(line);
  axis->setGridLineVisible(GridOn(d.GridLineControl, valueAxis));
  axis->setGridLinePen(GridPen(d));
  axis->setMinorGridLineVisible(false);
  axis->setTruncateLabels(true);
}

// The category axis: points at 0..n-1, every k-th labelled so that the labels do not run into each other.
QCategoryAxis* MakeCategoryAxis(const ChartData& d, double length, bool horizontal) {
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  const int n = std::max(1, d.Points());
  axis->setStartValue(-0.5);
  axis->setRange(-0.5, n - 0.5);
  const QFontMetricsF fm(ChartFont(d.LabelFont, ChartLabelPixels(d)));
  const bool slanted = d.SlantedPointLabels && !horizontal;
  // Slanted labels stand side by side however long they are; a long one is broken into short lines, so
  // that it does not reach so far below the axis that the chart cuts it.
  constexpr int kSlantedLineChars = 22;
  std::vector<std::string> labels;
  std::vector<QString> shown;
  double widest = 1;
  for (int i = 0; i < d.Points(); ++i) {
    labels.push_back(d.PointLabel(i));
    if (slanted) {
      QStringList lines;
      for (const std::string& l : GB_SlantedLabelLines(labels.back(), kSlantedLineChars)) lines << Html(l);
      shown.push_back(lines.join(QStringLiteral("<br>")));
      widest = std::max(widest, fm.height() * lines.size());
    } else {
      shown.push_back(Html(labels.back()));
      widest = std::max(widest, horizontal ? fm.height() : fm.horizontalAdvance(ToQString(labels.back())));
    }
  }
  if (slanted) axis->setLabelsAngle(-60);
  const double room = std::max(1.0, length * 0.85 / n);
  const int step = std::max(1, static_cast<int>(std::ceil((widest + (horizontal ? 2 : 10)) / room)));
  QStringList used;
  for (int i : GB_CategoryLabelPoints(labels, step))
    axis->append(UniqueLabel(shown[static_cast<size_t>(i)], used), i);
  StyleAxis(axis, d, false);
  if (slanted) axis->setTruncateLabels(false);
  axis->setTitleText(Html(d.XAxisLabel));
  return axis;
}

// The steps of a value axis as its labels: from Min to Max by Step.
void SetValueSteps(QCategoryAxis* axis, const GB_TAxisScale& s) {
  for (const QString& label : axis->categoriesLabels()) axis->remove(label);
  axis->setRange(s.Min, s.Max);
  axis->setStartValue(s.Min - s.Step);
  for (const auto& [value, text] : GB_AxisValueLabels(s)) axis->append(ToQString(text), value);
}

constexpr int kMostValueSteps = 6;

// A value axis whose labels are the grid's numbers, with the user's separators: a printf format cannot give
// them, so the steps are categories labelled on their values. A number is never cut short: a chart too
// small for its steps takes fewer (FitValueSteps).
QCategoryAxis* MakeValueAxis(const ChartData& d) {
  auto* axis = new QCategoryAxis;
  axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  SetValueSteps(axis, GB_ChartValueScale(d, kMostValueSteps));
  axis->setMinorTickCount(0);
  StyleAxis(axis, d, true);
  axis->setTruncateLabels(false);
  axis->setTitleText(Html(d.YAxisLabel));
  return axis;
}

// Once the chart is laid out: as many steps as the value axis' length holds, each label with room for its
// text and a gap (its height along a vertical axis, its width along a horizontal one), so that a small
// chart shows fewer, readable numbers rather than labels run into each other.
void FitValueSteps(QChart* chart, QCategoryAxis* axis, const ChartData& d) {
  const bool horizontal = axis->orientation() == Qt::Horizontal;
  const QFontMetricsF fm(axis->labelsFont());
  for (int wanted = kMostValueSteps;; --wanted) {
    const GB_TAxisScale s = GB_ChartValueScale(d, wanted);
    const auto labels = GB_AxisValueLabels(s);
    double room = horizontal ? 0 : fm.height() * 1.5;
    if (horizontal)
      for (const auto& label : labels)
        room = std::max(room, fm.horizontalAdvance(ToQString(label.second)) + 12);
    const double length = horizontal ? chart->plotArea().width() : chart->plotArea().height();
    if (wanted == 1 || length >= room * static_cast<double>(labels.size())) {
      if (wanted != kMostValueSteps) SetValueSteps(axis, s);
      return;
    }
  }
}

QBrush BarBrush(const QColor& c, const ChartData& d, bool horizontal) {
  if (d.DataShadows != GB_TDataShadows::ThreeD) return QBrush(c);
  // A lit face and a shaded one give the bars their depth.
  QLinearGradient g(0, 0, horizontal ? 0 : 1, horizontal ? 1 : 0);
  g.setCoordinateMode(QGradient::ObjectMode);
  g.setColorAt(0, c.lighter(140));
  g.setColorAt(0.45, c);
  g.setColorAt(1, c.darker(160));
  return QBrush(g);
}

QBarSet* MakeBarSet(const ChartData& d, int s, bool horizontal, const ChartClick& onClick) {
  auto* set = new QBarSet(Html(d.SubsetLabel(s)));
  for (int p = 0; p < d.Points(); ++p) set->append(d.Value(s, p));
  const QColor c = Q(d.SubsetColor(s));
  set->setColor(c);
  set->setBrush(BarBrush(c, d, horizontal));
  QPen pen(c.darker(150));
  pen.setWidthF(0.6);
  set->setPen(pen);
  set->setLabelColor(Q(d.TextColor));
  if (onClick) QObject::connect(set, &QBarSet::clicked, set, [onClick, s](int index) { onClick(s, index); });
  return set;
}

QXYSeries* MakeLineSeries(const ChartData& d, int s, bool points, bool horizontal,
                          const ChartClick& onClick) {
  QXYSeries* series = nullptr;
  const QColor c = Q(d.SubsetColor(s));
  if (points) {
    auto* scatter = new QScatterSeries;
    scatter->setMarkerSize(std::max(6.0, ChartLabelPixels(d) * 0.7));
    scatter->setColor(c);
    scatter->setBorderColor(c.darker(150));
    series = scatter;
  } else {
    series = new QLineSeries;
    QPen pen(c);
    pen.setWidthF(std::max(1.0, d.LineWidth(s) / 4.0));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    series->setPen(pen);
  }
  series->setName(Html(d.SubsetLabel(s)));
  for (int p = 0; p < d.Points(); ++p) {
    // A subset of markers marks single values (a reference at one year): a point of 0 carries none.
    if (points && d.Value(s, p) == 0) continue;
    series->append(horizontal ? QPointF(d.Value(s, p), p) : QPointF(p, d.Value(s, p)));
  }
  if (onClick) {
    QObject::connect(series, &QXYSeries::clicked, series, [onClick, s, horizontal](const QPointF& at) {
      onClick(s, static_cast<int>(std::lround(horizontal ? at.y() : at.x())));
    });
  }
  return series;
}

QCategoryAxis* BuildGraph(QChart* chart, const ChartData& d, const QSizeF& size, const ChartClick& onClick) {
  const bool mixed = d.IsMixed();
  bool horizontal = d.PlottingMethod == GB_TPlottingMethod::HorizontalBar;
  if (mixed) {
    horizontal = false;
    for (int s = 0; s < d.Subsets(); ++s)
      if (d.GraphsSubset(s) && d.SubsetMethod(s) == GB_smHorizontalBar) horizontal = true;
  }
  QCategoryAxis* categories =
      MakeCategoryAxis(d, horizontal ? size.height() * 0.7 : size.width() * 0.85, horizontal);
  QCategoryAxis* values = MakeValueAxis(d);
  if (horizontal) categories->setReverse(true);  // the first point at the top, as it is read
  chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
  chart->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
  if (horizontal) {
    // The value axis runs along the bottom to the plot's right edge, where its last number stands centred:
    // the margin leaves room for the half of it beyond the edge.
    const QFontMetricsF fm(ChartFont(d.LabelFont, ChartLabelPixels(d)));
    double widest = 0;
    for (const QString& label : values->categoriesLabels())
      widest = std::max(widest, fm.horizontalAdvance(label));
    QMargins margins = chart->margins();
    margins.setRight(std::max(margins.right(), static_cast<int>(std::ceil(widest / 2)) + 4));
    chart->setMargins(margins);
  }

  auto attach = [&](QAbstractSeries* series) {
    chart->addSeries(series);
    series->attachAxis(horizontal ? values : categories);
    series->attachAxis(horizontal ? categories : values);
  };

  QAbstractBarSeries* bars = nullptr;
  auto barSeries = [&]() -> QAbstractBarSeries* {
    if (!bars) {
      if (!mixed && d.PlottingMethod == GB_TPlottingMethod::BarStacked)
        bars = new QStackedBarSeries;
      else if (horizontal)
        bars = new QHorizontalBarSeries;
      else
        bars = new QBarSeries;
      bars->setBarWidth(d.BarWidth);
    }
    return bars;
  };
  std::vector<QAbstractSeries*> lines;
  for (int s = 0; s < d.Subsets(); ++s) {
    if (!d.GraphsSubset(s)) continue;
    int method = GB_smLine;
    if (mixed)
      method = d.SubsetMethod(s) == GB_smNone ? GB_smLine : d.SubsetMethod(s);
    else if (d.PlottingMethod != GB_TPlottingMethod::Line)
      method = GB_smBar;
    if (method == GB_smBar || method == GB_smHorizontalBar)
      barSeries()->append(MakeBarSet(d, s, horizontal, onClick));
    else
      lines.push_back(MakeLineSeries(d, s, method == GB_smPoint, horizontal, onClick));
  }
  // Bars first, so that lines and points are drawn over them.
  if (bars) attach(bars);
  for (QAbstractSeries* series : lines) attach(series);
  return values;
}

void BuildPies(QChart* chart, const ChartData& d, const QSizeF& size) {
  std::vector<int> pies;
  for (int s = 0; s < d.Subsets(); ++s)
    if (d.GraphsSubset(s)) pies.push_back(s);
  const int n = std::max<int>(1, static_cast<int>(pies.size()));
  // Each pie gets its own column of the plot area; its size is relative to the area's smaller side.
  const double plotW = size.width() * 0.9, plotH = std::max(1.0, size.height() * 0.62);
  const double pieSize = std::min(0.78, 0.78 * (plotW / n) / std::min(plotW, plotH));
  const double px = ChartLabelPixels(d);
  std::vector<QGraphicsSimpleTextItem*> captions;
  bool grouped = false;
  std::vector<bool> shown(static_cast<size_t>(std::max(0, d.Points())), false);
  for (size_t i = 0; i < pies.size(); ++i) {
    const int s = pies[i];
    auto* series = new QPieSeries;
    series->setName(Html(d.SubsetLabel(s)));
    series->setHorizontalPosition((static_cast<double>(i) + 0.5) / n);
    series->setVerticalPosition(0.47);
    series->setPieSize(pieSize);
    for (const GB_TPieSlice& slice : GB_PieSlices(d, s)) {
      auto* item = series->append(ValueText(slice.Percent, d.DataPrecision) + " %", slice.Value);
      const QColor c = slice.Point >= 0 ? Q(d.SubsetColor(slice.Point)) : QColor(160, 160, 160);
      item->setColor(c);
      item->setBorderColor(Qt::white);
      item->setLabelVisible(true);
      item->setLabelFont(ChartFont(d.LabelFont, px * 0.9));
      // Wide slices carry their share inside, narrow ones beside them.
      const bool inside = slice.Percent >= 8;
      item->setLabelPosition(inside ? QPieSlice::LabelInsideHorizontal : QPieSlice::LabelOutside);
      item->setLabelColor(inside ? QColor(Qt::white) : Q(d.TextColor));
      item->setLabelArmLengthFactor(0.08);
      if (slice.Point >= 0)
        shown[static_cast<size_t>(slice.Point)] = true;
      else
        grouped = true;
    }
    chart->addSeries(series);
    for (QLegendMarker* marker : chart->legend()->markers(series)) marker->setVisible(false);
    if (pies.size() > 1 || !d.SubsetLabel(s).empty()) {
      auto* caption = new QGraphicsSimpleTextItem(ToQString(d.SubsetLabel(s)), chart);
      caption->setFont(ChartFont(d.LabelFont, px, true));
      caption->setBrush(Q(d.TextColor));
      caption->setData(0, static_cast<double>(i));
      captions.push_back(caption);
    }
  }
  // One legend for all pies: a slice keeps its colour in every pie. It is the legend of a pie too small
  // to be seen, holding one slice of each point shown and one for the grouped small slices.
  auto* key = new QPieSeries;
  key->setPieSize(0);
  for (int p = 0; p < d.Points(); ++p) {
    if (!shown[static_cast<size_t>(p)]) continue;
    key->append(Html(d.PointLabel(p)), 1)->setColor(Q(d.SubsetColor(p)));
  }
  if (grouped) key->append(QString("&lt; %1 %").arg(d.GroupingPercent), 1)->setColor(QColor(160, 160, 160));
  for (QPieSlice* slice : key->slices()) {
    slice->setBorderColor(slice->color());
    slice->setLabelVisible(false);
  }
  chart->addSeries(key);
  // Each pie's name stands under it, wherever the layout puts the plot area.
  QObject::connect(chart, &QChart::plotAreaChanged, chart, [captions, n, pieSize](const QRectF& area) {
    const double radius = pieSize * std::min(area.width(), area.height()) / 2;
    for (QGraphicsSimpleTextItem* caption : captions) {
      const double cx = area.left() + area.width() * (caption->data(0).toDouble() + 0.5) / n;
      const double cy = area.top() + area.height() * 0.47 + radius + 8;
      const QRectF box = caption->boundingRect();
      caption->setPos(cx - box.width() / 2, std::min(cy, area.bottom() - box.height()));
    }
  });
}

QString ChartTitleHtml(const ChartData& d, double width) {
  QString html;
  if (!d.MainTitle.empty()) {
    const QFont font = ChartFont(d.MainTitleFont, ChartTitlePixels(d), true);
    for (const QString& line : WrapChartTitle(ToQString(d.MainTitle), font, width))
      html += (html.isEmpty() ? QString() : QStringLiteral("<br>")) + line.toHtmlEscaped();
  }
  if (!d.SubTitle.empty()) {
    // A subtitle that names what a chart counts can be longer than the chart: it wraps as the title does.
    const int sub = static_cast<int>(ChartLabelPixels(d) * 1.1);
    QString lines;
    for (const QString& line : WrapChartTitle(ToQString(d.SubTitle), ChartFont(d.SubTitleFont, sub), width))
      lines += (lines.isEmpty() ? QString() : QStringLiteral("<br>")) + line.toHtmlEscaped();
    html += QString("<br><span style=\"font-size:%1px; font-weight:normal\">%2</span>").arg(sub).arg(lines);
  }
  return html;
}

}  // namespace

QFont ChartFont(const std::string& family, double pixelSize, bool bold) {
  QFont font = family.empty() ? QApplication::font() : QFont(ToQString(family));
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
  font.setBold(bold);
  return font;
}

double ChartLabelPixels(const ChartData& d) {
  switch (d.FontSize) {
    case GB_TFontSize::Small:
      return 12;
    case GB_TFontSize::Large:
      return 16;
    default:
      return 14;
  }
}

double ChartTitlePixels(const ChartData& d) {
  return ChartLabelPixels(d) * 1.5;
}

bool IsPaintedChart(const ChartData& d) {
  return d.Kind == GB_TChartKind::ThreeD ||
         (d.Kind == GB_TChartKind::Graph && d.PlottingMethod == GB_TPlottingMethod::Pyramid);
}

QChart* BuildQtChart(const ChartData& d, const QSizeF& size, const ChartClick& onClick) {
  if (IsPaintedChart(d)) return nullptr;
  auto* chart = new QChart;
  chart->setAnimationOptions(QChart::NoAnimation);
  chart->setLocalizeNumbers(false);
  chart->setBackgroundRoundness(0);
  chart->setBackgroundBrush(Q(d.DeskColor));
  chart->setBackgroundPen(Qt::NoPen);
  chart->setDropShadowEnabled(false);
  chart->setPlotAreaBackgroundBrush(Q(d.GraphBackColor));
  chart->setPlotAreaBackgroundVisible(true);
  const QMargins margins(8, 4, 12, 6);
  chart->setMargins(margins);
  if (chart->layout()) chart->layout()->setContentsMargins(0, 0, 0, 0);
  chart->setTitleFont(ChartFont(d.MainTitleFont, ChartTitlePixels(d), true));
  chart->setTitleBrush(Q(d.TextColor));
  // The room Qt Charts gives the title: the chart's width less its margins and the margins of the text item
  // it measures the title as (wider than the letters by a few pixels, whatever the font). A line wider than
  // that would be cut short ("..."), so the title is wrapped within it.
  constexpr double kTitleTextMargins = 8;
  chart->setTitle(ChartTitleHtml(d, size.width() - margins.left() - margins.right() - kTitleTextMargins));
  QLegend* legend = chart->legend();
  legend->setVisible(d.ShowLegend);
  legend->setFont(ChartFont(d.LabelFont, ChartLabelPixels(d)));
  legend->setLabelColor(Q(d.TextColor));
  switch (d.LegendLocation) {
    case GB_TLegendLocation::Top:
      legend->setAlignment(Qt::AlignTop);
      break;
    case GB_TLegendLocation::Bottom:
      legend->setAlignment(Qt::AlignBottom);
      break;
    // A right-to-left layout puts a side legend on the other side, as it mirrors the rest of the window.
    // The legend takes only a plain side: with the absolute flag visualAlignment adds, it shrinks to a dot.
    case GB_TLegendLocation::Left:
      legend->setAlignment(QStyle::visualAlignment(QGuiApplication::layoutDirection(), Qt::AlignLeft) &
                           ~Qt::AlignAbsolute);
      break;
    case GB_TLegendLocation::Right:
      legend->setAlignment(QStyle::visualAlignment(QGuiApplication::layoutDirection(), Qt::AlignRight) &
                           ~Qt::AlignAbsolute);
      break;
  }
  QCategoryAxis* values = nullptr;
  if (d.Kind == GB_TChartKind::Pie)
    BuildPies(chart, d, size);
  else
    values = BuildGraph(chart, d, size, onClick);
  chart->setGeometry(QRectF(QPointF(0, 0), size));
  if (chart->layout()) chart->layout()->activate();
  if (values) {
    FitValueSteps(chart, values, d);
    if (chart->layout()) chart->layout()->activate();
  }
  return chart;
}

// ---------------------------------------------------------------------------------------------------------
// The table of values under a graph

namespace {

struct TableLayout {
  QFont font;
  double rowHeight = 0, labelWidth = 0, cellWidth = 0;
  std::vector<int> subsets;
};

TableLayout LayoutTable(const ChartData& d, double width) {
  TableLayout t;
  for (int s = 0; s < d.Subsets(); ++s)
    if (d.GraphsSubset(s)) t.subsets.push_back(s);
  // The text shrinks until the widest value fits its column, down to a size still legible.
  for (double px = ChartLabelPixels(d) * 0.9;; px -= 1) {
    t.font = ChartFont(d.TableFont, px);
    const QFontMetricsF fm(t.font);
    t.labelWidth = 0;
    for (int s : t.subsets)
      t.labelWidth = std::max(t.labelWidth, fm.horizontalAdvance(ToQString(d.SubsetLabel(s))));
    t.labelWidth = std::min(t.labelWidth + 24, width * 0.3);
    t.cellWidth = d.Points() > 0 ? (width - t.labelWidth) / d.Points() : 0;
    double widest = 0;
    for (int p = 0; p < d.Points(); ++p) {
      widest = std::max(widest, fm.horizontalAdvance(ToQString(d.PointLabel(p))));
      for (int s : t.subsets)
        widest = std::max(widest, fm.horizontalAdvance(ValueText(d.Value(s, p), d.DataPrecision)));
    }
    t.rowHeight = fm.height() + 4;
    if (widest + 6 <= t.cellWidth || px <= 8) break;
  }
  return t;
}

}  // namespace

double DataTableHeight(const ChartData& d, double width) {
  if (!d.GraphPlusTable || IsPaintedChart(d) || d.Kind != GB_TChartKind::Graph) return 0;
  // Horizontal and stacked bars have no table, which is why the menu's Table item is off for them.
  if (!d.IsMixed() && (d.PlottingMethod == GB_TPlottingMethod::HorizontalBar ||
                       d.PlottingMethod == GB_TPlottingMethod::BarStacked))
    return 0;
  const TableLayout t = LayoutTable(d, width - 16);
  return t.rowHeight * static_cast<double>(t.subsets.size() + 1) + 10;
}

void PaintDataTable(QPainter& p, const QRectF& rect, const ChartData& d) {
  const QRectF area = rect.adjusted(8, 2, -8, -8);
  const TableLayout t = LayoutTable(d, area.width());
  p.save();
  p.setFont(t.font);
  QPen grid(QColor(150, 150, 150));
  grid.setWidthF(0.6);
  const auto cell = [&](int row, int col) {
    const double x = col < 0 ? area.left() : area.left() + t.labelWidth + col * t.cellWidth;
    return QRectF(x, area.top() + row * t.rowHeight, col < 0 ? t.labelWidth : t.cellWidth, t.rowHeight);
  };
  const int rows = static_cast<int>(t.subsets.size()) + 1;
  p.fillRect(QRectF(area.left(), area.top(), area.width(), t.rowHeight), QColor(235, 235, 235));
  p.setPen(Q(d.TextColor));
  const QFontMetricsF fm(t.font);
  for (int c = 0; c < d.Points(); ++c) {
    const QRectF r = cell(0, c).adjusted(2, 0, -2, 0);
    DrawChartText(p, r, Qt::AlignCenter,
                  fm.elidedText(ToQString(d.PointLabel(c)), Qt::ElideRight, r.width()));
  }
  for (int row = 1; row < rows; ++row) {
    const int s = t.subsets[static_cast<size_t>(row - 1)];
    const QRectF label = cell(row, -1).adjusted(14, 0, -2, 0);
    p.fillRect(QRectF(label.left() - 11, label.center().y() - 4, 8, 8), Q(d.SubsetColor(s)));
    DrawChartText(p, label, Qt::AlignLeft | Qt::AlignVCenter,
                  fm.elidedText(ToQString(d.SubsetLabel(s)), Qt::ElideRight, label.width()));
    for (int c = 0; c < d.Points(); ++c)
      DrawChartText(p, cell(row, c).adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter,
                    ValueText(d.Value(s, c), d.DataPrecision));
  }
  p.setPen(grid);
  const double bottom = area.top() + rows * t.rowHeight;
  for (int row = 0; row <= rows; ++row)
    p.drawLine(QPointF(area.left(), area.top() + row * t.rowHeight),
               QPointF(area.right(), area.top() + row * t.rowHeight));
  p.drawLine(QPointF(area.left(), area.top()), QPointF(area.left(), bottom));
  for (int c = 0; c <= d.Points(); ++c) {
    const double x = area.left() + t.labelWidth + c * t.cellWidth;
    p.drawLine(QPointF(x, area.top()), QPointF(x, bottom));
  }
  p.restore();
}

// ---------------------------------------------------------------------------------------------------------
// Painted charts

namespace {

// The main title and the subtitle centred at the top of rect; answers where the chart below may start.
double PaintTitles(QPainter& p, const QRectF& rect, const ChartData& d, double titlePixels,
                   double subPixels) {
  const QFont titleFont = ChartFont(d.MainTitleFont, titlePixels, true);
  const QFont subFont = ChartFont(d.SubTitleFont, subPixels);
  const QFontMetricsF tm(titleFont), sm(subFont);
  double top = rect.top() + 6;
  p.setPen(Q(d.TextColor));
  if (!d.MainTitle.empty()) {
    p.setFont(titleFont);
    for (const QString& line : WrapChartTitle(ToQString(d.MainTitle), titleFont, rect.width() - 8)) {
      DrawChartText(p, QRectF(rect.left(), top, rect.width(), tm.height()), Qt::AlignCenter, line);
      top += tm.height();
    }
  }
  if (!d.SubTitle.empty()) {
    p.setFont(subFont);
    DrawChartText(p, QRectF(rect.left(), top, rect.width(), sm.height()), Qt::AlignCenter,
                  sm.elidedText(ToQString(d.SubTitle).trimmed(), Qt::ElideRight, rect.width() - 8));
    top += sm.height();
  }
  return top;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Pyramid half: the two subsets (sexes) growing outwards from a common axis, the first point at the top

void PaintPyramidHalf(QPainter& p, const QRectF& rect, const ChartData& d, ChartHits* hits,
                      ChartValueRange* drawnAxis) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(rect, Q(d.DeskColor));
  const double px = ChartLabelPixels(d);
  const QFont labelFont = ChartFont(d.LabelFont, px * 0.9);
  const QFontMetricsF lm(labelFont);
  double top = PaintTitles(p, rect, d, ChartTitlePixels(d) * 0.9, px * 1.05) + 4;

  double ageWidth = 0;
  for (int i = 0; i < d.Points(); ++i)
    ageWidth = std::max(ageWidth, lm.horizontalAdvance(ToQString(d.PointLabel(i))));
  const double bottomRoom = lm.height() + 8 + (d.YAxisLabel.empty() ? 0 : lm.height() + 2);
  QRectF plot(rect.left() + 12, top, rect.width() - 12 - ageWidth - 16, rect.bottom() - top - bottomRoom - 4);
  if (d.YAxisOnRight == false) plot.translate(ageWidth + 8, 0);
  if (plot.width() < 10 || plot.height() < 10 || d.Points() <= 0) {
    p.restore();
    return;
  }
  p.fillRect(plot, Q(d.GraphBackColor));

  const GB_TAxisScale scale = GB_ChartValueScale(d, 4);
  const double maxValue = std::max(scale.Max, 1e-12);
  if (drawnAxis) *drawnAxis = {0, maxValue, true};
  const double cx = plot.center().x();
  const double half = plot.width() / 2;
  const double rowH = plot.height() / d.Points();
  const double barH = rowH * std::clamp(d.BarWidth, 0.1, 1.0);
  const bool threeD = d.DataShadows == GB_TDataShadows::ThreeD;
  const double depth = threeD ? std::min(5.0, rowH * 0.3) : 0;

  // From the bottom row up, so that each row's face covers the top of the row below it.
  for (int i = d.Points() - 1; i >= 0; --i) {
    const double y = plot.top() + i * rowH + (rowH - barH) / 2;
    for (int s = 0; s < std::min(2, d.Subsets()); ++s) {
      const double v = std::max(0.0, static_cast<double>(d.Value(s, i)));
      const double len = std::min(v / maxValue, 1.0) * half;
      const QRectF bar = s == 0 ? QRectF(cx - len, y, len, barH) : QRectF(cx, y, len, barH);
      const QColor c = Q(d.BarColor(s, i));
      if (len > 0) {
        if (threeD) {
          QPolygonF topFace({bar.topLeft(), bar.topLeft() + QPointF(depth, -depth),
                             bar.topRight() + QPointF(depth, -depth), bar.topRight()});
          QPolygonF side({bar.topRight(), bar.topRight() + QPointF(depth, -depth),
                          bar.bottomRight() + QPointF(depth, -depth), bar.bottomRight()});
          p.setPen(Qt::NoPen);
          p.setBrush(c.lighter(130));
          p.drawPolygon(topFace);
          p.setBrush(c.darker(140));
          p.drawPolygon(side);
        }
        QPen outline(c.darker(170));
        outline.setWidthF(0.6);
        p.setPen(outline);
        p.setBrush(c);
        p.drawRect(bar);
      }
      if (hits) {
        // A short bar is still easy to hit: the whole row's half counts.
        const QRectF area = s == 0 ? QRectF(cx - std::max(len, 12.0), y, std::max(len, 12.0), barH)
                                   : QRectF(cx, y, std::max(len, 12.0), barH);
        hits->push_back({QPolygonF(area), s, i});
      }
    }
  }

  // The common axis, the value axis below with its values on both sides, the age groups beside.
  QPen axis(Q(d.GraphForeColor));
  axis.setWidthF(1);
  p.setPen(axis);
  p.setBrush(Qt::NoBrush);
  p.drawLine(QPointF(cx, plot.top()), QPointF(cx, plot.bottom()));
  p.drawLine(plot.bottomLeft(), plot.bottomRight());
  p.setFont(labelFont);
  for (double v = 0; v <= maxValue + scale.Step * 1e-6; v += scale.Step) {
    const QString text = ValueText(v, scale.Decimals);
    for (int side : {-1, 1}) {
      const double x = cx + side * v / maxValue * half;
      p.setPen(axis);
      p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + 4));
      p.setPen(Q(d.TextColor));
      const double w = lm.horizontalAdvance(text);
      DrawChartText(p, QRectF(x - w / 2 - 2, plot.bottom() + 5, w + 4, lm.height()), Qt::AlignCenter, text);
      if (v == 0) break;
    }
  }
  if (!d.YAxisLabel.empty())
    DrawChartText(p, QRectF(plot.left(), plot.bottom() + 6 + lm.height(), plot.width(), lm.height()),
                  Qt::AlignCenter, ToQString(d.YAxisLabel));
  const double labelX = d.YAxisOnRight ? plot.right() + 6 : rect.left() + 6;
  for (int i = 0; i < d.Points(); ++i)
    DrawChartText(p, QRectF(labelX, plot.top() + i * rowH, ageWidth + 4, rowH),
                  Qt::AlignLeft | Qt::AlignVCenter, ToQString(d.PointLabel(i)));
  for (const GB_TChartAnnotation& a : d.Annotations) {
    const QFont f = ChartFont(d.LabelFont, px * a.TextSize / 100.0 * 0.8, true);
    p.setFont(f);
    const QFontMetricsF fm(f);
    const QRectF box(plot.left() + 4, plot.top() + 2, plot.width() - 8, fm.height());
    DrawChartText(p, box, a.Place == GB_TAnnotationPlace::InsideTopLeft ? Qt::AlignLeft : Qt::AlignRight,
                  ToQString(a.Text));
  }
  p.restore();
}

// ---------------------------------------------------------------------------------------------------------
// 3-D bar graph: bars of X items (points) by Z items (subsets) on a floor, seen from DegreeOfRotation about
// the vertical axis and from an eye raised by twice ViewingHeight degrees above the floor.

namespace {

struct View3D {
  double cosT = 1, sinT = 0, cosP = 1, sinP = 0;
  double cx = 0, cz = 0;  // centre of the floor
  double scale = 1;
  QPointF offset;
  // Horizontal screen position, height on screen (up), depth away from the eye.
  QPointF Raw(double x, double y, double z) const {
    const double X = x - cx, Z = z - cz;
    const double u = X * cosT + Z * sinT;
    const double w = -X * sinT + Z * cosT;
    return QPointF(u, y * cosP + w * sinP);
  }
  double Depth(double x, double y, double z) const {
    const double X = x - cx, Z = z - cz;
    const double w = -X * sinT + Z * cosT;
    return w * cosP - y * sinP;
  }
  QPointF operator()(double x, double y, double z) const {
    const QPointF r = Raw(x, y, z);
    return QPointF(offset.x() + r.x() * scale, offset.y() - r.y() * scale);
  }
};

}  // namespace

void Paint3DGraph(QPainter& p, const QRectF& rect, const ChartData& d, ChartValueRange* axis) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.fillRect(rect, Q(d.DeskColor));
  const double px = ChartLabelPixels(d);
  const QFont labelFont = ChartFont(d.LabelFont, px);
  const QFont axisFont = ChartFont(d.LabelFont, px, true);
  const QFontMetricsF lm(labelFont);
  const double top = PaintTitles(p, rect, d, ChartTitlePixels(d), px * 1.1);
  const int nx = std::max(1, d.Points()), nz = std::max(1, d.Subsets());
  if (d.Points() <= 0 || d.Subsets() <= 0) {
    p.restore();
    return;
  }
  // Room for the item labels around the floor and the value labels at the left.
  double labelRoom = 0;
  for (int i = 0; i < d.Points(); ++i)
    labelRoom = std::max(labelRoom, lm.horizontalAdvance(ToQString(d.PointLabel(i))));
  for (int i = 0; i < d.Subsets(); ++i)
    labelRoom = std::max(labelRoom, lm.horizontalAdvance(ToQString(d.SubsetLabel(i))));
  labelRoom = std::min(labelRoom, rect.width() * 0.2) + 10;
  const QRectF plot = rect.adjusted(labelRoom + lm.height() + 40, top - rect.top() + 10, -labelRoom - 10,
                                    -(lm.height() * 2 + 24));

  const double theta = d.DegreeOfRotation * std::numbers::pi / 180.0;
  const double phi = std::clamp(2.0 * d.ViewingHeight, 0.0, 80.0) * std::numbers::pi / 180.0;
  View3D v;
  v.cosT = std::cos(theta);
  v.sinT = std::sin(theta);
  v.cosP = std::cos(phi);
  v.sinP = std::sin(phi);
  v.cx = nx / 2.0;
  v.cz = nz / 2.0;
  const double H = std::max(nx, nz) * 0.4 + 1.2;  // height of the value axis in floor units
  const GB_TAxisScale scale = GB_ChartValueScale(d, 5);
  const double span = std::max(1e-12, scale.Max - scale.Min);
  if (axis) *axis = {scale.Min, scale.Max, true};
  auto height = [&](double value) { return std::clamp((value - scale.Min) / span, 0.0, 1.0) * H; };

  // Fit the box of floor and value axis into the plot area.
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (double x : {0.0, static_cast<double>(nx)})
    for (double z : {0.0, static_cast<double>(nz)})
      for (double y : {0.0, H}) {
        const QPointF r = v.Raw(x, y, z);
        minX = std::min(minX, r.x());
        maxX = std::max(maxX, r.x());
        minY = std::min(minY, r.y());
        maxY = std::max(maxY, r.y());
      }
  v.scale = std::min(plot.width() / (maxX - minX), plot.height() / (maxY - minY));
  v.offset = QPointF(plot.center().x() - (minX + maxX) / 2 * v.scale,
                     plot.center().y() + (minY + maxY) / 2 * v.scale);

  // The far sides of the box carry the walls; the near ones the labels.
  const double farX = v.Depth(nx, 0, v.cz) > v.Depth(0, 0, v.cz) ? nx : 0;
  const double farZ = v.Depth(v.cx, 0, nz) > v.Depth(v.cx, 0, 0) ? nz : 0;
  const double nearX = farX == 0 ? nx : 0, nearZ = farZ == 0 ? nz : 0;
  const QColor wall(244, 244, 244), floor(232, 232, 232);
  QPen edge(QColor(120, 120, 120));
  edge.setWidthF(0.8);
  p.setPen(edge);
  p.setBrush(floor);
  p.drawPolygon(QPolygonF({v(0, 0, 0), v(nx, 0, 0), v(nx, 0, nz), v(0, 0, nz)}));
  p.setBrush(wall);
  p.drawPolygon(QPolygonF({v(farX, 0, 0), v(farX, 0, nz), v(farX, H, nz), v(farX, H, 0)}));
  p.drawPolygon(QPolygonF({v(0, 0, farZ), v(nx, 0, farZ), v(nx, H, farZ), v(0, H, farZ)}));
  QPen grid(QColor(150, 150, 150));
  grid.setWidthF(0.6);
  grid.setStyle(Qt::DotLine);
  p.setFont(labelFont);
  // The value labels go at the wall corner furthest to the left on screen.
  const QPointF cornerA = v(farX, 0, nearZ), cornerB = v(nearX, 0, farZ);
  const bool labelAtA = cornerA.x() < cornerB.x();
  double valueWidth = 0;
  for (double t = scale.Min; t <= scale.Max + scale.Step * 1e-6; t += scale.Step) {
    const double y = height(t);
    valueWidth = std::max(valueWidth, lm.horizontalAdvance(ValueText(t, scale.Decimals)));
    p.setPen(grid);
    p.drawLine(v(farX, y, 0), v(farX, y, nz));
    p.drawLine(v(0, y, farZ), v(nx, y, farZ));
    const QPointF at = labelAtA ? v(farX, y, nearZ) : v(nearX, y, farZ);
    p.setPen(Q(d.TextColor));
    const QString text = ValueText(t, scale.Decimals);
    const double w = lm.horizontalAdvance(text);
    DrawChartText(p, QRectF(at.x() - w - 8, at.y() - lm.height() / 2, w + 2, lm.height()),
                  Qt::AlignRight | Qt::AlignVCenter, text);
  }

  // Bars from the farthest to the nearest, each with its top and the two sides that face the eye.
  struct Bar {
    int s, p;
    double depth;
  };
  std::vector<Bar> bars;
  for (int s = 0; s < d.Subsets(); ++s)
    for (int i = 0; i < d.Points(); ++i) bars.push_back({s, i, v.Depth(i + 0.5, 0, s + 0.5)});
  std::sort(bars.begin(), bars.end(), [](const Bar& a, const Bar& b) { return a.depth > b.depth; });
  const double gap = 0.18;
  for (const Bar& b : bars) {
    const double x0 = b.p + gap, x1 = b.p + 1 - gap, z0 = b.s + gap, z1 = b.s + 1 - gap;
    const double y = height(d.Value(b.s, b.p));
    const double y0 = height(std::max(scale.Min, 0.0));
    const QColor c = Q(d.BarColor(b.s, b.p));
    QPen outline(c.darker(180));
    outline.setWidthF(0.6);
    p.setPen(outline);
    const double xs = nearX == nx ? x1 : x0;  // the x side that faces the eye
    const double zs = nearZ == nz ? z1 : z0;  // the z side that faces the eye
    p.setBrush(c.darker(125));
    p.drawPolygon(QPolygonF({v(xs, y0, z0), v(xs, y0, z1), v(xs, y, z1), v(xs, y, z0)}));
    p.setBrush(c);
    p.drawPolygon(QPolygonF({v(x0, y0, zs), v(x1, y0, zs), v(x1, y, zs), v(x0, y, zs)}));
    p.setBrush(c.lighter(125));
    p.drawPolygon(QPolygonF({v(x0, y, z0), v(x1, y, z0), v(x1, y, z1), v(x0, y, z1)}));
  }

  // Item labels along the near edges, set off outwards from the floor.
  p.setPen(Q(d.TextColor));
  p.setFont(labelFont);
  const QPointF floorCentre = v(v.cx, 0, v.cz);
  auto label = [&](const QPointF& at, const QString& text) {
    const double w = std::min(lm.horizontalAdvance(text), labelRoom);
    const bool left = at.x() < floorCentre.x();
    const QRectF box(left ? at.x() - w - 2 : at.x() + 2, at.y() - lm.height() / 2 + 2, w, lm.height());
    DrawChartText(p, box, (left ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                  lm.elidedText(text, Qt::ElideRight, w));
  };
  // Half a floor unit out: at a quarter the label of the item at the near corner ran under its first bar,
  // whose base lies below the edge there on screen.
  const double outZ = nearZ == nz ? nz + 0.5 : -0.5;
  const double outX = nearX == nx ? nx + 0.5 : -0.5;
  for (int i = 0; i < d.Points(); ++i) label(v(i + 0.5, 0, outZ), ToQString(d.PointLabel(i)));
  for (int s = 0; s < d.Subsets(); ++s) label(v(outX, 0, s + 0.5), ToQString(d.SubsetLabel(s)));

  // Axis titles: X and Z beyond the labels at the middle of their edges (long item labels, such as
  // causes of death, reach far from the edge), Y beside the value labels.
  p.setFont(axisFont);
  const QFontMetricsF am(axisFont);
  auto axisTitle = [&](const QPointF& edge, const QString& text) {
    if (text.isEmpty()) return;
    const double w = am.horizontalAdvance(text);
    const bool left = edge.x() < floorCentre.x();
    double x = left ? edge.x() - labelRoom - 8 - w : edge.x() + labelRoom + 8;
    x = std::clamp(x, rect.left() + 2, std::max(rect.left() + 2, rect.right() - w - 4));
    DrawChartText(p, QRectF(x, edge.y() + lm.height() / 2, w + 2, am.height()), Qt::AlignCenter, text);
  };
  axisTitle(v(nx / 2.0, 0, outZ), ToQString(d.XAxisLabel));
  axisTitle(v(outX, 0, nz / 2.0), ToQString(d.ZAxisLabel));
  if (!d.YAxisLabel.empty()) {
    const QPointF mid = labelAtA ? v(farX, H / 2, nearZ) : v(nearX, H / 2, farZ);
    p.save();
    p.translate(std::max(rect.left() + am.height(), mid.x() - valueWidth - 14), mid.y());
    p.rotate(-90);
    const QString text = ToQString(d.YAxisLabel);
    DrawChartText(
        p, QRectF(-am.horizontalAdvance(text) / 2, -am.height(), am.horizontalAdvance(text) + 2, am.height()),
        Qt::AlignCenter, text);
    p.restore();
  }
  p.restore();
}

void PaintDropShadowBorder(QPainter& p, const QRectF& rect) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  const double s = 4;
  p.fillRect(QRectF(rect.right() - s, rect.top() + s, s, rect.height() - s), QColor(128, 128, 128));
  p.fillRect(QRectF(rect.left() + s, rect.bottom() - s, rect.width() - s, s), QColor(128, 128, 128));
  p.setPen(QPen(QColor(96, 96, 96), 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(rect.left(), rect.top(), rect.width() - s - 1, rect.height() - s - 1));
  p.restore();
}

void RenderChart(QPainter& p, const QRectF& rect, const ChartData& d, ChartHits* hits) {
  const bool shadow = d.DropShadowBorder;
  const QRectF inner = shadow ? rect.adjusted(1, 1, -5, -5) : rect;
  p.save();
  p.fillRect(rect, Q(d.DeskColor));
  if (d.Kind == GB_TChartKind::ThreeD) {
    Paint3DGraph(p, inner, d);
  } else if (IsPaintedChart(d)) {
    PaintPyramidHalf(p, inner, d, hits);
  } else {
    const double tableHeight = std::min(DataTableHeight(d, inner.width()), inner.height() * 0.5);
    const QRectF chartRect(inner.left(), inner.top(), inner.width(), inner.height() - tableHeight);
    QGraphicsScene scene;
    QChart* chart = BuildQtChart(d, chartRect.size());
    scene.addItem(chart);
    scene.setSceneRect(QRectF(QPointF(0, 0), chartRect.size()));
    p.setRenderHint(QPainter::Antialiasing, true);
    scene.render(&p, chartRect, scene.sceneRect());
    if (tableHeight > 0)
      PaintDataTable(p, QRectF(inner.left(), chartRect.bottom(), inner.width(), tableHeight), d);
  }
  if (shadow) PaintDropShadowBorder(p, rect);
  p.restore();
}

QImage RenderChartImage(const ChartData& d, const QSize& size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  RenderChart(p, QRectF(QPointF(0, 0), QSizeF(size)), d);
  p.end();
  return image;
}

}  // namespace plat::qt
