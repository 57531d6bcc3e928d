// Chains of booleans beside Open CASCADE's: each step combines the
// simplified result of the step before with a new solid, as the features
// of a part do (a pad, then a pocket, a hole, a boss). After every step our
// result must measure as the peer's (volume within 1e-6 relative, distinct
// cell counts, closed shells, a converted solid valid for
// BRepCheck_Analyzer) and be a complete operand: nothing of the boolean
// that made it (a face's box, the contents of an occurrence, a composite)
// stays on its cells, so that the next boolean takes it as it takes a
// fresh solid.
// Two kinds of chains: a table of named rows, and seeded random sequences
// of boxes, cylinders and spheres, in general positions and snapped on a
// grid (faces coincide, edges touch). ZYL_BOOL_SEEDS sets how many random
// sequences run (a few by default), ZYL_BOOL_SEED_FIRST the seed they start
// from (1 by default): ZYL_BOOL_SEED_FIRST=65 ZYL_BOOL_SEEDS=1 runs seed 65
// alone. A failing one prints its seed and its steps. The seeds of the default count that do not match yet are listed
// with where they stop; the run prints how many sequences match.
//
// The resolution: our engine confuses what lies closer than the factory's
// resolution (1e-3), where Open CASCADE works at 1e-7. An overlap or a gap
// below 1e-3 between two solids is a contact for us and an overlap or a
// gap for the peer, so the cells (and the volume, by that sliver) differ
// on purpose. The random positions keep their distinct coordinates at
// least 0.01 apart so that no such sliver arises between planar faces.
//
// The counts: ours against the peer's as our rules count the same solid
// (PeerCountShapeAsOurs), where the peer's representation adds cells ours
// has no use for. A point contact (a sphere's pole or a cone's rim on a
// face) is a vertex the peer keeps inside the face, bounding no edge: not
// counted. An edge of the peer no longer than the resolution is a vertex
// for us. A wall or an edge touching a plane face along a line without
// crossing it leaves the peer's face holding the line on both sides (and
// a wall that goes on cut at it): for us the line bounds nothing, so it is
// not counted, the faces it parted on one surface are one, and at its ends
// two pieces of one line or circle meeting alone are one edge (a line on a
// wall's seam stays, our seam, and where it ends inside the seam it leaves
// no vertex); so does a line where two walls touch that parts neither, and
// a line where an edge touches a wall, which stays that edge, with no
// vertex where the line ends inside it. The
// peer parts a sphere's face at the seam meridian from a pole, and at times
// a face of a sphere, a cylinder or a cone at its seam line elsewhere,
// where ours is one face across the seam (elsewhere, where the two sides
// cover less than one period): one face, and the seam line counts as the
// line of contact does. A wall that goes round its whole turn touching itself at
// a vertex (a cone's base circle touching a face's edge from inside) holds
// its seam as one face for the peer, where ours is two faces parted at the
// seam: one face more. Anything else that differs is ours
// to answer for and fails the step.
//
// The volumes: both solids measured by Open CASCADE's fixed rule, which
// reads faces bounded by spline p-curves up to 2e-5 low; where the two
// readings differ by more than 1e-6, both are measured again adaptively.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "TestPeerMatch.h"
#include "TestPeerSolids.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNDebug.h"
#include "ZYLMathConstants.h"
#include "ZYLSubdArray.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdVertex.h"
#include "ZYLSubdVolume.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNJournal.h"
#include "ZYLTopologyErrors.h"
#include "ZYLSubdParameters.h"

