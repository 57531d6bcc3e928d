#include "SdaiInstanceBlocks.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define SDAI_BLOCKS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SDAI_BLOCKS_ASAN 1
#endif
#endif

#ifdef SDAI_BLOCKS_ASAN
#include <sanitizer/asan_interface.h>
#define SDAI_BLOCKS_POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define SDAI_BLOCKS_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define SDAI_BLOCKS_POISON(p, n) ((void)(p), (void)(n))
#define SDAI_BLOCKS_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

// Blocks of models that are gone, kept for the next models up to this many
// (a model made again and again then reuses memory the process already
// has instead of faulting fresh pages in each time).
constexpr size_t kSdaiInstanceBlocksSpareLimit = 256;

// Never destroyed: models of the session may still be going while static
// objects are destroyed at exit, and their blocks come here.
std::vector<std::unique_ptr<std::byte[]>>& SdaiInstanceBlocksSpare() {
  static auto* spare = new std::vector<std::unique_ptr<std::byte[]>>();
  return *spare;
}

}  // namespace

SdaiInstanceBlocks::~SdaiInstanceBlocks() {
  auto& spare = SdaiInstanceBlocksSpare();
  for (auto& block : _blocks) {
    // Poisoned while spare; Take unpoisons place by place.
    SDAI_BLOCKS_POISON(block.get(), kBlockBytes);
    if (spare.size() < kSdaiInstanceBlocksSpareLimit) {
      spare.push_back(std::move(block));
    } else {
      SDAI_BLOCKS_UNPOISON(block.get(), kBlockBytes);
      block.reset();
    }
  }
  // Places of their own were given back one by one by Give, never kept.
}

void SdaiInstanceBlocks::ReleaseSpare() {
  auto& spare = SdaiInstanceBlocksSpare();
  for (auto& block : spare) SDAI_BLOCKS_UNPOISON(block.get(), kBlockBytes);
  spare.clear();
  spare.shrink_to_fit();
}

void* SdaiInstanceBlocks::Take(size_t iSize) {
  const size_t size = PlaceSize(iSize);
  if (size > kLargestBlockPlace) return ::operator new(size);
  auto list = _free.find(size);
  if (list != _free.end() && !list->second.empty()) {
    void* place = list->second.back();
    list->second.pop_back();
    SDAI_BLOCKS_UNPOISON(place, size);
    return place;
  }
  if (_usedInLast + size > kBlockBytes) {
    auto& spare = SdaiInstanceBlocksSpare();
    if (spare.empty()) {
      _blocks.push_back(std::make_unique_for_overwrite<std::byte[]>(kBlockBytes));
      SDAI_BLOCKS_POISON(_blocks.back().get(), kBlockBytes);
    } else {
      _blocks.push_back(std::move(spare.back()));
      spare.pop_back();
    }
    _usedInLast = 0;
  }
  void* place = _blocks.back().get() + _usedInLast;
  _usedInLast += size;
  SDAI_BLOCKS_UNPOISON(place, size);
  return place;
}

void SdaiInstanceBlocks::Give(void* iPlace, size_t iSize, bool iReuse) {
  if (!iPlace) return;
  const size_t size = PlaceSize(iSize);
  if (size > kLargestBlockPlace) {
    ::operator delete(iPlace);
    return;
  }
  SDAI_BLOCKS_POISON(iPlace, size);
  if (iReuse) _free[size].push_back(iPlace);
}
