// Packing a model into its image and rebuilding it (layout in
// ZYLMOModelImage.h).
#include "ZYLMOModelImage.h"

#include "ZYLMODataPlug.h"
#include "ZYLMOModel.h"
#include "ZYLMOTypes.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {
const char kGesMagic[8] = {'Z', 'Y', 'L', 'M', 'O', 'G', 'E', 'S'};
const char kIndexMagic[8] = {'Z', 'Y', 'L', 'M', 'O', 'I', 'D', 'X'};

enum GesField : int {
  kGesVersion = 8,
  kGesData0 = 12,
  kGesIndex0 = 16,
  kGesCount = 24,
  kGesNextJele = 28,
  kGesRoot = 32,
  kGesMaster = 36,
};
enum EntryWord : int {
  kEntryJele,
  kEntryPrimary,
  kEntrySecondary,
  kEntryContainer,
  kEntryFirstMember,
  kEntryNextSibling,
  kEntryFlags,
  kEntryDataOffset,
  kEntryDataWords,
};
constexpr int64_t kFlagUuid = 1;
constexpr int kDuplicatedShift = 8;
constexpr int64_t kDuplicatedMask = 0xFF;
constexpr int kUuidWords = 2;

void PutInt32(uint8_t* p, int32_t v) {
  auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}
int32_t GetInt32(const uint8_t* p) {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(p[i]) << (8 * i);
  return static_cast<int32_t>(u);
}
ZYLMOWord EncodeWord(int64_t v) {
  auto u = static_cast<uint64_t>(v);
  ZYLMOWord w = 0;
  auto* b = reinterpret_cast<uint8_t*>(&w);
  for (int i = 0; i < 8; ++i) b[i] = static_cast<uint8_t>(u >> (8 * i));
  return w;
}
int64_t DecodeWord(ZYLMOWord w) {
  const auto* b = reinterpret_cast<const uint8_t*>(&w);
  uint64_t u = 0;
  for (int i = 0; i < 8; ++i) u |= static_cast<uint64_t>(b[i]) << (8 * i);
  return static_cast<int64_t>(u);
}
size_t TextWords(size_t iLength) { return (iLength + 7) / 8; }

// What the reader takes from one index entry before anything is built.
struct EntryImage {
  int _jele = 0;
  int _primary = 0;
  int _secondary = 0;
  int _container = -1;
  int _firstMember = -1;
  int _nextSibling = -1;
  uint8_t _duplicated = 0;
  bool _hasUuid = false;
  uint8_t _uuid[16] = {};
  std::string _type;
  std::string _superType;
  std::string _name;
  // The entity's blocks: a run of the reader's block list.
  size_t _firstBlock = 0;
  size_t _blockCount = 0;
  int _membersSeen = 0;
};

// A block found by the reader: code, first word in the data area, word count.
struct BlockImage {
  int _code;
  size_t _at;
  size_t _words;
};

// Reads integer words and byte runs from [begin, end) of an area, never past
// its end.
class WordCursor {
 public:
  WordCursor(const ZYLMOWord* iArea, size_t iBegin, size_t iEnd) : _area(iArea), _at(iBegin), _end(iEnd) {}
  bool Int(int64_t& o) {
    if (_at >= _end) return false;
    o = DecodeWord(_area[_at++]);
    return true;
  }
  bool Int32(int& o, int64_t iMin, int64_t iMax) {
    int64_t v = 0;
    if (!Int(v) || v < iMin || v > iMax) return false;
    o = static_cast<int>(v);
    return true;
  }
  bool Bytes(void* oBytes, size_t iLength) {
    size_t words = TextWords(iLength);
    if (words > _end - _at) return false;
    std::memcpy(oBytes, _area + _at, iLength);
    _at += words;
    return true;
  }
  bool Text(std::string& o, int iMaxLength) {
    int length = 0;
    if (!Int32(length, 0, iMaxLength)) return false;
    o.assign(static_cast<size_t>(length), '\0');
    return Bytes(o.data(), o.size());
  }
  // Skips iCount words; oAt is where they start.
  bool Skip(size_t& oAt, int iCount) {
    if (static_cast<size_t>(iCount) > _end - _at) return false;
    oAt = _at;
    _at += static_cast<size_t>(iCount);
    return true;
  }
  size_t Remaining() const { return _end - _at; }

