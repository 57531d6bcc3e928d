// The mirror, the scaling, the split and the sew surface on a part whose
// body holds a peer solid: their results against Open CASCADE's
// transformations, fuse and splits, their inputs, replaces and errors.
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_GTransform.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <gp_Ax2.hxx>
#include <gp_GTrsf.hxx>
#include <gp_Trsf.hxx>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BodyFeaturesFixture.h"
#include "ZYL3DWFFactory.h"
#include "ZYLDynShellBodyOperator.h"
#include "ZYLCXBody.h"
#include "ZYLIReplace.h"
#include "ZYLKRNContainer.h"
#include "ZYLMathConstants.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfElementFlags.h"
#include "ZYLPlane.h"
#include "ZYLPrtNames.h"

namespace body_features {

// A face reference that asks its direction reversed.
class ReversedReference : public ZYLMfBRepAccess {
  ZYLDeclareClass;

 public:
  using ZYLMfBRepAccess::ZYLMfBRepAccess;
  int GetInverseFlag() { return 1; }
  void SetInverseFlag(int) {}
};
ZYLImplementClass(ReversedReference, ZYLMfBRepAccess, ZYLImplementation, "ZYLNull", "SolidFeaturesTests");
ZYLBindInterface(ZYLIInverseFlag, ReversedReference);

namespace {

class BodyTransformTest : public BodyFeaturesTest {
 protected:
  // A plane feature of the part.
  ZYLISpecObject_var Plane(const ZYLMathPoint& iOrigin, const ZYLMathVector& iU, const ZYLMathVector& iV,
                           const char* iName = "Plane") {
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return planes->CreatePlane(ZYLMathPlane(iOrigin, iU, iV), ZYLUnicodeString(iName));
  }
  // The B-rep feature of the vertex of the feature's result at the point.
  ZYLISpecObject_var VertexOf(const ZYLISpecObject_var& iFeature, const ZYLMathPoint& iAt) {
    ZYLListPtrZYLCell vertices;
    BodyOf(iFeature)->GetAllCells(vertices, 0);
    for (ZYLCell* cell : vertices)
      if (static_cast<ZYLVertex*>(cell)->GetPoint()->GetMathPoint().DistanceTo(iAt) < kTolerance) {
        ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
        return breps->CreateBRepFeature(cell, MfPermanentBody);
      }
    return ZYLISpecObject_var();
  }
  // An access picked on the feature's result of its face at that height.
  ZYLBaseUnknown_var Picked(const ZYLISpecObject_var& iFeature, double iZ, bool iReversed = false) {
    ZYLListPtrZYLCell faces;
    BodyOf(iFeature)->GetAllCells(faces, 2);
    for (ZYLCell* face : faces) {
      ZYLListPtrZYLCell edges;
      face->GetBoundingCells(edges, 1);
      bool all = true;
      for (int e = 1; e <= edges.Size(); ++e) {
        ZYLVertex* start = nullptr;
        ZYLVertex* end = nullptr;
        static_cast<ZYLEdge*>(edges[e])->GetVertices(&start, &end);
        all = all && std::abs(start->GetPoint()->GetMathPoint().GetZ() - iZ) < kTolerance &&
              std::abs(end->GetPoint()->GetMathPoint().GetZ() - iZ) < kTolerance;
      }
      if (!all) continue;
      ZYLMfBRepAccess* access = iReversed ? new ReversedReference({face}, iFeature) : new ZYLMfBRepAccess({face}, iFeature);
      ZYLBaseUnknown_var held(static_cast<ZYLBaseUnknown*>(access));
      access->Release();
      return held;
    }
    return ZYLBaseUnknown_var();
  }
  static TopoDS_Shape Moved(const TopoDS_Shape& iShape, const gp_Trsf& iTrsf) {
    return BRepBuilderAPI_Transform(iShape, iTrsf, Standard_True).Shape();
  }
  // A surface feature "Skin" in a body of its own ("Body.3") holding the
  // shell body of the faces; null without faces.
  ZYLSpecObject* SkinOf(const std::vector<ZYLCell*>& iFaces) {
    if (iFaces.empty() || std::find(iFaces.begin(), iFaces.end(), nullptr) != iFaces.end()) return nullptr;
    std::unique_ptr<ZYLDynShellBodyOperator> shell(ZYLDynCreateShellBody(Factory(), iFaces, nullptr));
    shell->Run();
    ZYLSpecObject* skin = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Skin"));
    ZYLIMechanicalTool_var(NewBody("Body.3").Get())->AppendFeature(skin);
    part->GetBRepContainer()->CreateReport("Skin", {}, {MfKeyNone})->StoreBody(shell->GetResult());
    return skin;
  }
  // A surface feature of a body of its own holding a skin across the cube
  // [0, 10]^3 at z = 5 (the bottom face of a slab, its normal down); null
  // when it cannot be made.
  ZYLSpecObject* SkinAcrossTheCube() {
    ZYLISpecObject_var slab = Solid(PeerBox(-5, -5, 5, 20, 20, 10), "Slab", NewBody("Body.2"));
    return SkinOf({FaceOfBody(BodyOf(slab), AtZ(5))});
  }
  // The first face of the body on a surface other than a plane.
  static ZYLCell* CurvedFaceOf(ZYLBody* iBody) {
    ZYLListPtrZYLCell faces;
    if (iBody) iBody->GetAllCells(faces, 2);
    for (ZYLCell* face : faces)
      if (!dynamic_cast<ZYLPlane*>(static_cast<ZYLFace*>(face)->GetSurface(nullptr))) return face;
    return nullptr;
  }
  // A splitting element of several faces: the B-rep feature of the face
  // iNamed picks on the result of a feature "Named" of the solid (in
  // "Body.2"), named through a later feature "Later" of that body that
  // reports it modified into the faces iPick takes on its own copy of the
  // solid (null when a face is missing).
  using FacePick = std::function<ZYLCell*(ZYLBody*)>;
  ZYLISpecObject_var ModifiedIntoFaces(const PeerSolid& iSolid, const FacePick& iNamed,
                                       const std::vector<FacePick>& iPick) {
    ZYLISpecObject_var body = NewBody("Body.2");
    ZYLISpecObject_var made = Solid(iSolid, "Named", body);
    ZYLCell* named = iNamed(BodyOf(made));
    if (!named) return ZYLISpecObject_var();
    ZYLSpecObject* later = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Later"));
    ZYLIShapeInOutAccess_var(static_cast<ZYLBaseUnknown*>(later))->SetInputFeature(made);
    ZYLIMechanicalTool_var(body.Get())->AppendFeature(later);
    ZYLBody* again = BuildPeerBody(*Factory(), iSolid);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Later", {"Named"}, {MfKeyNone});
    ZYLListPtrZYLGeometry faces;
    for (const FacePick& pick : iPick) {
      ZYLCell* face = pick(again);
      if (!face) return ZYLISpecObject_var();
      faces.Append(face);
    }
    report->GetJournal()->ReportUnspecModify(named, faces);
    report->StoreBody(again);
    ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return breps->CreateBRepFeature(named, ZYLPrtFHandler(later), MfPermanentBody);
  }
  static FacePick Where(const std::function<bool(const ZYLMathPoint&)>& iTest) {
    return [iTest](ZYLBody* iBody) { return FaceOfBody(iBody, iTest); };
  }
  // The lowest z of the body's vertices.
  static double LowestZ(ZYLBody* iBody) {
    ZYLListPtrZYLCell vertices;
    iBody->GetAllCells(vertices, 0);
    double z = 1e30;
    for (ZYLCell* cell : vertices) z = std::min(z, static_cast<ZYLVertex*>(cell)->GetPoint()->GetMathPoint().GetZ());
    return z;
  }
};

// The solid united with its image: planes clear of and through a box, a
// cylinder; an object body mirrored into the solid.
TEST_F(BodyTransformTest, TheMirrorUnitesTheSolidWithItsImage) {
  const struct {
    const char* name;
    PeerSolid solid;
    double x;  // the plane x = x
    bool object;
  } rows[] = {{"box, plane clear", PeerBox(0, 0, 0, 10, 10, 10), 20, false},
              {"box, plane through", PeerBox(0, 0, 0, 10, 10, 10), 8, false},
              {"cylinder, plane clear", PeerCylinder(0, 0, 0, 5, 10), 20, false},
              {"object body", PeerBox(0, 0, 0, 10, 10, 10), 20, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    Solid(row.solid, "First");
    const PeerSolid other = PeerBox(30, 0, 0, 4, 4, 4);
    ZYLPrtFeatureList objects;
    if (row.object) {
      ZYLISpecObject_var body = NewBody("Body.2");
      Solid(other, "Other", body);
      objects.Append(body);
    }
    ZYLISpecObject_var mirror = factory->CreateMirror(
        Plane(ZYLMathPoint(row.x, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1)), objects);
    ASSERT_TRUE(mirror);
    EXPECT_EQ(Raised(mirror), nullptr);
    ZYLBody* result = BodyOf(mirror);
    ASSERT_NE(result, nullptr);
    gp_Trsf reflection;
    reflection.SetMirror(gp_Ax2(gp_Pnt(row.x, 0, 0), gp_Dir(1, 0, 0)));
    const TopoDS_Shape incoming = BuildPeerShape(row.solid);
    const TopoDS_Shape image = Moved(row.object ? BuildPeerShape(other) : incoming, reflection);
    ExpectSame(Measure(result), MeasurePeer(PeerBoolean(PeerOperation::Union, incoming, image)));
  }
}

TEST_F(BodyTransformTest, AMirrorWithoutAPlaneIsASickFeature) {
  ZYLISpecObject_var first = Solid(PeerBox(0, 0, 0, 10, 10, 10), "First", {}, true);
  for (bool unset : {true, false}) {
    SCOPED_TRACE(unset ? "unset" : "a vertex");
    ZYLISpecObject_var mirror =
        factory->CreateMirror(unset ? ZYLISpecObject_var() : VertexOf(first, ZYLMathPoint(0, 0, 0)));
    ZYLMfErrUpdate* error = Raised(mirror);
    ASSERT_NE(error, nullptr);
    const std::vector<ZYLISpecObject_var> sick = error->GetSickFeatures();
    ASSERT_EQ(sick.size(), 1u);
    EXPECT_EQ(sick[0]->GetSpecObject(), mirror->GetSpecObject());
    EXPECT_EQ(BodyOf(mirror), nullptr);
  }
}

// About a point (a vertex of the box) by 2, 0.5 and 1; across a plane.
TEST_F(BodyTransformTest, TheScalingResizesAboutAPointOrAcrossAPlane) {
  const struct {
    const char* name;
    double factor;
    bool plane;
    bool face;  // the plane of the box's bottom face
  } rows[] = {{"point 2", 2, false, false}, {"point 0.5", 0.5, false, false}, {"point 1", 1, false, false},
              {"plane 2", 2, true, false},  {"plane 0.5", 0.5, true, false},  {"bottom face 2", 2, false, true}};
  const PeerSolid box = PeerBox(0, 0, 2, 10, 10, 10);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    ZYLISpecObject_var first = Solid(box, "First", {}, true);
    ZYLISpecObject_var support = row.plane ? Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0))
                                 : row.face ? FaceOf(first, AtZ(2))
                                            : VertexOf(first, ZYLMathPoint(0, 0, 2));
    ASSERT_TRUE(support);
    ZYLISpecObject_var scaling = factory->CreateScaling(support, row.factor);
    ASSERT_TRUE(scaling);
    EXPECT_EQ(ZYLIScaling_var(scaling.Get())->GetScalingFactor(), row.factor);
    EXPECT_EQ(Raised(scaling), nullptr);
    ZYLBody* result = BodyOf(scaling);
    ASSERT_NE(result, nullptr);
    TopoDS_Shape peer;
    if (row.plane || row.face) {
      // Across z = 0, or across the bottom's plane z = 2.
      gp_GTrsf stretch;
      stretch.SetValue(3, 3, row.factor);
      if (row.face) stretch.SetTranslationPart(gp_XYZ(0, 0, 2 - 2 * row.factor));
      peer = BRepBuilderAPI_GTransform(BuildPeerShape(box), stretch, Standard_True).Shape();
    } else {
      gp_Trsf homothety;
      homothety.SetScale(gp_Pnt(0, 0, 2), row.factor);
      peer = Moved(BuildPeerShape(box), homothety);
    }
    ExpectSame(Measure(result), MeasurePeer(peer));
    if (row.plane) {
      EXPECT_NEAR(LowestZ(result), 2 * row.factor, kTolerance);
    }
    if (row.face) {
      EXPECT_NEAR(LowestZ(result), 2, kTolerance);
    }
  }
}

