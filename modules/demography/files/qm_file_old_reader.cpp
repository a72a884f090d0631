/*
 * Reads numbers and text lines from the stream; the four numeric reads go through NeedValue first,
 * the line reads do not.
 */
#include "modules/demography/files/qm_file_old_reader.h"

#include "framework/text_routines.h"
#include "modules/demography/files/qm_file_blocks.h"

std::string TQMOldFile::Line() {
  return QMReadLine(f_);
}

bool TQMOldFile::NoteLines(int64_t count, std::vector<std::string>& lines) {
  return ReadNoteLines(f_, count, lines);
}

// Once mainBody is cleared, the && stops before SeekEof, so this check leaves the stream position
// alone.
void TQMOldFile::NeedValue() {
  // SeekEof passes the blanks and line ends the token read would pass anyway.
  if (mainBody && f_.SeekEof()) Refuse();
}

float TQMOldFile::Value() {
  NeedValue();
  return f_.ReadSingle();
}

double TQMOldFile::FullValue() {
  NeedValue();
  return f_.ReadDouble();
}

int32_t TQMOldFile::Int() {
  NeedValue();
  return QMReadInt32(f_);
}

// A token of 257 comes back as 1.
uint8_t TQMOldFile::Byte() {
  NeedValue();
  return QMReadByte(f_);
}
