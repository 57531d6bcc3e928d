// Close and thick surfaces on a part whose bodies hold peer solids and
// skins: their solids against Open CASCADE's solid of the sewn faces and
// prisms, fused with the incoming solid; as pattern items; their errors,
// previews and replaces.
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepOffsetAPI_MakeThickSolid.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <gp_Trsf.hxx>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BodyFeaturesFixture.h"
#include "ZYL3DWFFactory.h"
#include "ZYLDynShellBodyOperator.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtPattern.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIReplace.h"
#include "ZYLIShape.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLPrtClose.h"
#include "ZYLPrtOffset.h"
#include "ZYLMfDimensions.h"
#include "ZYLMfElementFlags.h"
#include "ZYLMetaClass.h"

namespace body_features {

// A surface result (answers ZYLIMfBiDimResult) whose body the test gives.
static std::map<ZYLSpecObject*, ZYLBody*>& SurfaceResultBodies() {
  static std::map<ZYLSpecObject*, ZYLBody*> bodies;
  return bodies;
}
class SurfaceTestResult : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  ZYLListValZYLBaseUnknown_var* GetImplementationValue(const char* iClassName) override {
    auto* values = new ZYLListValZYLBaseUnknown_var;
    const auto body = SurfaceResultBodies().find(GetSpecObject());
    if (std::string(iClassName) == "ZYLBody" && body != SurfaceResultBodies().end())
      values->Append(ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(body->second)));
    return values;
  }
};
ZYLImplementClass(SurfaceTestResult, ZYLSpecObjectExt, ZYLDataExtension, "SurfaceTestResult", "SolidFeaturesTests");
ZYLBindInterface(ZYLIMfBiDimResult, SurfaceTestResult);

namespace {

TopoDS_Shape Unified(const TopoDS_Shape& iShape) {
  ShapeUpgrade_UnifySameDomain unify(iShape, Standard_True, Standard_True, Standard_True);
  unify.Build();
  return unify.Shape();
}

TopoDS_Shape Moved(const TopoDS_Shape& iShape, double iX, double iY, double iZ) {
  gp_Trsf move;
  move.SetTranslation(gp_Vec(iX, iY, iZ));
  return BRepBuilderAPI_Transform(iShape, move, Standard_True).Shape();
}

class SurfaceFeaturesTest : public BodyFeaturesTest {
 protected:
  // A surface feature of a body of its own holding a skin of the faces of
  // the peer solid that pass the test (all of them: a closed skin).
  ZYLISpecObject_var Skin(const PeerSolid& iSolid, const char* iName,
                          const std::function<bool(ZYLCell*)>& iKeep = nullptr) {
    ZYLISpecObject_var holder = NewBody((std::string(iName) + ".body").c_str());
    ZYLISpecObject_var source = Solid(iSolid, (std::string(iName) + ".source").c_str(), holder);
    ZYLListPtrZYLCell faces;
    BodyOf(source)->GetAllCells(faces, 2);
    std::vector<ZYLCell*> kept;
    for (ZYLCell* face : faces)
      if (!iKeep || iKeep(face)) kept.push_back(face);
    std::unique_ptr<ZYLDynShellBodyOperator> shell(ZYLDynCreateShellBody(Factory(), kept, nullptr));
    shell->Run();
    ZYLISpecObject_var body = NewBody((std::string(iName) + ".skin").c_str());
    ZYLSpecObject* feature = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString(iName));
    ZYLIMechanicalTool_var(body.Get())->AppendFeature(feature);
    part->GetBRepContainer()->CreateReport(iName, {}, {MfKeyNone})->StoreBody(shell->GetResult());
    return ZYLPrtFHandler(feature);
  }
  // A surface feature holding the skin of a cavity the shape of the peer
  // solid: the faces of a block's void, which face into the space they
  // close (a skin facing inward).
  ZYLISpecObject_var CavitySkin(const PeerSolid& iSolid, const char* iName) {
    ZYLISpecObject_var holder = NewBody((std::string(iName) + ".body").c_str());
    ZYLISpecObject_var core = Solid(iSolid, (std::string(iName) + ".core").c_str(), holder);
    ZYLMathBox inner;
    BodyOf(core)->GetBoundingBox(inner);
    const ZYLMathPoint low = inner.GetLow(), high = inner.GetHigh();
    ZYLISpecObject_var block = Solid(PeerBox(low.GetX() - 5, low.GetY() - 5, low.GetZ() - 5, high.GetX() - low.GetX() + 10,
                                             high.GetY() - low.GetY() + 10, high.GetZ() - low.GetZ() + 10),
                                     (std::string(iName) + ".block").c_str(), NewBody((std::string(iName) + ".hollow").c_str()));
    ZYLTopologicalOperator op(Factory(), nullptr, nullptr);
    ZYLBody* hollow = op.Diff(BodyOf(block), BodyOf(core));
    EXPECT_NE(hollow, nullptr);
    if (!hollow) return ZYLISpecObject_var();
    ZYLListPtrZYLCell faces;
    hollow->GetAllCells(faces, 2);
    std::vector<ZYLCell*> kept;
    for (ZYLCell* face : faces) {
      ZYLMathBox box;
      face->GetBoundingBox(box);
      if (box.GetLow().GetX() > low.GetX() - 1 && box.GetHigh().GetX() < high.GetX() + 1) kept.push_back(face);
    }
    std::unique_ptr<ZYLDynShellBodyOperator> shell(ZYLDynCreateShellBody(Factory(), kept, nullptr));
    shell->Run();
    ZYLISpecObject_var body = NewBody((std::string(iName) + ".skin").c_str());
    ZYLSpecObject* feature = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString(iName));
    ZYLIMechanicalTool_var(body.Get())->AppendFeature(feature);
    part->GetBRepContainer()->CreateReport(iName, {}, {MfKeyNone})->StoreBody(shell->GetResult());
    return ZYLPrtFHandler(feature);
  }
  // The face lying flat at that height.
  static std::function<bool(ZYLCell*)> FlatAt(double iZ) {
    return [iZ](ZYLCell* iFace) {
      ZYLMathBox box;
      iFace->GetBoundingBox(box);
      return std::abs(box.GetLow().GetZ() - iZ) < kTolerance && std::abs(box.GetHigh().GetZ() - iZ) < kTolerance;
    };
  }
  ZYLISpecObject_var PlaneXY() {
    ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return planes->CreatePlane(ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)),
                               ZYLUnicodeString(""));
  }
};

