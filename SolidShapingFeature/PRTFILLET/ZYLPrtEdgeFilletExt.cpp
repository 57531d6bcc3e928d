/*
 * Works directly on the fillet feature it extends, which Fillet() looks up again on each call, so
 * there is no state here to keep in step. Adding and removing the radius literal both start from
 * GetVarRadiusLitteral, so what counts as a radius literal is settled in one place. A new literal
 * takes its first value from the fillet's own radius or from GetDefaultRadius. The default radius
 * is read and written through the feature's ZYLIShape interface under a shared name, and each
 * public method runs inside ExtTraced.
 */
#include "ZYLPrtEdgeFilletExt.h"

#include <string>

#include "ZYLCkeParm.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLIShape.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFilletTools.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtEdgeFilletExt, ZYLBaseUnknown, ZYLDataExtension, "EdgeFillet", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtEdgeFillet, ZYLPrtEdgeFilletExt);

namespace {

constexpr double DefaultRadius = 5.0;
constexpr int LiteralLowerFlag = 1;
const char* const DefaultRadiusName = "EdgeFillet_Radius";

template <class Operation>
auto ExtTraced(const char* iName, Operation iOperation) {
  return ZYLPrtFilletTraced("ZYLPrtEdgeFilletExt", iName, iOperation);
}

}  // namespace

ZYLSpecObject* ZYLPrtEdgeFilletExt::Fillet() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

ZYLListVal<ZYLISpecObject_var> ZYLPrtEdgeFilletExt::GetVarRadiusLitteral() {
  return ExtTraced("GetVarRadiusLitteral", [&] {
    ZYLPrtObjects literals = ZYLPrtFilletRadiusLiterals(Fillet(), false);
    ZYLPrtTrace().TraPutLN(("ListLitteral.Size() " + std::to_string(literals.Size())).c_str());
    return literals;
  });
}

ZYLCkeParm* ZYLPrtEdgeFilletExt::AddVarRadiusLitteral() {
  return ExtTraced("AddVarRadiusLitteral", [&]() -> ZYLCkeParm* {
    const ZYLPrtObjects literals = GetVarRadiusLitteral();
    // Lists here count from 1. Answering the existing literal makes a repeated call harmless: no
    // second literal is made and the stored value stays.
    if (literals.Size() > 0) return ZYLPrtFilletParm(literals[1]);
    ZYLPrtTrace().TraPutLN("ZYLPrtEdgeFilletExt creation du Litteral");
    ZYLSpecObject* fillet = Fillet();
    ZYLCkeParm* parm = ZYLPrtFilletNewRadiusParm(fillet, LiteralLowerFlag);
    if (!parm) return nullptr;
    ZYLPrtFAddDescendant(fillet, parm->GetLiteral());
    ZYLIEdgeFillet_var edgeFillet(static_cast<ZYLBaseUnknown*>(fillet));
    double radius = edgeFillet ? edgeFillet->GetRadius() : 0.0;
    // Written as a negation so that a NaN radius also falls back to the default, which a test for
    // radius <= 0.0 would let through.
    if (!(radius > 0.0)) radius = GetDefaultRadius();
    parm->SetValueStored(radius);
    return parm;
  });
}

void ZYLPrtEdgeFilletExt::RemoveVarRadiusLitteral() {
  ExtTraced("RemoveVarRadiusLitteral", [&] {
    const ZYLPrtObjects literals = GetVarRadiusLitteral();
    for (int i = 1; i <= literals.Size(); ++i) {
      ZYLPrtTrace().TraPutLN(" RemoveChild Radius");
      ZYLMfRemoveDescendant(Fillet(), literals[i]);
    }
  });
}

double ZYLPrtEdgeFilletExt::GetDefaultRadius() {
  return ExtTraced("GetDefaultRadius", [&] {
    // Set before the read, so 5.0 stands when the feature has no ZYLIShape interface.
    double radius = DefaultRadius;
    ZYLIShape_var shape(static_cast<ZYLBaseUnknown*>(Fillet()));
    if (shape) shape->GetDefaultValue(ZYLUnicodeString(DefaultRadiusName), radius);
    return radius;
  });
}

void ZYLPrtEdgeFilletExt::SetDefaultRadius(double iRadius) {
  ExtTraced("SetDefaultRadius", [&] {
    ZYLIShape_var shape(static_cast<ZYLBaseUnknown*>(Fillet()));
    if (shape) shape->SetDefaultValue(ZYLUnicodeString(DefaultRadiusName), iRadius);
  });
}
