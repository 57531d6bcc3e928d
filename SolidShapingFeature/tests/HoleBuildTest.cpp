// Holes built on part documents: the profile chains of the five types
// (read back from the hole's own sketch), their solids cut from a box
// against Open CASCADE's revolution of the same profile cut from the same
// box, the up-to limits and the depth they store, the refusals, the
// setters and the part-wide defaults that follow each build.
#include <gtest/gtest.h>

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <tuple>
#include <unistd.h>
#include <map>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DimConstraintFixture.h"
#include "TestPeerSolids.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLCell.h"
#include "ZYLPoint.h"
#include "ZYLBody.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIRevol.h"
#include "ZYLCallbackManager.h"
#include "ZYLCkeParm.h"
#include "ZYLCkeParmFactory.h"
#include "ZYLICkeParm.h"
#include "ZYLIDescendants.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLDocument.h"
#include "ZYLExecLog.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLIMfGeom.h"
#include "ZYLLine.h"
#include "ZYLMetaClass.h"
#include "ZYLPlane.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIGenDrwThreadable.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLIShape.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLKRNDebug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfBRep.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartDocument.h"
#include "ZYLPathElement.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLIReplace.h"
#include "ZYLIRevol.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtHoleBehaviors.h"
#include "ZYLPrtHoleDim.h"
#include "ZYLPrtHoleExt.h"
#include "ZYLPrtHoleServices.h"
#include "ZYLPrtHoleThreadSymbolic.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"
#include "ZYLStorageManager.h"
#include "ZYLTopologicalOperator.h"

// A wireframe element of the part: the geometry it stands for, as its
// geometry and its implementation value.
class HoleBuildElement : public ZYLSpecObjectExt {
  ZYLDeclareClass;

 public:
  static std::map<const ZYLSpecObject*, ZYLGeometry*>& Geometry() {
    static std::map<const ZYLSpecObject*, ZYLGeometry*> geometry;
    return geometry;
  }
  HRESULT GetGeometry(std::vector<ZYLGeometry*>& oGeometry) {
    ZYLGeometry* geometry = Geometry()[GetSpecObject()];
    if (!geometry) return E_FAIL;
    oGeometry.push_back(geometry);
    return S_OK;
  }
  ZYLListValZYLBaseUnknown_var* GetImplementationValue(const char*) override {
    auto* values = new ZYLListValZYLBaseUnknown_var;
    if (ZYLGeometry* geometry = Geometry()[GetSpecObject()]) values->Append(ZYLBaseUnknown_var(geometry));
    return values;
  }
};
ZYLImplementClass(HoleBuildElement, ZYLSpecObjectExt, ZYLDataExtension, "HoleBuildElement", "SolidFeaturesTests");
ZYLBindInterface(ZYLIMfGeom, HoleBuildElement);

// A B-rep reference of a straight edge: B-rep feature, its line as its
// geometry.
class HoleBuildEdgeRef : public HoleBuildElement {
  ZYLDeclareClass;

 public:
  int IsSolvable() { return 1; }
  HRESULT GetCells(std::vector<ZYLCell*>&) { return S_OK; }
  ZYLUnicodeString GetPrintableName() { return ZYLUnicodeString("Edge:(test)"); }
  int GetBRepVersion() { return 1; }
  int GetBodyMode() { return MfPermanentBody; }
};
ZYLImplementClass(HoleBuildEdgeRef, HoleBuildElement, ZYLDataExtension, "HoleBuildEdgeRef", "SolidFeaturesTests");
ZYLBindInterface(ZYLIMfGeom, HoleBuildEdgeRef);
ZYLBindInterface(ZYLIMfBRep, HoleBuildEdgeRef);

namespace hole_build {

const double kPi = std::acos(-1.0);
using Chain = std::vector<ZYLPrtHoleSegment>;

// The chain's points, bottom to top.
std::vector<std::pair<double, double>> Points(const Chain& iChain) {
  std::vector<std::pair<double, double>> points;
  for (const ZYLPrtHoleSegment& s : iChain) {
    if (points.empty()) points.push_back({s.x0, s.y0});
    points.push_back({s.x1, s.y1});
  }
  return points;
}

std::string ErrorKey(ZYLErrorException& e) {
  ZYLError* error = e.Peek();
  if (error->IsAKindOf(ZYLMfErrUpdate::ClassName())) return std::string("update: ") + error->GetMessageText();
  return error->GetMsgId();
}

ZYLPrtHoleProfileInputs Inputs(int iType, double iDepth, int iExtent = 0) {
  ZYLPrtHoleProfileInputs in;
  in.type = iType, in.r = 5, in.d = iDepth, in.e = iExtent, in.t = 0;
  in.h = 4, in.R = 8, in.theta = 90;
  return in;
}

TEST(HoleChainTest, EachTypeDrawsItsHalfSection) {
  const double tan5 = std::tan(5 * kPi / 180);
  struct Row {
    const char* name;
    ZYLPrtHoleProfileInputs in;
    std::vector<std::pair<double, double>> points;
  };
  std::vector<Row> rows;
  rows.push_back({"simple blind closed", Inputs(0, 20), {{20, 0}, {20, 5}, {0, 5}, {0, 0}}});
  {
    ZYLPrtHoleProfileInputs in = Inputs(0, 20);
    in.b = 1, in.beta = 120;
    rows.push_back({"V bottom of 120", in, {{20 + 5 / std::tan(kPi / 3), 0}, {20, 5}, {0, 5}, {0, 0}}});
  }
  {
    ZYLPrtHoleProfileInputs in = Inputs(1, 10);
    in.theta = 10;
    rows.push_back({"taper 10", in, {{10, 0}, {10, 5}, {0, 5 + 10 * tan5}, {0, 0}}});
  }
  rows.push_back({"counterbored anchor 0", Inputs(2, 20), {{20, 0}, {20, 5}, {4, 5}, {4, 8}, {0, 8}, {0, 0}}});
  {
    ZYLPrtHoleProfileInputs in = Inputs(2, 20);
    in.a = 1;
    // The bottom lies the depth below the origin whatever the anchor.
    rows.push_back({"counterbored anchor 1", in, {{20, 0}, {20, 5}, {0, 5}, {0, 8}, {-4, 8}, {-4, 0}}});
  }
  rows.push_back({"counterbored up to next", Inputs(2, 20, 1), {{20, 5}, {4, 5}, {4, 8}, {0, 8}, {0, 0}}});
  {
    ZYLPrtHoleProfileInputs in = Inputs(2, 20);
    in.t = 1;
    rows.push_back({"counterbored top open", in, {{20, 0}, {20, 5}, {4, 5}, {4, 8}, {0, 8}}});
  }
  rows.push_back({"countersunk 90", Inputs(3, 20), {{20, 0}, {20, 5}, {4, 5}, {0, 9}, {0, 0}}});
  rows.push_back({"countersunk up to next, d 2 made 5", Inputs(3, 2, 1), {{5, 5}, {4, 5}, {0, 9}, {0, 0}}});
  rows.push_back({"counterdrilled 90", Inputs(4, 20), {{20, 0}, {20, 5}, {7, 5}, {4, 8}, {0, 8}, {0, 0}}});
  {
    ZYLPrtHoleProfileInputs in = Inputs(4, 2, 1);
    // Head 4 and cone 3: an up-to depth of 2 becomes 8.
    rows.push_back({"counterdrilled up to next", in, {{8, 5}, {7, 5}, {4, 8}, {0, 8}, {0, 0}}});
  }
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto points = Points(ZYLPrtHoleChain(row.in));
    ASSERT_EQ(points.size(), row.points.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i].first, row.points[i].first, 1e-12) << i;
      EXPECT_NEAR(points[i].second, row.points[i].second, 1e-12) << i;
    }
  }
}

TEST(HoleChainTest, AnglesThatGiveNoChainAreRefused) {
  struct Row {
    const char* name;
    int type, bottom;
    double beta, theta;
    bool refused;
  } rows[] = {
      {"V bottom 0", 0, 1, 0, 90, true},        {"V bottom 180", 0, 1, 180, 90, true},
      {"V bottom 200", 0, 1, 200, 90, true},    {"V bottom 1", 0, 1, 1, 90, false},
      {"countersink 0", 3, 0, 0, 0, true},      {"countersink 180", 3, 0, 0, 180, true},
      {"counterdrill 0", 4, 0, 0, 0, true},     {"counterdrill -10", 4, 0, 0, -10, true},
      {"taper 0 builds", 1, 0, 0, 0, false},    {"taper 180", 1, 0, 0, 180, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLPrtHoleProfileInputs in = Inputs(row.type, 20);
    in.b = row.bottom, in.beta = row.beta, in.theta = row.theta;
    std::string key;
    try {
      ZYLPrtHoleChain(in);
    } catch (ZYLErrorException& e) {
      key = ErrorKey(e);
      EXPECT_TRUE(e.Peek()->IsAKindOf(ZYLPrtHoleInputError::ClassName()));
    }
    EXPECT_EQ(key, row.refused ? "PrtHoleInp1" : "");
  }
}

// The box the holes are drilled in, and where they start.
constexpr double kBox = 40;
const ZYLMathPoint kTop(20, 20, kBox);

class HoleBuildTest : public ::testing::Test {
 protected:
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
    HoleBuildElement::Geometry().clear();
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    unsetenv("ZYLGraphicPath");
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  ZYLIPrtFactory_var Factory() { return ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0)); }
  ZYLGeoFactory* Geometry() { return part->GetGeometricContainer(); }
  // The box as the first feature of the main body (with a closed cavity
  // when given).
  void Box(const PeerSolid* iCavity = nullptr) {
    ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(base);
    ZYLBody* body = BuildPeerBody(*Geometry(), PeerBox(0, 0, 0, kBox, kBox, kBox));
    if (iCavity) {
      ZYLTopBooleanOperator op(Geometry(), nullptr, nullptr);
      body = PeerRunOurs(op, PeerOperation::Diff, body, BuildPeerBody(*Geometry(), *iCavity));
    }
    part->GetBRepContainer()->CreateReport("Base", {}, {MfKeyNone})->StoreBody(body);
  }
  // A hole at the sketch's origin, drilled against its normal (+z: down).
  ZYLISpecObject_var Hole(const ZYLMathPoint& iAt = kTop) {
    ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch = sketches->CreateSketch(iAt, ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLISpecObject_var hole = Factory()->CreateHole(ZYLISpecObject_var(), sketch, ZYLISpecObject_var());
    EXPECT_TRUE(hole);
    return hole;
  }
  static ZYLINewHole_var New(const ZYLISpecObject_var& iHole) { return ZYLINewHole_var(iHole.Get()); }
  static ZYLIHoleLimit_var Limit(const ZYLISpecObject_var& iHole) {
    ZYLISpecObject_var limit;
    New(iHole)->GetStartLimit(limit);
    return ZYLIHoleLimit_var(limit.Get());
  }
  static void Blind(const ZYLISpecObject_var& iHole, double iDiameter, double iDepth) {
    New(iHole)->SetDiameter(iDiameter);
    Limit(iHole)->SetOffset(iDepth);
  }
  static std::string Build(const ZYLISpecObject_var& iFeature) {
    try {
      if (const int status = iFeature->Build()) return "status " + std::to_string(status);
    } catch (ZYLErrorException& e) {
      return ErrorKey(e);
    }
    return "";
  }
  ZYLBody* Result(const ZYLISpecObject_var& iFeature) {
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(iFeature->GetName().ConvertToChar());
    return report ? report->GetResult() : nullptr;
  }
  // The hole's profile read back from its sketch, in the hole's (depth,
  // radius) plane.
  std::vector<std::pair<double, double>> ProfilePoints(const ZYLISpecObject_var& iHole) {
    ZYLISpecObject_var profile;
    New(iHole)->BuildProfile(profile);
    ZYLISketch_var sketch(profile.Get());
    std::vector<std::pair<double, double>> points;
    if (!sketch) return points;
    for (ZYLI2DCurve* curve : sketch->GetCurves()) {
      ZYLI2DPoint* start = nullptr;
      ZYLI2DPoint* end = nullptr;
      curve->GetEndPoints(start, end);
      double h = 0, v = 0;
      if (points.empty()) {
        start->GetCoordinates(h, v);
        points.push_back({h, v});
      }
      end->GetCoordinates(h, v);
      points.push_back({h, v});
    }
    return points;
  }
  // Open CASCADE's revolution of a hole chain drilled down from the top
  // point (depth x along -z, radius y along +x), closed through the axis,
  // cut from the box.
  static TopoDS_Shape PeerHole(const std::vector<std::pair<double, double>>& iChain, const ZYLMathPoint& iAt = kTop,
                               const PeerSolid* iCavity = nullptr) {
    BRepBuilderAPI_MakePolygon polygon;
    std::vector<std::pair<double, double>> closed = iChain;
    if (closed.back().second != 0) closed.push_back({closed.back().first, 0});
    if (closed.front().second != 0) closed.insert(closed.begin(), {closed.front().first, 0});
    for (const auto& [x, y] : closed) polygon.Add(gp_Pnt(iAt.GetX() + y, iAt.GetY(), iAt.GetZ() - x));
    polygon.Close();
    const TopoDS_Shape face =
        BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(iAt.GetX(), iAt.GetY(), 0), gp_Dir(0, 1, 0)), polygon.Wire()).Face();
    const gp_Ax1 axis(gp_Pnt(iAt.GetX(), iAt.GetY(), iAt.GetZ()), gp_Dir(0, 0, -1));
    const TopoDS_Shape tool = BRepPrimAPI_MakeRevol(face, axis, 2 * kPi).Shape();
    TopoDS_Shape box = BuildPeerShape(PeerBox(0, 0, 0, kBox, kBox, kBox));
    if (iCavity) box = BRepAlgoAPI_Cut(box, BuildPeerShape(*iCavity)).Shape();
    return BRepAlgoAPI_Cut(box, tool).Shape();
  }
  static void ExpectPeer(ZYLBody* iOurs, const TopoDS_Shape& iPeer, double iVolume, bool iCells = true) {
    ASSERT_NE(iOurs, nullptr);
    const PeerConversion ours = PeerShapeOfBody(iOurs);
    ASSERT_TRUE(ours.failure.empty()) << ours.failure;
    const double expected = PeerVolume(iPeer);
    EXPECT_NEAR(expected, iVolume, 1e-6 * iVolume);
    EXPECT_NEAR(PeerVolume(ours.shape), expected, 1e-6 * expected);
    EXPECT_TRUE(PeerValid(ours.shape));
    EXPECT_EQ(PeerBodyCharacteristics(iOurs), PeerShapeCharacteristics(iPeer));
    if (iCells) {
      EXPECT_EQ(PeerCountBody(iOurs), PeerCountShape(iPeer));
    }
  }

  // An element of the part standing for the geometry.
  ZYLISpecObject_var Element(ZYLGeometry* iGeometry, const char* iType = "HoleBuildElement") {
    const ZYLUnicodeString type(iType);
    ZYLSpecObject* startup = part->LocateStartUp(type);
    if (!startup) startup = ZYLSpecObject::CreateStartUp(type, type, part);
    ZYLSpecObject* element = startup->Instanciate(ZYLUnicodeString("Element"), part);
    HoleBuildElement::Geometry()[element] = iGeometry;
    return ZYLPrtFHandler(element);
  }
  static ZYLSpecObject* Spec(const ZYLISpecObject_var& iFeature) { return ZYLPrtFFeature(iFeature); }
  static int Integer(const ZYLISpecObject_var& iFeature, const char* iName) {
    ZYLSpecObject* feature = Spec(iFeature);
    return feature->TestAttributeValue(iName) ? feature->GetInteger(iName) : -999;
  }

  static constexpr const char* kSession = "hole build session";
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;

 private:
  int _previousCheck = 0;
};

