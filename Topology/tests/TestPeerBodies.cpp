// Our side of the peer solids (TestPeerSolids.h): the bodies built through
// a geometric factory from the descriptions, without Open CASCADE, so that
// programs that do not link it (the sample) build the same solids.
#include "TestPeerBodies.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLElementarySurface.h"
#include "ZYLCylinder.h"
#include "ZYLGeoFactory.h"
#include "ZYLKnotVector.h"
#include "ZYLMacroPoint.h"
#include "ZYLMathConstants.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTabulatedCylinder.h"

namespace {


// ---------------------------------------------------------------------------
// Our body from cells described by index.

// One use of an edge: its face, its side (its orientation in the face's
// loop) and its p-curve, with the p-curve's parameters at the edge's start
// and end vertices. The first use of each edge runs along its p-curve.
struct PeerUse {
  int face;
  short side;
  ZYLPCurve* pcurve;
  double start;
  double end;
};
struct PeerEdgeLayout {
  int from;
  int to;
  PeerUse uses[2];
};
// A face's surface (normal out of the solid) and its one loop of
// (edge, orientation) uses.
struct PeerFaceLayout {
  ZYLSurface* surface;
  std::vector<std::pair<int, short>> loop;
};
struct PeerBrepLayout {
  std::vector<ZYLMathPoint> points;
  std::vector<PeerEdgeLayout> edges;
  std::vector<PeerFaceLayout> faces;
};

template <class Impl, class Itf>
Impl* PeerImpl(Itf* itf) {
  return dynamic_cast<Impl*>(itf->GetImpl());
}

void AddPeerBrep(ZYLGeoFactory& factory, ZYLBody* body, const PeerBrepLayout& layout) {
  std::vector<ZYLCXVertex*> vertices;
  for (const ZYLMathPoint& point : layout.points) {
    auto* vertex = PeerImpl<ZYLCXVertex>(body->CreateVertex());
    ZYLMacroPoint* macro = factory.CreateMacroPoint();
    macro->Append(factory.CreateCartesianPoint(point));
    vertex->SetPoint(macro, 1);
    vertices.push_back(vertex);
  }
  struct Ends {
    ZYLPointOnEdgeCurve* start;
    ZYLPointOnEdgeCurve* end;
  };
  std::vector<ZYLCXEdge*> edges;
  std::vector<Ends> ends;
  for (const PeerEdgeLayout& item : layout.edges) {
    const PeerUse& a = item.uses[0];
    const PeerUse& b = item.uses[1];
    ZYLEdgeCurve* curve = factory.CreateMergedCurve(a.pcurve, ZYLCrvParam(a.start), ZYLCrvParam(a.end), b.pcurve,
                                                    ZYLCrvParam(b.start), ZYLCrvParam(b.end),
                                                    factory.GetResolution());
    auto* edge = PeerImpl<ZYLCXEdge>(body->CreateEdge());
    edge->SetStartVertex(vertices[static_cast<size_t>(item.from)]);
    edge->SetEndVertex(vertices[static_cast<size_t>(item.to)]);
    edge->SetCurve(curve, 1);
    ZYLPointOnEdgeCurve* start = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(a.start));
    ZYLPointOnEdgeCurve* end = factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(a.end));
    edge->SetVerticesPointsOnEdgeCurve(start, end);
    edges.push_back(edge);
    ends.push_back({start, end});
  }
  ZYLCell* volume = body->CreateVolume();
  ZYLShell* shell = body->CreateShell(1);
  std::vector<ZYLFace*> faces;
  std::vector<ZYLCXLoop*> loops;
  for (const PeerFaceLayout& item : layout.faces) {
    ZYLFace* face = body->CreateFace();
    PeerImpl<ZYLCXFace>(face)->SetSurface(item.surface, 1);
    ZYLLoop* loop = body->CreateLoop(1);
    for (const auto& [edge, orientation] : item.loop)
      face->AddBoundingCell(edges[static_cast<size_t>(edge)]->GetCellInterface(), orientation, loop);
    volume->AddBoundingCell(face, 1, shell);
    faces.push_back(face);
    loops.push_back(PeerImpl<ZYLCXLoop>(loop));
  }
  // A use's points go in the order its p-curve runs: on a p-curve that
  // runs against the edge curve (the bottom circle of a cylinder on its
  // cap) the edge's end comes first. Given in the edge's order there, a
  // closed edge would take its end's point at its start.
  for (size_t e = 0; e < layout.edges.size(); ++e)
    for (const PeerUse& use : layout.edges[e].uses) {
      const bool against = edges[e]->GetCurve(nullptr)->GetOrientation(use.pcurve) == -1;
      edges[e]->SetGeometryOnFace(PeerImpl<ZYLCXFace>(faces[static_cast<size_t>(use.face)]), use.side, use.pcurve,
                                  against ? ends[e].end : ends[e].start, against ? ends[e].start : ends[e].end);
    }
  for (ZYLCXLoop* loop : loops) loop->Done();
  // Each face's use turned against the material, the shell along its
  // volume, as the booleans take their operands.
  auto* cxShell = PeerImpl<ZYLCXShell>(shell);
  cxShell->Invert();
  cxShell->SetOriVsFederator(ZYLSubdTrue);
  ZYLLump* lump = body->CreateLump();
  lump->AddCell(volume, 1);
  body->AddDomain(lump);
}

