// Stiffeners, ribs and slots on part documents: their solids against Open
// CASCADE's prisms, pipes and booleans of the same profiles, the checks and
// errors of their builds, the inputs and their defaults, the journal marks
// of the centre curve's ends, pattern instances, the adapters, and a
// stiffener across save and reload.
#include <gtest/gtest.h>
#include <unistd.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBndLib.hxx>
#include <Bnd_Box.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <gp_Ax2.hxx>
#include <gp_Pln.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DimConstraintFixture.h"
#include "FaceWhere.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDocument.h"
#include "ZYLDomain.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtProfile.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIReplace.h"
#include "ZYLMathLine.h"
#include "ZYLIShape.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNJournal.h"
#include "ZYLLinkServices.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMathTransformation.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfDimensions.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartDocument.h"
#include "ZYLPathElement.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtStiffenerExt.h"
#include "ZYLPrtSweep.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace stiffsweep {

constexpr double kPi = 3.14159265358979323846;

using Drawing = std::function<void(ZYLI2DWFFactory&)>;
using Corners = std::vector<std::pair<double, double>>;

void Polygon(ZYLI2DWFFactory& f, const Corners& iCorners, bool iClosed = true) {
  std::vector<ZYLI2DPoint*> points;
  for (const auto& [h, v] : iCorners) points.push_back(f.CreatePoint(h, v));
  for (size_t i = 0; i + 1 < points.size(); ++i) f.CreateLine(points[i], points[i + 1]);
  if (iClosed) f.CreateLine(points.back(), points.front());
}

// A sketch's plane: its origin and its H and V directions.
struct Frame {
  ZYLMathPoint origin;
  ZYLMathVector h, v;
};
// The bracket's profile plane y = 40 and the stiffener's y = 20 (H along
// x, V along z: their normal is -y); the box's plane z = 0.
const Frame kBracketPlane{ZYLMathPoint(0, 40, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1)};
const Frame kStiffenerPlane{ZYLMathPoint(0, 20, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1)};
const Frame kBoxPlane{ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)};
// The slot's profile in x = 0 (H along y, V along z), its centre curve in
// y = 20; the rib's circle in y = 0, its arc in z = 10.
const Frame kSlotProfilePlane{ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1)};
const Frame kSlotCurvePlane{ZYLMathPoint(0, 20, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1)};
const Frame kRibProfilePlane{ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1)};
const Frame kRibCurvePlane{ZYLMathPoint(0, 0, 10), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)};

const Corners kBracket{{0, 0}, {40, 0}, {40, 4}, {4, 4}, {4, 40}, {0, 40}};

// Open CASCADE's face of a polygon given in (x, z) at y, extruded by dy.
TopoDS_Shape PeerXZPrism(const Corners& iCorners, double iY, double iDY) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const auto& [x, z] : iCorners) polygon.Add(gp_Pnt(x, iY, z));
  polygon.Close();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(polygon.Wire()).Face();
  return BRepPrimAPI_MakePrism(face, gp_Vec(0, iDY, 0)).Shape();
}

class StiffenerSweepTest : public ::testing::Test {
 public:
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
    Factory()->OpenCatalog();
  }
  void TearDown() override {
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    unsetenv("ZYLGraphicPath");
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  ZYLIPrtFactory_var Factory() { return ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0)); }
  ZYLGeoFactory* Geometry() { return part->GetGeometricContainer(); }
  size_t Bodies() {
    std::vector<ZYLKRNObject*> objects;
    Geometry()->GetContainer()->ListObjects(objects);
    size_t bodies = 0;
    for (ZYLKRNObject* object : objects)
      if (dynamic_cast<ZYLBody*>(object->GetInterface())) ++bodies;
    return bodies;
  }
  ZYLISpecObject_var Sketch(const Frame& iFrame, const Drawing& iDraw) {
    ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch = factory->CreateSketch(iFrame.origin, iFrame.h, iFrame.v);
    iDraw(*ZYLISketch_var(sketch)->GetFactory());
    sketch->Update();
    return sketch;
  }
  // A first pad of that polygon, iLength along its plane's normal.
  ZYLISpecObject_var Pad(const Frame& iFrame, const Corners& iCorners, double iLength) {
    ZYLISpecObject_var pad = Factory()->CreatePad(Sketch(iFrame, [&](ZYLI2DWFFactory& f) { Polygon(f, iCorners); }));
    ZYLIPrism_var(pad.Get())->ModifyEndOffset(iLength);
    ZYLIPrism_var(pad.Get())->ModifyStartOffset(0);
    EXPECT_EQ(Build(pad), "");
    return pad;
  }
  ZYLISpecObject_var Bracket() { return Pad(kBracketPlane, kBracket, 40); }
  ZYLISpecObject_var Box() { return Pad(kBoxPlane, {{0, 0}, {40, 0}, {40, 40}, {0, 40}}, 10); }
  // A stiffener on the segment (x, z) to (x, z) in y = 20.
  ZYLISpecObject_var Stiffener(double iX1, double iZ1, double iX2, double iZ2) {
    return Factory()->CreateStiffener(Sketch(kStiffenerPlane, [&](ZYLI2DWFFactory& f) {
      f.CreateLine(f.CreatePoint(iX1, iZ1), f.CreatePoint(iX2, iZ2));
    }));
  }
  ZYLISpecObject_var SlotProfile() {
    return Sketch(kSlotProfilePlane, [](ZYLI2DWFFactory& f) { Polygon(f, {{18, 3}, {22, 3}, {22, 7}, {18, 7}}); });
  }
  ZYLISpecObject_var SlotCurve() {
    // Past both ends of the box: no end of the tool lies on a face of it.
    return Sketch(kSlotCurvePlane, [](ZYLI2DWFFactory& f) { f.CreateLine(f.CreatePoint(-5, 5), f.CreatePoint(45, 5)); });
  }
  ZYLISpecObject_var RibProfile() {
    return Sketch(kRibProfilePlane, [](ZYLI2DWFFactory& f) { f.CreateCircle(f.CreatePoint(20, 10), 2); });
  }
  ZYLISpecObject_var RibCurve() {
    return Sketch(kRibCurvePlane, [](ZYLI2DWFFactory& f) {
      f.CreateArcAbout(f.CreatePoint(0, 0), f.CreatePoint(20, 0), f.CreatePoint(0, 20));
    });
  }
  // Builds the feature: "" or the error's key ("update: " and the
  // diagnostic for an update error).
  static std::string Build(const ZYLISpecObject_var& iFeature) {
    try {
      if (const int status = iFeature->Build()) return "status " + std::to_string(status);
    } catch (ZYLErrorException& e) {
      return ErrorKey(e);
    }
    return "";
  }
  static std::string Preview(const ZYLISpecObject_var& iFeature) {
    try {
      ZYLIPrtPreview_var(iFeature.Get())->BuildPreviewShape();
    } catch (ZYLErrorException& e) {
      return ErrorKey(e);
    }
    return "";
  }
  static std::string ErrorKey(ZYLErrorException& e) {
    ZYLError* error = e.Peek();
    if (error->IsAKindOf(ZYLMfErrUpdate::ClassName())) return std::string("update: ") + error->GetMessageText();
    return error->GetMsgId();
  }
  // Whether the build ended in an update error of the feature.
  static bool UpdateFailed(const ZYLISpecObject_var& iFeature) {
    return Build(iFeature).rfind("update: ", 0) == 0 && ZYLIUpdateError_var(iFeature.Get())->GetUpdateError();
  }
  ZYLBody* Result(const ZYLISpecObject_var& iFeature) {
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(iFeature->GetName().ConvertToChar());
    return report ? report->GetResult() : nullptr;
  }
  // Our body against the peer's shape: volume, cells, validity.
  static void ExpectPeer(ZYLBody* iOurs, const TopoDS_Shape& iPeer, double iVolume) {
    ASSERT_NE(iOurs, nullptr);
    const PeerConversion ours = PeerShapeOfBody(iOurs);
    ASSERT_TRUE(ours.failure.empty()) << ours.failure;
    const double expected = PeerVolume(iPeer);
    EXPECT_NEAR(expected, iVolume, 1e-6 * iVolume);
    EXPECT_NEAR(PeerVolume(ours.shape), expected, 1e-6 * expected);
    EXPECT_EQ(PeerCountBody(iOurs), PeerCountShape(iPeer));
    EXPECT_TRUE(PeerValid(ours.shape));
  }

  // Ends the session and reads the part back from the file alone in a new
  // one (the file stays while the part reads from it: its geometry loads
  // on first use); part is null when it does not read.
  void Reopen(const std::string& iPath) {
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    Delete_Session(kSession, 0, 0);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    ZYLPartDocDefineTypes();
    document = ZYLDocument::Create("ZYLPart", "");
    document->storageName(iPath.c_str());
    ZYLIPersistent_var(document)->Load(iPath.c_str(), 0);
    part = ZYLPartDocGetPart(document);
  }

  static constexpr const char* kSession = "stiffener sweep session";
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;

 private:
  int _previousCheck = 0;
};

