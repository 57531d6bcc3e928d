// Solids imported at product level 4 (a volume through the migration
// engine, its faces' edges walked over their working surfaces) against the
// Open CASCADE solid the kit model was made from: the volume within 1e-6
// relative, the counts of faces, edges and vertices, and validity of our
// body through the operators' converter.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRep_Tool.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <Geom_Surface.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepTools.hxx>
#include <Geom_Plane.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Face.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <gp_Ax2.hxx>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "KitFromShape.h"
#include "PartExchangeTestSupport.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLSurface.h"
#include "ZYLDXDumpFace.h"
#include "ZYLTestScratch.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLKRNContainer.h"
#include "ZYLLegacyModelInterface.h"
#include "ZYLOccShapeConverter.h"

namespace {

struct Counts {
  int faces = 0, edges = 0, vertices = 0;
};

Counts CountsOf(const TopoDS_Shape& iShape) {
  TopTools_IndexedMapOfShape f, e, v;
  TopExp::MapShapes(iShape, TopAbs_FACE, f);
  TopExp::MapShapes(iShape, TopAbs_EDGE, e);
  TopExp::MapShapes(iShape, TopAbs_VERTEX, v);
  return {f.Extent(), e.Extent(), v.Extent()};
}

double VolumeOf(const TopoDS_Shape& iShape) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(iShape, props);
  return props.Mass();
}

TopoDS_Shape HexagonalPrism() {
  BRepBuilderAPI_MakePolygon polygon;
  for (int k = 0; k < 6; ++k) polygon.Add(gp_Pnt(10 * std::cos(k * M_PI / 3), 10 * std::sin(k * M_PI / 3), 0));
  polygon.Close();
  TopoDS_Face base = BRepBuilderAPI_MakeFace(polygon.Wire(), true);
  return BRepPrimAPI_MakePrism(base, gp_Vec(0, 0, 15)).Shape();
}

struct SolidRow {
  const char* name;
  std::function<TopoDS_Shape()> make;
};

class ImportedSolidsTest : public PartExchangeTest {
 protected:
  void SetUp() override {
    PartExchangeTest::SetUp();
    out = Output();
    ASSERT_TRUE(out);
  }
  // The bodies of the output container with at least one domain.
  std::vector<ZYLBody*> Bodies() {
    std::vector<ZYLKRNObject*> objects;
    Factory(out)->GetContainer()->ListObjects(objects);
    std::vector<ZYLBody*> bodies;
    for (ZYLKRNObject* object : objects)
      if (auto* body = dynamic_cast<ZYLBody*>(object->GetInterface()); body && body->GetNbDomains() > 0)
        bodies.push_back(body);
    return bodies;
  }
  // Imports the kit copy of the row's solid at level 4 and compares it.
  void Check(const SolidRow& iRow) {
    SCOPED_TRACE(iRow.name);
    const TopoDS_Shape peer = iRow.make();
    ZYLLegacyModelBuilder model;
    KitFromShape convert(model);
    ZYLLegacyElement_var volume = convert.Volume(peer);
    ASSERT_TRUE(volume);
    Check(peer, volume);
  }
  // Imports the kit volume at level 4 and compares it with the peer.
  void Check(const TopoDS_Shape& peer, const ZYLLegacyElement_var& volume) {
    StaticMapping().RemoveResults();
    const size_t before = Bodies().size();
    EXPECT_FALSE(Import(ZYLBaseUnknown_var(volume.Get()), out));
    const std::vector<ZYLBody*> bodies = Bodies();
    ASSERT_EQ(before + 1, bodies.size());
    ZYLOccShapeConverter converter(Factory(out));
    const TopoDS_Shape ours = converter.ToShape(bodies.back());
    EXPECT_TRUE(BRepCheck_Analyzer(ours).IsValid());
    const double expected = VolumeOf(peer);
    EXPECT_NEAR(expected, VolumeOf(ours), 1e-6 * std::fabs(expected));
    const Counts a = CountsOf(peer), b = CountsOf(ours);
    EXPECT_EQ(a.faces, b.faces);
    EXPECT_EQ(a.edges, b.edges);
    EXPECT_EQ(a.vertices, b.vertices);
  }
  ZYLIExchangeInterface_var out;
};

