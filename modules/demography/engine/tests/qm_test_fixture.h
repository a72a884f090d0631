#pragma once
// Test support for the demography engine: small pattern files with values that tell where they came from,
// a temporary program folder holding them in "qm/", and an open demography slot.
//
// Values of the pattern fixtures:
//   AgeRatioPatterns.ARP           [pattern, sex, group, column] = pattern*1000 + sex*100 + group +
//   column/100 AgeRatioPatternsIncidence.csv  incidence [pattern, sex, group] = pattern*10 + sex + group/100;
//                                  sex ratio [pattern, column] = pattern + column/100
//   ProgressionPatterns.csv        adult [prog, pattern, cd4, sex, t] = prog*1000 + pattern*100 + cd4*10 +
//   sex + t/100
//                                  child [schedule, column, t] = schedule*10 + column + t/100
//   The label fields (1, 8, 15, 22 of the adult rows; 1 and 4 of the child rows) hold -777.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_slots.h"
#include "platform/core/number_text.h"
#include "testsupport/test_env.h"

namespace qmtest {

inline double ArpValue(int pattern, int sex, int group, int column) {
  return pattern * 1000 + sex * 100 + group + column / 100.0;
}
inline double IncValue(int pattern, int sex, int group) {
  return pattern * 10 + sex + group / 100.0;
}
inline double SexRatioValue(int pattern, int column) {
  return pattern + column / 100.0;
}
inline double AdultProgValue(int prog, int pattern, int cd4, int sex, int t) {
  return prog * 1000 + pattern * 100 + cd4 * 10 + sex + t / 100.0;
}
inline double ChildProgValue(int schedule, int column, int t) {
  return schedule * 10 + column + t / 100.0;
}

inline std::string Num(double v) {
  return plat::FormatShortest(v);
}

// line3Extra: numbers appended to line 3 after the 31 years.
inline std::string ArpText(const std::string& line3Extra = "") {
  std::ostringstream s;
  s << "Age ratio patterns\r\nheading\r\n";
  for (int c = 1; c <= 31; ++c) s << (1979 + c) << (c < 31 ? " " : "");
  s << line3Extra << "\r\n";
  struct Block {
    int pattern, sex, skip;
  };
  const Block blocks[] = {{1, 1, 0}, {1, 2, 2}, {2, 2, 3}, {2, 1, 2}};
  for (const Block& b : blocks) {
    for (int i = 0; i < b.skip; ++i) s << "skipped line\r\n";
    for (int g = 4; g <= 14; ++g) {
      for (int c = 1; c <= 31; ++c) s << Num(ArpValue(b.pattern, b.sex, g, c)) << ' ';
      s << "\r\n";
    }
  }
  return s.str();
}

inline std::string IncidenceText() {
  std::ostringstream s;
  s << "Incidence patterns\nAge,P1M,P1F,P2M,P2F,P3M,P3F\n";
  for (int g = 4; g <= 14; ++g) {
    s << "group" << g;
    for (int pattern = 1; pattern <= 3; ++pattern)
      for (int sex = 1; sex <= 2; ++sex) s << ',' << Num(IncValue(pattern, sex, g));
    s << '\n';
  }
  s << "a\nb\nc\nd\n";
  for (int c = 1; c <= 31; ++c)
    s << (1979 + c) << ',' << Num(SexRatioValue(1, c)) << ',' << Num(SexRatioValue(2, c)) << ','
      << Num(SexRatioValue(3, c)) << '\n';
  return s.str();
}

inline std::string ProgressionText() {
  std::ostringstream s;
  s << "Progression\nh2\nh3\nh4\n";
  for (int t = 0; t <= 30; ++t) {
    s << "-777";
    for (int prog = 1; prog <= 2; ++prog)
      for (int pattern = 1; pattern <= 2; ++pattern) {
        if (prog != 1 || pattern != 1) s << ",-777";
        for (int cd4 = 1; cd4 <= 3; ++cd4)
          for (int sex = 1; sex <= 2; ++sex) s << ',' << Num(AdultProgValue(prog, pattern, cd4, sex, t));
      }
    s << '\n';
  }
  s << "c1\nc2\nc3\nc4\n";
  for (int t = 0; t <= 30; ++t)
    s << "-777," << Num(ChildProgValue(1, 1, t)) << ',' << Num(ChildProgValue(1, 2, t)) << ",-777,"
      << Num(ChildProgValue(2, 1, t)) << ',' << Num(ChildProgValue(2, 2, t)) << '\n';
  return s.str();
}

// A temporary program folder with the pattern files in "qm/" (QMFolder points there), a numbered
// dictionary loaded (text n reads "#n"), a settings object, a scripted message presenter that records what
// is shown, and empty demography slots.
class QMEngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    folders_ = std::make_unique<testsupport::ScopedProgramFolders>();
    WritePatternFiles();
    QMFolder = QMPatternFolder();
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_->ProgramDir()));
    settings_ = std::make_unique<GB_TScopedVariables>();
    presenter_ = std::make_unique<GB_TScriptedPresenter>();
    scoped_ = std::make_unique<GB_TScopedPresenter>(*presenter_);
    InitQMSlots();
  }
  void TearDown() override {
    InitQMSlots();
    scoped_.reset();
    presenter_.reset();
    settings_.reset();
    FreeStrFile();
    QMFolder.clear();
    folders_.reset();
  }

  void WritePatternFiles() {
    WriteQM("AgeRatioPatterns.ARP", ArpText());
    WriteQM("AgeRatioPatternsIncidence.csv", IncidenceText());
    WriteQM("ProgressionPatterns.csv", ProgressionText());
  }
  std::string WriteQM(const std::string& name, const std::string& text) {
    return folders_->Root().WriteFile("program/qm/" + name, text);
  }
  std::string ProgramDir() const { return folders_->ProgramDir(); }
  // Texts of the dialogs shown so far.
  std::vector<std::string> ShownTexts() const {
    std::vector<std::string> r;
    for (const auto& d : presenter_->Shown()) r.push_back(d.Text);
    return r;
  }

  std::unique_ptr<testsupport::ScopedProgramFolders> folders_;
  std::unique_ptr<GB_TScopedVariables> settings_;
  std::unique_ptr<GB_TScriptedPresenter> presenter_;
  std::unique_ptr<GB_TScopedPresenter> scoped_;
};

}  // namespace qmtest
