// The 3D agents of a pad or pocket being defined:
// - ZYLPrtPrismAxis: an arrow at the profile's centre along the extrusion
//   direction; a click reverses it, its menu asks for a new direction or
//   the sketch normal;
// - ZYLPrtPrismSide: on a single open contour, the arrow of the side where
//   matter goes; a click swaps the side;
// - ZYLPrtPrismHandle: a labelled handle at a limit ("EndLimitAgent" index 1,
//   "StartLimitAgent" index 2); dragged along the direction it changes the
//   length by whole steps of the length parameter, its menu offers the limit
//   types and symmetry;
// - ZYLPrtPrismPreview: the wire preview: the profile at each limit that is
//   a length and one segment per profile vertex between the two.
// They follow the feature through its change events and reach their
// command through the current modify command when it is a pad and pocket
// command. Step and remainder rules of the drag: DragStep.
//
// Lifetime: the command owns them; each holds the feature and its
// subscriptions until SetPrism with an empty handler or its end.
#ifndef ZYLPrtPrismAgents_h
#define ZYLPrtPrismAgents_h

#include "ZYL4x4Matrix.h"
#include "ZYLDlgWidgets.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLPrtObjectAgent.h"
#include "ZYLPrtSubscriptions.h"
#include "ZYLReps.h"

#include <utility>
#include <vector>

class ZYLPrtModifyPrismCom;

// One drag event of a length handle: the movement along the direction is
// added to what was carried; whole steps of it are applied. Answers the
// length change (0 when the length waits) and leaves the remainder in
// ioCarried. A step of 0, negative or not finite, or a movement that is not
// finite, changes nothing.
double ZYLPrtDragStep(double iMovement, double iStep, double& ioCarried);

// The wire preview's segments: for each profile point p, the segment from
// p - second x D to p + first x D, kept when longer than the resolution.
// The points come from each contour's edges in order (their ends swapped by
// a negative orientation): each edge's start, then the last edge's end
// unless it closes the contour on its first point.
struct ZYLPrtPreviewEdge {
  ZYLMathPoint _start;
  ZYLMathPoint _end;
};
void ZYLPrtPreviewPoints(const std::vector<std::vector<ZYLPrtPreviewEdge>>& iContours, double iResolution,
                         std::vector<ZYLMathPoint>& oPoints);
// A profile's contours as edges oriented along each contour (the ends of
// an edge of negative orientation swapped); contours without usable edges
// are left out. The pad's and the revolution's previews both read them.
std::vector<std::vector<ZYLPrtPreviewEdge>> ZYLPrtProfileContours(const ZYLIPrtProfile_var& iProfile);
// One copy of a profile in a preview: a bag of its contours' edge
// representations placed by iMatrix (empty without a profile).
ZYLHandler<ZYL3DBagRep> ZYLPrtProfileCopyRep(const ZYLIPrtProfile_var& iProfile, const ZYL4x4Matrix& iMatrix);
void ZYLPrtPreviewSegments(const std::vector<ZYLMathPoint>& iPoints, const ZYLMathVector& iDirection, double iFirst,
                           double iSecond, double iResolution, std::vector<double>& oSegments);

class ZYLPrtPrismAxis : public ZYLPrtAxis1Agent {
 public:
  ZYLPrtPrismAxis();
  ~ZYLPrtPrismAxis() override;
  void SetPrism(ZYLIPrism_var iFeature);
  void Initialize() override;
  void Refresh();
  int ManageModelCB(int iOn);
  void ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void Context(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void EndContext(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;

 private:
  void ComputePosition();
  void UpdateDir(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void ItemSel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ItemNorm(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  ZYLIPrism_var _feature;
  ZYLPrtSubscriptions _subscriptions;
  ZYLCallback _itemSel = 0;
  ZYLCallback _itemNorm = 0;
  std::vector<ZYLBaseUnknown_var> _items;
};

class ZYLPrtPrismSide : public ZYLPrtAxis1Agent {
 public:
  ZYLPrtPrismSide();
  ~ZYLPrtPrismSide() override;
  void SetPrism(ZYLIPrism_var iFeature);
  void Initialize() override;
  void Refresh();
  int ManageModelCB(int iOn);
  void ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  // 1 when the profile is one open contour.
  int IsShown();

 private:
  void ComputePosition();
  void UpdateSide(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  ZYLIPrism_var _feature;
  ZYLPrtSubscriptions _subscriptions;
};

class ZYLPrtPrismHandle : public ZYLPrtHandleAgent {
 public:
  ZYLPrtPrismHandle(int iIndex, const ZYLString& iName);
  ~ZYLPrtPrismHandle() override;
  void SetPrism(ZYLIPrism_var iFeature);
  void Initialize() override;
  void Refresh();
  int ManageModelCB(int iOn);
  void Preactivate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void EndPreactivate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void BeginManipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void Manipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void EndManipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void Context(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  void EndContext(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) override;
  ZYL3DRep* BuildSpec3DOrnamentRep() override;
  int IsPreactivated() const { return _preactivated; }
  double GetCarried() const { return _accumulated; }

 private:
  void ComputePosition();
  int DirectlyModifiable();
  void UpdateDir(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateType(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateInit(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void UpdateOffset(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void ItemDim(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ItemNext(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ItemLast(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ItemPlane(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ItemSurf(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  // The type item of that entry (0 Dim .. 4 Surf) now checked, or not.
  void ItemType(ZYLCommand* iItem, int iEntry);
  void ItemSel(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  void ItemSym(ZYLCommand*, ZYLNotification*, ZYLCommandClientData);
  int _index;
  ZYLIPrism_var _feature;
  ZYLIPrtLimit_var _limit;
  int _sign = 1;
  int _moved = 0;
  int _refused = 0;
  int _preactivated = 0;
  double _accumulated = 0.0;
  ZYLPrtSubscriptions _subscriptions;
  std::vector<ZYLCallback> _menuCallbacks;
  std::vector<ZYLBaseUnknown_var> _items;
};

class ZYLPrtPrismPreview : public ZYLPrtObjectAgent {
 public:
  ZYLPrtPrismPreview();
  ~ZYLPrtPrismPreview() override;
  void SetPrism(ZYLIPrism_var iFeature);
  void Initialize() override;
  void Refresh();
  int ManageModelCB(int iOn);
  ZYL3DRep* BuildSpec3DRep() override;
  void ComputePosition();
  // Six values per segment: start x, y, z, end x, y, z.
  const std::vector<double>& GetSegments() const { return _segments; }

 private:
  void Update(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  ZYLIPrism_var _feature;
  std::vector<double> _segments;
  ZYLPrtSubscriptions _subscriptions;
};

#endif