TEST_F(ImportedSolidsTest, SolidsMatchThePeer) {
  const SolidRow rows[] = {
      {"box", [] { return BRepPrimAPI_MakeBox(gp_Pnt(-5, -3, -2), 10, 6, 4).Shape(); }},
      {"hexagonal prism", HexagonalPrism},
      {"cylinder", [] { return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1, 2, 3), gp_Dir(0, 0, 1)), 4, 9).Shape(); }},
      {"cone", [] { return BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 6, 3, 8).Shape(); }},
      // Its loop is its seam twice (the kit leaves out the degenerate pole
      // edges), jumping a turn in u at each pole.
      {"sphere", [] { return BRepPrimAPI_MakeSphere(gp_Pnt(0, 0, 0), 5).Shape(); }},
  };
  for (const SolidRow& row : rows) Check(row);
}

// A box whose top is an open NURBS patch (bilinear over the plane's
// parameters, a margin around the face): the walk projects its edges onto
// the patch and the solid comes out as Open CASCADE's box.
TEST_F(ImportedSolidsTest, ABoxWithAnOpenNurbsFaceMatchesThePeer) {
  const TopoDS_Shape peer = BRepPrimAPI_MakeBox(gp_Pnt(-5, -3, -2), 10, 6, 4).Shape();
  ZYLLegacyModelBuilder model;
  KitFromShape convert(model);
  ZYLLegacyElement_var volume = convert.Volume(peer);
  ASSERT_TRUE(volume);
  size_t k = 0;
  bool found = false;
  for (TopExp_Explorer f(peer, TopAbs_FACE); f.More() && !found; f.Next(), ++k) {
    const TopoDS_Face face = TopoDS::Face(f.Current());
    Handle(Geom_Plane) plane = Handle(Geom_Plane)::DownCast(BRep_Tool::Surface(face));
    if (plane.IsNull() || std::fabs(plane->Location().Z() - 2) > 1e-12 || std::fabs(plane->Axis().Direction().Z()) < 0.5)
      continue;
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    BRepTools::UVBounds(face, u0, u1, v0, v1);
    std::vector<double> values;
    for (double v : {v0 - 1, v1 + 1})
      for (double u : {u0 - 1, u1 + 1}) {
        const gp_Pnt p = plane->Value(u, v);
        values.insert(values.end(), {p.X(), p.Y(), p.Z()});
      }
    values.insert(values.end(), {0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 1, 1});
    ZYLLegacyElement_var patch = model.Add(ZYLLegacyKind::BSplineSurface, "patch", {1, 1, 2, 2, 0}, values);
    ASSERT_TRUE(patch);
    convert.Faces()[k]->Refs()[0] = patch;
    found = true;
  }
  ASSERT_TRUE(found);
  Check(peer, volume);
  // The top is the patch, not a plane.
  ZYLListPtrZYLCell faces;
  ASSERT_FALSE(Bodies().empty());
  Bodies().back()->GetAllCells(faces, 2);
  int nurbs = 0;
  for (int i = 1; i <= faces.Size(); ++i)
    if (auto* face = dynamic_cast<ZYLFace*>(faces[i]))
      if (std::string(face->GetSurface(nullptr)->IsA()).find("Nurbs") != std::string::npos) ++nurbs;
  EXPECT_EQ(1, nurbs);
}

// Every edge of the torus's loop lies on a seam, where the two inits of
// its one piece tie: the face's side of each seam decides.
TEST_F(ImportedSolidsTest, ToriMatchThePeer) {
  Check({"torus", [] { return BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 10, 3).Shape(); }});
}

}  // namespace

