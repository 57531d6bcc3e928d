// Attribute value records, reference records, list value records, direct
// lists and formula records of the feature stream.
//
// Information block of a value record: byte 0 the header (bits 1-0 access
// coded 0->01, 1->00, 2->10; bits 3-2 quality 1->01, 2->10, 0->00; bit 4 up
// to date; bit 5 list; bit 6 read right; bit 7 write right), byte 1 the kind
// (the element kind of a list), byte 2 only when one of its bits is set
// (bit 0 facets, bit 1 technical object, bit 2 copy, bit 3 list option,
// bit 4 a role follows).
#include "ZYLSpecNewStream.h"

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLBinaryNames.h"
#include "ZYLILinkTables.h"
#include "ZYLILinkableObject.h"
#include "ZYLSession.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecErrors.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecFeatureRecords.h"
#include "ZYLSpecLink.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecRelative.h"
#include "ZYLSpecTechObject.h"
#include "ZYLSpecTraces.h"
#include "ZYLSpecValAny.h"
#include "ZYLSpecValues.h"
#include "ZYLTrace.h"

#include <cstring>
#include <memory>

namespace {

// Information block.
constexpr uint8_t kInfoUpToDate = 1 << 4;
// Byte 1 then holds the kind of the elements, not tk_list.
constexpr uint8_t kInfoList = 1 << 5;
// Before version 6 this same bit marks a direct list, that is, one stored without a current
// position; see directList in ReadSpecValRoot.
constexpr uint8_t kInfoReadRight = 1 << 6;
constexpr uint8_t kInfoWriteRight = 1 << 7;
// From here on the masks belong to byte 2, so the same bit numbers start again from 0.
constexpr uint8_t kInfoFacets = 1 << 0;
constexpr uint8_t kInfoTechnical = 1 << 1;
constexpr uint8_t kInfoCopy = 1 << 2;
constexpr uint8_t kInfoListOption = 1 << 3;
constexpr uint8_t kInfoRole = 1 << 4;
// The kind an older writer gave features.
constexpr int kOldFeatureKind = 31;
// Facets of a value: indices 0 to 4.
constexpr int kFacetCount = 5;
// First version whose byte 0 bits 6-7 are the rights.
constexpr int kRightsVersion = 6;
// Streams up to this version may carry names without document index.
constexpr int kLastIndexlessVersion = 7;
// Class names of relative paths in formula records.
const char* const kRelativeClass = "ZYLSpecRelative";
// Besides the plain relative class, the other name ReadFormula accepts. It is also the only class
// accepted for a single object value that comes with bytes of its own.
const char* const kReferenceFormulaClass = "ZYLSpecReferenceFormula";

// Access 1 is coded as 0. A number outside 0 to 2 is also written as 0 and so comes back as 1.
uint8_t AccessBits(int iAccess) { return iAccess == 0 ? 1 : iAccess == 2 ? 2 : 0; }
// Inverse of AccessBits; the unused pattern 3 reads as access 1.
int AccessOf(uint8_t iBits) { return iBits == 1 ? 0 : iBits == 2 ? 2 : 1; }
uint8_t QualityBits(int iQuality) { return iQuality == 1 ? 1 : iQuality == 2 ? 2 : 0; }
// Inverse of QualityBits; the unused pattern 3 reads as quality 0.
int QualityOf(uint8_t iBits) { return iBits == 1 ? 1 : iBits == 2 ? 2 : 0; }

ZYLTrace& SpecStreamValuesErrorTracer() { return ZYLSpecTrace(ZYLSpecChannel::Error); }

// Deletes a value read when the record fails half-way.
struct ValueDeleter {
  // Spelled out so that ValueHolder can own a value through its base class until the reader
  // releases it.
  void operator()(ZYLSpecValRoot* iValue) const { delete iValue; }
};
using ValueHolder = std::unique_ptr<ZYLSpecValRoot, ValueDeleter>;

// A new unset or set scalar value of that kind, facet form when asked.
template <class T, int Kind>
ZYLSpecValRoot* NewScalar(int iFacets) {
  // The facet form has to be chosen at creation, because the facets are read after the value and
  // are then set on this same object.
  if (iFacets) return new ZYLSpecValScalarFacet<T, Kind>();
  return new ZYLSpecValScalar<T, Kind>();
}

}  // namespace

// ---------------------------------------------------------------------------
// Direct lists.
// ---------------------------------------------------------------------------

void ZYLSpecNewStream::WriteDirectList(const ZYLRawCollint& iValues) {
  // A count followed by the elements. These collections are numbered from 1, so the loop runs from
  // 1 up to and including Size().
  WriteInt(iValues.Size());
  for (int i = 1; i <= iValues.Size(); ++i) WriteInt(iValues[i]);
}

void ZYLSpecNewStream::WriteDirectList(const ZYLRawColldouble& iValues) {
  WriteInt(iValues.Size());
  for (int i = 1; i <= iValues.Size(); ++i) WriteDouble(iValues[i]);
}

void ZYLSpecNewStream::WriteDirectList(const ZYLListValZYLUnicodeString& iValues) {
  WriteInt(iValues.Size());
  for (int i = 1; i <= iValues.Size(); ++i) WriteString(iValues[i]);
}

int ZYLSpecNewStream::ReadDirectList(ZYLRawCollint& oValues) {
  // Elements are appended, so the caller passes an empty list. On a failure the result is 0 and
  // the list may hold a partial content that should not be used.
  const int32_t count = ReadCount();
  for (int32_t i = 0; i < count && !Failed(); ++i) oValues.Append(ReadInt());
  return Failed() ? 0 : 1;
}

