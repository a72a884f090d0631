#pragma once
// THZVariables: the scheduler's one settings object, through which a batch passes its log file, the region
// and country it is processing and its file names to the tools it drives (the extract tool writes its list
// to ExListCSVFN, the aggregate uncertainty reads the regions files named here). One global instance,
// replaced by a fresh one each time InitHZVariables runs; before the first call every getter answers the
// empty value.

#include <string>

class THZVariables {
public:
  std::string HalvSchedLogFN;
  std::string RegionName;
  std::string CountryName;
  std::string ExListCSVFN;
  bool ExtractError = false;
  bool AUAError = false;
  std::string RegionsInputFName;
  std::string ModRegionsInputFName;
};

void InitHZVariables();
std::string GetHalvSchedLogFN();
void SetHalvSchedLogFN(const std::string& s);
std::string GetHZRegionName();
void SetHZRegionName(const std::string& s);
std::string GetHZCountryName();
void SetHZCountryName(const std::string& s);
std::string GetHZExListCSVFN();
void SetHZExListCSVFN(const std::string& s);
bool GetHZExtractError();
void SetHZExtractError(bool b);
bool GetHZAUAError();
void SetHZAUAError(bool b);
std::string GetHZRegionsInputFName();
void SetHZRegionsInputFName(const std::string& s);
std::string GetHZModRegionsInputFName();
void SetHZModRegionsInputFName(const std::string& s);