using Points2D = std::vector<std::pair<double, double>>;

TEST_F(HoleBuildTest, EachTypeCutsThePeersSolid) {
  const double tan5 = std::tan(5 * kPi / 180), cone = 5 / std::tan(kPi / 3);
  const double taperTop = 5 + 10 * tan5;
  struct Row {
    const char* name;
    ZYLMathPoint at;
    std::function<void(const ZYLISpecObject_var&)> set;
    Points2D chain;
    double removed;
    // The removal from the box keeps the tool's cells (the cone's apex
    // and seam of a V bottom are lost by the boolean: its tool alone has
    // them).
    bool cells = true;
  };
  const auto type = [](int iType) { return [iType](const ZYLISpecObject_var& h) { New(h)->SetType(iType); }; };
  const auto bored = [&](int iAnchor) {
    return [&, iAnchor](const ZYLISpecObject_var& h) {
      type(2)(h);
      ZYLICounterBoredHole_var head(h.Get());
      ASSERT_TRUE(head);
      head->SetCBDiameter(16);
      head->SetCBDepth(4);
      New(h)->SetAnchorType(iAnchor);
    };
  };
  const std::vector<Row> rows = {
      {"simple 10 x 20", kTop, [](const ZYLISpecObject_var&) {}, {{20, 0}, {20, 5}, {0, 5}}, kPi * 25 * 20},
      {"V bottom 120", kTop,
       [](const ZYLISpecObject_var& h) {
         New(h)->SetBottomType(1);
         Limit(h)->SetBottomAngle(120);
       },
       {{20 + cone, 0}, {20, 5}, {0, 5}}, kPi * 25 * (20 + cone / 3), false},
      {"tapered 10", kTop,
       [&](const ZYLISpecObject_var& h) {
         type(1)(h);
         Limit(h)->SetOffset(10);
         ZYLITaperedHole_var(h.Get())->SetAngle(10);
       },
       {{10, 0}, {10, 5}, {0, taperTop}}, kPi * 10 / 3 * (25 + 5 * taperTop + taperTop * taperTop)},
      {"counterbored 16 x 4, anchor 0", kTop, bored(0), {{20, 0}, {20, 5}, {4, 5}, {4, 8}, {0, 8}},
       kPi * (256 + 25 * 16)},
      {"counterbored, anchor 1, sketched 4 below the top", ZYLMathPoint(20, 20, kBox - 4), bored(1),
       {{20, 0}, {20, 5}, {0, 5}, {0, 8}, {-4, 8}}, kPi * (256 + 25 * 20)},
      {"countersunk 90", kTop,
       [&](const ZYLISpecObject_var& h) {
         type(3)(h);
         ZYLICounterSunkHole_var head(h.Get());
         head->SetCSAngle(90);
         head->SetCSDepth(4);
       },
       {{20, 0}, {20, 5}, {4, 5}, {0, 9}}, kPi * (25 * 16 + 4.0 / 3 * (25 + 45 + 81))},
      {"counterdrilled 90", kTop,
       [&](const ZYLISpecObject_var& h) {
         type(4)(h);
         ZYLICounterDrilledHole_var head(h.Get());
         head->SetCDDiameter(16);
         head->SetCDAngle(90);
         head->SetCDDepth(4);
       },
       {{20, 0}, {20, 5}, {7, 5}, {4, 8}, {0, 8}}, kPi * (64 * 4 + (64 + 40 + 25) + 25 * 13)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Box();
    ZYLISpecObject_var hole = Hole(row.at);
    Blind(hole, 10, 20);
    row.set(hole);
    EXPECT_EQ(Build(hole), "");
    const Points2D points = ProfilePoints(hole);
    ASSERT_EQ(points.size(), row.chain.size());
    for (size_t i = 0; i < points.size(); ++i) {
      EXPECT_NEAR(points[i].first, row.chain[i].first, 1e-9) << i;
      EXPECT_NEAR(points[i].second, row.chain[i].second, 1e-9) << i;
    }
    ExpectPeer(Result(hole), PeerHole(row.chain, row.at), kBox * kBox * kBox - row.removed, row.cells);
  }
}

TEST_F(HoleBuildTest, UpToLimitsStoreTheDepthTheyReach) {
  const PeerSolid cavity = PeerBox(10, 10, 10, 20, 20, 10);
  struct Row {
    const char* name;
    ZYLMathPoint at;
    int extent;
    const PeerSolid* cavity;
    double stored;  // from the origin to the bottom reached
    double removed;
  };
  const Row rows[] = {
      {"up to last from the top", kTop, 2, nullptr, 40, kPi * 25 * 40},
      {"thru next from 10 above", ZYLMathPoint(20, 20, kBox + 10), 5, nullptr, 50, kPi * 25 * 40},
      {"up to next onto a cavity", kTop, 1, &cavity, 20, kPi * 25 * 20},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Box(row.cavity);
    ZYLISpecObject_var hole = Hole(row.at);
    Blind(hole, 10, 5);
    New(hole)->SetLimit(row.extent, ZYLISpecObject_var());
    EXPECT_EQ(Build(hole), "");
    EXPECT_NEAR(Limit(hole)->GetOffset(), row.stored, 1e-9);
    // The next profile starts from the depth stored; no bottom segment.
    const Points2D points = ProfilePoints(hole);
    EXPECT_EQ(points, (Points2D{{row.stored, 5}, {0, 5}}));
    const double base = kBox * kBox * kBox - (row.cavity ? 20 * 20 * 10 : 0);
    ExpectPeer(Result(hole), PeerHole({{row.stored, 0}, {row.stored, 5}, {0, 5}}, row.at, row.cavity),
               base - row.removed);
  }
}

// The hole's modification notifications, by class, in order.
class HoleNotifications {
 public:
  explicit HoleNotifications(const ZYLISpecObject_var& iHole)
      : _manager(ZYLInterfaceEvents_var(iHole.Get())->GetCallbackManager()) {
    for (const char* kind :
         {ZYLPrtModifyTypeBeforeNotification::ClassName(), ZYLPrtModifyTypeNotification::ClassName(),
          ZYLPrtModifyThreadingNotification::ClassName(), ZYLPrtModifyDirectionNotification::ClassName(),
          ZYLPrtModifyRevNotification::ClassName(), ZYLPrtModifyAnchorTypeNotification::ClassName(),
          ZYLPrtModifyBottomTypeNotification::ClassName(), ZYLPrtModifyOriginNotification::ClassName()})
      _cookies.push_back(_manager->AddCallback(
          kind, [this](const char*, void*, ZYLNotification* iSent, void*, ZYLCallback) { sent.emplace_back(iSent->IsA()); }));
  }
  ~HoleNotifications() {
    for (ZYLCallback cookie : _cookies) _manager->RemoveCallback(cookie);
  }
  HoleNotifications(const HoleNotifications&) = delete;
  HoleNotifications& operator=(const HoleNotifications&) = delete;
  std::vector<std::string> Take() { return std::exchange(sent, {}); }
  std::vector<std::string> sent;

 private:
  ZYLCallbackManager* _manager;
  std::vector<ZYLCallback> _cookies;
};

TEST_F(HoleBuildTest, SettersChangeWhatTheyNameAndNotifyInOrder) {
  Box();
  ZYLISpecObject_var hole = Hole();
  ZYLINewHole_var itf = New(hole);
  HoleNotifications log(hole);
  const std::string before = ZYLPrtModifyTypeBeforeNotification::ClassName();
  const std::string type = ZYLPrtModifyTypeNotification::ClassName();
  const std::string threading = ZYLPrtModifyThreadingNotification::ClassName();

  // The same type (modulo 10) sends nothing; another replaces the type object.
  itf->SetType(0);
  EXPECT_EQ(log.Take(), std::vector<std::string>{});
  itf->SetThreadType(1);
  log.Take();
  itf->SetType(2);
  EXPECT_EQ(log.Take(), (std::vector<std::string>{before, type}));
  EXPECT_EQ(ZYLPrtIsACounterBoredHole(hole), 1);
  EXPECT_EQ(ZYLPrtIsASimpleHole(hole), 0);
  EXPECT_TRUE(ZYLICounterBoredHole_var(hole.Get()));
  EXPECT_FALSE(ZYLITaperedHole_var(hole.Get()));
  EXPECT_FALSE(ZYLISimpleHole_var(hole.Get()));
  // "Type" 12 reads as counterbored.
  Spec(hole)->SetInteger("Type", 12);
  EXPECT_EQ(itf->GetType(), 2);
  EXPECT_TRUE(ZYLICounterBoredHole_var(hole.Get()));
  itf->SetType(2);
  EXPECT_EQ(log.Take(), std::vector<std::string>{});
  // Tapered unthreads: type before, threading, type.
  itf->SetType(1);
  EXPECT_EQ(log.Take(), (std::vector<std::string>{before, threading, type}));
  EXPECT_EQ(itf->GetThreadType(), 0);
  EXPECT_EQ(ZYLPrtIsATaperedHole(hole), 1);
  EXPECT_EQ(ZYLPrtIsACounterBoredHole(hole), 0);
  // A tapered hole takes no thread, yet redraws and notifies.
  itf->SetThreadType(1);
  EXPECT_EQ(log.Take(), std::vector<std::string>{threading});
  EXPECT_EQ(itf->GetThreadType(), 0);
  // An unset thread type counts as threaded: 1 changes nothing.
  itf->SetType(0);
  log.Take();
  Spec(hole)->UnsetAttributeValue("ThreadType");
  itf->SetThreadType(1);
  EXPECT_EQ(log.Take(), std::vector<std::string>{});
  EXPECT_EQ(Integer(hole, "ThreadType"), -999);
  EXPECT_EQ(ZYLPrtIsASimpleHole(hole), 1);

  // Anchor and bottom: only a change notifies.
  itf->SetAnchorType(itf->GetAnchorType());
  itf->SetBottomType(itf->GetBottomType());
  EXPECT_EQ(log.Take(), std::vector<std::string>{});
  itf->SetBottomType(1);
  EXPECT_EQ(log.Take(), std::vector<std::string>{ZYLPrtModifyBottomTypeNotification::ClassName()});
}

TEST_F(HoleBuildTest, DirectionsAreTestedAgainstTheSketchPlane) {
  Box();
  ZYLISpecObject_var hole = Hole();
  ZYLINewHole_var itf = New(hole);
  HoleNotifications log(hole);
  const auto effective = [&] {
    ZYLMathPoint origin;
    ZYLMathVector direction(1, 0, 0);
    itf->GetOrigin(origin, direction);
    EXPECT_NEAR((origin - kTop).Norm(), 0, 1e-12);
    return direction;
  };
  // No direction element: against the sketch normal.
  itf->SetDirection(ZYLISpecObject_var());
  EXPECT_EQ(Integer(hole, "Rev"), 1);
  EXPECT_NEAR((effective() - ZYLMathVector(0, 0, -1)).Norm(), 0, 1e-12);
  // A line on either side of the plane drills the same way.
  for (double z : {-1.0, 1.0}) {
    SCOPED_TRACE(z);
    itf->SetDirection(Element(Geometry()->CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(0, 0, z))));
    EXPECT_NEAR((effective() - ZYLMathVector(0, 0, -1)).Norm(), 0, 1e-12);
  }
  itf->ReverseDirection();
  EXPECT_NEAR((effective() - ZYLMathVector(0, 0, 1)).Norm(), 0, 1e-12);
  log.Take();
  // A line in the sketch plane is refused and changes nothing; no line is
  // no direction.
  ZYLISpecObject_var kept;
  itf->GetDirection(kept);
  struct Refusal {
    const char* name;
    ZYLGeometry* geometry;
    const char* key;
  } refusals[] = {
      {"in the plane", Geometry()->CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0)), "PrtPrismInp3"},
      {"a plane", Geometry()->CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)),
       "PrtInt3"},
  };
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    std::string key;
    try {
      itf->SetDirection(Element(refusal.geometry));
    } catch (ZYLErrorException& e) {
      key = ErrorKey(e);
    }
    EXPECT_EQ(key, refusal.key);
    ZYLISpecObject_var now;
    itf->GetDirection(now);
    EXPECT_EQ(now.Get(), kept.Get());
    EXPECT_EQ(log.Take(), std::vector<std::string>{});
  }
  // The private tests, at the square of the resolution.
  ZYLIPrtHole_var prtHole(hole.Get());
  EXPECT_EQ(prtHole->CkeckDirectionValidity(ZYLMathDirection(1, 0, 0)), 0);
  EXPECT_EQ(prtHole->CkeckDirectionValidity(ZYLMathDirection(1, 0, 1)), 1);
}

