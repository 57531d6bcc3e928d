/*
 * Builds the 3D look of a camera once, in the constructor, from the camera's values at that
 * moment. The selection state picks the branch: a selected camera gets a view frame made of point
 * and line reps in model space, another gets one symbol that computes its corners again at each
 * draw. Both branches set a bounding sphere round the eye. A later change of the camera or of its
 * selection does not reach an existing rep; a new one has to be built.
 */
#include "ZYLCameraRep.h"

#include "ZYLCameraState.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"

#include <cmath>
#include <numbers>

ZYLImplementClass(ZYLCameraRep, ZYL3DBagRep, ZYLImplementation, "ZYLNull", "ObjectSceneManagement");
ZYLImplementClass(ZYLCameraSymbol, ZYLDynamicGP, ZYLImplementation, "ZYLNull", "ObjectSceneManagement");

namespace {

constexpr double kCameraRepDegreeToRadian = std::numbers::pi / 180.0;
// At or beyond this view angle (degrees) the tangent is infinite or changes
// sign: the frame collapses.
constexpr double kCameraRepRightAngle = 90.0;
constexpr double kCameraRepHalf = 0.5;
constexpr float kCameraRepSphereFactor = 2.0f;

ZYLMathPointf CameraRepFloat(const ZYLMathPoint& iPoint) { return ZYLMathPointf(iPoint); }

// The unit vector along iVector, or the zero vector when it has none.
template <class V>
V CameraRepUnitOrZero(const V& iVector) {
  // The threshold applies to the squared length. The negated comparison also rejects NaN, and the
  // finite test rejects a square that overflowed, so the division below gets a usable divisor.
  const auto square = iVector.SquareNorm();
  if (!(square > decltype(square)(ZYLEpsg)) || !std::isfinite(square)) return V();
  return iVector / std::sqrt(square);
}

}  // namespace

ZYLCameraRep::ZYLCameraRep(const ZYLI3DCamera_var& iCamera, float iAspectRatio)
    : _aspect(iAspectRatio) {
  // Without a camera the bag stays empty and the child getters answer null.
  if (!iCamera) return;
  ZYLICameraStateSelect_var state(iCamera.Get());
  // A camera that does not answer the state interface is drawn as not selected.
  if (state && state->GetState() != 0) {
    _selected = 1;
    BuildSelected(iCamera.Get());
  } else {
    BuildSymbol(iCamera.Get());
  }
}

ZYLCameraRep::~ZYLCameraRep() = default;

// Null for an index out of range, and also when the symbol was built instead of the frame; the
// line getters below behave the same way.
ZYL3DPointRep* ZYLCameraRep::GetCornerPoint(int iIndex) const {
  return iIndex >= 0 && iIndex < 4 ? _cornerPoints[static_cast<size_t>(iIndex)] : nullptr;
}
ZYL3DLineRep* ZYLCameraRep::GetFrameLine(int iIndex) const {
  return iIndex >= 0 && iIndex < 4 ? _frameLines[static_cast<size_t>(iIndex)] : nullptr;
}
ZYL3DLineRep* ZYLCameraRep::GetMarkLine(int iIndex) const {
  return iIndex >= 0 && iIndex < 9 ? _markLines[static_cast<size_t>(iIndex)] : nullptr;
}
ZYL3DLineRep* ZYLCameraRep::GetPyramidLine(int iIndex) const {
  return iIndex >= 0 && iIndex < 4 ? _pyramidLines[static_cast<size_t>(iIndex)] : nullptr;
}

