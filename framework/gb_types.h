#pragma once
// Types that the whole program shares: module ids, module sets, the table of open projections and the
// module message record.

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/core/array.h"

// Module ids. 6, 7, 9, 10, 11, 0 and every id above 22 name no module.
enum : uint8_t {
  GB_ModDemography = 1,
  GB_ModInterventionList = 2,
  GB_ModFamilyPlanning = 3,
  GB_ModAIDSImpact = 4,
  GB_ModPopImpact = 5,
  GB_ModPMTCT = 8,
  GB_ModSafeMotherhood = 12,
  GB_ModHIVVaccine = 13,
  GB_ModAllocation = 14,
  GB_ModChildSurvival = 15,
  GB_ModHealthSystemCore = 16,
  GB_ModHumanResources = 17,
  GB_ModBottleneck = 18,
  GB_ModInterventionCosting = 19,
  GB_ModInfrastructure = 20,
  GB_ModFiscalSpace = 21,
  GB_ModProgramCosting = 22,
  GB_ModUncertainty = 23,  // stands for the uncertainty analysis in the running-calculation set only
};

constexpr int GB_MaxModules = 22;
constexpr int GB_MaxProjections = 10;

// The calendar years a projection may span: its first and its final year both lie within them, and the
// span is one the settings object holds. Wherever the program shows a year (year lists, tables, charts) it
// is a four-digit year, 0 stands for "no years set", and the shared years span at most 255 years (year by
// year up to 101, beyond that in five-year steps). Years outside (a first year of 0 or -50 typed, read from
// a damaged file or set by a tool) are refused wherever years come in: the projection manager, the
// demography data files, and the demography's new data, without which no projection is made.
constexpr int GB_MinProjectionYear = 1000;
constexpr int GB_MaxProjectionYear = 9999;
constexpr int GB_MaxProjectionSpan = 255;
inline bool GBProjectionYearsInRange(long long First, long long Final) {
  return First >= GB_MinProjectionYear && Final <= GB_MaxProjectionYear && First <= Final &&
         Final - First + 1 <= GB_MaxProjectionSpan;
}

// A set of byte values 0..255 (module ids, small numbers) with the set operations the design uses.
class GB_TByteSet {
public:
  GB_TByteSet() = default;
  GB_TByteSet(std::initializer_list<int> ids) {
    for (int id : ids) Include(id);
  }
  bool Contains(int id) const { return id >= 0 && id <= 255 && bits_.test(static_cast<size_t>(id)); }
  void Include(int id) {
    if (id >= 0 && id <= 255) bits_.set(static_cast<size_t>(id));
  }
  void Exclude(int id) {
    if (id >= 0 && id <= 255) bits_.reset(static_cast<size_t>(id));
  }
  void Clear() { bits_.reset(); }
  bool Empty() const { return bits_.none(); }
  size_t Count() const { return bits_.count(); }
  GB_TByteSet operator+(const GB_TByteSet& o) const { return GB_TByteSet(bits_ | o.bits_); }
  GB_TByteSet operator-(const GB_TByteSet& o) const { return GB_TByteSet(bits_ & ~o.bits_); }
  GB_TByteSet operator*(const GB_TByteSet& o) const { return GB_TByteSet(bits_ & o.bits_); }
  GB_TByteSet& operator+=(const GB_TByteSet& o) {
    bits_ |= o.bits_;
    return *this;
  }
  GB_TByteSet& operator-=(const GB_TByteSet& o) {
    bits_ &= ~o.bits_;
    return *this;
  }
  bool operator==(const GB_TByteSet& o) const { return bits_ == o.bits_; }
  // a <= b: every member of a is in b.
  bool operator<=(const GB_TByteSet& o) const { return (bits_ & ~o.bits_).none(); }

private:
  explicit GB_TByteSet(const std::bitset<256>& b) : bits_(b) {}
  std::bitset<256> bits_;
};
using GB_TModSet = GB_TByteSet;

// One module's entry in a projection slot.
struct GB_TModRec {
  int32_t Status = 2;  // 1 = active in this projection, 2 = not
  std::string FName;   // full path of the module's data file; empty when not active
};

// One slot of the table of open projections.
struct GB_TPrjRecData {
  std::string FName;  // full path of the projection file
  std::string Name;   // projection title
  plat::Array<GB_TModRec> ModRec{1, GB_MaxModules};
};

using GB_TPrjData = plat::Array<GB_TPrjRecData>;  // [1..10]

// The simplified-projection choice made in the projection manager.
struct GB_TTarnquilData {
  int32_t CountryCode = 0;
  int32_t TFRProj = 0;
  int32_t LEproj = 0;
  bool TarnquilOn = false;
};

// What is asked of a module handler.
enum GB_TModuleCode : uint8_t {
  mcInit = 1,
  mcFinalize = 2,
  mcReadFile = 3,
  mcEdit = 4,
  mcWriteFile = 7,
  mcCloseData = 8,
  mcNewData = 9,
  mcFinalYearChanged = 10,
  mcCreateDisplayMenu = 11,
  mcLanguageChanged = 12,
  mcQueryChanged = 13,
  mcModuleChanged = 14,
  mcQueryDependencies = 15,
  mcTarnquilDefaults = 16,
  mcTarnquilCheck = 17,
  mcQMImport = 102,
  mcXWOptions = 103,
};

// The module message record. Data's meaning depends on Code: a std::string* for file names (codes 3, 7,
// 9), a uint8_t* for the changed byte (13) and the changed module id (14), a GB_TModSet* (15), a
// GB_TTarnquilData* (16, 17), a menu-item pair (11).
struct GB_TModuleMsg {
  uint8_t ModID = 0;
  uint8_t Code = 0;
  uint8_t Proj = 0;
  int32_t Result = 0;
  void* Data = nullptr;
};
