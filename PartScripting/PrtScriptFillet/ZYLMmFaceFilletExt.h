// The fillets defined by faces, extensions of their features' late types:
//   ZYLMmFaceFilletExt ("FaceFillet", ZYLMOFaceFillet and ZYLIGenTrac): its
//     two faces and its live radius parameter (journalled by name);
//   ZYLMmTritangentFilletExt ("TritangentFillet", ZYLMOTritangentFillet):
//     its two faces and the face it removes.
// A face getter fails (E_FAIL, output untouched) when the face is unset. A
// setter featurizes the reference on the solid before the fillet; a
// reference that converts but gives no B-rep feature changes nothing and
// answers E_INVALIDARG (both fillets). A ZYLError becomes E_FAIL.
#ifndef ZYLMmFaceFilletExt_h
#define ZYLMmFaceFilletExt_h

#include "ZYLMmEdgeFilletExt.h"

class ZYLMmFaceFilletExt : public ZYLMmFilletExt {
  ZYLDeclareClass;

 public:
  ZYLMmFaceFilletExt();
  ~ZYLMmFaceFilletExt() override;
  virtual HRESULT get_Radius(ZYLMOLength** oRadius);
  virtual HRESULT get_FirstFace(ZYLMOReference** oFace);
  virtual HRESULT put_FirstFace(ZYLMOReference* iFace);
  virtual HRESULT get_SecondFace(ZYLMOReference** oFace);
  virtual HRESULT put_SecondFace(ZYLMOReference* iFace);
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);
};

class ZYLMmTritangentFilletExt : public ZYLMmFilletExt {
  ZYLDeclareClass;

 public:
  ZYLMmTritangentFilletExt();
  ~ZYLMmTritangentFilletExt() override;
  virtual HRESULT get_FirstFace(ZYLMOReference** oFace);
  virtual HRESULT put_FirstFace(ZYLMOReference* iFace);
  virtual HRESULT get_SecondFace(ZYLMOReference** oFace);
  virtual HRESULT put_SecondFace(ZYLMOReference* iFace);
  virtual HRESULT get_FaceToRemove(ZYLMOReference** oFace);
  virtual HRESULT put_FaceToRemove(ZYLMOReference* iFace);
};

#endif
