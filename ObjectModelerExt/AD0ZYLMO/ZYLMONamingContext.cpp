/*
 * Turns a binary name into an object by reading its first byte as the kind and the next bytes as a
 * number. For a numbered name that number designates an entity, looked up in the optional index or
 * decoded relative to the container; for a late name it is the length of a type text handed to a
 * late naming object. Bytes left over are resolved in the naming context of the object just
 * reached, so a long name is followed step by step. The index only serves numbered names and has
 * to be rebuilt by CreateIndex to take in later records.
 */
#include "ZYLMONamingContext.h"

#include "ZYLHashTable.h"
#include "ZYLILinkableObject.h"
#include "ZYLLateNaming.h"
#include "ZYLMOBinaryNames.h"
#include "ZYLMOEntity.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMORoutines.h"
#include "ZYLNameServices.h"
#include "ZYLObjectModelerTrace.h"

#include <deque>

ZYLImplementClass(ZYLMONamingContext, ZYLExtensionAdapter, ZYLDataExtension, ZYLMOContainerType, ZYLMOFramework);
ZYLBindInterface(ZYLINamingContext, ZYLMONamingContext);

namespace {
// A record of the index and its coded number.
struct IndexedRecord {
  int32_t _code;
  int _jele;
};

// The conversion to unsigned is defined for negative codes too: -1 hashes as 4294967295.
unsigned int HashRecord(void* iItem) {
  return static_cast<unsigned int>(static_cast<IndexedRecord*>(iItem)->_code);
}
// Answers 0 for equal codes; the record number takes no part, so a code identifies a record in the
// table.
int CompareRecords(void* iFirst, void* iSecond) {
  return static_cast<IndexedRecord*>(iFirst)->_code == static_cast<IndexedRecord*>(iSecond)->_code ? 0 : 1;
}

// The rest of a name resolved in the naming context of the object; the
// object is released.
ZYLBaseUnknown* ResolveRest(ZYLBaseUnknown* iObject, const _SEQUENCE_octet& iRest, const char* iInterfaceName,
                            ZYLIBindParameters* iParameters) {
  // The handler takes its own reference before the object is released, which keeps the context
  // alive during the call.
  ZYLINamingContext_var context(iObject);
  iObject->Release();
  return context ? context->GetObject_B(iRest, iInterfaceName, iParameters) : nullptr;
}
}  // namespace

// The records of the container's model met from the container's record.
class ZYLMONamingContext::Index {
 public:
  Index() : _table(ZYLMONamingIndexBuckets, &HashRecord, &CompareRecords) {}
  void Add(int32_t iCode, int iJele) {
    // The table holds pointers into the deque, whose elements stay in place when others are added
    // or removed at its end; a vector would move them. A record the table refuses is dropped
    // again.
    _records.push_back(IndexedRecord{iCode, iJele});
    if (!_table.Insert(&_records.back())) _records.pop_back();
  }
  // The record number kept for the coded number, or -1.
  int Find(int32_t iCode) const {
    // The record number 0 is a filler, since hashing and comparison read the code alone.
    IndexedRecord probe{iCode, 0};
    auto* found = static_cast<IndexedRecord*>(_table.Locate(&probe));
    return found ? found->_jele : -1;
  }
  int Size() const { return _table.Size(); }

 private:
  std::deque<IndexedRecord> _records;
  ZYLHashTable _table;
};

ZYLMONamingContext::ZYLMONamingContext() { ZYLMOOpenLinkTrace(); }
ZYLMONamingContext::~ZYLMONamingContext() = default;

ZYLBaseUnknown* ZYLMONamingContext::GetObject(const ZYLUnicodeString&, const char*, ZYLIBindParameters*) {
  ZYLOMTrace(TraceOMZylmo, "\n ZYLMONamingContext::GetObjectFromPrintableName");
  return nullptr;
}

_SEQUENCE_ZYLBaseUnknown_ptr* ZYLMONamingContext::ListNamedObjects(const char*) {
  ZYLOMTrace(TraceOMZylmo, "\n ZYLMONamingContext::ListNamedObjects");
  return new _SEQUENCE_ZYLBaseUnknown_ptr;
}

HRESULT ZYLMONamingContext::ListNamedObjectsHere(const char*, _SEQUENCE_ZYLBaseUnknown_ptr&) {
  ZYLOMTrace(TraceOMZylmo, "\n ZYLMONamingContext::ListNamedObjectsHere");
  return 0;
}

_SEQUENCE_octet ZYLMONamingContext::GetRelativeName_B(ZYLBaseUnknown*, const char*) { return {}; }

