// Measures of the solids that the subdivision tests build and cut.
// Role: the enclosed volume of a concrete shell or volume bounded by
// planar faces, by the divergence theorem (V = 1/3 * sum over the faces of
// (o . n) * A: o a point of the face's plane, n its unit normal pointing
// out of the shell, A its area, holes counting negative); and two-operand
// box fixtures (unit-directed planar faces, one lump each) for the
// multi-volume tests.
// Layout: free functions over the concrete model; the fixture holds one
// factory, one engine run and two bodies.
// Lifetime: the fixture's objects live as long as it; the factory owns
// the geometry and the bodies. Failures: a face that is not planar, or a
// plane whose directions are not orthonormal, counts NaN (the measure
// then fails any comparison).
#ifndef TestSubdVolumeMeasure_h
#define TestSubdVolumeMeasure_h

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "TestPlanarFaceFixture.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXShell.h"
#include "ZYLPlane.h"
#include "ZYLSubdParameters.h"

// The area of a loop (Newell's vector area), its corners taken where each
// edge meets the next one of the loop: the polygon may be drawn either
// way round, and no edge use orientation is read (SubdLoopWalk reads them).
inline double SubdLoopArea(ZYLCXEdgeDomain* loop) {
  ZYLMathVector twice(0, 0, 0);
  const int32_t count = loop->GetNbCellUses();
  std::vector<ZYLCXEdge*> edges;
  for (int32_t rank = 1; rank <= count; ++rank) {
    ZYLCXCell* cell = loop->GetCell(rank);
    ZYLCXEdge* edge = cell ? cell->CastToEdge() : nullptr;
    if (!edge) return std::numeric_limits<double>::quiet_NaN();
    edges.push_back(edge);
  }
  std::vector<ZYLMathPoint> corners;
  for (size_t i = 0; i < edges.size(); ++i) {
    ZYLCXEdge* edge = edges[i];
    ZYLCXEdge* next = edges[(i + 1) % edges.size()];
    ZYLCXVertex* shared = edge->GetEndVertex();
    if (shared != next->GetStartVertex() && shared != next->GetEndVertex()) shared = edge->GetStartVertex();
    if (shared != next->GetStartVertex() && shared != next->GetEndVertex())
      return std::numeric_limits<double>::quiet_NaN();
    ZYLMathPoint corner;
    shared->EstimateCenter(corner);
    corners.push_back(corner);
  }
  for (size_t i = 0; i < corners.size(); ++i) {
    const ZYLMathPoint& a = corners[i];
    const ZYLMathPoint& b = corners[(i + 1) % corners.size()];
    twice = twice + (ZYLMathVector(a.GetX(), a.GetY(), a.GetZ()) ^ ZYLMathVector(b.GetX(), b.GetY(), b.GetZ()));
  }
  return std::sqrt(twice * twice) / 2;
}

// A loop walked in its order with the orientation each use answers
// (GetCell): 1 runs from the edge's start vertex to its end vertex, -1 the
// other way. known: every use answered 1 or -1; chained: each use ends
// where the next one starts; area: the walked polygon's Newell vector
// area (its length the area, its direction the walk's turning axis).
struct SubdLoopWalk {
  bool known = true;
  bool chained = true;
  ZYLMathVector area{0, 0, 0};
};
inline SubdLoopWalk SubdWalkLoop(ZYLCXEdgeDomain* loop) {
  SubdLoopWalk walk;
  std::vector<ZYLCXVertex*> tails, heads;
  for (int32_t rank = 1; rank <= loop->GetNbCellUses(); ++rank) {
    short orientation = 0;
    ZYLCXCell* cell = loop->GetCell(rank, &orientation);
    ZYLCXEdge* edge = cell ? cell->CastToEdge() : nullptr;
    if (!edge || (orientation != 1 && orientation != -1)) {
      walk.known = false;
      return walk;
    }
    tails.push_back(orientation == 1 ? edge->GetStartVertex() : edge->GetEndVertex());
    heads.push_back(orientation == 1 ? edge->GetEndVertex() : edge->GetStartVertex());
  }
  ZYLMathVector twice(0, 0, 0);
  for (size_t i = 0; i < tails.size(); ++i) {
    const size_t j = (i + 1) % tails.size();
    if (!tails[i] || heads[i] != tails[j]) {
      walk.chained = false;
      return walk;
    }
    ZYLMathPoint a, b;
    tails[i]->EstimateCenter(a);
    tails[j]->EstimateCenter(b);
    twice = twice + (ZYLMathVector(a.GetX(), a.GetY(), a.GetZ()) ^ ZYLMathVector(b.GetX(), b.GetY(), b.GetZ()));
  }
  walk.area = twice * 0.5;
  return walk;
}