int ZYLSpecNewStream::ReadDirectList(ZYLRawColldouble& oValues) {
  const int32_t count = ReadCount();
  for (int32_t i = 0; i < count && !Failed(); ++i) oValues.Append(ReadDouble());
  return Failed() ? 0 : 1;
}

int ZYLSpecNewStream::ReadDirectList(ZYLListValZYLUnicodeString& oValues) {
  const int32_t count = ReadCount();
  for (int32_t i = 0; i < count && !Failed(); ++i) {
    ZYLUnicodeString text;
    ReadString(text);
    oValues.Append(text);
  }
  return Failed() ? 0 : 1;
}

// ---------------------------------------------------------------------------
// Formula records (relative paths).
// ---------------------------------------------------------------------------

void ZYLSpecNewStream::WriteFormula(ZYLSpecRelative* iFormula, int iWithClassName) {
  // The class name goes first when asked for, because ReadFormula needs it to decide whether it
  // can make the object. A missing formula takes the plain relative class, which ReadFormula
  // accepts.
  if (iWithClassName) WriteString(ZYLUnicodeString(iFormula ? iFormula->IsA() : kRelativeClass));
  if (!iFormula) {
    // No path: no step up, two empty paths.
    WriteInt(0);
    // Read back, this gives a relative with 0 steps up and two empty paths, not a null pointer.
    WriteDirectList(ZYLRawCollint());
    WriteDirectList(ZYLRawCollint());
    return;
  }
  ZYLSpecPath& path = iFormula->GetPath();
  WriteInt(path.GetNumberOfTimesUp());
  // A path that was not set is written like an empty one, so the two cannot be told apart after
  // reading.
  WriteDirectList(path.GetPathDown() ? *path.GetPathDown() : ZYLRawCollint());
  WriteDirectList(path.GetPathIndex() ? *path.GetPathIndex() : ZYLRawCollint());
}

// The class name is not read here: ReadSpecValRoot takes it from the stream first, and
// ReadRelation passes the plain one because its marker already tells the class. The caller gets a
// new object and must release it. Null means a failed stream or a class not made here, so Failed()
// tells the two apart.
ZYLSpecRelative* ZYLSpecNewStream::ReadFormula(const ZYLUnicodeString& iClassName) {
  if (Failed()) return nullptr;
  const std::string& name = iClassName.Std();
  // Both accepted classes have the same bytes and give a ZYLSpecRelative.
  if (name != kRelativeClass && name != kReferenceFormulaClass) {
    // Formulas of other classes are not made from the stream here: their
    // bytes are passed over.
    SpecStreamValuesErrorTracer().TraPrint(1, "ReadFormula :  formula %s cannot be re-created \n", name.c_str());
    // The bytes of another class are taken to start with their length, which is what allows
    // passing over them without knowing their form.
    const int32_t length = ReadCount();
    if (length > 0) GetBuffer().Advance(static_cast<uint32_t>(length));
    return nullptr;
  }
  const int32_t timesUp = ReadInt();
  // The lists stay in smart pointers until the relative takes them, so the return on failure below
  // frees them.
  auto down = std::make_unique<ZYLRawCollint>();
  auto index = std::make_unique<ZYLRawCollint>();
  ReadDirectList(*down);
  ReadDirectList(*index);
  if (Failed()) return nullptr;
  // The path down holds 4-byte words of the writer's order.
  if (GetBuffer().GetConversion())
    for (int i = 1; i <= down->Size(); ++i) {
      int32_t word = (*down)[i];
      ZYLSpecStream::ConvertLong(word);
      (*down)[i] = word;
    }
  return new ZYLSpecRelative(timesUp, down.release(), index.release());
}

// ---------------------------------------------------------------------------
// References.
// ---------------------------------------------------------------------------

