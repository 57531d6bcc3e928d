// Instance records and relations records of features.
#include "ZYLEarlySpecAttr.h"
#include "ZYLFeatContainer.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecFeatureRecords.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecOperation.h"
#include "ZYLSpecRelative.h"
#include "ZYLSpecStreamLinks.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"
#include "ZYLUuid.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Kind bytes of instance records.
constexpr int kKindFeature = 0;
// InstanceKind does not produce this value, but ReadSpecInstance takes it and reads the same
// record as for kind 0.
constexpr int kKindFeatureAlso = 1;
constexpr int kSpecStreamFeaturesKindLiteral = 2;
constexpr int kSpecStreamFeaturesKindCompact = 3;
constexpr int kSpecStreamFeaturesKindOperation = 4;
constexpr int kSpecStreamFeaturesKindUserFeature = 5;
constexpr int kSpecStreamFeaturesKindComposite = 6;
// This is 2 + 5, a literal with the user feature mark. InstanceKind leaves that mark out for
// literals, so they are written as kind 2. A record of kind 7 is read as a plain object record,
// without a literal part after it.
constexpr int kKindUserLiteral = 7;
// The startup form of a relations record starts with this byte.
constexpr uint8_t kStartUpForm = 4;
// Flag byte of a feature record.
constexpr uint8_t kFlagIndexedName = 1 << 0;
constexpr uint8_t kFlagUserId = 1 << 1;
// The bits below the high half of the flag byte are taken one by one. The indexed name and the
// user identifier follow the byte only if their bits are set, in that order.
constexpr uint8_t kFlagRebuild = 1 << 2;
// Has two meanings: from version 6 on it marks a standard feature, before that it announces a
// second counted group of attribute values.
constexpr uint8_t kFlagRoot3 = 1 << 3;
// The count has the high four bits of the flag byte, so 15 stands for 15 or more. In older streams
// the true count then follows.
constexpr int kMostCountedAttributes = 15;
// Flag byte of a relations record.
constexpr uint8_t kRelReference = 1 << 0;
constexpr uint8_t kRelInstanceCount = 1 << 1;
// Has the same value as kStartUpForm, so the first byte alone does not tell the two forms of a
// relations record apart.
constexpr uint8_t kRelFather = 1 << 2;
// The position has the five high bits of the flag byte: 31 << 3 is 248 and still fits, 32 << 3
// does not. Larger positions are written after the byte.
constexpr int32_t kMostFlaggedPosition = 31;
// First version whose records carry the startup and the values.
constexpr int kStartUpVersion = 6;
// Bound of the value loops of one record.
constexpr int kMostValues = 100000;
// Bytes of the instance number in an instance name identifier.
constexpr uint32_t kSpecStreamFeaturesNumberBytes = 4;

ZYLTrace& SpecStreamFeaturesErrorTracer() { return ZYLSpecTrace(ZYLSpecChannel::Error); }

// Kinds whose values point to objects. Their targets are carried by the relations records.
bool IsObjectKind(int iKind) { return iKind == tk_specobject || iKind == tk_component || iKind == tk_any; }

// The value's kind, or the element kind of a list.
int KindOf(const ZYLSpecValRoot& iValue) {
  // A list of components yields tk_component, the same as a single component value, so one test
  // covers both.
  return iValue.GetType() == tk_list ? iValue.GetListType() : iValue.GetType();
}

}  // namespace

void ZYLSpecValueDelete::operator()(ZYLSpecValRoot* iValue) const { delete iValue; }

// ---------------------------------------------------------------------------
// References read.
// ---------------------------------------------------------------------------

ZYLSpecReferenceRead::~ZYLSpecReferenceRead() {
  // Only a counted reference owns its object. Objects taken from the startup table or found in the
  // container are borrowed and must not be released here.
  if (_counted && _object) _object->Release();
}

// The assignment looks at _counted and _object first, so this relies on the members starting from
// their default values.
ZYLSpecReferenceRead::ZYLSpecReferenceRead(ZYLSpecReferenceRead&& iOther) noexcept { *this = std::move(iOther); }

