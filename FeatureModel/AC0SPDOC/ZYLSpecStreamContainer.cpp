// The whole feature container in its stream: header, instance records, the
// byte 222, relations records, property records, the types of the
// container's factory and the byte 254; and the features made back from
// them.
//
// Reading runs in two steps: every record is read first (nothing of the
// container changes while a record can still fail); then the features are
// made, numbered as written, given their chains, their attributes and
// values (the levels above a feature first), the objects their values point
// to, and the links of those values. Properties and types follow.
#include "ZYLEarlySpecAttr.h"
#include "ZYLEnv.h"
#include "ZYLFeatContainer.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLOMErrors.h"
#include "ZYLSession.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecFeatureRecords.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecComposite.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecOperation.h"
#include "ZYLSpecRelative.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecStreamLinks.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecType.h"
#include "ZYLSpecValues.h"
#include "ZYLSpecTypeFactory.h"
#include "ZYLHashTable.h"
#include "ZYLTrace.h"
#include "ZYLDocument.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace {

constexpr uint8_t kMagic[4] = {'S', 'P', 'E', 'C'};
// Kind bytes made back here.
constexpr int kKindLiteral = 2;
constexpr int kKindCompact = 3;
constexpr int kKindOperation = 4;
constexpr int kKindUserFeature = 5;
constexpr int kKindComposite = 6;
// Versions a write pass writes.
constexpr int kOldestWritten = 6;
// Bound of the type relations records of one pass.
constexpr int kMostTypeRelations = 1000000;
// Bound of the instance table length against the stream's length: a table
// is a few bytes per feature read, and its empty places cost nothing in the
// stream.
constexpr uint32_t kTableEntriesPerByte = 16;
constexpr uint32_t kTableEntriesFree = 64;
// The session's save/load error of a stream that cannot be read.
constexpr uint32_t kErrUnreadable = 31;
constexpr const char* kErrUnreadableKey = "ERR_0031";
constexpr const char* kSpecStreamContainerSaveLoadCatalog = "ZYLOsmSaveLoadError";

ZYLTrace& SpecStreamContainerErrorTracer() { return ZYLSpecTrace(ZYLSpecChannel::Error); }

ZYLSpecObject* SpecStreamContainerAsFeature(ZYLSpecRoot* iObject) { return dynamic_cast<ZYLSpecObject*>(iObject); }

// Bound of a chain of late types walked.
constexpr int kMostLateTypeDepth = 10000;

// True when iMeta is iFamily's metaclass or a late type made at run time
// (its late type is its own name) above it, with no compiled class between:
// the dictionary binds interfaces to compiled classes, which a feature of
// another class must never claim.
bool IsRunTimeTypeOf(const ZYLMetaClass* iMeta, const char* iFamily) {
  int depth = 0;
  for (const ZYLMetaClass* m = iMeta; m && depth < kMostLateTypeDepth; m = m->GetMetaObjectOfBaseClass(), ++depth) {
    if (std::strcmp(m->IsA(), iFamily) == 0) return true;
    if (!m->GetLateType() || std::strcmp(m->GetLateType(), m->IsA()) != 0) return false;
  }
  return false;
}

// The late type a startup read may take: a class of that name made under
// iBase when there is none; an existing class only when it is a kind of
// iFamily (for features: iFamily itself or a run-time type above it). A
// name from the stream never re-bases or borrows another class.
ZYLMetaClass* LateTypeFor(const ZYLUnicodeString& iName, ZYLMetaClass* iBase, const char* iFamily) {
  if (iName.IsEmpty()) return nullptr;
  const char* name = iName.ConvertToChar();
  if (!iBase || !iBase->IsAKindOf(iFamily)) return nullptr;
  if (ZYLMetaClass* existing = QueryMetaObject(name)) {
    if (existing->GetTypeOfClass() != ZYLImplementation || !existing->IsAKindOf(iFamily)) return nullptr;
    const bool literals = std::strcmp(iFamily, "ZYLSpecLiteral") == 0;
    return literals || IsRunTimeTypeOf(existing, iFamily) ? existing : nullptr;
  }
  return fct_RetrieveMetaObject(name, ZYLImplementation, iBase, name, "FeatureModeler");
}

// True when iMeta is a compiled extension of the late type of its own name.
bool ExtendsItsOwnName(const ZYLMetaClass* iMeta) {
  const int kind = iMeta ? iMeta->GetTypeOfClass() : ZYLKindUnknown;
  if (kind != ZYLDataExtension && kind != ZYLCodeExtension) return false;
  return iMeta->GetLateType() && std::strcmp(iMeta->GetLateType(), iMeta->IsA()) == 0;
}