TEST_F(HoleBuildTest, LimitsAndValues) {
  Box();
  ZYLISpecObject_var hole = Hole();
  ZYLINewHole_var itf = New(hole);
  // Up to a plane takes a plane, not parallel to the direction.
  std::string key;
  try {
    itf->SetLimit(3, Element(Geometry()->CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(0, 0, 1))));
  } catch (ZYLErrorException& e) {
    key = ErrorKey(e);
  }
  EXPECT_EQ(key, "PrtLimitInp1");
  key.clear();
  try {
    itf->SetLimit(3, Element(Geometry()->CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0),
                                                     ZYLMathVector(0, 0, 1))));
  } catch (ZYLErrorException& e) {
    key = ErrorKey(e);
  }
  EXPECT_EQ(key, "PrtPrismInp2");
  EXPECT_EQ(Limit(hole)->GetExtentType(), 0);
  // Up to a plane 15 below the top: the depth stored is 15.
  itf->SetLimit(3, Element(Geometry()->CreatePlane(ZYLMathPoint(0, 0, kBox - 15), ZYLMathVector(1, 0, 0),
                                                   ZYLMathVector(0, 1, 0))));
  EXPECT_EQ(Limit(hole)->GetExtentType(), 3);
  Limit(hole)->SetOffset(5);
  EXPECT_EQ(Build(hole), "");
  EXPECT_NEAR(Limit(hole)->GetOffset(), 15, 1e-9);
  ExpectPeer(Result(hole), PeerHole({{15, 0}, {15, 5}, {0, 5}}), kBox * kBox * kBox - kPi * 25 * 15);

  // All values at once: angles in radians, the anchor-1 depth with its head.
  itf->SetLimit(0, ZYLISpecObject_var());
  Limit(hole)->SetOffset(20);
  itf->SetType(4);
  ZYLICounterDrilledHole_var head(hole.Get());
  head->SetCDDiameter(16);
  head->SetCDAngle(90);
  head->SetCDDepth(4);
  int values[4] = {};
  double numbers[7] = {-1, -1, -1, -1, -1, -1, -1};
  for (int anchor : {0, 1}) {
    SCOPED_TRACE(anchor);
    itf->SetAnchorType(anchor);
    ZYLIHole_var(hole.Get())->GetValues(values[0], values[1], values[2], values[3], numbers[0], numbers[1], numbers[2],
                                        numbers[3], numbers[4], numbers[5], numbers[6]);
    EXPECT_EQ(values[0], 4);
    EXPECT_EQ(values[3], anchor);
    EXPECT_NEAR(numbers[0], 10, 1e-12);
    EXPECT_NEAR(numbers[1], anchor ? 24 : 20, 1e-12);
    EXPECT_NEAR(numbers[3], 16, 1e-12);
    EXPECT_NEAR(numbers[4], 4, 1e-12);
    EXPECT_NEAR(numbers[5], kPi / 2, 1e-12);
  }
  // A simple hole leaves the head outputs as they were.
  itf->SetType(0);
  ZYLICkeParm_var parms[7];
  ZYLIHole_var(hole.Get())->GetParameters(values[0], values[1], values[2], values[3], parms[0], parms[1], parms[2],
                                          parms[3], parms[4], parms[5], parms[6]);
  EXPECT_TRUE(parms[0] && parms[1] && parms[2]);
  EXPECT_FALSE(parms[3] || parms[4] || parms[5]);
}

