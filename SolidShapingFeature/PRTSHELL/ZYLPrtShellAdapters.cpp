/*
 * Answers what a shell or a thickness depends on, from its face list, and whether a selected
 * element may be pasted as its input. Each Init makes four adapters bound to its implementation
 * object. Three of them come from templates that take the key function as an argument, so both
 * features share the code and differ only by the list they read. The list is fetched anew at each
 * call, so edits show at once.
 */
#include "ZYLPrtShellAdapters.h"

#include <memory>
#include <string>

#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfElementFlags.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPathElement.h"
#include "ZYLPrtShellServices.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtShellImpl, ZYLPrtFeatureImpl, ZYLDataExtension, "Shell", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtImplement, ZYLPrtShellImpl);
ZYLImplementClass(ZYLPrtThickImpl, ZYLPrtFeatureImpl, ZYLDataExtension, "Thickness", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtImplement, ZYLPrtThickImpl);

int ZYLPrtPasteOnSurface(ZYLPathElement* iPath) {
  if (!iPath) return 0;
  // The path's own cursor is reset so that the next call answers the leaf. A caller that is
  // walking the same path loses its position.
  iPath->InitToLeafElement();
  ZYLBaseUnknown* leaf = iPath->NextFatherElement();
  // The search result is adopted, so the handler releases that reference when the function ends.
  ZYLBaseUnknown_var geometric(iPath->SearchObject("ZYLIGeometricalElement"), ZYLAdopt);
  // A surface that belongs to a two-dimensional result is not refused outright: it falls through
  // to the next test and passes if the leaf is also a shape feature body.
  if (leaf && ZYLIRSur_var(leaf) && !(geometric && ZYLIMfBiDimResult_var(geometric.Get()))) return 1;
  return leaf && ZYLIShapeFeatureBody_var(leaf) ? 1 : 0;
}

namespace {

// The adapters of a feature whose inputs are its face list.
template <ZYLPrtKeyOf Key>
class FaceListAnc : public ZYLPrtAdapterAnc {
 public:
  using ZYLPrtAdapterAnc::ZYLPrtAdapterAnc;
  ZYLListValZYLBaseUnknown_var GetAncestry() override {
    std::unique_ptr<ZYLPrtFaceFeatures> faces(ZYLPrtFaceElements(Feature(), Key));
    ZYLPrtTrace().TraPutLN((std::string("hOpeningList->GetListSize() ") + std::to_string(faces->Size())).c_str());
    ZYLListValZYLBaseUnknown_var ancestry;
    // Handlers are put in the answer before the fetched list is deleted at the end of the call.
    for (int i = 1; i <= faces->Size(); ++i) ancestry.Append(ZYLBaseUnknown_var((*faces)[i].Get()));
    return ancestry;
  }
};

template <ZYLPrtKeyOf Key>
class FaceListProp : public ZYLPrtAdapterProp {
 public:
  using ZYLPrtAdapterProp::ZYLPrtAdapterProp;
  ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications() override {
    std::unique_ptr<ZYLPrtFaceFeatures> faces(ZYLPrtFaceElements(Feature(), Key));
    // The answer is a copy, since the fetched list is deleted on return.
    return *faces;
  }
};

template <ZYLPrtKeyOf Key>
class FaceListCCP : public ZYLPrtAdapterCCP {
 public:
  using ZYLPrtAdapterCCP::ZYLPrtAdapterCCP;
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications() override {
    std::unique_ptr<ZYLPrtFaceFeatures> faces(ZYLPrtFaceElements(Feature(), Key));
    ZYLListValZYLISpecObject_var favourite;
    // Elements count from 1. An empty face list gives an empty answer, not a null entry.
    if (faces->Size() > 0) favourite.Append((*faces)[1]);
    return favourite;
  }
  int IsElementValidForPaste(ZYLPathElement* iPath) override { return ZYLPrtPasteOnSurface(iPath); }
};

}  // namespace

// The shell's and the thickness's adapters, by name.
#define ZYLPrtFaceListAdapter(Cls, Base, Key)                     \
  class Cls : public Base<Key> {                                  \
   public:                                                        \
    explicit Cls(ZYLBaseUnknown* iImpl) : Base<Key>(iImpl) {}     \
  }
// The key is fixed at compile time, so each class must be paired with its own feature's key; a
// crossed one would look up the other feature's list.
ZYLPrtFaceListAdapter(ZYLPrtShellAnc, FaceListAnc, &ZYLKeySetSolidShaping::GetKeyShellFaceList);
ZYLPrtFaceListAdapter(ZYLPrtShellProp, FaceListProp, &ZYLKeySetSolidShaping::GetKeyShellFaceList);
ZYLPrtFaceListAdapter(ZYLPrtShellCCP, FaceListCCP, &ZYLKeySetSolidShaping::GetKeyShellFaceList);
ZYLPrtFaceListAdapter(ZYLPrtThickAnc, FaceListAnc, &ZYLKeySetSolidShaping::GetKeyThicknessFaceList);
ZYLPrtFaceListAdapter(ZYLPrtThickProp, FaceListProp, &ZYLKeySetSolidShaping::GetKeyThicknessFaceList);
ZYLPrtFaceListAdapter(ZYLPrtThickCCP, FaceListCCP, &ZYLKeySetSolidShaping::GetKeyThicknessFaceList);
#undef ZYLPrtFaceListAdapter

void ZYLPrtShellImpl::Init() {
  ZYLPrtTrace().TraPutLN("ZYLPrtShellImpl::Init");
  // The adapters are given this object and read the feature through it, so they must not outlive
  // it. A second Init replaces them.
  _anc = std::make_unique<ZYLPrtShellAnc>(this);
  _prop = std::make_unique<ZYLPrtShellProp>(this);
  _ccp = std::make_unique<ZYLPrtShellCCP>(this);
  _view = std::make_unique<ZYLPrtAdapterView>(this);
}

void ZYLPrtThickImpl::Init() {
  ZYLPrtTrace().TraPutLN("ZYLPrtThickImpl::Init");
  _anc = std::make_unique<ZYLPrtThickAnc>(this);
  _prop = std::make_unique<ZYLPrtThickProp>(this);
  _ccp = std::make_unique<ZYLPrtThickCCP>(this);
  _view = std::make_unique<ZYLPrtAdapterView>(this);
}
