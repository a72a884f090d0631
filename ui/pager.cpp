#include "ui/pager.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QTabBar>
#include <QTimer>
#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include "framework/language.h"
#include "framework/language_forms.h"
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

// The modules whose results a display of module m shows: m, the demography, every module m depends on, and
// theirs.
GB_TModSet ReadModules(int m) {
  // Every module reads the demography, whether it says so or not.
  GB_TModSet read{GB_ModDemography};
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

// A page that shows no projection any more: it is not drawn again, nor printed (text kNotPrintedText).
constexpr char kFinallyName[] = "displayPageFinallyOutOfDate";
constexpr int kNotPrintedText = 5500;

bool IsFinallyOutOfDate(const QWidget* page) {
  return page && page->property(kFinallyName).toBool();
}

// A page whose calculation the user declined, or that was not calculated because another projection
// failed: drawn again only once its own module has calculated.
constexpr char kDeclinedName[] = "displayPageNotRecalculated";

// What the words above a page are made of (the text's number and what a failure said), so that a change
// of language can say them again.
constexpr char kOutOfDateTextName[] = "displayPageOutOfDateText";
constexpr char kOutOfDateWhyName[] = "displayPageOutOfDateWhy";
constexpr char kOutOfDateWhoName[] = "displayPageOutOfDateWho";

// The words of a page whose numbers are out of date because a projection they show failed: text 5142, or,
// with more than one projection open, text 5450 naming the projection.
constexpr int kFailedText = 5142;
constexpr int kFailedOfText = 5450;

// How many projections were open when a page of every open projection was last drawn.
constexpr char kDrawnName[] = "displayPageDrawnProjections";

int OpenProjections() {
  return GBVariablesExist() ? GetGBFinalProj() : GB_MaxProjections;
}

std::vector<int> FirstSlots(int count) {
  std::vector<int> result;
  for (int p = 1; p <= count; ++p) result.push_back(p);
  return result;
}

// The projections a page follows: those it names, else every open projection (one opened since the page
// was drawn comes into it when it is drawn again).
std::vector<int> SlotsFollowed(const GB_IDisplayPage& display) {
  std::vector<int> shown = display.ShownProjections();
  return shown.empty() ? FirstSlots(OpenProjections()) : shown;
}

// The projections whose numbers a page shows now: those it names, else those open when it was drawn.
std::vector<int> SlotsDrawn(const QWidget* page, const GB_IDisplayPage& display) {
  std::vector<int> shown = display.ShownProjections();
  if (!shown.empty()) return shown;
  int count = OpenProjections();
  const QVariant drawn = page->property(kDrawnName);
  if (drawn.isValid()) count = std::min(count, drawn.toInt());
  return FirstSlots(count);
}

// The words of `text`, with the projection `who` in its place when it is given, followed by what a failure
// said.
QString OutOfDateText(int text, const std::string& why, const std::string& who) {
  const std::string words = who.empty() ? GetStr(text) : FillStrForm(text, GetStr(text) + " %1", {who});
  return ToQString(why.empty() ? words : words + " " + why);
}

// Puts the words of a failure of projection p that the page shows above it, with what the failure said:
// naming p when the user has more than one projection open.
void MarkFailed(QWidget* page, int p, const std::string& why) {
  const std::string name = GBUserProjectionCount() > 1 ? GetGBPrjName(p) : std::string();
  if (!name.empty())
    MarkDisplayPageOutOfDate(page, kFailedOfText, why, name);
  else
    MarkDisplayPageOutOfDate(page, kFailedText, why);
}

// Whether the page says that a projection it shows failed.
bool SaysFailed(const QWidget* page) {
  const QVariant text = page->property(kOutOfDateTextName);
  return IsDisplayPageOutOfDate(page) && text.isValid() &&
         (text.toInt() == kFailedText || text.toInt() == kFailedOfText);
}

// The first projection among `shown` whose failure in `failures` concerns a display of module m (0: not
// known, any failure concerns it); 0: none.
int FailedOf(int m, const std::vector<int>& shown, const GB_TCalcNews& failures) {
  const GB_TModSet read = m != 0 ? ReadModules(m) : GB_TModSet{};
  for (int p : shown) {
    if (p < 1 || p > GB_MaxProjections) continue;
    const GB_TModSet& failed = failures.Failed[static_cast<size_t>(p)];
    if (m == 0 ? !failed.Empty() : !(failed * read).Empty()) return p;
  }
  return 0;
}

// What a failure said, in the language loaded now: each of its lines that is a text of the language left
// becomes the same text in the new one.
std::string TranslatedWhy(const std::string& why, const TextsBefore& before) {
  std::string now;
  size_t from = 0;
  while (true) {
    const size_t end = why.find('\n', from);
    now += before.Translate(why.substr(from, end == std::string::npos ? std::string::npos : end - from));
    if (end == std::string::npos) break;
    now += '\n';
    from = end + 1;
  }
  return now;
}

// A page's own projection box and what the page answers for it (ConnectProjectionBox): a child of the page,
// found by its name.
constexpr char kProjectionBoxName[] = "displayPageProjectionBox";

class ProjectionBoxLink : public QObject {
public:
  ProjectionBoxLink(QWidget* page, QComboBox* box, std::function<TProjectionBoxItems()> items,
                    std::function<void(int)> choose)
      : QObject(page), page_(page), box_(box), items_(std::move(items)), choose_(std::move(choose)) {
    setObjectName(kProjectionBoxName);
  }
  // Lists the projections the page offers now, none chosen with `none` (without a choice signalled).
  void List(bool none) {
    if (!box_ || !items_) return;
    const TProjectionBoxItems items = items_();
    const QSignalBlocker block(box_.data());
    box_->clear();
    for (const std::string& title : items.Titles) box_->addItem(ToQString(title));
    box_->setCurrentIndex(none ? -1 : items.Chosen);
  }
  // The planner chose item `item`: the page draws that projection, and has been drawn.
  void Choose(int item) {
    if (item < 0 || !choose_) return;
    choose_(item);
    if (page_) NoteDisplayPageDrawn(page_);
  }

private:
  QPointer<QWidget> page_;
  QPointer<QComboBox> box_;
  std::function<TProjectionBoxItems()> items_;
  std::function<void(int)> choose_;
};

ProjectionBoxLink* ProjectionBoxOf(const QWidget* page) {
  if (!page) return nullptr;
  return dynamic_cast<ProjectionBoxLink*>(
      page->findChild<QObject*>(kProjectionBoxName, Qt::FindDirectChildrenOnly));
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
  // A new page has just been drawn (a page docked again keeps what it showed).
  if (!page->property(kDrawnName).isValid()) NoteDisplayPageDrawn(page);
  setCurrentIndex(addTab(page, CaptionOf(page)));
  // A page drawn after the user declined its calculation ("Reproject" asks) shows the numbers of before: it
  // says so, as the pages already open do, and is drawn again once its module has calculated.
  auto* display = dynamic_cast<GB_IDisplayPage*>(page);
  if (display && GBVariablesExist() && GetGBReproject() && !GBCalcRunning() &&
      !IsDisplayPageOutOfDate(page) && display->DisplayModule() != 0 &&
      GBDisplayResultsLeftToCalculate(display->DisplayModule())) {
    MarkDisplayPageOutOfDate(page, 5210);
    page->setProperty(kDeclinedName, true);
  }
  page->show();
}

void DisplayPager::FloatPage(QWidget* page) {
  const int index = page ? indexOf(page) : -1;
  if (index < 0) return;
  const QRect rect = FloatPageRect(QRect(mapToGlobal(QPoint(0, 0)), size()), TabHeight());
  removeTab(index);
  // A window of its own that belongs to the main window, so it stays above it: clicking the main window
  // must not bury the floating displays behind it. Window managers keep a tool window above the window it
  // belongs to; a plain window with an owner they let go behind it.
  page->setParent(window(), Qt::Tool);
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
    // A page left without its projection cannot be drawn again (the results it shows have gone with the
    // projection): it keeps what it shows, and says again in the new language that its projection closed.
    if (!IsFinallyOutOfDate(page)) display->LanguageChanged();
    // A page that could not be drawn again may have closed itself.
    if (!page) continue;
    Recaption(page);
    // What the page says of its numbers, said again.
    const QVariant text = page->property(kOutOfDateTextName);
    if (!IsDisplayPageOutOfDate(page) || !text.isValid()) continue;
    std::string why = FromQString(page->property(kOutOfDateWhyName).toString());
    if (before) why = TranslatedWhy(why, *before);
    MarkDisplayPageOutOfDate(page, text.toInt(), why,
                             FromQString(page->property(kOutOfDateWhoName).toString()));
  }
}

