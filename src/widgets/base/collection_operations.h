#pragma once

#include "core/utilities/collection_operations.h"

namespace Game::Widgets {

// The screens' name for the core list merge.
using CollectionOperations = Quendar::Core::CollectionOperations;

}  // namespace Game::Widgets