 private:
  const ZYLMOWord* _area;
  size_t _at;
  size_t _end;
};
}  // namespace

// Writes the live entities of a model into its image: the header record,
// the index area and the data area, packed (Write) or given as runs
// (WriteRuns). Both walk the entities through one writer of data words.
class ZYLMOImageWriter {
 public:
  explicit ZYLMOImageWriter(ZYLMOModel& iModel) : _model(iModel) {}

  void Write() {
    // Blocks still lying in the data area keep it: the image is packed into
    // a fresh one.
    if (_model._blocksInData) {
      _model._blockArea = std::move(_model._data);
      _model._data = ZYLMOArea();
      _model._blocksInData = false;
    }
    // The data area is sized once and every word is written in place:
    // nothing is cleared first, nothing moves while it grows.
    const size_t dataWords = WriteHead();
    ZYLMOArea& data = _model._data;
    data.resize(dataWords);
    AreaWords out{data.data()};
    for (const ZYLMOEntity* e : _entities) WriteData(*e, out);
    _model._dataUnpacked = false;
  }

  // The data area's words as runs; the blocks' words stay where they lie.
  void WriteRuns(ZYLMODataRuns& oData) {
    WriteHead();
    oData.heads.clear();
    oData.runs.clear();
    RunWords out{oData};
    for (const ZYLMOEntity* e : _entities) WriteData(*e, out);
    _model._dataUnpacked = true;
  }

 private:
  // Writes the index area and the header's image record; the data area's
  // word count.
  size_t WriteHead() {
    _entities.assign(1, &_model);
    for (ZYLMOEntity* e = _model.FirstRecord(); e; e = _model.NextRecord(e)) _entities.push_back(e);
    // The index area is sized once and every word is written in place.
    ZYLMOArea& index = _model._index;
    index.resize(1 + _entities.size() * ZYLMOImageEntryWords);
    std::memcpy(index.data(), kIndexMagic, sizeof kIndexMagic);
    size_t dataWords = 0;
    for (size_t i = 0; i < _entities.size(); ++i) {
      ZYLMOEntity* e = _entities[i];
      ZYLMOWord* entry = index.data() + 1 + i * ZYLMOImageEntryWords;
      const size_t words = DataWords(*e);
      entry[kEntryJele] = EncodeWord(e->_jele);
      entry[kEntryPrimary] = EncodeWord(e->_primaryType);
      entry[kEntrySecondary] = EncodeWord(e->_secondaryType);
      entry[kEntryContainer] = EncodeWord(e->_container ? e->_container->_jele + 1 : 0);
      entry[kEntryFirstMember] = EncodeWord(Live(e->_firstMember));
      entry[kEntryNextSibling] = EncodeWord(Live(e->_nextSibling));
      entry[kEntryFlags] =
          EncodeWord((e->_hasUuid ? kFlagUuid : 0) | (static_cast<int64_t>(e->_duplicated) << kDuplicatedShift));
      entry[kEntryDataOffset] = EncodeWord(static_cast<int64_t>(dataWords));
      entry[kEntryDataWords] = EncodeWord(static_cast<int64_t>(words));
      dataWords += words;
    }
    // Only the image record is rewritten: the rest of the header block (the
    // previous generation's fields) is the model's and stays.
    std::vector<uint8_t>& ges = _model._ges;
    ges.resize(ZYLMOGesBytes);
    uint8_t* d = ges.data() + ZYLMOGesDocumentOffset;
    std::memset(d, 0, kGesMaster + 4);
    std::memcpy(d, kGesMagic, sizeof kGesMagic);
    PutInt32(d + kGesVersion, ZYLMOImageVersion);
    PutInt32(d + kGesData0, static_cast<int32_t>(dataWords + 1));
    PutInt32(d + kGesIndex0, static_cast<int32_t>(index.size() + 1));
    PutInt32(d + kGesCount, static_cast<int32_t>(_entities.size()));
    PutInt32(d + kGesNextJele, _model._nextJele);
    PutInt32(d + kGesRoot, _model._rootContainer ? _model._rootContainer->_jele + 1 : 0);
    PutInt32(d + kGesMaster, _model._masterRecord >= 0 ? _model._masterRecord + 1 : 0);
    return dataWords;
  }

