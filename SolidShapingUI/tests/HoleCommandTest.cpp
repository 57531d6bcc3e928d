// The hole creation command through the frame driver on a 40 x 40 x 20 pad:
// the support picks, the refused picks, Cancel and OK, and the edition.
#include <gtest/gtest.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <gp_Ax2.hxx>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PrismCommandFixture.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLPoint.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYL3DWFFactory.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLGraphicElementIntersection.h"
#include "ZYLIMfGeom.h"
#include "ZYLMathPlane.h"
#include "ZYLMetaClass.h"
#include "ZYLLine.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPlane.h"
#include "ZYLSkinOperator.h"
#include "ZYLPrtCreateHoleCom.h"
#include "ZYLPrtModifyHoleCom.h"
#include "ZYLPrtModifyHolePanel.h"
#include "ZYLPrtHoleUIServices.h"
#include "ZYLPrtThreadHolePanel.h"
#include "ZYLPrtUITrace.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLUndoDocument.h"
#include "TestPeerBodies.h"
#include "TestPeerSolids.h"

class HoleCommandTest : public PrismCommandTest {
 protected:
  void SetUp() override {
    PrismCommandTest::SetUp();
    ZYLMake<ZYLCommandHeader>("Hole", "SolidFeaturesUI", "ZYLPrtCreateHoleCom");
    // The pad made and confirmed through its command: built.
    StartAndPick("Pad", Sketch({{0, 0}, {40, 0}, {40, 40}, {0, 40}}));
    ASSERT_NE(Modify(), nullptr);
    _pad = Modify()->GiveMyFeature();
    ZYLFrameDriver::PressOK("PrismPanel");
    ASSERT_TRUE(_pad);
    ASSERT_NE(Result(_pad.Get()), nullptr);
    ZYLDlgNotify::Reset();
  }
  void TearDown() override {
    _pad = NULL_var;
    PrismCommandTest::TearDown();
  }
  // The path of the pad's top face (the plane z = 25).
  ZYLHandler<ZYLPathElement> PadFace(int = 1) { return PadFaceAt(25); }
  // The path of the pad's face on the plane z = iZ (25 or 5).
  ZYLHandler<ZYLPathElement> PadFaceAt(double iZ) {
    ZYLBody* body = Result(_pad.Get());
    if (!body) return ZYLHandler<ZYLPathElement>();
    ZYLListPtrZYLCell faces;
    body->GetAllCells(faces, 2);
    for (int i = 1; i <= faces.Size(); ++i) {
      auto* face = dynamic_cast<ZYLFace*>(faces[i]);
      auto* plane = face ? dynamic_cast<ZYLPlane*>(face->GetSurface(nullptr)) : nullptr;
      if (!plane) continue;
      const ZYLMathVector normal = plane->GetFirstDirection() ^ plane->GetSecondDirection();
      if (std::fabs(normal.GetZ()) < 0.5 * normal.Norm() || std::fabs(plane->GetOrigin().GetZ() - iZ) > 1e-6) continue;
      auto access = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({faces[i]}, _pad), ZYLAdopt);
      return ZYLMake<ZYLPathElement>(access.Get());
    }
    return ZYLHandler<ZYLPathElement>();
  }
  // The path of an edge of the pad's top face along y = iY (0 or 40).
  ZYLHandler<ZYLPathElement> PadTopEdge(double iY) {
    ZYLBody* body = Result(_pad.Get());
    if (!body) return ZYLHandler<ZYLPathElement>();
    ZYLListPtrZYLCell edges;
    body->GetAllCells(edges, 1);
    for (int i = 1; i <= edges.Size(); ++i) {
      auto* edge = dynamic_cast<ZYLEdge*>(edges[i]);
      ZYLVertex* start = nullptr;
      ZYLVertex* end = nullptr;
      if (edge) edge->GetVertices(&start, &end);
      if (!start || !end) continue;
      const ZYLMathPoint a = start->GetPoint()->GetMathPoint(), b = end->GetPoint()->GetMathPoint();
      if (std::fabs(a.GetZ() - 25) > 1e-6 || std::fabs(b.GetZ() - 25) > 1e-6) continue;
      if (std::fabs(a.GetY() - iY) > 1e-6 || std::fabs(b.GetY() - iY) > 1e-6) continue;
      auto access = ZYLHandler<ZYLMfBRepAccess>(new ZYLMfBRepAccess({edges[i]}, _pad), ZYLAdopt);
      return ZYLMake<ZYLPathElement>(access.Get());
    }
    return ZYLHandler<ZYLPathElement>();
  }
  std::vector<ZYLSpecObject*> Holes() {
    std::vector<ZYLSpecObject*> found;
    ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool();
    if (tool)
      for (ZYLSpecObject* f : tool->GetFeatures())
        if (ZYLINewHole_var(static_cast<ZYLBaseUnknown*>(f))) found.push_back(f);
    return found;
  }
  // The part's solid: the result of its last feature.
  double PartVolume() {
    ZYLIMechanicalTool_var tool = part->GetPrtPart()->GetMainTool();
    const std::vector<ZYLSpecObject*> features = tool ? tool->GetFeatures() : std::vector<ZYLSpecObject*>();
    if (features.empty()) return -1.0;
    ZYLBody* body = Result(static_cast<ZYLBaseUnknown*>(features.back()));
    if (!body) return -1.0;
    const PeerConversion ours = PeerShapeOfBody(body);
    EXPECT_TRUE(ours.failure.empty()) << ours.failure;
    return PeerVolume(ours.shape);
  }
  // The peer's pad less a flat hole of 10 x 10 going down from the origin.
  static double PeerPadLessHole(const ZYLMathPoint& iOrigin) {
    const TopoDS_Shape pad = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 5), 40, 40, 20).Shape();
    const gp_Ax2 axis(gp_Pnt(iOrigin.GetX(), iOrigin.GetY(), iOrigin.GetZ()), gp_Dir(0, 0, -1));
    const TopoDS_Shape hole = BRepPrimAPI_MakeCylinder(axis, 5, 10).Shape();
    return PeerVolume(BRepAlgoAPI_Cut(pad, hole).Shape());
  }
  // The origin of the part's first hole.
  ZYLMathPoint HoleOrigin() {
    ZYLMathPoint origin;
    ZYLMathVector direction;
    const std::vector<ZYLSpecObject*> holes = Holes();
    if (!holes.empty()) ZYLINewHole_var(static_cast<ZYLBaseUnknown*>(holes.front()))->GetOrigin(origin, direction);
    return origin;
  }
  ZYLPrtCreateHoleCom* Creation() { return dynamic_cast<ZYLPrtCreateHoleCom*>(ZYLFrameDriver::CurrentCommand()); }
  // A box solid below the pad, (-5, -5, -10) to (15, 15, -5), the feature
  // "OtherBox" of the body "Other": its faces and edges named by its report.
  ZYLSpecObject* OtherBodyBox() {
    ZYLSpecObject* tool = ZYLMfCreateTool(part, ZYLUnicodeString("Other"));
    if (!tool) return nullptr;
    ZYLSpecObject* feature =
        part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("OtherBox"));
    feature->SetOwnerTable(tool);
    ZYLIMechanicalTool_var(static_cast<ZYLBaseUnknown*>(tool))->AppendFeature(feature);
    otherBody = BuildPeerBody(*part->GetGeometricContainer(), PeerBox(-5, -5, -10, 20, 20, 5));
    otherReport = part->GetBRepContainer()->CreateReport("OtherBox", {}, {MfKeyNone});
    for (short dimension : {short(1), short(2)}) {
      ZYLListPtrZYLCell cells;
      otherBody->GetAllCells(cells, dimension);
      for (ZYLCell* cell : cells) otherReport->ReportCreation(cell, MfKeyNone);
    }
    otherReport->StoreBody(otherBody);
    return feature;
  }
  // The other box's face on z = -5, or its first edge along z.
  ZYLCell* OtherCell(int iDimension) {
    ZYLListPtrZYLCell cells;
    otherBody->GetAllCells(cells, iDimension);
    for (ZYLCell* cell : cells) {
      if (auto* face = dynamic_cast<ZYLFace*>(cell))
        if (auto* plane = dynamic_cast<ZYLPlane*>(face->GetSurface(nullptr));
            plane && std::fabs(plane->GetOrigin().GetZ() + 5) < 1e-9 &&
            std::fabs((plane->GetFirstDirection() ^ plane->GetSecondDirection()).GetZ()) > 0.5)
          return cell;
      if (auto* edge = dynamic_cast<ZYLEdge*>(cell)) {
        ZYLVertex* start = nullptr;
        ZYLVertex* end = nullptr;
        edge->GetVertices(&start, &end);
        if (start && end &&
            (start->GetPoint()->GetMathPoint() - end->GetPoint()->GetMathPoint()).GetZ() != 0.0)
          return cell;
      }
    }
    return nullptr;
  }
  ZYLISpecObject_var _pad;
  ZYLBody* otherBody = nullptr;
  ZYLMfProcReport* otherReport = nullptr;
};