ZYLSpecReferenceRead& ZYLSpecReferenceRead::operator=(ZYLSpecReferenceRead&& iOther) noexcept {
  if (this == &iOther) return *this;
  // The object held so far is released before it is overwritten. The exchanges below then empty
  // the source, so its destructor does not release the object that has moved here.
  if (_counted && _object) _object->Release();
  _object = std::exchange(iOther._object, nullptr);
  _counted = std::exchange(iOther._counted, false);
  _name = std::move(iOther._name);
  _index = std::exchange(iOther._index, 0);
  return *this;
}

void ZYLSpecReferenceRead::Read(ZYLSpecNewStream& ioStream) {
  // The marker has to be looked at before ReadRelation consumes it, because it decides whether the
  // object read is owned. Resetting *this then drops whatever an earlier read left.
  const bool relative = ioStream.peek() == ZYLSpecMarkRelative;
  *this = ZYLSpecReferenceRead();
  _object = ioStream.ReadRelation(_name, _index);
  _counted = relative && _object;
}

// Returns the first value of that name, or null. The record keeps ownership, so the pointer is
// good only as long as the record and its values are.
ZYLSpecValRoot* ZYLSpecFeatureRecord::FindValue(const ZYLUnicodeString& iName) const {
  for (const ZYLSpecAttributeRead& a : _values)
    if (a._name == iName) return a._value.get();
  return nullptr;
}

// ---------------------------------------------------------------------------
// Startup table.
// ---------------------------------------------------------------------------

void ZYLSpecNewStream::AppendStartUp(ZYLSpecRoot* iStartUp, int32_t iIndex) {
  // The two vectors run in parallel and must grow together. The order of appending is what later
  // records refer to, so the writer and the reader have to append at the same points of the
  // stream.
  _startups.push_back(iStartUp);
  _startupIndexes.push_back(iIndex);
}

int32_t ZYLSpecNewStream::StartUpPosition(ZYLSpecRoot* iStartUp) const {
  // Positions start at 1, which frees 0 to mean that the startup is not in the table: the third
  // one appended gives 3.
  auto found = std::find(_startups.begin(), _startups.end(), iStartUp);
  return found == _startups.end() ? 0 : static_cast<int32_t>(found - _startups.begin() + 1);
}

// ---------------------------------------------------------------------------
// Instance records.
// ---------------------------------------------------------------------------

int ZYLSpecNewStream::InstanceKind(ZYLSpecObject* iObject) {
  if (!iObject) return kKindFeature;
  const int literal = iObject->IsAKindOf("ZYLSpecLiteral") ? 1 : 0;
  const int compact = iObject->IsAKindOf("ZYLEarlySpecAttr") ? 1 : 0;
  const int operation = iObject->IsAKindOf("ZYLSpecOperation") ? 1 : 0;
  const int composite = iObject->IsAKindOf("ZYLSpecComposite") ? 1 : 0;
  // A literal, operation or composite keeps its kind: a sum with the user
  // feature mark would be read back as another kind or not at all.
  const int userFeature = iObject->IsUserFeature() && !compact && !literal && !operation && !composite ? 1 : 0;
  // Each mark adds its own kind. An object that is both compact and an operation gives 3 + 4 = 7,
  // which WriteSpecInstance refuses.
  return 2 * literal + 3 * compact + 4 * operation + 5 * userFeature + 6 * composite;
}

