// Charts drawn offscreen: every kind renders to a picture of the copy size that is not blank and changes
// with its data; printing gives a one-page PDF; copying puts PNG and JPEG on the clipboard; clicks on
// painted bars reach the wrapper; the display pop-up menu floats and docks a page.
//
// With HALVORIN_CHART_SHOTS set to a folder, the pictures are also written there as PNG files, to be
// looked at.

#include <gtest/gtest.h>

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QValueAxis>
#include <cmath>
#include <functional>
#include <memory>
#include <set>

#include "framework/language.h"
#include "framework/settings.h"
#include "grid/chart_graph3d.h"
#include "grid/chart_pie.h"
#include "grid/chart_pyramid.h"
#include "grid/chart_std.h"
#include "grid/sheet_form.h"
#include "testsupport/test_env.h"
#include "ui/chart_popup.h"
#include "ui/chart_pyramid_form.h"
#include "ui/chart_render.h"
#include "ui/chart_value_dialog.h"
#include "ui/chart_view.h"
#include "ui/display_page.h"
#include "ui/pager.h"

namespace {

using plat::qt::ChartPrintLayout;
using plat::qt::ChartView;
using plat::qt::LayoutChartPrint;

QApplication& App() {
  static int argc = 1;
  static char name[] = "ui_tests";
  static char* argv[] = {name, nullptr};
  if (!QApplication::instance()) new QApplication(argc, argv);
  return *static_cast<QApplication*>(QApplication::instance());
}

const QSize kCopySize(GB_ChartCopyWidth, GB_ChartCopyHeight);

// Share of the pixels that differ from white, and the number of colours used.
struct Ink {
  double share = 0;
  size_t colours = 0;
};
Ink InkOf(const QImage& image) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  size_t inked = 0;
  std::set<QRgb> colours;
  for (int y = 0; y < img.height(); y += 2) {
    const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < img.width(); x += 2) {
      if ((line[x] & 0xFFFFFF) != 0xFFFFFF) ++inked;
      if (colours.size() < 1000) colours.insert(line[x]);
    }
  }
  return {static_cast<double>(inked) / ((img.height() / 2) * (img.width() / 2)), colours.size()};
}

void Shoot(const QImage& image, const std::string& name) {
  const QByteArray dir = qgetenv("HALVORIN_CHART_SHOTS");
  if (dir.isEmpty()) return;
  image.save(QString::fromUtf8(dir) + "/" + QString::fromStdString(name) + ".png");
}

class ChartViewTest : public ::testing::Test {
protected:
  ChartViewTest() {
    App();
    dictionary_ = std::make_unique<testsupport::TempDir>();
    // Real wording when the pictures are to be looked at; numbered texts otherwise.
    numbered_ = qgetenv("HALVORIN_CHART_SHOTS").isEmpty() ||
                !LoadStrFile(std::string(HALVORIN_PROGRAM_FOLDER) + "/ENGLISH.DCT");
    if (numbered_) LoadStrFile(testsupport::WriteNumberedDictionary(dictionary_->Str()));
  }
  ~ChartViewTest() override { FreeStrFile(); }
  // Texts are checked by number only when the numbered dictionary is loaded.
  bool Numbered() const { return numbered_; }
  std::unique_ptr<testsupport::TempDir> dictionary_;
  bool numbered_ = true;
};

// A display's chart: `subsets` projections over `points` years of a growing population.
void FillStandard(TStdchart& chart, int subsets, int points, double growth) {
  chart.SetFontName("Times New Roman", 1);
  chart.SetMainTitle("Total population");
  chart.SetYAxisLabel("Thousands");
  chart.SetNumSubSets(subsets);
  chart.SetNumPoints(points);
  const char* names[] = {"Baseline", "High fertility", "Low fertility", "Urban"};
  for (int s = 0; s < subsets; ++s) chart.SetSubSetLabel(s, names[s % 4]);
  for (int p = 0; p < points; ++p) {
    chart.SetPointLabel(p, std::to_string(2020 + 5 * p));
    for (int s = 0; s < subsets; ++s)
      chart.SetSubSetData(s, p, static_cast<float>(1200 * std::pow(growth + 0.004 * s, p * 5) + 40 * s));
  }
}

