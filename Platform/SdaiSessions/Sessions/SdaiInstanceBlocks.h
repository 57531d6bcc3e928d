// Storage of a model's plain instances (SdaiSession.h): each instance and
// its attribute values share one place, and places are cut from large
// blocks in the order instances are made, so that a walk over a model's
// instances, its extents or its name ids reads memory in order instead of
// one scattered allocation after another.
//
// Lifetime: the blocks belong to the model's contents and go with it; every
// object placed in them must have been destroyed by then (the model
// destroys its instances first). A place given back is kept on a list for
// its size and taken again by the next place of that size. The blocks of a
// model that goes are kept, up to a limit, for the models made after it
// (ReleaseSpare frees them: the session's fixture reset calls it). Under
// the address sanitizer a free place is poisoned, so a use of a deleted
// instance is still reported.
// Failures: Take throws std::bad_alloc like operator new; nothing else
// fails.
#ifndef SdaiInstanceBlocks_h
#define SdaiInstanceBlocks_h

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

class SdaiInstanceBlocks {
 public:
  // Every place is aligned for any ordinary object.
  static constexpr size_t kAlignment = alignof(std::max_align_t);

  SdaiInstanceBlocks() = default;
  ~SdaiInstanceBlocks();
  SdaiInstanceBlocks(const SdaiInstanceBlocks&) = delete;
  SdaiInstanceBlocks& operator=(const SdaiInstanceBlocks&) = delete;

  // iSize rounded up to the alignment: the size places are counted in.
  static size_t PlaceSize(size_t iSize) { return (iSize + kAlignment - 1) / kAlignment * kAlignment; }
  // A place of iSize bytes (uninitialised).
  void* Take(size_t iSize);
  // Gives back a place taken with the same size; its object is destroyed.
  // iReuse false: the place is not taken again (the whole model goes).
  void Give(void* iPlace, size_t iSize, bool iReuse = true);
  // Frees the blocks kept from models that are gone.
  static void ReleaseSpare();

 private:
  // Bytes of one block; a place larger than a quarter of it gets an
  // allocation of its own.
  static constexpr size_t kBlockBytes = 64 * 1024;
  static constexpr size_t kLargestBlockPlace = kBlockBytes / 4;

  std::vector<std::unique_ptr<std::byte[]>> _blocks;
  size_t _usedInLast = kBlockBytes;
  std::unordered_map<size_t, std::vector<void*>> _free;
};

#endif
