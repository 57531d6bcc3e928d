// The operators run through Open CASCADE against Open CASCADE's own
// algorithms on the same solid: volume, counts, validity and Euler
// characteristics of the result, their journals, the cases they refuse
// and a failure that leaves the factory as it was.
#include <gtest/gtest.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRep_Tool.hxx>
#include <TColgp_Array1OfPnt2d.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepOffsetAPI_DraftAngle.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <gp_Pln.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OccPeerMeasures.h"
#include "TestPeerBodies.h"
#include "WireBodyFixture.h"
#include "ZYLCylinder.h"
#include "ZYLDynDraftOperator.h"
#include "ZYLDynFilletOperator.h"
#include "ZYLDynOffsetOperators.h"
#include "ZYLKRNJournal.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopOpErrors.h"

namespace {

class OccOperatorsTest : public WireBodyTest {
 public:
  // The box [0, 10]^3 of ours and Open CASCADE's.
  ZYLBody* OurBox() { return BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10)); }
  static TopoDS_Shape TheirBox() { return BRepPrimAPI_MakeBox(10, 10, 10).Shape(); }
  // Our cells of a dimension, in the body's order.
  static std::vector<ZYLCell*> Cells(ZYLBody* b, int dimension) {
    ZYLListPtrZYLCell list;
    b->GetAllCells(list, dimension);
    std::vector<ZYLCell*> out;
    for (int i = 1; i <= list.Size(); ++i) out.push_back(list[i]);
    return out;
  }
  // The face of ours whose centre of gravity is at the point.
  ZYLFace* FaceAt(ZYLBody* b, const gp_Pnt& at) {
    ZYLOccShapeConverter finder(&factory);
    finder.ToShape(b);
    for (ZYLCell* face : Cells(b, 2)) {
      GProp_GProps props;
      BRepGProp::SurfaceProperties(finder.ShapeOf(face), props);
      if (props.CentreOfMass().Distance(at) < 1e-9) return dynamic_cast<ZYLFace*>(face);
    }
    return nullptr;
  }
  // A draft of the four sides of the box by 5 degrees pulled along +z
  // about the plane z = 0, of the given domain type, neutral and parting.
  ZYLBody* Draft(ZYLBody* box, int type, ZYLGeometry* neutral, ZYLPlane* parting) {
    ZYLListPtrZYLFace sides;
    for (const gp_Pnt& at : {gp_Pnt(0, 5, 5), gp_Pnt(10, 5, 5), gp_Pnt(5, 0, 5), gp_Pnt(5, 10, 5)})
      sides.Append(FaceAt(box, at));
    ZYLDynDraftAngle angle(sides, 5);
    ZYLListPtrZYLDynDraftAngle angles;
    angles.Append(&angle);
    ZYLDynDraftRibbon ribbon(angles);
    ZYLListPtrZYLDynDraftRibbon ribbons;
    ribbons.Append(&ribbon);
    ZYLDynDraftDomain domain(ZYLMathVector(0, 0, 1), ribbons, type, neutral);
    std::unique_ptr<ZYLDynDraft> op(ZYLDynCreateDraft(&factory, box, 0));
    op->Add(&domain);
    if (parting) op->SetPartingPlane(parting, 2, nullptr);
    op->Run();
    return op->GetResult();
  }
  ZYLPlane* PlaneZ(double z) {
    return factory.CreatePlane(ZYLMathPoint(0, 0, z), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  }
  // The result compared with Open CASCADE's shape.
  void ExpectAlike(ZYLBody* result, const TopoDS_Shape& theirs, const std::string& name) {
    ASSERT_NE(result, nullptr) << name;
    ZYLOccShapeConverter converter(&factory);
    const TopoDS_Shape ours = converter.ToShape(result);
    EXPECT_TRUE(OccValid(ours)) << name;
    EXPECT_NEAR(OccVolume(ours), OccVolume(theirs), 1e-6 * OccVolume(theirs)) << name;
    EXPECT_EQ(OccCount(ours), OccCount(theirs)) << name;
    EXPECT_EQ(OccEuler(ours), OccEuler(theirs)) << name;
  }
};

