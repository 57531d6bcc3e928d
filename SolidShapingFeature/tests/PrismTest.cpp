// Pads and pockets on part documents: their solids against Open CASCADE's
// prisms and booleans of the same profiles, their modifications and the
// notifications sent, the errors of their build, the part-wide defaults,
// the extension's tests and the temporary dimensions.
#include <gtest/gtest.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCallbackManager.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIShape.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtPrismDim.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The sketches lie in the plane z = 5.
constexpr double kSketchZ = 5.0;

using Drawing = std::function<void(ZYLI2DWFFactory&)>;
using Corners = std::vector<std::pair<double, double>>;

void Polygon(ZYLI2DWFFactory& f, const Corners& iCorners, bool iClosed = true) {
  std::vector<ZYLI2DPoint*> points;
  for (const auto& [h, v] : iCorners) points.push_back(f.CreatePoint(h, v));
  for (size_t i = 0; i + 1 < points.size(); ++i) f.CreateLine(points[i], points[i + 1]);
  if (iClosed) f.CreateLine(points.back(), points.front());
}

const Corners kSquare{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
void Square(ZYLI2DWFFactory& f) { Polygon(f, kSquare); }

// Open CASCADE's face of a polygon in the sketch plane, with circular holes
// ({centre h, v, radius}).
TopoDS_Face PeerFace(const Corners& iCorners, const std::vector<std::array<double, 3>>& iHoles = {},
                     double iZ = kSketchZ) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const auto& [h, v] : iCorners) polygon.Add(gp_Pnt(h, v, iZ));
  polygon.Close();
  BRepBuilderAPI_MakeFace face(gp_Pln(gp_Pnt(0, 0, iZ), gp_Dir(0, 0, 1)), polygon.Wire());
  for (const auto& hole : iHoles) {
    gp_Circ circle(gp_Ax2(gp_Pnt(hole[0], hole[1], iZ), gp_Dir(0, 0, -1)), hole[2]);
    face.Add(BRepBuilderAPI_MakeWire(BRepBuilderAPI_MakeEdge(circle).Edge()).Wire());
  }
  return face.Face();
}

// Open CASCADE's prism of the face over [-second, first] along z.
TopoDS_Shape PeerPrism(const TopoDS_Face& iFace, double iFirst, double iSecond) {
  gp_Trsf down;
  down.SetTranslation(gp_Vec(0, 0, -iSecond));
  const TopoDS_Shape moved = iFace.Moved(TopLoc_Location(down));
  return BRepPrimAPI_MakePrism(moved, gp_Vec(0, 0, iFirst + iSecond)).Shape();
}

const Corners kInner{{2, 2}, {8, 2}, {8, 8}, {2, 8}};
void Inner(ZYLI2DWFFactory& f) { Polygon(f, kInner); }
void SquareWithHole(ZYLI2DWFFactory& f) {
  Square(f);
  f.CreateCircle(f.CreatePoint(5, 5), 2);
}

// The modification notifications a feature sends, by class, in order.
class NotificationLog {
 public:
  explicit NotificationLog(const ZYLISpecObject_var& iFeature)
      : _manager(ZYLInterfaceEvents_var(iFeature.Get())->GetCallbackManager()) {
    _cookie = _manager->AddCallback(ZYLPrtModifyNotification::ClassName(),
                                    [this](const char*, void*, ZYLNotification* iSent, void*, ZYLCallback) {
                                      sent.emplace_back(iSent->IsA());
                                    });
  }
  ~NotificationLog() { _manager->RemoveCallback(_cookie); }
  NotificationLog(const NotificationLog&) = delete;
  NotificationLog& operator=(const NotificationLog&) = delete;
  std::vector<std::string> Take() { return std::exchange(sent, {}); }
  std::vector<std::string> sent;

 private:
  ZYLCallbackManager* _manager;
  ZYLCallback _cookie;
};