using Fill = std::function<void(GB_TChartControl&, double)>;

struct Kind {
  const char* name;
  Fill fill;
};

std::vector<Kind> Kinds() {
  return {
      {"line",
       [](GB_TChartControl& c, double g) {
         TStdchart chart(c);
         FillStandard(chart, 3, 11, g);
         chart.SetChartType(1);
       }},
      {"bar",
       [](GB_TChartControl& c, double g) {
         TStdchart chart(c);
         FillStandard(chart, 3, 11, g);
         chart.SetChartType(2);
       }},
      {"bar3d_table",
       [](GB_TChartControl& c, double g) {
         TStdchart chart(c);
         FillStandard(chart, 2, 8, g);
         chart.Bar3D();
         chart.SetChartTable(true);
       }},
      {"stacked",
       [](GB_TChartControl& c, double g) {
         TStdchart chart(c);
         FillStandard(chart, 3, 11, g);
         chart.StackedBar3D();
       }},
      {"horizontal",
       [](GB_TChartControl& c, double g) {
         TStdchart chart(c);
         FillStandard(chart, 2, 8, g);
         chart.HBar2D();
       }},
      {"mixed",
       [](GB_TChartControl& c, double g) {
         TStdchart chart(c);
         FillStandard(chart, 3, 11, g);
         chart.SetMixedChartType(0, 2);
         chart.SetMixedChartType(1, 1);
         chart.SetMixedChartType(2, 7);
       }},
      {"mixed_horizontal",
       [](GB_TChartControl& c, double g) {
         TStdchart chart(c);
         FillStandard(chart, 2, 6, g);
         chart.SetMixedChartType(0, 4);
         chart.SetMixedChartType(1, 1);
       }},
      {"line_many_years",
       [](GB_TChartControl& c, double g) {
         TStdchart chart(c);
         FillStandard(chart, 2, 61, std::pow(g, 0.2));
         for (int p = 0; p < 61; ++p) chart.SetPointLabel(p, std::to_string(2020 + p));
       }},
      {"pie",
       [](GB_TChartControl& c, double g) {
         TStdPieChart pie(c);
         pie.SetMainTitle("Deaths averted by intervention");
         pie.SetNumSubSets(2);
         pie.SetNumPoints(7);
         pie.SetSubSetLabel(0, "2025");
         pie.SetSubSetLabel(1, "2030");
         const char* slices[] = {"Oral rehydration", "Vaccines", "Breastfeeding", "Zinc",
                                 "Antibiotics",      "Bed nets", "Vitamin A"};
         const double shares[] = {30, 24, 18, 12, 9, 4, 3};
         for (int p = 0; p < 7; ++p) {
           pie.SetPointLabel(p, slices[p]);
           pie.SetSubSetData(0, p, shares[p] * g);
           pie.SetSubSetData(1, p, shares[6 - p] + p * g);
         }
         pie.SetGroupingPercent(5);
       }},
      {"graph3d",
       [](GB_TChartControl& c, double g) {
         TStd3DGraph graph(c);
         graph.SetMainTitle("Coverage by intervention and year");
         graph.SetSubTitle("Baseline");
         graph.SetNumXItems(5);
         graph.SetNumZItems(4);
         graph.SetXAxLabel("Intervention");
         graph.SetZAxLabel("Year");
         graph.SetYAxLabel("Percent");
         const char* x[] = {"ORS", "DTP3", "Measles", "ITN", "Zinc"};
         for (int i = 0; i < 5; ++i) graph.LabelXAxData(i, x[i]);
         for (int s = 0; s < 4; ++s) graph.LabelZAxData(s, std::to_string(2020 + 5 * s));
         for (int s = 0; s < 4; ++s)
           for (int i = 0; i < 5; ++i) graph.SetData(s, i, std::fmod(17 * g * (i + 1) + 11 * s, 95) + 5);
       }},
  };
}

