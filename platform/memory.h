#pragma once
// Zero-filled blocks for the wave images the tone generator owns. Tests can
// make an allocation fail to show what a failed allocation does.
//
// Blocks of LargeBlock bytes and more (the longest tones reach 6 MB) are
// mapped on their own, aligned to and advised for huge pages: a fresh
// mapping is zero already, and a few huge-page faults replace thousands of
// small ones. Smaller blocks come from calloc. The size decides which, so a
// block is given back with the size it was asked for, and nothing is stored
// beside it.

#include <cstddef>
#include <functional>

namespace platform {

constexpr std::size_t LargeBlock = std::size_t(4) << 20;

// A zero-filled block of size bytes; throws std::bad_alloc when none can be had.
void* AllocZeroed(std::size_t size);
// Gives back a block from AllocZeroed(size); a null block is nothing to give.
void FreeBlock(void* block, std::size_t size);

// Replaces the allocator's decision: while the predicate says true for a
// size, AllocZeroed fails. An empty predicate puts the real allocator back.
void SetAllocationFailure(std::function<bool(std::size_t)> failWhen);

}  // namespace platform