// Fillets of radius 2 on one edge and on the twelve edges, chamfers 2 x 2
// and 2 at 30 degrees on one edge: the same cells and volume as Open
// CASCADE's fillet and chamfer of its box.
TEST_F(OccOperatorsTest, FilletsAndChamfersAsOpenCascade) {
  const struct {
    const char* name;
    bool chamfer;
    int edges;  // the first n edges of the box, in both kernels by place
    int type;
    double v1, v2;
  } rows[] = {
      {"fillet of one edge", false, 1, 0, 2, 0},
      {"fillet of twelve edges", false, 12, 0, 2, 0},
      {"chamfer 2 x 2", true, 1, ZYLDynTypeChamfer, 2, 2},
      {"chamfer 2 at 30 degrees", true, 1, ZYLDynTypeChamferLengthAngle, 2, 30},
  };
  for (const auto& row : rows) {
    ZYLBody* box = OurBox();
    ZYLOccShapeConverter finder(&factory);
    finder.ToShape(box);
    const TopoDS_Shape theirBox = TheirBox();
    TopTools_IndexedMapOfShape theirEdges;
    TopExp::MapShapes(theirBox, TopAbs_EDGE, theirEdges);
    TopTools_IndexedDataMapOfShapeListOfShape facesOf;
    TopExp::MapShapesAndAncestors(theirBox, TopAbs_EDGE, TopAbs_FACE, facesOf);
    // Ours by the place of their edges: the edge of ours with the same ends.
    const std::vector<ZYLCell*> ourEdges = Cells(box, 1);
    ZYLListPtrZYLEdge edges;
    std::vector<TopoDS_Edge> chosen;
    for (int i = 1; i <= row.edges; ++i) {
      const TopoDS_Edge theirs = TopoDS::Edge(theirEdges(i));
      chosen.push_back(theirs);
      const gp_Pnt a = BRep_Tool::Pnt(TopExp::FirstVertex(theirs)), b = BRep_Tool::Pnt(TopExp::LastVertex(theirs));
      for (ZYLCell* ours : ourEdges) {
        TopoDS_Edge mine = TopoDS::Edge(finder.ShapeOf(ours));
        const gp_Pnt c = BRep_Tool::Pnt(TopExp::FirstVertex(mine)), d = BRep_Tool::Pnt(TopExp::LastVertex(mine));
        if ((a.Distance(c) < 1e-9 && b.Distance(d) < 1e-9) || (a.Distance(d) < 1e-9 && b.Distance(c) < 1e-9))
          edges.Append(dynamic_cast<ZYLEdge*>(ours));
      }
    }
    ASSERT_EQ(edges.Size(), row.edges) << row.name;
    ZYLBody* result = nullptr;
    TopoDS_Shape theirs;
    if (!row.chamfer) {
      ZYLDynFilletRadius radius(row.v1);
      ZYLListPtrZYLDynFilletRadius radii;
      radii.Append(&radius);
      ZYLDynEdgeFilletRibbon ribbon(edges, radii, ZYLBody::ZYLEdgePropagAuto, ZYLListPtrZYLEdge(), 0);
      ribbon.SetSegmentationMode(0);
      std::unique_ptr<ZYLDynFillet> op(ZYLDynCreateFillet(&factory, box));
      op->Append(&ribbon);
      op->Run();
      result = op->GetResult();
      BRepFilletAPI_MakeFillet fillet(theirBox);
      for (const TopoDS_Edge& e : chosen) fillet.Add(row.v1, e);
      theirs = fillet.Shape();
    } else {
      // The reference face: the first face of Open CASCADE's edge, the same
      // plane in ours.
      const TopoDS_Face theirFace = TopoDS::Face(facesOf.FindFromKey(chosen[0]).First());
      ZYLListPtrZYLFace references;
      for (ZYLCell* face : Cells(box, 2)) {
        const TopoDS_Face mine = TopoDS::Face(finder.ShapeOf(face));
        BRepAdaptor_Surface s1(mine), s2(theirFace);
        if (s1.Plane().Contains(s2.Plane().Location(), 1e-9) && s1.Plane().Axis().IsParallel(s2.Plane().Axis(), 1e-9))
          references.Append(dynamic_cast<ZYLFace*>(face));
      }
      ZYLDynChamferRibbon ribbon(edges, references, row.type, row.v1, row.v2, ZYLBody::ZYLEdgePropagAuto);
      std::unique_ptr<ZYLDynChamfer> op(ZYLDynCreateChamfer(&factory, box));
      op->Append(&ribbon);
      op->Run();
      result = op->GetResult();
      BRepFilletAPI_MakeChamfer chamfer(theirBox);
      if (row.type == ZYLDynTypeChamfer) {
        chamfer.Add(row.v1, row.v2, chosen[0], theirFace);
      } else {
        chamfer.AddDA(row.v1, row.v2 * M_PI / 180, chosen[0], theirFace);
      }
      theirs = chamfer.Shape();
    }
    ExpectAlike(result, theirs, row.name);
  }
}