TEST_F(ChartViewTest, EveryKindRendersToTheCopySizeAndFollowsItsData) {
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    ChartView a, b;
    kind.fill(a.Control(), 1.02);
    kind.fill(b.Control(), 1.05);
    const QImage first = a.Picture(kCopySize);
    const QImage second = b.Picture(kCopySize);
    EXPECT_EQ(first.size(), kCopySize);
    const Ink ink = InkOf(first);
    EXPECT_GT(ink.share, 0.03);
    EXPECT_GT(ink.colours, 8u);
    EXPECT_NE(first, second);
    EXPECT_EQ(first, a.Picture(kCopySize));  // the same data draw the same picture
    Shoot(first, kind.name);
  }
}

// A standard chart of a series below 0 (net migrants leaving the country) draws it inside its value axis,
// whatever the chart kind chosen from its menu: the axis of the chart drawn reaches the smallest value.
TEST_F(ChartViewTest, ValuesBelowZeroAreDrawnInsideTheValueAxisOfEveryKind) {
  const struct {
    const char* name;
    int type;
    Qt::Orientation values;
  } kinds[] = {{"negative_line", 1, Qt::Vertical},
               {"negative_bar", 2, Qt::Vertical},
               {"negative_horizontal_bar", 4, Qt::Horizontal},
               {"negative_stacked_bar", 6, Qt::Vertical}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    ChartView view;
    TStdchart chart(view.Control());
    chart.SetMainTitle("Net international migrants");
    chart.SetNumSubSets(2);
    chart.SetNumPoints(5);
    for (int p = 0; p < 5; ++p) {
      chart.SetPointLabel(p, std::to_string(2020 + p));
      chart.SetSubSetData(0, p, -5704.0f - 1075.0f * static_cast<float>(p));
      chart.SetSubSetData(1, p, 1200.0f - 600.0f * static_cast<float>(p));
    }
    chart.SetChartType(kind.type);
    view.resize(800, 500);
    view.Control().Redraw();
    auto* qtView = view.findChild<QChartView*>();
    ASSERT_NE(qtView, nullptr);
    const QList<QAbstractAxis*> axes = qtView->chart()->axes(kind.values);
    ASSERT_EQ(axes.size(), 1);
    auto* values = qobject_cast<QValueAxis*>(axes[0]);
    ASSERT_NE(values, nullptr);
    // Stacked, the two series of the last year reach -10,004 - 1,200.
    EXPECT_LE(values->min(), kind.type == 6 ? -11204 : -10004);
    EXPECT_GE(values->max(), 1200);
    // The number at the far end of the value axis is drawn whole, inside the chart.
    auto* numbers = qobject_cast<QCategoryAxis*>(values);
    ASSERT_NE(numbers, nullptr);
    const QString last = numbers->categoriesLabels().back();
    const QRectF plot = qtView->chart()->plotArea();
    const double beyond = QFontMetricsF(numbers->labelsFont()).horizontalAdvance(last) / 2;
    if (kind.values == Qt::Horizontal) {
      EXPECT_LE(plot.right() + beyond, qtView->chart()->size().width()) << last.toStdString();
    }
    Shoot(view.grab().toImage(), kind.name);
  }
}

// Two pyramid halves on a form, as the demography display places them.
struct PyramidForm {
  PyramidForm() {
    form.resize(820, 520);
    title = new QLabel("Population by age", &form);
    left = new ChartView(&form);
    right = new ChartView(&form);
    host = new plat::qt::PyramidFormHost(&form, title);
    pyramid = std::make_unique<TStdPyrChart>(left->Control(), right->Control(), *host);
  }
  void Fill(bool percent, double tilt) {
    pyramid->ClearData();
    pyramid->SetFontName("Times New Roman", 1);
    pyramid->PyramidType = percent ? 1 : 2;
    pyramid->BaseYear = 2020;
    pyramid->SetSubSubtitle(1, "BASELINE");
    pyramid->SetSubSubtitle(2, "HIGHFERT");
    pyramid->SetColors(4892044, 4342445, 5, 13);
    for (int side = 1; side <= 2; ++side) {
      for (int y = 1; y <= 11; ++y) {
        std::array<std::array<double, 17>, 2> v{};
        double total = 0;
        for (int a = 0; a < 17; ++a)
          for (int s = 0; s < 2; ++s)
            total += v[s][a] =
                1e5 * std::exp(-a * (0.11 + 0.02 * side) * tilt) * (1 + 0.03 * y) * (s ? 1.04 : 1);
        pyramid->AddAgeGroupYear(side, y, v, total, percent, 1);
      }
    }
    pyramid->SetSubSetData(1, 1);
    pyramid->SetSubSetData(2, 6);
    pyramid->ReSize(10, form.width() - 10, 10, form.height() - 20);
  }
  QWidget form;
  QLabel* title;
  ChartView *left, *right;
  plat::qt::PyramidFormHost* host;
  std::unique_ptr<TStdPyrChart> pyramid;
};

