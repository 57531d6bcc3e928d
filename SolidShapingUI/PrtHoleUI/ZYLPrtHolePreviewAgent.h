// The outline of a hole being edited and the handle that moves it on its
// sketch plane.
//
// ZYLPrtHoleOutlineOf: the hole's outline from its dimensions, origin,
// direction and limit type: circles (centre, radius) and pairs of segments
// of its bore, head and bottom, and the anchor mark's place, each with its
// attribute set (1 the first, 2 the second: the lines that end at the
// bottom of a hole that is not blind). The lines lie in the plane of the
// direction d and n, the unit vector of d x (1, 1, 1) (of d x (1, 0, 0)
// when d is parallel to (1, 1, 1)). Angles in radians. Pure.
//
// ZYLPrtHolePreviewAgent draws that outline (single precision), follows
// the hole, its limit, its depth and diameter and the point that positions
// it (no position follow-up on a sketch without that point), moves the
// hole's positioning point to the snapped drop place at every move of a
// drag (the solid preview refreshed once, at its end), and offers the
// hole types and the threading in its menu.
//
// Lifetime: the command owns the agent; the agent holds the hole, its sketch
// and its limit from SetHole with a hole to SetHole with null or its end.
#ifndef ZYLPrtHolePreviewAgent_h
#define ZYLPrtHolePreviewAgent_h

#include <vector>

#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLPrtObjectAgent.h"
#include "ZYLPrtSubscriptions.h"
#include "ZYLSketchFeature.h"

struct ZYLPrtHoleDimensions {
  int _type = 0;
  int _bottom = 0;
  int _anchor = 0;
  double _diameter = 0.0;
  double _depth = 0.0;
  double _bottomAngle = 0.0;
  double _headDiameter = 0.0;
  double _headDepth = 0.0;
  double _angle = 0.0;
};

struct ZYLPrtHoleOutline {
  struct Circle {
    ZYLMathPoint _center;
    double _radius;
    int _set;
  };
  // Two segments: _points[0]-_points[1] and _points[2]-_points[3].
  struct Lines {
    ZYLMathPoint _points[4];
    int _set;
  };
  ZYLMathPoint _origin;  // the top of the hole (of its head)
  ZYLMathVector _direction;
  ZYLMathVector _normal;
  std::vector<Circle> _circles;
  std::vector<Lines> _lines;
  ZYLMathPoint _anchor;
};

ZYLPrtHoleOutline ZYLPrtHoleOutlineOf(const ZYLPrtHoleDimensions& iHole, const ZYLMathPoint& iOrigin,
                                      const ZYLMathVector& iDirection, int iLimitType);

class ZYLPrtHolePreviewAgent : public ZYLPrtObjectAgent {
  ZYLDeclareClass;

 public:
  ZYLPrtHolePreviewAgent();
  explicit ZYLPrtHolePreviewAgent(ZYLINewHole* iHole);
  ~ZYLPrtHolePreviewAgent() override;

  void Preactivate(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void EndPreactivate(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void BeginManipulate(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void Manipulate(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void EndManipulate(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void Context(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  void EndContext(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  ZYL3DRep* BuildSpec3DRep() override;
  ZYL3DRep* BuildSpec3DOrnamentRep() override;

  virtual void SetHole(ZYLINewHole* iHole);
  virtual void SetVisibility(int iShown);
  virtual void ChangeType(int iType);
  virtual void ChangeThreading(int iThreading);
  virtual void RedrawPositionCB(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  virtual void Redraw(const char*, void*, ZYLNotification*, void*, ZYLCallback);

  // The outline the last drawing used (tests).
  const ZYLPrtHoleOutline& GetOutline() const { return _outline; }
  int IsPreactivated() const { return _preactivated; }

 private:
  void Subscribe();
  void Unsubscribe();
  void TypeItem(ZYLCommand* iItem, ZYLNotification*, ZYLCommandClientData iData);
  void ThreadingItem(ZYLCommand* iItem, ZYLNotification*, ZYLCommandClientData iData);

  ZYLINewHole_var _hole;
  ZYLISketch_var _sketch;
  ZYLIHoleLimit_var _limit;
  short _preactivated = 0;
  ZYLMathPoint _drawingOrigin;
  ZYLPrtHoleOutline _outline;
  ZYLPrtSubscriptions _subscriptions;
  std::vector<ZYLCallback> _menuCallbacks;
  std::vector<ZYLBaseUnknown_var> _items;
};

#endif
