/*
 * Describes the main menu as data and decides which entries are enabled, without touching a menu
 * widget. The entry table holds text numbers, which MenuCaption turns into captions when asked. A
 * second table ties module numbers to their Edit and Display items and serves the lookups from
 * module to item and from Edit item to module. For the enabling, CurrentMenuRulesInput gathers the
 * program's state and MenuEnabling works from that input alone, so its rules can be run on made-up
 * input. A new entry whose state depends on the open projections needs a rule there as well.
 */
#include "shell/core/menu_rules.h"

#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "framework/text_routines.h"
#include "platform/core/paths.h"

namespace {

using M = TMenuId;

TMenuEntry Menu(M id, int text) {
  TMenuEntry e;
  e.Id = id;
  e.Text = text;
  e.Submenu = true;
  return e;
}

TMenuEntry Item(M parent, M id, int text, int image = miNone, int brand = 0) {
  TMenuEntry e;
  e.Id = id;
  e.Parent = parent;
  e.Text = text;
  e.BrandText = brand;
  e.Image = image;
  return e;
}

TMenuEntry WithKey(TMenuEntry e, TStandardKey key) {
  e.Key = key;
  return e;
}

TMenuEntry Separator(M parent) {
  TMenuEntry e;
  e.Parent = parent;
  return e;
}

TMenuEntry Sub(TMenuEntry e) {
  e.Submenu = true;
  return e;
}

// A menu's entry stands before the entries that name it as Parent, so code walking the table once
// meets the parent first; keep that order when adding.
std::vector<TMenuEntry> BuildEntries() {
  std::vector<TMenuEntry> t;
  t.push_back(Menu(M::File, 1390));
  t.push_back(WithKey(Item(M::File, M::NewPrj, 1391, miNew), TStandardKey::New));
  t.push_back(WithKey(Item(M::File, M::OpenPrj, 1392, miOpen), TStandardKey::Open));
  t.push_back(WithKey(Item(M::File, M::SavePrj, 1394, miSave), TStandardKey::Save));
  t.push_back(Item(M::File, M::SavePrjAs, 1395, miSaveAs));
  t.push_back(WithKey(Item(M::File, M::ClosePrj, 1393, miClose), TStandardKey::Close));
  t.push_back(Separator(M::File));
  t.push_back(Item(M::File, M::Import, 1806, miImport));
  t.push_back(Item(M::File, M::Export, 1807, miExport));
  t.push_back(Separator(M::File));
  t.push_back(WithKey(Item(M::File, M::Print, 1397, miPrint), TStandardKey::Print));
  t.push_back(Separator(M::File));
  // The recent-projection entries go here, each followed by a separator after the last.
  t.push_back(Item(M::File, M::Exit_Menu, 1398, miExit));

  t.push_back(Menu(M::Edit, 1399));
  TMenuEntry copy = Item(M::Edit, M::Copy, 1400, miCopy);
  copy.Shortcut = "Ctrl+C";
  t.push_back(copy);
  t.push_back(Item(M::Edit, M::CopyAllEdit, 1401, miCopyAll));
  t.push_back(Separator(M::Edit));
  t.push_back(Item(M::Edit, M::PrjEdit, 1402, miProjection));
  t.push_back(Item(M::Edit, M::QmEdit, 1403, miNone, 1805));
  t.push_back(Item(M::Edit, M::VKEdit, 1404, miNone, 1464));
  t.push_back(Item(M::Edit, M::ZREdit, 1405, miNone, 1466));
  t.push_back(Item(M::Edit, M::XwEdit, 1406));
  t.push_back(Item(M::Edit, M::MTEdit, 1473));
  t.push_back(Item(M::Edit, M::SMEdit, 1475));
  t.push_back(Item(M::Edit, M::HVEdit, 1568));
  t.push_back(Item(M::Edit, M::CSEdit, 2303, miNone, 2306));
  t.push_back(Separator(M::Edit));
  t.push_back(Item(M::Edit, M::OQEdit, 3011));
  t.push_back(Item(M::Edit, M::PAEdit, 2946));
  t.push_back(Item(M::Edit, M::FsEdit, 2181));
  t.push_back(Item(M::Edit, M::BAEdit, 2180));
  t.push_back(Item(M::Edit, M::HREdit, 2335));
  t.push_back(Item(M::Edit, M::ICEdit, 2550));
  t.push_back(Item(M::Edit, M::ISEdit, 2760));
  t.push_back(Item(M::Edit, M::PCEdit, 3008));

  t.push_back(Menu(M::Display, 1407));
  t.push_back(Sub(Item(M::Display, M::QmDisplay, 1403, miNone, 1805)));
  t.push_back(Sub(Item(M::Display, M::VKDisplay, 1404, miNone, 1464)));
  t.push_back(Sub(Item(M::Display, M::ZRDisplay, 1405, miNone, 1466)));
  t.push_back(Sub(Item(M::Display, M::XWDisplay, 1406)));
  t.push_back(Sub(Item(M::Display, M::MTDisplay, 1473)));
  t.push_back(Sub(Item(M::Display, M::SMDisplay, 1475)));
  t.push_back(Sub(Item(M::Display, M::HVDisplay, 1568)));
  t.push_back(Sub(Item(M::Display, M::JYDisplay, 1570)));
  t.push_back(Sub(Item(M::Display, M::CSDisplay, 2303, miNone, 2306)));
  t.push_back(Separator(M::Display));
  t.push_back(Sub(Item(M::Display, M::OQDisplay, 3011)));
  t.push_back(Sub(Item(M::Display, M::FSDisplay, 2181)));
  t.push_back(Sub(Item(M::Display, M::BADisplay, 2180)));
  t.push_back(Sub(Item(M::Display, M::HRDisplay, 2335)));
  t.push_back(Sub(Item(M::Display, M::ICDisplay, 2550)));
  t.push_back(Sub(Item(M::Display, M::ISDisplay, 2760)));
  t.push_back(Sub(Item(M::Display, M::PCDisplay, 3008)));

  t.push_back(Menu(M::Tools, 1425));
  t.push_back(Item(M::Tools, M::Extract, 1422, miExtract));
  t.push_back(Item(M::Tools, M::Aggregate, 1420, miAggregate));
  t.push_back(Separator(M::Tools));
  t.push_back(Item(M::Tools, M::ScenarioGenerator, 1423, miScenario));
  t.push_back(Item(M::Tools, M::UncertaintyAnalysis, 1424, miUncertainty));
  t.push_back(Item(M::Tools, M::AgUAMenuItem, 2265));
  t.push_back(Separator(M::Tools));
  t.push_back(Item(M::Tools, M::MBBTransfer1, 1812, miTransfer));
  t.push_back(Item(M::Tools, M::ScenarioGeneratorZuRN, 1824));
  t.push_back(Separator(M::Tools));
  t.push_back(Item(M::Tools, M::HalvSchedMenuItem, 4999));

  t.push_back(Menu(M::Options, 1408));
  t.push_back(Item(M::Options, M::Environment, 1409, miEnvironment));
  t.push_back(Item(M::Options, M::XwOptions, 1410));

  t.push_back(Menu(M::Window, 1411));
  t.push_back(Item(M::Window, M::ArrangeAll1, 2755));
  t.push_back(Item(M::Window, M::CloseAll1, 1413));

  t.push_back(Menu(M::Help, 1414));
  t.push_back(WithKey(Item(M::Help, M::Documentation, 1553), TStandardKey::Help));
  t.push_back(Item(M::Help, M::Updateapp, 1554));
  t.push_back(Item(M::Help, M::DownloadHelpFiles, 1555));
  t.push_back(Item(M::Help, M::About, 1415));
  return t;
}

struct ModuleItems {
  int Module;
  M EditItem;
  M DisplayItem;
};

// Searched by number because the numbers have gaps: 2, 6, 7 and 9 to 11 have no row. Module 14 has
// a Display item but no Edit item. PAEdit has no row, so EditItemModule answers 0 for it although
// MenuEnabling switches it with module 16.
constexpr ModuleItems kModuleItems[] = {
    {1, M::QmEdit, M::QmDisplay},  {3, M::VKEdit, M::VKDisplay},  {4, M::ZREdit, M::ZRDisplay},
    {5, M::XwEdit, M::XWDisplay},  {8, M::MTEdit, M::MTDisplay},  {12, M::SMEdit, M::SMDisplay},
    {13, M::HVEdit, M::HVDisplay}, {14, M::None, M::JYDisplay},   {15, M::CSEdit, M::CSDisplay},
    {16, M::OQEdit, M::OQDisplay}, {17, M::HREdit, M::HRDisplay}, {18, M::BAEdit, M::BADisplay},
    {19, M::ICEdit, M::ICDisplay}, {20, M::ISEdit, M::ISDisplay}, {21, M::FsEdit, M::FSDisplay},
    {22, M::PCEdit, M::PCDisplay},
};

}  // namespace