TEST_F(ChartViewTest, PyramidHalvesRenderAndTheFormPictureHoldsBoth) {
  PyramidForm one, two;
  one.Fill(false, 1.0);
  two.Fill(false, 0.7);
  const QImage a = one.left->Picture(kCopySize), b = two.left->Picture(kCopySize);
  EXPECT_EQ(a.size(), kCopySize);
  EXPECT_GT(InkOf(a).share, 0.03);
  EXPECT_NE(a, b);
  if (Numbered()) {
    EXPECT_EQ(one.title->text().toStdString(), "Population by age (#1499)");
  }
  Shoot(a, "pyramid_half");

  const QImage form = one.host->FormPicture();
  EXPECT_EQ(form.size(), one.form.size() * form.devicePixelRatio());
  EXPECT_GT(InkOf(form).share, 0.05);
  Shoot(form, "pyramid_form");

  PyramidForm percent;
  percent.Fill(true, 1.0);
  if (Numbered()) {
    EXPECT_EQ(percent.title->text().toStdString(), "Population by age (#1552)");
  }
  Shoot(percent.host->FormPicture(), "pyramid_percent");
}

TEST_F(ChartViewTest, ClickOnAPaintedBarReachesTheWrapper) {
  PyramidForm f;
  f.Fill(false, 1.0);
  f.form.show();
  f.right->grab();  // paints it
  ASSERT_FALSE(f.right->Hits().empty());
  // The value dialog is replaced by a recorder of what was clicked.
  std::vector<std::pair<int, int>> clicks;
  f.right->Control().OnDataHotSpot = [&clicks](GB_TChartControl&, bool, int s, int p) {
    clicks.push_back({s, p});
  };
  const plat::qt::ChartHit hit = f.right->Hits().back();
  QMouseEvent press(QEvent::MouseButtonPress, hit.Area.boundingRect().center(),
                    f.right->mapToGlobal(hit.Area.boundingRect().center()), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(f.right, &press);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], std::make_pair(hit.Subset, hit.Point));
}

TEST_F(ChartViewTest, ClickOnAQtChartsBarReportsItsSubsetAndPoint) {
  ChartView view;
  TStdchart chart(view.Control());
  FillStandard(chart, 3, 5, 1.02);
  chart.SetChartType(2);
  view.resize(800, 500);
  view.Control().Redraw();
  std::vector<std::pair<int, int>> clicks;
  view.Control().OnDataHotSpot = [&clicks](GB_TChartControl&, bool, int s, int p) {
    clicks.push_back({s, p});
  };
  auto* qtView = view.findChild<QChartView*>();
  ASSERT_NE(qtView, nullptr);
  ASSERT_EQ(qtView->chart()->series().size(), 1);
  auto* bars = qobject_cast<QAbstractBarSeries*>(qtView->chart()->series()[0]);
  ASSERT_NE(bars, nullptr);
  ASSERT_EQ(bars->count(), 3);
  emit bars->barSets()[2]->clicked(4);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0], std::make_pair(2, 4));
}

