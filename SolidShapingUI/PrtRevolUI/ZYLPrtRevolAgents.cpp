/*
 * Converts between the two stored angles and what is seen and dragged in 3D. SetRevol gives each
 * agent the feature and Initialize places it; the handles and the wire preview also subscribe to
 * the angle parameters, whose change events call Refresh. During a drag, BeginManipulate holds
 * back the shaded rebuild, Manipulate writes whole steps into the parameter, and EndManipulate
 * allows the rebuild again and runs it once if something changed. The end angle turns positively
 * about the revolution axis and the start angle negatively, and the signs used throughout depend
 * on this.
 */
#include "ZYLPrtRevolAgents.h"

#include "ZYL4x4Matrix.h"
#include "ZYLCell.h"
#include "ZYLCkeParamFrame.h"
#include "ZYLCkeParmManipulator.h"
#include "ZYLError.h"
#include "ZYLMathConstants.h"
#include "ZYLMathTransformation.h"
#include "ZYLMsgCatalog.h"
#include "ZYLPoint.h"
#include "ZYLPrtModifyRevolCom.h"
#include "ZYLPrtSection.h"
#include "ZYLPrtUIGeometry.h"
#include "ZYLPrtUITrace.h"
#include "ZYLStFixedArrowGP.h"

#include <cmath>

namespace {

constexpr const char* kHandleCatalog = "ZYLPrtRevolHandle";
constexpr uint32_t kOrnamentAttribute = 0xFB014100;
constexpr uint32_t kAttributeMask = 255;
constexpr double kFullTurn = 360.0;

// Null when no modify command is current or when it is of another kind, so callers test the
// result.
ZYLPrtModifyRevolCom* Command() { return dynamic_cast<ZYLPrtModifyRevolCom*>(ZYLPrtModifyCmd::GetCurrentCmd()); }

ZYLIPrtProfile_var ProfileOf(const ZYLIRevol_var& iFeature) {
  return iFeature ? ZYLIPrtProfile_var(iFeature->GetProfile().Get()) : ZYLIPrtProfile_var();
}

// Without a profile the point keeps its default value.
ZYLMathPoint CenterOf(const ZYLIRevol_var& iFeature) {
  ZYLMathPoint center;
  if (ZYLIPrtProfile_var profile = ProfileOf(iFeature)) profile->GetCenter(center);
  return center;
}

// The revolution axis; false when the feature has none.
bool AxisOf(const ZYLIRevol_var& iFeature, ZYLMathLine& oAxis) {
  ZYLIPrtRevol_var revol(iFeature.Get());
  return revol && SUCCEEDED(revol->GetAxis(oAxis));
}

// Takes degrees as the parameters hold them and converts for the transformation, so 180 becomes
// pi.
ZYLMathPoint Rotated(const ZYLMathPoint& iPoint, const ZYLMathLine& iAxis, double iDegrees) {
  return ZYLMathTransformation(iAxis, iDegrees * ZYLDegreeToRadian) * iPoint;
}

// Prefers the stored value, falls back to Value() when the parameter does not answer that
// interface, and gives 0 for an empty parameter.
double Stored(const ZYLICkeParm_var& iParm) {
  ZYLIParmAsStored_var stored(iParm.Get());
  return stored ? stored->GetValueStored() : (iParm ? iParm->Value() : 0.0);
}

}  // namespace

// --- pure rules ---------------------------------------------------------------