namespace {

// The faces of a kit element, depth first (a body's volumes and shells).
void KitFaces(const ZYLLegacyElement_var& iElement, std::vector<ZYLLegacyElement_var>& oFaces) {
  if (!iElement) return;
  if (iElement->Kind() == ZYLLegacyKind::Face) return oFaces.push_back(iElement);
  for (const ZYLLegacyElement_var& ref : iElement->Refs()) KitFaces(ref, oFaces);
}

// A face's loops as their numbers of edge uses, and whether every use
// names an edge.
std::vector<size_t> LoopShape(const ZYLLegacyElement_var& iFace, bool& oUsesNameEdges) {
  std::vector<size_t> loops;
  oUsesNameEdges = true;
  for (size_t i = 1; i < iFace->Refs().size(); ++i) {
    const ZYLLegacyElement_var& loop = iFace->Refs()[i];
    loops.push_back(loop->Refs().size());
    for (const ZYLLegacyElement_var& use : loop->Refs())
      oUsesNameEdges = oUsesNameEdges && use->Kind() == ZYLLegacyKind::EdgeUse && use->Refs().size() == 1 &&
                       use->Refs()[0]->Kind() == ZYLLegacyKind::Edge;
  }
  std::sort(loops.begin(), loops.end());
  return loops;
}

// The other way: a kit solid imported at level 4 and our body exported
// back into a kit model gives the same faces, each with its loops and edge
// uses, on a surface of its kind that lies within 10 x resolution of the
// source face's (a 5 x 5 grid of the copy's surface projected on it).
TEST_F(ImportedSolidsTest, AKitSolidImportedAndExportedBackKeepsItsFacesLoopsAndSurfaces) {
  const SolidRow rows[] = {
      {"box", [] { return BRepPrimAPI_MakeBox(gp_Pnt(-5, -3, -2), 10, 6, 4).Shape(); }},
      {"hexagonal prism", HexagonalPrism},
      {"cylinder", [] { return BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(1, 2, 3), gp_Dir(0, 0, 1)), 4, 9).Shape(); }},
      {"cone", [] { return BRepPrimAPI_MakeCone(gp_Ax2(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 6, 3, 8).Shape(); }},
      {"sphere", [] { return BRepPrimAPI_MakeSphere(gp_Pnt(0, 0, 0), 5).Shape(); }},
  };
  ZYLExchangeSetProductLevel(4);
  const double tolerance = 10.0 * Factory(out)->GetResolution();
  for (const SolidRow& row : rows) {
    SCOPED_TRACE(row.name);
    StaticMapping().RemoveResults();
    const TopoDS_Shape peer = row.make();
    ZYLLegacyModelBuilder model;
    KitFromShape convert(model);
    ZYLLegacyElement_var volume = convert.Volume(peer);
    ASSERT_TRUE(volume);
    const size_t before = Bodies().size();
    EXPECT_FALSE(Import(ZYLBaseUnknown_var(volume.Get()), out));
    const std::vector<ZYLBody*> bodies = Bodies();
    ASSERT_EQ(before + 1, bodies.size());
    ZYLLegacyModelInterface back;
    ZYLLegacyElement_var copy = back.CopyElement(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(bodies.back())));
    ASSERT_TRUE(copy);
    ASSERT_EQ(ZYLLegacyKind::Body, copy->Kind());
    std::vector<ZYLLegacyElement_var> copied;
    KitFaces(copy, copied);
    const std::vector<ZYLLegacyElement_var>& sources = convert.Faces();
    ASSERT_EQ(sources.size(), copied.size());
    std::vector<TopoDS_Face> peerFaces;
    for (TopExp_Explorer f(peer, TopAbs_FACE); f.More(); f.Next()) peerFaces.push_back(TopoDS::Face(f.Current()));
    ASSERT_EQ(sources.size(), peerFaces.size());
    std::vector<int> taken(sources.size(), 0);
    for (size_t c = 0; c < copied.size(); ++c) {
      SCOPED_TRACE(c);
      const ZYLLegacyElement_var& surface = copied[c]->Refs()[0];
      ZYLIExchangeSurface_var exchange(surface.Get());
      ASSERT_TRUE(exchange);
      double low[2] = {0, 0}, high[2] = {0, 0};
      ASSERT_EQ(S_OK, exchange->GetParamRangeRect(low, high, NULL_var));
      std::vector<gp_Pnt> grid;
      for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
          const double uv[2] = {low[0] + (high[0] - low[0]) * i / 4, low[1] + (high[1] - low[1]) * j / 4};
          double point[3];
          ASSERT_EQ(S_OK, exchange->GetPointAtParam(1, uv, point));
          grid.emplace_back(point[0], point[1], point[2]);
        }
      // The source face whose surface holds the whole grid, of the same kind.
      int match = -1;
      for (size_t k = 0; k < sources.size() && match < 0; ++k) {
        if (sources[k]->Refs()[0]->Kind() != surface->Kind()) continue;
        const Handle(Geom_Surface) onPeer = BRep_Tool::Surface(peerFaces[k]);
        bool holds = true;
        for (const gp_Pnt& p : grid) {
          GeomAPI_ProjectPointOnSurf projection(p, onPeer);
          holds = holds && projection.NbPoints() > 0 && projection.LowerDistance() <= tolerance;
        }
        if (holds) match = static_cast<int>(k);
      }
      ASSERT_GE(match, 0) << "no source face holds the copy's surface";
      ++taken[static_cast<size_t>(match)];
      bool sourceUses = false, copyUses = false;
      EXPECT_EQ(LoopShape(sources[static_cast<size_t>(match)], sourceUses), LoopShape(copied[c], copyUses));
      EXPECT_TRUE(copyUses);
    }
    // Faces on one surface (none here) would take one source twice.
    for (size_t k = 0; k < taken.size(); ++k) EXPECT_EQ(1, taken[k]) << k;
  }
}