// The support alone: the hole on it, journaled "AddNewHole" with the
// support and the depth; OK keeps it.
TEST_F(HoleCommandTest, ASupportAloneMakesAHoleOnIt) {
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Hole");
  ASSERT_NE(Creation(), nullptr);
  ZYLHandler<ZYLPathElement> face = PadFace(1);
  ASSERT_TRUE(face);
  ZYLFrameDriver::Pick(face.Get());
  ASSERT_EQ(Holes().size(), 1u) << (Messages().empty() ? "" : Messages().front());
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ModifState");
  const auto methods = Methods();
  ASSERT_FALSE(methods.empty());
  EXPECT_EQ(methods.front(), "AddNewHole");
  const auto& record = ZYLExecLogJournal::GetRecords().front();
  EXPECT_EQ(record->GetArgumentCount(), 2);
  EXPECT_EQ(record->GetCount(), 3);
  ZYLFrameDriver::PressOK("HoleSettings");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(Holes().size(), 1u);
}

// A pick that cannot be made a feature: "PrtInt3", back to waiting, no hole,
// no record.
TEST_F(HoleCommandTest, AnUnfeaturizablePickIsRefused) {
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Hole");
  ZYLPlane* plane = part->GetGeometricContainer()->CreatePlane(ZYLMathPoint(0, 0, 25), ZYLMathVector(1, 0, 0),
                                                              ZYLMathVector(0, 1, 0));
  ZYLFrameDriver::Pick(ZYLMake<ZYLPathElement>(plane).Get());
  EXPECT_TRUE(Holes().empty());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtInt3"});
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SurfState");
  EXPECT_TRUE(Methods().empty());
}

// Cancel in the panel leaves no hole.
TEST_F(HoleCommandTest, CancelLeavesNoHole) {
  ZYLFrameDriver::StartCommand("Hole");
  ZYLFrameDriver::Pick(PadFace(1).Get());
  ASSERT_EQ(Holes().size(), 1u);
  EXPECT_EQ(ZYLFrameDriver::PressCancel("HoleSettings"), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_TRUE(Holes().empty());
}

// A line or point feature of the tests: its geometry is the one the test
// gives.
namespace {
ZYLGeometry* gTestGeometry = nullptr;
}  // namespace

class TstFeatureGeom : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT GetGeometry(std::vector<ZYLGeometry*>& oGeometry) {
    if (!gTestGeometry) return E_FAIL;
    oGeometry.push_back(gTestGeometry);
    return S_OK;
  }
};
ZYLImplementClass(TstFeatureGeom, ZYLBaseUnknown, ZYLDataExtension, "TstGeomFeature", "SolidShapingUITests");
ZYLBindInterface(ZYLIMfGeom, TstFeatureGeom);