// The open segment's tool closes beyond the bracket's box: only its piece
// between the plates is added, not the closure's pieces round the bracket.
TEST_F(StiffenerSweepTest, StiffenersOfTheBracketAgreeWithThePeersTriangle) {
  // Thickness 4 either side of y = 20, on the normal's side (-y) or
  // reversed; the segment touching both plates or neither: each adds the
  // triangle between the plates.
  const struct {
    const char* name;
    double x1, z1, x2, z2;
    int symmetric, reversed;
    double low;  // the stiffener's lowest y
  } rows[] = {
      {"symmetric", 30, 4, 4, 30, 1, 0, 18},
      {"one-sided", 30, 4, 4, 30, 0, 0, 16},
      {"reversed", 30, 4, 4, 30, 0, 1, 20},
      {"touching neither plate", 25, 9, 9, 25, 1, 0, 18},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Bracket();
    ZYLISpecObject_var made = Stiffener(row.x1, row.z1, row.x2, row.z2);
    ASSERT_TRUE(made);
    ZYLIStiffener_var stiffener(made.Get());
    stiffener->SetThicknessValue(4);
    stiffener->SetSymmetry(row.symmetric);
    stiffener->SetReversedThicknessDirection(row.reversed);
    EXPECT_EQ(Build(made), "");
    const TopoDS_Shape peer = PeerBoolean(PeerOperation::Union, PeerXZPrism(kBracket, 0, 40),
                                          PeerXZPrism({{4, 4}, {30, 4}, {4, 30}}, row.low, 4));
    ExpectPeer(Result(made), peer, 40 * (40 * 4 + 36 * 4) + 1352);
  }
}

// The y extent of a body (its lowest and highest y).
std::pair<double, double> YExtent(ZYLBody* iBody) {
  const PeerConversion shape = PeerShapeOfBody(iBody);
  Bnd_Box box;
  BRepBndLib::Add(shape.shape, box);
  double x0, y0, z0, x1, y1, z1;
  box.Get(x0, y0, z0, x1, y1, z1);
  return {y0, y1};
}

TEST_F(StiffenerSweepTest, StiffenerThicknessGoesAlongTheNormalOrBothWays) {
  // Thickness 4 from y = 20, whose sketch normal is -y: (0, 4) along it,
  // (0, -4) reversed, (2, 2) symmetric, an unset "Sym" symmetric.
  const struct {
    const char* name;
    int symmetric;  // -1: "Sym" unset
    int reversed;
    double low, high;
  } rows[] = {
      {"one-sided", 0, 0, 16, 20},
      {"reversed", 0, 1, 20, 24},
      {"symmetric", 1, 0, 18, 22},
      {"Sym unset", -1, 0, 18, 22},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Bracket();
    ZYLISpecObject_var made = Stiffener(30, 4, 4, 30);
    ASSERT_TRUE(made);
    ZYLIStiffener_var stiffener(made.Get());
    stiffener->SetThicknessValue(4);
    if (row.symmetric < 0)
      ZYLISpecAttrAccess_var(made.Get())->UnsetAttributeValue("Sym");
    else
      stiffener->SetSymmetry(row.symmetric);
    stiffener->SetReversedThicknessDirection(row.reversed);
    EXPECT_EQ(stiffener->GetSymmetry(), row.symmetric);
    ASSERT_EQ(Preview(made), "");
    const auto [low, high] = YExtent(ZYLIPrtManageFeatBuild_var(made.Get())->GetBody().Get());
    EXPECT_NEAR(low, row.low, 1e-6);
    EXPECT_NEAR(high, row.high, 1e-6);
  }
}

TEST_F(StiffenerSweepTest, StiffenerSidesDefaultsAndErrors) {
  Bracket();
  ZYLISpecObject_var made = Stiffener(30, 4, 4, 30);
  ASSERT_TRUE(made);
  ZYLIStiffener_var stiffener(made.Get());
  // The factory's creation chose the matter side against the bracket.
  EXPECT_NE(stiffener->GetInnerSide(), 0);
  // A side of 0 becomes 1 at the build; -1 stays.
  for (const int side : {0, -1}) {
    SCOPED_TRACE(side);
    stiffener->SetInnerSide(side);
    EXPECT_EQ(Build(made), "");
    EXPECT_EQ(stiffener->GetInnerSide(), side == 0 ? 1 : -1);
  }
  // The build left its thickness as the part's default: the next
  // stiffener starts with it.
  stiffener->SetThicknessValue(3.5);
  EXPECT_EQ(Build(made), "");
  double preference = 0;
  ZYLIShape_var(made.Get())->GetDefaultValue(ZYLUnicodeString("Stiffener_ThicknessValue"), preference);
  EXPECT_EQ(preference, 3.5);
  EXPECT_EQ(ZYLIStiffener_var(Stiffener(20, 4, 4, 20).Get())->GetThicknessValue(), 3.5);
  // Thickness 0 is an update error, never a flat body.
  stiffener->SetThicknessValue(0);
  EXPECT_EQ(Preview(made), "PrtInp1");
  EXPECT_TRUE(UpdateFailed(made));
  // Without a thickness parameter or a side.
  ZYLISpecAttrAccess_var access(made.Get());
  access->UnsetAttributeValue("ThicknessValue");
  access->UnsetAttributeValue("ThicknessDirection");
  EXPECT_EQ(stiffener->GetThicknessValue(), 0.0);
  EXPECT_EQ(stiffener->IsReversedThicknessDirection(), 0);
  stiffener->SetThicknessValue(2);  // nothing to set
  EXPECT_EQ(stiffener->GetThicknessValue(), 0.0);
}

TEST_F(StiffenerSweepTest, ACreationOnASketchWithoutProfileGivesTheSketchBack) {
  // A sketch neither drawn nor updated, on a part without solid: the new
  // profile connects it (which updates it), then no side can be found.
  ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLISpecObject_var empty = sketches->CreateSketch(kStiffenerPlane.origin, kStiffenerPlane.h, kStiffenerPlane.v);
  ZYLIGraphicProperties_var graphics(empty.Get());
  ASSERT_TRUE(graphics);
  const int shown = graphics->GetShowAttr();
  const size_t before = Geometry()->GetContainer()->GetObjectCount();
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    bool raised = false;
    try {
      Factory()->CreateStiffener(empty);
    } catch (ZYLErrorException& e) {
      e.Take()->Flush();
      raised = true;
    }
    EXPECT_TRUE(raised);
    // The sketch is shown as it was, not hidden behind a removed profile.
    EXPECT_EQ(graphics->GetShowAttr(), shown);
    // The one object more is the sketch's own (empty) body of its update.
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> body(empty->GetImplementationValue("ZYLBody"));
    EXPECT_TRUE(body && body->Size() == 1);
    EXPECT_EQ(Geometry()->GetContainer()->GetObjectCount(), before + 1);
  }
}