// The class of a startup read whose type iName is the container's own: as
// LateTypeFor, and else the class a creation gives a startup typed after a
// compiled extension of that late type (the extension itself, or a class
// made above such a startup's), when a feature may take it
// (ZYLSpecObject::MayTypeAStartUp: never a class of another object).
ZYLMetaClass* StartUpTypeFor(const ZYLUnicodeString& iName, ZYLMetaClass* iBase, const char* iFamily) {
  if (ZYLMetaClass* meta = LateTypeFor(iName, iBase, iFamily)) return meta;
  if (iName.IsEmpty() || std::strcmp(iFamily, ZYLSpecObject::ClassName()) != 0) return nullptr;
  const char* name = iName.ConvertToChar();
  if (ZYLMetaClass* existing = QueryMetaObject(name))
    return iBase == ZYLSpecObject::MetaObject() && ExtendsItsOwnName(existing) &&
                   ZYLSpecObject::MayTypeAStartUp(existing)
               ? existing
               : nullptr;
  if (!iBase || iBase->IsAKindOf(iFamily) || !ZYLSpecObject::MayTypeAStartUp(iBase)) return nullptr;
  return fct_RetrieveMetaObject(name, ZYLImplementation, iBase, name, "FeatureModeler");
}

// Bound of the classes of a local type hierarchy.
constexpr int kMostLocalTypes = 256;

// The compiled class a feature's late type derives from.
ZYLMetaClass* CompiledFamilyOf(ZYLSpecObject* iFeature) {
  if (dynamic_cast<ZYLSpecLiteral*>(iFeature)) return ZYLSpecLiteral::MetaObject();
  if (dynamic_cast<ZYLSpecOperation*>(iFeature)) return ZYLSpecOperation::MetaObject();
  if (dynamic_cast<ZYLSpecComposite*>(iFeature)) return ZYLSpecComposite::MetaObject();
  return ZYLSpecObject::MetaObject();
}

// Holds the documents' name for the save/load error: the container's
// document, "??" without one.
void RecordUnreadable(ZYLFeatContainer* iContainer) {
  ZYLISaveLoadError_var keeper(ZYLSession::GetPtrSession());
  if (!keeper) return;
  ZYLDocument* document = iContainer ? iContainer->GetDocument() : nullptr;
  auto* error = new ZYLSaveLoadError(kErrUnreadable, kErrUnreadableKey, kSpecStreamContainerSaveLoadCatalog);
  const ZYLUnicodeString name =
      document && !document->StorageName().IsEmpty() ? document->StorageName() : ZYLUnicodeString("??");
  error->SetNLSParameters(1, &name);
  keeper->SetSaveLoadError(error);
}

}  // namespace

// ---------------------------------------------------------------------------
// Local type hierarchy.
// ---------------------------------------------------------------------------

int ZYLSpecNewStream::BuildLocalTypes(ZYLSpecObject* iFeature) {
  ZYLSpecAttribute* key = iFeature ? iFeature->GetAttrKeyPtr(ZYLUnicodeString(ZYLSpecObject::_LocalTypesAttr)) : nullptr;
  if (!key) return 0;
  if (!iFeature->TestAttributeValue(key)) {
    if (ZYLSpecObject* reference = iFeature->GetReferencePtr())
      iFeature->SetLateTypeAfterLoad(reference->GetMetaObject());
    return 0;
  }
  if (key->GetType() != tk_list || key->GetListType() != tk_string) return ZYLSpecStreamBadKind;
  std::unique_ptr<ZYLList<ZYLUnicodeString>> names(iFeature->GetListString(key));
  if (!names) return ZYLSpecStreamBadKind;
  SpecStreamContainerErrorTracer().TraPrint(1, "#Unstream# Build local type hierarchy for <%s> : ", iFeature->GetName().ConvertToChar());
  if (names->Size() > kMostLocalTypes) return ZYLSpecStreamBadLateType;
  ZYLMetaClass* family = CompiledFamilyOf(iFeature);
  ZYLMetaClass* meta = family;
  for (int i = names->Size(); i >= 1; --i) {
    const ZYLUnicodeString& name = (*names)[i];
    // The compiled classes of the family's own chain are already there.
    if (family->IsAKindOf(name.ConvertToChar())) continue;
    ZYLMetaClass* next = LateTypeFor(name, meta, family->IsA());
    if (!next) return ZYLSpecStreamBadLateType;
    SpecStreamContainerErrorTracer().TraPrint(1, "%s/", next->IsA());
    meta = next;
  }
  SpecStreamContainerErrorTracer().TraPut(1, "\n");
  iFeature->SetLateTypeAfterLoad(meta);
  return 0;
}

