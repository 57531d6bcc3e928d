// ZYLIStandard for every feature (data extension of the late type
// "ZYLSpecObject"). A feature is a standard when its standard bit (root flag
// bit 3) is set: a local standard (1), or a copied standard (2) when it also
// holds a value for ZYLSpecObject::_LocalTypesAttr, which the local copy of
// a feature of another document has. The origin of a copied standard is the
// feature it was copied from: its reference.
//
// Times: features keep one stamp of the feature modeler's clock, the tick
// of their last change (ZYLSpecObject::GetTimeStamp); a copied standard is
// not changed after it is made, so its stamp is the tick it was made at.
// The creation time is the feature's own tick; the last modification time
// the latest tick of the feature and of every feature below it (its
// components), so that a change in a component dates the whole feature.
// Both are ZYLTimes of that many seconds: a copy and its origin compare
// exactly within a session. (The identifier's creation second is not used:
// it counts real seconds, not ticks.)
//
// Statuses: every operation answers E_UNEXPECTED for a feature that is not
// a standard or a missing out argument; GetOrigin E_FAIL for a copy whose
// origin cannot be found; IsSynchronized S_FALSE for a copy made before the
// last change of its origin; IsLocal 1 or 0.
// Lifetime: the kind is computed on first use and kept once known.
#ifndef ZYLEStandardSpecObject_h
#define ZYLEStandardSpecObject_h

#include "ZYLIStandards.h"

class ZYLSpecObject;

class ZYLEStandardSpecObject : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  enum Kind : int { NotAStandard = 0, LocalStandard = 1, CopiedStandard = 2 };

  ZYLEStandardSpecObject();
  ~ZYLEStandardSpecObject() override;

  HRESULT GetOrigin(const IID& iIID, void** oObject);
  HRESULT GetOriginContext(ZYLUnicodeString& oContext);
  HRESULT GetCreationTime(ZYLTime& oTime);
  HRESULT GetLastModifTime(ZYLTime& oTime);
  HRESULT IsSynchronized();
  HRESULT IsLocal();

  // The two times of a feature (see above).
  static void GetTimeStamps(const ZYLSpecObject* iFeature, ZYLTime& oCreation, ZYLTime& oLastModification);

 private:
  ZYLSpecObject* Feature() const;
  // The kind, computed while it is not known.
  int IsReference();

  int _kind = NotAStandard;
};

#endif
