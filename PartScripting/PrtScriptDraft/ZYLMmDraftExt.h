// The draft's scripting objects, extensions of the late type "Draft":
//   ZYLMmDraftExt: ZYLMODraft (mode 0..2, parting element, the domains),
//     ZYLMODraftDomain (the draft is its own single domain: the live angle
//     parameter, the faces to draft, the neutral element and its
//     propagation, the multi-selection flag, the pulling direction as
//     numbers or as an element, adds and removes of faces) and ZYLIGenTrac;
//   ZYLMmDomainsForDraftExt: ZYLMODraftDomains, one domain for any index;
//   ZYLMmElementsForDraftExt (PrtScriptCollections): the faces.
// Codes out of range are E_FAIL without calling the feature. A neutral
// element, pulling element or face that is featurized must give a B-rep
// feature (else E_INVALIDARG, nothing changed); an element without
// featurization (a plane) is taken as it is. A face removal matches the
// supports by the cells they name; its probe leaves the part either way.
#ifndef ZYLMmDraftExt_h
#define ZYLMmDraftExt_h

#include "ZYLMOShapeFactory.h"
#include "ZYLMmShapeFeatureBases.h"

class ZYLMmDraftExt : public ZYLMmDressUpFeatureExt {
  ZYLDeclareClass;

 public:
  ZYLMmDraftExt();
  ~ZYLMmDraftExt() override;
  // ZYLMODraft
  virtual HRESULT get_Mode(int32_t* oMode);
  virtual HRESULT put_Mode(int32_t iMode);
  virtual HRESULT get_PartingElement(ZYLMOReference** oElement);
  virtual HRESULT put_PartingElement(ZYLMOReference* iElement);
  virtual HRESULT get_DraftDomains(ZYLMODraftDomains** oDomains);
  // ZYLMODraftDomain
  virtual HRESULT get_DraftAngle(ZYLMOAngle** oAngle);
  virtual HRESULT get_FacesToDraft(ZYLMOReferences** oFaces);
  virtual HRESULT get_NeutralElement(ZYLMOReference** oElement);
  virtual HRESULT put_NeutralElement(ZYLMOReference* iElement);
  virtual HRESULT get_NeutralPropagationMode(int32_t* oMode);
  virtual HRESULT put_NeutralPropagationMode(int32_t iMode);
  virtual HRESULT get_MultiselectionMode(int32_t* oMode);
  virtual HRESULT put_MultiselectionMode(int32_t iMode);
  virtual HRESULT GetPullingDirection(SAFEARRAY* ioDirection);
  virtual HRESULT SetPullingDirection(double iX, double iY, double iZ);
  virtual HRESULT get_PullingDirectionElement(ZYLMOReference** oElement);
  virtual HRESULT put_PullingDirectionElement(ZYLMOReference* iElement);
  virtual HRESULT AddFaceToDraft(ZYLMOReference* iFace);
  virtual HRESULT RemoveFaceToDraft(ZYLMOReference* iFace);
  ZYLICallTrac2* GiveTrace(ZYLBaseUnknown* iObject);

 private:
  // A neutral or pulling element as the draft takes it.
  HRESULT DraftElement(ZYLMOReference* iElement, ZYLISpecObject_var& oElement, ZYLISpecObject_var& oMade);
};

class ZYLMmDomainsForDraftExt : public ZYLBaseCollection {
  ZYLDeclareClass;

 public:
  ZYLMmDomainsForDraftExt();
  ~ZYLMmDomainsForDraftExt() override;
  HRESULT get_Parent(ZYLBaseDispatch** oParent) override;
  HRESULT get_Name(BSTR* oName) override;
  HRESULT get_Count(int32_t* oCount) override;
  HRESULT get__NewEnum(ZYLBaseUnknown** oEnum) override;
  virtual HRESULT Item(const VARIANT& iIndex, ZYLMODraftDomain** oDomain);
};

#endif
