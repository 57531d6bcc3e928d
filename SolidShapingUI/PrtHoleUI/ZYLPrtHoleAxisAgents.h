// The two handles a hole being edited shows in the 3D view:
// - ZYLPrtHoleAxisAgent: the axis arrow at the hole's origin; a click
//   reverses the hole; its menu makes the direction the sketch normal or
//   asks for a line, or reverses;
// - ZYLPrtHoleBottomAgent: a labelled handle at the bottom; dragged along
//   the hole it changes a blind hole's depth by whole steps of the depth
//   parameter (ZYLPrtHoleDepthStep), its menu offers the limit types and,
//   for a blind hole, the bottom types. At the end of a drag that could
//   change the depth the hole dispatches ZYLPrtModifyManipNotification (the
//   journal saves the depth then).
// Both follow the hole through its change events (the bottom handle also its
// limit, its depth parameter and the point that positions it) and send what
// they ask of the command as events.
//
// Lifetime: the command owns them; each holds the hole (the bottom agent
// also its limit) from SetHole with a hole to SetHole with null or its end.
#ifndef ZYLPrtHoleAxisAgents_h
#define ZYLPrtHoleAxisAgents_h

#include <vector>

#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLPrtObjectAgent.h"
#include "ZYLPrtSubscriptions.h"

// One move of a depth drag: the movement along the direction is added to
// ioDelta; when that holds one step or more (either way), the whole steps
// are answered and ioDelta is cleared (the part below a step is dropped).
// Otherwise 0. A step of 0, negative or not finite, or a movement that is
// not finite, changes nothing.
double ZYLPrtHoleDepthStep(double iMovement, double iStep, double& ioDelta);

class ZYLPrtHoleAxisAgent : public ZYLPrtAxis1Agent {
  ZYLDeclareClass;

 public:
  ZYLPrtHoleAxisAgent();
  ~ZYLPrtHoleAxisAgent() override;

  void ActivateMan(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void Context(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void EndContext(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;

  virtual void SetHole(ZYLINewHole* iHole);
  virtual void SetVisibility(int iShown);
  virtual void ChangeNormal(ZYLCommand* iItem, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void ReverseHole(ZYLCommand* iItem, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void SketchChanged(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  virtual void DirectionChanged(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  virtual void FlipAxis(const char*, void*, ZYLNotification*, void*, ZYLCallback);

 private:
  void Place();
  void Subscribe();
  void Unsubscribe();

  ZYLINewHole_var _hole;
  ZYLPrtSubscriptions _subscriptions;
  std::vector<ZYLCallback> _menuCallbacks;
  std::vector<ZYLBaseUnknown_var> _items;
};

class ZYLPrtHoleBottomAgent : public ZYLPrtHandleAgent {
  ZYLDeclareClass;

 public:
  ZYLPrtHoleBottomAgent();
  ~ZYLPrtHoleBottomAgent() override;

  void Preactivate(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void EndPreactivate(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void BeginManipulate(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void Manipulate(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void EndManipulate(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void Context(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void EndContext(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  ZYL3DRep* BuildSpec3DOrnamentRep() override;

  virtual void SetHole(ZYLINewHole* iHole);
  virtual void SetVisibility(int iShown);
  virtual void ChangeLimitType(int iLimitType);
  virtual void ChangeBottomType(int iBottomType);
  virtual void UpdateBottom(const char*, void*, ZYLNotification*, void*, ZYLCallback);

  // Moves the handle along the hole as one pointer move would (tests and
  // the manipulator's move share it).
  void MoveAlong(const ZYLMathVector& iTranslation);
  ZYLMathPoint BottomPoint() const;
  int IsManipulable() const { return _manipulable; }

 private:
  void Subscribe();
  void Unsubscribe();
  int DepthLocked() const;
  void LimitItem(ZYLCommand* iItem, ZYLNotification*, ZYLCommandClientData iData);
  void BottomItem(ZYLCommand* iItem, ZYLNotification*, ZYLCommandClientData iData);

  ZYLINewHole_var _hole;
  ZYLIHoleLimit_var _limit;
  ZYLMathVector _direction{1.0, 0.0, 0.0};
  double _delta = 0.0;
  double _step = 0.0;
  short _manipulable = 0;
  short _preactivated = 0;
  ZYLPrtSubscriptions _subscriptions;
  std::vector<ZYLCallback> _menuCallbacks;
  std::vector<ZYLBaseUnknown_var> _items;
};

#endif