// Cylinders scaled across a plane against Open CASCADE's general
// transformation: normal to the plane z = 0 (longer, still round), along
// it (an elliptic cylinder), and across the cylinder's own bottom face
// (which stays in place).
TEST_F(BodyTransformTest, CylindersScaleAcrossAPlane) {
  const struct {
    const char* name;
    PeerSolid solid;
    double factor;
    bool face;      // across the plane of the bottom face z = 2
    double lowestZ;  // of the vertices (unchecked when negative)
  } rows[] = {
      {"normal to the plane, 2", PeerCylinder(0, 0, 2, 3, 10), 2, false, 4},
      {"normal to the plane, 0.5", PeerCylinder(0, 0, 2, 3, 10), 0.5, false, 1},
      {"along the plane, 2", PeerCylinderAlong(-5, 0, 5, ZYLMathVector(1, 0, 0), 3, 10), 2, false, -1},
      {"across its bottom face, 2", PeerCylinder(0, 0, 2, 3, 10), 2, true, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    ZYLISpecObject_var first = Solid(row.solid, "First");
    ZYLISpecObject_var support = row.face ? FaceOf(first, AtZ(2))
                                          : Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ASSERT_TRUE(support);
    ZYLISpecObject_var scaling = factory->CreateScaling(support, row.factor);
    ASSERT_TRUE(scaling);
    EXPECT_EQ(Raised(scaling), nullptr);
    ZYLBody* result = BodyOf(scaling);
    ASSERT_NE(result, nullptr);
    gp_GTrsf stretch;
    stretch.SetValue(3, 3, row.factor);
    if (row.face) stretch.SetTranslationPart(gp_XYZ(0, 0, 2 - 2 * row.factor));
    const TopoDS_Shape peer = BRepBuilderAPI_GTransform(BuildPeerShape(row.solid), stretch, Standard_True).Shape();
    // NURBS faces integrated adaptively (the fixed rule is 1% off): the
    // exact volume, 90 pi times the factor.
    const auto volume = [](const TopoDS_Shape& iShape) {
      GProp_GProps properties;
      BRepGProp::VolumeProperties(iShape, properties, 1e-9);
      return properties.Mass();
    };
    const TopoDS_Shape ours = ZYLOccShapeConverter(Factory()).ToShape(result);
    const double exact = 90 * ZYLPI * row.factor;
    EXPECT_NEAR(volume(ours), exact, 1e-6 * exact);
    EXPECT_NEAR(volume(peer), exact, 1e-6 * exact);
    EXPECT_EQ(PeerCountBody(result), PeerCountShape(peer));
    EXPECT_TRUE(PeerValid(ours));
    if (row.lowestZ >= 0) {
      EXPECT_NEAR(LowestZ(result), row.lowestZ, 1e-7);
    }
    ExpectSame(Measure(BodyOf(first)), MeasurePeer(BuildPeerShape(row.solid)));
    // The journal follows each face of the solid to its image: named
    // through the scaling, it stands for one face of the result.
    ZYLListPtrZYLCell inputFaces, resultFaces;
    BodyOf(first)->GetAllCells(inputFaces, 2);
    result->GetAllCells(resultFaces, 2);
    ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    std::set<ZYLBaseUnknown*> images;
    for (ZYLCell* face : inputFaces) {
      ZYLISpecObject_var named = breps->CreateBRepFeature(face, scaling, MfPermanentBody);
      ASSERT_TRUE(named);
      std::unique_ptr<ZYLListValZYLBaseUnknown_var> decoded(named->GetImplementationValue("ZYLFace"));
      ASSERT_TRUE(decoded);
      ASSERT_EQ(decoded->Size(), 1);
      EXPECT_GE(resultFaces.Locate(static_cast<ZYLCell*>(dynamic_cast<ZYLFace*>((*decoded)[1].Get()))), 1);
      images.insert((*decoded)[1].Get());
    }
    EXPECT_EQ(images.size(), static_cast<size_t>(inputFaces.Size()));
  }
}

TEST_F(BodyTransformTest, TheScalingsErrorsAreUpdateErrors) {
  const struct {
    const char* name;
    bool support;
    double factor;
    bool incoming;
    const char* diagnostic;  // "" : any
  } rows[] = {{"no support", false, 2, true, "PrtInt3"},
              {"factor 0", true, 0, true, ""},
              {"no incoming solid", true, 2, false, ""}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    if (row.incoming) Solid(PeerBox(0, 0, 0, 10, 10, 10), "First");
    ZYLISpecObject_var plane = Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLISpecObject_var scaling = factory->CreateScaling(row.support ? plane : ZYLISpecObject_var(), 2);
    ZYLIScaling_var(scaling.Get())->ModifyScalingFactor(row.factor);
    ZYLMfErrUpdate* error = Raised(scaling);
    ASSERT_NE(error, nullptr);
    if (*row.diagnostic) {
      EXPECT_NE(std::string(error->GetDiagnostic(1).ConvertToChar()), "");
    }
    EXPECT_EQ(BodyOf(scaling), nullptr);
  }
  // A support that is neither a point nor a plane: a cylinder's side.
  Restart();
  ZYLISpecObject_var cylinder = Solid(PeerCylinder(0, 0, 0, 5, 10), "First");
  ZYLListPtrZYLCell faces;
  BodyOf(cylinder)->GetAllCells(faces, 2);
  ZYLISpecObject_var side;
  ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  for (ZYLCell* face : faces)
    if (!dynamic_cast<ZYLPlane*>(static_cast<ZYLFace*>(face)->GetSurface(nullptr)))
      side = breps->CreateBRepFeature(face, MfPermanentBody);
  ASSERT_TRUE(side);
  EXPECT_NE(Raised(factory->CreateScaling(side, 2)), nullptr);
  // A sphere scaled across a plane is no error: an ellipsoid.
  Restart();
  Solid(PeerSphere(0, 0, 5, 3), "First");
  ZYLISpecObject_var scaling =
      factory->CreateScaling(Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), 2);
  EXPECT_EQ(Raised(scaling), nullptr);
  EXPECT_NE(BodyOf(scaling), nullptr);
}

