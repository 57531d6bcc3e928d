/*
 * Answers a drawing's request for a hole's thread symbol and ties that answer to the "Hole"
 * object. A request first passes the plain refusals (kind asked, thread present, view direction);
 * only then is a representation made and geometry built. The thread's skin comes from three calls
 * on ZYLIPrtHole in a fixed order, revolve, relimit, extract. A result scope on the part's factory
 * decides what of that geometry stays, and the caller gets one counted reference of a new list.
 */
#include "ZYLPrtHoleThreadSymbolic.h"

#include <cmath>
#include <string>

#include "ZYLBody.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtHoleServices.h"
#include "ZYLSpecObject.h"
#include "ZYLTopResultScope.h"

namespace {

// Forwards each interface call to the target's method of the same name, so the implementing class
// needs no virtual methods of its own.
template <class T>
class TIEZYLIDftGenRequest : public ZYLTie<ZYLIDftGenRequest, T> {
 public:
  using ZYLTie<ZYLIDftGenRequest, T>::ZYLTie;
  HRESULT Reserved1(void* a, void* b, void* c) override { return this->Target()->Reserved1(a, b, c); }
  HRESULT Reserved2(void* a, void* b, void* c) override { return this->Target()->Reserved2(a, b, c); }
  HRESULT Reserved3(void* a, void* b, void* c) override { return this->Target()->Reserved3(a, b, c); }
  HRESULT Reserved4(void* a, void* b, void* c, void* d, void* e) override {
    return this->Target()->Reserved4(a, b, c, d, e);
  }
  HRESULT Reserved5() override { return this->Target()->Reserved5(); }
  HRESULT GetSymbolicRep(ZYLIDrwGenRequest* iRequest, ZYLIDrwRepGenerator* iGenerator,
                         const ZYLDrwPlacement& iPlacement, ZYLIUnknownList** oList) override {
    return this->Target()->GetSymbolicRep(iRequest, iGenerator, iPlacement, oList);
  }
};

const wchar_t* const ThreadKind = L"Thread";
constexpr double HalfTurn = 180.0;
constexpr double RightAngle = 90.0;

}  // namespace

ZYLDefineInterface(ZYLIDftGenRequest, {0xDDDAE060, 0xE476, 0x11D3, {0x9E, 0xE3, 0x00, 0x50, 0x8B, 0x62, 0x9F, 0xF7}});
ZYLImplementClass(ZYLPrtHoleThreadSymbolic, ZYLBaseUnknown, ZYLDataExtension, "Hole", "SolidShapingFeature");
ZYLBindInterface(ZYLIDftGenRequest, ZYLPrtHoleThreadSymbolic);

namespace {

// One maker for the whole process, held in a function static. The empty test runs on each call,
// not only at first use, so a null given to SetListMaker is replaced at the next request.
ZYLPrtHoleThreadSymbolic::ListMaker& ListMakerNow() {
  static ZYLPrtHoleThreadSymbolic::ListMaker maker;
  if (!maker) maker = [] { return static_cast<ZYLBaseUnknown*>(new ZYLIUnknownListImpl); };
  return maker;
}

}  // namespace

void ZYLPrtHoleThreadSymbolic::SetListMaker(ListMaker iMaker) { ListMakerNow() = std::move(iMaker); }

