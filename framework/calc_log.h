#pragma once
// The log of failed calculations. A calculation that fails shows its user one short message; what went
// wrong underneath (the error's own text, the projection and the year the calculation stood at) is added to
// "CalcErrors.log" in the settings folder, so that the fault can be traced afterwards.
//
// One line per failure, fields separated by a tab: date and time ("2024-05-01 14:03:22"), module, data file
// of the projection, calendar year (empty when the failure lies outside the years), cause.

#include <exception>
#include <string>
#include <vector>

// Settings folder + "CalcErrors.log"; empty when there is no settings folder.
std::string GetGBCalcLogFName();

// The cause an exception carries: its text, followed by the detail of a calculation error; "unknown error"
// for an exception of no known kind.
std::string GBExceptionCause(const std::exception_ptr& e);

// Appends one line. A log that cannot be written is passed over: it never ends or fails anything.
void WriteGBCalcLog(const std::string& Module, const std::string& FileName, int Year,
                    const std::string& Cause);

// What every calculation driver does when a calculation of module `Module` fails for projection p (0: not
// one projection): the cause (the exception's, or Text when there is none) goes to the log with the
// module's data file of p and the calendar year (0: none), and the user sees Text, then where to enter the
// module's inputs and where the cause was written, under Caption. The floating-point flags are kept as they
// were: showing the message cannot fail a calculation. A failure of the module and projection told already
// in the outermost calculation that is open (GBCalcFailureToldInRun) is noted as failed again, but neither
// logged nor shown a second time.
void ReportGBCalcFailure(int Module, int p, const std::exception_ptr& Cause, const std::string& Text,
                         const std::string& Caption, int Year = 0);
// The log line of ReportGBCalcFailure alone, for a failure that is not shown.
void LogGBCalcFailure(int Module, int p, const std::exception_ptr& Cause, const std::string& Text,
                      int Year = 0);
// As ReportGBCalcFailure, for one failure of several projections at once (a step that calculates them
// together): each of them is noted as failed, the log names the first, and the message names them all.
void ReportGBCalcFailure(int Module, const std::vector<int>& Projections, const std::exception_ptr& Cause,
                         const std::string& Text, const std::string& Caption);
// The message ReportGBCalcFailure shows, for a Text that names its projection already (GBFailureOf).
std::string GBCalcFailureText(int Module, const std::string& Text);
// What a failure of the projections given says to the user: with more than one projection open, the
// projections that failed, named by their titles as the pages and the window's caption name them, then
// Text ("Kenya: The demographic projection could not be calculated."); with one projection open, or for
// a failure of every projection (none given, or 0), Text as it is. Projections the program opened for
// itself are not counted.
std::string GBFailureOf(const std::vector<int>& Projections, const std::string& Text);
