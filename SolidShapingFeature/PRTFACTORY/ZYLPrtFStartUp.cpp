/*
 * Looks up, declares and instantiates feature startups, and undoes a feature creation that does
 * not complete. ZYLPrtFNewFeature instantiates a startup and begins a ZYLPrtFCreation scope with
 * the instance; ZYLPrtFNeeded then adds sub-features to that scope as they are made. The scope
 * keeps two records: an explicit feature list, and the position in the container's instance table
 * from which later features count as new. Its destructor works through both unless Keep has
 * emptied the list. Begin must therefore run before any step whose failure should be undone.
 */
#include "ZYLPrtFStartUp.h"

#include <algorithm>
#include <string>

#include "ZYLCkeParmFactory.h"
#include "ZYLFeatContainer.h"
#include "ZYLICkeParm.h"
#include "ZYLIDescendants.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLMfStartUpsFactory.h"
#include "ZYLPrtErrors.h"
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
  // The third argument is the element kind for a list, and tk_list for a single value. A list
  // declared here holds features; ZYLPrtFDeclareAll handles other element kinds itself.
  if (iKind == tk_list) return iStartUp->AddAttribute(iName, tk_list, tk_specobject, iTypeName, iQuality);
  return iStartUp->AddAttribute(iName, iKind, tk_list, iTypeName, iQuality);
}

ZYLSpecObject* ZYLPrtFInstanciate(ZYLSpecObject* iStartUp, ZYLFeatContainer* iContainer) {
  return iStartUp ? iStartUp->Instanciate(ZYLUnicodeString(), iContainer) : nullptr;
}

void ZYLPrtFAddDescendant(ZYLSpecObject* iFeature, ZYLSpecObject* iChild) {
  if (!iFeature || !iChild) return;
  ZYLIDescendants_var descendants(static_cast<ZYLBaseUnknown*>(iFeature));
  // The feature's own ZYLIDescendants is preferred; the modeler's general insertion serves
  // features that do not answer it. ZYLPrtFMadeWithDescendants chooses in the same way when it
  // lists them.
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
  // Built on the first call, so code that runs during static initialization in another file can
  // use it without depending on the order in which files are initialized.
  static ZYLTrace trace("PRTFACTORY", "Part PRTFACTORY", PrtFactoryTraceMode, "STDERR", PrtFactoryTraceBufferSize);
  return trace;
}

// Marks where the undo starts. The destructor relies on the new feature being at the front of the
// list: that is the one it takes out of the procedural view.
void ZYLPrtFCreation::Begin(ZYLSpecObject* iFeature, int iInView) {
  // First of all it holds, before what was made for it ahead.
  _features.insert(_features.begin(), iFeature);
  _inView = iInView;
  _container = iFeature ? iFeature->GetFeatContainer() : nullptr;
  if (!_container) return;
  // The new feature is the last the container numbered.
  const std::vector<ZYLSpecObject*>& features = _container->GetInstanceList(0);
  const auto it = std::find(features.rbegin(), features.rend(), iFeature);
  // The search runs from the end because the feature is expected there. With five entries and the
  // feature last, rend - it is 5 and _firstNew becomes 4, the feature's own index. If it is not in
  // the table, the table's size is used, so only entries appended later count as new.
  _firstNew = it == features.rend() ? features.size() : static_cast<size_t>(features.rend() - it - 1);
}

// The false answer for a feature already listed is what stops the recursion in
// ZYLPrtFMadeWithDescendants, and it keeps the destructor from removing a listed feature twice.
bool ZYLPrtFCreation::Made(ZYLSpecObject* iFeature) {
  if (!iFeature || std::find(_features.begin(), _features.end(), iFeature) != _features.end()) return false;
  _features.push_back(iFeature);
  return true;
}

ZYLSpecObject* ZYLPrtFNeeded(const ZYLISpecObject_var& iFeature, ZYLPrtFCreation& ioCreation) {
  // Raised before anything is recorded, so callers can use the returned feature without testing
  // it.
  if (!iFeature) ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__);
  ZYLPrtFMadeWithDescendants(ZYLPrtFFeature(iFeature), ioCreation);
  return ZYLPrtFFeature(iFeature);
}

