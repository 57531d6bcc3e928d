// How cameras are shown and handled in the viewer: the two looks of the
// representation, the symbol's drawing, the visualisation extensions, the
// selection state, the compass snap, the select-move and the commands that
// apply to a camera.
#include "CameraFixture.h"
#include "ZYLCameraRep.h"
#include "ZYLCameraState.h"
#include "ZYLFrmInteraction.h"
#include "ZYLISelectMove3D.h"
#include "ZYLIVisu.h"
#include "ZYLPathElement.h"

#include <cmath>
#include <numbers>

using namespace camera_test;

namespace {

// A camera looking from the origin down -z at a target 100 away.
ZYLIFeatCamera_var CameraViewTestAimed(ZYLIFeatCamera_var iCamera, double iAngle = 15.0, int iType = 0) {
  // The focus becomes 100 only if the eye is still at the origin, as it is for a new camera.
  iCamera->SetTarget(ZYLMathPoint(0.0, 0.0, -100.0));
  iCamera->SetViewAngle(iAngle);
  iCamera->SetType(iType);
  return iCamera;
}

// The points drawn are in single precision, so the tolerance is far wider than the 1e-9 used for
// the double ones.
void CameraViewTestExpectPointf(const ZYLMathPointf& iPoint, const ZYLMathPoint& iExpected, double iTolerance = 1e-3) {
  EXPECT_NEAR(iPoint.GetX(), iExpected.GetX(), iTolerance);
  EXPECT_NEAR(iPoint.GetY(), iExpected.GetY(), iTolerance);
  EXPECT_NEAR(iPoint.GetZ(), iExpected.GetZ(), iTolerance);
}

}  // namespace

TEST_F(CameraTest, TheSymbolLookDrawsAPyramidOfConstantScreenSize) {
  ZYLIFeatCamera_var camera = CameraViewTestAimed(NewCamera());
  auto rep = ZYLMake<ZYLCameraRep>(ZYLI3DCamera_var(camera.Get()), 1.0f);
  EXPECT_EQ(rep->IsSelected(), 0);
  EXPECT_FLOAT_EQ(rep->GetBoundingElement()._radius, 200.0f);
  ASSERT_EQ(rep->GetChildCount(), 1);
  auto* custom = dynamic_cast<ZYL3DCustomRep*>(rep->GetChild(0));
  ASSERT_NE(custom, nullptr);
  ASSERT_EQ(custom->GetGPs().size(), 1u);
  EXPECT_EQ(custom->GetGPs()[0]._attribute1, 0xFD014010u);
  EXPECT_EQ(custom->GetGPs()[0]._attribute2, 0x000000FFu);
  auto* symbol = dynamic_cast<ZYLCameraSymbol*>(custom->GetGPs()[0]._gp.Get());
  ASSERT_NE(symbol, nullptr);
  EXPECT_FLOAT_EQ(symbol->GetSize(), 20.0f);
  // Two zoom levels: the pyramid's depth follows the render's ratio.
  for (float ratio : {1.0f, 2.5f}) {
    // A new render for each ratio keeps the polylines of the previous drawing out of the count.
    ZYLRender render;
    render.SetMMFromModelRatio(ratio);
    symbol->Draw(render);
    const auto& lines = render.GetPolylines();
    // Four two-point lines run from the eye to the corners, and the fifth joins the four corners
    // into the base.
    ASSERT_EQ(lines.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(lines[i]._points.size(), 2u);
      EXPECT_EQ(lines[i]._mode, 0);
      CameraViewTestExpectPointf(lines[i]._points[0], ZYLMathPoint(0, 0, 0));
    }
    EXPECT_EQ(lines[4]._points.size(), 4u);
    EXPECT_EQ(lines[4]._mode, 2);
    // Depth grows with the model size of a screen millimetre, which keeps the size on screen
    // constant: 12 at ratio 1 and 30 at ratio 2.5.
    const float depth = ratio * 20.0f * 0.6f;
    const float rho = depth * 0.5773672f;
    // K1 = c + a r + b z with r = z x (-d) = (1, 0, 0) here.
    CameraViewTestExpectPointf(lines[4]._points[0], ZYLMathPoint(rho * 0.8, rho * 0.6, -depth));
  }
}

