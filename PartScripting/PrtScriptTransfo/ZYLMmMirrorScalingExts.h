// The scripting objects of the mirror and the scaling:
//   ZYLMmMirrorExt ("Mirror", ZYLMOMirror): the mirroring plane, the
//     mirror itself as its object, and the object to mirror (the one given
//     replaces the first of the mirror's list);
//   ZYLMmScalingExt ("Scaling", ZYLMOScaling and ZYLIGenTrac): the
//     reference of the scaling and the live factor parameter.
// A missing part interface, plane, reference or factor gives E_FAIL with
// the output untouched; a reference that does not convert gives the
// conversion's status and changes nothing.
#ifndef ZYLMmMirrorScalingExts_h
#define ZYLMmMirrorScalingExts_h

#include "ZYLMOShapeFactory.h"
#include "ZYLMmShapeFeatureBases.h"

class ZYLMmMirrorExt : public ZYLMmTransformationFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmMirrorExt();
  ~ZYLMmMirrorExt() override;
  HRESULT get_MirroringPlane(ZYLMOReference** oPlane);
  HRESULT put_MirroringPlane(ZYLMOReference* iPlane);
  HRESULT get_MirroringObject(ZYLMOBase** oObject);
  HRESULT AddObjectToMirror(ZYLMOBase* iObject);
};

class ZYLMmScalingExt : public ZYLMmDressUpFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmScalingExt();
  ~ZYLMmScalingExt() override;
  HRESULT get_ScalingReference(ZYLMOReference** oReference);
  HRESULT put_ScalingReference(ZYLMOReference* iReference);
  HRESULT get_Factor(ZYLMORealParam** oFactor);
  // The factor parameter as read through get_Factor; null for any other.
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);
};

#endif