  // The record + 1 of the first live entity from `e` on a sibling chain.
  static int64_t Live(const ZYLMOEntity* e) {
    while (e && e->_erased) e = e->_nextSibling;
    return e ? e->_jele + 1 : 0;
  }
  static size_t TextRunWords(const std::string& iText) { return 1 + TextWords(iText.size()); }
  // The words WriteData writes for an entity.
  static size_t DataWords(const ZYLMOEntity& e) {
    size_t words = (e._hasUuid ? kUuidWords : 0) + TextRunWords(e._typeName) + TextRunWords(e._superTypeName) +
                   TextRunWords(e._name) + 1;
    for (const ZYLMOEntity::Block& b : e._blocks) words += 2 + b.Size();
    return words;
  }

  // Data words written in place in the packed area.
  struct AreaWords {
    ZYLMOWord* at;
    void Word(ZYLMOWord iWord) { *at++ = iWord; }
    // iLength bytes, padded with zeros to whole words.
    void Bytes(const void* iBytes, size_t iLength) {
      const size_t words = TextWords(iLength);
      if (!words) return;
      at[words - 1] = 0;
      std::memcpy(at, iBytes, iLength);
      at += words;
    }
    void Words(const ZYLMOWord* iWords, size_t iCount) {
      if (iCount) std::memcpy(at, iWords, iCount * sizeof(ZYLMOWord));
      at += iCount;
    }
  };
  // Data words given as runs: blocks by where they lie, the rest copied to
  // the runs' own words.
  struct RunWords {
    ZYLMODataRuns& runs;
    ZYLMOWord* Head(size_t iCount) {
      const size_t head = runs.heads.size();
      runs.heads.resize(head + iCount);
      if (!runs.runs.empty() && !runs.runs.back().at) runs.runs.back().words += iCount;
      else runs.runs.push_back(ZYLMODataRun{nullptr, head, iCount});
      return runs.heads.data() + head;
    }
    void Word(ZYLMOWord iWord) { *Head(1) = iWord; }
    void Bytes(const void* iBytes, size_t iLength) {
      const size_t words = TextWords(iLength);
      if (words) AreaWords{Head(words)}.Bytes(iBytes, iLength);
    }
    void Words(const ZYLMOWord* iWords, size_t iCount) {
      if (iCount) runs.runs.push_back(ZYLMODataRun{iWords, 0, iCount});
    }
  };

  // Writes a text: its length, then its bytes padded with zeros to whole
  // words.
  template <class Out>
  static void PutText(const std::string& iText, Out& oOut) {
    oOut.Word(EncodeWord(static_cast<int64_t>(iText.size())));
    oOut.Bytes(iText.data(), iText.size());
  }
  // Writes the data run of an entity (DataWords(e) words).
  template <class Out>
  static void WriteData(const ZYLMOEntity& e, Out& oOut) {
    if (e._hasUuid) oOut.Bytes(e._uuid, sizeof e._uuid);
    PutText(e._typeName, oOut);
    PutText(e._superTypeName, oOut);
    PutText(e._name, oOut);
    oOut.Word(EncodeWord(static_cast<int64_t>(e._blocks.size())));
    for (const ZYLMOEntity::Block& b : e._blocks) {
      oOut.Word(EncodeWord(b._code));
      oOut.Word(EncodeWord(static_cast<int64_t>(b.Size())));
      oOut.Words(b.Begin(), b.Size());
    }
  }