constexpr double kTurn = 2 * ZYLPI;
// Below this sine an axis is taken along z of the world.
constexpr double kPeerAxisTolerance = 1e-12;

// A polyhedron of the points whose faces are given as corner indices,
// anticlockwise seen from outside: a plane per face (unit orthogonal
// directions from its first corner), an edge per pair of corners, its
// first use in the face that runs it from its lower corner; each use on a
// p-line, or on a p-curve of two poles (degree 1) parametrised as the
// p-line by its length.
PeerBrepLayout PolyhedronLayout(ZYLGeoFactory& factory, std::vector<ZYLMathPoint> points,
                            const std::vector<std::vector<int>>& corners, bool poledEdges = false) {
  PeerBrepLayout layout;
  layout.points = std::move(points);
  std::map<std::pair<int, int>, int> edgeOf;
  for (size_t f = 0; f < corners.size(); ++f) {
    const std::vector<int>& around = corners[f];
    const ZYLMathPoint& origin = layout.points[static_cast<size_t>(around[0])];
    ZYLMathVector u = layout.points[static_cast<size_t>(around[1])] - origin;
    ZYLMathVector n = u ^ (layout.points[static_cast<size_t>(around.back())] - origin);
    u = u / u.Norm();
    n = n / n.Norm();
    const ZYLMathVector v = n ^ u;
    auto* plane = factory.CreatePlane(origin, u, v);
    auto param = [&](int corner) {
      const ZYLMathVector d = layout.points[static_cast<size_t>(corner)] - origin;
      return ZYLSurParam(d * u, d * v);
    };
    PeerFaceLayout face{plane, {}};
    for (size_t k = 0; k < around.size(); ++k) {
      const int from = around[k], to = around[(k + 1) % around.size()];
      const int low = std::min(from, to), high = std::max(from, to);
      const short side = from == low ? 1 : -1;
      const double length = (layout.points[static_cast<size_t>(high)] - layout.points[static_cast<size_t>(low)]).Norm();
      ZYLPCurve* line = nullptr;
      if (poledEdges)
        line = factory.CreatePNurbs(plane, ZYLKnotVector(1, {0.0, length}, {2, 2}),
                                    {ZYLMathPoint2D(param(low).GetParamU(), param(low).GetParamV()),
                                     ZYLMathPoint2D(param(high).GetParamU(), param(high).GetParamV())},
                                    {}, ZYLCrvLimits(0, length));
      else
        line = factory.CreatePLine(plane, param(low), param(high));
      const PeerUse use{static_cast<int>(f), side, line, 0, length};
      auto [found, added] = edgeOf.try_emplace({low, high}, static_cast<int>(layout.edges.size()));
      if (added) layout.edges.push_back({low, high, {use, use}});
      layout.edges[static_cast<size_t>(found->second)].uses[side == 1 ? 0 : 1] = use;
      face.loop.push_back({found->second, side});
    }
    layout.faces.push_back(face);
  }
  return layout;
}