// Radii varying along an edge (2 at its start vertex, 3 at its end, 2.5 at
// its middle) and a face-face fillet of two faces along their common edge:
// as Open CASCADE's fillet with the same radius laws.
TEST_F(OccOperatorsTest, VariableAndFaceFaceFilletsAsOpenCascade) {
  const struct {
    const char* name;
    int variation;  // -1 face-face
    bool middle;
  } rows[] = {
      {"linear from 2 to 3", 1, false},
      {"cubic through 2, 2.5, 3", 0, true},
      {"face-face of radius 2", -1, false},
  };
  for (const auto& row : rows) {
    ZYLBody* box = OurBox();
    ZYLOccShapeConverter finder(&factory);
    const TopoDS_Shape mine = finder.ToShape(box);
    // Our edge along x at y = 0, z = 0 and its two faces.
    ZYLCell* edge = nullptr;
    for (ZYLCell* e : Cells(box, 1)) {
      GProp_GProps props;
      BRepGProp::LinearProperties(finder.ShapeOf(e), props);
      if (props.CentreOfMass().Distance(gp_Pnt(5, 0, 0)) < 1e-9) edge = e;
    }
    ASSERT_NE(edge, nullptr);
    const TopoDS_Edge occEdge = TopoDS::Edge(finder.ShapeOf(edge));
    TopoDS_Vertex first, last;
    TopExp::Vertices(occEdge, first, last);
    const bool startAtOrigin = BRep_Tool::Pnt(first).Distance(gp_Pnt(0, 0, 0)) < 1e-9;
    ZYLCell* atOrigin = finder.SourceCellOf(startAtOrigin ? first : last);
    ZYLCell* atTen = finder.SourceCellOf(startAtOrigin ? last : first);
    ZYLListPtrZYLEdge edges;
    edges.Append(dynamic_cast<ZYLEdge*>(edge));
    double middle = 0.5;
    ZYLDynFilletRadius r0(2, atOrigin), r1(3, atTen), rm(2.5, edge, &middle), constant(2);
    ZYLListPtrZYLDynFilletRadius radii;
    std::unique_ptr<ZYLDynFillet> op(ZYLDynCreateFillet(&factory, box));
    BRepFilletAPI_MakeFillet theirs(mine);
    std::unique_ptr<ZYLDynEdgeFilletRibbon> ribbon;
    std::unique_ptr<ZYLDynFaceFaceFilletRibbon> faceRibbon;
    if (row.variation >= 0) {
      radii.Append(&r0);
      radii.Append(&r1);
      if (row.middle) radii.Append(&rm);
      ribbon = std::make_unique<ZYLDynEdgeFilletRibbon>(edges, radii, ZYLBody::ZYLEdgePropagAuto, ZYLListPtrZYLEdge(), 0);
      ribbon->SetVariation(row.variation);
      op->Append(ribbon.get());
      theirs.Add(occEdge);
      const double u0 = startAtOrigin ? 0 : 1;
      if (row.middle) {
        TColgp_Array1OfPnt2d law(1, 3);
        law(1) = gp_Pnt2d(0, startAtOrigin ? 2 : 3), law(2) = gp_Pnt2d(0.5, 2.5), law(3) = gp_Pnt2d(1, startAtOrigin ? 3 : 2);
        theirs.SetRadius(law, 1, 1);
      } else {
        theirs.SetRadius(u0 == 0 ? 2 : 3, u0 == 0 ? 3 : 2, 1, 1);
      }
    } else {
      ZYLListPtrZYLFace a, b;
      a.Append(FaceAt(box, gp_Pnt(5, 0, 5)));
      b.Append(FaceAt(box, gp_Pnt(5, 5, 0)));
      radii.Append(&constant);
      faceRibbon = std::make_unique<ZYLDynFaceFaceFilletRibbon>(a, b, radii, 1, ZYLListPtrZYLEdge());
      op->Append(faceRibbon.get());
      theirs.Add(2, occEdge);
    }
    op->Run();
    ExpectAlike(op->GetResult(), theirs.Shape(), row.name);
  }
}

