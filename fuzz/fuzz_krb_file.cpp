// Fuzz target of the epidemic-package transfer-file readers of the HIV editor: the incidence file
// ("EPP 4.0", ReadQMIncidenceTransferFile) and the prevalence files ("EPP 1.0", "EPP 2.0",
// ReadQMPrevalenceTransferFile), writing into a target that keeps what it is given. A file they cannot take
// is refused with a message and leaves the target as it was; nothing may escape but a plat::EError.

#include "fuzz/fuzz_support.h"
#include "modules/demography/sheets/qm_epp_import.h"
#include "platform/core/errors.h"

namespace {

// Years 1970-2030 as the editor's columns; every value lands in a plain array.
class Target : public QM_IEPPTarget {
public:
  int FirstYear() const override { return 1970; }
  int YearCount() const override { return 61; }
  void SetHIVPrevToEditor(int T, float V) override { Put(T, V); }
  void SetIncidenceToEditor(int T, double V) override { Put(T, V); }
  void SetHIVSexRatioToEditor(int T, float V) override { Put(T, V); }
  void SetPropSurvFYARTToEditor(int T, float V) override { Put(T, V); }
  void SetHAARTToEditor(int T, int, float V) override { Put(T, V); }
  void SetHAART2ndlineToEditor(int T, int, float V) override { Put(T, V); }
  QM_TEPPData& EPP() override { return epp_; }

private:
  void Put(int T, double V) { cells_.at(static_cast<size_t>(T - 1)) += V; }
  std::vector<double> cells_ = std::vector<double>(61);
  QM_TEPPData epp_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = fuzz::Environment::Get().WriteDocument("fuzz.KRB", data, size);
  for (bool incidence : {true, false}) {
    Target t;
    try {
      if (incidence)
        ReadQMIncidenceTransferFile(path, t);
      else
        ReadQMPrevalenceTransferFile(path, t);
    } catch (const plat::EError&) {
    }
  }
  return 0;
}
