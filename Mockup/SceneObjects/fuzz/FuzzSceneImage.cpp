// Feeds arbitrary bytes, as read from a scene's stored preview, to the JPEG
// reader: it must give an image or null, never crash or end the process;
// an image it gives must store again as a preview does (JPEG, quality 75)
// and read back at the same size.
#include "ZYLPixelImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {
constexpr int kFuzzSceneImageQuality = 75;
constexpr int kFuzzSceneImageReadOnly = 1;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ZYLHandler<ZYLPixelImage> image(ReadMemoryJPEGPixelImage(data, size, kFuzzSceneImageReadOnly), ZYLAdopt);
  if (!image) return 0;
  uint8_t* bytes = nullptr;
  size_t count = 0;
  if (WriteToMemoryJPEGPixelImage(image.Get(), &bytes, &count, kFuzzSceneImageQuality, 0) != S_OK || !bytes ||
      count == 0)
    std::abort();
  std::unique_ptr<uint8_t[]> stored(bytes);
  ZYLHandler<ZYLPixelImage> again(ReadMemoryJPEGPixelImage(stored.get(), count, kFuzzSceneImageReadOnly),
                                  ZYLAdopt);
  if (!again || again->GetWidth() != image->GetWidth() || again->GetHeight() != image->GetHeight()) std::abort();
  return 0;
}
