/*
 * Tells how a feature and a selection stand to the tools of a part, and reads and writes default
 * values kept outside the feature. The queries start at Feature(), which goes back from the
 * implementation object to its feature; the container, the part and its tools are reached from
 * there as needed. IsOnCurrentTool first matches tools and then compares the picked cells with the
 * faces of a result body. Default values go through Holder() and Attribute(), which find the
 * storage object and the named attribute on it.
 */
#include "ZYLPrtShape.h"

#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIMf3DBehavior.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

namespace {

constexpr short kFaceDimension = 2;

// The path's first element, from the leaf up, answering the interface, as
// that interface (empty when none).
template <class Var>
Var SearchInPath(const ZYLPathElement& iPath, const char* iInterface) {
  ZYLBaseUnknown* found = iPath.SearchObject(iInterface);
  Var handler(found);
  // The handler has taken its own hold on the object, so the reference that came with the search
  // result is given back here.
  if (found) found->Release();
  return handler;
}

// 1 when every cell of the access is a face of the scope's result body.
int InScope(ZYLIBRepAccess* iAccess, const ZYLMfProcReport& iScope) {
  ZYLBody* body = iScope.GetResult();
  ZYLListPtrZYLCell cells;
  if (iAccess) iAccess->GetCells(cells);
  // An access without cells has to be refused here, because the final loop would find nothing to
  // reject and answer 1.
  if (!body || cells.Size() == 0) return 0;
  // The body's faces: those of its domains, and those bounding its volumes.
  ZYLListPtrZYLCell faces;
  for (int d = 1; d <= body->GetNbDomains(); ++d) {
    ZYLDomain* domain = body->GetDomain(d);
    for (int c = 1; domain && c <= domain->GetNbCellUses(); ++c) {
      ZYLCell* cell = domain->GetCell(c, nullptr);
      if (!cell) continue;
      // Faces are taken as they are and volumes are replaced by their bounding faces; edges and
      // vertices are ignored. A face may enter the list twice, which does not matter as only its
      // presence is tested.
      if (cell->GetDimension() == kFaceDimension) {
        faces.Append(cell);
      } else if (cell->GetDimension() > kFaceDimension) {
        ZYLListPtrZYLCell bounding;
        cell->GetBoundingCells(bounding, kFaceDimension);
        for (int f = 1; f <= bounding.Size(); ++f) faces.Append(bounding[f]);
      }
    }
  }
  for (int c = 1; c <= cells.Size(); ++c) {
    int found = 0;
    // Cells are compared by pointer, so a face with equal geometry in another body does not match.
    // One cell that is not found makes the whole answer 0: with two picked cells and one match the
    // result is 0.
    for (int f = 1; f <= faces.Size() && !found; ++f) found = faces[f] == cells[c] ? 1 : 0;
    if (!found) return 0;
  }
  return 1;
}

ZYLMfProcReport* ScopeOf(const ZYLISpecObject_var& iFeature) {
  ZYLIGeometricalElement_var element(iFeature.Get());
  return element ? element->GetScope() : nullptr;
}

}  // namespace

ZYLSpecObject* ZYLPrtShape::Feature() const {
  return _feature ? dynamic_cast<ZYLSpecObject*>(_feature->GetImpl(0)) : nullptr;
}

// Default values are stored on an object supplied by the part, so features that reach the same
// holder share them by name. A missing link between feature and holder gives null.
ZYLSpecObject* ZYLPrtShape::Holder() const {
  ZYLSpecObject* feature = Feature();
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part = container ? ZYLIPrtContainer_var(static_cast<ZYLBaseUnknown*>(container))
                                        : ZYLIPrtContainer_var();
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  return prtPart ? prtPart->GetDefaultValueHolder() : nullptr;
}

// Finds the attribute or creates it, also when called for reading. The kind counts only at
// creation: an existing attribute is returned whatever its type, so a name must be used with one
// type throughout.
ZYLSpecAttribute* ZYLPrtShape::Attribute(const ZYLUnicodeString& iName, int iKind) const {
  ZYLSpecObject* holder = Holder();
  if (!holder) return nullptr;
  if (ZYLSpecAttribute* key = holder->GetAttrKeyPtr(iName)) return key;
  return holder->AddAttribute(iName, iKind, tk_list, ZYLUnicodeString(), sp_NEUTRAL);
}

void ZYLPrtShape::SetDefaultValue(const ZYLUnicodeString& iName, int iValue) {
  // A key is returned only when a holder was found, which is why Holder() is used without another
  // test. Without a holder the value is dropped silently.
  if (ZYLSpecAttribute* key = Attribute(iName, tk_integer)) Holder()->SetInteger(key, iValue);
}

