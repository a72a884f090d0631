#pragma once
// The form side of a population pyramid: its title label across the top of the form and the picture of the
// whole form, printed and copied.

#include <QObject>

#include "grid/chart_pyramid.h"

class QLabel;
class QPrinter;
class QWidget;

namespace plat::qt {

class PyramidFormHost : public QObject, public GB_IPyramidForm {
  Q_OBJECT
public:
  // Styles the label as the pyramid's title (Times New Roman, 20 points, bold, centred) and keeps it
  // across the top of the form.
  PyramidFormHost(QWidget* form, QLabel* title);

  std::string TitleText() const override;
  void SetTitleText(const std::string& text) override;
  void SetTitleVisible(bool visible) override;
  void SetTitleFont(const std::string& fontName) override;
  void PrintForm() override;
  void CopyForm() override;

  QImage FormPicture() const;
  int PrintFormTo(QPrinter& printer) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void PlaceTitle();
  QWidget* form_;
  QLabel* title_;
};

}  // namespace plat::qt