TEST_F(StiffenerSweepTest, StiffenerProfilesThatCannotBeThickened) {
  const struct {
    const char* name;
    Drawing draw;
    const char* key;
  } rows[] = {
      {"a closed contour", [](ZYLI2DWFFactory& f) { Polygon(f, {{10, 10}, {20, 10}, {20, 20}}); }, "PrtSketchInp3"},
      {"two contours",
       [](ZYLI2DWFFactory& f) {
         f.CreateLine(f.CreatePoint(10, 10), f.CreatePoint(20, 10));
         f.CreateLine(f.CreatePoint(10, 20), f.CreatePoint(20, 20));
       },
       "PrtSketchInp4"},
      {"an isolated point beside the segment",
       [](ZYLI2DWFFactory& f) {
         f.CreateLine(f.CreatePoint(30, 4), f.CreatePoint(4, 30));
         f.CreatePoint(20, 20);
       },
       "PrtSketchInp6"},
      {"no curve", [](ZYLI2DWFFactory&) {}, "PrtSketchInp1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Bracket();
    // Made without a sketch (a closed or split profile has no side), then
    // given it.
    ZYLISpecObject_var made = Factory()->CreateStiffener();
    ASSERT_TRUE(made);
    ZYLIPrtProfile_var(ZYLIStiffener_var(made.Get())->GetProfile().Get())->AddElement(Sketch(kStiffenerPlane, row.draw));
    EXPECT_EQ(Preview(made), row.key);
    EXPECT_TRUE(UpdateFailed(made));
  }
  // After a pad that built nothing, the preview has no input body.
  TearDown();
  SetUp();
  ZYLISpecObject_var pad = Factory()->CreatePad(Sketch(kBracketPlane, [](ZYLI2DWFFactory& f) { Polygon(f, kBracket); }));
  ZYLIPrism_var(pad.Get())->ModifyEndOffset(0);
  ZYLIPrism_var(pad.Get())->ModifyStartOffset(0);
  EXPECT_NE(Build(pad), "");
  ZYLISpecObject_var lone = Factory()->CreateStiffener();
  ASSERT_TRUE(lone);
  ZYLIPrtProfile_var(ZYLIStiffener_var(lone.Get())->GetProfile().Get())
      ->AddElement(Sketch(kStiffenerPlane, [](ZYLI2DWFFactory& f) {
        f.CreateLine(f.CreatePoint(30, 4), f.CreatePoint(4, 30));
      }));
  EXPECT_EQ(Preview(lone), "PrtInt1");
}

TEST_F(StiffenerSweepTest, StiffenerDimensionRunsAcrossTheThickness) {
  Bracket();
  ZYLISpecObject_var made = Stiffener(30, 4, 4, 30);
  ZYLIStiffener_var stiffener(made.Get());
  stiffener->SetThicknessValue(6);
  ZYLMathPoint centre;
  ZYLIPrtProfile_var(stiffener->GetProfile().Get())->GetCenter(centre);
  for (const int symmetric : {1, 0}) {
    SCOPED_TRACE(symmetric);
    stiffener->SetSymmetry(symmetric);
    ZYLMathVector d;
    ZYLIPrtStiffener_var(made.Get())->GetDirection(d);
    EXPECT_NEAR(std::fabs(d.GetY()), 1.0, 1e-12);
    ZYLPrtStiffenerDim dim(made.Get());
    ZYLDimTempCst constraint;
    ZYLDimMath geometry;
    dim.GetQuickTempDimension(ZYLICkeParm_var(), constraint, geometry, 3);
    ZYLMathPoint first, second;
    ASSERT_TRUE(geometry.GetPoint(1, first) && geometry.GetPoint(2, second));
    const ZYLMathPoint from = symmetric ? centre - d * 3.0 : centre;
    const ZYLMathPoint to = symmetric ? centre + d * 3.0 : centre + d * 6.0;
    EXPECT_NEAR((first - from).Norm(), 0.0, 1e-9);
    EXPECT_NEAR((second - to).Norm(), 0.0, 1e-9);
    EXPECT_EQ(constraint.GetType(), 2);
  }
}

TEST_F(StiffenerSweepTest, SlotsAndRibsAgreeWithThePeersSweeps) {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(40, 40, 10)).Shape();
  {
    Box();
    ZYLISpecObject_var slot = Factory()->CreateSlot(SlotProfile(), SlotCurve());
    ASSERT_TRUE(slot);
    EXPECT_EQ(Build(slot), "");
    const TopoDS_Shape tool = BRepPrimAPI_MakeBox(gp_Pnt(-5, 18, 3), gp_Pnt(45, 22, 7)).Shape();
    ExpectPeer(Result(slot), BRepAlgoAPI_Cut(box, tool).Shape(), 16000 - 640);
    EXPECT_EQ(ZYLIShapeFeatureProperties_var(slot.Get())->GetPolarity(), ZYLUnicodeString("Remove"));
  }
}

// Inside a body whose polarity is remove, a rib removes and a slot adds the
// same swept square (x from -5 to 45 through the 40 x 40 x 10 box); a
// stiffener still answers the polarity "Add".
TEST_F(StiffenerSweepTest, InABodyThatRemovesARibRemovesAndASlotAdds) {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(40, 40, 10)).Shape();
  const TopoDS_Shape tool = BRepPrimAPI_MakeBox(gp_Pnt(-5, 18, 3), gp_Pnt(45, 22, 7)).Shape();
  const struct {
    const char* name;
    bool rib;
    PeerOperation operation;
    double volume;
  } rows[] = {
      {"rib", true, PeerOperation::Diff, 16000 - 640},
      {"slot", false, PeerOperation::Union, 16000 + 160},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(base);
    part->GetBRepContainer()->CreateReport("Base", {}, {MfKeyNone})->StoreBody(
        BuildPeerBody(*part->GetGeometricContainer(), PeerBox(0, 0, 0, 40, 40, 10)));
    ZYLISpecObject_var made = row.rib ? Factory()->CreateRib(SlotProfile(), SlotCurve())
                                      : Factory()->CreateSlot(SlotProfile(), SlotCurve());
    ASSERT_TRUE(made);
    ZYLSpecObject* father =
        part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Father"));
    ZYLIShapeFeatureProperties_var(static_cast<ZYLBaseUnknown*>(father))->SetPolarity(ZYLUnicodeString("Remove"));
    father->SetSpecObject(father->AddAttribute(ZYLUnicodeString("Held"), tk_component), made->GetSpecObject());
    EXPECT_EQ(Build(made), "");
    ExpectPeer(Result(made), PeerBoolean(row.operation, box, tool), row.volume);
  }
  TearDown();
  SetUp();
  Bracket();
  ZYLISpecObject_var stiffener = Stiffener(30, 4, 4, 30);
  ZYLSpecObject* father = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Father"));
  ZYLIShapeFeatureProperties_var(static_cast<ZYLBaseUnknown*>(father))->SetPolarity(ZYLUnicodeString("Remove"));
  father->SetSpecObject(father->AddAttribute(ZYLUnicodeString("Held"), tk_component), stiffener->GetSpecObject());
  EXPECT_EQ(ZYLIShapeFeatureProperties_var(stiffener.Get())->GetPolarity(), ZYLUnicodeString("Add"));
}

// The quarter torus's end circles lie in the box's faces x = 0 and y = 0,
// each alone in its loop with its vertex on the box's top edge, and the
// torus's outer seam lies in the top face: the union is the peer's
// simplified solid.
TEST_F(StiffenerSweepTest, RibsAgreeWithThePeersTorus) {
  const TopoDS_Shape box = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 0), gp_Pnt(40, 40, 10)).Shape();
  // The rib's quarter torus, with no control and with a pulling direction.
  for (const bool pulling : {false, true}) {
    SCOPED_TRACE(pulling);
    TearDown();
    SetUp();
    Box();
    ZYLISpecObject_var rib = Factory()->CreateRib(RibProfile(), RibCurve());
    ASSERT_TRUE(rib);
    if (pulling) ZYLISweep_var(rib.Get())->SetPullingDirection(0, 0, 1);
    EXPECT_EQ(ZYLISweep_var(rib.Get())->HasPullingDirection(), pulling ? 1 : 0);
    EXPECT_EQ(Build(rib), "");
    const TopoDS_Shape torus = BRepPrimAPI_MakeTorus(gp_Ax2(gp_Pnt(0, 0, 10), gp_Dir(0, 0, 1)), 20, 2, kPi / 2).Shape();
    ExpectPeer(Result(rib), PeerBoolean(PeerOperation::Union, box, torus), 16000 + 20 * kPi * kPi);
    EXPECT_EQ(ZYLIShapeFeatureProperties_var(rib.Get())->GetPolarity(), ZYLUnicodeString("Add"));
  }
}