// How a shell reports its faces. As built: as the modeller builds a solid,
// each face with its normal pointing out of the material. By the
// subdivision: a shell oriented against its federator (a subdivision's
// operand or result) reports each face's orientation against the material,
// 1 when the normal points into it (as the orientation rays count); one
// without orientation is read as built. A volume orients the shells it
// takes (1), so a solid that no subdivision has handled yet is measured as
// built.
enum class SubdShellReading : uint8_t { BySubdivision, AsBuilt };

// The volume enclosed by shell.
inline double SubdShellVolume(ZYLCXShell* shell, SubdShellReading reading = SubdShellReading::BySubdivision) {
  const ZYLSubdBoolean oriented = shell->GetOriVsFederator();
  const bool bySubdivision =
      reading == SubdShellReading::BySubdivision && (oriented == ZYLSubdTrue || oriented == ZYLSubdFalse);
  const double outwards = bySubdivision ? -1.0 : 1.0;
  double volume = 0;
  for (int32_t rank = 1; rank <= shell->GetNbFaces(); ++rank) {
    short inShell = 1;
    auto* face = dynamic_cast<ZYLCXFace*>(shell->GetCell(rank, &inShell));
    short geometry = 1;
    auto* plane = face ? dynamic_cast<ZYLPlane*>(face->GetSurface(&geometry)) : nullptr;
    if (!plane) return std::numeric_limits<double>::quiet_NaN();
    ZYLMathVector normal = plane->GetFirstDirection() ^ plane->GetSecondDirection();
    normal = normal * (outwards * static_cast<double>(geometry * inShell) / std::sqrt(normal * normal));
    double area = 0;
    const ZYLCXLocatedDomains& domains = face->GetDomainsOrNone();
    for (int32_t d = 0; d < domains.Size(); ++d)
      if (ZYLCXEdgeDomain* loop = domains[d] ? domains[d]->CastToLoop() : nullptr)
        area += SubdLoopArea(loop) * loop->GetLocation();
    const ZYLMathPoint origin = plane->GetOrigin();
    volume += (ZYLMathVector(origin.GetX(), origin.GetY(), origin.GetZ()) * normal) * area;
  }
  return volume / 3.0;
}

// The volume of a concrete volume: the sum over its shells.
inline double SubdCellVolume(ZYLCXVolume* volume, SubdShellReading reading = SubdShellReading::BySubdivision) {
  double total = 0;
  const ZYLCXLocatedDomains& domains = volume->GetDomainsOrNone();
  for (int32_t d = 0; d < domains.Size(); ++d)
    if (ZYLCXShell* shell = domains[d] ? domains[d]->CastToShell() : nullptr) total += SubdShellVolume(shell, reading);
  return total;
}

// The volumes of a body with their measure and height range (z of their
// vertices), lowest first; and the area of the faces of a skin body, each
// face its outer loop's area less its inner loops'.
struct SubdBodyPiece {
  double volume, low, high;
};