// Minimal propagation on the arc that a fillet left at an end face, which a
// straight edge continues tangentially: not supported.
TEST_F(OccOperatorsTest, MinimalPropagationAcrossATangentEdge) {
  ZYLBody* box = OurBox();
  ZYLListPtrZYLEdge first;
  first.Append(dynamic_cast<ZYLEdge*>(Cells(box, 1).front()));
  ZYLDynFilletRadius radius(2);
  ZYLListPtrZYLDynFilletRadius radii;
  radii.Append(&radius);
  ZYLDynEdgeFilletRibbon ribbon(first, radii, ZYLBody::ZYLEdgePropagAuto, ZYLListPtrZYLEdge(), 0);
  std::unique_ptr<ZYLDynFillet> op(ZYLDynCreateFillet(&factory, box));
  op->Append(&ribbon);
  op->Run();
  ZYLBody* rounded = op->GetResult();
  ZYLOccShapeConverter finder(&factory);
  finder.ToShape(rounded);
  ZYLListPtrZYLEdge arc;
  for (ZYLCell* e : Cells(rounded, 1)) {
    // A curved edge: its middle off its chord.
    BRepAdaptor_Curve curve(TopoDS::Edge(finder.ShapeOf(e)));
    const gp_Pnt a = curve.Value(curve.FirstParameter()), b = curve.Value(curve.LastParameter());
    const gp_Pnt m = curve.Value((curve.FirstParameter() + curve.LastParameter()) / 2);
    const gp_Pnt chord((a.XYZ() + b.XYZ()) / 2);
    if (m.Distance(chord) > 0.1 && arc.Size() == 0) arc.Append(dynamic_cast<ZYLEdge*>(e));
  }
  ASSERT_EQ(arc.Size(), 1);
  ZYLDynEdgeFilletRibbon minimal(arc, radii, ZYLBody::ZYLEdgePropagManual, ZYLListPtrZYLEdge(), 0);
  std::unique_ptr<ZYLDynFillet> again(ZYLDynCreateFillet(&factory, rounded));
  again->Append(&minimal);
  uint32_t id = 0;
  try {
    again->Run();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    id = error->IsAKindOf("ZYLTopOpIntError") ? error->GetId() : 0;
    error->Flush();
  }
  EXPECT_EQ(id, ZYLTopOpIntError::NotSupported);
}

