/*
 * Attaches two data extensions to "Chamfer": one keeps default values for new chamfers through the
 * feature's ZYLIShape, the other's Init creates the four adapters that answer questions about an
 * existing chamfer. Ancestry and B-rep inputs both go through ChamferObjects, so they list the
 * same objects in the same order. Copy and paste walks the ribbon attributes itself instead,
 * because it needs just one object. The chamfer adapters declare no fields of their own, so a list
 * they return reflects the feature at the time of the call.
 */
#include "ZYLPrtChamferImpl.h"

#include <memory>
#include <string>

#include "ZYLIChamfer.h"
#include "ZYLIShape.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPrtFDressUp.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

ZYLDefineInterface(ZYLIPrtChamfer, {0x3b8e51d0, 0x7c2a, 0x4e19, {0xa4, 0x6b, 0x2d, 0x90, 0x5f, 0x13, 0xc7, 0x03}});
ZYLImplementClass(ZYLPrtChamferExt, ZYLBaseUnknown, ZYLDataExtension, "Chamfer", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtChamfer, ZYLPrtChamferExt);
ZYLImplementClass(ZYLPrtChamferImpl, ZYLPrtFeatureImpl, ZYLDataExtension, "Chamfer", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtImplement, ZYLPrtChamferImpl);

namespace {

constexpr int DefaultMode = 1;
constexpr double DefaultLength = 1.0;
constexpr double DefaultAngle = 45.0;

// Getter and setter build their key here, so both meet on the same entry: "Mode" gives
// "Chamfer_Mode". Changing the prefix would leave defaults already stored under the old key
// unread.
ZYLUnicodeString DefaultName(const char* iAttribute) {
  return ZYLUnicodeString((std::string("Chamfer") + "_" + iAttribute).c_str());
}

// iValue is both the built-in fallback and the argument handed to GetDefaultValue. When GetImpl(0)
// offers no ZYLIShape it comes back untouched, so GetDefaultAngle then answers 45.0. Value is
// deduced from the constant passed in: int for the mode, double for lengths and angle.
template <class Value>
Value ReadDefault(ZYLBaseUnknown* iExtension, const char* iOperation, const char* iAttribute, Value iValue) {
  ZYLPrtTrace().TraPutLN((std::string("ZYLPrtChamferExt::") + iOperation).c_str());
  return ZYLPrtFTraced((std::string("ERROR in ZYLPrtChamferExt::") + iOperation).c_str(), [&] {
    ZYLIShape_var shape(iExtension->GetImpl(0));
    if (shape) shape->GetDefaultValue(DefaultName(iAttribute), iValue);
    return iValue;
  });
}

// Without a ZYLIShape nothing is written and the caller gets no sign of it. The value is passed on
// without a range check.
template <class Value>
void WriteDefault(ZYLBaseUnknown* iExtension, const char* iOperation, const char* iAttribute, Value iValue) {
  ZYLPrtTrace().TraPutLN((std::string("ZYLPrtChamferExt::") + iOperation).c_str());
  ZYLPrtFTraced((std::string("ERROR in ZYLPrtChamferExt::") + iOperation).c_str(), [&] {
    ZYLIShape_var shape(iExtension->GetImpl(0));
    if (shape) shape->SetDefaultValue(DefaultName(iAttribute), iValue);
  });
}

// The chamfer's objects, ribbon after ribbon (empty without chamfer).
ZYLListValZYLISpecObject_var ChamferObjects(ZYLSpecObject* iFeature) {
  ZYLListValZYLISpecObject_var objects;
  ZYLIChamfer_var chamfer(static_cast<ZYLBaseUnknown*>(iFeature));
  if (!chamfer) return objects;
  // GetObject hands over a heap list that the caller owns; the unique_ptr frees it once its
  // content is copied. A null list leaves the result empty.
  std::unique_ptr<ZYLListValZYLISpecObject_var> held(chamfer->GetObject());
  if (held) objects = *held;
  return objects;
}

}  // namespace

int ZYLPrtChamferExt::GetDefaultMode() { return ReadDefault(this, "GetDefaultMode", "Mode", DefaultMode); }
void ZYLPrtChamferExt::SetDefaultMode(int iMode) { WriteDefault(this, "SetDefaultMode", "Mode", iMode); }
// Both lengths fall back to the same DefaultLength but use separate keys, so setting one leaves
// the other as it was.
double ZYLPrtChamferExt::GetDefaultLength1() {
  return ReadDefault(this, "GetDefaultLength1", "Length1", DefaultLength);
}
void ZYLPrtChamferExt::SetDefaultLength1(double iLength) {
  WriteDefault(this, "SetDefaultLength1", "Length1", iLength);
}
double ZYLPrtChamferExt::GetDefaultLength2() {
  return ReadDefault(this, "GetDefaultLength2", "Length2", DefaultLength);
}
void ZYLPrtChamferExt::SetDefaultLength2(double iLength) {
  WriteDefault(this, "SetDefaultLength2", "Length2", iLength);
}
double ZYLPrtChamferExt::GetDefaultAngle() { return ReadDefault(this, "GetDefaultAngle", "Angle", DefaultAngle); }
void ZYLPrtChamferExt::SetDefaultAngle(double iAngle) { WriteDefault(this, "SetDefaultAngle", "Angle", iAngle); }