// A cube split by a plane feature and by a planar face of another body,
// each side (any side but 0 as 1); the kept half against the peer's.
TEST_F(BodyTransformTest, TheSplitKeepsTheChosenSide) {
  const PeerSolid cube = PeerBox(0, 0, 0, 10, 10, 10);
  const struct {
    const char* name;
    int element;  // 0 plane feature, 1 one face
    int side;
    double lowestZ;
  } rows[] = {{"plane, side 0", 0, 0, 5}, {"plane, side 1", 0, 1, 0}, {"plane, side 3", 0, 3, 0},
              {"face, side 0", 1, 0, 0},  {"face, side 1", 1, 1, 5}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    Solid(cube, "First");
    ZYLISpecObject_var element;
    if (row.element == 0) {
      element = Plane(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    } else {
      ZYLISpecObject_var body = NewBody("Body.2");
      ZYLISpecObject_var slab = Solid(PeerBox(-5, -5, 5, 20, 20, 10), "Slab", body);
      element = FaceOf(slab, AtZ(5));
    }
    ASSERT_TRUE(element);
    ZYLISpecObject_var split = factory->CreateSplit(element, row.side);
    ASSERT_TRUE(split);
    EXPECT_EQ(Raised(split), nullptr);
    ZYLBody* result = BodyOf(split);
    ASSERT_NE(result, nullptr);
    ExpectSame(Measure(result), MeasurePeer(BuildPeerShape(PeerBox(0, 0, row.lowestZ, 10, 10, 5))));
    EXPECT_NEAR(LowestZ(result), row.lowestZ, kTolerance);
  }
}

// A splitting element of two faces cuts by the shell of both: the corner
// of a box across the cube, its faces x = 5 and z = 5 named as one element
// (the first face of the corner box, replaced by both in a later feature).
// The side the faces' normals point to (out of the corner) is side 0.
TEST_F(BodyTransformTest, TwoFacesSplitByTheirShell) {
  const PeerSolid cube = PeerBox(0, 0, 0, 10, 10, 10);
  const PeerSolid corner = PeerBox(5, -5, 5, 15, 20, 15);
  const TopoDS_Shape inCorner = BuildPeerShape(PeerBox(5, 0, 5, 5, 10, 5));
  const TopoDS_Shape outside = PeerBoolean(PeerOperation::Diff, BuildPeerShape(cube), inCorner);
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    Restart();
    Solid(cube, "First");
    // The later feature: the same corner, whose faces x = 5 and z = 5 both
    // come from the first one's x = 5 face.
    ZYLISpecObject_var element = ModifiedIntoFaces(corner, Where(AtX(5)), {Where(AtX(5)), Where(AtZ(5))});
    ASSERT_TRUE(element);
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> faces(element->GetImplementationValue("ZYLFace"));
    ASSERT_TRUE(faces);
    ASSERT_EQ(faces->Size(), 2);
    ZYLISpecObject_var split = factory->CreateSplit(element, side);
    ASSERT_TRUE(split);
    EXPECT_EQ(Raised(split), nullptr);
    ASSERT_NE(BodyOf(split), nullptr);
    ExpectSame(Measure(BodyOf(split)), MeasurePeer(side == 0 ? outside : inCorner));
  }
}