// The journal of a fillet of one edge: its round face created from the
// edge, the edge deleted, the four faces away from it kept.
TEST_F(OccOperatorsTest, FilletJournal) {
  ZYLBody* box = OurBox();
  ZYLCell* edge = Cells(box, 1).front();
  ZYLListPtrZYLEdge edges;
  edges.Append(dynamic_cast<ZYLEdge*>(edge));
  ZYLDynFilletRadius radius(1);
  ZYLListPtrZYLDynFilletRadius radii;
  radii.Append(&radius);
  ZYLDynEdgeFilletRibbon ribbon(edges, radii, ZYLBody::ZYLEdgePropagAuto, ZYLListPtrZYLEdge(), 0);
  ZYLKRNJournalList journal;
  std::unique_ptr<ZYLDynFillet> op(ZYLDynCreateFillet(&factory, box, &journal));
  op->Append(&ribbon);
  op->SetPreviewMode();
  op->Run();
  EXPECT_EQ(op->GetSetUpCalls(), (std::vector<std::string>{"Append", "SetPreviewMode"}));
  int rounds = 0, deleted = 0, keptFaces = 0, modifiedFaces = 0;
  for (ZYLKRNJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    ASSERT_NE(item, nullptr);
    const bool fromEdge = item->GetOldObjects().Size() == 1 && item->GetOldObjects()[1] == edge;
    const bool toFace = item->GetNewObjects().Size() == 1 &&
                        dynamic_cast<ZYLFace*>(item->GetNewObjects()[1]) != nullptr;
    if (item->GetType() == ZYLKRNJournalItem::Creation && fromEdge && toFace) ++rounds;
    if (item->GetType() == ZYLKRNJournalItem::Deletion && fromEdge) ++deleted;
    const bool ofFace = item->GetOldObjects().Size() == 1 && dynamic_cast<ZYLFace*>(item->GetOldObjects()[1]);
    if (item->GetType() == ZYLKRNJournalItem::Keeping && ofFace) ++keptFaces;
    if (item->GetType() == ZYLKRNJournalItem::Modification && ofFace) ++modifiedFaces;
  }
  EXPECT_EQ(rounds, 1);
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(keptFaces, 2);      // the two faces away from the edge's ends
  EXPECT_EQ(modifiedFaces, 4);  // the two along the edge and the two at its ends
}

// A draft about the bottom plane, the parting on it, as Open CASCADE's.
TEST_F(OccOperatorsTest, DraftAsOpenCascade) {
  ZYLPlane* bottom = PlaneZ(0);
  ZYLBody* result = nullptr;
  try {
    result = Draft(OurBox(), 3, bottom, PlaneZ(0));
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    ADD_FAILURE() << error->GetNLSMessage().ConvertToChar();
    error->Flush();
  }
  const TopoDS_Shape theirBox = TheirBox();
  BRepOffsetAPI_DraftAngle theirs(theirBox);
  for (TopExp_Explorer f(theirBox, TopAbs_FACE); f.More(); f.Next()) {
    BRepAdaptor_Surface surface(TopoDS::Face(f.Current()));
    if (std::abs(surface.Plane().Axis().Direction().Z()) < 0.5)
      theirs.Add(TopoDS::Face(f.Current()), gp_Dir(0, 0, 1), 5 * M_PI / 180, gp_Pln(), true);
  }
  ExpectAlike(result, theirs.Shape(), "draft");
}

