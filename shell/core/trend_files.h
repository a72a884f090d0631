#pragma once
// The trend-file dialog's logic: a trend projection is a ready-made projection of a country, one ZIP archive
// per country. The dialog lists the countries of "TrendCountryMst.csv" (in the folder "TrendFiles" of the
// settings folder), marks with "*" those whose projection is not installed yet, installs archives, and
// hands the chosen country's projection to the projection manager.
//
// Country list: lines 1 to 3 are headers, then one country a line (fields may be quoted), every line read:
//   1 ISO country code, 2 name, 3 trend projection file (relative to "TrendFiles"; the archive has the same
//   name with ".ZIP"), 4 first year, 5 final year, 6-8 year, month and day the archive was posted,
//   9 the archive's SHA-256 checksum.
// The archives come from the program's own folder "TrendFiles" (beside the master copy of the list), or,
// when the key "TrendFilesURL" of the settings file's section "GB_SETTINGS" sets an address (https://
// only), from that address + "/HalvorinUpdate/TrendFiles/" + the archive's name. An archive is taken when
// its projection is not installed, or when it is newer than the posting date; it is used only when it
// matches its checksum.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/clock.h"

struct TTrendCountry {
  int ISOCountryCode = 0;
  std::string countryName;
  std::string trendPrjName;
  int prjFirstYr = -1;
  int prjFinalYr = -1;
  int lastPostYear = 2000;
  int lastPostMonth = 1;
  int lastPostDay = 1;
  std::string checksum;
};

// The settings folder's "TrendFiles/" and the country list in it.
std::string TrendFilesDir();
std::string TrendCountryListFile();
// The program folder's "TrendFiles/": the archives that come with the program.
std::string ShippedTrendFilesDir();
// The address the archives are fetched from, without a trailing "/"; empty when none is set (the
// program's own archives are then installed).
std::string TrendFilesEndpoint();

// A country line after its archive was fetched: fields 1 to 5, then the day's year, month and day (without
// leading zeros), then the checksum when the line has one; a field holding a comma or a quote is quoted.
std::string StampTrendDownloadDate(const std::string& Line, const plat::DateTime& Today);

// The message when the trend projection's years differ from those of the open projections: text 2324,
// text 2325, the shared first year, text 2326, the shared final year.
std::string TrendYearsMismatchText(int FirstYear, int FinalYear);

struct GB_TTrendRequest;

class TTrendPrjState {
public:
  // The dialog's creation: reads the list and selects the country with this code (else the first).
  explicit TTrendPrjState(int CurrISOCountryCode);

  void ReadTrendCountryList(int Code);
  // Shows the selected country's years (a click on the list).
  void Select(int Index);
  // Installs the archives of every country marked "*" (All) or of the selected one; unpacks what arrived
  // and passed its check, and stamps those countries' lines with today's date.
  void DownloadTrendFiles(bool All);
  // OK: false keeps the dialog open (years that differ from the open projections'); otherwise the
  // selected country's archive is fetched when the server's is newer and the results are set.
  bool ConfirmOK();
  // After ConfirmOK answered true: the chosen country, its years and its projection file, for the
  // projection manager.
  void HandOver(GB_TTrendRequest& Request) const;

  // Called when the list was read again after installing every marked country, before the message that
  // says so: the dialog shows the new marks behind it.
  std::function<void()> Changed;

  // What the dialog shows.
  std::vector<TTrendCountry> Countries;
  std::vector<std::string> Entries;  // the list box: names, "*" after those still to download
  int Selected = -1;
  std::string FirstYrLab;
  std::string FinalYrLab;
  std::string InternetNote;
  bool DownloadVisible = true;
  bool OkEnabled = false;
  std::vector<int> countryIndices;  // positions still to download
  bool DLCountriesBool = false;
  bool ErrorDnFile = false;

  // Results, after ConfirmOK answered true.
  std::string countryName;
  std::string trendProjName;  // full path
  int countryCode = 0;
  int prjFirstYr = 0;
  int prjFinalYr = 0;

private:
  void ShowTrendCountryYears();
  std::vector<int> lines_;  // the line of the list file each country came from
};
