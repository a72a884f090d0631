#include "ui/grid_painter.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPrinter>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "grid/grid_number.h"
#include "grid/grid_services.h"
#include "platform/core/clock.h"
#include "platform/core/number_text.h"
#include "ui/qt_text.h"

namespace plat::qt {

namespace {

const QColor kFixedLine(0xA0, 0xA6, 0xB0);
const QColor kGridLine(0xD4, 0xD7, 0xDC);
const QColor kSelectionFrame(0x31, 0x6A, 0xC5);  // the edge of a selected range

int Scaled(int v, double s) {
  return static_cast<int>(std::lround(v * s));
}

Qt::Alignment AlignmentOf(const GB_TCellAlignment& a) {
  Qt::Alignment f;
  f |= a.H == GB_THAlign::Left ? Qt::AlignLeft : a.H == GB_THAlign::Right ? Qt::AlignRight : Qt::AlignHCenter;
  f |= a.V == GB_TVAlign::Top ? Qt::AlignTop : a.V == GB_TVAlign::Bottom ? Qt::AlignBottom : Qt::AlignVCenter;
  return f;
}

}  // namespace

int TextFlagsFor(const QString& text, Qt::Alignment alignment, Qt::LayoutDirection direction) {
  // The cell's place in a mirrored sheet is mirrored; its text reads in its own direction. A text without
  // a right-to-left letter (a number, a year, a code) keeps the left-to-right order of its signs and digits:
  // in a right-to-left paragraph "-1,5" would show its minus sign after the digits.
  int flags = static_cast<int>(QStyle::visualAlignment(direction, alignment) | Qt::AlignAbsolute);
  if (!text.isRightToLeft()) flags |= Qt::TextForceLeftToRight;
  return flags;
}

QRect CellTextRect(const QRect& cell, const GB_TCellAlignment& align, Qt::LayoutDirection direction,
                   double scale) {
  // An offset wider than the default indents the text on the side it is aligned to; the other side keeps the
  // default margin, as the column's width was measured (a label's indent counted once).
  const int indent = Scaled(align.XOffset, scale);
  const int margin = Scaled(std::min(align.XOffset, GB_TCellAlignment().XOffset), scale);
  const Qt::Alignment side = QStyle::visualAlignment(direction, AlignmentOf(align));
  const int left = side & Qt::AlignRight ? margin : indent;
  const int right = side & Qt::AlignLeft ? margin : indent;
  const int y = Scaled(align.YOffset, scale);
  return cell.adjusted(left, y, -right, -y);
}

QColor ToQColor(GB_TColor c) {
  return QColor(GB_RedOf(c), GB_GreenOf(c), GB_BlueOf(c));
}

QString GridFontFamily(const std::string& name) {
  static std::map<std::string, bool> installed;
  auto it = installed.find(name);
  if (it == installed.end())
    it = installed
             .emplace(name, !name.empty() && name != "System" && QFontDatabase::hasFamily(ToQString(name)))
             .first;
  return it->second ? ToQString(name) : QApplication::font().family();
}

QFont FontForLook(const GB_TCellLook& look, const QFont& Base) {
  QFont f = Base;
  if (!look.FontName.empty()) f.setFamily(GridFontFamily(look.FontName));
  if (look.FontSize > 0) f.setPointSize(look.FontSize);
  f.setBold(look.Bold);
  f.setItalic(look.Italic);
  return f;
}

namespace {

// The paragraphs of `text` broken at their blanks into lines no wider than `width` drawn with `metrics`; a
// word wider than `width` keeps a line of its own.
QStringList FittedLines(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QString current;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QString tried = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
      if (current.isEmpty() || metrics.horizontalAdvance(tried) <= width) {
        current = tried;
      } else {
        lines << current;
        current = word;
      }
    }
    lines << current;
  }
  return lines;
}

}  // namespace