// The close surface fills a closed skin and unites it with the solid.
TEST_F(SurfaceFeaturesTest, TheCloseSurfaceFillsTheSkinAndUnitesItWithTheSolid) {
  const struct {
    const char* name;
    bool incoming;
    PeerSolid skin;
  } rows[] = {{"onto a plate", true, PeerBox(0, 0, 0, 10, 10, 10)},
              {"first of its body", false, PeerBox(0, 0, 0, 10, 10, 10)},
              {"a capped cylinder onto a plate", true, PeerCylinder(5, 5, 0, 5, 10)}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    const PeerSolid plate = PeerBox(-10, -10, -5, 40, 40, 5);
    if (row.incoming) Solid(plate, "Plate");
    ZYLISpecObject_var skin = Skin(row.skin, "Skin");
    ZYLISpecObject_var close = factory->CreateClose(skin);
    ASSERT_TRUE(close);
    EXPECT_EQ(Raised(close), nullptr);
    const TopoDS_Shape box = BuildPeerShape(row.skin);
    const TopoDS_Shape expected = row.incoming ? Unified(BRepAlgoAPI_Fuse(BuildPeerShape(plate), box).Shape()) : box;
    ASSERT_NE(BodyOf(close), nullptr);
    ExpectSame(Measure(BodyOf(close)), MeasurePeer(expected));
  }
}

// A skin of a cavity's faces (copies that keep the side they have in their
// block: facing into the space they close) is filled as a skin facing
// outward is: the solid it closes, its material inside, as the peer's.
TEST_F(SurfaceFeaturesTest, TheCloseSurfaceFillsASkinFacingInward) {
  const struct {
    const char* name;
    PeerSolid cavity;
  } rows[] = {{"a box", PeerBox(0, 0, 0, 10, 10, 10)},
              {"a capped cylinder", PeerCylinder(5, 5, 0, 5, 10)},
              {"a sphere", PeerSphere(5, 5, 5, 4)}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    ZYLISpecObject_var skin = CavitySkin(row.cavity, "Cavity");
    ASSERT_TRUE(skin);
    ZYLISpecObject_var close = factory->CreateClose(skin);
    ASSERT_TRUE(close);
    EXPECT_EQ(Raised(close), nullptr);
    ASSERT_NE(BodyOf(close), nullptr);
    ExpectSame(Measure(BodyOf(close)), MeasurePeer(BuildPeerShape(row.cavity)));
  }
}

// Errors: no element is "PrtCloseInp1"; an element without geometry makes
// nothing and raises nothing; a single planar face is refused for replace.
TEST_F(SurfaceFeaturesTest, TheCloseSurfaceRefusesWhatItCannotClose) {
  Solid(PeerBox(-10, -10, -5, 40, 40, 5), "Plate");
  ZYLISpecObject_var skin = Skin(PeerBox(0, 0, 0, 10, 10, 10), "Skin");
  ZYLISpecObject_var close = factory->CreateClose(skin);
  // Built once: its solid is the plate with the filled box.
  ASSERT_EQ(Raised(close), nullptr);
  ASSERT_NE(BodyOf(close), nullptr);
  // No geometry at all: no result, not the former build's solid.
  ZYLSpecObject* bare = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Bare"));
  ZYLIClose_var(close.Get())->SwapCloseElement(ZYLPrtFHandler(bare));
  EXPECT_EQ(Raised(close), nullptr);
  EXPECT_EQ(BodyOf(close), nullptr);
  // As a pattern's item it has nothing to pattern: an error, no solid.
  ZYLISpecObject_var pattern =
      factory->CreateRectPatt(close, PlaneXY(), ZYLISpecObject_var(), 1, 1, 2, 1, 20.0, 0.0, 1, 1, 0.0);
  ASSERT_TRUE(pattern);
  EXPECT_NE(Raised(pattern), nullptr);
  EXPECT_EQ(BodyOf(pattern), nullptr);
  // No element.
  ZYLIClose_var(close.Get())->SwapCloseElement(ZYLISpecObject_var());
  EXPECT_FALSE(ZYLIClose_var(close.Get())->GetCloseElement());
  EXPECT_NE(Raised(close), nullptr);
  EXPECT_NE(ZYLIUpdateError_var(close.Get())->GetUpdateError(), nullptr);
  // Replace: a single planar face closes nothing; the closed skin does.
  ZYLISpecObject_var face = Skin(PeerBox(0, 0, 0, 10, 10, 10), "Face", FlatAt(10));
  ZYLIReplace_var replace(close.Get());
  ASSERT_TRUE(replace);
  ZYLUnicodeString message;
  int valid = 1;
  // Refused by the generic check (no surface result here) or by the plane.
  const HRESULT planar =
      replace->IsElementValidForReplace(ZYLUnicodeString("CloseElement"), face.Get(), message, valid, nullptr);
  EXPECT_TRUE(FAILED(planar) || valid == 0);
  valid = 1;
  const HRESULT other = replace->IsElementValidForReplace(ZYLUnicodeString("Other"), skin.Get(), message, valid, nullptr);
  EXPECT_TRUE(FAILED(other) || valid == 0);
  // Surface results: the single planar face is refused, the closed skin
  // taken.
  {
    ZYLSpecObject* startup = part->LocateStartUp(ZYLUnicodeString("SurfaceTestResult"));
    if (!startup)
      startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("SurfaceTestResult"),
                                             ZYLUnicodeString("SurfaceTestResult"), part);
    const struct {
      ZYLISpecObject_var geometry;
      int valid;
    } rows[] = {{face, 0}, {skin, 1}};
    for (const auto& row : rows) {
      ZYLISpecObject_var result = ZYLPrtFHandler(startup->Instanciate(ZYLUnicodeString("Result"), part));
      ASSERT_TRUE(ZYLIMfBiDimResult_var(result.Get()));
      SurfaceResultBodies()[result->GetSpecObject()] = BodyOf(row.geometry);
      valid = 1 - row.valid;
      EXPECT_EQ(replace->IsElementValidForReplace(ZYLUnicodeString("CloseElement"), result.Get(), message, valid,
                                                  nullptr),
                S_OK);
      EXPECT_EQ(valid, row.valid) << row.valid;
      SurfaceResultBodies().erase(result->GetSpecObject());
    }
  }
  ZYLSpecBehaviorAlternatives* alternatives = nullptr;
  EXPECT_EQ(ZYLIAttrBehavior_var(close.Get())->GetRequestedBehavior(ZYLUnicodeString("Other"), alternatives), S_OK);
  EXPECT_EQ(alternatives, nullptr);
  EXPECT_EQ(std::string(ZYLIShapeFeatureProperties_var(close.Get())->GetPolarity().ConvertToChar()), "Add");
  EXPECT_EQ(ZYLIPrtToPattern_var(close.Get())->ValidForUserPattern(), 0);
}

