// UI activation of a work scene (ZYLIUIActivate on ZYLWorkSceneFeat): the
// frame enters the scene workshop "ZODScene" with "SelectHeader" as its
// default command, and the viewer and tree switch to the scene.
//
// - UIActivate(p): the platform's activation, then a switch of the scene's
//   document from its current scene (or the product) to this scene. A scene
//   without a linkable object or whose document has no scene set: nothing.
// - UIDeactivate: the platform's deactivation, then a switch from the
//   current scene back to the product (when the scene set is reachable).
// - GetContextualMenu: the platform's menu with, at "Properties", the
//   representation entries of the product workshop (a separator, the
//   multi-representation starter, the "ActivationDisplay" and "InOutDisplay"
//   sub-menus) and at "UIActivation" one more "AsmActRepInside" starter.
//
// Lifetime: an extension made by the dictionary, holding no state of its
// own; the menu belongs to the adapter (see ZYLIUIActivate.h).
#ifndef ZYLWorkSceneUIActivate_h
#define ZYLWorkSceneUIActivate_h

#include "ZYLIUIActivate.h"

class ZYLWorkSceneUIActivate : public ZYLExtIUIActivate {
  ZYLDeclareClass;

 public:
  static constexpr const char* kWorkshop = "ZODScene";
  static constexpr const char* kDefaultCommand = "SelectHeader";
  ZYLWorkSceneUIActivate();
  ~ZYLWorkSceneUIActivate() override;
  ZYLWorkSceneUIActivate(const ZYLWorkSceneUIActivate&) = delete;
  ZYLWorkSceneUIActivate& operator=(const ZYLWorkSceneUIActivate&) = delete;

  void UIActivate(const ZYLPathElement& iPath) override;
  void UIDeactivate() override;
  ZYLCmdContainer* GetContextualMenu() override;
};

#endif