// Where a line meets a planar support; a parallel line misses it and a
// support or line without geometry is refused, each "PrtInp1" (the hole is
// not made at the origin).
TEST_F(HoleCommandTest, ALineMeetsThePlanarSupportOrIsRefused) {
  ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLISpecObject_var support = planes->CreatePlane(
      ZYLMathPlane(ZYLMathPoint(0, 0, 25), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), ZYLUnicodeString("Top"));
  ASSERT_TRUE(support);
  const ZYLUnicodeString type("TstGeomFeature");
  ZYLSpecObject* startup = part->LocateStartUp(type);
  if (!startup) startup = ZYLSpecObject::CreateStartUp(type, type, part);
  ZYLISpecObject_var line(startup->Instanciate(ZYLUnicodeString("Line.1")));
  ZYLGeoFactory* geometry = part->GetGeometricContainer();
  const struct {
    ZYLMathPoint a, b;
    bool meets;
    ZYLMathPoint expected;
  } rows[] = {{ZYLMathPoint(3, 4, 0), ZYLMathPoint(3, 4, 1), true, ZYLMathPoint(3, 4, 25)},
              {ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 1, 1), true, ZYLMathPoint(25, 25, 25)},
              {ZYLMathPoint(0, 0, 30), ZYLMathPoint(10, 0, 30), false, ZYLMathPoint()}};
  for (const auto& row : rows) {
    gTestGeometry = geometry->CreateLine(row.a, row.b);
    ZYLMathPoint where(-1, -1, -1);
    if (row.meets) {
      ZYLPrtCreateHoleCom::IntersectLineWithSupport(support, line, where);
      EXPECT_NEAR((where - row.expected).Norm(), 0.0, 1e-9);
    } else {
      try {
        ZYLPrtCreateHoleCom::IntersectLineWithSupport(support, line, where);
        ADD_FAILURE() << "a parallel line was taken";
      } catch (ZYLErrorException& e) {
        ZYLError* error = e.Take();
        EXPECT_STREQ(error->GetMsgId(), "PrtInp1");
        error->Release();
      }
      EXPECT_EQ(where.GetX(), -1.0);
    }
  }
  gTestGeometry = nullptr;
  EXPECT_THROW(ZYLPrtCreateHoleCom::IntersectLineWithSupport(support, line, *std::make_unique<ZYLMathPoint>()),
               ZYLErrorException);
}

// The hole's edition answers an edit command holding the hole modify
// command in edit mode on the hole.
TEST_F(HoleCommandTest, AHolesEditionHoldsTheModifyCommandInEditMode) {
  ZYLFrameDriver::StartCommand("Hole");
  ZYLFrameDriver::Pick(PadFace(1).Get());
  ASSERT_EQ(Holes().size(), 1u);
  ZYLFrameDriver::PressOK("HoleSettings");
  ZYLISpecObject_var hole(static_cast<ZYLBaseUnknown*>(Holes().front()));
  ZYLIEdit_var edition(hole.Get());
  ASSERT_TRUE(edition);
  ZYLHandler<ZYLCommand> command(edition->Activate(nullptr), ZYLAdopt);
  auto* edit = dynamic_cast<ZYLPrtEditHoleCom*>(command.Get());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetModifyCommand()->GetMode(), 0);
  EXPECT_TRUE(edit->GetModifyCommand()->GiveMyFeature()->IsEqual(hole.Get()));
  EXPECT_STREQ(edit->GetResourceFilename(0), "ZYLPrtEditHoleCom");
}

// Editing a confirmed hole by double-click runs the hole modify command in
// edit mode on it; Cancel keeps the hole.
TEST_F(HoleCommandTest, AHoleIsEditedByDoubleClick) {
  ZYLFrameDriver::StartCommand("Hole");
  ZYLFrameDriver::Pick(PadFace(1).Get());
  ASSERT_EQ(Holes().size(), 1u);
  ZYLFrameDriver::PressOK("HoleSettings");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ZYLISpecObject_var hole(static_cast<ZYLBaseUnknown*>(Holes().front()));
  ZYLFrameDriver::DoubleClick(PathTo(hole.Get()).Get());
  auto* edit = dynamic_cast<ZYLPrtEditHoleCom*>(ZYLFrameDriver::CurrentCommand());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->GetModifyCommand()->GetMode(), 0);
  EXPECT_TRUE(edit->GetModifyCommand()->GiveMyFeature()->IsEqual(hole.Get()));
  ZYLFrameDriver::PressCancel("HoleSettings");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  EXPECT_EQ(Holes().size(), 1u);
}

// OK builds the pad less a flat hole of 10 x 10 at the face's centre
// (the peer's cut, 32000 - 250 pi); undoing the confirmed hole gives the
// pad back.
TEST_F(HoleCommandTest, OKCutsTheHoleAndUndoGivesThePadBack) {
  EXPECT_NEAR(PartVolume(), 32000.0, 1e-6);
  ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(document);
  ASSERT_NE(undo, nullptr);
  const int32_t mark = undo->NewTransaction();
  ZYLFrameDriver::StartCommand("Hole");
  ZYLFrameDriver::Pick(PadFace(1).Get());
  ASSERT_EQ(Holes().size(), 1u);
  ZYLFrameDriver::PressOK("HoleSettings");
  ASSERT_EQ(Holes().size(), 1u);
  ZYLINewHole_var hole(static_cast<ZYLBaseUnknown*>(Holes().front()));
  ZYLMathPoint origin;
  ZYLMathVector direction;
  hole->GetOrigin(origin, direction);
  // The anchor of a face alone: the mean of its edges' ends, the centre.
  EXPECT_NEAR((origin - ZYLMathPoint(20, 20, 25)).Norm(), 0.0, 1e-9);
  const double volume = PartVolume();
  EXPECT_NEAR(volume, PeerPadLessHole(origin), 1e-6);
  EXPECT_NEAR(volume, 32000.0 - 250.0 * M_PI, 1e-6);
  hole = NULL_var;
  undo->AbortTransaction(mark);
  EXPECT_TRUE(Holes().empty());
  EXPECT_NEAR(PartVolume(), 32000.0, 1e-6);
}

// Cancel and an interrupting command each leave no hole and the pad whole.
TEST_F(HoleCommandTest, CancelOrAnInterruptionLeavesThePadWhole) {
  const std::function<void()> ends[] = {
      [] { ZYLFrameDriver::PressCancel("HoleSettings"); },
      [] {
        ZYLFrameDriver::StartCommand("Pocket");
        if (ZYLFrameDriver::CurrentCommand()) ZYLFrameDriver::CurrentCommand()->End(ZYLStateEndCancel, nullptr);
        ZYLFrameDriver::Pump();
      }};
  for (const auto& end : ends) {
    ZYLFrameDriver::StartCommand("Hole");
    ZYLFrameDriver::Pick(PadFace(1).Get());
    ASSERT_EQ(Holes().size(), 1u);
    end();
    EXPECT_TRUE(Holes().empty());
    EXPECT_NEAR(PartVolume(), 32000.0, 1e-6);
  }
}

