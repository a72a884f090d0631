#pragma once
// A display's configuration as a test answers it: the projection of a title chosen in a window's lists, and
// how a configuration was answered (its options, boxes and lists), read and answered again the same way, so
// that the same display opened later is configured as it was.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QRadioButton>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "framework/presenters.h"
#include "framework/settings.h"
#include "ui/display_page.h"
#include "ui/qt_text.h"

namespace shelltest {

// The planner's answers: the projection chooser takes the projection of the title given (the first where no
// projection has that title), and every message is noted and answered with its default button.
class TPlannerAnswers : public GB_IMessagePresenter, public GB_IFileDialogs {
public:
  std::string choose;
  std::vector<std::string> messages;
  GB_TTaskDialogAnswer ShowTaskDialog(const GB_TTaskDialogRequest& request) override {
    messages.push_back(request.Text);
    return {request.DefaultResult, false};
  }
  bool ChooseProjection(const GB_TProjectionChoiceRequest& request, int& row) override {
    row = 1;
    for (size_t k = 0; k < request.Rows.size(); ++k)
      if (request.Rows[k].Title == choose) row = static_cast<int>(k) + 1;
    return true;
  }
  bool OpenFile(const GB_TFileDialogRequest&, std::vector<std::string>&) override { return false; }
  bool SaveFile(const GB_TFileDialogRequest&, std::string&) override { return false; }
};

// Where a window offers a list of the open projections (by title, or by file name as the pyramid's halves
// are listed), the projection of `title` is chosen in it.
inline void ChooseProjection(QWidget& w, const std::string& title) {
  QString name;
  for (int p = 1; p <= GetGBFinalProj(); ++p)
    if (GetGBPrjName(p) == title) name = plat::qt::ToQString(GetGBPrjBaseName(p));
  for (QComboBox* box : w.findChildren<QComboBox*>()) {
    if (!box->isVisibleTo(&w)) continue;
    for (const QString& t : {plat::qt::ToQString(title), name})
      if (!t.isEmpty() && box->findText(t) >= 0) {
        box->setCurrentIndex(box->findText(t));
        break;
      }
  }
}

// How a configuration was answered: its options chosen and its boxes ticked, by caption, and its lists' items
// chosen, in order.
struct TConfigured {
  std::vector<QString> options;
  std::vector<std::pair<QString, bool>> boxes;
  std::vector<QString> lists;
  std::vector<std::vector<QString>> selections;  // of its lists of several items
};

inline TConfigured Read(QDialog& d) {
  TConfigured c;
  for (QRadioButton* r : d.findChildren<QRadioButton*>())
    if (r->isVisibleTo(&d) && r->isChecked()) c.options.push_back(r->text());
  for (QCheckBox* b : d.findChildren<QCheckBox*>())
    if (b->isVisibleTo(&d)) c.boxes.emplace_back(b->text(), b->isChecked());
  for (QComboBox* box : d.findChildren<QComboBox*>())
    if (box->isVisibleTo(&d)) c.lists.push_back(box->currentText());
  for (QListWidget* list : d.findChildren<QListWidget*>()) {
    if (!list->isVisibleTo(&d)) continue;
    std::vector<QString> selected;
    for (int k = 0; k < list->count(); ++k)
      if (list->item(k)->isSelected()) selected.push_back(list->item(k)->text());
    c.selections.push_back(selected);
  }
  return c;
}

// Answers a configuration as `c` answered it (what the module remembered of another display may differ).
inline void Replay(QDialog& d, const TConfigured& c) {
  for (const QString& option : c.options)
    for (QRadioButton* r : d.findChildren<QRadioButton*>())
      if (r->isVisibleTo(&d) && r->isEnabled() && r->text() == option && !r->isChecked()) r->click();
  for (const auto& [text, checked] : c.boxes)
    for (QCheckBox* b : d.findChildren<QCheckBox*>())
      if (b->isVisibleTo(&d) && b->isEnabled() && b->text() == text && b->isChecked() != checked) b->click();
  size_t k = 0;
  for (QComboBox* box : d.findChildren<QComboBox*>()) {
    if (!box->isVisibleTo(&d)) continue;
    if (k < c.lists.size() && box->findText(c.lists[k]) >= 0) box->setCurrentIndex(box->findText(c.lists[k]));
    ++k;
  }
  k = 0;
  for (QListWidget* list : d.findChildren<QListWidget*>()) {
    if (!list->isVisibleTo(&d) || k >= c.selections.size()) continue;
    const std::vector<QString>& selected = c.selections[k++];
    for (int i = 0; i < list->count(); ++i) {
      QListWidgetItem* item = list->item(i);
      const bool chosen = std::find(selected.begin(), selected.end(), item->text()) != selected.end();
      if (item->isSelected() != chosen) item->setSelected(chosen);
    }
  }
}

// The titles of the projections a page shows now, in slot order (every open one where it names none).
inline std::vector<std::string> TitlesShown(QWidget* page) {
  std::vector<int> shown = dynamic_cast<GB_IDisplayPage&>(*page).ShownProjections();
  if (shown.empty())
    for (int p = 1; p <= GetGBFinalProj(); ++p) shown.push_back(p);
  std::vector<std::string> titles;
  for (int p : shown) titles.push_back(p >= 1 && p <= GetGBFinalProj() ? GetGBPrjName(p) : "?");
  return titles;
}

// What a page's own lists show chosen.
inline std::vector<std::string> Choices(QWidget* page) {
  std::vector<std::string> chosen;
  for (QComboBox* box : page->findChildren<QComboBox*>())
    if (box->isVisibleTo(page)) chosen.push_back(box->currentText().toStdString());
  return chosen;
}

}  // namespace shelltest
