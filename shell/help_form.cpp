/*
 * Shows a tree of help topics beside a page browser and keeps an address line in step with the
 * page shown. SetMenu fills the tree from BuildHelpTree, each item carrying an index into the file
 * list of tree_. Choosing an item leads through MenuChange to the browser, whose sourceChanged
 * signal then writes the address back to the line. Typed addresses take the other way in, through
 * Navigate.
 */
#include "shell/help_form.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "framework/language.h"
#include "framework/text_routines.h"
#include "ui/qt_text.h"

using plat::qt::ToQString;

namespace {

constexpr int kPageRole = Qt::UserRole;

void AddNodes(QTreeWidgetItem* parent, const std::vector<THelpNode>& nodes) {
  for (const THelpNode& n : nodes) {
    auto* item = new QTreeWidgetItem(parent, QStringList(ToQString(n.Caption)));
    item->setData(0, kPageRole, n.PageIndex);
    AddNodes(item, n.Children);
  }
}

}  // namespace

THelpFm::THelpFm(QWidget* owner) : QDialog(owner) {
  // The menu command's own words name the window.
  setWindowTitle(ToQString(WithoutAccelerator(GetStr(1553))));
  setWindowFlag(Qt::WindowMaximizeButtonHint, true);
  setSizeGripEnabled(true);
  const int line = fontMetrics().height();
  resize(line * 70, line * 45);

  Button2 = new QPushButton(ToQString(GetStr(1397)), this);
  // A dialog's push buttons are auto-default, so without this Enter in the address line would also
  // press Print.
  Button2->setAutoDefault(false);
  Edit1 = new QLineEdit(this);
  Edit1->setFrame(false);
  Menu = new QTreeWidget(this);
  Menu->setHeaderHidden(true);
  Menu->setIndentation(19);
  Menu->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Browser = new QTextBrowser(this);
  Browser->setOpenLinks(true);
  Browser->setOpenExternalLinks(true);  // web addresses go to the desktop's browser
  Splitter1 = new QSplitter(Qt::Horizontal, this);
  Splitter1->addWidget(Menu);
  Splitter1->addWidget(Browser);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({line * 18, line * 52});

  auto* top = new QHBoxLayout;
  top->addWidget(Button2);
  top->addWidget(Edit1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Splitter1, 1);

  connect(Menu, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { MenuChange(item); });
  // Clicking the item that is already current emits no currentItemChanged; this brings its page
  // back after a link has led elsewhere.
  connect(Menu, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { MenuChange(item); });
  connect(Edit1, &QLineEdit::returnPressed, this, [this] { Navigate(Edit1->text()); });
  connect(Button2, &QPushButton::clicked, this, [this] { Print(); });
  connect(Browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
    Edit1->setText(url.isLocalFile() ? url.toLocalFile() : url.toString());
  });

  // Comes after the connections, because selecting the first item in SetMenu shows its page only
  // through currentItemChanged.
  SetMenu();
}

void THelpFm::SetMenu() {
  Menu->clear();
  tree_ = BuildHelpTree();
  AddNodes(Menu->invisibleRootItem(), tree_.Nodes);
  Menu->expandAll();
  // Wide enough for the longest topic.
  Menu->resizeColumnToContents(0);
  const int treeWidth = Menu->columnWidth(0) + Menu->frameWidth() * 2 + fontMetrics().height() * 2;
  // The tree asks for its contents' width plus some room; the page gets the rest but no less than
  // the tree, for example 300 and 700 of 1000, or 600 and 600.
  const int total = Splitter1->width() > 0 ? Splitter1->width() : width();
  Splitter1->setSizes({treeWidth, std::max(total - treeWidth, treeWidth)});
  // The first set's own page, so the viewer does not open blank.
  if (Menu->topLevelItemCount() > 0) Menu->setCurrentItem(Menu->topLevelItem(0));
}

void THelpFm::MenuChange(QTreeWidgetItem* node) {
  if (node == nullptr) return;
  const int index = node->data(0, kPageRole).toInt();
  // An index outside FilesList leaves the shown page as it is.
  if (index < 0 || index >= static_cast<int>(tree_.FilesList.size())) return;
  Browser->setSource(QUrl::fromLocalFile(ToQString(tree_.FilesList[static_cast<size_t>(index)])));
}

void THelpFm::Navigate(const QString& address) {
  const QString text = address.trimmed();
  if (text.isEmpty()) return;
  // Text without a scheme is read as a file path; only local files and Qt resources are shown
  // here, other schemes go to the desktop.
  const QUrl url = QUrl::fromUserInput(text, QString(), QUrl::AssumeLocalFile);
  if (url.isLocalFile() || url.scheme() == QLatin1String("qrc"))
    Browser->setSource(url);
  else
    QDesktopServices::openUrl(url);
}

void THelpFm::Print() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) Browser->print(&printer);
}