PeerBrepLayout BoxLayout(ZYLGeoFactory& factory, const PeerSolid& solid) {
  // Corner i at bit 0: x, 1: y, 2: z.
  static const std::vector<std::vector<int>> faces = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                                      {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  std::vector<ZYLMathPoint> points;
  const ZYLMathPoint& o = solid.origin;
  for (int i = 0; i < 8; ++i)
    points.emplace_back(o.GetX() + solid.a * (i & 1), o.GetY() + solid.b * ((i >> 1) & 1),
                        o.GetZ() + solid.c * ((i >> 2) & 1));
  return PolyhedronLayout(factory, std::move(points), faces, solid.poledEdges);
}

PeerBrepLayout PrismLayout(ZYLGeoFactory& factory, const PeerSolid& solid) {
  const int n = solid.sides;
  std::vector<std::vector<int>> faces(2);
  for (int i = 0; i < n; ++i) {
    faces[0].push_back(n - 1 - i);
    faces[1].push_back(n + i);
    const int j = (i + 1) % n;
    faces.push_back({i, j, n + j, n + i});
  }
  return PolyhedronLayout(factory, PeerPrismCorners(solid), faces, solid.poledEdges);
}

// A cylinder whose side is split along its axis into n faces: faces 0 ..
// n - 1 the side's, face i between the angles 2 pi i / n and 2 pi (i + 1)
// / n, face n the bottom, n + 1 the top; vertices 0 .. n - 1 on the bottom
// circle, n .. 2n - 1 on the top one, at those angles; edges 0 .. n - 1
// the bottom arcs, n .. 2n - 1 the top arcs, 2n .. 3n - 1 the lines
// between side faces (edge 2n + j at angle 2 pi j / n). The side faces
// share one cylinder; arcs meet tangentially, side faces smoothly.
PeerBrepLayout SplitCylinderLayout(ZYLGeoFactory& factory, const PeerSolid& solid) {
  const int n = solid.sides;
  const double r = solid.a, h = solid.b, step = kTurn / n;
  const ZYLMathPoint& c = solid.origin;
  ZYLMathVector x, y, z;
  PeerCylinderFrame(solid, x, y, z);
  const ZYLMathPoint top = c + z * h;
  const auto angle = [step](int i) { return step * i; };
  PeerBrepLayout layout;
  for (int i = 0; i < n; ++i) layout.points.push_back(c + x * (r * std::cos(angle(i))) + y * (r * std::sin(angle(i))));
  for (int i = 0; i < n; ++i)
    layout.points.push_back(top + x * (r * std::cos(angle(i))) + y * (r * std::sin(angle(i))));
  ZYLSurface* lateral = factory.CreateCylinder(c, z, x, y, r, ZYLSurLimits(0, 0, kTurn, h));
  // The bottom's normal points down: its p-circles turn against the angle.
  ZYLSurface* bottom = factory.CreatePlane(c, x, y * -1.0);
  ZYLSurface* upper = factory.CreatePlane(top, x, y);
  for (int i = 0; i < n; ++i) {
    const int next = (i + 1) % n;
    layout.faces.push_back({lateral, {{i, 1}, {2 * n + next, 1}, {n + i, -1}, {2 * n + i, -1}}});
  }
  PeerFaceLayout under{bottom, {}}, over{upper, {}};
  for (int i = n - 1; i >= 0; --i) under.loop.push_back({i, -1});
  for (int i = 0; i < n; ++i) over.loop.push_back({n + i, 1});
  layout.faces.push_back(under);
  layout.faces.push_back(over);
  for (int i = 0; i < n; ++i) {
    const double low = angle(i), high = angle(i + 1);
    layout.edges.push_back(
        {i,
         (i + 1) % n,
         {{i, 1, factory.CreatePLine(lateral, ZYLSurParam(low, 0), ZYLSurParam(high, 0)), 0, step},
          {n, -1, factory.CreatePCircle(bottom, ZYLSurParam(0, 0), r, ZYLCrvLimits(kTurn - high, kTurn - low)),
           kTurn - low, kTurn - high}}});
  }
  for (int i = 0; i < n; ++i) {
    const double low = angle(i), high = angle(i + 1);
    layout.edges.push_back({n + i,
                            n + (i + 1) % n,
                            {{i, -1, factory.CreatePLine(lateral, ZYLSurParam(low, h), ZYLSurParam(high, h)), 0, step},
                             {n + 1, 1, factory.CreatePCircle(upper, ZYLSurParam(0, 0), r, ZYLCrvLimits(low, high)),
                              low, high}}});
  }
  for (int j = 0; j < n; ++j) {
    const double right = j == 0 ? kTurn : angle(j), left = angle(j);
    layout.edges.push_back(
        {j,
         n + j,
         {{(j + n - 1) % n, 1, factory.CreatePLine(lateral, ZYLSurParam(right, 0), ZYLSurParam(right, h)), 0, h},
          {j, -1, factory.CreatePLine(lateral, ZYLSurParam(left, 0), ZYLSurParam(left, h)), 0, h}}});
  }
  return layout;
}

// Faces 0 lateral, 1 bottom, 2 top; vertices 0 on the bottom circle, 1 on
// the top one (angle 0); edges 0 bottom circle, 1 top circle, 2 seam. The
// lateral face is a cylinder, or a cone when the radii differ.
PeerBrepLayout CylinderLayout(ZYLGeoFactory& factory, const PeerSolid& solid) {
  const double r = solid.a, h = solid.b, rTop = solid.kind == PeerKind::Cone ? solid.c : solid.a;
  const ZYLMathPoint& c = solid.origin;
  ZYLMathVector x, y, z;
  PeerCylinderFrame(solid, x, y, z);
  const ZYLMathPoint top = c + z * h;
  PeerBrepLayout layout;
  layout.points = {c + x * r, top + x * rTop};
  const ZYLSurLimits side(0, 0, kTurn, h);
  ZYLSurface* lateral = solid.kind == PeerKind::Cone
                            ? static_cast<ZYLSurface*>(factory.CreateCone(c, z, x, y, r, std::atan((rTop - r) / h), side))
                            : factory.CreateCylinder(c, z, x, y, r, side);
  // The bottom's normal points down: its p-circle turns against the
  // lateral face's angle.
  ZYLSurface* bottom = factory.CreatePlane(c, x, y * -1.0);
  ZYLSurface* upper = factory.CreatePlane(top, x, y);
  layout.faces = {{lateral, {{0, 1}, {2, 1}, {1, -1}, {2, -1}}}, {bottom, {{0, -1}}}, {upper, {{1, 1}}}};
  const ZYLCrvLimits turn(0, kTurn);
  layout.edges.push_back({0,
                        0,
                        {{0, 1, factory.CreatePLine(lateral, ZYLSurParam(0, 0), ZYLSurParam(kTurn, 0)), 0, kTurn},
                         {1, -1, factory.CreatePCircle(bottom, ZYLSurParam(0, 0), r, turn), kTurn, 0}}});
  layout.edges.push_back({1,
                        1,
                        {{0, -1, factory.CreatePLine(lateral, ZYLSurParam(0, h), ZYLSurParam(kTurn, h)), 0, kTurn},
                         {2, 1, factory.CreatePCircle(upper, ZYLSurParam(0, 0), rTop, turn), 0, kTurn}}});
  layout.edges.push_back({0,
                        1,
                        {{0, 1, factory.CreatePLine(lateral, ZYLSurParam(kTurn, 0), ZYLSurParam(kTurn, h)), 0, h},
                         {0, -1, factory.CreatePLine(lateral, ZYLSurParam(0, 0), ZYLSurParam(0, h)), 0, h}}});
  return layout;
}

// One face; vertices 0 the south pole, 1 the north pole; the seam at
// angle 0 from south to north.
PeerBrepLayout SphereLayout(ZYLGeoFactory& factory, const PeerSolid& solid) {
  const double r = solid.a;
  const ZYLMathPoint& c = solid.origin;
  const ZYLMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  PeerBrepLayout layout;
  layout.points = {c - z * r, c + z * r};
  const double pole = ZYLPI / 2;
  ZYLSurface* sphere = factory.CreateSphere(c, z, x, y, r, ZYLSurLimits(0, -pole, kTurn, pole));
  layout.faces = {{sphere, {{0, 1}, {0, -1}}}};
  layout.edges.push_back(
      {0,
       1,
       {{0, 1, factory.CreatePLine(sphere, ZYLSurParam(kTurn, -pole), ZYLSurParam(kTurn, pole)), 0, ZYLPI},
        {0, -1, factory.CreatePLine(sphere, ZYLSurParam(0, -pole), ZYLSurParam(0, pole)), 0, ZYLPI}}});
  return layout;
}

// One face; vertex 0 at angle 0 on the outer equator; edges 0 the outer
// equator (v = 0, along u), 1 the meridian at u = 0 (along v), turned by c
// about z.
PeerBrepLayout TorusLayout(ZYLGeoFactory& factory, const PeerSolid& solid) {
  const double major = solid.a, minor = solid.b;
  const ZYLMathPoint& c = solid.origin;
  const ZYLMathVector x(std::cos(solid.c), std::sin(solid.c), 0), y(-std::sin(solid.c), std::cos(solid.c), 0), z(0, 0, 1);
  PeerBrepLayout layout;
  layout.points = {c + x * (major + minor)};
  ZYLSurface* torus = factory.CreateTorus(c, z, x, y, major, minor, ZYLSurLimits(0, 0, kTurn, kTurn));
  layout.faces = {{torus, {{0, 1}, {1, 1}, {0, -1}, {1, -1}}}};
  auto line = [&](double u0, double v0, double u1, double v1) {
    return factory.CreatePLine(torus, ZYLSurParam(u0, v0), ZYLSurParam(u1, v1));
  };
  layout.edges.push_back({0, 0, {{0, 1, line(0, 0, kTurn, 0), 0, kTurn}, {0, -1, line(0, kTurn, kTurn, kTurn), 0, kTurn}}});
  layout.edges.push_back({0, 0, {{0, 1, line(kTurn, 0, kTurn, kTurn), 0, kTurn}, {0, -1, line(0, 0, 0, kTurn), 0, kTurn}}});
  return layout;
}

// Vertices 0 .. n - 1 the segments' starts at the bottom, n .. 2n - 1 at
// the top; edges 0 .. n - 1 the bottom segments, n .. 2n - 1 the top ones,
// 2n + i the line up from vertex i. Wall i runs u along its segment (a
// line's length, a curve's parameter), v the height above base.
PeerBrepLayout OutlinePlateLayout(ZYLGeoFactory& factory, const std::vector<PeerOutlineSegment>& outline,
                                  double base, double height) {
  const int n = static_cast<int>(outline.size());
  const ZYLMathVector x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const ZYLMathPoint origin(0, 0, base), top(0, 0, base + height);
  // The bottom's normal points down: (x, -y) its parameters.
  ZYLSurface* bottom = factory.CreatePlane(origin, x, y * -1.0);
  ZYLSurface* upper = factory.CreatePlane(top, x, y);
  PeerBrepLayout layout;
  for (int level = 0; level < 2; ++level)
    for (const PeerOutlineSegment& segment : outline) {
      const ZYLMathPoint& p = segment.poles.front();
      layout.points.emplace_back(p.GetX(), p.GetY(), base + height * level);
    }
  struct Wall {
    ZYLSurface* surface;
    double low;
    double high;
    ZYLPCurve* onBottom;
    ZYLPCurve* onTop;
  };
  std::vector<Wall> walls;
  for (int i = 0; i < n; ++i) {
    const PeerOutlineSegment& segment = outline[static_cast<size_t>(i)];
    const ZYLMathPoint from = layout.points[static_cast<size_t>(i)];
    const ZYLMathPoint to = layout.points[static_cast<size_t>((i + 1) % n)];
    if (segment.poles.size() == 1) {
      ZYLMathVector along = to - from;
      const double length = along.Norm();
      along = along / length;
      ZYLSurface* wall = factory.CreatePlane(from, along, z);
      const auto onPlane = [](double sign, const ZYLMathPoint& point) {
        return ZYLSurParam(point.GetX(), sign * point.GetY());
      };
      walls.push_back({wall, 0, length, factory.CreatePLine(bottom, onPlane(-1, from), onPlane(-1, to)),
                       factory.CreatePLine(upper, onPlane(1, from), onPlane(1, to))});
      continue;
    }
    std::vector<ZYLMathPoint> poles;
    std::vector<ZYLMathPoint2D> below, above;
    for (const ZYLMathPoint& pole : segment.poles) {
      poles.emplace_back(pole.GetX(), pole.GetY(), base);
      below.emplace_back(pole.GetX(), -pole.GetY());
      above.emplace_back(pole.GetX(), pole.GetY());
    }
    ZYLCurve* directrix = factory.CreateNurbsCurve(segment.knots, poles, {});
    const double low = segment.knots.GetKnots().front(), high = segment.knots.GetKnots().back();
    walls.push_back({factory.CreateTabulatedCylinder(directrix, z, 0, height), low, high,
                     factory.CreatePNurbs(bottom, segment.knots, below, {}),
                     factory.CreatePNurbs(upper, segment.knots, above, {})});
  }
  for (int i = 0; i < n; ++i) {
    const Wall& wall = walls[static_cast<size_t>(i)];
    layout.faces.push_back({wall.surface, {{i, 1}, {2 * n + (i + 1) % n, 1}, {n + i, -1}, {2 * n + i, -1}}});
  }
  PeerFaceLayout under{bottom, {}}, over{upper, {}};
  for (int i = n - 1; i >= 0; --i) under.loop.push_back({i, -1});
  for (int i = 0; i < n; ++i) over.loop.push_back({n + i, 1});
  layout.faces.push_back(under);
  layout.faces.push_back(over);
  for (int level = 0; level < 2; ++level)
    for (int i = 0; i < n; ++i) {
      const Wall& wall = walls[static_cast<size_t>(i)];
      const double v = height * level;
      ZYLPCurve* along = factory.CreatePLine(wall.surface, ZYLSurParam(wall.low, v), ZYLSurParam(wall.high, v));
      const bool line = outline[static_cast<size_t>(i)].poles.size() == 1;
      const double span = wall.high - wall.low;
      layout.edges.push_back({level * n + i,
                              level * n + (i + 1) % n,
                              {{i, static_cast<short>(level ? -1 : 1), along, 0, span},
                               {level ? n + 1 : n, static_cast<short>(level ? 1 : -1),
                                level ? wall.onTop : wall.onBottom, line ? 0 : wall.low, line ? span : wall.high}}});
    }
  for (int i = 0; i < n; ++i) {
    const Wall& left = walls[static_cast<size_t>(i)];
    const Wall& right = walls[static_cast<size_t>((i + n - 1) % n)];
    layout.edges.push_back(
        {i,
         n + i,
         {{(i + n - 1) % n, 1,
           factory.CreatePLine(right.surface, ZYLSurParam(right.high, 0), ZYLSurParam(right.high, height)), 0, height},
          {i, -1, factory.CreatePLine(left.surface, ZYLSurParam(left.low, 0), ZYLSurParam(left.low, height)), 0,
           height}}});
  }
  return layout;
}
}  // namespace