TEST_F(StiffenerSweepTest, SweepInputChecks) {
  const struct {
    const char* name;
    std::function<void(StiffenerSweepTest&, const ZYLISpecObject_var&)> change;
    std::string expected;
  } rows[] = {
      {"as drawn", [](StiffenerSweepTest&, const ZYLISpecObject_var&) {}, ""},
      {"a stored Up To Last",
       [](StiffenerSweepTest&, const ZYLISpecObject_var& iSlot) {
         ZYLISpecObject_var limit;
         ZYLIPrtSweep_var(iSlot.Get())->GetLimit(1, limit);
         ZYLIPrtSimpleLimit_var(limit.Get())->SetExtentTypeName(ZYLUnicodeString("Up To Last "));
       },
       "PrtInt2"},
      {"a centre curve parallel to the profile",
       [](StiffenerSweepTest& t, const ZYLISpecObject_var& iSlot) {
         const Frame parallel{ZYLMathPoint(5, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1)};
         ZYLISweep_var(iSlot.Get())->SetCenterCurve(t.Sketch(parallel, [](ZYLI2DWFFactory& f) {
           f.CreateLine(f.CreatePoint(0, 0), f.CreatePoint(10, 10));
         }));
       },
       "PrtSweepInp2"},
      {"a pulling direction along z",
       [](StiffenerSweepTest&, const ZYLISpecObject_var& iSlot) {
         ZYLISweep_var(iSlot.Get())->SetPullingDirection(0, 0, 1);
       },
       ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Box();
    ZYLISpecObject_var slot = Factory()->CreateSlot(SlotProfile(), SlotCurve());
    ASSERT_TRUE(slot);
    row.change(*this, slot);
    EXPECT_EQ(Preview(slot), row.expected);
    if (row.expected.empty()) {
      EXPECT_EQ(Build(slot), "");
    } else {
      EXPECT_TRUE(UpdateFailed(slot));
    }
  }
  // A zero pulling direction without reference steers nothing, and its
  // check refuses it.
  ZYLISpecObject_var free = Factory()->CreateSlot(SlotProfile(), SlotCurve());
  ZYLISweep_var(free.Get())->SetPullingDirection(0, 0, 0);
  EXPECT_EQ(ZYLISweep_var(free.Get())->HasPullingDirection(), 0);
  std::string spine;
  try {
    ZYLIPrtSweep_var(free.Get())->BuildSpineFromPullingDir();
  } catch (ZYLErrorException& e) {
    spine = ErrorKey(e);
  }
  EXPECT_EQ(spine, "PrtSweepInp1");
  // SetLimit takes "None" and "Up To Next" only.
  ZYLISpecObject_var slot = Factory()->CreateSlot(SlotProfile(), SlotCurve());
  ZYLISweep_var sweep(slot.Get());
  std::string refused;
  try {
    sweep->SetLimit(2, ZYLUnicodeString("Up To Plane"));
  } catch (ZYLErrorException& e) {
    refused = ErrorKey(e);
  }
  EXPECT_EQ(refused, "PrtInp1");
  EXPECT_EQ(sweep->GetLimit(2), ZYLUnicodeString("None"));
  sweep->SetLimit(1, ZYLUnicodeString("Up To Next"));
  EXPECT_EQ(sweep->GetLimit(1), ZYLUnicodeString("Up To Next"));
  EXPECT_EQ(ZYLIPrtToPattern_var(slot.Get())->SpecificPatternNecessity(), 1);
  EXPECT_EQ(ZYLIPrtToPattern_var(slot.Get())->ValidForUserPattern(), 0);
  // An open profile: the sweep operator refuses a wire profile.
  ZYLISpecObject_var open = Factory()->CreateSlot(
      Sketch(kSlotProfilePlane, [](ZYLI2DWFFactory& f) { Polygon(f, {{18, 3}, {22, 3}, {22, 7}}, false); }),
      SlotCurve());
  EXPECT_NE(Build(open).rfind("update: ", 0), std::string::npos);
}

TEST_F(StiffenerSweepTest, TheCentreCurvesEndsAreMarkedInTheJournal) {
  Box();
  ZYLISpecObject_var slot = Factory()->CreateSlot(SlotProfile(), SlotCurve());
  ZYLPrtSweep helper(slot.Get());
  ZYLKRNJournalList journal;
  // A creation the operator reported without information gets number 0.
  ZYLListPtrZYLGeometry none, made;
  made.Append(Geometry()->CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)));
  journal.Report(ZYLKRNJournalItem::Creation, none, made);
  helper.ProcessJournalList(&journal);
  std::vector<int> infos;
  int deletions = 0;
  for (ZYLKRNJournal* entry = journal.Next(); entry; entry = journal.Next(entry)) {
    ZYLKRNJournalItem* item = entry->CastToReportItem();
    if (!item) continue;
    if (item->GetType() == ZYLKRNJournalItem::Creation && item->GetInfo()) infos.push_back(item->GetInfo()->GetNumber());
    if (item->GetType() == ZYLKRNJournalItem::Deletion) ++deletions;
  }
  EXPECT_EQ(infos, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(deletions, 2);
}

