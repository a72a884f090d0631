#pragma once
// Pictures of charts and forms: to the clipboard (as PNG and as JPEG) and onto a printed page.

#include <QImage>
#include <QString>

class QPrinter;
class QWidget;

namespace plat::qt {

// Puts the picture on the clipboard as an image and as PNG and JPEG data.
void CopyPictureToClipboard(const QImage& picture);

// Prints the picture as a form is printed: from 12 % of the page width, three letter heights from the
// top, 76 % of the page wide in its proportions, with the text `below` (when given) under it, as wide.
// Answers the number of pages printed (0 when the printer could not be opened).
int PrintFormPicture(const QImage& picture, QPrinter& printer, const QString& below = {});

// What the display page that `owner` belongs to says of its numbers being out of date (printed under a
// picture of it); empty when they are current or `owner` lies on no display page.
QString PictureOutOfDate(const QWidget* owner);

// Shows the print dialog owned by `owner` for the printer; true when the user confirmed it. A display page
// that is not printed (its projection closed) says why instead, and false is answered.
bool ExecPrintDialog(QPrinter& printer, QWidget* owner);
// Where no printer is installed, a print is a PDF file: proposes one in the projections' folder, named
// `name` or else after the display page that `owner` belongs to.
void ProposePdfFile(QPrinter& printer, const QWidget* owner, QString name = {});

}  // namespace plat::qt