void ZYLSpecNewStream::WriteSpecInstance(ZYLSpecObject* iObject) {
  if (Failed() || !iObject) return;
  const int kind = InstanceKind(iObject);
  // A compact feature has a record of its own after the kind byte and does not go through
  // WriteSpecObject.
  if (auto* compact = kind == kSpecStreamFeaturesKindCompact ? dynamic_cast<ZYLEarlySpecAttr*>(iObject) : nullptr) {
    _buffer->WriteUChar(static_cast<uint8_t>(kind));
    WriteSpecEarly(compact);
    return;
  }
  // A sum of several kinds (or a literal of another class) has no record:
  // such a container is refused rather than written unreadable.
  auto* literal = kind == kSpecStreamFeaturesKindLiteral ? dynamic_cast<ZYLSpecLiteral*>(iObject) : nullptr;
  if (kind != kKindFeature && kind != kSpecStreamFeaturesKindUserFeature && kind != kSpecStreamFeaturesKindOperation && kind != kSpecStreamFeaturesKindComposite &&
      !literal) {
    SpecStreamFeaturesErrorTracer().TraPrint(1, "ZYLSpecNewStream::WriteSpecInstance : kind %d of %s is not written\n", kind,
                           iObject->GetName().ConvertToChar());
    SetErrorCode(ZYLSpecStreamBadKind);
    return;
  }
  // The kind byte is written only once the kind is accepted, so a refused object leaves nothing in
  // the buffer. The common object part comes next and the part special to the kind last, as
  // ReadSpecInstance expects.
  _buffer->WriteUChar(static_cast<uint8_t>(kind));
  WriteSpecObject(iObject);
  if (Failed()) return;
  if (literal) {
    WriteSpecLiteral(ZYLSpecLiteralRecord::From(*literal));
  } else if (kind == kSpecStreamFeaturesKindOperation) {
    // A feature of an operation type that is no operation object declares
    // no inputs or outputs.
    const auto* operation = dynamic_cast<ZYLSpecOperation*>(iObject);
    WriteSpecOperation(operation ? ZYLSpecOperationRecord::From(*operation) : ZYLSpecOperationRecord());
  } else if (kind == kSpecStreamFeaturesKindComposite) {
    WriteSpecComposite();
  }
}

int ZYLSpecNewStream::ReadSpecInstance(ZYLSpecFeatureRecord& oRecord) {
  // The end marker stands where a kind byte would. It returns 0 just as a failure does, so the
  // caller needs Failed() to tell the end of the instances from an error.
  const uint8_t kind = ReadByte();
  if (Failed() || kind == ZYLSpecEndInstances) return 0;
  switch (kind) {
    case kKindFeature:
    case kKindFeatureAlso:
    case kSpecStreamFeaturesKindUserFeature:
    case kKindUserLiteral:
      oRecord._kind = kind;
      return ReadSpecObject(oRecord);
    case kSpecStreamFeaturesKindLiteral:
      oRecord._kind = kind;
      return ReadSpecObject(oRecord) && ReadSpecLiteral(oRecord._literal) ? 1 : 0;
    case kSpecStreamFeaturesKindCompact: {
      oRecord._kind = kind;
      ZYLEarlySpecAttr* compact = ReadSpecEarly();
      // Takes over the reference ReadSpecEarly added, without adding another. Keeping the feature
      // in the record holds it alive for the relations pass.
      oRecord._compact = ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLSpecObject*>(compact)), ZYLAdopt);
      if (compact) oRecord._instanceNumber = compact->GetInstanceNumber();
      return compact ? 1 : 0;
    }
    case kSpecStreamFeaturesKindOperation:
      oRecord._kind = kind;
      return ReadSpecObject(oRecord) && ReadSpecOperation(oRecord._operation) ? 1 : 0;
    case kSpecStreamFeaturesKindComposite:
      oRecord._kind = kind;
      return ReadSpecObject(oRecord) && ReadSpecComposite() ? 1 : 0;
    default:
      SetErrorCode(ZYLSpecStreamBadKind);
      return 0;
  }
}