// A pattern instance (no report) turned 180 degrees about z: the slot's
// and the stiffener's solids (y from 18 to 22) come to y from -22 to -18
// (the stiffener's by two turns of 90 degrees), and rebuilding leaves no
// body behind: neither the moved inputs nor the former instance's solid.
TEST_F(StiffenerSweepTest, APatternInstanceTurnsAndLeavesNoConstructionBodies) {
  const struct {
    const char* name;
    std::function<ZYLISpecObject_var(StiffenerSweepTest&)> make;
  } rows[] = {
      {"slot",
       [](StiffenerSweepTest& t) {
         t.Box();
         return t.Factory()->CreateSlot(t.SlotProfile(), t.SlotCurve());
       }},
      {"stiffener",
       [](StiffenerSweepTest& t) {
         t.Bracket();
         ZYLISpecObject_var made = t.Stiffener(30, 4, 4, 30);
         ZYLIStiffener_var(made.Get())->SetThicknessValue(4);
         return made;
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    ZYLISpecObject_var made = row.make(*this);
    ASSERT_TRUE(made);
    ZYLIPrtManageFeatBuild_var state(made.Get());
    state->ReportIsNotNecessary();
    state->SetLocalSketchTransfo(ZYLMathTransformation(ZYLMathLine(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1)), kPi));
    size_t bodies = 0;
    for (int pass = 0; pass < 3; ++pass) {
      SCOPED_TRACE(pass);
      ASSERT_EQ(ZYLIShape_var(made.Get())->BuildShape(), 0);
      const auto [low, high] = YExtent(state->GetBody().Get());
      EXPECT_NEAR(low, -22, 1e-6);
      EXPECT_NEAR(high, -18, 1e-6);
      if (pass == 1) bodies = Bodies();
      if (pass == 2) {
        EXPECT_EQ(Bodies(), bodies);
      }
    }
  }
}

// Saved and read back from the file alone, a stiffener keeps its thickness,
// symmetry, sides and profile, a slot and a rib their profile, centre curve
// and limits; with kBuild each is built before the save (the additions,
// a stiffener's and a rib's, leave their booleans' pieces in the geometry
// that the save streams); with kRebuild each also rebuilds the same solid
// after the part's update.
template <bool kBuild, bool kRebuild = false>
void SaveAndReload(StiffenerSweepTest& t) {
  static_assert(kBuild || !kRebuild);
  const auto expectSweep = [](const ZYLISpecObject_var& iMade, const char* iEnd) {
    ZYLISweep_var sweep(iMade.Get());
    ASSERT_TRUE(sweep);
    EXPECT_EQ(sweep->GetLimit(2), ZYLUnicodeString(iEnd));
    EXPECT_EQ(sweep->GetLimit(1), ZYLUnicodeString("None"));
    ZYLISpecObject_var element;
    ZYLIPrtProfile_var(sweep->GetProfile().Get())->GetElement(1, element);
    EXPECT_TRUE(ZYLISketch_var(element.Get()));
    ZYLISpecObject_var curve;
    ZYLIPrtCenterCurve_var(sweep->GetCenterCurve().Get())->GetElement(curve);
    EXPECT_TRUE(ZYLISketch_var(curve.Get()));
  };
  const struct {
    const char* name;
    std::function<ZYLISpecObject_var(StiffenerSweepTest&)> make;
    std::function<void(const ZYLISpecObject_var&)> expect;
  } rows[] = {
      {"stiffener",
       [](StiffenerSweepTest& t) {
         t.Bracket();
         ZYLISpecObject_var made = t.Stiffener(30, 4, 4, 30);
         ZYLIStiffener_var stiffener(made.Get());
         stiffener->SetThicknessValue(3);
         stiffener->SetSymmetry(0);
         stiffener->SetReversedThicknessDirection(1);
         return made;
       },
       [](const ZYLISpecObject_var& iMade) {
         ZYLIStiffener_var stiffener(iMade.Get());
         ASSERT_TRUE(stiffener);
         EXPECT_DOUBLE_EQ(stiffener->GetThicknessValue(), 3);
         EXPECT_EQ(stiffener->GetSymmetry(), 0);
         EXPECT_EQ(stiffener->IsReversedThicknessDirection(), 1);
         EXPECT_EQ(stiffener->GetInnerSide(), 1);
         EXPECT_TRUE(ZYLIPrtProfile_var(stiffener->GetProfile().Get()));
       }},
      {"slot",
       [](StiffenerSweepTest& t) {
         t.Box();
         ZYLISpecObject_var made = t.Factory()->CreateSlot(t.SlotProfile(), t.SlotCurve());
         ZYLISweep_var(made.Get())->SetLimit(2, ZYLUnicodeString("Up To Next"));
         return made;
       },
       [&](const ZYLISpecObject_var& iMade) { expectSweep(iMade, "Up To Next"); }},
      {"rib",
       [](StiffenerSweepTest& t) {
         t.Box();
         return t.Factory()->CreateRib(t.SlotProfile(), t.SlotCurve());
       },
       [&](const ZYLISpecObject_var& iMade) {
         expectSweep(iMade, "None");
         EXPECT_EQ(ZYLIShapeFeatureProperties_var(iMade.Get())->GetPolarity(), ZYLUnicodeString("Add"));
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    t.TearDown();
    t.SetUp();
    ZYLISpecObject_var made = row.make(t);
    ASSERT_TRUE(made);
    double volume = 0;
    if (kBuild) {
      ASSERT_EQ(t.Build(made), "");
      ASSERT_NE(t.Result(made), nullptr);
      volume = PeerVolume(PeerShapeOfBody(t.Result(made)).shape);
      EXPECT_GT(volume, 0);
    }
    const std::string name = made->GetName().ConvertToChar();
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("stiffsweep_" + std::to_string(::getpid()) + ".ZYLPart")).string();
    // The file stays while the part reads from it: its geometry loads on
    // first use.
    const std::unique_ptr<const std::string, void (*)(const std::string*)> removed(
        &path, [](const std::string* iPath) { std::filesystem::remove(*iPath); });
    t.document->storageName(path.c_str());
    ZYLIPersistent_var(t.document)->SaveAs(path.c_str(), 0);
    made = NULL_var;
    t.Reopen(path);
    ASSERT_NE(t.part, nullptr);
    // The part's update, feature by feature.
    for (ZYLSpecObject* feature : t.part->GetPrtPart()->GetMainTool()->GetFeatures()) {
      ZYLISpecObject_var each(feature);
      if (each->GetName().ConvertToChar() == name) made = each;
      if (!kRebuild) continue;
      if (ZYLIShapeFeatureProperties_var properties = ZYLIShapeFeatureProperties_var(feature)) {
        ZYLListVal<ZYLISpecObject_var> sketches;
        properties->GiveMeYourFavoriteSketches(sketches);
        for (int i = 1; i <= sketches.Size(); ++i) sketches[i]->Update();
      }
      EXPECT_EQ(t.Build(each), "") << each->GetName().ConvertToChar();
    }
    ASSERT_TRUE(made);
    row.expect(made);
    if (kRebuild) {
      ZYLBody* rebuilt = t.Result(made);
      EXPECT_NE(rebuilt, nullptr);
      if (rebuilt) {
        EXPECT_NEAR(PeerVolume(PeerShapeOfBody(rebuilt).shape), volume, 1e-6 * volume);
      }
    }
  }
}

TEST_F(StiffenerSweepTest, SaveAndReloadKeepTheInputs) { SaveAndReload<false>(*this); }

TEST_F(StiffenerSweepTest, SaveAfterTheBuildAndReloadKeepTheInputs) { SaveAndReload<true>(*this); }

// The part's geometry reads back whole (a stiffener's tool left pieces
// whose loops named edges the union merged away, and a dropped tool took
// surfaces and edges the union's result still held: the saved geometry
// did not read back, so every feature refused its profile).
TEST_F(StiffenerSweepTest, SaveAndReloadRebuildTheSameSolid) { SaveAndReload<true, true>(*this); }

// A part in the layout older parts were saved in, where the "PartBody"
// startup served as the main body (the body's features, a box pad and a
// slot through it, both built, listed and numbered on the startup): saved
// and read back, the main body is the startup's instance, with the same
// features under the same names and the solid saved; rebuilt, the same
// solid; saved and read back again, the same.
TEST_F(StiffenerSweepTest, AnOlderPartReopensWithTheSameSolid) {
  constexpr double kSlotted = 40 * 40 * 10 - 4 * 4 * 40;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("oldlayout_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::unique_ptr<const std::filesystem::path, void (*)(const std::filesystem::path*)> removed(
      &folder, [](const std::filesystem::path* iFolder) {
        std::error_code ec;
        std::filesystem::remove_all(*iFolder, ec);
      });
  {
    ZYLISpecObject_var pad = Box();
    ASSERT_EQ(Build(pad), "");
    ZYLISpecObject_var slot = Factory()->CreateSlot(SlotProfile(), SlotCurve());
    ASSERT_EQ(Build(slot), "");
  }
  ZYLSpecObject* body = part->GetMainToolFeature();
  ZYLSpecObject* startUp = body->GetStartUpPtr();
  ASSERT_TRUE(startUp && startUp != body);
  const std::vector<ZYLSpecObject*> features = ZYLIMechanicalTool_var(body)->GetFeatures();
  for (ZYLSpecObject* feature : features) {
    ZYLIMechanicalTool_var(body)->RemoveFeature(feature);
    ZYLIMechanicalTool_var(startUp)->AppendFeature(feature);
    feature->SetOwnerTable(startUp);
  }
  ASSERT_EQ(ZYLIMechanicalTool_var(startUp)->GetFeatures(), features);
  std::string path = (folder / "Old.ZYLPart").string();
  document->storageName(path.c_str());
  ZYLIPersistent_var(document)->SaveAs(path.c_str(), 0);
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    Reopen(path);
    ASSERT_NE(part, nullptr);
    ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool();
    ASSERT_TRUE(tool);
    EXPECT_FALSE(tool->GetFeature()->IsAStartUp());
    EXPECT_TRUE(ZYLIMechanicalTool_var(part->LocateStartUp(ZYLUnicodeString("PartBody")))->GetFeatures().empty());
    std::vector<std::string> names;
    for (ZYLSpecObject* feature : tool->GetFeatures()) names.emplace_back(ZYLISpecObject_var(feature)->GetName().ConvertToChar());
    ASSERT_EQ(names, (std::vector<std::string>{"Pad.1", "Slot.1"}));
    ZYLISpecObject_var slot(tool->GetLastFeature());
    ASSERT_NE(Result(slot), nullptr);
    EXPECT_NEAR(PeerVolume(PeerShapeOfBody(Result(slot)).shape), kSlotted, 1e-6 * kSlotted);
    // The part's update, feature by feature (each bound to its type).
    for (ZYLSpecObject* feature : tool->GetFeatures()) {
      ZYLISpecObject_var each(feature);
      ZYLIShapeFeatureProperties_var properties(each.Get());
      ASSERT_TRUE(properties) << each->GetName().ConvertToChar();
      ZYLListVal<ZYLISpecObject_var> sketches;
      properties->GiveMeYourFavoriteSketches(sketches);
      for (int i = 1; i <= sketches.Size(); ++i) sketches[i]->Update();
      EXPECT_EQ(Build(each), "") << each->GetName().ConvertToChar();
    }
    ASSERT_NE(Result(slot), nullptr);
    EXPECT_NEAR(PeerVolume(PeerShapeOfBody(Result(slot)).shape), kSlotted, 1e-6 * kSlotted);
    slot = NULL_var;
    tool = NULL_var;
    path = (folder / ("Again" + std::to_string(pass) + ".ZYLPart")).string();
    document->storageName(path.c_str());
    ZYLIPersistent_var(document)->SaveAs(path.c_str(), 0);
    ASSERT_TRUE(std::filesystem::exists(path));
  }
}

TEST_F(StiffenerSweepTest, OlderSweepsHandTheirSketchesToTheMainBody) {
  Box();
  ZYLISpecObject_var rib = Factory()->CreateRib(RibProfile(), RibCurve());
  ZYLISpecObject_var old = RibProfile();
  ZYLISpecAttrAccess_var(rib.Get())->SetSpecObject("Profile", old.Get());
  ZYLISpecAttrAccess_var(rib.Get())->UnsetAttributeValue("ExtendedProfile");
  ZYLISweep_var sweep(rib.Get());
  EXPECT_EQ(sweep->GetProfile()->GetSpecObject(), old->GetSpecObject());
  EXPECT_EQ(ZYLIMechanicalCCP_var(rib.Get())->CanBeCopied(), 0);
  sweep->SetProfile(RibProfile());
  EXPECT_FALSE(ZYLISpecAttrAccess_var(rib.Get())->TestAttributeValue("Profile"));
  EXPECT_TRUE(ZYLIPrtProfile_var(sweep->GetProfile().Get()));
  EXPECT_EQ(ZYLIMechanicalCCP_var(rib.Get())->CanBeCopied(), 1);
  const auto& features = part->GetPrtPart()->GetMainTool()->GetFeatures();
  EXPECT_NE(std::find(features.begin(), features.end(), old->GetSpecObject()), features.end());
}

// Pasted on the main body: a rib directly, a slot only with a sketch in the
// path; a stiffener only on a plane or a body of shape features, never on
// the main body.
TEST_F(StiffenerSweepTest, WherePastesAreAccepted) {
  Bracket();
  ZYLISpecObject_var rib = Factory()->CreateRib(SlotProfile(), SlotCurve());
  ZYLISpecObject_var slot = Factory()->CreateSlot(SlotProfile(), SlotCurve());
  ZYLISpecObject_var stiffener = Stiffener(30, 4, 4, 30);
  ZYLISpecObject_var sketch = SlotCurve();
  ZYLSpecObject* main = part->GetMainToolFeature();
  ASSERT_NE(main, nullptr);
  ZYLPathElement onMain(static_cast<ZYLBaseUnknown*>(main));
  onMain.AddChildElement(slot.Get());
  ZYLPathElement onPlane(static_cast<ZYLBaseUnknown*>(
      Geometry()->CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0))));
  onPlane.AddChildElement(stiffener.Get());
  ZYLPathElement underSketch(sketch.Get());
  underSketch.AddChildElement(static_cast<ZYLBaseUnknown*>(main));
  underSketch.AddChildElement(slot.Get());
  const struct {
    const char* name;
    ZYLISpecObject_var feature;
    ZYLPathElement* path;
    int valid;
  } rows[] = {
      {"rib on the main body", rib, &onMain, 1},
      {"slot on the main body", slot, &onMain, 0},
      {"slot under a sketch", slot, &underSketch, 1},
      {"stiffener on the main body", stiffener, &onMain, 0},
      {"stiffener on a plane", stiffener, &onPlane, 1},
      {"no path", rib, nullptr, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(ZYLIMechanicalCCP_var(row.feature.Get())->IsElementValidForPaste(row.path), row.valid);
  }
}

