// The part's feature container ("ZYLPrtCont"): a feature container that
// answers ZYLIPrtContainer and ZYLIPartDoc, and its part (ZYLIPrtPart).
//
// Made by Create (one reference for the caller), it makes the mechanical startups in itself
// (ZYLMfMakeStartUps): MfShapeFeature, with MfFormFeature and
// MfContextualFeature below it, MfInternalFeature, MfPropagation, MfBrep
// and MfTool; then "MechanicalPart" (the part feature), "PartDefaults"
// (its default-value holder) and "PartBody" (its main tool, of type
// MfTool). It owns its geometric container (a factory of its own) and its
// B-rep and scope containers (report histories). Every part container
// answers ZYLIPartDoc: ZYLPrtContRelease and ZYLPrtContLevel.
// Lifetime: counted as any feature container (Release).
#ifndef ZYLPrtCont_h
#define ZYLPrtCont_h

#include <memory>
#include <vector>

#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"

class ZYLGeoFactoryKRN;

constexpr int ZYLPrtContRelease = 5;
constexpr int ZYLPrtContLevel = 14;

// Makes the mechanical startups in the container when they are missing.
void ZYLMfMakeStartUps(ZYLFeatContainer* iContainer);

class ZYLPrtCont : public ZYLFeatContainer, public ZYLIPrtContainer, public ZYLIPartDoc {
  ZYLDeclareClass;

 public:
  static ZYLPrtCont* Create();
  ~ZYLPrtCont() override;

  ZYLSpecObject* GetPart() override { return _part; }
  ZYLIPrtPart* GetPrtPart() override;
  ZYLGeoFactory* GetGeometricContainer() override;
  std::shared_ptr<ZYLGeoFactory> ShareGeometricContainer() override;
  ZYLMfReportHistory* GetBRepContainer() override { return _brep.get(); }
  ZYLMfReportHistory* GetScopeContainer() override { return _scope.get(); }
  void GetReleaseNumbers(int& oRelease, int& oLevel) const override {
    oRelease = ZYLPrtContRelease, oLevel = ZYLPrtContLevel;
  }

  struct Part;

 private:
  ZYLPrtCont();
  void Init();
  ZYLSpecObject* _part = nullptr;
  std::shared_ptr<ZYLGeoFactoryKRN> _geometry;
  std::unique_ptr<ZYLMfReportHistory> _brep, _scope;
  std::unique_ptr<Part> _prtPart;
};

#endif
