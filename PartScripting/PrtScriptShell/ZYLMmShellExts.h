// The scripting objects of the shell and the thickness, twins:
//   ZYLMmShellExt ("Shell", ZYLMOShell and ZYLIGenTrac): the live inner and
//     outer thickness parameters, the faces to remove (the feature's face
//     collection), a face added or withdrawn;
//   ZYLMmThicknessExt ("Thickness", ZYLMOThickness and ZYLIGenTrac): one
//     thickness parameter and the faces to thicken.
// Adding featurizes the referenced face on the solid before the feature
// (as every dress-up input) and hands the B-rep feature to the feature; a
// featurization that gives none changes nothing (S_OK). Withdrawing
// featurizes it too, finds the list member that stands for the same cells
// and withdraws that member; the B-rep feature made for the comparison is
// deleted again in every case (matched or not). A reference that does not
// convert gives its status, a feature that cannot be featurized E_FAIL, a
// missing part interface E_NOINTERFACE, a missing parameter E_FAIL; a
// ZYLError below is traced and gives E_FAIL. The journal names the
// thickness parameters by name and the face collection (a ZYLMOReferences).
#ifndef ZYLMmShellExts_h
#define ZYLMmShellExts_h

#include "ZYLMOShapeFactory.h"
#include "ZYLMmShapeFeatureBases.h"

class ZYLMmShellExt : public ZYLMmDressUpFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmShellExt();
  ~ZYLMmShellExt() override;
  HRESULT get_InternalThickness(ZYLMOLength** oThickness);
  HRESULT get_ExternalThickness(ZYLMOLength** oThickness);
  HRESULT get_FacesToRemove(ZYLMOReferences** oFaces);
  HRESULT AddFaceToRemove(ZYLMOReference* iFace);
  HRESULT WithdrawFaceToRemove(ZYLMOReference* iFace);
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);
};

class ZYLMmThicknessExt : public ZYLMmDressUpFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmThicknessExt();
  ~ZYLMmThicknessExt() override;
  HRESULT get_Offset(ZYLMOLength** oOffset);
  HRESULT get_FacesToThicken(ZYLMOReferences** oFaces);
  HRESULT AddFaceToThicken(ZYLMOReference* iFace);
  HRESULT WithdrawFaceToThicken(ZYLMOReference* iFace);
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);
};

#endif
