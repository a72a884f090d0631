#pragma once
// Small pieces the family-planning forms share: a text by number as a QString, a captioned group of radio
// buttons, the bold label over a grid, the size of a tabbed editor, and the modal run of an editor over its
// model.

#include <QDialog>
#include <QSize>
#include <QString>
#include <vector>

#include "ui/grid_view.h"
#include "ui/qt_grid_services.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QTabBar;
class QWidget;

QString VKText(int n);
// A group box captioned `caption` with one radio button per text number, ids 0.. in order.
QGroupBox* VKRadioGroup(const QString& caption, const std::vector<int>& items, QButtonGroup*& group,
                        QWidget* parent);
// Checks button `id` of the group without its signals; an id without a button unchecks them all.
void VKCheck(QButtonGroup* group, int id);
QLabel* VKBoldLabel(const QString& text, QWidget* parent = nullptr);
// Resizes `form` to `size`, widened where its page tabs need more so that every tab shows (longer
// languages' captions), within nine tenths of its screen.
void VKResizeToTabs(QWidget& form, const QTabBar& tabs, QSize size);

// Opens an editor of projection p modally: its model (made after the grid services, so that its sheets
// measure their columns in the desktop's fonts) in its form. True when it ended with OK; an error is shown.
template <typename Model, typename Form>
bool VKShowEditor(int p, QWidget* Owner) {
  bool ok = false;
  plat::qt::InstallQtGridServices();
  plat::qt::GridView::Guarded([&] {
    Model model(p);
    Form form(model, Owner);
    ok = form.exec() == QDialog::Accepted;
  });
  return ok;
}