HRESULT ZYLPrtHoleThreadSymbolic::GetSymbolicRep(ZYLIDrwGenRequest* iRequest, ZYLIDrwRepGenerator* iGenerator,
                                                 const ZYLDrwPlacement& iPlacement, ZYLIUnknownList** oList) {
  ZYLPrtHoleTraceLine("\n->ZYLPrtHoleThreadSymbolic::GetSymbolicRep");
  // 1-3: "Thread" asked of a threaded hole.
  if (!iRequest || !iGenerator || !oList) return E_FAIL;
  std::vector<std::wstring> kinds;
  iRequest->GetRequestedKinds(kinds);
  bool thread = false;
  for (const std::wstring& kind : kinds) thread = thread || kind == ThreadKind;
  if (!thread) return E_FAIL;
  ZYLBaseUnknown* object = GetImpl();
  ZYLINewHole_var hole(object);
  if (!hole || hole->GetThreadType() == 0) return E_FAIL;
  // 4-8: a view plane holding the axis, within the tolerance.
  ZYLDrwViewData view;
  const bool planes = SUCCEEDED(iRequest->GetViewData(view)) && view.count > 0;
  ZYLIPrtHole_var prtHole(object);
  if (!prtHole) return E_FAIL;
  ZYLSpecObject* feature = ZYLPrtHoleSpec(object);
  ZYLIPrtContainer_var part(feature ? static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()) : nullptr);
  ZYLGeoFactory* factory = part ? part->GetGeometricContainer() : nullptr;
  if (!factory) return E_FAIL;
  if (planes) {
    ZYLISpecObject_var limitFeature;
    hole->GetStartLimit(limitFeature);
    ZYLIPrtLimit_var limit(limitFeature.Get());
    const double length = limit ? limit->GetOffset() : 0.0;
    const double pi = ZYLPrtHolePi();
    // The angle, in degrees, by which an axis of this length drifts by the resolution at its end:
    // resolution 0.001 and length 10 give 0.001 * 180 / (10 * pi), about 0.0057. A zero length
    // gives 0, and as the comparison below is strict, no plane then passes.
    const double tolerance = length != 0.0 ? factory->GetResolution() * HalfTurn / (length * pi) : 0.0;
    bool holds = false;
    for (int i = 0; i < view.count && i < static_cast<int>(view.planes.size()) && !holds; ++i) {
      ZYLMathPoint origin;
      ZYLMathVector direction(1.0, 0.0, 0.0);
      hole->GetOrigin(origin, direction);
      const ZYLMathVector& normal = view.planes[i].normal;
      const double norms = direction.Norm() * normal.Norm();
      if (norms <= 0) continue;
      // Rounding can push the quotient just past 1 or -1, where acos gives NaN and the comparison
      // would fail; hence the clamp.
      const double cosine = std::fmax(-1.0, std::fmin(1.0, (direction * normal) / norms));
      const double alpha = std::acos(cosine) * HalfTurn / pi;
      holds = std::fabs(RightAngle - alpha) < tolerance;
    }
    if (!holds) return E_FAIL;
  }
  // 9: the representation, filled with the thread's skin.
  ZYLBaseUnknown* representation = nullptr;
  if (FAILED(iGenerator->CreateRepresentation(iPlacement, &representation)) || !representation) return E_FAIL;
  ZYLIDrwThreadRep_var threadRep(representation);
  if (!threadRep) {
    representation->Release();
    return E_FAIL;
  }
  // What the thread's pipeline makes stays in the part's geometry only as
  // the skin a representation kept: a refusal or a raise leaves the
  // geometry as it was.
  ZYLTopResultScope pipeline(factory);
  ZYLBody* solid = nullptr;
  ZYLBody* relimited = nullptr;
  ZYLBody* skin = nullptr;
  ZYLFace* face = nullptr;
  // Each step runs only on what the one before gave. ExtractOuterSkin ends by clearing the hole's
  // working bodies, so after it solid and relimited are tested for null but no longer used.
  prtHole->CreateProfileRevolute(solid);
  if (solid) prtHole->CreateIntersectionBody(solid, relimited);
  if (relimited) prtHole->ExtractOuterSkin(relimited, skin, face);
  if (!solid || !relimited || !skin || !face || threadRep->SetThread(skin, face, factory) < 0) {
    threadRep = NULL_var;
    representation->Release();
    return E_FAIL;
  }
  // A list that cannot be made answers a failure, not an empty success.
  ZYLBaseUnknown* made = ListMakerNow()();
  ZYLIUnknownList_var list(made);
  // The maker's reference is given back once the handler has its own, also when the object turns
  // out to be no list.
  if (made) made->Release();
  if (!list) {
    threadRep = NULL_var;
    representation->Release();
    return E_FAIL;
  }
  pipeline.DropUnreached(skin);
  pipeline.Keep(skin);
  list->Add(0, representation);
  *oList = list.Get();
  (*oList)->AddRef();
  threadRep = NULL_var;
  representation->Release();
  return S_OK;
}
