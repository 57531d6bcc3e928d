#include "ZYLCloseOperator.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNObject.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLTopBrepBuilder.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopProfile.h"
#include "ZYLTopResultScope.h"
#include "ZYLTopologicalOperator.h"

namespace {

constexpr const char* CloseName = "ZYLCloseOperator";
enum CloseBoolean : int { CloseUnion = 1, CloseIntersection = 2, CloseRemoval = 3 };

using Contour = ZYLTopProfile::Contour;

// Twice the vector area of the contour (its normal the way it turns).
ZYLMathVector CloseArea(const Contour& contour) {
  ZYLMathVector sum(0, 0, 0);
  const ZYLMathPoint& o = contour.front().point;
  for (size_t k = 1; k + 1 < contour.size(); ++k) sum = sum + ((contour[k].point - o) ^ (contour[k + 1].point - o));
  return sum;
}

ZYLMathVector CloseUnit(const ZYLMathVector& v) { return v / v.Norm(); }

}  // namespace

ZYLCloseOperator::ZYLCloseOperator(ZYLGeoFactory* iFactory, ZYLBody* iSkin, ZYLKRNJournalList* iJournal)
    : ZYLTopOperator(iFactory, iJournal), _skin(iSkin) {
  if (!iFactory) ZYLTopOpBadInput(CloseName, "no factory");
  if (!iSkin || !dynamic_cast<ZYLCXBody*>(iSkin->GetImpl())) ZYLTopOpBadInput(CloseName, "no skin body");
}

void ZYLCloseOperator::SetBooleanOperation(int iType, ZYLBody* iBody, ZYLKRNJournalList* iJournal) {
  _calls.emplace_back("SetBooleanOperation");
  if (iType < CloseUnion || iType > CloseRemoval) ZYLTopOpBadInput(CloseName, "a boolean type other than 1, 2, 3");
  if (!iBody) ZYLTopOpBadInput(CloseName, "no body to combine with");
  _type = iType, _body = iBody, _booleanJournal = iJournal;
}

