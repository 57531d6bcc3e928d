/*
 * Answers questions about a wire by going through its edges in contour order: lists, box, centre,
 * end points and the side on which a body lies. For that side, a Frame gathers the oriented edges,
 * the profile's normal and the factory; SideAlong then intersects lines with the body, and
 * Conclude turns the outcome into point, direction and sense. The extension forwards each call to
 * the contour object behind it, and for the closing direction tries one line from the middle
 * before walking along the contour.
 */
#include "ZYLPrtContour.h"

#include <cmath>
#include <memory>
#include <vector>

#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIntersectionCrvBodyOperator.h"
#include "ZYLLine.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtTrace.h"
#include "ZYLSpecObject.h"

ZYLImplementClass(ZYLPrtContour, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "SolidShapingFeature");
// The extension is attached to the contour class by its name, which is why Contour() can cast
// GetImpl back to ZYLPrtContour.
ZYLImplementClass(ZYLPrtContourExt, ZYLBaseUnknown, ZYLDataExtension, "ZYLPrtContour", "SolidShapingFeature");
ZYLBindInterface(ZYLIPrtContour, ZYLPrtContourExt);

namespace {

constexpr double ContourPi = 3.14159265358979323846;
// Two normals closer than this angle (plus the resolution) in degrees are
// a smooth pair of the walk.
constexpr double ContourSmoothDegrees = 2.0;

// The edge's curve parameters at its start and end in the contour's direction.
void EdgeEnds(ZYLEdge* iEdge, int iOrientation, ZYLCrvParam& oStart, ZYLCrvParam& oEnd) {
  ZYLCrvParam first, second;
  iEdge->GetVerticesParamsOnEdgeCurve(&first, &second);
  // An edge used backwards swaps its ends: parameters 0 and 5 with orientation -1 give start 5 and
  // end 0.
  oStart = iOrientation == 1 ? first : second;
  oEnd = iOrientation == 1 ? second : first;
}

// The unit tangent along the contour at a parameter of the edge.
ZYLMathVector TangentAlong(ZYLEdge* iEdge, int iOrientation, const ZYLCrvParam& iParam) {
  ZYLMathVector tangent;
  iEdge->EvalTangent(iParam, tangent, 1);
  // An edge used backwards has its tangent negated, so that tangents follow the contour from edge
  // to edge.
  return tangent * static_cast<double>(iOrientation);
}

// The unit vector along iVector; the null vector for a null one.
ZYLMathVector UnitOrNull(const ZYLMathVector& iVector) {
  const double norm = iVector.Norm();
  return norm == 0.0 ? iVector : iVector * (1.0 / norm);
}

ZYLMathPoint PointOf(ZYLEdge* iEdge, const ZYLCrvParam& iParam) {
  short sense = 1;
  ZYLEdgeCurve* curve = iEdge->GetCurve(&sense);
  return curve ? curve->Eval(iParam) : ZYLMathPoint();
}

// The part's geometric factory of the profile's feature (null outside a part).
ZYLGeoFactory* FactoryOf(const ZYLIPrtProfile_var& iProfile) {
  ZYLISpecObject_var feature(iProfile.Get());
  ZYLSpecObject* object = feature ? feature->GetSpecObject() : nullptr;
  ZYLFeatContainer* container = object ? object->GetFeatContainer() : nullptr;
  ZYLIPrtContainer_var part = container ? ZYLIPrtContainer_var(static_cast<ZYLBaseUnknown*>(container))
                                        : ZYLIPrtContainer_var();
  return part ? part->GetGeometricContainer() : nullptr;
}

}  // namespace

struct ZYLPrtContour::Sample {
  ZYLMathPoint point;
  ZYLMathVector normal;  // in-plane, to the left of the contour seen from N
};

