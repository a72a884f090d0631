#include "modules/demography/module/qm_import.h"

#include <memory>
#include <string>
#include <utility>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/fertility_fit.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/files/qm_companion.h"
#include "modules/demography/files/qm_file.h"
#include "modules/demography/module/qm_module.h"
#include "platform/core/errors.h"
#include "platform/core/text_file.h"

void ImportQMProjection(int p) {
  const std::string own = GetQMFileName(p);

  // The user is told when the save fails, and the import goes on.
  if (GBMessageDlg(GetStr(496), GetStr(1508), GB_mkYesNo) == GB_mrYes) QMSaveDataFile(p, own);

  const std::string filter = GetStr(1456) + " (*.QM)|*.QM|" + GetStr(1457) + " (*.PRJ)|*.PRJ|";
  std::string chosen;
  if (!GBOpenFileDlg(filter, "QM", GetGBPrjDir(), ofFileMustExist, chosen)) return;

  // The file is read into a fresh object; the projection's own object, with any edits not saved, waits
  // aside and comes back unless the read succeeds.
  std::unique_ptr<TQMData> kept = ExchangeQMData(p, nullptr);
  uint8_t status = QM_ReadRefused;
  std::string message;
  try {
    if (CreateQMData(p)) {
      std::unique_ptr<plat::TextReader> f;
      if (OpenQMTextFile(1, f, chosen)) status = ReadQMDataFile(*f, chosen, p);
    }
    if (status == QM_ReadYearsDiffer) message = QMYearsDifferText(chosen, p) + GetStr(495);
    if (status == QM_ReadCutShort) message = GetStr(5028) + " " + chosen;
  } catch (const QM_ECompanionInvalid& e) {
    status = QM_ReadRefused;
    message = QMCompanionFaultText(e);
  } catch (const plat::EError&) {
    // A file that cannot be read to its end is not imported.
    status = QM_ReadRefused;
  } catch (...) {
    ExchangeQMData(p, std::move(kept));
    throw;
  }

  if (status != QM_ReadOK) {
    ExchangeQMData(p, std::move(kept));
    if (message.empty()) message = GetStr(1363) + " " + chosen;
    GBMessageDlg(message, GetStr(1576), GB_mkOk);
    return;
  }

  kept.reset();
  SetQMFileName(p, own);
  SetQMDataChanged(p, true);
  NotifyModuleChanged(p, GB_ModDemography);
  if (!GetQMSingleYearProjection(p)) ConvertQMFiveYearToSingleYear(p);
}