const std::vector<TMenuEntry>& MainMenuEntries() {
  static const std::vector<TMenuEntry> entries = BuildEntries();
  return entries;
}

// An unknown id gets a shared default entry, so the reference is valid in either case; None is
// refused even when an entry carries it.
const TMenuEntry& MainMenuEntry(TMenuId id) {
  for (const TMenuEntry& e : MainMenuEntries())
    if (e.Id == id && id != M::None) return e;
  static const TMenuEntry none;
  return none;
}

// Text 0 selects the literal Fixed. Otherwise a brand follows in brackets: QmEdit has 1403 and
// 1805, giving text 1403, a space and text 1805 in parentheses.
std::string MenuCaption(const TMenuEntry& entry) {
  if (entry.Text == 0) return entry.Fixed;
  std::string caption = GetStr(entry.Text);
  if (entry.BrandText != 0) caption += " (" + GetStr(entry.BrandText) + ")";
  return caption;
}

TMenuId ModuleEditItem(int m) {
  for (const ModuleItems& i : kModuleItems)
    if (i.Module == m) return i.EditItem;
  return M::None;
}

TMenuId ModuleDisplayItem(int m) {
  for (const ModuleItems& i : kModuleItems)
    if (i.Module == m) return i.DisplayItem;
  return M::None;
}