// Owns the references that GetListEdge adds and releases them on every exit, exceptions included.
// Copying is forbidden because two frames would release the same edges.
struct ZYLPrtContour::Frame {
  ZYLListPtrZYLEdge edges;
  ZYLList<int> orientations;
  // Stays in force when the profile is missing or gives no plane.
  ZYLMathVector normal{1.0, 0.0, 0.0};
  ZYLGeoFactory* factory = nullptr;
  ~Frame() {
    for (int i = 1; i <= edges.Size(); ++i) edges[i]->Release();
  }
  Frame() = default;
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;
  // The sample at a parameter of edge i (1-based).
  Sample At(int i, const ZYLCrvParam& iParam) const {
    const ZYLMathVector tangent = TangentAlong(edges[i], orientations[i], iParam);
    // The cross product gives the left side: normal (0,0,1) and tangent (1,0,0) give (0,1,0).
    return {PointOf(edges[i], iParam), UnitOrNull(normal ^ tangent)};
  }
};

ZYLPrtContour::ZYLPrtContour() { ZYLPrtTrace().TraPutLN("ZYLPrtContour::ZYLPrtContour"); }

ZYLPrtContour::ZYLPrtContour(const ZYLIPrtProfile_var& iProfile, ZYLWire* iWire) : _profile(iProfile), _wire(iWire) {
  ZYLPrtTrace().TraPutLN("ZYLPrtContour::ZYLPrtContour");
  // The contour holds its own reference to the wire until its destructor; a null wire is accepted,
  // and the methods then find no edges.
  if (_wire) _wire->AddRef();
}

ZYLPrtContour::~ZYLPrtContour() {
  ZYLPrtTrace().TraPutLN("ZYLPrtContour::~ZYLPrtContour");
  if (_wire) _wire->Release();
}

// Appends without clearing the lists, and adds a reference to each edge that the caller must
// release. Cells that are not edges are skipped in both lists, so an edge and its orientation keep
// the same index.
void ZYLPrtContour::GetListEdge(ZYLListPtrZYLEdge& oEdges, ZYLList<int>& oOrientations) {
  ZYLPrtTrace().TraPutLN("ZYLPrtContour::GetListEdge");
  if (!_wire) return;
  for (int i = 1; i <= _wire->GetNbCellUses(); ++i) {
    short orientation = 1;
    auto* edge = dynamic_cast<ZYLEdge*>(_wire->GetCell(i, &orientation));
    if (!edge) continue;
    edge->AddRef();
    oEdges.Append(edge);
    oOrientations.Append(orientation);
  }
}

void ZYLPrtContour::GetListCurve(ZYLListPtrZYLCurve& oCurves, ZYLList<int>& oSenses) {
  ZYLPrtTrace().TraPutLN("ZYLPrtContour::GetListCurve");
  Frame frame;
  GetListEdge(frame.edges, frame.orientations);
  for (int i = 1; i <= frame.edges.Size(); ++i) {
    short sense = 1;
    ZYLEdgeCurve* curve = frame.edges[i]->GetCurve(&sense);
    if (!curve) continue;
    // The caller must release each curve; the edges are let go by the local frame.
    curve->AddRef();
    oCurves.Append(curve);
    // Combines the curve's sense on its edge with the edge's orientation in the wire: -1 and -1
    // give +1, a curve running with the contour.
    oSenses.Append(sense * frame.orientations[i]);
  }
}

int ZYLPrtContour::IsClosed() {
  ZYLPrtTrace().TraPutLN("ZYLPrtContour::IsClosed");
  return _wire && _wire->IsClosed() ? 1 : 0;
}

void ZYLPrtContour::GetBoundingBox(ZYLMathBox& oBox) {
  ZYLPrtTrace().TraPutLN("ZYLPrtContour::GetBoundingBox");
  if (!_wire) return;
  _wire->GetBoundingBox(oBox);
  if (!oBox.IsEmpty()) return;
  // A wire that keeps no box of its own: the union of its edges' boxes.
  Frame frame;
  GetListEdge(frame.edges, frame.orientations);
  for (int i = 1; i <= frame.edges.Size(); ++i) {
    ZYLMathBox edgeBox;
    frame.edges[i]->GetBoundingBox(edgeBox);
    oBox.SetToUnion(edgeBox);
  }
}

