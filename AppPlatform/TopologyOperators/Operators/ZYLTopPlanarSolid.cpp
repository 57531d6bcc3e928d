/*
 * Reads a body's faces as loops of corners and rebuilds them as a solid on new planes. Build works
 * in a fixed order: turn the loops by their source planes, map the points, settle the overall
 * sense by the signed volume, then create vertices, edges and faces. IsPolyhedron applies the same
 * reading and face test without building, so a caller can ask first.
 */
#include "ZYLTopPlanarSolid.h"

#include <algorithm>
#include <map>

#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLTopBrepBuilder.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopProfile.h"

namespace {

using Contour = ZYLTopProfile::Contour;

// Twice the vector area of the contour (its normal the way it turns).
ZYLMathVector PlanarArea(const Contour& contour) {
  ZYLMathVector sum(0, 0, 0);
  const ZYLMathPoint& o = contour.front().point;
  // Fans triangles from the first corner; on a concave loop the excess parts cancel. The unit
  // square (0,0), (1,0), (1,1), (0,1) gives 1 + 1 = 2 along +z.
  for (size_t k = 1; k + 1 < contour.size(); ++k) sum = sum + ((contour[k].point - o) ^ (contour[k + 1].point - o));
  return sum;
}

ZYLMathVector PlanarUnit(const ZYLMathVector& v) { return v / v.Norm(); }

bool Straight(const Contour& loop) {
  return std::none_of(loop.begin(), loop.end(), [](const ZYLTopProfile::Corner& c) { return c.arc.is; });
}

ZYLPlane* PlaneOf(const ZYLTopProfile::Region& face, short& orientation) {
  auto* cx = dynamic_cast<ZYLCXFace*>(face.face->GetImpl());
  return cx ? dynamic_cast<ZYLPlane*>(cx->GetSurface(&orientation)) : nullptr;
}

bool Polyhedral(const ZYLTopProfile::Region& face) {
  short orientation = 1;
  return PlaneOf(face, orientation) && Straight(face.outer) && std::all_of(face.holes.begin(), face.holes.end(), Straight);
}

}  // namespace

bool ZYLTopPlanarSolid::IsPolyhedron(ZYLBody* iSource) const {
  std::vector<ZYLTopProfile::Region> faces;
  try {
    // Edges neither straight nor circular read as free arcs: curved.
    faces = ZYLTopProfile::ReadFaces(iSource, _factory->GetResolution(), _name, true);
  } catch (ZYLErrorException& e) {
    // A curve the reader has no form for: curved all the same.
    if (!e.Peek()->IsAKindOf(ZYLTopOpIntError::ClassName())) throw;
    e.Take()->Flush();
    return false;
  }
  // True for an empty list as well; Build is what refuses a body without faces.
  return std::all_of(faces.begin(), faces.end(), Polyhedral);
}

