#pragma once
// The trend-file dialog of the projection manager: the countries with a published trend projection ("*"
// after those not yet on this computer), their years, downloading, and on OK the chosen country's
// projection for the manager (TTrendPrjState).

#include <QDialog>

#include "shell/core/trend_files.h"

class QLabel;
class QListWidget;
class QPushButton;

class TGBTrendPrjForm : public QDialog {
  Q_OBJECT
public:
  TGBTrendPrjForm(QWidget* owner, int CurrISOCountryCode);

  TTrendPrjState& State() { return state_; }
  void Refresh();
  void done(int result) override;

  QLabel* CountryLbl = nullptr;
  QListWidget* CountryLstBox = nullptr;
  QLabel* FirstYrLab = nullptr;
  QLabel* FinalYrLab = nullptr;
  QLabel* InternetNoteLab = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* DownLdTrendFilesBtn = nullptr;

private:
  TTrendPrjState state_;
};