namespace {

// What a boolean left on the cells of body, one line per kind of leftover
// ("" when nothing): a face holding a box or contents, an edge's or a
// vertex's occurrence holding contents or lying in a container, an end of
// an edge's occurrence holding the twin of the cut, a volume holding
// contents or a composite, a shell holding a composite.
std::string OperandLeftovers(ZYLBody* body) {
  std::ostringstream out;
  ZYLListPtrZYLCell cells;
  body->GetAllCells(cells, -1);
  int32_t boxes = 0, contents = 0, composites = 0, twins = 0;
  for (int32_t i = 1; i <= cells.Size(); ++i) {
    auto* cell = dynamic_cast<ZYLCXCell*>(cells[i]->GetImpl());
    if (!cell) continue;
    if (auto* face = dynamic_cast<ZYLCXFace*>(cell)) {
      ZYLSubdFaceSurface* subd = face->GetSubdFace();
      if (subd && subd->GetBox()) ++boxes;
      if (subd && (subd->GetIsoDimContentsCount() > 0 || subd->GetLowerDimContentsCount() > 0 ||
                   subd->GetLower2DimContentsCount() > 0))
        ++contents;
    } else if (auto* volume = dynamic_cast<ZYLCXVolume*>(cell)) {
      ZYLSubdVolume* subd = volume->GetSubdVolume();
      if (subd && (subd->GetIsoDimContentsCount() > 0 || subd->GetLowerDimContentsCount() > 0)) ++contents;
      if (subd && subd->RetrieveCompositeVolume()) ++composites;
    } else if (const ZYLSubdArrayMemOccurenceP* occurrences = cell->GetOccurences()) {
      for (int32_t k = 0; k < occurrences->GetCount(); ++k) {
        ZYLSubdOccurence* occurrence = (*occurrences)[k];
        if (occurrence && (occurrence->GetIsoDimContentsCount() > 0 || occurrence->GetLowerDimContentsCount() > 0 ||
                           occurrence->HasContainer()))
          ++contents;
        if (auto* edge = dynamic_cast<ZYLSubdEdge*>(occurrence))
          for (ZYLSubdBoundingVertex* end : {edge->GetStart(), edge->GetEnd()})
            if (end && end->GetTwinData()) ++twins;
      }
    }
  }
  for (ZYLCXShell* shell : PeerShells(body))
    if (shell->GetComposite()) ++composites;
  if (boxes) out << boxes << " faces hold a box; ";
  if (twins) out << twins << " ends of edges hold a twin; ";
  if (contents) out << contents << " cells hold subdivision contents; ";
  if (composites) out << composites << " composites stay; ";
  return out.str();
}

// One step: the operation of the result so far (first) and the tool
// (second); ReverseDiff is the tool minus the result.
struct ChainStep {
  PeerOperation operation;
  PeerSolid tool;
};

const char* const kChainOperationNames[] = {"union", "intersection", "minus", "subtracted from"};

std::string ChainSolidText(const PeerSolid& solid) {
  std::ostringstream out;
  const ZYLMathPoint& o = solid.origin;
  switch (solid.kind) {
    case PeerKind::Box:
      out << "box(" << o.GetX() << ", " << o.GetY() << ", " << o.GetZ() << ", " << solid.a << ", " << solid.b << ", "
          << solid.c << ")";
      break;
    case PeerKind::Cylinder:
      out << "cylinder(" << o.GetX() << ", " << o.GetY() << ", " << o.GetZ() << ", r " << solid.a << ", h " << solid.b
          << ")";
      break;
    case PeerKind::Sphere:
      out << "sphere(" << o.GetX() << ", " << o.GetY() << ", " << o.GetZ() << ", r " << solid.a << ")";
      break;
    case PeerKind::Prism:
      out << "prism(" << solid.sides << " sides)";
      break;
    case PeerKind::Cone:
      out << "cone(" << o.GetX() << ", " << o.GetY() << ", " << o.GetZ() << ", r " << solid.a << " to " << solid.c
          << ", h " << solid.b << ")";
      break;
    case PeerKind::Torus:
      out << "torus(" << o.GetX() << ", " << o.GetY() << ", " << o.GetZ() << ", R " << solid.a << ", r " << solid.b
          << ")";
      break;
  }
  return out.str();
}

std::string ChainText(const PeerSolid& start, const std::vector<ChainStep>& steps) {
  std::ostringstream out;
  out << ChainSolidText(start);
  for (const ChainStep& step : steps)
    out << ", " << kChainOperationNames[static_cast<int>(step.operation)] << " " << ChainSolidText(step.tool);
  return out.str();
}

// Runs the chain in both kernels, step after step; the first difference
// ends it with a failure naming the step. Answers whether every step
// matched. Without compareCounts the counts of cells are left out.
bool RunChain(const PeerSolid& start, const std::vector<ChainStep>& steps, bool compareCounts = true) {
  ZYLGeoFactoryKRN factory;
  ZYLBody* ours = BuildPeerBody(factory, start);
  TopoDS_Shape peer = BuildPeerShape(start);
  for (size_t s = 0; s < steps.size(); ++s) {
    const ChainStep& step = steps[s];
    const std::string where = "step " + std::to_string(s + 1) + " (" +
                              kChainOperationNames[static_cast<int>(step.operation)] + " " +
                              ChainSolidText(step.tool) + ")";
    peer = PeerBoolean(step.operation, peer, BuildPeerShape(step.tool));
    if (peer.IsNull()) {
      ADD_FAILURE() << where << ": the peer answers nothing";
      return false;
    }
    ZYLBody* tool = BuildPeerBody(factory, step.tool);
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* result = nullptr;
    const char* errorClass = nullptr;
    const uint32_t raised = RaisedId([&] { result = PeerRunOurs(op, step.operation, ours, tool); }, &errorClass);
    if (raised) {
      ADD_FAILURE() << where << ": raises 0x" << std::hex << raised << " " << (errorClass ? errorClass : "");
      return false;
    }
    if (PeerIsEmpty(peer)) {
      EXPECT_EQ(result, nullptr) << where;
      return result == nullptr;
    }
    if (!result) {
      ADD_FAILURE() << where << ": no result where the peer has a solid";
      return false;
    }
    ours = result;
    bool matched = true;
    const auto expect = [&matched, &where](bool condition, const std::string& what) {
      if (condition) return;
      ADD_FAILURE() << where << ": " << what;
      matched = false;
    };
    const PeerCounts counts = PeerCountBody(ours), peerCounts = PeerCountShapeAsOurs(peer);
    expect(!compareCounts || counts == peerCounts,
           "cells " + std::to_string(counts.faces) + "/" + std::to_string(counts.edges) + "/" +
               std::to_string(counts.vertices) + " where the peer has " + std::to_string(peerCounts.faces) + "/" +
               std::to_string(peerCounts.edges) + "/" + std::to_string(peerCounts.vertices));
    for (ZYLCXShell* shell : PeerShells(ours)) expect(shell->IsClosed() != 0, "a shell is open");
    const PeerConversion converted = PeerShapeOfBody(ours);
    expect(converted.failure.empty(), "not converted: " + converted.failure);
    if (converted.failure.empty()) {
      expect(PeerValid(converted.shape), "invalid for BRepCheck_Analyzer");
      double volume = 0, measured = 0;
      PeerVolumesBeside(converted.shape, peer, measured, volume);
      expect(std::abs(measured - volume) <= 1e-6 * volume,
             "volume " + std::to_string(measured) + " where the peer has " + std::to_string(volume));
    }
    const std::string leftovers = OperandLeftovers(ours);
    expect(leftovers.empty(), "not a complete operand: " + leftovers);
    if (!matched) return false;
  }
  return true;
}

// --- the table

struct ChainRow {
  const char* name;
  PeerSolid start;
  std::vector<ChainStep> steps;
};

void PrintTo(const ChainRow& row, std::ostream* os) { *os << row.name; }

constexpr PeerOperation kUnion = PeerOperation::Union;
constexpr PeerOperation kInter = PeerOperation::Inter;
constexpr PeerOperation kDiff = PeerOperation::Diff;

const ChainRow kChainRows[] = {
    // The corner cut leaves faces alone on their planes: the next boolean
    // meets them as the simplification left them.
    {"corner cut then a disjoint box",
     PeerBox(0, 0, 0, 2, 2, 2),
     {{kDiff, PeerBox(1, 1, 1, 2, 2, 2)}, {kUnion, PeerBox(5, 0, 0, 1, 1, 1)}, {kUnion, PeerBox(5, 0, 1, 1, 1, 1)}}},
    // Then boxes strictly inside: an earlier result's shell is frozen, and
    // the skin of a tool inside it lends faces that a frozen shell alone
    // holds (once 0x2000c).
    {"corner cut then boxes inside",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(3.5, 3, 1.5, 1, 1, 1)},
      {kUnion, PeerBox(1, 1, 0.5, 1, 1, 1)},
      {kDiff, PeerBox(1.5, 2.5, 0.5, 1, 1, 1)},
      {kInter, PeerBox(0.5, 0.5, 0.25, 3, 3, 1.5)}}},
    {"boxes at different heights",
     PeerBox(0, 0, 0, 2, 2, 1),
     {{kUnion, PeerBox(1.5, 0.5, 0.25, 2, 1, 1)},
      {kUnion, PeerBox(3, 0, 0.5, 2, 2, 1)},
      {kDiff, PeerBox(0.5, 0.5, 0.75, 4, 1, 1)},
      {kUnion, PeerBox(-1, 0.75, 0.1, 6, 0.5, 0.3)}}},
    {"box minus three holes then a second box and a big sphere",
     PeerBox(0, 0, 0, 6, 4, 1),
     {{kDiff, PeerCylinder(1.5, 2, -1, 0.5, 3)},
      {kDiff, PeerCylinder(3, 2, -1, 0.5, 3)},
      {kDiff, PeerCylinder(4.5, 2, -1, 0.5, 3)},
      {kUnion, PeerBox(1, 0.5, 1, 4, 1, 1)},
      {kInter, PeerSphere(3, 2, 0.5, 3.2)}}},
    // A blind hole touching the face y = 0 from inside along the line x =
    // 2 up to the top, then a boss standing on the top over the end of
    // that line at (2, 0, 2): the hole's step cut the top edge there in
    // both its faces, and the face y = 0, which the line of contact
    // bounds nothing in, kept its loop with the two pieces' ends at the
    // cut not adjacent (the walk round that corner in the next step
    // raised 0x2000d, seed 163).
    {"hole touching a side face then a boss over the end of the contact",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerCylinder(2, 0.5, 1, 0.5, 1.5)}, {kUnion, PeerCylinder(1, 0, 2, 1.5, 2)}}},
    // A notch flush with the face y = 0 through the top, then a cylinder
    // standing on the top whose cap circle closes at the notch's corner
    // (2.5, 0, 2), touching the notch's wall there. The copy of the circle
    // on the top keeps a limit vertex on each end of its use, while the
    // cut of the copy at the corner, a vertex of the top's own loop, ends
    // the copy's pieces on one vertex there: the piece that leaves the top
    // through the notch was destroyed looking for its confused partner's
    // end on that one vertex, which held it on the other (0x2000c in the
    // union, the intersection and the difference).
    {"notch then a cylinder standing over its corner united",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 0, 1, 1, 1, 1.5)}, {kUnion, PeerCylinder(1, 0, 2, 1.5, 2)}}},
    {"notch then a cylinder standing over its corner intersected",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 0, 1, 1, 1, 1.5)}, {kInter, PeerCylinder(1, 0, 2, 1.5, 2)}}},
    {"notch then a cylinder standing over its corner cut out",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 0, 1, 1, 1, 1.5)}, {kDiff, PeerCylinder(1, 0, 2, 1.5, 2)}}},
    {"notch then a cylinder standing over its corner less the block",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 0, 1, 1, 1, 1.5)}, {PeerOperation::ReverseDiff, PeerCylinder(1, 0, 2, 1.5, 2)}}},
    // The same corner met otherwise: the notch flush with the face y = 4,
    // through the bottom with the cylinder under it, a cone's base circle,
    // a cylinder and a cone inside the block whose top circle closes there
    // (the two caps on one side), a small cylinder across the notch.
    {"notch at the back then a cylinder standing over its corner",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 3, 1, 1, 1, 1.5)}, {kUnion, PeerCylinder(1, 4, 2, 1.5, 2)}}},
    {"notch through the bottom then a cylinder under its corner",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 0, -0.5, 1, 1, 1.5)}, {kDiff, PeerCylinder(1, 0, -2, 1.5, 2)}}},
    {"notch then a cone standing over its corner",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 0, 1, 1, 1, 1.5)}, {kDiff, PeerCone(1, 0, 2, 1.5, 2, 1)}}},
    {"notch then a cone inside whose top circle closes at its corner",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 0, 1, 1, 1, 1.5)}, {kInter, PeerCone(1, 0, 0.5, 1, 1.5, 1.5)}}},
    {"notch then a cylinder inside whose top circle closes at its corner",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 0, 1, 1, 1, 1.5)}, {kDiff, PeerCylinder(1, 0, 0.5, 1.5, 1.5)}}},
    {"notch then a small cylinder standing across it",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 0, 1, 1, 1, 1.5)}, {kUnion, PeerCylinder(2, 0, 2, 0.5, 2)}}},
    // The cylinder inside less the notched block: the intersection edge
    // cut at the corner carries multi-confused edges and no confused edge,
    // so its pieces had no classes yet when the multi-confused edges'
    // pieces were to become occurrences of them (0x2000d).
    {"notch then a cylinder inside whose top circle closes at its corner less the block",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 0, 1, 1, 1, 1.5)}, {PeerOperation::ReverseDiff, PeerCylinder(1, 0, 0.5, 1.5, 1.5)}}},
    {"notch through the bottom then a cylinder inside whose bottom circle closes at its corner less the block",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 0, -0.5, 1, 1, 1.5)}, {PeerOperation::ReverseDiff, PeerCylinder(1, 0, 0, 1.5, 1.5)}}},
    // A cylinder and cones on the face y = 0, their axes in it, less the
    // notched block: the seam lies in that face and leaves it at the notch
    // floor's front edge. The intersection edge along the seam, confused
    // with both sides of it, is cut there; the piece beyond, in the notch,
    // went with its confused edge on one side, while the piece of the
    // multi-confused edge on the other side stayed in the piece's class,
    // limited by a vertex that no intersection reached (0x2000d in the
    // coupling, 0x20001).
    {"notch then a cylinder on the face whose seam leaves it at the notch floor less the block",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 0, 1, 1, 1, 1.5)}, {PeerOperation::ReverseDiff, PeerCylinder(1, 0, 0.5, 1.3, 1)}}},
    {"notch then a cone on the face whose seam leaves it at the notch floor less the block",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 0, 1, 1, 1, 1.5)}, {PeerOperation::ReverseDiff, PeerCone(1, 0, 0.5, 1, 1.5, 1.5)}}},
    {"notch then a steeper cone on the face whose seam leaves it at the notch floor less the block",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 0, 1, 1, 1, 1.5)}, {PeerOperation::ReverseDiff, PeerCone(1, 0, 0.5, 1.3, 1.5, 1.5)}}},
    // A cone inside less the notched block, its base circle touching the
    // face x = 0 at (0, 0.5, 0.5): the curve of the wall on that plane
    // comes in two arms from that point, one curve running on through it.
    {"notch then a cone inside whose base circle touches a side face less the block",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 0, 1, 1, 1, 1.5)}, {PeerOperation::ReverseDiff, PeerCone(1, 0.5, 0.5, 1, 1.5, 1.5)}}},
    {"hole touching a side face less a cylinder standing over the end of the contact",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerCylinder(2, 0.5, 1, 0.5, 1.5)}, {kDiff, PeerCylinder(1, 0, 2, 1.5, 2)}}},
    {"pad with a pocket a hole and a boss",
     PeerBox(0, 0, 0, 10, 6, 2),
     {{kDiff, PeerBox(2, 1, 1, 3, 4, 2)}, {kDiff, PeerCylinder(7.5, 3, -1, 1, 4)}, {kUnion, PeerCylinder(3.5, 3, 1, 0.8, 2.5)}}},
    {"cylindrical pad with a pocket a hole and a boss",
     PeerCylinder(0, 0, 0, 5, 2),
     {{kDiff, PeerCylinder(0.5, 0, 1, 3, 2)}, {kDiff, PeerCylinder(-4, 0.3, -1, 0.5, 4)}, {kUnion, PeerCylinder(1, 0, 1, 1, 3)}}},
    // The steps of the mixed chain of the benchmark: two cells of a pocket,
    // a hole through and a boss on the pocket's floor.
    {"block with pockets holes and bosses",
     PeerBox(0, 0, 0, 8, 10, 4),
     {{kDiff, PeerBox(0.5, 1, 2, 3, 3, 3)},
      {kDiff, PeerCylinder(2, 7, -1, 0.8, 6)},
      {kUnion, PeerCylinder(2, 2.5, 2, 0.6, 3)},
      {kDiff, PeerBox(4.5, 1, 2, 3, 3, 3)},
      {kDiff, PeerCylinder(6, 7, -1, 0.8, 6)},
      {kUnion, PeerCylinder(6, 2.5, 2, 0.6, 3)}}},
    {"block with a tapered hole and a conical boss",
     PeerBox(0, 0, 0, 8, 6, 2),
     {{kDiff, PeerCone(2, 3, -0.5, 0.6, 1.2, 3)},
      {kDiff, PeerCylinder(6, 3, -1, 0.7, 4)},
      {kUnion, PeerCone(4, 3, 2, 1.5, 0.8, 1.5)}}},
    // A pocket of the pad's whole section through its top (the tool shares
    // the pad's four side planes and its top), then a hole through the
    // floor and a boss on it sharing two side planes.
    {"pad with a pocket of its whole section a hole and a boss",
     PeerBox(0, 0, 0, 10, 10, 20),
     {{kDiff, PeerBox(0, 0, 15, 10, 10, 5)},
      {kDiff, PeerCylinder(5, 5, -1, 2, 22)},
      {kUnion, PeerBox(0, 0, 15, 3, 3, 2)}}},
    // The same with the pocket as the pad's own pocket makes it: a square
    // prism turned by 45 degrees, its planes on other frames than the
    // pad's, its bottom edges running against the pad's edges they lie on.
    {"pad with a square prism pocket of its whole section a hole and a boss",
     PeerBox(0, 0, 0, 10, 10, 20),
     {{kDiff, PeerPrism(5, 5, 15, 4, 5 * std::sqrt(2.0), 5, ZYLPI / 4)},
      {kDiff, PeerCylinder(5, 5, -1, 2, 22)},
      {kUnion, PeerBox(0, 0, 15, 3, 3, 2)}}},
    // A cylinder's cap on the block's top across its front edge: the cap's
    // circle, an edge alone in its loop whose vertex lies on the block's
    // top, meets the top on half its length; each side of the circle
    // places the limit at its vertex at the end it bounds, not at the
    // start. The intersection of the two touches on the half disc only and
    // is empty.
    {"cylinder standing across the top front edge united",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kUnion, PeerCylinder(2.5, 0, 2, 0.5, 2)}}},
    {"cylinder standing across the top front edge cut out",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 2.5, 0, 3, 1, 3)}, {kDiff, PeerCylinder(2.5, 0, 2, 0.5, 2)}}},
    {"cylinder standing across the top front edge intersected",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kInter, PeerCylinder(2.5, 0, 2, 0.5, 2)}}},
    // A boss standing on the block, a box or a cone's base on the plane of
    // its top touching the top circle from outside at the circle's vertex:
    // the two intersection vertices there lie at the circle's two ends, 0
    // and a turn along it. Coupled into one vertex, they took one point
    // on the circle, the wall's circle then ran from a turn to a turn and
    // went as degenerate, its loop open at the seam (0x20006).
    {"box on the plane of a boss top touching its circle at its vertex",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kUnion, PeerCylinder(0, 1.5, 1.5, 0.5, 1.5)}, {kUnion, PeerBox(0.5, 1, 3, 1, 1, 1)}}},
    {"cone base on the plane of a boss top touching its circle at its vertex",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kUnion, PeerCylinder(0, 1.5, 1.5, 0.5, 1.5)}, {kDiff, PeerCone(2, 1.5, 3, 1.5, 1, 1.5)}}},
    {"box on the plane of a conical boss top touching its circle at its vertex",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kUnion, PeerCone(0, 1.5, 1.5, 0.8, 0.5, 1.5)}, {kUnion, PeerBox(0.5, 1, 3, 1, 1, 1)}}},
    // That contact is on no scar: the twins the cut gave the wall's ends
    // there stayed, and the next boolean cutting the boss, copying its
    // frozen circle, met them (0x2000d).
    {"boss touched at the vertex of its top circle then cut",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kUnion, PeerCylinder(0, 1.5, 1.5, 0.5, 1.5)},
      {kDiff, PeerCone(2, 1.5, 3, 1.5, 1, 1.5)},
      {kDiff, PeerCylinder(0.3, 1.5, 0.5, 0.5, 2)}}},
    // A cone's base circle, its vertex on the block's side face: the two
    // limits at that vertex, at either end of the circle, are reported at
    // either end of the cone's wall.
    {"cone whose base circle starts on a side face",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerCylinder(1, 3, 0, 0.5, 1.5)}, {kUnion, PeerCone(3, 0.5, 1.5, 1, 1.5, 1.5)}}},
    // The sphere cuts the upper box's face and the arc the union left in
    // two on it: the arc's two edges lie on two curves whose parameters
    // run apart, and the merged edge's ends are found again on the one
    // curve kept.
    {"stacked boxes cut by a sphere off their middle",
     PeerBox(0, 0, 0, 6, 4, 1),
     {{kUnion, PeerBox(1, 0.5, 1, 4, 1, 1)}, {kInter, PeerSphere(3.1, 2.2, 0.6, 2.6)}}},
    // A hole near a cylindrical pad's rim: the middle of a half of its
    // intersection with the top lies exactly on a chord the top's circle
    // is walked by (the middle (4, 1) of the hole at (4, 0.5) on the chord
    // from (5, 0) to (0, 5)), and that half was taken as outside the top
    // (0x20001 while the missing intersections were reported). So the
    // holes at (0.5, 4) and (3, 1.5) and a boss at (4, 0.5); the hole at
    // (4, 0.6) beside them has no such point.
    {"cylindrical pad with a hole near its rim",
     PeerCylinder(0, 0, 0, 5, 2),
     {{kDiff, PeerCylinder(0.5, 0, 1, 3, 2)}, {kDiff, PeerCylinder(4, 0.5, -1, 0.5, 4)}}},
    {"cylindrical pad with holes on the chords of its top",
     PeerCylinder(0, 0, 0, 5, 2),
     {{kDiff, PeerCylinder(0.5, 4, -1, 0.5, 4)}, {kDiff, PeerCylinder(3, 1.5, 1, 0.5, 4)},
      {kDiff, PeerCylinder(4, 0.6, -1, 0.5, 4)}}},
    // A pocket across the block's face y = 4 whose wall keeps a piece
    // crossing its seam: the two faces beside the seam (the tool's own
    // seam edge, which cannot take another curve) are one face, as the
    // peer's (seed 30's first step, and a cylinder in the cone's place).
    {"cone pocket across a side face with its seam inside",
     PeerBox(0, 0, 0, 4, 4, 2.2),
     {{kDiff, PeerCone(1.513, 2.731, 0.057, 1.5, 1.8, 1.7)}}},
    {"cylinder pocket across a side face with its seam inside",
     PeerBox(0, 0, 0, 4, 4, 2.2),
     {{kDiff, PeerCylinder(1.513, 2.731, 0.057, 1.5, 1.7)}}},
    {"cylindrical pad with a boss on the chord of its top",
     PeerCylinder(0, 0, 0, 5, 2),
     {{kUnion, PeerCylinder(4, 0.5, 1, 0.5, 4)}}},
    // The box's side x = 0 cuts the cylinder's wall off across its seam
    // (towards x): the wall kept is one face whose p-curves run from -a to
    // a. Its box once took the side of the seam within the surface's
    // limits only, the wall met nothing of the second cylinder's wall on
    // the other side, and the lines where they cross (their axes run
    // parallel) were missing at the top's arc (0x20001).
    {"cylinder across its seam then a parallel cylinder",
     PeerBox(0, 0, 0, 4, 4, 2.2),
     {{kInter, PeerCylinder(0.413, 3.057, 0.713, 0.8, 1.6)}, {kDiff, PeerCylinder(1.657, 1.631, 1.379, 1.2, 1.4)}}},
    // The same wall met by a box whose side runs along the axis.
    {"hole across its seam then a box along its axis",
     PeerBox(0, 0, 0, 4, 4, 2.2),
     {{kDiff, PeerCylinder(1.813, 3.879, 0.357, 1.1, 1.8)}, {kUnion, PeerBox(2.079, 2.913, 1.213, 2, 1.5, 2)}}},
    // The same wall left outside a block's side by a cylinder within the
    // block's height, a pocket cut in it before the seam only: that box
    // met no face there, and the pocket was left out without an error
    // (the block as it was).
    {"cylinder through a side face with a pocket before its seam",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kUnion, PeerCylinder(3, 2, 0.5, 1.5, 1)}, {kDiff, PeerBox(4.3, 1.1, 0.7, 1, 0.5, 0.5)}}},
    // A conical hole across its seam whose wall two sides of a box cut
    // along its axis (hyperbolas, through the general slice), and a cone
    // on the top's plane whose band of wall left is 0.069 high: the
    // section was sought in the base period only, the side of the seam
    // below it was lost (0x20001).
    {"conical hole across its seam then a box along its axis",
     PeerBox(0, 0, 0, 4, 4, 2.2),
     {{kDiff, PeerCone(0.313, 2.857, 0.379, 1.5, 1.8, 2)}, {kUnion, PeerBox(1.913, 0.979, 0.357, 1.8, 1.3, 2.6)}}},
    {"cone band across its seam then a box along its axis",
     PeerBox(0, 0, 0, 4, 4, 2.2),
     {{kInter, PeerCone(1.057, 3.531, 2.131, 1.2, 1.5, 2)}, {kDiff, PeerBox(-0.221, 0.379, 0.831, 1.4, 2.5, 3)}}},
    // Two boxes apart in one body, and a block between them touching the
    // first's bottom and the second's side, on the whole of one face or on
    // a part of each: the difference leaves the body as it was. The
    // simplification of the first contact rebuilds the body, so the
    // second's cells (taken from its skin afterwards) were the replaced
    // ones, not the body's (0x20010).
    {"two boxes apart and a block touching a face of each",
     PeerBox(0, 0, 1, 1, 1, 1),
     {{kUnion, PeerBox(3, 0, 0, 1, 1, 2)}, {kDiff, PeerBox(0, 0, 0, 3, 1, 1)}}},
    {"two boxes apart and a block touching a part of a face of each",
     PeerBox(0, 0, 1, 1, 1, 1),
     {{kUnion, PeerBox(3, 0, 0, 1, 1, 2)}, {kDiff, PeerBox(0.5, 0, 0, 2.5, 1, 1)}}},
    // A wall across its seam cut by a hole: the face at the seam's high
    // end is carried a period down and joined; the circle of the wall's
    // top, whose piece at the seam's end the result shares with the first
    // union (frozen), stayed two edges there.
    {"wall across its seam cut at the end of a frozen circle",
     PeerBox(0, 0, 0, 4, 4, 2.2),
     {{kUnion, PeerCylinder(2.013, 3.957, 0.231, 0.9, 2.6)}, {kDiff, PeerCylinder(0.131, 3.713, 2.079, 1.2, 2.6)}}},
    // The union's wall runs round its whole turn above the block, across
    // its seam; a hole through its top leaves two pieces either side of
    // the seam, each holding an edge the result shares with the union (the
    // arc on the bottom cap the hole does not reach, the line on the face
    // y = 0). The one with fewer is carried once those edges and the
    // bottom cap have copies of their own: the wall is one face, its
    // bottom arc one edge (both were left two).
    {"wall across its seam whose two pieces hold the operands edges",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kUnion, PeerCylinder(3.5, 1, 0.5, 1.2, 3)}, {kDiff, PeerCylinder(3.5, 1.8, 1.5, 0.8, 2.5)}}},

    // A cone on a block cut down to a sphere: the peer answers the
    // sphere/cone curve in two pieces where its walk started, the short
    // one bent 0.06 rad at its end (its tolerance 1.1e-3): ours is one
    // edge, as the curve is one where the two faces cross.
    {"cone on a block then a sphere across the cone",
     PeerBox(0, 0, 0, 4, 4, 2.2),
     {{kUnion, PeerCone(2.831, 1.079, 1.113, 0.9, 1.2, 2.2)}, {kInter, PeerSphere(3.713, 1.013, 2.457, 1.4)}}},
    // The base circle of the second cone touches the box's side x = 0.5 at
    // (0.5, 2, 2.5), the first cone's wall cut away beside it: the circle
    // and the side's line on the base plane stay within the resolution of
    // each other over 0.06 about that point, and meet there only. Taken at
    // the nearest of that stretch's samples, 2.8e-4 from the contact, the
    // point left the arc and the wall's edges beside it crossing each other
    // (a random chain's fourth step, found invalid by BRepCheck_Analyzer).
    {"cone base circle touching a box side after a cone cut",
     PeerCone(1.5, 0.5, 0, 1.5, 2, 3),
     {{kDiff, PeerCone(0, 2, 2.5, 0.5, 1, 2)}, {kDiff, PeerBox(0.5, 1.5, 0, 2, 1.5, 3)}}},
    // A point contact on an edge leaves no vertex there: a boss's cap
    // circle on the top touching a hole's rim from inside the hole at (3,
    // 1, 2), and a sphere whose centre lies on the block's bottom plane
    // touching the step's edge y = 2.5, z = 0 at (1.5, 2.5, 0). Each point
    // solution cut the edge it touches, and the simplification, which took
    // only the scar's edges and ends, left the edge in two (one edge and
    // one vertex more than the peer; random chains' third and fourth
    // steps).
    {"boss cap circle touching a hole rim from inside",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerCylinder(4, 1, 0.5, 1, 2)}, {kDiff, PeerCylinder(3.5, 1, 2, 0.5, 1.5)}}},
    {"sphere touching a step edge cut out",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kUnion, PeerBox(-0.5, 2.5, -0.5, 3, 3, 1)}, {kDiff, PeerSphere(1.5, 4, 0, 1.5)}}},
    {"sphere touching a step edge united",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kUnion, PeerBox(-0.5, 2.5, -0.5, 3, 3, 1)}, {kUnion, PeerSphere(1.5, 4, 0, 1.5)}}},
    {"cone base touching a box bottom edge then the same cone again",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kUnion, PeerCone(1, 1.5, 0, 1, 1.5, 1)}, {kUnion, PeerCone(1, 1.5, 0, 1, 1.5, 1)}}},

    // A sphere over the block's bottom back edge, beside a flat cylinder
    // standing out of that edge: coupling the vertices of an edge, the
    // report at a corner merged redundant vertices met there and destroyed
    // them, one of them a vertex of that very coupling, which the coupling
    // then took as missing (a released object read, then a crash).
    {"sphere over a bottom edge beside a flat cylinder out of it",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kUnion, PeerCylinder(0, 3, -0.5, 1.5, 1)}, {kDiff, PeerSphere(2.5, 4, 0, 1.5)}}},
    // A notch through the block's face x = 4, then a sphere whose circle
    // on x = 4 goes round the +x end of its seam and crosses the notch's
    // side and top edges: what stays of the circle is one arc from the side
    // edge round through the seam to the top edge, in three pieces on two
    // curves (the halves either side of the seam), the two end pieces on
    // one half. Merged on that half between its two ends, the arc became
    // the rest of the circle, inside the notch: the cap beyond x = 4 was
    // lost from a valid solid.
    {"notch then a sphere whose circle goes round its seam across the notch",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(3.5, 2, 0.25, 1, 1.5, 1.25)}, {kUnion, PeerSphere(3, 1.5, 1.25, 1.2)}}},
    // A sphere across the block's vertical edge at the origin: the
    // intersection skin's faces, thrown away once the trimmed body is
    // built, held loops of the frozen block, which kept them as owners
    // after they were freed (a released face read when the factory went).
    {"sphere across a vertical block edge", PeerBox(0, 0, 0, 4, 4, 2.2), {{kUnion, PeerSphere(0.031, 0.013, 0.931, 0.8)}}},
    // A sphere on a block whose top a conical pocket crosses, cut down to a
    // cylinder standing on the top: the sphere's circle on the top, a whole
    // circle in the union, stays in two arcs parted by the pocket's
    // circle. Joined again, the arc whose p-circle the whole circle's edge
    // holds took the other arc's, which runs the other way round: that
    // circle was rebuilt on it from the parameters of its ends, which tell
    // no sense, and its merged curve failed (0x2000d). The other arc's
    // curve goes instead.
    {"sphere on a pocketed top cut down to a cylinder standing there",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerCone(2.5, 0.5, 0.5, 1, 1.5, 2)},
      {kUnion, PeerSphere(1.5, 2, 1.5, 1.5)},
      {kInter, PeerCylinder(2, 2, 2, 1.5, 1)}}},
    // A void, then a solid inside the block across the void's faces: the
    // component of the void's and the tool's pieces is reached from no
    // boundary (inward), and the part its separation split off took no
    // orientation (0x20006 in every boolean).
    {"box with a void less a box across it",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 1.5, 0.5, 1, 1, 1)}, {kDiff, PeerBox(2, 2, 0.3, 1, 1, 1)}}},
    {"box with a void united with a box across it",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 1.5, 0.5, 1, 1, 1)}, {kUnion, PeerBox(2, 2, 0.3, 1, 1, 1)}}},
    {"box with a spherical void cut down to a sphere across it",
     PeerBox(0, 0, 0, 4, 4, 2.2),
     {{kDiff, PeerSphere(0.879, 1.479, 1.079, 0.6)}, {kInter, PeerSphere(0.631, 0.679, 0.757, 0.5)}}},
    // A box touching a hole's wall along a line beside its seam: the two
    // pieces of the wall joined across the seam, one of them the earlier
    // result's face as it was (frozen). That one was carried a period
    // over and its loop rebuilt (0x2000d): the other piece goes instead.
    {"box along the wall of a hole joining a frozen piece across its seam",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerSphere(3.5, 0, 0, 0.5)},
      {kUnion, PeerCylinder(3, 3, 0.5, 1, 2.5)},
      {kDiff, PeerCylinder(2, 1.5, 0, 1.5, 3)},
      {kUnion, PeerBox(0.5, 0, -0.5, 1, 1.5, 3)}}},
    // A cone's wall cut by the block's side x = 0, then by a box whose
    // face y = 3 touches the cone's base circle from inside: the wall
    // keeps a hole whose loop touches the base circle at a vertex. The
    // peer's wall is two faces parted at the seam line, each using it
    // once, as ours: no wall holding its seam goes round touching itself.
    {"cone wall with a hole touching its base circle beside the seam line",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kInter, PeerCone(1, 2, 0.5, 1, 1.5, 2)}, {kDiff, PeerBox(0, 3, -0.5, 2.5, 1, 2)}}},
    // A hole, a cone whose top circle crosses the hole's wall on the line
    // x = 3, then a box cutting the hole's upper half away at x = 3: the
    // hole's wall holds its seam and a hole of the cone's touching its
    // boundary at (3, 3.5, 1), while the band below the box still goes
    // round the whole turn: one face, for the peer and for us.
    {"hole wall holding its seam with a hole touching its boundary",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerCylinder(3, 3, 0, 0.5, 2.5)},
      {kUnion, PeerCone(1, 3.5, 0, 1.5, 2, 1)},
      {kDiff, PeerBox(3, 2, 0.5, 2.5, 2, 1.5)}}},
    // A pocket whose wall touches the side x = 4 along the wall's seam
    // line, and the face y = 4 crossing the wall: the peer parts its wall
    // at that line (the side holds it on both sides), which bounds nothing
    // for us: one wall across the seam.
    {"pocket wall across its seam touching a side along the seam line",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerCylinder(2.5, 3, 1, 1.5, 2)}}},
    // A blind hole from the bottom whose wall touches the sides x = 4 (at
    // its seam line) and y = 4: the wall goes round its whole turn, the
    // line on x = 4 is its seam and stays, the line on y = 4 bounds
    // nothing; then a sphere cutting the wall.
    {"hole wall touching two sides one along its seam line then a sphere",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerCylinder(3, 3, 0, 1, 1)}, {kDiff, PeerSphere(1.5, 2.5, 0.5, 1.5)}}},
    // The same pocket wall going round its whole turn, then a box cutting
    // it away between the side y = 4 and the seam: the two pieces either
    // side of the seam are one face, the seam (the line of contact with x
    // = 4) gone. The merge of the side's faces before gave the seam an
    // image in the joins; the wall's join across the seam once looked for
    // the old edge, and the wall stayed in two faces.
    {"pocket wall touching a side along its seam then cut across the seam",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerCylinder(2.5, 2.5, 1, 1.5, 2)}, {kUnion, PeerBox(2, 3, 0.5, 1.5, 1.5, 1.5)}}},
    // A notch through the face x = 0, then a sphere standing out of that
    // face beside it: the sphere's circle on x = 0 crosses the notch's side
    // edge, and what stays of it runs from that edge round through the
    // circle's lowest point, where its curve starts and ends, back to the
    // edge. The two edges meeting there (the curve's parameters 0 and a
    // period) were never joined: one edge and one vertex more than the
    // peer.
    {"notch then a sphere whose circle on a face runs round through its origin",
     PeerBox(0, 0, 0, 4, 4, 2.2),
     {{kDiff, PeerBox(-0.5, 2.1792, 0.257, 1, 1.8, 1.2)}, {kUnion, PeerSphere(1.043, 1.631, 1.379, 1.2)}}},
    // A sphere across a cone's wall: the edges round their intersection
    // curve, one of them meeting another at the curve's origin, close on
    // themselves. The joint at the origin is linked after every other one
    // and then finds the chain already one class, so the closed chain
    // keeps its ends there; linked first, the chain's ends were another
    // joint and its merge an invalid result.
    {"sphere across a cone wall closing on the origin of its curve",
     PeerSphere(0.5, 1, 1, 0.5),
     {{kUnion, PeerCone(0, 0, 0, 0.5, 1, 2.5)}}},
    // A block hollowed by a sphere and a hole, then cut down to a sphere:
    // one intersection curve of the last sphere meets the result in two
    // segments approximated apart, the second's curve going on past a true
    // vertex as a further edge. The join of the two left them apart, as
    // that edge held the second's curve too (one edge and one vertex more
    // than the peer); the edge goes onto the joined curve with them.
    {"hollowed block cut down to a sphere across two curve segments",
     PeerBox(0, 0, 0, 4, 4, 2.2),
     {{kDiff, PeerSphere(1.813, 1.079, 0.413, 1.4)},
      {kDiff, PeerCylinder(0.379, 0.213, 0.313, 0.7, 2.6)},
      {kInter, PeerSphere(0.113, 1.431, 1.957, 1.3)}}},
    // A block hollowed by a sphere, cut down to a second sphere, then to a
    // box: the last cut leaves two pieces of one intersection curve,
    // approximated apart, meeting at a vertex where the curve runs on. The
    // earlier result, the operand, still holds their curves on its own
    // edges: the join was refused for them and the pieces stayed two (one
    // edge and one vertex more than the peer). The operand keeps its
    // curves; the pieces are one edge.
    {"hollowed block cut down to a sphere then a box across two curve segments",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerSphere(1, 3, 2, 1.5)}, {kInter, PeerSphere(1.5, 2.5, 0, 1.5)}, {kInter, PeerBox(1, 2.5, -0.5, 3, 2, 3)}}},
    // A block notched at its bottom by a cylinder, cut down to a second
    // cylinder, then to a sphere: the piece of the sphere left holds a
    // hole (the notch's floor and wall reach into it), and the sphere's
    // seam meridian crosses the piece through that hole, so that the two
    // faces either side of the seam meet along two seam edges. The face
    // was carried across the seam for one such edge only: the two stayed
    // apart (one face, six edges and four vertices more than the peer).
    {"block notched then cut to a sphere whose seam crosses its hole",
     PeerBox(0, 0, 0, 4, 4, 2.2),
     {{kDiff, PeerCylinder(2.913, 3.331, -0.487, 1.4, 1)},
      {kInter, PeerCylinder(2.031, 3.957, -0.243, 1.1, 1.7)},
      {kInter, PeerSphere(0.757, 3.557, 1.613, 1.4)}}},
    // A cone standing out through the side y = 4, then a box cut from the
    // top down to z = 1.5 reaching that side: on the box's face y = 4 the
    // cone leaves a hyperbola whose lower arms the union made (the block's
    // side against the cone, down to z = 1) and whose upper ones the cut
    // made, meeting at z = 2. The two curves come from two booleans: the
    // union's is held by the arms' other pieces below z = 1.5 too, and
    // neither lies on the other over its limits, but each lower arm lies
    // on the cut's curve, which reaches down to z = 1.5: the arm goes onto
    // it, and each arm is one edge (two edges and vertices more than the
    // peer).
    {"cone through a side then a box cut across its hyperbola",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kUnion, PeerCone(3, 3.5, 1, 0.5, 1, 3)}, {kDiff, PeerBox(2.5, 1, 1.5, 3, 3, 1)}}},
    // A notch under the top's middle, then the block cut down to a cone
    // standing on the notch's ceiling: the cone's base circle lies in the
    // ceiling's plane, touches the ceiling's edges at three points and
    // crosses x = 1.5, so that it comes in five pieces, one on the circle's
    // own closed curve, the others each on a curve of its own over it. The
    // chain round the circle was left open (a piece apart) as for curves
    // that are not one closed curve: one edge and one vertex more than the
    // peer. On the closed curve the pieces are one closed edge.
    {"notch then a cone on its ceiling whose base circle touches its edges",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerBox(1.5, 2, 0, 1.5, 2.5, 1)}, {kInter, PeerCone(2, 3, 1, 1, 0.5, 2.5)}}},
    // A notch of a cylinder standing on the face x = 0, then a sphere of
    // its radius centred on its axis at the top: the sphere touches the
    // notch's wall along its circle on the top and cuts a bowl under the
    // notch's floor. The contact cut an edge at a vertex that nothing
    // else reaches in the result, and the simplification was never told
    // of it: one edge and vertex more than the peer.
    {"notch then a sphere of its radius on its axis at the top",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerCylinder(0, 0.5, 1.5, 1.5, 2)}, {kDiff, PeerSphere(0, 0.5, 2, 1.5)}}},
    // On the face x = 2.813 of a thin slab cut by one cone, the second
    // cone's line crosses the first's at a narrow angle, the two within
    // the resolution of each other about the crossing: the fitted line
    // was found crossing twice in one sense there, and the intersection
    // edge between the two cuts had its ends in and out of the face
    // (0x20006). It is one crossing.
    {"slab cut by a cone less a cone crossing its line at a narrow angle",
     PeerBox(0.113, 0, 2.113, 2.7, 1.157, 0.087),
     {{kInter, PeerCone(2.013, 1.631, 1.979, 1, 0.7, 2.2)}, {kDiff, PeerCone(2.257, 1.831, 1.879, 0.9, 1.2, 2.1)}}},
    // A hole through the block whose wall touches the side y = 4 along a
    // line from the bottom to the top, then a box cut from that side down
    // to z = 0.5: on the box's floor the wall's arc and the side's line
    // touch at the end of that line of contact, which parts the side and
    // the wall (it runs from edge to edge): the floor is two faces meeting
    // at that vertex, as the peer's.
    {"hole wall touching a side then a box whose floor the contact parts",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerCylinder(2.5, 3, 0, 1, 2)}, {kDiff, PeerBox(1.5, 3.5, 0.5, 2, 1, 2)}}},
    // A sphere cut by the face y = 0 of a block: the circle there is one
    // closed edge on its own vertex, the circle's lowest point. A cylinder
    // then cuts that edge twice and takes the arc between the cuts: the
    // two arcs left meet at the closed edge's own vertex, which bounds
    // nothing else, yet neither a cut nor a scar brought it to the
    // simplification (one edge and vertex more than the peer).
    {"sphere cut by a face less a cylinder across its circle away from its vertex",
     PeerBox(0, 0, 0, 4, 4, 4),
     {{kInter, PeerSphere(1.5, 0.5, 1.5, 1)}, {kDiff, PeerCylinder(3, 1, 0.5, 1.5, 1.5)}}},
    {"sphere cut by a face united with a cylinder across its circle away from its vertex",
     PeerBox(0, 0, 0, 4, 4, 4),
     {{kInter, PeerSphere(1.5, 0.5, 1.5, 1)}, {kUnion, PeerCylinder(3, 1, 0.5, 1.5, 1.5)}}},
    // A bowl cut from a block, then a sphere: the two spheres' circle comes
    // in two segments approximated apart, parted where it crosses the
    // bowl's seam. Cut down to a quarter, the bowl's face is less than a
    // turn, its seam edge goes, and the two segments meet alone at its
    // end. Their p-curves are also held by the earlier result's edges,
    // which the rebuild never reaches: the join of the segments was
    // refused (one edge and vertex more than the peer), or raised
    // (0x2000d) when asked about such an edge.
    {"bowl in a block cut to a sphere then a quarter across the bowl seam",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerSphere(1, 3, 2, 1.5)},
      {kInter, PeerSphere(1.5, 2.5, 0, 1.5)},
      {kInter, PeerBox(1, 2.5, -0.5, 3, 2, 3)}}},
    {"sphere less a bowl then a quarter across the bowl seam",
     PeerSphere(1.5, 2.5, 0, 1.5),
     {{kDiff, PeerSphere(1, 3, 2, 1.5)}, {kInter, PeerBox(1, 2.5, 0, 3, 2, 3)}}},
    // A boss of a cylinder standing in the block and over its top, then a
    // cylinder cut from the boss above the top: what is left of the boss's
    // wall runs across its seam at (3, 2.5), and the tool's wall in the
    // result across its own at (1.5, 3.5), each less than a turn, in two
    // faces either side of it. Another class's re-support had given the
    // faces images before they were laid across the seam, and the joins,
    // recorded on the faces they were found on, were never made: a face,
    // three edges (the seam line, a vertex on each circle) and two
    // vertices more than the peer for each wall.
    {"boss then a cylinder cut from it across its seam",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kUnion, PeerCylinder(1.5, 2.5, 0, 1.5, 3)}, {kDiff, PeerCylinder(0, 3.5, 2, 1.5, 1)}}},
    // The same with a second boss touching the first one's wall along a
    // line from the top face to the wall's top: the line parts that wall
    // (two faces with the seam), and the cut then takes a middle piece out
    // of the face beyond the line. Of the three pieces of the wall the
    // lowest in parameters joins the other two (across the line and across
    // the seam) and spanned a whole turn with them: dropped first, it left
    // the two apart, and they were merged into one face of two outer loops
    // (invalid). The piece beyond the line goes instead; the other two join
    // across the seam.
    {"two bosses touching along a line then a cut beyond it",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kUnion, PeerCylinder(1.5, 2.5, 0, 1.5, 3)},
      {kUnion, PeerCylinder(3.5, 4, 1.5, 1, 2)},
      {kDiff, PeerCylinder(0, 3.5, 2, 1.5, 1)}}},
    // A block bitten by a sphere, then cut by a tool whose face left in the
    // result runs across the tool's seam line (its meridian or generator
    // at angle 0) up to the top, away from any pole, less than a turn: the
    // peer parts that face at the seam line, ours is one face across it.
    {"sphere bite then a sphere across its seam meridian away from the poles",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerSphere(0, 2.5, 2, 1)}, {kDiff, PeerSphere(0, 1, 1, 1.5)}}},
    {"sphere bite then a cylinder across its seam",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerSphere(0, 0.5, 2, 1.5)}, {kDiff, PeerCylinder(0, 0.5, 1.5, 1.5, 1.5)}}},
    {"sphere bite then a cone across its seam",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerSphere(1.5, 3, 1.5, 1.5)}, {kDiff, PeerCone(0.5, 0.5, 0, 1.5, 1, 3)}}},
    // A pocket from the bottom whose wall touches the side y = 4 along a
    // line ending inside the side, then a cylinder standing across the
    // line: on its floor z = 0.5 the pocket wall's arc and the side's
    // line touch at (2.5, 4, 0.5), the floor's two regions meeting only
    // there. The two curves come from two faces that meet there with no
    // edge between them, and were never cut by each other: the floor's
    // loop touched itself (invalid). The touch is a vertex of both.
    {"pocket wall touching a side then a cylinder across the touch kept",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerCylinder(2.5, 3, 0, 1, 1)}, {kInter, PeerCylinder(2, 3.5, 0.5, 1, 2.5)}}},
    // A block with a step added below it, cut down to a sphere whose seam
    // meridian crosses the step's face x = 1.457 at the top of the circle
    // the sphere leaves there: the circle comes in two edges meeting at
    // the seam, the sphere's two faces join across it and one edge is
    // carried a period with its face. The two edges' ends lie 5.7e-4
    // apart along the circle at their vertex (within the resolution):
    // read as the shift from one curve to the other, that gap kept the
    // carried edge off the other's curve and the vertex between them (one
    // edge and one vertex more than the peer).
    {"stepped block cut down to a sphere whose seam crosses the circle on the step",
     PeerBox(0, 0, 0, 4, 4, 2.2),
     {{kUnion, PeerBox(1.457, 2.379, -0.321, 1.8, 2.2, 1.4)}, {kInter, PeerSphere(0.979, 4.057, 0.313, 0.8)}}},
    // The sphere a little further along y: the carried arc's curve is
    // fitted over its own half of the circle only, which the other edge's
    // curve does not reach; the carried face also holds the circle's
    // lower arc beyond the step's edges, a piece of the same curve. Each
    // piece once took a merged curve of its own there, so the join of the
    // two arcs at the seam found that curve held outside the chain and
    // left them apart: pieces of one open curve keep one curve when
    // carried.
    {"stepped block cut down to a sphere whose seam crosses the circle further along",
     PeerBox(0, 0, 0, 4, 4, 2.2),
     {{kUnion, PeerBox(1.457, 2.379, -0.321, 1.8, 2.2, 1.4)}, {kInter, PeerSphere(0.979, 4.2, 0.313, 0.8)}}},
    // A cone cut from the block through the face x = 4, then a blind hole
    // from below whose wall touches that face along a line: the hole's
    // top circle crosses the cone's wall 1.2e-5 from the curve where the
    // wall leaves through x = 4. That point is on the curve for us: the
    // curve is parted there and the cone's wall, narrowing to it between
    // the hole and the face, is two faces touching at it, where the
    // peer's one face narrows past it (as our rules count the peer's).
    {"cone cut then a hole whose top circle meets the cone within the resolution of a side",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kDiff, PeerCone(3, 3.5, 0.5, 1.5, 1, 3)}, {kDiff, PeerCylinder(3.5, 2.5, -0.5, 0.5, 1.5)}}},
    // A line of contact that ends inside a face of one operand (a box's
    // side touching a cylinder's wall, the line ending inside the side
    // where the cap circles touch it; a wall touching a boss's side, the
    // line ending inside the wall at the boss's top) is a dead end of that
    // face, eliminated with its twin when the face is cut. Where it runs
    // across a face of the other operand from edge to edge (the wall, a
    // strip of the boss's side), that face was parted by it whenever its
    // operand was cut first: the wall in two faces the simplification
    // cannot join (a whole turn), the strip in two with an edge that no
    // scar holds. Whichever operand comes first, the wall stays one face
    // round its turn and the strip whole.
    {"cylinder within a box whose side touches its wall",
     PeerCylinder(3, 3, 3, 1.5, 1),
     {{kInter, PeerBox(1.5, 0, 2, 6, 6, 3)}}},
    {"box whose side touches the wall of a cylinder within it",
     PeerBox(1.5, 0, 2, 6, 6, 3),
     {{kInter, PeerCylinder(3, 3, 3, 1.5, 1)}}},
    {"cylinder cut by a box whose sides touch its wall on two lines",
     PeerCylinder(3, 3, 3, 1.5, 1),
     {{kInter, PeerBox(1.5, 2.5, 3, 3, 3, 2.5)}}},
    {"cylinder less a box touching its wall from outside",
     PeerCylinder(3, 3, 3, 1.5, 1),
     {{kDiff, PeerBox(0, 0, 2, 1.5, 6, 3)}}},
    {"cylinder united with a box touching its wall from outside",
     PeerCylinder(3, 3, 3, 1.5, 1),
     {{kUnion, PeerBox(0, 0, 2, 1.5, 6, 3)}}},
    {"boss whose side a cylinder standing on the top touches along a strip",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kUnion, PeerBox(0, 2.5, 0, 1.5, 1, 2.5)}, {kDiff, PeerCylinder(0.5, 1, 2, 1.5, 1)}}},
    // United, the wall stays too: the peer parts the side in two at the
    // line and holds it inside the wall, the bottom edge and the cap
    // circle cut where they touch at its end; ours keeps the side whole
    // and no vertex at that point.
    {"box united with a cylinder whose wall touches its side up to its top",
     PeerBox(1.5, 1, 3, 1.5, 1.5, 2),
     {{kUnion, PeerCylinder(2, 4, 3, 1.5, 2.5)}}},
    // A block cut down to a sphere, less a cylinder touching the side y =
    // 0 along the line x = 1.5 through the corner (1.5, 0, 2) of the
    // sphere's face, where its circles on y = 0 and on the top meet: the
    // cylinder's curve on the sphere comes into that corner tangent to the
    // circle on y = 0, within the resolution of it for the last 0.045.
    // The fitted curve was found crossing the circle where it came within
    // the resolution, a vertex the face y = 0 never met (its report
    // missing, 0x20001): it is the corner's contact, the two curves' common
    // end.
    {"sphere cut block less a cylinder touching a side at the corner of the sphere face",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kInter, PeerSphere(0.5, 1, 2.5, 1.5)}, {kDiff, PeerCylinder(1.5, 0.5, 1.5, 0.5, 1)}}},
    // A cylinder standing on a block, a cone cut through both whose rim
    // touches the cylinder's wall from inside, then a cylinder across: the
    // cone/wall curve comes in two segments meeting where the rim touches
    // the wall. That vertex is found on the curve a little short of the
    // segments' range ends (3e-5), and one segment's curve nests the
    // earlier intersection curve, which an edge of the body beyond a true
    // vertex still holds alone with its own p-curves: both kept the two
    // segments apart (an edge and a vertex more than the peer).
    {"cylinder on a block cut by a cone whose rim touches its wall then a cylinder across",
     PeerBox(0, 0, 0, 4, 4, 2),
     {{kUnion, PeerCylinder(3, 1.5, 2, 1, 2)},
      {kDiff, PeerCone(1.5, 1.5, 0.5, 1, 0.5, 3)},
      {kDiff, PeerCylinder(1.5, 2.5, 0, 1.5, 2.5)}}},
};