void ZYLPrtShape::SetDefaultValue(const ZYLUnicodeString& iName, double iValue) {
  if (ZYLSpecAttribute* key = Attribute(iName, tk_real)) Holder()->SetDouble(key, iValue);
}

void ZYLPrtShape::SetDefaultValue(const ZYLUnicodeString& iName, ZYLISpecObject_var& iValue) {
  if (ZYLSpecAttribute* key = Attribute(iName, tk_specobject))
    Holder()->SetSpecObject(key, iValue ? iValue->GetSpecObject() : nullptr);
}

void ZYLPrtShape::GetDefaultValue(const ZYLUnicodeString& iName, int& ioValue) {
  ZYLSpecAttribute* key = Attribute(iName, tk_integer);
  // An attribute just created by the lookup may hold no value yet; the test then leaves the
  // caller's preset in place.
  if (key && Holder()->TestAttributeValue(key)) ioValue = Holder()->GetInteger(key);
}

void ZYLPrtShape::GetDefaultValue(const ZYLUnicodeString& iName, double& ioValue) {
  ZYLSpecAttribute* key = Attribute(iName, tk_real);
  if (key && Holder()->TestAttributeValue(key)) ioValue = Holder()->GetDouble(key);
}

void ZYLPrtShape::GetDefaultValue(const ZYLUnicodeString& iName, ZYLISpecObject_var& ioValue) {
  ZYLSpecAttribute* key = Attribute(iName, tk_specobject);
  if (!key || !Holder()->TestAttributeValue(key)) return;
  ZYLSpecObject* value = Holder()->GetSpecObject(key);
  // Unlike an unset attribute, one that is set but holds no object empties the caller's handler.
  ioValue = value ? ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(value)) : ZYLISpecObject_var();
}

int ZYLPrtShape::IsOnCurrentTool(ZYLPathElement* iPath) {
  ZYLPrtTrace().TraPutLN("ZYLPrtShape::IsOnCurrentTool ZYLPathElement");
  ZYLSpecObject* feature = Feature();
  if (!iPath || !feature || !SearchInPath<ZYLIPrtPart_var>(*iPath, "ZYLIPrtPart")) return 0;
  // The feature's tool: its father in the part when that is a tool, else
  // the part's main tool.
  ZYLIMechanicalFeature_var mechanical(static_cast<ZYLBaseUnknown*>(feature));
  ZYLSpecObject* father = mechanical ? mechanical->GetMechanicalFather() : nullptr;
  ZYLIMechanicalTool_var tool = father ? ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(father))
                                       : ZYLIMechanicalTool_var();
  if (!tool) {
    ZYLFeatContainer* container = feature->GetFeatContainer();
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(container));
    ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
    tool = prtPart ? prtPart->GetMainTool() : ZYLIMechanicalTool_var();
  }
  ZYLSpecObject* toolFeature = tool ? tool->GetFeature() : nullptr;
  if (!toolFeature) return 0;
  // The path's tool, else any element of the path down from its top.
  ZYLIMechanicalTool_var pathTool = SearchInPath<ZYLIMechanicalTool_var>(*iPath, "ZYLIMechanicalTool");
  // The first tool found from the leaf up may be another one, so a mismatch does not end the test:
  // the path is then walked from its top for the feature's own tool. The walk moves the path's own
  // position and stops as soon as found is 1.
  if (!pathTool || pathTool->GetFeature() != toolFeature) {
    int found = 0;
    iPath->InitToTopElement();
    while (ZYLBaseUnknown* element = found ? nullptr : iPath->NextChildElement())
      found = dynamic_cast<ZYLSpecObject*>(element) == toolFeature ? 1 : 0;
    if (!found) return 0;
  }
  ZYLIRSur_var face = SearchInPath<ZYLIRSur_var>(*iPath, "ZYLIRSur");
  // A face takes precedence; an edge is looked for only when the path holds no face.
  ZYLIREdge_var edge = face ? ZYLIREdge_var() : SearchInPath<ZYLIREdge_var>(*iPath, "ZYLIREdge");
  // The feature whose result the selection must lie on: the input feature
  // (the feature itself when it has none).
  ZYLISpecObject_var self(static_cast<ZYLBaseUnknown*>(feature));
  ZYLIShapeInOutAccess_var inOut(static_cast<ZYLBaseUnknown*>(feature));
  ZYLISpecObject_var resultIn;
  if (inOut) inOut->GetInputFeature(resultIn);
  if (!resultIn) resultIn = self;
  if (!resultIn) return 0;
  ZYLPrtTrace().TraPutLN("On a un resultin");
  ZYLMfProcReport* scope = ScopeOf(resultIn);
  if (!scope) {
    ZYLPrtTrace().TraPutLN("Scope nul");
    ZYLIShapeFeatureBody_var body(resultIn.Get());
    ZYLISpecObject_var previous = body ? body->GetPreviousShape() : ZYLISpecObject_var();
    // With neither a scope nor a previous shape there is no body to compare with, so matching the
    // tool is enough and the face or edge is not examined.
    if (!previous) return 1;
    scope = ScopeOf(GetFeatureResultOut(previous));
    if (!scope) return 0;
  }
  ZYLPrtTrace().TraPutLN("Scope non nul");
  if (face) return InScope(face.Get(), *scope);
  if (!edge) return 0;
  // Its first and second adjacent reference faces.
  std::unique_ptr<ZYLListPtrZYLIBRepAccess> list(edge->GetNeighbours(nullptr, kFaceDimension, 0));
  std::vector<ZYLIBRepAccess_var> sides;
  if (list)
    for (ZYLIBRepAccess* side : *list) sides.emplace_back(side, ZYLAdopt);
  // An edge counts only when both its first two adjacent faces lie on the body. The size test
  // comes first because it guards the two indexed reads; an edge with a single neighbour answers
  // 0.
  return sides.size() >= 2 && InScope(sides[0].Get(), *scope) && InScope(sides[1].Get(), *scope) ? 1 : 0;
}