// A box split by curved elements, each side against Open CASCADE's box cut
// by, or in common with, the solid the element bounds: the round face of a
// short cylinder inside the box (its whole surface cuts, over the box's
// height), a sphere's face across the box's wall, a cup of a cylinder's
// round face and its top (two faces: their shell body), a surface feature
// holding the round face with its seam (a skin: the incoming solid an
// operand too). Side 0 keeps the side the normals point to: outside. The
// incoming solid stays whole.
TEST_F(BodyTransformTest, CurvedElementsSplitTheSolid) {
  const PeerSolid box = PeerBox(0, 0, 0, 10, 10, 20);
  enum Element { OneFace, Cup, Skin };
  const struct {
    const char* name;
    Element element;
    PeerSolid source;   // the solid whose faces make the element
    PeerSolid bounded;  // the solid the element bounds
    bool halves;        // a whole turn of a surface cuts as two half faces
  } rows[] = {
      {"a short cylinder's round face", OneFace, PeerCylinder(5, 5, 8, 3, 4), PeerCylinder(5, 5, -2, 3, 24), true},
      {"a sphere's face", OneFace, PeerSphere(10, 5, 10, 4), PeerSphere(10, 5, 10, 4), false},
      {"a cup", Cup, PeerCylinder(5, 5, -2, 3, 14), PeerCylinder(5, 5, -2, 3, 14), false},
      {"a skin of the seamed round face", Skin, PeerCylinder(5, 5, -2, 3, 24), PeerCylinder(5, 5, -2, 3, 24), false},
  };
  for (const auto& row : rows) {
    for (int side : {0, 1}) {
      SCOPED_TRACE(std::string(row.name) + (side == 0 ? ", outside" : ", inside"));
      Restart();
      ZYLISpecObject_var first = Solid(box, "First");
      ZYLISpecObject_var element;
      ZYLSpecObject* skin = nullptr;
      if (row.element == Cup) {
        element = ModifiedIntoFaces(row.source, CurvedFaceOf, {CurvedFaceOf, Where(AtZ(12))});
      } else {
        ZYLISpecObject_var source = Solid(row.source, "Source", NewBody("Body.2"));
        ZYLCell* face = CurvedFaceOf(BodyOf(source));
        ASSERT_NE(face, nullptr);
        ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
        if (row.element == OneFace) element = breps->CreateBRepFeature(face, source, MfPermanentBody);
        if (row.element == Skin && (skin = SkinOf({face}))) element = ZYLPrtFHandler(skin);
      }
      ASSERT_TRUE(element);
      ZYLISpecObject_var split = factory->CreateSplit(element, side);
      ASSERT_TRUE(split);
      EXPECT_EQ(Raised(split), nullptr);
      ASSERT_NE(BodyOf(split), nullptr);
      const TopoDS_Shape peer = PeerBoolean(side == 0 ? PeerOperation::Diff : PeerOperation::Inter,
                                            BuildPeerShape(box), BuildPeerShape(row.bounded));
      // The two half faces of a whole surface's turn split the box's wall
      // along their second seam too: one face, three edges (the seam and
      // its two arcs' halves), two vertices more than the peer's.
      Measured expected = MeasurePeer(peer);
      if (row.halves) expected.counts = {expected.counts.faces + 1, expected.counts.edges + 3, expected.counts.vertices + 2};
      ExpectSame(Measure(BodyOf(split)), expected);
      ExpectSame(Measure(BodyOf(first)), MeasurePeer(BuildPeerShape(box)));
      if (skin) {
        ZYLListPtrZYLCell skinFaces;
        BodyOf(ZYLPrtFHandler(skin))->GetAllCells(skinFaces, 2);
        EXPECT_EQ(skinFaces.Size(), 1);
      }
    }
  }
}

