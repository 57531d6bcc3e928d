// The products of a shown work scene:
// - ZYLWorkSceneProduct3DGeoVisu (ZYLIWorkScene3DGeoVisu of "ASMPRODUCT"
//   and "PRODUCT"): a scene's products are drawn by the product's 3D view
//   (ZYLAsmPart3DView::BuildProductRep, flag 1).
// - ZYLWorkSceneMoveSelector (ZYLISelectMoveSelector of a scene): a
//   select-move of a picked path moves the path's product; E_FAIL for a
//   path without product.
// - ZYLWorkSceneResetCmd (made by name, "ZYLWorkSceneResetCmd"): takes the
//   selected scene products (a selection made before it starts counts) and
//   puts each, and each of its children, back at the placement of its
//   instance under the document's root product (a scene's root product at
//   the root product's); then it ends. A product whose instance cannot be
//   found stays where it is; a path without product is skipped.
// - ZYLWorkSceneCounterparts (ours): the counterparts of a scene's products
//   under the document's root product, as ZYLIProduct::FindInstance finds
//   them (the product reached from that root by the same chain of instance
//   names; the first child of a name) but read once: each counterpart's
//   children are listed by name once and each product matched once, so the
//   counterparts of all n products of a scene cost n lookups, not a walk of
//   the siblings per product.
//
// Lifetime: the extensions live with their objects; the command, with its
// path agent, from its creation to the end of its one transition. A
// ZYLWorkSceneCounterparts serves one operation, while the products do not
// change; it holds the products it found.
#ifndef ZYLWorkSceneProducts_h
#define ZYLWorkSceneProducts_h

#include "ZYLPathElementAgent.h"
#include "ZYLProduct.h"
#include "ZYLStateCommand.h"

#include <string>
#include <unordered_map>
#include <vector>

class ZYLSpecObject;

class ZYLWorkSceneProduct3DGeoVisu : public ZYLAsmPart3DView {
  ZYLDeclareClass;

 public:
  ZYLWorkSceneProduct3DGeoVisu();
  ~ZYLWorkSceneProduct3DGeoVisu() override;
  ZYLRep* BuildRep() override;
};

class ZYLWorkSceneMoveSelector : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT GetObjectToMove(ZYLPathElement* iPath, ZYLBaseUnknown** oObject);
};

class ZYLWorkSceneResetCmd : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  ZYLWorkSceneResetCmd();
  ~ZYLWorkSceneResetCmd() override;
  ZYLWorkSceneResetCmd(const ZYLWorkSceneResetCmd&) = delete;
  ZYLWorkSceneResetCmd& operator=(const ZYLWorkSceneResetCmd&) = delete;
  void BuildGraph() override;
  // The transition's action: always true.
  ZYLBoolean ResetPositions(void* iData);

 private:
  ZYLHandler<ZYLPathElementAgent> _agent;
};

class ZYLWorkSceneCounterparts {
 public:
  explicit ZYLWorkSceneCounterparts(const ZYLIProduct_var& iDocumentRoot);
  ZYLWorkSceneCounterparts(const ZYLWorkSceneCounterparts&) = delete;
  ZYLWorkSceneCounterparts& operator=(const ZYLWorkSceneCounterparts&) = delete;
  // The counterpart of a scene product (the document's root product for a
  // product without father), or null.
  ZYLIProduct_var Find(const ZYLIProduct_var& iSceneProduct);

 private:
  ZYLIProduct_var _root;
  // Scene product features already matched as the father of another
  // (null: no counterpart).
  std::unordered_map<ZYLSpecObject*, ZYLIProduct_var> _found;
  // The children by instance name of each counterpart already listed.
  std::unordered_map<ZYLBaseUnknown*, std::unordered_map<std::string, ZYLIProduct_var>> _children;
};

ZYLStateCommand* fctCreateZYLWorkSceneResetCmd();

#endif