int ZYLPrtShape::IsFirstInTool() {
  ZYLPrtTrace().TraPutLN("ZYLPrtShape::IsFirstInTool");
  ZYLSpecObject* feature = Feature();
  if (!feature) return 0;
  if (ZYLSpecObject* father = feature->GetFatherObject()) {
    ZYLIMechanicalTool_var tool(static_cast<ZYLBaseUnknown*>(father));
    // Here an empty tool answers 0, since its null first feature cannot equal this one. In the
    // fatherless case below, an empty main tool answers 1.
    return tool && tool->GetFirstFeature() == feature ? 1 : 0;
  }
  ZYLFeatContainer* container = feature->GetFeatContainer();
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(container));
  ZYLIPrtPart_var prtPart = part ? part->GetPrtPart() : ZYLIPrtPart_var();
  ZYLIMechanicalTool_var tool = prtPart ? prtPart->GetMainTool() : ZYLIMechanicalTool_var();
  // The tool's features are its list, not its children: the feature heads
  // its body when the tool has no feature yet or this one first.
  ZYLSpecObject* first = tool ? tool->GetFirstFeature() : nullptr;
  return tool && (!first || first == feature) ? 1 : 0;
}

int ZYLPrtShape::IsOnValidTool(ZYLIBRepAccess_var& iAccess) {
  ZYLPrtTrace().TraPutLN("ZYLPrtShape::IsOnValidTool ZYLIBRepAccess_var");
  if (!iAccess) return 0;
  ZYLSpecObject* feature = Feature();
  ZYLIMf3DBehavior_var behavior =
      feature ? ZYLIMf3DBehavior_var(static_cast<ZYLBaseUnknown*>(feature)) : ZYLIMf3DBehavior_var();
  const HRESULT solid = behavior ? behavior->IsASolid() : E_FAIL;
  const HRESULT surface = behavior ? behavior->IsASurface() : E_FAIL;
  // The feature the picked element lies on.
  ZYLISpecObject_var support = iAccess->GetFeature();
  ZYLIAlias_var alias(support.Get());
  if (alias) ZYLPrtTrace().TraPutLN(alias->GetAlias().ConvertToChar());
  ZYLIMf3DBehavior_var supportBehavior(support.Get());
  // Starting from E_FAIL makes a support without the behaviour interface match neither as solid
  // nor as surface.
  HRESULT supportSolid = E_FAIL;
  HRESULT supportSurface = E_FAIL;
  if (supportBehavior) {
    ZYLPrtTrace().TraPutLN("hMf3DBehaviorSupport non null");
    supportSolid = supportBehavior->IsASolid();
    supportSurface = supportBehavior->IsASurface();
  }
  // The kinds must agree: solid with solid or surface with surface. A solid feature and a support
  // that is only a surface give 0.
  return (SUCCEEDED(solid) && SUCCEEDED(supportSolid)) || (SUCCEEDED(surface) && SUCCEEDED(supportSurface)) ? 1 : 0;
}

double ZYLPrtShape::GetModelResolution() {
  ZYLPrtTrace().TraPutLN("ZYLPrtShape::GetModelResolution");
  ZYLSpecObject* feature = Feature();
  ZYLFeatContainer* container = feature ? feature->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(container));
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  // A result of 0.0 means that no geometry factory was reached, so callers should not take it for
  // a usable tolerance.
  return factory ? factory->GetResolution() : 0.0;
}