// The shell body a split of several faces makes stays only as far as its
// result takes it: the first build adds one body, its result, to the
// part's geometry, a rebuild none (the former result leaves), and the part
// saved reads back with the split's half.
TEST_F(BodyTransformTest, ASplitOfSeveralFacesLeavesNoShellBodyBehind) {
  const auto bodies = [this] {
    ZYLKRNContainer* container = Factory()->GetContainer();
    int count = 0;
    for (uint32_t tag = 0; tag < container->GetNextTag(); ++tag)
      if (ZYLKRNObject* object = container->FindObjectFromTag(tag); object && dynamic_cast<ZYLCXBody*>(object))
        ++count;
    return count;
  };
  Solid(PeerBox(0, 0, 0, 10, 10, 20), "First");
  ZYLISpecObject_var element =
      ModifiedIntoFaces(PeerCylinder(5, 5, -2, 3, 14), CurvedFaceOf, {CurvedFaceOf, Where(AtZ(12))});
  ASSERT_TRUE(element);
  ZYLISpecObject_var split = factory->CreateSplit(element, 1);
  for (int build = 0; build < 2; ++build) {
    SCOPED_TRACE(build);
    const int before = bodies();
    EXPECT_EQ(Raised(split), nullptr);
    ASSERT_NE(BodyOf(split), nullptr);
    EXPECT_NEAR(Measure(BodyOf(split)).volume, 9 * ZYLPI * 12, 1e-6 * 400);
    EXPECT_EQ(bodies(), before + (build == 0 ? 1 : 0));
  }
  // What the result took of the shell stays: the part reads back whole.
  const std::string name = split->GetName().ConvertToChar();
  split = element = ZYLISpecObject_var();
  ASSERT_TRUE(SavedAndReopened());
  split = Named(name.c_str());
  ASSERT_TRUE(split);
  ASSERT_NE(BodyOf(split), nullptr);
  EXPECT_NEAR(Measure(BodyOf(split)).volume, 9 * ZYLPI * 12, 1e-6 * 400);
}

TEST_F(BodyTransformTest, ASplitWithoutElementAndASewByAPlaneRaisePrtInt3) {
  Solid(PeerBox(0, 0, 0, 10, 10, 10), "First");
  ZYLISpecObject_var split = factory->CreateSplit(ZYLISpecObject_var(), 0);
  EXPECT_NE(Raised(split), nullptr);
  ZYLISpecObject_var sew =
      factory->CreateSewing(Plane(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), 0);
  ZYLMfErrUpdate* error = Raised(sew);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(BodyOf(sew), nullptr);
}

// A replace by an element asking its direction reversed toggles the side.
TEST_F(BodyTransformTest, AReversedReplaceTogglesTheSide) {
  ZYLISpecObject_var first = Solid(PeerBox(0, 0, 0, 10, 10, 10), "First");
  ZYLISpecObject_var split =
      factory->CreateSplit(Plane(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), 0);
  ZYLIReplace_var replace(split.Get());
  ASSERT_TRUE(replace);
  ZYLBaseUnknown_var reversed = Picked(first, 10, true);
  ASSERT_TRUE(reversed);
  ZYLBaseUnknown* element = reversed.Get();
  EXPECT_EQ(replace->Replace(strSplitPlane, element, nullptr), S_OK);
  EXPECT_EQ(ZYLISuSplit_var(split.Get())->GetSplitType(), 1);
  EXPECT_TRUE(ZYLIMfBRep_var(ZYLISuSplit_var(split.Get())->GetPlane().Get()));
  // The behaviours answer S_OK and no list for another attribute.
  ZYLSpecBehaviorAlternatives* alternatives = nullptr;
  EXPECT_EQ(ZYLIAttrBehavior_var(split.Get())->GetRequestedBehavior(ZYLUnicodeString("Other"), alternatives), S_OK);
  EXPECT_EQ(alternatives, nullptr);
}