// A support whose plane is answered until a hole of the part has its
// sketch: the factory makes the hole on it, the top limit then finds no
// surface and raises.
namespace {
ZYLPlane* gFlakyPlane = nullptr;
std::function<bool()> gFlakyGone;
}  // namespace

class TstFlakyGeom : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT GetGeometry(std::vector<ZYLGeometry*>& oGeometry) {
    if (!gFlakyPlane || (gFlakyGone && gFlakyGone())) return E_FAIL;
    oGeometry.push_back(gFlakyPlane);
    return S_OK;
  }
  void GetCells(ZYLListPtrZYLCell&) {}
  ZYLISpecObject_var GetFeature() { return ZYLISpecObject_var(); }
  ZYLISpecObject_var GetSelectingFeature() { return ZYLISpecObject_var(); }
  ZYLListPtrZYLIBRepAccess* GetNeighbours(ZYLIGeometricalElement*, int, int) { return new ZYLListPtrZYLIBRepAccess; }
  int IsSame(ZYLIBRepAccess*) { return 0; }
};
ZYLImplementClass(TstFlakyGeom, ZYLBaseUnknown, ZYLDataExtension, "TstFlakySupport", "SolidShapingUITests");
ZYLBindInterface(ZYLIMfGeom, TstFlakyGeom);
ZYLBindInterface(ZYLIRSur, TstFlakyGeom);

// A failure after the factory made the hole (the top limit of a hole in a
// removing body): the message shown, no hole left, back in "SurfState";
// the next pick makes one hole. Disabled: the support feature of the test
// does not answer its extensions yet (ZYLIMfGeom_var is null on it).
TEST_F(HoleCommandTest, AFailureAfterTheFactoryLeavesNoHole) {
  ZYLIShapeFeatureProperties_var(part->GetPrtPart()->GetMainTool().Get())->SetPolarity(ZYLUnicodeString("Remove"));
  const ZYLUnicodeString type("TstFlakySupport");
  ZYLSpecObject* startup = part->LocateStartUp(type);
  if (!startup) startup = ZYLSpecObject::CreateStartUp(type, type, part);
  ZYLISpecObject_var support(startup->Instanciate(ZYLUnicodeString("Flaky.1")));
  ASSERT_TRUE(support);
  gFlakyPlane = part->GetGeometricContainer()->CreatePlane(ZYLMathPoint(0, 0, 25), ZYLMathVector(1, 0, 0),
                                                           ZYLMathVector(0, 1, 0));
  gFlakyGone = [this] {
    for (ZYLSpecObject* each : Holes()) {
      ZYLISpecObject_var sketch;
      if (ZYLIPrtHole_var hole{static_cast<ZYLBaseUnknown*>(each)}) hole->GetSketch(sketch);
      if (sketch) return true;
    }
    return false;
  };
  ZYLFrameDriver::StartCommand("Hole");
  ASSERT_NE(Creation(), nullptr);
  ZYLFrameDriver::Pick(PathTo(support.Get()).Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtInp1"});
  EXPECT_TRUE(Holes().empty());
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SurfState");
  gFlakyGone = nullptr;
  ZYLFrameDriver::Pick(PathTo(support.Get()).Get());
  EXPECT_EQ(Holes().size(), 1u);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ModifState");
  ZYLFrameDriver::PressCancel("HoleSettings");
  EXPECT_TRUE(Holes().empty());
  gFlakyPlane = nullptr;
}

// With the hole's top limit on a plane (type 3), "Up To Next" is refused
// "PrtLimitInp3" and the blind limit kept.
TEST_F(HoleCommandTest, UpToNextIsRefusedUnderATopLimitOnAPlane) {
  ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLISpecObject_var top = planes->CreatePlane(
      ZYLMathPlane(ZYLMathPoint(0, 0, 25), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), ZYLUnicodeString("Top"));
  ZYLFrameDriver::StartCommand("Hole");
  ZYLFrameDriver::Pick(PadFace(1).Get());
  ASSERT_EQ(Holes().size(), 1u);
  ZYLIPrtHole_var hole(static_cast<ZYLBaseUnknown*>(Holes().front()));
  hole->SetTopLimit(3, top);
  auto* modify = dynamic_cast<ZYLPrtModifyHoleCom*>(ZYLFrameDriver::CurrentCommand()->GetActiveLeaf());
  ASSERT_NE(modify, nullptr);
  auto* extent = dynamic_cast<ZYLDlgCombo*>(modify->GetPanel()->Widget("ComboExt"));
  ASSERT_NE(extent, nullptr);
  ZYLIHoleLimit_var limit = ZYLPrtHoleLimit(ZYLINewHole_var(hole.Get()).Get());
  ZYLDlgNotify::Reset();
  extent->SetSelect(1, 1);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtLimitInp3"});
  EXPECT_EQ(limit->GetExtentType(), 0);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ModifState");
  ZYLFrameDriver::PressCancel("HoleSettings");
  EXPECT_TRUE(Holes().empty());
}

// "Up To Plane" holds OK insensitive in "PlaneState" until a plane is
// picked; OK then cuts down to that plane (the peer's cut thirteen deep).
TEST_F(HoleCommandTest, UpToPlaneWaitsForThePlaneAndCutsDownToIt) {
  ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLFrameDriver::StartCommand("Hole");
  ZYLFrameDriver::Pick(PadFace(1).Get());
  ASSERT_EQ(Holes().size(), 1u);
  ZYLIHoleLimit_var limit = ZYLPrtHoleLimit(ZYLINewHole_var(static_cast<ZYLBaseUnknown*>(Holes().front())).Get());
  auto* modify = dynamic_cast<ZYLPrtModifyHoleCom*>(ZYLFrameDriver::CurrentCommand()->GetActiveLeaf());
  ASSERT_NE(modify, nullptr);
  auto* extent = dynamic_cast<ZYLDlgCombo*>(modify->GetPanel()->Widget("ComboExt"));
  ASSERT_NE(extent, nullptr);
  extent->SetSelect(3, 1);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PlaneState");
  EXPECT_EQ(modify->GetPanel()->GetOKSensitivity(), 16);
  // The picked plane: a plane feature and its plane.
  ZYLISpecObject_var datum = planes->CreatePlane(
      ZYLMathPlane(ZYLMathPoint(0, 0, 12), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)), ZYLUnicodeString("Low"));
  std::vector<ZYLGeometry*> low;
  ZYLIMfGeom_var(datum.Get())->GetGeometry(low);
  ASSERT_EQ(low.size(), 1u);
  auto path = PathTo(datum.Get());
  path->AddChildElement(low.front());
  ZYLFrameDriver::Pick(path.Get());
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ModifState");
  EXPECT_EQ(modify->GetPanel()->GetOKSensitivity(), 8);
  EXPECT_EQ(limit->GetExtentType(), 3);
  EXPECT_TRUE(limit->GetInit() && limit->GetInit()->IsEqual(datum.Get()));
  ZYLFrameDriver::PressOK("HoleSettings");
  ASSERT_EQ(Holes().size(), 1u);
  const TopoDS_Shape pad = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 5), 40, 40, 20).Shape();
  const TopoDS_Shape cut = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(20, 20, 12), gp_Dir(0, 0, 1)), 5, 13).Shape();
  EXPECT_NEAR(PartVolume(), PeerVolume(BRepAlgoAPI_Cut(pad, cut).Shape()), 1e-6);
  EXPECT_NEAR(PartVolume(), 32000.0 - 325.0 * M_PI, 1e-6);
}

