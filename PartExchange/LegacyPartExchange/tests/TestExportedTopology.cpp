// The exported topology read whole: solids against Open CASCADE's of the
// same description (counts of faces, edges and vertices, each canonical
// face's data against the peer surface), the uses and orientations of
// loops, shells and volumes, the 3D curves of edges, the body check and
// the model box, and the properties every enumerated element takes; and
// the round trip: a solid exported, read into a kit model and imported
// again at product level 4 is the same solid.
#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>

#include <BRepAdaptor_Surface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Cone.hxx>
#include <gp_Cylinder.hxx>
#include <gp_Sphere.hxx>
#include <gp_Torus.hxx>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLCurve.h"
#include "ZYLDomain.h"
#include "ZYLExchangeErr.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeTopology.h"
#include "ZYLKRNObject.h"
#include "ZYLPartExportedBody.h"
#include "ZYLPartExportedEdge.h"
#include "ZYLPartExportedTools.h"
#include "ZYLCylinder.h"
#include "ZYLKnotVector.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPartExportedFace.h"
#include "ZYLPartExportedProperties.h"
#include "ZYLPartExportedTopology.h"
#include "ZYLPartExportedEdgeUse.h"
#include "ZYLPartTopologyTools.h"
#include "ZYLPartTrace.h"
#include "ZYLPCurve.h"
#include "ZYLPlane.h"
#include "ZYLWireOperator.h"
#include "ZYLCXShell.h"
#include "ZYLCXCell.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLLine.h"
#include "ZYLTestScratch.h"
#include "ZYLTrace.h"
#include "ZYLMacroPoint.h"
#include "ZYLPointOnEdgeCurve.h"
#include "PartExchangeTestSupport.h"
#include "ZYLKRNContainer.h"
#include "ZYLLegacyModelInterface.h"
#include "ZYLOccShapeConverter.h"