void DisplayPager::Recaption(QWidget* page) {
  const int index = indexOf(page);
  if (index >= 0)
    setTabText(index, CaptionOf(page));
  else
    page->setWindowTitle(CaptionOf(page));
}

void DisplayPager::DrawPage(QWidget* page, GB_IDisplayPage& display, bool renewed) {
  QPointer<QWidget> watched(page);
  std::vector<std::string> said;
  {
    TKeptMessages kept;
    try {
      display.DrawAgain();
    } catch (const std::exception& e) {
      kept.texts.push_back(e.what());
    }
    said = kept.texts;
  }
  // The page may have closed itself.
  if (!watched) return;
  if (!said.empty()) {
    MarkDisplayPageOutOfDate(page, 5143, said.front());
  } else {
    NoteDisplayPageDrawn(page);
    if (renewed) ClearDisplayPageOutOfDate(page);
  }
  Recaption(page);
}

void DisplayPager::Calculated(const GB_TCalcNews& news) {
  lastFailed_.Clear();
  for (int p = 1; p <= GB_MaxProjections; ++p) {
    const auto k = static_cast<size_t>(p);
    failures_.Failed[k] -= news.Calculated[k];
    if (!news.Failed[k].Empty()) {
      lastFailed_.Include(p);
      failures_.Failed[k] += news.Failed[k];
      failures_.Why[k] = news.Why[k];
    }
    if (failures_.Failed[k].Empty()) failures_.Why[k].clear();
  }
  std::map<int, GB_TModSet> read;
  for (const QPointer<QWidget>& page : Pages()) {
    auto* display = page ? dynamic_cast<GB_IDisplayPage*>(page.data()) : nullptr;
    if (!display || IsFinallyOutOfDate(page)) continue;
    const int m = display->DisplayModule();
    if (m != 0 && !read.count(m)) read[m] = ReadModules(m);
    const auto concerns = [&](const GB_TModSet& modules) {
      return m == 0 ? !modules.Empty() : !(modules * read[m]).Empty();
    };
    bool calculated = false, own = false;
    for (int p : SlotsFollowed(*display)) {
      if (p < 1 || p > GB_MaxProjections) continue;
      const auto k = static_cast<size_t>(p);
      calculated = calculated || concerns(news.Calculated[k]);
      own = own || m == 0 || news.Calculated[k].Contains(m);
    }
    // Only a failure of a projection the page shows makes its numbers out of date.
    if (const int failed = FailedOf(m, SlotsDrawn(page, *display), news)) {
      MarkFailed(page, failed, news.Why[static_cast<size_t>(failed)]);
      continue;
    }
    // The user chose not to calculate what the page shows: new results it reads make it current only when
    // nothing it shows is left to calculate (its own were calculated with them, or it has none of its own).
    if (page->property(kDeclinedName).toBool() && !own && !(calculated && GBDisplayResultsCurrent(m)))
      continue;
    if (!calculated) continue;
    DrawPage(page, *display, true);
    // Drawn again from results of which some are still not whole (a page of every open projection may now
    // show one opened since, whose calculation failed).
    if (!page || IsDisplayPageOutOfDate(page)) continue;
    if (const int failed = FailedOf(m, SlotsDrawn(page, *display), failures_))
      MarkFailed(page, failed, failures_.Why[static_cast<size_t>(failed)]);
  }
  for (int p = 1; p <= GB_MaxProjections; ++p)
    if (!news.Changed[static_cast<size_t>(p)].Empty()) changed_.Include(p);
  if (!changed_.Empty()) ScheduleRefresh();
}