// The value axis shows its numbers as the tables do: 100,000,000, not 100000000.
TEST_F(ChartViewTest, ValueAxisNumbersCarryTheThousandsSeparators) {
  ChartView view;
  TStdchart chart(view.Control());
  chart.SetNumSubSets(1);
  chart.SetNumPoints(3);
  for (int p = 0; p < 3; ++p) chart.SetSubSetData(0, p, 4.0e7f * static_cast<float>(p + 1));
  chart.SetChartType(2);
  view.resize(800, 500);
  view.Control().Redraw();
  auto* qtView = view.findChild<QChartView*>();
  ASSERT_NE(qtView, nullptr);
  const QList<QAbstractAxis*> axes = qtView->chart()->axes(Qt::Vertical);
  ASSERT_EQ(axes.size(), 1);
  auto* values = qobject_cast<QCategoryAxis*>(axes[0]);
  ASSERT_NE(values, nullptr);
  QStringList expected;
  for (const auto& [v, text] : GB_AxisValueLabels(GB_ChartValueScale(view.Control().Data)))
    expected << QString::fromStdString(text);
  EXPECT_EQ(values->categoriesLabels(), expected);
  EXPECT_TRUE(values->categoriesLabels().contains(QStringLiteral("120,000,000")))
      << values->categoriesLabels().join(QLatin1Char(' ')).toStdString();
  Shoot(view.grab().toImage(), "value_axis_separators");
}

// A small chart (the allocation display's are 360 x 200 pixels at least, with a title and a legend above the
// plot) takes as many value steps as its height holds: every number on its value axis is shown whole, and the
// axis still reaches from 0 past the largest value. Qt Charts cuts a label that lacks the room to "...".
TEST_F(ChartViewTest, ASmallChartShowsItsValueLabelsWhole) {
  for (const QSize size : {QSize(360, 240), QSize(360, 180), QSize(800, 500)}) {
    SCOPED_TRACE(size.height());
    ChartView view;
    TStdchart chart(view.Control());
    chart.SetNumSubSets(1);
    chart.SetNumPoints(21);
    for (int p = 0; p < 21; ++p) chart.SetSubSetData(0, p, 530.0f + static_cast<float>(p % 3));
    chart.SetChartType(1);
    chart.SetMainTitle("Safe motherhood");
    chart.SetSubSetLabel(0, "Maternal mortality ratio");
    view.Control().Data.FontSize = GB_TFontSize::Large;
    view.resize(size);
    view.show();
    view.Control().Redraw();
    QApplication::processEvents();
    auto* qtView = view.findChild<QChartView*>();
    ASSERT_NE(qtView, nullptr);
    qtView->grab();
    int labels = 0;
    for (QGraphicsItem* item : qtView->scene()->items())
      if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) {
        const QString shown = text->toPlainText();
        EXPECT_FALSE(shown.endsWith(QStringLiteral("...")) || shown.contains(QChar(0x2026)))
            << shown.toStdString();
        labels += !shown.isEmpty();
      }
    auto* values = qobject_cast<QCategoryAxis*>(qtView->chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(values, nullptr);
    EXPECT_GE(values->categoriesLabels().size(), 2);
    EXPECT_LE(values->min(), 0);
    EXPECT_GE(values->max(), 532);
    EXPECT_GT(labels, values->categoriesLabels().size());
    Shoot(view.grab().toImage(), "small_chart_" + std::to_string(size.height()));
  }
}

TEST_F(ChartViewTest, TableUnderTheGraphOnlyWhereTheTableItemIsOffered) {
  GB_TChartControl control;
  TStdchart chart(control);
  FillStandard(chart, 2, 6, 1.02);
  EXPECT_EQ(plat::qt::DataTableHeight(control.Data, 1000), 0);
  chart.SetChartTable(true);
  const double height = plat::qt::DataTableHeight(control.Data, 1000);
  EXPECT_GT(height, 30);
  chart.SetChartType(1);
  EXPECT_EQ(plat::qt::DataTableHeight(control.Data, 1000), height);
  chart.SetChartType(4);
  EXPECT_EQ(plat::qt::DataTableHeight(control.Data, 1000), 0);
  chart.SetChartType(6);
  EXPECT_EQ(plat::qt::DataTableHeight(control.Data, 1000), 0);
}

TEST_F(ChartViewTest, ValueDialogShowsItsFourLines) {
  TChartValueDlg contents;
  contents.ProjectionLab = "Projection";
  contents.IndicatorLab = "Indicator";
  contents.YearLab = "Year";
  contents.ValueLab = "Value";
  contents.Projection = "BASELINE";
  contents.Indicator = "Total population";
  contents.Year = "2030";
  contents.Value = "2500 Thousands";
  contents.FormActivate();
  plat::qt::TChartValueDlgForm form(contents, nullptr);
  EXPECT_EQ(form.Value->text(), "2500 Thousands");
  EXPECT_EQ(form.YearLab->text(), "Year");
  EXPECT_EQ(form.OKBtn->text().toStdString(), GetStr(1426));
  Shoot(form.grab().toImage(), "value_dialog");
}