namespace {

using ZYLPartVolumes = std::unique_ptr<ZYLListValZYLIExchangeVolume_var>;

ZYLBaseUnknown* U(ZYLTopology* t) { return static_cast<ZYLBaseUnknown*>(t); }
const ZYLBaseUnknown* Key(const ZYLBaseUnknown_var& v) { return v ? v->GetImpl(0) : nullptr; }

// What a whole read of a body gives: the distinct faces, edges and
// vertices reached from its volumes and shells down to the edge uses, the
// uses of each edge, and the edges without a 3D curve.
struct BodyRead {
  std::set<const ZYLBaseUnknown*> faces, edges, vertices;
  std::map<const ZYLBaseUnknown*, std::vector<int>> uses;  // edge -> IsOpposedToEdge of each use
  int loops = 0, edgesWithoutCurve = 0;
};

void ReadFaces(const ZYLListValZYLIExchangeFace_var& faces, BodyRead& read) {
  for (int f = 1; f <= faces.Size(); ++f) {
    ZYLIExchangeFace_var face = faces[f];
    read.faces.insert(Key(face));
    std::unique_ptr<ZYLListValZYLIExchangeLoop_var> loops(face->EnumLoops());
    for (int l = 1; l <= loops->Size(); ++l) {
      ++read.loops;
      std::unique_ptr<ZYLListValZYLIExchangeEdgeUse_var> uses((*loops)[l]->EnumEdgeUses());
      if (!uses) continue;
      for (int u = 1; u <= uses->Size(); ++u) {
        ZYLIExchangeEdge_var edge = (*uses)[u]->GetEdge();
        read.edges.insert(Key(edge));
        read.uses[Key(edge)].push_back((*uses)[u]->IsOpposedToEdge());
        for (const ZYLIExchangeVertex_var& v : {edge->GetStartVertex(), edge->GetEndVertex()})
          if (v) read.vertices.insert(Key(v));
      }
    }
  }
}

void ReadShell(const ZYLIExchangeShell_var& shell, BodyRead& read) {
  std::unique_ptr<ZYLListValZYLIExchangeFace_var> faces(shell->EnumFaces());
  ReadFaces(*faces, read);
}

// Through the body's enumerations, down to the edge uses; a body that
// fails its check read face by face from its cells instead.
BodyRead ReadWhole(ZYLBody* body, bool iByCells = false) {
  BodyRead read;
  ZYLIExchangeSurfaceBody_var exchange(U(body));
  EXPECT_TRUE(exchange);
  if (iByCells) {
    ZYLListPtrZYLCell cells;
    body->GetAllCells(cells, 2);
    auto faces = std::make_unique<ZYLListValZYLIExchangeFace_var>();
    for (int i = 1; i <= cells.Size(); ++i) faces->Append(ZYLIExchangeFace_var(U(cells[i])));
    ReadFaces(*faces, read);
  } else {
    ZYLPartVolumes volumes(exchange->EnumVolumes());
    for (int i = 1; i <= volumes->Size(); ++i) {
      std::unique_ptr<ZYLListValZYLIExchangeShell_var> shells((*volumes)[i]->EnumShells());
      for (int s = 1; s <= shells->Size(); ++s) ReadShell((*shells)[s], read);
    }
    std::unique_ptr<ZYLListValZYLIExchangeShell_var> free(exchange->EnumShells());
    for (int s = 1; s <= free->Size(); ++s) ReadShell((*free)[s], read);
  }
  for (const ZYLBaseUnknown* e : read.edges) {
    ZYLIExchangeEdge_var edge(const_cast<ZYLBaseUnknown*>(e));
    if (!edge->GetCurve()) ++read.edgesWithoutCurve;
  }
  return read;
}

ZYLBody* SoundPeerBody(ZYLGeoFactory& factory, const PeerSolid& solid) {
  ZYLBody* body = BuildPeerBody(factory, solid);
  PeerHoldEdgePointsAtVertices(body);
  return body;
}

class ExportedTopologyTest : public ::testing::Test {
 protected:
  void TearDown() override { DeleteExportedProperties(); }
  ZYLGeoFactoryKRN factory{0.001};
  ZYLExchangeErr messages;
  ZYLExchangeErrScope installed{messages};
};

// --- solids against Open CASCADE

struct SolidCase {
  const char* name;
  PeerSolid solid;
  // A body that fails its check is exported empty; its faces are then read
  // from the cells.
  bool failsCheck = false;
};

TEST_F(ExportedTopologyTest, SolidsCountAsOpenCascadesAndEveryEdgeHasACurve) {
  const SolidCase cases[] = {{"box", PeerBox(0, 0, 0, 10, 20, 30)},
                             {"cylinder", PeerCylinder(1, 2, 3, 5, 10)},
                             {"cone", PeerCone(0, 0, 0, 6, 3, 8)},
                             {"sphere", PeerSphere(0, 0, 0, 7)},
                             {"torus", PeerTorus(0, 0, 0, 10, 3)},
                             {"hexagonal prism", PeerPrism(0, 0, 0, 6, 5, 10, 0)}};
  for (const SolidCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLBody* body = SoundPeerBody(factory, c.solid);
    const BodyRead read = ReadWhole(body, c.failsCheck);
    const PeerCounts peer = PeerCountShape(BuildPeerShape(c.solid));
    EXPECT_EQ((PeerCounts{static_cast<int32_t>(read.faces.size()), static_cast<int32_t>(read.edges.size()),
                          static_cast<int32_t>(read.vertices.size())}),
              peer);
    ZYLIExchangeSurfaceBody_var exchange(U(body));
    std::unique_ptr<ZYLListValZYLIExchangeFace_var> faces(exchange->EnumFaces());
    std::unique_ptr<ZYLListValZYLIExchangeEdge_var> edges(exchange->EnumEdges());
    std::unique_ptr<ZYLListValZYLIExchangeVertex_var> vertices(exchange->EnumVertices());
    EXPECT_EQ((PeerCounts{faces->Size(), edges->Size(), vertices->Size()}), c.failsCheck ? PeerCounts{} : peer);
    EXPECT_EQ(read.edgesWithoutCurve, 0);
    // Every edge of a closed shell is used twice, once each way.
    for (const auto& [edge, uses] : read.uses) {
      ASSERT_EQ(uses.size(), 2u);
      EXPECT_NE(uses[0], uses[1]);
    }
  }
}

// Each canonical face's data equals the peer primitive's surface.
TEST_F(ExportedTopologyTest, CanonicalFacesMatchThePeerSurfaces) {
  const SolidCase cases[] = {{"cylinder", PeerCylinder(1, 2, 3, 5, 10)},
                             {"cone", PeerCone(0, 0, 0, 6, 3, 8)},
                             {"sphere", PeerSphere(1, -2, 4, 7)},
                             {"torus", PeerTorus(0, 0, 5, 10, 3)}};
  for (const SolidCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZYLBody* body = SoundPeerBody(factory, c.solid);
    const TopoDS_Shape shape = BuildPeerShape(c.solid);
    ZYLListPtrZYLCell cells;
    body->GetAllCells(cells, 2);
    auto faces = std::make_unique<ZYLListValZYLIExchangeFace_var>();
    for (int i = 1; i <= cells.Size(); ++i) faces->Append(ZYLIExchangeFace_var(U(cells[i])));
    int matched = 0;
    for (int i = 1; i <= faces->Size(); ++i) {
      ZYLIExchangeSurface_var surface = (*faces)[i]->GetSurface();
      ASSERT_TRUE(surface);
      const ZYLBaseUnknown_var none;
      for (TopExp_Explorer f(shape, TopAbs_FACE); f.More(); f.Next()) {
        BRepAdaptor_Surface peer(TopoDS::Face(f.Current()));
        double o[3] = {0, 0, 0}, a[3] = {0, 0, 0}, r = 0, r2 = 0, half = 0, s0 = 0, s1 = 0;
        int expanding = -1;
        gp_Ax1 axis;
        bool same = false;
        if (peer.GetType() == GeomAbs_Cylinder) {
          if (ZYLIExchangeCylinder_var cylinder(surface.Get()); cylinder) {
            cylinder->GetCylinderData(o, a, r, none);
            same = std::fabs(r - peer.Cylinder().Radius()) < 1e-9;
            axis = peer.Cylinder().Axis();
          }
        } else if (peer.GetType() == GeomAbs_Cone) {
          if (ZYLIExchangeCone_var cone(surface.Get()); cone) {
            cone->GetConeData(o, a, r, half, expanding, s0, s1, none);
            const gp_Cone& pc = peer.Cone();
            // Both give the radius at their origin on the axis.
            const gp_Pnt apexOurs(o[0] - a[0] * r / std::tan(half), o[1] - a[1] * r / std::tan(half),
                                  o[2] - a[2] * r / std::tan(half));
            same = std::fabs(std::fabs(half) - std::fabs(pc.SemiAngle())) < 1e-9 && apexOurs.Distance(pc.Apex()) < 1e-6;
            axis = pc.Axis();
          }
        } else if (peer.GetType() == GeomAbs_Sphere) {
          if (ZYLIExchangeSphere_var sphere(surface.Get()); sphere) {
            sphere->GetSphereData(o, r, a, none);
            same = std::fabs(r - peer.Sphere().Radius()) < 1e-9 &&
                   gp_Pnt(o[0], o[1], o[2]).Distance(peer.Sphere().Location()) < 1e-9;
            axis = peer.Sphere().Position().Axis();
          }
        } else if (peer.GetType() == GeomAbs_Torus) {
          if (ZYLIExchangeTorus_var torus(surface.Get()); torus) {
            torus->GetTorusData(o, a, r, r2, none);
            same = std::fabs(r - peer.Torus().MajorRadius()) < 1e-9 && std::fabs(r2 - peer.Torus().MinorRadius()) < 1e-9;
            axis = peer.Torus().Axis();
          }
        }
        if (!same) continue;
        // The axis: parallel, through the same line.
        const gp_Dir d(a[0], a[1], a[2]);
        EXPECT_TRUE(d.IsParallel(axis.Direction(), 1e-9));
        EXPECT_LT(gp_Lin(axis).Distance(gp_Pnt(o[0], o[1], o[2])), 1e-6);
        ++matched;
        break;
      }
    }
    EXPECT_EQ(matched, 1);
  }
}

// --- topology of the exchange

TEST_F(ExportedTopologyTest, ABoxReadsAsOneVolumeOneShellSixFacesOfFourUses) {
  ZYLBody* body = SoundPeerBody(factory, PeerBox(0, 0, 0, 1, 2, 3));
  ZYLIExchangeSurfaceBody_var exchange(U(body));
  ZYLPartVolumes volumes(exchange->EnumVolumes());
  ASSERT_EQ(volumes->Size(), 1);
  EXPECT_EQ(std::unique_ptr<ZYLListValZYLIExchangeShell_var>(exchange->EnumShells())->Size(), 0);
  std::unique_ptr<ZYLListValZYLIExchangeShell_var> shells((*volumes)[1]->EnumShells());
  ASSERT_EQ(shells->Size(), 1);
  std::unique_ptr<ZYLListValZYLIExchangeFace_var> faces((*shells)[1]->EnumFaces());
  ASSERT_EQ(faces->Size(), 6);
  for (int i = 1; i <= 6; ++i) {
    auto* face = ZYLPartExportedOf<ZYLPartExportedFace>((*faces)[i]);
    ASSERT_TRUE(face);
    std::unique_ptr<ZYLListValZYLIExchangeLoop_var> loops((*faces)[i]->EnumLoops());
    ASSERT_EQ(loops->Size(), 1);
    short outer = 0;
    EXPECT_EQ((*loops)[1]->IsOuterLoop(outer), S_OK);
    EXPECT_EQ(outer, 1);
    std::unique_ptr<ZYLListValZYLIExchangeEdgeUse_var> uses((*loops)[1]->EnumEdgeUses());
    ASSERT_TRUE(uses);
    EXPECT_EQ(uses->Size(), 4);
    EXPECT_EQ(std::unique_ptr<ZYLListValZYLIExchangeEdge_var>((*loops)[1]->EnumEdges())->Size(), 4);
    // A second enumeration gives the same loops and adds no use.
    std::unique_ptr<ZYLListValZYLIExchangeLoop_var> again((*faces)[i]->EnumLoops());
    ASSERT_EQ(again->Size(), 1);
    EXPECT_TRUE((*again)[1] == (*loops)[1]);
    EXPECT_EQ(std::unique_ptr<ZYLListValZYLIExchangeEdgeUse_var>((*again)[1]->EnumEdgeUses())->Size(), 4);
  }
  // EnumFaces twice: two lists, the same extension objects.
  std::unique_ptr<ZYLListValZYLIExchangeFace_var> first(exchange->EnumFaces()), second(exchange->EnumFaces());
  ASSERT_NE(first.get(), second.get());
  ASSERT_EQ(first->Size(), second->Size());
  for (int i = 1; i <= first->Size(); ++i) EXPECT_EQ((*first)[i]->GetImpl(1), (*second)[i]->GetImpl(1));
}

// The same face of two boxes, one read as it stands, one inverted: the
// inverted face's uses come last first, each opposed to the other's, and
// its parameterisation flag flips.
TEST_F(ExportedTopologyTest, AnInvertedFaceGivesItsUsesLastFirstAndOpposed) {
  struct Read {
    std::vector<std::vector<double>> starts;  // each use's first point along the loop
    std::vector<int> opposed;
    int reversed = -1;
  };
  auto read = [&](int invert) {
    ZYLBody* body = SoundPeerBody(factory, PeerBox(0, 0, 0, 1, 2, 3));
    ZYLListPtrZYLCell cells;
    body->GetAllCells(cells, 2);
    ZYLIExchangeFace_var face(U(cells[1]));
    ZYLPartExportedOf<ZYLPartExportedFace>(face)->SetInvertOrientation(invert);
    Read r;
    r.reversed = face->IsParamReversed();
    std::unique_ptr<ZYLListValZYLIExchangeLoop_var> loops(face->EnumLoops());
    std::unique_ptr<ZYLListValZYLIExchangeEdgeUse_var> uses((*loops)[1]->EnumEdgeUses());
    for (int i = 1; i <= uses->Size(); ++i) {
      ZYLIExchangeEdge_var edge = (*uses)[i]->GetEdge();
      double p[3];
      edge->GetStartVertex()->GetPoint(p);
      r.starts.push_back({p[0], p[1], p[2]});
      r.opposed.push_back((*uses)[i]->IsOpposedToEdge());
    }
    return r;
  };
  const Read plain = read(0), inverted = read(1);
  ASSERT_EQ(plain.opposed.size(), 4u);
  ASSERT_EQ(inverted.opposed.size(), 4u);
  EXPECT_EQ(inverted.reversed, 1 - plain.reversed);
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(inverted.starts[i], plain.starts[3 - i]) << i;
    EXPECT_EQ(inverted.opposed[i], 1 - plain.opposed[3 - i]) << i;
  }
}

