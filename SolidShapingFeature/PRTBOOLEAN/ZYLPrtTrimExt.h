// The trim between bodies (late type "Trim", a boolean operation): the
// second body combined with the solid reaching the feature under the
// user's faces to remove, to keep, to remove by an adjacent face and to
// keep by a split face (six face lists of B-rep features, the paired lists
// read position by position). With one body only, the lumps its faces
// designate are removed. It answers ZYLIShape (Build: the trim by the
// lists) and ZYLITrim (Union: the same without any list; the face lists'
// editing). ZYLPrtTrimBehavior tells what the face lists accept: a
// reference surface for "RemoveFacesList" and "KeepFacesList", nothing
// (E_FAIL) for the others. ZYLPrtTrimReplace replaces a face of those two
// lists by another reference surface, made a face feature of the operand
// it lies on; one lying on neither operand changes nothing (E_FAIL).
// ZYLPrtTrimShapeBody answers the trim's ZYLIShapeFeatureBody: the shape
// features' own, except that the attributes its input bodies come through
// end with its "SecondOperand" when that is set, so the second body is an
// input body of the trim.
// Failures: as every boolean build (ZYLPrtBooleanBuilds.h); "PrtInp5" when
// the trim keeps nothing. The list operations' errors are traced and
// raised again.
// Lifetime: data extensions without data.
#ifndef ZYLPrtTrimExt_h
#define ZYLPrtTrimExt_h

#include "ZYLIReplace.h"
#include "ZYLMfShapeBody.h"
#include "ZYLPrtOperationExt.h"
#include "ZYLSpecReplaceExt.h"

class ZYLPrtTrimExt : public ZYLPrtOperationExt {
  ZYLDeclareClass;

 public:
  int Build() override;
  int BuildShape() override;
  int Union();
  int BuildTrim(int iWithFaces);
  void ChangeAttributeQuality(int iInput);
  void AddFaceToRemove(const ZYLISpecObject_var& iFace);
  void WithdrawFaceToRemove(const ZYLISpecObject_var& iFace);
  void AddFaceToKeep(const ZYLISpecObject_var& iFace);
  void WithdrawFaceToKeep(const ZYLISpecObject_var& iFace);
  void AddFaceToRemove2(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iAdjacent);
  void WithdrawFaceToRemove2(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iAdjacent);
  void AddFaceToKeep2(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iAdjacent);
  void WithdrawFaceToKeep2(const ZYLISpecObject_var& iFace, const ZYLISpecObject_var& iAdjacent);

 protected:
  const char* ImplName() const override { return "ZYLPrtTrimExt"; }
};

class ZYLPrtTrimBehavior : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT GetRequestedBehavior(const ZYLUnicodeString& iName, ZYLSpecBehaviorAlternatives*& oAlternatives);
};

class ZYLPrtTrimReplace : public ZYLSpecReplaceExt {
  ZYLDeclareClass;

 public:
  HRESULT IsElementValidForReplace(const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                                   ZYLUnicodeString& oMessage, int& oValidity, ZYLBaseUnknown* iOther) override;
  HRESULT Replace(const ZYLUnicodeString& iName, ZYLBaseUnknown*& ioNewElement, ZYLBaseUnknown* iOldElement) override;
};

class ZYLPrtTrimShapeBody : public ZYLMfShapeBody {
  ZYLDeclareClass;

 public:
  HRESULT GetBodyINAttributes(ZYLListValZYLBaseUnknown_var& oAttributes);
};

// The trim's face lists: appends a set face to the list (the feature's
// descendant too when it is a B-rep feature); withdraws it (its first
// entry) and drops it from the descendants. A null face does nothing.
void ZYLPrtTrimAppendFace(ZYLSpecObject* iTrim, const ZYLUnicodeString& iList, const ZYLISpecObject_var& iFace);
void ZYLPrtTrimWithdrawFace(ZYLSpecObject* iTrim, const ZYLUnicodeString& iList, const ZYLISpecObject_var& iFace);

#endif
