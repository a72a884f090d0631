#pragma once
// The help viewer (Help > Documentation): the tree of help topics on the left, built from the help sets'
// list and topic files, and the page of the chosen topic on the right. An address line above opens any
// page or address typed there; Print prints the page shown.

#include <QDialog>

#include "shell/core/help_files.h"

class QLineEdit;
class QPushButton;
class QSplitter;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

class THelpFm : public QDialog {
  Q_OBJECT
public:
  explicit THelpFm(QWidget* owner);

  // Shows the page of the node's stored index; nothing for a node without a page.
  void MenuChange(QTreeWidgetItem* node);
  // Opens the address or file of the address line.
  void Navigate(const QString& address);
  const THelpTree& Tree() const { return tree_; }

  QPushButton* Button2 = nullptr;  // Print
  QLineEdit* Edit1 = nullptr;      // the address line
  QTreeWidget* Menu = nullptr;
  QSplitter* Splitter1 = nullptr;
  QTextBrowser* Browser = nullptr;

private:
  void SetMenu();
  void Print();

  THelpTree tree_;
};
