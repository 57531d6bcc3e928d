// The 3D handles of the commands: dialog agents that own a 3D manipulator
// and build the representation it acts on.
//
// ZYLPrtObjectAgent: the first bag representation it builds
// (BuildSpec3DBagRep: the main and ornament representations under a bag)
// carries its manipulator, whose eleven notifications call the agent's
// virtual handlers. Send reports to the agent's command (the event freed at
// the end of the transaction); without a command nothing is sent and the
// event stays the caller's. The visualisation reaches the representation
// through the extension ZYLPrtObjectExtAgent (ZYLI3DGeoVisu).
//
// The derived agents draw: an arrow from the origin along the first axis
// (ZYLPrtAxis1Agent), a label at the origin (ZYLPrtHandleAgent), a point
// marker (ZYLPrtPoint1Agent), an arrow per origin and direction
// (ZYLPrtMultiAxisAgent: nothing while it holds no complete pair).
//
// Lifetime: the agent owns its manipulator; the bag it returns is the
// caller's (count 1), the agent keeps an uncounted pointer to it.
#ifndef ZYLPrtObjectAgent_h
#define ZYLPrtObjectAgent_h

#include "ZYLDialogAgent.h"
#include "ZYLISpecObject.h"
#include "ZYLIVisu.h"
#include "ZYLMathVector.h"
#include "ZYLReps.h"
#include "ZYLUnicodeString.h"
#include "ZYLViewer.h"

#include <vector>

class ZYLPrtModifyCmd;

class ZYLPrtObjectAgent : public ZYLDialogAgent {
  ZYLDeclareClass;

 public:
  ZYLPrtObjectAgent();
  ZYLPrtObjectAgent(ZYL3DManipulator::ManipulationStyle iFirst, ZYL3DManipulator::ManipulationStyle iSecond,
                    const ZYLString& iName);
  ~ZYLPrtObjectAgent() override;
  ZYLPrtObjectAgent(const ZYLPrtObjectAgent&) = delete;
  ZYLPrtObjectAgent& operator=(const ZYLPrtObjectAgent&) = delete;

  virtual void Send(ZYLNotification* iNotification);
  virtual void Initialize();
  // The modify command the agent works for (set by that command, cleared
  // when it ends; null: the current modify command).
  void SetModifyCommand(ZYLPrtModifyCmd* iCommand) { _modifyCommand = iCommand; }
  ZYLPrtModifyCmd* GetModifyCommand() const;
  virtual void AddManip(ZYL3DRep* iRep);
  virtual ZYL3DBagRep* GetBagRep();
  virtual ZYL3DManipulator* GetManipulator();
  virtual void Preactivate(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void EndPreactivate(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void ActivateMan(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void BeginManipulate(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void Manipulate(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void EndManipulate(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void Context(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void EndContext(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void Edit(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void EndEdit(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual void Move(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData);
  virtual ZYL3DRep* BuildSpec3DRep();
  virtual ZYL3DRep* BuildSpec3DOrnamentRep();
  virtual ZYL3DBagRep* BuildSpec3DBagRep();

 private:
  void OnPreactivate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void OnEndPreactivate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void OnActivate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void OnBeginManipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void OnManipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void OnEndManipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void OnContext(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void OnEndContext(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void OnEdit(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void OnEndEdit(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void OnMove(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  ZYLCallback _callbacks[ZYLManipulator::NotificationCount] = {};
  ZYL3DBagRep* _bag = nullptr;
  ZYLPrtModifyCmd* _modifyCommand = nullptr;
  ZYL3DManipulator* _manipulator;
  int _firstAssociation = 1;
};

class ZYLPrtObjectExtAgent : public ZYLExtIVisu {
  ZYLDeclareClass;

 public:
  ZYLPrtObjectExtAgent();
  ~ZYLPrtObjectExtAgent() override;
  ZYLRep* BuildRep() override;
};

class ZYLPrtAxis1Agent : public ZYLPrtObjectAgent {
 public:
  ZYLPrtAxis1Agent();
  ZYLPrtAxis1Agent(const ZYLString& iName, ZYL3DManipulator::ManipulationStyle iFirst,
                   ZYL3DManipulator::ManipulationStyle iSecond);
  ~ZYLPrtAxis1Agent() override;
  virtual ZYLMathPoint GetOrigin();
  virtual void SetOrigin(const ZYLMathPoint& iOrigin);
  virtual ZYLMathDirection GetFirstAxis();
  virtual void SetFirstAxis(const ZYLMathDirection& iAxis);
  ZYL3DRep* BuildSpec3DRep() override;

 private:
  ZYLMathPoint _origin{0.0, 0.0, 0.0};
  ZYLMathDirection _axis{1.0, 0.0, 0.0};
};

class ZYLPrtHandleAgent : public ZYLPrtObjectAgent {
 public:
  ZYLPrtHandleAgent(const ZYLString& iName, ZYL3DManipulator::ManipulationStyle iFirst,
                    ZYL3DManipulator::ManipulationStyle iSecond);
  ~ZYLPrtHandleAgent() override;
  virtual ZYLMathPoint GetOrigin();
  virtual void SetOrigin(const ZYLMathPoint& iOrigin);
  virtual ZYLUnicodeString GetLabel();
  virtual void SetLabel(const ZYLUnicodeString& iLabel);
  virtual void SetAnchorPoint(int iAnchor);
  int GetAnchorPoint() const { return _anchor; }
  ZYL3DRep* BuildSpec3DRep() override;

 private:
  ZYLMathPoint _origin{0.0, 0.0, 0.0};
  ZYLUnicodeString _label;
  int _anchor = 0;
};

class ZYLPrtPoint1Agent : public ZYLPrtObjectAgent {
 public:
  ZYLPrtPoint1Agent();
  ZYLPrtPoint1Agent(const ZYLString& iName, ZYL3DManipulator::ManipulationStyle iFirst,
                    ZYL3DManipulator::ManipulationStyle iSecond);
  ~ZYLPrtPoint1Agent() override;
  virtual ZYLMathPoint GetOrigin();
  virtual void SetOrigin(const ZYLMathPoint& iOrigin);
  ZYL3DRep* BuildSpec3DRep() override;

 private:
  ZYLMathPoint _origin{0.0, 0.0, 0.0};
};

class ZYLPrtMultiAxisAgent : public ZYLPrtObjectAgent {
 public:
  ZYLPrtMultiAxisAgent();
  ZYLPrtMultiAxisAgent(const ZYLString& iName, ZYL3DManipulator::ManipulationStyle iFirst,
                       ZYL3DManipulator::ManipulationStyle iSecond);
  ~ZYLPrtMultiAxisAgent() override;
  virtual void SetOrigin(const ZYLMathPoint& iOrigin);
  virtual void SetFirstAxis(const ZYLMathDirection& iAxis);
  // One arrow on each face of the feature's result body, at a point of the
  // face along its outer normal.
  virtual void SetConfiguration(ZYLISpecObject_var iFeature);
  int GetCount() const { return _count; }
  ZYL3DRep* BuildSpec3DRep() override;
  // The arrows' origins and directions (index i: arrow i + 1).
  const std::vector<ZYLMathPoint>& GetOrigins() const { return _origins; }
  const std::vector<ZYLMathVector>& GetDirections() const { return _directions; }

 protected:
  // The directions, for the agents that turn their arrows.
  std::vector<ZYLMathVector>& Directions() { return _directions; }

 private:
  std::vector<ZYLMathPoint> _origins;
  std::vector<ZYLMathVector> _directions;
  int _count = 1;
};

#endif