// A skin across the cube sewn into it: side 0 and 2 keep either half.
TEST_F(BodyTransformTest, TheSewSurfaceKeepsOneSideOfTheSkin) {
  for (int side : {0, 2}) {
    SCOPED_TRACE(side);
    Restart();
    Solid(PeerBox(0, 0, 0, 10, 10, 10), "First");
    ZYLSpecObject* skinFeature = SkinAcrossTheCube();
    ASSERT_NE(skinFeature, nullptr);
    ZYLISpecObject_var sew = factory->CreateSewing(ZYLPrtFHandler(skinFeature), side);
    ASSERT_TRUE(sew);
    EXPECT_EQ(Raised(sew), nullptr);
    ZYLBody* result = BodyOf(sew);
    ASSERT_NE(result, nullptr);
    const Measured ours = Measure(result);
    EXPECT_NEAR(ours.volume, 500, 1e-6 * 500);
    EXPECT_TRUE(ours.valid);
    EXPECT_EQ(ours.counts, (PeerCounts{6, 12, 8}));
    // The skin's normal points down (the slab's bottom): side 0 keeps the
    // half below, as the split does.
    EXPECT_NEAR(LowestZ(result), side == 0 ? 0 : 5, kTolerance);
  }
}

// A skin holding a cylinder's whole round turn across the box, sewn into
// it: side 0 keeps the box outside the cylinder (the side the faces'
// normals point to), 2 the cylinder inside, against Open CASCADE's cut and
// common; the box and the skin stay whole. The turn in two half faces
// (a cylinder whose side is split along its axis), or in one face with its
// seam inside the box.
class SewRoundTurnTest : public BodyTransformTest {
 protected:
  void SewRoundTurn(bool iSeamed) {
    const PeerSolid box = PeerBox(0, 0, 0, 10, 10, 20), cylinder = PeerCylinder(5, 5, -2, 3, 24);
    for (int side : {0, 2}) {
      SCOPED_TRACE(side);
      Restart();
      ZYLISpecObject_var first = Solid(box, "First");
      ZYLISpecObject_var source =
          Solid(iSeamed ? cylinder : PeerSplitCylinder(5, 5, -2, 3, 24, 2), "Source", NewBody("Body.2"));
      std::vector<ZYLCell*> turn;
      ZYLListPtrZYLCell faces;
      BodyOf(source)->GetAllCells(faces, 2);
      for (ZYLCell* face : faces)
        if (!dynamic_cast<ZYLPlane*>(static_cast<ZYLFace*>(face)->GetSurface(nullptr))) turn.push_back(face);
      ASSERT_EQ(turn.size(), iSeamed ? 1u : 2u);
      ZYLSpecObject* skin = SkinOf(turn);
      ASSERT_NE(skin, nullptr);
      ZYLISpecObject_var sew = factory->CreateSewing(ZYLPrtFHandler(skin), side);
      ASSERT_TRUE(sew);
      EXPECT_EQ(Raised(sew), nullptr);
      ASSERT_NE(BodyOf(sew), nullptr);
      const TopoDS_Shape peer = PeerBoolean(side == 0 ? PeerOperation::Diff : PeerOperation::Inter,
                                            BuildPeerShape(box), BuildPeerShape(cylinder));
      // The half faces leave their second seam on the box's wall.
      Measured expected = MeasurePeer(peer);
      if (!iSeamed) expected.counts = {expected.counts.faces + 1, expected.counts.edges + 3, expected.counts.vertices + 2};
      ExpectSame(Measure(BodyOf(sew)), expected);
      ExpectSame(Measure(BodyOf(first)), MeasurePeer(BuildPeerShape(box)));
      ZYLListPtrZYLCell skinFaces;
      BodyOf(ZYLPrtFHandler(skin))->GetAllCells(skinFaces, 2);
      EXPECT_EQ(skinFaces.Size(), static_cast<int>(turn.size()));
    }
  }
};

TEST_F(SewRoundTurnTest, TwoHalfFacesSewIntoTheSolid) { SewRoundTurn(false); }

// The face's seam is used twice in its loop, so its cut takes it for a
// boundary laid onto itself; its free circles, closed on the seam's ends,
// once read as degenerated there and left the loop (the pieces beyond the
// box then had no free edge, were kept, and the skin's scar cancelled out).
TEST_F(SewRoundTurnTest, ASeamedRoundFaceSewsIntoTheSolid) { SewRoundTurn(true); }

// A sew surface of a skin across the cube: its body, a skin feature in a
// body of its own, and the sew of it on side 0.
class SewTest : public BodyTransformTest {
 protected:
  void SetUp() override {
    BodyTransformTest::SetUp();
    first = Solid(PeerBox(0, 0, 0, 10, 10, 10), "First");
    skin = SkinAcrossTheCube();
    ASSERT_NE(skin, nullptr);
    sew = factory->CreateSewing(ZYLPrtFHandler(skin), 0);
    ASSERT_TRUE(sew);
  }
  void TearDown() override {
    first = sew = ZYLISpecObject_var();
    BodyTransformTest::TearDown();
  }
  ZYLISpecObject_var first, sew;
  ZYLSpecObject* skin = nullptr;
};

// Replaced by an element asking its direction reversed, the sew keeps the
// other half: the side toggles before the replace, which refuses the face
// reference (no surface result) and keeps the skin; a second such replace
// toggles it back.
TEST_F(SewTest, AReversedReplaceTogglesTheSewnSide) {
  ZYLIReplace_var replace(sew.Get());
  ASSERT_TRUE(replace);
  ZYLBaseUnknown_var reversed = Picked(first, 10, true);
  ASSERT_TRUE(reversed);
  for (int side : {1, 0}) {
    SCOPED_TRACE(side);
    ZYLBaseUnknown* element = reversed.Get();
    EXPECT_EQ(replace->Replace(strSplitPlane, element, nullptr), E_FAIL);
    EXPECT_EQ(ZYLISuSplit_var(sew.Get())->GetSplitType(), side);
    ASSERT_TRUE(ZYLISuSplit_var(sew.Get())->GetPlane());
    EXPECT_EQ(ZYLISuSplit_var(sew.Get())->GetPlane()->GetSpecObject(), skin);
    // Built once (the engine's sewing takes the solid it sews over): side 1
    // keeps the half above the skin.
    if (side != 1) continue;
    EXPECT_EQ(Raised(sew), nullptr);
    ASSERT_NE(BodyOf(sew), nullptr);
    EXPECT_NEAR(Measure(BodyOf(sew)).volume, 500, 1e-6 * 500);
    EXPECT_NEAR(LowestZ(BodyOf(sew)), 5, kTolerance);
  }
}