  ZYLMOModel& _model;
  std::vector<ZYLMOEntity*> _entities;
};

// Rebuilds the entities of a model from its image, all checks first.
class ZYLMOImageReader {
 public:
  explicit ZYLMOImageReader(ZYLMOModel& iModel) : _model(iModel) {}

  bool Read() {
    if (!ReadHeader() || !ReadEntries() || !CheckLinks()) return false;
    Build();
    _model._blocksInData = true;
    return true;
  }

 private:
  bool ReadHeader() {
    const uint8_t* d = _model._ges.data() + ZYLMOGesDocumentOffset;
    if (_model._ges.size() != static_cast<size_t>(ZYLMOGesBytes)) return false;
    if (std::memcmp(d, kGesMagic, sizeof kGesMagic) != 0)
      return std::all_of(d, d + kGesMaster + 4, [](uint8_t b) { return b == 0; }) && ReadAreasAlone();
    if (GetInt32(d + kGesVersion) != ZYLMOImageVersion) return false;
    int64_t data0 = GetInt32(d + kGesData0);
    int64_t index0 = GetInt32(d + kGesIndex0);
    int64_t count = GetInt32(d + kGesCount);
    if (data0 - 1 != static_cast<int64_t>(_model._data.size()) ||
        index0 - 1 != static_cast<int64_t>(_model._index.size()) || count < 1 ||
        (static_cast<int64_t>(_model._index.size()) - 1) != count * ZYLMOImageEntryWords)
      return false;
    if (std::memcmp(_model._index.data(), kIndexMagic, sizeof kIndexMagic) != 0) return false;
    _count = static_cast<size_t>(count);
    _nextJele = GetInt32(d + kGesNextJele);
    // Stored as record + 1, 0 for none: a record number of 0 .. next - 1.
    const int32_t root = GetInt32(d + kGesRoot);
    const int32_t master = GetInt32(d + kGesMaster);
    if (_nextJele < 1 || _nextJele == INT32_MAX || root < 0 || root > _nextJele || master < 0 || master > _nextJele)
      return false;
    _root = root - 1;
    _master = master - 1;
    return true;
  }

  // A header whose image record is all zeros: the entity count from the index
  // length, the next record number from the records read, no root, no master.
  bool ReadAreasAlone() {
    const size_t indexWords = _model._index.size();
    if (indexWords < 1 + ZYLMOImageEntryWords || (indexWords - 1) % ZYLMOImageEntryWords != 0) return false;
    if (std::memcmp(_model._index.data(), kIndexMagic, sizeof kIndexMagic) != 0) return false;
    _count = (indexWords - 1) / ZYLMOImageEntryWords;
    if (_count > static_cast<size_t>(INT32_MAX - 2)) return false;
    _nextJele = INT32_MAX - 1;
    _deriveNext = true;
    _root = -1;
    _master = -1;
    return true;
  }