class BooleanChains : public ::testing::TestWithParam<ChainRow> {
 protected:
  void SetUp() override { _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1); }
  void TearDown() override { ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck); }

 private:
  int _previousCheck = 0;
};

TEST_P(BooleanChains, EveryStepMatchesOpenCascade) {
  const ChainRow& row = GetParam();
  SCOPED_TRACE(ChainText(row.start, row.steps));
  RunChain(row.start, row.steps);
}

INSTANTIATE_TEST_SUITE_P(Rows, BooleanChains, ::testing::ValuesIn(kChainRows), RowName());

// The same touch of two curves on a tool's face where the rest of the
// line of contact stays in the result, running from edge to edge: the
// face parted at the touch, the body is valid and of the peer's volume.
// (The peer parts the side and the wall at that line too; ours keeps
// them whole, its counts short by that edge.)
TEST(BooleanTouchOfSections, ThePartedFloorLeavesAValidBody) {
  struct Row {
    const char* name;
    ChainStep step;
  };
  const Row rows[] = {
      {"a box minus", {kDiff, PeerBox(1.5, 3.5, 0.5, 2, 1, 2)}},
      {"a cylinder minus", {kDiff, PeerCylinder(2, 3.5, 0.5, 1, 2.5)}},
      {"a cylinder united", {kUnion, PeerCylinder(2, 3.5, 0.5, 1, 2.5)}},
      // Its floor and its ceiling cross the line: a touch on each.
      {"a slab minus", {kDiff, PeerBox(1.5, 3.5, 0.25, 2, 1, 0.5)}},
  };
  const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RunChain(PeerBox(0, 0, 0, 4, 4, 2), {{kDiff, PeerCylinder(2.5, 3, 0, 1, 1)}, row.step}, false);
  }
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
}

