#pragma once
// TZrEditFm: the AIDS-impact Edit launcher of one projection (Edit > AIDS impact, module code 4). Its
// Epidemiology button opens the demography's HIV/AIDS input editor through the module's link
// (ZREditEpidemiology); its Treatment costs, Impacts and Orphans buttons open the AIDS-impact editors. When
// one of those ends with OK the launcher marks the data changed, tells the projection's modules and marks
// the results not valid (ZRMarkEdited).

#include <QDialog>

class QPushButton;

class TZrEditFm : public QDialog {
  Q_OBJECT
public:
  explicit TZrEditFm(QWidget* Owner = nullptr);

  int FProj = 0;
  QPushButton* EpidemiologyBtn = nullptr;
  QPushButton* TreatmentCostsBtn = nullptr;
  QPushButton* ImpactsBtn = nullptr;
  QPushButton* OrphansBtn = nullptr;
  QPushButton* CloseBtn = nullptr;

  void EpidemiologyBtnClick();
  void TreatmentCostsBtnClick();
  void ImpactsBtnClick();
  void OrphansBtnClick();

protected:
  void showEvent(QShowEvent* event) override;
};

// Opens each AIDS-impact editor modally for projection p; true when it ended with OK.
bool ShowZrEdCTForm(int p, QWidget* Owner);
bool ShowZreditImfm(int p, QWidget* Owner);
bool ShowZreditOrfm(int p, QWidget* Owner);

// Installs the launcher as the AIDS-impact module's Edit hook and the demography's HIV/AIDS input editor as
// the module's epidemiology editor (at start-up, before the modules are initialised).
void InstallZREditors();
