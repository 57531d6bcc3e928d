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
//
// Lifetime: the extensions live with their objects; the command, with its
// path agent, from its creation to the end of its one transition.
#ifndef ZYLWorkSceneProducts_h
#define ZYLWorkSceneProducts_h

#include "ZYLPathElementAgent.h"
#include "ZYLProduct.h"
#include "ZYLStateCommand.h"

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

ZYLStateCommand* fctCreateZYLWorkSceneResetCmd();

#endif