void ZYLSpecNewStream::WriteRelation(ZYLSpecRoot* iObject) {
  // Writes one of four forms, which ReadRelation tells apart by the first byte: the no-value
  // marker, the relative marker with a path, an instance number for an object of this container,
  // or a binary name followed by an index.
  if (!iObject) return WriteNoValue();
  // Tested first because a relative has no instance number and no name; the marker replaces the
  // class name.
  if (iObject->IsARelative()) {
    _buffer->WriteUChar(ZYLSpecMarkRelative);
    return WriteFormula(static_cast<ZYLSpecRelative*>(iObject), 0);
  }
  // A placeholder of an object not loaded is written back as it was read:
  // the name and index it keeps when it knows its pointing object, else
  // the index and light name the link manager gives for its name.
  auto* link = iObject->IsLoaded() ? nullptr : dynamic_cast<ZYLSpecLink*>(iObject);
  // Both conditions are needed: the index belongs to the stored name, and writing one without the
  // other would point elsewhere on the next read.
  if (link && link->GetPointingObject() && link->GetObjectName().length() != 0) {
    const _SEQUENCE_octet& name = link->GetObjectName();
    WriteBinary(name.buffer(), name.length());
    return WriteInt(link->GetIndex(nullptr));
  }
  auto* feature = link ? nullptr : dynamic_cast<ZYLSpecObject*>(iObject);
  // Instance numbers have a meaning only inside the container being written, so a feature of
  // another container goes on to the naming below.
  if (feature && feature->GetFeatContainer() == _container) {
    int32_t number = feature->GetInstanceNumber();
    // A feature without a number yet is given its place in _objects, counted from 1: the object at
    // index 0 is written as 1, matching the number - 1 of ReadRelation. One not in the list is
    // traced and written as 0, which reads back as no object.
    if (number == 0) {
      number = 0;
      for (size_t i = 0; i < _objects.size(); ++i)
        if (_objects[i] == feature) number = static_cast<int32_t>(i + 1);
      if (!number) SpecStreamValuesErrorTracer().TraPut(1, "ZYLSpecNewStream::WriteRelation-> Spec not retrieved in list\n");
    }
    return WriteInt(number);
  }
  // An object of another container: its name as the document's link
  // manager gives it. Without a link manager (no document) it cannot be
  // named: written as no object.
  ZYLDocument* document = _container ? _container->GetDocument() : nullptr;
  ZYLIDocLinkManager_var links = document ? ZYLIDocLinkManager_var(document) : ZYLIDocLinkManager_var();
  int32_t index = 0;
  _SEQUENCE_octet name;
  // A placeholder is named through the name it stores, since the object behind it is not there to
  // be named; another object is passed to the link manager itself. Both calls may add an entry to
  // the link table, so writing can change it.
  const HRESULT named = !links ? E_FAIL
                       : link ? links->GetIndexLightName(link->GetObjectName(), index, name, ZYLFindOrCreateIndex)
                              : links->GetIndexLightName(iObject, index, name, ZYLFindOrCreateIndex);
  if (FAILED(named) || name.length() == 0) {
    SpecStreamValuesErrorTracer().TraPut(1, "ZYLSpecNewStream::WriteRelation-> object of another container cannot be named\n");
    return WriteNoValue();
  }
  // The name comes before the index here. Externals are written the other way round, index first,
  // so the two forms cannot share a reader.
  WriteBinary(name.buffer(), name.length());
  WriteInt(index);
}

// Returns the object for an instance number, or a new relative. A name of another document gives
// null with oName and oIndex filled, so null with a nonempty oName means a link still to be
// solved, and null with an empty one means no object or a failure.
ZYLSpecRoot* ZYLSpecNewStream::ReadRelation(_SEQUENCE_octet& oName, int32_t& oIndex) {
  oName.length(0);
  oIndex = 0;
  if (Failed()) return nullptr;
  // The byte is only looked at: the integer and binary readers below need it again, while the
  // marker branches step over it themselves.
  const int next = _buffer->peek();
  if (next < 0) {
    SetErrorCode(ZYLSpecStreamShortRead);
    return nullptr;
  }
  // The range of first bytes an integer can start with, hence an instance number.
  if (next >= ZYLSpecIntegerForm._base && next <= ZYLSpecIntegerForm._base + ZYLSpecIntegerForm._span +
                                                      ZYLSpecIntegerForm._high - 1) {
    const int32_t number = ReadInt();
    if (Failed() || number == 0) return nullptr;
    // Numbers start at 1. With 3 objects, 1 to 3 are taken, 0 is no object, and 4 or -1 fails the
    // stream with ZYLSpecStreamBadInstance.
    if (number < 0 || static_cast<size_t>(number) > _objects.size()) {
      if (Tracer().IsActive())
        Tracer().TraPrint(1, "    ReadRelation : ERROR = index read is %d : but specSize is %d\n ", number,
                          static_cast<int>(_objects.size()));
      SetErrorCode(ZYLSpecStreamBadInstance);
      return nullptr;
    }
    return _objects[static_cast<size_t>(number - 1)];
  }
  // The range of first bytes of a binary size, hence a name of another document.
  if (next >= ZYLSpecBinarySizeForm._base && next <= ZYLSpecBinarySizeForm._base + ZYLSpecBinarySizeForm._span - 1) {
    uint32_t size = 0;
    const uint8_t* bytes = ReadBinary(size);
    if (Failed()) return nullptr;
    oName = _SEQUENCE_octet(size, bytes);
    // Streams older than ZYLSpecStreamOldestVersion have no index after the name, and reading one
    // would eat the start of the next item. A negative version is treated like a recent one.
    if (_version < 0 || _version >= ZYLSpecStreamOldestVersion) oIndex = ReadInt();
    return nullptr;
  }
  if (next == ZYLSpecMarkRelative) {
    _buffer->Advance(1);
    return ReadFormula(ZYLUnicodeString(kRelativeClass));
  }
  if (next == ZYLSpecNoValue) {
    _buffer->Advance(1);
    return nullptr;
  }
  if (Tracer().IsActive()) Tracer().TraPrint(1, " ZYLSpecNewStream::ReadRelation : unknown checker %d\n", next);
  return nullptr;
}

