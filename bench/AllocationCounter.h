#pragma once
// Counts the program's memory allocations, so that a benchmark can report
// how many one step of its work makes.
#include <cstddef>

// Allocations through operator new since the program started.
std::size_t AllocationCount();
