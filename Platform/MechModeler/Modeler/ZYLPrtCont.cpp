#include "ZYLPrtCont.h"

#include "ZYLGeoFactory.h"
#include "ZYLMetaClass.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLSpecObject.h"

namespace {

ZYLSpecObject* StartUp(ZYLFeatContainer* container, const char* type, const char* super) {
  const ZYLUnicodeString name(type);
  if (ZYLSpecObject* found = container->LocateStartUp(name)) return found;
  ZYLSpecObject* base = super ? container->LocateStartUp(ZYLUnicodeString(super)) : nullptr;
  return ZYLSpecObject::CreateStartUp(name, name, container, base);
}

class Tool : public ZYLIMechanicalTool {
 public:
  explicit Tool(ZYLSpecObject* feature) : _feature(feature) {}
  ZYLSpecObject* GetFeature() const override { return _feature; }
  void AppendFeature(ZYLSpecObject* iFeature) override {
    if (iFeature) _features.push_back(iFeature);
  }
  const std::vector<ZYLSpecObject*>& GetFeatures() const override { return _features; }
  ZYLSpecObject* GetFirstFeature() const override { return _features.empty() ? nullptr : _features.front(); }
  ZYLSpecObject* GetLastFeature() const override { return _features.empty() ? nullptr : _features.back(); }

 private:
  ZYLSpecObject* _feature;
  std::vector<ZYLSpecObject*> _features;
};

}  // namespace

struct ZYLPrtCont::Part : ZYLIPrtPart {
  ZYLSpecObject* defaults = nullptr;
  ZYLSpecObject* current = nullptr;
  std::unique_ptr<Tool> main;
  ZYLSpecObject* GetDefaultValueHolder() override { return defaults; }
  ZYLSpecObject* GetCurrentFeature() const override { return current; }
  void SetCurrentFeature(ZYLSpecObject* iFeature) override { current = iFeature; }
  ZYLIMechanicalTool* GetMainTool() override { return main.get(); }
};

ZYLImplementClassNoCreate(ZYLPrtCont, ZYLFeatContainer, ZYLImplementation, "ZYLPrtCont", "MechModeler");

void ZYLMfMakeStartUps(ZYLFeatContainer* iContainer) {
  ZYLSpecObject* shape = StartUp(iContainer, MfShapeFeature, nullptr);
  // The shape features' own values (ZYLMfShapeFeature.h).
  if (!shape->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfResultINAttribute))) {
    shape->AddAttribute(ZYLUnicodeString(ZYLMfResultINAttribute), tk_specobject);
    shape->AddAttribute(ZYLUnicodeString(ZYLMfPolarityAttribute), tk_string);
    shape->AddAttribute(ZYLUnicodeString(ZYLMfDescendantsAttribute), tk_list, tk_specobject);
    shape->AddAttribute(ZYLUnicodeString(ZYLMfBRepSpecsAttribute), tk_list, tk_specobject);
  }
  StartUp(iContainer, MfFormFeature, MfShapeFeature);
  StartUp(iContainer, MfContextualFeature, MfShapeFeature);
  StartUp(iContainer, MfInternalFeature, nullptr);
  StartUp(iContainer, MfPropagation, nullptr);
  StartUp(iContainer, MfBrep, nullptr);
  StartUp(iContainer, MfTool, nullptr);
}

ZYLPrtCont::ZYLPrtCont()
    : _geometry(std::make_shared<ZYLGeoFactoryKRN>()), _brep(std::make_unique<ZYLMfReportHistory>()),
      _scope(std::make_unique<ZYLMfReportHistory>()), _prtPart(std::make_unique<Part>()) {}

ZYLPrtCont* ZYLPrtCont::Create() {
  ZYLPrtCont* container = new ZYLPrtCont;
  container->Init();
  return container;
}

void ZYLPrtCont::Init() {
  ZYLMfMakeStartUps(this);
  _part = StartUp(this, "MechanicalPart", nullptr)->Instanciate(ZYLUnicodeString("Part1"));
  _prtPart->defaults = StartUp(this, "PartDefaults", nullptr)->Instanciate(ZYLUnicodeString("PartDefaults"));
  _prtPart->main =
      std::make_unique<Tool>(StartUp(this, "PartBody", MfTool)->Instanciate(ZYLUnicodeString("PartBody")));
}

ZYLPrtCont::~ZYLPrtCont() = default;

ZYLIPrtPart* ZYLPrtCont::GetPrtPart() { return _prtPart.get(); }

ZYLGeoFactory* ZYLPrtCont::GetGeometricContainer() { return _geometry.get(); }

std::shared_ptr<ZYLGeoFactory> ZYLPrtCont::ShareGeometricContainer() { return _geometry; }