void ZYLPrtRevolArcs(const std::vector<ZYLMathPoint>& iPoints, const ZYLMathLine& iAxis, double iFirst,
                     double iSecond, double iResolution, std::vector<double>& oArcs) {
  // With a first angle of 90 and a second of 30 the sweep is 120 degrees, about 2.094 radians, and
  // each arc starts at its point turned back by 30.
  const double sweep = (iSecond + iFirst) * ZYLDegreeToRadian;
  // Written as a negated comparison so that a sweep that is not a number returns here as well.
  // Arcs are appended to oArcs, never cleared, so the caller empties it first.
  if (!(std::fabs(sweep) > 0.0)) return;
  const ZYLMathTransformation back(iAxis, -iSecond * ZYLDegreeToRadian);
  const ZYLMathVector axis = iAxis.GetDirection();
  oArcs.reserve(oArcs.size() + ZYLPrtRevolArcSize * iPoints.size());
  for (const ZYLMathPoint& p : iPoints) {
    const ZYLMathPoint q = back * p;
    const ZYLMathPoint foot = iAxis.Evaluate(iAxis.Project(q));
    const ZYLMathVector radial = q - foot;
    const double radius = radial.Norm();
    // Skips points on the axis, where the division below would have no usable radius.
    if (!(radius > iResolution)) continue;
    const ZYLMathVector r = radial / radius;
    // The axis crossed with the radial direction points the way a positive rotation moves the
    // point: with the axis along Z and the radial along X it gives Y.
    ZYLMathVector t = axis ^ r;
    t = t / t.Norm();
    // BuildSpec3DRep reads these values by position: centre from 0, radial from 3, tangential from
    // 6, radius at 9, start at 10, sweep at 11. The order must change in both places together.
    oArcs.insert(oArcs.end(), {foot.GetX(), foot.GetY(), foot.GetZ(), r.GetX(), r.GetY(), r.GetZ(), t.GetX(), t.GetY(),
                               t.GetZ(), radius, 0.0, sweep});
  }
}

double ZYLPrtRevolDragDegrees(double iRadians, double iLineDotAxis, double iStep, double& ioCarried) {
  // The same turn can be reported about a line running either way. For example, 0.1 radians about
  // a line against the axis counts as about -5.73 degrees.
  const double degrees = (iLineDotAxis < 0.0 ? -iRadians : iRadians) / ZYLDegreeToRadian;
  return ZYLPrtDragStep(degrees, iStep, ioCarried);
}

bool ZYLPrtRevolAnglesAllowed(double iFirst, double iSecond) {
  // Only the sum is limited, not each angle: 300 with 60 passes, 300 with 61 does not, and 400
  // with -50 passes because the total is 350.
  return std::isfinite(iFirst) && std::isfinite(iSecond) && std::fabs(iFirst + iSecond) <= kFullTurn;
}

// --- axis ---------------------------------------------------------------------

ZYLPrtRevolAxis::ZYLPrtRevolAxis()
    : ZYLPrtAxis1Agent("RevolAxis", ZYL3DManipulator::DirectionTranslation, ZYL3DManipulator::DirectionTranslation) {}

ZYLPrtRevolAxis::~ZYLPrtRevolAxis() = default;

void ZYLPrtRevolAxis::SetRevol(ZYLIRevol_var iFeature) { _feature = iFeature; }

void ZYLPrtRevolAxis::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtRevolAxis::Initialize");
  ComputePosition();
  SetVisibility(1);
}

void ZYLPrtRevolAxis::Refresh() {
  ComputePosition();
  OnModify();
}

void ZYLPrtRevolAxis::ComputePosition() {
  ZYLIPrtProfile_var profile = ProfileOf(_feature);
  if (!profile) return;
  ZYLMathPoint center;
  profile->GetCenter(center);
  // Set before the plane and axis are asked for, so if either is missing the arrow still moves to
  // the centre and keeps its former direction.
  SetOrigin(center);
  ZYLMathPlane plane;
  ZYLMathLine axis;
  if (FAILED(profile->GetPlane(plane)) || !AxisOf(_feature, axis)) return;
  const ZYLMathVector normal = plane.GetNormal();
  const ZYLMathVector toCenter = center - axis.GetOrigin();
  const ZYLMathVector d = axis.GetDirection();
  // A positive turn moves the centre along the axis direction crossed with toCenter, and this
  // triple product is positive when the normal lies on that side. With normal Z, axis Y and the
  // centre on the X side it is negative, so the arrow points along -Z. A centre on the axis gives
  // 0 and also takes the reversed normal.
  SetFirstAxis(ZYLMathDirection(((normal ^ d) * toCenter) > 0.0 ? normal : normal * -1.0));
}

// --- angle handles --------------------------------------------------------------

ZYLPrtRevolHandle::ZYLPrtRevolHandle(int iIndex, const ZYLString& iName)
    : ZYLPrtHandleAgent(iName, ZYL3DManipulator::Rotation, ZYL3DManipulator::DirectionTranslation), _index(iIndex) {}

ZYLPrtRevolHandle::~ZYLPrtRevolHandle() { ManageModelCB(0); }