TEST_F(ExportedTopologyTest, ACylinderSeamIsUsedTwiceInItsLoopOppositely) {
  ZYLBody* body = SoundPeerBody(factory, PeerCylinder(0, 0, 0, 2, 5));
  const BodyRead read = ReadWhole(body);
  int seams = 0;
  for (const auto& [edge, uses] : read.uses) {
    ZYLIExchangeEdge_var e(const_cast<ZYLBaseUnknown*>(edge));
    if (e->GetStartVertex() == e->GetEndVertex()) continue;  // the circles
    ++seams;
    ASSERT_EQ(uses.size(), 2u);
    EXPECT_NE(uses[0], uses[1]);
  }
  EXPECT_EQ(seams, 1);
}

// A skin body: no volume, one shell of one face whose free border edges
// are used once each and get their lines. (The check-up counts offences on
// an open shell in a body, so the body itself is exported empty: its shell
// is read from its domain.)
TEST_F(ExportedTopologyTest, ASkinBodyHasNoVolumeAndItsShellReadsWhole) {
  ZYLBody* body = BuildPeerPatchBody(factory, PeerPatch{ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1),
                                                        ZYLMathVector(1, 0, 0), 5, 0, 1, 0, 2});
  PeerHoldEdgePointsAtVertices(body);
  ZYLIExchangeSurfaceBody_var exchange(U(body));
  EXPECT_EQ(ZYLPartVolumes(exchange->EnumVolumes())->Size(), 0);
  ASSERT_EQ(body->GetNbDomains(), 1);
  ZYLIExchangeShell_var shell(U(body->GetDomain(1)));
  ASSERT_TRUE(shell);
  BodyRead read;
  ReadShell(shell, read);
  EXPECT_EQ(read.faces.size(), 1u);
  EXPECT_EQ(read.edges.size(), 4u);
  EXPECT_EQ(read.vertices.size(), 4u);
  EXPECT_EQ(read.edgesWithoutCurve, 0);
  for (const auto& [edge, uses] : read.uses) EXPECT_EQ(uses.size(), 1u);
}