// Binds a name that ReadRelation handed back. The result is empty when there is no document, no
// link manager or no binding, and the stream is not put in error for it. ioIndex may be changed
// for an old name, so the caller should keep the new value with the link.
ZYLBaseUnknown_var ZYLSpecNewStream::SolveLink(const _SEQUENCE_octet& iName, int32_t& ioIndex) {
  ZYLDocument* document = _container ? _container->GetDocument() : nullptr;
  // A container without document falls back on the session's current document, whose link table
  // then gives the index its meaning.
  if (!document) document = ZYLSession::GetCurrentDoc();
  ZYLIDocLinkManager_var links = document ? ZYLIDocLinkManager_var(document) : ZYLIDocLinkManager_var();
  if (!links) return ZYLBaseUnknown_var();
  _SEQUENCE_octet name = iName;
  // For names stored without index, in versions 0 to 7: a version 7 name that carries a document
  // type and has index 0 gets an entry in the link table, and the entry's index and light name are
  // used for the binding. A version 8 name, or one with index 3, is bound as it stands.
  if (ioIndex == 0 && _version >= 0 && _version <= kLastIndexlessVersion &&
      GetDocTypeFromName_B(iName).GetLengthInChar()) {
    int32_t index = 0;
    _SEQUENCE_octet light;
    // When no light name can be had, the binding is still tried with the name and index as read.
    if (SUCCEEDED(links->GetIndexLightName(iName, index, light, ZYLFindOrCreateIndex))) {
      ioIndex = index;
      name = light;
    }
  }
  ZYLBaseUnknown_var object;
  if (FAILED(links->Bind(ioIndex, name, object, nullptr, nullptr))) return ZYLBaseUnknown_var();
  // The result is asked for as a linkable object, so an object without that interface counts as
  // not found.
  return ZYLILinkableObject_var(object.Get());
}

// Reads one value that is stored with the relations rather than with the attribute. Object kinds
// may come back as a name in oName and oIndex, as from ReadRelation; an external comes back as a
// new object and leaves both empty. For other kinds nothing is taken from the stream.
ZYLSpecRoot* ZYLSpecNewStream::ReadValue(int iKind, ZYLSpecObject* iOwner, _SEQUENCE_octet& oName,
                                         int32_t& oIndex) {
  oName.length(0);
  oIndex = 0;
  if (Failed()) return nullptr;
  if (iKind == tk_any || iKind == tk_specobject || iKind == tk_component) return ReadRelation(oName, oIndex);
  if (iKind != tk_external) return nullptr;
  (void)iOwner;
  // An unset external is still an object, with an empty name and index 0, so null is left to mean
  // a failure for this kind.
  if (TakeMarker(ZYLSpecNoValue)) return new ZYLSpecExternal(_SEQUENCE_octet(), 0);
  // Index first, then name, the order in which WriteSpecValRoot writes an external.
  const int32_t index = _version < 0 || _version >= ZYLSpecStreamOldestVersion ? ReadInt() : 0;
  uint32_t size = 0;
  const uint8_t* bytes = ReadBinary(size);
  if (Failed()) return nullptr;
  return new ZYLSpecExternal(_SEQUENCE_octet(size, bytes), index);
}

// ---------------------------------------------------------------------------
// List value records.
// ---------------------------------------------------------------------------

ZYLSpecValRoot* ZYLSpecNewStream::NewListValue(int iElementKind, ZYLSpecObject* iOwner) {
  // Makes an empty list for an element kind. It must give the same classes as ReadListValRoot,
  // since a list of objects is made empty here and may be filled there later.
  switch (iElementKind) {
    case tk_real:
      return new ZYLSpecValListReal();
    case tk_octet:
      return new ZYLSpecValListOctet();
    case tk_boolean:
    // Booleans share the integer list; the kind byte of the record is what keeps them apart.
    case tk_integer:
      return new ZYLSpecValListInteger();
    case tk_string:
      return new ZYLSpecValListStr();
    case tk_specobject:
    case tk_component:
      return new ZYLSpecValListObject(iElementKind == tk_component);
    case tk_any:
      return new ZYLSpecValListAny(iOwner, 0);
    case tk_external:
      return new ZYLSpecValListExternal(iOwner);
    default:
      // An unknown kind gives null and sets no error here; ReadSpecValRoot turns it into
      // ZYLSpecStreamUnknownKind.
      return nullptr;
  }
}

void ZYLSpecNewStream::WriteListValRoot(const ZYLSpecValRoot* iValue) {
  // Writes the size, the current position, then the elements. A null value counts as an empty
  // list.
  const int size = iValue ? iValue->GetListSize() : 0;
  WriteInt(size);
  // An empty list ends after its size, without a position; ReadListValRoot reads the position only
  // when the size is above 0.
  if (size == 0) return;
  const auto* list = dynamic_cast<const ZYLSpecValListExt*>(iValue);
  // A list class without current position still writes 0, so that the reader finds an integer in
  // this place.
  WriteInt(list ? list->GetCurrentPosition() : 0);
  const int kind = iValue->GetListType();
  for (int i = 1; i <= size; ++i) {
    switch (kind) {
      case tk_real:
        WriteDouble(iValue->GetDouble(i));
        break;
      case tk_boolean:
      case tk_octet:
      case tk_integer:
        WriteInt(iValue->GetInteger(i));
        break;
      case tk_string:
        WriteString(iValue->GetString(i));
        break;
      case tk_specobject:
      case tk_component:
        WriteRelation(iValue->GetSpecObject(i));
        break;
      case tk_any: {
        ZYLSpecAttribute* attribute = nullptr;
        ZYLSpecObject* object = iValue->GetSpecObject(i, &attribute);
        // An element that points to an attribute puts the marker before the relation and the
        // attribute name after it. The marker has to come first, because ReadRelation would not
        // tell that a name follows.
        if (attribute) {
          _buffer->WriteUChar(ZYLSpecMarkAttribute);
          WriteRelation(object);
          WriteString(attribute->GetName());
        } else {
          WriteRelation(object);
        }
        break;
      }
      case tk_external: {
        const auto* externals = dynamic_cast<const ZYLSpecValListExternal*>(iValue);
        ZYLSpecExternal* external = externals ? externals->GetExternal(i) : nullptr;
        _SEQUENCE_octet name;
        // A missing external is written as index 0 and an empty name, so the element count still
        // agrees with the size.
        const int32_t index = external ? external->GetSaveNameAndIndex(name) : 0;
        WriteInt(index);
        WriteBinary(name.buffer(), name.length());
        break;
      }
      default:
        if (Tracer().IsActive()) Tracer().TraPrint(1, " WriteListValRoot : incorrect type %d\n", kind);
        return;
    }
  }
}