void ZYLPrtRevolHandle::SetRevol(ZYLIRevol_var iFeature) {
  // Unsubscribing needs the old feature, because ManageModelCB does nothing once _feature is
  // empty.
  if (!iFeature) ManageModelCB(0);
  _feature = iFeature;
}

void ZYLPrtRevolHandle::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtRevolHandle::Initialize");
  if (!_feature) return;
  const bool first = _index == 1;
  // Has to be chosen before ComputePosition and ManageModelCB, which both work on _angle.
  _angle = first ? _feature->GetEndAngleParm() : _feature->GetStartAngleParm();
  // A start angle of 30 therefore places its handle at -30 degrees about the axis.
  _sign = first ? 1 : -1;
  SetAnchorPoint(first ? 0 : 2);
  SetLabel(ZYLMsgCatalog::BuildMessage(kHandleCatalog, first ? "Lim1" : "Lim2", nullptr, 0, ZYLUnicodeString("")));
  ComputePosition();
  ManageModelCB(1);
  SetVisibility(1);
}

void ZYLPrtRevolHandle::Refresh() {
  ComputePosition();
  OnModify();
}

int ZYLPrtRevolHandle::ManageModelCB(int iOn) {
  if (!_feature) return 0;
  if (!iOn) {
    _subscriptions.RemoveAll(*this);
    return 1;
  }
  // Keeps a repeated call from adding a second callback for the same parameter.
  if (!_subscriptions.IsEmpty()) return 1;
  if (ZYLIParmEvents_var events{_angle.Get()})
    _subscriptions.Add(*this, _angle.Get(), events->GetChangeValueEventName(),
                       ZYLMethod(&ZYLPrtRevolHandle::UpdateAngle));
  return 1;
}

// Moves the handle whatever changed the angle, be it a drag or an editor of the panel.
void ZYLPrtRevolHandle::UpdateAngle(const char*, void*, ZYLNotification*, void*, ZYLCallback) { Refresh(); }

void ZYLPrtRevolHandle::ComputePosition() {
  if (!_feature || !_angle) return;
  ZYLMathLine axis;
  if (!AxisOf(_feature, axis)) return;
  const ZYLMathPoint origin = Rotated(CenterOf(_feature), axis, Stored(_angle) * _sign);
  SetOrigin(origin);
  if (ZYL3DManipulator* manipulator = GetManipulator()) {
    // The manipulator is made to turn about the revolution axis itself, so that Manipulate can
    // read a drag as a rotation about it.
    manipulator->SetRotationAxis(axis.GetOrigin(), axis.GetDirection());
    ZYLMathAxis position = manipulator->GetPosition();
    // Only the origin is replaced; the orientation the manipulator already had is kept.
    position.SetOrigin(origin);
    manipulator->SetPosition(position);
  }
}

// A driven parameter cannot be changed by hand, so its handle shows no arrows and ignores drags.
int ZYLPrtRevolHandle::DirectlyModifiable() { return _angle && _angle->GetUserAccess() != ZYLCkeDriven ? 1 : 0; }

void ZYLPrtRevolHandle::Preactivate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  if (!DirectlyModifiable()) return;
  _preactivated = 1;
  OnModify();
}

void ZYLPrtRevolHandle::EndPreactivate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  _preactivated = 0;
  OnModify();
}

void ZYLPrtRevolHandle::ActivateMan(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  _preactivated = 0;
  OnModify();
}

void ZYLPrtRevolHandle::BeginManipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtRevolHandle::BeginManipulate");
  if (ZYLPrtModifyRevolCom* command = Command()) command->ManageUpdate(0);
  // Tells EndManipulate whether the drag changed the angle at all; the remainder carried from an
  // earlier drag is dropped with it.
  _modified = 0;
  _accumulated = 0.0;
}

