// The marshalling extension of a persistent property of class Target (link
// table, link-table entry, storage property, octet array), written and read
// as one record: the identity record of the property's class name, the items
// of its field list, the end record. A second reference to the same object
// is a back-reference.
//
// Each property gives only its field list, by specialising
// ZYLPropertyRecordFields<Target>:
//   static constexpr const char* kClassName;      // the record's class name
//   static constexpr const char* kExtensionName;  // named in the traces
//   // Writes the items of iObject; false stops the record (no end record).
//   static bool Write(Target& iObject, ZYLMarshal& ioArchive, ZYLMarshalHandle iHandle);
//   // Reads the items into the fields; false when one cannot be read.
//   bool Read(ZYLMarshal& ioArchive, ZYLMarshalHandle iHandle);
//   // Hands what was read to the object (the one given or a new one).
//   void Apply(Target& ioObject);
//
// Lifetime: reading gathers every item into the fields before the object
// changes, so a record that breaks off leaves it as it was; counted objects
// read are kept in handlers, and what the fields did not hand over is
// released with them. Failures: Marshalling answers 0 whatever happens (the
// archive keeps the status); Unmarshalling answers null when the record
// cannot be read, or the object read before for a back-reference.
#ifndef ZYLPropertyRecordExt_h
#define ZYLPropertyRecordExt_h

#include "ZYLBaseUnknown.h"
#include "ZYLMarshal.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLPropertyMarshalling.h"

template <class Target>
struct ZYLPropertyRecordFields;

// A counted reference on what a handler holds, for a function that adopts
// one (the handler keeps its own).
template <class T>
T* ZYLNewReference(const ZYLHandler<T>& iHeld) {
  if (iHeld) iHeld->AddRef();
  return iHeld.Get();
}

template <class Target>
class ZYLPropertyRecordExt : public ZYLBaseUnknown {
 public:
  using Fields = ZYLPropertyRecordFields<Target>;

  // ZYLMarshallableCorba: 0.
  int Marshalling(ZYLMarshalHandle iHandle, int iFlag) {
    ZYLOMTrace(TraceCompo, "\n %s::Marshalling \n .", Fields::kExtensionName);
    auto* object = dynamic_cast<Target*>(GetImpl(0));
    ZYLMarshal* archive = ZYLExtensionArchive<ZYLPropertyRecordExt, 1>(iHandle);
    if (!object || !archive) return 0;
    if (ZYLMakeMarshalIdent(iHandle, iFlag, Fields::kClassName, object) == 0) return 0;
    if (!Fields::Write(*object, *archive, iHandle)) return 0;
    ZYLMakeMarshalEnd(Fields::kClassName, object, iHandle);
    return 0;
  }

  // Into iObject (a Target) or a new Target.
  ZYLBaseUnknown* Unmarshalling(ZYLMarshalHandle iHandle, ZYLBaseUnknown* iObject, int iFlag) {
    ZYLOMTrace(TraceCompo, "\n %s::Unmarshalling \n .", Fields::kExtensionName);
    ZYLMarshal* archive = ZYLExtensionArchive<ZYLPropertyRecordExt, 2>(iHandle);
    if (!archive) return nullptr;
    Target* target = nullptr;
    ZYLMarshalIdent ident;
    ZYLBaseUnknown* known = nullptr;
    if (!ZYLBeginPropertyRecord(iHandle, iObject, iFlag, target, ident, known)) return known;
    Fields fields;
    if (!fields.Read(*archive, iHandle) || FAILED(archive->GetStatus()) || FAILED(ZYLMakeUnmarshalEnd(iHandle)))
      return nullptr;
    if (!target) {
      target = new Target();
      CreateUnmarshalIdent(ident, target);
    }
    fields.Apply(*target);
    return target;
  }
};

#endif
