#pragma once
// TQmEdPrmForm: the projection parameters of one projection over TQmEdPrmModel: population scale, urban/rural
// split, currency name and single-age entry of the first-year population; the years and the period are
// shown, not changed.

#include <QDialog>

#include "ui/form_state.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TQmEdPrmModel;

class TQmEdPrmForm : public QDialog {
  Q_OBJECT
public:
  // The model must outlive the form.
  TQmEdPrmForm(TQmEdPrmModel& Model, QWidget* Owner = nullptr);

  QButtonGroup* ScaleRB = nullptr;
  QButtonGroup* UrbRurProjRB = nullptr;
  QLabel* FirstYearNumLab = nullptr;
  QLabel* FinalYearNumLab = nullptr;
  QLabel* PrjPerLab = nullptr;
  QLineEdit* CurEd = nullptr;
  QCheckBox* FYrSingleAgeCheckBox = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  void done(int r) override;

private:
  TQmEdPrmModel& model_;
  plat::qt::FormChanges changes_;  // Cancel asks only after a change
};

// Opens the parameters form for projection p modally; true when it ended with OK (the choices stored).
bool ShowQmEdPrmForm(int p, QWidget* Owner);