void ZYLPrtRevolHandle::Manipulate(ZYLCommand*, ZYLNotification* iNotification, ZYLCommandClientData) {
  if (!_feature || !DirectlyModifiable()) return;
  ZYL3DManipulator* manipulator = GetManipulator();
  auto* transformation = dynamic_cast<ZYLTransformationNotification*>(
      manipulator ? manipulator->SendCommandSpecificObject(ZYLTransformationNotification::ClassName(), iNotification)
                  : nullptr);
  if (!transformation) return;
  ZYLMathLine line;
  double radians = 0.0;
  // Movements that are not a pure rotation are ignored.
  if (!transformation->GetTransformation().IsRotation(line, radians)) return;
  ZYLMathLine axis;
  if (!AxisOf(_feature, axis)) return;
  // A parameter without a manipulator gives a step of 0, for which no change is applied.
  ZYLIParmManipulator* steps = _angle->GetManipulator();
  const double applied = ZYLPrtRevolDragDegrees(radians, line.GetDirection() * axis.GetDirection(),
                                                steps ? steps->Step() : 0.0, _accumulated);
  // The movement is still smaller than one step and waits in _accumulated for the next event.
  if (applied == 0.0) return;
  // Dragging the start handle by -10 degrees about the axis raises its angle by 10, for instance
  // from 30 to 40.
  const double value = Stored(_angle) + _sign * applied;
  const bool first = _index == 1;
  const double other = first ? _feature->GetStartAngle() : _feature->GetEndAngle();
  // A step that would go too far is refused whole, not shortened: with the other angle at 10,
  // going from 350 to 355 would total 365, so the angle stays at 350.
  if (!ZYLPrtRevolAnglesAllowed(value, other)) return;
  // Writing the parameter sends its change event, through which the handle and the wire preview
  // follow the drag. _modified is set only when the guarded call reports success.
  if (ZYLPrtRunGuarded([&] { first ? _feature->ModifyEndAngle(value) : _feature->ModifyStartAngle(value); }))
    _modified = 1;
}

void ZYLPrtRevolHandle::EndManipulate(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtRevolHandle::EndManipulate");
  ZYLPrtModifyRevolCom* command = Command();
  // Done before the _modified test, since a drag that changed nothing would otherwise leave the
  // shape updates switched off.
  if (command) command->ManageUpdate(1);
  if (!_modified) return;
  if (command) command->UpdateShape();
  // Recorded once with the final value, not at each step of the drag.
  ZYLCkeParamFrame::SaveInMacro(_angle);
}

ZYL3DRep* ZYLPrtRevolHandle::BuildSpec3DOrnamentRep() {
  if (!_preactivated || !_feature) return nullptr;
  try {
    ZYLMathLine axis;
    AxisOf(_feature, axis);
    const ZYLMathPoint origin = GetOrigin();
    // The part of the vector that runs along the axis vanishes in the cross product, so the result
    // is the direction in which the handle moves, wherever the axis origin lies.
    ZYLMathVector tangent = axis.GetDirection() ^ ZYLMathVector(ZYLMathDirection(origin - axis.GetOrigin()));
    // The length is below 1 unless the vector is perpendicular to the axis. It is 0 for a handle
    // on the axis, which must not be divided by.
    if (tangent.Norm() > 0.0) tangent = tangent / tangent.Norm();
    auto* rep = new ZYL3DCustomRep;
    // One arrow for each way the handle can be turned.
    for (double sense : {1.0, -1.0}) {
      auto arrow = ZYLMake<ZYLStFixedArrowGP>(ZYLPrtFloats(origin), ZYLPrtFloats(tangent * sense), 8, 5, 0, 1, 1);
      rep->AddGP(arrow.Get(), kOrnamentAttribute, kAttributeMask);
    }
    rep->SetBoundingElement(ZYL3DBoundingSphere(ZYLPrtFloats(origin), 0.0f, 8));
    rep->SetHighlightMode(1, 0);
    return rep;
  } catch (ZYLErrorException&) {
    ZYLPrtUITraceError("ZYLPrtRevolHandle::BuildSpec3DOrnamentRep");
    throw;
  }
}

// --- wire preview -------------------------------------------------------------

ZYLPrtRevolPreview::ZYLPrtRevolPreview()
    : ZYLPrtObjectAgent(ZYL3DManipulator::DirectionTranslation, ZYL3DManipulator::DirectionTranslation,
                        "ZYLPrtObjectAgent") {}

ZYLPrtRevolPreview::~ZYLPrtRevolPreview() { ManageModelCB(0); }

void ZYLPrtRevolPreview::SetRevol(ZYLIRevol_var iFeature) {
  // The arcs belong to the feature being let go and would otherwise stay in the agent.
  if (!iFeature) {
    ManageModelCB(0);
    _arcs.clear();
  }
  _feature = iFeature;
}