// Two lumps: two volumes, each bounded by its one shell, in domain order.
TEST_F(ExportedTopologyTest, TwoLumpsListTwoVolumesOfOneShellEach) {
  ZYLBody* body = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10));
  AddPeerSolid(factory, body, PeerBox(20, 0, 0, 2, 2, 2));
  PeerHoldEdgePointsAtVertices(body);
  const std::vector<ZYLCXShell*> shells = PeerShells(body);
  ASSERT_EQ(shells.size(), 2u);
  ZYLIExchangeSurfaceBody_var exchange(U(body));
  ZYLPartVolumes volumes(exchange->EnumVolumes());
  ASSERT_EQ(volumes->Size(), 2);
  for (int i = 1; i <= 2; ++i) {
    std::unique_ptr<ZYLListValZYLIExchangeShell_var> listed((*volumes)[i]->EnumShells());
    ASSERT_EQ(listed->Size(), 1);
    EXPECT_EQ((*listed)[1]->GetImpl(0), static_cast<ZYLBaseUnknown*>(shells[i - 1]));
  }
}

// A volume with a void lists its two shells in its domain order, the
// outer one first, each with its six faces; the body lists no free shell.
TEST_F(ExportedTopologyTest, AVolumeWithAVoidListsItsTwoShellsInDomainOrder) {
  ZYLBody* body = BuildPeerBodyWithVoid(factory, PeerBox(0, 0, 0, 4, 4, 4), PeerBox(1, 1, 1, 2, 2, 2));
  ASSERT_TRUE(body);
  ASSERT_EQ(body->Check(), 0);
  const std::vector<ZYLCXShell*> shells = PeerShells(body);
  ASSERT_EQ(shells.size(), 2u);
  ZYLIExchangeSurfaceBody_var exchange(U(body));
  ZYLPartVolumes volumes(exchange->EnumVolumes());
  ASSERT_EQ(volumes->Size(), 1);
  std::unique_ptr<ZYLListValZYLIExchangeShell_var> listed((*volumes)[1]->EnumShells());
  ASSERT_EQ(listed->Size(), 2);
  double lowest[2] = {0, 0};
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ((*listed)[i]->GetImpl(0), static_cast<ZYLBaseUnknown*>(shells[static_cast<size_t>(i - 1)])) << i;
    std::unique_ptr<ZYLListValZYLIExchangeFace_var> faces((*listed)[i]->EnumFaces());
    ASSERT_EQ(faces->Size(), 6) << i;
    // The lowest corner the shell's faces reach: 0 outside, 1 for the void.
    double low = 1e9;
    for (int f = 1; f <= faces->Size(); ++f) {
      auto* cell = dynamic_cast<ZYLFace*>(ZYLKRNObject::FromInterface((*faces)[f]->GetImpl(0))->GetInterface());
      ASSERT_TRUE(cell);
      ZYLListPtrZYLCell vertices;
      cell->GetAllCells(vertices, 0);
      for (int v = 1; v <= vertices.Size(); ++v)
        low = std::min(low, dynamic_cast<ZYLVertex*>(vertices[v])->GetPoint()->GetMathPoint().GetX());
    }
    lowest[i - 1] = low;
  }
  EXPECT_DOUBLE_EQ(lowest[0], 0.0);
  EXPECT_DOUBLE_EQ(lowest[1], 1.0);
  EXPECT_EQ(std::unique_ptr<ZYLListValZYLIExchangeShell_var>(exchange->EnumShells())->Size(), 0);
}

TEST_F(ExportedTopologyTest, VerticesOnTheModelBoxBorderAreLeftOut) {
  const double size = factory.GetModelSize();
  ZYLBody* inside = SoundPeerBody(factory, PeerBox(size - 2, 0, 0, 1.999, 1, 1));
  ZYLBody* border = SoundPeerBody(factory, PeerBox(size - 2, 0, 0, 2, 1, 1));
  EXPECT_EQ(std::unique_ptr<ZYLListValZYLIExchangeVertex_var>(ZYLIExchangeSurfaceBody_var(U(inside))->EnumVertices())->Size(), 8);
  EXPECT_EQ(std::unique_ptr<ZYLListValZYLIExchangeVertex_var>(ZYLIExchangeSurfaceBody_var(U(border))->EnumVertices())->Size(), 4);
}

