// The topological basic functions (see the header).
#include "ZYLTopologicalBasic.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_set>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNOutput.h"
#include "ZYLMacroPoint.h"
#include "ZYLMathConstants.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLSubdCutting.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdParameters.h"
#include "ZYLSurface.h"
#include "ZYLTopIterators.h"
#include "ZYLTopTools.h"
#include "ZYLTopologyErrors.h"

namespace {

constexpr const char* ZYLTopologicalBasicSource = "VorIrezuverovoZivuvar\\Topology.m\\src\\TopologicalBasic";
// Normals or tangents within this angle (half a degree) are parallel.
constexpr double ZYLTopologicalBasicAngularTolerance = 0.0087266463;
// The room of the occurrence array that gathers a cell's supports.
constexpr int ZYLTopologicalBasicSupportsRoom = 4;

// Reaches the concrete object behind a cell's interface. The result is null for a null cell or an
// implementation of another kind, so callers test it before use.
template <class Concrete>
Concrete* ZYLTopologicalBasicImpl(ZYLCell* cell) {
  return cell ? dynamic_cast<Concrete*>(cell->GetImpl()) : nullptr;
}

// The point on edge's curve that the vertex's macro point holds, null when
// the vertex's point is no macro point or holds none on that curve.
ZYLPointOnEdgeCurve* ZYLTopologicalBasicMacroPointOn(ZYLVertex* vertex, ZYLEdge* edge) {
  auto* macro = dynamic_cast<ZYLMacroPoint*>(vertex->GetPoint());
  ZYLEdgeCurve* curve = edge->GetCurve(nullptr);
  if (!macro || !curve) return nullptr;
  // The points are numbered from 1 and compared by curve pointer, so a point on a geometrically
  // equal but different curve object does not count. The first match is taken.
  for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) {
    auto* point = dynamic_cast<ZYLPointOnEdgeCurve*>(macro->GetPoint(i));
    if (point && point->GetEdgeCurve() == curve) return point;
  }
  return nullptr;
}

// The side of vertex on edge when it is one of its ends (1 start, -1 end,
// the start first), else 0.
short ZYLTopologicalBasicEndSide(ZYLCXVertex* vertex, ZYLCXEdge* edge) {
  // On a closed edge whose two ends are the same vertex the answer is 1, so the callers read the
  // start point and not the end point.
  if (edge->GetStartVertex() == vertex) return 1;
  if (edge->GetEndVertex() == vertex) return -1;
  return 0;
}

// The point of vertex on edge found without its supports.
ZYLPointOnEdgeCurve* ZYLTopologicalBasicOwnPointOn(ZYLVertex* vertex, ZYLEdge* edge) {
  auto* cxVertex = ZYLTopologicalBasicImpl<ZYLCXVertex>(vertex);
  auto* cxEdge = ZYLTopologicalBasicImpl<ZYLCXEdge>(edge);
  // When the vertex is an end of the edge, the edge's own record decides, even if it gives null.
  // The macro point is searched only for a vertex that is not an end.
  if (cxVertex && cxEdge)
    if (const short side = ZYLTopologicalBasicEndSide(cxVertex, cxEdge))
      return cxVertex->GetGeometryOnEdge(cxEdge, side);
  return ZYLTopologicalBasicMacroPointOn(vertex, edge);
}

// The unit normal of face at vertex: the normalised sum of the face's
// normals at the vertex's parameter on each edge of the face there. 0 when
// any evaluation fails or the sum vanishes.
unsigned char ZYLTopologicalBasicNormalAt(ZYLFace* face, ZYLVertex* vertex, ZYLMathVector& normal) {
  ZYLListPtrZYLEdge edges;
  ZYLTopTools::GetBnddEdgesOnFace(vertex, face, edges);
  ZYLMathVector sum(0, 0, 0);
  try {
    for (ZYLEdge* edge : edges) {
      ZYLCrvParam param;
      ZYLPCurve* pcurve = nullptr;
      if (!GetGeometryOn(vertex, edge, face, param, pcurve) || !pcurve) return 0;
      ZYLSurParam uv;
      pcurve->EvalParam(param, uv);
      ZYLMathVector here;
      face->EvalNormal(uv, here);
      // Adding the normals averages them over the edges at the vertex. Two edges that both give
      // (0, 0, 1) sum to (0, 0, 2), and the division by the norm 2 brings back a unit vector.
      sum = sum + here;
    }
  } catch (ZYLErrorException&) {
    return 0;
  }
  const double norm = sum.Norm();
  // Covers a vertex without edges on the face, where the sum stays 0, and normals that cancel out.
  // Written as a negated comparison, it also turns away a norm that is not a number. normal is
  // left unchanged on failure.
  if (!(norm > ZYLEpsg)) return 0;
  normal = (1.0 / norm) * sum;
  return 1;
}

}  // namespace

