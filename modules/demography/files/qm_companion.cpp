#include "modules/demography/files/qm_companion.h"

#include <cstring>

#include "modules/demography/engine/qm_accessors.h"
#include "platform/core/atomic_file.h"
#include "platform/core/errors.h"
#include "platform/core/paths.h"

namespace {

void PutFloatLE(std::string& out, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 4; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

float GetFloatLE(const char* in) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<unsigned char>(in[i])) << (8 * i);
  float v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

}  // namespace

std::string QMPopFileName(const std::string& dataFileName) {
  return plat::ResolvePath(plat::ChangeFileExt(dataFileName, ".QMP"));
}

std::string QMPopFileBytes(int p) {
  const int n = GetQMFinalIndex(p);
  std::string bytes;
  if (n > 0) bytes.reserve(static_cast<size_t>(QMPopFileSize(n)));
  for (int age = 0; age <= 80; ++age)
    for (int y = 1; y <= n; ++y)
      for (int area = 0; area <= 2; ++area)
        for (int sex = 0; sex <= 2; ++sex)
          PutFloatLE(bytes, static_cast<float>(GetQMBigPop(p, y, area, sex, age)));
  return bytes;
}

void WriteQMPopFile(int p, const std::string& fileName) {
  plat::AtomicWriteFile(fileName, QMPopFileBytes(p));
}

void ReadQMPopFile(int p, const std::string& fileName) {
  const int n = GetQMFinalIndex(p);
  const std::string bytes = plat::ReadWholeFile(fileName);
  if (n < 0 || static_cast<int64_t>(bytes.size()) < QMPopFileSize(n))
    throw plat::EInOutError("Read beyond end of file \"" + fileName + "\"");
  const char* at = bytes.data();
  for (int age = 0; age <= 80; ++age)
    for (int y = 1; y <= n; ++y)
      for (int area = 0; area <= 2; ++area)
        for (int sex = 0; sex <= 2; ++sex) {
          SetQMBigPop(p, y, area, sex, age, GetFloatLE(at));
          at += 4;
        }
}