// The thick surface: a face of a skin with offsets (2, 3) either side, a
// face of the solid, a cylindrical patch, no incoming solid.
TEST_F(SurfaceFeaturesTest, TheThickSurfaceThickensBetweenItsOffsets) {
  enum Setup { SkinFace, SkinFaceReversed, SolidFace, CylinderPatch, Alone };
  const struct {
    const char* name;
    Setup setup;
    double volume;
  } rows[] = {{"skin face, offsets 2 and 3", SkinFace, 0},
              {"skin face, sides swapped", SkinFaceReversed, 0},
              {"face of the solid", SolidFace, 0},
              {"no incoming solid", Alone, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    const PeerSolid plate = PeerBox(-10, -10, -20, 40, 40, 5);
    const bool incoming = row.setup != Alone && row.setup != CylinderPatch;
    if (incoming) Solid(plate, "Plate");
    ZYLISpecObject_var surface;
    TopoDS_Shape thick;
    int side = 0;
    switch (row.setup) {
      case SkinFace:
      case SkinFaceReversed:
      case Alone: {
        // The top of the box (z = 10), normal up.
        surface = Skin(PeerBox(0, 0, 0, 10, 10, 10), "Top", FlatAt(10));
        side = row.setup == SkinFaceReversed ? 1 : 0;
        // Between -3 and +2 along the normal (sides swapped: -2 and +3).
        thick = side ? BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 8), 10, 10, 5).Shape()
                     : BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 7), 10, 10, 5).Shape();
        break;
      }
      case SolidFace: {
        // The top of a block of another body (z = 20).
        ZYLISpecObject_var holder = NewBody("Block.body");
        ZYLISpecObject_var block = Solid(PeerBox(0, 0, 10, 10, 10, 10), "Block", holder);
        ZYLListPtrZYLCell faces;
        BodyOf(block)->GetAllCells(faces, 2);
        for (ZYLCell* face : faces) {
          ZYLMathBox box;
          face->GetBoundingBox(box);
          if (std::abs(box.GetLow().GetZ() - 20) < kTolerance && std::abs(box.GetHigh().GetZ() - 20) < kTolerance) {
            ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
            surface = breps->CreateBRepFeature(face, block, MfPermanentBody);
          }
        }
        thick = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 17), 10, 10, 5).Shape();
        break;
      }
      case CylinderPatch:
        break;
    }
    ASSERT_TRUE(surface);
    ZYLISpecObject_var feature = factory->CreateOffset(surface, side, 2.0, 3.0);
    ASSERT_TRUE(feature);
    EXPECT_EQ(Raised(feature), nullptr);
    ASSERT_NE(BodyOf(feature), nullptr);
    const TopoDS_Shape expected =
        !incoming ? thick : Unified(BRepAlgoAPI_Fuse(BuildPeerShape(plate), thick).Shape());
    ExpectSame(Measure(BodyOf(feature)), MeasurePeer(expected));
  }
}

// A cylindrical patch thickens into the tube between its offsets: the
// volume agrees with the peer's.
class CylinderPatchTest : public SurfaceFeaturesTest {
 protected:
  void Thicken(Measured& oOurs, Measured& oPeer) {
    ZYLISpecObject_var holder = NewBody("Shaft.body");
    ZYLISpecObject_var shaft = Solid(PeerCylinder(0, 0, 0, 5, 10), "Shaft", holder);
    ZYLISpecObject_var surface;
    ZYLListPtrZYLCell faces;
    BodyOf(shaft)->GetAllCells(faces, 2);
    for (ZYLCell* face : faces)
      if (!dynamic_cast<ZYLPlane*>(static_cast<ZYLFace*>(face)->GetSurface(nullptr))) {
        ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
        surface = breps->CreateBRepFeature(face, shaft, MfPermanentBody);
      }
    ASSERT_TRUE(surface);
    ZYLISpecObject_var feature = factory->CreateOffset(surface, 0, 2.0, 3.0);
    EXPECT_EQ(Raised(feature), nullptr);
    ASSERT_NE(BodyOf(feature), nullptr);
    // The tube between radii 2 and 7, z 0 to 10.
    const TopoDS_Shape tube = BRepAlgoAPI_Cut(BuildPeerShape(PeerCylinder(0, 0, 0, 7, 10)),
                                              BuildPeerShape(PeerCylinder(0, 0, 0, 2, 10)))
                                  .Shape();
    oOurs = Measure(BodyOf(feature));
    oPeer = MeasurePeer(tube);
  }
};

TEST_F(CylinderPatchTest, ACylindricalPatchThickensIntoTheTube) {
  Measured ours, peer;
  Thicken(ours, peer);
  EXPECT_NEAR(ours.volume, peer.volume, 1e-6 * peer.volume);
}

// The tube the thicken operator makes from a patch is valid, its seams
// counted as the peer's.
TEST_F(CylinderPatchTest, TheTubeOfACylindricalPatchIsValid) {
  Measured ours, peer;
  Thicken(ours, peer);
  EXPECT_TRUE(ours.valid);
  EXPECT_EQ(ours.counts, peer.counts);
}

