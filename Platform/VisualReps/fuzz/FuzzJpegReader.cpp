// Feeds arbitrary bytes to the JPEG reader: it must give an image or null,
// never crash or end the process; an image it gives must be whole (a gray or
// RGB format, sizes above 0, exactly width * height * bytes-per-pixel bytes)
// and must encode back.
#include "ZYLPixelImage.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ZYLPixelImage* image = ReadMemoryJPEGPixelImage(data, size, 1);
  if (!image) return 0;
  const ZYLPixelImage::Format format = image->GetFormat();
  if (format != ZYLPixelImage::Gray && format != ZYLPixelImage::RGB) std::abort();
  if (image->GetWidth() <= 0 || image->GetHeight() <= 0) std::abort();
  const size_t expected = static_cast<size_t>(image->GetWidth()) * static_cast<size_t>(image->GetHeight()) *
                          static_cast<size_t>(ZYLPixelImage::BytesPerPixel(format));
  if (image->GetPixels().size() != expected) std::abort();
  uint8_t* bytes = nullptr;
  size_t count = 0;
  if (WriteToMemoryJPEGPixelImage(image, &bytes, &count, 75, 0) != S_OK || !bytes || count == 0) std::abort();
  delete[] bytes;
  image->Release();
  return 0;
}
