/*
 * Answers what the modeler asks about a boolean operation: its ancestry, its properties and
 * polarity, pasting, external elements and geometrical scope. The four adapters are created by
 * Init on the implementation object and work out each answer when asked, through
 * ZYLIPrtBooleanOperation where the operands or the tool are needed. ZYLPrtOperationGeomElem
 * instead extends the feature and finds its reports by the feature's name in the part's two
 * histories. No answer is cached.
 */
#include "ZYLPrtOperationAdapters.h"

#include "PrtBooleanNames.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLMetaClass.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtOperationGeomElem, ZYLBaseUnknown, ZYLDataExtension, "BooleanOperation",
                  "SolidShapingFeature");
ZYLBindInterface(ZYLIGeometricalElement, ZYLPrtOperationGeomElem);

namespace {

ZYLIPrtBooleanOperation_var OperationOf(ZYLSpecObject* iFeature) {
  return ZYLIPrtBooleanOperation_var(static_cast<ZYLBaseUnknown*>(iFeature));
}

// The part keeps two histories, one of scopes and one of B-rep reports; iScopes picks between
// them. A null feature, or one whose container is no part, gives null, and the callers below test
// for it.
ZYLMfReportHistory* HistoryOf(ZYLSpecObject* iFeature, bool iScopes) {
  ZYLIPrtContainer_var part(iFeature ? static_cast<ZYLBaseUnknown*>(iFeature->GetFeatContainer()) : nullptr);
  if (!part) return nullptr;
  return iScopes ? part->GetScopeContainer() : part->GetBRepContainer();
}

std::string NameOf(ZYLSpecObject* iFeature) {
  ZYLISpecObject_var feature(static_cast<ZYLBaseUnknown*>(iFeature));
  return feature ? std::string(feature->GetName().ConvertToChar()) : std::string();
}

}  // namespace

void ZYLPrtOperationImpl::Init() {
  ZYLPrtTrace().TraPutLN("ZYLPrtOperationImpl::Init");
  _anc = std::make_unique<ZYLPrtOperationAnc>(this);
  _prop = std::make_unique<ZYLPrtOperationProp>(this);
  _ccp = std::make_unique<ZYLPrtOperationCCP>(this);
  _view = std::make_unique<ZYLPrtOperationView>(this);
}

ZYLListValZYLBaseUnknown_var ZYLPrtOperationAnc::GetAncestry() {
  ZYLPrtTrace().TraPutLN("ZYLPrtOperationAnc::GetAncestry");
  ZYLListValZYLBaseUnknown_var ancestry;
  ZYLIPrtBooleanOperation_var operation = OperationOf(Feature());
  if (!operation) return ancestry;
  // The braced list holds both handlers for the whole loop, so the references into it stay valid;
  // an unset operand is left out, which makes the second operand the first entry when only that
  // one is set.
  for (const ZYLISpecObject_var& operand : {operation->GetSpecFirstOperand(), operation->GetSpecSecondOperand()})
    if (operand) ancestry.Append(ZYLBaseUnknown_var(operand.Get()));
  return ancestry;
}

int ZYLPrtOperationProp::IsAContextualFeature() {
  ZYLPrtTrace().TraPutLN("ZYLPrtOperationProp::IsAContextualFeature");
  return 0;
}

int ZYLPrtOperationProp::IsAFreeFormFeature() {
  ZYLPrtTrace().TraPutLN("ZYLPrtOperationProp::IsAFreeFormFeature");
  return 0;
}

int ZYLPrtOperationProp::CanBePatterned() {
  ZYLPrtTrace().TraPutLN("ZYLPrtOperationProp::CanBePatterned");
  return 0;
}