// The head checks: relation children of the type object, in the table's
// order, each active, of level 2 with its "sever" parameter at 2 and its
// message, comparing the head's parameter with the hole's; the depth check
// follows the bottom limit (inactive unless blind), changed once however
// often it is asked; simple and tapered holes have none. The bottom angle
// and the thread depth are active only while the bottom is V and the hole
// threaded.
TEST_F(HoleBuildTest, HeadChecksLiveUnderTheTypeObjectAndParametersFollowTheirUse) {
  Box();
  ZYLISpecObject_var hole = Hole();
  Blind(hole, 10, 20);
  ZYLINewHole_var itf = New(hole);
  const auto checks = [&] {
    std::vector<ZYLICkeRelation_var> relations;
    ZYLIDescendants_var children(ZYLISpecAttrAccess_var(hole.Get())->GetSpecObject("TypeObject").Get());
    if (!children) return relations;
    ZYLListVal<ZYLISpecObject_var> listed;
    children->ListChildren("ZYLICkeRelation", listed);
    for (int i = 1; i <= listed.Size(); ++i) relations.emplace_back(listed[i].Get());
    return relations;
  };
  const auto parmOf = [](const std::function<void(ZYLICkeParm_var&)>& iGet) {
    ZYLICkeParm_var parm;
    iGet(parm);
    return parm ? parm->GetParm() : nullptr;
  };
  ZYLCkeParm* diameter = parmOf([&](ZYLICkeParm_var& o) { itf->GetDiameter(o); });
  ZYLCkeParm* depth = Limit(hole)->GetOffsetParm()->GetParm();
  struct Row {
    int type;
    std::vector<std::string> texts;
    std::vector<std::string> messages;
    std::function<void(ZYLICkeParm_var&)> headDiameter, headDepth;
  };
  const Row rows[] = {
      {0, {}, {}, nullptr, nullptr},
      {1, {}, {}, nullptr, nullptr},
      {2,
       {"a1>a2", "a1<a2"},
       {"CBDiam >= Diam", "CBDepth>= Depth"},
       [&](ZYLICkeParm_var& o) { ZYLICounterBoredHole_var(hole.Get())->GetCBDiameter(o); },
       [&](ZYLICkeParm_var& o) { ZYLICounterBoredHole_var(hole.Get())->GetCBDepth(o); }},
      {3,
       {"a1<a2"},
       {"CSDepth>= Depth"},
       nullptr,
       [&](ZYLICkeParm_var& o) { ZYLICounterSunkHole_var(hole.Get())->GetCSDepth(o); }},
      {4,
       {"a1>a2", "a1<a2"},
       {"CDDiam >= Diam", "CDDepth>= Depth"},
       [&](ZYLICkeParm_var& o) { ZYLICounterDrilledHole_var(hole.Get())->GetCDDiameter(o); },
       [&](ZYLICkeParm_var& o) { ZYLICounterDrilledHole_var(hole.Get())->GetCDDepth(o); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    itf->SetType(row.type);
    const std::vector<ZYLICkeRelation_var> made = checks();
    ASSERT_EQ(made.size(), row.texts.size());
    for (size_t i = 0; i < made.size(); ++i) {
      ZYLCkeRelation* check = made[i]->GetRelation();
      ASSERT_NE(check, nullptr);
      EXPECT_EQ(check->GetText(), row.texts[i]);
      EXPECT_EQ(made[i]->IsActive(), 1);
      EXPECT_EQ(made[i]->GetLevel(), 2);
      EXPECT_EQ(ZYLICkeNaming_var(made[i].Get())->GetMessage(), row.messages[i]);
      ZYLSpecObject* feature = check->GetFeature();
      ZYLCkeParm* severity = ZYLCkeParm::FromLiteral(feature->GetSpecObject(ZYLCkeSeverityAttribute));
      ASSERT_NE(severity, nullptr);
      EXPECT_EQ(severity->ValueAsInt(), 2);
      const bool depthCheck = i + 1 == made.size();
      const std::vector<ZYLCkeParm*> inputs = {parmOf(depthCheck ? row.headDepth : row.headDiameter),
                                               depthCheck ? depth : diameter};
      EXPECT_EQ(check->GetInputs(), inputs);
    }
    if (made.empty()) continue;
    // The depth check alone follows the limit and the asks.
    ZYLICkeRelation_var depthCheck = made.back();
    itf->SetLimit(2, ZYLISpecObject_var());
    EXPECT_EQ(depthCheck->IsActive(), 0);
    itf->ActivateDepthCheck(0);
    EXPECT_EQ(depthCheck->IsActive(), 0);
    if (made.size() > 1) {
      EXPECT_EQ(made.front()->IsActive(), 1);
    }
    itf->SetLimit(0, ZYLISpecObject_var());
    EXPECT_EQ(depthCheck->IsActive(), 1);
  }
  // A counterbore narrower than the hole fails its diameter check.
  itf->SetType(2);
  const std::vector<ZYLICkeRelation_var> bored = checks();
  ASSERT_EQ(bored.size(), 2u);
  ZYLICounterBoredHole_var(hole.Get())->SetCBDiameter(16);
  EXPECT_EQ(bored[0]->GetRelation()->GetResult(), 1);
  ZYLICounterBoredHole_var(hole.Get())->SetCBDiameter(8);
  EXPECT_EQ(bored[0]->GetRelation()->GetResult(), 0);

  // Activity of the bottom angle and the thread depth.
  ZYLCkeParm* angle = parmOf([&](ZYLICkeParm_var& o) { Limit(hole)->GetBottomAngleParm(o); });
  ASSERT_NE(angle, nullptr);
  itf->SetBottomType(1);
  EXPECT_EQ(angle->GetActivity(), ZYLCke::True);
  itf->SetBottomType(0);
  EXPECT_EQ(angle->GetActivity(), ZYLCke::False);
  itf->SetBottomType(1);
  EXPECT_EQ(angle->GetActivity(), ZYLCke::True);
  ZYLIPrtHole_var(hole.Get())->AddThreadAttribute();
  ZYLCkeParm* thread = parmOf([&](ZYLICkeParm_var& o) { ZYLIPrtHole_var(hole.Get())->GetThreadDepth(o); });
  ASSERT_NE(thread, nullptr);
  itf->SetThreadType(1);
  itf->SetThreadType(0);
  EXPECT_EQ(thread->GetActivity(), ZYLCke::False);
  itf->SetThreadType(1);
  EXPECT_EQ(thread->GetActivity(), ZYLCke::True);
  // A tapered hole loses its thread, and its thread depth its use.
  itf->SetType(1);
  EXPECT_EQ(itf->GetThreadType(), 0);
  EXPECT_EQ(thread->GetActivity(), ZYLCke::False);
}

TEST_F(HoleBuildTest, EachBuildLeavesTheNextHolesDefaults) {
  Box();
  ZYLISpecObject_var hole = Hole();
  Blind(hole, 8, 12);
  New(hole)->SetType(2);
  ZYLICounterBoredHole_var head(hole.Get());
  head->SetCBDiameter(14);
  head->SetCBDepth(3);
  New(hole)->SetAnchorType(1);
  EXPECT_EQ(Build(hole), "");
  ZYLSpecObject* holder = part->GetDefaultValueHolder();
  EXPECT_EQ(holder->GetInteger("Hole_Type"), 2);
  EXPECT_EQ(holder->GetInteger("Hole_AnchorType"), 1);
  EXPECT_EQ(holder->GetInteger("Hole_LimitType"), 0);
  EXPECT_NEAR(holder->GetDouble("Hole_Diameter"), 8, 1e-12);
  EXPECT_NEAR(holder->GetDouble("Hole_Depth"), 15, 1e-12);  // the head's depth with it
  EXPECT_NEAR(holder->GetDouble("Hole_CBDiameter"), 14, 1e-12);
  EXPECT_NEAR(holder->GetDouble("Hole_CBDepth"), 3, 1e-12);
  EXPECT_FALSE(holder->GetAttrKeyPtr(ZYLUnicodeString("Hole_CSAngle")));
  EXPECT_FALSE(holder->GetAttrKeyPtr(ZYLUnicodeString("DiameterThread")));
  // The next hole takes them.
  ZYLISpecObject_var next = Hole(ZYLMathPoint(8, 8, kBox));
  EXPECT_EQ(New(next)->GetType(), 2);
  EXPECT_EQ(New(next)->GetAnchorType(), 1);
  double diameter = 0;
  New(next)->GetDiameter(diameter);
  EXPECT_NEAR(diameter, 8, 1e-12);
  double headDiameter = 0;
  ZYLICounterBoredHole_var(next.Get())->GetCBDiameter(headDiameter);
  EXPECT_NEAR(headDiameter, 14, 1e-12);
}

TEST_F(HoleBuildTest, APreviewLeavesTheToolAndRaisesWhatItMeets) {
  Box();
  ZYLISpecObject_var hole = Hole();
  Blind(hole, 10, 20);
  EXPECT_EQ(ZYLIPrtPreview_var(hole.Get())->BuildPreviewShape(), 0);
  ZYLBody* tool = ZYLIPrtManageFeatBuild_var(hole.Get())->GetBody().Get();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(PeerCountBody(tool), (PeerCounts{3, 3, 2}));
  EXPECT_EQ(ZYLExecLogJournal::GetForbiddenDepth(), 0);
  // A refused angle: raised in a preview, the hole's update error in an
  // update; the journal back on.
  New(hole)->SetType(3);
  ZYLICounterSunkHole_var(hole.Get())->SetCSAngle(90);
  const Points2D drawn = ProfilePoints(hole);
  ZYLICounterSunkHole_var(hole.Get())->SetCSAngle(180);
  std::string key;
  try {
    ZYLIPrtPreview_var(hole.Get())->BuildPreviewShape();
  } catch (ZYLErrorException& e) {
    key = ErrorKey(e);
  }
  EXPECT_EQ(key, "PrtHoleInp1");
  EXPECT_EQ(ZYLExecLogJournal::GetForbiddenDepth(), 0);
  EXPECT_EQ(Build(hole).rfind("update: ", 0), 0u);
  // The profile kept the chain it had.
  ZYLISpecObject_var profile = ZYLPrtFHandler(Spec(hole)->GetSpecObject("Profile"));
  ZYLISketch_var sketch(profile.Get());
  ASSERT_TRUE(sketch);
  EXPECT_EQ(sketch->GetCurves().size(), drawn.size() - 1);
}

TEST_F(HoleBuildTest, TheAdaptersNameTheHolesInputs) {
  Box();
  ZYLISpecObject_var hole = Hole();
  ZYLISpecObject_var sketch;
  ZYLIPrtHole_var(hole.Get())->GetSketch(sketch);
  ASSERT_TRUE(sketch);
  // Behaviour: only "Direction" asks for something.
  ZYLIAttrBehavior_var behavior(hole.Get());
  ASSERT_TRUE(behavior);
  ZYLSpecBehaviorAlternatives* alternatives = nullptr;
  EXPECT_EQ(behavior->GetRequestedBehavior(ZYLUnicodeString("Sketch"), alternatives), E_FAIL);
  EXPECT_EQ(alternatives, nullptr);
  EXPECT_EQ(behavior->GetRequestedBehavior(ZYLUnicodeString("Direction"), alternatives), S_OK);
  ASSERT_NE(alternatives, nullptr);
  EXPECT_EQ(alternatives->Size(), 1);
  for (int i = 1; i <= alternatives->Size(); ++i) delete (*alternatives)[i];
  delete alternatives;
  // Pattern: an up-to hole builds its own.
  ZYLIPrtToPattern_var pattern(hole.Get());
  EXPECT_EQ(pattern->SpecificPatternNecessity(), 0);
  EXPECT_EQ(pattern->ValidForUserPattern(), 1);
  New(hole)->SetLimit(1, ZYLISpecObject_var());
  EXPECT_EQ(pattern->SpecificPatternNecessity(), 1);
  // Replace: "Direction" only, by a line crossing the sketch plane.
  ZYLIReplace_var replace(hole.Get());
  ASSERT_TRUE(replace);
  const struct {
    const char* name;
    const char* attribute;
    ZYLISpecObject_var candidate;
    HRESULT status;
    int validity;
  } rows[] = {
      // No behaviour is asked of the diameter: refused by the base.
      {"the diameter", "Diameter", Element(Geometry()->CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(0, 0, 1))),
       E_FAIL, 1},
      {"a line in the plane", "Direction",
       Element(Geometry()->CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 0))), S_OK, 0},
      {"a line crossing it", "Direction",
       Element(Geometry()->CreateLine(ZYLMathPoint(0, 0, 0), ZYLMathPoint(1, 0, 1))), S_OK, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLUnicodeString message;
    int validity = -1;
    EXPECT_EQ(replace->IsElementValidForReplace(ZYLUnicodeString(row.attribute), row.candidate.Get(), message,
                                                validity, nullptr),
              row.status);
    if (row.status == S_OK) {
      EXPECT_EQ(validity, row.validity);
    }
  }
  ZYLBaseUnknown* candidate = rows[2].candidate.Get();
  EXPECT_EQ(replace->Replace(ZYLUnicodeString("Sketch"), candidate, nullptr), E_FAIL);
  EXPECT_EQ(replace->Replace(ZYLUnicodeString("Direction"), candidate, nullptr), S_OK);
  ZYLISpecObject_var direction;
  New(hole)->GetDirection(direction);
  EXPECT_EQ(direction.Get(), rows[2].candidate.Get());
  // Copy and paste: the sketch; never onto the part's main tool.
  ZYLIMechanicalCCP_var ccp(hole.Get());
  ASSERT_TRUE(ccp);
  const auto favourites = ccp->GiveMeYourFavoriteSpecifications();
  ASSERT_EQ(favourites.Size(), 1);
  EXPECT_EQ(favourites[1]->GetSpecObject(), sketch->GetSpecObject());
  EXPECT_NEAR((ccp->GetAnchorPoint() - kTop).Norm(), 0, 1e-12);
  EXPECT_NEAR((ZYLMathVector(ccp->GetReferenceNormal()) - ZYLMathVector(0, 0, 1)).Norm(), 0, 1e-12);
  ZYLPathElement onMain(static_cast<ZYLBaseUnknown*>(part->GetMainToolFeature()));
  onMain.AddChildElement(hole.Get());
  EXPECT_EQ(ccp->IsElementValidForPaste(&onMain), 0);
  ZYLPathElement onPlane(Geometry()->CreatePlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)));
  onPlane.AddChildElement(hole.Get());
  EXPECT_EQ(ccp->IsElementValidForPaste(&onPlane), 1);
  // Properties and the view.
  ZYLIShapeFeatureProperties_var properties(hole.Get());
  EXPECT_EQ(properties->GetPolarity(), ZYLUnicodeString("Remove"));
  ZYLListVal<ZYLISpecObject_var> known, external;
  ZYLIExternalView_var(hole.Get())->GetExternalSpecifications(known, external);
  ASSERT_EQ(external.Size(), 2);
  EXPECT_EQ(external[1]->GetSpecObject(), sketch->GetSpecObject());
  EXPECT_EQ(external[2]->GetSpecObject(), rows[2].candidate->GetSpecObject());
}

TEST_F(HoleBuildTest, TheTopLimitFollowsTheHolesPlaceInItsBody) {
  // Made first in its body, the hole's top limit up to the input becomes
  // none once it is placed again; after the box, none becomes up to it.
  ZYLISpecObject_var first = Hole();
  ZYLIPrtHole_var prtHole(first.Get());
  int extent = -1;
  ZYLISpecObject_var element;
  prtHole->GetTopLimit(extent, element);
  EXPECT_EQ(extent, 1);
  ZYLIPrtProceduralView_var view(first.Get());
  ASSERT_TRUE(view);
  EXPECT_EQ(view->RemoveFromProceduralView(), S_OK);
  EXPECT_EQ(view->InsertInProceduralView(ZYLISpecObject_var()), S_OK);
  prtHole->GetTopLimit(extent, element);
  EXPECT_EQ(extent, 0);
  // A first hole closes its top and its solid is its tool.
  Blind(first, 10, 20);
  EXPECT_EQ(ProfilePoints(first), (Points2D{{20, 0}, {20, 5}, {0, 5}, {0, 0}}));
  EXPECT_EQ(Build(first), "");

  TearDown();
  SetUp();
  Box();
  ZYLISpecObject_var later = Hole();
  ZYLIPrtHole_var(later.Get())->SetTopLimitInit(0, nullptr);
  ZYLIPrtProceduralView_var laterView(later.Get());
  EXPECT_EQ(laterView->RemoveFromProceduralView(), S_OK);
  EXPECT_EQ(laterView->InsertInProceduralView(ZYLISpecObject_var()), S_OK);
  ZYLIPrtHole_var(later.Get())->GetTopLimit(extent, element);
  EXPECT_EQ(extent, 1);
}

TEST_F(HoleBuildTest, TheThreadSolidIsTheThreadZoneRevolved) {
  const double cone = 1 * std::sqrt(3.0) / 2;  // thread 11 down to the hole's 10
  struct Row {
    const char* name;
    double threadDepth;
    Points2D peer;
    double skinArea, discArea;  // in pi
  } rows[] = {
      {"flat: thread as deep as the hole", 20, {{0, 0}, {0, 5.5}, {20, 5.5}, {20, 0}}, 2 * 5.5 * 20, 0},
      // The cone's side is 1 long (0.5 across, sqrt(3)/2 down).
      {"conical end", 10, {{0, 0}, {0, 5.5}, {10, 5.5}, {10 + cone, 5}, {10 + cone, 0}},
       2 * 5.5 * 10 + 10.5 + 30.25, 30.25},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Box();
    ZYLISpecObject_var hole = Hole();
    Blind(hole, 10, 20);
    ZYLIPrtHole_var prtHole(hole.Get());
    prtHole->AddThreadAttribute();
    double threadDiameter = 0;
    prtHole->GetThreadDiameter(threadDiameter);
    EXPECT_NEAR(threadDiameter, 11, 1e-12);
    prtHole->SetThreadDepth(row.threadDepth);
    New(hole)->SetThreadType(0);
    New(hole)->SetThreadType(1);
    EXPECT_EQ(Build(hole), "");
    ZYLBody* thread = nullptr;
    prtHole->CreateProfileRevolute(thread);
    ASSERT_NE(thread, nullptr);
    // Open CASCADE's revolution of the same zone (the peer's box cut takes
    // it out of the box: the box less the cut is the zone).
    const TopoDS_Shape box = BuildPeerShape(PeerBox(0, 0, 0, kBox, kBox, kBox));
    const TopoDS_Shape zone = BRepAlgoAPI_Cut(box, PeerHole(row.peer)).Shape();
    const PeerConversion ours = PeerShapeOfBody(thread);
    ASSERT_TRUE(ours.failure.empty()) << ours.failure;
    EXPECT_NEAR(PeerVolume(ours.shape), PeerVolume(zone), 1e-6 * PeerVolume(zone));
    EXPECT_TRUE(PeerValid(ours.shape));
    // The skin: the thread's wall, and where the thread ends in a cone,
    // that cone and the disc closing the wall, the face answered. The
    // pipeline's bodies go; the skin stays.
    ZYLBody* skin = nullptr;
    ZYLFace* face = nullptr;
    prtHole->ExtractOuterSkin(thread, skin, face);
    ASSERT_NE(skin, nullptr);
    ZYLOccShapeConverter converter(Geometry());
    const TopoDS_Shape shape = converter.ToShape(skin);
    EXPECT_NEAR(PeerArea(shape), kPi * row.skinArea, 1e-6 * kPi * row.skinArea);
    EXPECT_EQ(skin->GetNbDomains(), row.discArea > 0 ? 2 : 1);
    if (row.discArea > 0) {
      ASSERT_NE(face, nullptr);
      EXPECT_NEAR(PeerArea(converter.ShapeOf(face)), kPi * row.discArea, 1e-6);
    } else {
      EXPECT_EQ(face, nullptr);
    }
    Geometry()->Remove(static_cast<ZYLBaseUnknown*>(skin));
  }
}