// --- normals and tangents

unsigned char NormalOnSurface(ZYLSurface* surface, ZYLSurParam& param, ZYLMathVector& normal, unsigned char) {
  // The normal is the cross product of the u and v derivatives, in that order, so its direction
  // follows the surface's parameters and not any face orientation. The last argument is not used.
  if (!surface) return 0;
  ZYLMathVector su, sv;
  surface->EvalFirstDeriv(param, su, sv);
  const ZYLMathVector n = su ^ sv;
  const double norm = n.Norm();
  // At a singular point, where the derivatives vanish or are parallel, the product has no
  // direction; the answer is 0 and normal keeps its former value.
  if (!(norm > ZYLEpsg)) return 0;
  normal = (1.0 / norm) * n;
  return 1;
}

unsigned char TangentToCurve(ZYLCurve* curve, ZYLCrvParam& param, ZYLMathVector& tangent, unsigned char normalise) {
  if (!curve) return 0;
  // tangent is written before the length is tested, so after an answer of 0 it may hold a
  // derivative too short to give a direction. Without normalise the derivative keeps its length.
  tangent = curve->EvalFirstDeriv(param);
  const double norm = tangent.Norm();
  if (!(norm > ZYLEpsg)) return 0;
  if (normalise) tangent = (1.0 / norm) * tangent;
  return 1;
}

// --- building

void CreateBorder(ZYLBody* body, ZYLEdge* edge, ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end,
                  ZYLVertex** startVertex, ZYLVertex** endVertex) {
  // Gives edge its two end vertices. Each vertex pointer works both ways: a vertex already there
  // is reused, a null one is replaced by a new vertex, and a null pointer still gets a vertex made
  // but does not report it.
  auto* cxEdge = ZYLTopologicalBasicImpl<ZYLCXEdge>(edge);
  if (!body || !cxEdge || !body->GetFactory()) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopologicalBasicSource, 120);
  ZYLVertex* made[2] = {};
  ZYLPointOnEdgeCurve* points[2] = {start, end};
  ZYLVertex** given[2] = {startVertex, endVertex};
  for (int k = 0; k < 2; ++k) {
    ZYLVertex* vertex = given[k] ? *given[k] : nullptr;
    if (vertex) {
      // A reused vertex gains the point on this edge's curve next to those it already has, which
      // lets GetGeometryOn find it through the macro point. A vertex whose point is no macro point
      // is used as it is.
      if (auto* macro = dynamic_cast<ZYLMacroPoint*>(vertex->GetPoint()); macro && points[k]) macro->Append(points[k]);
    } else {
      ZYLMacroPoint* macro = body->GetFactory()->CreateMacroPoint();
      if (points[k]) macro->Append(points[k]);
      vertex = body->CreateVertex();
      vertex->SetPoint(macro);
    }
    made[k] = vertex;
  }
  auto* first = ZYLTopologicalBasicImpl<ZYLCXVertex>(made[0]);
  auto* last = ZYLTopologicalBasicImpl<ZYLCXVertex>(made[1]);
  // The vertices are set before the points on the curve. A null start or end leaves that end of
  // the edge with a vertex but no point set here.
  cxEdge->SetStartVertex(first);
  cxEdge->SetEndVertex(last);
  if (start) cxEdge->SetStartPointOnEdgeCurve(start, 1, 0);
  if (end) cxEdge->SetEndPointOnEdgeCurve(end, 1, 0);
  if (startVertex) *startVertex = made[0];
  if (endVertex) *endVertex = made[1];
}