TEST_F(CameraTest, TheFrameLookFollowsTypeAngleAndAspect) {
  // The view angle is a half angle, so h is half the frame's height: 100 * tan(15°), about 26.79.
  // At aspect 4/3 the half width is about 35.73.
  const double h = 100.0 * std::tan(15.0 * std::numbers::pi / 180.0);
  const struct {
    int _type;
    double _angle;
    float _aspect;
    double _centreZ, _h, _w;
    // Type 2 has no pyramid, and its frame stands halfway to the target, at -50, with the same h.
    // Angles of 0, 90 and 135 give a frame of no size.
    bool _pyramid;
  } cases[] = {
      {0, 15.0, 800.0f / 600.0f, -100.0, h, h * 800.0 / 600.0, true},
      {2, 15.0, 1.0f, -50.0, h, h, false},
      {0, 0.0, 1.0f, -100.0, 0.0, 0.0, true},
      {0, 90.0, 1.0f, -100.0, 0.0, 0.0, true},
      {0, 135.0, 1.0f, -100.0, 0.0, 0.0, true},
  };
  ZYLIFeatCamera_var camera = NewCamera();
  // The state must be set before a rep is made, since the rep picks its look from it; with state 0
  // it would draw the symbol.
  ZYLICameraStateSelect_var(camera.Get())->SetState(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c._type) + " " + std::to_string(c._angle));
    CameraViewTestAimed(camera, c._angle, c._type);
    auto rep = ZYLMake<ZYLCameraRep>(ZYLI3DCamera_var(camera.Get()), c._aspect);
    ASSERT_EQ(rep->IsSelected(), 1);
    ExpectPoint(rep->GetCentre(), 0.0, 0.0, c._centreZ);
    // P0 = C - h z + w r, with z = (0, 1, 0) and r = d x z = (1, 0, 0).
    ExpectPoint(rep->GetOuterCorners()[0], c._w, -c._h, c._centreZ, 1e-4);
    ExpectPoint(rep->GetOuterCorners()[2], -c._w, c._h, c._centreZ, 1e-4);
    EXPECT_EQ(rep->GetPyramidBag() != nullptr, c._pyramid);
    ASSERT_NE(rep->GetFrameBag(), nullptr);
    EXPECT_EQ(rep->GetFrameBag()->GetChildCount(), 13);
    EXPECT_EQ(rep->GetEyePoint()->GetSymbol(), 5);
    EXPECT_EQ(rep->GetCornerPoint(3)->GetSymbol(), 23);
    // In floating point the tangent of 90° is huge but finite, so this check alone would not catch
    // it; the corner checks above, which expect zero size, do.
    for (const ZYLMathPoint& p : rep->GetOuterCorners()) EXPECT_TRUE(std::isfinite(p.GetX()) && std::isfinite(p.GetY()));
    // The ninth mark closes the mark of Q3: from A3 (towards Q0) to B3
    // (towards Q2).
    const auto& q = rep->GetInnerCorners();
    const auto& mark = rep->GetMarkLine(8)->GetPoints();
    ASSERT_EQ(mark.size(), 2u);
    CameraViewTestExpectPointf(mark[0], q[3] + (q[0] - q[3]) * 0.2);
    CameraViewTestExpectPointf(mark[1], q[3] + (q[2] - q[3]) * 0.2);
    EXPECT_FLOAT_EQ(rep->GetBoundingElement()._radius, 200.0f);
    // The pyramid's lines exist only when its bag does, so type 2 must not reach this call.
    if (c._pyramid) CameraViewTestExpectPointf(rep->GetPyramidLine(1)->GetPoints()[1], rep->GetOuterCorners()[1]);
  }
}