inline std::vector<SubdBodyPiece> SubdBodyPieces(ZYLBody* body) {
  std::vector<SubdBodyPiece> pieces;
  if (!body) return pieces;
  ZYLListPtrZYLCell volumes;
  dynamic_cast<ZYLCXBody*>(body->GetImpl())->GetAllCells(volumes, 3);
  for (int i = 1; i <= volumes.Size(); ++i) {
    auto* volume = dynamic_cast<ZYLCXVolume*>(volumes[i]->GetImpl());
    SubdBodyPiece piece{SubdCellVolume(volume), std::numeric_limits<double>::max(),
                        std::numeric_limits<double>::lowest()};
    ZYLListPtrZYLCell vertices;
    volume->GetAllCells(vertices, 0);
    for (int k = 1; k <= vertices.Size(); ++k) {
      const double z = dynamic_cast<ZYLCXVertex*>(vertices[k]->GetImpl())->GetPoint()->GetMathPoint().GetZ();
      piece.low = std::min(piece.low, z);
      piece.high = std::max(piece.high, z);
    }
    pieces.push_back(piece);
  }
  std::sort(pieces.begin(), pieces.end(), [](const SubdBodyPiece& a, const SubdBodyPiece& b) { return a.low < b.low; });
  return pieces;
}

inline double SubdSkinArea(ZYLBody* body) {
  double area = 0;
  if (!body) return area;
  ZYLListPtrZYLCell faces;
  body->GetAllCells(faces, 2);
  for (int i = 1; i <= faces.Size(); ++i) {
    auto* face = dynamic_cast<ZYLCXFace*>(faces[i]->GetImpl());
    const ZYLCXLocatedDomains& loops = face->GetDomainsOrNone();
    double outer = 0, all = 0;
    for (int32_t l = 0; l < loops.Size(); ++l)
      if (auto* loop = dynamic_cast<ZYLCXEdgeDomain*>(loops[l])) {
        const double enclosed = std::fabs(SubdLoopArea(loop));
        outer = std::max(outer, enclosed);
        all += enclosed;
      }
    area += outer - (all - outer);
  }
  return area;
}

// The Euler characteristic V - E + F - H of a shell, H the loops of its
// faces beyond each face's first (a face with a hole is not a disk: the
// hole's loop counts against it). 2 for a closed shell bounding a ball.
inline int32_t SubdShellEuler(ZYLCXShell* shell) {
  int32_t characteristic = 0;
  const int32_t sign[3] = {1, -1, 1};
  for (short dimension = 0; dimension <= 2; ++dimension) {
    ZYLListPtrZYLCell cells;
    shell->GetAllCells(cells, dimension);
    characteristic += sign[dimension] * cells.Size();
  }
  for (int32_t rank = 1; rank <= shell->GetNbFaces(); ++rank) {
    const ZYLCXLocatedDomains& domains = shell->GetCell(rank)->GetDomainsOrNone();
    int32_t loops = 0;
    for (int32_t d = 0; d < domains.Size(); ++d)
      if (domains[d] && domains[d]->CastToLoop()) ++loops;
    if (loops > 1) characteristic -= loops - 1;
  }
  return characteristic;
}

// One operand: a body holding one lump of one volume bounded by the box
// [low, high].
struct SubdBoxOperand {
  SubdBoxOperand(ZYLGeoFactoryKRN& factory, const ZYLMathPoint& low, const ZYLMathPoint& high) : faces(factory) {
    ZYLVolume* volumeItf = faces.bodyItf->CreateVolume();
    sides = faces.Box(low, high, volumeItf, 1);
    volume = dynamic_cast<ZYLCXVolume*>(volumeItf->GetImpl());
    auto* lump = dynamic_cast<ZYLCXLump*>(faces.bodyItf->CreateLump()->GetImpl());
    lump->AddCellImpl(volume, 1);
    faces.bodyItf->AddDomain(lump->GetDomainInterface());
  }
  ZYLCXShell* Shell() const { return volume->GetDomainsOrNone()[0]->CastToShell(); }

  PlanarFaces faces;
  std::vector<ZYLFace*> sides;
  ZYLCXVolume* volume = nullptr;
};

#endif