void ZYLCameraRep::BuildSelected(ZYLI3DCamera* iCamera) {
  // The geometry first: the platform's point and line reps take their
  // points when they are made.
  _eye = iCamera->GetOrigin();
  _target = iCamera->GetTarget();
  const double distance = (_target - _eye).Norm();
  const double angle = iCamera->GetViewAngle();
  const bool open = std::isfinite(angle) && std::abs(angle) < kCameraRepRightAngle;
  // With a distance of 100 and an angle of 45 degrees h is 100; an aspect of 1.5 then makes w 150.
  double h = open ? distance * std::tan(angle * kCameraRepDegreeToRadian) : 0.0;
  const ZYLMathVector z = iCamera->GetZenith();
  const ZYLMathVector r = CameraRepUnitOrZero(ZYLMathVector(iCamera->GetDirection()) ^ z);
  // Must come before w is derived, so that height and width collapse together and all corners fall
  // on the centre.
  if (r.SquareNorm() == 0.0) h = 0.0;
  const double w = h * static_cast<double>(_aspect);
  const int type = iCamera->GetType();
  _centre = type == 0 ? _target : _eye + (_target - _eye) * kCameraRepHalf;
  // The corners go round the frame, each next to the following one. The frame lines and the marks
  // rely on this order when they step with (k + 1) % 4.
  _outer = {_centre - z * h + r * w, _centre + z * h + r * w, _centre + z * h - r * w, _centre - z * h - r * w};
  for (size_t k = 0; k < 4; ++k) _inner[k] = _centre + (_outer[k] - _centre) * kInnerScale;
  std::array<ZYLMathPoint, 4> a{}, b{};
  // a[k] lies on the inner side towards the next corner and b[k] on the side towards the previous
  // one, since (k + 3) % 4 steps back by one. For h = 100 the inner upright sides are 160 long and
  // marks along them 32.
  for (size_t k = 0; k < 4; ++k) {
    a[k] = _inner[k] + (_inner[(k + 1) % 4] - _inner[k]) * kMarkLength;
    b[k] = _inner[k] + (_inner[(k + 3) % 4] - _inner[k]) * kMarkLength;
  }

  auto eyePoint = ZYLMake<ZYL3DPointRep>(CameraRepFloat(_eye), kEyeSymbol);
  // The member is a plain pointer without a reference of its own. The local handler keeps the rep
  // alive until AddChild has given it to the bag; the other children follow the same pattern.
  _eyePoint = eyePoint.Get();
  AddChild(_eyePoint);
  for (size_t k = 0; k < 4; ++k) {
    auto corner = ZYLMake<ZYL3DPointRep>(CameraRepFloat(_outer[k]), kCornerSymbol);
    _cornerPoints[k] = corner.Get();
    AddChild(corner.Get());
  }
  auto frameBag = ZYLMake<ZYL3DBagRep>();
  _frameBag = frameBag.Get();
  AddChild(_frameBag);
  ZYLHandler<ZYL3DBagRep> pyramidBag;
  if (type == 0) {
    pyramidBag = ZYLMake<ZYL3DBagRep>();
    _pyramidBag = pyramidBag.Get();
    AddChild(_pyramidBag);
  }
  for (size_t k = 0; k < 4; ++k) {
    auto line = ZYLMake<ZYL3DLineRep>(
        std::vector<ZYLMathPointf>{CameraRepFloat(_outer[k]), CameraRepFloat(_outer[(k + 1) % 4])});
    _frameLines[k] = line.Get();
    _frameBag->AddChild(line.Get());
    // The bag exists only for camera type 0, so for other types the pyramid lines stay null.
    if (_pyramidBag) {
      auto edge = ZYLMake<ZYL3DLineRep>(std::vector<ZYLMathPointf>{CameraRepFloat(_eye), CameraRepFloat(_outer[k])});
      _pyramidLines[k] = edge.Get();
      _pyramidBag->AddChild(edge.Get());
    }
  }
  for (size_t i = 0; i < _markLines.size(); ++i) {
    // Marks 0 to 7 go in pairs to corners 0 to 3: the even one runs to a[k], the odd one to b[k].
    // For i = 8 this gives k = 4, past the last corner, which is why that mark is handled apart
    // and k is not used for it.
    const size_t k = i / 2;
    std::vector<ZYLMathPointf> points;
    if (i == 8) {
      points = {CameraRepFloat(a[3]), CameraRepFloat(b[3])};
    } else {
      points = {CameraRepFloat(_inner[k]), CameraRepFloat(i % 2 == 0 ? a[k] : b[k])};
    }
    auto mark = ZYLMake<ZYL3DLineRep>(points);
    _markLines[i] = mark.Get();
    _frameBag->AddChild(mark.Get());
  }
  // The radius follows the eye-to-target distance alone, not the view angle: a distance of 100
  // gives 200.
  SetBoundingElement(ZYL3DBoundingSphere(CameraRepFloat(_eye), kCameraRepSphereFactor * static_cast<float>(distance), 0));
}