// Refused cases: the class and identifier, no result, nothing left in the
// factory and the input untouched.
TEST_F(OccOperatorsTest, RefusalsLeaveTheFactoryAsItWas) {
  ZYLPlane* bottom = PlaneZ(0);
  ZYLPlane* middle = PlaneZ(5);
  ZYLCylinder* cylinder = factory.CreateCylinder(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0),
                                                 3, ZYLSurLimits(0, 0, 2 * M_PI, 1));
  const struct {
    const char* name;
    std::function<void(ZYLBody*)> run;
    const char* errorClass;
    uint32_t id;
  } rows[] = {
      {"a radius too large",
       [this](ZYLBody* box) {
         ZYLListPtrZYLEdge edges;
         for (ZYLCell* e : Cells(box, 1)) edges.Append(dynamic_cast<ZYLEdge*>(e));
         ZYLDynFilletRadius radius(20);
         ZYLListPtrZYLDynFilletRadius radii;
         radii.Append(&radius);
         ZYLDynEdgeFilletRibbon ribbon(edges, radii, ZYLBody::ZYLEdgePropagAuto, ZYLListPtrZYLEdge(), 0);
         std::unique_ptr<ZYLDynFillet> op(ZYLDynCreateFillet(&factory, box));
         op->Append(&ribbon);
         op->Run();
       },
       "ZYLTopOpIntError", ZYLTopOpIntError::Failed},
      {"a tritangent fillet whose removed face is a support",
       [this](ZYLBody* box) {
         ZYLListPtrZYLFace a, b, c;
         const std::vector<ZYLCell*> faces = Cells(box, 2);
         a.Append(dynamic_cast<ZYLFace*>(faces[0]));
         b.Append(dynamic_cast<ZYLFace*>(faces[1]));
         c.Append(dynamic_cast<ZYLFace*>(faces[0]));
         ZYLDynRemoveFaceFilletRibbon ribbon(a, b, c);
         std::unique_ptr<ZYLDynFillet> op(ZYLDynCreateFillet(&factory, box));
         op->Append(&ribbon);
         op->Run();
       },
       "ZYLTopOpIntError", ZYLTopOpIntError::NotSupported},
      {"a reflect-line draft", [&](ZYLBody* box) { Draft(box, 2, bottom, nullptr); }, "ZYLTopOpIntError",
       ZYLTopOpIntError::NotSupported},
      {"a neutral that is not planar", [&](ZYLBody* box) { Draft(box, 3, cylinder, nullptr); }, "ZYLTopOpIntError",
       ZYLTopOpIntError::NotSupported},
      {"a parting off the neutral", [&](ZYLBody* box) { Draft(box, 3, bottom, middle); }, "ZYLTopOpIntError",
       ZYLTopOpIntError::NotSupported},
      {"a missing radius (-1)",
       [this](ZYLBody* box) {
         ZYLListPtrZYLEdge edges;
         edges.Append(dynamic_cast<ZYLEdge*>(Cells(box, 1).front()));
         ZYLDynFilletRadius radius(-1);
         ZYLListPtrZYLDynFilletRadius radii;
         radii.Append(&radius);
         ZYLDynEdgeFilletRibbon ribbon(edges, radii, ZYLBody::ZYLEdgePropagAuto, ZYLListPtrZYLEdge(), 0);
         std::unique_ptr<ZYLDynFillet> op(ZYLDynCreateFillet(&factory, box));
         op->Append(&ribbon);
         op->Run();
       },
       "ZYLTopOpInError", ZYLTopOpInError::InvalidInput},
  };
  for (const auto& row : rows) {
    ZYLBody* box = OurBox();
    const size_t before = Objects();
    std::string caught;
    uint32_t id = 0;
    try {
      row.run(box);
    } catch (ZYLErrorException& e) {
      ZYLError* error = e.Take();
      caught = error->IsAKindOf("ZYLTopOpIntError") ? "ZYLTopOpIntError"
               : error->IsAKindOf("ZYLTopOpInError") ? "ZYLTopOpInError"
                                                      : std::string("other");
      id = error->GetId();
      error->Flush();
    }
    EXPECT_EQ(caught, row.errorClass) << row.name;
    EXPECT_EQ(id, row.id) << row.name;
    EXPECT_EQ(Objects(), before) << row.name;
    ZYLOccShapeConverter converter(&factory);
    EXPECT_NEAR(OccVolume(converter.ToShape(box)), 1000, 1e-9) << row.name;
  }
}