TEST_F(ExportedTopologyTest, EdgesShareCurvesAndVertices) {
  ZYLBody* body = SoundPeerBody(factory, PeerCylinder(0, 0, 0, 2, 5));
  ReadWhole(body);
  ZYLIExchangeSurfaceBody_var exchange(U(body));
  std::unique_ptr<ZYLListValZYLIExchangeEdge_var> edges(exchange->EnumEdges());
  int closed = 0;
  for (int i = 1; i <= edges->Size(); ++i) {
    ZYLIExchangeEdge_var edge = (*edges)[i];
    auto* exported = ZYLPartExportedOf<ZYLPartExportedEdge>(edge);
    ASSERT_TRUE(exported);
    EXPECT_NE(exported->GetStoredOrientation(), -1);
    ZYLIExchangeCurve_var curve = edge->GetCurve();
    ASSERT_TRUE(curve);
    // The curve runs between the edge's vertices, reversed when the flag says.
    double s[3], e[3], a[3], b[3];
    ASSERT_EQ(curve->GetEndPoints(s, e), S_OK);
    edge->GetStartVertex()->GetPoint(a);
    edge->GetEndVertex()->GetPoint(b);
    const double* first = edge->IsParamReversed() ? e : s;
    const double* last = edge->IsParamReversed() ? s : e;
    EXPECT_LT(std::hypot(first[0] - a[0], first[1] - a[1], first[2] - a[2]), 0.01) << i;
    EXPECT_LT(std::hypot(last[0] - b[0], last[1] - b[1], last[2] - b[2]), 0.01) << i;
    if (edge->GetStartVertex() == edge->GetEndVertex()) ++closed;
  }
  EXPECT_EQ(closed, 2);  // the two circles
}

// --- the body check

// Moves the p-line of the seam use at the smaller u of the cylinder's face
// a turn along u, onto the other use's side. False when there is none.
bool MoveASeamUseATurn(ZYLBody* body) {
  ZYLListPtrZYLCell cells;
  body->GetAllCells(cells, 2);
  for (int i = 1; i <= cells.Size(); ++i) {
    auto* face = dynamic_cast<ZYLFace*>(cells[i]);
    auto* impl = face ? dynamic_cast<ZYLCXFace*>(face->GetImpl()) : nullptr;
    if (!impl || !dynamic_cast<ZYLCylinder*>(impl->GetSubdFace()->GetSurface())) continue;
    ZYLPLine* lowest = nullptr;
    double lowestU = 0;
    ZYLSubdBoundingEdge* first = impl->GetSubdFace()->GetFirstLoop()->GetFirstEdge();
    ZYLSubdBoundingEdge* use = first;
    do {
      double u = 0, v = 0, du = 0, dv = 0;
      if (auto* line = dynamic_cast<ZYLPLine*>(use->RetrievePCurve())) {
        line->GetOrigin(u, v);
        line->GetDirection(du, dv);
        if (du == 0 && (!lowest || u < lowestU)) lowest = line, lowestU = u;
      }
      use = use->GetNextInEdgeDomain();
    } while (use != first);
    if (!lowest) return false;
    double u = 0, v = 0, du = 0, dv = 0;
    lowest->GetOrigin(u, v);
    lowest->GetDirection(du, dv);
    lowest->Set(u + 2 * M_PI, v, du, dv);
    return true;
  }
  return false;
}

TEST_F(ExportedTopologyTest, ABodyThatFailsItsCheckIsExportedEmpty) {
  ZYLBody* sound = SoundPeerBody(factory, PeerBox(0, 0, 0, 1, 1, 1));
  auto* checked = dynamic_cast<ZYLPartExportedBody*>(ZYLIExchangeSurfaceBody_var(U(sound))->GetImpl(1));
  ASSERT_TRUE(checked);
  EXPECT_EQ(checked->GetCheckResult(), -1);
  EXPECT_EQ(std::unique_ptr<ZYLListValZYLIExchangeFace_var>(ZYLIExchangeSurfaceBody_var(U(sound))->EnumFaces())->Size(), 6);
  EXPECT_EQ(checked->GetCheckResult(), 0);
  // A cylinder whose loop runs its seam twice on the same side of it has
  // three offences (the two joints across the seam, and the loop no longer
  // turning as its location asks): six empty lists, the count traced at
  // each call, the check run once.
  ZYLBody* body = SoundPeerBody(factory, PeerCylinder(0, 0, 0, 3, 5));
  ASSERT_TRUE(MoveASeamUseATurn(body));
  ZYLIExchangeSurfaceBody_var exchange(U(body));
  auto* exported = dynamic_cast<ZYLPartExportedBody*>(exchange->GetImpl(1));
  {
    ScopedEnv on("ZYLTRACE", "PartTrace");
    ZYLTrace::ReadSwitches();
    std::unique_ptr<ZYLTrace> trace(ZYLPartNewTrace());
    SetPartTrace(trace.get());
    testing::internal::CaptureStderr();
    EXPECT_EQ(ZYLPartVolumes(exchange->EnumVolumes())->Size(), 0);
    EXPECT_EQ(std::unique_ptr<ZYLListValZYLIExchangeShell_var>(exchange->EnumShells())->Size(), 0);
    EXPECT_EQ(std::unique_ptr<ZYLListValZYLIExchangeFace_var>(exchange->EnumFaces())->Size(), 0);
    EXPECT_EQ(std::unique_ptr<ZYLListValZYLIExchangeEdge_var>(exchange->EnumEdges())->Size(), 0);
    EXPECT_EQ(std::unique_ptr<ZYLListValZYLIExchangeVertex_var>(exchange->EnumVertices())->Size(), 0);
    EXPECT_EQ(std::unique_ptr<ZYLListValZYLIExchangeCurve_var>(exchange->EnumWires())->Size(), 0);
    trace->TraFlush();
    const std::string text = testing::internal::GetCapturedStderr();
    SetPartTrace(nullptr);
    size_t lines = 0;
    for (size_t at = text.find("<E> Body Check : 3 Errors found"); at != std::string::npos;
         at = text.find("<E> Body Check : 3 Errors found", at + 1))
      ++lines;
    EXPECT_EQ(lines, 6u);
  }
  ZYLTrace::ReadSwitches();
  EXPECT_EQ(exported->GetCheckResult(), 3);
}

// --- edges