std::vector<ZYLMathPoint> PeerPrismCorners(const PeerSolid& solid) {
  std::vector<ZYLMathPoint> points;
  const int32_t n = solid.sides;
  for (int level = 0; level < 2; ++level)
    for (int32_t i = 0; i < n; ++i) {
      const double angle = solid.c + kTurn * i / n;
      points.emplace_back(solid.origin.GetX() + solid.a * std::cos(angle),
                          solid.origin.GetY() + solid.a * std::sin(angle), solid.origin.GetZ() + solid.b * level);
    }
  return points;
}

void PeerCylinderFrame(const PeerSolid& solid, ZYLMathVector& x, ZYLMathVector& y, ZYLMathVector& z) {
  z = solid.axis / solid.axis.Norm();
  const ZYLMathVector worldZ(0, 0, 1);
  x = worldZ ^ z;
  x = x.Norm() < kPeerAxisTolerance ? ZYLMathVector(1, 0, 0) : x / x.Norm();
  y = z ^ x;
}

void AddPeerSolid(ZYLGeoFactory& factory, ZYLBody* body, const PeerSolid& solid) {
  switch (solid.kind) {
    case PeerKind::Box:
      return AddPeerBrep(factory, body, BoxLayout(factory, solid));
    case PeerKind::Cylinder:
      if (solid.sides > 1) return AddPeerBrep(factory, body, SplitCylinderLayout(factory, solid));
      return AddPeerBrep(factory, body, CylinderLayout(factory, solid));
    case PeerKind::Cone:
      return AddPeerBrep(factory, body, CylinderLayout(factory, solid));
    case PeerKind::Torus:
      return AddPeerBrep(factory, body, TorusLayout(factory, solid));
    case PeerKind::Sphere:
      return AddPeerBrep(factory, body, SphereLayout(factory, solid));
    case PeerKind::Prism:
      return AddPeerBrep(factory, body, PrismLayout(factory, solid));
  }
}

