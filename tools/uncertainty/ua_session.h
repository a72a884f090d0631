#pragma once
// TUASession: the uncertainty analysis of projection 1 without any window. It opens the analysis (slot 1,
// defaults from the projection, the shipped patterns, an in-memory copy of every input a run changes, the
// base projection), runs the Monte Carlo iterations, can be cancelled between iterations, puts the
// projection's own inputs back from its copy after every run, and closes. The analysis window wraps it;
// the extract tool and the scheduler drive it directly. The user's files are never written by opening it.

#include <functional>
#include <memory>
#include <string>

#include "tools/uncertainty/ua_inputs.h"
#include "tools/uncertainty/ua_random.h"

// The inputs of projection 1 that a run changes, as they were when the analysis opened.
struct TUAInputCopy;

class TUASession {
public:
  TUASession();
  ~TUASession();
  TUASession(const TUASession&) = delete;
  TUASession& operator=(const TUASession&) = delete;

  // Called once per iteration before its draws: the window lets pending events run (Cancel is seen there).
  std::function<void()> ProcessMessages;
  // Called after iteration k was stored.
  std::function<void(int k)> IterationDone;
  // The end-of-run sound (outside a batch only).
  std::function<void()> Beep;

  // Opens the analysis of projection 1 and reads its ".UA" file when there is one. False (the message has
  // been shown) when the pattern files cannot be read; BaseProjValid tells whether the base projection
  // could be calculated.
  bool Open();
  bool CalcBaseProjection();
  // Validates the iteration count (1..1000), runs, rescales, sets the flags and the run-time text.
  // True when the run completed.
  bool Process(int iterations);
  // The run itself (without validation); leaves Cancelled() set when anything failed.
  void CalcProjections();
  void Cancel() {
    processCancelled = true;
    InProcess = false;
  }
  // Puts projection 1's inputs back as they were when the analysis opened.
  void RestoreInputs();
  // Writes the ".UA" file (and its ".UAC") of slot 1: what OK does.
  void WriteUA();
  // Frees slot 1.
  void Close();

  bool Cancelled() const { return processCancelled; }
  // The base projection has people living with HIV in some year: without them there is nothing to analyse
  // (every range is scaled to the projection's own results and would be 0).
  bool HasEpidemic() const;
  bool InProcess = false;
  bool BaseProjValid = false;
  TUAPatterns Patterns;
  TUACurves Curves;
  TUARandom Random;
  int InfToTxPatternMale = 0, InfToTxPatternFemale = 0, TxToDeathPattern = 0;

  // A normal draw clamped to [min, max].
  long double GetNormalDistr(long double mean, long double sd, long double min, long double max);
  // "Process Time: " + [hours " hours "] + minutes " minutes " + seconds " seconds": the words the ".UA"
  // file keeps, whatever the language.
  static std::string FormatRunTime(int64_t seconds);
  // The same in the language's words (text 5366: the form without hours, then the form with them).
  static std::string RunTimeText(int64_t seconds);
  // A run time kept in FormatRunTime's words, in the language's words; a text that reads otherwise is shown
  // as it stands.
  static std::string ShownRunTime(const std::string& kept);

private:
  void DrawInputs();
  // False (the message has been shown) when the run's iterations could not be scaled to the base
  // projection: it has no HIV, or the curves hold nothing of the series its epidemic is given as.
  bool CanRescale() const;
  bool processCancelled = false;
  std::unique_ptr<TUAInputCopy> copy_;
};

// The pattern files in the program folder.
std::string UAProgressionPatternsFile();
std::string UAAgePatternsFile();
