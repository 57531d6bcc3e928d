// The network side of a plant element: the extension of the element late
// types "ZYL_*AEC_MDLR_APRT" and "ZYL_*AEC_MDLR_ASTG" that answers
// ZYLIPpd3DComponent (see ZYLIPpdNetwork.h). It holds nothing: the links
// live in the nodes' and branches' "EDSA_HasZYLMO" lists, which hold the
// element (as ZYLILinkableObject) and go with their feature.
//
// Finding a component's nodes and branches walks every node's and branch's
// list: a pass over many components linked to one node (a tree built for
// the whole selection) reads that node's list once per component. A
// ZYLPpdLinkLookupScope held around such a pass reads each list once into a
// hashed set instead (see below); the answers are the same.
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

// The link look-ups of one pass over many components. While at least one
// scope lives, ListNodes and ListBranches read each node's or branch's
// "EDSA_HasZYLMO" list once into a hashed set of the elements it holds and
// answer from it; a node or branch linked or unlinked through a component,
// or whose list changed length, is read again. Scopes nest; when the last
// one ends, the sets and the references they hold on the nodes and branches
// (kept so that no other feature takes a known address) go. A list written
// through the attribute access to the same length while a scope lives is
// not seen: hold a scope only where nothing but this class changes links.
// User-interface thread only. Nothing raises.
class ZYLPpdLinkLookupScope {
 public:
  ZYLPpdLinkLookupScope();
  ~ZYLPpdLinkLookupScope();
  ZYLPpdLinkLookupScope(const ZYLPpdLinkLookupScope&) = delete;
  ZYLPpdLinkLookupScope& operator=(const ZYLPpdLinkLookupScope&) = delete;
};

#endif