ZYLBody* BuildPeerBody(ZYLGeoFactory& factory, const PeerSolid& solid) {
  ZYLBody* body = factory.CreateBody();
  AddPeerSolid(factory, body, solid);
  return body;
}

ZYLBody* BuildPeerPatchBody(ZYLGeoFactory& factory, const PeerPatch& patch) {
  ZYLBody* body = factory.CreateBody();
  ZYLSurface* cylinder =
      factory.CreateCylinder(patch.origin, patch.axis, patch.x, patch.radius,
                             ZYLSurLimits(patch.angleLow, patch.heightLow, patch.angleHigh, patch.heightHigh));
  const ZYLSurParam corners[4] = {{patch.angleLow, patch.heightLow},
                                  {patch.angleHigh, patch.heightLow},
                                  {patch.angleHigh, patch.heightHigh},
                                  {patch.angleLow, patch.heightHigh}};
  ZYLFace* face = body->CreateFace();
  PeerImpl<ZYLCXFace>(face)->SetSurface(cylinder, 1);
  ZYLLoop* loop = body->CreateLoop(1);
  ZYLCXVertex* vertices[4];
  for (int i = 0; i < 4; ++i) {
    ZYLMacroPoint* macro = factory.CreateMacroPoint();
    macro->Append(factory.CreateCartesianPoint(cylinder->EvalPointAt(corners[i].GetParamU(), corners[i].GetParamV())));
    vertices[i] = PeerImpl<ZYLCXVertex>(body->CreateVertex());
    vertices[i]->SetPoint(macro, 1);
  }
  for (int i = 0; i < 4; ++i) {
    const ZYLSurParam& a = corners[i];
    const ZYLSurParam& b = corners[(i + 1) % 4];
    const double length = std::hypot(b.GetParamU() - a.GetParamU(), b.GetParamV() - a.GetParamV());
    ZYLEdgeCurve* curve = factory.CreateSimCurve(factory.CreatePLine(cylinder, a, b));
    auto* edge = PeerImpl<ZYLCXEdge>(body->CreateEdge());
    edge->SetStartVertex(vertices[i]);
    edge->SetEndVertex(vertices[(i + 1) % 4]);
    edge->SetCurve(curve, 1);
    edge->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                       factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(length)));
    face->AddBoundingCell(edge->GetCellInterface(), 1, loop);
  }
  ZYLShell* shell = body->CreateShell(1);
  PeerImpl<ZYLCXShell>(shell)->AddCellImpl(PeerImpl<ZYLCXCell>(face), 1);
  body->AddDomain(shell);
  return body;
}

