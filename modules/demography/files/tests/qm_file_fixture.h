#pragma once
// Test support for the demography data file: the engine's temporary program folder (pattern files in
// "qm/", numbered dictionary, settings object, scripted presenter), plus a model life table and a custom
// life table in "qm/", a documents folder for the data files, projection 1 registered in the projection
// table, and helpers to write, read and fill projections.

#include <gtest/gtest.h>

#include "testsupport/test_env.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "framework/settings.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/engine/tests/qm_test_fixture.h"
#include "modules/demography/files/qm_file.h"
#include "platform/core/text_file.h"

namespace qmfiletest {

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fixture file of tests/data.
inline std::string FixturePath(const std::string& name) {
  return std::string(HALVORIN_SOURCE_DIR) + "/modules/demography/files/tests/data/" + name;
}

// A model life table file of 84 rows and `columns` columns: row 0 the life expectancies 20, 25, ...;
// survival ratios and mortality probabilities that fall with age and rise with the level.
inline std::string LifeTableText(int columns) {
  std::ostringstream s;
  for (int row = 0; row <= 83; ++row) {
    for (int c = 1; c <= columns; ++c) {
      double v;
      if (row == 0)
        v = 15 + 5 * c;
      else if (row <= 81)
        v = 0.999 - row * 0.004 + c * 0.0001;
      else
        v = 0.2 - c * 0.01;
      s << qmtest::Num(v) << ' ';
    }
    s << "\r\n";
  }
  return s.str();
}

// Leaves only the demography sections (tags 1..22, 61, 64) in the section table for its lifetime, so a test
// of their layout does not depend on the HIV/AIDS programme sections.
class OnlyDemographySections {
public:
  OnlyDemographySections() {
    for (int n = 1; n <= QM_NumFileTags; ++n)
      if (n > 22 && n != 61 && n != 64) saved_[n] = RegisterQMSection(n, {});
  }
  ~OnlyDemographySections() {
    for (int n = 1; n <= QM_NumFileTags; ++n)
      if (n > 22 && n != 61 && n != 64) RegisterQMSection(n, saved_[n]);
  }
  OnlyDemographySections(const OnlyDemographySections&) = delete;
  OnlyDemographySections& operator=(const OnlyDemographySections&) = delete;

private:
  TQMSectionTable saved_{};
};

class QMFileTest : public qmtest::QMEngineTest {
protected:
  void SetUp() override {
    QMEngineTest::SetUp();
    WriteQM("UNGen.M", LifeTableText(10));
    WriteQM("UNGen.F", LifeTableText(10));
    WriteQM("Custom.M", LifeTableText(10));
    WriteQM("Custom.F", LifeTableText(10));
    docs_ = folders_->DocumentsDir();
    std::filesystem::create_directories(docs_);
    SetGBFinalProj(1);
    SetGBPrjFile(1, {docs_ + "Sample.PJN", "Sample title"});
    SetGBModRec(1, 1, {1, docs_ + "Sample.QM"});
  }

  // Turns the AIDS-impact module on or off in projection 1.
  void SetAIDSActive(bool on) { SetGBModRec(1, 4, {on ? 1 : 2, ""}); }

  std::string Doc(const std::string& name) const { return docs_ + name; }

  // A fresh data object in slot p with the given years.
  void NewProjection(int p, int first, int final) {
    ASSERT_TRUE(CreateQMData(p));
    SetQMYears(p, first, final, Doc("Sample.QM"));
  }

  void Save(int p, const std::string& path) {
    plat::TextWriter f(path);
    ASSERT_TRUE(WriteQMDataFile(f, path, p));
  }

  // Reads path into a fresh data object of slot p.
  uint8_t Load(int p, const std::string& path) {
    EXPECT_TRUE(CreateQMData(p));
    plat::TextReader f(path);
    return ReadQMDataFile(f, path, p);
  }

  // Reads a data file given as text (written to `name` in the documents folder).
  uint8_t LoadText(int p, const std::string& text, const std::string& name = "Text.QM") {
    const std::string path = Doc(name);
    WriteBytes(path, text);
    return Load(p, path);
  }

  std::string docs_;
};

}  // namespace qmfiletest
