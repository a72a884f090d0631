#include "ui/pager.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QTabBar>
#include <algorithm>
#include <map>
#include <string>

#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "ui/qt_text.h"

namespace plat::qt {

namespace {

constexpr char kOutOfDateName[] = "displayPageOutOfDate";

// The words above a page saying its numbers are out of date, once it has them.
QLabel* OutOfDateLabel(const QWidget* page) {
  return page ? page->findChild<QLabel*>(kOutOfDateName, Qt::FindDirectChildrenOnly) : nullptr;
}

// While a page draws itself again on its own, nobody asked for it: what it would say in a message (a
// drawing that failed) is kept here instead, and the page says it is out of date.
class TKeptMessages : public GB_IMessagePresenter {
public:
  TKeptMessages() : previous_(SetGBMessagePresenter(this)) {}
  ~TKeptMessages() override { SetGBMessagePresenter(previous_); }
  TKeptMessages(const TKeptMessages&) = delete;
  TKeptMessages& operator=(const TKeptMessages&) = delete;
  GB_TTaskDialogAnswer ShowTaskDialog(const GB_TTaskDialogRequest& request) override {
    texts.push_back(request.Text);
    return {};
  }
  bool ChooseProjection(const GB_TProjectionChoiceRequest&, int&) override { return false; }
  std::vector<std::string> texts;

private:
  GB_IMessagePresenter* previous_;
};

// The modules whose results a display of module m shows: m and every module it depends on, and theirs.
GB_TModSet ReadModules(int m) {
  GB_TModSet read;
  std::vector<int> todo{m};
  while (!todo.empty()) {
    const int k = todo.back();
    todo.pop_back();
    if (read.Contains(k)) continue;
    read.Include(k);
    const GB_TModSet deps = GetModuleDependencies(k);
    for (int d = 1; d <= GB_MaxModules; ++d)
      if (deps.Contains(d) && !read.Contains(d)) todo.push_back(d);
  }
  return read;
}

std::vector<int> SlotsShown(const GB_IDisplayPage& display) {
  std::vector<int> shown = display.ShownProjections();
  if (shown.empty())
    for (int p = 1; p <= GB_MaxProjections; ++p) shown.push_back(p);
  return shown;
}

}  // namespace

DisplayPager::DisplayPager(QWidget* parent) : QTabWidget(parent) {
  setTabsClosable(true);
  setMovable(false);
  setDocumentMode(true);
  connect(this, &QTabWidget::tabCloseRequested, this, [this](int index) { ClosePage(widget(index)); });
  AddGBCalcListener(this);
}

DisplayPager::~DisplayPager() {
  RemoveGBCalcListener(this);
  for (const QPointer<QWidget>& page : floating_) delete page.data();
}

QString DisplayPager::CaptionOf(QWidget* page) {
  if (auto* display = dynamic_cast<GB_IDisplayPage*>(page)) return display->PageCaption();
  return page->windowTitle();
}

void DisplayPager::AddPage(QWidget* page) {
  if (!page) return;
  page->setAttribute(Qt::WA_DeleteOnClose);
  page->setWindowFlags(Qt::Widget);
  setCurrentIndex(addTab(page, CaptionOf(page)));
  page->show();
}

void DisplayPager::FloatPage(QWidget* page) {
  const int index = page ? indexOf(page) : -1;
  if (index < 0) return;
  const QRect rect = FloatPageRect(QRect(mapToGlobal(QPoint(0, 0)), size()), TabHeight());
  removeTab(index);
  // A window of its own that belongs to the main window, so it stays above it: clicking the main window
  // must not bury the floating displays behind it.
  page->setParent(window(), Qt::Window);
  page->setWindowTitle(CaptionOf(page));
  page->setAttribute(Qt::WA_DeleteOnClose);
  page->setGeometry(rect);
  floating_.emplace_back(page);
  page->show();
}

void DisplayPager::DockPage(QWidget* page) {
  if (!IsFloating(page)) return;
  floating_.erase(std::remove(floating_.begin(), floating_.end(), page), floating_.end());
  AddPage(page);
}

void DisplayPager::ClosePage(QWidget* page) {
  if (!page) return;
  const int index = indexOf(page);
  if (index >= 0) removeTab(index);
  floating_.erase(std::remove(floating_.begin(), floating_.end(), page), floating_.end());
  page->hide();
  // Later: the request may come from the page's own menu.
  page->deleteLater();
}

bool DisplayPager::IsFloating(const QWidget* page) const {
  return page && std::find(floating_.begin(), floating_.end(), page) != floating_.end();
}

GB_IDisplayPage* DisplayPager::ActiveDisplay() const {
  return dynamic_cast<GB_IDisplayPage*>(currentWidget());
}

std::vector<QWidget*> DisplayPager::FloatingPages() const {
  std::vector<QWidget*> pages;
  for (const QPointer<QWidget>& page : floating_)
    if (page) pages.push_back(page.data());
  return pages;
}

std::vector<QPointer<QWidget>> DisplayPager::Pages() const {
  std::vector<QPointer<QWidget>> pages;
  for (int i = 0; i < count(); ++i) pages.emplace_back(widget(i));
  pages.insert(pages.end(), floating_.begin(), floating_.end());
  return pages;
}

void DisplayPager::LanguageChanged(const TextsBefore* before) {
  for (const QPointer<QWidget>& page : Pages()) {
    auto* display = page ? dynamic_cast<GB_IDisplayPage*>(page.data()) : nullptr;
    if (!display) continue;
    if (before)
      for (QDialog* dialog : page->findChildren<QDialog*>()) before->Retranslate(*dialog);
    display->LanguageChanged();
    // A page that could not be drawn again may have closed itself.
    if (!page) continue;
    Recaption(page);
  }
}

void DisplayPager::Recaption(QWidget* page) {
  const int index = indexOf(page);
  if (index >= 0)
    setTabText(index, CaptionOf(page));
  else
    page->setWindowTitle(CaptionOf(page));
}

void DisplayPager::Calculated(const GB_TCalcNews& news) {
  std::map<int, GB_TModSet> read;
  for (const QPointer<QWidget>& page : Pages()) {
    auto* display = page ? dynamic_cast<GB_IDisplayPage*>(page.data()) : nullptr;
    if (!display || IsDisplayPageOutOfDate(page)) continue;
    const int m = display->DisplayModule();
    if (m != 0 && !read.count(m)) read[m] = ReadModules(m);
    const auto concerns = [&](const GB_TModSet& modules) {
      return m == 0 ? !modules.Empty() : !(modules * read[m]).Empty();
    };
    bool failed = false, calculated = false;
    for (int p : SlotsShown(*display)) {
      if (p < 1 || p > GB_MaxProjections) continue;
      failed = failed || concerns(news.Failed[static_cast<size_t>(p)]);
      calculated = calculated || concerns(news.Calculated[static_cast<size_t>(p)]);
    }
    if (failed) {
      MarkDisplayPageOutOfDate(page, ToQString(GetStr(5142)));
      continue;
    }
    if (!calculated) continue;
    std::vector<std::string> said;
    {
      TKeptMessages kept;
      try {
        display->DrawAgain();
      } catch (const std::exception& e) {
        kept.texts.push_back(e.what());
      }
      said = kept.texts;
    }
    // The page may have closed itself.
    if (!page) continue;
    if (!said.empty()) MarkDisplayPageOutOfDate(page, ToQString(GetStr(5143) + " " + said.front()));
    Recaption(page);
  }
}

void DisplayPager::ProjectionClosed(int p) {
  for (const QPointer<QWidget>& page : Pages()) {
    auto* display = page ? dynamic_cast<GB_IDisplayPage*>(page.data()) : nullptr;
    if (!display) continue;
    const std::vector<int> shown = SlotsShown(*display);
    // The closed projection, or one that has moved down into another slot.
    if (std::any_of(shown.begin(), shown.end(), [p](int q) { return q >= p; }))
      MarkDisplayPageOutOfDate(page, ToQString(GetStr(5141)));
  }
}

QSize DisplayPager::minimumSizeHint() const {
  // However wide a page would be, the pager does not push the main window past the screen.
  return QTabWidget::minimumSizeHint().boundedTo(QSize(400, 300));
}

int DisplayPager::TabHeight() const {
  return count() > 0 ? tabBar()->height() : 0;
}

QRect FloatPageRect(const QRect& clientOnScreen, int tabsHeight) {
  const int left = clientOnScreen.left();
  const int top = clientOnScreen.top() + tabsHeight + 7;
  const int right = left + clientOnScreen.width();
  const int bottom = clientOnScreen.top() + clientOnScreen.height();
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

bool IsDisplayPageOutOfDate(const QWidget* page) {
  return OutOfDateLabel(page) != nullptr;
}

QString DisplayPageOutOfDate(const QWidget* page) {
  const QLabel* label = OutOfDateLabel(page);
  return label ? label->text() : QString();
}

void MarkDisplayPageOutOfDate(QWidget* page, const QString& text) {
  if (!page) return;
  QLabel* label = OutOfDateLabel(page);
  if (!label) {
    label = new QLabel(page);
    label->setObjectName(kOutOfDateName);
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setMargin(6);
    label->setStyleSheet(
        QStringLiteral("background-color: #fff3c4; color: #5a4500; border: 1px solid #e0c060;"));
    if (auto* box = qobject_cast<QBoxLayout*>(page->layout())) {
      box->insertWidget(0, label);
    } else {
      label->setGeometry(0, 0, page->width(), label->sizeHint().height());
      label->raise();
    }
  }
  label->setText(text);
  label->show();
}

GB_IDisplayPageHost* GetDisplayPageHost() {
  if (!GBVariablesExist()) return nullptr;
  return dynamic_cast<GB_IDisplayPageHost*>(GetGBDSMainPager());
}

}  // namespace plat::qt