TEST_F(HoleBuildTest, TheRelimitedThreadIsTheThreadedMaterial) {
  // From 10 above the box, 30 deep, thread 11 to 20: the thread lies in
  // the box from its top down to the cone's foot, around the hole.
  Box();
  const ZYLMathPoint above(20, 20, kBox + 10);
  ZYLISpecObject_var hole = Hole(above);
  Blind(hole, 10, 30);
  ZYLIPrtHole_var prtHole(hole.Get());
  prtHole->AddThreadAttribute();
  prtHole->SetThreadDepth(20);
  New(hole)->SetThreadType(0);
  New(hole)->SetThreadType(1);
  EXPECT_EQ(Build(hole), "");
  ZYLBody* thread = nullptr;
  prtHole->CreateProfileRevolute(thread);
  ASSERT_NE(thread, nullptr);
  ZYLBody* relimited = nullptr;
  prtHole->CreateIntersectionBody(thread, relimited);
  ASSERT_NE(relimited, nullptr);
  const PeerConversion ring = PeerShapeOfBody(relimited);
  ASSERT_TRUE(ring.failure.empty()) << ring.failure;
  const double h = std::sqrt(3.0) / 2;
  const double expected = kPi * (30.25 - 25) * 10 + kPi * h / 3 * (30.25 + 27.5 + 25) - kPi * 25 * h;
  EXPECT_NEAR(PeerVolume(ring.shape), expected, 1e-6 * expected);
  EXPECT_TRUE(PeerValid(ring.shape));
}

TEST_F(HoleBuildTest, NoThreadSolidWithoutAThreadToCut) {
  struct Row {
    const char* name;
    bool box;
    int thread;
    double threadDiameter;
  } rows[] = {
      {"the first feature", false, 1, 11},
      {"unthreaded", true, 0, 11},
      {"thread no wider than the hole", true, 1, 10},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    if (row.box) Box();
    ZYLISpecObject_var hole = Hole();
    Blind(hole, 10, 20);
    ZYLIPrtHole_var prtHole(hole.Get());
    prtHole->AddThreadAttribute();
    prtHole->SetThreadDiameter(row.threadDiameter);
    prtHole->SetThreadDepth(10);
    New(hole)->SetThreadType(row.thread == 1 ? 0 : 1);
    New(hole)->SetThreadType(row.thread);
    const size_t before = Geometry()->GetContainer()->GetObjectCount();
    ZYLBody* thread = reinterpret_cast<ZYLBody*>(1);
    prtHole->CreateProfileRevolute(thread);
    EXPECT_EQ(thread, nullptr);
    EXPECT_EQ(Geometry()->GetContainer()->GetObjectCount(), before);
  }
}

TEST_F(HoleBuildTest, TemporaryDimensionsLieInThePlaneOfTheAxis) {
  Box();
  const ZYLMathVector A(0, 0, -1), B(1, 0, 0);
  const auto point = [&](const ZYLDimMath& iMath, int iSlot) {
    ZYLMathPoint p(-99, -99, -99);
    iMath.GetPoint(iSlot, p);
    return p;
  };
  const auto near = [](const ZYLMathPoint& a, const ZYLMathPoint& b) { return (a - b).Norm() < 1e-9; };
  ZYLISpecObject_var hole = Hole();
  Blind(hole, 10, 20);
  ZYLIHole_var all(hole.Get());
  int type = 0, bottom = 0, thread = 0, anchor = 0;
  ZYLICkeParm_var p[7];
  const auto parms = [&] { all->GetParameters(type, bottom, thread, anchor, p[0], p[1], p[2], p[3], p[4], p[5], p[6]); };
  parms();
  ZYLPrtExtDimHole dims(hole.Get());
  ZYLIDimVisualization_var visual(hole.Get());
  ASSERT_TRUE(visual);
  // Diameter with both flags.
  {
    ZYLDimMath math;
    ZYLDimTempCst cst;
    dims.GetQuickTempDimension(p[0], cst, math, 3);
    EXPECT_TRUE(near(point(math, 1), kTop + B * 5));
    EXPECT_TRUE(near(point(math, 2), kTop - B * 5));
    EXPECT_TRUE(near(point(math, 3), kTop));
    EXPECT_NEAR(math.GetDefaultOffset(), 5.75, 1e-12);
    EXPECT_EQ(cst.GetType(), 13);
    EXPECT_EQ(cst.IsLocked(), 1);
  }
  // Depth: from the top at the radius down to the bottom; mode 2 only the
  // constraint, mode 0 nothing.
  {
    ZYLDimMath math;
    ZYLDimTempCst cst;
    dims.GetQuickTempDimension(p[1], cst, math, 1);
    EXPECT_TRUE(near(point(math, 1), kTop + B * 5));
    EXPECT_TRUE(near(point(math, 2), kTop + B * 5 + A * 20));
    EXPECT_NEAR(math.GetDefaultOffset(), 5, 1e-12);
    EXPECT_EQ(cst.GetType(), 0);
    ZYLDimMath untouched;
    dims.GetQuickTempDimension(p[1], cst, untouched, 2);
    EXPECT_EQ(cst.GetType(), 6);
    EXPECT_EQ(cst.IsLocked(), 0);
    EXPECT_TRUE(near(point(untouched, 1), ZYLMathPoint(-99, -99, -99)));
    ZYLDimTempCst none;
    dims.GetQuickTempDimension(p[1], none, untouched, 0);
    EXPECT_EQ(none.GetType(), 0);
  }
  // Countersunk r 5, h 2, 90 degrees: the angle's apex 7 below the top.
  New(hole)->SetType(3);
  ZYLICounterSunkHole_var sunk(hole.Get());
  sunk->SetCSAngle(90);
  sunk->SetCSDepth(2);
  parms();
  {
    ZYLDimMath math;
    ZYLDimTempCst cst;
    dims.GetQuickTempDimension(p[5], cst, math, 3);
    EXPECT_TRUE(near(point(math, 1), kTop + B * 7));
    EXPECT_TRUE(near(point(math, 2), kTop - B * 7));
    EXPECT_TRUE(near(point(math, 3), kTop + A * 7));
    EXPECT_EQ(cst.GetType(), 7);
  }
  // Counterbored, anchor 1, head 4: the diameter at the origin, the depth
  // from the origin down d.
  New(hole)->SetType(2);
  ZYLICounterBoredHole_var bored(hole.Get());
  bored->SetCBDiameter(16);
  bored->SetCBDepth(4);
  New(hole)->SetAnchorType(1);
  parms();
  {
    ZYLDimMath diameter, depth;
    ZYLDimTempCst cst;
    dims.GetQuickTempDimension(p[0], cst, diameter, 1);
    EXPECT_TRUE(near(point(diameter, 3), kTop));
    dims.GetQuickTempDimension(p[1], cst, depth, 1);
    EXPECT_TRUE(near(point(depth, 1), kTop + B * 5));
    EXPECT_TRUE(near(point(depth, 2), kTop + B * 5 + A * 20));
  }
  // Registered: diameter, depth, head depth, head diameter (no thread).
  New(hole)->SetThreadType(0);
  auto provider = std::make_shared<ZYLDimLiteProvider>();
  visual->Register(provider);
  std::vector<std::string> names;
  for (const ZYLDimSolution& each : provider->GetDimensions(hole->GetName().ConvertToChar()))
    names.push_back(each.parameter);
  parms();
  EXPECT_EQ(names, (std::vector<std::string>{p[0]->GetName(), p[1]->GetName(), p[4]->GetName(), p[3]->GetName()}));
  // Not the hole's parameter: nothing.
  ZYLDimMath math;
  ZYLDimTempCst cst;
  dims.GetQuickTempDimension(ZYLICkeParm_var(), cst, math, 3);
  EXPECT_EQ(cst.GetType(), 0);
}

TEST_F(HoleBuildTest, TheThreadSymbolIsDrawnWhereAThreadCanBe) {
  Box();
  ZYLISpecObject_var hole = Hole();
  Blind(hole, 10, 20);
  ZYLIPrtHole_var(hole.Get())->AddThreadAttribute();
  ZYLIPrtHole_var(hole.Get())->SetThreadDepth(10);
  ZYLIDftGenRequest_var symbolic(hole.Get());
  ASSERT_TRUE(symbolic);
  EXPECT_EQ(symbolic->Reserved5(), E_FAIL);
  auto* generator = new ZYLDrwRepGenerator;
  ZYLIDrwRepGenerator_var generating(static_cast<ZYLBaseUnknown*>(generator));
  generator->Release();
  const ZYLDrwPlacement placement{7};
  struct Row {
    const char* name;
    std::vector<std::wstring> kinds;
    std::vector<ZYLDrwViewPlane> planes;
    int thread;
    int32_t answer;  // what the representations answer
    int made;        // representations the generator made
    HRESULT result;
  };
  const ZYLDrwViewPlane top{ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1)};
  const ZYLDrwViewPlane side{ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0)};
  const Row rows[] = {
      {"unthreaded", {L"Thread"}, {}, 0, 0, 0, E_FAIL},
      {"other kinds only", {L"thread", L"Axis"}, {}, 1, 0, 0, E_FAIL},
      {"a top view", {L"Thread"}, {top}, 1, 0, 0, E_FAIL},
      {"a side view", {L"Thread"}, {side}, 1, 0, 1, S_OK},
      {"no view planes", {L"Thread"}, {}, 1, 0, 1, S_OK},
      {"a representation that refuses", {L"Thread"}, {}, 1, -1, 1, E_FAIL},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    New(hole)->SetThreadType(row.thread == 1 ? 0 : 1);
    New(hole)->SetThreadType(row.thread);
    generator->SetAnswer(row.answer);
    auto* request = new ZYLDrwGenRequest(row.kinds, row.planes);
    ZYLIDrwGenRequest_var asking(static_cast<ZYLBaseUnknown*>(request));
    request->Release();
    ZYLIUnknownList* list = nullptr;
    const int32_t made = generator->GetMadeCount();
    const size_t objects = Geometry()->GetContainer()->GetObjectCount();
    EXPECT_EQ(symbolic->GetSymbolicRep(asking.Get(), generating.Get(), placement, &list), row.result);
    EXPECT_EQ(generator->GetMadeCount() - made, row.made);
    if (row.result != S_OK) {
      EXPECT_EQ(list, nullptr);
      // Refused, before or after the thread is made: the part's geometry
      // as it was.
      EXPECT_EQ(Geometry()->GetContainer()->GetObjectCount(), objects);
      continue;
    }
    // The list holds the representation, filled with the thread's skin
    // (its wall, the cone at its end and the disc closing it) and the
    // disc, the skin's last face.
    ASSERT_NE(list, nullptr);
    int32_t count = 0;
    list->Count(&count);
    ASSERT_EQ(count, 1);
    ZYLBaseUnknown* item = nullptr;
    ASSERT_EQ(list->Item(0, &item), S_OK);
    auto* representation = dynamic_cast<ZYLDrwThreadRepresentation*>(item);
    item->Release();
    ASSERT_NE(representation, nullptr);
    EXPECT_EQ(representation->GetPlacement(), placement);
    EXPECT_EQ(representation->GetFactory(), Geometry());
    ASSERT_NE(representation->GetSkin(), nullptr);
    ASSERT_NE(representation->GetFace(), nullptr);
    ZYLOccShapeConverter converter(Geometry());
    const TopoDS_Shape skin = converter.ToShape(representation->GetSkin());
    // The cone's side is 1 long (0.5 across, sqrt(3)/2 down).
    EXPECT_NEAR(PeerArea(skin), kPi * (2 * 5.5 * 10 + 10.5 + 30.25), 1e-6 * PeerArea(skin));
    EXPECT_NEAR(PeerArea(converter.ShapeOf(representation->GetFace())), kPi * 30.25, 1e-6);
    list->Release();
  }
  // A list that cannot be made: a failure, the list untouched, and the
  // thread made for the representation gone from the part's geometry.
  ZYLPrtHoleThreadSymbolic::SetListMaker([] { return static_cast<ZYLBaseUnknown*>(new ZYLDrwRepGenerator); });
  struct Reset {
    ~Reset() { ZYLPrtHoleThreadSymbolic::SetListMaker(nullptr); }
  } reset;
  New(hole)->SetThreadType(1);
  generator->SetAnswer(0);
  auto* request = new ZYLDrwGenRequest({L"Thread"}, {});
  ZYLIDrwGenRequest_var asking(static_cast<ZYLBaseUnknown*>(request));
  request->Release();
  ZYLIUnknownList* list = nullptr;
  const int32_t made = generator->GetMadeCount();
  const size_t objects = Geometry()->GetContainer()->GetObjectCount();
  EXPECT_EQ(symbolic->GetSymbolicRep(asking.Get(), generating.Get(), placement, &list), E_FAIL);
  EXPECT_EQ(generator->GetMadeCount() - made, 1);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(Geometry()->GetContainer()->GetObjectCount(), objects);
}

