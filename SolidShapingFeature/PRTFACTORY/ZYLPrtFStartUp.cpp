#include "ZYLPrtFStartUp.h"

#include <algorithm>

#include "ZYLCkeParmFactory.h"
#include "ZYLFeatContainer.h"
#include "ZYLICkeParm.h"
#include "ZYLIDescendants.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"

namespace {
constexpr int PrtFactoryTraceMode = 0;
constexpr int PrtFactoryTraceBufferSize = 1024;
}  // namespace

ZYLSpecObject* ZYLPrtFFindStartUp(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType) {
  if (!iContainer) return nullptr;
  ZYLISpecObject_var found(FindStartUp("ZYLISpecObject", ZYLUnicodeString(), iType, iContainer), ZYLAdopt);
  return found ? found->GetSpecObject() : nullptr;
}

ZYLSpecObject* ZYLPrtFNewStartUp(ZYLFeatContainer* iContainer, const ZYLUnicodeString& iType, ZYLSpecObject* iSuper) {
  return ZYLSpecObject::CreateStartUp(iType, iType, iContainer, iSuper);
}

ZYLSpecAttribute* ZYLPrtFDeclare(ZYLSpecObject* iStartUp, const ZYLUnicodeString& iName, int iKind, int iQuality,
                                 const ZYLUnicodeString& iTypeName) {
  if (iKind == tk_list) return iStartUp->AddAttribute(iName, tk_list, tk_specobject, iTypeName, iQuality);
  return iStartUp->AddAttribute(iName, iKind, tk_list, iTypeName, iQuality);
}

ZYLSpecObject* ZYLPrtFInstanciate(ZYLSpecObject* iStartUp, ZYLFeatContainer* iContainer) {
  return iStartUp ? iStartUp->Instanciate(ZYLUnicodeString(), iContainer) : nullptr;
}

void ZYLPrtFAddDescendant(ZYLSpecObject* iFeature, ZYLSpecObject* iChild) {
  if (!iFeature || !iChild) return;
  ZYLIDescendants_var descendants(static_cast<ZYLBaseUnknown*>(iFeature));
  if (descendants) descendants->AddChild(ZYLPrtFHandler(iChild));
  else ZYLMfInsertDescendant(iFeature, ZYLPrtFHandler(iChild), 0);
}

ZYLCkeParmFactory* ZYLPrtFParmFactory(ZYLFeatContainer* iContainer) {
  ZYLICkeParmFactory_var factory(static_cast<ZYLBaseUnknown*>(iContainer));
  return factory ? factory->GetFactory() : nullptr;
}

ZYLSpecObject* ZYLPrtFFeature(const ZYLISpecObject_var& iFeature) {
  return iFeature ? iFeature->GetSpecObject() : nullptr;
}

ZYLISpecObject_var ZYLPrtFHandler(ZYLSpecObject* iFeature) {
  return iFeature ? ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iFeature)) : ZYLISpecObject_var();
}

ZYLTrace& GetPrtFactoryTrace() {
  static ZYLTrace trace("PRTFACTORY", "Part PRTFACTORY", PrtFactoryTraceMode, "STDERR", PrtFactoryTraceBufferSize);
  return trace;
}

void ZYLPrtFCreation::Begin(ZYLSpecObject* iFeature, int iInView) {
  _features.push_back(iFeature);
  _inView = iInView;
}

void ZYLPrtFCreation::Made(ZYLSpecObject* iFeature) {
  if (iFeature) _features.push_back(iFeature);
}

namespace {

// The feature after everything it aggregates (its descendants, theirs ...),
// each once, the deepest first (iSeen: the features met so far).
void ZYLPrtFWithDescendants(ZYLSpecObject* iFeature, std::vector<ZYLSpecObject*>& ioSeen,
                            std::vector<ZYLSpecObject*>& ioDoomed) {
  if (!iFeature || std::find(ioSeen.begin(), ioSeen.end(), iFeature) != ioSeen.end()) return;
  ioSeen.push_back(iFeature);
  ZYLListVal<ZYLISpecObject_var> children;
  ZYLIDescendants_var descendants(static_cast<ZYLBaseUnknown*>(iFeature));
  if (descendants) descendants->ListChildren(nullptr, children);
  else ZYLMfListDescendants(iFeature, nullptr, children);
  for (int i = 1; i <= children.Size(); ++i) ZYLPrtFWithDescendants(ZYLPrtFFeature(children[i]), ioSeen, ioDoomed);
  ioDoomed.push_back(iFeature);
}

}  // namespace

ZYLPrtFCreation::~ZYLPrtFCreation() {
  if (_features.empty()) return;
  // The error that ends the creation is the caller's: what the clean-up
  // meets on its way is not raised over it.
  try {
    if (_inView) {
      ZYLIPrtProceduralView_var view(static_cast<ZYLBaseUnknown*>(_features.front()));
      if (view) view->RemoveFromProceduralView();
    }
    // The sub-features first, the feature that holds them last; each after
    // what it aggregates (a limit's parameters ...).
    std::vector<ZYLSpecObject*> seen, doomed;
    for (auto it = _features.rbegin(); it != _features.rend(); ++it) ZYLPrtFWithDescendants(*it, seen, doomed);
    for (ZYLSpecObject* each : doomed) {
      ZYLISpecObject_var feature = ZYLPrtFHandler(each);
      feature->Remove(feature.Get());
    }
  } catch (...) {
  }
}