// The thick surface's side, preview and errors.
TEST_F(SurfaceFeaturesTest, TheThickSurfacePreviewsAndReportsItsErrors) {
  Solid(PeerBox(-10, -10, -20, 40, 40, 5), "Plate");
  ZYLISpecObject_var surface = Skin(PeerBox(0, 0, 0, 10, 10, 10), "Top", FlatAt(10));
  ZYLISpecObject_var feature = factory->CreateOffset(surface, 2, 2.0, 3.0);
  ZYLIOffset_var offset(feature.Get());
  ASSERT_TRUE(offset);
  offset->ReverseOffdir();
  EXPECT_EQ(offset->GetIsensOffset(), 2);
  offset->ModifyTopOffset(4);
  EXPECT_EQ(offset->GetTopOffset(), 4);
  // A preview: the thickened body in the build state, no report.
  const int reports = part->GetBRepContainer()->GetNumberOfReports();
  EXPECT_EQ(ZYLIPrtPreview_var(feature.Get())->BuildPreviewShape(), 1);
  ZYLBody* previewed = ZYLIPrtManageFeatBuild_var(feature.Get())->GetBody().Get();
  ASSERT_NE(previewed, nullptr);
  EXPECT_NEAR(Measure(previewed).volume, 700, 1e-6 * 700);
  EXPECT_EQ(part->GetBRepContainer()->GetNumberOfReports(), reports);
  // Without surface: "PrtCloseInp1" as the update error.
  offset->SwapSurface(ZYLISpecObject_var());
  EXPECT_NE(Raised(feature), nullptr);
  // A surface without faces or geometry: nothing made, nothing raised.
  ZYLSpecObject* bare = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Bare"));
  offset->SwapSurface(ZYLPrtFHandler(bare));
  EXPECT_EQ(Raised(feature), nullptr);
  EXPECT_EQ(BodyOf(feature), nullptr);
  EXPECT_EQ(ZYLIPrtToPattern_var(feature.Get())->ValidForUserPattern(), 0);
  EXPECT_EQ(std::string(ZYLIShapeFeatureProperties_var(feature.Get())->GetPolarity().ConvertToChar()), "Add");
}

// Close and thick surfaces as pattern items: moved by each instance's
// placement, no union of their own.
TEST_F(SurfaceFeaturesTest, SurfaceFeaturesServeAsPatternItems) {
  for (bool thick : {false, true}) {
    SCOPED_TRACE(thick ? "thick surface" : "close surface");
    Restart();
    const PeerSolid plate = PeerBox(-10, -10, -5, 60, 40, 5);
    Solid(plate, "Plate");
    ZYLISpecObject_var item;
    TopoDS_Shape shape;
    if (thick) {
      item = factory->CreateOffset(Skin(PeerBox(0, 0, -5, 10, 10, 5), "Top", FlatAt(0)), 0, 4.0, 0.0);
      shape = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 10, 4).Shape();
    } else {
      item = factory->CreateClose(Skin(PeerBox(0, 0, 0, 10, 10, 10), "Skin"));
      shape = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), 10, 10, 10).Shape();
    }
    ASSERT_EQ(Raised(item), nullptr);
    ZYLISpecObject_var pattern =
        factory->CreateRectPatt(item, PlaneXY(), ZYLISpecObject_var(), 1, 1, 3, 1, 20.0, 0.0, 1, 1, 0.0);
    ASSERT_TRUE(pattern);
    EXPECT_EQ(Raised(pattern), nullptr);
    TopoDS_Shape expected = BuildPeerShape(plate);
    for (int n = 0; n < 3; ++n) expected = BRepAlgoAPI_Fuse(expected, Moved(shape, 20.0 * n, 0, 0)).Shape();
    ASSERT_NE(BodyOf(pattern), nullptr);
    ExpectSame(Measure(BodyOf(pattern)), MeasurePeer(Unified(expected)));
  }
}

}  // namespace
}  // namespace body_features

