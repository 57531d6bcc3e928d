// The invariant of a feature: a code extension of every feature
// ("ZYLSpecObject") answering ZYLIInvariant, run on each member of a
// container before the container is written.
//
// CheckInstance: 0 when every test passes, 2 (ZYLInvariantFailed) once one
// failed; a feature never gives the fatal code, so a faulty feature is
// reported, never stops a write. Tests: the definition (a startup has no
// reference; an instance has a reference and a startup, and a local
// reference shares its startup) and the owner of each of the feature's own
// attributes (the feature itself, or a level of its reference chain that
// owns a private attribute). A failed owner test writes the feature's
// description on "SpecError".
//
// GetSize: the bytes the feature takes in its container's stream, each
// string counted as its length plus 1, each octet sequence as its length
// plus 1 (see the operations below).
//
// Lifetime: made by the dictionary for the feature it extends; the fields
// are the state of one check, reset at its start. Nothing raises.
#ifndef ZYLSpecInvariant_h
#define ZYLSpecInvariant_h

#include "ZYLBaseUnknown.h"
#include "ZYLSequence.h"
#include "ZYLUnicodeString.h"

class ZYLSpecAttribute;
class ZYLSpecObject;
class ZYLSpecRoot;
class ZYLSpecValRoot;
class CORBAAny;

using ZYLCheckOutputCode = int;
inline constexpr ZYLCheckOutputCode ZYLCheckSound = 0;
inline constexpr ZYLCheckOutputCode ZYLCheckWarning = 1;
inline constexpr ZYLCheckOutputCode ZYLCheckError = 2;
inline constexpr ZYLCheckOutputCode ZYLCheckFatal = 3;

class ZYLSpecInvariant : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLSpecInvariant() = default;
  ZYLSpecInvariant(const ZYLSpecInvariant&) = delete;
  ZYLSpecInvariant& operator=(const ZYLSpecInvariant&) = delete;

  // ZYLIInvariant.
  ZYLCheckOutputCode CheckInstance();
  int GetSize();

  // The checks of one feature, without the dictionary (null: code 2, size 0).
  static ZYLCheckOutputCode CheckInstance(ZYLSpecObject* iFeature);
  static int GetSize(ZYLSpecObject* iFeature);

 protected:
  void ResetLocals();
  void CheckDefinition();
  // Keeps the greater code; 0 changes nothing. iAttribute is not used.
  void SetCurrentCode(ZYLCheckOutputCode iCode, ZYLSpecAttribute* iAttribute = nullptr);
  void CheckAttributes();
  void CheckAttributeOwner(ZYLSpecAttribute* iAttribute);

  static int GetSize(const ZYLUnicodeString& iText);
  static int GetSize(const _SEQUENCE_octet& iBytes);
  int GetRelationSize(ZYLSpecObject* iTarget) const;
  int GetZYL_SPEC_VALUESize(const ZYLSpecValRoot* iValue, const ZYLSpecAttribute* iAttribute, int iType) const;
  int GetAttributeSize(ZYLSpecAttribute* iAttribute) const;
  static int GetPropertieValueSize(const CORBAAny& iValue);
  int GetLSize(const ZYLSpecValRoot* iValue, const ZYLSpecAttribute* iAttribute) const;

 private:
  // The feature checked: this extension's, or the one given to the static
  // forms.
  ZYLSpecObject* Feature() const;
  ZYLCheckOutputCode Run();
  int Size();

  ZYLSpecObject* _feature = nullptr;
  ZYLSpecObject* _reference = nullptr;
  ZYLSpecObject* _startup = nullptr;
  ZYLSpecObject* _father = nullptr;
  ZYLCheckOutputCode _code = ZYLCheckSound;
  ZYLSpecObject* _given = nullptr;
};

#endif