bool PeerPatchOutside(const PeerPatch& patch, const ZYLMathPoint& point) {
  const ZYLMathVector axis = patch.axis / patch.axis.Norm();
  const ZYLMathVector from = point - patch.origin;
  return (from - axis * (from * axis)).Norm() > patch.radius;
}

PeerPolyhedron PeerFacetedSphere(const ZYLMathPoint& centre, double radius, int32_t meridians, int32_t parallels) {
  PeerPolyhedron polyhedron;
  // 0 the south pole, 1 the north pole, then the rings from the south.
  polyhedron.points.emplace_back(centre.GetX(), centre.GetY(), centre.GetZ() - radius);
  polyhedron.points.emplace_back(centre.GetX(), centre.GetY(), centre.GetZ() + radius);
  for (int32_t i = 1; i < parallels; ++i) {
    const double latitude = -ZYLPI / 2 + ZYLPI * i / parallels;
    for (int32_t j = 0; j < meridians; ++j) {
      const double longitude = kTurn * j / meridians;
      polyhedron.points.emplace_back(centre.GetX() + radius * std::cos(latitude) * std::cos(longitude),
                                     centre.GetY() + radius * std::cos(latitude) * std::sin(longitude),
                                     centre.GetZ() + radius * std::sin(latitude));
    }
  }
  const auto ring = [meridians](int32_t i, int32_t j) {
    return static_cast<int>(2 + (i - 1) * meridians + j % meridians);
  };
  for (int32_t j = 0; j < meridians; ++j) {
    polyhedron.faces.push_back({0, ring(1, j + 1), ring(1, j)});
    polyhedron.faces.push_back({1, ring(parallels - 1, j), ring(parallels - 1, j + 1)});
    for (int32_t i = 1; i + 1 < parallels; ++i)
      polyhedron.faces.push_back({ring(i, j), ring(i, j + 1), ring(i + 1, j + 1), ring(i + 1, j)});
  }
  return polyhedron;
}

