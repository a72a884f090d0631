#pragma once
// Helpers of the Qt tests that drive forms offscreen: how much of a picture is drawn, a modal dialog
// answered once it shows, and the answer to the configuration dialog of a display opened from a menu.

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace plat::qt::test {

// The share of a picture's pixels that are not white (every second pixel of every second row).
inline double Ink(const QImage& image) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  size_t inked = 0, all = 0;
  for (int y = 0; y < img.height(); y += 2)
    for (int x = 0; x < img.width(); x += 2, ++all)
      if ((img.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++inked;
  return all ? static_cast<double>(inked) / static_cast<double>(all) : 0;
}

// Runs `act` on the modal dialog once it is shown.
inline void WhenModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      timer->stop();
      timer->deleteLater();
      act(modal);
    }
  });
  timer->start(5);
}

// Answers every modal window while it lives: a configuration dialog of type TForm gets `configure` and its
// OK button (TForm::OkBtn); anything else is noted and closed, so that a surprise fails the test instead of
// hanging it.
template <typename TForm>
class ConfigAnswer {
public:
  explicit ConfigAnswer(std::function<void(TForm&)> configure) : configure_(std::move(configure)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      if (auto* form = qobject_cast<TForm*>(modal)) {
        ++configured;
        if (configure_) configure_(*form);
        form->OkBtn()->click();
      } else {
        surprises.push_back(modal->metaObject()->className());
        if (auto* box = qobject_cast<QMessageBox*>(modal))
          surprises.back() += ": " + box->text().toStdString();
        modal->close();
      }
    });
    timer_.start(5);
  }
  int configured = 0;
  std::vector<std::string> surprises;

private:
  std::function<void(TForm&)> configure_;
  QTimer timer_;
};

}  // namespace plat::qt::test
