#include "ui/app_look.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QScreen>
#include <QEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <climits>

namespace plat::qt {

namespace {

struct StyleColours {
  QColor window;     // window and dialog background
  QColor button;     // buttons, headers, menu bar
  QColor highlight;  // selection
};

StyleColours ColoursOf(GB_TAppStyle style) {
  switch (style) {
    case GB_TAppStyle::Office2003Blue:
      return {QColor(0xDD, 0xE9, 0xF8), QColor(0xC4, 0xDA, 0xFA), QColor(0x31, 0x6A, 0xC5)};
    case GB_TAppStyle::Office2007Luna:
      return {QColor(0xE4, 0xED, 0xF8), QColor(0xD3, 0xE3, 0xF6), QColor(0x4A, 0x7E, 0xC9)};
    case GB_TAppStyle::Office2003Olive:
      return {QColor(0xEC, 0xF0, 0xDA), QColor(0xD9, 0xE0, 0xB7), QColor(0x7A, 0x8A, 0x4C)};
    case GB_TAppStyle::Office2007Silver:
      return {QColor(0xEE, 0xF0, 0xF3), QColor(0xDD, 0xE1, 0xE7), QColor(0x6C, 0x7D, 0x99)};
    case GB_TAppStyle::Office2003Silver:
      return {QColor(0xEB, 0xEB, 0xF2), QColor(0xD7, 0xD7, 0xE5), QColor(0x7C, 0x7C, 0x9E)};
    case GB_TAppStyle::Whidbey:
      return {QColor(0xF5, 0xF4, 0xEA), QColor(0xE6, 0xE3, 0xD3), QColor(0x31, 0x6A, 0xC5)};
    case GB_TAppStyle::WindowsXP:
      break;
  }
  return {QColor(0xEF, 0xEF, 0xEF), QColor(0xE3, 0xE3, 0xE3), QColor(0x30, 0x8C, 0xC6)};
}

// Whether a text holds a letter written right to left (Arabic, Hebrew).
bool HoldsRightToLeftLetters(const QString& text) {
  for (const QChar c : text) {
    const QChar::Direction d = c.direction();
    if (d == QChar::DirR || d == QChar::DirAL) return true;
  }
  return false;
}

// Fusion draws a scroll bar's handle lighter than its groove, which with the program's colour styles reads
// as the bar turned inside out: here the groove is the light part and the handle a darker bar on it, as
// desktop users know them. Everything else is Fusion's.
//
// Arabic letters join their neighbours: an accelerator underlined under one of them breaks the word apart.
// Under the right-to-left layout (the Arabic dictionary) accelerators are not underlined; Alt and the
// letter still work.
//
// A label lays its text out in the direction of the text's first letter, so an Arabic note that begins with
// a projection's name ("Kenya: ...") ran left to right and its clauses read out of order. Under the
// right-to-left layout a wrapped text (a note's paragraph) that holds right-to-left letters runs right to
// left and starts at the right, whatever its first word; a text without such letters (a file name, a note
// the dictionary has no Arabic for) keeps its own direction.
class ProgramStyle : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;
  void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                    const QString& text, QPalette::ColorRole textRole) const override {
    if (painter && (flags & Qt::TextWordWrap) && (flags & Qt::TextForceLeftToRight) &&
        painter->layoutDirection() == Qt::RightToLeft && HoldsRightToLeftLetters(text)) {
      flags = (flags & ~Qt::TextForceLeftToRight) | Qt::TextForceRightToLeft;
      // The label turned its alignment into a side by the first letter: the leading side is now the other.
      if (flags & Qt::AlignLeft)
        flags = (flags & ~Qt::AlignLeft) | Qt::AlignRight;
      else if (flags & Qt::AlignRight)
        flags = (flags & ~Qt::AlignRight) | Qt::AlignLeft;
    }
    QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
  }
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* answer) const override {
    if (hint == SH_UnderlineShortcut && QGuiApplication::layoutDirection() == Qt::RightToLeft) return 0;
    return QProxyStyle::styleHint(hint, option, widget, answer);
  }
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar)
      return QProxyStyle::drawComplexControl(control, option, painter, widget);
    const QColor window = bar->palette.color(QPalette::Window);
    painter->fillRect(bar->rect, window.lighter(104));
    // The arrow buttons as Fusion draws them.
    QStyleOptionSlider arrows(*bar);
    arrows.subControls &= SC_ScrollBarAddLine | SC_ScrollBarSubLine;
    QProxyStyle::drawComplexControl(control, &arrows, painter, widget);
    if (bar->maximum == bar->minimum || !(bar->state & State_Enabled)) return;
    QColor handle = window.darker(150);
    if (bar->activeSubControls & SC_ScrollBarSlider)
      handle = handle.darker((bar->state & State_Sunken) ? 125 : 112);
    const QRectF r =
        QRectF(subControlRect(control, bar, SC_ScrollBarSlider, widget)).adjusted(2.5, 2.5, -2.5, -2.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(handle.darker(120));
    painter->setBrush(handle);
    painter->drawRoundedRect(r, 3, 3);
    painter->restore();
  }
};

}  // namespace