// The replace of "Support" takes a face picked by a B-rep access: one the
// sweep made and was picked on is refused; another is named on the sweep's
// input feature and becomes its reference surface; a sweep without input
// feature has nothing to name it on (E_FAIL, nothing set).
TEST_F(StiffenerSweepTest, SupportBehaviourAndReplace) {
  ZYLISpecObject_var pad = Box();
  ZYLISpecObject_var slot = Factory()->CreateSlot(SlotProfile(), SlotCurve());
  ZYLIAttrBehavior_var behaviour(slot.Get());
  ASSERT_TRUE(behaviour);
  ZYLSpecBehaviorAlternatives* alternatives = nullptr;
  EXPECT_EQ(behaviour->GetRequestedBehavior(ZYLUnicodeString("Profile"), alternatives), E_FAIL);
  EXPECT_EQ(alternatives, nullptr);
  EXPECT_EQ(behaviour->GetRequestedBehavior(ZYLUnicodeString("Support"), alternatives), S_OK);
  ASSERT_NE(alternatives, nullptr);
  EXPECT_EQ(alternatives->Size(), 2);
  for (int i = 1; i <= alternatives->Size(); ++i) delete (*alternatives)[i];
  delete alternatives;
  ZYLIReplace_var replace(slot.Get());
  ASSERT_TRUE(replace);
  ZYLBaseUnknown* candidate = nullptr;
  EXPECT_EQ(replace->Replace(ZYLUnicodeString("Profile"), candidate, nullptr), E_FAIL);

  // A face whose vertices all pass the test, picked on the feature.
  auto picked = [this](const ZYLISpecObject_var& iOn, const std::function<bool(const ZYLMathPoint&)>& iTest) {
    ZYLCell* face = solid_tests::FaceWhere(Result(iOn), iTest);
    if (!face) return ZYLBaseUnknown_var();
    auto* access = new ZYLMfBRepAccess({face}, iOn);
    ZYLBaseUnknown_var held(static_cast<ZYLBaseUnknown*>(access));
    access->Release();
    return held;
  };
  // The box's top picked on the slot's own result, and on the pad's.
  auto atTop = [](const ZYLMathPoint& p) { return std::abs(p.GetZ() - 10) < 1e-9; };
  ASSERT_EQ(Build(slot), "");
  ZYLBaseUnknown_var own = picked(slot, atTop);
  ZYLBaseUnknown_var top = picked(pad, atTop);
  ASSERT_TRUE(own && top);
  ASSERT_TRUE(ZYLIBRepAccess_var(own.Get())->GetFeature());
  EXPECT_EQ(ZYLIBRepAccess_var(own.Get())->GetFeature()->GetSpecObject(), pad->GetSpecObject());
  const ZYLUnicodeString support("Support");
  ZYLUnicodeString message;
  int validity = 1;
  EXPECT_EQ(replace->IsElementValidForReplace(support, own.Get(), message, validity, nullptr), E_FAIL);
  EXPECT_EQ(validity, 0);
  EXPECT_EQ(replace->IsElementValidForReplace(support, top.Get(), message, validity, nullptr), S_OK);
  EXPECT_EQ(validity, 1);

  ZYLBaseUnknown* element = top.Get();
  ASSERT_EQ(replace->Replace(support, element, nullptr), S_OK);
  ZYLISpecObject_var surface(element);
  ASSERT_TRUE(surface && ZYLIMfBRep_var(surface.Get()));
  EXPECT_NE(static_cast<ZYLBaseUnknown*>(surface.Get()), top.Get());
  ZYLISpecObject_var set = ZYLISweep_var(slot.Get())->GetReferenceSurface();
  ASSERT_TRUE(set);
  EXPECT_EQ(set->GetSpecObject(), surface->GetSpecObject());
  // Named on the input feature: the pad's top face.
  ASSERT_TRUE(ZYLIMfRsur_var(surface.Get()));
  ASSERT_TRUE(ZYLIMfRsur_var(surface.Get())->GetSupport());
  EXPECT_EQ(ZYLIMfRsur_var(surface.Get())->GetSupport()->GetSpecObject(), pad->GetSpecObject());
  EXPECT_EQ(ZYLIMfRsur_var(surface.Get())->IsSame(ZYLIBRepAccess_var(top.Get())), 1);

  ZYLISpecObject_var alone = Factory()->CreateSlot(SlotProfile(), SlotCurve());
  ASSERT_EQ(ZYLIShapeInOutAccess_var(alone.Get())->SetInputFeature(ZYLISpecObject_var()), S_OK);
  ZYLIReplace_var aloneReplace(alone.Get());
  element = top.Get();
  EXPECT_EQ(aloneReplace->Replace(support, element, nullptr), E_FAIL);
  EXPECT_EQ(element, top.Get());
  EXPECT_FALSE(ZYLISweep_var(alone.Get())->GetReferenceSurface());
}

// The test constraints let go of their elements on every way out, before
// the part goes.
struct ConstraintsCleared {
  ConstraintsCleared() = default;
  ConstraintsCleared(const ConstraintsCleared&) = delete;
  ConstraintsCleared& operator=(const ConstraintsCleared&) = delete;
  ~ConstraintsCleared() { testConstraints.clear(); }
};

// The edge of the sketch's body whose two vertices lie at the points.
ZYLCell* SketchEdgeAt(const ZYLISpecObject_var& iSketch, const ZYLMathPoint& iFrom, const ZYLMathPoint& iTo) {
  return PeerEdgeOfBody(ZYLISketch_var(iSketch.Get())->GetBody(), iFrom, iTo);
}