// The vertices of a cell: their distances from the hole's axis (through
// kTop along z) and their heights.
struct CellSpan {
  double rLow = 1e9, rHigh = -1e9, zLow = 1e9, zHigh = -1e9;
};
CellSpan SpanOf(const ZYLBaseUnknown_var& iCell) {
  CellSpan span;
  auto* cell = dynamic_cast<ZYLCell*>(iCell.Get());
  if (!cell) return span;
  ZYLListPtrZYLCell edges;
  if (cell->GetDimension() == 1) edges.Append(cell);
  else cell->GetBoundingCells(edges, 1);
  for (int e = 1; e <= edges.Size(); ++e) {
    ZYLListPtrZYLCell vertices;
    edges[e]->GetBoundingCells(vertices, 0);
    for (int v = 1; v <= vertices.Size(); ++v) {
      const ZYLMathPoint p = static_cast<ZYLVertex*>(vertices[v])->GetPoint()->GetMathPoint();
      const double r = std::hypot(p.GetX() - kTop.GetX(), p.GetY() - kTop.GetY());
      span.rLow = std::min(span.rLow, r), span.rHigh = std::max(span.rHigh, r);
      span.zLow = std::min(span.zLow, p.GetZ()), span.zHigh = std::max(span.zHigh, p.GetZ());
    }
  }
  return span;
}

TEST_F(HoleBuildTest, ASavedHoleReopensAndBuildsTheSameSolid) {
  // A threaded counterbored hole, the first feature of its part: its solid
  // is its tool.
  ZYLISpecObject_var hole = Hole();
  Blind(hole, 10, 20);
  New(hole)->SetType(2);
  ZYLICounterBoredHole_var(hole.Get())->SetCBDiameter(16);
  ZYLICounterBoredHole_var(hole.Get())->SetCBDepth(4);
  New(hole)->SetThreadType(1);
  ZYLIPrtHole_var(hole.Get())->SetTopLimitInit(0, nullptr);
  ASSERT_EQ(Build(hole), "");
  const double volume = kPi * (256 + 25 * 16);
  const PeerConversion before = PeerShapeOfBody(Result(hole));
  ASSERT_TRUE(before.failure.empty()) << before.failure;
  EXPECT_NEAR(PeerVolume(before.shape), volume, 1e-6 * volume);
  const std::string name = hole->GetName().ConvertToChar();

  const std::string path =
      (std::filesystem::temp_directory_path() / ("hole_" + std::to_string(::getpid()) + ".ZYLPart")).string();
  document->storageName(path.c_str());
  ZYLIPersistent_var(document)->SaveAs(path.c_str(), 0);
  hole = NULL_var;
  part = nullptr;
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  Delete_Session(kSession, 0, 0);
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSession, session), S_OK);
  ZYLPartDocDefineTypes();
  ZYLDocument* reopened = ZYLDocument::Create("ZYLPart", "");
  reopened->storageName(path.c_str());
  ZYLIPersistent_var(reopened)->Load(path.c_str(), 0);
  // The file stays while the part reads from it: its geometry loads on
  // first use.
  struct Removed {
    std::string path;
    ~Removed() {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    }
  } removed{path};
  part = ZYLPartDocGetPart(reopened);
  ASSERT_NE(part, nullptr);
  for (ZYLSpecObject* feature : part->GetPrtPart()->GetMainTool()->GetFeatures())
    if (ZYLISpecObject_var(feature)->GetName().ConvertToChar() == name) hole = ZYLISpecObject_var(feature);
  ASSERT_TRUE(hole);
  EXPECT_EQ(New(hole)->GetType(), 2);
  EXPECT_EQ(New(hole)->GetThreadType(), 1);
  EXPECT_EQ(ZYLPrtIsACounterBoredHole(hole), 1);
  double headDiameter = 0;
  ZYLICounterBoredHole_var(hole.Get())->GetCBDiameter(headDiameter);
  EXPECT_NEAR(headDiameter, 16, 1e-12);
  // Before the next build, the thread's face is found on the solid read
  // back: the hole's wall below the head.
  {
    ZYLFace* face = nullptr;
    ASSERT_EQ(ZYLIGenDrwThreadable_var(hole.Get())->GiveThread(&face, nullptr), S_OK);
    ASSERT_NE(face, nullptr);
    const CellSpan span = SpanOf(ZYLBaseUnknown_var(static_cast<ZYLCell*>(face)));
    EXPECT_NEAR(span.rLow, 5, 1e-9);
    EXPECT_NEAR(span.rHigh, 5, 1e-9);
    EXPECT_NEAR(span.zHigh - span.zLow, 16, 1e-9);
  }
  ASSERT_EQ(Build(hole), "");
  const PeerConversion after = PeerShapeOfBody(Result(hole));
  ASSERT_TRUE(after.failure.empty()) << after.failure;
  EXPECT_NEAR(PeerVolume(after.shape), volume, 1e-6 * volume);
  EXPECT_EQ(ProfilePoints(hole), (Points2D{{20, 0}, {20, 5}, {4, 5}, {4, 8}, {0, 8}, {0, 0}}));
}

// A featurized face of a hole keeps naming the hole's wall when the hole
// goes from blind to through and back, and a counterbored hole's head wall
// when the bottom limit changes.
TEST_F(HoleBuildTest, AFeaturizedWallStillDecodesAfterTheLimitChanges) {
  Box();
  ZYLISpecObject_var hole = Hole();
  Blind(hole, 10, 20);
  New(hole)->SetType(2);
  ZYLICounterBoredHole_var(hole.Get())->SetCBDiameter(16);
  ZYLICounterBoredHole_var(hole.Get())->SetCBDepth(4);
  ASSERT_EQ(Build(hole), "");
  const auto faceWith = [&](double iRadius, double iTop) -> ZYLCell* {
    ZYLListPtrZYLCell faces;
    Result(hole)->GetAllCells(faces, 2);
    for (int i = 1; i <= faces.Size(); ++i) {
      const CellSpan span = SpanOf(ZYLBaseUnknown_var(faces[i]));
      if (std::fabs(span.rLow - iRadius) < 1e-9 && std::fabs(span.rHigh - iRadius) < 1e-9 &&
          std::fabs(span.zHigh - iTop) < 1e-9)
        return faces[i];
    }
    return nullptr;
  };
  ZYLCell* wall = faceWith(5, 36);
  ZYLCell* headWall = faceWith(8, 40);
  ASSERT_TRUE(wall && headWall);
  ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  const ZYLISpecObject_var wallFeature = breps->CreateBRepFeature(wall, MfPermanentBody);
  const ZYLISpecObject_var headFeature = breps->CreateBRepFeature(headWall, MfPermanentBody);
  const auto spanOf = [](const ZYLISpecObject_var& iFeature) {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> cells(iFeature->GetImplementationValue("ZYLFace"));
    return cells && cells->Size() == 1 ? SpanOf((*cells)[1]) : CellSpan();
  };
  const struct {
    const char* name;
    int extent;
    CellSpan wall;
  } rows[] = {{"up to last", 2, {5, 5, 0, 36}}, {"blind again", 0, {5, 5, 20, 36}}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    New(hole)->SetLimit(row.extent, ZYLISpecObject_var());
    if (row.extent == 0) Limit(hole)->SetOffset(20);
    ASSERT_EQ(Build(hole), "");
    const CellSpan w = spanOf(wallFeature), h = spanOf(headFeature);
    EXPECT_NEAR(w.rLow, row.wall.rLow, 1e-9);
    EXPECT_NEAR(w.zLow, row.wall.zLow, 1e-9);
    EXPECT_NEAR(w.zHigh, row.wall.zHigh, 1e-9);
    EXPECT_NEAR(h.rLow, 8, 1e-9);
    EXPECT_NEAR(h.zLow, 36, 1e-9);
    EXPECT_NEAR(h.zHigh, 40, 1e-9);
  }
}

// Under a body that removes, a hole adds: its tool, sketched 10 above the
// box and 20 deep, joins the box.
TEST_F(HoleBuildTest, AHoleInABodyThatRemovesAdds) {
  Box();
  const ZYLMathPoint above(20, 20, kBox + 10);
  ZYLISpecObject_var hole = Hole(above);
  Blind(hole, 10, 20);
  ZYLIPrtHole_var(hole.Get())->SetTopLimitInit(0, nullptr);
  ZYLSpecObject* father =
      part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Father"));
  ZYLIShapeFeatureProperties_var(static_cast<ZYLBaseUnknown*>(father))->SetPolarity(ZYLUnicodeString("Remove"));
  father->SetSpecObject(father->AddAttribute(ZYLUnicodeString("Held"), tk_component), Spec(hole));
  EXPECT_EQ(Build(hole), "");
  const Points2D chain{{20, 0}, {20, 5}, {0, 5}, {0, 0}};
  EXPECT_EQ(ProfilePoints(hole), chain);
  BRepBuilderAPI_MakePolygon polygon;
  for (const auto& [x, y] : chain) polygon.Add(gp_Pnt(above.GetX() + y, above.GetY(), above.GetZ() - x));
  polygon.Close();
  const TopoDS_Shape face =
      BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(above.GetX(), above.GetY(), 0), gp_Dir(0, 1, 0)), polygon.Wire()).Face();
  const TopoDS_Shape tool =
      BRepPrimAPI_MakeRevol(face, gp_Ax1(gp_Pnt(above.GetX(), above.GetY(), 0), gp_Dir(0, 0, 1)), 2 * kPi).Shape();
  const TopoDS_Shape joined =
      PeerBoolean(PeerOperation::Union, BuildPeerShape(PeerBox(0, 0, 0, kBox, kBox, kBox)), tool);
  ExpectPeer(Result(hole), joined, kBox * kBox * kBox + kPi * 25 * 10);
}

// Two holes side by side in one body: the second's top, limited by the
// body, meets the first's wall, a cylinder the revolution's up-to limit
// crosses like a plane (it refused such a face before).
TEST_F(HoleBuildTest, TwoHolesSideBySideInOneBody) {
  Box();
  ZYLISpecObject_var first = Hole(ZYLMathPoint(10, 20, kBox));
  Blind(first, 10, 20);
  ASSERT_EQ(Build(first), "");
  ZYLISpecObject_var second = Hole(ZYLMathPoint(30, 20, kBox));
  Blind(second, 10, 20);
  ASSERT_EQ(Build(second), "");
  const Points2D chain{{20, 0}, {20, 5}, {0, 5}};
  // Each peer is the box less one hole: the part keeps what both keep.
  const TopoDS_Shape peer =
      BRepAlgoAPI_Common(PeerHole(chain, ZYLMathPoint(10, 20, kBox)), PeerHole(chain, ZYLMathPoint(30, 20, kBox)))
          .Shape();
  ExpectPeer(Result(second), peer, kBox * kBox * kBox - 2 * kPi * 25 * 20);
}

// The hole answers the upgrade of an older model: an up-to limit's length,
// an output of its build, becomes neutral; a blind one keeps its quality.
TEST_F(HoleBuildTest, TheUpgradeMakesAnUpToLengthNeutral) {
  const struct {
    const char* name;
    int extent;
    int quality;  // after the upgrade
  } rows[] = {{"up to last", 2, 0}, {"blind", 0, 1}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLISpecObject_var hole = Hole();
    if (row.extent) New(hole)->SetLimit(row.extent, ZYLISpecObject_var());
    ZYLSpecObject* limit = hole->GetSpecObject()->GetSpecObject("StartLimit");
    ASSERT_NE(limit, nullptr);
    ZYLSpecAttribute* length = limit->GetAttrKeyPtr(ZYLUnicodeString("Length"));
    ASSERT_NE(length, nullptr);
    limit->SetQuality(length, 1);
    ZYLIUpgrade_var upgrade(hole.Get());
    ASSERT_TRUE(upgrade);
    EXPECT_EQ(upgrade->Upgrade(), 0);
    EXPECT_EQ(limit->GetQuality(length), row.quality);
  }
}


