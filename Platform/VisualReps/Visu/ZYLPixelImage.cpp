/*
 * Holds an image as rows of gray, RGB or RGBA bytes without padding, and converts it between
 * formats, sizes and in-memory JPEG through libjpeg. Reading decodes into a separate output and
 * then copies it into a new image; writing encodes a copy of the image and then copies the result
 * into an array for the caller. Errors raised by libjpeg jump back into Decode or Encode, which
 * answer false, and the public functions turn that into null or E_FAIL.
 */
#include "ZYLPixelImage.h"

#include "ZYLMetaClass.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include <jpeglib.h>

ZYLImplementClass(ZYLPixelImage, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "VisualReps");

namespace {

constexpr int kGrayBytes = 1;
constexpr int kRGBBytes = 3;
constexpr int kRGBABytes = 4;
constexpr int kOpaque = 255;
constexpr int kMinQuality = 1;
constexpr int kMaxQuality = 100;
// Largest image the reader decodes (8192 x 4096): a header of a few bytes may
// announce billions of pixels, which would be allocated and decoded before
// the missing data shows.
constexpr uint64_t kMaxDecodedPixels = uint64_t{1} << 25;

// The weights add up to 1000, so white stays 255 and the result fits a byte. Pure red gives 299 *
// 255 / 1000 = 76, the fraction being dropped.
uint8_t Luminance(const uint8_t* iRGB) {
  return static_cast<uint8_t>((299 * iRGB[0] + 587 * iRGB[1] + 114 * iRGB[2]) / 1000);
}

// libjpeg's errors come back here instead of ending the process.
struct ErrorManager {
  // Must stay the first member: OnError casts libjpeg's pointer to it back to the whole structure.
  jpeg_error_mgr _base;
  std::jmp_buf _jump;
};

// libjpeg requires that its error_exit does not return to it, hence the jump.
void OnError(j_common_ptr iInfo) {
  auto* manager = reinterpret_cast<ErrorManager*>(iInfo->err);
  std::longjmp(manager->_jump, 1);
}

// Silences the messages libjpeg would otherwise print to stderr.
void OnMessage(j_common_ptr) {}

// What a decode fills; lives on the heap so that a jump back leaves it sound.
struct DecodeOutput {
  int _width = 0;
  int _height = 0;
  int _components = 0;
  std::vector<uint8_t> _pixels;
};

bool Decode(const uint8_t* iBytes, size_t iCount, DecodeOutput* ioOut) {
  jpeg_decompress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors._base);
  errors._base.error_exit = &OnError;
  errors._base.output_message = &OnMessage;
  // setjmp answers 0 when first passed; an error in the libjpeg calls below comes back here with
  // 1.
  if (setjmp(errors._jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, const_cast<unsigned char*>(iBytes), static_cast<unsigned long>(iCount));
  jpeg_read_header(&info, TRUE);
  // Checked before anything of the image's size is allocated. The product is taken in 64 bits so
  // that it cannot wrap: 8192 x 4096 is just accepted, 8192 x 4097 is refused.
  if (static_cast<uint64_t>(info.image_width) * info.image_height > kMaxDecodedPixels) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // The output thus has 1 or 3 components, the two cases the reader maps to Gray and RGB. A source
  // that libjpeg cannot convert to RGB, such as CMYK, raises an error and the decode fails.
  info.out_color_space = info.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&info);
  ioOut->_width = static_cast<int>(info.output_width);
  ioOut->_height = static_cast<int>(info.output_height);
  ioOut->_components = info.output_components;
  const size_t stride = static_cast<size_t>(info.output_width) * static_cast<size_t>(info.output_components);
  try {
    ioOut->_pixels.resize(stride * info.output_height);
  } catch (const std::bad_alloc&) {
    // Caught here, and not by the caller, because the decompressor must be destroyed first.
    jpeg_destroy_decompress(&info);
    return false;
  }
  while (info.output_scanline < info.output_height) {
    // libjpeg advances output_scanline with the rows it delivers, so it serves as both row index
    // and loop counter.
    JSAMPROW row = ioOut->_pixels.data() + stride * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

struct EncodeOutput {
  unsigned char* _buffer = nullptr;
  unsigned long _size = 0;
};

bool Encode(const ZYLPixelImage& iImage, int iQuality, const std::vector<uint8_t>& iRows, int iComponents,
            EncodeOutput* ioOut) {
  jpeg_compress_struct info;
  ErrorManager errors;
  info.err = jpeg_std_error(&errors._base);
  errors._base.error_exit = &OnError;
  errors._base.output_message = &OnMessage;
  if (setjmp(errors._jump)) {
    jpeg_destroy_compress(&info);
    return false;
  }
  jpeg_create_compress(&info);
  jpeg_mem_dest(&info, &ioOut->_buffer, &ioOut->_size);
  info.image_width = static_cast<JDIMENSION>(iImage.GetWidth());
  info.image_height = static_cast<JDIMENSION>(iImage.GetHeight());
  info.input_components = iComponents;
  info.in_color_space = iComponents == 1 ? JCS_GRAYSCALE : JCS_RGB;
  // The order matters: the defaults are chosen from in_color_space, and they would overwrite a
  // quality set earlier.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, std::clamp(iQuality, kMinQuality, kMaxQuality), TRUE);
  jpeg_start_compress(&info, TRUE);
  const size_t stride = static_cast<size_t>(iImage.GetWidth()) * static_cast<size_t>(iComponents);
  while (info.next_scanline < info.image_height) {
    // libjpeg's row type is not const, but compression only reads the row.
    JSAMPROW row = const_cast<uint8_t*>(iRows.data()) + stride * info.next_scanline;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

int ZYLPixelImage::BytesPerPixel(Format iFormat) {
  switch (iFormat) {
    case Gray: return kGrayBytes;
    case RGBA: return kRGBABytes;
    default: return kRGBBytes;
  }
}

// Negative sizes become 0 and give an empty image. iPixels must hold width * height * bytes per
// pixel: 18 bytes for 3 x 2 in RGB. Without it the pixels start at zero.
ZYLPixelImage::ZYLPixelImage(int iWidth, int iHeight, Format iFormat, const uint8_t* iPixels)
    : _width(std::max(iWidth, 0)), _height(std::max(iHeight, 0)), _format(iFormat) {
  const size_t size = static_cast<size_t>(_width) * static_cast<size_t>(_height) * BytesPerPixel(_format);
  if (iPixels)
    _pixels.assign(iPixels, iPixels + size);
  else
    _pixels.assign(size, 0);
}

ZYLPixelImage::~ZYLPixelImage() = default;

const uint8_t* ZYLPixelImage::GetPixel(int iX, int iY) const {
  if (iX < 0 || iY < 0 || iX >= _width || iY >= _height) return nullptr;
  // In an RGB image 4 wide, pixel (2, 1) starts at byte (1 * 4 + 2) * 3 = 18.
  return _pixels.data() + (static_cast<size_t>(iY) * _width + iX) * BytesPerPixel(_format);
}

void ZYLPixelImage::ConvertFormat(Format iFormat) {
  if (iFormat == _format) return;
  const int from = BytesPerPixel(_format);
  const int to = BytesPerPixel(iFormat);
  const size_t count = static_cast<size_t>(_width) * static_cast<size_t>(_height);
  std::vector<uint8_t> pixels(count * to);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* src = _pixels.data() + i * from;
    // A gray value is spread over the three channels, and src[1] and src[2] are not read, since
    // they would belong to the next pixels.
    uint8_t rgb[kRGBBytes] = {src[0], from == kGrayBytes ? src[0] : src[1], from == kGrayBytes ? src[0] : src[2]};
    uint8_t* dst = pixels.data() + i * to;
    if (to == kGrayBytes) {
      dst[0] = from == kGrayBytes ? src[0] : Luminance(rgb);
    } else {
      std::memcpy(dst, rgb, kRGBBytes);
      // Alpha is kept only from RGBA to RGBA sizes; a source without it becomes opaque.
      if (to == kRGBABytes) dst[3] = from == kRGBABytes ? src[3] : static_cast<uint8_t>(kOpaque);
    }
  }
  _pixels.swap(pixels);
  _format = iFormat;
}

ZYLPixelImage* ZYLPixelImage::CreateResized(int iWidth, int iHeight, Format iFormat) const {
  if (iWidth < 1 || iHeight < 1) return nullptr;
  // Converts a copy, so this image keeps its own format.
  ZYLPixelImage source(_width, _height, _format, _pixels.data());
  source.ConvertFormat(iFormat);
  auto* resized = new ZYLPixelImage(iWidth, iHeight, iFormat);
  // An empty source has no pixel to sample, so the result stays all zero.
  if (_width == 0 || _height == 0) return resized;
  const int bytes = BytesPerPixel(iFormat);
  for (int y = 0; y < iHeight; ++y)
    for (int x = 0; x < iWidth; ++x) {
      // Picks a source pixel by rounding down: from 4 wide to 2, columns 0 and 1 read 0 and 2;
      // from 2 to 4, they read 0 0 1 1. As x is below iWidth, sx stays below _width and GetPixel
      // does not answer null. The 64-bit product avoids overflow.
      const int sx = static_cast<int>(static_cast<int64_t>(x) * _width / iWidth);
      const int sy = static_cast<int>(static_cast<int64_t>(y) * _height / iHeight);
      std::memcpy(resized->_pixels.data() + (static_cast<size_t>(y) * iWidth + x) * bytes, source.GetPixel(sx, sy),
                  static_cast<size_t>(bytes));
    }
  return resized;
}

ZYLPixelImage* ReadMemoryJPEGPixelImage(const uint8_t* iBytes, size_t iCount, int) {
  if (!iBytes || iCount == 0) return nullptr;
  auto output = std::make_unique<DecodeOutput>();
  if (!Decode(iBytes, iCount, output.get()) || output->_width <= 0 || output->_height <= 0) return nullptr;
  const auto format = output->_components == 1 ? ZYLPixelImage::Gray : ZYLPixelImage::RGB;
  return new ZYLPixelImage(output->_width, output->_height, format, output->_pixels.data());
}

HRESULT WriteToMemoryJPEGPixelImage(const ZYLPixelImage* iImage, uint8_t** oBytes, size_t* oCount, int iQuality,
                                    int) {
  if (!oBytes || !oCount) return E_INVALIDARG;
  *oBytes = nullptr;
  *oCount = 0;
  // Tested after the outputs are cleared, so a failure from here on leaves null and 0.
  if (!iImage || iImage->GetWidth() == 0 || iImage->GetHeight() == 0) return E_INVALIDARG;
  ZYLPixelImage rows(iImage->GetWidth(), iImage->GetHeight(), iImage->GetFormat(), iImage->GetPixels().data());
  // JPEG carries no alpha, so it is dropped, on the copy only.
  if (rows.GetFormat() == ZYLPixelImage::RGBA) rows.ConvertFormat(ZYLPixelImage::RGB);
  auto output = std::make_unique<EncodeOutput>();
  const bool done = Encode(rows, iQuality, rows.GetPixels(), ZYLPixelImage::BytesPerPixel(rows.GetFormat()),
                           output.get());
  // libjpeg allocates this buffer with malloc, so it goes back with free. The caller gets a
  // separate array made with new[], to be released with delete[].
  std::unique_ptr<unsigned char, void (*)(void*)> buffer(output->_buffer, &std::free);
  if (!done || !output->_buffer || output->_size == 0) return E_FAIL;
  *oBytes = new uint8_t[output->_size];
  std::memcpy(*oBytes, output->_buffer, output->_size);
  *oCount = output->_size;
  return S_OK;
}
