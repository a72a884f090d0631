#pragma once
// Plain-text printout of the lines of a memo control: each line at the left edge, one font height apart,
// as many lines a page as its height holds.

#include <QFont>
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QPrinter;

namespace plat::qt {

// Prints the memo's lines in its font on the default printer under the job title Title. Nothing happens
// when the memo is empty.
void PrintMemoLines(const QPlainTextEdit& Memo, const QString& Title);
// The same onto a given printer (tests print to a PDF file). Answers the number of pages printed.
int PrintMemoLines(const QStringList& lines, const QFont& font, const QString& Title, QPrinter& printer);

}  // namespace plat::qt
