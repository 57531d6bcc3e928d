#include "ZYLBaseUnknown_Associations.h"

#include "ZYLHashTable.h"

#include <cstdint>

namespace {

constexpr int kIndexBuckets = 101;
constexpr double kIndexGrowth = 1.4;

struct IndexEntry {
  int32_t _position;
  const ZYLBaseUnknown* _impl;
};

unsigned int HashEntry(void* iItem) {
  auto key = reinterpret_cast<uintptr_t>(static_cast<IndexEntry*>(iItem)->_impl);
  return static_cast<unsigned int>(key ^ (key >> 32));
}

int CompareEntries(void* iFirst, void* iSecond) {
  return static_cast<IndexEntry*>(iFirst)->_impl == static_cast<IndexEntry*>(iSecond)->_impl ? 0 : 1;
}

const ZYLBaseUnknown* ImplOf(const ZYLBaseUnknown_var& iObject) {
  return iObject ? iObject->GetImpl() : nullptr;
}

}  // namespace

// Position of each object implementation; rebuilt larger when collisions
// pass a quarter of the buckets.
class ZYLBaseUnknown_Associations::Index {
 public:
  Index() : _table(std::make_unique<ZYLHashTable>(kIndexBuckets, &HashEntry, &CompareEntries)) {}

  // 1 when added; 0 with oPosition set when the object is there already.
  int Insert(int32_t iPosition, const ZYLBaseUnknown* iImpl, int32_t& oPosition) {
    Grow();
    IndexEntry probe{iPosition, iImpl};
    if (auto* found = static_cast<IndexEntry*>(_table->Locate(&probe))) {
      oPosition = found->_position;
      return 0;
    }
    auto entry = std::make_unique<IndexEntry>(probe);
    if (!_table->Insert(entry.get())) return 0;
    _entries.push_back(std::move(entry));
    oPosition = iPosition;
    return 1;
  }

  // The position of the object, or -1.
  int32_t Find(const ZYLBaseUnknown* iImpl) const {
    IndexEntry probe{0, iImpl};
    auto* found = static_cast<IndexEntry*>(_table->Locate(&probe));
    return found ? found->_position : -1;
  }

 private:
  void Grow() {
    int buckets = _table->GetDimension();
    if (_table->GetNbCollisions() <= buckets / 4) return;
    auto larger = std::make_unique<ZYLHashTable>(static_cast<int>(buckets * kIndexGrowth), &HashEntry,
                                                 &CompareEntries);
    for (auto& entry : _entries) larger->Insert(entry.get());
    _table = std::move(larger);
  }

  std::unique_ptr<ZYLHashTable> _table;
  std::vector<std::unique_ptr<IndexEntry>> _entries;
};

ZYLBaseUnknown_Associations::ZYLBaseUnknown_Associations(int iCapacity) {
  _size = iCapacity > 0 ? iCapacity : 0;
  _tb.resize(static_cast<size_t>(_size));
}

ZYLBaseUnknown_Associations::ZYLBaseUnknown_Associations(const ZYLListValZYLBaseUnknown_var& iSources)
    : ZYLBaseUnknown_Associations(iSources.Size()) {
  for (const ZYLBaseUnknown_var& source : iSources) AddAssociation(source, NULL_var);
}

ZYLBaseUnknown_Associations::~ZYLBaseUnknown_Associations() = default;

void ZYLBaseUnknown_Associations::AddAssociation(ZYLBaseUnknown_var iSource, ZYLBaseUnknown_var iTarget) {
  if (!_sourceIndex) _sourceIndex = std::make_unique<Index>();
  if (!_targetIndex) _targetIndex = std::make_unique<Index>();
  int32_t position = _count;
  if (iSource) {
    int32_t found = position;
    if (_sourceIndex->Insert(position, ImplOf(iSource), found))
      ++_count;
    else
      position = found;
  }
  if (iTarget) {
    int32_t ignored = 0;
    _targetIndex->Insert(position, ImplOf(iTarget), ignored);
  }
  if (position >= _size) {
    _size = 2 * _size + 8;
    _tb.resize(static_cast<size_t>(_size));
  }
  Pair& slot = _tb[static_cast<size_t>(position)];
  slot._source = iSource;
  slot._target = iTarget;
}

int ZYLBaseUnknown_Associations::Size() const { return _size; }

ZYLBaseUnknown_var ZYLBaseUnknown_Associations::IsAssociatedTo(int iPosition) const {
  if (iPosition < 1 || iPosition > _size) return NULL_var;
  return _tb[static_cast<size_t>(iPosition - 1)]._target;
}

ZYLBaseUnknown_var ZYLBaseUnknown_Associations::IsAssociatedTo(ZYLBaseUnknown_var iSource) const {
  if (!iSource || !_sourceIndex) return NULL_var;
  int32_t position = _sourceIndex->Find(ImplOf(iSource));
  return position < 0 ? NULL_var : _tb[static_cast<size_t>(position)]._target;
}

ZYLBaseUnknown_var ZYLBaseUnknown_Associations::WasAssociatedTo(int iPosition) const {
  if (iPosition < 1 || iPosition > _size) return NULL_var;
  return _tb[static_cast<size_t>(iPosition - 1)]._source;
}

ZYLBaseUnknown_var ZYLBaseUnknown_Associations::WasAssociatedTo(ZYLBaseUnknown_var iTarget) const {
  if (!iTarget || !_targetIndex) return NULL_var;
  int32_t position = _targetIndex->Find(ImplOf(iTarget));
  return position < 0 ? NULL_var : _tb[static_cast<size_t>(position)]._source;
}

ZYLListValZYLBaseUnknown_var ZYLBaseUnknown_Associations::GetIsAssociatedTo() const {
  ZYLListValZYLBaseUnknown_var result;
  for (int32_t i = 0; i < _count && i < _size; ++i)
    if (_tb[static_cast<size_t>(i)]._target) result.Append(_tb[static_cast<size_t>(i)]._target);
  return result;
}

ZYLListValZYLBaseUnknown_var ZYLBaseUnknown_Associations::GetWasAssociatedTo() const {
  ZYLListValZYLBaseUnknown_var result;
  for (int32_t i = 0; i < _count && i < _size; ++i)
    if (_tb[static_cast<size_t>(i)]._source) result.Append(_tb[static_cast<size_t>(i)]._source);
  return result;
}

int ZYLBaseUnknown_Locate(const ZYLListValZYLBaseUnknown_var& iList, ZYLBaseUnknown_var iObject) {
  if (!iObject) return 0;
  const ZYLBaseUnknown* impl = iObject->GetImpl();
  for (int i = iList.Size(); i >= 1; --i)
    if (iList[i] && iList[i]->GetImpl() == impl) return i;
  return 0;
}
