#pragma once
// What the extract tool keeps: the indicator, projection and method lists, the one extract settings object
// with its accessors, and the ".EX" file that saves a list of projections with a choice of indicators and
// their options.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/gb_types.h"
#include "platform/core/errors.h"

using Ex_ByteSet = GB_TByteSet;

// The module ids of the indicator sources; 23 is the uncertainty analysis' own number.
constexpr int Ex_ModDemography = 1, Ex_ModFamilyPlanning = 3, Ex_ModAIDSImpact = 4, Ex_ModPMTCT = 8,
              Ex_ModHIVVaccine = 13, Ex_ModChildSurvival = 15, Ex_ModUncertainty = 23;
// A Byte counter: the most projections a list, a file or a run holds, and the most selected indicators.
constexpr int Ex_MaxProjections = 255;
constexpr int Ex_MaxIndicators = 255;
constexpr int Ex_NumMethods = 14;

// The options of one selected indicator.
struct Ex_TChartOptions {
  int8_t Sex = 0;      // 0 both sexes, 1 male, 2 female
  int8_t SexBool = 0;  // 1 = the three sexes as separate rows
  int8_t Region = 0;   // 0 total, 1 urban, 2 rural
  int8_t RegBool = 0;  // 1 = the three areas as separate rows
  Ex_ByteSet MethodSet;
  Ex_ByteSet AgeSet, NeedsSet, PregSet;  // kept, never set or read
};

// A node of the indicator tree or one selected indicator.
class TIndObject {
public:
  TIndObject() = default;
  TIndObject(int i, int mId, int sId, int iId, std::string t)
      : AbsoluteIndex(i),
        ModId(static_cast<uint8_t>(mId)),
        SecId(static_cast<uint8_t>(sId)),
        IndId(static_cast<uint8_t>(iId)),
        Text(std::move(t)) {}
  TIndObject(int i, int mId, int sId, int iId, std::string t, const Ex_ByteSet& MSet)
      : TIndObject(i, mId, sId, iId, std::move(t)) {
    chartOptions.MethodSet = MSet;
  }

  int32_t AbsoluteIndex = -1;
  uint8_t ModId = 0;
  uint8_t SecId = 0;
  uint8_t IndId = 0;
  std::string Text;
  bool Selected = false;
  Ex_TChartOptions chartOptions;
};

// An owning list of indicator objects.
class TIndList {
public:
  TIndObject* getIndObject(int absoluteIndex) const;
  TIndObject* getIndObject(int ModId, int IndId) const;
  TIndObject* getIndObjectAt(int index) const;
  TIndObject& Add(std::unique_ptr<TIndObject> o);
  void Delete(int index);
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }
  // A deep copy (the settings object and the window each own theirs).
  TIndList Clone() const;

private:
  std::vector<std::unique_ptr<TIndObject>> items_;
};

// One listed projection.
struct TProjObject {
  std::string filename;
  std::string title;
  std::string country;
  int32_t firstyear = 0, finalyear = 0;
  Ex_ByteSet ModIdSet;
  Ex_ByteSet ActiveMethodSet;
  Ex_ByteSet SourceSet;
  bool QMUrbanUse = false;
};

class TProjList {
public:
  // The LAST entry with exactly this file name; nullptr when none.
  TProjObject* getProj(const std::string& filename) const;
  TProjObject* getProjAt(int index) const;
  TProjObject& Add(std::unique_ptr<TProjObject> o);
  void Remove(const TProjObject* o);
  void Clear() { items_.clear(); }
  int Count() const { return static_cast<int>(items_.size()); }

private:
  std::vector<std::unique_ptr<TProjObject>> items_;
};

struct TMethodObject {
  uint8_t MethodId = 0;
  uint8_t index = 0;
};

class TMethodList {
public:
  TMethodObject* getMethodAt(int index) const;
  void Add(int mId, int i) {
    items_.push_back(std::make_unique<TMethodObject>(TMethodObject{uint8_t(mId), uint8_t(i)}));
  }
  int Count() const { return static_cast<int>(items_.size()); }

private:
  std::vector<std::unique_ptr<TMethodObject>> items_;
};

// The extract settings.
class TEXData {
public:
  std::string FileName;
  int NumPrj = 0;  // 0..255
  Ex_ByteSet ActiveMethodSet;
  std::vector<std::string> PrjList;
  TIndList* SelIndList = nullptr;  // not owned: the window hands its list over
  bool QMUseUrban = false;
  bool Transpose = false, DataList = false, FormExcel = false;

  TIndList OwnSelIndList;  // the list a fresh settings object starts with
};

// The file's first line is not the extract header, or it holds a counter or option beyond its range.
class Ex_EFileInvalid : public plat::EError {
public:
  using plat::EError::EError;
};

void CreateEXData(const std::string& FName);
void FreeEXData();
bool EXDataExists();
TEXData& EXData();  // plat::EError when there is none

std::string GetEXFileName();
void SetEXFileName(const std::string& s);
int GetEXNumPrj();
void SetEXNumPrj(int n);  // plat::ERangeError outside 0..255
std::string GetEXPrjName(int i);
void InsertEXPrjName(int i, const std::string& name);
TIndList* GetEXSelIndList();
void SetEXSelIndList(TIndList* list);
Ex_ByteSet GetEXActiveMethodSet();
void SetEXActiveMethodSet(const Ex_ByteSet& s);
bool GetEXQMUseUrban();
void SetEXQMUseUrban(bool b);
bool GetEXTranspose();
void SetEXTranspose(bool b);
bool GetEXDataList();
void SetEXDataList(bool b);
bool GetEXFormExcel();
void SetEXFormExcel(bool b);

constexpr long double EXFileVersion = 1.20L;
// The version the last read found.
long double GetEXReadVersion();

// Reads a whole ".EX" into the settings object (projection names inserted at the front, indicators
// appended). False when read; True when it could not be (the message has been shown: a wrong header, a
// counter or option beyond its range, an unreadable file or number). What was read before a failure stays.
bool ReadEXDataFile(const std::string& FileName);
// The header, the options and the projection names only.
bool ReadEXProjections(const std::string& FileName);
// Writes the settings object; errors reach the caller. More than 255 projections or indicators raise
// Ex_EFileInvalid before anything is written.
void WriteEXDataFile(const std::string& FileName);