int PdfPages(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray bytes = f.readAll();
  if (!bytes.startsWith("%PDF")) return -1;
  return static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page ") +
                          bytes.count("/Type /Page/") + bytes.count("/Type /Page>"));
}

TEST_F(ChartViewTest, PrintingGivesAOnePagePdf) {
  testsupport::TempDir dir;
  auto pdf = [&dir](const char* name) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(dir.Str() + name));
    return printer;
  };
  for (const Kind& kind : Kinds()) {
    SCOPED_TRACE(kind.name);
    ChartView view;
    kind.fill(view.Control(), 1.03);
    auto printer = pdf("chart.pdf");
    EXPECT_EQ(view.PrintTo(*printer), 1);
    printer.reset();
    EXPECT_EQ(PdfPages(QString::fromStdString(dir.Str() + "chart.pdf")), 1);
  }
  PyramidForm f;
  f.Fill(true, 1.0);
  auto printer = pdf("pyramid.pdf");
  EXPECT_EQ(f.host->PrintFormTo(*printer), 1);
  printer.reset();
  EXPECT_EQ(PdfPages(QString::fromStdString(dir.Str() + "pyramid.pdf")), 1);
}

// The note a page shows under its chart is printed below the chart: cut between words into lines of the
// page's width, the chart smaller where the notes need the room.
TEST_F(ChartViewTest, NotesArePrintedBelowTheChartWithinThePageWidth) {
  const QFont font(QStringLiteral("Sans"), 10);
  const QFontMetricsF metrics(font);
  const QSizeF page(1000, 700);
  const QString note =
      QStringLiteral("Kenya: nobody lives with HIV in the first year of the projection, ").repeated(4);

  const ChartPrintLayout plain = LayoutChartPrint(page, {}, metrics);
  EXPECT_TRUE(plain.Lines.isEmpty());
  EXPECT_DOUBLE_EQ(plain.Chart.width(), page.width());

  const ChartPrintLayout noted =
      LayoutChartPrint(page, {note, QStringLiteral("Total - Both sexes")}, metrics);
  ASSERT_GE(noted.Lines.size(), 3);
  EXPECT_EQ(noted.Lines.last(), QStringLiteral("Total - Both sexes"));
  EXPECT_EQ(noted.Lines.mid(0, noted.Lines.size() - 1).join(QLatin1Char(' ')), note.simplified());
  for (const QString& line : noted.Lines)
    EXPECT_LE(metrics.horizontalAdvance(line), page.width()) << line.toStdString();
  EXPECT_GT(noted.Notes.top(), noted.Chart.bottom());
  EXPECT_LE(noted.Notes.bottom(), page.height());

  // So many notes that the page could not hold them under a chart of the full width: the chart keeps half
  // the page, the notes the rest.
  QStringList many;
  for (int k = 0; k < 60; ++k) many << note;
  const ChartPrintLayout crowded = LayoutChartPrint(page, many, metrics);
  EXPECT_LT(crowded.Chart.width(), page.width());
  EXPECT_NEAR(crowded.Chart.height(), page.height() / 2, 1);

  // Printed through the chart's view: the notes of the form the chart stands on.
  struct NotedForm : GB_TSimpleSheetForm {
    std::vector<std::string> SheetFormNotes() const override { return {"Total - Both sexes"}; }
  } form;
  ChartView view;
  TStdchart chart(view.Control());
  FillStandard(chart, 2, 6, 1.02);
  view.Control().Form = &form;
  EXPECT_EQ(view.Control().PrintNotes(), std::vector<std::string>{"Total - Both sexes"});
  testsupport::TempDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(dir.Str() + "noted.pdf"));
  EXPECT_EQ(view.PrintTo(printer), 1);
}

