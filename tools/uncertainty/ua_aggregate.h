#pragma once
// The aggregate uncertainty: adds the Monte Carlo results of several projections' ".UA" files iteration by
// iteration, so that a group of countries gets ranges of its own. Counts are summed; the five rates (adult
// prevalence 15-49, male and female 15-24, children 0-14, incidence among the uninfected 15-49) are means
// weighted by the population each refers to. The aggregate is slot 1 of the uncertainty data, sorted and
// rescaled like a run, with the first file's projection open as projection 1.
//
// Two ways in: a list of ".UA" files (kept in ".AUA" list files), or a regions file whose rows name a
// region and a country's projection, every region aggregated apart and its bounds written into one CSV
// export. TUAAggregateJob is the work without any window; the aggregate uncertainty window wraps it and the
// scheduler's batch calls RunUAAggregateBatch.
//
// ".AUA" file (CR LF): "<Aggregate Uncertainty>", "<General>", "Aggregate Uncertainty data file",
// "Version =  1.00", "</General>", "<UA File List>", "Number of UA files", n, then when n > 0
// "Chosen UA files" and the n file names, then "</UA File List>", "</Aggregate Uncertainty>".

#include <functional>
#include <string>
#include <vector>

#include "platform/core/array.h"

// Files one aggregation (and one ".AUA" file) takes at most.
constexpr int UAAggregateMaxFiles = 255;
// The regional export's fixed name: RegionalUncertainty.CSV beside the regions file in a scheduler
// batch, RegionalUncertainty_<date and time>.CSV otherwise.
constexpr const char* UARegionalExportName = "RegionalUncertainty";

// The ".AUA" list file. The writer raises on an input/output error; a list longer than
// UAAggregateMaxFiles is not written (plat::ERangeError).
void WriteAUAFile(const std::string& fileName, const std::vector<std::string>& files);
// True when the file could not be read (the message has been shown; files is then empty), false when its
// names are in files. A file that lists more than UAAggregateMaxFiles names is refused.
bool ReadAUAFile(const std::string& fileName, std::vector<std::string>& files);
// Appends file to the list unless it is listed already (exact name) or the list is full; the message then
// says why. True when it was appended.
bool AddUAFileToList(std::vector<std::string>& list, const std::string& file);

// The usable rows of a regions file (line 1 a header; then field 1 the region and field 4 the country's
// projection file): those whose projection, ".UA" and ".QM" files all exist.
struct TUARegionRow {
  std::string Region;
  std::string UAFile;
};
struct TUARegions {
  std::vector<TUARegionRow> Rows;  // in file order
  std::vector<std::string> Names;  // the distinct regions, in the order of their first rows
  // The ".UA" files of every row of the region, wherever its rows stand in the file.
  std::vector<std::string> FilesOf(const std::string& region) const;
};
// The message of a regions-file line whose file is missing: the kind of file (text 3078 projection, 3079
// uncertainty, 3100 demography, 3101 AIDS impact), its name, and that the line is skipped.
std::string UAMissingFileMessage(int fileText, const std::string& fileName);
// True when the file could not be read (the message has been shown). A line with a missing file is
// reported (which file) and skipped; empty lines are passed over.
bool ReadAggregateRegionsFile(const std::string& fileName, TUARegions& regions);

// The current date and time for file names, numbers without padding: 2026-3-7_T9-5-41; during a scheduler
// batch the log's date and time in the language's forms ("March 7 2026  09:05 AM" in English).
std::string GetCurrentDateTime();
// The folder of path + prefix + GetCurrentDateTime() + extension.
std::string GetDateStampedExportFName(const std::string& path, const std::string& prefix,
                                      const std::string& extension);
// The regional export's name: in a scheduler batch beside the scheduler's regions file (overwritten by
// each batch), otherwise a date-stamped name beside regionsFile.
std::string UARegionalExportFName(const std::string& regionsFile);
// Creates the regional export with its two header lines (date and program version with the regions file,
// then the column titles).
void WriteRegionsExportHeader(const std::string& exportName, const std::string& regionsFile);