void DisplayPager::ScheduleRefresh() {
  if (refreshScheduled_) return;
  refreshScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    refreshScheduled_ = false;
    Refresh();
  });
}

void DisplayPager::Refresh() {
  // Inside a calculation (a message it shows runs the event loop) nothing is calculated: the end of the
  // calculation tells again, and the changes wait until then.
  if (changed_.Empty() || GBCalcRunning()) return;
  const GB_TByteSet changedSlots = changed_;
  changed_.Clear();
  struct TConcerned {
    QPointer<QWidget> page;
    int module;
  };
  std::vector<TConcerned> concerned;
  GB_TModSet modules;
  for (const QPointer<QWidget>& page : Pages()) {
    auto* display = page ? dynamic_cast<GB_IDisplayPage*>(page.data()) : nullptr;
    if (!display || IsFinallyOutOfDate(page)) continue;
    const std::vector<int> shown = SlotsFollowed(*display);
    if (std::none_of(shown.begin(), shown.end(), [&](int p) { return changedSlots.Contains(p); })) continue;
    const int m = display->DisplayModule();
    if (!HasGBDisplayCalc(m)) continue;
    concerned.push_back({page, m});
    modules.Include(m);
  }
  if (concerned.empty()) return;
  GB_TModSet declined, skipped;
  {
    GB_TRecalcQuestion question;
    GB_TCalcRun run;
    lastFailed_.Clear();
    for (int m = 1; m <= GB_MaxModules; ++m) {
      if (!modules.Contains(m)) continue;
      if (GBCalcFailedInRun()) {
        skipped.Include(m);
        continue;
      }
      const int before = question.Declined();
      try {
        RunGBDisplayCalc(m);
      } catch (...) {
        // A driver shows its own failures; one that escapes is a failure all the same.
        NoteGBCalcFailed(m, 0);
      }
      if (question.Declined() > before) declined.Include(m);
    }
  }  // the calculation's end draws the pages it made new (Calculated)
  for (const TConcerned& c : concerned) {
    if (!c.page || IsFinallyOutOfDate(c.page)) continue;
    if (declined.Contains(c.module)) {
      MarkDisplayPageOutOfDate(c.page, 5210);
      c.page->setProperty(kDeclinedName, true);
      continue;
    }
    if (!skipped.Contains(c.module)) continue;
    // Not calculated after a failure: a page that shows the projection that failed says what its failure
    // said; a page of other projections whose inputs changed says why it was not calculated.
    auto* display = dynamic_cast<GB_IDisplayPage*>(c.page.data());
    const std::vector<int> shown = SlotsDrawn(c.page, *display);
    const auto failed =
        std::find_if(shown.begin(), shown.end(), [this](int p) { return lastFailed_.Contains(p); });
    if (failed != shown.end()) {
      MarkFailed(c.page, *failed, failures_.Why[static_cast<size_t>(*failed)]);
    } else if (std::any_of(shown.begin(), shown.end(), [&](int p) { return changedSlots.Contains(p); })) {
      MarkDisplayPageOutOfDate(c.page, 5423);
      c.page->setProperty(kDeclinedName, true);
    }
  }
}

