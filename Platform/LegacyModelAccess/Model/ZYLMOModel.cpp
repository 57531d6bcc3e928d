/*
 * Keeps the store of a model's entities and the process-wide register of models. An entity is
 * owned by a map from its record number, and the same object also hangs in the record chain, in
 * its container's member list and, with an identifier, in the identifier index, so making and
 * freeing must keep these in step. Image areas are given to a caller to fill, and Recovery then
 * turns them into entities. Erasing frees a subtree at once or, while the model is being deleted,
 * only marks it until GarbageCollector runs. The top entity is the model itself and is in neither
 * the map nor the chain.
 */
#include "ZYLMOModel.h"

#include "ZYLMODataPlug.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <unordered_set>

namespace {
ZYLMOModel* gCurrent = nullptr;

// Both members hold the same pointers: the vector keeps the load order, the set answers address
// lookups. The constructor and destructor of ZYLMOModel update them together.
struct Registry {
  std::vector<ZYLMOModel*> _order;
  std::unordered_set<const void*> _set;
};
Registry& Models() {
  static Registry registry;
  return registry;
}

// Zero cannot mean "none" here, as record 0 is the top entity.
constexpr int kNoMaster = -1;
}  // namespace

size_t ZYLMOModel::UuidHash::operator()(const UuidKey& k) const {
  return static_cast<size_t>(ZYLMOUuidIndex::Hash(k));
}

void ZYLMOModel::EntityDeleter::operator()(ZYLMOEntity* e) const {
  // The model is read before the destructor runs, because the entity's fields are gone when its
  // slot is given back.
  ZYLMOModel* model = e->_model;
  e->~ZYLMOEntity();
  model->_entitySlots.Give(e);
}

ZYLMOModel::ZYLMOModel()
    : ZYLMOEntity(this, 0, 0, 0, ZYLMOModelTypeName, ZYLMOContainerTypeName), _ges(ZYLMOGesBytes, 0) {
  Models()._order.push_back(this);
  Models()._set.insert(this);
}

ZYLMOModel::~ZYLMOModel() {
  // Clear spares the top entity, so the model's own plug is detached separately afterwards.
  Clear();
  DetachPlug(this);
  Registry& r = Models();
  r._set.erase(this);
  r._order.erase(std::remove(r._order.begin(), r._order.end(), this), r._order.end());
  if (gCurrent == this) gCurrent = nullptr;
}

ZYLMOModel* ZYLMOModel::GetCurrent() { return gCurrent; }

void ZYLMOModel::MakeCurrent() { gCurrent = this; }

// Only compares the address and never reads through it, so a pointer to a deleted model may be
// asked about.
int ZYLMOModel::CheckAdress(const void* iAddress) { return Models()._set.count(iAddress) ? 1 : 0; }

const std::vector<ZYLMOModel*>& ZYLMOModel::LoadedModels() { return Models()._order; }

void ZYLMOModel::DeleteAll() {
  // Works on a copy, since each destructor removes its model from the registry's vector. The last
  // loaded model goes first.
  std::vector<ZYLMOModel*> all = Models()._order;
  for (auto it = all.rbegin(); it != all.rend(); ++it) delete *it;
}

namespace {
bool ZYLMOModelAreasValid(int iIndexWords, int iDataWords) {
  return iIndexWords >= 0 && iDataWords >= 0 && iIndexWords <= ZYLMOMaxAreaWords && iDataWords <= ZYLMOMaxAreaWords;
}
}  // namespace

ZYLMOModel* ZYLMOModel::Allocate(int iRecordLength, const void* iRecord, int iIndexWords, int iDataWords,
                                 ZYLMOWord*& oIndex, ZYLMOWord*& oData, int& oError, ZYLMOAreaFill iFill) {
  oIndex = oData = nullptr;
  oError = 0;
  bool lengthKnown = iRecordLength == -1 || iRecordLength == ZYLMOGesBytes || iRecordLength == ZYLMOGesDocumentBytes;
  if (!lengthKnown || (iRecordLength != -1 && !iRecord) || !ZYLMOModelAreasValid(iIndexWords, iDataWords)) {
    oError = ZYLMOErrInvalid;
    return nullptr;
  }
  auto* model = new ZYLMOModel;
  if (iRecordLength != -1) {
    // The block ends both kinds of record: 76 + 1492 = 1568 and 48 + 1492 = 1540. In the header it
    // fills bytes 4 to 1495, which include the image record that Recovery reads.
    const int at = iRecordLength == ZYLMOGesBytes ? ZYLMOGesBlockInModel : ZYLMOGesBlockInDocument;
    std::memcpy(model->_ges.data() + ZYLMOGesBlockOffset, static_cast<const uint8_t*>(iRecord) + at,
                ZYLMOGesBlockBytes);
  }
  model->AllocateAreas(iIndexWords, iDataWords, iFill);
  // While this is set, MemoryBoundary gives the areas as they are. With both sizes 0 it stays
  // false, and the top entity is packed instead.
  model->_imagePending = iIndexWords > 0 || iDataWords > 0;
  oIndex = model->_index.data();
  oData = model->_data.data();
  return model;
}

