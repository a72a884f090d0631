/*
 * Connects the scheduler's batch to the extract and aggregate uncertainty jobs, and passes the
 * control's events and Cancel on to the aggregation.
 */
#include "tools/scheduler/hz_tools.h"

#include "tools/extract/ex_job.h"
#include "tools/uncertainty/ua_aggregate.h"

namespace {

class THZProgramTools : public THZBatchTools {
public:
  explicit THZProgramTools(THZControl& control) : control_(control) {}
  bool RunExtract(const std::string& ExFile) override { return RunEXBatch(ExFile); }
  bool RunAggregateUncertainty() override {
    TUAAggregateJob job;
    // Events run first, so a Cancel handled there reaches the job in this same call.
    job.ProcessMessages = [this, &job] {
      if (control_.ProcessMessages) control_.ProcessMessages();
      if (control_.ProcessCancelled) job.Cancel();
    };
    return RunUAAggregateBatch(job);
  }

private:
  THZControl& control_;
};

}  // namespace

std::unique_ptr<THZBatchTools> MakeHZBatchTools(THZControl& control) {
  return std::make_unique<THZProgramTools>(control);
}