class TUAAggregateJob {
public:
  // Fills the indicator table (in the loaded language) and empties both uncertainty slots.
  TUAAggregateJob();
  // Close().
  ~TUAAggregateJob();
  TUAAggregateJob(const TUAAggregateJob&) = delete;
  TUAAggregateJob& operator=(const TUAAggregateJob&) = delete;

  // Called between the steps: the window lets pending events run there, so Cancel is seen.
  std::function<void()> ProcessMessages;
  // One step of progress (ProgressSteps counts them).
  std::function<void()> Step;
  // The file (file-list mode) or region (regions mode) being aggregated.
  std::function<void(const std::string&)> Processing;

  // Aggregates the files into slot 1 and sorts it. Files that cannot be used are left out after their
  // message: a projection that cannot be opened or calculated, a ".UA" of version 1.30 or older, one that
  // cannot be read, one whose iteration count differs from the first added file's. More than
  // UAAggregateMaxFiles files are refused whole. True when at least one file was added and the job was
  // not cancelled; the first file's projection is then open as projection 1.
  bool AggregateFileList(const std::vector<std::string>& files);
  // Every region of the regions file in turn: its files aggregated, its bounds appended to exportName
  // (which must hold its header). A region of which no file could be added is left out after a message.
  // True when not cancelled and at least one region was written.
  bool AggregateRegions(const TUARegions& regions, const std::string& exportName);
  // The steps AggregateRegions (or AggregateFileList for one region of files) reports.
  static int ProgressSteps(int files, int regions);

  void Cancel() { cancelled_ = true; }
  void ClearCancel() { cancelled_ = false; }
  bool Cancelled() const { return cancelled_; }
  // Files added to the aggregate by the last AggregateFileList.
  int FilesAdded() const { return added_; }

  // Frees both uncertainty slots and closes the projections the job opened.
  void Close();

  // The steps of an aggregation, open for tests: adds uncertainty slot 2 (with projection 2, whose base
  // results become its iteration 0) to slot 1, counts summed and rates times the populations they are
  // rates of; then turns the sums of the rates into means weighted by those populations.
  void AddProjectionToAggregate();
  void FinishAggregateRates();

private:
  void Pump();
  void DoStep();
  bool OpenProjectionOf(const std::string& uaFile);

  bool cancelled_ = false;
  int added_ = 0;
  // The populations the rates are weighted by, summed over the files added, by year index 1..101 of slot
  // 1: one sum (every iteration adds the same demography). Kinds: 1 both sexes 15-49, 2 males 15-24,
  // 3 females 15-24, 4 both sexes 0-14, 5 both sexes 15-49 not infected.
  plat::ArrayN<double, 2> weight_;
};

// Writes the regional export of the regions: named by UARegionalExportFName(regionsFile) and stored with
// SetGBRegionsExportFName, its header, then every region's bounds. True when not cancelled and at least one
// region was written. Input/output errors reach the caller.
bool ExportRegionalUncertainty(TUAAggregateJob& job, const TUARegions& regions,
                               const std::string& regionsFile);

// What the window's buttons and status show. All buttons are visible in file-list mode; regions mode
// hides Save, Display, Export, Add and Remove.
struct TUAAgButtonStates {
  bool Close = false, Open = false, Save = false, Process = false, Display = false, Export = false,
       Add = false, Remove = false, Cancel = false;
  bool FileListButtonsVisible = true;
  int FileSavedText = 0;  // the status label's text number; 0 = empty
};
TUAAgButtonStates UAAgButtonStates(bool regionsMode, int listed, bool running, bool processed,
                                   bool cancelled);

// The scheduler's step: reads the revised regions file (GetHZModRegionsInputFName), writes the regional
// export beside the scheduler's regions file (GetHZRegionsInputFName), stores its name with
// SetGBRegionsExportFName and aggregates every region. The caller sets the job's hooks (and may Cancel it
// from ProcessMessages). No projection and no uncertainty slot stays in use afterwards. True when the
// export was written; otherwise the cause has gone to the message dialog (the log during a batch) and the
// scheduler's aggregate error flag (SetHZAUAError) is set.
bool RunUAAggregateBatch(TUAAggregateJob& job);