TEST_F(CameraTest, AStoredZenithAlongTheSightCollapsesTheFrame) {
  ZYLIFeatCamera_var camera = NewCamera();
  ZYLICameraStateSelect_var(camera.Get())->SetState(1);
  // Zenith (0, 0, 1) and sight (0, 0, 1): a placement only SetPosition stores.
  const double placement[12] = {1, 0, 0, 0, 0, 0, 0, 1, -1, 0, 0, 0};
  ZYLIMovable_var(camera.Get())->SetPosition(ZYLMathTransformation(placement), ZYLIMovable_var());
  auto rep = ZYLMake<ZYLCameraRep>(ZYLI3DCamera_var(camera.Get()), 1.0f);
  for (const ZYLMathPoint& p : rep->GetOuterCorners()) {
    EXPECT_TRUE(std::isfinite(p.GetX()) && std::isfinite(p.GetY()) && std::isfinite(p.GetZ()));
    // Parallel vectors have a zero cross product, so there is no sideways direction to normalise.
    // Each corner must fall on the centre instead of turning into NaN.
    ExpectPoint(p, rep->GetCentre().GetX(), rep->GetCentre().GetY(), rep->GetCentre().GetZ());
  }
}

TEST_F(CameraTest, TheVisualisationUsesTheViewersAspectAndTheVisuMode) {
  ZYLIFeatCamera_var camera = CameraViewTestAimed(NewCamera());
  ZYLICameraStateSelect_var(camera.Get())->SetState(1);
  // The viewer is sized before the rep is asked for, because the frame's width is worked out from
  // the aspect at that point.
  ZYLFrmLayout::GetCurrentLayout()->GetCurrentWindow()->GetViewer()->SetGraphicSize(800, 600);
  ZYLI3DGeoVisu_var visu(camera.Get());
  ASSERT_TRUE(visu);
  auto* rep = dynamic_cast<ZYLCameraRep*>(visu->GetRep());
  ASSERT_NE(rep, nullptr);
  const double h = 100.0 * std::tan(15.0 * std::numbers::pi / 180.0);
  EXPECT_NEAR(rep->GetOuterCorners()[0].GetX(), h * 800.0 / 600.0, 1e-4);
  // A new camera has VisuMode 1, and the rep's show mode follows it.
  EXPECT_EQ(rep->GetShowMode(), 1);
  // The container gathers its cameras' reps in one bag.
  NewCamera();
  ZYLI3DGeoVisu_var containerVisu(Cameras()->GetCameraContainer());
  ASSERT_TRUE(containerVisu);
  auto* bag = dynamic_cast<ZYL3DBagRep*>(containerVisu->GetRep());
  ASSERT_NE(bag, nullptr);
  EXPECT_EQ(bag->GetChildCount(), 2);
  // The bag holds the very rep the camera gave out above, not a second one built for the
  // container.
  EXPECT_EQ(bag->GetChild(0), rep);
}

TEST_F(CameraTest, TheSelectionStateTable) {
  ZYLIFeatCamera_var camera = NewCamera();
  ZYLICameraStateSelect_var state(camera.Get());
  ASSERT_TRUE(state);
  RecordModel(camera.Get());
  _log.clear();
  // Set value -> state after, notifications sent.
  const struct {
    // The steps run in order on one camera, each starting from the state the last one left.
    // Repeating a state sends nothing. State 3 ignores 1 and 0, and in this table it is left
    // through 2, after which 0 is accepted again.
    int _set, _state;
    size_t _sent;
  } steps[] = {{1, 1, 1}, {1, 1, 0}, {3, 3, 1}, {1, 3, 0}, {0, 3, 0}, {2, 2, 1}, {0, 0, 1}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s._set);
    _log.clear();
    state->SetState(s._set);
    EXPECT_EQ(state->GetState(), s._state);
    EXPECT_EQ(_log.size(), s._sent);
  }
  // The state belongs to each camera: a new one starts at 0 whatever the first went through.
  EXPECT_EQ(ZYLICameraStateSelect_var(NewCamera().Get())->GetState(), 0);
}