class ExportedEdgeTest : public ExportedTopologyTest {
 protected:
  void SetUp() override {
    ZYLBody* body = SoundPeerBody(factory, PeerBox(0, 0, 0, 1, 1, 1));
    body->GetAllCells(cells, 1);
    plane = factory.CreatePlane({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, ZYLSurLimits(-10, -10, 10, 10));
  }
  ZYLPartExportedEdge* Edge(int i) {
    return ZYLPartExportedOf<ZYLPartExportedEdge>(ZYLIExchangeEdge_var(U(cells[i])));
  }
  ZYLListPtrZYLCell cells;
  ZYLPlane* plane = nullptr;
};

TEST_F(ExportedEdgeTest, EdgesGivenOnePCurveShareOneCurve) {
  ZYLPLine* pline = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(2, 0));
  ZYLPartExportedEdgeIndex index;
  ASSERT_EQ(Edge(1)->PutGeometryAndOrientation(pline, 0, 0, index), 1);
  index[pline] = Edge(1);
  const size_t objects = factory.GetContainer()->GetObjectCount();
  ASSERT_EQ(Edge(2)->PutGeometryAndOrientation(pline, 1, 0, index), 1);
  EXPECT_EQ(Edge(2)->Get3DCurve(), Edge(1)->Get3DCurve());
  EXPECT_EQ(factory.GetContainer()->GetObjectCount(), objects);  // no new curve
  EXPECT_EQ(Edge(2)->GetStoredOrientation(), 1);
  EXPECT_EQ(Edge(2)->IsParamReversed(), 0);
}

TEST_F(ExportedEdgeTest, ACurveRunningFromThePCurvesEndIsReversed) {
  ZYLPLine* forward = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(2, 0));
  ZYLPLine* backward = factory.CreatePLine(plane, ZYLSurParam(2, 0), ZYLSurParam(0, 0));
  ZYLPartExportedEdgeIndex index;
  ASSERT_EQ(Edge(1)->PutGeometryAndOrientation(forward, 0, 0, index), 1);
  // The second edge is given the first's line for a p-curve running back.
  index[backward] = Edge(1);
  ASSERT_EQ(Edge(2)->PutGeometryAndOrientation(backward, 0, 0, index), 1);
  EXPECT_EQ(Edge(2)->IsParamReversed(), 1);
  ASSERT_EQ(Edge(3)->PutGeometryAndOrientation(backward, 0, 1, index), 1);
  EXPECT_EQ(Edge(3)->IsParamReversed(), 0);
}

TEST_F(ExportedEdgeTest, AClosedCurveTakesThePCurveFlag) {
  ZYLPCircle* circle = factory.CreatePCircle(plane, ZYLSurParam(1, 1), 2.0, ZYLCrvLimits(0, 2 * 3.14159265358979323846));
  for (int flag : {0, 1}) {
    ZYLPartExportedEdgeIndex index;
    ASSERT_EQ(Edge(4 + flag)->PutGeometryAndOrientation(circle, 0, flag, index), 1);
    EXPECT_EQ(Edge(4 + flag)->IsParamReversed(), flag);
  }
  // No p-curve: no curve, the edge stays new.
  ZYLPartExportedEdgeIndex index;
  EXPECT_EQ(Edge(6)->PutGeometryAndOrientation(nullptr, 0, 0, index), 0);
  EXPECT_EQ(Edge(6)->GetStoredOrientation(), -1);
}

// A p-curve no conversion handles: a degree-1 zigzag of 4,000 corners on
// a cylinder, which no exact form gives and the fitting cannot hold within
// its 1,000 spans. The edge keeps no curve and stays new, the run records
// the Create3DCurve message with the p-curve's class, and the edge's next
// face (another p-curve) gives it its curve.
TEST_F(ExportedEdgeTest, APCurveNoConversionHandlesLeavesTheEdgeToItsNextFace) {
  ZYLCylinder* cylinder = factory.CreateCylinder({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 5.0, ZYLSurLimits(0, -10, 7, 10));
  const int corners = 4000;
  std::vector<double> knots;
  std::vector<int32_t> multiplicities;
  std::vector<ZYLMathPoint2D> poles;
  for (int k = 0; k <= corners; ++k) {
    knots.push_back(k);
    multiplicities.push_back(k == 0 || k == corners ? 2 : 1);
    poles.emplace_back(0.001 * k, (k % 2) ? 1.0 : 0.0);
  }
  ZYLPNurbs* zigzag = factory.CreatePNurbs(cylinder, ZYLKnotVector(1, knots, multiplicities), poles,
                                           std::vector<double>(poles.size(), 1.0));
  ASSERT_TRUE(zigzag);
  ZYLPartExportedEdgeIndex index;
  EXPECT_EQ(Edge(1)->PutGeometryAndOrientation(zigzag, 0, 0, index), 0);
  EXPECT_EQ(Edge(1)->Get3DCurve(), nullptr);
  EXPECT_EQ(Edge(1)->GetStoredOrientation(), -1);
  ASSERT_EQ(messages.GetMessages().size(), 1u);
  const ZYLExchangeMessage& message = messages.GetMessages()[0];
  EXPECT_EQ(message._key, "ZYLPartExportedEdge.Msg.Create3DCurve");
  EXPECT_EQ(message._catalog, "ZYLExportFromSolidShaping");
  ASSERT_FALSE(message._parameters.empty());
  EXPECT_EQ(message._parameters[0], zigzag->IsA());
  ZYLPLine* next = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(2, 0));
  ASSERT_EQ(Edge(1)->PutGeometryAndOrientation(next, 1, 0, index), 1);
  EXPECT_NE(Edge(1)->Get3DCurve(), nullptr);
  EXPECT_EQ(Edge(1)->GetStoredOrientation(), 1);
}

TEST_F(ExportedEdgeTest, ADefaultUseIsAlongItsEdge) {
  ZYLIExchangeEdgeUse_var use(new ZYLPartExportedEdgeUse, ZYLAdopt);
  EXPECT_EQ(use->IsOpposedToEdge(), 0);
  EXPECT_EQ(use->IsOpposedToEdge(), 0);
  EXPECT_FALSE(use->GetPCurve());
  int flag = 9;
  EXPECT_EQ(use->IsOpposedToPCurve(flag), S_OK);
  EXPECT_EQ(flag, 0);
}