  bool ReadEntries() {
    _entries.resize(_count);
    // Record numbers index a table when they are dense enough, else a hash.
    _dense = !_deriveNext && static_cast<uint64_t>(_nextJele) <= kDenseFactor * static_cast<uint64_t>(_count) + kDenseSlack;
    if (_dense) _denseSlot.assign(static_cast<size_t>(_nextJele), -1);
    else _position.reserve(_count);
    const size_t dataWords = _model._data.size();
    for (size_t i = 0; i < _count; ++i) {
      EntryImage& e = _entries[i];
      WordCursor entry(_model._index.data(), 1 + i * ZYLMOImageEntryWords, 1 + (i + 1) * ZYLMOImageEntryWords);
      int64_t flags = 0;
      int64_t offset = 0;
      int64_t words = 0;
      if (!entry.Int32(e._jele, 0, _nextJele - 1) || !entry.Int32(e._primary, INT32_MIN, INT32_MAX) ||
          !entry.Int32(e._secondary, INT32_MIN, INT32_MAX) || !entry.Int32(e._container, 0, _nextJele) ||
          !entry.Int32(e._firstMember, 0, _nextJele) || !entry.Int32(e._nextSibling, 0, _nextJele) ||
          !entry.Int(flags) || !entry.Int(offset) || !entry.Int(words))
        return false;
      --e._container;
      --e._firstMember;
      --e._nextSibling;
      if ((i == 0) != (e._jele == 0) || (i == 0) != (e._container < 0)) return false;
      if ((flags & ~(kFlagUuid | (kDuplicatedMask << kDuplicatedShift))) != 0) return false;
      e._hasUuid = (flags & kFlagUuid) != 0;
      e._duplicated = static_cast<uint8_t>((flags >> kDuplicatedShift) & kDuplicatedMask);
      if (offset < 0 || words < 0 || static_cast<uint64_t>(offset) > dataWords ||
          static_cast<uint64_t>(words) > dataWords - static_cast<uint64_t>(offset))
        return false;
      if (!Place(e._jele, i)) return false;
      if (!ReadData(e, static_cast<size_t>(offset), static_cast<size_t>(offset + words))) return false;
    }
    return true;
  }

  bool ReadData(EntryImage& e, size_t iBegin, size_t iEnd) {
    WordCursor data(_model._data.data(), iBegin, iEnd);
    if (e._hasUuid && !data.Bytes(e._uuid, sizeof e._uuid)) return false;
    int blocks = 0;
    if (!data.Text(e._type, ZYLMOMaxTypeName) || !data.Text(e._superType, ZYLMOMaxTypeName) ||
        !data.Text(e._name, ZYLMOBasicPropertyLength) || !data.Int32(blocks, 0, static_cast<int64_t>(data.Remaining())))
      return false;
    e._firstBlock = _blocks.size();
    for (int b = 0; b < blocks; ++b) {
      int code = 0;
      int words = 0;
      if (!data.Int32(code, 1, ZYLMOMaxBlockCode) || !data.Int32(words, 0, ZYLMOMaxAreaWords)) return false;
      for (size_t seen = e._firstBlock; seen < _blocks.size(); ++seen)
        if (_blocks[seen]._code == code) return false;
      size_t at = 0;
      if (!data.Skip(at, words)) return false;
      _blocks.push_back(BlockImage{code, at, static_cast<size_t>(words)});
    }
    e._blockCount = _blocks.size() - e._firstBlock;
    return data.Remaining() == 0;
  }

  // Index of the entry of a record, or -1.
  int64_t Find(int iJele) const {
    if (_dense) return iJele >= 0 && iJele < _nextJele ? _denseSlot[static_cast<size_t>(iJele)] : -1;
    auto it = _position.find(iJele);
    return it == _position.end() ? -1 : static_cast<int64_t>(it->second);
  }
  // Notes the entry of a record (0 .. next - 1); false when already noted.
  bool Place(int iJele, size_t iEntry) {
    if (!_dense) return _position.emplace(iJele, iEntry).second;
    int64_t& slot = _denseSlot[static_cast<size_t>(iJele)];
    if (slot >= 0) return false;
    slot = static_cast<int64_t>(iEntry);
    return true;
  }