void ZYLMOModel::AllocateAreas(int iIndexWords, int iDataWords, ZYLMOAreaFill iFill) {
  // Recovery packs the entities over the areas while this flag is set, which would overwrite the
  // words the caller is about to fill.
  _dataUnpacked = false;
  if (iFill == ZYLMOAreaFill::Zeroed) {
    _index.assign(static_cast<size_t>(iIndexWords), 0);
    _data.assign(static_cast<size_t>(iDataWords), 0);
  } else {
    _index.resize(static_cast<size_t>(iIndexWords));
    _data.resize(static_cast<size_t>(iDataWords));
  }
}

ZYLMOModel* ZYLMOModel::AllocateImage(const void* iHeader, int iIndexWords, int iDataWords, ZYLMOWord*& oIndex,
                                      ZYLMOWord*& oData, int& oError, ZYLMOAreaFill iFill) {
  oIndex = oData = nullptr;
  oError = 0;
  if (!iHeader || !ZYLMOModelAreasValid(iIndexWords, iDataWords)) {
    oError = ZYLMOErrInvalid;
    return nullptr;
  }
  auto* model = new ZYLMOModel;
  // The image record comes along with the header, so Recovery accepts the areas only if their
  // sizes agree with the lengths stored there.
  std::memcpy(model->_ges.data(), iHeader, ZYLMOGesBytes);
  model->AllocateAreas(iIndexWords, iDataWords, iFill);
  model->_imagePending = iIndexWords > 0 || iDataWords > 0;
  oIndex = model->_index.data();
  oData = model->_data.data();
  return model;
}

double ZYLMOModel::GetStorageUnit() const {
  double unit = 0;
  std::memcpy(&unit, _ges.data() + ZYLMOGesStorageUnit, sizeof unit);
  return unit == 0 ? 1.0 : unit;
}

void ZYLMOModel::SetStorageUnit(double iUnit) { std::memcpy(_ges.data() + ZYLMOGesStorageUnit, &iUnit, sizeof iUnit); }

ZYLMOEntity* ZYLMOModel::EntityFromJele(int iJele) const {
  if (iJele == 0) return const_cast<ZYLMOModel*>(this);
  auto it = _byJele.find(iJele);
  if (it == _byJele.end() || it->second->_erased) return nullptr;
  return it->second.get();
}

int ZYLMOModel::SetMasterRecord(int iJele) {
  if (!EntityFromJele(iJele)) return ZYLMOErrInvalid;
  _masterRecord = iJele;
  return 0;
}

// iJele must not be in use: AddEntity takes a fresh number and the image reader refuses
// duplicates. The entity comes back without a container, so the caller must append it to one.
ZYLMOEntity* ZYLMOModel::MakeEntity(int iJele, int iPrimary, int iSecondary, const char* iType,
                                    const char* iSuperType) {
  void* slot = _entitySlots.Take();
  ZYLMOEntity* made = nullptr;
  try {
    made = ::new (slot) ZYLMOEntity(this, iJele, iPrimary, iSecondary, iType, iSuperType);
  } catch (...) {
    _entitySlots.Give(slot);
    throw;
  }
  EntityPtr entity(made);
  ZYLMOEntity* raw = entity.get();
  _byJele.emplace(iJele, std::move(entity));
  // Linked only once the map owns the entity, so a failed insertion leaves no chain pointer to a
  // destroyed one.
  LinkRecord(raw);
  return raw;
}

void ZYLMOModel::LinkRecord(ZYLMOEntity* iEntity) {
  iEntity->_previousRecord = _lastRecord;
  iEntity->_nextRecord = nullptr;
  if (_lastRecord) _lastRecord->_nextRecord = iEntity;
  else _firstRecord = iEntity;
  _lastRecord = iEntity;
}

