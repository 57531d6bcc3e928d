// The events the feature panels and 3D agents send their commands: one class
// per event, each derived from ZYLPrtNotification (the update-parameter
// event from the error event). An event says what happened; the sender
// already stored any value it changed. Five classes carry a plain,
// uncounted pointer: the site or point agent that sent them, or an error
// (the error stays whoever handles the event's).
//
// Classes answer by their own names (ClassName, IsA, IsAKindOf); none can be
// created by name (CreateItself answers null). A sender makes one event per
// occurrence and never deletes it after sending.
#ifndef ZYLPrtNotifications_h
#define ZYLPrtNotifications_h

#include "ZYLNotification.h"

class ZYLError;
class ZYLPrtSingleSite;
class ZYLPrtPoint1Agent;

class ZYLPrtNotification : public ZYLNotification {
  ZYLDeclareClass;

 public:
  ZYLPrtNotification() : ZYLNotification(-1) {}
  ZYLPrtNotification(const ZYLPrtNotification&) : ZYLNotification(-1) {}
  ZYLPrtNotification& operator=(const ZYLPrtNotification&) { return *this; }
  ~ZYLPrtNotification() override;
};

// The events without data.
#define ZYLPrtPlainNotifications(X)                                                                                \
  X(AngleValue) X(AngleXY) X(AxisNoNormal) X(AxisNormal) X(AxisRev2) X(AxisRev) X(AxisSel) X(CenterCrv)            \
  X(ConnectRelimitation) X(Creation) X(Direction1) X(Direction2) X(EndDim) X(EndLast) X(EndNext) X(EndPlane)       \
  X(EndSel) X(EndSkin) X(EndSurf) X(GdimType) X(Invert1) X(Invert2) X(Item) X(Length1) X(Length2)                  \
  X(MaxRelimitation) X(MinRelimitation) X(MinimalPropag) X(ModeReflectLineKeepEdge) X(ModeReflectLineKeepFace)     \
  X(ModeStandard) X(NeighboursPropagation) X(Neutral) X(NoSelectionByNeutral) X(NoSym) X(NoneNeutralPropagation)   \
  X(NonePropagation) X(Number1) X(Number2) X(NumberU) X(NumberV) X(Object) X(OnePullDir) X(OppositePullDir)        \
  X(PartingNo) X(Parting) X(PartingYes) X(Pos) X(Preview) X(Profile) X(PullDirAssociativity)                       \
  X(PullDirNoAssociativity) X(PullDir) X(Rad) X(RefSurface) X(Reference1) X(Reference2) X(RunSketcher)             \
  X(SelectElement) X(SelectionByNeutral) X(SmoothNeutralPropagation) X(SmoothPropagation) X(Spine) X(StartDim)     \
  X(StartLast) X(StartNext) X(StartPlane) X(StartSel) X(StartSkin) X(StartSurf) X(Step1) X(Step2) X(Step)          \
  X(Sym) X(TangencyPropag) X(ThickLength) X(ThickSym) X(ThreadHole) X(TwoPullDir) X(UVRelimitation)                \
  X(Visualization)

#define ZYLPrtDeclarePlainNotification(Event)                 \
  class ZYLPrt##Event##Notification : public ZYLPrtNotification { \
    ZYLDeclareClass;                                          \
                                                              \
   public:                                                    \
    ZYLPrt##Event##Notification() = default;                  \
    ~ZYLPrt##Event##Notification() override;                  \
  };
ZYLPrtPlainNotifications(ZYLPrtDeclarePlainNotification)
#undef ZYLPrtDeclarePlainNotification

class ZYLPrtActivateSiteNotification : public ZYLPrtNotification {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtActivateSiteNotification(ZYLPrtSingleSite* iSite) : _site(iSite) {}
  ~ZYLPrtActivateSiteNotification() override;
  ZYLPrtSingleSite* GetSingleSite() const { return _site; }

 private:
  ZYLPrtSingleSite* _site;
};

class ZYLPrtDesactivateSiteNotification : public ZYLPrtNotification {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtDesactivateSiteNotification(ZYLPrtSingleSite* iSite) : _site(iSite) {}
  ~ZYLPrtDesactivateSiteNotification() override;
  ZYLPrtSingleSite* GetSingleSite() const { return _site; }

 private:
  ZYLPrtSingleSite* _site;
};

class ZYLPrtPointManipulatorNotification : public ZYLPrtNotification {
  ZYLDeclareClass;

 public:
  explicit ZYLPrtPointManipulatorNotification(ZYLPrtPoint1Agent* iAgent) : _agent(iAgent) {}
  ~ZYLPrtPointManipulatorNotification() override;
  ZYLPrtPoint1Agent* GetPointManipulatorAgent() const { return _agent; }

 private:
  ZYLPrtPoint1Agent* _agent;
};

class ZYLPrtErrorNotification : public ZYLPrtNotification {
  ZYLDeclareClass;

 public:
  ZYLPrtErrorNotification() = default;
  explicit ZYLPrtErrorNotification(ZYLError* iError) : _error(iError) {}
  ZYLPrtErrorNotification(const ZYLPrtErrorNotification& iOther) : ZYLPrtNotification(), _error(iOther._error) {}
  ZYLPrtErrorNotification& operator=(const ZYLPrtErrorNotification& iOther) {
    _error = iOther._error;
    return *this;
  }
  ~ZYLPrtErrorNotification() override;
  virtual void GetError(ZYLError*& oError) const { oError = _error; }
  virtual void SetErrorId(ZYLError* iError) { _error = iError; }

 private:
  ZYLError* _error = nullptr;
};

class ZYLPrtUpdateParmNotification : public ZYLPrtErrorNotification {
  ZYLDeclareClass;

 public:
  ZYLPrtUpdateParmNotification() = default;
  explicit ZYLPrtUpdateParmNotification(ZYLError* iError) : ZYLPrtErrorNotification(iError) {}
  ~ZYLPrtUpdateParmNotification() override;
};

#endif
