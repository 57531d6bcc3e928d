// Pixel images and their JPEG form.
//
// An image has a width, a height and a format (ZYLPixelImage::RGB 3 bytes a
// pixel, RGBA 4, Gray 1), rows top first. ConvertFormat changes the format in
// place; CreateResized makes a new image of another size (nearest pixel).
//
// JPEG: ReadMemoryJPEGPixelImage decodes bytes into a new image (the caller
// releases it), null for bytes that are no JPEG image or that announce more
// than 8192 x 4096 pixels; it never exits or prints, whatever the bytes. WriteToMemoryJPEGPixelImage encodes an image
// (quality 1..100) into new bytes (new[]; the caller deletes them with
// delete[]); E_INVALIDARG for a null or empty image, E_FAIL when the encoder
// fails.
#ifndef ZYLPixelImage_h
#define ZYLPixelImage_h

#include "ZYLBaseUnknown.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ZYLPixelImage : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  enum Format { Gray = 1, RGB = 2, RGBA = 3 };
  // A black image; sizes below 0 count as 0; iPixels (when given) holds
  // width * height * bytes-per-pixel bytes.
  ZYLPixelImage(int iWidth = 0, int iHeight = 0, Format iFormat = RGB, const uint8_t* iPixels = nullptr);
  ~ZYLPixelImage() override;
  int GetWidth() const { return _width; }
  int GetHeight() const { return _height; }
  Format GetFormat() const { return _format; }
  static int BytesPerPixel(Format iFormat);
  const std::vector<uint8_t>& GetPixels() const { return _pixels; }
  // The pixel's bytes (a pointer into the image), null outside.
  const uint8_t* GetPixel(int iX, int iY) const;
  void ConvertFormat(Format iFormat);
  // A new image (count 1 for the caller), null for sizes below 1.
  ZYLPixelImage* CreateResized(int iWidth, int iHeight, Format iFormat) const;

 private:
  int _width;
  int _height;
  Format _format;
  std::vector<uint8_t> _pixels;
};

ZYLPixelImage* ReadMemoryJPEGPixelImage(const uint8_t* iBytes, size_t iCount, int iReadOnly = 1);
HRESULT WriteToMemoryJPEGPixelImage(const ZYLPixelImage* iImage, uint8_t** oBytes, size_t* oCount, int iQuality = 75,
                                    int iUnused = 0);

#endif