TEST_F(ChartViewTest, CopyPutsAPictureOfTheCopySizeAsPngAndJpeg) {
  ChartView view;
  TStdchart chart(view.Control());
  FillStandard(chart, 2, 6, 1.02);
  QApplication::clipboard()->clear();
  chart.CopyClipBoard();
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_TRUE(mime->hasFormat("image/png"));
  EXPECT_TRUE(mime->hasFormat("image/jpeg"));
  EXPECT_EQ(QImage::fromData(mime->data("image/png"), "PNG").size(), kCopySize);
  EXPECT_EQ(QImage::fromData(mime->data("image/jpeg"), "JPEG").size(), kCopySize);

  PyramidForm f;
  f.Fill(false, 1.0);
  f.pyramid->CopyClipBoard();
  EXPECT_EQ(QApplication::clipboard()->image().size(), f.host->FormPicture().size());
}

TEST_F(ChartViewTest, DisplayMenuFloatsAPageDocksItBackAsTheLastActivePageAndClosesAPage) {
  if (!Numbered()) GTEST_SKIP() << "checks texts by number";
  testsupport::ScopedProgramFolders folders;
  GB_TScopedVariables settings;
  plat::qt::DisplayPager pager;
  pager.resize(700, 500);
  SetGBDSMainPager(&pager);
  pager.AddPage(new QWidget);
  auto* form = new QWidget;
  auto* view = new ChartView(form);
  TStdchart chart(view->Control());
  pager.AddPage(form);
  pager.AddPage(new QWidget);
  const QRect floatRect =
      plat::qt::FloatPageRect(QRect(pager.mapToGlobal(QPoint(0, 0)), pager.size()), pager.TabHeight());
  {
    plat::qt::TGBDsPopUpMenu menu(form, nullptr, &chart);
    EXPECT_EQ(menu.FloatDockMenu().Caption, "#3515");
    ASSERT_EQ(chart.PopupMenu().size(), 11u);
    EXPECT_EQ(chart.PopupMenu()[9].Caption, "#3515");

    GB_ClickPopupItem(chart.PopupMenu(), 9);  // float, from the chart's copy of the item
    EXPECT_TRUE(form->isWindow());
    EXPECT_EQ(pager.count(), 2);
    EXPECT_EQ(form->geometry(), floatRect);
    EXPECT_EQ(floatRect.top(), pager.mapToGlobal(QPoint(0, 0)).y() + pager.TabHeight() + 7);
    EXPECT_EQ(menu.FloatDockMenu().Caption, "#3516");
    EXPECT_EQ(menu.FloatDockMenu().ImageIndex, 24);
    EXPECT_EQ(chart.PopupMenu()[9].Caption, "#3516");

    GB_ClickPopupItem(menu.PopupMenu, 0);  // dock
    EXPECT_FALSE(form->isWindow());
    EXPECT_EQ(pager.count(), 3);
    EXPECT_EQ(pager.indexOf(form), 2);
    EXPECT_EQ(pager.currentWidget(), form);
    EXPECT_EQ(menu.FloatDockMenu().Caption, "#3515");
  }
  // Freed, the menu leaves no items on the chart's menu.
  EXPECT_EQ(chart.PopupMenu().size(), 8u);

  // Close shuts the page: a display page is deleted on close and leaves the pager.
  auto* closing = new QWidget;
  closing->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<QWidget> watch(closing);
  pager.AddPage(closing);
  auto* menu = new plat::qt::TGBDsPopUpMenu(closing, nullptr, nullptr);  // a child of the page
  ASSERT_EQ(pager.count(), 4);
  EXPECT_EQ(menu->PopupMenu[1].Caption, "#1431");
  GB_ClickPopupItem(menu->PopupMenu, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(watch.isNull());
  EXPECT_EQ(pager.count(), 3);
  SetGBDSMainPager(nullptr);
}

}  // namespace

