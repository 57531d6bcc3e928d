/*
 * Keeps device contexts and bitmaps purely in memory. A bitmap from CreateCompatibleBitmap can be
 * painted once SelectObject ties it to a context from CreateCompatibleDC; PatBlt then writes its
 * pixels, and GetDIBits reads them straight from the bitmap handle. The screen context and the
 * default palette are static records shared by all callers, so the delete functions refuse them.
 * The _selected flag joins the two kinds of record: DeleteObject refuses a bitmap while it is set.
 */
#include "ZYLWinGdi.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr int kScreenDotsPerInch = 96;
constexpr int kScreenBitsPerPixel = 24;
constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kBlack = 0;
// Largest side accepted for a bitmap (keeps the pixel block bounded).
constexpr int32_t kMaxSide = 16384;

}  // namespace

struct ZYLGdiObject {
  enum Kind { Bitmap, Palette };
  explicit ZYLGdiObject(Kind iKind) : _kind(iKind) {}
  Kind _kind;
  int32_t _width = 0;
  int32_t _height = 0;
  std::vector<uint32_t> _pixels;  // 0x00RRGGBB, top row first
  bool _selected = false;
};

struct ZYLGdiContext {
  bool _screen = false;
  // Not owned: DeleteDC leaves the bitmap to DeleteObject. For the screen context it stays null,
  // since SelectObject refuses that context.
  HBITMAP _bitmap = nullptr;
};

namespace {
ZYLGdiContext gScreen{true, nullptr};
ZYLGdiObject gDefaultPalette(ZYLGdiObject::Palette);
}  // namespace

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  const int64_t product = static_cast<int64_t>(a) * b;
  // Division truncates toward zero and the rest takes the product's sign. 5 * 1 / 2 gives 2 rest
  // 1, rounded to 3; -5 * 1 / 2 gives -2 rest -1, rounded to -3.
  int64_t quotient = product / c;
  const int64_t rest = product % c;
  // Halves round away from zero.
  if (2 * (rest < 0 ? -rest : rest) >= (c < 0 ? -static_cast<int64_t>(c) : c)) quotient += ((product < 0) != (c < 0)) ? -1 : 1;
  return static_cast<int32_t>(quotient);
}

HDC GetDC(void* iWindow) { return iWindow ? nullptr : &gScreen; }
int ReleaseDC(void*, HDC iContext) { return iContext == &gScreen ? 1 : 0; }

int GetDeviceCaps(HDC iContext, int iIndex) {
  if (!iContext) return 0;
  switch (iIndex) {
    case LOGPIXELSX:
    case LOGPIXELSY:
      return kScreenDotsPerInch;
    case BITSPIXEL:
      return kScreenBitsPerPixel;
    default:
      return 0;
  }
}

HDC CreateCompatibleDC(HDC) { return new (std::nothrow) ZYLGdiContext{}; }

int DeleteDC(HDC iContext) {
  if (!iContext || iContext == &gScreen) return 0;
  // The bitmap outlives the context; without this reset DeleteObject would refuse it for good.
  if (iContext->_bitmap) iContext->_bitmap->_selected = false;
  delete iContext;
  return 1;
}

int SetMapMode(HDC iContext, int) { return iContext ? MM_TEXT : 0; }

HBITMAP CreateCompatibleBitmap(HDC iContext, int32_t iWidth, int32_t iHeight) {
  // The cap on both sides also keeps the 32-bit sizes in GetDIBits from overflowing: 16384 * 4
  // bytes * 16384 rows is 2^30.
  if (!iContext || iWidth <= 0 || iHeight <= 0 || iWidth > kMaxSide || iHeight > kMaxSide) return nullptr;
  auto* bitmap = new (std::nothrow) ZYLGdiObject(ZYLGdiObject::Bitmap);
  if (!bitmap) return nullptr;
  bitmap->_width = iWidth;
  bitmap->_height = iHeight;
  bitmap->_pixels.assign(static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight), kBlack);
  return bitmap;
}

HGDIOBJ SelectObject(HDC iContext, HGDIOBJ iObject) {
  // A null object is refused before anything changes, so a bitmap stays selected until another
  // replaces it or DeleteDC runs.
  if (!iContext || !iObject || iObject->_kind != ZYLGdiObject::Bitmap || iContext == &gScreen) return nullptr;
  HBITMAP previous = iContext->_bitmap;
  // Cleared before the new mark is set, so that selecting the same bitmap again leaves it marked.
  if (previous) previous->_selected = false;
  iContext->_bitmap = iObject;
  iObject->_selected = true;
  return previous;
}

int DeleteObject(HGDIOBJ iObject) {
  if (!iObject || iObject == &gDefaultPalette || iObject->_selected) return 0;
  delete iObject;
  return 1;
}

HGDIOBJ GetStockObject(int iKind) { return iKind == DEFAULT_PALETTE ? &gDefaultPalette : nullptr; }

