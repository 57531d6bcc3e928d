// The 3D agents of a shaft or groove being defined:
// - ZYLPrtRevolAxis: an arrow at the profile's centre along the sketch
//   normal, turned to the side in which the first angle turns;
// - ZYLPrtRevolHandle: a labelled handle at the profile's centre rotated
//   about the revolution axis by its angle ("EndLimitAgent" index 1 the
//   first angle, "StartLimitAgent" index 2 the second, turning the other
//   way); dragged about the axis it changes its angle by whole steps of the
//   angle parameter, never so far that the two angles total more than a
//   full turn;
// - ZYLPrtRevolPreview: the wire preview: the profile at both angular
//   limits and the arc each profile vertex sweeps between them.
// Angles are stored in degrees; rotations are built in radians. They follow
// the angle parameters through their change events and reach their command
// through the current modify command when it is a revolution command.
//
// Lifetime: the command owns them; each holds the feature and its
// subscriptions until SetRevol with an empty handler or its end.
#ifndef ZYLPrtRevolAgents_h
#define ZYLPrtRevolAgents_h

#include "ZYLIPrtProfile.h"
#include "ZYLIRevol.h"
#include "ZYLMathLine.h"
#include "ZYLPrtObjectAgent.h"
#include "ZYLPrtPrismAgents.h"
#include "ZYLPrtSubscriptions.h"

#include <vector>

// The arcs of the revolution preview: for each point p, p turned back by
// the second angle about the axis, then swept over the sum of both angles
// (degrees). Twelve values per arc: centre, radial direction, tangential
// direction, radius, start 0, sweep in radians. A point within the
// resolution of the axis, or a sum of 0, gives no arc.
inline constexpr int ZYLPrtRevolArcSize = 12;
void ZYLPrtRevolArcs(const std::vector<ZYLMathPoint>& iPoints, const ZYLMathLine& iAxis, double iFirst,
                     double iSecond, double iResolution, std::vector<double>& oArcs);

// One drag event of an angle handle: the rotation's angle (radians, made
// negative when its line runs against the axis) is turned into degrees and
// added to what was carried; whole steps of it are applied (0 while the
// angle waits, and for a step of 0, negative or not finite).
double ZYLPrtRevolDragDegrees(double iRadians, double iLineDotAxis, double iStep, double& ioCarried);

// The angles a handle's step leads to, applied only while the two angles
// total no more than a full turn.
bool ZYLPrtRevolAnglesAllowed(double iFirst, double iSecond);

class ZYLPrtRevolAxis : public ZYLPrtAxis1Agent {
 public:
  ZYLPrtRevolAxis();
  ~ZYLPrtRevolAxis() override;
  void SetRevol(ZYLIRevol_var iFeature);
  void Initialize() override;
  void Refresh();

 private:
  void ComputePosition();
  ZYLIRevol_var _feature;
};

class ZYLPrtRevolHandle : public ZYLPrtHandleAgent {
 public:
  ZYLPrtRevolHandle(int iIndex, const ZYLString& iName);
  ~ZYLPrtRevolHandle() override;
  void SetRevol(ZYLIRevol_var iFeature);
  void Initialize() override;
  void Refresh();
  int ManageModelCB(int iOn);
  void Preactivate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void EndPreactivate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void BeginManipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void Manipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void EndManipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  ZYL3DRep* BuildSpec3DOrnamentRep() override;
  int IsPreactivated() const { return _preactivated; }
  double GetCarried() const { return _accumulated; }

 private:
  void ComputePosition();
  int DirectlyModifiable();
  void UpdateAngle(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  int _index;
  ZYLIRevol_var _feature;
  ZYLICkeParm_var _angle;
  int _sign = 1;
  int _modified = 0;
  int _preactivated = 0;
  double _accumulated = 0.0;
  ZYLPrtSubscriptions _subscriptions;
};

class ZYLPrtRevolPreview : public ZYLPrtObjectAgent {
 public:
  ZYLPrtRevolPreview();
  ~ZYLPrtRevolPreview() override;
  void SetRevol(ZYLIRevol_var iFeature);
  void Initialize() override;
  void Refresh();
  int ManageModelCB(int iOn);
  ZYL3DRep* BuildSpec3DRep() override;
  void ComputePosition();
  const std::vector<double>& GetArcs() const { return _arcs; }

 private:
  void Update(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  ZYLIRevol_var _feature;
  std::vector<double> _arcs;
  ZYLPrtSubscriptions _subscriptions;
};

#endif