ZYLBody* BuildPeerPolyhedronBody(ZYLGeoFactory& factory, const PeerPolyhedron& polyhedron) {
  ZYLBody* body = factory.CreateBody();
  AddPeerBrep(factory, body, PolyhedronLayout(factory, polyhedron.points, polyhedron.faces));
  return body;
}

ZYLBody* BuildPeerOutlinePlateBody(ZYLGeoFactory& factory, const std::vector<PeerOutlineSegment>& outline,
                                   double base, double height) {
  ZYLBody* body = factory.CreateBody();
  AddPeerBrep(factory, body, OutlinePlateLayout(factory, outline, base, height));
  return body;
}

PeerOutlineSegment PeerReversedSegment(const PeerOutlineSegment& segment) {
  PeerOutlineSegment reversed{{segment.poles.rbegin(), segment.poles.rend()}, segment.knots};
  if (segment.poles.size() == 1) return segment;
  const std::vector<double>& knots = segment.knots.GetKnots();
  const std::vector<int32_t>& multiplicities = segment.knots.GetMultiplicities();
  std::vector<double> mirrored;
  for (auto k = knots.rbegin(); k != knots.rend(); ++k) mirrored.push_back(knots.front() + knots.back() - *k);
  reversed.knots = ZYLKnotVector(segment.knots.GetDegree(), mirrored, {multiplicities.rbegin(), multiplicities.rend()});
  return reversed;
}