void DisplayPager::ProjectionClosed(int p) {
  failures_.Closed(p);
  GB_TByteSet moved;
  for (int q = 1; q <= GB_MaxProjections; ++q)
    if (changed_.Contains(q) && GBSlotAfterClose(q, p) != 0) moved.Include(GBSlotAfterClose(q, p));
  changed_ = moved;
  for (const QPointer<QWidget>& page : Pages()) {
    auto* display = page ? dynamic_cast<GB_IDisplayPage*>(page.data()) : nullptr;
    if (!display || IsFinallyOutOfDate(page)) continue;
    const std::vector<int> shown = display->ShownProjections();
    const bool earlier =
        !shown.empty() && std::all_of(shown.begin(), shown.end(), [p](int q) { return q < p; });
    const bool left = display->ForgetProjection(p);
    // Its own projection box offers the projections open now; none chosen on a page left without its own.
    if (ProjectionBoxLink* box = ProjectionBoxOf(page)) box->List(!left);
    if (!left) {
      MarkDisplayPageOutOfDate(page, 5141);
      page->setProperty(kFinallyName, true);
      continue;
    }
    // Pages of earlier projections alone keep their slots and numbers; they no longer offer the one closed.
    if (!earlier) {
      // Drawn with the projection closed: it showed one fewer than it did.
      const QVariant drawn = page->property(kDrawnName);
      if (drawn.isValid() && drawn.toInt() >= p) page->setProperty(kDrawnName, drawn.toInt() - 1);
      // The results it shows are as they were: what it said of them still holds, but for the failure of the
      // one closed.
      DrawPage(page, *display, false);
    }
    if (page) RestateFailure(page, *display);
  }
}

void DisplayPager::RestateFailure(QWidget* page, const GB_IDisplayPage& display) {
  if (!SaysFailed(page)) return;
  const int failed = FailedOf(display.DisplayModule(), SlotsDrawn(page, display), failures_);
  if (failed == 0) {
    ClearDisplayPageOutOfDate(page);
    return;
  }
  MarkFailed(page, failed, FromQString(page->property(kOutOfDateWhyName).toString()));
}