// The sewing leaves the solid it sews over as it was, so a second build
// gives the same half.
TEST_F(SewTest, TheSewnSolidStaysWholeAndARebuildGivesTheSameHalf) {
  for (int build = 0; build < 2; ++build) {
    SCOPED_TRACE(build);
    EXPECT_EQ(Raised(sew), nullptr);
    ASSERT_NE(BodyOf(sew), nullptr);
    EXPECT_NEAR(Measure(BodyOf(sew)).volume, 500, 1e-6 * 500);
    ZYLListPtrZYLCell faces;
    BodyOf(first)->GetAllCells(faces, 2);
    ASSERT_EQ(faces.Size(), 6);
    ExpectSame(Measure(BodyOf(first)), MeasurePeer(BuildPeerShape(PeerBox(0, 0, 0, 10, 10, 10))));
  }
}

// An add, a trim, a mirror and a scaling in a chain, saved and read back:
// the same attributes and, rebuilt in order, the same solids.
class SavedChainTest : public BodyTransformTest {
 protected:
  void Chain(bool iRebuild) {
    Solid(PeerBox(0, 0, 0, 10, 10, 10), "First");
    ZYLISpecObject_var body2 = NewBody("Body.2");
    Solid(PeerBox(5, 5, 5, 10, 10, 10), "Second", body2);
    ZYLISpecObject_var body3 = NewBody("Body.3");
    ZYLISpecObject_var third = Solid(PeerBox(-5, 2, 2, 6, 6, 6), "Third", body3);
    std::vector<ZYLISpecObject_var> chain;
    chain.push_back(booleans->CreateAdd(MainBody(), body2));
    // A face to remove: the piece of the third box outside the first goes.
    ZYLPrtSpecList remove;
    remove.Append(FaceOf(third, AtX(-5)));
    chain.push_back(trims->CreateTrim2(chain.back(), body3, remove, ZYLPrtSpecList(), nullptr, nullptr, nullptr, nullptr));
    chain.push_back(factory->CreateMirror(Plane(ZYLMathPoint(30, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1))));
    chain.push_back(
        factory->CreateScaling(Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), "Base"), 2));
    std::vector<std::string> names;
    std::vector<double> volumes;
    for (const ZYLISpecObject_var& feature : chain) {
      ASSERT_TRUE(feature);
      SCOPED_TRACE(feature->GetName().ConvertToChar());
      EXPECT_EQ(Raised(feature), nullptr);
      ASSERT_NE(BodyOf(feature), nullptr);
      names.emplace_back(feature->GetName().ConvertToChar());
      volumes.push_back(Measure(BodyOf(feature)).volume);
    }
    // The union of the first two boxes (1000 + 1000 - 125); the third box's
    // piece outside the first is removed, its piece inside adds nothing.
    ASSERT_EQ(volumes.size(), 4u);
    EXPECT_NEAR(volumes[1], 1875, 1e-6 * 1875);
    chain.clear();
    body2 = body3 = third = ZYLISpecObject_var();
    ASSERT_TRUE(SavedAndReopened());
    ZYLISpecObject_var add = Named(names[0].c_str()), trim = Named(names[1].c_str());
    ASSERT_TRUE(add && trim);
    EXPECT_EQ(std::string(ZYLIPrtBooleanOperation_var(add.Get())->GetTool()->GetName().ConvertToChar()), "Body.2");
    EXPECT_EQ(std::string(ZYLIPrtBooleanOperation_var(trim.Get())->GetTool()->GetName().ConvertToChar()), "Body.3");
    ZYLISpecAttrAccess_var trimAccess(trim.Get());
    for (const char* list : {"RemoveFacesList", "KeepFacesList", "RemoveByAdjacentFacesList",
                             "AdjacentForRemoveFacesList", "KeepByAdjacentFacesList", "AdjacentForKeepFacesList"})
      EXPECT_TRUE(trimAccess->TestAttrName(list)) << list;
    EXPECT_EQ(trimAccess->GetListSize("RemoveFacesList"), 1);
    EXPECT_TRUE(ZYLIMirror_var(Named(names[2].c_str()).Get())->GetPlane());
    EXPECT_EQ(ZYLIScaling_var(Named(names[3].c_str()).Get())->GetScalingFactor(), 2);
    // The results read back are the solids built.
    for (size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(names[i]);
      ZYLISpecObject_var feature = Named(names[i].c_str());
      ASSERT_TRUE(feature);
      ASSERT_NE(BodyOf(feature), nullptr);
      EXPECT_NEAR(Measure(BodyOf(feature)).volume, volumes[i], 1e-6 * volumes[i]);
    }
    if (!iRebuild) return;
    for (size_t i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(names[i]);
      ZYLISpecObject_var feature = Named(names[i].c_str());
      EXPECT_EQ(Raised(feature), nullptr);
      ASSERT_NE(BodyOf(feature), nullptr);
      EXPECT_NEAR(Measure(BodyOf(feature)).volume, volumes[i], 1e-6 * volumes[i]);
    }
  }
};

TEST_F(SavedChainTest, SaveAndReloadKeepTheAttributesAndSolids) { Chain(false); }

// The saved chain read back rebuilds every feature to the same solid.
TEST_F(SavedChainTest, ARebuildAfterReloadGivesTheSameSolids) { Chain(true); }

