#include "modules/demography/files/qm_companion.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

#include "modules/demography/engine/qm_accessors.h"
#include "modules/demography/engine/qm_slots.h"
#include "modules/demography/files/qm_file_blocks.h"
#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"

namespace {

// The file's floats are little-endian, as this machine's are: each is one plain store or load (a byte
// loop here was not merged into one by the compiler).
static_assert(std::endian::native == std::endian::little);

void PutFloatLE(char* out, float v) {
  std::memcpy(out, &v, sizeof v);
}

// v as a 4-byte float; one beyond the range of float (whose conversion would not even be defined) or not
// a number at all cannot be written.
float FiniteFloat(double v) {
  if (!(std::fabs(v) <= std::numeric_limits<float>::max()))
    throw QM_ENonFiniteValue("A population value does not fit the population file: " + std::to_string(v));
  return static_cast<float>(v);
}

float GetFloatLE(const char* in) {
  float v;
  std::memcpy(&v, in, sizeof v);
  return v;
}

}  // namespace

QM_ECompanionInvalid::QM_ECompanionInvalid(TFault fault, std::string fileName)
    : plat::EInOutError((fault == TFault::Incomplete
                             ? "Incomplete population file \""
                             : "Population file with a value that is not a number \"") +
                        fileName + "\""),
      fault_(fault),
      fileName_(std::move(fileName)) {}

std::string QMPopFileName(const std::string& dataFileName) {
  return plat::ResolvePath(plat::ChangeFileExt(dataFileName, ".QMP"));
}

std::string QMPopFileBytes(int p) {
  const int n = GetQMFinalIndex(p);
  if (n <= 0) return {};
  // Laid out straight into bytes of the file's size: the population is read from the projection once.
  const TQMData& d = QMData(p);
  std::string bytes(static_cast<size_t>(QMPopFileSize(n)), '\0');
  char* at = bytes.data();
  for (int age = 0; age <= 80; ++age)
    for (int y = 1; y <= n; ++y) {
      // The areas of each sex lie side by side: three rows, their indexes checked once.
      const plat::ArrayRow<const double> bySex[3] = {
          d.BigPop.Row(0, 2, age, y, 0), d.BigPop.Row(0, 2, age, y, 1), d.BigPop.Row(0, 2, age, y, 2)};
      for (int area = 0; area <= 2; ++area)
        for (int sex = 0; sex <= 2; ++sex) {
          PutFloatLE(at, FiniteFloat(bySex[sex][area]));
          at += 4;
        }
    }
  return bytes;
}

void WriteQMPopFile(int p, const std::string& fileName) {
  plat::AtomicWriteFile(fileName, QMPopFileBytes(p));
}

void ReadQMPopFile(int p, const std::string& fileName) {
  const int n = GetQMFinalIndex(p);
  const std::string bytes = plat::ReadWholeFile(fileName);
  if (n < 0 || static_cast<int64_t>(bytes.size()) < QMPopFileSize(n))
    throw QM_ECompanionInvalid(QM_ECompanionInvalid::TFault::Incomplete, fileName);
  for (int64_t i = 0; i < QMPopFileSize(n); i += 4)
    if (!std::isfinite(GetFloatLE(bytes.data() + i)))
      throw QM_ECompanionInvalid(QM_ECompanionInvalid::TFault::NotFinite, fileName);
  TQMData& d = QMData(p);
  const char* at = bytes.data();
  for (int age = 0; age <= 80; ++age)
    for (int y = 1; y <= n; ++y) {
      // As they were written: the areas of each sex side by side, three rows whose indexes are checked
      // once instead of at every value.
      const plat::ArrayRow<double> bySex[3] = {d.BigPop.Row(0, 2, age, y, 0), d.BigPop.Row(0, 2, age, y, 1),
                                               d.BigPop.Row(0, 2, age, y, 2)};
      for (int area = 0; area <= 2; ++area)
        for (int sex = 0; sex <= 2; ++sex) {
          bySex[sex][area] = GetFloatLE(at);
          at += 4;
        }
    }
}