// Reads what WriteListValRoot wrote. For object kinds iExisting, if given, is filled in place and
// returned; the other kinds make a new list and leave iExisting alone. oNames, if given, receives
// the elements that came as names of other documents. Returns null on failure, after which an
// existing list may be partly filled.
ZYLSpecValRoot* ZYLSpecNewStream::ReadListValRoot(int iElementKind, ZYLSpecObject* iOwner,
                                                  ZYLSpecValRoot* iExisting, int iWithPosition,
                                                  std::vector<ZYLSpecListNameRead>* oNames) {
  if (Failed()) return nullptr;
  int32_t size = 0;
  // The no-value marker stands for an empty list.
  if (!TakeMarker(ZYLSpecNoValue)) size = ReadCount();
  // Direct lists of older streams have no position and start with their elements, so iWithPosition
  // must be 0 for them; otherwise the first element would be taken as the position.
  const int32_t current = size > 0 && iWithPosition ? ReadInt() : 0;
  if (Failed()) return nullptr;
  // Owns only a list made in this call. One passed by the caller does not enter it, so a failure
  // does not delete the caller's list.
  ValueHolder made;
  ZYLSpecValRoot* list = iExisting;
  auto take = [&](ZYLSpecValRoot* iNew) {
    made.reset(iNew);
    list = iNew;
  };
  switch (iElementKind) {
    case tk_real:
      take(new ZYLSpecValListReal());
      // Position 0 appends, here and in the loops below, so the elements keep the order of the
      // stream.
      for (int32_t i = 0; i < size && !Failed(); ++i) list->SetDouble(ReadDouble(), 0);
      break;
    case tk_octet:
      take(new ZYLSpecValListOctet());
      for (int32_t i = 0; i < size && !Failed(); ++i) list->SetInteger(ReadInt(), 0);
      break;
    case tk_boolean:
    case tk_integer:
      take(new ZYLSpecValListInteger());
      for (int32_t i = 0; i < size && !Failed(); ++i) list->SetInteger(ReadInt(), 0);
      break;
    case tk_string:
      take(new ZYLSpecValListStr());
      for (int32_t i = 0; i < size && !Failed(); ++i) {
        ZYLUnicodeString text;
        ReadString(text);
        list->SetString(text, 0);
      }
      break;
    case tk_specobject:
    case tk_component:
    case tk_any: {
      // A list already made empty by ReadSpecValRoot is completed here once its relations are
      // read.
      if (!list) {
        if (iElementKind == tk_any) {
          take(new ZYLSpecValListAny(iOwner, 0));
        } else {
          take(new ZYLSpecValListObject(iElementKind == tk_component));
        }
      }
      for (int32_t i = 0; i < size && !Failed(); ++i) {
        ZYLUnicodeString attributeName;
        // Only lists of tk_any may hold attributes, so the marker is looked for in no other kind.
        const bool toAttribute = iElementKind == tk_any && TakeMarker(ZYLSpecMarkAttribute);
        _SEQUENCE_octet name;
        int32_t index = 0;
        ZYLSpecRoot* pointed = ReadRelation(name, index);
        // Read even when no object was found: the attribute name is in the stream whenever the
        // marker was, and leaving it would put the next element out of step.
        if (toAttribute) ReadString(attributeName);
        if (Failed()) break;
        auto* object = dynamic_cast<ZYLSpecObject*>(pointed);
        ZYLSpecAttribute* attribute = nullptr;
        if (object && toAttribute) {
          uint32_t key = 0;
          // An attribute the object does not have is traced and the element keeps the object
          // alone; the read goes on.
          attribute = object->GetAttribute(attributeName, key);
          if (!attribute)
            SpecStreamValuesErrorTracer().TraPrint(1, " ReadSpecObjectRelations list,any pb d att null %s/?->%s/%s\n",
                                   iOwner ? iOwner->GetName().ConvertToChar() : "?",
                                   object->GetName().ConvertToChar(), attributeName.ConvertToChar());
        }
        // An element of another document stays an empty place until the
        // links between documents are read back (a null element).
        list->SetSpecObject(object, attribute, 0);
        // The size just after the append is the position of this element, counted from 1: when the
        // third element is a name, 3 is recorded with it. ZYLSpecStreamInstallListNames uses that
        // position, so empty places must not be dropped from the list in between.
        if (!pointed && !toAttribute && oNames && name.length())
          oNames->push_back({list->GetListSize(), name, index, nullptr});
      }
      break;
    }
    case tk_external: {
      auto* externals = new ZYLSpecValListExternal(iOwner);
      take(externals);
      for (int32_t i = 0; i < size && !Failed(); ++i) {
        _SEQUENCE_octet name;
        int32_t index = 0;
        // Index before name, as WriteListValRoot puts them.
        const int32_t docIndex = ReadInt();
        uint32_t length = 0;
        const uint8_t* bytes = ReadBinary(length);
        // Leaves before a name that was not read can become an element.
        if (Failed()) break;
        name = _SEQUENCE_octet(length, bytes);
        index = docIndex;
        externals->AppendExternal(new ZYLSpecExternal(name, index));
      }
      break;
    }
    default:
      if (Tracer().IsActive()) Tracer().TraPrint(1, " ReadListValRoot : incorrect type %d\n", iElementKind);
      SetErrorCode(ZYLSpecStreamUnknownKind);
      return nullptr;
  }
  if (Failed()) return nullptr;
  // Set after the elements, so that the appends cannot move it.
  if (auto* listExt = dynamic_cast<ZYLSpecValListExt*>(list)) listExt->SetCurrentPositionIndex(current);
  // The caller owns a new list from here on.
  made.release();
  return list;
}