// Dimension constraints shown in views: a stiffener's own ones in the
// views orthogonal to its profile's plane, its sketch's in every view.
TEST_F(StiffenerSweepTest, TheStiffenerPlacesItsOwnAndItsSketchsDimensionConstraints) {
  testConstraints.clear();
  const ConstraintsCleared cleared;
  Bracket();
  ZYLISpecObject_var stiffener = Stiffener(30, 4, 4, 30);
  ASSERT_EQ(Build(stiffener), "");
  ZYLISpecObject_var element;
  ZYLIPrtProfile_var(ZYLIStiffener_var(stiffener.Get())->GetProfile().Get())->GetElement(1, element);
  ZYLCell* segment = SketchEdgeAt(element, ZYLMathPoint(30, 20, 4), ZYLMathPoint(4, 20, 30));
  ASSERT_NE(segment, nullptr);
  ZYLSpecObject* type =
      ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TestDimCst"), ZYLUnicodeString("TestDimCst"), part, nullptr);
  auto constraint = [&](const char* iName, const ZYLISpecObject_var& iHolder, TestConstraintData iData) {
    testConstraints[iName] = iData;
    ZYLISpecObject_var made(static_cast<ZYLBaseUnknown*>(type->Instanciate(ZYLUnicodeString(iName), part)));
    ZYLMfInsertDescendant(iHolder->GetSpecObject(), made, 0);
    return made;
  };
  const ZYLISpecObject_var own = constraint("StiffOwn", stiffener, {2, false, {}});
  const ZYLISpecObject_var drawn =
      constraint("StiffDrawn", element, {6, false, ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(segment))});
  constraint("StiffNotShown", element, {3, false, {}});
  // The profile lies in y = 20.
  const ZYLMathPlane normalX(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));
  const ZYLMathPlane normalY(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 0, 1));
  const struct {
    const char* name;
    ZYLISpecObject_var named;
    int flags;
    std::vector<ZYLMathPlane> supports;
    std::vector<int> placed;
  } rows[] = {
      {"all, once each", {}, 0, {}, {2, 6}},
      {"a view across the profile and one in its plane", {}, M_DIMMATH, {normalX, normalY}, {2, 6, 6}},
      {"a view parallel to the profile", {}, M_DIMMATH, {normalY}, {6}},
      {"no view", {}, M_DIMMATH, {}, {}},
      {"the sketch's named alone", drawn, M_DIMMATH, {normalY}, {6}},
      {"the stiffener's named alone", own, M_DIMMATH, {normalY}, {}},
  };
  ZYLIDimVisualization_var dimensions(stiffener.Get());
  ASSERT_TRUE(dimensions);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLDimSolution solution;
    solution.constraint = ZYLBaseUnknown_var(row.named.Get());
    solution.flags = row.flags;
    solution.supports = row.supports;
    dimensions->GetDimSolutions(solution);
    std::vector<int> placed;
    for (const ZYLDimMath& geometry : solution.placed) placed.push_back(geometry.GetType());
    EXPECT_EQ(placed, row.placed);
  }
  // Asked for elements: each constraint's, with the constraint.
  ZYLDimSolution solution;
  solution.flags = M_ELEMENTS;
  dimensions->GetDimSolutions(solution);
  ASSERT_EQ(solution.placed.size(), 2u);
  EXPECT_EQ(solution.placed[0].GetConstraint().Get(), ZYLIDimCst_var(own.Get()).Get());
  EXPECT_EQ(solution.placed[1].GetConstraint().Get(), ZYLIDimCst_var(drawn.Get()).Get());
  // The segment stands for a face of the stiffener made from it, over the
  // whole segment.
  auto* face = dynamic_cast<ZYLCell*>(solution.placed[1].GetElement(1).Get());
  ASSERT_TRUE(face && face->GetDimension() == 2);
  ZYLListPtrZYLCell faces;
  Result(stiffener)->GetAllCells(faces, 2);
  EXPECT_TRUE(std::find(faces.begin(), faces.end(), face) != faces.end());
  ZYLMathBox box;
  face->GetBoundingBox(box);
  EXPECT_LE(box.GetLow()[0], 4 + 1e-6);
  EXPECT_GE(box.GetHigh()[0], 30 - 1e-6);
  EXPECT_LE(box.GetLow()[2], 4 + 1e-6);
  EXPECT_GE(box.GetHigh()[2], 30 - 1e-6);
  testConstraints.clear();
}

// A slot's temporary dimensions: the profile's constraints, then the
// centre curve's, of the types shown, each once as filled; a named
// constraint alone keeps its element.
TEST_F(StiffenerSweepTest, TheSweepPlacesItsSketchsDimensionConstraints) {
  testConstraints.clear();
  const ConstraintsCleared cleared;
  Box();
  ZYLISpecObject_var profile = SlotProfile();
  ZYLISpecObject_var curve = SlotCurve();
  ZYLISpecObject_var slot = Factory()->CreateSlot(profile, curve);
  ASSERT_EQ(Build(slot), "");
  // The profile's top edge at z = 7 and the centre line.
  ZYLCell* top = SketchEdgeAt(profile, ZYLMathPoint(0, 22, 7), ZYLMathPoint(0, 18, 7));
  ZYLCell* centre = SketchEdgeAt(curve, ZYLMathPoint(-5, 20, 5), ZYLMathPoint(45, 20, 5));
  ASSERT_TRUE(top && centre);
  ZYLSpecObject* type =
      ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TestDimCst"), ZYLUnicodeString("TestDimCst"), part, nullptr);
  auto constraint = [&](const char* iName, const ZYLISpecObject_var& iHolder, TestConstraintData iData) {
    testConstraints[iName] = iData;
    ZYLISpecObject_var made(static_cast<ZYLBaseUnknown*>(type->Instanciate(ZYLUnicodeString(iName), part)));
    ZYLMfInsertDescendant(iHolder->GetSpecObject(), made, 0);
    return made;
  };
  const ZYLISpecObject_var onProfile =
      constraint("SlotProfiled", profile, {6, false, ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(top))});
  constraint("SlotUnreadable", profile, {2, true, {}});
  const ZYLISpecObject_var onCurve =
      constraint("SlotAlong", curve, {2, false, ZYLBaseUnknown_var(static_cast<ZYLBaseUnknown*>(centre))});
  ZYLIDimVisualization_var dimensions(slot.Get());
  ASSERT_TRUE(dimensions);
  // The types shown, profile first; as filled without elements.
  ZYLDimSolution plain;
  dimensions->GetDimSolutions(plain);
  ASSERT_EQ(plain.placed.size(), 2u);
  EXPECT_EQ(plain.placed[0].GetType(), 6);
  EXPECT_EQ(plain.placed[1].GetType(), 2);
  EXPECT_FALSE(plain.placed[0].GetElement(1));
  // Asked for elements: each with its constraint.
  ZYLDimSolution solution;
  solution.flags = M_ELEMENTS;
  dimensions->GetDimSolutions(solution);
  ASSERT_EQ(solution.placed.size(), 2u);
  EXPECT_EQ(solution.placed[1].GetConstraint().Get(), ZYLIDimCst_var(onCurve.Get()).Get());
  // The profile's edge stands for the face the slot swept from it: the
  // groove's ceiling at z = 7, along the whole box.
  auto spans = [](const ZYLBaseUnknown_var& iElement, double iZ) {
    auto* face = dynamic_cast<ZYLCell*>(iElement.Get());
    if (!face || face->GetDimension() != 2) return false;
    ZYLMathBox box;
    face->GetBoundingBox(box);
    return std::abs(box.GetLow()[2] - iZ) < 1e-6 && std::abs(box.GetHigh()[2] - iZ) < 1e-6 &&
           box.GetHigh()[0] - box.GetLow()[0] > 39;
  };
  EXPECT_TRUE(spans(solution.placed[0].GetElement(1), 7));
  // The centre line stands for the face swept from the profile's first
  // curve along it: a wall of the groove, along the whole box.
  auto* wall = dynamic_cast<ZYLCell*>(solution.placed[1].GetElement(1).Get());
  ASSERT_TRUE(wall && wall->GetDimension() == 2);
  ZYLMathBox wallBox;
  wall->GetBoundingBox(wallBox);
  EXPECT_GT(wallBox.GetHigh()[0] - wallBox.GetLow()[0], 39);
  EXPECT_GE(wallBox.GetLow()[1], 18 - 1e-6);
  EXPECT_LE(wallBox.GetHigh()[1], 22 + 1e-6);
  // Named: that constraint alone, without reference curves: its element kept.
  ZYLDimSolution named;
  named.constraint = ZYLBaseUnknown_var(onProfile.Get());
  named.flags = M_ELEMENTS;
  dimensions->GetDimSolutions(named);
  ASSERT_EQ(named.placed.size(), 1u);
  EXPECT_EQ(named.placed[0].GetElement(1).Get(), static_cast<ZYLBaseUnknown*>(top));
  testConstraints.clear();
}

}  // namespace stiffsweep

