/*
 * Keeps the chosen program area as a list position and opens editors for it, either by sending a
 * module its edit message or by calling an installed form hook. Press first checks that the area
 * has interventions, then stores the area where needed, then opens the target, which can therefore
 * read the area from the projection. The hooks are shared by all models.
 */
#include "modules/healthsystem/sheets/oq_pa_model.h"

#include <algorithm>

#include "framework/dialogs.h"
#include "framework/gb_types.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/healthsystem/core/oq_data.h"
#include "modules/healthsystem/core/oq_module.h"

namespace {

// Built on first use, so hooks can be installed whatever the order in which static objects are
// initialised.
OQ_TPAHooks& Hooks() {
  static OQ_TPAHooks hooks;
  return hooks;
}

void NotAvailableYet() {
  GBMessageDlg(GetStr(3901), GetStr(1494), GB_mkOk);
}

}  // namespace

void SetOQPAHooks(OQ_TPAHooks hooks) {
  Hooks() = std::move(hooks);
}
const OQ_TPAHooks& GetOQPAHooks() {
  return Hooks();
}

TOQPAModel::TOQPAModel(int p) : proj(p) {
  Caption = GetStr(2946) + " - " + GetGBPrjName(p);
  // Areas are numbered from 1 and positions from 0. A stored 0 is clamped to area 1 and selects
  // position 0.
  AreaIndex = std::clamp<int>(GetOQProgramArea(p), 1, OQ_NumProgramAreas) - 1;
}

bool TOQPAModel::AreaHasInterventions() const {
  for (int s = 1; s <= OQ_NumInterventions; ++s)
    if (GetOQIntervProgArea(proj, s) == AreaIndex + 1) return true;
  return false;
}

void TOQPAModel::StoreArea() {
  const auto area = static_cast<uint8_t>(AreaIndex + 1);
  // Leaving here when nothing differs keeps the projection from being marked changed.
  if (GetOQProgramArea(proj) == area) return;
  SetOQProgramArea(proj, area);
  MarkOQChanged(proj);
}

bool TOQPAModel::Press(TButton button) {
  if (!AreaHasInterventions()) {
    GBMessageDlg(GetStr(3010), GetStr(1360), GB_mkOk);
    return false;
  }
  if (button != bBottleneck) StoreArea();
  auto edit = [this](int module) {
    const OQ_TPAHooks& h = Hooks();
    // Calling an empty std::function throws, so its presence is tested before it is called.
    if (!h.ModuleLanded || !h.ModuleLanded(module)) {
      NotAvailableYet();
      return false;
    }
    GB_TModuleMsg msg;
    msg.ModID = static_cast<uint8_t>(module);
    msg.Code = mcEdit;
    msg.Proj = static_cast<uint8_t>(proj);
    SendModuleMessage(msg);
    return true;
  };
  // A missing form gives the user a message and the caller false, the same outcome as a module
  // that has not landed.
  auto form = [this](const std::function<void(int)>& f) {
    if (!f) {
      NotAvailableYet();
      return false;
    }
    f(proj);
    return true;
  };
  switch (button) {
    case bIntervCosting:
      return edit(GB_ModInterventionCosting);
    case bProgramCosting:
      return edit(GB_ModProgramCosting);
    case bBottleneck:
      return edit(GB_ModBottleneck);
    case bIntervCoverage:
      return form(Hooks().IntervCoverage);
    case bPopInNeed:
      return form(Hooks().PopInNeed);
    case bDelivChan:
      return form(Hooks().DelivChan);
  }
  return false;
}

void TOQPAModel::Close() {
  StoreArea();
}