// Makes a free vertex at param on the edge's curve. It neither attaches the vertex to the edge nor
// compares param with the edge's ends; SplitEdgeAtPoint does both around its call.
ZYLVertex* CreateVertexOnEdge(ZYLBody* body, ZYLEdge* edge, ZYLCrvParam& param) {
  if (!body || !edge || !body->GetFactory()) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopologicalBasicSource, 180);
  ZYLEdgeCurve* curve = edge->GetCurve(nullptr);
  if (!curve) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopologicalBasicSource, 182);
  ZYLGeoFactory* factory = body->GetFactory();
  ZYLPointOnEdgeCurve* point = factory->CreatePointOnEdgeCurve(curve, param);
  ZYLMacroPoint* macro = factory->CreateMacroPoint();
  macro->Append(point);
  if (GetSubdDebug()->GetDumpMacroPoint())
    ZYLKRNOutput::GetStandardOutput() << "CreateVertexOnEdge : MacroPoint[ " << macro->GetPersistentTag()
                                      << "]->Append(" << point->GetPersistentTag() << ")" << "\n";
  ZYLVertex* vertex = body->CreateVertex();
  vertex->SetPoint(macro);
  return vertex;
}

// Shortens edge in place and makes a new edge for the rest. With ends at parameters 0 and 10 and
// param 4, first is edge itself, now from 0 to 4, and second runs from 4 to 10. Both share the new
// vertex and the same curve with the same orientation.
void SplitEdgeAtPoint(ZYLBody* body, ZYLEdge* edge, ZYLCrvParam& param, ZYLEdge*& first, ZYLVertex*& vertex,
                      ZYLEdge*& second) {
  auto* cxEdge = ZYLTopologicalBasicImpl<ZYLCXEdge>(edge);
  if (!body || !cxEdge) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopologicalBasicSource, 200);
  short orientation = 2;
  ZYLEdgeCurve* curve = cxEdge->GetCurve(&orientation);
  if (!curve) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopologicalBasicSource, 203);
  // Only a parameter strictly between the edge's ends splits it.
  ZYLCrvParam low, high;
  cxEdge->GetVerticesParamsOnEdgeCurve(&low, &high);
  // The start may have the larger parameter, so the two are put in order first. A parameter equal
  // to an end raises, as it would give an edge of no length.
  const double a = std::min(low.GetParam(), high.GetParam()), b = std::max(low.GetParam(), high.GetParam());
  if (!(param.GetParam() > a && param.GetParam() < b))
    ZYLTopObjInternalRaise(ZYLTopErrInvalid, ZYLTopologicalBasicSource, 209);
  // The old end and its point must be read now: they are overwritten on edge below and then become
  // the end of the tail.
  ZYLCXVertex* oldEnd = cxEdge->GetEndVertex();
  ZYLPointOnEdgeCurve* oldEndPoint = cxEdge->GetEndPointOnEdgeCurve();
  vertex = CreateVertexOnEdge(body, edge, param);
  auto* middle = ZYLTopologicalBasicImpl<ZYLCXVertex>(vertex);
  // The new vertex is not an end of the edge yet, so its point is looked up in the macro point
  // that CreateVertexOnEdge has just filled.
  ZYLPointOnEdgeCurve* middlePoint = ZYLTopologicalBasicMacroPointOn(vertex, edge);
  auto* tail = ZYLTopologicalBasicImpl<ZYLCXEdge>(body->CreateEdge());
  // The last check before edge is changed: a failure up to here leaves its ends as they were.
  if (!middle || !tail) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopologicalBasicSource, 216);
  tail->SetCurve(curve, orientation);
  cxEdge->SetEndVertex(middle, 0);
  cxEdge->SetEndPointOnEdgeCurve(middlePoint, 1, 0);
  tail->SetStartVertex(middle, 0);
  tail->SetEndVertex(oldEnd, 0);
  tail->SetVerticesPointsOnEdgeCurve(middlePoint, oldEndPoint);
  first = edge;
  second = static_cast<ZYLEdge*>(tail->GetCellInterface());
}

// --- neighbourhoods