void DisplayPager::ProjectionRenamed(int p) {
  for (const QPointer<QWidget>& page : Pages()) {
    auto* display = page ? dynamic_cast<GB_IDisplayPage*>(page.data()) : nullptr;
    if (!display) continue;
    // Its own projection box names the projections by the titles they have now (a page left without its
    // projection, which is not drawn again, among them).
    if (ProjectionBoxLink* box = ProjectionBoxOf(page)) box->List(IsFinallyOutOfDate(page));
    if (IsFinallyOutOfDate(page)) continue;
    const std::vector<int> shown = SlotsFollowed(*display);
    if (std::find(shown.begin(), shown.end(), p) == shown.end()) continue;
    DrawPage(page, *display, false);
    // A failure it names, under the new title.
    if (page) RestateFailure(page, *display);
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

void NoteDisplayPageDrawn(QWidget* page) {
  if (!page) return;
  page->setProperty(kDrawnName, OpenProjections());
  // A page left without a projection and drawn again since (its Configure, where the planner chose among
  // the projections open now) shows open projections only: what it said of the one closed no longer holds,
  // and it follows its projections again from here on.
  if (!IsFinallyOutOfDate(page)) return;
  const auto* display = dynamic_cast<const GB_IDisplayPage*>(page);
  if (!display) return;
  const std::vector<int> shown = display->ShownProjections();
  const int open = OpenProjections();
  const bool current =
      shown.empty() ? open > 0
                    : std::all_of(shown.begin(), shown.end(), [open](int p) { return p >= 1 && p <= open; });
  if (!current) return;
  page->setProperty(kFinallyName, QVariant());
  ClearDisplayPageOutOfDate(page);
}

void ConnectProjectionBox(QWidget* page, QComboBox* box, std::function<TProjectionBoxItems()> items,
                          std::function<void(int)> choose) {
  if (!page || !box) return;
  delete ProjectionBoxOf(page);
  auto* link = new ProjectionBoxLink(page, box, std::move(items), std::move(choose));
  QObject::connect(box, &QComboBox::currentIndexChanged, link, [link](int item) { link->Choose(item); });
}

std::vector<int> DisplayPageProjections(const QWidget* page) {
  const auto* display = dynamic_cast<const GB_IDisplayPage*>(page);
  if (!display || IsFinallyOutOfDate(page)) return {};
  std::vector<int> shown = SlotsDrawn(page, *display);
  shown.erase(std::remove_if(shown.begin(), shown.end(), [](int p) { return IsGBProjectionHidden(p); }),
              shown.end());
  return shown;
}

std::string DisplaySheetForm::SheetFormOutOfDate() const {
  const auto* page = dynamic_cast<const QWidget*>(this);
  return page ? FromQString(DisplayPageOutOfDate(page)) : std::string();
}

std::string DisplaySheetForm::SheetFormNotPrinted() const {
  return IsFinallyOutOfDate(dynamic_cast<const QWidget*>(this)) ? GetStr(kNotPrintedText) : std::string();
}

void MarkDisplayPageOutOfDate(QWidget* page, int text, const std::string& why, const std::string& who) {
  if (!page) return;
  page->setProperty(kOutOfDateTextName, text);
  page->setProperty(kOutOfDateWhyName, ToQString(why));
  page->setProperty(kOutOfDateWhoName, ToQString(who));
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
  label->setText(OutOfDateText(text, why, who));
  label->show();
}

void ClearDisplayPageOutOfDate(QWidget* page) {
  if (!page || IsFinallyOutOfDate(page)) return;
  page->setProperty(kDeclinedName, QVariant());
  page->setProperty(kOutOfDateTextName, QVariant());
  page->setProperty(kOutOfDateWhyName, QVariant());
  page->setProperty(kOutOfDateWhoName, QVariant());
  if (QLabel* label = OutOfDateLabel(page)) delete label;
}

GB_IDisplayPageHost* GetDisplayPageHost() {
  if (!GBVariablesExist()) return nullptr;
  return dynamic_cast<GB_IDisplayPageHost*>(GetGBDSMainPager());
}

}  // namespace plat::qt

bool GB_IDisplayPage::ForgetProjection(int) {
  return ShownProjections().empty() && GetGBFinalProj() > 0;
}
