/*
 * Reads and changes the radius and place of one fillet radius feature, going through its
 * attributes on each call and keeping no value of its own. The value lives in a parameter behind
 * the radius attribute, so reading it means finding that parameter first. Only ModifyRadius
 * writes: it uses the parameter found, else moves the edge fillet's literal here, else makes a new
 * one.
 */
#include "ZYLPrtFilletRadius.h"

#include <string>

#include "ZYLCkeParm.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtEdgeFillet.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFilletTools.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"


ZYLImplementClass(ZYLPrtFilletRadius, ZYLBaseUnknown, ZYLDataExtension, "FilletRadius", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtFilletRadius, ZYLPrtFilletRadius);

namespace {

constexpr int OwnRadiusLowerFlag = 1;
constexpr double NoRadius = -1.0;

// The return type is the operation's own, so one wrapper serves methods that return a value and
// those that return nothing.
template <class Operation>
auto RadiusTraced(const char* iName, Operation iOperation) {
  return ZYLPrtFilletTraced("ZYLPrtFilletRadius", iName, iOperation);
}

}  // namespace

ZYLPrtFilletRadius::ZYLPrtFilletRadius() { ZYLPrtTrace().TraPutLN("ZYLPrtFilletRadius::ZYLPrtFilletRadius"); }
ZYLPrtFilletRadius::~ZYLPrtFilletRadius() { ZYLPrtTrace().TraPutLN("ZYLPrtFilletRadius::~ZYLPrtFilletRadius"); }

ZYLSpecObject* ZYLPrtFilletRadius::Radius() const { return dynamic_cast<ZYLSpecObject*>(GetImpl(0)); }

ZYLCkeParm* ZYLPrtFilletRadius::GetRadiusParm() {
  return RadiusTraced("GetRadiusParm", [&]() -> ZYLCkeParm* {
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Radius());
    return ZYLPrtFilletParm(access->GetSpecObject(ZYLKeySetSolidShaping::GetKeyFilletRadiusRadius(access.Get())));
  });
}

double ZYLPrtFilletRadius::GetRadius() {
  return RadiusTraced("GetRadius", [&] {
    ZYLCkeParm* parm = GetRadiusParm();
    // A missing parameter gives a negative value instead of an error; callers must test for it
    // before using the result as a length.
    const double radius = parm ? parm->GetValueStored() : NoRadius;
    ZYLPrtTrace().TraPutLN(("Rayon " + std::to_string(radius)).c_str());
    return radius;
  });
}

ZYLISpecObject_var ZYLPrtFilletRadius::GetObject() {
  return RadiusTraced("GetObject", [&] {
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(Radius());
    return access->GetSpecObject(ZYLKeySetSolidShaping::GetKeyFilletRadiusVertex(access.Get()));
  });
}

void ZYLPrtFilletRadius::ModifyRadius(double iRadius) {
  RadiusTraced("ModifyRadius", [&] {
    ZYLSpecObject* radius = Radius();
    ZYLISpecAttrAccess_var access = ZYLPrtFilletAccess(radius);
    ZYLISpecAttrKey* key = ZYLKeySetSolidShaping::GetKeyFilletRadiusRadius(access.Get());
    if (ZYLCkeParm* parm = ZYLPrtFilletParm(access->GetSpecObject(key))) {
      parm->SetValueStored(iRadius);
      return;
    }
    ZYLSpecObject* fillet = ZYLPrtFilletFather(radius);
    ZYLIPrtEdgeFillet_var edgeFillet(static_cast<ZYLBaseUnknown*>(fillet));
    ZYLISpecObject_var literal;
    // A father that is no edge fillet leaves literal null, so the radius gets its own parameter
    // below.
    if (edgeFillet) {
      auto* own = dynamic_cast<ZYLPrtEdgeFillet*>(ZYLFindExtension(static_cast<ZYLBaseUnknown*>(fillet), "ZYLPrtEdgeFillet"));
      if (own) {
        literal = own->FirstRadiusLiteral();
      } else {
        const ZYLPrtObjects literals = ZYLPrtFilletRadiusLiterals(fillet, true);
        // The list counts from 1, and an empty one leaves literal null.
        if (literals.Size() > 0) literal = literals[1];
      }
    }
    if (!literal) {
      ZYLPrtTrace().TraPutLN("creation du litteral");
      ZYLCkeParm* parm = ZYLPrtFilletNewRadiusParm(radius, OwnRadiusLowerFlag);
      if (!parm) return;
      // The attribute is how GetRadiusParm finds the literal later; the descendant link puts it
      // under this feature.
      access->SetSpecObject(key, ZYLPrtFHandler(parm->GetLiteral()).Get());
      ZYLPrtFAddDescendant(radius, parm->GetLiteral());
      parm->SetValueStored(iRadius);
      return;
    }
    ZYLPrtTrace().TraPutLN("Modif de l'agregation du litteral");
    ZYLCkeParm* parm = ZYLPrtFilletParm(literal);
    // With 5.0 stored and 8.0 asked, the default radius becomes 5.0 and GetRadius then answers
    // 5.0. A stored 0.0 leaves the default as it was.
    if (edgeFillet && parm && parm->GetValueStored() > 0.0) edgeFillet->SetDefaultRadius(parm->GetValueStored());
    // The literal moves from the fillet to the radius.
    ZYLMfRemoveDescendant(fillet, literal);
    ZYLPrtFAddDescendant(radius, ZYLPrtFFeature(literal));
    access->SetSpecObject(key, literal.Get());
  });
}