void ZYLSpecNewStream::WriteSpecObject(ZYLSpecObject* iObject) {
  if (Failed() || !iObject) return;
  // The values the feature holds itself, by attribute.
  ZYLListPtrZYLSpecAttribute keys;
  iObject->ListAttrKeys(keys);
  // Only values the feature holds itself are gathered. This is done before anything is written,
  // because their number goes into the flag byte ahead of them.
  std::vector<std::pair<ZYLSpecAttribute*, ZYLSpecValRoot*>> own;
  for (ZYLSpecAttribute* key : keys)
    if (ZYLSpecValRoot* value = key ? iObject->GetOwnValRoot(key) : nullptr) own.emplace_back(key, value);

  WriteString(iObject->GetName());
  WriteInt(iObject->GetUpdateStamp());
  WriteInt(iObject->GetTimeStamp());
  // An object without an identifier writes the zeros set here, so the field has the same width in
  // each record.
  ZYLSpecUuidBytes uuid{};
  if (const ZYLUuid* id = iObject->GetUUID()) std::memcpy(uuid.data(), id->GetBytes(), uuid.size());
  WriteUuid(uuid);
  const ZYLUnicodeString userId = iObject->GetUserId();
  // Three own values and the rebuild mark give 3 << 4 | 4 = 52, and 20 values still give 15 in the
  // high bits. Readers of recent streams go by the closing marker and not by this count.
  uint8_t flags = static_cast<uint8_t>(std::min<size_t>(own.size(), kMostCountedAttributes) << 4);
  if (iObject->MustBeRebuilt()) flags |= kFlagRebuild;
  if (userId.GetLengthInChar()) flags |= kFlagUserId;
  if (iObject->GetIndexedName()) flags |= kFlagIndexedName;
  // Withheld from older streams, where the same bit would announce a second group of values.
  if (iObject->IsStandard() && (_version < 0 || _version >= kStartUpVersion)) flags |= kFlagRoot3;
  _buffer->WriteUChar(flags);
  if (flags & kFlagIndexedName) WriteInt(iObject->GetIndexedName());
  if (flags & kFlagUserId) WriteString(userId);
  // The instance name identifier: the number, least significant byte first.
  const uint32_t number = static_cast<uint32_t>(iObject->GetInstanceNumber());
  const uint8_t identifier[kSpecStreamFeaturesNumberBytes] = {static_cast<uint8_t>(number), static_cast<uint8_t>(number >> 8),
                                            static_cast<uint8_t>(number >> 16), static_cast<uint8_t>(number >> 24)};
  WriteBinary(identifier, kSpecStreamFeaturesNumberBytes);

  ZYLSpecObject* startup = iObject->GetStartUpPtr();
  // Three forms follow: 0 for no startup, the object itself or a startup in this container; a
  // marker and a position for one already in the table; otherwise the full relation, which enters
  // the table so that later records can use its position.
  if (!startup || startup == iObject || startup->GetFeatContainer() == _container) {
    WriteInt(0);
  } else if (const int32_t p = StartUpPosition(startup)) {
    _buffer->WriteUChar(ZYLSpecMarkAttribute);
    WriteInt(p);
  } else {
    WriteRelation(startup);
    AppendStartUp(startup, 0);
  }
  // No count precedes the values; the marker written after them ends the list.
  for (const auto& [key, value] : own) WriteSpecValRoot(key->GetName(), value, key);
  WriteNoValue();
}

