#include "modules/demography/module/qm_module.h"

#include <string>
#include <utility>

#include "framework/dialogs.h"
#include "framework/language.h"
#include "framework/module_handler.h"
#include "framework/router.h"
#include "framework/settings.h"
#include "modules/demography/engine/hiv_states.h"
#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_data.h"
#include "modules/demography/engine/qm_indicators_table.h"
#include "modules/demography/engine/qm_input_limits.h"
#include "modules/demography/engine/qm_labels.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/files/qm_companion.h"
#include "modules/demography/files/qm_file.h"
#include "modules/demography/files/qm_file_blocks.h"
#include "modules/demography/files/qm_file_old.h"
#include "modules/demography/module/qm_calc.h"
#include "modules/demography/module/qm_import.h"
#include "modules/demography/simplified/tarnquil_build.h"
#include "platform/core/codepage.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"
#include "platform/core/text_file.h"

plat::Array<std::string> QMAgeGroupLabels{1, 18};

namespace {

TModuleUI<QM_TModuleUIHooks, QM_IDisplayMenu>& UI() {
  static TModuleUI<QM_TModuleUIHooks, QM_IDisplayMenu> ui;
  return ui;
}

const QM_TModuleUIHooks& Hooks() {
  return UI().Hooks();
}

void ShowOpenWarning(const std::string& text) {
  GBMessageDlg(text, GetStr(1576), GB_mkOk);
}

// Code 3.
void ReadDataFile(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  const std::string name = GBMsgFileName(Msg);
  Msg.Result = 1;
  uint8_t status = 0;
  bool created = false;
  try {
    created = CreateQMData(p);
    if (created) {
      std::unique_ptr<plat::TextReader> f;
      if (OpenQMTextFile(1, f, name)) {
        status = ReadQMDataFile(*f, name, p);
      } else {
        status = QM_ReadRefused;
      }
    }
  } catch (const QM_ECompanionInvalid& e) {
    // The population file beside the data file is cut short or damaged: said as such, not as a data file
    // that could not be read.
    FreeQMData(p);
    ShowOpenWarning(QMCompanionFaultText(e));
    return;
  } catch (...) {
    // The error goes on to the framework, but no half-read object may stay behind in the slot: the
    // framework does not send code 8 for a module that never answered 0, and a stale object would be
    // counted and calculated as an open projection.
    FreeQMData(p);
    throw;
  }
  if (created && status == QM_ReadOK) {
    // A value no editor would have taken is refused here, before anything calculates with it.
    QM_TInputFault fault;
    if (!FindQMInputFault(p, fault)) {
      Msg.Result = 0;
      return;
    }
    FreeQMData(p);
    ShowOpenWarning(GetStr(4891) + " " + name + "\n" + QMInputFaultText(fault));
    return;
  }
  if (created && status == QM_ReadYearsDiffer)
    ShowOpenWarning(QMYearsDifferText(name, p));
  else if (created && status == QM_ReadCutShort)
    ShowOpenWarning(GetStr(5028) + " " + name);
  else
    ShowOpenWarning(GetStr(1363) + " " + name);
  FreeQMData(p);
}

// Code 7.
void WriteDataFile(GB_TModuleMsg& Msg) {
  Msg.Result = QMSaveDataFile(Msg.Proj, GBMsgFileName(Msg)) ? 0 : 1;
}

// Code 9. A projection set up from the country tables is built from them at once; when that fails (after
// its message) the slot stays empty, as for any data that could not be made.
void NewData(GB_TModuleMsg& Msg) {
  const int p = Msg.Proj;
  Msg.Result = 1;
  // The years every way of making a projection allows (the projection manager, the data files): a
  // projection of years 0..60 or -50..10, set by a tool or a workbook, is not made either.
  if (!GBProjectionYearsInRange(GetGBFirstYear(), GetGBFinalYear())) {
    ShowOpenWarning(GetStr(4894) + " " + std::to_string(GB_MinProjectionYear) + " - " +
                    std::to_string(GB_MaxProjectionYear));
    return;
  }
  if (!CreateQMData(p)) return;
  bool built = true;
  try {
    SetQMYears(p, GetGBFirstYear(), GetGBFinalYear(), GBMsgFileName(Msg));
    SetQMTarnquilData(p, GetGBTarnquilData());
    if (GetQMTarnquilData(p).TarnquilOn) built = LoadTarnquilQMData(p);
  } catch (...) {
    FreeQMData(p);
    throw;
  }
  if (!built) {
    FreeQMData(p);
    return;
  }
  Msg.Result = 0;
}

}  // namespace

void SetQMModuleUIHooks(QM_TModuleUIHooks hooks) {
  UI().SetHooks(std::move(hooks));
}

const QM_TModuleUIHooks& GetQMModuleUIHooks() {
  return Hooks();
}

bool QMDisplayMenuExists() {
  return UI().DisplayMenuExists();
}

