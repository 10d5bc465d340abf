#pragma once

// The task runtime in one include.
#include "platform/tasks/cancellation.h"
#include "platform/tasks/completion_source.h"
#include "platform/tasks/frame_stream.h"
#include "platform/tasks/scheduler.h"
#include "platform/tasks/task.h"
#include "platform/tasks/when_all.h"
#include "platform/tasks/worker_pool.h"
