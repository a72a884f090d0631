#pragma once
// The population companion file (".QMP"): the projected population by single age (BigPop) of a projection,
// beside its data file with the same folder and base name. A plain run of 4-byte IEEE floats in
// little-endian byte order, no header: with n = FinalIndex, 81 x n x 9 values, age 0..80 outermost, then
// year index 1..n, area 0..2, sex 0..2 innermost. The value of (age a, year y, area r, sex s) lies at byte
// 4 x (((a x n + (y - 1)) x 3 + r) x 3 + s).

#include <cstdint>
#include <string>

#include "platform/core/errors.h"

// A companion that cannot be taken: shorter than its data file's years need, or holding a value that is
// not a finite number (which no save writes). FileName() is the companion's name.
class QM_ECompanionInvalid : public plat::EInOutError {
public:
  enum class TFault { Incomplete, NotFinite };
  QM_ECompanionInvalid(TFault fault, std::string fileName);
  TFault Fault() const { return fault_; }
  const std::string& FileName() const { return fileName_; }

private:
  TFault fault_;
  std::string fileName_;
};

// Bytes of the companion of a projection of n year indexes: 2916 x n.
constexpr int64_t QMPopFileSize(int n) {
  return int64_t{81} * n * 9 * 4;
}

// The companion's name: the data file's name with the extension ".QMP"; an existing companion whose name
// differs only in letter case is found and kept.
std::string QMPopFileName(const std::string& dataFileName);

// The companion's bytes for projection p, each BigPop value rounded to the nearest 4-byte float. A value
// that is not finite as a float (QM_ENonFiniteValue) ends it: such a companion could not be read back.
std::string QMPopFileBytes(int p);

// Writes the companion of projection p to fileName (the companion's own name), replacing the previous file
// only once the whole file is written.
void WriteQMPopFile(int p, const std::string& fileName);
// Reads the companion fileName into BigPop of projection p with n = its FinalIndex. A file that cannot be
// opened raises plat::EInOutError, one shorter than 2916 x n bytes or holding a value that is not a finite
// number QM_ECompanionInvalid, the text reader refusing such values too (BigPop unchanged); what follows
// the values a longer file needs is not looked at.
void ReadQMPopFile(int p, const std::string& fileName);