// --- properties

TEST_F(ExportedTopologyTest, ABodyEntryColoursEveryElementItEnumerates) {
  ZYLBody* body = SoundPeerBody(factory, PeerBox(0, 0, 0, 1, 1, 1));
  AllocateExportedProperties();
  ZYLIExchangeSurfaceBody_var exchange(U(body));
  std::unique_ptr<ZYLListValZYLIExchangeFace_var> before(exchange->EnumFaces());
  // A face's own entry, then the body's.
  SetExportedProperties(ZYLBaseUnknown_var((*before)[1]->GetImpl(0)), 0, 255, 0, 1, 0, 0, 0, ZYLUnicodeString("own"));
  SetExportedProperties(ZYLBaseUnknown_var(U(body)), 255, 0, 0, 1, 0, 0, 255, ZYLUnicodeString("body"));
  std::unique_ptr<ZYLListValZYLIExchangeFace_var> faces(exchange->EnumFaces());
  std::unique_ptr<ZYLListValZYLIExchangeEdge_var> edges(exchange->EnumEdges());
  std::unique_ptr<ZYLListValZYLIExchangeVertex_var> vertices(exchange->EnumVertices());
  double r = 0, g = 0, b = 0;
  for (int i = 1; i <= faces->Size(); ++i) {
    ZYLIExchangeProperty_var p((*faces)[i].Get());
    ASSERT_EQ(p->GetColor(r, g, b), S_OK);
    EXPECT_EQ((std::vector<double>{r, g, b}), (std::vector<double>{1, 0, 0})) << i;
    std::unique_ptr<char[]> label(p->GetLabel());
    EXPECT_STREQ(label.get(), "body");
  }
  for (int i = 1; i <= edges->Size(); ++i) {
    ZYLIExchangeProperty_var p((*edges)[i].Get());
    p->GetColor(r, g, b);  // the second colour
    EXPECT_EQ((std::vector<double>{r, g, b}), (std::vector<double>{0, 0, 1})) << i;
  }
  for (int i = 1; i <= vertices->Size(); ++i) {
    ZYLIExchangeProperty_var p((*vertices)[i].Get());
    p->GetColor(r, g, b);
    EXPECT_EQ(r, 1.0) << i;
  }
}

TEST_F(ExportedTopologyTest, EmptyNamesLabelShellsAndVolumesWithNone) {
  ZYLBody* body = SoundPeerBody(factory, PeerBox(0, 0, 0, 1, 1, 1));
  ZYLIExchangeSurfaceBody_var exchange(U(body));
  ZYLPartVolumes volumes(exchange->EnumVolumes());
  std::unique_ptr<ZYLListValZYLIExchangeShell_var> shells((*volumes)[1]->EnumShells());
  std::unique_ptr<ZYLListValZYLIExchangeFace_var> faces((*shells)[1]->EnumFaces());
  std::unique_ptr<ZYLListValZYLIExchangeEdge_var> edges(exchange->EnumEdges());
  EXPECT_EQ(ZYLIExchangeProperty_var((*volumes)[1].Get())->GetLabel(), nullptr);
  EXPECT_EQ(ZYLIExchangeProperty_var((*shells)[1].Get())->GetLabel(), nullptr);
  for (ZYLIExchangeProperty_var p : {ZYLIExchangeProperty_var((*faces)[1].Get()), ZYLIExchangeProperty_var((*edges)[1].Get())}) {
    std::unique_ptr<char[]> label(p->GetLabel());
    ASSERT_TRUE(label);
    EXPECT_STREQ(label.get(), "");
  }
}

// A wire of three edges whose middle edge has an entry: three curves, the
// wire coloured by that edge; its curve interface answers nothing.
TEST_F(ExportedTopologyTest, AWireTakesTheColourOfItsEdgeWithAnEntry) {
  std::vector<ZYLCurve*> curves{factory.CreateLine({0, 0, 0}, {1, 0, 0}), factory.CreateLine({1, 0, 0}, {1, 1, 0}),
                                factory.CreateLine({1, 1, 0}, {2, 1, 0})};
  ZYLWireOperator op(&factory, curves);
  op.Run();
  ZYLBody* body = op.GetResult();
  ASSERT_TRUE(body);
  ZYLWire* domain = nullptr;
  for (int i = 1; i <= body->GetNbDomains(); ++i)
    if (auto* w = dynamic_cast<ZYLWire*>(body->GetDomain(i))) domain = w;
  ASSERT_TRUE(domain);
  ASSERT_EQ(domain->GetNbCellUses(), 3);
  AllocateExportedProperties();
  SetExportedProperties(ZYLBaseUnknown_var(U(domain->GetCell(2, nullptr))), 0, 0, 0, 1, 0, 255, 0,
                        ZYLUnicodeString("middle"));
  ZYLIExchangeCompositeCurve_var wire(U(domain));
  ASSERT_TRUE(wire);
  std::unique_ptr<ZYLListValZYLIExchangeCurve_var> list(wire->GetListOfElements());
  EXPECT_EQ(list->Size(), 3);
  ZYLIExchangeProperty_var property(wire.Get());
  double r = 9, g = 9, b = 9;
  property->GetColor(r, g, b);
  EXPECT_EQ((std::vector<double>{r, g, b}), (std::vector<double>{0, 1, 0}));
  std::unique_ptr<char[]> label(property->GetLabel());
  EXPECT_STREQ(label.get(), "middle");
  ZYLIExchangeCurve_var asCurve(wire.Get());
  double s[3], e[3];
  EXPECT_EQ(asCurve->GetEndPoints(s, e), E_NOINTERFACE);
  IID type{};
  EXPECT_EQ(asCurve->GetCurveType(type), 0);
}

// --- the round trip: export, kit model, import at level 4