ZYLCell* PeerEdgeOfBody(ZYLBody* body, const ZYLMathPoint& from, const ZYLMathPoint& to) {
  constexpr double kSame = 1e-6;
  const auto at = [](ZYLCell* vertex) { return static_cast<ZYLVertex*>(vertex)->GetPoint()->GetMathPoint(); };
  ZYLListPtrZYLCell edges;
  body->GetAllCells(edges, 1);
  for (ZYLCell* edge : edges) {
    ZYLListPtrZYLCell vertices;
    edge->GetBoundingCells(vertices, 0);
    if (vertices.Size() != 2) continue;
    const ZYLMathPoint a = at(vertices[1]), b = at(vertices[2]);
    if (((a - from).Norm() < kSame && (b - to).Norm() < kSame) || ((a - to).Norm() < kSame && (b - from).Norm() < kSame))
      return edge;
  }
  return nullptr;
}

void PeerHoldEdgePointsAtVertices(ZYLBody* body) {
  ZYLListPtrZYLCell edges;
  body->GetAllCells(edges, 1);
  for (int i = 1; i <= edges.Size(); ++i) {
    auto* edge = dynamic_cast<ZYLEdge*>(edges[i]);
    if (!edge) continue;
    ZYLVertex *start = nullptr, *end = nullptr;
    ZYLPointOnEdgeCurve *ps = nullptr, *pe = nullptr;
    edge->GetVertices(&start, &end);
    edge->GetVerticesPointsOnEdgeCurve(&ps, &pe);
    for (auto [vertex, point] : {std::pair{start, ps}, std::pair{end, pe}})
      if (auto* macro = vertex ? dynamic_cast<ZYLMacroPoint*>(vertex->GetPoint()) : nullptr; macro && point)
        if (!macro->Locate(point)) macro->Append(point);
  }
}
