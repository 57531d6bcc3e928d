/*
 * Turns a model into one run of bytes and back. Encoding copies out the areas that MemoryBoundary
 * gives; decoding checks the header, has AllocateImage make a model with areas of the announced
 * sizes, fills them and then calls Recovery. That order is needed, because the index and data must
 * be in place before Recovery works on them.
 */
#include "ZYLMOModelStream.h"

#include "ZYLMOModel.h"

#include <cstring>
#include <memory>

namespace {
const char kMagic[8] = {'Z', 'Y', 'L', 'M', 'O', 'M', 'D', 'L'};
constexpr uint32_t kVersion = 1;
constexpr size_t kWordBytes = sizeof(ZYLMOWord);
enum HeaderField : size_t { kVersionAt = 8, kGesBytesAt = 12, kIndexAt = 16, kDataAt = 20 };

// Shifting gives the same bytes on any host: 0x01020304 is stored as 04 03 02 01.
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t Get32(const uint8_t* p) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}
}  // namespace

int ZYLMOEncodeModel(ZYLMOModel* iModel, std::vector<uint8_t>& oBytes) {
  oBytes.clear();
  int indexBounds[3] = {};
  int dataBounds[3] = {};
  uint8_t* ges = nullptr;
  ZYLMOWord* index = nullptr;
  ZYLMOWord* data = nullptr;
  if (!iModel || iModel->MemoryBoundary(indexBounds, dataBounds, ges, index, data) != 0) return ZYLMOErrStorage;
  // The bounds lie one past the word count, so a bound of 11 means 10 words.
  const auto li = static_cast<size_t>(indexBounds[0] - 1);
  const auto ld = static_cast<size_t>(dataBounds[0] - 1);
  oBytes.resize(ZYLMOStreamHeaderBytes + ZYLMOGesBytes + (li + ld) * kWordBytes);
  uint8_t* p = oBytes.data();
  std::memcpy(p, kMagic, sizeof kMagic);
  Put32(p + kVersionAt, kVersion);
  Put32(p + kGesBytesAt, ZYLMOGesBytes);
  Put32(p + kIndexAt, static_cast<uint32_t>(li));
  Put32(p + kDataAt, static_cast<uint32_t>(ld));
  p += ZYLMOStreamHeaderBytes;
  std::memcpy(p, ges, ZYLMOGesBytes);
  p += ZYLMOGesBytes;
  // An empty area is skipped, since memcpy must not be given a null pointer even for zero bytes.
  if (li) std::memcpy(p, index, li * kWordBytes);
  p += li * kWordBytes;
  if (ld) std::memcpy(p, data, ld * kWordBytes);
  return 0;
}

int ZYLMODecodeModel(const uint8_t* iBytes, size_t iSize, ZYLMOModel*& oModel) {
  oModel = nullptr;
  if (!iBytes || iSize < ZYLMOStreamHeaderBytes || std::memcmp(iBytes, kMagic, sizeof kMagic) != 0 ||
      Get32(iBytes + kVersionAt) != kVersion || Get32(iBytes + kGesBytesAt) != ZYLMOGesBytes)
    return ZYLMOErrStorage;
  const uint64_t li = Get32(iBytes + kIndexAt);
  const uint64_t ld = Get32(iBytes + kDataAt);
  // Both counts are held in 64 bits and limited first, so the size sum cannot wrap round to match
  // iSize.
  if (li > ZYLMOMaxAreaWords || ld > ZYLMOMaxAreaWords ||
      iSize != ZYLMOStreamHeaderBytes + ZYLMOGesBytes + (li + ld) * kWordBytes)
    return ZYLMOErrStorage;
  const uint8_t* p = iBytes + ZYLMOStreamHeaderBytes;
  ZYLMOWord* index = nullptr;
  ZYLMOWord* data = nullptr;
  int error = 0;
  std::unique_ptr<ZYLMOModel> model(
      ZYLMOModel::AllocateImage(p, static_cast<int>(li), static_cast<int>(ld), index, data, error));
  if (!model) return ZYLMOErrStorage;
  p += ZYLMOGesBytes;
  if (li) std::memcpy(index, p, li * kWordBytes);
  p += li * kWordBytes;
  if (ld) std::memcpy(data, p, ld * kWordBytes);
  // If Recovery fails, the unique_ptr frees the model and oModel stays null.
  if (model->Recovery(error, nullptr, 1) != 0) return ZYLMOErrStorage;
  oModel = model.release();
  return 0;
}