ZYLMOEntity* ZYLMOModel::AddEntity(ZYLMOEntity* iFather, int iPrimary, int iSecondary, const char* iType,
                                   const char* iSuperType, int& oError) {
  // From here the entities are the model's content, so the next MemoryBoundary must pack them
  // rather than give the areas as allocated.
  _imagePending = false;
  oError = 0;
  bool namesFit = (!iType || std::strlen(iType) <= ZYLMOMaxTypeName) &&
                  (!iSuperType || std::strlen(iSuperType) <= ZYLMOMaxTypeName);
  // The last number handed out is INT32_MAX - 1; stopping there keeps the increment below, and the
  // record + 1 stored in the image, from overflowing.
  if (!iFather || iFather->_model != this || iFather->_erased || !namesFit || _nextJele == INT32_MAX) {
    oError = ZYLMOErrInvalid;
    return nullptr;
  }
  ZYLMOEntity* entity = MakeEntity(_nextJele++, iPrimary, iSecondary, iType, iSuperType);
  iFather->AppendMember(entity);
  return entity;
}

void ZYLMOModel::DetachPlug(ZYLMOEntity* iEntity) {
  ZYLMOPlug* plug = iEntity->_plug;
  if (!plug) return;
  iEntity->_plug = nullptr;
  if (ZYLMODataPlug::_DataPlugIn) ZYLMODataPlug::_DataPlugIn->synchronize(plug, nullptr);
}

void ZYLMOModel::FreeEntity(ZYLMOEntity* iEntity) {
  // Members first, deepest first, without recursion.
  std::vector<ZYLMOEntity*> order{iEntity};
  // The list grows while it is walked, hence the index instead of an iterator. For A holding B and
  // C, with D in B, it becomes A, B, C, D and is freed as D, C, B, A, so no container goes before
  // its members.
  for (size_t i = 0; i < order.size(); ++i)
    for (ZYLMOEntity* m = order[i]->_firstMember; m; m = m->_nextSibling) order.push_back(m);
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    ZYLMOEntity* e = *it;
    DetachPlug(e);
    UnregisterUuid(e);
    if (e->_container) e->_container->UnlinkMember(e);
    if (e->_previousRecord) e->_previousRecord->_nextRecord = e->_nextRecord;
    else _firstRecord = e->_nextRecord;
    if (e->_nextRecord) e->_nextRecord->_previousRecord = e->_previousRecord;
    else _lastRecord = e->_previousRecord;
    if (_rootContainer == e) _rootContainer = nullptr;
    if (_masterRecord == e->_jele) _masterRecord = kNoMaster;
    // Destroys the entity and gives back its slot, so it follows all the unlinking above.
    _byJele.erase(e->_jele);
  }
}

// Marked entities stay in the map, the chain and their member lists, so a walk standing on one can
// still go on. Their identifiers are released at once and can be registered for other entities.
void ZYLMOModel::MarkErased(ZYLMOEntity* iEntity) {
  std::vector<ZYLMOEntity*> order{iEntity};
  for (size_t i = 0; i < order.size(); ++i) {
    order[i]->_erased = true;
    UnregisterUuid(order[i]);
    for (ZYLMOEntity* m = order[i]->_firstMember; m; m = m->_nextSibling) order.push_back(m);
  }
}

int ZYLMOModel::Erase(int iJele) {
  auto it = _byJele.find(iJele);
  if (iJele == 0 || it == _byJele.end() || it->second->_erased) return ZYLMOErrInvalid;
  if (_beingDeleted) MarkErased(it->second.get());
  else FreeEntity(it->second.get());
  return 0;
}

// Leaves the header and the index and data areas alone, because Recovery clears the entities first
// and then reads those areas.
void ZYLMOModel::Clear() {
  // Members of the top entity, last first.
  while (_lastMember) FreeEntity(_lastMember);
  // Entities held by no container (none in a sound store).
  while (!_byJele.empty()) FreeEntity(_byJele.begin()->second.get());
  _byUuid.Clear();
  _hasUuid = false;
  _firstRecord = _lastRecord = nullptr;
  _rootContainer = nullptr;
  _masterRecord = kNoMaster;
  _nextJele = 1;
  _blocks.clear();
  _name.clear();
  // No block lies in an area any more.
  _blocksInData = false;
  // Released only now, as blocks of the entities freed above may have pointed into it.
  _blockArea = ZYLMOArea();
}

bool ZYLMOModel::RegisterUuid(ZYLMOEntity* iEntity, const uint8_t iBytes[16]) {
  UuidKey key;
  std::memcpy(key.data(), iBytes, key.size());
  const ZYLMOEntity* present = _byUuid.Find(key);
  // Registering an entity's own identifier again is allowed. A refusal comes before any change, so
  // the entity keeps its former identifier.
  if (present && present != iEntity) return false;
  UnregisterUuid(iEntity);
  _byUuid.Set(key, iEntity);
  std::memcpy(iEntity->_uuid, iBytes, 16);
  iEntity->_hasUuid = true;
  return true;
}

