#pragma once

#include "platform/exception.h"

namespace Quendar::Core {

// The game's general exception; the platform owns the type so its scheduler can raise it too.
using Exception = platform::Exception;
using ExceptionKind = platform::ExceptionKind;
using platform::OperationCanceled;

}  // namespace Quendar::Core