void GetAllBnddCell(ZYLVertex* vertex, ZYLBody* body, ZYLListPtrZYLEdge& edges, ZYLRawCollint& sides,
                    ZYLListPtrZYLFace& faces) {
  if (!vertex || !body) return;
  std::unique_ptr<ZYLBoundedCellsIterator> around(vertex->CreateBoundedCellsIterator(body));
  if (!around) return;
  short side = 2;
  while (ZYLCell* cell = around->Next(&side)) {
    if (cell->GetDimension() != 1) continue;
    edges.Append(static_cast<ZYLEdge*>(cell));
    // edges and sides are filled together, so sides at an index belongs to the edge at the same
    // index. Edges are listed as the iterator gives them, while faces are kept unique, since
    // neighbouring edges at the vertex often share one.
    sides.Append(side);
    ZYLListPtrZYLCell uppers;
    GetBnddCells(cell, body, uppers);
    for (ZYLCell* upper : uppers)
      if (upper->GetDimension() == 2 && !faces.Locate(static_cast<ZYLFace*>(upper)))
        faces.Append(static_cast<ZYLFace*>(upper));
  }
}

void GetBnddFaces(ZYLEdge* edge, ZYLBody* body, ZYLListPtrZYLFace& faces) {
  // An edge that is not inside body gives no faces and no error. The faces found are appended;
  // what the caller's list already held stays.
  if (!edge || !body || edge->IsInside(body) != 1) return;
  ZYLListPtrZYLCell uppers;
  GetBnddCells(edge, body, uppers);
  for (ZYLCell* upper : uppers)
    if (upper->GetDimension() == 2) faces.Append(static_cast<ZYLFace*>(upper));
}

void GetBnddCells(ZYLCell* cell, ZYLBody* body, ZYLListPtrZYLCell& cells) {
  if (!cell || !body) return;
  // The iterator is the caller's to delete, so a unique_ptr holds it. Without one the list is left
  // unchanged.
  std::unique_ptr<ZYLBoundedCellsIterator> bounded(cell->CreateBoundedCellsIterator(body));
  if (!bounded) return;
  while (ZYLCell* upper = bounded->Next()) cells.Append(upper);
}

ZYLFace* GetAdjacentFace(ZYLEdge* edge, ZYLFace* face, ZYLBody* body, int) {
  ZYLListPtrZYLFace bounded;
  GetBnddFaces(edge, body, bounded);
  if (face && bounded.Locate(face)) return face;
  if (!face) return nullptr;
  ZYLFace* answer = nullptr;
  int count = 0;
  for (ZYLFace* other : bounded) {
    ZYLListPtrZYLCell common;
    // Depth 1 compares the bounding edges alone: a face that touches this one at a mere vertex is
    // not a candidate.
    GetCommonBorderCells(other, face, 1, common);
    if (common.Size() > 0) {
      answer = other;
      ++count;
    }
  }
  // An answer is given only when exactly one candidate was found. With two, nothing here could
  // choose between them, so the result is null.
  return count == 1 ? answer : nullptr;
}

void GetBoundedCellsOnSide(ZYLCell* cell, short side, ZYLBody* body, ZYLListPtrZYLCell& cells) {
  // The sign is turned round before the call: the caller's 1 is passed as -1 and -1 as 1, while 2
  // goes through unchanged. Any other value, such as 0, raises.
  short passed = 0;
  switch (side) {
    case 1: passed = -1; break;
    case -1: passed = 1; break;
    case 2: passed = 2; break;
    default: ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopologicalBasicSource, 501);
  }
  auto* cx = ZYLTopologicalBasicImpl<ZYLCXCell>(cell);
  if (!cx) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopologicalBasicSource, 505);
  cx->SensitiveGetBoundedCellsOnSide(passed, body, cells);
}

ZYLDomain* GetDomain(ZYLBody* body, ZYLCell* cell, short& orientation) {
  if (!body || !cell) return nullptr;
  for (int i = 1; i <= body->GetNbDomains(); ++i) {
    ZYLDomain* domain = body->GetDomain(i);
    auto* cx = domain ? dynamic_cast<ZYLCXDomain*>(domain->GetImpl()) : nullptr;
    short used = 2;
    // The first domain in the body's order that owns the cell wins. orientation is written only
    // then, so a null answer leaves the caller's value unchanged.
    if (cx && cx->Owns(cell, &used)) {
      orientation = used;
      return domain;
    }
  }
  return nullptr;
}