namespace stiffsweep {

// A stiffener, a slot and a rib rebuilt again and again: each build's result
// takes the place of the last in the part's geometry, so the part's bodies
// stay as many as after the first build, and the solid stays the same.
// The former result goes whole, cells and geometry: the part's objects and
// its saved file stay as they were after the first build.
TEST_F(StiffenerSweepTest, RebuiltStiffenersAndSweepsLeaveNoFormerResultBehind) {
  const struct {
    const char* name;
    std::function<ZYLISpecObject_var(StiffenerSweepTest&)> make;
  } rows[] = {
      {"stiffener",
       [](StiffenerSweepTest& t) {
         t.Bracket();
         ZYLISpecObject_var made = t.Stiffener(30, 4, 4, 30);
         ZYLIStiffener_var(made.Get())->SetThicknessValue(4);
         return made;
       }},
      {"slot",
       [](StiffenerSweepTest& t) {
         t.Box();
         return t.Factory()->CreateSlot(t.SlotProfile(), t.SlotCurve());
       }},
      {"rib",
       [](StiffenerSweepTest& t) {
         t.Box();
         return t.Factory()->CreateRib(t.SlotProfile(), t.SlotCurve());
       }},
  };
  const std::string path =
      (std::filesystem::temp_directory_path() / ("stiffsweep_rebuilt_" + std::to_string(::getpid()) + ".ZYLPart"))
          .string();
  const std::unique_ptr<const std::string, void (*)(const std::string*)> removed(
      &path, [](const std::string* iPath) { std::filesystem::remove(*iPath); });
  // The part's bodies, all its objects and the size of its saved file.
  const auto measured = [&] {
    std::vector<ZYLKRNObject*> objects;
    Geometry()->GetContainer()->ListObjects(objects);
    document->storageName(path.c_str());
    ZYLIPersistent_var(document)->SaveAs(path.c_str(), 0);
    std::error_code ec;
    return std::make_tuple(Bodies(), objects.size(), std::filesystem::file_size(path, ec));
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    ZYLISpecObject_var made = row.make(*this);
    ASSERT_TRUE(made);
    ASSERT_EQ(Build(made), "");
    ASSERT_NE(Result(made), nullptr);
    const double volume = PeerVolume(PeerShapeOfBody(Result(made)).shape);
    const auto first = measured();
    for (int rebuild = 1; rebuild <= 3; ++rebuild) {
      SCOPED_TRACE(rebuild);
      ASSERT_EQ(Build(made), "");
      EXPECT_EQ(measured(), first);
      const PeerConversion again = PeerShapeOfBody(Result(made));
      EXPECT_TRUE(again.failure.empty()) << again.failure;
      EXPECT_NEAR(PeerVolume(again.shape), volume, 1e-6 * volume);
      EXPECT_EQ(part->GetBRepContainer()->GetCurrentBody(), Result(made));
    }
  }
}


// A folder of the temporary directory for one test, removed with what it
// holds when the test ends.
struct ScratchFolder {
  explicit ScratchFolder(const char* iPrefix)
      : path(std::filesystem::temp_directory_path() / (iPrefix + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::filesystem::path path;
};

// The main body's features, by name, each answering the shape feature's
// interfaces and an instance of a startup read from the solid features'
// catalog (not a stand-in for a type not found); each rebuilt, the last
// one's solid of that volume.
void ExpectTypedFeaturesRebuild(StiffenerSweepTest& t, const std::vector<std::string>& iNames, double iVolume) {
  ASSERT_NE(t.part, nullptr);
  ZYLIMechanicalTool_var tool = t.part->GetPrtPart()->GetMainTool();
  ASSERT_TRUE(tool);
  std::vector<std::string> names;
  for (ZYLSpecObject* feature : tool->GetFeatures()) {
    ZYLISpecObject_var each(feature);
    const std::string name = each->GetName().ConvertToChar();
    names.push_back(name);
    ZYLSpecObject* startUp = feature->GetStartUpPtr();
    ASSERT_TRUE(startUp && startUp->IsLoaded()) << name << ": its type was not found";
    ZYLDocument* catalog = startUp->GetFeatContainer() ? startUp->GetFeatContainer()->GetDocument() : nullptr;
    ASSERT_TRUE(catalog) << name;
    EXPECT_NE(catalog->StorageName().Std().find("SolidShaping.feat"), std::string::npos) << name;
    ZYLIShapeFeatureProperties_var properties(each.Get());
    ASSERT_TRUE(properties) << name;
    ZYLListVal<ZYLISpecObject_var> sketches;
    properties->GiveMeYourFavoriteSketches(sketches);
    for (int i = 1; i <= sketches.Size(); ++i) sketches[i]->Update();
    EXPECT_EQ(t.Build(each), "") << name;
  }
  ASSERT_EQ(names, iNames);
  ZYLISpecObject_var last(tool->GetLastFeature());
  ASSERT_NE(t.Result(last), nullptr);
  EXPECT_NEAR(PeerVolume(PeerShapeOfBody(t.Result(last)).shape), iVolume, 1e-6 * iVolume);
}

// The startup catalog written again by its program, as every build does,
// between the save of a part and its reopening: the box pad and the slot
// through it keep their types, build again and give the same solid.
TEST_F(StiffenerSweepTest, APartKeepsItsFeaturesWhenTheCatalogIsWrittenAgain) {
  constexpr double kSlotted = 40 * 40 * 10 - 4 * 4 * 40;
  const ScratchFolder folder("catalogrewrite_");
  const std::string write =
      std::string("'") + ZYL_SOLID_CATALOG_WRITER + "' '" + (folder.path / "SolidShaping.feat").string() + "'";
  ASSERT_EQ(std::system(write.c_str()), 0);
  // A part of a session whose catalog is the folder's.
  TearDown();
  setenv("ZYLGraphicPath", folder.path.c_str(), 1);
  CleanLocalCatalogPath();
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSession, session), S_OK);
  part = ZYLPartDocCreate(document);
  ASSERT_NE(part, nullptr);
  Factory()->OpenCatalog();
  {
    ZYLISpecObject_var pad = Box();
    ZYLISpecObject_var slot = Factory()->CreateSlot(SlotProfile(), SlotCurve());
    ASSERT_EQ(Build(slot), "");
    ASSERT_NE(Result(slot), nullptr);
    EXPECT_NEAR(PeerVolume(PeerShapeOfBody(Result(slot)).shape), kSlotted, 1e-6 * kSlotted);
  }
  const std::string path = (folder.path / "Slotted.ZYLPart").string();
  document->storageName(path.c_str());
  ZYLIPersistent_var(document)->SaveAs(path.c_str(), 0);
  ASSERT_EQ(std::system(write.c_str()), 0);
  Reopen(path);
  ExpectTypedFeaturesRebuild(*this, {"Pad.1", "Slot.1"}, kSlotted);
  CleanLocalCatalogPath();
}

// A part saved by an earlier build, against a catalog whose identifiers
// came from the clock (a box pad and a slot through it, both built, in the
// layout where the "PartBody" startup served as the main body): read
// against this build's catalog, its features find their types again,
// rebuild and give the solid they were saved with.
TEST_F(StiffenerSweepTest, APartSavedByAnEarlierBuildFindsItsTypes) {
  constexpr double kSlotted = 40 * 40 * 10 - 4 * 4 * 40;
  const ScratchFolder folder("earlierbuild_");
  const std::string path = (folder.path / "Old.ZYLPart").string();
  std::filesystem::copy_file(std::filesystem::path(ZYL_SOLID_TEST_DATA) / "OldLayoutSlottedBox.ZYLPart", path);
  Reopen(path);
  ExpectTypedFeaturesRebuild(*this, {"Pad.1", "Slot.1"}, kSlotted);
}

}  // namespace stiffsweep
