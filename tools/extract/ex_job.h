#pragma once
// The extract job: everything the extract window does without its widgets. It lists projections (each read
// only to learn its modules, years and country, and closed again), builds the indicator tree, keeps the
// selection with its options, opens and saves ".EX" files, and processes: each listed projection is opened
// in turn, its results brought up to date through the modules' drivers (and its uncertainty analysis rerun
// on request), every selected indicator fetched and written to the CSV outputs, and the projection closed.
//
// The window (tools/extract/window) is a thin view over one job; the scheduler runs a job without any
// window through RunEXBatch. While the framework's batch flag is set every message goes to the
// scheduler's log and nothing waits for the user.

#include <functional>
#include <string>
#include <vector>

#include "tools/extract/ex_data.h"
#include "tools/extract/ex_output.h"
#include "tools/extract/ex_tree.h"

class TEXJob {
public:
  // Makes the one settings object, named after projection 1 when one is open.
  TEXJob();
  ~TEXJob();
  TEXJob(const TEXJob&) = delete;
  TEXJob& operator=(const TEXJob&) = delete;

  // Lets pending window events run (after opening each projection); progress of a run (position, maximum).
  std::function<void()> ProcessMessages;
  std::function<void(int position, int maximum)> Progress;

  // ---- What the window shows
  std::vector<std::string> FileNames;  // the listed projection files, in list order
  TProjList ProjList;
  TIndList IndList;                    // one object per tree node, by absolute index
  std::vector<TEXTreeNode> TreeNodes;  // the tree in depth-first order
  TIndList SelIndList;                 // the selection with its options
  GB_TModSet AllModIds;
  Ex_ByteSet ActiveMethods;
  int MinYear = 0, MaxYear = 0;
  bool Transpose = false, DataList = false, FormExcel = false;
  bool RunUA = false, RunUAEnabled = false;
  std::string EXFilePath;    // the ".EX" file shown; empty when none
  std::string NumProjsText;  // the count of listed projections (with text 2791 once the list differs)
  std::string CompletionText;
  // After a run, the projections processed that lack the module of a selected indicator, each with those
  // modules ("title: module, module", joined by "; "): the extract holds no row of such an indicator for
  // them. Empty when every projection has every module asked for.
  std::string MissingModulesText;
  // The completion text with the names of the files the run wrote: the label beside "Extract file:" names
  // only the ".EX" list, so the planner is told here where the results went; and, on a line of its own,
  // text 5409 with MissingModulesText, so that an indicator a projection cannot have is not taken for lost.
  std::string CompletionLine() const;

  bool HasProjections() const { return !FileNames.empty(); }

  // ---- Projections
  // Reads projection F into a new slot and lists its TProjObject; the caller closes the slot. False (the
  // message has been shown) when it cannot be read.
  bool AddProjection(const std::string& F);
  // Lists F unless it is listed already (message 2781 with the name).
  bool AddProjectionName(const std::string& F);
  // The Add projections button after the dialog: at most 255 files of one choice.
  void AddProjections(const std::vector<std::string>& files);
  // Removes the listed projections at these rows (0-based) and what only they offered.
  void RemoveProjections(const std::vector<int>& rows);
  void BuildIndicatorTree();

  // ---- Indicators
  // Adds the leaves among these tree nodes (absolute indexes) that are not selected yet.
  void AddIndicators(const std::vector<int>& nodes);
  void RemoveIndicators(const std::vector<int>& rows);
  // Marks the rows the configuration form is to treat and hands the active methods to the settings.
  void PrepareConfiguration(const std::vector<int>& rows);

  // ---- Files
  // Opens an ".EX" file (a scheduled run: the settings object's file name) in place of the current lists.
  bool OpenEXFile(const std::string& F);
  // Adds the projections stored in an ".EX" file; the selection and options stay.
  bool AddEXProjections(const std::string& F);
  // Saves the lists and options as ".EX" file F. False when nothing is listed or the list is too long.
  bool SaveEXFile(const std::string& F);

  // ---- Output boxes (with their rules)
  void SetTranspose(bool on);
  void SetFormExcel(bool on);
  void SetDataList(bool on) { DataList = on; }

  // ---- Processing
  // The whole run, writing CSVFileName (ignored in a scheduled run, which writes the scheduler's data
  // list). False when nothing was written: no output chosen, too many projections, a write error.
  bool Process(const std::string& CSVFileName);
  // The files the last run wrote.
  std::vector<std::string> OutputFiles;
  // Projections that could not be read since the last OpenEXFile (listing or processing); each has been
  // reported. A scheduled run counts them as a failure of the extract step.
  int Failures = 0;

private:
  void ClearAll();
  void ShowProjCount();
  void MarkProjCountChanged();
  void ProcessProjection(const std::string& name, TEXOutput& out);
  void ExtractIndicator(const TProjObject& prj, const TIndObject& ind, int nYears, bool uaRead,
                        TEXOutput& out);
  void RunUncertainty();
  void Step();
  // Adds to MissingModulesText the modules of selected indicators that prj (being processed) lacks.
  void NoteMissingModules(const TProjObject& prj);
  int position_ = 0, maximum_ = 0;
};

// One series with its row label.
struct TEXLabelledRow {
  std::string Label;
  TEXRow Row;
};
// The orphan rows of projection p (AIDS impact's indicator 126), years 1..nYears: for each of the 12 kinds
// its three age groups 0-5, 6-11 and 12-17 (each the sum of its six single ages), then for each kind the
// single ages 0..17.
std::vector<TEXLabelledRow> EXOrphanRows(int p, int nYears);

// The scheduler's entry: names the ".EX" file, opens it and processes it without any dialog. Sets the
// scheduler's ExtractError on any failure (the error has been logged). True when the run wrote its data list.
bool RunEXBatch(const std::string& EXFileName);