// The same cut turned so that the line of contact lies on the pocket's
// seam (x = 4): the floor's arc ends there, at the seam, and the side's
// line ran on past that vertex, the floor's loop touching itself there
// (invalid). The line is cut at the arc's vertex. The peer leaves this
// cut out (its result is the pocketed block), so the volume checked is
// the block's, less the pocket and the notch, plus what they share.
TEST(BooleanTouchOfSections, ALineOfContactOnTheSeamMeetsTheArcsVertex) {
  ZYLGeoFactoryKRN factory;
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* body = BuildPeerBody(factory, PeerBox(0, 0, 0, 4, 4, 2));
  body = PeerRunOurs(op, kDiff, body, BuildPeerBody(factory, PeerCylinder(3, 2.5, 0, 1, 1)));
  ASSERT_NE(body, nullptr);
  ZYLBody* result = nullptr;
  ZYLBody* notch = BuildPeerBody(factory, PeerBox(3.5, 1.5, 0.5, 1, 2, 2));
  ASSERT_EQ(RaisedId([&] { result = PeerRunOurs(op, kDiff, body, notch); }), 0u);
  ASSERT_NE(result, nullptr);
  for (ZYLCXShell* shell : PeerShells(result)) EXPECT_NE(shell->IsClosed(), 0);
  const PeerConversion converted = PeerShapeOfBody(result);
  ASSERT_TRUE(converted.failure.empty()) << converted.failure;
  EXPECT_TRUE(PeerValid(converted.shape));
  // The circle's segment beyond x = 3.5 (at half the radius), half a unit
  // high, is what the pocket and the notch share.
  const double segment = std::numbers::pi / 3 - std::sqrt(3.0) / 4;
  const double expected = 32 - std::numbers::pi - 1.5 + 0.5 * segment;
  EXPECT_NEAR(PeerVolume(converted.shape), expected, 1e-6 * expected);
  EXPECT_EQ(OperandLeftovers(result), "");
}

