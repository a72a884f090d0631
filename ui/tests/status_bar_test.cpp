#include "ui/status_bar.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>

#include "ui/tests/test_application.h"

namespace {

// A status text set while a calculation runs (no event is handled until it ends) is shown whole.
TEST(StatusBar, ALongerTextTakesItsWidthAtOnce) {
  TestApplication();
  QMainWindow window;
  auto* bar = new plat::qt::StatusBar(&window);
  window.setStatusBar(bar);
  window.resize(1000, 400);
  window.show();
  bar->SetProjectionsText("/home/planner/Documents/Kenya.PJN");
  bar->SetText("Ready");
  QApplication::processEvents();
  const QString text = QStringLiteral("Calculating the family planning projection...");
  bar->SetText(text.toStdString());
  QLabel* panel = nullptr;
  for (QLabel* l : bar->findChildren<QLabel*>())
    if (l->text() == text) panel = l;
  ASSERT_NE(panel, nullptr);
  EXPECT_GE(panel->width(), panel->fontMetrics().horizontalAdvance(text));
}

}  // namespace