namespace body_features {
namespace {

// The offsets' dimensions: registered only with a surface, drawn along the
// surface's normal, the bottom one on the other side, no second element
// where no bottom face is decoded; quick dimensions only with flag 2.
TEST_F(SurfaceFeaturesTest, TheOffsetDimensionsFollowTheSurface) {
  Solid(PeerBox(-10, -10, -20, 40, 40, 5), "Plate");
  ZYLISpecObject_var surface = Skin(PeerBox(0, 0, 0, 10, 10, 10), "Top", FlatAt(10));
  ZYLISpecObject_var feature = factory->CreateOffset(surface, 0, 2.0, 3.0);
  ASSERT_EQ(Raised(feature), nullptr);
  ZYLIDimVisualization_var dimensions(feature.Get());
  ASSERT_TRUE(dimensions);
  auto provider = std::make_shared<ZYLDimLiteProvider>();
  dimensions->Register(provider);
  const std::string name = feature->GetName().ConvertToChar();
  EXPECT_EQ(provider->GetDimensions(name).size(), 2u);

  ZYLDimSolution solution;
  solution.flags = M_ELEMENTS | M_DIMMATH;
  dimensions->GetDimSolutions(solution);
  ASSERT_EQ(solution.placed.size(), 2u);
  ZYLMathPoint start, topEnd, bottomEnd;
  ASSERT_EQ(solution.placed[0].GetPoint(1, start), 1);
  ASSERT_EQ(solution.placed[0].GetPoint(2, topEnd), 1);
  ASSERT_EQ(solution.placed[1].GetPoint(2, bottomEnd), 1);
  // From the face's centre.
  EXPECT_NEAR(start.DistanceTo(ZYLMathPoint(5, 5, 10)), 0.0, 1e-9);
  EXPECT_NEAR(start.DistanceTo(topEnd), 2.0, 1e-9);
  EXPECT_NEAR(start.DistanceTo(bottomEnd), 3.0, 1e-9);
  // On opposite sides of the surface.
  EXPECT_LT((topEnd - start) * (bottomEnd - start), 0.0);
  EXPECT_TRUE(solution.placed[0].GetElement(1));
  EXPECT_FALSE(solution.placed[1].GetElement(2));

  ZYLIOffset_var offset(feature.Get());
  // A bottom offset of 0: the bottom dimension has no length; the top one
  // still starts on the surface while no bottom face decodes.
  {
    offset->ModifyBotOffset(0.0);
    ZYLDimSolution zero;
    zero.flags = M_ELEMENTS | M_DIMMATH;
    dimensions->GetDimSolutions(zero);
    ASSERT_EQ(zero.placed.size(), 2u);
    ZYLMathPoint from, to, bottomFrom, bottomTo;
    ASSERT_EQ(zero.placed[0].GetPoint(1, from), 1);
    ASSERT_EQ(zero.placed[0].GetPoint(2, to), 1);
    ASSERT_EQ(zero.placed[1].GetPoint(1, bottomFrom), 1);
    ASSERT_EQ(zero.placed[1].GetPoint(2, bottomTo), 1);
    EXPECT_NEAR(from.DistanceTo(to), 2.0, 1e-9);
    EXPECT_NEAR(bottomFrom.DistanceTo(bottomTo), 0.0, 1e-9);
    EXPECT_EQ(zero.placed[0].GetElement(1), solution.placed[0].GetElement(1));
    offset->ModifyBotOffset(3.0);
  }
  // Without surface nothing is registered, and what the first registration
  // showed goes.
  offset->SwapSurface(ZYLISpecObject_var());
  auto empty = std::make_shared<ZYLDimLiteProvider>();
  dimensions->Register(empty);
  EXPECT_TRUE(empty->GetDimensions(name).empty());
  dimensions->Register(provider);
  EXPECT_TRUE(provider->GetDimensions(name).empty());
}

// A pattern's site, design intent, modes and reference direction, the
// thick surface's offsets and side and the close surface's element read
// back from the saved part, and their solids rebuilt the same.
TEST_F(SurfaceFeaturesTest, SavedPatternsAndSurfacesReadBackAndRebuildTheSame) {
  Solid(PeerBox(-10, -10, -5, 80, 40, 5), "Plate");
  ZYLISpecObject_var close = factory->CreateClose(Skin(PeerBox(0, 0, 0, 10, 10, 10), "Skin"));
  // The item: a block of the plate's body standing for a pad.
  ZYLISpecObject_var block = Solid(PeerBox(0, 0, 0, 10, 10, 10), "Block");
  ZYLISpecObject_var rect =
      factory->CreateRectPatt(block, PlaneXY(), ZYLISpecObject_var(), 1, 1, 3, 1, 20.0, 0.0, 1, 1, 0.0);
  ZYLIRectPatt_var rectItf(rect.Get());
  rectItf->SetCombo1(2);
  rectItf->SetCombo2(1);
  rectItf->GetDesignIntent();
  ZYLIPrtSite_var(rectItf->GetSite().Get())->AddPosition(2, 0, 0);
  ASSERT_EQ(Raised(rect), nullptr);
  ZYLISpecObject_var circ =
      factory->CreateCircPatt(block, PlaneXY(), ZYLISpecObject_var(), 1, 1, 4, 5.0, 90.0, 1, 1, 0.0, 0, 0);
  ZYLICircPatt_var(circ.Get())->SetReferenceDirection(0, 0, -1);
  // A thick surface of the top face of a block of another body.
  ZYLISpecObject_var holder = NewBody("Tower.body");
  ZYLISpecObject_var tower = Solid(PeerBox(0, 0, 30, 10, 10, 10), "Tower", holder);
  ZYLISpecObject_var top;
  {
    ZYLListPtrZYLCell faces;
    BodyOf(tower)->GetAllCells(faces, 2);
    for (ZYLCell* face : faces)
      if (FlatAt(40)(face)) {
        ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
        top = breps->CreateBRepFeature(face, tower, MfPermanentBody);
      }
  }
  ASSERT_TRUE(top);
  ZYLISpecObject_var thick = factory->CreateOffset(top, 1, 2.0, 3.0);
  ASSERT_EQ(Raised(thick), nullptr);
  const double rectVolume = Measure(BodyOf(rect)).volume;
  const double thickVolume = Measure(BodyOf(thick)).volume;
  ASSERT_EQ(Raised(close), nullptr);
  const double closeVolume = Measure(BodyOf(close)).volume;
  EXPECT_NEAR(closeVolume, 80 * 40 * 5 + 1000, 1e-6 * closeVolume);
  const std::string rectName = rect->GetName().ConvertToChar(), circName = circ->GetName().ConvertToChar(),
                    thickName = thick->GetName().ConvertToChar(), closeName = close->GetName().ConvertToChar();

  ASSERT_TRUE(SavedAndReopened());
  factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
  ZYLISpecObject_var rect2 = Named(rectName.c_str()), circ2 = Named(circName.c_str()),
                     thick2 = Named(thickName.c_str()), close2 = Named(closeName.c_str());
  ASSERT_TRUE(rect2 && circ2 && thick2 && close2);
  ZYLIRectPatt_var rectBack(rect2.Get());
  EXPECT_EQ(rectBack->GetCombo1(), 2);
  EXPECT_EQ(rectBack->GetCombo2(), 1);
  EXPECT_EQ(rectBack->GetDesignIntent(), 0);
  EXPECT_EQ(ZYLIPrtSite_var(rectBack->GetSite().Get())->GetState(2, 0), 0);
  ZYLMathVector reference(1, 0, 0);
  ZYLICircPatt_var(circ2.Get())->GetReferenceDirection(reference);
  EXPECT_EQ(reference.GetZ(), -1);
  ZYLIOffset_var offsetBack(thick2.Get());
  EXPECT_EQ(offsetBack->GetTopOffset(), 2.0);
  EXPECT_EQ(offsetBack->GetBotOffset(), 3.0);
  EXPECT_EQ(offsetBack->GetIsensOffset(), 1);
  EXPECT_TRUE(ZYLIClose_var(close2.Get())->GetCloseElement());
  ASSERT_EQ(Raised(rect2), nullptr);
  ASSERT_EQ(Raised(thick2), nullptr);
  EXPECT_NEAR(Measure(BodyOf(rect2)).volume, rectVolume, 1e-6 * rectVolume);
  EXPECT_NEAR(Measure(BodyOf(thick2)).volume, thickVolume, 1e-6 * thickVolume);
  // The close surface over the skin read back: the plate with the box.
  ASSERT_EQ(Raised(close2), nullptr);
  ASSERT_NE(BodyOf(close2), nullptr);
  EXPECT_NEAR(Measure(BodyOf(close2)).volume, closeVolume, 1e-6 * closeVolume);
}

// A circular pattern of a close or thick surface on a plate anchors at the
// surface feature's own solid (its centre), not at the plate's union.
TEST_F(SurfaceFeaturesTest, PatternsOfSurfaceFeaturesAnchorAtTheirOwnShape) {
  for (bool thick : {false, true}) {
    SCOPED_TRACE(thick ? "thick surface" : "close surface");
    Restart();
    const PeerSolid plate = PeerBox(-30, -30, -5, 80, 60, 5);
    Solid(plate, "Plate");
    ZYLISpecObject_var item;
    TopoDS_Shape shape;
    if (thick) {
      item = factory->CreateOffset(Skin(PeerBox(10, 0, -5, 10, 10, 5), "Top", FlatAt(0)), 0, 4.0, 0.0);
      shape = BRepPrimAPI_MakeBox(gp_Pnt(10, 0, 0), 10, 10, 4).Shape();
    } else {
      item = factory->CreateClose(Skin(PeerBox(10, 0, 0, 10, 10, 10), "Skin"));
      shape = BRepPrimAPI_MakeBox(gp_Pnt(10, 0, 0), 10, 10, 10).Shape();
    }
    ASSERT_EQ(Raised(item), nullptr);
    // Four instances a quarter turn apart about z, unturned: the centre
    // (15, 5) goes to (-5, 15), (-15, -5), (5, -15).
    ZYLISpecObject_var pattern =
        factory->CreateCircPatt(item, PlaneXY(), ZYLISpecObject_var(), 1, 1, 4, 5.0, 90.0, 1, 1, 0.0, 0, 0);
    ASSERT_TRUE(pattern);
    ASSERT_EQ(Raised(pattern), nullptr);
    const std::pair<double, double> moves[] = {{-20.0, 10.0}, {-30.0, -10.0}, {-10.0, -20.0}};
    std::unique_ptr<ZYLMathGridOfVectors> grid(ZYLIPrtPattern_var(pattern.Get())->GetPositions());
    ASSERT_EQ(grid->GetSecondSize(), 4);
    for (int j = 1; j < 4; ++j) {
      const ZYLMathVector cell = grid->Get(0, j);
      EXPECT_NEAR(cell.GetX(), moves[j - 1].first, 1e-9) << j;
      EXPECT_NEAR(cell.GetY(), moves[j - 1].second, 1e-9) << j;
    }
    TopoDS_Shape expected = BRepAlgoAPI_Fuse(BuildPeerShape(plate), shape).Shape();
    for (const auto& [x, y] : moves) expected = BRepAlgoAPI_Fuse(expected, Moved(shape, x, y, 0)).Shape();
    ASSERT_NE(BodyOf(pattern), nullptr);
    ExpectSame(Measure(BodyOf(pattern)), MeasurePeer(Unified(expected)));
  }
}

// The thick surface's replace names the picked face on the incoming solid;
// a face of another solid, or several faces, are refused and leave no
// feature.
TEST_F(SurfaceFeaturesTest, TheThickSurfacesReplaceNamesTheFaceOnTheIncomingSolid) {
  ZYLISpecObject_var plate = Solid(PeerBox(-10, -10, -20, 40, 40, 5), "Plate");
  ZYLISpecObject_var feature = factory->CreateOffset(Skin(PeerBox(0, 0, 0, 10, 10, 10), "Top", FlatAt(10)), 0, 2.0, 3.0);
  ASSERT_EQ(Raised(feature), nullptr);
  ZYLISpecObject_var holder = NewBody("Other.body");
  ZYLISpecObject_var other = Solid(PeerBox(100, 0, 0, 10, 10, 10), "Other", holder);
  auto Features = [&] {
    size_t count = 0;
    for (ZYLSpecObject* f : static_cast<ZYLFeatContainer*>(part)->GetInstanceList(0)) count += f ? 1 : 0;
    return count;
  };
  ZYLIReplace_var replace(feature.Get());
  ASSERT_TRUE(replace);
  auto Replaced = [&](std::vector<ZYLCell*> iCells, const ZYLISpecObject_var& iScope) {
    ZYLMfBRepAccess* picked = new ZYLMfBRepAccess(std::move(iCells), iScope);
    ZYLBaseUnknown* element = static_cast<ZYLBaseUnknown*>(picked);
    const HRESULT answer = replace->Replace(ZYLUnicodeString("Surface"), element, nullptr);
    picked->Release();
    return answer;
  };
  ZYLCell* otherTop = FaceOfBody(BodyOf(other), AtZ(10));
  ZYLCell* plateTop = FaceOfBody(BodyOf(plate), AtZ(-15));
  ZYLCell* plateBottom = FaceOfBody(BodyOf(plate), AtZ(-20));
  ASSERT_TRUE(otherTop && plateTop && plateBottom);
  const ZYLISpecObject_var before = ZYLIOffset_var(feature.Get())->GetSurfaceOffset();
  size_t count = Features();
  EXPECT_EQ(Replaced({otherTop}, other), E_FAIL);
  EXPECT_EQ(Replaced({plateTop, plateBottom}, plate), E_FAIL);
  EXPECT_EQ(Features(), count);
  EXPECT_EQ(ZYLIOffset_var(feature.Get())->GetSurfaceOffset().Get(), before.Get());
  EXPECT_EQ(Replaced({plateTop}, plate), S_OK);
  ZYLIMfBRep_var named(ZYLIOffset_var(feature.Get())->GetSurfaceOffset().Get());
  ASSERT_TRUE(named);
  std::vector<ZYLCell*> cells;
  ASSERT_EQ(named->GetCells(cells), S_OK);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0], plateTop);