// The centre is the middle of the bounding box, not a centre of gravity: corners (0,0,0) and
// (4,2,0) give (2,1,0).
void ZYLPrtContour::GetCenter(ZYLMathPoint& oCenter) {
  ZYLPrtTrace().TraPutLN("ZYLPrtContour::GetCenter");
  ZYLMathBox box;
  GetBoundingBox(box);
  const ZYLMathPoint low = box.GetLow(), high = box.GetHigh();
  oCenter = ZYLMathPoint((low.GetX() + high.GetX()) * 0.5, (low.GetY() + high.GetY()) * 0.5,
                         (low.GetZ() + high.GetZ()) * 0.5);
}

void ZYLPrtContour::GetExtremities(ZYLMathPoint& oStart, ZYLMathPoint& oEnd) {
  ZYLPrtTrace().TraPutLN("ZYLPrtContour::GetExtremities");
  Frame frame;
  GetListEdge(frame.edges, frame.orientations);
  const int n = frame.edges.Size();
  // Without edges both outputs keep the caller's values. With a single edge, the first and last
  // edge below are the same one.
  if (n == 0) return;
  ZYLCrvParam start, end, unused;
  EdgeEnds(frame.edges[1], frame.orientations[1], start, unused);
  EdgeEnds(frame.edges[n], frame.orientations[n], unused, end);
  oStart = PointOf(frame.edges[1], start);
  oEnd = PointOf(frame.edges[n], end);
}

// Fails only when there is no edge. A missing plane leaves the default normal, and a missing
// factory makes SideAlong answer 0.
bool ZYLPrtContour::MakeFrame(Frame& oFrame) {
  GetListEdge(oFrame.edges, oFrame.orientations);
  ZYLMathPlane plane;
  if (_profile && SUCCEEDED(_profile->GetPlane(plane))) oFrame.normal = plane.GetNormal();
  oFrame.factory = FactoryOf(_profile);
  return oFrame.edges.Size() > 0;
}

// Intersects an endless line through the point with the body and looks at the signs of the
// parameters found: 1 when the body is only ahead, -1 when only behind, 0 when on both sides or
// not met. Hits at 3 and 8 give 1; hits at -2 and 5 give 0.
int ZYLPrtContour::SideAlong(Frame& iFrame, ZYLBody* iBody, const ZYLMathPoint& iPoint,
                             const ZYLMathVector& iDirection) {
  if (!iFrame.factory || !iBody || iDirection.Norm() == 0.0) return 0;
  const double infinite = iFrame.factory->GetInfinite();
  ZYLLine* line = iFrame.factory->CreateLine(iPoint, iDirection, ZYLCrvLimits(-infinite, infinite));
  // The line and the operator go on every exit.
  struct Cleanup {
    ZYLGeoFactory* factory;
    ZYLLine* line;
    ~Cleanup() { factory->Remove(static_cast<ZYLBaseUnknown*>(line)); }
  } cleanup{iFrame.factory, line};
  // Declared after cleanup and therefore destroyed before it, so the operator is gone when its
  // line is removed from the factory.
  std::unique_ptr<ZYLIntersectionCrvBodyOperator> intersection(
      ZYLDynCreateIntersectionCrvBody(iFrame.factory, line, iBody, nullptr));
  intersection->Run();
  bool ahead = false, behind = false;
  intersection->BeginningPoint();
  while (intersection->NextPoint()) (intersection->GetParam() >= 0.0 ? ahead : behind) = true;
  return ahead == behind ? 0 : (ahead ? 1 : -1);
}