void ZYLPrtRevolPreview::Initialize() {
  ZYLPrtUITraceEntry("ZYLPrtRevolPreview::Initialize");
  ComputePosition();
  ManageModelCB(1);
  SetVisibility(1);
}

void ZYLPrtRevolPreview::Refresh() {
  ComputePosition();
  OnModify();
}

int ZYLPrtRevolPreview::ManageModelCB(int iOn) {
  if (!_feature) return 0;
  if (!iOn) {
    _subscriptions.RemoveAll(*this);
    return 1;
  }
  if (!_subscriptions.IsEmpty()) return 1;
  // Both angles are followed because each one moves a copy of the profile and changes the sweep of
  // the arcs.
  for (ZYLICkeParm_var angle : {_feature->GetEndAngleParm(), _feature->GetStartAngleParm()})
    if (ZYLIParmEvents_var events{angle.Get()})
      _subscriptions.Add(*this, angle.Get(), events->GetChangeValueEventName(), ZYLMethod(&ZYLPrtRevolPreview::Update));
  return 1;
}

void ZYLPrtRevolPreview::Update(const char*, void*, ZYLNotification*, void*, ZYLCallback) { Refresh(); }

void ZYLPrtRevolPreview::ComputePosition() {
  // Emptied first, so a feature without an axis shows no arcs from an earlier position.
  _arcs.clear();
  ZYLMathLine axis;
  if (!_feature || !AxisOf(_feature, axis)) return;
  const double resolution = _feature->GetModelResolution();
  std::vector<ZYLMathPoint> points;
  ZYLPrtPreviewPoints(ZYLPrtProfileContours(ProfileOf(_feature)), resolution, points);
  // The end angle is passed first and the start angle second, so the arcs run from the copy at
  // minus the start angle to the copy at the end angle.
  ZYLPrtRevolArcs(points, axis, _feature->GetEndAngle(), _feature->GetStartAngle(), resolution, _arcs);
}

ZYL3DRep* ZYLPrtRevolPreview::BuildSpec3DRep() {
  ZYLPrtUITraceEntry("ZYLPrtRevolPreview::BuildSpec3DRep");
  // Declared outside the try block so that, after a caught error, the part already built is
  // returned.
  ZYL3DBagRep* root = nullptr;
  try {
    root = new ZYL3DBagRep;
    root->SetHighlightMode(1, 0);
    root->SetInheritanceMode(80);
    ZYLMathLine axis;
    if (_feature && AxisOf(_feature, axis)) {
      ZYLIPrtProfile_var profile = ProfileOf(_feature);
      // Adds the profile's curves turned by the given angle as one more child of the root.
      auto copy = [&](double iDegrees) {
        root->AddChild(
            ZYLPrtProfileCopyRep(profile, ZYL4x4Matrix(ZYLMathTransformation(axis, iDegrees * ZYLDegreeToRadian)))
                .Get());
      };
      copy(_feature->GetEndAngle());
      copy(-_feature->GetStartAngle());
      // Steps through whole records only; the bound keeps an incomplete one from being read.
      for (size_t a = 0; a + ZYLPrtRevolArcSize <= _arcs.size(); a += ZYLPrtRevolArcSize) {
        const double* v = &_arcs[a];
        const ZYLMathVector radial(v[3], v[4], v[5]);
        const ZYLMathVector tangent(v[6], v[7], v[8]);
        // The radial crossed with the tangential direction gives the revolution axis direction,
        // which is the normal of the arc's plane.
        auto arc = ZYLMake<ZYL3DArcCircleRep>(ZYLPrtFloats(ZYLMathPoint(v[0], v[1], v[2])),
                                              ZYLPrtFloats(radial ^ tangent), static_cast<float>(v[9]),
                                              ZYLPrtFloats(radial), static_cast<float>(v[10]),
                                              static_cast<float>(v[11]));
        root->AddChild(arc.Get());
      }
    }
    root->SetLineType(2);
    root->SetThickness(2);
  } catch (ZYLErrorException& e) {
    ZYLPrtUITraceError("ZYLPrtRevolPreview::BuildSpec3DRep");
    e.Take()->Release();
  }
  return root;
}