ZYLMOEntity* ZYLMONamingContext::Designated(ZYLMOEntity* iContainer, int32_t iCode) const {
  // The index keeps bare record numbers, which are looked up in the current model, so the
  // container's model has to be current here. A code missing from the index gives -1 and is
  // decoded relative to the container instead.
  if (_index) {
    const int jele = _index->Find(iCode);
    ZYLMOModel* current = ZYLMOModel::GetCurrent();
    if (jele >= 0 && current) return current->EntityFromJele(jele);
  }
  return iContainer->DecodeNumele(iCode);
}

ZYLBaseUnknown* ZYLMONamingContext::GetObject_B(const _SEQUENCE_octet& iName, const char* iInterfaceName,
                                                ZYLIBindParameters* iParameters) {
  // Has to stay a local of the whole call, so that it still exists while the rest of the name is
  // resolved in nested calls.
  const ZYLMONameDepth depth;
  if (iName.length() == 0 || !depth.Allowed()) return nullptr;
  ZYLBaseUnknown* impl = GetImpl(0);
  const uint8_t kind = iName[0];
  if (kind == ZYLMONameKindNumber) {
    if (iName.length() < ZYLMONumberNameLength) return nullptr;
    const auto code = static_cast<int32_t>(ZYLMOReadNumber(iName, 1));
    ZYLMOEntity* container = GetZYLMOEntity(impl);
    if (!container) return nullptr;
    ZYLMOEntity* designated = Designated(container, code);
    ZYLMOPlug* plug = designated ? designated->GetPlug() : nullptr;
    // The object is queried for the requested interface even when a rest follows, so an object in
    // the middle of a name must answer that interface too.
    ZYLBaseUnknown* object = ZYLMOQueryByName(plug, iInterfaceName);
    if (!object || iName.length() == ZYLMONumberNameLength) return object;
    return ResolveRest(object, ZYLMONameRest(iName, ZYLMONumberNameLength), iInterfaceName, iParameters);
  }
  if (kind == ZYLMONameKindLate) {
    if (iName.length() < ZYLMONumberNameLength) return nullptr;
    // The length check above keeps the subtraction below from wrapping. With 10 bytes behind the
    // header, a text length of 10 is refused and 9 leaves a rest of one byte.
    const uint32_t textLength = ZYLMOReadNumber(iName, 1);
    // The text must lie in the name, and a rest follow it.
    if (textLength >= iName.length() - ZYLMONumberNameLength) return nullptr;
    const _SEQUENCE_octet text(textLength, iName.buffer() + ZYLMONumberNameLength);
    const ZYLUnicodeString type = SequenceToUnicode(text);
    auto* naming = new ZYLLateNaming(type.ConvertToChar(), impl);
    // The handler holds its own reference, so the creation reference can be released at once, also
    // when the interface is not answered.
    ZYLINamingContext_var context(naming);
    naming->Release();
    if (!context) return nullptr;
    return context->GetObject_B(ZYLMONameRest(iName, ZYLMONumberNameLength + textLength), iInterfaceName,
                                iParameters);
  }
  return nullptr;
}

int ZYLMONamingContext::CreateIndex() {
  ZYLMOEntity* container = GetZYLMOEntity(GetImpl(0));
  if (!container) return 0;
  // The old index goes before the walk, and the new one is put in place only once the walk has
  // ended.
  _index.reset();
  auto index = std::make_unique<Index>();
  // The record routines work on the current model: the container's model is
  // current for the walk.
  ZYLMOModel* previous = ZYLMOModel::GetCurrent();
  ZYLMOModel* model = container->IsOfModel();
  model->MakeCurrent();
  int error = 0;
  const int start = giucnz(container->GetJele(), error);
  int record = start;
  while (record != 0 && error == 0) {
    const int jele = giurec(record, error);
    const int code = inuver(record, error);
    // A failed read ends the walk without adding the record; those added before it stay in the
    // index.
    if (error != 0) break;
    index->Add(code, jele);
    const int next = lecisu(record, error);
    // A record that follows itself, or a chain that closes on its first record, would otherwise
    // keep the walk going for ever.
    if (next == record || next == start) break;
    record = next;
  }
  // The saved model is checked by its address before it is used again.
  if (previous && ZYLMOModel::CheckAdress(previous)) previous->MakeCurrent();
  _index = std::move(index);
  return 0;
}

int ZYLMONamingContext::UnsetIndex() {
  _index.reset();
  return 0;
}