int EditItemModule(TMenuId id) {
  // Module 14's row holds None as its Edit item, so without this test None would be answered with
  // 14.
  if (id == M::None) return 0;
  for (const ModuleItems& i : kModuleItems)
    if (i.EditItem == id) return i.Module;
  return 0;
}

// DisplayActive is not filled in here: it keeps its default until the caller sets it, and
// MenuEnabling takes Print, Copy and CopyAllEdit from it.
TMenuRulesInput CurrentMenuRulesInput() {
  TMenuRulesInput in;
  in.OpenProjections = GetGBFinalProj();
  // Projection 1 is asked about only when one is open; otherwise ActiveInFirst stays as
  // constructed. Modules active only in a later projection do not count.
  if (in.OpenProjections > 0)
    for (int m = 1; m <= GB_MaxModules; ++m)
      if (IsModuleActive(1, m)) in.ActiveInFirst.Include(m);
  in.DocumentationExists = plat::FileExists(plat::ResolvePath(GB_HelpFileName, GetAppPath()));
  return in;
}

// The map holds just the entries that have a rule. An id such as NewPrj or Exit_Menu is absent, so
// a missing key means no decision, not disabled; look ids up with find, since operator[] would
// insert false.
std::map<TMenuId, bool> MenuEnabling(const TMenuRulesInput& in) {
  std::map<M, bool> on;
  on[M::Documentation] = in.DocumentationExists;
  on[M::Import] = true;
  // Print, Copy and Copy all act on the display of the active page: without one there is nothing to act on.
  for (M id : {M::Print, M::Copy, M::CopyAllEdit}) on[id] = in.DisplayActive;
  const bool open = in.OpenProjections > 0;
  // With no projection open the Edit and Display menus themselves go off, so their module entries
  // get no key of their own in that case.
  for (M id : {M::Edit, M::Display, M::ClosePrj, M::SavePrj, M::SavePrjAs, M::Export}) on[id] = open;
  if (open) {
    // Writes false as well as true, so an inactive module's items are switched off and not merely
    // left out.
    const auto module = [&](int m, std::initializer_list<M> items) {
      for (M id : items) on[id] = in.ActiveInFirst.Contains(m);
    };
    module(3, {M::VKEdit, M::VKDisplay});
    module(4, {M::ZREdit, M::ZRDisplay});
    // The uncertainty analysis works on one projection only.
    on[M::UncertaintyAnalysis] = in.ActiveInFirst.Contains(4) && in.OpenProjections == 1;
    module(5, {M::XwEdit, M::XWDisplay});
    module(8, {M::MTEdit, M::MTDisplay});
    module(12, {M::SMEdit, M::SMDisplay});
    module(13, {M::HVEdit, M::HVDisplay});
    module(14, {M::JYDisplay});
    module(15, {M::CSEdit, M::CSDisplay});
    module(16, {M::OQEdit, M::OQDisplay, M::PAEdit});
    module(17, {M::HREdit, M::HRDisplay});
    module(18, {M::BAEdit, M::BADisplay});
    module(19, {M::ICEdit, M::ICDisplay});
    module(20, {M::ISEdit, M::ISDisplay});
    module(21, {M::FsEdit, M::FSDisplay});
    module(22, {M::PCEdit, M::PCDisplay});
  } else {
    // Needs an explicit false: the entry sits under Tools, which has no rule here, so no disabled
    // parent menu covers it.
    on[M::UncertaintyAnalysis] = false;
  }
  // The tools open projections of their own: offered only while none is open.
  for (M id : {M::Aggregate, M::Extract, M::ScenarioGenerator, M::ScenarioGeneratorZuRN, M::MBBTransfer1,
               M::AgUAMenuItem})
    on[id] = !open;
  return on;
}

// In Qt menus "&" makes the next character the access key, so entry 3 gets "&3 " before the path's
// tail and answers to the 3 key.
std::string HistoryCaption(int n, const std::string& fileName) {
  return "&" + std::to_string(n) + " " + GetPathTail(fileName);
}

// Stops at the first empty slot, so element i belongs to history number i + 1; a filled slot
// behind an empty one is not listed.
std::vector<std::string> HistoryCaptions() {
  std::vector<std::string> captions;
  for (int n = 1; n <= GB_NumHistory; ++n) {
    GB_TPrjFileRec rec;
    GetGBPrjHistory(n, rec);
    if (rec.FName.empty()) break;
    captions.push_back(HistoryCaption(n, rec.FName));
  }
  return captions;
}