  bool CheckLinks() {
    if (_deriveNext) {
      int last = 0;
      for (const EntryImage& e : _entries) last = std::max(last, e._jele);
      _nextJele = last + 1;
    }
    // Every member list: members held by that container, each listed once.
    for (size_t i = 0; i < _count; ++i) {
      size_t steps = 0;
      for (int m = _entries[i]._firstMember; m >= 0;) {
        int64_t at = Find(m);
        if (at <= 0 || ++steps > _count) return false;
        EntryImage& member = _entries[static_cast<size_t>(at)];
        if (member._container != _entries[i]._jele || member._membersSeen++ != 0) return false;
        m = member._nextSibling;
      }
    }
    for (size_t i = 1; i < _count; ++i)
      if (_entries[i]._membersSeen != 1) return false;
    // Every entity reachable from the top: no cycle of containers.
    std::vector<size_t> reached{0};
    for (size_t k = 0; k < reached.size(); ++k)
      for (int m = _entries[reached[k]]._firstMember; m >= 0; m = _entries[static_cast<size_t>(Find(m))]._nextSibling)
        reached.push_back(static_cast<size_t>(Find(m)));
    if (reached.size() != _count) return false;
    // Identifiers distinct.
    std::unordered_set<ZYLMOModel::UuidKey, ZYLMOModel::UuidHash> uuids;
    uuids.reserve(_count);
    for (const EntryImage& e : _entries) {
      if (!e._hasUuid) continue;
      ZYLMOModel::UuidKey key;
      std::memcpy(key.data(), e._uuid, key.size());
      if (!uuids.insert(key).second) return false;
    }
    if (_root >= 0 && Find(_root) <= 0) return false;
    if (_master >= 0 && Find(_master) < 0) return false;
    return true;
  }

  // The blocks' words stay where they lie in the data area.
  void Fill(ZYLMOEntity& oEntity, EntryImage& iImage) {
    oEntity._name = std::move(iImage._name);
    oEntity._duplicated = iImage._duplicated;
    oEntity._blocks.reserve(iImage._blockCount);
    for (size_t k = iImage._firstBlock; k < iImage._firstBlock + iImage._blockCount; ++k)
      oEntity._blocks.emplace_back(_blocks[k]._code, _model._data.data() + _blocks[k]._at, _blocks[k]._words);
  }

  void Build() {
    ZYLMOModel& m = _model;
    EntryImage& top = _entries[0];
    m._primaryType = top._primary;
    m._secondaryType = top._secondary;
    m._typeName = top._type;
    m._superTypeName = top._superType;
    Fill(m, top);
    std::vector<ZYLMOEntity*> made(_count, nullptr);
    made[0] = &m;
    m._byJele.reserve(_count);
    m._byUuid.Reserve(_count);
    for (size_t i = 1; i < _count; ++i) {
      EntryImage& e = _entries[i];
      made[i] = m.MakeEntity(e._jele, e._primary, e._secondary, e._type.c_str(), e._superType.c_str());
      Fill(*made[i], e);
    }
    for (size_t i = 0; i < _count; ++i)
      for (int j = _entries[i]._firstMember; j >= 0; j = _entries[static_cast<size_t>(Find(j))]._nextSibling)
        made[i]->AppendMember(made[static_cast<size_t>(Find(j))]);
    for (size_t i = 0; i < _count; ++i)
      if (_entries[i]._hasUuid) m.RegisterUuid(made[i], _entries[i]._uuid);
    m._nextJele = _nextJele;
    m._rootContainer = _root >= 0 ? made[static_cast<size_t>(Find(_root))] : nullptr;
    m._masterRecord = _master;
  }

  ZYLMOModel& _model;
  size_t _count = 0;
  int _nextJele = 1;
  int _root = -1;
  int _master = -1;
  bool _deriveNext = false;
  std::vector<EntryImage> _entries;
  std::vector<BlockImage> _blocks;
  // Where each record's entry is: a table by record number (_dense) or a
  // hash.
  static constexpr uint64_t kDenseFactor = 4;
  static constexpr uint64_t kDenseSlack = 64;
  bool _dense = false;
  std::vector<int64_t> _denseSlot;
  std::unordered_map<int, size_t> _position;
};

namespace {
// The boundaries {length + 1, 1, length} of an area of iWords words.
void ZYLMOImageBounds(int oBounds[3], int iWords) {
  oBounds[0] = iWords + 1;
  oBounds[1] = 1;
  oBounds[2] = iWords;
}
}  // namespace

