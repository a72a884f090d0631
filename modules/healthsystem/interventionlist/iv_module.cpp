#include "modules/healthsystem/interventionlist/iv_module.h"

#include <string>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "modules/healthsystem/interventionlist/iv_data.h"
#include "modules/healthsystem/interventionlist/iv_file.h"
#include "platform/core/errors.h"

namespace {

// Codes 3 and 9. No half-made list stays in the slot: the framework sends no close for a module that did
// not answer 0. A shipped table that cannot be read or breaks its bounds is refused with its own message,
// which names the table, so the planner learns which file is at fault rather than that the projection
// could not be opened.
void CreateList(GB_TModuleMsg& Msg, bool readFile) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  Msg.Result = 1;
  try {
    if (!CreateIVData(p, name)) return;
    if (readFile && ReadIVDataFile(p, name)) {
      FreeIVData(p);
      return;
    }
  } catch (const plat::EError& e) {
    FreeIVData(p);
    GBMessageDlg(e.Message(), GetStr(1360), GB_mkOk);
    return;
  } catch (...) {
    FreeIVData(p);
    throw;
  }
  Msg.Result = 0;
}

}  // namespace

void IVModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  switch (Msg.Code) {
    case mcInit:
      ClearIVDataTable();
      break;
    case mcFinalize:
      FreeAllIVData();
      break;
    case mcReadFile:
      CreateList(Msg, true);
      break;
    case mcWriteFile: {
      // A failed write is answered 1 after its message; the file saved before and the changed flag stay.
      const std::string name = GBMsgFileName(Msg);
      Msg.Result = 1;
      if (!GBWriteModuleFile(name, [&] { WriteIVDataFile(Msg.Proj, name); })) break;
      SetIVFileName(Msg.Proj, name);
      SetIVDataChanged(Msg.Proj, false);
      Msg.Result = 0;
      break;
    }
    case mcCloseData:
      CloseIVData(Msg.Proj);
      break;
    case mcNewData:
      CreateList(Msg, false);
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, GetIVDataChanged(Msg.Proj));
      break;
    default:
      break;
  }
}
