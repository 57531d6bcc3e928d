// The network side of a plant element: the extension of the element late
// types "ZYL_*AEC_MDLR_APRT" and "ZYL_*AEC_MDLR_ASTG" that answers
// ZYLIPpd3DComponent (see ZYLIPpdNetwork.h). It holds nothing: the links
// live in the nodes' and branches' "EDSA_HasZYLMO" lists, which hold the
// element (as ZYLILinkableObject) and go with their feature.
#ifndef ZYLPpd3DComponent_h
#define ZYLPpd3DComponent_h

#include "ZYLIPpdNetwork.h"

class ZYLPpd3DComponent : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPpd3DComponent() = default;
  ~ZYLPpd3DComponent() override = default;

  void LinkNode(const ZYLIPpdNode_var& iNode);
  void LinkBranch(const ZYLIPpdBranch_var& iBranch);
  void UnlinkNode(ZYLIPpdNode_var iNode);
  void UnlinkBranch(ZYLIPpdBranch_var iBranch);
  ZYLListValZYLIPpdNode_var* ListNodes(const ZYLIPpdEDSAFactory_var& iFactory);
  ZYLListValZYLIPpdBranch_var* ListBranches(const ZYLIPpdEDSAFactory_var& iFactory);

 private:
  // The element as stored in the lists (empty without one).
  ZYLBaseUnknown_var Linked();
  void Link(ZYLBaseUnknown* iFeature);
  void Unlink(ZYLBaseUnknown* iFeature);
  bool IsLinkedTo(ZYLBaseUnknown* iFeature);
};

#endif
