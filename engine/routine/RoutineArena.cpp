/*
 * Recycles coroutine frames through free lists, one for each 64-byte size class, so a freed frame
 * serves the next request of its class. Larger frames go straight to the global heap. Pooled
 * blocks stay in their lists and are not given back.
 */
#include <array>
#include <new>

#include "engine/routine/Routine.h"

namespace engine {
namespace {

// Frames are rounded up to 64-byte classes; each class keeps a free list of its blocks.
constexpr std::size_t kClassSize = 64;
constexpr std::size_t kClassCount = 64;  // frames up to 4 KiB are recycled

// The link lives inside the freed block itself, so the lists need no storage of their own.
struct FreeBlock {
  FreeBlock* next;
};

struct Arena {
  std::array<FreeBlock*, kClassCount> heads{};
  std::size_t freeBlocks = 0;
};

Arena& TheArena() {
  static Arena arena;
  return arena;
}

// Sizes 1 to 64 give class 0, 65 gives 1 and 4096 gives 63. Size 0 would wrap round, so callers
// raise it to 1 first.
std::size_t ClassOf(std::size_t size) {
  return (size + kClassSize - 1) / kClassSize - 1;
}

}  // namespace

void* RoutineArena::Allocate(std::size_t size) {
  if (size == 0) size = 1;
  std::size_t cls = ClassOf(size);
  if (cls >= kClassCount) return ::operator new(size);
  Arena& arena = TheArena();
  if (FreeBlock* block = arena.heads[cls]) {
    arena.heads[cls] = block->next;
    --arena.freeBlocks;
    return block;
  }
  // Allocates the whole class size, not the size asked for, so that the block fits any later frame
  // of its class.
  return ::operator new((cls + 1) * kClassSize);
}

// The size must be the one given to Allocate, since it alone picks the list.
void RoutineArena::Free(void* pointer, std::size_t size) noexcept {
  if (!pointer) return;
  if (size == 0) size = 1;
  std::size_t cls = ClassOf(size);
  if (cls >= kClassCount) {
    ::operator delete(pointer);
    return;
  }
  Arena& arena = TheArena();
  auto* block = static_cast<FreeBlock*>(pointer);
  block->next = arena.heads[cls];
  arena.heads[cls] = block;
  ++arena.freeBlocks;
}

std::size_t RoutineArena::FreeBlockCount() {
  return TheArena().freeBlocks;
}

}  // namespace engine
