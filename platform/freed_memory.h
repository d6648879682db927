#pragma once
// How the memory of the program's pictures goes back to the system once they
// are freed, so the program's resident size follows what it holds.
//
// Left to its defaults, glibc's allocator serves a block below a threshold
// that grows to the largest block freed so far (up to 32 MB) from the heap of
// the thread that asks, and keeps what is freed there for that thread's later
// use: the pictures each worker decoded (tens of megabytes each) would stay
// resident with that worker, all the workers' together far beyond the decode
// budget that bounds what is in use at once. Every program built from these
// libraries fixes that threshold at kMappedBlockBytes before it starts, so each
// picture has a mapping of its own that goes back to the system when it is
// freed.

#include <cstddef>

namespace veluma {

// Blocks from this size up are mapped apart and unmapped when freed.
inline constexpr std::size_t kMappedBlockBytes = 1024 * 1024;

// Gives back to the system the memory freed within every thread's heap (the
// smaller blocks a long command's work left free), so that once the command
// ends the program holds no more than it keeps.
void returnFreedMemory();

} // namespace veluma
