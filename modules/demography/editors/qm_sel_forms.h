#pragma once
// The small selection dialogs the HIV/AIDS input sheets open: a fertility adjustment and a median duration
// of breastfeeding picked from the tables shipped in the demography data folder (qm_pick_lists.h), and a
// TFR reduction typed in one field. Each result is 0 unless the dialog ended with OK.

#include <QDialog>

#include "grid/adv_grid_variants.h"
#include "modules/demography/sheets/qm_pick_lists.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace plat::qt {
class GridView;
}

// A list of named values; a double click or Select takes the active row's value.
class TQMPickListForm : public QDialog {
  Q_OBJECT
public:
  TQMPickListForm(QM_TPickList List, QWidget* Owner);
  ~TQMPickListForm() override;

  QLabel* Label1 = nullptr;
  plat::qt::GridView* selectionGrid = nullptr;
  GB_TADVGridSL GB_SelSheet;
  QPushButton* SelectBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  void done(int r) override;

protected:
  double value_ = 0;

private:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class TQMSelFertAdjForm : public TQMPickListForm {
  Q_OBJECT
public:
  explicit TQMSelFertAdjForm(QWidget* Owner = nullptr)
      : TQMPickListForm(QM_TPickList::FertilityAdjustment, Owner) {}
  double fertAdjustment() const { return value_; }
};

class TqmSelBFdurForm : public TQMPickListForm {
  Q_OBJECT
public:
  explicit TqmSelBFdurForm(QWidget* Owner = nullptr)
      : TQMPickListForm(QM_TPickList::BreastfeedingDuration, Owner) {}
  double MedBFDur() const { return value_; }
};

// The TFR reduction: one number typed.
class TqmTfrRedForm : public QDialog {
  Q_OBJECT
public:
  explicit TqmTfrRedForm(QWidget* Owner = nullptr);

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* AdvEdit1 = nullptr;
  QPushButton* SelectBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  double Value = 0;

  void done(int r) override;
};
