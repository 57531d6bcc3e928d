/*
 * Collects points, edges, uses, faces and loops as plain records linked by index, then turns them
 * into a body in Build. Vertices must be added before the edges that name them, and edges before
 * their uses; nothing is created in the factory until Build. Build works upward from vertices to
 * edges, faces and shells, because each cell refers to those below it, and sets the uses' geometry
 * once the faces exist. A closed build gives one lump per solid, an open one a single shell as its
 * domain.
 */
#include "ZYLTopBrepBuilder.h"

#include <algorithm>
#include <utility>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLEdgeCurve.h"
#include "ZYLGeoFactory.h"
#include "ZYLMacroPoint.h"
#include "ZYLPCurve.h"
#include "ZYLPointOnEdgeCurve.h"
#include "ZYLTopOpErrors.h"

namespace {

constexpr const char* BuilderName = "ZYLTopBrepBuilder";

// Gives null for a null interface as well as for one with another implementation, so a caller can
// test both at once.
template <class Impl, class Itf>
Impl* BuilderImplOf(Itf* itf) {
  return itf ? dynamic_cast<Impl*>(itf->GetImpl()) : nullptr;
}

}  // namespace

int ZYLTopBrepBuilder::AddVertex(const ZYLMathPoint& iPoint) {
  // The index returned is the position in the list; later additions do not change it.
  _points.push_back(iPoint);
  return static_cast<int>(_points.size()) - 1;
}

int ZYLTopBrepBuilder::AddEdge(int iFrom, int iTo) {
  const int n = static_cast<int>(_points.size());
  if (iFrom < 0 || iTo < 0 || iFrom >= n || iTo >= n) ZYLTopOpBadInput(BuilderName, "an edge's vertex out of range");
  _edges.push_back({iFrom, iTo, {}});
  return static_cast<int>(_edges.size()) - 1;
}

void ZYLTopBrepBuilder::AddUse(int iEdge, const Use& iUse) {
  if (iEdge < 0 || iEdge >= static_cast<int>(_edges.size()) || !iUse.pcurve)
    ZYLTopOpBadInput(BuilderName, "a use of no edge or without p-curve");
  _edges[static_cast<size_t>(iEdge)].uses.push_back(iUse);
}

int ZYLTopBrepBuilder::AddFace(ZYLSurface* iSurface, int iSolid, int iShell, short iSense) {
  if (!iSurface || iSolid < 0 || iShell < 0 || (iSense != 1 && iSense != -1))
    ZYLTopOpBadInput(BuilderName, "a face without surface, solid, shell or sense");
  _faces.push_back({iSurface, iSolid, iShell, iSense, {}});
  return static_cast<int>(_faces.size()) - 1;
}

void ZYLTopBrepBuilder::AddLoop(int iFace, std::vector<std::pair<int, short>> iUses) {
  if (iFace < 0 || iFace >= static_cast<int>(_faces.size())) ZYLTopOpBadInput(BuilderName, "a loop of no face");
  // The order of calls matters: the first loop of a face is taken as its outer one. Edge indices
  // are checked later, in Build.
  _faces[static_cast<size_t>(iFace)].loops.push_back(std::move(iUses));
}