bool QMSaveDataFile(int p, const std::string& name) {
  std::unique_ptr<plat::TextWriter> f;
  if (!OpenQMTextFile(2, f, name)) return false;
  // A write that fails leaves the files saved before as they were (qm_file.h); the user learns which file
  // was not saved, and the data stay marked as changed.
  std::string failed;
  try {
    if (!WriteQMDataFile(*f, name, p)) return false;
  } catch (const std::exception& e) {
    failed = GBWriteErrorText(e, name);
  }
  if (!failed.empty()) {
    GBMessageDlg(failed, GetStr(475), GB_mkOk);
    return false;
  }
  SetQMFileName(p, name);
  SetQMDataChanged(p, false);
  return true;
}

std::string QMCompanionFaultText(const QM_ECompanionInvalid& e) {
  return GetStr(e.Fault() == QM_ECompanionInvalid::TFault::Incomplete ? 1382 : 1383) + " " + e.FileName();
}

std::string QMYearsDifferText(const std::string& fileName, int p) {
  return plat::ExtractFileName(fileName) + " " + GetStr(493) + " (" + std::to_string(GetQMFirstYear(p)) +
         " & " + std::to_string(GetQMFinalYear(p)) + ") " + GetStr(494) + " (" +
         std::to_string(GetGBFirstYear()) + " & " + std::to_string(GetGBFinalYear()) + "). ";
}

bool GetQMSharedYears(int p, int& FirstYear, int& FinalYear) {
  if (p < 1 || p > GB_MaxProjections || !QMDataExists(p)) return false;
  FirstYear = GetQMFirstYear(p);
  FinalYear = GetQMFinalYear(p);
  return true;
}

void InitQMAgeGroupLabels() {
  QMAgeGroupLabels[1] = " 0-4";
  QMAgeGroupLabels[2] = " 5-9";
  for (int g = 3; g <= 16; ++g) {
    const int low = 5 * (g - 1);
    QMAgeGroupLabels[g] = " " + std::to_string(low) + "-" + std::to_string(low + 4) + " ";
  }
  QMAgeGroupLabels[17] = " 80+ ";
  QMAgeGroupLabels[18] = plat::CutToChars(GetStr(309), 12);
}

void InitQMModule() {
  QMFolder = QMPatternFolder();
  QMChartOptions.ChartType = 1;
  QMChartOptions.Region = 0;
  QMChartOptions.Interval = 0;
  QMChartOptions.FinalYear = -1;
  QMChartOptions.Sex = 0;
  QMChartOptions.ScaleValues = false;
  InitQMAgeGroupLabels();
  BuildQMIndicatorTable();
  InstallQMHIVPart();
  // Data files of the older untagged layout are read too (opening and importing them).
  SetQMUntaggedFileReader(ReadQMUntaggedFile);
}

void DoneQMModule() {}

void QMModuleHandler(GB_TModuleMsg& Msg) {
  Msg.Result = 0;
  const int p = Msg.Proj;
  switch (Msg.Code) {
    case mcInit:
      InitQMSlots();
      InitQMModule();
      break;
    case mcFinalize:
      UI().FreeDisplayMenu();
      DoneQMModule();
      FreeAllQMData();
      break;
    case mcReadFile:
      QMForgetFailedHandOver();
      ReadDataFile(Msg);
      break;
    case mcEdit:
      if (Hooks().ShowEditMenu) Hooks().ShowEditMenu(p);
      break;
    case mcWriteFile:
      WriteDataFile(Msg);
      break;
    case mcCloseData:
      QMForgetFailedHandOver();
      CloseQMProjection(p);
      break;
    case mcNewData:
      QMForgetFailedHandOver();
      NewData(Msg);
      break;
    case mcFinalYearChanged:
      ChangeQMFinalYear(p, GetGBFinalYear());
      SetQMProjectionValid(p, false);
      SetQMResultsAsRead(p, false);
      break;
    case mcCreateDisplayMenu:
      UI().CreateDisplayMenu(Msg);
      break;
    case mcLanguageChanged:
      BuildQMIndicatorTable();
      UI().SetMenuNames();
      break;
    case mcQueryChanged:
      GBAnswerChanged(Msg, GetQMDataChanged(p));
      break;
    case mcModuleChanged:
      // The projection as a whole, or family planning, whose fertility inputs the demography uses.
      if (GBModuleChangeConcerns(Msg, {GB_ModFamilyPlanning})) {
        SetQMProjectionValid(p, false);
        SetQMResultsAsRead(p, false);
      }
      break;
    case mcTarnquilDefaults:
      // The inputs keep their values when a table fails (after its message).
      if (!LoadTarnquilQMData(p)) Msg.Result = 1;
      break;
    case mcQMImport:
      if (GetQMSingleYearProjection(p))
        ImportQMProjection(p);
      else
        ShowOpenWarning(GetStr(501));
      break;
    default:
      // Among others code 15: the demography depends on no other module.
      break;
  }
}