// With the thread switch on, the first thread request of a threaded hole of
// 10 opens the thread panel with a pitch of 1.0 and a thread of 11.
TEST_F(HoleCommandTest, TheFirstThreadRequestSetsPitchAndThreadDiameter) {
  setenv("HOLE_THREAD", "", 1);
  ZYLPrtUIReadSwitches();
  ZYLFrameDriver::StartCommand("Hole");
  ZYLFrameDriver::Pick(PadFace(1).Get());
  ASSERT_EQ(Holes().size(), 1u);
  auto* modify = dynamic_cast<ZYLPrtModifyHoleCom*>(ZYLFrameDriver::CurrentCommand()->GetActiveLeaf());
  ASSERT_NE(modify, nullptr);
  ZYLIPrtHole_var hole(static_cast<ZYLBaseUnknown*>(Holes().front()));
  double pitch = -1, thread = -1;
  hole->GetPitch(pitch);
  EXPECT_EQ(pitch, 0.0);
  EXPECT_EQ(ZYLFrameDriver::Click("CheckTh"), 1);
  EXPECT_NE(ZYLINewHole_var(hole.Get())->GetThreadType(), 0);
  EXPECT_EQ(modify->GetThreadPanel(), nullptr);
  EXPECT_EQ(ZYLFrameDriver::Push("PushThread"), 1);
  ZYLFrameDriver::Pump();
  ASSERT_NE(modify->GetThreadPanel(), nullptr);
  EXPECT_EQ(modify->GetThreadPanel()->GetVisibility(), ZYLDlgShow);
  hole->GetPitch(pitch);
  hole->GetThreadDiameter(thread);
  EXPECT_DOUBLE_EQ(pitch, 1.0);
  EXPECT_DOUBLE_EQ(thread, 11.0);
  ZYLFrameDriver::PressCancel("HoleSettings");
  EXPECT_TRUE(Holes().empty());
  unsetenv("HOLE_THREAD");
  ZYLPrtUIReadSwitches();
}

// One or two constraining edges, then the support: the hole on the support
// journaled "AddNewHoleWithConstraint" (7) or "...With2Constraints" (8),
// the depth at position 6 or 7; OK keeps it. With no clicked point the
// anchor is (0, 0, 0): the hole's sketch lies on its support, the hole at
// (0, 0, 25), a quarter of it in the pad's corner (the peer's cut).
TEST_F(HoleCommandTest, ConstrainingEdgesPlaceTheHoleAndAreJournaled) {
  const struct {
    std::vector<double> edges;
    const char* method;
    int count, depthPosition, arguments;
  } rows[] = {{{0.0}, "AddNewHoleWithConstraint", 7, 6, 6}, {{0.0, 40.0}, "AddNewHoleWith2Constraints", 8, 7, 7}};
  ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(document);
  ASSERT_NE(undo, nullptr);
  for (const auto& row : rows) {
    const int32_t mark = undo->NewTransaction();
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::StartCommand("Hole");
    for (double y : row.edges) {
      ZYLHandler<ZYLPathElement> edge = PadTopEdge(y);
      ASSERT_TRUE(edge);
      ZYLFrameDriver::Pick(edge.Get());
    }
    EXPECT_TRUE(Holes().empty());
    ZYLFrameDriver::Pick(PadFace(1).Get());
    ASSERT_EQ(Holes().size(), 1u) << row.method << (Messages().empty() ? "" : " " + Messages().front());
    ASSERT_FALSE(Methods().empty());
    EXPECT_EQ(Methods().front(), row.method);
    const auto& record = ZYLExecLogJournal::GetRecords().front();
    EXPECT_EQ(record->GetCount(), row.count);
    EXPECT_EQ(record->GetArgumentCount(), row.arguments);
    const ZYLCallArgument* depth = record->GetArgument(row.arguments);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->_position, row.depthPosition);
    EXPECT_DOUBLE_EQ(depth->_real, 10.0);
    ZYLFrameDriver::PressOK("HoleSettings");
    ASSERT_EQ(Holes().size(), 1u);
    EXPECT_NEAR((HoleOrigin() - ZYLMathPoint(0, 0, 25)).Norm(), 0.0, 1e-9);
    EXPECT_NEAR(PartVolume(), PeerPadLessHole(ZYLMathPoint(0, 0, 25)), 1e-6);
    EXPECT_NEAR(PartVolume(), 32000.0 - 62.5 * M_PI, 1e-6);
    undo->AbortTransaction(mark);
    EXPECT_TRUE(Holes().empty());
  }
  ZYLExecLogJournal::Reset();
}