ZYLBody* ZYLTopPlanarSolid::Build(ZYLBody* iSource, const Map& iMap) {
  // Cleared first, so a build that raises leaves no pairs of an earlier one.
  _made.clear();
  std::vector<ZYLTopProfile::Region> faces = ZYLTopProfile::ReadFaces(iSource, _factory->GetResolution(), _name, true);
  if (faces.empty()) ZYLTopOpBadInput(_name, "a body without faces");
  // Loops turned about each face's normal out of its shell's side.
  for (auto& face : faces) {
    short orientation = 1;
    ZYLPlane* plane = PlaneOf(face, orientation);
    if (!plane) ZYLTopOpBadInput(_name, "a face other than a plane");
    if (!Polyhedral(face)) ZYLTopOpBadInput(_name, "an edge other than a straight one");
    const ZYLMathVector n = (plane->GetFirstDirection() ^ plane->GetSecondDirection()) *
                            static_cast<double>(orientation * face.side);
    // Must come before the mapping: n belongs to the source plane and need not be normal to the
    // mapped loop.
    if (PlanarArea(face.outer) * n < 0) ZYLTopProfile::Reverse(face.outer);
    for (Contour& hole : face.holes)
      if (PlanarArea(hole) * n > 0) ZYLTopProfile::Reverse(hole);
  }
  // Mapped; the whole turned over when it bounds a negative volume.
  double volume = 0;
  for (auto& face : faces) {
    for (auto& corner : face.outer) corner.point = iMap(corner.point);
    // Adds up six times the enclosed volume: any point of a face gives the same product with its
    // area vector. For the unit cube at the origin the faces x=1, y=1 and z=1 give 2 each, the
    // others 0: 6 in all. Holes turn the other way and so subtract.
    volume += (face.outer.front().point - ZYLMathPoint(0, 0, 0)) * PlanarArea(face.outer);
    for (Contour& hole : face.holes) {
      for (auto& corner : hole) corner.point = iMap(corner.point);
      volume += (hole.front().point - ZYLMathPoint(0, 0, 0)) * PlanarArea(hole);
    }
  }
  // A mirroring map, such as x to -x, turns that cube's 6 into -6; reversing every loop makes the
  // normals point outwards again.
  if (volume < 0)
    for (auto& face : faces) {
      ZYLTopProfile::Reverse(face.outer);
      for (Contour& hole : face.holes) ZYLTopProfile::Reverse(hole);
    }
  ZYLTopBrepBuilder builder(_factory);
  // Keyed by source cell, not by position, so faces sharing a cell share the created one.
  std::map<ZYLCell*, int> vertexOf, edgeOf;
  const auto vertex = [&](const ZYLTopProfile::Corner& corner) {
    auto [it, added] = vertexOf.try_emplace(corner.vertex, 0);
    if (added) it->second = builder.AddVertex(corner.point);
    return it->second;
  };
  std::vector<std::pair<int, ZYLCell*>> made;
  for (const auto& item : faces) {
    const ZYLMathPoint origin = item.outer.front().point;
    const ZYLMathVector u = PlanarUnit(item.outer[1].point - origin);
    // With n the loop's unit normal, v = n ^ u makes u ^ v = n, so the new plane's normal follows
    // the turned loop.
    const ZYLMathVector v = PlanarUnit(PlanarArea(item.outer)) ^ u;
    ZYLPlane* plane = _factory->CreatePlane(origin, u, v);
    const auto at = [&](const ZYLMathPoint& p) { return ZYLSurParam((p - origin) * u, (p - origin) * v); };
    const int face = builder.AddFace(plane);
    made.push_back({face, item.face});
    std::vector<const Contour*> loops{&item.outer};
    for (const Contour& hole : item.holes) loops.push_back(&hole);
    for (const Contour* loop : loops) {
      std::vector<std::pair<int, short>> uses;
      for (size_t k = 0; k < loop->size(); ++k) {
        const auto& from = (*loop)[k];
        const auto& to = (*loop)[(k + 1) % loop->size()];
        const int a = vertex(from), b = vertex(to);
        // The first face to meet an edge creates it its own way round, P to Q, with side 1. Its
        // neighbour, turned consistently, walks Q to P and gets -1, its p-line still running P to
        // Q.
        auto [it, added] = edgeOf.try_emplace(from.edge, 0);
        if (added) it->second = builder.AddEdge(a, b);
        const short side = added ? 1 : -1;
        // A use's p-line runs from the edge's start to its end.
        const ZYLMathPoint& start = side == 1 ? from.point : to.point;
        const ZYLMathPoint& end = side == 1 ? to.point : from.point;
        ZYLPLine* line = _factory->CreatePLine(plane, at(start), at(end));
        builder.AddUse(it->second, {face, side, line, line->GetLimits().GetLow(), line->GetLimits().GetHigh()});
        uses.push_back({it->second, side});
      }
      builder.AddLoop(face, std::move(uses));
    }
  }
  ZYLBody* solid = builder.Build();
  // The builder's face numbers become cells only here, after Build.
  for (const auto& [face, from] : made) _made.push_back({from, builder.GetFace(face)});
  return solid;
}