QString CellShownText(const GridData& g, int r, int c, const QRect& textRect, const QFontMetrics& metrics,
                      double scale) {
  const std::string text = g.DisplayText(r, c);
  QString shown = ToQString(text);
  const bool number = GBCellNumber(text).has_value();
  // A wrapped cell shows the lines its row was made high for, broken where the grid measured them (the
  // measure allows for the widest of the fonts a grid may use): drawn in a narrower font, the text would
  // otherwise stand on one line at the foot of a row two lines high. When the cell's own font is wider than
  // the one measured, so that a line would not fit, the text is broken again with that font: no line is
  // cut off in the middle of a word.
  // Shaped text (Arabic) that lays out a pixel wider than its advance is not broken again.
  if (g.CellWraps(r, c) && !number) {
    const std::vector<std::string> lines =
        GBWrappedLines(text, static_cast<int>(std::lround(textRect.width() / scale)),
                       (g.FontStyle(r, c) & GB_fsBold) != 0, GetGBTextMeasurer());
    QStringList parts;
    bool wider = false;
    for (const std::string& l : lines) {
      parts << ToQString(l);
      wider = wider || metrics.horizontalAdvance(parts.back()) > textRect.width();
    }
    if (wider) parts = FittedLines(shown, metrics, textRect.width());
    // More lines than the row holds: the first ones, the last shown cut with an ellipsis. Centred in the
    // row, the lines would show their middle only, or a name its last word.
    const int lineSpacing = std::max(1, metrics.lineSpacing());
    const auto fit = static_cast<qsizetype>(std::max(1, (textRect.height() + lineSpacing / 4) / lineSpacing));
    if (parts.size() > fit) {
      const QString rest = QStringList(parts.mid(fit - 1)).join(QLatin1Char(' '));
      parts = parts.mid(0, fit - 1);
      parts << rest;
    }
    // A word wider than the cell, or the rest of the lines that do not fit, ends with an ellipsis.
    for (QString& part : parts)
      if (metrics.horizontalAdvance(part) > textRect.width())
        part = metrics.elidedText(part, Qt::ElideRight, textRect.width());
    return parts.join(QLatin1Char('\n'));
  }
  // A name wider than its cell is cut at its end, with an ellipsis, in every language; a number is not.
  if (!number && metrics.horizontalAdvance(shown) > textRect.width())
    return metrics.elidedText(shown, Qt::ElideRight, textRect.width());
  return shown;
}

QString CellCutText(const GridData& g, int r, int c, const QRect& Rect, Qt::LayoutDirection direction,
                    const QFont& Base) {
  const std::string text = g.DisplayText(r, c);
  if (text.empty()) return {};
  const QFontMetrics metrics(FontForLook(g.CellLook(r, c, 0), Base));
  const QRect textRect = CellTextRect(Rect, g.CellAlignment(r, c), direction);
  const QString shown = CellShownText(g, r, c, textRect, metrics);
  const QString whole = ToQString(text);
  // The lines a wrapped cell is broken into stand where blanks were.
  if (QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified() == whole.simplified())
    return {};
  return whole;
}

