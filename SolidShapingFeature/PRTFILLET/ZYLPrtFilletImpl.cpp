/*
 * Answers the platform's questions about a fillet: which inputs it is built from, which of them
 * count as B-rep or favourite inputs, where it may be pasted and whether it can be copied. Init
 * makes the adapters that the implementation object holds. Each adapter finds the kind of fillet
 * when it is called, by asking the feature for an edge, face or tritangent fillet interface, so no
 * kind is stored. A separate behaviour object says which interface the face attributes ask for.
 */
#include "ZYLPrtFilletImpl.h"

#include <memory>

#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtFilletImpl, ZYLPrtFeatureImpl, ZYLDataExtension, "EdgeFillet", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtImplement, ZYLPrtFilletImpl);
ZYLImplementClass(ZYLPrtFilletAttrBehavior, ZYLBaseUnknown, ZYLDataExtension, "FaceFillet", "SolidShapingFeature");
ZYLBindInterface(ZYLIAttrBehavior, ZYLPrtFilletAttrBehavior);

namespace {

constexpr int VariableType = 1;
using Objects = ZYLListVal<ZYLISpecObject_var>;

// The class macros above name one feature type each, so the remaining types are added here to the
// same meta objects. A further fillet type needs its name in this list, or the adapters are not
// found on it.
bool ExtendToTheFaceFillets() {
  for (const char* type : {"FaceFillet", "TritangentFillet"}) ZYLPrtFilletImpl::MetaObject()->SetExtensionOf(type);
  ZYLPrtFilletAttrBehavior::MetaObject()->SetExtensionOf("TritangentFillet");
  return true;
}
// The constant exists for its initialiser, which runs the registration when the library's statics
// are set up; nothing reads its value.
[[maybe_unused]] const bool zylFilletExtensionsExtended = ExtendToTheFaceFillets();

// Takes ownership of iObjects and deletes the list on return, so a caller must not use it
// afterwards. A null list adds nothing; positions count from 1.
void Append(ZYLListValZYLBaseUnknown_var& ioList, Objects* iObjects) {
  std::unique_ptr<Objects> owned(iObjects);
  for (int i = 1; owned && i <= owned->Size(); ++i) ioList.Append(ZYLBaseUnknown_var((*owned)[i].Get()));
}

}  // namespace

// Each adapter is given this object, through which it reaches the feature. The view adapter is the
// default one, as fillets change nothing there.
void ZYLPrtFilletImpl::Init() {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletImpl::Init");
  _anc = std::make_unique<ZYLPrtFilletAnc>(this);
  _prop = std::make_unique<ZYLPrtFilletProp>(this);
  _ccp = std::make_unique<ZYLPrtFilletCCP>(this);
  _view = std::make_unique<ZYLPrtAdapterView>(this);
}

// The interfaces are tried in turn and the first one answered decides the list; a feature with
// none of them gives an empty list. Faces are appended without a null test, which keeps their
// positions fixed: a tritangent fillet gives three entries, with the face to remove third, even
// when one is unset.
ZYLListValZYLBaseUnknown_var ZYLPrtFilletAnc::GetAncestry() {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletAnc::GetAncestry");
  ZYLListValZYLBaseUnknown_var ancestry;
  if (ZYLIEdgeFillet_var edge = ZYLIEdgeFillet_var(static_cast<ZYLBaseUnknown*>(Feature()))) {
    ZYLPrtTrace().TraPutLN("ZYLPrtFilletAnc::GetAncestry EdgeFillet");
    Append(ancestry, edge->GetObject());
    Append(ancestry, edge->GetKeepEdge());
    Append(ancestry, edge->GetVertex());
  } else if (ZYLIFaceFillet_var face = ZYLIFaceFillet_var(static_cast<ZYLBaseUnknown*>(Feature()))) {
    ZYLPrtTrace().TraPutLN("ZYLPrtFilletAnc::GetAncestry FaceFillet");
    ancestry.Append(ZYLBaseUnknown_var(face->GetFace1().Get()));
    ancestry.Append(ZYLBaseUnknown_var(face->GetFace2().Get()));
  } else if (ZYLITritangentFillet_var tri = ZYLITritangentFillet_var(static_cast<ZYLBaseUnknown*>(Feature()))) {
    ZYLPrtTrace().TraPutLN("ZYLPrtFilletAnc::GetAncestry TriFillet");
    ancestry.Append(ZYLBaseUnknown_var(tri->GetFace1().Get()));
    ancestry.Append(ZYLBaseUnknown_var(tri->GetFace2().Get()));
    ancestry.Append(ZYLBaseUnknown_var(tri->GetRemoveFace().Get()));
  }
  return ancestry;
}

ZYLPrtFilletProp::ZYLPrtFilletProp(ZYLBaseUnknown* iImpl) : ZYLPrtAdapterProp(iImpl) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletProp::ZYLPrtFilletProp");
}
ZYLPrtFilletProp::~ZYLPrtFilletProp() { ZYLPrtTrace().TraPutLN("ZYLPrtFilletProp::~ZYLPrtFilletProp"); }