// Looks the key up from the entity's own bytes, so _uuid must not change while _hasUuid is set
// except through RegisterUuid, which drops the old key first.
void ZYLMOModel::UnregisterUuid(ZYLMOEntity* iEntity) {
  if (!iEntity->_hasUuid) return;
  UuidKey key;
  std::memcpy(key.data(), iEntity->_uuid, key.size());
  _byUuid.Erase(key, iEntity);
  iEntity->_hasUuid = false;
}

ZYLMOEntity* ZYLMOModel::FindUuid(const uint8_t iBytes[16]) const {
  UuidKey key;
  std::memcpy(key.data(), iBytes, key.size());
  return _byUuid.Find(key);
}

ZYLMOEntity* ZYLMOModel::FirstRecord() const {
  ZYLMOEntity* e = _firstRecord;
  while (e && e->_erased) e = e->_nextRecord;
  return e;
}

// iRecord may itself be erased: it keeps its place in the chain until it is freed.
ZYLMOEntity* ZYLMOModel::NextRecord(const ZYLMOEntity* iRecord) const {
  if (!iRecord || iRecord->_model != this) return nullptr;
  ZYLMOEntity* e = iRecord->_nextRecord;
  while (e && e->_erased) e = e->_nextRecord;
  return e;
}

// Goes through the image: packs this model, copies header and areas into a new one and rebuilds
// there. Erased entities are not packed, so the copy lacks them. This model's own image is
// rewritten on the way.
ZYLMOModel* ZYLMOModel::CopyAndRecover() {
  int indexBounds[3] = {};
  int dataBounds[3] = {};
  uint8_t* ges = nullptr;
  ZYLMOWord* index = nullptr;
  ZYLMOWord* data = nullptr;
  if (MemoryBoundary(indexBounds, dataBounds, ges, index, data) != 0) return nullptr;
  int error = 0;
  ZYLMOWord* copyIndex = nullptr;
  ZYLMOWord* copyData = nullptr;
  std::unique_ptr<ZYLMOModel> copy(
      AllocateImage(ges, indexBounds[0] - 1, dataBounds[0] - 1, copyIndex, copyData, error, ZYLMOAreaFill::FilledByCaller));
  if (!copy) return nullptr;
  // The first boundary is the length + 1, so 10 words are given as 11. Both areas are filled
  // whole, as FilledByCaller demands.
  std::copy(index, index + (indexBounds[0] - 1), copyIndex);
  std::copy(data, data + (dataBounds[0] - 1), copyData);
  // Flag 1 skips the stand-alone test, whose results 2 and 3 would otherwise count as failures
  // here.
  if (copy->Recovery(error, nullptr, 1) != 0) return nullptr;
  return copy.release();
}

int ZYLMOModel::GarbageCollector(int) {
  std::vector<ZYLMOEntity*> erased;
  // Collects only the tops of erased subtrees, before anything is freed. If A is erased with its
  // members B and C, only A is listed; listing B as well would leave a dangling pointer once A's
  // subtree is gone.
  for (ZYLMOEntity* e = _firstRecord; e; e = e->_nextRecord)
    if (e->_erased && !(e->_container && e->_container->_erased)) erased.push_back(e);
  int freed = 0;
  for (ZYLMOEntity* e : erased) {
    // The drop in map size counts the whole subtree: 3 for A with B and C.
    size_t before = _byJele.size();
    FreeEntity(e);
    freed += static_cast<int>(before - _byJele.size());
  }
  return freed;
}

int ZYLMOModel::Checker(int) {
  int faults = 0;
  size_t records = 0;
  for (ZYLMOEntity* e = _firstRecord; e; e = e->_nextRecord) {
    ++records;
    // An erased entity is exempt from the lookup, since EntityFromJele answers null for it.
    if (e->_model != this || (EntityFromJele(e->_jele) != e && !e->_erased)) ++faults;
    if (!e->_container) {
      ++faults;
      continue;
    }
    // The entity is in its container's member list, linked both ways.
    if (e->_previousSibling ? e->_previousSibling->_nextSibling != e : e->_container->_firstMember != e) ++faults;
    if (e->_nextSibling ? e->_nextSibling->_previousSibling != e : e->_container->_lastMember != e) ++faults;
    if (e->_hasUuid && FindUuid(e->_uuid) != e) ++faults;
    if (!e->_erased && e->_container->_erased) ++faults;
  }
  if (records != _byJele.size()) ++faults;
  // The top entity is not in the record chain, so its identifier is checked apart.
  if (_hasUuid && FindUuid(_uuid) != this) ++faults;
  if (_rootContainer && (_rootContainer->_model != this || _rootContainer->_erased)) ++faults;
  return faults;
}