// A face no edge of whose loop lies on its surface: the torus's seam
// circles on a torus of a thicker tube. No edge can start the walk: the
// face fails with cause 10, no body is made and the part's container is
// left as it was.
TEST_F(ImportedSolidsTest, ALoopOffItsSurfaceHasNoStartingEdge) {
  ScopedEnv dump("DXDUMPKRN", "1");
  DXDumpInit((scratch / "dump").c_str());
  ZYLLegacyModelBuilder model;
  KitFromShape convert(model), thicker(model);
  const gp_Ax2 axes(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1));
  ASSERT_TRUE(convert.Volume(BRepPrimAPI_MakeTorus(axes, 10, 3).Shape()));
  ASSERT_TRUE(thicker.Volume(BRepPrimAPI_MakeTorus(axes, 10, 4).Shape()));
  ASSERT_EQ(1u, convert.Faces().size());
  ASSERT_EQ(1u, thicker.Faces().size());
  convert.Faces()[0]->Refs()[0] = thicker.Faces()[0]->Refs()[0];
  {
    ZYLExchangeSetProductLevel(4);
    StaticMapping().RemoveResults();
    DXDumpNewFace("torus");
    const size_t objects = Objects(out);
    EXPECT_FALSE(Import(ZYLBaseUnknown_var(convert.Faces()[0].Get()), out));
    const std::vector<int>& causes = DXDumpGetFace()->GetFaceCauses();
    EXPECT_NE(std::find(causes.begin(), causes.end(), ZYLDXCauseNoStartEdge), causes.end());
    EXPECT_TRUE(Bodies().empty());
    // Nothing stays: not the support surface, nor the edges' circles.
    EXPECT_EQ(Objects(out), objects);
  }
  DXDumpReset();
}

}  // namespace