HPALETTE SelectPalette(HDC iContext, HPALETTE iPalette, int) {
  return iContext && iPalette ? &gDefaultPalette : nullptr;
}

uint32_t RealizePalette(HDC iContext) { return iContext ? 0 : static_cast<uint32_t>(-1); }

int PatBlt(HDC iContext, int32_t iX, int32_t iY, int32_t iWidth, int32_t iHeight, uint32_t iOperation) {
  if (!iContext || !iContext->_bitmap) return 0;
  if (iOperation != WHITENESS && iOperation != BLACKNESS) return 0;
  ZYLGdiObject& bitmap = *iContext->_bitmap;
  const uint32_t colour = iOperation == WHITENESS ? kWhite : kBlack;
  // Clips the rectangle to the bitmap, in 64 bits so that position plus extent cannot overflow. iX
  // -5 with width 10 fills columns 0 to 4; a rectangle wholly outside, or with a negative extent,
  // fills nothing and still answers 1.
  const int64_t x0 = iX < 0 ? 0 : iX, y0 = iY < 0 ? 0 : iY;
  const int64_t x1 = std::min<int64_t>(static_cast<int64_t>(iX) + iWidth, bitmap._width);
  const int64_t y1 = std::min<int64_t>(static_cast<int64_t>(iY) + iHeight, bitmap._height);
  for (int64_t y = y0; y < y1; ++y)
    for (int64_t x = x0; x < x1; ++x) bitmap._pixels[static_cast<size_t>(y * bitmap._width + x)] = colour;
  return 1;
}

int GetObject(HGDIOBJ iObject, int iSize, void* oBuffer) {
  if (!iObject || iObject->_kind != ZYLGdiObject::Bitmap || !oBuffer || iSize < static_cast<int>(sizeof(BITMAP)))
    return 0;
  BITMAP out{};
  out.bmWidth = iObject->_width;
  out.bmHeight = iObject->_height;
  out.bmPlanes = 1;
  out.bmBitsPixel = kScreenBitsPerPixel;
  // Rows count here in whole 16-bit words, unlike the 4-byte rows of GetDIBits: 3 pixels take 72
  // bits, so 10 bytes.
  out.bmWidthBytes = ((iObject->_width * kScreenBitsPerPixel + 15) / 16) * 2;
  std::memcpy(oBuffer, &out, sizeof out);
  return sizeof out;
}

int GetDIBits(HDC iContext, HBITMAP iBitmap, uint32_t iStart, uint32_t iLines, void* oBits, BITMAPINFO* ioInfo,
              uint32_t) {
  if (!iContext || !iBitmap || iBitmap->_kind != ZYLGdiObject::Bitmap || !ioInfo) return 0;
  BITMAPINFOHEADER& header = ioInfo->bmiHeader;
  if (header.biSize != sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB) return 0;
  // A bit count of 0 lets the caller take the screen's depth; the choice is written back into the
  // header.
  if (header.biBitCount == 0) header.biBitCount = kScreenBitsPerPixel;
  const uint32_t bits = header.biBitCount;
  if (bits != 24 && bits != 32) return 0;
  const auto width = static_cast<uint32_t>(iBitmap->_width);
  const auto height = static_cast<uint32_t>(iBitmap->_height);
  // Rounds up to 4 bytes: 3 pixels of 24 bits are 72 bits, so 12 bytes.
  const uint32_t rowBytes = ((bits * width + 31) / 32) * 4;
  header.biWidth = iBitmap->_width;
  header.biHeight = iBitmap->_height;
  header.biPlanes = 1;
  header.biSizeImage = rowBytes * height;
  if (!oBits) return 1;
  if (iStart >= height) return 0;
  // The check above keeps this subtraction from wrapping; a request past the top row is cut short.
  const uint32_t lines = std::min(iLines, height - iStart);
  auto* out = static_cast<unsigned char*>(oBits);
  for (uint32_t line = 0; line < lines; ++line) {
    // Line 0 of the image is the bottom row.
    const uint32_t row = height - 1 - (iStart + line);
    unsigned char* dest = out + static_cast<size_t>(line) * rowBytes;
    // Zeroes the row padding and, at 32 bits, the fourth byte of each pixel, which the loop below
    // doesn't write.
    std::memset(dest, 0, rowBytes);
    for (uint32_t x = 0; x < width; ++x) {
      const uint32_t pixel = iBitmap->_pixels[static_cast<size_t>(row) * width + x];
      unsigned char* p = dest + static_cast<size_t>(x) * (bits / 8);
      // Blue comes first, then green and red, taken from the low byte of 0x00RRGGBB upward.
      p[0] = static_cast<unsigned char>(pixel);
      p[1] = static_cast<unsigned char>(pixel >> 8);
      p[2] = static_cast<unsigned char>(pixel >> 16);
    }
  }
  return static_cast<int>(lines);
}
