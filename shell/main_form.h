#pragma once
// The main window. It opens empty for now; the start-up order (settings, language table, modules, menus)
// arrives with the framework.

#include <QMainWindow>

class TMainForm : public QMainWindow {
  Q_OBJECT
public:
  explicit TMainForm(QWidget* parent = nullptr);
};