TEST_F(CameraTest, TheCompassSnapsToTheEyeUpToTwoThirds) {
  ZYLIFeatCamera_var camera = NewCamera();
  camera->SetTarget(ZYLMathPoint(0.0, 0.0, -300.0));
  ZYLIFeatCamera_var other = NewCamera();
  ZYLI3DCompassSnap_var snap(camera.Get());
  ASSERT_TRUE(snap);
  auto path = ZYLMake<ZYLPathElement>(camera->GetImpl(0));
  auto otherPath = ZYLMake<ZYLPathElement>(other->GetImpl(0));
  // With a focus of 300 the limit is 200 along the sight. This point lies exactly there, but its 3
  // sideways puts it about 200.02 from the eye, so only the depth along the sight may count.
  ZYLMathAxis axis(ZYLMathPoint(3.0, 0.0, -200.0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0),
                   ZYLMathVector(0, 0, 1));
  EXPECT_EQ(snap->Snap(path.Get(), nullptr, axis, nullptr), 0);
  ExpectPoint(axis.GetOrigin(), 0, 0, 0);
  // The first direction is the zenith reversed. The third points back against the sight at the
  // eye, and along the sight at the target.
  ExpectVector(axis.GetFirstDirection(), 0, -1, 0);
  ExpectVector(axis.GetThirdDirection(), 0, 0, 1);
  // One unit past the limit, the axis goes to the target instead of the eye.
  axis.SetOrigin(ZYLMathPoint(0.0, 0.0, -201.0));
  EXPECT_EQ(snap->Snap(path.Get(), nullptr, axis, nullptr), 0);
  ExpectPoint(axis.GetOrigin(), 0, 0, -300);
  ExpectVector(axis.GetThirdDirection(), 0, 0, -1);
  // Another camera, no object: not placed, the axis stays.
  EXPECT_EQ(snap->Snap(otherPath.Get(), nullptr, axis, nullptr), 1);
  EXPECT_EQ(snap->Snap(nullptr, nullptr, axis, nullptr), 1);
  ExpectPoint(axis.GetOrigin(), 0, 0, -300);
}

TEST_F(CameraTest, OnlyTheFourEditingCommandsApply) {
  ZYLICmdAvailabilityMng_var availability(NewCamera().Get());
  ASSERT_TRUE(availability);
  const struct {
    const char* _command;
    int _available;
  } cases[] = {{"Cut", 1}, {"Copy", 1}, {"Paste", 1}, {"Delete", 1}, {"copy", 0}, {"Properties", 0}, {nullptr, 0}};
  // Names are matched with their case, so "copy" is refused where "Copy" applies, and a null name
  // is answered with 0.
  for (const auto& c : cases) EXPECT_EQ(availability->IsAvailable(nullptr, c._command), c._available);
}

TEST_F(CameraTest, SelectMoveStartsEveryStepFromTheRecordedPlacement) {
  ZYLIFeatCamera_var camera = NewCamera();
  camera->SetTarget(ZYLMathPoint(0.0, 0.0, -50.0));
  ZYLISelectMove3D_var move(camera.Get());
  ASSERT_TRUE(move);
  const std::vector<double> start = Matrix(camera.Get());
  _log.clear();
  const ZYLMathTransformation identity;
  // A step of identity records the placement without changing it, yet CAMERA_MOVED is still sent,
  // as for any SetPosition.
  EXPECT_EQ(move->BeginMove(&identity), S_OK);
  EXPECT_EQ(Matrix(camera.Get()), start);
  EXPECT_EQ(_log, (std::vector<std::string>{"CAMERA_MOVED"}));
  const ZYLMathTransformation step(ZYLMathVector(10.0, 0.0, 0.0));
  move->Move(&step);
  const std::vector<double> once = Matrix(camera.Get());
  // Each step is applied to the placement recorded by BeginMove, not to the current one, so the
  // second leaves the eye at x = 10 and not at 20.
  move->Move(&step);
  EXPECT_EQ(Matrix(camera.Get()), once) << "steps do not accumulate";
  ExpectPoint(camera->GetOrigin(), 10.0, 0.0, 0.0);
  EXPECT_EQ(move->EndMove(&step), S_OK);
  EXPECT_EQ(move->Init(nullptr), S_OK);
  EXPECT_EQ(move->End(), S_OK);
  // EndMove with the same step, then Init and End, must leave the placement as the last Move set
  // it.
  EXPECT_EQ(Matrix(camera.Get()), once);
  // Without BeginMove the step applies to the identity.
  ZYLIFeatCamera_var fresh = NewCamera();
  // The camera is turned first so that its matrix is not the identity. The move then replaces that
  // rotation, leaving the identity shifted by 10.
  fresh->SetTarget(ZYLMathPoint(5.0, 5.0, 5.0));
  ZYLISelectMove3D_var(fresh.Get())->Move(&step);
  EXPECT_EQ(Matrix(fresh.Get()), (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1, 10, 0, 0}));
}