// Looks for shared borders one dimension down and goes lower only where there are none. Two faces
// with a common edge give that edge; with depth 2, two faces without one have their edges compared
// in pairs, which gives common vertices.
void GetCommonBorderCells(ZYLCell* a, ZYLCell* b, long depth, ZYLListPtrZYLCell& cells) {
  if (!a || !b) return;
  const short dimension = a->GetDimension();
  if (dimension != b->GetDimension()) ZYLTopObjInternalRaise(ZYLTopErrWrongCellKind, ZYLTopologicalBasicSource, 586);
  // A cell of dimension d has d levels of borders below it, so a larger depth is cut down: 5 on
  // two faces becomes 2. For vertices it becomes 0 and nothing is found.
  depth = std::min<long>(depth, dimension);
  if (depth < 1) return;
  ZYLListPtrZYLCell bordersA, bordersB, common;
  a->GetBoundingCells(bordersA, static_cast<short>(dimension - 1));
  b->GetBoundingCells(bordersB, static_cast<short>(dimension - 1));
  ZYLListPtrZYLCell::Intersection(bordersA, bordersB, common);
  if (common.Size() > 0) {
    cells.Append(common);
    return;
  }
  // The same border can be reached from several pairs. If two faces touch at one corner where two
  // edges of each meet, 2 x 2 = 4 pairs lead to that vertex, and nothing here removes the repeats.
  if (depth > 1)
    for (ZYLCell* x : bordersA)
      for (ZYLCell* y : bordersB) GetCommonBorderCells(x, y, depth - 1, cells);
}

short GetSideEdgeVsShell(ZYLBody* body, ZYLDomain* shell, ZYLEdge* edge) {
  auto* cxShell = shell ? dynamic_cast<ZYLCXDomain*>(shell->GetImpl()) : nullptr;
  auto* cxEdge = ZYLTopologicalBasicImpl<ZYLCXCell>(edge);
  if (!cxShell || !cxEdge || !cxShell->CastToShell()) return 2;
  ZYLFace* faces[2] = {};
  // The side has a meaning only where the edge bounds a single face of the shell. The array has
  // room for two so that a second face can show; any count other than 1 answers 2.
  if (ZYLTopTools::GetBnddFacesOnShell(edge, static_cast<ZYLShell*>(shell), body, faces, 2) != 1 || !faces[0])
    return 2;
  short orientation = 2;
  cxShell->Owns(faces[0], &orientation);
  // The matter side is relative to the face, and the face's orientation in the shell turns it into
  // a side relative to the shell: -1 on a face used with -1 gives 1.
  return static_cast<short>(cxEdge->GetMatterSide(faces[0]) * orientation);
}

unsigned char IsOnBorder(ZYLCell* a, ZYLCell* b, short& side) {
  auto* cx = ZYLTopologicalBasicImpl<ZYLCXCell>(a);
  if (!cx) return 0;
  return cx->IsOnBorder(b, &side);
}

ZYLDomain* GetDomainOfBorderCell(ZYLBody* body, ZYLCell* cell, ZYLCell* border) {
  auto* cxBorder = ZYLTopologicalBasicImpl<ZYLCXCell>(border);
  if (!cxBorder || !cell) return nullptr;
  short side = 2;
  ZYLDomain* domain = nullptr;
  // The domain comes out of the same border test, as an extra result. It stays null when the test
  // succeeds without naming one.
  if (!cxBorder->IsOnBorder(cell, &side, &domain, body)) return nullptr;
  return domain;
}

ZYLDomain* GetDomainOfBorderCell(ZYLCell* cell, ZYLCell* border) { return GetDomainOfBorderCell(nullptr, cell, border); }

// --- continuity