// A solid combined with an identical copy of itself, in each of the four
// booleans: the union and the intersection are the solid, the differences
// empty, and nothing the boolean made is left behind (the pool listener
// counts what stays alive). A cylinder's or a cone's wall meets the copy's
// at its seam corners twice, each corner of one wall at both corners of
// the other, a period apart: those vertices only meet in space, and the
// two uses of the seam that limit the common wall lie on either side of
// its parameters. Taken as laid flat on each other, they marked the walls
// flattened, and the flattening of the seam's class found two references
// in one face (0x2000d, what it made left behind). The caps' circles,
// closed on one point, met their copies there twice too.
TEST(BooleanIdenticalSolids, EachBooleanGivesThePeersResult) {
  struct Kind {
    const char* name;
    PeerSolid solid;
  };
  const Kind kinds[] = {
      {"box", PeerBox(0.5, 1, 0, 2, 1.5, 1)},
      {"cylinder", PeerCylinder(1, 1.5, 0, 0.5, 1.5)},
      {"cone", PeerCone(2, 1.5, 0, 1.5, 1, 1.5)},
      {"sphere", PeerSphere(2, 2, 1, 1.2)},
  };
  const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  for (const Kind& kind : kinds)
    for (const PeerOperation operation : {kUnion, kInter, kDiff, PeerOperation::ReverseDiff}) {
      SCOPED_TRACE(std::string(kind.name) + " " + kChainOperationNames[static_cast<int>(operation)] + " itself");
      RunChain(kind.solid, {{operation, kind.solid}});
    }
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
}

