#pragma once
// The screens of the layout tests: a wide one (1600 x 1000) and a laptop's (1366 x 768) side by side, given
// to the offscreen platform through its configuration file before the test executable's application starts;
// and the program's look as at start-up, with every language's dictionary as the program ships it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QRect>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "framework/settings.h"
#include "testsupport/test_env.h"
#include "ui/app_look.h"
#include "ui/language_look.h"
#include "ui/qt_grid_services.h"
#include "ui/tests/test_application.h"

namespace uitest {

inline const QRect kWideScreen(0, 0, 1600, 1000);
inline const QRect kLaptopScreen(1600, 0, 1366, 768);

inline std::string RectText(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at " + std::to_string(r.x()) + "," +
         std::to_string(r.y());
}

// Starts the application on the two screens (a test suite's SetUpTestSuite, before anything makes it).
inline void StartOnWideAndLaptopScreens() {
  ASSERT_EQ(QApplication::instance(), nullptr) << "the screens are set before the application starts";
  static testsupport::TempDir dir;
  std::string screens = "{\"screens\": [";
  for (const QRect& r : {kWideScreen, kLaptopScreen})
    screens += std::string(r == kWideScreen ? "" : ", ") + "{\"name\": \"" + RectText(r) +
               "\", \"x\": " + std::to_string(r.x()) + ", \"y\": " + std::to_string(r.y()) +
               ", \"width\": " + std::to_string(r.width()) + ", \"height\": " + std::to_string(r.height()) +
               ", \"logicalDpiX\": 96, \"logicalDpiY\": 96}";
  screens += "]}";
  const std::string config = dir.WriteFile("screens.json", screens);
  ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
  TestApplication();
}

// While it lives: the program's look and its measure of the sheets' texts, as at start-up, and every
// language's dictionary as the program ships it in `programDir`. English again when it goes.
class TProgramLook {
public:
  explicit TProgramLook(const std::string& programDir)
      : look_(std::make_unique<plat::qt::QtApplicationLook>()) {
    plat::qt::InstallQtGridServices();
    for (int language = 1; language <= 7; ++language)
      std::filesystem::copy_file(testsupport::ShippedProgramFolder() + GetGBLanguageFName(language),
                                 programDir + GetGBLanguageFName(language),
                                 std::filesystem::copy_options::overwrite_existing);
  }
  ~TProgramLook() {
    SetGBLanguage(1);
    plat::qt::ApplyLanguageDirection();
  }

private:
  std::unique_ptr<plat::qt::QtApplicationLook> look_;
};

}  // namespace uitest
