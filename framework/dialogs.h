#pragma once
// The program-wide message dialog, the open and save dialogs and the projection chooser. They build what
// is to be shown and hand it to the installed presenters (framework/presenters.h); while the scheduler
// runs a batch, GBMessageDlg writes the message to the scheduler's log instead (framework/batch_log.h).

#include <string>
#include <vector>

#include "framework/presenters.h"

// Message kinds.
constexpr int GB_mkOk = 0;  // one button (text 1426); the icon of information (caption text 1494), of an
                            // error (caption text 1360) or else the warning icon
constexpr int GB_mkYesNoCancel = 3;  // texts 1428, 1429, 1427, question icon, third button default
constexpr int GB_mkYesNo = 4;        // texts 1428, 1429, question icon, first button default

// Mapped results of kinds 3 and 4.
constexpr int GB_mrYes = 6;
constexpr int GB_mrNo = 7;
constexpr int GB_mrCancel = 2;

// The request GBMessageDlg shows for a kind (exposed for the presenters' tests).
GB_TTaskDialogRequest GBMessageRequest(const std::string& Text, const std::string& Caption, int Kind);
// Maps a raw dialog result: kind 0 always 1; otherwise 100 -> 6, 101 -> 7, 102 -> 2, any other unchanged.
int GBMapDialogResult(int Kind, int rawResult);

// Shows the message and answers the mapped result; while a batch runs (GetGBHalvSchedActive) writes it to
// the scheduler's log and answers 0. Without an installed presenter the message goes to the standard
// error stream and the answer is 1 for kind 0, cancel (2) otherwise.
int GBMessageDlg(const std::string& Text, const std::string& Caption, int Kind);
// The same dialog with a verification check box; Verified receives its state whatever button was used.
// Always asks the user, batch or not.
int GBMessageDlgVerify(const std::string& Text, const std::string& VerifyText, const std::string& Caption,
                       int Kind, bool& Verified);
// Asks what to do with a projection file that is already open (text 1504; buttons 1443, 1444, 1427).
// Answers the raw result: 100 read it again into a new slot, 101 read it again and save it under a new
// name, 102 do nothing, or the dialog's own result when closed otherwise.
int AskReopenProjection();

// Open dialog. The multiple-selection form adds every chosen file to Dest; the other sets Dest to the
// chosen file. False when the user cancels (Dest unchanged).
bool GBOpenFileDlg(const std::string& Filter, const std::string& DefaultExt, const std::string& InitialDir,
                   GB_TOpenOptions Options, std::vector<std::string>& Dest);
bool GBOpenFileDlg(const std::string& Filter, const std::string& DefaultExt, const std::string& InitialDir,
                   GB_TOpenOptions Options, std::string& Dest);
// Save dialog: FileName is the proposed name on entry and the chosen one on return; false when cancelled
// (FileName unchanged) or when the name chosen holds a line end or another control character (text 5382).
bool GBSaveFileDlg(const std::string& Filter, const std::string& DefaultExt, const std::string& InitialDir,
                   GB_TOpenOptions Options, std::string& FileName);

// With one projection open: Proj := 1 without asking. With several: the chooser lists projections
// 1..GB_FinalProj (base name and title) and, when AllowAll, one more row (text 1452) numbered
// GB_FinalProj + 1. True and Proj on OK; false on cancel and when no projection is open. The chooser is
// captioned Caption, or text 1451 when it is empty.
bool SelectProjection(bool AllowAll, int& Proj, const std::string& Caption = {});

// "Projection files (*.PJN)|*.PJN|All files (*.*)|*.*" -> "Projection files (*.PJN *.pjn);;All files (*)":
// the filter of the open and save dialogs in the form the desktop's file dialog takes, each pattern also in
// lower case since Linux file names are case-sensitive.
std::string ConvertDialogFilter(const std::string& Filter);
