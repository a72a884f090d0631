#pragma once
// Test support for the population-impact module: sector dictionary files built from a small description
// (name line k of an item reads "<name>" for language 1 and "<name> [k]" for the others), the dictionaries
// with the sector layout the calculations expect, and a fixture with temporary program folders, a
// numbered dictionary (text n reads "#n"), the settings object and a scripted presenter that fails the test
// on any message it was not told to expect.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/language.h"
#include "framework/presenters.h"
#include "framework/settings.h"
#include "modules/populationimpact/data/xw_data.h"
#include "modules/populationimpact/data/xw_dct.h"
#include "testsupport/test_env.h"

namespace xwtest {

inline std::string T(int n) {
  return "#" + std::to_string(n);
}

struct TDctVar {
  std::string name;
  std::string numbers = "3 1 0 100 0 0";  // LDec RDec MinVal MaxVal Time Currency
};
struct TDctInd {
  std::string name;
  int rdec = 0;
};
struct TDctSector {
  std::string name;
  std::vector<TDctVar> vars;
  std::vector<TDctInd> inds;
};
struct TDctSpec {
  std::string version = "1.1";
  int languages = 1;
  std::vector<TDctSector> sectors;
};

inline std::string LangName(const std::string& name, int language) {
  return language == 1 ? name : name + " [" + std::to_string(language) + "]";
}

inline std::string DctText(const TDctSpec& spec) {
  std::string s = "Sector dictionary for a test\r\n" + spec.version + "\r\ncomment\r\nLanguages\r\n" +
                  std::to_string(spec.languages) + "\r\nlanguage list\r\nSectors\r\n" +
                  std::to_string(spec.sectors.size()) + "\r\n---- sectors\r\n";
  auto names = [&](const std::string& name) {
    for (int k = 1; k <= spec.languages; ++k) s += LangName(name, k) + "\r\n";
  };
  for (const TDctSector& sec : spec.sectors) {
    names(sec.name);
    s += std::to_string(sec.vars.size()) + "\r\n";
    if (sec.vars.empty()) s += "no variables\r\n";
    for (const TDctVar& v : sec.vars) {
      names(v.name);
      s += v.numbers + "\r\n\r\n";
    }
  }
  const bool decimals = spec.version != "1.0";
  for (const TDctSector& sec : spec.sectors) {
    s += "---- indicators of " + sec.name + "\r\n" + std::to_string(sec.inds.size()) + "\r\n";
    if (sec.inds.empty()) s += "no indicators\r\n";
    for (const TDctInd& i : sec.inds) {
      names(i.name);
      if (decimals) s += std::to_string(i.rdec) + "\r\n";
      s += "\r\n";
    }
  }
  return s;
}

// A sector with n variables "<prefix> v1".. and m indicators "<prefix> i1"..
inline TDctSector Sector(const std::string& name, int n, int m,
                         const std::string& numbers = "3 1 0 100 0 0") {
  TDctSector s{name, {}, {}};
  for (int v = 1; v <= n; ++v) s.vars.push_back({name + " v" + std::to_string(v), numbers});
  for (int i = 1; i <= m; ++i) s.inds.push_back({name + " i" + std::to_string(i), i % 3});
  return s;
}

// The five sectors the calculations address by number, with their numbers of variables and indicators:
// economy 6/5, education 12/10 (the country variant 14/12), health 6/7, urbanisation 2/5, agriculture 4/3.
inline TDctSpec CalculationSpec(bool countryVariant) {
  TDctSpec spec;
  spec.sectors = {Sector("Economy", 6, 5),
                  Sector("Education", countryVariant ? 14 : 12, countryVariant ? 12 : 10),
                  Sector("Health", 6, 7), Sector("Urbanisation", 2, 5), Sector("Agriculture", 4, 3)};
  return spec;
}

class XWTest : public ::testing::Test {
protected:
  void SetUp() override {
    folders_ = std::make_unique<testsupport::ScopedProgramFolders>();
    LoadStrFile(testsupport::WriteNumberedDictionary(folders_->ProgramDir()));
    settings_ = std::make_unique<GB_TScopedVariables>();
    presenter_ = std::make_unique<GB_TScriptedPresenter>([](const std::string& s) { ADD_FAILURE() << s; });
    scoped_ = std::make_unique<GB_TScopedPresenter>(*presenter_);
    InitXWSlots();
  }
  void TearDown() override {
    scoped_.reset();
    presenter_.reset();  // reports expectations left over
    FreeAllXWData();
    FreeXWDct();
    settings_.reset();
    FreeStrFile();
    folders_.reset();
  }

  // Writes a dictionary below the program folder and answers its path.
  std::string WriteDct(const std::string& relative, const TDctSpec& spec) const {
    return folders_->Root().WriteFile("program/" + relative, DctText(spec));
  }
  std::string ProgramDir() const { return folders_->ProgramDir(); }

  // Expects the reader's failure message for a dictionary file.
  void ExpectDctFailure(const std::string& path) {
    presenter_->Expect(T(1098) + " " + path, GB_ButtonFirst, false, T(1360));
  }

  std::unique_ptr<testsupport::ScopedProgramFolders> folders_;
  std::unique_ptr<GB_TScopedVariables> settings_;
  std::unique_ptr<GB_TScriptedPresenter> presenter_;
  std::unique_ptr<GB_TScopedPresenter> scoped_;
};

}  // namespace xwtest