// A split saved and read back: its element, its side and its half come
// back.
TEST_F(BodyTransformTest, ASplitPartSavesAndReloads) {
  Solid(PeerBox(0, 0, 0, 10, 10, 10), "First");
  ZYLISpecObject_var split =
      factory->CreateSplit(Plane(ZYLMathPoint(0, 0, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), 1);
  EXPECT_EQ(Raised(split), nullptr);
  const std::string name = split->GetName().ConvertToChar();
  split = ZYLISpecObject_var();
  ASSERT_TRUE(SavedAndReopened());
  split = Named(name.c_str());
  ASSERT_TRUE(split);
  EXPECT_TRUE(ZYLISuSplit_var(split.Get())->GetPlane());
  EXPECT_EQ(ZYLISuSplit_var(split.Get())->GetSplitType(), 1);
  ASSERT_NE(BodyOf(split), nullptr);
  EXPECT_NEAR(Measure(BodyOf(split)).volume, 500, 1e-6 * 500);
}

// A sew of a skin across a box, then a split of its half by a cylinder's
// face of another body, saved and read back: the same elements and sides,
// the same solids, and, rebuilt in order, the same solids again.
TEST_F(BodyTransformTest, ASewAndACurvedSplitReadBackAndRebuild) {
  Solid(PeerBox(0, 0, 0, 10, 10, 20), "First");
  ZYLISpecObject_var slab = Solid(PeerBox(-5, -5, 5, 20, 20, 10), "Slab", NewBody("Body.4"));
  ZYLSpecObject* skin = SkinOf({FaceOfBody(BodyOf(slab), AtZ(5))});
  ASSERT_NE(skin, nullptr);
  ZYLISpecObject_var sew = factory->CreateSewing(ZYLPrtFHandler(skin), 0);
  ZYLISpecObject_var source = Solid(PeerCylinder(5, 5, 8, 3, 4), "Source", NewBody("Body.2"));
  ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLISpecObject_var face = breps->CreateBRepFeature(CurvedFaceOf(BodyOf(source)), source, MfPermanentBody);
  ASSERT_TRUE(face);
  ZYLISpecObject_var split = factory->CreateSplit(face, 0);
  ASSERT_TRUE(split && sew);
  // The box below the skin; its part outside the tube.
  const double volumes[] = {500, 500 - 45 * ZYLPI};
  const std::string names[] = {sew->GetName().ConvertToChar(), split->GetName().ConvertToChar()};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(names[i]);
    ZYLISpecObject_var feature = i == 0 ? sew : split;
    EXPECT_EQ(Raised(feature), nullptr);
    ASSERT_NE(BodyOf(feature), nullptr);
    EXPECT_NEAR(Measure(BodyOf(feature)).volume, volumes[i], 1e-6 * volumes[i]);
  }
  split = sew = face = source = slab = ZYLISpecObject_var();
  ASSERT_TRUE(SavedAndReopened());
  for (bool rebuilt : {false, true})
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(names[i] + (rebuilt ? ", rebuilt" : ", read"));
      ZYLISpecObject_var feature = Named(names[i].c_str());
      ASSERT_TRUE(feature);
      ZYLISuSplit_var definition(feature.Get());
      ASSERT_TRUE(definition);
      ASSERT_TRUE(definition->GetPlane());
      EXPECT_EQ(definition->GetSplitType(), 0);
      if (rebuilt) {
        EXPECT_EQ(Raised(feature), nullptr);
      }
      ASSERT_NE(BodyOf(feature), nullptr);
      EXPECT_NEAR(Measure(BodyOf(feature)).volume, volumes[i], 1e-6 * volumes[i]);
    }
}

// A skin across a box holed through by a cylinder, sewn into it: the part
// below the skin outside the hole, against Open CASCADE's. The skin's
// piece inside the solid is a ring: the disc the hole cuts out of the skin
// is dropped as the skin outside the box is, so that the hole's wall is
// cut (the holed box made by a split here, its round wall two faces).
TEST_F(BodyTransformTest, ASkinSewsAcrossASolidWithAHole) {
  const PeerSolid box = PeerBox(0, 0, 0, 10, 10, 20), cylinder = PeerCylinder(5, 5, -2, 3, 24);
  Solid(box, "First");
  ZYLISpecObject_var source = Solid(cylinder, "Source", NewBody("Body.2"));
  ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLISpecObject_var split =
      factory->CreateSplit(breps->CreateBRepFeature(CurvedFaceOf(BodyOf(source)), source, MfPermanentBody), 0);
  EXPECT_EQ(Raised(split), nullptr);
  ZYLISpecObject_var slab = Solid(PeerBox(-5, -5, 5, 20, 20, 10), "Slab", NewBody("Body.4"));
  ZYLSpecObject* skin = SkinOf({FaceOfBody(BodyOf(slab), AtZ(5))});
  ASSERT_NE(skin, nullptr);
  ZYLISpecObject_var sew = factory->CreateSewing(ZYLPrtFHandler(skin), 0);
  EXPECT_EQ(Raised(sew), nullptr);
  ASSERT_NE(BodyOf(sew), nullptr);
  const TopoDS_Shape holed = PeerBoolean(PeerOperation::Diff, BuildPeerShape(box), BuildPeerShape(cylinder));
  const TopoDS_Shape peer = PeerBoolean(PeerOperation::Inter, holed, BuildPeerShape(PeerBox(-1, -1, -1, 12, 12, 6)));
  // The split's round wall is two half faces: one face, three edges, two
  // vertices more than the peer's.
  Measured expected = MeasurePeer(peer);
  expected.counts = {expected.counts.faces + 1, expected.counts.edges + 3, expected.counts.vertices + 2};
  ExpectSame(Measure(BodyOf(sew)), expected);
}

// The split of the scaled solid at the end of the chain above saves: its
// result's edges keep the p-lines they took from the split's copy and skin.
TEST_F(BodyTransformTest, ASplitOfAScaledSolidSaves) {
  Solid(PeerBox(0, 0, 0, 10, 10, 10), "First");
  ZYLISpecObject_var body2 = NewBody("Body.2");
  Solid(PeerBox(5, 5, 5, 10, 10, 10), "Second", body2);
  std::vector<ZYLISpecObject_var> chain;
  chain.push_back(booleans->CreateAdd(MainBody(), body2));
  chain.push_back(
      factory->CreateScaling(Plane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), "Base"), 2));
  chain.push_back(
      factory->CreateSplit(Plane(ZYLMathPoint(0, 0, 10), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0), "Cut"), 1));
  for (const ZYLISpecObject_var& feature : chain) EXPECT_EQ(Raised(feature), nullptr);
  chain.clear();
  body2 = ZYLISpecObject_var();
  EXPECT_TRUE(SavedAndReopened());
}

}  // namespace
}  // namespace body_features
