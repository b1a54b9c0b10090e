/*
 * Hands out zeroed blocks, using calloc for small ones and huge-page-aligned anonymous mappings
 * for ones of at least LargeBlock bytes. A test hook can force a bad_alloc. FreeBlock must get the
 * same size, because the size alone decides munmap versus free.
 */
#include "platform/memory.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace platform {

namespace {

std::function<bool(std::size_t)>& FailWhen() {
  static std::function<bool(std::size_t)> failWhen;
  return failWhen;
}

constexpr std::size_t HugePage = std::size_t(2) << 20;

// Rounds up to whole 2 MiB pages, e.g. 3 MiB becomes 4 MiB.
std::size_t WholeHugePages(std::size_t size) { return (size + HugePage - 1) / HugePage * HugePage; }

// Maps a little more than needed, then gives back the ends around the
// huge-page aligned part, so the block is its own mapping from its first byte.
void* MapLarge(std::size_t size) {
  const std::size_t length = WholeHugePages(size);
  // One spare huge page guarantees an aligned start with length bytes after it.
  void* mapping = ::mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) return nullptr;
  const auto first = reinterpret_cast<uintptr_t>(mapping);
  const uintptr_t start = (first + HugePage - 1) / HugePage * HugePage;
  if (start > first) ::munmap(mapping, start - first);
  // The tail is the spare bytes past the aligned part. For example, with a mapping starting 1 MiB
  // past a boundary, 1 MiB is trimmed from the front and 1 MiB from the back. With an aligned
  // mapping, the whole spare page is trimmed from the back.
  if (const std::size_t tail = first + HugePage - start; tail > 0)
    ::munmap(reinterpret_cast<void*>(start + length), tail);
  ::madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(start);
}

}  // namespace

void* AllocZeroed(std::size_t size) {
  if (FailWhen() && FailWhen()(size)) throw std::bad_alloc();
  // Both paths return zeroed memory, because anonymous mappings start zero-filled.
  void* block = size >= LargeBlock ? MapLarge(size) : std::calloc(1, size);
  if (!block) throw std::bad_alloc();
  return block;
}

void FreeBlock(void* block, std::size_t size) {
  if (!block) return;
  // The size must equal the one allocated with; a mismatch across LargeBlock would free a mapping
  // or unmap heap memory.
  if (size >= LargeBlock) {
    ::munmap(block, WholeHugePages(size));
  } else {
    std::free(block);
  }
}

void SetAllocationFailure(std::function<bool(std::size_t)> failWhen) {
  FailWhen() = std::move(failWhen);
}

}  // namespace platform