// ---------------------------------------------------------------------------
// Header.
// ---------------------------------------------------------------------------

int ZYLSpecNewStream::VersionToWrite() {
  const char* asked = ZYLGetEnv("STREAMVERSION");
  if (!asked) return ZYLSpecStreamVersion;
  const int version = std::atoi(asked);
  if (version >= kOldestWritten && version <= ZYLSpecStreamVersion) return version;
  // Version 0 would be written as an unreadable 1, 4 and 5 without
  // attribute values, others are unreadable: the current version instead.
  SpecStreamContainerErrorTracer().TraPrint(1, "ZYLSpecNewStream : STREAMVERSION %s is not written, version %d is\n", asked,
                         ZYLSpecStreamVersion);
  return ZYLSpecStreamVersion;
}

void ZYLSpecNewStream::WriteHeader() {
  _buffer->WriteUChar(kMagic, sizeof kMagic);
  _version = VersionToWrite();
  WriteInt(_version);
  _buffer->SetConversion(_otherOrder);
  WriteInt(HostIsLittleEndian() ^ _otherOrder);
}

int ZYLSpecNewStream::ReadHeader() {
  uint8_t magic[sizeof kMagic] = {};
  if (!_buffer->ReadUChar(magic, sizeof magic)) {
    SetErrorCode(ZYLSpecStreamShortRead);
    return ZYLSpecStreamShortRead;
  }
  if (std::memcmp(magic, kMagic, sizeof kMagic) != 0) {
    if (Tracer().IsActive())
      Tracer().TraPrint(1, "ZYLSpecNewStream::ReadHeader : checker is wrong : %d\n", static_cast<int>(magic[0]));
    return ZYLSpecStreamBadMagic;
  }
  _version = ReadInt();
  const int32_t order = ReadInt();
  if (Failed()) return _error;
  if (order != HostIsLittleEndian()) {
    _buffer->SetConversion(1);
    if (Tracer().IsActive()) Tracer().TraPut(1, "          WNG : NT <->Unix conversion will have to be performed\n");
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Write pass.
// ---------------------------------------------------------------------------

ZYLStreamArea* ZYLSpecNewStream::WriteAll() {
  if (Tracer().IsActive()) Tracer().TraPut(1, "ZYLSpecNewStream::WriteAll\n");
  StartWrite();
  _startups.clear();
  _startupIndexes.clear();
  WriteHeader();
  std::vector<ZYLSpecObject*> objects;
  if (_container) objects = _container->GetInstanceList(1);
  _objects = objects;
  WriteInt(static_cast<int32_t>(objects.size()));
  for (ZYLSpecObject* object : objects)
    if (object && !Failed()) WriteSpecInstance(object);
  _buffer->WriteUChar(ZYLSpecEndInstances);
  for (ZYLSpecObject* object : objects) {
    if (Failed()) break;
    // Compact features write their own relations record
    // (ZYLSpecStreamEarly.cpp).
    if (auto* compact = object && object->IsEarly() ? dynamic_cast<ZYLEarlySpecAttr*>(object) : nullptr)
      WriteSpecEarlyRelations(compact);
    else if (object)
      WriteSpecObjectRelations(object);
  }
  if (!Failed())
    for (ZYLSpecObject* object : objects)
      if (object) WriteProperties(object);
  if (ZYLSpecTypeFactory* factory = _container ? ZYLSpecTypeFactory::Of(_container) : nullptr) {
    std::vector<ZYLSpecType*> types;
    if (ZYLHashDico* dictionary = factory->GetDictionary()) {
      int position = 0;
      void* value = nullptr;
      while (dictionary->Next(&position, nullptr, &value)) {
        auto* type = static_cast<ZYLSpecType*>(value);
        if (type && !type->IsBasic() && type->GetFactory() == factory) types.push_back(type);
      }
    }
    WriteInt(static_cast<int32_t>(types.size()));
    for (ZYLSpecType* type : types) WriteSpecType(ZYLSpecTypeRecord::From(*type));
    for (ZYLSpecType* type : types) WriteSpecTypeRelations(ZYLSpecTypeRelationsRecord::From(*type));
  }
  WriteNoValue();
  if (!Failed() && _buffer->IsOverflowed()) SetErrorCode(ZYLSpecStreamBeyondData);
  if (Failed()) {
    SpecStreamContainerErrorTracer().TraPrint(1, "** FATAL ERROR ***  ZYLSpecNewStream::WriteAll ier=%d\n", _error);
    _buffer = std::make_unique<ZYLSpecStream>(nullptr, 0);
    return nullptr;
  }
  auto* area = new ZYLStreamArea;
  area->length(_buffer->GetLength());
  area->Put(_buffer->GiveBuffer().release());
  return area;
}

// ---------------------------------------------------------------------------
// Read pass.
// ---------------------------------------------------------------------------

namespace {

// The records of one feature and what is made of them.
struct Loaded {
  ZYLSpecFeatureRecord _record;
  ZYLSpecRelationsRecord _relations;
};

// Walks a chain from iStart through iNext: false when it loops (more steps
// than features).
template <class Next>
bool ChainEnds(ZYLSpecObject* iStart, size_t iFeatures, Next iNext) {
  size_t steps = 0;
  ZYLFeatContainer* container = iStart->GetFeatContainer();
  for (ZYLSpecObject* f = iNext(iStart); f; f = iNext(f)) {
    if (f == iStart || ++steps > iFeatures) return false;
    // A feature of another container (another document loaded before) ends
    // what this pass made.
    if (!f->IsLoaded() || f->GetFeatContainer() != container) return true;
  }
  return true;
}

// Makes the features of a read pass from their records.
class FeatureMaker {
 public:
  FeatureMaker(ZYLFeatContainer* iContainer, std::map<int32_t, std::unique_ptr<Loaded>>& ioLoaded)
      : _container(iContainer), _loaded(ioLoaded) {}

  // The bare features, numbered as read (the table sized n first).
  void Create(int32_t iTableSize) {
    _container->SetInstanceList(nullptr);
    _container->SetInstanceTableSize(iTableSize);
    for (auto& [number, loaded] : _loaded) {
      ZYLSpecFeatureRecord& r = loaded->_record;
      if (r._kind == kKindCompact) {
        // Made whole by its record (which holds it): numbered again.
        auto* compact = dynamic_cast<ZYLEarlySpecAttr*>(r._compact.Get());
        if (compact) compact->PlugAt(_container, number);
        r._made = compact;
        continue;
      }
      if (r._kind == kKindLiteral) {
        auto* literal = new ZYLSpecLiteral(_container, number);
        literal->Release();  // the container holds it
        r._made = literal;
      } else if (r._kind == kKindOperation) {
        r._made = ZYLSpecOperation::CreateForLoad(_container, number);
      } else if (r._kind == kKindComposite) {
        r._made = ZYLSpecComposite::CreateForLoad(_container, number);
      } else {
        r._made = ZYLSpecObject::CreateForLoad(_container, number);
      }
    }
  }

  // Chains, data, values and links; a stream error code, 0 when done.
  int Complete() {
    for (auto& [number, loaded] : _loaded) {
      ZYLSpecFeatureRecord& r = loaded->_record;
      if (r._kind == kKindCompact) continue;  // complete from its records
      ZYLUuid uuid;
      uuid.SetBytes(r._uuid.data());
      r._made->SetSpecDatas(r._name, r._userId, r._updateStamp, r._timeStamp, r._mustBeRebuilt, r._indexedName,
                            uuid);
      r._made->SetStandard(r._rootFlag3);
      if (r._kind == kKindUserFeature) r._made->SetUserFeature(1);
      if (r._kind == kKindLiteral) {
        if (!LateTypeFor(r._literal._className, ZYLSpecLiteral::MetaObject(), "ZYLSpecLiteral") &&
            !r._literal._className.IsEmpty())
          return ZYLSpecStreamBadLateType;
        r._literal.ApplyTo(*static_cast<ZYLSpecLiteral*>(r._made));
      }
    }
    for (auto& [number, loaded] : _loaded)
      if (loaded->_record._kind != kKindCompact)
        if (int code = Chains(*loaded, 0)) return code;
    const size_t count = _loaded.size();
    for (auto& [number, loaded] : _loaded) {
      ZYLSpecObject* f = loaded->_record._made;
      if (!ChainEnds(f, count, [](ZYLSpecObject* o) { return o->GetReferencePtr(); }) ||
          !ChainEnds(f, count, [](ZYLSpecObject* o) { return o->GetFatherObject(); }) ||
          !ChainEnds(f, count, [](ZYLSpecObject* o) { return o->GetSuperTypePtr(); }))
        return ZYLSpecStreamBadLateType;
    }
    // Compact features carry their values and relations in their own records.
    auto plain = [](const auto& loaded) { return loaded->_record._kind != kKindCompact; };
    for (auto& [number, loaded] : _loaded)
      if (plain(loaded)) Values(*loaded, 0);
    for (auto& [number, loaded] : _loaded)
      if (auto* operation = dynamic_cast<ZYLSpecOperation*>(loaded->_record._made))
        loaded->_record._operation.ApplyTo(*operation);
    for (auto& [number, loaded] : _loaded)
      if (plain(loaded)) Pointing(*loaded);
    // Features whose type lies in a document not loaded.
    for (auto& [number, loaded] : _loaded) {
      if (!plain(loaded)) continue;
      ZYLSpecObject* f = loaded->_record._made;
      ZYLSpecObject* startup = f->GetStartUpPtr();
      if (startup && startup != f && !startup->IsLoaded())
        if (int code = ZYLSpecNewStream::BuildLocalTypes(f)) return code;
    }
    for (auto& [number, loaded] : _loaded)
      if (plain(loaded)) loaded->_record._made->LinkValuesAfterLoad();
    return 0;
  }

 private:
  Loaded* Of(ZYLSpecObject* iFeature) {
    if (!iFeature) return nullptr;
    auto found = _loaded.find(iFeature->GetInstanceNumber());
    return found != _loaded.end() && found->second->_record._made == iFeature ? found->second.get() : nullptr;
  }

  // The startup's chains (its supertype first), or the instance's.
  int Chains(Loaded& ioLoaded, size_t iDepth) {
    ZYLSpecFeatureRecord& r = ioLoaded._record;
    ZYLSpecRelationsRecord& rel = ioLoaded._relations;
    if (_chained.count(r._made)) return 0;
    if (iDepth > _loaded.size()) return ZYLSpecStreamBadLateType;
    _chained[r._made] = 1;
    ZYLSpecObject* f = r._made;
    auto* literal = r._kind == kKindLiteral ? static_cast<ZYLSpecLiteral*>(f) : nullptr;
    if (rel._startUpForm) {
      ZYLSpecObject* super = SpecStreamContainerAsFeature(rel._superType._object);
      if (super) {
        Loaded* above = Of(super);
        if (!above || !above->_relations._startUpForm) return ZYLSpecStreamBadInstance;
        if (int code = Chains(*above, iDepth + 1)) return code;
      }
      // The startup of a type already known in the container cannot be
      // entered twice.
      const ZYLUnicodeString& type = rel._lateType;
      if (literal) {
        if (!rel._lateType.IsEmpty() &&
            !LateTypeFor(rel._lateType, ZYLSpecLiteral::MetaObject(), "ZYLSpecLiteral"))
          return ZYLSpecStreamBadLateType;
        const ZYLUnicodeString registration =
            literal->GetLateTypeName().IsEmpty() ? rel._lateType : literal->GetLateTypeName();
        if (!registration.IsEmpty() && _container->LocateStartUp(registration)) return ZYLSpecStreamBadLateType;
        literal->SetQueryDatas(_container, nullptr, rel._lateType, super);
      } else {
        if (type.IsEmpty() || _container->LocateStartUp(type)) return ZYLSpecStreamBadLateType;
        ZYLMetaClass* family = FamilyOf(f);
        ZYLMetaClass* meta = StartUpTypeFor(type, super ? super->GetMetaObject() : family, family->IsA());
        if (!meta) return ZYLSpecStreamBadLateType;
        f->SetQueryDatas(f, type, super, meta);
      }
    } else {
      ZYLSpecObject* startup = SpecStreamContainerAsFeature(rel._startUp._object);
      if (startup == f) startup = nullptr;
      Loaded* typeOf = Of(startup);
      if (startup && typeOf) {
        if (!typeOf->_relations._startUpForm) return ZYLSpecStreamBadInstance;
        if (int code = Chains(*typeOf, iDepth + 1)) return code;
        // An instance is an object of its startup's class: an operation or
        // a composite exactly when its type is one.
        if (!literal && FamilyOf(startup) != FamilyOf(f)) return ZYLSpecStreamBadLateType;
      }
      // A startup of another document comes as a name: resolved with the
      // links between documents (link placeholders and deferred requests).
      ZYLSpecObject* reference = SpecStreamContainerAsFeature(rel._reference._object);
      // The document index the reference was saved with: what the load
      // counts is a session link when it is still the same.
      int32_t index = rel._reference._index;
      if (!reference || reference == f) {
        reference = startup;
        index = rel._startUp._index;
      }
      if (reference && reference->IsLoaded() && reference->GetFeatContainer() == _container && !Of(reference))
        return ZYLSpecStreamBadInstance;
      if (reference) f->SetReferenceAfterLoad(reference, index);
      if (literal)
        literal->SetQueryDatas(_container, startup, ZYLUnicodeString(), nullptr);
      else
        f->SetQueryDatas(startup, ZYLUnicodeString(), nullptr, nullptr);
    }
    ZYLSpecObject* father = SpecStreamContainerAsFeature(rel._father._object);
    if (father && father != f) f->SetAggrFatherAfterLoad(father);
    ZYLSpecObject* owner = SpecStreamContainerAsFeature(rel._owner._object);
    if (owner && owner != f) f->SetOwnerTableAfterLoad(owner);
    return 0;
  }

  // The attributes and values of a feature, after those of its level above.
  void Values(Loaded& ioLoaded, size_t iDepth) {
    ZYLSpecFeatureRecord& r = ioLoaded._record;
    ZYLSpecObject* f = r._made;
    if (_valued.count(f) || iDepth > _loaded.size()) return;
    _valued[f] = 1;
    ZYLSpecObject* above = f->GetReferencePtr() ? f->GetReferencePtr() : f->GetSuperTypePtr();
    if (!above && f->GetStartUpPtr() != f) above = f->GetStartUpPtr();
    if (Loaded* up = Of(above)) Values(*up, iDepth + 1);
    for (ZYLSpecAttributeRead& a : r._values) {
      if (!a._value) continue;
      ZYLSpecAttribute* key = f->GetAttrKeyPtr(a._name);
      if (!key) {
        const bool isList = a._value->GetType() == tk_list;
        const int kind = a._kind ? a._kind : a._value->GetType();
        key = f->DeclareAttributeAfterLoad(a._name, isList ? tk_list : kind, isList ? kind : tk_list,
                                           IsObjectValue(kind) ? a._typeName : ZYLUnicodeString(),
                                           a._value->GetQuality(), a._value->GetAccess());
        if (!a._role.IsEmpty()) key->SetRole(a._role);
        if (ZYLSpecTraceOn(ZYLSpecChannel::AddAttr))
          ZYLSpecTrace(ZYLSpecChannel::AddAttr)
              .TraPrint(1, "   %%%%   Unstream New Attribute called on %s with %s (size=%u)\n",
                        f->GetName().ConvertToChar(), a._name.ConvertToChar(),
                        static_cast<unsigned>(key->GetSizeInBytes()));
      }
      if (f->SetValueAfterLoad(key, a._value.get())) a._value.release();
    }
  }

  // The compiled class a feature's late type derives from: operation,
  // composite or plain feature.
  static ZYLMetaClass* FamilyOf(ZYLSpecObject* iFeature) { return CompiledFamilyOf(iFeature); }

  static bool IsObjectValue(int iKind) {
    return iKind == tk_specobject || iKind == tk_component || iKind == tk_any;
  }

  // The objects that the values point to.
  void Pointing(Loaded& ioLoaded) {
    ZYLSpecObject* f = ioLoaded._record._made;
    for (ZYLSpecPointingRead& p : ioLoaded._relations._pointing) {
      ZYLSpecAttribute* key = f->GetAttrKeyPtr(p._attribute);
      ZYLSpecValRoot* value = key ? f->GetOwnValRoot(key) : nullptr;
      if (!value) continue;
      ZYLSpecObject* object = SpecStreamContainerAsFeature(p._object._object);
      if (value->GetType() == tk_list) {
        // Lists were read into their value, but for an attribute reference
        // of the older form, at its position.
        ZYLSpecStreamInstallListNames(_container, f, key, value, p._listNames);
        if (!p._toAttribute || !object) continue;
        ZYLSpecAttribute* attribute = object->GetAttrKeyPtr(p._pointedAttribute);
        const int position = p._position >= 1 && p._position <= value->GetListSize() ? p._position : 0;
        value->SetSpecObject(object, attribute, position);
        continue;
      }
      if (p._toAttribute) {
        ZYLSpecAttribute* attribute = object ? object->GetAttrKeyPtr(p._pointedAttribute) : nullptr;
        if (!attribute)
          SpecStreamContainerErrorTracer().TraPrint(1, " ReadSpecObjectRelations R3 pb d att null %s/%s->%s/%s\n",
                                 f->GetName().ConvertToChar(), p._attribute.ConvertToChar(),
                                 object ? object->GetName().ConvertToChar() : "?",
                                 p._pointedAttribute.ConvertToChar());
        value->SetSpecObject(object, attribute, 0);
      } else if (p._object._counted && p._object._object->IsARelative()) {
        value->SetSpecObject(nullptr, nullptr, 0, static_cast<ZYLSpecRelative*>(p._object._object));
      } else if (object) {
        value->SetSpecObject(object, nullptr, 0);
      } else if (ZYLSpecLink* link = ZYLSpecStreamDeferAttribute(_container, f, key, 0, p._object._name,
                                                                 p._object._index)) {
        // An object of another document not loaded: a placeholder bound
        // when that document is.
        value->SetSpecObject(link, nullptr, 0);
        link->Release();
      } else if (!p._object.IsNone()) {
        SpecStreamContainerErrorTracer().TraPrint(1, " SPEC-UNS : RSO-Rel : ref is null for %s/%s\n", f->GetName().ConvertToChar(),
                               p._attribute.ConvertToChar());
      }
    }
  }

  ZYLFeatContainer* _container;
  std::map<int32_t, std::unique_ptr<Loaded>>& _loaded;
  std::map<ZYLSpecObject*, int> _chained;
  std::map<ZYLSpecObject*, int> _valued;
};

}  // namespace

int ZYLSpecNewStream::ReadAll(const ZYLStreamArea* iArea) {
  if (Tracer().IsActive()) {
    ZYLDocument* document = _container ? _container->GetDocument() : nullptr;
    Tracer().TraPrint(1, "ZYLSpecNewStream::ReadAll on %s/%s\n",
                      document ? document->StorageName().ConvertToChar() : "****",
                      _container ? _container->IsA() : "****");
  }
  _error = 0;
  if (!iArea) return ZYLSpecStreamNoArea;
  _startups.clear();
  _startupIndexes.clear();
  _objects.clear();
  StartRead(static_cast<const uint8_t*>(iArea->Get()), iArea->Get() ? iArea->length() : 0);
  if (const int header = ReadHeader()) return header;
  if (_version < ZYLSpecStreamOldestVersion || _version > ZYLSpecStreamVersion) {
    SpecStreamContainerErrorTracer().TraPrint(1,
                           "** FATAL ERROR ***  ZYLSpecNewStream : Reading from version %u  is unsupported = only "
                           "[%u;%u ] is supported here",
                           static_cast<unsigned>(_version), static_cast<unsigned>(ZYLSpecStreamOldestVersion),
                           static_cast<unsigned>(ZYLSpecStreamVersion));
    RecordUnreadable(_container);
    ZYLSpecRaise(new ZYLSpecInternalError(ZYLSpecInternalError::DataNotSet));
  }
  const int32_t n = ReadInt();
  if (Failed()) return _error;
  if (n < 0 || static_cast<uint64_t>(n) >
                   uint64_t{_buffer->GetLength()} * kTableEntriesPerByte + kTableEntriesFree) {
    SetErrorCode(ZYLSpecStreamBeyondData);
    return _error;
  }
  if (!_container) return _error;
  ZYLSpecLiteral::FillLateType(tk_root, ZYLUnicodeString("ObjectType"));

  // Every record first; compact features are numbered as they are read, and
  // taken out again when the records fail.
  const int32_t tableBefore = _container->GetInstanceTableSize();
  _container->SetInstanceTableSize(n);
  std::map<int32_t, std::unique_ptr<Loaded>> loaded;
  auto unplug = [this](const std::unique_ptr<Loaded>& iOne) {
    if (iOne->_record._kind == kKindCompact)
      _container->RemoveInstance(dynamic_cast<ZYLEarlySpecAttr*>(iOne->_record._compact.Get()));
  };
  for (;;) {
    auto one = std::make_unique<Loaded>();
    if (!ReadSpecInstance(one->_record)) break;
    const int32_t number = one->_record._instanceNumber;
    if (number < 1 || number > n) {
      unplug(one);
      SetErrorCode(ZYLSpecStreamBadInstance);
      break;
    }
    if (loaded.count(number)) {
      if (Tracer().IsActive()) Tracer().TraPut(1, "-> Attention il y a deja qqch !\n");
      unplug(one);
      SetErrorCode(ZYLSpecStreamBadInstance);
      break;
    }
    loaded.emplace(number, std::move(one));
  }
  if (Failed()) {
    for (const auto& [number, one] : loaded) unplug(one);
    if (tableBefore == 0) _container->SetInstanceList(nullptr);
    return _error;
  }

  // The features, so that references by number find them.
  ZYLDocument* document = _container->GetDocument();
  FeatureMaker maker(_container, loaded);
  maker.Create(n);
  // The records by feature, for the relations records of older versions.
  struct FinderScope {
    ZYLSpecNewStream& _stream;
    ~FinderScope() { _stream.SetRecordFinder(nullptr); }
  } finder{*this};
  SetRecordFinder([&loaded](ZYLSpecObject* iFeature) -> const ZYLSpecFeatureRecord* {
    if (!iFeature) return nullptr;
    auto found = loaded.find(iFeature->GetInstanceNumber());
    return found != loaded.end() && found->second->_record._made == iFeature ? &found->second->_record : nullptr;
  });
  _objects.assign(static_cast<size_t>(n), nullptr);
  for (auto& [number, one] : loaded) _objects[static_cast<size_t>(number - 1)] = one->_record._made;
  // Drops every feature made when the pass fails from here on.
  auto dropAll = [&]() {
    // External values and lists of externals still held by the records
    // outlive the features they were given as owner: they forget them, so
    // that releasing them counts nothing against a freed feature (nothing
    // was counted when read).
    for (auto& [number, one] : loaded)
      for (ZYLSpecAttributeRead& read : one->_record._values)
        if (auto* value = dynamic_cast<ZYLSpecValExternal*>(read._value.get())) {
          if (ZYLSpecExternal* external = value->GetExternal()) external->SetOwner(nullptr);
        } else if (auto* list = dynamic_cast<ZYLSpecValListExternal*>(read._value.get())) {
          list->SetOwner(nullptr);
        }
    for (ZYLSpecObject* f : _container->GetInstanceList(0))
      if (f) f->DropLinks();
    _container->UnplugAll();
    _container->AdoptDocument(document);
    return _error;
  };
  for (auto& [number, one] : loaded) {
    // Compact features read their own relations record
    // (ZYLSpecStreamEarly.cpp).
    if (one->_record._kind == kKindCompact) {
      if (!ReadSpecEarlyRelations(dynamic_cast<ZYLEarlySpecAttr*>(one->_record._made))) return dropAll();
      continue;
    }
    if (!ReadSpecObjectRelations(one->_record, one->_relations)) return dropAll();
  }
  // Names of other documents: bound, or placeholders waiting for them.
  for (auto& [number, one] : loaded)
    ZYLSpecStreamSolveRelations(*this, _container, one->_record, one->_relations);
  if (const int code = maker.Complete()) {
    SetErrorCode(code);
    return dropAll();
  }
  for (auto& [number, one] : loaded)
    if (!ReadProperties(one->_record._made)) return dropAll();

  // Types of the container's factory.
  if (peek() != ZYLSpecNoValue) {
    ZYLSpecTypeFactory* factory = ZYLSpecTypeFactory::Of(_container);
    const int32_t count = ReadCount();
    for (int32_t i = 0; i < count && !Failed(); ++i) {
      ZYLSpecTypeRecord type;
      if (ReadSpecType(type) && !type.Make(factory)) SetErrorCode(ZYLSpecStreamNoType);
    }
    for (int i = 0; i < kMostTypeRelations && !Failed() && peek() != ZYLSpecNoValue; ++i) {
      ZYLSpecTypeRelationsRecord relations;
      if (!ReadSpecTypeRelations(relations, ZYLSpecKindOfTypes(factory))) break;
      ZYLSpecType* type = factory ? factory->LocateType(relations._name) : nullptr;
      if (!type || !relations.ApplyTo(*type, factory)) SetErrorCode(ZYLSpecStreamNoType);
    }
    if (!Failed() && peek() < 0) SetErrorCode(ZYLSpecStreamShortRead);
  }
  if (!Failed() && !TakeMarker(ZYLSpecNoValue)) SetErrorCode(ZYLSpecStreamShortRead);
  return Failed() ? dropAll() : 0;
}