class ExportedSolidRoundTripTest : public PartExchangeTest {
 protected:
  void TearDown() override {
    DeleteExportedProperties();
    PartExchangeTest::TearDown();
  }
  // The bodies of the output container with at least one domain.
  std::vector<ZYLBody*> Bodies(const ZYLIExchangeInterface_var& iOut) {
    std::vector<ZYLKRNObject*> objects;
    Factory(iOut)->GetContainer()->ListObjects(objects);
    std::vector<ZYLBody*> bodies;
    for (ZYLKRNObject* object : objects)
      if (auto* body = dynamic_cast<ZYLBody*>(object->GetInterface()); body && body->GetNbDomains() > 0)
        bodies.push_back(body);
    return bodies;
  }
  // Exports the case's body, copies it into a kit model through the
  // exchange interfaces, imports the kit volume at level 4 and compares
  // the result with the peer solid.
  void Check(const SolidCase& iCase) {
    SCOPED_TRACE(iCase.name);
    StaticMapping().RemoveResults();
    ZYLBody* source = SoundPeerBody(factory, iCase.solid);
    ZYLLegacyModelInterface kit;
    ZYLLegacyElement_var copy = kit.CopyElement(ZYLBaseUnknown_var(U(source)));
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->Kind(), ZYLLegacyKind::Body);
    ZYLLegacyElement_var volume;
    for (const ZYLLegacyElement_var& element : kit.Elements())
      if (element->Kind() == ZYLLegacyKind::Volume) {
        EXPECT_FALSE(volume) << "a second volume";
        volume = element;
      }
    ASSERT_TRUE(volume) << "the kit copy holds no volume";
    ZYLExchangeSetProductLevel(4);
    ZYLIExchangeInterface_var out = Output(std::string("roundtrip-") + std::to_string(++runs));
    ASSERT_TRUE(out);
    EXPECT_FALSE(Import(ZYLBaseUnknown_var(volume.Get()), out));
    const std::vector<ZYLBody*> bodies = Bodies(out);
    ASSERT_EQ(bodies.size(), 1u);
    ZYLOccShapeConverter converter(Factory(out));
    const TopoDS_Shape ours = converter.ToShape(bodies.back());
    const TopoDS_Shape peer = BuildPeerShape(iCase.solid);
    EXPECT_TRUE(BRepCheck_Analyzer(ours).IsValid());
    const double expected = PeerVolume(peer);
    EXPECT_NEAR(PeerVolume(ours), expected, 1e-6 * std::fabs(expected));
    EXPECT_EQ(PeerCountShape(ours), PeerCountShape(peer));
  }
  ZYLGeoFactoryKRN factory{0.001};
  int runs = 0;
};

TEST_F(ExportedSolidRoundTripTest, AnExportedSolidImportedAgainIsTheSameSolid) {
  const SolidCase cases[] = {{"box", PeerBox(-5, -3, -2, 10, 6, 4)},
                             {"hexagonal prism", PeerPrism(0, 0, 0, 6, 5, 10, 0)},
                             {"cylinder", PeerCylinder(1, 2, 3, 4, 9)},
                             {"cone", PeerCone(0, 0, 0, 6, 3, 8)}};
  for (const SolidCase& c : cases) Check(c);
}

// Our sphere's loop is its one seam edge used twice, from pole to pole,
// the poles a hair on the seam's side: its start gives two inits, one pole.
TEST_F(ExportedSolidRoundTripTest, AnExportedSphereImportedAgainIsTheSameSolid) {
  Check({"sphere", PeerSphere(0, 0, 0, 5)});
}

// Our torus's face runs against its surface (the export inverts it and
// turns its loop round): each use of its seams takes the other side.
TEST_F(ExportedSolidRoundTripTest, AnExportedTorusImportedAgainIsTheSameSolid) {
  Check({"torus", PeerTorus(0, 0, 0, 10, 3)});
}

// The import's own check of a body's seams: each seam of a sound
// cylinder and torus has its two uses on the two sides of its surface's
// seam; a cylinder whose seam's second use is given the first use's
// p-curve offends once.
TEST_F(ExportedTopologyTest, TheSeamCheckFindsBothUsesOfASeamOnOneSide) {
  for (const SolidCase& c : {SolidCase{"cylinder", PeerCylinder(1, 2, 3, 4, 9)},
                             SolidCase{"torus", PeerTorus(0, 0, 0, 10, 3)}}) {
    SCOPED_TRACE(c.name);
    ZYLBody* body = SoundPeerBody(factory, c.solid);
    ASSERT_TRUE(body);
    EXPECT_EQ(0, ZYLPartSeamUsesOnOneSide(body));
  }
  EXPECT_EQ(0, ZYLPartSeamUsesOnOneSide(nullptr));
  ZYLBody* body = SoundPeerBody(factory, PeerCylinder(1, 2, 3, 4, 9));
  ASSERT_TRUE(body);
  ZYLListPtrZYLCell faces;
  body->GetAllCells(faces, 2);
  int moved = 0;
  for (int f = 1; f <= faces.Size() && !moved; ++f) {
    auto* face = dynamic_cast<ZYLFace*>(faces[f]);
    ZYLDomain* loop = face && face->GetNbDomains() > 0 ? face->GetDomain(1) : nullptr;
    for (int k = 1; loop && k <= loop->GetNbCellUses() && !moved; ++k) {
      auto* edge = dynamic_cast<ZYLEdge*>(loop->GetCell(k, nullptr));
      ZYLPCurve* first = edge ? edge->GetGeometryOnFace(face, 1, nullptr, nullptr, nullptr) : nullptr;
      ZYLPCurve* second = edge ? edge->GetGeometryOnFace(face, -1, nullptr, nullptr, nullptr) : nullptr;
      if (!first || !second || first == second) continue;
      ZYLPointOnEdgeCurve *start = nullptr, *end = nullptr;
      edge->GetVerticesPointsOnEdgeCurve(&start, &end);
      edge->SetGeometryOnFace(face, -1, first, start, end);
      ++moved;
    }
  }
  ASSERT_EQ(1, moved);
  EXPECT_EQ(1, ZYLPartSeamUsesOnOneSide(body));
}

}  // namespace
