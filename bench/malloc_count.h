#pragma once

#include <cstddef>

// Allocations so far, counted at malloc beneath every operator new of the bench binary.
size_t BenchMallocCount() noexcept;