void ZYLCameraRep::BuildSymbol(ZYLI3DCamera* iCamera) {
  _eye = iCamera->GetOrigin();
  _target = iCamera->GetTarget();
  const ZYLMathDirection d = iCamera->GetDirection();
  const ZYLMathDirection z = iCamera->GetZenith();
  auto symbol = ZYLMake<ZYLCameraSymbol>(kSymbolSize, CameraRepFloat(_eye), ZYLMathDirectionf(ZYLMathVectorf(d)),
                                         ZYLMathDirectionf(ZYLMathVectorf(z)));
  auto custom = ZYLMake<ZYL3DCustomRep>();
  custom->AddGP(symbol.Get(), kSymbolAttribute1, kSymbolAttribute2);
  // The sphere is set on the custom rep and on this bag alike. It comes from the camera's
  // distances, not from the drawn size of the symbol, which changes with the zoom.
  const ZYL3DBoundingSphere sphere(CameraRepFloat(_eye),
                                   kCameraRepSphereFactor * static_cast<float>((_target - _eye).Norm()), 0);
  custom->SetBoundingElement(sphere);
  AddChild(custom.Get());
  SetBoundingElement(sphere);
}

ZYLCameraSymbol::ZYLCameraSymbol(float iSize, const ZYLMathPointf& iPosition, const ZYLMathDirectionf& iDirection,
                                 const ZYLMathDirectionf& iZenith)
    : _position(iPosition), _direction(iDirection), _zenith(iZenith), _size(iSize) {}

void ZYLCameraSymbol::DrawGP(ZYLRender& iRender, ZYLDrawState& iState) {
  iState.Prepare();
  // Taken at the eye on each draw; multiplying by it turns screen millimetres into model units, so
  // the symbol keeps its size when the view is zoomed.
  const float m = iRender.GetMMFromModelRatio(_position);
  const float s = m * _size * kDepthFactor;
  // With size 20 and a ratio of 1, s is 12 and rho about 6.93. The angle has cosine 0.8 and sine
  // 0.6, so a is about 5.54 and b about 4.16, half the sides of a 4 by 3 base.
  const float rho = s * kHalfDiagonalFactor;
  const float theta = std::atan2(kBaseHeight, kBaseWidth);
  const float a = rho * std::cos(theta);
  const float b = rho * std::sin(theta);
  const ZYLMathVectorf zenith(_zenith);
  // Equal to direction ^ zenith, the same right vector as in BuildSelected. When the two are
  // parallel it is zero and the base shrinks to a segment along the zenith.
  const ZYLMathVectorf r = CameraRepUnitOrZero(zenith ^ (-ZYLMathVectorf(_direction)));
  const ZYLMathPointf c = _position + ZYLMathVectorf(_direction) * s;
  // Listed in order round the base, so that the polyline through them does not cross itself.
  const ZYLMathPointf k[4] = {c + r * a + zenith * b, c - r * a + zenith * b, c - r * a - zenith * b,
                              c + r * a - zenith * b};
  for (const ZYLMathPointf& corner : k) {
    const float edge[6] = {_position.GetX(), _position.GetY(), _position.GetZ(),
                           corner.GetX(),    corner.GetY(),    corner.GetZ()};
    iRender.DrawPolyline(edge, 2, 0, 0);
  }
  // Packed as x, y, z triples, the layout also used for the edges above: corner 2 fills elements 6
  // to 8.
  float base[12];
  for (int i = 0; i < 4; ++i) {
    base[3 * i] = k[i].GetX();
    base[3 * i + 1] = k[i].GetY();
    base[3 * i + 2] = k[i].GetZ();
  }
  iRender.DrawPolyline(base, 4, kBaseMode, 0);
}