// Records the feature before visiting its children. Because the destructor walks the list
// backwards, descendants are then removed before the feature that aggregates them.
void ZYLPrtFMadeWithDescendants(ZYLSpecObject* iFeature, ZYLPrtFCreation& ioCreation) {
  // Each once, even where descendants lead back to a feature already met.
  if (!ioCreation.Made(iFeature)) return;
  ZYLListVal<ZYLISpecObject_var> children;
  if (ZYLIDescendants_var descendants = ZYLIDescendants_var(static_cast<ZYLBaseUnknown*>(iFeature)))
    descendants->ListChildren(nullptr, children);
  else
    ZYLMfListDescendants(iFeature, nullptr, children);
  // This list counts from 1, unlike the standard containers used elsewhere here.
  for (int i = 1; i <= children.Size(); ++i) ZYLPrtFMadeWithDescendants(ZYLPrtFFeature(children[i]), ioCreation);
}

ZYLSpecObject* ZYLPrtFNewFeature(ZYLPrtFCreation& ioCreation, ZYLFeatContainer* iContainer, ZYLSpecObject* iStartUp,
                                 const ZYLISpecObject_var& iInsert,
                                 const std::function<void(ZYLSpecObject*)>& iBeforeInsert) {
  ZYLSpecObject* feature = ZYLPrtFInstanciate(iStartUp, iContainer);
  if (!feature) return nullptr;
  ZYLIPrtProceduralView_var view(static_cast<ZYLBaseUnknown*>(feature));
  // The scope begins before the callback and the insertion, so an exception from either one still
  // removes the instance. The flag records that the feature answers the view interface, not that
  // its insertion has finished.
  ioCreation.Begin(feature, view ? 1 : 0);
  if (iBeforeInsert) iBeforeInsert(feature);
  if (view) view->InsertInProceduralView(iInsert);
  return feature;
}

ZYLSpecObject* ZYLPrtFBaseStartUp(ZYLFeatContainer* iContainer, const char* iBase) {
  if (ZYLSpecObject* found = ZYLPrtFFindStartUp(iContainer, ZYLUnicodeString(iBase))) return found;
  ZYLIMechanicalStartUpsFactory_var mechanical(static_cast<ZYLBaseUnknown*>(iContainer));
  if (!mechanical) return nullptr;
  // Held as a std::string so that the comparisons below compare the text of the names and not
  // their addresses. A name other than these two gives null.
  const std::string base(iBase);
  if (base == MfFormFeature) return ZYLPrtFFeature(mechanical->CreateFormFeatureStartUp());
  if (base == MfContextualFeature) return ZYLPrtFFeature(mechanical->CreateContextualFeatureStartUp());
  return nullptr;
}

int ZYLPrtFAggregateBRep(ZYLSpecObject* iFeature, const ZYLISpecObject_var& iElement) {
  // An element that is not a B-rep feature is left alone: the caller may still point at it, but it
  // does not become a descendant.
  if (!iElement || !ZYLIMfBRep_var(iElement.Get())) return 0;
  ZYLPrtFAddDescendant(iFeature, ZYLPrtFFeature(iElement));
  return 1;
}

ZYLPrtFCreation::~ZYLPrtFCreation() {
  // The list is empty after Keep, and also when the startup gave no instance and Begin was never
  // reached; in both cases there is nothing to undo.
  if (_features.empty()) return;
  // The error that ends the creation is the caller's: what the clean-up
  // meets on its way is not raised over it.
  try {
    // Leaving the view comes first, while the feature still exists and can answer the interface.
    if (_inView) {
      ZYLIPrtProceduralView_var view(static_cast<ZYLBaseUnknown*>(_features.front()));
      if (view) view->RemoveFromProceduralView();
    }
    // The sub-features first, the feature that holds them last.
    for (auto it = _features.rbegin(); it != _features.rend(); ++it) {
      ZYLISpecObject_var feature = ZYLPrtFHandler(*it);
      feature->Remove(feature.Get());
    }
    // What they made in turn, newest first (a removal empties slots of the
    // table: it is read again at each step).
    for (size_t i = _container ? _container->GetInstanceList(0).size() : 0; i-- > _firstNew;) {
      ZYLSpecObject* made = _container->GetInstanceList(0)[i];
      // Empty slots belong to features already gone, among them those removed by the loop above. A
      // startup created meanwhile stays, since later creations can find it and use it.
      if (!made || made->IsAStartUp()) continue;
      ZYLISpecObject_var feature = ZYLPrtFHandler(made);
      feature->Remove(feature.Get());
    }
  } catch (...) {
  }
}