// A side legend keeps its side (mirrored under a right-to-left layout) and its size: a legend given an
// alignment it cannot take shrinks to nothing, and the pies' slice names vanish with it.
TEST_F(ChartViewTest, ASideLegendStandsOnItsSideInBothDirections) {
  struct Case {
    GB_TLegendLocation location;
    Qt::LayoutDirection direction;
    Qt::Alignment side;
  };
  const Case cases[] = {{GB_TLegendLocation::Right, Qt::LeftToRight, Qt::AlignRight},
                        {GB_TLegendLocation::Left, Qt::LeftToRight, Qt::AlignLeft},
                        {GB_TLegendLocation::Right, Qt::RightToLeft, Qt::AlignLeft},
                        {GB_TLegendLocation::Left, Qt::RightToLeft, Qt::AlignRight}};
  for (const Case& c : cases) {
    QApplication::setLayoutDirection(c.direction);
    ChartView view;
    TStdchart chart(view.Control());
    FillStandard(chart, 3, 5, 1.02);
    chart.SetChartType(2);
    view.Control().Data.ShowLegend = true;
    view.Control().Data.LegendLocation = c.location;
    view.resize(800, 500);
    view.Control().Redraw();
    view.grab();
    auto* qtView = view.findChild<QChartView*>();
    ASSERT_NE(qtView, nullptr);
    EXPECT_EQ(qtView->chart()->legend()->alignment(), c.side);
    EXPECT_GT(qtView->chart()->legend()->geometry().width(), 20);
  }
  QApplication::setLayoutDirection(Qt::LeftToRight);
}

// A chart's title is wrapped within the room its chart gives it, never cut short ("...", as Qt Charts cuts
// a title line wider than that room), at any width of the chart from the narrowest a display gives a titled
// chart (the safe-motherhood display's, 260 pixels): where a line falls depends on the fonts the machine
// has, so the widths are swept. Large titles, as the safe-motherhood display draws them.
TEST_F(ChartViewTest, ATitleIsNeverCutShortWhateverTheChartsWidth) {
  const std::string titles[] = {"Maternal mortality ratio", "Post-abortion care",
                                "Коэффициент материнской смертности (на 100 000 живорождений)"};
  for (const std::string& title : titles) {
    std::string cut;  // the widths at which the title is cut, and how
    for (int width = 260; width <= 700; width += 1) {
      GB_TChartControl control;
      TStdchart chart(control);
      chart.SetChartType(2);
      chart.SetMainTitle(title);
      chart.SetNumSubSets(1);
      chart.SetNumPoints(2);
      chart.SetSubSetData(0, 0, 530);
      chart.SetSubSetData(0, 1, 410);
      control.Data.FontSize = GB_TFontSize::Large;
      QGraphicsScene scene;
      QChart* built = plat::qt::BuildQtChart(control.Data, QSizeF(width, 320));
      ASSERT_NE(built, nullptr);
      scene.addItem(built);
      for (QGraphicsItem* item : scene.items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) {
          const QString shown = text->toPlainText();
          if (shown.endsWith(QStringLiteral("...")) || shown.contains(QChar(0x2026)))
            cut += " " + std::to_string(width) + ": \"" + shown.toStdString() + "\"";
        }
    }
    EXPECT_EQ(cut, "") << title;
  }
}

// A title longer than its chart is wrapped, not cut: every word is on some line, no line is wider than the
// chart, and a title without spaces (Chinese) breaks between characters.
TEST_F(ChartViewTest, ALongTitleIsWrappedWithinTheChartWidth) {
  const QFont font = plat::qt::ChartFont("", 16, true);
  const QFontMetricsF m(font);
  struct Case {
    QString title;
    double width;
    bool severalLines;
  };
  const Case cases[] = {
      {QString::fromUtf8("Коэффициент материнской смертности (на 100 000 живорождений)"), 200, true},
      {QString::fromUtf8("孕产妇死亡率（每十万活产）与预测年份的比较"), 120, true},
      {"Total fertility rate", 400, false},
      {"", 100, false}};
  for (const Case& c : cases) {
    const QStringList lines = plat::qt::WrapChartTitle(c.title, font, c.width);
    EXPECT_EQ(lines.size() > 1, c.severalLines) << c.title.toStdString();
    for (const QString& l : lines) EXPECT_LE(m.horizontalAdvance(l), c.width) << l.toStdString();
    QString joined = lines.join(QString());
    QString all = c.title;
    EXPECT_EQ(joined.remove(QLatin1Char(' ')), all.remove(QLatin1Char(' '))) << c.title.toStdString();
  }
}