// Shells of the box open at its top, thickness, thicken and the mass
// properties against Open CASCADE's offsets and measures.
TEST_F(OccOperatorsTest, OffsetsAsOpenCascade) {
  const TopoDS_Shape theirBox = TheirBox();
  TopoDS_Face theirTop;
  for (TopExp_Explorer f(theirBox, TopAbs_FACE); f.More(); f.Next()) {
    GProp_GProps props;
    BRepGProp::SurfaceProperties(f.Current(), props);
    if (props.CentreOfMass().Distance(gp_Pnt(5, 5, 10)) < 1e-9) theirTop = TopoDS::Face(f.Current());
  }
  const struct {
    const char* name;
    double inner, outer, volume;
  } shells[] = {{"shell inner 1", -1, 0, 1000 - 8 * 8 * 9}, {"shell outer 1", 0, 1, 12 * 12 * 11 - 1000}};
  for (const auto& row : shells) {
    ZYLBody* box = OurBox();
    ZYLListPtrZYLFace open;
    open.Append(FaceAt(box, gp_Pnt(5, 5, 10)));
    std::unique_ptr<ZYLDynShell> op(ZYLDynCreateShell(&factory, box, row.inner, row.outer));
    op->AddFacesToRemove(open);
    op->Run();
    TopTools_ListOfShape removed;
    removed.Append(theirTop);
    BRepOffsetAPI_MakeThickSolid theirs;
    theirs.MakeThickSolidByJoin(theirBox, removed, row.inner != 0 ? row.inner : row.outer, 1e-7, BRepOffset_Skin, false,
                                false, GeomAbs_Intersection);
    ExpectAlike(op->GetResult(), theirs.Shape(), row.name);
    EXPECT_NEAR(OccVolume(theirs.Shape()), row.volume, 1e-6 * row.volume) << row.name;
  }
  {
    // The top moved up by 2: a box of 10 x 10 x 12.
    ZYLBody* box = OurBox();
    ZYLListPtrZYLFace top;
    top.Append(FaceAt(box, gp_Pnt(5, 5, 10)));
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLDynThickness> op(ZYLDynCreateThickness(&factory, box, &journal));
    op->AddFaces(top, 2);
    op->Run();
    ExpectAlike(op->GetResult(), BRepPrimAPI_MakeBox(10, 10, 12).Shape(), "thickness");
    // The top moved: one modification of it to one face of the result.
    int moved = 0;
    for (ZYLKRNJournal* entry = journal.Next(); entry; entry = journal.Next(entry))
      if (ZYLKRNJournalItem* item = entry->CastToReportItem();
          item && item->GetType() == ZYLKRNJournalItem::Modification && item->GetOldObjects()[1] == top[1])
        moved += item->GetNewObjects().Size();

    EXPECT_EQ(moved, 1);
  }
  {
    // A square skin thickened from -1 to 1 about its plane: 10 x 10 x 2.
    ZYLOccShapeConverter converter(&factory);
    ZYLBody* skin = converter.ToBody(BRepBuilderAPI_MakeFace(gp_Pln(), 0, 10, 0, 10).Face());
    ZYLThickenOp op(&factory, skin, -1, 1, nullptr);
    op.Run();
    ExpectAlike(op.GetResult(), BRepPrimAPI_MakeBox(gp_Pnt(0, 0, -1), 10, 10, 2).Shape(), "thicken");
  }
  {
    // A skin inside the box thickened upwards through its top and added to
    // the box by our boolean: 3 of its 8 above the top.
    ZYLOccShapeConverter converter(&factory);
    ZYLBody* skin = converter.ToBody(BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 5), gp_Dir(0, 0, 1)), 2, 7, 2, 8).Face());
    ZYLKRNJournalList booleanJournal;
    ZYLThickenOp op(&factory, skin, 0, 8, nullptr);
    op.SetBooleanOperation(1, OurBox(), &booleanJournal);
    op.Run();
    ASSERT_NE(op.GetBooleanResult(), nullptr);
    std::unique_ptr<ZYLDynMassProperties3D> mass(ZYLDynCreateMassProperties3D(op.GetBooleanResult()));
    EXPECT_NEAR(mass->GetVolume(), 1090, 1e-6 * 1090);
  }
  {
    std::unique_ptr<ZYLDynMassProperties3D> mass(ZYLDynCreateMassProperties3D(OurBox()));
    EXPECT_NEAR(mass->GetVolume(), 1000, 1e-9);
    EXPECT_LT((mass->GetCenterOfGravity() - ZYLMathPoint(5, 5, 5)).Norm(), 1e-9);
  }
}

