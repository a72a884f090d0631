#pragma once
// The log of failed calculations. A calculation that fails shows its user one short message; what went
// wrong underneath (the error's own text, the projection and the year the calculation stood at) is added to
// "CalcErrors.log" in the settings folder, so that the fault can be traced afterwards.
//
// One line per failure, fields separated by a tab: date and time ("2024-05-01 14:03:22"), module, data file
// of the projection, calendar year (empty when the failure lies outside the years), cause.

#include <exception>
#include <string>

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
// were: showing the message cannot fail a calculation.
void ReportGBCalcFailure(int Module, int p, const std::exception_ptr& Cause, const std::string& Text,
                         const std::string& Caption, int Year = 0);
// The log line of ReportGBCalcFailure alone, for a failure that is not shown.
void LogGBCalcFailure(int Module, int p, const std::exception_ptr& Cause, const std::string& Text,
                      int Year = 0);
// The message ReportGBCalcFailure shows.
std::string GBCalcFailureText(int Module, const std::string& Text);
