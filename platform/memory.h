#pragma once
// Zero-filled allocation of the blocks the tone generator owns. Tests can make
// it fail to show what a failed allocation does.

#include <cstddef>
#include <functional>

namespace platform {

// A zero-filled block of size bytes; throws std::bad_alloc when none can be had.
void* AllocZeroed(std::size_t size);
void FreeBlock(void* block);

// Replaces the allocator's decision: while the predicate says true for a
// size, AllocZeroed fails. An empty predicate puts the real allocator back.
void SetAllocationFailure(std::function<bool(std::size_t)> failWhen);

}  // namespace platform
