// Pixel images through JPEG and back, resizing, and bytes that are no JPEG
// image: refused without ending the process.
#include "ZYLPixelImage.h"
#include "ZYLViewer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Red runs from 0 to 255 across the columns, green down the rows, and blue stays 128. Both sizes
// must be at least 2, because the divisors are size minus 1. With a width of 32, column 1 gets 255
// / 31 = 8 and column 31 gets 255.
ZYLHandler<ZYLPixelImage> Gradient(int iWidth, int iHeight) {
  std::vector<uint8_t> pixels;
  for (int y = 0; y < iHeight; ++y)
    for (int x = 0; x < iWidth; ++x) {
      pixels.push_back(static_cast<uint8_t>(x * 255 / (iWidth - 1)));
      pixels.push_back(static_cast<uint8_t>(y * 255 / (iHeight - 1)));
      pixels.push_back(128);
    }
  return ZYLMake<ZYLPixelImage>(iWidth, iHeight, ZYLPixelImage::RGB, pixels.data());
}

}  // namespace

TEST(VisualRepsImages, AnImageSurvivesJPEGWithinTheLossOfTheCodec) {
  auto image = Gradient(32, 16);
  uint8_t* bytes = nullptr;
  size_t count = 0;
  ASSERT_EQ(WriteToMemoryJPEGPixelImage(image, &bytes, &count, 90), S_OK);
  // The writer's buffer is the caller's to free with delete[]; owning it here also frees it when a
  // later ASSERT leaves the test early.
  std::unique_ptr<uint8_t[]> owned(bytes);
  ASSERT_GT(count, 0u);
  ZYLHandler<ZYLPixelImage> back(ReadMemoryJPEGPixelImage(bytes, count), ZYLAdopt);
  ASSERT_NE(back.Get(), nullptr);
  EXPECT_EQ(back->GetWidth(), 32);
  EXPECT_EQ(back->GetHeight(), 16);
  EXPECT_EQ(back->GetFormat(), ZYLPixelImage::RGB);
  // The two edge columns carry red's extremes, 0 and 255. The codec is lossy, so each channel may
  // be off by up to 12.
  for (int x : {0, 31}) {
    const uint8_t* p = back->GetPixel(x, 8);
    const uint8_t* q = image->GetPixel(x, 8);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(p[k], q[k], 12) << x << " " << k;
  }
}

TEST(VisualRepsImages, BytesThatAreNoImageAreRefused) {
  auto image = Gradient(8, 8);
  uint8_t* bytes = nullptr;
  size_t count = 0;
  ASSERT_EQ(WriteToMemoryJPEGPixelImage(image, &bytes, &count), S_OK);
  std::unique_ptr<uint8_t[]> owned(bytes);
  const uint8_t garbage[] = {0xFF, 0xD8, 0x00, 0x13, 0x37, 0x42};
  struct Case {
    const uint8_t* _bytes;
    size_t _count;
  };
  // In turn: bytes that are no image, a real image cut to a third, a valid pointer with no length,
  // and a null pointer with a length.
  for (const Case& k : {Case{garbage, sizeof garbage}, Case{bytes, count / 3}, Case{bytes, 0}, Case{nullptr, 10}})
    EXPECT_EQ(ReadMemoryJPEGPixelImage(k._bytes, k._count), nullptr) << k._count;
  uint8_t* none = nullptr;
  size_t noneCount = 0;
  EXPECT_EQ(WriteToMemoryJPEGPixelImage(nullptr, &none, &noneCount), E_INVALIDARG);
  auto empty = ZYLMake<ZYLPixelImage>(0, 5);
  EXPECT_EQ(WriteToMemoryJPEGPixelImage(empty, &none, &noneCount), E_INVALIDARG);
  // Neither refused write, for a null image or for one of zero width, has set the output pointer.
  EXPECT_EQ(none, nullptr);
}

// A few bytes may announce a huge image: the reader refuses it at once
// instead of allocating gigabytes and decoding rows that are not there.
TEST(VisualRepsImages, AHeaderAnnouncingAHugeImageIsRefused) {
  auto image = Gradient(8, 8);
  uint8_t* bytes = nullptr;
  size_t count = 0;
  ASSERT_EQ(WriteToMemoryJPEGPixelImage(image, &bytes, &count), S_OK);
  std::unique_ptr<uint8_t[]> owned(bytes);
  size_t frame = 0;  // the frame header: marker, length, precision, height, width
  // Testing i + 8 < count keeps the furthest patched byte, frame + 8, inside the buffer, without
  // the wrap count - 8 could give on a short one. Zero can mean "not found" since a JPEG stream
  // opens with another marker.
  for (size_t i = 0; i + 8 < count && !frame; ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) frame = i;
  ASSERT_NE(frame, 0u);
  struct Case {
    int _width, _height;
    bool _read;
  };
  // The limit is on the area: 8192 x 4096 = 33554432 pixels is still read, though the data holds
  // only 8 x 8, while one more column is refused.
  for (const Case& k : {Case{8, 8, true}, Case{8192, 4096, true}, Case{8193, 4096, false}, Case{65500, 65500, false}}) {
    // Each case patches a fresh copy, so no size carries over to the next.
    std::vector<uint8_t> patched(bytes, bytes + count);
    // Sizes are two bytes, high byte first, height before width: 4096 becomes 0x10 0x00 and 8193
    // becomes 0x20 0x01.
    patched[frame + 5] = static_cast<uint8_t>(k._height >> 8);
    patched[frame + 6] = static_cast<uint8_t>(k._height & 0xFF);
    patched[frame + 7] = static_cast<uint8_t>(k._width >> 8);
    patched[frame + 8] = static_cast<uint8_t>(k._width & 0xFF);
    ZYLHandler<ZYLPixelImage> read(ReadMemoryJPEGPixelImage(patched.data(), patched.size()), ZYLAdopt);
    EXPECT_EQ(read.Get() != nullptr, k._read) << k._width << " x " << k._height;
    if (read) {
      EXPECT_EQ(read->GetWidth(), k._width);
    }
  }
}

TEST(VisualRepsImages, AGrabbedImageResizesAndChangesFormat) {
  ZYL3DViewer viewer;
  // Before an image is set, a grab gives null.
  EXPECT_EQ(viewer.GrabPixelImage(), nullptr);
  viewer.SetGrabbedImage(Gradient(128, 92));
  ZYLHandler<ZYLPixelImage> grabbed(viewer.GrabPixelImage(), ZYLAdopt);
  ASSERT_NE(grabbed.Get(), nullptr);
  ZYLHandler<ZYLPixelImage> small(grabbed->CreateResized(64, 46, ZYLPixelImage::RGBA), ZYLAdopt);
  ASSERT_NE(small.Get(), nullptr);
  EXPECT_EQ(small->GetWidth(), 64);
  EXPECT_EQ(small->GetPixels().size(), 64u * 46u * 4u);
  // The RGB source has no alpha, so the resize fills it with 255.
  EXPECT_EQ(small->GetPixel(63, 45)[3], 255);
  // Halving both sizes maps pixel (63, 45) to source pixel (126, 90); the equal red value shows it
  // is taken as is, not averaged.
  EXPECT_EQ(small->GetPixel(63, 45)[0], grabbed->GetPixel(126, 90)[0]);
  EXPECT_EQ(grabbed->CreateResized(0, 46, ZYLPixelImage::RGB), nullptr);
  grabbed->ConvertFormat(ZYLPixelImage::Gray);
  // The conversion works in place: three bytes a pixel become one, so 35328 bytes shrink to 11776.
  EXPECT_EQ(grabbed->GetPixels().size(), 128u * 92u);
}