  // The selection: a face picked on a solid is taken itself, not its solid.
  ZYLIReplaceUI_var selection(feature.Get());
  ASSERT_TRUE(selection);
  ZYLMfBRepAccess* face = new ZYLMfBRepAccess({plateTop}, plate);
  ZYLPathElement* path = new ZYLPathElement(plate.Get());
  path->AddChildElement(static_cast<ZYLBaseUnknown*>(face));
  ZYLBaseUnknown_var found;
  EXPECT_EQ(selection->FindValidElementForReplace(ZYLUnicodeString("Surface"), path, nullptr, found), S_OK);
  EXPECT_TRUE(found && found->IsEqual(static_cast<ZYLBaseUnknown*>(face)));
  path->Release();
  face->Release();
}

// The offset dimension's normal on a cylindrical patch is taken on the
// face: radial, at right angles to the axis.
TEST_F(CylinderPatchTest, TheOffsetNormalOfACurvedFaceIsTakenOnTheFace) {
  // One half of the side of a cylinder of radius 5 about the z axis: the
  // surface's own parameters need not lie on it.
  bool kept = false;
  ZYLISpecObject_var surface = Skin(PeerSplitCylinder(0, 0, 0, 5, 10, 2), "Half", [&](ZYLCell* iFace) {
    if (kept || dynamic_cast<ZYLPlane*>(static_cast<ZYLFace*>(iFace)->GetSurface(nullptr))) return false;
    return kept = true;
  });
  ASSERT_TRUE(surface);
  ZYLISpecObject_var feature = factory->CreateOffset(surface, 0, 2.0, 3.0);
  ZYLDimMath math;
  ZYLPrtOffsetBlocNormal(ZYLIOffset_var(feature.Get()), 1.0, math);
  ZYLMathPoint start, end;
  ASSERT_EQ(math.GetPoint(1, start), 1);
  ASSERT_EQ(math.GetPoint(2, end), 1);
  const ZYLMathVector normal = end - start;
  EXPECT_NEAR(normal.Norm(), 1.0, 1e-9);
  // The half from angle 0 to 180 (or 180 to 360) has its middle at 90 (or
  // 270) degrees: the normal there is along y.
  EXPECT_NEAR(normal.GetZ(), 0.0, 1e-9);
  EXPECT_NEAR(std::abs(normal.GetY()), 1.0, 1e-9);
}