// ---------------------------------------------------------------------------
// Attribute value records.
// ---------------------------------------------------------------------------

void ZYLSpecNewStream::WriteSpecValRoot(const ZYLUnicodeString& iName, const ZYLSpecValRoot* iValue,
                                        const ZYLSpecAttribute* iAttribute) {
  // Writes the name, stamp, information block, unit, role if there is one, value and facets.
  // ReadSpecValRoot depends on this order, and the block must come before the rest because it
  // tells which parts follow. A null value is the marker alone and reads back as null.
  if (!iValue) return WriteNoValue();
  int32_t stamp = 0;
  int quality = 0, access = 0, upToDate = 0;
  iValue->GetHeader(stamp, quality, access, upToDate);
  const bool isList = iValue->GetType() == tk_list;
  int kind = isList ? iValue->GetListType() : iValue->GetType();
  // Booleans and octets are held as integers: their attribute tells.
  if (iAttribute && kind == tk_integer) {
    const int declared = isList ? iAttribute->GetListType() : iAttribute->GetType();
    if (declared == tk_boolean || declared == tk_octet) kind = declared;
  }
  const auto* list = dynamic_cast<const ZYLSpecValListExt*>(iValue);
  ZYLUnicodeString role = iAttribute ? iAttribute->GetRole() : ZYLUnicodeString();

  uint8_t info[3] = {};
  // Access 0, quality 2, up to date and a list give 1 + 8 + 16 + 32 = 57; with both rights, 64 and
  // 128 more, the byte is 249.
  info[0] = static_cast<uint8_t>(AccessBits(access) | (QualityBits(quality) << 2));
  if (upToDate) info[0] |= kInfoUpToDate;
  if (isList) info[0] |= kInfoList;
  if (iValue->GetReadAccess()) info[0] |= kInfoReadRight;
  if (iValue->GetWriteAccess()) info[0] |= kInfoWriteRight;
  info[1] = static_cast<uint8_t>(kind);
  if (iValue->HasFacets()) info[2] |= kInfoFacets;
  if (iValue->IsTechnical()) info[2] |= kInfoTechnical;
  if (iValue->IsCopied()) info[2] |= kInfoCopy;
  if (list && list->GetKeepHoles()) info[2] |= kInfoListOption;
  if (role.GetLengthInChar()) info[2] |= kInfoRole;

  WriteString(iName);
  WriteInt(stamp);
  // Byte 2 is left out when it is 0; the reader starts from a zeroed block and so finds no option
  // set. The size must not go down to 1, which the reader takes as an older formula record.
  WriteBinary(info, info[2] ? 3 : 2);
  ZYLUnicodeString unit(iValue->GetStoredName() ? iValue->GetStoredName() : "");
  // A single real without a stored name takes the type name of its attribute, so the unit is not
  // lost.
  if (kind == tk_real && !isList && !unit.GetLengthInChar() && iAttribute) unit = iAttribute->GetTypeAttr();
  WriteString(unit);
  if (info[2] & kInfoRole) WriteString(role);

  // The technical case comes first, since the reader tests that bit before it looks at the list
  // bit or the kind.
  if (iValue->IsTechnical()) {
    ZYLUnicodeString text;
    iValue->GetTechnicalObjectName(text, 0);
    WriteString(text);
  } else if (!iValue->TestAttributeValue() || iValue->IsAttributeReference()) {
    // What a reference points to is written with the relations.
    WriteNoValue();
  } else if (isList) {
    // The elements of these lists point to objects that may not be read yet, so only the marker
    // goes here and the reader makes an empty list.
    if (kind == tk_specobject || kind == tk_component || kind == tk_any)
      WriteNoValue();
    else
      WriteListValRoot(iValue);
  } else {
    switch (kind) {
      case tk_real:
        WriteDouble(iValue->GetDouble(0));
        break;
      case tk_boolean:
      case tk_octet:
      case tk_integer:
        WriteInt(iValue->GetInteger(0));
        break;
      case tk_string:
        WriteString(iValue->GetString(0));
        break;
      case tk_external: {
        const auto* external = dynamic_cast<const ZYLSpecValExternal*>(iValue);
        _SEQUENCE_octet name;
        // Without an external the index is 0 and the name empty; both parts are still written, as
        // the reader expects them when there is no marker.
        const int32_t index = external && external->GetExternal() ? external->GetExternal()->GetSaveNameAndIndex(name) : 0;
        WriteInt(index);
        WriteBinary(name.buffer(), name.length());
        break;
      }
      case tk_any:
      case tk_specobject:
      case tk_component:
      // These kinds have nothing to store here: the kind byte alone makes the reader create the
      // right class of value.
      case tk_error:
        WriteNoValue();
        break;
      default:
        if (Tracer().IsActive())
          Tracer().TraPrint(1, "ZYLSpecNewStream::WriteSpecValRoot =  Error with type =%d\n", kind);
        break;
    }
  }

  if (info[2] & kInfoFacets) {
    // The facets close the record, after the value, and only when their bit was set in the block.
    WriteInt(kFacetCount);
    for (int f = 0; f < kFacetCount; ++f) {
      ZYLRawColldouble reals;
      ZYLListValZYLUnicodeString texts;
      iValue->GetFacet(f, reals, texts);
      // One signed count tells size and sort: 3 reals give 3, 2 texts give -2, an empty facet
      // gives 0. This holds only while a facet has reals or texts but not both; with 2 of each the
      // count would be 0 and the reader would skip the elements.
      WriteInt(reals.Size() - texts.Size());
      for (int i = 1; i <= reals.Size(); ++i) WriteDouble(reals[i]);
      for (int i = 1; i <= texts.Size(); ++i) WriteString(texts[i]);
    }
  }
}

