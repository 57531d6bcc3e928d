// Device contexts and bitmaps, headless: nothing is ever drawn. The screen
// has 96 dots per inch and 24 bits per pixel; a bitmap is a block of pixels
// that only PatBlt fills (WHITENESS white, BLACKNESS black; a new bitmap is
// black), and GetDIBits hands its pixels out as a device-independent bitmap
// of 24 or 32 bits, uncompressed, rows bottom-up and padded to 4 bytes.
//
// Layout: BITMAPINFOHEADER is the 40-byte record of the format (its fields
// fixed-width, in host order in memory; writers of files store them
// little-endian). Handles point to records of the stand-in.
// Lifetime: device contexts from CreateCompatibleDC until DeleteDC, the
// screen context from GetDC until ReleaseDC, bitmaps until DeleteObject
// (a bitmap selected into a context must be deselected first).
// Failures: null handles and unsupported requests answer 0 or null.
#ifndef ZYLWinGdi_h
#define ZYLWinGdi_h

#include <cstdint>

struct ZYLGdiContext;
struct ZYLGdiObject;
using HDC = ZYLGdiContext*;
using HGDIOBJ = ZYLGdiObject*;
using HBITMAP = ZYLGdiObject*;
using HPALETTE = ZYLGdiObject*;

constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int BITSPIXEL = 12;
constexpr int MM_TEXT = 1;
constexpr uint32_t WHITENESS = 0x00FF0062;
constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t BI_RGB = 0;
constexpr uint32_t DIB_RGB_COLORS = 0;
constexpr int DEFAULT_PALETTE = 15;

struct RECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
};
using RECTL = RECT;

struct SIZEL {
  int32_t cx;
  int32_t cy;
};

struct BITMAP {
  int32_t bmType;
  int32_t bmWidth;
  int32_t bmHeight;
  int32_t bmWidthBytes;
  uint16_t bmPlanes;
  uint16_t bmBitsPixel;
  void* bmBits;
};

struct BITMAPINFOHEADER {
  uint32_t biSize;
  int32_t biWidth;
  int32_t biHeight;
  uint16_t biPlanes;
  uint16_t biBitCount;
  uint32_t biCompression;
  uint32_t biSizeImage;
  int32_t biXPelsPerMeter;
  int32_t biYPelsPerMeter;
  uint32_t biClrUsed;
  uint32_t biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "the format's header is 40 bytes");

struct BITMAPCOREHEADER {
  uint32_t bcSize;
  uint16_t bcWidth;
  uint16_t bcHeight;
  uint16_t bcPlanes;
  uint16_t bcBitCount;
};
static_assert(sizeof(BITMAPCOREHEADER) == 12, "the format's core header is 12 bytes");

struct RGBQUAD {
  uint8_t rgbBlue;
  uint8_t rgbGreen;
  uint8_t rgbRed;
  uint8_t rgbReserved;
};

struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

// a * b / c rounded to the nearest, computed on 64 bits; -1 when c is 0.
int32_t MulDiv(int32_t a, int32_t b, int32_t c);

// The screen's context for a null window (the only one there is).
HDC GetDC(void* iWindow);
int ReleaseDC(void* iWindow, HDC iContext);
int GetDeviceCaps(HDC iContext, int iIndex);
HDC CreateCompatibleDC(HDC iContext);
int DeleteDC(HDC iContext);
int SetMapMode(HDC iContext, int iMode);
HBITMAP CreateCompatibleBitmap(HDC iContext, int32_t iWidth, int32_t iHeight);
// The object previously selected (null for none, also on failure).
HGDIOBJ SelectObject(HDC iContext, HGDIOBJ iObject);
int DeleteObject(HGDIOBJ iObject);
HGDIOBJ GetStockObject(int iKind);
HPALETTE SelectPalette(HDC iContext, HPALETTE iPalette, int iBackground);
uint32_t RealizePalette(HDC iContext);
// Fills the rectangle of the bitmap selected into the context.
int PatBlt(HDC iContext, int32_t iX, int32_t iY, int32_t iWidth, int32_t iHeight, uint32_t iOperation);
// Fills BITMAP for a bitmap; answers the bytes written (0 on failure).
int GetObject(HGDIOBJ iObject, int iSize, void* oBuffer);
// With null bits: completes the header (size of the image included) and
// answers 1. Otherwise copies the lines asked for and answers their count.
int GetDIBits(HDC iContext, HBITMAP iBitmap, uint32_t iStart, uint32_t iLines, void* oBits, BITMAPINFO* ioInfo,
              uint32_t iUsage);

#endif
