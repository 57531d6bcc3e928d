// Holes built on part documents: the profile chains of the five types
// (read back from the hole's own sketch), their solids cut from a box
// against Open CASCADE's revolution of the same profile cut from the same
// box, the up-to limits and the depth they store, the refusals, the
// setters and the part-wide defaults that follow each build.
#include <gtest/gtest.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <gp_Ax1.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIRevol.h"
#include "ZYLCallbackManager.h"
#include "ZYLDocument.h"
#include "ZYLExecLog.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtHoleInterfaces.h"
#include "ZYLIPrtLimit.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLIShape.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLKRNDebug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtHoleBehaviors.h"
#include "ZYLPrtHoleExt.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"
#include "ZYLTopologicalOperator.h"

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
    if (iCells) EXPECT_EQ(PeerCountBody(iOurs), PeerCountShape(iPeer));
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

}  // namespace hole_build