ZYLBody* ZYLTopBrepBuilder::Build(bool iOpen) {
  // Checked before any cell is made. A closed body needs exactly two uses per edge; an open one
  // also takes a single use on its border.
  for (const Edge& edge : _edges)
    if (edge.uses.size() != 2 && !(iOpen && edge.uses.size() == 1))
      ZYLTopOpBadInput(BuilderName, "an edge without its two uses");
  ZYLBody* body = _factory->CreateBody();
  if (!BuilderImplOf<ZYLCXBody>(body)) ZYLTopOpBadInput(BuilderName, "the factory makes no topological body");
  // The cell lists describe the latest build and follow the order of the added records, so the
  // same index serves for both.
  _vertexCells.clear(), _edgeCells.clear(), _faceCells.clear();
  std::vector<ZYLCXVertex*> vertices;
  std::vector<ZYLMacroPoint*> macros;
  for (const ZYLMathPoint& point : _points) {
    auto* vertex = BuilderImplOf<ZYLCXVertex>(body->CreateVertex());
    // The macro point starts with the plain point and later gains the end of each edge that meets
    // there.
    ZYLMacroPoint* macro = _factory->CreateMacroPoint();
    macro->Append(_factory->CreateCartesianPoint(point));
    vertex->SetPoint(macro, 1);
    vertices.push_back(vertex);
    macros.push_back(macro);
    _vertexCells.push_back(vertex->GetCellInterface());
  }
  struct Ends {
    ZYLPointOnEdgeCurve* start;
    ZYLPointOnEdgeCurve* end;
  };
  std::vector<ZYLCXEdge*> edges;
  std::vector<Ends> ends;
  for (Edge& item : _edges) {
    // The edge curve runs along a use whose p-curve runs from the edge's
    // start to its end, when one does.
    if (item.uses.size() == 2 && item.uses[0].start > item.uses[0].end && item.uses[1].start <= item.uses[1].end)
      std::swap(item.uses[0], item.uses[1]);
    // After the possible swap, use 0 sets the parameters of the edge curve, so the edge's start
    // and end points below are taken from it.
    const Use& a = item.uses[0];
    // A free edge of an open shell runs along its one p-curve.
    ZYLEdgeCurve* curve =
        item.uses.size() == 1
            ? static_cast<ZYLEdgeCurve*>(_factory->CreateSimCurve(a.pcurve))
            : _factory->CreateMergedCurve(a.pcurve, ZYLCrvParam(a.start), ZYLCrvParam(a.end), item.uses[1].pcurve,
                                          ZYLCrvParam(item.uses[1].start), ZYLCrvParam(item.uses[1].end),
                                          _factory->GetResolution());
    auto* edge = BuilderImplOf<ZYLCXEdge>(body->CreateEdge());
    edge->SetStartVertex(vertices[static_cast<size_t>(item.from)]);
    edge->SetEndVertex(vertices[static_cast<size_t>(item.to)]);
    edge->SetCurve(curve, 1);
    ZYLPointOnEdgeCurve* start = _factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(a.start));
    ZYLPointOnEdgeCurve* end = _factory->CreatePointOnEdgeCurve(curve, ZYLCrvParam(a.end));
    edge->SetVerticesPointsOnEdgeCurve(start, end);
    // A vertex's macro point keeps the ends of its edges on their curves.
    macros[static_cast<size_t>(item.from)]->Append(start);
    macros[static_cast<size_t>(item.to)]->Append(end);
    edges.push_back(edge);
    ends.push_back({start, end});
    _edgeCells.push_back(edge->GetCellInterface());
  }
  int solids = 0;
  // The highest solid index plus one: faces of solids 0 and 1 give two.
  for (const Face& item : _faces) solids = std::max(solids, item.solid + 1);
  // With no solids the volume and lump loops do nothing, and every face goes to the one skin
  // shell.
  if (iOpen) solids = 0;
  std::vector<ZYLCell*> volumes;
  std::vector<std::vector<ZYLShell*>> shells(static_cast<size_t>(solids));
  for (int i = 0; i < solids; ++i) volumes.push_back(body->CreateVolume());
  // An open shell lies in space on its own (location 3).
  ZYLShell* skin = iOpen ? body->CreateShell(3) : nullptr;
  const auto shellOf = [&](const Face& item) {
    std::vector<ZYLShell*>& of = shells[static_cast<size_t>(item.solid)];
    // Shells are made as faces ask for them. A face of shell 2 arriving first leaves 0 and 1 null,
    // to be filled by later faces or refused at the end.
    if (of.size() <= static_cast<size_t>(item.shell)) of.resize(static_cast<size_t>(item.shell) + 1, nullptr);
    ZYLShell*& shell = of[static_cast<size_t>(item.shell)];
    // Shell 0 is the outer one, at location 1; the others bound voids, at -1.
    if (!shell) shell = body->CreateShell(item.shell == 0 ? 1 : -1);
    return shell;
  };
  std::vector<ZYLCXLoop*> loops;
  for (const Face& item : _faces) {
    ZYLFace* face = body->CreateFace();
    BuilderImplOf<ZYLCXFace>(face)->SetSurface(item.surface, item.sense);
    bool outer = true;
    for (const auto& uses : item.loops) {
      ZYLLoop* loop = body->CreateLoop(outer ? 1 : -1);
      outer = false;
      for (const auto& [edge, orientation] : uses) {
        if (edge < 0 || edge >= static_cast<int>(edges.size())) ZYLTopOpBadInput(BuilderName, "a loop's edge out of range");
        face->AddBoundingCell(edges[static_cast<size_t>(edge)]->GetCellInterface(), orientation, loop);
      }
      loops.push_back(BuilderImplOf<ZYLCXLoop>(loop));
    }
    if (skin)
      BuilderImplOf<ZYLCXShell>(skin)->AddCellImpl(BuilderImplOf<ZYLCXFace>(face), 1);
    else
      volumes[static_cast<size_t>(item.solid)]->AddBoundingCell(face, 1, shellOf(item));
    _faceCells.push_back(face);
  }
  // A use's points go in the order its p-curve runs: on a p-curve running
  // against the edge curve the edge's end comes first.
  for (size_t e = 0; e < _edges.size(); ++e)
    for (const Use& use : _edges[e].uses) {
      // A border edge is skipped, since its curve was made from its only p-curve.
      if (_edges[e].uses.size() == 1) break;
      // For a p-curve running against the edge curve, the pair passed is end, start; otherwise
      // start, end.
      const bool against = edges[e]->GetCurve(nullptr)->GetOrientation(use.pcurve) == -1;
      edges[e]->SetGeometryOnFace(BuilderImplOf<ZYLCXFace>(static_cast<ZYLFace*>(_faceCells[static_cast<size_t>(use.face)])),
                                  use.side, use.pcurve, against ? ends[e].end : ends[e].start,
                                  against ? ends[e].start : ends[e].end);
    }
  // The loops are finished only after the edges have their geometry on both faces.
  for (ZYLCXLoop* loop : loops) loop->Done();
  // Each face's use turned against the material, the shell along its
  // volume, as the booleans take their operands.
  for (int i = 0; i < solids; ++i) {
    for (ZYLShell* shell : shells[static_cast<size_t>(i)]) {
      // A null entry here is a gap in the shell numbering that no face filled.
      if (!shell) ZYLTopOpBadInput(BuilderName, "a solid without its outer shell or with a shell missing");
      auto* cxShell = BuilderImplOf<ZYLCXShell>(shell);
      cxShell->Invert();
      cxShell->SetOriVsFederator(ZYLSubdTrue);
    }
    ZYLLump* lump = body->CreateLump();
    lump->AddCell(volumes[static_cast<size_t>(i)], 1);
    body->AddDomain(lump);
  }
  // The open shell is added as it is, without the inversion applied to the shells of solids.
  if (skin) body->AddDomain(skin);
  return body;
}