// "Up To Surface" refuses the face the hole's sketch lies on:
// "PrtLimitInp4", the limit kept; the pad's bottom face is taken.
TEST_F(HoleCommandTest, UpToSurfaceRefusesTheSketchsSupport) {
  ZYLFrameDriver::StartCommand("Hole");
  ZYLFrameDriver::Pick(PadFace(1).Get());
  ASSERT_EQ(Holes().size(), 1u);
  auto* modify = dynamic_cast<ZYLPrtModifyHoleCom*>(ZYLFrameDriver::CurrentCommand()->GetActiveLeaf());
  ASSERT_NE(modify, nullptr);
  auto* extent = dynamic_cast<ZYLDlgCombo*>(modify->GetPanel()->Widget("ComboExt"));
  ASSERT_NE(extent, nullptr);
  extent->SetSelect(4, 1);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "SurfaceState");
  ZYLDlgNotify::Reset();
  ZYLFrameDriver::Pick(PadFace(1).Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtLimitInp4"});
  ZYLIHoleLimit_var limit = ZYLPrtHoleLimit(ZYLINewHole_var(static_cast<ZYLBaseUnknown*>(Holes().front())).Get());
  EXPECT_EQ(limit->GetExtentType(), 0);
  // The pad's bottom face bounds it.
  extent->SetSelect(4, 1);
  ZYLFrameDriver::Pump();
  ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "SurfaceState");
  ZYLDlgNotify::Reset();
  ZYLHandler<ZYLPathElement> bottom = PadFaceAt(5);
  ASSERT_TRUE(bottom);
  ZYLFrameDriver::Pick(bottom.Get());
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  EXPECT_EQ(limit->GetExtentType(), 4);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ModifState");
  ZYLFrameDriver::PressCancel("HoleSettings");
  EXPECT_TRUE(Holes().empty());
}

// A point or a line picked before the support, each as its feature and
// the feature's geometry: the hole where the point falls on the support or
// where the line meets it, journaled "AddNewHoleFromRefPoint" (4) or
// "AddNewHoleFromPoint" (6, then "SetDirection" with the line), the depth
// at its position; OK cuts the flat 10 x 10 hole there (the peer's cut).
TEST_F(HoleCommandTest, APointOrALineFeaturePlacesTheHole) {
  ZYLGeoFactory* geometry = part->GetGeometricContainer();
  const auto feature = [this](const char* iType, const char* iName) {
    const ZYLUnicodeString type(iType);
    ZYLSpecObject* startup = part->LocateStartUp(type);
    if (!startup) startup = ZYLSpecObject::CreateStartUp(type, type, part);
    return ZYLISpecObject_var(startup->Instanciate(ZYLUnicodeString(iName)));
  };
  const struct {
    const char* name;
    bool line;
    ZYLMathPoint a, b;
    std::vector<std::string> methods;
    int count, depthPosition;
  } rows[] = {{"point above the face", false, ZYLMathPoint(10, 30, 40), ZYLMathPoint(), {"AddNewHoleFromRefPoint"}, 4, 3},
              {"vertical line", true, ZYLMathPoint(12, 8, 0), ZYLMathPoint(12, 8, 1), {"AddNewHoleFromPoint", "SetDirection"}, 6, 5}};
  ZYLUndoDocument* undo = ZYLUndoDocument::GetUndoManager(document);
  ASSERT_NE(undo, nullptr);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const int32_t mark = undo->NewTransaction();
    ZYLISpecObject_var picked;
    ZYLGeometry* leaf = nullptr;
    if (row.line) {
      picked = feature("TstGeomFeature", "Line.1");
      leaf = gTestGeometry = geometry->CreateLine(row.a, row.b);
    } else {
      picked = feature("TstGeomFeature", "Point.1");
      leaf = gTestGeometry = geometry->CreateCartesianPoint(row.a);
    }
    ZYLExecLogJournal::Reset();
    ZYLExecLogJournal::StartRecording();
    ZYLFrameDriver::StartCommand("Hole");
    auto path = PathTo(picked.Get());
    path->AddChildElement(leaf);
    ZYLFrameDriver::Pick(path.Get());
    EXPECT_TRUE(Holes().empty());
    ZYLFrameDriver::Pick(PadFace(1).Get());
    ASSERT_EQ(Holes().size(), 1u) << (Messages().empty() ? "" : Messages().front());
    EXPECT_EQ(Methods(), row.methods);
    const auto& record = ZYLExecLogJournal::GetRecords().front();
    EXPECT_EQ(record->GetCount(), row.count);
    const ZYLCallArgument* depth = record->GetArgument(record->GetArgumentCount());
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->_position, row.depthPosition);
    EXPECT_DOUBLE_EQ(depth->_real, 10.0);
    if (row.line) {
      for (int i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(record->GetArgument(i)->_real, i == 3 ? 25.0 : (i == 1 ? 12.0 : 8.0));
      ZYLISpecObject_var direction;
      ZYLINewHole_var(static_cast<ZYLBaseUnknown*>(Holes().front()))->GetDirection(direction);
      EXPECT_TRUE(direction && direction->IsEqual(picked.Get()));
    }
    ZYLFrameDriver::PressOK("HoleSettings");
    ASSERT_EQ(Holes().size(), 1u);
    const ZYLMathPoint expected(row.a.GetX(), row.a.GetY(), 25);
    EXPECT_NEAR((HoleOrigin() - expected).Norm(), 0.0, 1e-9);
    EXPECT_NEAR(PartVolume(), PeerPadLessHole(expected), 1e-6);
    EXPECT_NEAR(PartVolume(), 32000.0 - 250.0 * M_PI, 1e-6);
    undo->AbortTransaction(mark);
    EXPECT_TRUE(Holes().empty());
  }
  gTestGeometry = nullptr;
  ZYLExecLogJournal::Reset();
}