// The adapters get this object as their implementation and are owned by it; calling Init again
// replaces them. The view is the plain ZYLPrtAdapterView, as a chamfer has no view behaviour of
// its own here.
void ZYLPrtChamferImpl::Init() {
  ZYLPrtTrace().TraPutLN("ZYLPrtChamferImpl::Init");
  _anc = std::make_unique<ZYLPrtChamferAnc>(this);
  _prop = std::make_unique<ZYLPrtChamferProp>(this);
  _ccp = std::make_unique<ZYLPrtChamferCCP>(this);
  _view = std::make_unique<ZYLPrtAdapterView>(this);
}

ZYLListValZYLBaseUnknown_var ZYLPrtChamferAnc::GetAncestry() {
  ZYLPrtTrace().TraPutLN("ZYLPrtChamferAnc::GetAncestry");
  ZYLListValZYLBaseUnknown_var ancestry;
  const ZYLListValZYLISpecObject_var objects = ChamferObjects(Feature());
  // These lists count from 1, hence the inclusive upper bound.
  for (int i = 1; i <= objects.Size(); ++i) ancestry.Append(ZYLBaseUnknown_var(objects[i].Get()));
  return ancestry;
}

ZYLPrtChamferProp::ZYLPrtChamferProp(ZYLBaseUnknown* iImpl) : ZYLPrtAdapterProp(iImpl) {
  ZYLPrtTrace().TraPutLN("ZYLPrtChamferProp::ZYLPrtChamferProp");
}
ZYLPrtChamferProp::~ZYLPrtChamferProp() { ZYLPrtTrace().TraPutLN("ZYLPrtChamferProp::~ZYLPrtChamferProp"); }

ZYLListValZYLISpecObject_var ZYLPrtChamferProp::GiveMeYourBRepSpecifications() {
  ZYLPrtTrace().TraPutLN("ZYLPrtChamferProp::GiveMeYourBRepSpecifications");
  return ChamferObjects(Feature());
}

ZYLPrtChamferCCP::ZYLPrtChamferCCP(ZYLBaseUnknown* iImpl) : ZYLPrtAdapterCCP(iImpl) {
  ZYLPrtTrace().TraPutLN("ZYLPrtChamferCCP::ZYLPrtChamferCCP");
}
ZYLPrtChamferCCP::~ZYLPrtChamferCCP() { ZYLPrtTrace().TraPutLN("ZYLPrtChamferCCP::~ZYLPrtChamferCCP"); }

ZYLListValZYLISpecObject_var ZYLPrtChamferCCP::GiveMeYourFavoriteSpecifications() {
  ZYLPrtTrace().TraPutLN("ZYLPrtChamferCCP::GiveMeYourFavoriteSpecifications");
  ZYLListValZYLISpecObject_var favourite;
  ZYLISpecAttrAccess_var access(static_cast<ZYLBaseUnknown*>(Feature()));
  if (!access) return favourite;
  ZYLISpecAttrKey* ribbons = ZYLKeySetSolidShaping::GetKeyChamferRibbonList(access.Get());
  // The size is tested before element 1 is fetched. No later ribbon is tried: with a first ribbon
  // that is empty and a second one holding an edge, the answer is still an empty list.
  if (!ribbons || access->GetListSize(ribbons) == 0) return favourite;
  ZYLISpecAttrAccess_var first(access->GetSpecObject(ribbons, 1).Get());
  if (!first) return favourite;
  ZYLISpecAttrKey* objects = ZYLKeySetSolidShaping::GetKeyChamferRibbonObjectList(first.Get());
  if (objects && first->GetListSize(objects) > 0) favourite.Append(first->GetSpecObject(objects, 1));
  return favourite;
}

int ZYLPrtChamferCCP::IsElementValidForPaste(ZYLPathElement* iElement) {
  ZYLPrtTrace().TraPutLN("ZYLPrtChamferCCP::IsElementValidForPaste");
  if (!iElement) return 0;
  // Restarts the path's own iteration at the leaf, which changes the caller's element. Just the
  // first element the walk then yields is tested; its fathers are not climbed.
  iElement->InitToLeafElement();
  ZYLBaseUnknown* target = iElement->NextFatherElement();
  if (!target) return 0;
  if (ZYLIRSur_var(target) || ZYLIREdge_var(target) || ZYLIShapeFeatureBody_var(target)) return 1;
  return 0;
}
