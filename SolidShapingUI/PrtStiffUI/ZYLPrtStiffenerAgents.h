// The stiffener's two arrows, placed at the point its profile's first
// contour gives for its closing direction:
// - ZYLPrtStiffenerThicknessAgent: the thickness side (two opposite arrows
//   while the thickness is symmetric); a click, or "CtxMenuRev" in its menu
//   (disabled while symmetric), asks to reverse the side; "CtxMenuSym" asks
//   for symmetry on or off;
// - ZYLPrtStiffenerDepthAgent: the depth direction; a click or "CtxMenuRev"
//   asks to reverse it. It turns once per direction notification.
// They never change the stiffener: each sends its event to the command and
// follows the stiffener's notifications. Initialize (run at every
// activation of the command) drops the earlier subscriptions before
// subscribing again, so each notification reaches an agent once.
//
// Lifetime: the command owns them; the menu items live from Context to
// EndContext.
#ifndef ZYLPrtStiffenerAgents_h
#define ZYLPrtStiffenerAgents_h

#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLPrtObjectAgent.h"
#include "ZYLPrtSubscriptions.h"

#include <vector>

class ZYLPrtStiffenerThicknessAgent : public ZYLPrtAxis1Agent {
 public:
  explicit ZYLPrtStiffenerThicknessAgent(ZYLIStiffener_var iStiffener);
  ~ZYLPrtStiffenerThicknessAgent() override;
  void SetFeature(ZYLIStiffener_var iStiffener);
  void Initialize() override;
  void ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void Context(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void EndContext(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  ZYL3DRep* BuildSpec3DRep() override;
  int _ManageModelCB(int iOn);
  int GetSubscriptionCount() const { return _subscriptions.IsEmpty() ? 0 : 1; }

 private:
  void CtxMenuRev(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void CtxMenuSym(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void UpdateVisu(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  ZYLIStiffener_var _stiffener;
  ZYLPrtSubscriptions _subscriptions;
  ZYLCallback _pushItem = 0;
  ZYLCallback _checkItem = 0;
  std::vector<ZYLBaseUnknown_var> _items;
};

class ZYLPrtStiffenerDepthAgent : public ZYLPrtAxis1Agent {
 public:
  explicit ZYLPrtStiffenerDepthAgent(ZYLIStiffener_var iStiffener);
  ~ZYLPrtStiffenerDepthAgent() override;
  void SetFeature(ZYLIStiffener_var iStiffener);
  void Initialize() override;
  void ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void Context(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void EndContext(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  int ManageModelCB(int iOn);

 private:
  void CtxMenuRev(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void UpdateVisu(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  ZYLIStiffener_var _stiffener;
  ZYLPrtSubscriptions _subscriptions;
  ZYLCallback _pushItem = 0;
  std::vector<ZYLBaseUnknown_var> _items;
};

#endif