// Each parameter's dimension refers to the face revolved from its profile
// curve: a blind counterbored hole's diameter and depth the wall, its head
// the head's wall, its bottom angle the bottom; through the box the
// diameter is the first curve's wall and the depth has none.
TEST_F(HoleBuildTest, TheDimensionsReferToTheFacesRevolvedFromTheirCurves) {
  enum Which { Diameter, Depth, BottomAngle, HeadDiameter, HeadDepth, Angle, ThreadDepth };
  struct Row {
    const char* name;
    int extent;
    Which parameter;
    bool face;
    CellSpan span;  // radii and heights of the face's vertices
  };
  const CellSpan wall{5, 5, 20, 36}, head{8, 8, 36, 40}, bottom{5, 5, 20, 20}, through{5, 5, 0, 36};
  const Row rows[] = {
      {"blind diameter: the wall", 0, Diameter, true, wall},
      {"blind depth: the wall", 0, Depth, true, wall},
      {"blind bottom angle: the bottom", 0, BottomAngle, true, bottom},
      {"head diameter: the head's wall", 0, HeadDiameter, true, head},
      {"head depth: the head's wall", 0, HeadDepth, true, head},
      {"a counterbored hole's angle: none", 0, Angle, false, {}},
      {"thread depth: none", 0, ThreadDepth, false, {}},
      {"through, diameter: the first curve's wall", 2, Diameter, true, through},
      {"through, depth: none", 2, Depth, false, {}},
      {"through, bottom angle: none", 2, BottomAngle, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Box();
    ZYLISpecObject_var hole = Hole();
    Blind(hole, 10, 20);
    New(hole)->SetType(2);
    ZYLICounterBoredHole_var(hole.Get())->SetCBDiameter(16);
    ZYLICounterBoredHole_var(hole.Get())->SetCBDepth(4);
    ZYLIPrtHole_var(hole.Get())->AddThreadAttribute();
    if (row.extent) New(hole)->SetLimit(row.extent, ZYLISpecObject_var());
    ASSERT_EQ(Build(hole), "");
    int type = 0, bottomType = 0, thread = 0, anchor = 0;
    ZYLICkeParm_var p[7];
    ZYLIHole_var(hole.Get())->GetParameters(type, bottomType, thread, anchor, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
    ZYLBaseUnknown_var e1(hole.Get()), e2(hole.Get()), e3(hole.Get());
    ZYLPrtExtDimHole(hole.Get()).GetElements(p[row.parameter], e1, e2, e3);
    EXPECT_FALSE(e2);
    EXPECT_FALSE(e3);
    if (!row.face) {
      EXPECT_FALSE(e1);
      continue;
    }
    ASSERT_TRUE(e1);
    EXPECT_EQ(dynamic_cast<ZYLCell*>(e1.Get())->GetDimension(), 2);
    const CellSpan span = SpanOf(e1);
    EXPECT_NEAR(span.rLow, row.span.rLow, 1e-9);
    EXPECT_NEAR(span.rHigh, row.span.rHigh, 1e-9);
    EXPECT_NEAR(span.zLow, row.span.zLow, 1e-9);
    EXPECT_NEAR(span.zHigh, row.span.zHigh, 1e-9);
  }
}

// A threaded hole gives drawings the face of its thread: the wall of a
// blind hole (its second profile curve), the first curve's through the
// box; an unthreaded one and one not built give none.
TEST_F(HoleBuildTest, AThreadedHoleGivesItsWallAsTheThreadFace) {
  const struct {
    const char* name;
    bool threaded, built;
    int extent;
    HRESULT answer;
    CellSpan span;
  } rows[] = {
      {"blind", true, true, 0, S_OK, {5, 5, 20, 40}},
      {"up to last", true, true, 2, S_OK, {5, 5, 0, 40}},
      {"unthreaded", false, true, 0, E_FAIL, {}},
      {"not built", true, false, 0, E_FAIL, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Box();
    ZYLISpecObject_var hole = Hole();
    Blind(hole, 10, 20);
    if (row.threaded) New(hole)->SetThreadType(1);
    if (row.extent) New(hole)->SetLimit(row.extent, ZYLISpecObject_var());
    if (row.built) {
      ASSERT_EQ(Build(hole), "");
    }
    ZYLIGenDrwThreadable_var threadable(hole.Get());
    ASSERT_TRUE(threadable);
    // Set beforehand: a refusal must clear it.
    ZYLListPtrZYLCell boxFaces;
    part->GetBRepContainer()->Find("Base")->GetResult()->GetAllCells(boxFaces, 2);
    ASSERT_GT(boxFaces.Size(), 0);
    ZYLFace* face = dynamic_cast<ZYLFace*>(boxFaces[1]);
    EXPECT_EQ(threadable->GiveThread(&face, nullptr), row.answer);
    if (row.answer != S_OK) {
      EXPECT_EQ(face, nullptr);
      continue;
    }
    ASSERT_NE(face, nullptr);
    const CellSpan span = SpanOf(ZYLBaseUnknown_var(static_cast<ZYLCell*>(face)));
    EXPECT_NEAR(span.rLow, row.span.rLow, 1e-9);
    EXPECT_NEAR(span.rHigh, row.span.rHigh, 1e-9);
    EXPECT_NEAR(span.zLow, row.span.zLow, 1e-9);
    EXPECT_NEAR(span.zHigh, row.span.zHigh, 1e-9);
  }
}

// A parameter that measures no profile curve, or none of the hole's, sets
// all three elements to null, whatever they held.
TEST_F(HoleBuildTest, ADimensionWithoutACurveReferstoNoFace) {
  Box();
  ZYLISpecObject_var hole = Hole();
  Blind(hole, 10, 20);
  New(hole)->SetType(2);
  ZYLIPrtHole_var(hole.Get())->AddThreadAttribute();
  New(hole)->SetLimit(2, ZYLISpecObject_var());
  ASSERT_EQ(Build(hole), "");
  int type = 0, bottomType = 0, thread = 0, anchor = 0;
  ZYLICkeParm_var p[7];
  ZYLIHole_var(hole.Get())->GetParameters(type, bottomType, thread, anchor, p[0], p[1], p[2], p[3], p[4], p[5], p[6]);
  ASSERT_TRUE(p[1]);
  ASSERT_TRUE(p[6]);
  const struct {
    const char* name;
    ZYLICkeParm_var parameter;
  } rows[] = {{"through: the depth", p[1]}, {"the thread depth", p[6]},
              {"no parameter", ZYLICkeParm_var()}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBaseUnknown_var e1(hole.Get()), e2(hole.Get()), e3(hole.Get());
    ZYLPrtExtDimHole(hole.Get()).GetElements(row.parameter, e1, e2, e3);
    EXPECT_FALSE(e1);
    EXPECT_FALSE(e2);
    EXPECT_FALSE(e3);
  }
}

// The hole's own dimension constraints and its positioning sketch's,
// placed in views: the hole's as they are in a view across the axis and
// turned onto a view along it (both ways round); the sketch's turned into
// a view along the axis and as they are across it; with the elements, a
// sketch constraint's element that no face of the hole comes from stays.
TEST_F(HoleBuildTest, TheHolePlacesItsOwnAndItsSketchsDimensionConstraints) {
  testConstraints.clear();
  Box();
  ZYLISpecObject_var hole = Hole();
  Blind(hole, 10, 20);
  ASSERT_EQ(Build(hole), "");
  ZYLISpecObject_var sketch;
  ZYLIPrtHole_var(hole.Get())->GetSketch(sketch);
  ASSERT_TRUE(sketch);
  // The profile's wall edge (its second curve).
  ZYLISketch_var drawn(ZYLPrtHoleFeature(hole->GetSpecObject(), "Profile").Get());
  ASSERT_TRUE(drawn);
  ZYLBaseUnknown_var wallEdge(static_cast<ZYLBaseUnknown*>(drawn->GetEdgeOf(drawn->GetCurves()[1])));
  ASSERT_TRUE(wallEdge);

  ZYLSpecObject* type = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TestDimCst"), ZYLUnicodeString("TestDimCst"),
                                                     part, nullptr);
  auto constraint = [&](const char* iName, const ZYLISpecObject_var& iHolder, TestConstraintData iData) {
    testConstraints[iName] = iData;
    ZYLISpecObject_var made(static_cast<ZYLBaseUnknown*>(type->Instanciate(ZYLUnicodeString(iName), part)));
    ZYLMfInsertDescendant(iHolder->GetSpecObject(), made, 0);
    return made;
  };
  const ZYLISpecObject_var own = constraint("Own", hole, {2, false, wallEdge});
  constraint("OwnUnreadable", hole, {6, true, {}});
  const ZYLISpecObject_var placing = constraint("Placing", sketch, {6, false, wallEdge});
  constraint("PlacingNotShown", sketch, {3, false, {}});

  const ZYLMathPlane alongX(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));  // normal x
  const ZYLMathPlane acrossZ(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));  // normal z
  const ZYLMathPlane oblique(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, -1, 0).GetNormalizedVector(),
                             ZYLMathVector(1, 1, -1).GetNormalizedVector());
  using Points = std::vector<std::pair<int, ZYLMathPoint>>;  // type, first point
  const ZYLMathPoint at(0, 0, 5), mirrored(40, 40, 5);
  const struct {
    const char* name;
    ZYLISpecObject_var named;
    int flags;
    std::vector<ZYLMathPlane> supports;
    Points placed;  // in order
  } rows[] = {
      {"all, once each", {}, 0, {}, {{2, at}, {6, at}}},
      {"a view across the axis", {}, M_DIMMATH, {acrossZ}, {{2, at}, {6, at}}},
      {"a view along the axis", {}, M_DIMMATH, {alongX},
       {{2, ZYLMathPoint(40, 0, 5)}, {2, ZYLMathPoint(0, 40, 5)}, {6, at}, {6, mirrored}}},
      {"an oblique view", {}, M_DIMMATH, {oblique}, {{2, at}}},
      {"no view", {}, M_DIMMATH, {}, {}},
      {"the hole's named alone", own, M_DIMMATH, {acrossZ}, {{2, at}}},
      {"the sketch's named alone", placing, M_DIMMATH, {acrossZ}, {{6, at}}},
  };
  ZYLIDimVisualization_var dimensions(hole.Get());
  ASSERT_TRUE(dimensions);
  const auto samePoints = [](const Points& a, const Points& b) {
    if (a.size() != b.size()) return false;
    // Each turned pair may come either way round.
    std::vector<bool> used(b.size(), false);
    for (const auto& [t, p] : a) {
      bool found = false;
      for (size_t j = 0; j < b.size() && !found; ++j)
        if (!used[j] && b[j].first == t && (b[j].second - p).Norm() < 1e-9) used[j] = found = true;
      if (!found) return false;
    }
    return true;
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLDimSolution solution;
    solution.constraint = ZYLBaseUnknown_var(row.named.Get());
    solution.flags = row.flags;
    solution.supports = row.supports;
    dimensions->GetDimSolutions(solution);
    Points placed;
    for (const ZYLDimMath& geometry : solution.placed) {
      ZYLMathPoint first;
      geometry.GetPoint(1, first);
      placed.push_back({geometry.GetType(), first});
    }
    EXPECT_TRUE(samePoints(placed, row.placed));
    for (size_t i = 0; i < placed.size(); ++i)
      EXPECT_EQ(placed[i].first, row.placed[i].first) << i;
  }
  // With the elements: each on its constraint's geometry.
  ZYLDimSolution solution;
  solution.flags = M_ELEMENTS;
  dimensions->GetDimSolutions(solution);
  ASSERT_EQ(solution.placed.size(), 2u);
  EXPECT_EQ(solution.placed[0].GetConstraint().Get(), ZYLIDimCst_var(own.Get()).Get());
  EXPECT_EQ(solution.placed[0].GetElement(1).Get(), wallEdge.Get());
  EXPECT_EQ(solution.placed[1].GetConstraint().Get(), ZYLIDimCst_var(placing.Get()).Get());
  EXPECT_EQ(solution.placed[1].GetElement(1).Get(), wallEdge.Get());
  testConstraints.clear();
}

