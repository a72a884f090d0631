#pragma once
// What the extract configuration form shows and stores, without its widgets: the sex and area choices of
// the marked demography-type, AIDS-impact and HIV-vaccine indicators and the methods of the marked
// family-planning indicators. The controls show the options of the last marked indicator of each kind; OK
// stores the same choice into every marked indicator it applies to, and hands the list to the settings.

#include <string>
#include <vector>

#include "tools/extract/ex_data.h"

class TExConfModel {
public:
  // Reads the marked entries (Selected) of the list; the settings object must exist.
  explicit TExConfModel(TIndList& list);

  // The first page: the sex and area groups with their separate-rows boxes.
  bool SexGroupEnabled = false, RegGroupEnabled = false;
  bool SexBoxEnabled = false, RegBoxEnabled = false;
  int SexItem = 0, RegItem = 0;
  bool SexBox = false, RegBox = false;
  // The second page: the method list (multi-select).
  bool MethodsEnabled = false;
  std::vector<std::string> MethodNames;
  std::vector<bool> MethodSelected;
  TMethodList MethodList;
  // Which pages show; with neither, the note (text 579) shows instead of the pages.
  bool QMPageVisible() const { return SexBoxEnabled || RegBoxEnabled || SexGroupEnabled || RegGroupEnabled; }
  bool VKPageVisible() const { return MethodsEnabled; }
  bool NoConfigVisible() const { return !QMPageVisible() && !VKPageVisible(); }

  // Ticking a separate-rows box disables its group and chooses item 0; unticking enables the group.
  void SetSexBox(bool on);
  void SetRegBox(bool on);
  // OK: stores the choices into every marked entry they apply to and hands the list to the settings.
  void StoreOptions();

private:
  void ShowSexOptions(const TIndObject& o);
  void ShowRegionOptions(const TIndObject& o);
  void FillMethodList(const TIndObject& o);
  bool MethodNotListed(int j) const;
  bool OffersSex(const TIndObject& o) const;
  bool OffersRegion(const TIndObject& o) const;
  TIndList& list_;
  Ex_ByteSet activeMethods_;
};