QPalette PaletteFor(GB_TAppStyle style) {
  const StyleColours c = ColoursOf(style);
  QPalette p(c.button, c.window);
  p.setColor(QPalette::Base, Qt::white);
  p.setColor(QPalette::AlternateBase, c.window.lighter(103));
  p.setColor(QPalette::Highlight, c.highlight);
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
  p.setColor(QPalette::ToolTipText, Qt::black);
  p.setColor(QPalette::Text, Qt::black);
  p.setColor(QPalette::WindowText, Qt::black);
  p.setColor(QPalette::ButtonText, Qt::black);
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
  return p;
}

class QtApplicationLook::HintFilter : public QObject {
public:
  explicit HintFilter(const int& pause) : pause_(pause) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::WindowTitleChange) && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (!w->isWindow()) return false;
      // Now, and again once the window has laid itself out (a message box sets its size as it shows).
      if (w->isVisible()) FitTitle(*w);
      QTimer::singleShot(0, w, [w] {
        if (w->isVisible()) FitTitle(*w);
      });
      return false;
    }
    if (type != QEvent::ToolTip || !watched->isWidgetType()) return false;
    if (pause_ == 0) {
      QToolTip::hideText();
      return true;  // hints are off
    }
    // The widget shows its own hint with this duration (a hint that goes up to its parent: the parent's).
    static_cast<QWidget*>(watched)->setToolTipDuration(pause_ < 0 ? INT_MAX : pause_);
    return false;
  }

private:
  const int& pause_;
};

QtApplicationLook::QtApplicationLook() {
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
    QApplication::setStyle(new ProgramStyle(fusion));
  QIcon::setThemeName(QStringLiteral("Adwaita"));
  if (QCoreApplication* app = QCoreApplication::instance()) {
    filter_ = new HintFilter(hintHidePause_);
    app->installEventFilter(filter_);
  }
}

QtApplicationLook::~QtApplicationLook() {
  if (filter_ != nullptr) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(filter_);
    delete filter_;
  }
}

void QtApplicationLook::SetAppStyle(GB_TAppStyle style) {
  QApplication::setPalette(PaletteFor(style));
}

int TitleWidth(const QWidget& window) {
  QFont bold = window.font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  // The bar's icon and its three buttons, with their margins.
  return metrics.horizontalAdvance(window.windowTitle()) + metrics.height() * 8;
}

void FitTitle(QWidget& window) {
  const Qt::WindowType type = window.windowType();
  // A window-modal message box is a sheet; a floating display page is a tool window.
  if (type != Qt::Window && type != Qt::Dialog && type != Qt::Sheet && type != Qt::Tool)
    return;  // no title bar: menus, hints, splashes
  if (window.windowTitle().isEmpty() || window.isMaximized() || window.isFullScreen()) return;
  int needed = TitleWidth(window);
  if (const QScreen* screen = window.screen()) needed = std::min(needed, screen->availableGeometry().width());
  // A message box sets its own fixed size from its layout whenever it lays itself out (also right after
  // this, as it shows): it is given a spacer as wide as the title needs, under its text.
  if (auto* box = qobject_cast<QMessageBox*>(&window)) {
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    const int spacer = box->property("titleSpacer").toInt();
    if (grid && spacer < needed) {
      const QMargins m = grid->contentsMargins();
      grid->addItem(new QSpacerItem(needed - m.left() - m.right(), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                    grid->rowCount(), 0, 1, grid->columnCount());
      box->setProperty("titleSpacer", needed);
    }
  }
  if (window.width() >= needed) return;
  if (window.maximumWidth() < needed) window.setMaximumWidth(needed);
  window.resize(needed, window.height());
}

QIcon ThemeIcon(const QString& name) {
  // The theme's action icons are its symbolic ones.
  QIcon icon = QIcon::fromTheme(name + QStringLiteral("-symbolic"));
  if (icon.isNull()) icon = QIcon::fromTheme(name);
  return icon;
}

}  // namespace plat::qt