ZYLUnicodeString ZYLPrtOperationProp::GetPolarity() {
  ZYLPrtTrace().TraPutLN("ZYLPrtOperationProp::GetPolarity");
  ZYLISpecObject_var feature(static_cast<ZYLBaseUnknown*>(Feature()));
  if (!feature) return ZYLUnicodeString(PrtNone);
  if (feature->IsSubTypeOf(PrtAdd.ConvertToChar())) return PrtAdd;
  if (feature->IsSubTypeOf(PrtAssemble.ConvertToChar())) {
    ZYLIPrtBooleanOperation_var operation = OperationOf(Feature());
    // The polarity is asked of the tool's first feature: a tool that begins with a remove makes
    // the assemble answer PrtRemove. If that feature is an assemble itself, the question goes on
    // to its own tool.
    ZYLIMechanicalTool_var tool(operation ? operation->GetTool().Get() : nullptr);
    ZYLSpecObject* first = tool ? tool->GetFirstFeature() : nullptr;
    ZYLIShapeFeatureProperties_var properties(static_cast<ZYLBaseUnknown*>(first));
    return properties ? properties->GetPolarity() : ZYLUnicodeString(PrtNone);
  }
  if (feature->IsSubTypeOf(PrtIntersect.ConvertToChar())) return PrtIntersect;
  if (feature->IsSubTypeOf(PrtRemove.ConvertToChar())) return PrtRemove;
  if (feature->IsSubTypeOf(PrtTrim.ConvertToChar())) return PrtAdd;
  return ZYLUnicodeString(PrtNone);
}

int ZYLPrtPathHolds(ZYLPathElement* iPath, const char* iInterface) {
  if (!iPath) return 0;
  ZYLBaseUnknown* found = iPath->SearchObject(iInterface, 1);
  // SearchObject hands over a reference, given back here; afterwards the pointer is only compared
  // with null and not used.
  if (found) found->Release();
  return found ? 1 : 0;
}

int ZYLPrtOperationCCP::IsElementValidForPaste(ZYLPathElement* iElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtOperationCCP::IsElementValidForPaste");
  return ZYLPrtPathHolds(iElement, "ZYLIShapeFeatureBody");
}

void ZYLPrtOperationView::GetExternalSpecifications(ZYLListValZYLISpecObject_var& oFirst,
                                                    ZYLListValZYLISpecObject_var& oSecond) {
  ZYLPrtTrace().TraPutLN("ZYLPrtOperationView::GetExternalSpecifications");
  ZYLIPrtBooleanOperation_var operation = OperationOf(Feature());
  ZYLIExternalView_var view(operation ? operation->GetTool().Get() : nullptr);
  if (view) view->GetExternalSpecifications(oFirst, oSecond);
}

ZYLMfProcReport* ZYLPrtOperationGeomElem::GetScope() {
  ZYLPrtTrace().TraPutLN("ZYLPrtOperationGeomElem::GetScope");
  ZYLSpecObject* feature = dynamic_cast<ZYLSpecObject*>(GetImpl(0));
  ZYLIPrtBooleanOperation_var operation = OperationOf(feature);
  if (!operation) return nullptr;
  ZYLISpecObject_var chosen = operation->GetSpecSecondOperand();
  if (!chosen) chosen = operation->GetSpecFirstOperand();
  ZYLIGeometricalElement_var element(chosen.Get());
  return element ? element->GetScope() : nullptr;
}

void ZYLPrtOperationGeomElem::DeleteScope() {
  ZYLSpecObject* feature = dynamic_cast<ZYLSpecObject*>(GetImpl(0));
  ZYLMfReportHistory* scopes = HistoryOf(feature, true);
  // Only the report in the scope history is closed; one of the same name in the B-rep history,
  // such as BuildBoolean creates, stays.
  if (ZYLMfProcReport* scope = scopes ? scopes->Find(NameOf(feature)) : nullptr) ZYLMfCloseReport(*scopes, scope);
}

ZYLBody* ZYLPrtOperationGeomElem::GetBodyResult() {
  ZYLSpecObject* feature = dynamic_cast<ZYLSpecObject*>(GetImpl(0));
  const std::string name = NameOf(feature);
  // The scope history is searched before the B-rep one, and a report without a result body does
  // not end the search.
  for (bool scopes : {true, false}) {
    ZYLMfReportHistory* history = HistoryOf(feature, scopes);
    if (ZYLMfProcReport* report = history ? history->Find(name) : nullptr)
      if (ZYLBody* body = report->GetResult()) return body;
  }
  return nullptr;
}
