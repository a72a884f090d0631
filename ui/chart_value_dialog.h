#pragma once
// The chart value dialog: projection, indicator, year and value of the data point that was clicked.

#include <QDialog>

#include "grid/chart_data.h"

class QLabel;
class QPushButton;

namespace plat::qt {

class TChartValueDlgForm : public QDialog {
  Q_OBJECT
public:
  TChartValueDlgForm(const TChartValueDlg& contents, QWidget* owner);

  QLabel *ProjectionLab, *IndicatorLab, *YearLab, *ValueLab;
  QLabel *Projection, *Indicator, *Year, *Value;
  QPushButton *OKBtn, *CancelBtn;
};

}  // namespace plat::qt