int ZYLMOModel::MemoryBoundaryRuns(int oIndexBounds[3], int oDataBounds[3], uint8_t*& oGes, ZYLMOWord*& oIndex,
                                   ZYLMODataRuns& oData) {
  if (_imagePending) {
    oData.heads.clear();
    oData.runs.assign(1, ZYLMODataRun{_data.data(), 0, _data.size()});
  } else {
    ZYLMOImageWriter(*this).WriteRuns(oData);
  }
  size_t dataWords = 0;
  for (const ZYLMODataRun& run : oData.runs) dataWords += run.words;
  if (_index.size() > static_cast<size_t>(ZYLMOMaxAreaWords) || dataWords > static_cast<size_t>(ZYLMOMaxAreaWords))
    return ZYLMOErrStorage;
  ZYLMOImageBounds(oIndexBounds, static_cast<int>(_index.size()));
  ZYLMOImageBounds(oDataBounds, static_cast<int>(dataWords));
  oGes = _ges.data();
  oIndex = _index.data();
  return 0;
}

int ZYLMOModel::MemoryBoundary(int oIndexBounds[3], int oDataBounds[3], uint8_t*& oGes, ZYLMOWord*& oIndex,
                               ZYLMOWord*& oData) {
  if (!_imagePending) ZYLMOImageWriter(*this).Write();
  if (_index.size() > static_cast<size_t>(ZYLMOMaxAreaWords) || _data.size() > static_cast<size_t>(ZYLMOMaxAreaWords))
    return ZYLMOErrStorage;
  const int indexWords = static_cast<int>(_index.size());
  const int dataWords = static_cast<int>(_data.size());
  ZYLMOImageBounds(oIndexBounds, indexWords);
  ZYLMOImageBounds(oDataBounds, dataWords);
  oGes = _ges.data();
  oIndex = _index.data();
  oData = _data.data();
  return 0;
}

namespace {
bool ZYLMOImageHoldsSection(const ZYLMOEntity* iEntity) {
  int end = 0;
  for (ZYLMOEntity* m = iEntity->NextMember(nullptr, ZYLMOWalkLive, end); m && !end;
       m = iEntity->NextMember(m, ZYLMOWalkLive, end))
    if (m->GetPrimaryType() == ZYLMOTypeSection || ZYLMOImageHoldsSection(m)) return true;
  return false;
}
}  // namespace

int ZYLMOModel::Recovery(int& oError, const char*, int iFlag) {
  oError = 0;
  // A data area last given as runs is packed now, as MemoryBoundary would.
  if (_dataUnpacked) ZYLMOImageWriter(*this).Write();
  Clear();
  _imagePending = false;
  ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Enter, "ZYLMOModel::Recovery mnum=%p index=%zu data=%zu\n",
                 static_cast<void*>(this), _index.size(), _data.size());
  if (!ZYLMOImageReader(*this).Read()) {
    Clear();
    oError = ZYLMOErrStorage;
    ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::LeaveFailed, "ZYLMOModel::Recovery damaged image\n");
    return 1;
  }
  int result = 0;
  if (iFlag == 0) {
    if (const ZYLMOEntity* first = EntityFromJele(1)) {
      const int type = first->GetPrimaryType();
      if (type >= ZYLMOTypeSymbol && type <= ZYLMOTypeNCTool) result = 2;
      else if ((type == ZYLMOTypeDrawingDetail || type == ZYLMOTypeDetail3D) && ZYLMOImageHoldsSection(first))
        result = 3;
    }
  }
  ZYLMODebugLine(ZYLMODebugModel, ZYLMODebugMark::Leave, "ZYLMOModel::Recovery entities=%d result=%d\n", EntityCount(),
                 result);
  return result;
}

void ZYLMOModel::SwapHeaderFields() { SwapHeaderFields(_ges.data()); }

void ZYLMOModel::SwapHeaderFields(uint8_t* ioHeader) {
  if (!ioHeader) return;
  uint8_t* d = ioHeader + ZYLMOGesDocumentOffset;
  for (int at = kGesVersion; at <= kGesMaster; at += 4) {
    std::swap(d[at], d[at + 3]);
    std::swap(d[at + 1], d[at + 2]);
  }
}
