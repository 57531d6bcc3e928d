/*
 * Resolves features into the geometry, body or result feature that a body operation works on, and
 * keeps B-rep inputs linked to the feature using them. The mirror, for one, goes from a listed
 * object to its result feature and from there to that feature's first body. Value lists count from
 * 1 and are freed on return, so callers get a bare pointer and no ownership.
 */
#include "ZYLPrtBodyFeatureServices.h"

#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLIDescendants.h"
#include "ZYLIMfGeom.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMfBRep.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPoint.h"
#include "ZYLPrtCont.h"
#include "ZYLSurface.h"
#include "ZYLSpecObject.h"

ZYLGeometry* ZYLPrtElementGeometry(const ZYLISpecObject_var& iElement) {
  if (!iElement) return nullptr;
  // A B-rep feature stands here for its cell as its implementation value
  // gives it (an edge stays an edge, so its ends and straightness can be
  // read); its geometry answer would give the edge's bare curve.
  const bool brep = static_cast<bool>(ZYLIMfBRep_var(iElement.Get()));
  // A failed call, an empty list or a null first entry is no error here: the search falls through
  // to the implementation values below.
  if (ZYLIMfGeom_var geom = brep ? ZYLIMfGeom_var() : ZYLIMfGeom_var(iElement.Get())) {
    std::vector<ZYLGeometry*> geometry;
    if (geom->GetGeometry(geometry) == S_OK && !geometry.empty() && geometry.front()) return geometry.front();
  }
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> values(iElement->GetImplementationValue("ZYLGeometry"));
  // A surface feature stands for its skin body.
  if (!values || values->Size() == 0) values.reset(iElement->GetImplementationValue("ZYLBody"));
  if (!values || values->Size() == 0) return nullptr;
  auto* geometry = dynamic_cast<ZYLGeometry*>(static_cast<ZYLBaseUnknown*>((*values)[1]));
  // Other geometry passes unchanged, so a caller that needs a plane must still cast: a cylindrical
  // face comes back as its surface and fails that cast.
  if (auto* face = dynamic_cast<ZYLFace*>(geometry)) return face->GetSurface(nullptr);
  if (auto* vertex = dynamic_cast<ZYLVertex*>(geometry)) return vertex->GetPoint();
  return geometry;
}

ZYLBody* ZYLPrtFirstBodyOf(const ZYLISpecObject_var& iFeature) {
  if (!iFeature) return nullptr;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(iFeature->GetImplementationValue("ZYLBody"));
  if (!bodies || bodies->Size() == 0) return nullptr;
  return dynamic_cast<ZYLBody*>(static_cast<ZYLBaseUnknown*>((*bodies)[1]));
}

ZYLISpecObject_var ZYLPrtResultFeatureOf(const ZYLISpecObject_var& iBody) {
  if (!iBody) return ZYLISpecObject_var();
  if (ZYLSpecObject* result = ZYLMfToolResultOUT(iBody->GetSpecObject())) return ZYLISpecObject_var(result);
  ZYLISpecObject_var result;
  if (ZYLIShapeInOutAccess_var inOut = ZYLIShapeInOutAccess_var(iBody.Get())) inOut->GetResultOUT(result);
  return result;
}

void ZYLPrtReplaceBRepInput(ZYLSpecObject* iFeature, const char* iAttribute, const ZYLISpecObject_var& iNew) {
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(iFeature));
  if (!access) return;
  ZYLIDescendants_var descendants(static_cast<ZYLBaseUnknown*>(iFeature));
  // The former value is read before the attribute is overwritten, since afterwards it could not be
  // found to unlink.
  ZYLISpecObject_var old = access->GetSpecObject(iAttribute, 0);
  if (old && descendants && ZYLIMfBRep_var(old.Get())) descendants->RemoveChild(old);
  access->SetSpecObject(iAttribute, iNew.Get(), 0);
  if (iNew && descendants && ZYLIMfBRep_var(iNew.Get())) descendants->AddChild(iNew);
}

bool ZYLPrtBaseReplaceAccepts(ZYLSpecReplaceExt& iExtension, const ZYLUnicodeString& iName, ZYLBaseUnknown* iElement,
                              ZYLUnicodeString& oMessage, int& oValidity, ZYLBaseUnknown* iOther) {
  // The qualified name bypasses virtual dispatch; an override that calls this helper would
  // otherwise be entered again without end.
  const HRESULT base =
      iExtension.ZYLSpecReplaceExt::IsElementValidForReplace(iName, iElement, oMessage, oValidity, iOther);
  const bool accepted = !FAILED(base) && oValidity != 0;
  oValidity = 0;
  return accepted;
}
