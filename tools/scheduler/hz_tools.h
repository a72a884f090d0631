#pragma once
// The extract tool and the aggregate uncertainty as the scheduler's batch drives them, without windows.

#include <memory>

#include "tools/scheduler/hz_control.h"

// The tools the program's batch uses: the extract job on each extract file, the aggregate uncertainty job
// over the revised regions file. The aggregation lets events through with the control's ProcessMessages
// and stops at its next check once the control's batch is cancelled.
std::unique_ptr<THZBatchTools> MakeHZBatchTools(THZControl& control);
