/*
 * Answers the questions put to a draft feature about its inputs: what it depends on, which inputs
 * are B-rep features, which one is the favourite and where a paste is allowed. Init creates one
 * adapter per group of questions; ancestry and B-rep inputs both go through DraftInputs, which
 * reads the draft afresh through ZYLIDraft at each call, so nothing is cached here.
 */
#include "ZYLPrtDraftAdapters.h"

#include <memory>

#include "ZYLIDraft.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRep.h"
#include "ZYLPrtShellAdapters.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtDraftImpl, ZYLPrtFeatureImpl, ZYLDataExtension, "Draft", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtImplement, ZYLPrtDraftImpl);

namespace {

ZYLIDraft_var DraftOf(ZYLSpecObject* iFeature) { return ZYLIDraft_var(static_cast<ZYLBaseUnknown*>(iFeature)); }

// The supports, then the set elements among direction, neutral, parting
// (only the B-rep features among those when asked).
ZYLListValZYLISpecObject_var DraftInputs(ZYLSpecObject* iFeature, bool iBRepOnly) {
  ZYLListValZYLISpecObject_var inputs;
  ZYLIDraft_var draft = DraftOf(iFeature);
  if (!draft) return inputs;
  // The list returned by GetSupportToDraft is the caller's to delete, hence the unique_ptr. The
  // handles are copied into inputs before it goes.
  std::unique_ptr<ZYLPrtDraftElements> supports(draft->GetSupportToDraft());
  for (int i = 1; i <= supports->Size(); ++i) inputs.Append((*supports)[i]);
  // Unset elements are skipped, and iBRepOnly filters these three but not the supports. With two
  // supports, a neutral that is not a B-rep feature and no parting, the result has 3 entries when
  // iBRepOnly is false and 2 when it is true.
  for (const ZYLISpecObject_var& element :
       {draft->GetPullingDirectionObject(), draft->GetNeutral(), draft->GetParting()})
    if (element && (!iBRepOnly || ZYLIMfBRep_var(element.Get()))) inputs.Append(element);
  return inputs;
}

}  // namespace

class ZYLPrtDraftAnc : public ZYLPrtAdapterAnc {
 public:
  explicit ZYLPrtDraftAnc(ZYLBaseUnknown* iImpl) : ZYLPrtAdapterAnc(iImpl) {}
  ZYLListValZYLBaseUnknown_var GetAncestry() override {
    ZYLPrtTrace().TraPutLN("ZYLPrtDraftAnc::GetAncestry");
    const ZYLListValZYLISpecObject_var inputs = DraftInputs(Feature(), false);
    ZYLListValZYLBaseUnknown_var ancestry;
    for (int i = 1; i <= inputs.Size(); ++i) ancestry.Append(ZYLBaseUnknown_var(inputs[i].Get()));
    return ancestry;
  }
};

class ZYLPrtDraftProp : public ZYLPrtAdapterProp {
 public:
  explicit ZYLPrtDraftProp(ZYLBaseUnknown* iImpl) : ZYLPrtAdapterProp(iImpl) {}
  ZYLListValZYLISpecObject_var GiveMeYourBRepSpecifications() override {
    ZYLPrtTrace().TraPutLN("ZYLPrtDraftProp::GiveMeYourBRepSpecifications");
    return DraftInputs(Feature(), true);
  }
};

class ZYLPrtDraftCCP : public ZYLPrtAdapterCCP {
 public:
  explicit ZYLPrtDraftCCP(ZYLBaseUnknown* iImpl) : ZYLPrtAdapterCCP(iImpl) {}
  ZYLListValZYLISpecObject_var GiveMeYourFavoriteSpecifications() override {
    ZYLPrtTrace().TraPutLN("ZYLPrtDraftCCP::GiveMeYourFavoriteSpecifications");
    ZYLListValZYLISpecObject_var favourite;
    ZYLIDraft_var draft = DraftOf(Feature());
    std::unique_ptr<ZYLPrtDraftElements> supports(draft ? draft->GetSupportToDraft() : nullptr);
    // Lists count from 1, so the size is tested before the first support is read. Without a draft
    // or a support the answer is an empty list.
    if (supports && supports->Size() > 0) favourite.Append((*supports)[1]);
    return favourite;
  }
  int IsElementValidForPaste(ZYLPathElement* iPath) override {
    ZYLPrtTrace().TraPutLN("ZYLPrtDraftCCP::IsElementValidForPaste");
    return ZYLPrtPasteOnSurface(iPath);
  }
};

void ZYLPrtDraftImpl::Init() {
  ZYLPrtTrace().TraPutLN("ZYLPrtDraftImpl::Init");
  _anc = std::make_unique<ZYLPrtDraftAnc>(this);
  _prop = std::make_unique<ZYLPrtDraftProp>(this);
  _ccp = std::make_unique<ZYLPrtDraftCCP>(this);
  _view = std::make_unique<ZYLPrtAdapterView>(this);
}
