#pragma once
// The set-up form of a simplified projection: the country, the TFR and life-expectancy variants and which
// modules take their inputs from the country tables. It shows a TWzformModel and hands every click to it.

#include <QDialog>

#include "modules/demography/simplified/tarnquil_setup.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class TWzform : public QDialog {
  Q_OBJECT
public:
  // Shows the model's values for the creator's fields (the form's activation); on OK the choice goes back
  // into Fields. Both must outlive the form.
  TWzform(TWzformModel& Model, TWzformFields& Fields, QWidget* Owner = nullptr);

  QListWidget* CountryLstBox() const { return countryLstBox_; }
  QLabel* BaseYrLbl() const { return baseYrLbl_; }
  QLabel* FinalYearLbl() const { return finalYearLbl_; }
  QLabel* BaseTFRLbl() const { return baseTFRLbl_; }
  QLabel* BaseLELbl() const { return baseLELbl_; }
  QLabel* NoteLbl() const { return noteLbl_; }
  QLabel* YearsLbl() const { return yearsLbl_; }
  QLabel* LENoteLbl() const { return leNoteLbl_; }
  QLabel* StartNoteLbl() const { return startNoteLbl_; }
  QButtonGroup* TFRRadioGroup() const { return tfrGroup_; }
  QButtonGroup* LERadioGroup() const { return leGroup_; }
  QCheckBox* DPCB() const { return dpcb_; }
  QCheckBox* FPCB() const { return fpcb_; }
  QCheckBox* CSCB() const { return cscb_; }
  QPushButton* OkBtn() const { return okBtn_; }
  QPushButton* CancelBtn() const { return cancelBtn_; }

  void accept() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  void Refresh();
  void CountryLstBoxClick(int row);

  TWzformModel& model_;
  TWzformFields& fields_;
  QListWidget* countryLstBox_ = nullptr;
  QLabel* baseYrLbl_ = nullptr;
  QLabel* finalYearLbl_ = nullptr;
  QLabel* baseTFRLbl_ = nullptr;
  QLabel* baseLELbl_ = nullptr;
  QLabel* noteLbl_ = nullptr;
  QLabel* yearsLbl_ = nullptr;
  QLabel* leNoteLbl_ = nullptr;
  QLabel* startNoteLbl_ = nullptr;
  QButtonGroup* tfrGroup_ = nullptr;
  QButtonGroup* leGroup_ = nullptr;
  QCheckBox* dpcb_ = nullptr;
  QCheckBox* fpcb_ = nullptr;
  QCheckBox* cscb_ = nullptr;
  QPushButton* okBtn_ = nullptr;
  QPushButton* cancelBtn_ = nullptr;
};

// Installs the form as the core's set-up form hook (at start-up), so that the projection manager shows
// it: modal to the active window, false on cancel or when the country list cannot be read.
void InstallWzform();