void PaintGridCell(QPainter& p, const QRect& Rect, const GridData& g, int r, int c, const GridCellPaint& how,
                   const QFont& Base) {
  const bool fixed = g.IsFixed(r, c);
  const GB_TCellLook look = g.CellLook(r, c, how.State);
  const GB_TCellAlignment align = g.CellAlignment(r, c);
  const double s = how.PixelScale;
  p.save();
  p.setClipRect(Rect);

  // Background: the header shading of fixed cells, the cell's colour, the selection or the active row.
  if (how.ActiveRow) {
    p.fillRect(Rect, ToQColor(g.ActiveCellColor));
  } else if (fixed && look.Brush == GB_clNone) {
    QLinearGradient shade(Rect.topLeft(), Rect.bottomLeft());
    shade.setColorAt(0, ToQColor(g.FixedGradientFrom));
    shade.setColorAt(1, ToQColor(g.FixedGradientTo));
    p.fillRect(Rect, shade);
  } else {
    p.fillRect(Rect, look.Brush == GB_clNone ? QColor(Qt::white) : ToQColor(look.Brush));
  }
  const bool selected = !fixed && !how.ActiveRow && (how.State & GB_gdSelected);
  if (selected && !(how.State & GB_gdFocused)) p.fillRect(Rect, ToQColor(g.SelectionColor));

  // Lines on the right and at the bottom.
  if (fixed || g.Options().GridLineWidth > 0) {
    QPen pen(fixed ? kFixedLine : kGridLine);
    pen.setWidthF(std::max(1.0, s * std::max(1, g.Options().GridLineWidth)));
    p.setPen(pen);
    p.drawLine(Rect.topRight(), Rect.bottomRight());
    p.drawLine(Rect.bottomLeft(), Rect.bottomRight());
  }

  // A range of several cells is framed, so that it shows also on cells of a colour of their own.
  const GB_TGridRect range = g.Selection();
  if (selected && (range.Left != range.Right || range.Top != range.Bottom)) {
    QPen frame(kSelectionFrame);
    frame.setWidthF(std::max(1.0, s));
    p.setPen(frame);
    const QRect in = Rect.adjusted(0, 0, -1, -1);
    if (r == range.Top) p.drawLine(in.topLeft(), in.topRight());
    if (r == range.Bottom) p.drawLine(in.bottomLeft(), in.bottomRight());
    if (c == range.Left) p.drawLine(in.topLeft(), in.bottomLeft());
    if (c == range.Right) p.drawLine(in.topRight(), in.bottomRight());
  }

  QFont font = FontForLook(look, Base);
  if (how.FontScale != 1) font.setPointSizeF(font.pointSizeF() * how.FontScale);
  p.setFont(font);
  // A grid that cannot be used now (its view disabled) is greyed, as every other disabled control is.
  const bool greyed = how.Widget && !how.Widget->isEnabled();
  p.setPen(greyed          ? how.Widget->palette().color(QPalette::Disabled, QPalette::Text)
           : how.ActiveRow ? QColor(Qt::white)
                           : ToQColor(look.FontColor));

  QRect textRect = CellTextRect(Rect, align, p.layoutDirection(), s);
  QStyle* style = how.Widget ? how.Widget->style() : QApplication::style();

  if (g.HasCheckBox(r, c)) {
    QStyleOptionButton box;
    const int side = Scaled(13, s);
    box.rect = QRect(textRect.left(), Rect.center().y() - side / 2, side, side);
    box.state = (greyed ? QStyle::State_None : QStyle::State_Enabled) |
                (g.IsChecked(r, c) ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &p, how.Widget);
    textRect.setLeft(box.rect.right() + Scaled(4, s));
  }

  const std::string text = g.DisplayText(r, c);
  if (!text.empty()) {
    const QString shown = CellShownText(g, r, c, textRect, p.fontMetrics(), s);
    const int textFlags = TextFlagsFor(shown, AlignmentOf(align), p.layoutDirection()) |
                          (g.CellWraps(r, c) ? 0 : Qt::TextSingleLine);
    p.drawText(textRect, textFlags, shown);
  }

  if (const GB_TCellButton* b = g.ButtonAt(r, c)) {
    QStyleOptionButton button;
    const QSize size(std::min(Scaled(GBButtonWidth(*b), s), Rect.width() - 2),
                     std::min(Scaled(b->Height, s), Rect.height() - 2));
    button.rect = QRect(Rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
    button.text = ToQString(b->Caption);
    button.state = (greyed ? QStyle::State_None : QStyle::State_Enabled) | QStyle::State_Raised;
    button.fontMetrics = QFontMetrics(font);
    p.setFont(font);
    style->drawControl(QStyle::CE_PushButton, &button, &p, how.Widget);
  }
  p.restore();
}

namespace {

// The columns and rows of one printed piece, with their positions in device pixels.
struct Strip {
  std::vector<int> cols;
  std::vector<int> rows;
};

// Paints the cells of the given rows and columns from (x0, y0): merged blocks once, as the part of the block
// that lies in this piece.
void PaintCells(QPainter& p, const GridData& g, const Strip& strip, int x0, int y0, double s,
                double fontScale, const QFont& base, const std::vector<int>* widths = nullptr) {
  std::vector<int> xs, ys;
  int x = x0;
  for (int c : strip.cols) {
    xs.push_back(x);
    x += widths ? (*widths)[static_cast<size_t>(c)] : Scaled(g.ColWidth(c), s);
  }
  xs.push_back(x);
  int y = y0;
  for (int r : strip.rows) {
    ys.push_back(y);
    y += Scaled(g.RowHeight(r), s);
  }
  ys.push_back(y);
  GridCellPaint how;
  how.PixelScale = s;
  how.FontScale = fontScale;
  for (size_t i = 0; i < strip.rows.size(); ++i) {
    for (size_t j = 0; j < strip.cols.size(); ++j) {
      const int r = strip.rows[i], c = strip.cols[j];
      size_t i2 = i, j2 = j;
      if (const GB_TCellSpan* sp = g.SpanAt(r, c)) {
        // Drawn from the first of its cells in this piece, over the following ones that belong to it.
        if ((i > 0 && sp->Contains(strip.rows[i - 1], c)) || (j > 0 && sp->Contains(r, strip.cols[j - 1])))
          continue;
        while (i2 + 1 < strip.rows.size() && sp->Contains(strip.rows[i2 + 1], c)) ++i2;
        while (j2 + 1 < strip.cols.size() && sp->Contains(r, strip.cols[j2 + 1])) ++j2;
        const QRect rect(QPoint(xs[j], ys[i]), QPoint(xs[j2 + 1] - 1, ys[i2 + 1] - 1));
        PaintGridCell(p, rect, g, sp->Row, sp->Col, how, base);
        continue;
      }
      PaintGridCell(p, QRect(QPoint(xs[j], ys[i]), QPoint(xs[j + 1] - 1, ys[i + 1] - 1)), g, r, c, how, base);
    }
  }
}

int StripHeight(const GridData& g, const std::vector<int>& rows, double s) {
  int h = 0;
  for (int r : rows) h += Scaled(g.RowHeight(r), s);
  return h;
}

std::string ExpandPlaceholders(std::string text, int page) {
  const plat::DateTime now = plat::Now();
  auto two = [](int v) { return plat::FormatInt(v / 10, 0) + plat::FormatInt(v % 10, 0); };
  const std::string date = plat::FormatInt(now.year) + "-" + two(now.month) + "-" + two(now.day);
  const std::string time = two(now.hour) + ":" + two(now.minute);
  for (const auto& [key, value] :
       {std::pair<std::string, std::string>{"&D", date}, {"&T", time}, {"&P", plat::FormatInt(page)}}) {
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  }
  return text;
}

}  // namespace

QImage RenderGridImage(const GridData& g, const QFont& Base) {
  Strip all;
  for (int c = 0; c < g.ColCount(); ++c)
    if (!g.IsColHidden(c)) all.cols.push_back(c);
  for (int r = 0; r < g.RowCount(); ++r) all.rows.push_back(r);
  int w = 0;
  for (int c : all.cols) w += g.ColWidth(c);
  const int h = StripHeight(g, all.rows, 1);
  QImage image(std::max(w, 1), std::max(h, 1), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter p(&image);
  PaintCells(p, g, all, 0, 0, 1, 1, Base);
  return image;
}

std::vector<int> PrintedColumnWidths(const GridData& g, double scale, double fontScale, const QFont& Base,
                                     QPaintDevice* device, int rows) {
  std::vector<int> widths(static_cast<size_t>(std::max(g.ColCount(), 0)));
  const int measured = rows < 0 ? g.RowCount() : std::min(rows, g.RowCount());
  for (int c = 0; c < g.ColCount(); ++c) {
    int w = Scaled(g.ColWidth(c), scale);
    if (!g.IsColHidden(c))
      for (int r = 0; r < measured; ++r) {
        const std::string text = g.DisplayText(r, c);
        if (text.empty() || GBCellNumber(text)) continue;
        if (const GB_TCellSpan* sp = g.SpanAt(r, c); sp && (sp->ColSpan > 1 || sp->RowSpan > 1)) continue;
        const GB_TCellLook look = g.CellLook(r, c, 0);
        QFont font = FontForLook(look, Base);
        if (fontScale != 1) font.setPointSizeF(font.pointSizeF() * fontScale);
        const QFontMetrics m(font, device);
        // The text's room is what CellTextRect leaves of the cell; a wrapped text keeps the lines the
        // screen breaks it into (CellShownText).
        const GB_TCellAlignment align = g.CellAlignment(r, c);
        const int margin = std::min(align.XOffset, GB_TCellAlignment().XOffset);
        const int sides = Scaled(align.XOffset, scale) + Scaled(margin, scale);
        const std::vector<std::string> lines =
            g.CellWraps(r, c) ? GBWrappedLines(text, std::max(g.ColWidth(c) - align.XOffset - margin, 1),
                                               (g.FontStyle(r, c) & GB_fsBold) != 0, GetGBTextMeasurer())
                              : std::vector<std::string>{text};
        for (const std::string& line : lines)
          w = std::max(w, m.horizontalAdvance(ToQString(line)) + sides + 1);
      }
    widths[static_cast<size_t>(c)] = w;
  }
  return widths;
}

namespace {

// Rows r1..r2-1 of a job's grid as lines of text: each row's text (the one cell of it that is not blank; a
// blank row stays a blank line) broken at blanks to `width`.
QStringList RowLines(const GridData& g, int r1, int r2, const QFontMetrics& metrics, int width) {
  QStringList lines;
  for (int r = std::max(r1, 0); r < r2; ++r) {
    QString text;
    for (int c = 0; c < g.ColCount(); ++c)
      if (const QString cell = ToQString(g.DisplayText(r, c)).trimmed(); !cell.isEmpty()) text = cell;
    lines << FittedLines(text, metrics, width);
  }
  return lines;
}

}  // namespace

QStringList PrintedNoteLines(const GB_TGridPrintJob& job, const QFontMetrics& metrics, int width) {
  const GridData& g = *job.Grid;
  return RowLines(g, g.RowCount() - job.NoteRows, g.RowCount(), metrics, width);
}

GridPrintLayout LayoutGridPrint(const GB_TGridPrintJob& job, QPrinter& printer, const QFont& Base) {
  const GridData& g = *job.Grid;
  GridPrintLayout layout;
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  layout.Area = QRect(0, 0, page.width(), page.height());
  double s = printer.resolution() / 96.0;
  double fontScale = 1;

  const QFont textFont(Base, &printer);
  const QFontMetrics textMetrics(textFont, &printer);
  layout.Line = textMetrics.height();
  const int headerH = job.Header.empty() ? 0 : layout.Line * 2;
  const int footerH = job.Footer.empty() ? 0 : layout.Line * 2;
  layout.Body = layout.Area.adjusted(0, headerH, 0, -footerH);
  const QRect& body = layout.Body;

  // Columns: the fixed ones head every band; a table a little too wide is shrunk to the page instead.
  std::vector<int> fixedCols, otherCols;
  for (int c = 0; c < g.ColCount(); ++c)
    if (!g.IsColHidden(c)) (c < g.FixedCols() ? fixedCols : otherCols).push_back(c);
  int totalW = 0;
  for (int c = 0; c < g.ColCount(); ++c)
    if (!g.IsColHidden(c)) totalW += g.ColWidth(c);
  if (totalW * s > body.width() && totalW * s <= body.width() * 1.4) {
    const double fitted = body.width() / static_cast<double>(totalW);
    fontScale = fitted / s;
    s = fitted;
  }
  layout.Scale = s;
  layout.FontScale = fontScale;
  const int noteRows = std::clamp(job.NoteRows, 0, g.RowCount());
  layout.TableRows = g.RowCount() - noteRows;
  layout.Widths = PrintedColumnWidths(g, s, fontScale, Base, &printer, layout.TableRows);
  int fixedW = 0;
  for (int c : fixedCols) fixedW += layout.Widths[static_cast<size_t>(c)];
  std::vector<int> band = fixedCols;
  int w = fixedW;
  for (int c : otherCols) {
    const int cw = layout.Widths[static_cast<size_t>(c)];
    if (band.size() > fixedCols.size() && w + cw > body.width()) {
      layout.Bands.push_back(band);
      band = fixedCols;
      w = fixedW;
    }
    band.push_back(c);
    w += cw;
  }
  layout.Bands.push_back(band);
  layout.NoteLines = PrintedNoteLines(job, textMetrics, body.width());
  // The title block (the projection and the indicator) names the printout whatever the width of the
  // table: lines of text across the page, not cells cut to the width of a narrow table's columns.
  layout.TitleLines =
      RowLines(g, 0, std::clamp(job.TitleRows, 0, layout.TableRows), textMetrics, body.width());
  return layout;
}

int PrintGridPages(const GB_TGridPrintJob& job, QPrinter& printer, const QFont& Base) {
  const GridData& g = *job.Grid;
  printer.setDocName(ToQString(job.DocumentName));
  const GridPrintLayout layout = LayoutGridPrint(job, printer, Base);
  QPainter p;
  if (!p.begin(&printer)) return 0;
  const QRect& area = layout.Area;
  const QRect& body = layout.Body;
  const double s = layout.Scale, fontScale = layout.FontScale;
  const int line = layout.Line;
  const int tableRows = layout.TableRows;
  const std::vector<int>& widths = layout.Widths;
  const std::vector<std::vector<int>>& bands = layout.Bands;
  const QFont textFont(Base, &printer);

  // Rows: the title block's lines once, then the fixed rows below it on every page, then the rest.
  const int titleRows = std::clamp(job.TitleRows, 0, g.RowCount());
  std::vector<int> heads, bodyRows;
  for (int r = titleRows; r < tableRows; ++r)
    (r < std::max(g.FixedRows(), titleRows) ? heads : bodyRows).push_back(r);

  int pageNo = 0;
  auto startPage = [&] {
    if (pageNo > 0) printer.newPage();
    ++pageNo;
    p.setFont(textFont);
    p.setPen(Qt::black);
    if (!job.Header.empty())
      p.drawText(QRect(0, 0, area.width(), line), Qt::AlignLeft | Qt::AlignVCenter, ToQString(job.Header));
    if (!job.Footer.empty())
      p.drawText(QRect(0, area.bottom() - line, area.width(), line), Qt::AlignRight | Qt::AlignVCenter,
                 ToQString(ExpandPlaceholders(job.Footer, pageNo)));
  };
  auto aborted = [&] { return printer.printerState() == QPrinter::Aborted; };

  int end = body.top();  // where the table ends on the last page
  for (const std::vector<int>& band : bands) {
    size_t next = 0;
    bool first = true;
    do {
      if (aborted()) break;
      startPage();
      int y = body.top();
      if (first) {
        p.setFont(textFont);
        p.setPen(Qt::black);
        for (const QString& l : layout.TitleLines) {
          p.drawText(QRect(0, y, body.width(), line),
                     TextFlagsFor(l, Qt::AlignLeft | Qt::AlignVCenter, p.layoutDirection()), l);
          y += line;
        }
      }
      PaintCells(p, g, {band, heads}, 0, y, s, fontScale, Base, &widths);
      y += StripHeight(g, heads, s);
      std::vector<int> rows;
      while (next < bodyRows.size()) {
        const int h = Scaled(g.RowHeight(bodyRows[next]), s);
        if (!rows.empty() && y + h > body.bottom()) break;
        rows.push_back(bodyRows[next++]);
        y += h;
      }
      PaintCells(p, g, {band, rows}, 0, y - StripHeight(g, rows, s), s, fontScale, Base, &widths);
      first = false;
      end = y;
    } while (next < bodyRows.size());
  }

  // The note rows under the table, on as many pages as they need.
  p.setFont(textFont);
  p.setPen(Qt::black);
  for (const QString& l : layout.NoteLines) {
    if (aborted()) break;
    if (end + line > body.bottom()) {
      startPage();
      end = body.top();
    }
    p.drawText(QRect(0, end, body.width(), line),
               TextFlagsFor(l, Qt::AlignLeft | Qt::AlignVCenter, p.layoutDirection()), l);
    end += line;
  }
  p.end();
  return pageNo;
}

}  // namespace plat::qt