// A cylinder on the axis and radius of a hole cut before (a blind hole
// from z = 0.5 through the block's top), the hole's own cylinder or a
// taller one, in each boolean: its wall lies on the hole's wall, their
// seams at one place. The two uses of the seam that limit the common wall
// lie on either side of its parameters and meet in space only; taken as
// laid flat on each other, they stopped the cut (0x2000d, two references
// in one class). Each result is the peer's solid. The cylinder minus the
// holed block is the cylinder, whose wall stays two faces at the top's
// circle (walls spanning a whole turn, stacked one on the other, stay
// apart): one face, one vertex and two edges (that circle, a second piece
// of the seam) more than the peer.
//
// The hole touching the side y = 4 along a line: the block's wall and
// side meet there with no edge, and the cylinder's wall, lying on the
// hole's, meets the side along that line again. Cut along it, the
// cylinder's wall was two pieces over the one confusion with the hole's
// wall, which neither carried (0x2000d in FindFutureConfusedFace, or the
// line's ends missing their report, 0x20001); the line is no cut. There
// the top's circle of the cylinder minus the holed block also keeps the
// point where it touches the block's edge at (2.5, 4, 2): one vertex and
// one edge more again.
TEST(BooleanIdenticalSolids, ACylinderOnAHoleCutBeforeGivesThePeersResult) {
  struct Hole {
    const char* name;
    double y;
    PeerCounts reverseExtra;
  };
  const Hole holes[] = {{"inside", 2.5, {1, 2, 1}}, {"touching y = 4", 3.5, {1, 3, 2}}};
  const PeerSolid block = PeerBox(0, 0, 0, 4, 4, 2);
  const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  for (const Hole& where : holes)
    for (const double height : {2.0, 2.5})
      for (const PeerOperation operation : {kUnion, kInter, kDiff, PeerOperation::ReverseDiff}) {
        const PeerSolid hole = PeerCylinder(2.5, where.y, 0.5, 0.5, 2);
        const PeerSolid tool = PeerCylinder(2.5, where.y, 0.5, 0.5, height);
        SCOPED_TRACE(std::string("hole ") + where.name + ", " + ChainSolidText(tool) + " " +
                     kChainOperationNames[static_cast<int>(operation)]);
        ZYLGeoFactoryKRN factory;
        ZYLBody* holed = nullptr;
        {
          ZYLTopologicalOperator op(&factory, nullptr, nullptr);
          ZYLBody* cut = BuildPeerBody(factory, hole);
          ASSERT_EQ(RaisedId([&] { holed = op.Diff(BuildPeerBody(factory, block), cut); }), 0u);
          ASSERT_NE(holed, nullptr);
        }
        const TopoDS_Shape peer = PeerBoolean(operation, PeerBoolean(kDiff, BuildPeerShape(block), BuildPeerShape(hole)),
                                              BuildPeerShape(tool));
        ZYLTopologicalOperator op(&factory, nullptr, nullptr);
        ZYLBody* other = BuildPeerBody(factory, tool);
        ZYLBody* result = nullptr;
        ASSERT_EQ(RaisedId([&] { result = PeerRunOurs(op, operation, holed, other); }), 0u);
        if (PeerIsEmpty(peer)) {
          EXPECT_EQ(result, nullptr);
          continue;
        }
        ASSERT_NE(result, nullptr);
        const PeerCounts counts = PeerCountShapeAsOurs(peer);
        const PeerCounts& extra = where.reverseExtra;
        ExpectPeerMatch(result, peer,
                        operation == PeerOperation::ReverseDiff
                            ? PeerCounts{counts.faces + extra.faces, counts.edges + extra.edges,
                                         counts.vertices + extra.vertices}
                            : PeerCounts{});
        EXPECT_EQ(OperandLeftovers(result), "");
      }
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
}

// The hole touching y = 4 and a cylinder on its axis and radius that runs
// on beyond the hole into the block (the hole from the bottom to z = 1, the
// cylinder from z = 0.5 up through the top; the hole from z = 0.5 up, the
// cylinder from z = 0 to 1): the cylinder's wall touches y = 4 along one
// line, partly on the hole's wall and partly inside the block, and the
// part on the hole's wall parted it where the hole's wall is whole
// (0x2000d). The union is the block with the rest of the hole, as made
// without the coincidence (the rest of the hole cut at once, a boss
// added), and the peer's solid.
TEST(BooleanIdenticalSolids, ACylinderOnAHoleTouchingASideRunningOnBeyondItIsTheSolidMadeWithoutIt) {
  struct Row {
    const char* name;
    PeerSolid hole, tool;
    std::vector<ChainStep> direct;
  };
  const Row rows[] = {
      {"from below", PeerCylinder(2.5, 3.5, -0.5, 0.5, 1.5), PeerCylinder(2.5, 3.5, 0.5, 0.5, 2.5),
       {{kDiff, PeerCylinder(2.5, 3.5, -0.5, 0.5, 1)}, {kUnion, PeerCylinder(2.5, 3.5, 2, 0.5, 1)}}},
      {"from above", PeerCylinder(2.5, 3.5, 0.5, 0.5, 2), PeerCylinder(2.5, 3.5, 0, 0.5, 1),
       {{kDiff, PeerCylinder(2.5, 3.5, 1, 0.5, 1.5)}}},
  };
  const PeerSolid block = PeerBox(0, 0, 0, 4, 4, 2);
  const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLGeoFactoryKRN factory;
    ZYLBody* direct = BuildPeerBody(factory, block);
    for (const ChainStep& step : row.direct) {
      ZYLTopologicalOperator op(&factory, nullptr, nullptr);
      ZYLBody* tool = BuildPeerBody(factory, step.tool);
      ASSERT_EQ(RaisedId([&] { direct = PeerRunOurs(op, step.operation, direct, tool); }), 0u);
      ASSERT_NE(direct, nullptr);
    }
    ZYLBody* holed = nullptr;
    {
      ZYLTopologicalOperator op(&factory, nullptr, nullptr);
      ZYLBody* cut = BuildPeerBody(factory, row.hole);
      ASSERT_EQ(RaisedId([&] { holed = op.Diff(BuildPeerBody(factory, block), cut); }), 0u);
      ASSERT_NE(holed, nullptr);
    }
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* tool = BuildPeerBody(factory, row.tool);
    ZYLBody* result = nullptr;
    ASSERT_EQ(RaisedId([&] { result = op.Union(holed, tool); }), 0u);
    ASSERT_NE(result, nullptr);
    const TopoDS_Shape peer =
        PeerBoolean(kUnion, PeerBoolean(kDiff, BuildPeerShape(block), BuildPeerShape(row.hole)), BuildPeerShape(row.tool));
    EXPECT_EQ(PeerCountBody(result), PeerCountBody(direct));
    ExpectPeerSolid(result, 0, false, &peer);
    EXPECT_EQ(OperandLeftovers(result), "");
  }
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
}

// A face whose box someone asked for (a query of its parameter box before
// the boolean) is an operand like any other.
TEST(BooleanChainOperands, AFaceWhoseBoxWasAskedIsAnOperand) {
  ZYLGeoFactoryKRN factory;
  ZYLBody* first = BuildPeerBody(factory, PeerBox(0, 0, 0, 2, 2, 2));
  ZYLBody* second = BuildPeerBody(factory, PeerBox(1, 1, 1, 2, 2, 2));
  ZYLListPtrZYLCell faces;
  first->GetAllCells(faces, 2);
  for (int32_t i = 1; i <= faces.Size(); ++i) EXPECT_NE(dynamic_cast<ZYLCXFace*>(faces[i]->GetImpl())->Get2DBoundingBox(), nullptr);
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* result = nullptr;
  ASSERT_EQ(RaisedId([&] { result = op.Diff(first, second); }), 0u);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(PeerCountBody(result), (PeerCounts{9, 21, 14}));
}

// Asked outside a boolean, a face's parameter box is handed out without
// being kept on its subdivision face (where an operator computing its own
// would find one and abort), the same box at each question.
TEST(BooleanChainOperands, AParameterBoxAskedOutsideABooleanIsNotKept) {
  ZYLGeoFactoryKRN factory;
  ZYLBody* body = BuildPeerBody(factory, PeerBox(0, 0, 0, 2, 3, 4));
  ZYLListPtrZYLCell faces;
  body->GetAllCells(faces, 2);
  ASSERT_EQ(faces.Size(), 6);
  for (int32_t i = 1; i <= faces.Size(); ++i) {
    auto* face = dynamic_cast<ZYLCXFace*>(faces[i]->GetImpl());
    const ZYLSurLimits* box = face->Get2DBoundingBox();
    ASSERT_NE(box, nullptr);
    double lu, hu, lv, hv;
    box->GetExtremities(lu, hu, lv, hv);
    EXPECT_EQ(face->GetSubdFace()->GetBox(), nullptr);
    double lu2, hu2, lv2, hv2;
    face->Get2DBoundingBox()->GetExtremities(lu2, hu2, lv2, hv2);
    EXPECT_EQ(std::vector<double>({lu, hu, lv, hv}), std::vector<double>({lu2, hu2, lv2, hv2}));
    EXPECT_GT((hu - lu) * (hv - lv), 0.0);
  }
  EXPECT_EQ(OperandLeftovers(body), "");
}