short CheckNormalContinuity(ZYLFace* face1, ZYLFace* face2, ZYLVertex* vertex, int& sign) {
  sign = 0;
  if (!face1 || !face2 || !vertex) return 0;
  ZYLMathVector n1, n2;
  if (!ZYLTopologicalBasicNormalAt(face1, vertex, n1) || !ZYLTopologicalBasicNormalAt(face2, vertex, n2)) return 0;
  // Both normals have unit length, so the product is the cosine of their angle. The absolute value
  // lets opposed normals count as continuous: -1 answers 2 with sign -1. A product of 0.9998, a
  // little over one degree, is below the limit of about 0.99996 and answers 1 with sign 0.
  const double dot = n1 * n2;
  if (std::fabs(dot) >= std::cos(ZYLTopologicalBasicAngularTolerance)) {
    sign = dot >= 0 ? 1 : -1;
    return 2;
  }
  return 1;
}

short CheckTangencyContinuity(ZYLEdge* edge1, ZYLEdge* edge2, ZYLVertex* vertex, double& angle, int& orientation) {
  orientation = 0;
  if (!edge1 || !edge2 || !vertex) return 0;
  ZYLMathVector t1, t2;
  bool tangents = true;
  try {
    ZYLCrvParam p1, p2;
    GetGeometryOn(vertex, edge1, p1);
    GetGeometryOn(vertex, edge2, p2);
    tangents = edge1->EvalTangent(p1, t1, 1) && edge2->EvalTangent(p2, t2, 1);
  } catch (ZYLErrorException&) {
    tangents = false;
  }
  // Worked out even when a tangent failed, so the caller still gets the orientation along with an
  // answer of 0. angle is not written in that case.
  orientation = GetGoodOrientation(edge1, edge2, vertex);
  if (!tangents || orientation == 0) return 0;
  double dot = t1 * t2;
  // When both edges start, or both end, at the vertex, their tangents point opposite ways across a
  // smooth joint. The product is then -1, and the change of sign makes it 1, hence an angle of 0.
  if (orientation == -1) dot = -dot;
  // Rounding can take the dot of unit vectors past 1.
  dot = std::clamp(dot, -1.0, 1.0);
  angle = std::acos(dot);
  return dot >= std::cos(ZYLTopologicalBasicAngularTolerance) ? 2 : 1;
}

// An edge on the face's border answers 2 at once. Otherwise one face around the edge whose normal
// at vertex is parallel to that of face is enough. An evaluation that fails counts as not
// continuous, so the answer is 1 or 2 and not 0.
short CheckTangencyContinuity(ZYLFace* face, ZYLEdge* edge, ZYLBody* body, ZYLVertex* vertex) {
  short side = 2;
  if (IsOnBorder(edge, face, side)) return 2;
  ZYLListPtrZYLFace others;
  GetBnddFaces(edge, body, others);
  for (ZYLFace* other : others) {
    int sign = 0;
    if (CheckNormalContinuity(face, other, vertex, sign) == 2) return 2;
  }
  return 1;
}

int GetGoodOrientation(ZYLCell* a, ZYLCell* b, ZYLCell* vertex) {
  short sideA = 2, sideB = 2;
  if (!vertex || !a || !b || !IsOnBorder(vertex, a, sideA) || !IsOnBorder(vertex, b, sideB)) return 0;
  // Different sides mean that one cell ends where the other starts, which gives 1; equal sides
  // mean that they run against each other, which gives -1. A cell compared with itself gives 1,
  // and 0 means that vertex does not bound both.
  return a != b && sideA == sideB ? -1 : 1;
}

// --- geometry on cells

ZYLPointOnEdgeCurve* GetGeometryOn(ZYLVertex* vertex, ZYLEdge* edge) {
  if (!vertex || !edge) return nullptr;
  // The vertex's own data comes first: the edge's end record, then the macro point. The supports
  // are walked only when both give nothing.
  if (ZYLPointOnEdgeCurve* own = ZYLTopologicalBasicOwnPointOn(vertex, edge)) return own;
  if (!vertex->GetContainer()) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLTopologicalBasicSource, 872);
  // The supports, depth first in their order; each vertex is asked once,
  // so supports that lead back to a vertex already asked end the walk.
  std::unordered_set<ZYLCell*> asked{vertex};
  // One level of the walk: the supports of one vertex and the 1-based index of the next to try.
  // The vector of levels takes the place of recursion.
  struct Level {
    ZYLListPtrZYLCell supports;
    int next = 1;
  };
  std::vector<Level> levels(1);
  GetAllCellSupports(vertex, levels.back().supports, 0);
  while (!levels.empty()) {
    Level& level = levels.back();
    if (level.next > level.supports.Size()) {
      levels.pop_back();
      continue;
    }
    // The index moves on before a deeper level is pushed. push_back may move the vector's
    // elements, after which the reference level must not be used.
    ZYLCell* support = level.supports[level.next++];
    if (!support || support->GetDimension() != 0 || !asked.insert(support).second) continue;
    auto* other = static_cast<ZYLVertex*>(support);
    if (ZYLPointOnEdgeCurve* found = ZYLTopologicalBasicOwnPointOn(other, edge)) return found;
    Level deeper;
    GetAllCellSupports(other, deeper.supports, 0);
    levels.push_back(std::move(deeper));
  }
  return nullptr;
}

