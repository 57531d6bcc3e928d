// The network in the feature tree.
//
// ZYLPpdNavigate: the extension of plant elements ("ZYL_*AEC_MDLR_APRT",
// "ZYL_*AEC_MDLR_ASTG") and of node and branch features that answers
// ZYLIPpdNavigate (and ZYLINavigateObject, which the tree reads). Texts:
// an element's label, a node's id, a branch's "from -> to". A node's or
// branch's roots are its linked elements, each made centric on it; an
// element's children are the nodes and branches of the current editor's
// document linked to it: all of them when the element is its own centric
// object, else only its centric object (each child made centric like it).
//
// The object-centric reference is held uncounted: every extension made for
// a centric object knows which extensions point at it and clears them when
// it goes with its object. A ZYLIPpdNavigate of another implementation is
// held counted.
//
// ZYLPpdNavigModify: the node extension of the tree nodes of node and
// branch features ("ZYLEDSANodeFeat_node", "ZYLEDSABranchFeat_node"): the
// icons "I_PpdNode" and "I_PpdBranch" from the graph viewer's icon files.
//
// Entries are traced on the modeler's first channel, the icon chosen on
// the second. Nothing raises: a missing interface gives an empty answer.
#ifndef ZYLPpdNavigate_h
#define ZYLPpdNavigate_h

#include "ZYLIPpdNavigate.h"
#include "ZYLNodeExtension.h"

class ZYLPpdNavigate : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLPpdNavigate();
  ~ZYLPpdNavigate() override;
  ZYLPpdNavigate(const ZYLPpdNavigate&) = delete;
  ZYLPpdNavigate& operator=(const ZYLPpdNavigate&) = delete;

  ZYLListValZYLUnicodeString* GetIdentificators();
  ZYLListValZYLBaseUnknown_var* GetChildren();
  ZYLIPpdNavigate_var GetObjectCentric();
  void SetObjectCentric(ZYLIPpdNavigate_var iCentric);
  ZYLListValZYLIPpdNavigate_var* ListRoots();

 private:
  // Drops the reference (and this holder's entry at its target).
  void Forget();
  // The model object behind a centric reference.
  static ZYLBaseUnknown* ObjectOf(ZYLIPpdNavigate* iCentric);

  ZYLIPpdNavigate* _centric = nullptr;    // uncounted; see above
  ZYLPpdNavigate* _centricExt = nullptr;  // the extension behind it
  ZYLIPpdNavigate_var _foreign;           // another implementation
};

class ZYLPpdNavigModify : public ZYLNodeExtension {
  ZYLDeclareClass;

 public:
  ZYLPpdNavigModify();
  ~ZYLPpdNavigModify() override;

  void UpdateElem(ZYLNavigInstance* iInstance) override;
};

#endif