// The support picked at a point (the place the pick met the face): the hole
// there, journaled "AddNewHoleFromPoint" (6) with the point and the depth
// at 5; OK cuts the flat 10 x 10 hole there (the peer's cut).
TEST_F(HoleCommandTest, AClickedPointOnTheSupportPlacesTheHoleThere) {
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  ZYLFrameDriver::StartCommand("Hole");
  const ZYLMathPoint at(8, 30, 25);
  ZYLHandler<ZYLPathElement> face = PadFace(1);
  ASSERT_TRUE(face);
  face->AddChildElement(ZYLMake<ZYLGraphicElementIntersection>(at).Get());
  ZYLFrameDriver::Pick(face.Get());
  ASSERT_EQ(Holes().size(), 1u) << (Messages().empty() ? "" : Messages().front());
  EXPECT_EQ(Methods(), std::vector<std::string>{"AddNewHoleFromPoint"});
  const auto& record = ZYLExecLogJournal::GetRecords().front();
  EXPECT_EQ(record->GetCount(), 6);
  ASSERT_EQ(record->GetArgumentCount(), 5);
  for (int i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(record->GetArgument(i)->_real, i == 1 ? 8.0 : (i == 2 ? 30.0 : 25.0));
  EXPECT_EQ(record->GetArgument(4)->_position, 4);
  EXPECT_EQ(record->GetArgument(5)->_position, 5);
  EXPECT_DOUBLE_EQ(record->GetArgument(5)->_real, 10.0);
  ZYLFrameDriver::PressOK("HoleSettings");
  ASSERT_EQ(Holes().size(), 1u);
  EXPECT_NEAR((HoleOrigin() - at).Norm(), 0.0, 1e-9);
  EXPECT_NEAR(PartVolume(), PeerPadLessHole(at), 1e-6);
  EXPECT_NEAR(PartVolume(), 32000.0 - 250.0 * M_PI, 1e-6);
  ZYLExecLogJournal::Reset();
}

// In a removing body the hole starts on its support, a face of the solid:
// the top limit up to that face (type 3, its plane the limiting geometry),
// the hole made and kept. Its tool, 30 deep, joins the removing body's
// solid from the face down (the peer's fuse: nothing above the face).
TEST_F(HoleCommandTest, InARemovingBodyTheHoleStartsOnTheSolidsFace) {
  ZYLIShapeFeatureProperties_var(part->GetPrtPart()->GetMainTool().Get())->SetPolarity(ZYLUnicodeString("Remove"));
  ZYLFrameDriver::StartCommand("Hole");
  ZYLFrameDriver::Pick(PadFace(1).Get());
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  ASSERT_EQ(Holes().size(), 1u);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "ModifState");
  ZYLIPrtHole_var hole(static_cast<ZYLBaseUnknown*>(Holes().front()));
  int type = -1;
  ZYLISpecObject_var element;
  hole->GetTopLimit(type, element);
  EXPECT_EQ(type, 3);
  int limitType = -1, propagation = -1;
  ZYLBaseUnknown_var geometry;
  hole->GetTopLimitData(limitType, propagation, geometry);
  EXPECT_EQ(limitType, 1);
  auto* plane = dynamic_cast<ZYLPlane*>(geometry.Get());
  ASSERT_NE(plane, nullptr);
  EXPECT_NEAR(plane->GetOrigin().GetZ(), 25.0, 1e-9);
  ZYLPrtHoleLimit(ZYLINewHole_var(hole.Get()).Get())->SetOffset(30);
  ZYLFrameDriver::PressOK("HoleSettings");
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  ASSERT_EQ(Holes().size(), 1u);
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  const TopoDS_Shape pad = BRepPrimAPI_MakeBox(gp_Pnt(0, 0, 5), 40, 40, 20).Shape();
  const TopoDS_Shape tool = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(20, 20, -5), gp_Dir(0, 0, 1)), 5, 30).Shape();
  EXPECT_NEAR(PartVolume(), PeerVolume(BRepAlgoAPI_Fuse(pad, tool).Shape()), 1e-6);
  EXPECT_NEAR(PartVolume(), 32000.0 + 250.0 * M_PI, 1e-6);
}

// "Up To Surface" refuses a face of another body's solid: "PrtLimitInp6",
// the limit kept.
TEST_F(HoleCommandTest, UpToSurfaceRefusesAnotherBodysFace) {
  ZYLFrameDriver::StartCommand("Hole");
  ZYLFrameDriver::Pick(PadFace(1).Get());
  ASSERT_EQ(Holes().size(), 1u);
  ZYLSpecObject* other = OtherBodyBox();
  ASSERT_NE(other, nullptr);
  auto* modify = dynamic_cast<ZYLPrtModifyHoleCom*>(ZYLFrameDriver::CurrentCommand()->GetActiveLeaf());
  ASSERT_NE(modify, nullptr);
  dynamic_cast<ZYLDlgCombo*>(modify->GetPanel()->Widget("ComboExt"))->SetSelect(4, 1);
  ZYLFrameDriver::Pump();
  ASSERT_EQ(ZYLFrameDriver::CurrentStateName(), "SurfaceState");
  ZYLDlgNotify::Reset();
  ZYLCell* face = OtherCell(2);
  ASSERT_NE(face, nullptr);
  auto access = ZYLHandler<ZYLMfBRepAccess>(
      new ZYLMfBRepAccess({face}, ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(other))), ZYLAdopt);
  ZYLFrameDriver::Pick(ZYLMake<ZYLPathElement>(access.Get()).Get());
  EXPECT_EQ(Messages(), std::vector<std::string>{"PrtLimitInp6"});
  EXPECT_EQ(ZYLPrtHoleLimit(ZYLINewHole_var(static_cast<ZYLBaseUnknown*>(Holes().front())).Get())->GetExtentType(), 0);
  ZYLFrameDriver::PressCancel("HoleSettings");
  EXPECT_TRUE(Holes().empty());
}