// Offsets made in two steps follow the input's cells through both: a shell
// with both walls (its open top deleted, each other face moved into faces
// of the walls) and a skin thickened off its plane (the skin moved into
// faces of the result, its edges giving the sides).
TEST_F(OccOperatorsTest, TwoStepOffsetsJournal) {
  struct Tally {
    int deletedFaces = 0, movedFaces = 0, keptFaces = 0, facesFromFaces = 0, sidesFromEdges = 0, strayImages = 0;
  };
  const auto tally = [](ZYLKRNJournalList& journal, ZYLBody* result) {
    Tally t;
    ZYLOccShapeConverter converter(nullptr);
    converter.ToShape(result);
    for (ZYLKRNJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
      ZYLKRNJournalItem* item = entry->CastToReportItem();
      if (!item || item->GetOldObjects().Size() == 0) continue;
      const bool fromFace = dynamic_cast<ZYLFace*>(item->GetOldObjects()[1]) != nullptr;
      const bool fromEdge = dynamic_cast<ZYLEdge*>(item->GetOldObjects()[1]) != nullptr;
      t.deletedFaces += item->GetType() == ZYLKRNJournalItem::Deletion && fromFace;
      if (item->GetType() == ZYLKRNJournalItem::Modification && fromFace) {
        ++t.movedFaces;
        for (int i = 1; i <= item->GetNewObjects().Size(); ++i)
          t.strayImages += converter.ShapeOf(dynamic_cast<ZYLCell*>(item->GetNewObjects()[i])).IsNull();
      }
      t.keptFaces += item->GetType() == ZYLKRNJournalItem::Keeping && fromFace;
      t.facesFromFaces += item->GetType() == ZYLKRNJournalItem::Creation && fromFace;
      t.sidesFromEdges += item->GetType() == ZYLKRNJournalItem::Creation && fromEdge &&
                          dynamic_cast<ZYLFace*>(item->GetNewObjects()[1]) != nullptr;
    }
    return t;
  };
  {
    ZYLBody* box = OurBox();
    ZYLListPtrZYLFace open;
    open.Append(FaceAt(box, gp_Pnt(5, 5, 10)));
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLDynShell> op(ZYLDynCreateShell(&factory, box, -1, 1, &journal));
    op->AddFacesToRemove(open);
    op->Run();
    ZYLOccShapeConverter converter(&factory);
    EXPECT_NEAR(OccVolume(converter.ToShape(op->GetResult())), 12 * 12 * 11 - 8 * 8 * 9, 1e-6 * 1008);
    const Tally t = tally(journal, op->GetResult());
    EXPECT_EQ(t.deletedFaces + t.movedFaces, 6);
    EXPECT_GE(t.movedFaces, 5);
    EXPECT_EQ(t.strayImages, 0);
  }
  // Thickened off its plane (from 1 to 3), the skin's face moves into the
  // result's; thickened from its plane (from 0 to 2), it stays, the
  // opposite face made from it. Its edges give the sides either way.
  Tally tallies[2];
  for (const double d1 : {0.0, 1.0}) {
    SCOPED_TRACE(d1);
    ZYLOccShapeConverter converter(&factory);
    ZYLBody* skin = converter.ToBody(BRepBuilderAPI_MakeFace(gp_Pln(), 0, 10, 0, 10).Face());
    ZYLKRNJournalList journal;
    ZYLThickenOp op(&factory, skin, d1, d1 + 2, &journal);
    op.Run();
    ExpectAlike(op.GetResult(), BRepPrimAPI_MakeBox(gp_Pnt(0, 0, d1), 10, 10, 2).Shape(), "thicken");
    tallies[d1 != 0] = tally(journal, op.GetResult());
    EXPECT_EQ(tallies[d1 != 0].movedFaces, d1 != 0 ? 1 : 0);
    EXPECT_EQ(tallies[d1 != 0].keptFaces, d1 != 0 ? 0 : 1);
    EXPECT_EQ(tallies[d1 != 0].facesFromFaces, d1 != 0 ? 0 : 1);
    EXPECT_EQ(tallies[d1 != 0].strayImages, 0);
  }
  EXPECT_EQ(tallies[1].sidesFromEdges, tallies[0].sidesFromEdges);
  EXPECT_EQ(tallies[1].deletedFaces, tallies[0].deletedFaces);
}

}  // namespace