int ZYLCloseOperator::Run() {
  SetResult(nullptr);
  _booleanResult = nullptr;
  ZYLGeoFactory* factory = GetFactory();
  ZYLTopOpConverting([&] {
    const double resolution = factory->GetResolution();
    std::vector<ZYLTopProfile::Region> faces = ZYLTopProfile::ReadFaces(_skin, resolution, CloseName);
    if (faces.empty()) ZYLTopOpBadInput(CloseName, "a skin without faces");
    // Each face's loops turned about its normal out of the skin's side
    // (outer anticlockwise, holes clockwise); all turned over when the
    // volume they bound comes out negative.
    std::vector<ZYLMathVector> normals;
    double volume = 0;
    for (auto& face : faces) {
      short orientation = 1;
      auto* cx = dynamic_cast<ZYLCXFace*>(face.face->GetImpl());
      auto* plane = cx ? dynamic_cast<ZYLPlane*>(cx->GetSurface(&orientation)) : nullptr;
      if (!plane)
        ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, CloseName, "a skin face other than a plane", __FILE__, __LINE__);
      const auto straight = [](const Contour& loop) {
        return std::none_of(loop.begin(), loop.end(), [](const ZYLTopProfile::Corner& c) { return c.arc.is; });
      };
      if (!straight(face.outer) || !std::all_of(face.holes.begin(), face.holes.end(), straight))
        ZYLTopOpRaiseInt(ZYLTopOpIntError::NotSupported, CloseName, "a skin edge other than a straight one", __FILE__,
                         __LINE__);
      const ZYLMathVector n =
          CloseUnit(plane->GetFirstDirection() ^ plane->GetSecondDirection()) * static_cast<double>(orientation * face.side);
      if (CloseArea(face.outer) * n < 0) ZYLTopProfile::Reverse(face.outer);
      volume += (face.outer.front().point - ZYLMathPoint(0, 0, 0)) * CloseArea(face.outer);
      for (Contour& hole : face.holes) {
        if (CloseArea(hole) * n > 0) ZYLTopProfile::Reverse(hole);
        volume += (hole.front().point - ZYLMathPoint(0, 0, 0)) * CloseArea(hole);
      }
      normals.push_back(n);
    }
    if (volume < 0)
      for (size_t f = 0; f < faces.size(); ++f) {
        ZYLTopProfile::Reverse(faces[f].outer);
        for (Contour& hole : faces[f].holes) ZYLTopProfile::Reverse(hole);
        normals[f] = normals[f] * -1.0;
      }
    ZYLTopResultScope scope(factory);
    ZYLTopBrepBuilder builder(factory);
    std::map<ZYLCell*, int> vertexOf, edgeOf;
    const auto vertex = [&](const ZYLTopProfile::Corner& corner) {
      auto [it, added] = vertexOf.try_emplace(corner.vertex, 0);
      if (added) it->second = builder.AddVertex(corner.point);
      return it->second;
    };
    std::vector<std::pair<int, ZYLCell*>> made;
    for (size_t f = 0; f < faces.size(); ++f) {
      const ZYLMathPoint origin = faces[f].outer.front().point;
      const ZYLMathVector u = CloseUnit(faces[f].outer[1].point - origin);
      const ZYLMathVector v = normals[f] ^ u;
      ZYLPlane* plane = factory->CreatePlane(origin, u, v);
      const auto at = [&](const ZYLMathPoint& p) { return ZYLSurParam((p - origin) * u, (p - origin) * v); };
      const int face = builder.AddFace(plane);
      made.push_back({face, faces[f].face});
      std::vector<const Contour*> loops{&faces[f].outer};
      for (const Contour& hole : faces[f].holes) loops.push_back(&hole);
      for (const Contour* loop : loops) {
        std::vector<std::pair<int, short>> uses;
        for (size_t k = 0; k < loop->size(); ++k) {
          const auto& from = (*loop)[k];
          const auto& to = (*loop)[(k + 1) % loop->size()];
          const int a = vertex(from), b = vertex(to);
          auto [it, added] = edgeOf.try_emplace(from.edge, 0);
          if (added) it->second = builder.AddEdge(a, b);
          const short side = added ? 1 : -1;
          // A use's p-line runs from the edge's start to its end.
          const ZYLMathPoint& start = side == 1 ? from.point : to.point;
          const ZYLMathPoint& end = side == 1 ? to.point : from.point;
          ZYLPLine* line = factory->CreatePLine(plane, at(start), at(end));
          builder.AddUse(it->second, {face, side, line, line->GetLimits().GetLow(), line->GetLimits().GetHigh()});
          uses.push_back({it->second, side});
        }
        builder.AddLoop(face, std::move(uses));
      }
    }
    ZYLBody* solid = builder.Build();
    scope.Keep(solid);
    const auto report = [&] {
      if (ZYLKRNJournalList* journal = GetJournal())
        for (const auto& [face, from] : made) {
          ZYLListPtrZYLGeometry sources;
          sources.Append(from);
          journal->ReportCreation(sources, builder.GetFace(face));
        }
      SetResult(solid);
    };
    if (!_body) return report();
    try {
      ZYLTopResultScope combination(factory);
      ZYLBody* result = nullptr;
      {
        ZYLTopologicalOperator op(factory, _booleanJournal, nullptr);
        result = _type == CloseUnion ? op.Union(_body, solid) : _type == CloseIntersection ? op.Inter(_body, solid)
                                                                                        : op.Diff(_body, solid);
      }
      if (result) combination.Keep(result);
      _booleanResult = result;
    } catch (...) {
      factory->Remove(dynamic_cast<ZYLKRNObject*>(solid->GetImpl()));
      throw;
    }
    report();
  });
  return 0;
}

