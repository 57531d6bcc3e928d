/*
 * Builds small models in memory: a model made current, named entities, entities holding doubles,
 * and a descriptive header block. Entities are added through the model of their father, so a
 * father must exist first. ZYLMOHeaderBuilder gathers sections and records in its own vectors,
 * Bytes lays them out as one block, and Define copies that block into an entity.
 */
#include "ZYLMOBuilders.h"

#include "ZYLMOModel.h"

#include <cstring>

namespace {
constexpr size_t kWordBytes = 8;
constexpr size_t kSectionHeaderBytes = 16;
constexpr size_t kEntryBytes = 16;
constexpr size_t kCountBytes = 8;
constexpr size_t kRecordHeaderBytes = 8;
constexpr uint8_t kRecordKindOne = '1';

void PutBig32(std::vector<uint8_t>& ioBytes, size_t iAt, uint32_t iValue) {
  // Highest byte first: 16381 is stored as 00 00 3F FD.
  for (int i = 0; i < 4; ++i) ioBytes[iAt + static_cast<size_t>(i)] = static_cast<uint8_t>(iValue >> (24 - 8 * i));
}
}  // namespace

ZYLMOModel* ZYLMOBuildModel() {
  ZYLMOWord* index = nullptr;
  ZYLMOWord* data = nullptr;
  int error = 0;
  ZYLMOModel* model = ZYLMOModel::Allocate(-1, nullptr, 0, 0, index, data, error);
  if (model) model->MakeCurrent();
  return model;
}

ZYLMOEntity* ZYLMOBuildEntity(ZYLMOEntity* iFather, int iPrimary, int iSecondary, const char* iName,
                              const char* iType, const char* iSuperType) {
  if (!iFather) return nullptr;
  int error = 0;
  ZYLMOEntity* e = iFather->IsOfModel()->AddEntity(iFather, iPrimary, iSecondary, iType, iSuperType, error);
  if (e && iName) e->SetBasicProperty(0, iName);
  return e;
}

ZYLMOEntity* ZYLMOBuildPosition(ZYLMOEntity* iFather, const double* iValues, int iCount) {
  if (iCount < 0 || (iCount > 0 && !iValues)) return nullptr;
  ZYLMOEntity* e = ZYLMOBuildEntity(iFather, ZYLMOTypeSelectable, ZYLMOSubtypePosition, nullptr);
  if (!e) return nullptr;
  int error = 0;
  // The block is asked for in words and filled with as many doubles, which relies on a word having
  // the size of a double.
  ZYLMOWord* words = e->DataDefine(ZYLMOBlockValues, iCount, nullptr, error, 0);
  if (words && iCount > 0) std::memcpy(words, iValues, static_cast<size_t>(iCount) * sizeof(double));
  return e;
}

void ZYLMOHeaderBuilder::AddSection(int iType) { _sections.push_back(Section{iType, {}}); }

void ZYLMOHeaderBuilder::AddRecord(const char* iTag, const std::string& iValue) {
  // A record that does not fit the layout is dropped silently. The value's size is stored in 16
  // bits, hence the limit of 65535 bytes, and an empty value would make m - 1 wrap below.
  if (_sections.empty() || !iTag || std::strlen(iTag) != 4 || iValue.empty() || iValue.size() > 0xFFFF) return;
  const size_t m = iValue.size();
  // One word for the record's own header plus the value rounded up to whole words: 5 bytes take 2
  // words, 9 bytes take 3. Whole words keep the divisions in Bytes exact.
  const size_t words = ((m - 1) / kWordBytes) + 2;
  std::vector<uint8_t>& r = _sections.back()._records;
  size_t at = r.size();
  // The zero fill supplies the byte after the tag and the padding after the value.
  r.resize(at + words * kWordBytes, 0);
  std::memcpy(r.data() + at, iTag, 4);
  r[at + 5] = kRecordKindOne;
  r[at + 6] = static_cast<uint8_t>(m >> 8);
  r[at + 7] = static_cast<uint8_t>(m);
  std::memcpy(r.data() + at + kRecordHeaderBytes, iValue.data(), m);
}

std::vector<uint8_t> ZYLMOHeaderBuilder::Bytes() const {
  const size_t n = _sections.size();
  size_t dataWords = 0;
  for (const Section& s : _sections) dataWords += (kSectionHeaderBytes + s._records.size()) / kWordBytes;
  std::vector<uint8_t> bytes(kCountBytes + kEntryBytes * n + dataWords * kWordBytes, 0);
  PutBig32(bytes, 0, static_cast<uint32_t>(n));
  // Counts words from the start of the data area, not bytes of the block: sections of 4 and 3
  // words get starts 0 and 4.
  size_t start = 0;
  const size_t dataAt = kCountBytes + kEntryBytes * n;
  for (size_t i = 0; i < n; ++i) {
    const Section& s = _sections[i];
    size_t words = (kSectionHeaderBytes + s._records.size()) / kWordBytes;
    size_t entry = kCountBytes + kEntryBytes * i;
    PutBig32(bytes, entry, static_cast<uint32_t>(s._type));
    PutBig32(bytes, entry + 4, static_cast<uint32_t>(words));
    PutBig32(bytes, entry + 8, static_cast<uint32_t>(start));
    // The copy skips the section's 16 header bytes, which stay zero. A section without records has
    // nothing to copy but still takes its 2 header words.
    if (!s._records.empty())
      std::memcpy(bytes.data() + dataAt + start * kWordBytes + kSectionHeaderBytes, s._records.data(),
                  s._records.size());
    start += words;
  }
  return bytes;
}

int ZYLMOHeaderBuilder::Define(ZYLMOEntity* iEntity) const {
  if (!iEntity) return ZYLMOErrInvalid;
  std::vector<uint8_t> bytes = Bytes();
  int error = 0;
  // The division is exact because Bytes gives whole words; a builder without sections still
  // defines one word, holding the count 0.
  ZYLMOWord* words =
      iEntity->DataDefine(ZYLMOBlockHeader, static_cast<int>(bytes.size() / kWordBytes), nullptr, error, 0);
  if (words) std::memcpy(words, bytes.data(), bytes.size());
  return error;
}
