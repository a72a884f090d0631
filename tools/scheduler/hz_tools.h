#pragma once
// The extract tool and the aggregate uncertainty as the scheduler's batch drives them, without windows.

#include <memory>

#include "tools/scheduler/hz_control.h"

// The tools the program's batch uses.
std::unique_ptr<THZBatchTools> MakeHZBatchTools();