// Counterpart of WriteSpecValRoot that also takes the forms of older streams. Returns a new value
// owned by the caller. Null is either an unset value or a failure, and Failed() tells which.
// Object values come back empty, to be completed when the relations are read.
ZYLSpecValRoot* ZYLSpecNewStream::ReadSpecValRoot(ZYLSpecObject* iOwner, ZYLUnicodeString& oName,
                                                  ZYLUnicodeString& oTypeName, ZYLUnicodeString& oRole) {
  // Reset first, so that after an early return a caller does not see the kind of the value read
  // before.
  _lastValueKind = 0;
  if (Failed() || TakeMarker(ZYLSpecNoValue)) return nullptr;
  ReadString(oName);
  const int32_t stamp = ReadInt();
  uint32_t infoSize = 0;
  const uint8_t* infoBytes = ReadBinary(infoSize);
  if (Failed()) return nullptr;
  // Without the block nothing tells what follows, so the record cannot be passed over and the
  // stream is put in error.
  if (infoSize == 0) {
    if (Tracer().IsActive()) Tracer().TraPut(1, "    ReadSpecValRoot : typeInfo is null\n");
    SetErrorCode(ZYLSpecStreamNoTypeInfo);
    return nullptr;
  }
  uint8_t info[3] = {};
  // A shorter block leaves the missing bytes at 0, and bytes after the third are ignored.
  std::memcpy(info, infoBytes, infoSize < 3 ? infoSize : 3);
  // Bits 6 and 7 of byte 0 are rights only from version 6 on, or with a negative version.
  const bool rights = _version < 0 || _version >= kRightsVersion;
  const int access = AccessOf(info[0] & 3);
  const int quality = QualityOf((info[0] >> 2) & 3);
  const int upToDate = (info[0] & kInfoUpToDate) ? 1 : 0;
  const bool isList = (info[0] & kInfoList) != 0;
  // Byte 0 with value 96 has bits 5 and 6. In version 5 it is a list without current position,
  // with both rights granted; in version 6 it is an ordinary list with the read right and no write
  // right.
  const bool directList = !rights && (info[0] & kInfoReadRight);
  // Older streams store no rights, and their values are given both, so they stay readable and
  // writable.
  const int readRight = rights ? ((info[0] & kInfoReadRight) ? 1 : 0) : 1;
  const int writeRight = rights ? ((info[0] & kInfoWriteRight) ? 1 : 0) : 1;
  // A block of one byte has no kind and is an object value.
  int kind = infoSize >= 2 ? static_cast<int>(info[1]) : static_cast<int>(tk_specobject);
  if (kind == kOldFeatureKind) kind = tk_specobject;
  // Kept on the stream for the caller, because booleans and octets are made as integer values
  // below and no longer show their own kind.
  _lastValueKind = kind;
  const bool facets = (info[2] & kInfoFacets) != 0;

  // The type name comes first, and the role only when its bit is set; a one-byte block has no byte
  // 2 and so no role.
  ReadString(oTypeName);
  if (info[2] & kInfoRole) ReadString(oRole);
  if (Failed()) return nullptr;

  ValueHolder value;
  // The branches go by what fixes the form of the bytes: the block size, then the technical bit,
  // then the list bit, and the kind last.
  if (infoSize == 1) {
    // Older writers: a formula.
    ZYLUnicodeString className;
    ReadString(className);
    ZYLSpecRelative* formula = ReadFormula(className);
    if (Failed()) return nullptr;
    value.reset(new ZYLSpecValObject());
    // A formula of a class that ReadFormula passes over leaves an object value without formula;
    // this is no error.
    if (formula) {
      value->SetSpecObject(nullptr, nullptr, 0, formula);
      // ReadFormula gave a new object, and the reference held here is let go once the value has
      // the formula.
      formula->Release();
    }
  } else if (info[2] & kInfoTechnical) {
    ZYLUnicodeString text;
    ReadString(text);
    if (Failed()) return nullptr;
    // The technical object is known by its name only at this point, hence the null pointer.
    value.reset(new ZYLSpecValTechObject(nullptr, iOwner, kind == tk_component));
    value->SetTechnicalObjectName(text, 0);
  } else if (isList) {
    if (TakeMarker(ZYLSpecNoValue)) {
      // Not set, or a list of objects whose elements come with the
      // relations: an empty list of the kind.
      value.reset(NewListValue(kind, iOwner));
      if (!value) {
        if (Tracer().IsActive()) Tracer().TraPrint(1, " ReadListValRoot : incorrect type %d\n", kind);
        SetErrorCode(ZYLSpecStreamUnknownKind);
      }
    } else {
      // A current position follows the size except in a direct list.
      value.reset(ReadListValRoot(kind, iOwner, nullptr, directList ? 0 : 1));
    }
    if (Failed()) return nullptr;
    // The list option is set on an empty list too, before its elements arrive with the relations.
    if (auto* list = dynamic_cast<ZYLSpecValListExt*>(value.get())) list->SetKeepHoles(info[2] & kInfoListOption);
  } else {
    // Taken once for the single kinds: an unset value is still made with the class of its kind, so
    // its header, unit and facets have a place to go.
    const bool none = TakeMarker(ZYLSpecNoValue);
    switch (kind) {
      case tk_specobject:
      case tk_component:
        if (!none) {
          ZYLUnicodeString className;
          ReadString(className);
          // The test on the class comes first, so ReadFormula is not asked to pass over another
          // class here; that case is refused below.
          ZYLSpecRelative* formula = className.Std() == kReferenceFormulaClass ? ReadFormula(className) : nullptr;
          if (Failed()) return nullptr;
          if (!formula) {
            // The bytes of an object of another class cannot be followed:
            // the record is refused rather than read out of step.
            SpecStreamValuesErrorTracer().TraPut(1, " SPEC-UNS : TechnoLink not yet supported in RUVI3");
            SetErrorCode(ZYLSpecStreamUnknownKind);
            return nullptr;
          }
          value.reset(new ZYLSpecValObject(kind == tk_component));
          value->SetSpecObject(nullptr, nullptr, 0, formula);
          formula->Release();
        } else {
          value.reset(new ZYLSpecValObject(kind == tk_component));
        }
        break;
      case tk_external:
        if (none) {
          value.reset(new ZYLSpecValExternal(iOwner));
        } else {
          // Older streams hold the name alone, without index.
          const int32_t index = _version < 0 || _version >= ZYLSpecStreamOldestVersion ? ReadInt() : 0;
          uint32_t size = 0;
          const uint8_t* bytes = ReadBinary(size);
          if (Failed()) return nullptr;
          auto* external = new ZYLSpecExternal(_SEQUENCE_octet(size, bytes), index);
          // The owner is set here because this constructor of the value takes only the external,
          // unlike the empty form above.
          external->SetOwner(iOwner);
          value.reset(new ZYLSpecValExternal(external));
        }
        break;
      case tk_real:
        value.reset(NewScalar<double, tk_real>(facets));
        if (!none) value->SetDouble(ReadDouble(), 0);
        break;
      case tk_boolean:
      case tk_octet:
      case tk_integer:
        // The three kinds become one integer value, as they are held in memory; _lastValueKind
        // still tells which was read.
        value.reset(NewScalar<int, tk_integer>(facets));
        if (!none) value->SetInteger(ReadInt(), 0);
        break;
      case tk_string:
        value.reset(NewScalar<ZYLUnicodeString, tk_string>(facets));
        if (!none) {
          ZYLUnicodeString text;
          ReadString(text);
          value->SetString(text, 0);
        }
        break;
      case tk_any:
        value.reset(new ZYLSpecValAttrRef());
        break;
      case tk_error:
        value.reset(new ZYLSpecValError());
        break;
      default:
        if (Tracer().IsActive()) Tracer().TraPrint(1, " ReadSpecValRoot : error with unknown type %d\n ", kind);
        SetErrorCode(ZYLSpecStreamUnknownKind);
        return nullptr;
    }
  }
  if (Failed()) return nullptr;

  if (facets) {
    // The count in the stream is followed rather than kFacetCount, so a record with another number
    // of facets is still read to its end.
    const int32_t count = ReadCount();
    for (int32_t f = 0; f < count && !Failed(); ++f) {
      // The sign chooses the branch, as written by WriteSpecValRoot: above 0 for reals, below 0
      // for texts. With 0 the facet is left unset.
      const int32_t d = ReadInt();
      if (Failed()) break;
      if (d > 0) {
        // An element takes at least one byte, so a count above the bytes left cannot be true; it
        // is refused before the loop starts to fill the list.
        if (static_cast<uint32_t>(d) > _buffer->GetRemaining()) {
          SetErrorCode(ZYLSpecStreamBeyondData);
          break;
        }
        ZYLRawColldouble reals;
        for (int32_t i = 0; i < d && !Failed(); ++i) reals.Append(ReadDouble());
        value->SetFacetDouble(f, reals);
      } else if (d < 0) {
        // INT32_MIN is tested first because -d would overflow for it; the other negative counts
        // can be turned round.
        if (d == INT32_MIN || static_cast<uint32_t>(-d) > _buffer->GetRemaining()) {
          SetErrorCode(ZYLSpecStreamBeyondData);
          break;
        }
        ZYLListValZYLUnicodeString texts;
        for (int32_t i = 0; i < -d && !Failed(); ++i) {
          ZYLUnicodeString text;
          ReadString(text);
          texts.Append(text);
        }
        value->SetFacetString(f, texts);
      }
    }
    if (Failed()) return nullptr;
  }
  // The header goes on last, after the setters above, so the stamp, quality and up-to-date state
  // are those of the stream and not those left by filling the value.
  value->SetHeader(stamp, quality, access, upToDate, readRight, writeRight, (info[2] & kInfoCopy) ? 1 : 0);
  // An empty type name leaves the stored name unset, which WriteSpecValRoot writes as an empty
  // string again unless the attribute of a single real gives one.
  if (oTypeName.GetLengthInChar()) value->SetStoredName(oTypeName.ConvertToChar());
  // Until here the holder deletes the value on a failed read; now it passes to the caller.
  return value.release();
}
