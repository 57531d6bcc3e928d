// The scripting object of trims between bodies: ZYLMmTrimExt (late type
// "Trim", ZYLMOTrim): the operand body (get_Body) and the four face lists
// of the trim and their by-adjacent forms. Each face operation converts its
// reference(s) first (a reference giving no feature: the conversion's
// status, nothing changed), then calls the trim's ZYLITrim under the guard:
// a ZYLError raised by the feature is traced and gives E_FAIL.
#ifndef ZYLMmTrimExt_h
#define ZYLMmTrimExt_h

#include "ZYLISpecObject.h"
#include "ZYLMOShapeFactory.h"
#include "ZYLMmBooleanFeatureExt.h"

class ZYLITrim;

class ZYLMmTrimExt : public ZYLMmBooleanFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmTrimExt();
  ~ZYLMmTrimExt() override;
  virtual HRESULT AddFaceToRemove(ZYLMOReference* iFace);
  virtual HRESULT AddFaceToRemove2(ZYLMOReference* iFace, ZYLMOReference* iAdjacent);
  virtual HRESULT WithdrawFaceToRemove(ZYLMOReference* iFace);
  virtual HRESULT WithdrawFaceToRemove2(ZYLMOReference* iFace, ZYLMOReference* iAdjacent);
  virtual HRESULT AddFaceToKeep(ZYLMOReference* iFace);
  virtual HRESULT AddFaceToKeep2(ZYLMOReference* iFace, ZYLMOReference* iAdjacent);
  virtual HRESULT WithdrawFaceToKeep(ZYLMOReference* iFace);
  virtual HRESULT WithdrawFaceToKeep2(ZYLMOReference* iFace, ZYLMOReference* iAdjacent);

 private:
  using OneFace = void (ZYLITrim::*)(const ZYLISpecObject_var&);
  using TwoFaces = void (ZYLITrim::*)(const ZYLISpecObject_var&, const ZYLISpecObject_var&);
  HRESULT OnFace(const char* iMethod, ZYLMOReference* iFace, OneFace iOperation);
  HRESULT OnFaces(const char* iMethod, ZYLMOReference* iFace, ZYLMOReference* iAdjacent, TwoFaces iOperation);
};

#endif
