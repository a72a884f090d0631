#pragma once
// File > Print of the page shown, as the planner sees it on paper but without a printer: the table's print
// job, or the chart's notes, laid out on the page of a PDF printer as the print preview lays them out. A
// page printed as a picture of the window (a pyramid, a pie, the form itself) has its print dialog
// cancelled. The faults of a printout: the page's note (each word-wrapped text the page shows under its
// values) printed other than once and whole, a line cut short (the title block's, naming the projection and
// the indicator, too) or wider than the paper, table columns that run past the paper's right edge.

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/language.h"
#include "grid/chart_data.h"
#include "grid/grid_services.h"
#include "shell/main_form.h"
#include "ui/chart_view.h"
#include "ui/grid_painter.h"
#include "ui/grid_view.h"
#include "ui/qt_grid_services.h"
#include "ui/qt_text.h"

namespace shelltest {

// What one File > Print put on paper.
struct TPaperPrint {
  int Tables = 0, Charts = 0, Pictures = 0;  // what was printed
  QStringList Titles;                        // the title block's lines above the table
  QStringList Lines;                         // the lines under the table or the chart
  int Width = 0;                             // the paper's printable width, in the printer's pixels
  int Widest = 0;                            // of the lines
  int WidestBand = 0;                        // of the bands of table columns printed side by side
  std::string WidestBandText;                // its column headings
  QStringList CutTitles;                     // lines of the title block that do not fit the paper whole
};

// The titles a printout's title block names (text 1455: the titles, separated by semicolons); empty without
// a title block (a chart, a picture).
inline std::string PrintedTitles(const TPaperPrint& paper) {
  const QString head = plat::qt::ToQString(GetStr(1455) + ":");
  for (const QString& line : paper.Titles)
    if (line.startsWith(head)) return line.mid(head.size()).trimmed().toStdString();
  return {};
}

namespace print_detail {

inline QPrinter& PdfPrinter() {
  static QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  return printer;
}

// The lines of a printout and how wide they are.
inline void TakeLines(TPaperPrint& paper, QStringList& into, const QStringList& lines,
                      const QFontMetrics& metrics, int width) {
  paper.Width = width;
  for (const QString& l : lines) {
    into << l;
    paper.Widest = std::max(paper.Widest, metrics.horizontalAdvance(l));
  }
}

// With HALVORIN_PRINT_SHOTS naming a folder, a printer onto a PDF file there named after what is printed,
// to look at the printouts as the planner sees them in the print preview; none without it.
inline std::unique_ptr<QPrinter> ShotPrinter(const std::string& name, const char* what) {
  const QString folder = qEnvironmentVariable("HALVORIN_PRINT_SHOTS");
  if (folder.isEmpty()) return nullptr;
  QString file = QString::fromStdString(name);
  file.replace(QRegularExpression(QStringLiteral("[^\\w]+")), QStringLiteral("_"));
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(QDir(folder).filePath(file.left(80) + QLatin1Char('-') + what + ".pdf"));
  return printer;
}

// Lays each job out as the print preview prints it.
class TPaperGridPrinter : public GB_IGridPrinter {
public:
  explicit TPaperGridPrinter(TPaperPrint& paper) : paper_(paper) {}
  bool PrintGrid(const GB_TGridPrintJob& job) override {
    QPrinter& printer = PdfPrinter();
    const QFont base = plat::qt::GridBaseFont();
    const plat::qt::GridPrintLayout layout = plat::qt::LayoutGridPrint(job, printer, base);
    ++paper_.Tables;
    if (auto shot = ShotPrinter(job.DocumentName, "table")) plat::qt::PrintGridPages(job, *shot, base);
    const QFontMetrics text(QFont(base, &printer), &printer);
    TakeLines(paper_, paper_.Titles, layout.TitleLines, text, layout.Body.width());
    TakeLines(paper_, paper_.Lines, layout.NoteLines, text, layout.Body.width());
    // The title block (the projection and the indicator): each of its texts printed whole, as a line of
    // text or within the narrowest band of columns when printed in the table's cells.
    int narrowest = layout.Body.width();
    for (const std::vector<int>& band : layout.Bands) {
      int w = 0;
      for (int c : band) w += layout.Widths[static_cast<size_t>(c)];
      narrowest = std::min(narrowest, w);
    }
    QFont cellFont(base, &printer);
    cellFont.setPointSizeF(cellFont.pointSizeF() * layout.FontScale);
    const QString titleLines = layout.TitleLines.join(QLatin1Char(' ')).simplified();
    for (int r = 0; r < std::min(job.TitleRows, layout.TableRows); ++r)
      for (int c = 0; c < job.Grid->ColCount(); ++c)
        if (const QString t = QString::fromStdString(job.Grid->DisplayText(r, c)).simplified();
            !t.isEmpty() && !titleLines.contains(t) &&
            QFontMetrics(cellFont, &printer).horizontalAdvance(t) > narrowest)
          paper_.CutTitles << t;
    for (const std::vector<int>& band : layout.Bands) {
      int w = 0;
      std::string heads;
      for (int c : band) {
        w += layout.Widths[static_cast<size_t>(c)];
        const int head = std::min(job.TitleRows, job.Grid->RowCount() - 1);
        heads += (heads.empty() ? "" : " | ") + job.Grid->DisplayText(std::max(head, 0), c);
      }
      if (w > paper_.WidestBand) {
        paper_.WidestBand = w;
        paper_.WidestBandText = heads;
      }
    }
    return true;
  }

private:
  TPaperPrint& paper_;
};

// Stands in for a chart's view while it prints: lays the chart out as the chart's own view prints it.
class TPaperChartView : public GB_IChartView {
public:
  TPaperChartView(plat::qt::ChartView& view, TPaperPrint& paper) : view_(view), paper_(paper) {}
  void Redraw() override {}
  void PlacementChanged() override {}
  void PrintDialog() override {
    QPrinter& printer = PdfPrinter();
    const plat::qt::ChartPrintLayout layout = view_.PrintLayout(printer);
    ++paper_.Charts;
    if (auto shot = ShotPrinter(view_.Control().Data.MainTitle, "chart")) view_.PrintTo(*shot);
    TakeLines(paper_, paper_.Lines, layout.Lines, QFontMetrics(QFont(view_.font(), &printer), &printer),
              static_cast<int>(layout.Notes.width()));
  }
  void CopyPicture(int, int) override {}
  int ShowValueDialog(const TChartValueDlg&) override { return 0; }

private:
  plat::qt::ChartView& view_;
  TPaperPrint& paper_;
};

}  // namespace print_detail

// File > Print with `page` shown in the main window.
inline TPaperPrint PrintAsFilePrint(TMainForm& form, QWidget& page) {
  TPaperPrint paper;
  print_detail::TPaperGridPrinter printer(paper);
  GB_IGridPrinter* previous = SetGBGridPrinter(&printer);
  std::vector<std::pair<GB_TChartControl*, GB_IChartView*>> shown;
  std::vector<std::unique_ptr<print_detail::TPaperChartView>> stands;
  for (auto* chart : page.findChildren<plat::qt::ChartView*>())
    if (chart->isVisible()) {
      stands.push_back(std::make_unique<print_detail::TPaperChartView>(*chart, paper));
      shown.emplace_back(&chart->Control(), chart->Control().View);
      chart->Control().View = stands.back().get();
    }
  // A picture of the window goes through the print dialog: cancelled, and counted.
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&paper] {
    if (auto* dialog = qobject_cast<QAbstractPrintDialog*>(QApplication::activeModalWidget());
        dialog && dialog->isVisible()) {
      ++paper.Pictures;
      dialog->reject();
    }
  });
  watch.start(5);
  form.MenuAction(TMenuId::Print)->trigger();
  watch.stop();
  for (auto& [control, view] : shown) control->View = view;
  SetGBGridPrinter(previous);
  return paper;
}