// Fills the result from the middle of the middle edge. When no side was found it still proposes
// the left normal with side 1, and only the return value 0 tells that the body did not decide it.
int ZYLPrtContour::Conclude(Frame& iFrame, int iSide, const ZYLMathVector& iAlong, ZYLMathPoint& oPoint,
                            ZYLMathDirection& oDirection, int& oSide) {
  const int n = iFrame.edges.Size();
  // Half the count rounded up, numbered from 1: 5 edges give 3, 4 give 2, 1 gives 1.
  const int m = n / 2 + n % 2;
  ZYLCrvParam first, second, middle;
  iFrame.edges[m]->GetVerticesParamsOnEdgeCurve(&first, &second);
  middle.SetParam(0.5, first, second);
  oPoint = PointOf(iFrame.edges[m], middle);
  const ZYLMathVector w = iFrame.normal ^ TangentAlong(iFrame.edges[m], iFrame.orientations[m], middle);
  // The side was found along iAlong: against the middle normal it is the
  // other side (a U whose ends cancel is tested along its end tangent,
  // which runs against the normal of its middle edge).
  const int s = iSide == 0 ? 1 : (iAlong * w < 0.0 ? -iSide : iSide);
  if (w.Norm() == 0.0) {  // no side to tell: a null direction
    // Assigned through the base vector, because a null vector has no unit form to build a
    // direction from.
    static_cast<ZYLMathVector&>(oDirection) = ZYLMathVector(0.0, 0.0, 0.0);
    oSide = 0;
  } else {
    // The side is relative to the left normal w. With w (0,1,0), iAlong (0,-1,0) and iSide 1, s is
    // -1 and the direction is (0,-1,0), the way the body was met.
    oDirection = ZYLMathDirection(w * static_cast<double>(s));
    oSide = s;
  }
  return iSide != 0 ? 1 : 0;
}

int ZYLPrtContour::GetClosingDirection(ZYLBody_var iBody, ZYLMathPoint& oPoint, ZYLMathDirection& oDirection,
                                       int& oSide) {
  ZYLPrtTrace().TraPutLN("ZYLPrtContour::GetClosingDirection");
  oSide = 0;
  Frame frame;
  if (!MakeFrame(frame)) return 0;
  try {
    const int n = frame.edges.Size();
    ZYLCrvParam start1, end1, startN, endN;
    EdgeEnds(frame.edges[1], frame.orientations[1], start1, end1);
    EdgeEnds(frame.edges[n], frame.orientations[n], startN, endN);
    // Adds the left normals of both ends, so that the line heads for the side they share. In a U
    // running down, right and up they are (1,0) and (-1,0) and cancel; the reversed end tangent
    // (0,-1) is taken instead. A body between the arms is then met behind, side -1, and Conclude
    // turns this into side 1 along the middle normal (0,1).
    ZYLMathVector v = frame.At(1, start1).normal + frame.At(n, endN).normal;
    if (v.Norm() == 0.0) v = TangentAlong(frame.edges[n], frame.orientations[n], endN) * -1.0;
    // Without a body the side stays 0 and Conclude proposes its default.
    int side = 0;
    if (iBody) {
      const int m = n / 2 + n % 2;
      ZYLCrvParam first, second, middle;
      frame.edges[m]->GetVerticesParamsOnEdgeCurve(&first, &second);
      middle.SetParam(0.5, first, second);
      side = SideAlong(frame, iBody.Get(), PointOf(frame.edges[m], middle), UnitOrNull(v));
    }
    return Conclude(frame, side, v, oPoint, oDirection, oSide);
  } catch (ZYLErrorException&) {
    // The error is only traced and passed on; the frame still releases its edges as the exception
    // leaves.
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtContour::GetClosingDirection #1");
    throw;
  }
}

// Second attempt, which tests the body from the ends of the edges along their own normals and
// stops at the first sample that gives a clear side.
int ZYLPrtContour::GetClosingDirectionWalking(ZYLBody_var iBody, ZYLMathPoint& oPoint, ZYLMathDirection& oDirection,
                                              int& oSide) {
  ZYLPrtTrace().TraPutLN("ZYLPrtContour::GetClosingDirection");
  oSide = 0;
  Frame frame;
  if (!MakeFrame(frame)) return 0;
  try {
    const int n = frame.edges.Size();
    const double resolution = frame.factory ? frame.factory->GetResolution() : 0.0;
    // The angle is compared through its cosine: for unit normals, a dot product above about 0.9994
    // means less than 2 degrees between them.
    const double threshold = std::cos((resolution + ContourSmoothDegrees) * ContourPi / 180.0);
    std::vector<Sample> samples;
    for (int k = 1; k <= n; ++k) {
      ZYLCrvParam start, end;
      EdgeEnds(frame.edges[k], frame.orientations[k], start, end);
      // Each edge adds two samples, so edge k holds indices 2(k-1) and 2(k-1)+1; three edges give
      // indices 0 to 5.
      samples.push_back(frame.At(k, start));
      samples.push_back(frame.At(k, end));
    }
    const size_t last = samples.size() - 1;
    int side = 0;
    ZYLMathVector along;
    int smoothPairs = 0;
    for (int i = 0; i < n && side == 0; ++i) {
      // Starts at the first sample of edge i+1 and goes on until a side is found, the samples end
      // or a smooth pair is met. The pair count is not reset: after the first smooth pair, each
      // later edge is tested at its start only. Two aligned straight edges are thus tested at
      // samples 0 and 2.
      for (size_t p = 2 * static_cast<size_t>(i);;) {
        side = SideAlong(frame, iBody.Get(), samples[p].point, samples[p].normal);
        along = samples[p].normal;
        // Stopping at the last sample also keeps the p + 1 below within the vector.
        if (side != 0 || p == last) break;
        if (samples[p].normal * samples[p + 1].normal > threshold) ++smoothPairs;
        ++p;
        if (smoothPairs >= 1) break;
      }
    }
    // Passes the normal of the last sample tested, since the side found is relative to it and not
    // to the middle edge.
    return Conclude(frame, side, along, oPoint, oDirection, oSide);
  } catch (ZYLErrorException&) {
    ZYLPrtTrace().TraPutLN("ERROR in ZYLPrtContour::GetClosingDirection #2");
    throw;
  }
}