// The faces of a thick or close surface are named by the feature, each
// apart (a thickening's top and bottom come from the same skin face): a
// name finds its face again after the feature is rebuilt (the thick
// surface's top offset changed), also once united with a plate that cuts
// into them, and after the part is read back; a reference to the top face
// follows it.
TEST_F(SurfaceFeaturesTest, TheFacesOfSurfaceFeaturesKeepTheirNamesThroughRebuilds) {
  for (const bool thick : {true, false})
    for (const bool incoming : {true, false}) {
      SCOPED_TRACE(thick ? "thick" : "close");
      SCOPED_TRACE(incoming ? "onto a plate" : "first of its body");
      Restart();
      // A plate that the solid's bottom and side at x = 10 cut into.
      if (incoming) Solid(PeerBox(5, -10, -5, 40, 40, 15), "Plate");
      // Thick: the top of the box (z = 10) thickened between z 7 and 12;
      // close: the box between z 0 and 10.
      ZYLISpecObject_var feature =
          thick ? factory->CreateOffset(Skin(PeerBox(0, 0, 0, 10, 10, 10), "Top", FlatAt(10)), 0, 2.0, 3.0)
                : factory->CreateClose(Skin(PeerBox(0, 0, -3, 10, 10, 15), "Skin"));
      ASSERT_EQ(Raised(feature), nullptr);
      const double low = thick ? 7 : -3;
      const std::string featureName = feature->GetName().ConvertToChar();
      auto Side = [low](const ZYLMathPoint& p) {
        return std::abs(p.GetX() - 10) < kTolerance && p.GetZ() > low - kTolerance;
      };
      ZYLMfReportHistory* history = part->GetBRepContainer();
      ZYLCell* top = FaceOfBody(history->GetCurrentBody(), AtZ(12));
      ZYLCell* bottom = FaceOfBody(history->GetCurrentBody(), AtZ(low));
      ZYLCell* side = FaceOfBody(history->GetCurrentBody(), Side);
      ASSERT_TRUE(top && bottom && side);
      std::vector<std::string> names;
      for (ZYLCell* face : {top, bottom, side}) {
        std::string name;
        try {
          name = ZYLMfPrintable(ZYLMfFeaturize(face, *history));
        } catch (ZYLErrorException& e) {
          ADD_FAILURE() << "a face of the feature cannot be named: " << e.Peek()->IsA();
          e.Take()->Release();
          return;
        }
        EXPECT_NE(name.find(featureName), std::string::npos) << name;
        names.push_back(name);
      }
      EXPECT_NE(names[0], names[1]);
      EXPECT_NE(names[0], names[2]);
      EXPECT_NE(names[1], names[2]);
      ZYLISpecObject_var reference = FaceOf(feature, AtZ(12));
      ASSERT_TRUE(reference);
      // Each name finds its face of the current solid, the top at iTop.
      auto Finds = [&](double iTop) {
        ZYLMfReportHistory* now = part->GetBRepContainer();
        ZYLBody* current = now->GetCurrentBody();
        const ZYLCell* expected[] = {FaceOfBody(current, AtZ(iTop)), FaceOfBody(current, AtZ(low)),
                                     FaceOfBody(current, Side)};
        bool all = true;
        for (size_t n = 0; n < names.size(); ++n) {
          const std::vector<ZYLCell*> cells = ZYLBRepDecode(names[n], *now);
          const bool found = cells.size() == 1 && expected[n] && cells[0] == expected[n];
          EXPECT_TRUE(found) << names[n] << " finds " << cells.size();
          all = all && found;
        }
        return all;
      };
      EXPECT_TRUE(Finds(12));
      const double rebuiltTop = thick ? 14 : 12;
      if (thick) ZYLIOffset_var(feature.Get())->ModifyTopOffset(4.0);
      ASSERT_EQ(Raised(feature), nullptr);
      EXPECT_TRUE(Finds(rebuiltTop));
      std::vector<ZYLCell*> cells;
      ASSERT_EQ(ZYLIMfBRep_var(reference.Get())->GetCells(cells), S_OK);
      ASSERT_EQ(cells.size(), 1u);
      EXPECT_EQ(cells[0], FaceOfBody(part->GetBRepContainer()->GetCurrentBody(), AtZ(rebuiltTop)));
      ASSERT_TRUE(SavedAndReopened());
      EXPECT_TRUE(Finds(rebuiltTop));
    }
}