int ZYLSpecNewStream::ReadSpecObject(ZYLSpecFeatureRecord& oRecord) {
  if (Failed()) return 0;
  ReadString(oRecord._name);
  oRecord._updateStamp = ReadInt();
  oRecord._timeStamp = ReadInt();
  ReadUuid(oRecord._uuid);
  const uint8_t flags = ReadByte();
  if (Failed()) return 0;
  oRecord._publicCount = flags >> 4;
  oRecord._mustBeRebuilt = (flags & kFlagRebuild) ? 1 : 0;
  const bool recent = _version < 0 || _version >= kStartUpVersion;
  oRecord._rootFlag3 = recent && (flags & kFlagRoot3) ? 1 : 0;
  // In a stream older than version 6 the bit of the standard flag means that a second group of
  // values follows the first.
  const bool privates = !recent && (flags & kFlagRoot3);
  if (flags & kFlagIndexedName) oRecord._indexedName = ReadInt();
  if (flags & kFlagUserId) ReadString(oRecord._userId);
  uint32_t size = 0;
  const uint8_t* identifier = ReadBinary(size);
  if (Failed()) return 0;
  // The identifier is kept whole, whatever its length. The number is taken from its first four
  // bytes only if it has that many.
  oRecord._instanceNameId = _SEQUENCE_octet(size, identifier);
  if (size >= kSpecStreamFeaturesNumberBytes)
    oRecord._instanceNumber = static_cast<int32_t>(uint32_t{identifier[0]} | (uint32_t{identifier[1]} << 8) |
                                                   (uint32_t{identifier[2]} << 16) | (uint32_t{identifier[3]} << 24));

  // Reads one value with its name, type name and role. _lastValueKind must be copied before the
  // next value is read. A null value is passed over without an entry.
  auto readValue = [&]() {
    ZYLSpecAttributeRead attribute;
    attribute._value.reset(ReadSpecValRoot(nullptr, attribute._name, attribute._typeName, attribute._role));
    attribute._kind = _lastValueKind;
    if (!Failed() && attribute._value) oRecord._values.push_back(std::move(attribute));
  };
  if (!recent) {
    // Older streams: the attribute values follow the identifier.
    int32_t count = oRecord._publicCount;
    // 15 in the flag byte means that the real count comes here: 15 followed by 20 reads 20 values,
    // while 3 reads three with no further count.
    if (count == kMostCountedAttributes) count = ReadCount();
    for (int32_t i = 0; i < count && !Failed(); ++i) readValue();
    if (privates) {
      const int32_t more = ReadCount();
      for (int32_t i = 0; i < more && !Failed(); ++i) readValue();
    }
    return Failed() ? 0 : 1;
  }

  if (TakeMarker(ZYLSpecMarkAttribute)) {
    const int32_t p = ReadInt();
    if (Failed()) return 0;
    // A position outside the table leaves the startup unset and the read goes on;
    // ReadSpecObjectRelations treats such a position as an error. The object is borrowed from the
    // table, so _counted stays false.
    if (p >= 1 && static_cast<size_t>(p) <= _startups.size()) {
      oRecord._startUpPosition = p;
      oRecord._startUp._object = _startups[static_cast<size_t>(p - 1)];
      oRecord._startUp._index = _startupIndexes[static_cast<size_t>(p - 1)];
    }
  } else if (peek() == ZYLSpecIntegerForm._base + 1) {
    ReadInt();  // 0: in the container
  } else {
    oRecord._startUp.Read(*this);
    if (Failed()) return 0;
    // Solved before it is appended, so that a later record naming this position gets the solved
    // object.
    ZYLSpecStreamSolveStartUp(*this, _container, oRecord._startUp);
    AppendStartUp(oRecord._startUp._object, oRecord._startUp._index);
  }
  // The loop counts its turns and not the stored values, because a value read as null adds nothing
  // to the record. The bound and the test for the end of data stop a list whose closing marker
  // does not come.
  int values = 0;
  while (!Failed() && !TakeMarker(ZYLSpecNoValue)) {
    if (++values > kMostValues || peek() < 0) {
      SetErrorCode(peek() < 0 ? ZYLSpecStreamShortRead : ZYLSpecStreamBeyondData);
      break;
    }
    readValue();
  }
  return Failed() ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Relations records.
// ---------------------------------------------------------------------------

void ZYLSpecNewStream::WriteSpecObjectRelations(ZYLSpecObject* iObject) {
  if (Failed() || !iObject) return;
  ZYLSpecObject* father = iObject->GetFatherObject();
  if (iObject->IsAStartUp()) {
    _buffer->WriteUChar(kStartUpForm);
    // This marker is what tells the startup form apart, since an ordinary record can also begin
    // with the byte 4.
    WriteNoValue();
    WriteRelation(iObject->GetSuperTypePtr());
    WriteString(iObject->GetTypeName());
    WriteRelation(father);
  } else {
    ZYLSpecObject* startup = iObject->GetStartUpPtr();
    ZYLSpecObject* reference = iObject->GetReferencePtr();
    // Startup and reference stand in for each other when one is missing. They are then equal, so
    // the reference flag stays off and the object is written once.
    if (!startup) startup = reference;
    if (!reference) reference = startup;
    const int32_t p = StartUpPosition(startup);
    int32_t count = 0;
    // The instance count is taken only from a reference that differs from the startup and lives in
    // another document; otherwise it stays 0 and is not written.
    if (reference && reference != startup && reference->GetFeatContainer() &&
        reference->GetFeatContainer()->GetDocument() != (_container ? _container->GetDocument() : nullptr))
      count = reference->GetIndexedName();
    // Position 5 with a father gives 5 << 3 | 4 = 44, from which the reader gets 44 >> 3 = 5.
    // Position 40 leaves the high bits at 0 and follows as a marker and a number.
    uint8_t flags = static_cast<uint8_t>(p >= 1 && p <= kMostFlaggedPosition ? p << 3 : 0);
    if (father) flags |= kRelFather;
    if (count) flags |= kRelInstanceCount;
    if (reference && reference != startup) flags |= kRelReference;
    _buffer->WriteUChar(flags);
    if (p > kMostFlaggedPosition) {
      _buffer->WriteUChar(ZYLSpecMarkAttribute);
      WriteInt(p);
    } else if (p == 0) {
      WriteRelation(startup);
      // The startup gets its position here. The reader appends at the same point, and the
      // positions of all later records depend on that.
      AppendStartUp(startup, 0);
    }
    if (flags & kRelReference) WriteRelation(reference);
    if (flags & kRelInstanceCount) WriteInt(count);
    if (flags & kRelFather) WriteRelation(father);
  }
  WriteRelation(iObject->GetOwnerTable());

  // Values pointing to other objects.
  ZYLListPtrZYLSpecAttribute keys;
  iObject->ListAttrKeys(keys);
  for (ZYLSpecAttribute* key : keys) {
    ZYLSpecValRoot* value = key ? iObject->GetOwnValRoot(key) : nullptr;
    // Values that are unset or technical are left out, as are those below that point to neither an
    // object nor an attribute.
    if (!value || !value->TestAttributeValue() || value->IsTechnical()) continue;
    ZYLSpecAttribute* attribute = nullptr;
    ZYLSpecObject* pointed = value->GetSpecObject(-1, &attribute);
    const int kind = KindOf(*value);
    const bool toAttribute = attribute != nullptr || value->IsAttributeReference();
    if (!IsObjectKind(kind) && !toAttribute) continue;
    const ZYLUnicodeString name = key->GetName();
    if (!name.GetLengthInChar()) {
      // The reader finds the value again by its name alone and refuses an empty one, so the writer
      // stops here already.
      SetErrorCode(ZYLSpecStreamNoAttrName);
      return;
    }
    WriteString(name);
    if (toAttribute) {
      _buffer->WriteUChar(ZYLSpecMarkAttribute);
      WriteRelation(pointed);
      // An empty name is written when the value is an attribute reference but no attribute was
      // found, since the reader takes a string here in each case.
      WriteString(attribute ? attribute->GetName() : ZYLUnicodeString());
    } else if (value->GetType() == tk_list) {
      WriteListValRoot(value);
    } else {
      ZYLSpecRoot* target = pointed;
      // Without a pointed object the value's first relative reference is written, which may itself
      // be null.
      if (!target) target = value->GetRelative(0);
      WriteRelation(target);
    }
  }
  WriteNoValue();
}

int ZYLSpecNewStream::ReadSpecObjectRelations(const ZYLSpecFeatureRecord& iFeature, ZYLSpecRelationsRecord& oRecord) {
  const uint8_t flags = ReadByte();
  if (Failed()) return 0;
  // The byte 4 is also an ordinary record that has only a father and no position in its high bits.
  // The marker behind it decides, and it is only looked at until the form is certain.
  if (flags == kStartUpForm && peek() == ZYLSpecNoValue) {
    _buffer->Advance(1);
    oRecord._startUpForm = 1;
    oRecord._superType.Read(*this);
    ReadString(oRecord._lateType);
    oRecord._father.Read(*this);
  } else {
    int32_t p = flags >> 3;
    // Zero in the high bits has two meanings: with the marker the position follows as a number,
    // without it the startup itself is written in full.
    if (p == 0 && TakeMarker(ZYLSpecMarkAttribute)) p = ReadInt();
    if (Failed()) return 0;
    if (p != 0) {
      // A wrong position ends the read, because the rest of the record depends on the startup
      // table being in step with the writer's.
      if (p < 0 || static_cast<size_t>(p) > _startups.size()) {
        SpecStreamFeaturesErrorTracer().TraPrint(
            1, "ZYLSpecNewStream::ReadSpecObjectRelations : no list  or StartUp index %d is incorrect !!\n", p);
        SetErrorCode(ZYLSpecStreamBadPosition);
        return 0;
      }
      oRecord._startUpPosition = p;
      oRecord._startUp._object = _startups[static_cast<size_t>(p - 1)];
      oRecord._startUp._index = _startupIndexes[static_cast<size_t>(p - 1)];
    } else {
      oRecord._startUp.Read(*this);
      if (Failed()) return 0;
      ZYLSpecStreamSolveStartUp(*this, _container, oRecord._startUp);
      AppendStartUp(oRecord._startUp._object, oRecord._startUp._index);
    }
    if (flags & kRelReference) oRecord._reference.Read(*this);
    if (flags & kRelInstanceCount) oRecord._instanceCount = ReadInt();
    if (flags & kRelFather) oRecord._father.Read(*this);
  }
  oRecord._owner.Read(*this);
  if (Failed()) return 0;

  // A negative _version counts as recent. Older streams differ below in their error codes and in
  // how a pointing value is laid out.
  const bool older = _version >= 0 && _version < kStartUpVersion;
  int values = 0;
  while (!Failed() && !TakeMarker(ZYLSpecNoValue)) {
    if (peek() < 0) {
      SetErrorCode(ZYLSpecStreamShortRead);
      break;
    }
    if (++values > kMostValues) {
      if (older)
        SpecStreamFeaturesErrorTracer().TraPrint(
            1, "ZYLSpecNewStream::ReadSpecObjectRelations : INTERNAL ERROR : infinite loop stopped line %d\n ", 4303);
      SetErrorCode(older ? ZYLSpecStreamOldLoop : ZYLSpecStreamBeyondData);
      break;
    }
    ZYLSpecPointingRead pointing;
    ReadString(pointing._attribute);
    if (Failed()) break;
    if (!pointing._attribute.GetLengthInChar()) {
      SetErrorCode(ZYLSpecStreamIntRange);
      break;
    }
    // The value read with the instance record decides how the next bytes are laid out: its type
    // tells a list from a single object. The instance record must therefore have been read before
    // its relations.
    ZYLSpecValRoot* value = iFeature.FindValue(pointing._attribute);
    if (!value) {
      SpecStreamFeaturesErrorTracer().TraPut(1, "ERROR (unstream) : ReadSpecObjectRelations R3 :  val is null\n");
      // Without its value the record cannot be followed.
      SetErrorCode(older ? ZYLSpecStreamOldNoAttribute : ZYLSpecStreamUnknownKind);
      break;
    }
    if (TakeMarker(ZYLSpecMarkAttribute)) {
      pointing._toAttribute = 1;
      pointing._object.Read(*this);
      if (older && pointing._object.IsNone() && !Failed()) {
        SetErrorCode(ZYLSpecStreamOldNoObject);
        break;
      }
      ReadString(pointing._pointedAttribute);
      if (older && value->GetType() == tk_list && !Failed()) {
        // The older form adds a position when the pointed attribute is no
        // list (or is not found).
        const ZYLSpecFeatureRecord* pointed =
            _recordOf ? _recordOf(dynamic_cast<ZYLSpecObject*>(pointing._object._object)) : nullptr;
        const ZYLSpecValRoot* target = pointed ? pointed->FindValue(pointing._pointedAttribute) : nullptr;
        // With no record for the pointed object, or no such attribute in it, target is null and
        // the position is read as well.
        if (!target || target->GetType() != tk_list) pointing._position = ReadInt();
      }
    } else if (value->GetType() == tk_list) {
      const int kind = KindOf(*value);
      // Lists of objects are completed inside the feature record's own value, with the link names
      // kept beside them in pointing. Lists of other kinds become a new list that pointing owns.
      if (IsObjectKind(kind)) {
        // The elements go into the value of the feature record.
        ReadListValRoot(kind, nullptr, value, 1, &pointing._listNames);
      } else {
        pointing._list.reset(ReadListValRoot(kind, nullptr, nullptr, 1));
      }
    } else if (older) {
      _SEQUENCE_octet name;
      int32_t index = 0;
      // Looked at before ReadValue consumes the marker. Relative and external objects come with a
      // reference to be released, so _counted is set for both.
      const bool relative = peek() == ZYLSpecMarkRelative;
      ZYLSpecRoot* object = ReadValue(KindOf(*value), nullptr, name, index);
      pointing._object._object = object;
      pointing._object._counted = object && (relative || KindOf(*value) == tk_external);
      pointing._object._name = name;
      pointing._object._index = index;
    } else {
      pointing._object.Read(*this);
    }
    // An entry cut short by a failure is not stored; the entries before it stay in the record, so
    // the caller has to go by the return value.
    if (!Failed()) oRecord._pointing.push_back(std::move(pointing));
  }
  return Failed() ? 0 : 1;
}