ZYLListValZYLISpecObject_var ZYLPrtFilletProp::GiveMeYourBRepSpecifications() {
  if (ZYLIEdgeFillet_var edge = ZYLIEdgeFillet_var(static_cast<ZYLBaseUnknown*>(Feature()))) {
    std::unique_ptr<Objects> objects(edge->GetObject());
    // The list is copied into the result before the owning pointer deletes it.
    return objects ? *objects : Objects();
  }
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletProp::GiveMeYourBRepSpecifications Not Yet Implemented ");
  return Objects();
}

ZYLPrtFilletCCP::ZYLPrtFilletCCP(ZYLBaseUnknown* iImpl) : ZYLPrtAdapterCCP(iImpl) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletCCP::ZYLPrtFilletCCP");
}
ZYLPrtFilletCCP::~ZYLPrtFilletCCP() { ZYLPrtTrace().TraPutLN("ZYLPrtFilletCCP::~ZYLPrtFilletCCP"); }

ZYLListValZYLISpecObject_var ZYLPrtFilletCCP::GiveMeYourFavoriteSpecifications() {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletCCP::GiveMeYourFavoriteSpecifications");
  Objects favourite;
  if (!ZYLIEdgeFillet_var(static_cast<ZYLBaseUnknown*>(Feature()))) {
    ZYLPrtTrace().TraPutLN("ZYLPrtFilletCCP::GiveMeYourBRepSpecifications Not Yet Implemented ");
    return favourite;
  }
  // Reads the attributes directly, from the fillet to its first ribbon and on to that ribbon's
  // first object. Key, attribute and size are tested at both levels before element 1 is read, so a
  // fillet without ribbons, or whose first ribbon is empty, gives an empty list; later ribbons are
  // not tried.
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(Feature()));
  ZYLISpecAttrKey* ribbons = access ? ZYLKeySetSolidShaping::GetKeyEdgeFilletRibbonList(access.Get()) : nullptr;
  if (!ribbons || !access->TestAttrKey(ribbons) || access->GetListSize(ribbons) == 0) return favourite;
  ZYLISpecAttrAccess_var first(access->GetSpecObject(ribbons, 1).Get());
  ZYLISpecAttrKey* objects = first ? ZYLKeySetSolidShaping::GetKeyEdgeRibbonObjectList(first.Get()) : nullptr;
  if (objects && first->TestAttrKey(objects) && first->GetListSize(objects) > 0)
    favourite.Append(first->GetSpecObject(objects, 1));
  return favourite;
}

int ZYLPrtFilletCCP::IsElementValidForPaste(ZYLPathElement* iElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletCCP::IsElementValidForPaste");
  if (!iElement) return 0;
  // Restarts the path at its leaf, so the answer does not depend on how far the caller had walked
  // it. Only the first element handed out is tested, and the caller's position in the path is
  // lost.
  iElement->InitToLeafElement();
  ZYLBaseUnknown* target = iElement->NextFatherElement();
  if (!target) return 0;
  return ZYLIRSur_var(target) || ZYLIREdge_var(target) || ZYLIShapeFeatureBody_var(target) ? 1 : 0;
}

int ZYLPrtFilletCCP::CanBeCopied() {
  ZYLIEdgeFillet_var edge(static_cast<ZYLBaseUnknown*>(Feature()));
  // A face-face or tritangent fillet has no edge fillet interface and so answers 0, as does a
  // variable edge fillet.
  return edge && edge->GetFilletType() != VariableType ? 1 : 0;
}

ZYLPrtFilletAttrBehavior::ZYLPrtFilletAttrBehavior() {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletAttrBehavior::ZYLPrtFilletAttrBehavior");
}
ZYLPrtFilletAttrBehavior::~ZYLPrtFilletAttrBehavior() {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletAttrBehavior::~ZYLPrtFilletAttrBehavior");
}

HRESULT ZYLPrtFilletAttrBehavior::GetRequestedBehavior(const ZYLUnicodeString& iName,
                                                       ZYLSpecBehaviorAlternatives*& oAlternatives) {
  ZYLPrtTrace().TraPutLN("ZYLPrtFilletAttrBehavior::GetRequestedBehavior");
  // The answer is one alternative holding one interface. For other names oAlternatives is left as
  // the caller set it and the return value is still 0, so the pointer, not the result, tells the
  // two cases apart.
  if (iName == strFace1 || iName == strFace2 || iName == strRemoveFace) {
    oAlternatives = new ZYLSpecBehaviorAlternatives;
    auto* alternative = new ZYLSpecBehaviors;
    alternative->Append(&ZYLIRSur::ClassId());
    oAlternatives->Append(alternative);
  }
  return 0;
}
