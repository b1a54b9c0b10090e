#include "platform/memory.h"

#include <cstdlib>
#include <new>

namespace platform {

namespace {
std::function<bool(std::size_t)>& FailWhen() {
  static std::function<bool(std::size_t)> failWhen;
  return failWhen;
}
}  // namespace

void* AllocZeroed(std::size_t size) {
  if (FailWhen() && FailWhen()(size)) throw std::bad_alloc();
  void* block = std::calloc(1, size);
  if (!block) throw std::bad_alloc();
  return block;
}

void FreeBlock(void* block) { std::free(block); }

void SetAllocationFailure(std::function<bool(std::size_t)> failWhen) {
  FailWhen() = std::move(failWhen);
}

}  // namespace platform
