// The tree viewer of the power distribution panel's navigator tab: a frame
// holding the frame's tree box ("WindowBox", depth 3, no object twice,
// graph style 1, navigation style "AECCentric", 350 x 200, centred
// horizontally) and a hidden check button "ReframeCheck", checked.
// A context-menu request on the tree (ZYLGraphContextNotification) is only
// traced.
//
// Lifetime: a dialog child of its parent; it owns the tree box, which owns
// its controller and container. Failures: none.
#ifndef ZYLPpdNavigViewer_h
#define ZYLPpdNavigViewer_h

#include "ZYLDlgWidgets.h"

#include <memory>

class ZYLNavigBox;
class ZYLNavigController;

class ZYLPpdNavigViewer : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  static constexpr ZYLDlgStyle ViewerStyle = 0x80000;
  static constexpr int GraphStyle = 1;
  static constexpr const char* NavigationStyle = "AECCentric";
  static constexpr int BoxWidth = 350;
  static constexpr int BoxHeight = 200;
  static constexpr int TreeDepth = 3;

  explicit ZYLPpdNavigViewer(ZYLDialog* iParent);
  ~ZYLPpdNavigViewer() override;
  ZYLPpdNavigViewer(const ZYLPpdNavigViewer&) = delete;
  ZYLPpdNavigViewer& operator=(const ZYLPpdNavigViewer&) = delete;

  ZYLNavigBox* GetGraphViewer() const { return _box.get(); }
  // The tree box's controller, null without a box.
  ZYLNavigController* GetController() const;
  // 1 when "ReframeCheck" is checked, else 0.
  int GetReframe() const;
  ZYLDlgCheckButton* GetReframeCheck() const { return _reframeCheck; }
  // The box's layout words, as given.
  int GetBoxWidth() const { return BoxWidth; }
  int GetBoxHeight() const { return BoxHeight; }

  void ProcessMenu(ZYLCommand* iCommand, ZYLNotification* iNotification, ZYLCommandClientData iData);

 private:
  std::unique_ptr<ZYLNavigBox> _box;
  ZYLDlgCheckButton* _reframeCheck = nullptr;
};

#endif
