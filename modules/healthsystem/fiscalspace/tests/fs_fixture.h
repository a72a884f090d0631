#pragma once
// Test support of fiscal space: the health-system core's fixture (program folder, numbered dictionary,
// shared years 2010..2030, recording presenter) with the fiscal-space module initialised, a stub
// demography (2 million people in every year, country 4, its calculation succeeding) and two small
// country databases in the program folder's "FS" folder.

#include <filesystem>
#include <fstream>

#include "modules/healthsystem/core/tests/oq_fixture.h"
#include "modules/healthsystem/fiscalspace/fs_calc.h"
#include "modules/healthsystem/fiscalspace/fs_data.h"
#include "modules/healthsystem/fiscalspace/fs_module.h"

namespace fstest {

using oqtest::T;

// GDPDB.csv: data years 2008..2013 (header line 12). Country 4: 100, 110, 121, 133.1, 146.41, 161.051
// (10 % growth); country 8: a text in place of a number; country 12: no data at all.
inline std::string GDPDatabase(int y0 = 2008) {
  std::string s;
  for (int i = 1; i <= 11; ++i) s += "note " + std::to_string(i) + "\r\n";
  s += "Code,Country,Unit";
  for (int k = 0; k < 6; ++k) s += "," + std::to_string(y0 + k);
  s += "\r\n,,,,,,,,\r\n";
  s += "4,Afghanistan,US$ millions,100,110,121,133.1,146.41,161.051\r\n";
  s += "12,Algeria,US$ millions,,,,,,\r\n";
  s += "4,Afghanistan again,US$ millions,1,1,1,1,1,1\r\n";
  return s;
}

// EconomicIndicatorDB.csv: data from line 15; country 4: 18.6 in field 10 (revenue), 8.5 in field 15,
// 2.25 in field 21, 1.25 in field 22 (private spending); country 8: texts in all four.
inline std::string EconomicDatabase() {
  std::string s;
  for (int i = 1; i <= 14; ++i) s += "header " + std::to_string(i) + "\r\n";
  auto line = [](const std::string& code, const std::string& f10, const std::string& f15, const std::string& f21,
                 const std::string& f22) {
    std::string l = code;
    for (int f = 2; f <= 22; ++f)
      l += "," + (f == 10 ? f10 : f == 15 ? f15 : f == 21 ? f21 : f == 22 ? f22 : std::string("9"));
    return l + "\r\n";
  };
  s += ",,,\r\n" + line("4", "18.6", "8.5", "2.25", "1.25") + line("8", "-", "n/a", "\"1,5\"", "x");
  return s;
}

class FSTest : public oqtest::OQTest {
protected:
  void SetUp() override {
    OQTest::SetUp();
    WriteDatabases(GDPDatabase());
    FS_TLinks l;
    l.TotalPop = [this](int, int t) { return pop_ ? pop_(t) : 2000000.0; };
    l.QMAllProjectionsValid = [this] { return qmValid_; };
    l.QMCalcDriver = [this](int p) {
      ++qmCalcs_;
      return p != qmFails_;
    };
    l.CountryCode = [this](int) { return country_; };
    SetFSLinks(l);
    SendFS(mcInit, 0);
  }
  void TearDown() override {
    SendFS(mcFinalize, 0);
    SetFSLinks(FSDefaultLinks());
    OQTest::TearDown();
  }
  void WriteDatabases(const std::string& gdp) {
    const std::filesystem::path dir = std::filesystem::path(folders_->ProgramDir()) / "FS";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "GDPDB.csv", std::ios::binary) << gdp;
    std::ofstream(dir / "EconomicIndicatorDB.csv", std::ios::binary) << EconomicDatabase();
  }
  int SendFS(int code, int p, void* data = nullptr) {
    GB_TModuleMsg m;
    m.ModID = GB_ModFiscalSpace;
    m.Code = static_cast<uint8_t>(code);
    m.Proj = static_cast<uint8_t>(p);
    m.Data = data;
    FSModuleHandler(m);
    return m.Result;
  }
  // Slot p with a core and new fiscal-space data of country_, the health-system years F..L.
  void NewFS(int p, int F = 1, int L = 21) {
    NewProjection(p);
    SetOQFirstYrOXAIndex(p, static_cast<uint8_t>(F));
    SetOQFinalYrHealthSysIndex(p, static_cast<uint8_t>(L));
    std::string name = Doc("p" + std::to_string(p) + ".FS");
    ASSERT_EQ(SendFS(mcNewData, p, &name), 0);
    if (GetGBFinalProj() < p) SetGBFinalProj(p);
  }

  int country_ = 4;
  bool qmValid_ = true;
  int qmFails_ = 0;  // the projection whose demography fails
  int qmCalcs_ = 0;
  std::function<double(int)> pop_;
};

}  // namespace fstest