// What the page says under its values: its word-wrapped texts in sight outside its tables and charts.
inline std::vector<QString> PageNotes(QWidget& page) {
  std::vector<QString> notes;
  for (QLabel* label : page.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&page) || !label->wordWrap() || label->text().trimmed().isEmpty()) continue;
    bool inside = false;
    for (QWidget* w = label->parentWidget(); w && w != &page; w = w->parentWidget())
      inside = inside || qobject_cast<plat::qt::ChartView*>(w) || qobject_cast<plat::qt::GridView*>(w);
    if (!inside) notes.push_back(label->text());
  }
  return notes;
}

// What is wrong with a printout of a page that shows `notes`: each note printed once and whole, within the
// paper's width, no line cut short; the table's columns on the paper.
inline std::vector<std::string> PrintFaults(const TPaperPrint& paper, const std::vector<QString>& notes) {
  std::vector<std::string> faults;
  const std::string what = paper.Tables ? "the table's printout" : "the chart's printout";
  const QString printed = paper.Lines.join(QLatin1Char(' ')).simplified();
  for (const QString& note : notes) {
    const QString whole = note.simplified();
    const int times = static_cast<int>(printed.count(whole));
    if (times != 1) {
      faults.push_back(what + " carries the page's note " + std::to_string(times) + " times: \"" +
                       whole.left(80).toStdString() + "\"");
      continue;
    }
    // Nor is a part of it printed again (a note that follows what the page shows, on one line with it):
    // no six words of it in a row elsewhere on the paper.
    QString rest = printed;
    rest.remove(rest.indexOf(whole), whole.size());
    const QStringList words = whole.split(QLatin1Char(' '));
    for (qsizetype k = 0; k + 6 <= words.size(); ++k)
      if (const QString part = words.mid(k, 6).join(QLatin1Char(' ')); rest.contains(part)) {
        faults.push_back(what + " carries a part of the page's note again: \"" + part.toStdString() + "\"");
        break;
      }
  }
  for (const QString& line : paper.Titles + paper.Lines)
    if ((line.contains(QChar(0x2026)) || line.contains(QStringLiteral("..."))) &&
        std::none_of(notes.begin(), notes.end(),
                     [&](const QString& n) { return n.contains(line.trimmed()); }))
      faults.push_back(what + " cuts a line short: \"" + line.toStdString() + "\"");
  for (const QString& t : paper.CutTitles)
    faults.push_back(what + " cuts its title line short: \"" + t.toStdString() + "\"");
  if (paper.Widest > paper.Width)
    faults.push_back(what + " has a line " + std::to_string(paper.Widest) + " wide on a paper " +
                     std::to_string(paper.Width) + " wide");
  if (paper.WidestBand > paper.Width)
    faults.push_back(what + " runs past the paper's right edge: its columns " + paper.WidestBandText +
                     " are " + std::to_string(paper.WidestBand) + " wide on a paper " +
                     std::to_string(paper.Width) + " wide");
  return faults;
}

}  // namespace shelltest