// ---------------------------------------------------------------------------

ZYLPrtContour* ZYLPrtContourExt::Contour() const { return dynamic_cast<ZYLPrtContour*>(GetImpl()); }

void ZYLPrtContourExt::GetListCurve(ZYLListPtrZYLCurve& oCurves, ZYLList<int>& oSenses) {
  ZYLPrtTrace().TraPutLN("ZYLPrtContourExt::GetListCurve");
  // When the object behind is not a contour, the outputs are left untouched; IsClosed then answers
  // 0.
  if (ZYLPrtContour* contour = Contour()) contour->GetListCurve(oCurves, oSenses);
}

void ZYLPrtContourExt::GetListEdge(ZYLListPtrZYLEdge& oEdges, ZYLList<int>& oOrientations) {
  ZYLPrtTrace().TraPutLN("ZYLPrtContourExt::GetListEdge");
  if (ZYLPrtContour* contour = Contour()) contour->GetListEdge(oEdges, oOrientations);
}

int ZYLPrtContourExt::IsClosed() {
  ZYLPrtTrace().TraPutLN("ZYLPrtContourExt::IsClosed");
  ZYLPrtContour* contour = Contour();
  return contour ? contour->IsClosed() : 0;
}

void ZYLPrtContourExt::GetBoundingBox(ZYLMathBox& oBox) {
  ZYLPrtTrace().TraPutLN("ZYLPrtContourExt::GetBoundingBox");
  if (ZYLPrtContour* contour = Contour()) contour->GetBoundingBox(oBox);
}

void ZYLPrtContourExt::GetCenter(ZYLMathPoint& oCenter) {
  ZYLPrtTrace().TraPutLN("ZYLPrtContourExt::GetCenter");
  if (ZYLPrtContour* contour = Contour()) contour->GetCenter(oCenter);
}

void ZYLPrtContourExt::GetExtremities(ZYLMathPoint& oStart, ZYLMathPoint& oEnd) {
  ZYLPrtTrace().TraPutLN("ZYLPrtContourExt::GetExtremities");
  if (ZYLPrtContour* contour = Contour()) contour->GetExtremities(oStart, oEnd);
}

int ZYLPrtContourExt::GetClosingDirection(ZYLBody_var iBody, ZYLMathPoint& oPoint, ZYLMathDirection& oDirection,
                                          int& oSide) {
  ZYLPrtTrace().TraPutLN("ZYLPrtContourExt::GetClosingDirection");
  oSide = 0;
  ZYLPrtContour* contour = Contour();
  if (!contour) return 0;
  const int found = contour->GetClosingDirection(iBody, oPoint, oDirection, oSide);
  // Without a body the walk could not find a side either, so the first answer stands. Otherwise
  // the walk runs only after a 0 and overwrites the first attempt's outputs.
  if (!iBody || found != 0) return found;
  return contour->GetClosingDirectionWalking(iBody, oPoint, oDirection, oSide);
}