// A featurized face of a through hole decodes to the matching face of the
// hole after each change of type: the wall (the first curve's face) across
// a change of family, and every face within one family (counterbored and
// counterdrilled, simple and tapered).
TEST_F(HoleBuildTest, FeaturizedFacesFollowTheHoleAcrossTypeChanges) {
  Box();
  ZYLISpecObject_var hole = Hole();
  Blind(hole, 10, 20);
  New(hole)->SetLimit(2, ZYLISpecObject_var());
  ASSERT_EQ(Build(hole), "");
  ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  const auto faceWith = [&](double iRadius, double iLow, double iHigh) -> ZYLCell* {
    ZYLListPtrZYLCell faces;
    Result(hole)->GetAllCells(faces, 2);
    for (int i = 1; i <= faces.Size(); ++i) {
      const CellSpan span = SpanOf(ZYLBaseUnknown_var(faces[i]));
      if (std::fabs(span.rLow - iRadius) < 1e-9 && std::fabs(span.zLow - iLow) < 1e-9 &&
          std::fabs(span.zHigh - iHigh) < 1e-9)
        return faces[i];
    }
    return nullptr;
  };
  const auto spanOf = [](const ZYLISpecObject_var& iFeature) {
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> cells(iFeature->GetImplementationValue("ZYLFace"));
    return cells && cells->Size() == 1 ? SpanOf((*cells)[1]) : CellSpan();
  };
  ZYLCell* wall = faceWith(5, 0, kBox);
  ASSERT_NE(wall, nullptr);
  const ZYLISpecObject_var wallFeature = breps->CreateBRepFeature(wall, MfPermanentBody);
  ZYLISpecObject_var headFeature;
  const struct {
    const char* name;
    int type;
    std::function<void()> head;
    double wallTop;  // the wall from the bottom of the box up to there (radius 5)
    bool featurizeHead;
    bool headKept;  // the counterbore's wall (radius 8, 36 to 40) still named
  } rows[] = {
      {"simple to counterbored", 2,
       [&] {
         ZYLICounterBoredHole_var(hole.Get())->SetCBDiameter(16);
         ZYLICounterBoredHole_var(hole.Get())->SetCBDepth(4);
       },
       36, true, false},
      {"counterbored to counterdrilled", 4,
       [&] {
         ZYLICounterDrilledHole_var head(hole.Get());
         head->SetCDDiameter(16);
         head->SetCDAngle(90);
         head->SetCDDepth(4);
       },
       33, false, true},
      {"counterdrilled to countersunk", 3,
       [&] {
         ZYLICounterSunkHole_var head(hole.Get());
         head->SetCSAngle(90);
         head->SetCSDepth(4);
       },
       36, false, false},
      {"countersunk to simple", 0, [] {}, kBox, false, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    New(hole)->SetType(row.type);
    row.head();
    ASSERT_EQ(Build(hole), "");
    const CellSpan w = spanOf(wallFeature);
    EXPECT_NEAR(w.rLow, 5, 1e-9);
    EXPECT_NEAR(w.rHigh, 5, 1e-9);
    EXPECT_NEAR(w.zLow, 0, 1e-9);
    EXPECT_NEAR(w.zHigh, row.wallTop, 1e-9);
    if (row.headKept) {
      const CellSpan h = spanOf(headFeature);
      EXPECT_NEAR(h.rLow, 8, 1e-9);
      EXPECT_NEAR(h.zLow, 36, 1e-9);
      EXPECT_NEAR(h.zHigh, kBox, 1e-9);
    }
    if (row.featurizeHead) {
      ZYLCell* headWall = faceWith(8, 36, kBox);
      ASSERT_NE(headWall, nullptr);
      headFeature = breps->CreateBRepFeature(headWall, MfPermanentBody);
    }
  }
  // Within the simple family: the tapered hole's wall, from radius 5 at the bottom.
  New(hole)->SetType(1);
  ZYLITaperedHole_var(hole.Get())->SetAngle(10);
  ASSERT_EQ(Build(hole), "");
  const CellSpan tapered = spanOf(wallFeature);
  EXPECT_NEAR(tapered.zLow, 0, 1e-9);
  EXPECT_NEAR(tapered.zHigh, kBox, 1e-9);
  EXPECT_GT(tapered.rHigh, 5 + 1e-6);
}

// Replacing the direction lets go of the B-rep direction the hole held,
// and only of it: a B-rep element that has a father of its own stays
// there, a refused direction changes nothing.
TEST_F(HoleBuildTest, AReplacedBRepDirectionLeavesTheHoleAndOnlyIt) {
  Box();
  ZYLISpecObject_var hole = Hole();
  ZYLSpecObject* spec = Spec(hole);
  const auto line = [&](double iX, double iZ) {
    return Geometry()->CreateLine(ZYLMathPoint(20, 20, 40), ZYLMathPoint(20 + iX, 20, 40 + iZ));
  };
  const ZYLISpecObject_var first = Element(line(0, 1), "HoleBuildEdgeRef");
  const ZYLISpecObject_var second = Element(line(1, 1), "HoleBuildEdgeRef");
  const ZYLISpecObject_var elsewhere = Element(line(0, -1), "HoleBuildEdgeRef");
  const ZYLISpecObject_var plain = Element(line(1, -2));
  const ZYLISpecObject_var flat = Element(line(1, 0), "HoleBuildEdgeRef");
  ZYLSpecObject* owner = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Owner"));
  ZYLPrtFAddDescendant(owner, Spec(elsewhere));
  // The features whose descendants hold the element.
  const auto holders = [&](const ZYLISpecObject_var& iElement) {
    std::vector<ZYLSpecObject*> found;
    for (ZYLSpecObject* feature : {spec, owner}) {
      ZYLSpecAttribute* key = feature->GetAttrKeyPtr(ZYLUnicodeString(ZYLMfDescendantsAttribute));
      ZYLListPtrZYLSpecObject held;
      if (key) feature->ListSpecObjectsPtr(held, key);
      for (int i = 1; i <= held.Size(); ++i)
        if (held[i] == Spec(iElement)) found.push_back(feature);
    }
    return found;
  };
  using Holders = std::vector<ZYLSpecObject*>;
  const auto direction = [&]() -> ZYLSpecObject* {
    ZYLISpecObject_var current;
    New(hole)->GetDirection(current);
    return current ? current->GetSpecObject() : nullptr;
  };
  New(hole)->SetDirection(first);
  EXPECT_EQ(holders(first), Holders{spec});
  New(hole)->SetDirection(first);  // the same again stays, once
  EXPECT_EQ(holders(first), Holders{spec});
  New(hole)->SetDirection(second);
  EXPECT_EQ(holders(first), Holders{});
  EXPECT_EQ(holders(second), Holders{spec});
  // Refused in the sketch plane: the held one stays held and in use.
  EXPECT_THROW(New(hole)->SetDirection(flat), ZYLErrorException);
  EXPECT_EQ(holders(second), Holders{spec});
  EXPECT_EQ(direction(), Spec(second));
  EXPECT_EQ(holders(flat), Holders{});
  // Another feature's descendant: replacing it takes it from the hole only.
  New(hole)->SetDirection(elsewhere);
  EXPECT_EQ(holders(second), Holders{});
  New(hole)->SetDirection(plain);
  EXPECT_EQ(holders(elsewhere), Holders{owner});
  EXPECT_EQ(holders(plain), Holders{});
  EXPECT_EQ(Integer(hole, "Rev"), -1);
  New(hole)->SetDirection(second);
  New(hole)->SetDirection(ZYLISpecObject_var());
  EXPECT_EQ(holders(second), Holders{});
  EXPECT_EQ(direction(), nullptr);
  EXPECT_EQ(Integer(hole, "Rev"), 1);
}

// A change to another type that also changes blindness keeps only the
// top's name: the new top takes over the old top's, whichever way the
// bottom goes. The hole starts inside the box, its closed top a face of
// the hole (a disc of the wall's radius, or of the countersink's).
TEST_F(HoleBuildTest, TheTopKeepsItsNameWhenTypeAndBlindnessChangeTogether) {
  Box();
  ZYLISpecObject_var hole = Hole(ZYLMathPoint(20, 20, 30));
  ZYLIPrtHole_var(hole.Get())->SetTopLimitInit(0, nullptr);
  Blind(hole, 10, 10);
  ASSERT_EQ(Build(hole), "");
  const auto disc = [&](double iRadius) -> ZYLCell* {
    ZYLListPtrZYLCell faces;
    Result(hole)->GetAllCells(faces, 2);
    for (int i = 1; i <= faces.Size(); ++i) {
      const CellSpan span = SpanOf(ZYLBaseUnknown_var(faces[i]));
      if (std::fabs(span.rLow - iRadius) < 1e-9 && std::fabs(span.rHigh - iRadius) < 1e-9 &&
          std::fabs(span.zLow - 30) < 1e-9 && std::fabs(span.zHigh - 30) < 1e-9)
        return faces[i];
    }
    return nullptr;
  };
  ZYLCell* top = disc(5);
  ASSERT_NE(top, nullptr);
  ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  const ZYLISpecObject_var topFeature = breps->CreateBRepFeature(top, MfPermanentBody);
  const struct {
    const char* name;
    int type, extent;
    double radius;  // of the top the name decodes to, at z = 30
  } rows[] = {
      {"simple blind to countersunk up to last", 3, 2, 9},
      {"countersunk up to last to simple blind", 0, 0, 5},
      {"simple blind to counterbored up to last", 2, 2, 8},
      {"counterbored up to last to tapered blind", 1, 0, 5 + 10 * std::tan(5 * kPi / 180)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    New(hole)->SetType(row.type);
    if (row.type == 3) {
      ZYLICounterSunkHole_var head(hole.Get());
      head->SetCSAngle(90);
      head->SetCSDepth(4);
    } else if (row.type == 2) {
      ZYLICounterBoredHole_var head(hole.Get());
      head->SetCBDiameter(16);
      head->SetCBDepth(4);
    } else if (row.type == 1) {
      ZYLITaperedHole_var(hole.Get())->SetAngle(10);
    }
    New(hole)->SetLimit(row.extent, ZYLISpecObject_var());
    if (row.extent == 0) Limit(hole)->SetOffset(10);
    ASSERT_EQ(Build(hole), "");
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> cells(topFeature->GetImplementationValue("ZYLFace"));
    ASSERT_TRUE(cells && cells->Size() == 1);
    const CellSpan span = SpanOf((*cells)[1]);
    EXPECT_NEAR(span.rLow, row.radius, 1e-9);
    EXPECT_NEAR(span.rHigh, row.radius, 1e-9);
    EXPECT_NEAR(span.zLow, 30, 1e-9);
    EXPECT_NEAR(span.zHigh, 30, 1e-9);
  }
}

// A change of type leaves one type object in the part, with only its own
// checks, in memory and in the saved part.
TEST_F(HoleBuildTest, AChangeOfTypeLeavesOneTypeObject) {
  Box();
  ZYLISpecObject_var hole = Hole();
  Blind(hole, 10, 20);
  const auto count = [&](ZYLFeatContainer* iFeatures, int& oTypes, int& oChecks) {
    oTypes = oChecks = 0;
    for (int32_t n = 0; n <= iFeatures->GetInstanceTableSize(); ++n) {
      ZYLSpecObject* object = iFeatures->RetrieveInstanceFromNumber(n);
      if (!object) continue;
      const ZYLUnicodeString& type = object->GetTypeName();
      if (type == strHoleTaperedType || type == strHoleCBType || type == strHoleCSType || type == strHoleCDType)
        ++oTypes;
      if (ZYLICkeRelation_var(static_cast<ZYLBaseUnknown*>(object))) ++oChecks;
    }
  };
  int types = 0, checks = 0, firstChecks = 0;
  New(hole)->SetType(2);
  count(static_cast<ZYLFeatContainer*>(part), types, firstChecks);
  EXPECT_EQ(types, 1);
  for (int type : {3, 4, 1, 0, 2}) {
    SCOPED_TRACE(type);
    New(hole)->SetType(type);
    count(static_cast<ZYLFeatContainer*>(part), types, checks);
    EXPECT_EQ(types, type == 0 ? 0 : 1);
  }
  EXPECT_EQ(checks, firstChecks);
  ZYLICounterBoredHole_var(hole.Get())->SetCBDiameter(16);
  ZYLICounterBoredHole_var(hole.Get())->SetCBDepth(4);
  ASSERT_EQ(Build(hole), "");

  const std::string path =
      (std::filesystem::temp_directory_path() / ("hole_types_" + std::to_string(::getpid()) + ".ZYLPart")).string();
  document->storageName(path.c_str());
  ZYLIPersistent_var(document)->SaveAs(path.c_str(), 0);
  hole = NULL_var;
  part = nullptr;
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  Delete_Session(kSession, 0, 0);
  ZYLSession* session = nullptr;
  ASSERT_EQ(Create_Session(kSession, session), S_OK);
  ZYLPartDocDefineTypes();
  ZYLDocument* reopened = ZYLDocument::Create("ZYLPart", "");
  reopened->storageName(path.c_str());
  ZYLIPersistent_var(reopened)->Load(path.c_str(), 0);
  struct Removed {
    std::string path;
    ~Removed() {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    }
  } removed{path};
  part = ZYLPartDocGetPart(reopened);
  ASSERT_NE(part, nullptr);
  count(static_cast<ZYLFeatContainer*>(part), types, checks);
  EXPECT_EQ(types, 1);
  EXPECT_EQ(checks, firstChecks);
}

// A hole in the box rebuilt again and again: each build's result takes
// the place of the last in the part's geometry, so the part's bodies stay
// as many as after the first build, and the solid stays the same. The
// former result goes whole, cells and geometry: the part's objects and its
// saved file stay as they were after the first build.
TEST_F(HoleBuildTest, ARebuiltHoleLeavesNoFormerResultBehind) {
  Box();
  ZYLISpecObject_var hole = Hole();
  Blind(hole, 10, 20);
  ASSERT_EQ(Build(hole), "");
  const std::string path =
      (std::filesystem::temp_directory_path() / ("hole_rebuilt_" + std::to_string(::getpid()) + ".ZYLPart")).string();
  const std::unique_ptr<const std::string, void (*)(const std::string*)> removed(
      &path, [](const std::string* iPath) { std::filesystem::remove(*iPath); });
  // The part's bodies, all its objects and the size of its saved file.
  const auto measured = [&] {
    std::vector<ZYLKRNObject*> objects;
    Geometry()->GetContainer()->ListObjects(objects);
    const auto bodies = std::count_if(objects.begin(), objects.end(), [](ZYLKRNObject* o) {
      return dynamic_cast<ZYLBody*>(o->GetInterface()) != nullptr;
    });
    document->storageName(path.c_str());
    ZYLIPersistent_var(document)->SaveAs(path.c_str(), 0);
    std::error_code ec;
    return std::make_tuple(bodies, objects.size(), std::filesystem::file_size(path, ec));
  };
  const auto first = measured();
  const TopoDS_Shape peer = PeerHole({{20, 0}, {20, 5}, {0, 5}});
  for (int rebuild = 1; rebuild <= 3; ++rebuild) {
    SCOPED_TRACE(rebuild);
    ASSERT_EQ(Build(hole), "");
    EXPECT_EQ(measured(), first);
    ExpectPeer(Result(hole), peer, kBox * kBox * kBox - kPi * 25 * 20);
    EXPECT_EQ(part->GetBRepContainer()->GetCurrentBody(), Result(hole));
  }
}

}  // namespace hole_build