// --- random sequences

// The solids a random sequence draws from, one maker each: add a kind by
// adding a line. A maker draws a solid near the working region [0, 4]^3
// from the generator, on the grid of 0.5 when snapped.
using ChainRandom = std::mt19937;

// A coordinate in [low, high]: on the grid of 0.5 when snapped; otherwise
// on a grid of 0.1 shifted by one of a few offsets at least 0.01 apart, so
// that two drawn coordinates are equal or at least 0.01 apart.
double ChainCoordinate(ChainRandom& random, double low, double high, bool snapped) {
  const double step = snapped ? 0.5 : 0.1;
  const int32_t steps = static_cast<int32_t>(std::floor((high - low) / step));
  const double value = low + step * std::uniform_int_distribution<int32_t>(0, steps)(random);
  if (snapped) return value;
  constexpr double kOffsets[] = {0.013, 0.031, 0.057, 0.079};
  return value + kOffsets[std::uniform_int_distribution<int32_t>(0, 3)(random)];
}
// A size in [low, high] on the grid of the coordinates (0.5, or 0.1).
double ChainSize(ChainRandom& random, double low, double high, bool snapped) {
  const double step = snapped ? 0.5 : 0.1;
  const int32_t steps = static_cast<int32_t>(std::floor((high - low) / step + 1e-9));
  return low + step * std::uniform_int_distribution<int32_t>(0, steps)(random);
}

struct ChainShape {
  const char* name;
  PeerSolid (*make)(ChainRandom&, bool snapped);
};

const ChainShape kChainShapes[] = {
    {"box",
     [](ChainRandom& r, bool snapped) {
       const double x = ChainCoordinate(r, -0.5, 3, snapped), y = ChainCoordinate(r, -0.5, 3, snapped),
                    z = ChainCoordinate(r, -0.5, 3, snapped);
       // One draw a statement: the order of a call's arguments is the
       // compiler's, and a seed draws the same sequence with every one.
       const double dx = ChainSize(r, 1, 3, snapped), dy = ChainSize(r, 1, 3, snapped),
                    dz = ChainSize(r, 1, 3, snapped);
       return PeerBox(x, y, z, dx, dy, dz);
     }},
    {"cylinder",
     [](ChainRandom& r, bool snapped) {
       const double x = ChainCoordinate(r, 0, 4, snapped), y = ChainCoordinate(r, 0, 4, snapped),
                    z = ChainCoordinate(r, -0.5, 3, snapped);
       const double radius = ChainSize(r, 0.5, 1.5, snapped), height = ChainSize(r, 1, 3, snapped);
       return PeerCylinder(x, y, z, radius, height);
     }},
    {"sphere",
     [](ChainRandom& r, bool snapped) {
       const double x = ChainCoordinate(r, 0, 4, snapped), y = ChainCoordinate(r, 0, 4, snapped),
                    z = ChainCoordinate(r, 0, 4, snapped);
       return PeerSphere(x, y, z, ChainSize(r, 0.5, 1.5, snapped));
     }},
    {"cone",
     [](ChainRandom& r, bool snapped) {
       const double x = ChainCoordinate(r, 0, 4, snapped), y = ChainCoordinate(r, 0, 4, snapped),
                    z = ChainCoordinate(r, -0.5, 3, snapped);
       const double bottom = ChainSize(r, 0.5, 1.5, snapped);
       // The top radius differs from the bottom one by at least a step.
       const double top = bottom + (snapped ? 0.5 : 0.3) * (std::uniform_int_distribution<int32_t>(0, 1)(r) ? 1 : -1);
       return PeerCone(x, y, z, bottom, top > 0 ? top : bottom + 0.5, ChainSize(r, 1, 3, snapped));
     }},
};

constexpr int32_t kRandomSteps = 4;
constexpr int32_t kRandomDefaultSeeds = 10;

// The start (a block over the working region) and the steps of the
// sequence of seed: even seeds in general positions, odd ones snapped.
void ChainDraw(uint32_t seed, PeerSolid& start, std::vector<ChainStep>& steps) {
  ChainRandom random(seed);
  const bool snapped = seed % 2 == 1;
  start = PeerBox(0, 0, 0, 4, 4, snapped ? 2 : 2.2);
  constexpr PeerOperation kOperations[] = {PeerOperation::Union, PeerOperation::Diff, PeerOperation::Diff,
                                           PeerOperation::Inter};
  steps.clear();
  for (int32_t s = 0; s < kRandomSteps; ++s) {
    const PeerOperation operation = kOperations[std::uniform_int_distribution<int32_t>(0, 3)(random)];
    const ChainShape& shape =
        kChainShapes[std::uniform_int_distribution<size_t>(0, std::size(kChainShapes) - 1)(random)];
    steps.push_back({operation, shape.make(random, snapped)});
  }
}

// The positive value of the environment variable name, or fallback.
int32_t ChainSeedSetting(const char* name, int32_t fallback) {
  const char* text = std::getenv(name);
  const int32_t value = text ? std::atoi(text) : 0;
  return value > 0 ? value : fallback;
}

// Seeds of the default count that do not match yet, with where they stop:
// they run and are reported, not counted as failures; one that matches is
// reported too, to be taken off the list.
struct ChainKnownSeed {
  uint32_t seed;
  const char* why;
};
const std::vector<ChainKnownSeed> kChainKnownSeeds = {};

const ChainKnownSeed* ChainKnown(uint32_t seed) {
  for (const ChainKnownSeed& known : kChainKnownSeeds)
    if (known.seed == seed) return &known;
  return nullptr;
}

TEST(BooleanRandomChains, EverySequenceMatchesOpenCascade) {
  const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  const int32_t count = ChainSeedSetting("ZYL_BOOL_SEEDS", kRandomDefaultSeeds);
  const int32_t first = ChainSeedSetting("ZYL_BOOL_SEED_FIRST", 1);
  int32_t passed = 0;
  std::ostringstream failed, known;
  for (int32_t i = 0; i < count; ++i) {
    const uint32_t seed = static_cast<uint32_t>(first + i);
    PeerSolid start;
    std::vector<ChainStep> steps;
    ChainDraw(seed, start, steps);
    const std::string text = "seed " + std::to_string(seed) + ": " + ChainText(start, steps);
    bool matched = false;
    if (const ChainKnownSeed* expected = ChainKnown(seed)) {
      // Its differences are this seed's known ones: kept out of the result.
      ::testing::TestPartResultArray differences;
      const ::testing::ScopedFakeTestPartResultReporter quiet(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &differences);
      matched = RunChain(start, steps);
      known << "\n  " << text << (matched ? "\n    now matches: take it off the list" : "\n    known: ") << (matched ? "" : expected->why);
    } else {
      SCOPED_TRACE(text);
      matched = RunChain(start, steps);
      if (!matched) failed << " " << seed;
    }
    passed += matched ? 1 : 0;
  }
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
  std::cout << passed << " of " << count << " sequences match; failing seeds:" << failed.str() << known.str() << "\n";
}

// The steps of seed in both kernels, each of ours a solid of the peer's
// volume (the last one's lastVolume instead when given, measured
// adaptively): our last result,
// null with a failure when a step raises or gives none; the peer's in peer.
ZYLBody* RunSeedAsSolids(ZYLGeoFactory& factory, uint32_t seed, TopoDS_Shape& peer, double lastVolume = 0) {
  const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  PeerSolid start;
  std::vector<ChainStep> steps;
  ChainDraw(seed, start, steps);
  ZYLBody* ours = BuildPeerBody(factory, start);
  peer = BuildPeerShape(start);
  for (size_t s = 0; s < steps.size() && ours; ++s) {
    SCOPED_TRACE(ChainSolidText(steps[s].tool));
    peer = PeerBoolean(steps[s].operation, peer, BuildPeerShape(steps[s].tool));
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* tool = BuildPeerBody(factory, steps[s].tool);
    ZYLBody* result = nullptr;
    const uint32_t raised = RaisedId([&] { result = PeerRunOurs(op, steps[s].operation, ours, tool); });
    if (raised || !result) ADD_FAILURE() << (raised ? "raises" : "gives nothing");
    ours = raised ? nullptr : result;
    const bool last = s + 1 == steps.size() && lastVolume > 0;
    if (ours) ExpectPeerSolid(ours, last ? lastVolume : PeerVolume(peer), last);
  }
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
  return ours;
}

// Seed 24's last step cuts the union's cylinder with a sphere: their
// intersection curve comes in two pieces, each approximated on its own,
// which meet at a vertex that bounds only them, between the same two
// faces, where the curve runs on smoothly. The pieces are joined into one
// edge on one curve (the peer's counts), and every step is a valid solid
// of the peer's volume: the joined curve's parameter keeps its speed
// across the joint (the volume measure's fixed quadrature reads a curve
// whose parameter leaps in speed 0.5% low).
TEST(BooleanChainOperands, PiecesOfOneCurveApproximatedApartAreOneEdge) {
  ZYLGeoFactoryKRN factory;
  TopoDS_Shape peer;
  ZYLBody* ours = RunSeedAsSolids(factory, 24, peer);
  ASSERT_NE(ours, nullptr);
  EXPECT_EQ(PeerCountBody(ours), PeerCountShapeAsOurs(peer));
}

// Seed 74's last step keeps a sphere's cap of a cylinder standing in a
// cone: the cylinder's intersection with the sphere crosses the sphere's
// seam meridian twice and is approximated in three pieces, the middle one
// on the part of the sphere's face carried a period to lie beside the
// rest. The pieces run on from one to the next, their p-curves meeting on
// both faces, and are joined into one edge (the peer's counts). The
// volume is the region's own, 0.11692670 by a quadrature of it (to 1e-8):
// ours, measured adaptively, lies within 1e-7 relative of it, the peer's
// 1.2e-6 below it, so that step is measured against the quadrature; the
// steps before are the peer's.
TEST(BooleanChainOperands, ACylinderCutAcrossASphereSeamMeasuresTrue) {
  constexpr double kRegionVolume = 0.11692670;
  ZYLGeoFactoryKRN factory;
  TopoDS_Shape peer;
  ZYLBody* ours = RunSeedAsSolids(factory, 74, peer, kRegionVolume);
  ASSERT_NE(ours, nullptr);
  EXPECT_EQ(PeerCountBody(ours), PeerCountShapeAsOurs(peer));
}

// Seed 200's last step cuts the cone of the third step with a box: the
// cone's wall left runs across its seam, which the cut parts into two
// faces. The face at the high end of the parameters holds edges the
// result shares with the frozen operand, so it cannot be carried a period
// down: the face at the low end is carried up instead, and the wall is one
// face as the peer's (the arc of the top left at the seam's end stays in
// two edges: one edge and one vertex more than the peer). Every step is a
// valid solid of the peer's volume.
TEST(BooleanChainOperands, AConesWallAcrossItsSeamIsOneFaceWhereTheHighPieceIsTheOperands) {
  const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  ZYLGeoFactoryKRN factory;
  TopoDS_Shape peer;
  ZYLBody* ours = RunSeedAsSolids(factory, 200, peer);
  ASSERT_NE(ours, nullptr);
  EXPECT_EQ(PeerCountBody(ours).faces, PeerCountShapeAsOurs(peer).faces);
  EXPECT_EQ(OperandLeftovers(ours), "");
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
}