// A close or thick surface rebuilt again and again, onto a plate and first
// of its body, also after a preview and after a failed build: each build's
// result takes the place of the last in the part's geometry, so the part's
// bodies stay as many as after the first build, and the solid stays the
// same. The former result goes whole: the part's objects stay as many as
// after the first build.
TEST_F(SurfaceFeaturesTest, ARebuiltSurfaceFeatureLeavesNoFormerResultBehind) {
  for (const bool thick : {false, true})
    for (const bool incoming : {true, false}) {
      SCOPED_TRACE(thick ? "thick" : "close");
      SCOPED_TRACE(incoming ? "onto a plate" : "first of its body");
      Restart();
      if (incoming) Solid(PeerBox(-10, -10, -5, 40, 40, 5), "Plate");
      ZYLISpecObject_var surface = thick ? Skin(PeerBox(0, 0, 0, 10, 10, 10), "Top", FlatAt(10))
                                         : Skin(PeerBox(0, 0, 0, 10, 10, 10), "Skin");
      ZYLISpecObject_var feature = thick ? factory->CreateOffset(surface, 0, 2.0, 3.0) : factory->CreateClose(surface);
      ASSERT_TRUE(feature);
      ASSERT_EQ(Raised(feature), nullptr);
      // The part's bodies and all its objects.
      const auto bodies = [&] {
        std::vector<ZYLKRNObject*> objects;
        Factory()->GetContainer()->ListObjects(objects);
        return std::make_pair(
            std::count_if(objects.begin(), objects.end(),
                          [](ZYLKRNObject* o) { return dynamic_cast<ZYLBody*>(o->GetInterface()) != nullptr; }),
            objects.size());
      };
      const auto first = bodies();
      const Measured built = Measure(BodyOf(feature));
      for (int rebuild = 1; rebuild <= 3; ++rebuild) {
        SCOPED_TRACE(rebuild);
        if (thick && rebuild == 2) ZYLIPrtPreview_var(feature.Get())->BuildPreviewShape();
        ASSERT_EQ(Raised(feature), nullptr);
        EXPECT_EQ(bodies(), first);
        ExpectSame(Measure(BodyOf(feature)), built);
      }
      // Without its element the build fails and drops its result; with it
      // again, it takes its place.
      if (thick) {
        ZYLIOffset_var(feature.Get())->SwapSurface(ZYLISpecObject_var());
      } else {
        ZYLIClose_var(feature.Get())->SwapCloseElement(ZYLISpecObject_var());
      }
      EXPECT_EQ(RaisedKey(feature), "PrtCloseInp1");
      if (thick) {
        ZYLIOffset_var(feature.Get())->SwapSurface(surface);
      } else {
        ZYLIClose_var(feature.Get())->SwapCloseElement(surface);
      }
      ASSERT_EQ(Raised(feature), nullptr);
      EXPECT_EQ(bodies(), first);
      ExpectSame(Measure(BodyOf(feature)), built);
    }
}

}  // namespace
}  // namespace body_features

namespace body_features {

// A thick surface on a face of the incoming solid: the slab shares the
// solid's side planes (and, with no offset below, the face itself); the
// union is the peer's fused solid, a box again. Read back from the
// thickening, the slab's planes are described from other origins than the
// solid's and its edges lie on p-curves of poles: merging the coplanar
// faces once left those poles on the slab's parameters and the union
// stopped.
TEST_F(SurfaceFeaturesTest, AThickSurfaceOnAFaceOfTheIncomingSolidUnitesWithIt) {
  const struct {
    const char* name;
    bool onTop;  // the plate's top (z = -15), else its side x = 30
    int side;
    double top, bottom;
    PeerSolid slab;
  } rows[] = {{"top, 2 above and 3 below", true, 0, 2, 3, PeerBox(-10, -10, -18, 40, 40, 5)},
              {"top, sides swapped", true, 1, 2, 3, PeerBox(-10, -10, -17, 40, 40, 5)},
              {"top, 1 above and none below", true, 0, 1, 0, PeerBox(-10, -10, -15, 40, 40, 1)},
              {"side, 2 out and 3 in", false, 0, 2, 3, PeerBox(27, -10, -20, 5, 40, 5)}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    const PeerSolid plate = PeerBox(-10, -10, -20, 40, 40, 5);
    ZYLISpecObject_var incoming = Solid(plate, "Plate");
    ZYLCell* face = FaceOfBody(BodyOf(incoming), row.onTop ? AtZ(-15) : [](const ZYLMathPoint& p) {
      return std::abs(p.GetX() - 30) < kTolerance;
    });
    ASSERT_TRUE(face);
    ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var feature =
        factory->CreateOffset(breps->CreateBRepFeature(face, incoming, MfPermanentBody), row.side, row.top, row.bottom);
    ASSERT_TRUE(feature);
    EXPECT_EQ(Raised(feature), nullptr);
    ZYLBody* united = part->GetBRepContainer()->GetCurrentBody();
    ASSERT_NE(united, nullptr);
    const TopoDS_Shape peer = Unified(BRepAlgoAPI_Fuse(BuildPeerShape(plate), BuildPeerShape(row.slab)).Shape());
    ExpectSame(Measure(united), MeasurePeer(peer));
  }
}

}  // namespace body_features