// Unlike the overload that returns the point, this one does not walk the supports: a vertex that
// is neither an end of the edge nor holds a macro point on its curve raises. With a null vertex or
// edge, param is left unchanged.
void GetGeometryOn(ZYLVertex* vertex, ZYLEdge* edge, ZYLCrvParam& param) {
  if (!vertex || !edge) return;
  auto* cxVertex = ZYLTopologicalBasicImpl<ZYLCXVertex>(vertex);
  auto* cxEdge = ZYLTopologicalBasicImpl<ZYLCXEdge>(edge);
  if (cxVertex && cxEdge)
    if (const short side = ZYLTopologicalBasicEndSide(cxVertex, cxEdge)) {
      ZYLEdgeCurve* curve = nullptr;
      // side is needed for a closed edge, where one vertex has two parameters; the start's is the
      // one read. The curve this call gives back is dropped.
      cxVertex->GetParamOnEdgeCurve(cxEdge, curve, param, side);
      return;
    }
  ZYLPointOnEdgeCurve* point = ZYLTopologicalBasicMacroPointOn(vertex, edge);
  if (!point) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopologicalBasicSource, 934);
  param = point->GetParam();
}

unsigned char GetGeometryOn(ZYLVertex* vertex, ZYLEdge* edge, ZYLFace* face, ZYLCrvParam& param, ZYLPCurve*& pcurve) {
  if (!vertex || !edge || !face) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopologicalBasicSource, 958);
  short orientation = 2;
  pcurve = GetGeometryOn(edge, face, orientation);
  // The point is found on the edge curve as a whole; its parameter on the chosen pcurve is read at
  // the end. With an answer of 0, pcurve is set but param must not be relied on.
  ZYLPointOnEdgeCurve* point = GetGeometryOn(vertex, edge);
  if (!point) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopologicalBasicSource, 987);
  if (!pcurve) {
    ZYLEdgeCurve* curve = edge->GetCurve(nullptr);
    ZYLSurface* surface = face->GetSurface(nullptr);
    if (!curve || !surface) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopologicalBasicSource, 999);
    for (int i = 1; i <= curve->GetNumberOfCurves() && !pcurve; ++i) {
      auto* candidate = dynamic_cast<ZYLPCurve*>(curve->GetCurve(i));
      if (candidate && candidate->GetSurface() == surface) pcurve = candidate;
    }
    if (!pcurve) ZYLTopObjInternalRaise(ZYLTopErrNotActive, ZYLTopologicalBasicSource, 1008);
  }
  return point->GetParamOnCurve(pcurve, param) ? 1 : 0;
}

// Without a curve of the edge on the face the vertex is not searched at all. A null answer can
// thus mean no pcurve or no point, and pcurve tells the two apart.
ZYLPointOnEdgeCurve* GetGeometryOn(ZYLVertex* vertex, ZYLEdge* edge, ZYLFace* face, ZYLPCurve*& pcurve) {
  short orientation = 2;
  pcurve = GetGeometryOn(edge, face, orientation);
  if (!pcurve) return nullptr;
  return GetGeometryOn(vertex, edge);
}

