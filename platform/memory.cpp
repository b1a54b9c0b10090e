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

// Large blocks (the longest tones reach 6 MB) are mapped on their own, aligned
// to and advised for huge pages: fresh mappings are zero already, and a few
// huge-page faults replace thousands of small ones.
constexpr std::size_t HugePage = 2u << 20;
constexpr std::size_t LargeBlock = 2 * HugePage;
constexpr std::size_t HeaderSize = 64;  // keeps the block 64-byte aligned
constexpr uint64_t LargeMark = 0x5A57454947414E54ull;

// The mark stands last, in the eight bytes just before the block, in both headers.
struct TLargeHeader {
  void* mapping;
  std::size_t mappingSize;
  uint64_t mark;
};

void* MapLarge(std::size_t size) {
  const std::size_t wanted = (size + HeaderSize + HugePage - 1) / HugePage * HugePage;
  const std::size_t mappingSize = wanted + HugePage;  // room to align the start
  void* mapping = ::mmap(nullptr, mappingSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapping == MAP_FAILED) return nullptr;
  const auto start = (reinterpret_cast<uintptr_t>(mapping) + HugePage - 1) / HugePage * HugePage;
  ::madvise(reinterpret_cast<void*>(start), wanted, MADV_HUGEPAGE);
  auto* header = reinterpret_cast<TLargeHeader*>(start + HeaderSize - sizeof(TLargeHeader));
  *header = {mapping, mappingSize, LargeMark};
  return reinterpret_cast<void*>(start + HeaderSize);
}

// Every block carries a small header just before it saying how it was made.
struct TSmallHeader {
  uint64_t unused;  // keeps the block 16-byte aligned
  uint64_t mark;
};
constexpr uint64_t SmallMark = 0x534D414C4C424C4Bull;

}  // namespace

void* AllocZeroed(std::size_t size) {
  if (FailWhen() && FailWhen()(size)) throw std::bad_alloc();
  if (size >= LargeBlock) {
    if (void* block = MapLarge(size)) return block;
    throw std::bad_alloc();
  }
  auto* header = static_cast<TSmallHeader*>(std::calloc(1, size + sizeof(TSmallHeader)));
  if (!header) throw std::bad_alloc();
  header->mark = SmallMark;
  return header + 1;
}

void FreeBlock(void* block) {
  if (!block) return;
  const uint64_t mark = *(static_cast<const uint64_t*>(block) - 1);
  if (mark == SmallMark) {
    std::free(static_cast<TSmallHeader*>(block) - 1);
  } else if (mark == LargeMark) {
    const auto* large = reinterpret_cast<const TLargeHeader*>(static_cast<uint8_t*>(block) - sizeof(TLargeHeader));
    ::munmap(large->mapping, large->mappingSize);
  }
}

void SetAllocationFailure(std::function<bool(std::size_t)> failWhen) {
  FailWhen() = std::move(failWhen);
}

}  // namespace platform