// Editing a hole whose direction edge, limiting face or limiting plane (a
// skin's face) has lost its feature since: told once ("PrtPrismInp5", the
// hole normal to its sketch again; "PrtLimitInp5", the limit's element
// cleared, its type kept).
TEST_F(HoleCommandTest, ALostDirectionOrLimitingFaceIsDroppedWithOneMessage) {
  enum Lost { Direction, Face, Plane };
  const struct {
    const char* name;
    Lost lost;
    const char* message;
  } rows[] = {{"direction edge", Direction, "PrtPrismInp5"},
              {"limiting face", Face, "PrtLimitInp5"},
              {"limiting plane", Plane, "PrtLimitInp5"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    ZYLFrameDriver::StartCommand("Hole");
    ZYLFrameDriver::Pick(PadFace(1).Get());
    ASSERT_EQ(Holes().size(), 1u);
    ZYLFrameDriver::PressOK("HoleSettings");
    ZYLINewHole_var hole(static_cast<ZYLBaseUnknown*>(Holes().front()));
    ZYLCell* cell = nullptr;
    if (row.lost == Plane) {
      // A plane below the pad: the one face of a skin, "OtherSkin"'s.
      ZYLGeoFactory* factory = part->GetGeometricContainer();
      ZYLSkinOperator skin(factory,
                           factory->CreatePlane(ZYLMathPoint(0, 0, -5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)),
                           ZYLSurLimits(-50, -50, 50, 50));
      skin.Run();
      ZYLListPtrZYLCell faces;
      skin.GetResult()->GetAllCells(faces, 2);
      ASSERT_EQ(faces.Size(), 1);
      cell = faces[1];
      otherReport = part->GetBRepContainer()->CreateReport("OtherSkin", {}, {MfKeyNone});
      otherReport->ReportCreation(cell, MfKeyNone);
      otherReport->StoreBody(skin.GetResult());
    } else {
      ASSERT_NE(OtherBodyBox(), nullptr);
      cell = OtherCell(row.lost == Direction ? 1 : 2);
    }
    ASSERT_NE(cell, nullptr);
    ZYLISpecObject_var element = part->CreateBRepFeature(cell, MfPermanentBody);
    ASSERT_TRUE(element);
    ZYLIHoleLimit_var limit = ZYLPrtHoleLimit(hole.Get());
    ZYLISpecObject_var direction;
    if (row.lost == Direction) {
      // A straight edge of a solid directs the hole along it.
      hole->SetDirection(element);
      hole->GetDirection(direction);
      ASSERT_TRUE(direction);
      ZYLMathPoint origin;
      ZYLMathVector along;
      hole->GetOrigin(origin, along);
      EXPECT_NEAR(std::fabs(along.GetZ()), along.Norm(), 1e-12);
    } else {
      hole->SetLimit(row.lost == Plane ? 3 : 4, element);
      ASSERT_TRUE(limit->GetInit());
    }
    // The element's feature goes: it finds no cell any more.
    part->GetBRepContainer()->Close(otherReport);
    ZYLDlgNotify::Reset();
    ZYLFrameDriver::DoubleClick(PathTo(hole.Get()).Get());
    ASSERT_NE(dynamic_cast<ZYLPrtEditHoleCom*>(ZYLFrameDriver::CurrentCommand()), nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{row.message});
    direction = NULL_var;
    hole->GetDirection(direction);
    EXPECT_FALSE(direction);
    EXPECT_EQ(limit->GetExtentType(), row.lost == Direction ? 0 : (row.lost == Plane ? 3 : 4));
    EXPECT_FALSE(limit->GetInit());
    ZYLFrameDriver::PressCancel("HoleSettings");
    EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  }
}

// The panel's changes, each journaled once on the hole or its limit as it
// is made: the type, the limit, the reversal, the bottom, the thread.
TEST_F(HoleCommandTest, ThePanelsChangesAreJournaled) {
  ZYLFrameDriver::StartCommand("Hole");
  ZYLFrameDriver::Pick(PadFace(1).Get());
  ASSERT_EQ(Holes().size(), 1u);
  auto* modify = dynamic_cast<ZYLPrtModifyHoleCom*>(ZYLFrameDriver::CurrentCommand()->GetActiveLeaf());
  ASSERT_NE(modify, nullptr);
  const auto combo = [modify](const char* iName) { return dynamic_cast<ZYLDlgCombo*>(modify->GetPanel()->Widget(iName)); };
  ASSERT_TRUE(combo("ComboTyp") && combo("ComboExt") && combo("ComboBot"));
  ZYLExecLogJournal::Reset();
  ZYLExecLogJournal::StartRecording();
  const struct {
    std::function<void()> act;
    const char* method;
    const char* interfaceName;
  } rows[] = {{[&] { combo("ComboTyp")->SetSelect(2, 1); }, "put_Type", "ZYLMOHole"},
              {[&] { combo("ComboExt")->SetSelect(2, 1); }, "put_LimitMode", "ZYLMOLimit"},
              {[] { ZYLFrameDriver::Push("PushDir"); }, "Reverse", "ZYLMOHole"},
              {[&] { combo("ComboBot")->SetSelect(1, 1); }, "put_BottomType", "ZYLMOHole"},
              {[] { ZYLFrameDriver::Click("CheckTh"); }, "put_ThreadingMode", "ZYLMOHole"}};
  size_t seen = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.method);
    row.act();
    ZYLFrameDriver::Pump();
    const auto& records = ZYLExecLogJournal::GetRecords();
    ASSERT_EQ(records.size(), seen + 1);
    EXPECT_EQ(records.back()->GetMethodName(), row.method);
    EXPECT_EQ(records.back()->GetInterfaceName(), row.interfaceName);
    seen = records.size();
  }
  // A threaded hole is journaled 0 (the scripting's threaded value).
  EXPECT_EQ(ZYLExecLogJournal::GetRecords().back()->GetArgument(1)->_integer, 0);
  ZYLFrameDriver::PressCancel("HoleSettings");
  EXPECT_TRUE(Holes().empty());
  ZYLExecLogJournal::Reset();
}

// The first feature of a new body, drilled from the pad's face: its top
// limit on that face (type 3); its result the tool alone, 10 deep from the
// face down (the peer's cylinder).
TEST_F(HoleCommandTest, AsABodysFirstFeatureTheHoleStartsOnTheSolidsFace) {
  ZYLSpecObject* tool = ZYLMfCreateTool(part, ZYLUnicodeString("Empty"));
  ASSERT_NE(tool, nullptr);
  ZYLIMechanicalTool_var body(static_cast<ZYLBaseUnknown*>(tool));
  part->GetPrtPart()->SetCurrentFeature(tool);
  ZYLFrameDriver::StartCommand("Hole");
  ZYLFrameDriver::Pick(PadFace(1).Get());
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  ASSERT_EQ(body->GetFeatures().size(), 1u);
  ZYLIPrtHole_var hole(static_cast<ZYLBaseUnknown*>(body->GetFirstFeature()));
  ASSERT_TRUE(hole);
  int type = -1;
  ZYLISpecObject_var element;
  hole->GetTopLimit(type, element);
  EXPECT_EQ(type, 3);
  ZYLFrameDriver::PressOK("HoleSettings");
  ASSERT_EQ(body->GetFeatures().size(), 1u);
  ZYLBody* result = Result(static_cast<ZYLBaseUnknown*>(body->GetFirstFeature()));
  ASSERT_NE(result, nullptr);
  const PeerConversion ours = PeerShapeOfBody(result);
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  const TopoDS_Shape tool10 = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(20, 20, 15), gp_Dir(0, 0, 1)), 5, 10).Shape();
  EXPECT_NEAR(PeerVolume(ours.shape), PeerVolume(tool10), 1e-6);
  EXPECT_NEAR(PeerVolume(ours.shape), 250.0 * M_PI, 1e-6);
}