class PrismTest : public ::testing::Test {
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
  size_t Objects() { return Geometry()->GetContainer()->GetObjectCount(); }
  ZYLISpecObject_var Sketch(const Drawing& iDraw, double iZ = kSketchZ) {
    ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch =
        factory->CreateSketch(ZYLMathPoint(0, 0, iZ), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    iDraw(*ZYLISketch_var(sketch)->GetFactory());
    sketch->Update();
    return sketch;
  }
  // A pad (or pocket) of the sketch with those lengths along the profile's
  // normal (a pocket: reversed).
  ZYLISpecObject_var Prism(bool iPocket, const Drawing& iDraw, double iFirst, double iSecond, double iZ = kSketchZ) {
    ZYLISpecObject_var prism =
        iPocket ? Factory()->CreatePocket(Sketch(iDraw, iZ)) : Factory()->CreatePad(Sketch(iDraw, iZ));
    EXPECT_TRUE(prism);
    ZYLIPrism_var itf(prism.Get());
    itf->ModifyEndOffset(iFirst);
    itf->ModifyStartOffset(iSecond);
    return prism;
  }
  // Builds the feature; the update error's diagnostic or "".
  static std::string Build(const ZYLISpecObject_var& iFeature) {
    try {
      if (const int status = iFeature->Build()) return "status " + std::to_string(status);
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
  ZYLBody* Result(const ZYLISpecObject_var& iFeature) {
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(iFeature->GetName().ConvertToChar());
    return report ? report->GetResult() : nullptr;
  }
  // Our body against the peer's shape: volume, cells, validity.
  static void ExpectPeer(ZYLBody* iOurs, const TopoDS_Shape& iPeer) {
    ASSERT_NE(iOurs, nullptr);
    const PeerConversion ours = PeerShapeOfBody(iOurs);
    ASSERT_TRUE(ours.failure.empty()) << ours.failure;
    const double expected = PeerVolume(iPeer);
    EXPECT_NEAR(PeerVolume(ours.shape), expected, 1e-6 * expected);
    EXPECT_EQ(PeerCountBody(iOurs), PeerCountShape(iPeer));
    EXPECT_TRUE(PeerValid(ours.shape));
  }

  // A first feature of the main body whose result is that solid.
  ZYLSpecObject* Base(const PeerSolid* iSolid) {
    ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(base);
    if (iSolid)
      part->GetBRepContainer()->CreateReport("Base", {}, {MfKeyNone})->StoreBody(BuildPeerBody(*Geometry(), *iSolid));
    return base;
  }

  static constexpr const char* kSession = "prism session";
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;

 private:
  int _previousCheck = 0;
};

TEST_F(PrismTest, APadOfASquareIsTheBoxOfItsLength) {
  ZYLISpecObject_var pad = Prism(false, Square, 20, 0);
  EXPECT_EQ(Build(pad), "");
  ZYLBody* body = Result(pad);
  ASSERT_NE(body, nullptr);
  const TopoDS_Shape peer = PeerPrism(PeerFace(kSquare), 20, 0);
  EXPECT_NEAR(PeerVolume(peer), 2000.0, 1e-9);
  EXPECT_EQ(PeerCountBody(body), (PeerCounts{6, 12, 8}));
  ExpectPeer(body, peer);
}

TEST_F(PrismTest, FirstFeaturesAgreeWithThePeersPrisms) {
  const struct {
    const char* name;
    Drawing draw;
    TopoDS_Face face;
    double first, second;
    bool symmetric;
    double volume;
  } rows[] = {
      {"square with a hole", SquareWithHole, PeerFace(kSquare, {{5, 5, 2}}), 20, 0, false, (100 - 4 * kPi) * 20},
      {"symmetric 10", Square, PeerFace(kSquare), 10, 10, true, 2000},
      {"lengths 10 and 5", Square, PeerFace(kSquare), 10, 5, false, 1500},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    ZYLISpecObject_var pad = Prism(false, row.draw, row.first, row.symmetric ? 0 : row.second);
    if (row.symmetric) ZYLIPrism_var(pad.Get())->ModifySym(1);
    const size_t before = Objects();
    EXPECT_EQ(Build(pad), "");
    const TopoDS_Shape peer = PeerPrism(row.face, row.first, row.second);
    EXPECT_NEAR(PeerVolume(peer), row.volume, 1e-6 * row.volume);
    ExpectPeer(Result(pad), peer);
    // What stays in the part is the result alone: the profile's face went.
    EXPECT_LT(Objects(), before + 200u);
  }
}

TEST_F(PrismTest, LaterFeaturesCombineWithTheSolidAsThePeerDoes) {
  const PeerSolid plate = PeerBox(-10, -10, 0, 30, 30, 5);
  const TopoDS_Shape plateShape = BuildPeerShape(plate);
  enum Setup { PocketThroughTop, PocketUpToLast, PadUpToNext, PadUnderRemove };
  const struct {
    const char* name;
    Setup setup;
  } rows[] = {
      {"pocket 5 through the pad's top", PocketThroughTop},
      {"pocket up to last", PocketUpToLast},
      {"pad up to next onto a box", PadUpToNext},
      {"pad in a body that removes", PadUnderRemove},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    ZYLISpecObject_var feature;
    TopoDS_Shape expected;
    switch (row.setup) {
      case PocketThroughTop: {
        ZYLISpecObject_var pad = Prism(false, Square, 20, 0);
        ASSERT_EQ(Build(pad), "");
        // Inside the top: the topology booleans refuse faces lying on one
        // another.
        feature = Prism(true, Inner, 5, 0, kSketchZ + 20);
        expected = PeerBoolean(PeerOperation::Diff, PeerPrism(PeerFace(kSquare), 20, 0),
                               PeerPrism(PeerFace(kInner, {}, kSketchZ + 15), 5, 0));
        EXPECT_NEAR(PeerVolume(expected), 2000 - 36 * 5, 1e-6);
        break;
      }
      case PocketUpToLast: {
        ZYLISpecObject_var pad = Prism(false, Square, 20, 0);
        ASSERT_EQ(Build(pad), "");
        feature = Prism(true, Inner, 5, 0, kSketchZ + 20);
        ZYLIPrism_var(feature.Get())->ModifyEndType(2);
        expected = PeerBoolean(PeerOperation::Diff, PeerPrism(PeerFace(kSquare), 20, 0),
                               PeerPrism(PeerFace(kInner), 20, 0));
        break;
      }
      case PadUpToNext: {
        const PeerSolid box = PeerBox(-10, -10, 15, 30, 30, 5);
        Base(&box);
        feature = Prism(false, Inner, 3, 0);
        ZYLIPrism_var(feature.Get())->ModifyEndType(1);
        expected = PeerBoolean(PeerOperation::Union, BuildPeerShape(box), PeerPrism(PeerFace(kInner), 10, 0));
        break;
      }
      case PadUnderRemove: {
        Base(&plate);
        feature = Prism(false, Inner, 3, 0, 2);
        ZYLSpecObject* father =
            part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Father"));
        ZYLIShapeFeatureProperties_var(static_cast<ZYLBaseUnknown*>(father))->SetPolarity(ZYLUnicodeString("Remove"));
        father->SetSpecObject(father->AddAttribute(ZYLUnicodeString("Held"), tk_component),
                              feature->GetSpecObject());
        expected = PeerBoolean(PeerOperation::Diff, plateShape, PeerPrism(PeerFace(kInner, {}, 2), 3, 0));
        break;
      }
    }
    EXPECT_EQ(Build(feature), "");
    ExpectPeer(Result(feature), expected);
  }
}

}  // namespace

namespace {

void OpenLine(ZYLI2DWFFactory& f) { Polygon(f, {{0, 0}, {10, 0}, {10, 10}}, false); }

TEST_F(PrismTest, BuildErrorsAreRaisedInAPreviewAndBecomeUpdateErrorsInAnUpdate) {
  const PeerSolid plate = PeerBox(-10, -10, 0, 30, 30, 5);
  const struct {
    const char* name;
    const char* key;  // what a preview raises
    std::function<ZYLISpecObject_var(PrismTest&)> make;
  } rows[] = {
      {"null direction", "PrtPrismInp4",
       [](PrismTest& t) {
         // An axis without direction.
         ZYLISpecObject_var pad = t.Prism(false, Square, 20, 0);
         ZYLIPrism_var(pad.Get())->GetAxis()->GetSpecObject()->UnsetAttributeValue("Direction");
         return pad;
       }},
      {"direction in the sketch plane", "PrtPrismInp3",
       [](PrismTest& t) {
         return t.Factory()->CreatePad(t.Sketch(Square), 20, 0, 1, 0, 0);
       }},
      {"lengths cancelling", "PrtPrismInp1", [](PrismTest& t) { return t.Prism(false, Square, 10, -10); }},
      {"open profile first", "PrtSketchInp2", [](PrismTest& t) { return t.Prism(false, OpenLine, 10, 0); }},
      {"no profile and no sketch", "PrtProfileInp3",
       [](PrismTest& t) {
         ZYLISpecObject_var pad = t.Prism(false, Square, 10, 0);
         pad->GetSpecObject()->UnsetAttributeValue("Profile");
         return pad;
       }},
      {"up to next meeting nothing", "NoLimit",
       [&plate](PrismTest& t) {
         t.Base(&plate);
         ZYLISpecObject_var pad = t.Prism(false, Square, 10, 0, 30);
         ZYLIPrism_var(pad.Get())->ModifyEndType(1);
         return pad;
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    for (bool preview : {true, false}) {
      TearDown();
      SetUp();
      ZYLISpecObject_var pad = row.make(*this);
      const size_t before = Objects();
      const int reports = part->GetBRepContainer()->GetNumberOfReports();
      std::string raised;
      try {
        if (preview)
          ZYLIPrtPreview_var(pad.Get())->BuildPreviewShape();
        else
          pad->Build();
      } catch (ZYLErrorException& e) {
        raised = e.Peek()->IsAKindOf(ZYLMfErrUpdate::ClassName()) ? "update" : e.Peek()->GetMsgId();
      }
      ZYLMfErrUpdate* attached = ZYLIUpdateError_var(pad.Get())->GetUpdateError();
      // A preview that built leaves its body to the command: let it go.
      ZYLIPrtManageFeatBuild_var(pad.Get())->SetBody(ZYLBody_var());
      if (preview) {
        if (std::string(row.key) != "NoLimit") EXPECT_EQ(raised, row.key);
        EXPECT_EQ(attached, nullptr);
      } else {
        EXPECT_EQ(raised, "update");
        EXPECT_NE(attached, nullptr);
      }
      // Nothing of the failed build stays: no body, no report.
      EXPECT_EQ(Objects(), before);
      EXPECT_EQ(part->GetBRepContainer()->GetNumberOfReports(), reports);
    }
  }
}

TEST_F(PrismTest, APreviewNeedsTheInputBodyAnUpdateDoesNot) {
  Base(nullptr);
  ZYLISpecObject_var pad = Prism(false, Square, 20, 0);
  std::string raised;
  try {
    ZYLIPrtPreview_var(pad.Get())->BuildPreviewShape();
  } catch (ZYLErrorException& e) {
    raised = e.Peek()->GetMsgId();
  }
  EXPECT_EQ(raised, "PrtInt1");
  EXPECT_EQ(Build(pad), "");
  ExpectPeer(Result(pad), PeerPrism(PeerFace(kSquare), 20, 0));
}

}  // namespace
