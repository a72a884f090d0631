#pragma once
// The fertility age-pattern table (TASFRTbFm) and chart (TASFRchfm) that the demographic inputs editor opens
// from its fertility page: read-only views of the schedules the editor's unsaved entries imply
// (modules/demography/sheets/qm_asfr_views.h). The comparison steps through the years with Previous and
// Next; the Chart button draws what the table shows.

#include <QDialog>
#include <memory>

#include "grid/adv_grid.h"
#include "modules/demography/sheets/qm_asfr_views.h"

class QPushButton;
class TStdchart;

namespace plat::qt {
class ChartView;
class GridView;
}  // namespace plat::qt

class TASFRTbFm : public QDialog {
  Q_OBJECT
public:
  TASFRTbFm(const QM_TASFRViewSources& Sources, QWidget* Owner = nullptr);
  ~TASFRTbFm() override;

  QM_TASFRViewSources Src;
  plat::qt::GridView* Tabsheet = nullptr;
  GB_TADVGrid GBTabSheet;
  QPushButton* CloseBtn = nullptr;
  QPushButton* ChartBtn = nullptr;
  QPushButton* PrevBtn = nullptr;
  QPushButton* NextBtn = nullptr;

  void PrevBtnClick();
  void NextBtnClick();
  void ChartBtnClick();

private:
  void Fill();
};

class TASFRchfm : public QDialog {
  Q_OBJECT
public:
  TASFRchfm(const QM_TASFRViewSources& Sources, QWidget* Owner = nullptr);
  ~TASFRchfm() override;

  QM_TASFRViewSources Src;
  plat::qt::ChartView* Chartw = nullptr;
  std::unique_ptr<TStdchart> STDChart;
};