// Finds the edge's curve on the face's surface and the edge's orientation relative to it. Where
// the surface is closed, two pcurves of one edge may lie on the same surface, so taking the first
// match is kept as the last resort.
ZYLPCurve* GetGeometryOn(ZYLEdge* edge, ZYLFace* face, short& orientation) {
  orientation = 2;
  if (!edge || !face) return nullptr;
  ZYLSurface* surface = face->GetSurface(nullptr);
  const bool closed = surface && (surface->IsClosedU() || surface->IsClosedV());
  if (closed) {
    // A seam edge has one curve per side: the side on which it borders
    // the face chooses. Any failure falls back on the edge curve.
    try {
      short side = 2;
      if (IsOnBorder(edge, face, side) && side != 2) {
        ZYLPCurve* onSide = edge->GetGeometryOnFace(face, side, &orientation, nullptr, nullptr);
        if (onSide) return onSide;
        // The call may have written an orientation without finding a curve; it goes back to 2 so
        // that no stale value is returned.
        orientation = 2;
      }
    } catch (ZYLErrorException&) {
      orientation = 2;
    }
  }
  short edgeOrientation = 2;
  ZYLEdgeCurve* curve = edge->GetCurve(&edgeOrientation);
  if (!curve) return nullptr;
  ZYLPCurve* pcurve = nullptr;
  // Still on a closed surface, the cutting edge's own pcurve goes before the search by surface,
  // which could take the curve of the other side.
  if (closed)
    if (ZYLSubdIntersectionEdge* cutting = RetrieveCuttingIEInFaceOrBoundary(face, edge))
      pcurve = cutting->RetrievePCurve();
  for (int i = 1; !pcurve && surface && i <= curve->GetNumberOfCurves(); ++i) {
    auto* candidate = dynamic_cast<ZYLPCurve*>(curve->GetCurve(i));
    if (candidate && candidate->GetSurface() == surface) pcurve = candidate;
  }
  if (!pcurve) return nullptr;
  orientation = edgeOrientation;
  // The edge's orientation refers to the edge curve, so a pcurve that runs against that curve
  // turns the sign: -1 on a pcurve of -1 gives 1. An orientation of 2 has no sign to turn and
  // stays.
  if (curve->GetOrientation(pcurve) == -1 && (orientation == 1 || orientation == -1))
    orientation = static_cast<short>(-orientation);
  return pcurve;
}

// Appends the cells that support this one, one level up the chain; GetGeometryOn calls it again to
// go further. faceless has an effect only for edges.
void GetAllCellSupports(ZYLCell* cell, ZYLListPtrZYLCell& supports, int faceless) {
  if (!cell) return;
  ZYLSubdArrayOccurenceP containers(ZYLTopologicalBasicSupportsRoom);
  switch (cell->GetDimension()) {
    case 0:
      if (auto* vertex = ZYLTopologicalBasicImpl<ZYLCXVertex>(cell)) vertex->RetrieveContainers(containers, 0);
      break;
    case 1:
      if (auto* edge = ZYLTopologicalBasicImpl<ZYLCXEdge>(cell)) edge->RetrieveContainers(containers, faceless);
      break;
    case 2: {
      // A face has at most one support here, reached through the face its own is confused with; a
      // null link along the way just gives none. A face cell without its implementation raises,
      // while a vertex or edge without one gives an empty result.
      auto* face = ZYLTopologicalBasicImpl<ZYLCXFace>(cell);
      if (!face) ZYLSubdInternalRaise(ZYLSubdErrAbort, ZYLTopologicalBasicSource, 1100);
      ZYLSubdFaceSurface* subdFace = face->GetSubdFace();
      ZYLSubdFace* confused = subdFace ? subdFace->GetConfusedFace() : nullptr;
      ZYLSubdOccurence* container = confused ? confused->GetContainer() : nullptr;
      ZYLCXCell* kind = container ? container->GetClass() : nullptr;
      if (kind && kind->GetCellInterface()) supports.Append(kind->GetCellInterface());
      break;
    }
    default:
      // Other cells have no supports; the list still loses its duplicates.
      break;
  }
  const ZYLSubdArrayOccurenceP& found = containers;
  for (int32_t i = 0; i < found.GetCount(); ++i) {
    ZYLCXCell* kind = found[i] ? found[i]->GetClass() : nullptr;
    if (kind && kind->GetCellInterface()) supports.Append(kind->GetCellInterface());
  }
  // Several occurrences can share one class, and so one cell. The duplicates are removed from the
  // whole list, including entries the caller had put in before the call.
  supports.RemoveDuplicates();
}
