#pragma once
// The title of a projection being saved under a new name (Save As): shows the current title; OK closes
// only with a title that is not empty, Cancel (or Escape) stops the Save As.

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

class TGBTitleNameForm : public QDialog {
  Q_OBJECT
public:
  TGBTitleNameForm(QWidget* owner, int proj);
  // The title typed, cut to 255 characters.
  std::string GetProjTitle() const;
  void done(int result) override;

  QLabel* RenameLab = nullptr;
  QLabel* TitleNameLab = nullptr;
  QLineEdit* TitleNameEd = nullptr;
  QPushButton* Okbtn = nullptr;
  QPushButton* CancelBtn = nullptr;

private:
  int Proj;
};
