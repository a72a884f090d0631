/*
 * Lays out a small dialog that shows one data point as four rows of caption and value, with OK and
 * Cancel below. The texts come ready in the contents passed in, and the buttons only end the
 * dialog with accept or reject.
 */
#include "ui/chart_value_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/qt_text.h"

namespace plat::qt {

TChartValueDlgForm::TChartValueDlgForm(const TChartValueDlg& contents, QWidget* owner) : QDialog(owner) {
  setWindowTitle(ToQString(contents.Caption));
  auto* bevel = new QFrame;
  bevel->setFrameShape(QFrame::StyledPanel);
  bevel->setFrameShadow(QFrame::Sunken);
  auto* grid = new QGridLayout(bevel);
  // Fills one grid row and hands the two new labels back through the reference parameters, which
  // are the form's own label pointers. For r = 2 the year caption lands in column 0 and the year
  // in column 1.
  auto row = [grid](int r, const std::string& caption, const std::string& value, QLabel*& capLabel,
                    QLabel*& valueLabel) {
    capLabel = new QLabel(ToQString(caption));
    valueLabel = new QLabel(ToQString(value));
    valueLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = valueLabel->font();
    bold.setBold(true);
    valueLabel->setFont(bold);
    grid->addWidget(capLabel, r, 0);
    grid->addWidget(valueLabel, r, 1);
  };
  row(0, contents.ProjectionLab, contents.Projection, ProjectionLab, Projection);
  row(1, contents.IndicatorLab, contents.Indicator, IndicatorLab, Indicator);
  row(2, contents.YearLab, contents.Year, YearLab, Year);
  row(3, contents.ValueLab, contents.Value, ValueLab, Value);
  // Extra width goes to the values, so the captions stay together at the left.
  grid->setColumnStretch(1, 1);
  grid->setHorizontalSpacing(16);

  OKBtn = new QPushButton(ToQString(contents.OKText));
  CancelBtn = new QPushButton(ToQString(contents.CancelText));
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  // The frame was made without a parent; adding it to the dialog's layout gives it one, and its
  // labels go with it.
  layout->addWidget(bevel);
  layout->addLayout(buttons);
  setMinimumWidth(360);
}

}  // namespace plat::qt
