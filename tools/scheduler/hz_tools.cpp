#include "tools/scheduler/hz_tools.h"

#include "platform/core/errors.h"

namespace {

// Until the extract job and the aggregate uncertainty job are part of the program, each step fails with a
// line in the log (the batch logs it as a failure, never as done).
class THZMissingTools : public THZBatchTools {
public:
  bool RunExtract(const std::string&) override {
    throw plat::EError("The extract tool is not part of this program yet.");
  }
  bool RunAggregateUncertainty() override {
    throw plat::EError("The aggregate uncertainty is not part of this program yet.");
  }
};

}  // namespace

std::unique_ptr<THZBatchTools> MakeHZBatchTools() {
  return std::make_unique<THZMissingTools>();
}