// The wall of the row "wall across its seam whose two pieces hold the
// operands edges": the copies are the result's own, and the operand keeps
// its cells as they were: its counts, a valid solid of its volume, a
// complete operand.
TEST(BooleanChainOperands, CopiesOfTheOperandsEdgesLeaveTheOperandAsItWas) {
  const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  ZYLGeoFactoryKRN factory;
  const PeerSolid start = PeerBox(0, 0, 0, 4, 4, 2), wall = PeerCylinder(3.5, 1, 0.5, 1.2, 3),
                  hole = PeerCylinder(3.5, 1.8, 1.5, 0.8, 2.5);
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  ZYLBody* operand = op.Union(BuildPeerBody(factory, start), BuildPeerBody(factory, wall));
  ASSERT_NE(operand, nullptr);
  const TopoDS_Shape united = PeerBoolean(PeerOperation::Union, BuildPeerShape(start), BuildPeerShape(wall));
  const PeerCounts before = PeerCountBody(operand);
  ZYLBody* result = nullptr;
  ASSERT_EQ(RaisedId([&] { result = op.Diff(operand, BuildPeerBody(factory, hole)); }), 0u);
  ASSERT_NE(result, nullptr);
  ExpectPeerMatch(result, PeerBoolean(PeerOperation::Diff, united, BuildPeerShape(hole)));
  EXPECT_EQ(OperandLeftovers(result), "");
  EXPECT_EQ(PeerCountBody(operand), before);
  ExpectPeerMatch(operand, united);
  EXPECT_EQ(OperandLeftovers(operand), "");
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
}

// Seed 25's first steps: the block's intersection with a sphere inside it
// is the sphere, which a box then unites across its middle, the box's face
// through the sphere's poles. What stays of the sphere is one face across
// its seam, the meridian no edge of it; the peer splits that half sphere
// at the seam into two faces. The other edges and the vertices are the
// peer's, the solid is valid and of the peer's volume.
TEST(BooleanChainOperands, AHalfSphereAcrossItsSeamStaysOneFace) {
  const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  ZYLGeoFactoryKRN factory;
  const PeerSolid start = PeerBox(0, 0, 0, 4, 4, 2);
  const ChainStep steps[] = {{kInter, PeerSphere(2.5, 1.5, 1, 0.5)}, {kUnion, PeerBox(1, 0, -0.5, 1.5, 2.5, 2.5)}};
  ZYLBody* ours = BuildPeerBody(factory, start);
  TopoDS_Shape peer = BuildPeerShape(start);
  for (const ChainStep& step : steps) {
    peer = PeerBoolean(step.operation, peer, BuildPeerShape(step.tool));
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* tool = BuildPeerBody(factory, step.tool);
    ASSERT_EQ(RaisedId([&] { ours = PeerRunOurs(op, step.operation, ours, tool); }), 0u);
    ASSERT_NE(ours, nullptr);
  }
  const PeerCounts counts = PeerCountShape(peer);
  ExpectPeerMatch(ours, peer, PeerCounts{counts.faces - 1, counts.edges - 1, counts.vertices});
  EXPECT_EQ(OperandLeftovers(ours), "");
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
}

// Seed 23's first and third steps: a sphere's pocket in the block's face
// x = 4 (its pole on that face), then a box on the pocket whose bottom
// edge on x = 4 runs through the pole. Cutting a class of edges into
// pieces, a piece already in another class brings that class's curve,
// which does not hold the curves of the wanted class's twins: they turn
// through the piece, which lies on both curves (the cut once stopped,
// 0x2000d). The simplification then merges the faces of the plane y = 0
// onto one plane, whose parameters differ from the tool box's front face
// by its origin: a p-curve of poles on that face once kept them unmoved on
// the common plane (its points landed off the edges and the two face
// classes stopped, 0x2000d). Both steps give the peer's cells and volume.
TEST(BooleanChainOperands, TwinsJoiningAClassOfAnotherCurveTurnThroughTheirPiece) {
  const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  ZYLGeoFactoryKRN factory;
  const PeerSolid start = PeerBox(0, 0, 0, 4, 4, 2);
  const ChainStep steps[] = {{kDiff, PeerSphere(4, 0.5, 3, 1.5)}, {kUnion, PeerBox(1, 0, 1.5, 3, 2, 2)}};
  ZYLBody* ours = BuildPeerBody(factory, start);
  TopoDS_Shape peer = BuildPeerShape(start);
  for (const ChainStep& step : steps) {
    SCOPED_TRACE(ChainSolidText(step.tool));
    peer = PeerBoolean(step.operation, peer, BuildPeerShape(step.tool));
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* tool = BuildPeerBody(factory, step.tool);
    ASSERT_EQ(RaisedId([&] { ours = PeerRunOurs(op, step.operation, ours, tool); }), 0u);
    ASSERT_NE(ours, nullptr);
    ExpectPeerMatch(ours, peer);
    EXPECT_EQ(OperandLeftovers(ours), "");
  }
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
}

}  // namespace

namespace {

// A boolean that stops frees what it made on the way: its half-built body
// and the cells of its cut with what they hold, their curves and points.
// The factory's container holds the objects it held before, and the
// operands measure as they were built. Once on an error injected where the
// cut checks its pieces, and on booleans that stop by themselves today
// (one that runs through must give the peer's solid, a complete operand):
// a difference, and a union that stopped in the simplification after the
// faces of its immersed skins were freed, which shells its cut had left
// behind still listed. That union (a cone whose base touches the block's
// bottom edge) runs through since its simplification leaves apart the
// pieces of a curve whose p-curve another piece holds; where its base
// circle and the wall's crossing curve meet, both curves cross at one
// vertex, as the peer's (the general slice once answered the stretch where
// they lie within the resolution of each other as a common part, kept as
// edges). It runs once more with the activation checks on, as the chains run them:
// they check the body's ring at every link the clean-up undoes. A square
// prism's slab on a block's top, its bottom edges
// against the block's, united with the checks on: its simplification used
// to give up unifying the supports of a class after copying cells in place
// in the result (the copies had to go, and the result's kept cells no
// longer link to them); it runs through now.
void ChainFailingCheck(ZYLSubdOccurence*, ZYLSubdOccurence*, ZYLSubdArrayOccurenceP*, ZYLSubdArrayOccurenceP*,
                       ZYLSubdArrayOccurenceP*) {
  ZYLSubdInternalRaise(ZYLSubdErrInvalidStatus, "TestBooleanChains", __LINE__);
}

TEST(BooleanFailedRun, FreesWhatItMade) {
  struct Case {
    const char* name;
    PeerSolid first;
    PeerOperation operation;
    PeerSolid second;
    bool inject;
    bool checkLinks = false;
    PeerCounts counts = {};  // ours where they differ on purpose from the peer's
  };
  const Case cases[] = {
      {"injected", PeerBox(0, 0, 0, 2, 2, 2), PeerOperation::Diff, PeerBox(1, 1, 1, 2, 2, 2), true},
      {"stopped", PeerBox(0, 0, 0, 4, 4, 2), PeerOperation::Diff, PeerSphere(3, 4, 0, 0.5), false},
      {"once stopped in the simplification", PeerBox(0, 0, 0, 4, 4, 2), PeerOperation::Union,
       PeerCone(1.5, 0.5, 0, 1.5, 2, 3), false, false},
      {"once stopped in the simplification, activation checked", PeerBox(0, 0, 0, 4, 4, 2), PeerOperation::Union,
       PeerCone(1.5, 0.5, 0, 1.5, 2, 3), false, true},
      {"square prism slab on the top, activation checked", PeerBox(0, 0, 0, 10, 10, 10),
       PeerOperation::Union, PeerPrism(5, 5, 10, 4, 5 * std::sqrt(2.0), 1, ZYLPI / 4), false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLGeoFactoryKRN factory;
    ZYLBody* first = BuildPeerBody(factory, c.first);
    ZYLBody* second = BuildPeerBody(factory, c.second);
    ZYLKRNContainer* container = factory.GetContainer();
    const size_t objects = container->GetObjectCount();
    const uint32_t firstNew = container->GetNextTag();
    if (c.inject) GetParameters()->SetCheckValidity(ChainFailingCheck);
    const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(c.checkLinks ? 1 : 0);
    ZYLKRNJournalList journal;
    ZYLTopologicalOperator op(&factory, &journal, nullptr);
    ZYLBody* result = nullptr;
    const uint32_t raised = RaisedId([&] { result = PeerRunOurs(op, c.operation, first, second); });
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
    GetParameters()->SetCheckValidity(nullptr);
    if (c.inject) {
      EXPECT_EQ(raised, static_cast<uint32_t>(ZYLSubdErrInvalidStatus));
    }
    if (!raised) {
      // One that runs through gives the peer's solid, a complete operand.
      if (!result) {
        ADD_FAILURE() << "no result";
        continue;
      }
      ExpectPeerMatch(result, PeerBoolean(c.operation, BuildPeerShape(c.first), BuildPeerShape(c.second)), c.counts);
      EXPECT_EQ(OperandLeftovers(result), "");
      continue;
    }
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(container->GetObjectCount(), objects);
    // Nor does it report anything of the cells it made and discarded.
    EXPECT_EQ(journal.GetNumberOfEntries(), 0);
    // What an operation wrapping the boolean then discards (the removed
    // objects still held) goes without touching anything freed.
    container->DiscardNewerThan(firstNew - 1);
    EXPECT_EQ(container->GetObjectCount(), objects);
    for (const auto& [body, solid] : {std::pair{first, c.first}, std::pair{second, c.second}}) {
      const double volume = PeerVolume(BuildPeerShape(solid));
      EXPECT_NEAR(PeerVolume(PeerShapeOfBody(body).shape), volume, 1e-6 * volume);
      EXPECT_EQ(OperandLeftovers(body), "");
    }
  }
}

// An operation wrapping a boolean discards every object made since it
// began when it fails (the operators' result scope): the loops of a
// discarded result may run along the operands' edges and vertices, and
// must leave their occurrence lists as they go. Two boxes touching on a
// whole face and on a piece of one, united as they come, after their boxes
// were asked (as an operator asks them before combining), and with an error
// injected where the cut checks its pieces; then the discard. The union
// runs through unless injected, and the operands measure as they were
// built.
TEST(BooleanFailedRun, DiscardAfterAFaceContactUnion) {
  struct Case {
    const char* name;
    PeerSolid first;
    PeerSolid second;
  };
  const Case cases[] = {
      {"whole face", PeerBox(0, 0, 0, 1, 1, 1), PeerBox(1, 0, 0, 1, 1, 1)},
      {"piece of a face", PeerBox(0, 0, 0, 2, 2, 2), PeerBox(2, 0.5, 0.5, 1, 1, 1)},
  };
  enum class Road { Plain, Boxed, Injected };
  for (const Case& c : cases)
    for (const Road road : {Road::Plain, Road::Boxed, Road::Injected}) {
      SCOPED_TRACE(std::string(c.name) + (road == Road::Boxed ? ", boxed" : road == Road::Injected ? ", injected" : ""));
      ZYLGeoFactoryKRN factory;
      ZYLBody* first = BuildPeerBody(factory, c.first);
      ZYLBody* second = BuildPeerBody(factory, c.second);
      if (road == Road::Boxed)
        for (ZYLBody* body : {first, second}) {
          ZYLMathBox box;
          dynamic_cast<ZYLCXBody*>(body->GetImpl())->GetBoundingBox(box);
        }
      ZYLKRNContainer* container = factory.GetContainer();
      const size_t objects = container->GetObjectCount();
      const uint32_t firstNew = container->GetNextTag();
      if (road == Road::Injected) GetParameters()->SetCheckValidity(ChainFailingCheck);
      ZYLTopologicalOperator op(&factory, nullptr, nullptr);
      const uint32_t raised = RaisedId([&] { op.Union(first, second); });
      GetParameters()->SetCheckValidity(nullptr);
      EXPECT_EQ(raised, road == Road::Injected ? static_cast<uint32_t>(ZYLSubdErrInvalidStatus) : 0u);
      container->DiscardNewerThan(firstNew - 1);
      EXPECT_EQ(container->GetObjectCount(), objects);
      for (const auto& [body, solid] : {std::pair{first, c.first}, std::pair{second, c.second}}) {
        const double volume = PeerVolume(BuildPeerShape(solid));
        EXPECT_NEAR(PeerVolume(PeerShapeOfBody(body).shape), volume, 1e-6 * volume);
        EXPECT_EQ(OperandLeftovers(body), "");
      }
      // They still make the union a fresh pair makes.
      ZYLBody* again = nullptr;
      ASSERT_EQ(RaisedId([&] { again = op.Union(first, second); }), 0u);
      ASSERT_NE(again, nullptr);
      ExpectPeerMatch(again, PeerBoolean(PeerOperation::Union, BuildPeerShape(c.first), BuildPeerShape(c.second)));
    }
}

}  // namespace

