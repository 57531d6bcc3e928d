// Pads and pockets on part documents: their solids against Open CASCADE's
// prisms and booleans of the same profiles, their modifications and the
// notifications sent, the errors of their build, the part-wide defaults,
// the extension's tests and the temporary dimensions.
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <gp_Circ.hxx>
#include <gp_Pln.hxx>
#include <gp_Vec.hxx>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DimConstraintFixture.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCallbackManager.h"
#include "ZYLDocument.h"
#include "ZYLDomain.h"
#include "ZYLPlane.h"
#include "ZYLPoint.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMfBRep.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtLimit.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIPrtSketchBasedFeatures.h"
#include "ZYLIShape.h"
#include "ZYLISpecificElement.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNObject.h"
#include "ZYLKRNDebug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLPathElement.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtPrismDim.h"
#include "ZYLShellFromWireOperator.h"
#include "ZYLSkinOperator.h"
#include "ZYLPrtSimpleLimitExt.h"
#include "ZYLSession.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"
#include "ZYLICkeParm.h"
#include "ZYLLinkServices.h"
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
void OpenLine(ZYLI2DWFFactory& f) { Polygon(f, {{0, 0}, {10, 0}, {10, 10}}, false); }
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
    for (const char* kind : {ZYLPrtModifySymNotification::ClassName(), ZYLPrtModifySideNotification::ClassName(),
                             ZYLPrtModifyDirectionNotification::ClassName(),
                             ZYLPrtModifyEndTypeNotification::ClassName(),
                             ZYLPrtModifyStartTypeNotification::ClassName(),
                             ZYLPrtModifyEndInitNotification::ClassName(),
                             ZYLPrtModifyStartInitNotification::ClassName()})
      _cookies.push_back(_manager->AddCallback(kind, [this](const char*, void*, ZYLNotification* iSent, void*,
                                                            ZYLCallback) { sent.emplace_back(iSent->IsA()); }));
  }
  ~NotificationLog() {
    for (ZYLCallback cookie : _cookies) _manager->RemoveCallback(cookie);
  }
  NotificationLog(const NotificationLog&) = delete;
  NotificationLog& operator=(const NotificationLog&) = delete;
  std::vector<std::string> Take() { return std::exchange(sent, {}); }
  std::vector<std::string> sent;

 private:
  ZYLCallbackManager* _manager;
  std::vector<ZYLCallback> _cookies;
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
    if (!_saved.empty()) std::filesystem::remove(_saved);
    _saved.clear();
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

  // Saves the document, ends the session and reads the part back from the
  // file alone. The file stays until the test ends: the part's geometry
  // loads on first use.
  void SaveAndReload() {
    _saved = (std::filesystem::temp_directory_path() / ("prism_" + std::to_string(::getpid()) + ".ZYLPart")).string();
    document->storageName(_saved.c_str());
    ZYLIPersistent_var(document)->SaveAs(_saved.c_str(), 0);
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    Delete_Session(kSession, 0, 0);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    ZYLPartDocDefineTypes();
    document = ZYLDocument::Create("ZYLPart", "");
    document->storageName(_saved.c_str());
    ZYLIPersistent_var(document)->Load(_saved.c_str(), 0);
    part = ZYLPartDocGetPart(document);
    ASSERT_NE(part, nullptr);
  }
  // The main body's feature of that name (null when none).
  ZYLISpecObject_var MainFeature(const std::string& iName) {
    for (ZYLSpecObject* feature : part->GetPrtPart()->GetMainTool()->GetFeatures())
      if (ZYLISpecObject_var(feature)->GetName().ConvertToChar() == iName) return ZYLISpecObject_var(feature);
    return ZYLISpecObject_var();
  }

  static constexpr const char* kSession = "prism session";
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;

 private:
  int _previousCheck = 0;
  std::string _saved;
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
  enum Setup { PocketThroughTop, WholePocketThroughTop, PocketUpToLast, PadUpToNext, PadUnderRemove };
  const struct {
    const char* name;
    Setup setup;
  } rows[] = {
      {"pocket 5 through the pad's top", PocketThroughTop},
      {"pocket of the pad's whole section 5 through its top", WholePocketThroughTop},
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
        // Inside the top.
        feature = Prism(true, Inner, 5, 0, kSketchZ + 20);
        expected = PeerBoolean(PeerOperation::Diff, PeerPrism(PeerFace(kSquare), 20, 0),
                               PeerPrism(PeerFace(kInner, {}, kSketchZ + 15), 5, 0));
        EXPECT_NEAR(PeerVolume(expected), 2000 - 36 * 5, 1e-6);
        break;
      }
      case WholePocketThroughTop: {
        // Its sides lie on the pad's, its top on the pad's top.
        ZYLISpecObject_var pad = Prism(false, Square, 20, 0);
        ASSERT_EQ(Build(pad), "");
        feature = Prism(true, Square, 5, 0, kSketchZ + 20);
        expected = PeerBoolean(PeerOperation::Diff, PeerPrism(PeerFace(kSquare), 20, 0),
                               PeerPrism(PeerFace(kSquare, {}, kSketchZ + 15), 5, 0));
        EXPECT_NEAR(PeerVolume(expected), 1500, 1e-6);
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

TEST_F(PrismTest, BuildErrorsAreRaisedInAPreviewAndBecomeUpdateErrorsInAnUpdate) {
  const PeerSolid plate = PeerBox(-10, -10, 0, 30, 30, 5);
  const struct {
    const char* name;
    const char* key;  // what a preview raises
    std::function<ZYLISpecObject_var(PrismTest&)> make;
  } rows[] = {
      {"null direction", "PrtPrismInp4",
       [](PrismTest& t) {
         ZYLISpecObject_var pad = t.Prism(false, Square, 20, 0);
         ZYLIPrism_var(pad.Get())->ModifyDirection(ZYLMathVector(0, 0, 0));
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
      if (preview) {
        if (std::string(row.key) != "NoLimit") {
          EXPECT_EQ(raised, row.key);
        }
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

namespace {

const char* const kSym = "ZYLPrtModifySymNotification";
const char* const kEndType = "ZYLPrtModifyEndTypeNotification";
const char* const kStartType = "ZYLPrtModifyStartTypeNotification";
const char* const kDirection = "ZYLPrtModifyDirectionNotification";

TEST_F(PrismTest, ModificationsFollowTheirRulesAndNotifyInOrder) {
  using Steps = std::function<void(ZYLIPrism_var&)>;
  const struct {
    const char* name;
    Steps before;  // not logged
    Steps change;
    std::vector<std::string> sent;
    int sym, endType, startType;
    double end, start;
    double up = 1.0;  // the direction's z
    int normal = 1;   // the direction is the sketch normal
  } rows[] = {
      {"symmetry on", nullptr, [](ZYLIPrism_var& p) { p->ModifySym(1); }, {kSym}, 1, 0, 0, 20, 20},
      {"symmetry on over an up-to second limit", [](ZYLIPrism_var& p) { p->ModifyStartType(1); },
       [](ZYLIPrism_var& p) { p->ModifySym(1); }, {kSym}, 1, 0, 0, 20, 20},
      {"first limit up to a plane ends the symmetry", [](ZYLIPrism_var& p) { p->ModifySym(1); },
       [](ZYLIPrism_var& p) { p->ModifyEndType(3); }, {kSym, kEndType}, 0, 3, 0, 20, 20},
      {"second limit up to last ends the symmetry", [](ZYLIPrism_var& p) { p->ModifySym(1); },
       [](ZYLIPrism_var& p) { p->ModifyStartType(2); }, {kSym, kStartType}, 0, 0, 2, 20, 20},
      {"first length of a symmetric pad", [](ZYLIPrism_var& p) { p->ModifySym(1); },
       [](ZYLIPrism_var& p) { p->ModifyEndOffset(25); }, {}, 1, 0, 0, 25, 25},
      {"second length of a symmetric pad", [](ZYLIPrism_var& p) { p->ModifySym(1); },
       [](ZYLIPrism_var& p) { p->ModifyStartOffset(4); }, {}, 1, 0, 0, 4, 4},
      {"symmetry off", [](ZYLIPrism_var& p) { p->ModifySym(1); }, [](ZYLIPrism_var& p) { p->ModifySym(0); },
       {kSym}, 0, 0, 0, 20, 0},
      // The length's own parameter edited (a dimension, a formula): the
      // symmetry's relation carries it to the second length.
      {"first length's parameter of a symmetric pad", [](ZYLIPrism_var& p) { p->ModifySym(1); },
       [](ZYLIPrism_var& p) { ZYLIPrtLimit_var(p->GetEndLimit().Get())->GetOffsetParm()->Valuate(12.0); }, {}, 1, 0,
       0, 12, 12},
      {"first length's parameter after the symmetry", [](ZYLIPrism_var& p) { p->ModifySym(1), p->ModifySym(0); },
       [](ZYLIPrism_var& p) { ZYLIPrtLimit_var(p->GetEndLimit().Get())->GetOffsetParm()->Valuate(12.0); }, {}, 0, 0,
       0, 12, 0},
      {"first length of a plain pad", nullptr, [](ZYLIPrism_var& p) { p->ModifyEndOffset(7); }, {}, 0, 0, 0, 7, 0},
      {"first type of a plain pad", nullptr, [](ZYLIPrism_var& p) { p->ModifyEndType(1); }, {kEndType}, 0, 1, 0, 20,
       0},
      {"direction along a vector", nullptr, [](ZYLIPrism_var& p) { p->ModifyDirection(ZYLMathVector(0, 1, 1)); },
       {kDirection}, 0, 0, 0, 20, 0, 1.0, 0},
      {"direction made normal again", [](ZYLIPrism_var& p) { p->ReverseDirection(); },
       [](ZYLIPrism_var& p) { ZYLIPrtPrism_var(p.Get())->SetDirNormal(); }, {kDirection, kDirection}, 0, 0, 0, 20,
       0, -1.0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLISpecObject_var pad = Prism(false, Square, 20, 0);
    ZYLIPrism_var prism(pad.Get());
    if (row.before) row.before(prism);
    NotificationLog log(pad);
    row.change(prism);
    EXPECT_EQ(log.Take(), row.sent);
    EXPECT_EQ(prism->GetSym(), row.sym);
    EXPECT_EQ(prism->GetEndType(), row.endType);
    EXPECT_EQ(prism->GetStartType(), row.startType);
    EXPECT_DOUBLE_EQ(prism->GetEndOffset(), row.end);
    EXPECT_DOUBLE_EQ(prism->GetStartOffset(), row.start);
    // The direction (the sketch normal's unless given, in its orientation).
    EXPECT_EQ(ZYLIPrtPrism_var(pad.Get())->IsDirNormal(), row.normal);
    EXPECT_NEAR(prism->GetDirection().GetZ(), row.up, 1e-12);
  }
}

TEST_F(PrismTest, InitializeMakesTheInputsOfABareFeatureOnce) {
  for (const char* type : {"Pad", "Pocket"}) {
    SCOPED_TRACE(type);
    ZYLSpecObject* bare = ZYLPrtFFindStartUp(part, ZYLUnicodeString(type))->Instanciate(ZYLUnicodeString("Bare"), part);
    ZYLIShape_var shape(static_cast<ZYLBaseUnknown*>(bare));
    ZYLIPrism_var prism(static_cast<ZYLBaseUnknown*>(bare));
    ASSERT_TRUE(shape && prism);
    EXPECT_EQ(prism->GetEndType(), -1);
    shape->Initialize();
    ZYLISpecObject_var axis = prism->GetAxis();
    ASSERT_TRUE(axis);
    EXPECT_EQ(std::string(axis->GetName().ConvertToChar()).rfind("Direction", 0), 0u);
    EXPECT_EQ(prism->GetReferenceDir()->GetSpecObject(), prism->GetProfile()->GetSpecObject());
    EXPECT_EQ(prism->IsDirectionReversed(), std::string(type) == "Pocket" ? 1 : 0);
    const std::string length = std::string(type) == "Pad" ? "Length" : "Depth";
    EXPECT_EQ(ZYLIPrtLimit_var(prism->GetEndLimit().Get())->GetOffsetParm()->GetName(), length);
    EXPECT_EQ(ZYLIPrtLimit_var(prism->GetStartLimit().Get())->GetOffsetParm()->GetName(), length);
    EXPECT_EQ(prism->GetEndType(), 0);
    EXPECT_DOUBLE_EQ(prism->GetEndOffset(), 0.0);
    // The symmetry's relation, made inactive.
    ZYLSpecObject* relation = bare->GetSpecObject(bare->GetAttrKeyPtr(ZYLUnicodeString("SymRel")));
    ASSERT_NE(relation, nullptr);
    EXPECT_EQ(ZYLICkeRelation_var(static_cast<ZYLBaseUnknown*>(relation))->IsActive(), 0);
    EXPECT_EQ(prism->GetSym(), 0);
    // Again: nothing new.
    shape->Initialize();
    EXPECT_EQ(prism->GetAxis()->GetSpecObject(), axis->GetSpecObject());
  }
}

TEST_F(PrismTest, StoredDefaultsApplyOnlyTheirOwnKinds) {
  const struct {
    int stored;
    int applied;
  } rows[] = {{1, 1}, {2, 2}, {3, 0}, {4, 0}, {5, 5}, {6, 0}};
  ZYLISpecObject_var pad = Prism(false, Square, 20, 0);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.stored);
    ZYLISpecObject_var pocket = Prism(true, Square, 20, 0);
    ZYLIShape_var(pocket.Get())->SetDefaultValue(ZYLUnicodeString("Pocket_EndLimit_Type"), row.stored);
    ZYLIPrtPrism_var(pocket.Get())->RetrieveEndTypeDefaultValue();
    EXPECT_EQ(ZYLIPrism_var(pocket.Get())->GetEndType(), row.applied);
    // A pad keeps its type whatever is stored.
    ZYLIPrtPrism_var(pad.Get())->RetrieveEndTypeDefaultValue();
    EXPECT_EQ(ZYLIPrism_var(pad.Get())->GetEndType(), 0);
  }
  // A pocket's stored type is what it stores; a pad stores none.
  ZYLISpecObject_var pocket = Prism(true, Square, 20, 0);
  ZYLIPrism_var(pocket.Get())->ModifyEndType(2);
  ZYLIPrtPrism_var(pocket.Get())->StoreEndTypeDefaultValue();
  ZYLIPrism_var(pad.Get())->ModifyEndType(1);
  ZYLIPrtPrism_var(pad.Get())->StoreEndTypeDefaultValue();
  int stored = -1;
  ZYLIShape_var(pad.Get())->GetDefaultValue(ZYLUnicodeString("Pocket_EndLimit_Type"), stored);
  EXPECT_EQ(stored, 2);
  // No stored length: the length stays; a stored one is taken by the next.
  ZYLIPrtPrism_var(pad.Get())->RetrieveEndOffsetDefaultValue();
  EXPECT_DOUBLE_EQ(ZYLIPrism_var(pad.Get())->GetEndOffset(), 20.0);
  ZYLIPrism_var(pad.Get())->ModifyEndOffset(12.5);
  ZYLIPrtPrism_var(pad.Get())->StoreEndOffsetDefaultValue();
  ZYLISpecObject_var next = Prism(false, Square, 20, 0);
  ZYLIPrtPrism_var(next.Get())->RetrieveEndOffsetDefaultValue();
  EXPECT_DOUBLE_EQ(ZYLIPrism_var(next.Get())->GetEndOffset(), 12.5);
}

TEST_F(PrismTest, TheExtensionsTestsUseTheResolution) {
  ZYLISpecObject_var pad = Prism(false, Square, 20, 0);
  ZYLIPrtPrism_var ext(pad.Get());
  ASSERT_TRUE(ext);
  const double r = ZYLIShape_var(pad.Get())->GetModelResolution();
  const struct {
    double z;  // the tested direction's part along the normal
    int valid;
  } rows[] = {{1.0, 1}, {-1.0, 1}, {r / 2, 1}, {2 * r * r, 1}, {r * r / 2, 0}, {0.0, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.z);
    double value = 7.0;
    EXPECT_EQ(ext->TestDirectionValidity(ZYLMathVector(1.0, 0.0, row.z), value), row.valid);
    EXPECT_NEAR(value, row.z, 1e-15);
  }
  EXPECT_EQ(ext->TestPlaneValidity(ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0),
                                                ZYLMathVector(0, 1, 0))),
            1);
  EXPECT_EQ(ext->TestPlaneValidity(ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0),
                                                ZYLMathVector(0, 0, 1))),
            0);
  ZYLIPrism_var prism(pad.Get());
  prism->ModifyStartOffset(-20);
  EXPECT_EQ(ext->TestDimValidity(), 0);
  prism->ModifyEndType(1);
  EXPECT_EQ(ext->TestDimValidity(), 1);
  // The length parameters: 1 the first, 2 the second, 0 another feature's.
  ZYLISpecObject_var other = Prism(false, Square, 20, 0);
  EXPECT_EQ(ext->GetLimitFromParam(ZYLIPrtLimit_var(prism->GetEndLimit().Get())->GetOffsetParm().Get()), 1);
  EXPECT_EQ(ext->GetLimitFromParam(ZYLIPrtLimit_var(prism->GetStartLimit().Get())->GetOffsetParm().Get()), 2);
  EXPECT_EQ(ext->GetLimitFromParam(
                ZYLIPrtLimit_var(ZYLIPrism_var(other.Get())->GetEndLimit().Get())->GetOffsetParm().Get()),
            0);
}

TEST_F(PrismTest, DimensionsShowTheLengthsThatAreLengths) {
  ZYLISpecObject_var pad = Prism(false, Square, 10, 5);
  ZYLIPrism_var prism(pad.Get());
  auto registered = [&] {
    ZYLDimLiteProvider provider;
    ZYLPrtPrismDim(pad.Get()).Register(&provider);
    std::vector<std::string> names;
    for (const ZYLDimSolution& d : provider.GetDimensions(pad->GetName().ConvertToChar()))
      names.push_back(d.parameter + " " + std::to_string(static_cast<int>(d.value)));
    return names;
  };
  EXPECT_EQ(registered(), (std::vector<std::string>{"Length 10", "Length 5"}));
  // The second length's quick dimension runs from the contour's first end
  // 5 against the direction.
  ZYLDimTempCst constraint;
  ZYLDimMath geometry;
  ZYLICkeParm_var second = ZYLIPrtLimit_var(prism->GetStartLimit().Get())->GetOffsetParm();
  ZYLPrtPrismDim(pad.Get()).GetQuickTempDimension(second, constraint, geometry, 3);
  ZYLMathPoint p, q;
  ASSERT_EQ(geometry.GetPoint(1, p), 1);
  ASSERT_EQ(geometry.GetPoint(2, q), 1);
  EXPECT_NEAR(p.GetZ() - q.GetZ(), 5.0, 1e-12);
  EXPECT_NEAR(p.DistanceTo(ZYLMathPoint(p.GetX(), p.GetY(), kSketchZ)), 0.0, 1e-12);
  EXPECT_EQ(constraint.GetType(), 2);
  EXPECT_EQ(constraint.GetParameter()->GetParm(), second->GetParm());
  // The elements of the first length: the sketch's plane, the top face.
  ASSERT_EQ(Build(pad), "");
  ZYLBaseUnknown_var plane, face;
  ZYLPrtPrismDim(pad.Get()).GetElementsWithContainer(
      ZYLIPrtLimit_var(prism->GetEndLimit().Get())->GetOffsetParm(), plane, face);
  EXPECT_TRUE(plane);
  ZYLCell* top = dynamic_cast<ZYLCell*>(face.Get());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->GetDimension(), 2);
  prism->ModifySym(1);
  EXPECT_EQ(registered(), (std::vector<std::string>{"Length 10"}));
  // Up to a plane: no first length; the second, symmetric no more, shows.
  prism->ModifyEndType(3);
  EXPECT_EQ(registered(), (std::vector<std::string>{"Length 10"}));
  prism->ModifyStartType(1);
  EXPECT_EQ(registered(), (std::vector<std::string>{}));
}

}  // namespace

namespace {

std::vector<ZYLSpecObject*> ObjectsOf(const ZYLListVal<ZYLISpecObject_var>& iList) {
  std::vector<ZYLSpecObject*> objects;
  for (int i = 1; i <= iList.Size(); ++i) objects.push_back(iList[i] ? iList[i]->GetSpecObject() : nullptr);
  return objects;
}

TEST_F(PrismTest, TheAdaptersNameThePrismsInputs) {
  ZYLISpecObject_var sketch = Sketch(Square);
  ZYLISpecObject_var pad = Factory()->CreatePad(sketch);
  ZYLISpecObject_var pocket = Factory()->CreatePocket(Sketch(Square));
  ZYLIPrism_var prism(pad.Get());
  ZYLSpecObject* sketchObject = sketch->GetSpecObject();
  // Along the sketch normal: the sketch alone; along a vector: the axis too.
  EXPECT_EQ(ZYLIAncestry_var(pad.Get())->GetAncestry().Size(), 1);
  ZYLISpecObject_var slanted = Factory()->CreatePad(Sketch(Square), 20, 0, 0, 1, 1);
  ZYLListValZYLBaseUnknown_var ancestry = ZYLIAncestry_var(slanted.Get())->GetAncestry();
  ASSERT_EQ(ancestry.Size(), 2);
  EXPECT_EQ(ZYLISpecObject_var(ancestry[2].Get())->GetSpecObject(),
            ZYLIPrism_var(slanted.Get())->GetAxis()->GetSpecObject());
  ZYLIShapeFeatureProperties_var properties(pad.Get());
  EXPECT_EQ(std::string(properties->GetPolarity().ConvertToChar()), ZYLMfPolarityAdd);
  EXPECT_EQ(std::string(ZYLIShapeFeatureProperties_var(pocket.Get())->GetPolarity().ConvertToChar()),
            ZYLMfPolarityRemove);
  ZYLListVal<ZYLISpecObject_var> sketches;
  properties->GiveMeYourFavoriteSketches(sketches);
  EXPECT_EQ(ObjectsOf(sketches), (std::vector<ZYLSpecObject*>{sketchObject}));
  EXPECT_EQ(ObjectsOf(ZYLIMechanicalCCP_var(pad.Get())->GiveMeYourFavoriteSpecifications()),
            (std::vector<ZYLSpecObject*>{sketchObject}));
  // A sketch is no B-rep input; an up-to-next limit names no element.
  prism->ModifyEndType(1);
  ZYLListVal<ZYLISpecObject_var> breps;
  properties->GiveMeYourBRepSpecifications(breps);
  EXPECT_EQ(breps.Size(), 0);
  // External: the sketch, then the second length (the first is up to next).
  ZYLListVal<ZYLISpecObject_var> known, external;
  ZYLIExternalView_var(pad.Get())->GetExternalSpecifications(known, external);
  ASSERT_EQ(external.Size(), 2);
  EXPECT_EQ(external[1]->GetSpecObject(), sketchObject);
  EXPECT_EQ(ZYLICkeParm_var(external[2].Get())->GetParm(),
            ZYLIPrtLimit_var(prism->GetStartLimit().Get())->GetOffsetParm()->GetParm());
  known.Append(sketch);
  ZYLListVal<ZYLISpecObject_var> again;
  ZYLIExternalView_var(pad.Get())->GetExternalSpecifications(known, again);
  EXPECT_EQ(again.Size(), 1);
  // Pasted on the main body: a pad directly, a pocket only under a sketch.
  ZYLSpecObject* main = part->GetMainToolFeature();
  ASSERT_NE(main, nullptr);
  ZYLPathElement onMain(static_cast<ZYLBaseUnknown*>(main));
  onMain.AddChildElement(pad.Get());
  EXPECT_EQ(ZYLIMechanicalCCP_var(pad.Get())->IsElementValidForPaste(&onMain), 1);
  EXPECT_EQ(ZYLIMechanicalCCP_var(pocket.Get())->IsElementValidForPaste(&onMain), 0);
  ZYLPathElement underSketch(sketch.Get());
  underSketch.AddChildElement(static_cast<ZYLBaseUnknown*>(main));
  underSketch.AddChildElement(pocket.Get());
  EXPECT_EQ(ZYLIMechanicalCCP_var(pocket.Get())->IsElementValidForPaste(&underSketch), 1);
  // The body of a shape feature takes a pocket too.
  ZYLPathElement onShape(static_cast<ZYLBaseUnknown*>(Base(nullptr)));
  onShape.AddChildElement(pocket.Get());
  EXPECT_EQ(ZYLIMechanicalCCP_var(pocket.Get())->IsElementValidForPaste(&onShape), 1);
  // The characteristic element answers the copy/paste anchor.
  ZYLMathPoint anchor(9, 9, 9);
  EXPECT_EQ(ZYLICharacteristicGeomElem_var(pad.Get())->GetAnchorPoint(anchor), S_OK);
}

TEST_F(PrismTest, PatternsAndReportKeysFollowTheLimits) {
  ZYLISpecObject_var pad = Prism(false, Square, 20, 0);
  ZYLIPrtToPattern_var pattern(pad.Get());
  ZYLISpecificElement_var specific(pad.Get());
  ASSERT_TRUE(pattern && specific);
  EXPECT_EQ(pattern->SpecificPatternNecessity(), 0);
  EXPECT_EQ(pattern->ValidForUserPattern(), 1);
  const struct {
    std::string key;
    int found;
  } rows[] = {{MfKeyExtrudedFrom, 1}, {MfKeyTop, 1}, {MfKeyBottom, 1}, {MfKeyNone, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.key);
    ZYLListVal<ZYLISpecObject_var> elements;
    int found = 7;
    specific->GetSpecificElement(row.key, elements, found);
    EXPECT_EQ(found, row.found);
    EXPECT_EQ(elements.Size(), 0);
  }
  ZYLIPrism_var(pad.Get())->ModifyEndType(1);
  EXPECT_EQ(pattern->SpecificPatternNecessity(), 1);
  // An open profile depends on the solid too.
  EXPECT_EQ(ZYLIPrtToPattern_var(Prism(false, OpenLine, 10, 0).Get())->SpecificPatternNecessity(), 1);
}

}  // namespace

namespace {

// The faces of a body's volumes.
std::vector<ZYLCell*> Faces(ZYLBody* iBody) {
  std::vector<ZYLCell*> faces;
  for (int d = 1; iBody && d <= iBody->GetNbDomains(); ++d) {
    ZYLDomain* domain = iBody->GetDomain(d);
    for (int c = 1; c <= domain->GetNbCellUses(); ++c) {
      ZYLCell* cell = domain->GetCell(c, nullptr);
      if (cell && cell->GetDimension() == 2) faces.push_back(cell);
      ZYLListPtrZYLCell bounding;
      if (cell && cell->GetDimension() == 3) cell->GetBoundingCells(bounding, 2);
      for (int f = 1; f <= bounding.Size(); ++f) faces.push_back(bounding[f]);
    }
  }
  return faces;
}

// The box of a cell's vertices.
ZYLMathBox BoxOf(ZYLCell* iCell) {
  ZYLMathBox box;
  ZYLListPtrZYLCell edges;
  iCell->GetBoundingCells(edges, 1);
  for (int e = 1; e <= edges.Size(); ++e) {
    ZYLListPtrZYLCell vertices;
    edges[e]->GetBoundingCells(vertices, 0);
    for (int v = 1; v <= vertices.Size(); ++v)
      box.AddInside(static_cast<ZYLVertex*>(vertices[v])->GetPoint()->GetMathPoint());
  }
  return box;
}

ZYLCell* FaceWhere(ZYLBody* iBody, const std::function<bool(const ZYLMathBox&)>& iTest) {
  for (ZYLCell* face : Faces(iBody))
    if (iTest(BoxOf(face))) return face;
  return nullptr;
}

TEST_F(PrismTest, NamedFacesFollowALengthChangeAndThePadsInputsAReload) {
  ZYLISpecObject_var pad = Prism(false, Square, 20, 0);
  ASSERT_EQ(Build(pad), "");
  const std::string name = pad->GetName().ConvertToChar();
  auto top = [](double z) { return [z](const ZYLMathBox& b) { return std::fabs(b.GetLow().GetZ() - z) < 1e-9 && std::fabs(b.GetHigh().GetZ() - z) < 1e-9; }; };
  auto side = [](const ZYLMathBox& b) { return std::fabs(b.GetLow().GetX()) < 1e-9 && std::fabs(b.GetHigh().GetX()) < 1e-9; };
  ZYLMfReportHistory& history = *part->GetBRepContainer();
  ZYLCell* topFace = FaceWhere(Result(pad), top(25));
  ZYLCell* sideFace = FaceWhere(Result(pad), side);
  ASSERT_TRUE(topFace && sideFace);
  const ZYLMfBRepName topName = ZYLMfFeaturize(topFace, history);
  const ZYLMfBRepName sideName = ZYLMfFeaturize(sideFace, history);
  EXPECT_EQ(topName.key, MfKeyTop);
  EXPECT_EQ(sideName.key, MfKeyExtrudedFrom);
  const std::string topText = ZYLMfPrintable(topName), sideText = ZYLMfPrintable(sideName);
  // The new length: the same names give the new faces.
  auto expectFaces = [&](ZYLBody* iBody) {
    ASSERT_NE(iBody, nullptr);
    EXPECT_EQ(ZYLBRepDecode(topText, *part->GetBRepContainer()),
              std::vector<ZYLCell*>{FaceWhere(iBody, top(35))});
    const std::vector<ZYLCell*> sides = ZYLBRepDecode(sideText, *part->GetBRepContainer());
    ASSERT_EQ(sides.size(), 1u);
    EXPECT_NEAR(BoxOf(sides[0]).GetHigh().GetZ(), 35.0, 1e-9);
    ExpectPeer(iBody, PeerPrism(PeerFace(kSquare), 30, 0));
  };
  ZYLIPrism_var(pad.Get())->ModifyEndOffset(30);
  ASSERT_EQ(Build(pad), "");
  expectFaces(Result(pad));
  // Saved and read back from the file alone, then updated again.
  pad = NULL_var;
  SaveAndReload();
  ZYLISpecObject_var again = MainFeature(name);
  ASSERT_TRUE(again);
  ZYLIPrism_var prism(again.Get());
  EXPECT_DOUBLE_EQ(prism->GetEndOffset(), 30.0);
  EXPECT_EQ(ZYLIPrtLimit_var(prism->GetEndLimit().Get())->GetOffsetParm()->GetName(), "Length");
  EXPECT_EQ(prism->GetEndType(), 0);
  EXPECT_EQ(prism->IsDirectionReversed(), 0);
  ASSERT_TRUE(prism->GetSketch());
  // The result, its names and the sketch's wire read back: the faces
  // decode before any update.
  ASSERT_NE(Result(again), nullptr);
  EXPECT_EQ(ZYLBRepDecode(topText, *part->GetBRepContainer()), std::vector<ZYLCell*>{FaceWhere(Result(again), top(35))});
  ASSERT_NE(ZYLISketch_var(prism->GetSketch().Get())->GetBody(), nullptr);
  ASSERT_EQ(Build(again), "");
  expectFaces(Result(again));
  // The part's update: the sketch, then the pad.
  ZYLISketch_var(prism->GetSketch().Get())->Update();
  ASSERT_EQ(Build(again), "");
  expectFaces(Result(again));
}

// A pocket up to the next face, saved and read back: its limit keeps its
// type, and the part's update (each sketch before its feature) removes the
// same solid.
TEST_F(PrismTest, APocketUpToNextKeepsItsLimitThroughAReload) {
  ZYLISpecObject_var pad = Prism(false, Square, 20, 0);
  ASSERT_EQ(Build(pad), "");
  ZYLISpecObject_var pocket = Prism(true, Inner, 5, 0, kSketchZ + 20);
  ZYLIPrism_var(pocket.Get())->ModifyEndType(5);
  ASSERT_EQ(Build(pocket), "");
  const TopoDS_Shape expected =
      PeerBoolean(PeerOperation::Diff, PeerPrism(PeerFace(kSquare), 20, 0), PeerPrism(PeerFace(kInner), 20, 0));
  ExpectPeer(Result(pocket), expected);
  const std::string padName = pad->GetName().ConvertToChar(), pocketName = pocket->GetName().ConvertToChar();
  pad = NULL_var;
  pocket = NULL_var;
  SaveAndReload();
  ZYLISpecObject_var padAgain = MainFeature(padName), pocketAgain = MainFeature(pocketName);
  ASSERT_TRUE(padAgain && pocketAgain);
  EXPECT_EQ(ZYLIPrism_var(pocketAgain.Get())->GetEndType(), 5);
  // The saved result reads back as it was, before any update.
  ASSERT_NE(Result(pocketAgain), nullptr);
  ExpectPeer(Result(pocketAgain), expected);
  for (const ZYLISpecObject_var& feature : {padAgain, pocketAgain}) {
    ZYLISpecObject_var sketch = ZYLIPrism_var(feature.Get())->GetSketch();
    ASSERT_TRUE(sketch);
    ZYLISketch_var(sketch.Get())->Update();
    ASSERT_EQ(Build(feature), "");
  }
  ExpectPeer(Result(pocketAgain), expected);
}

// With the literals' catalog on the catalog path too, a pad's length is an
// instance of the catalog's startup, and it reads back from the file alone
// with its value, driving the pad again.
TEST_F(PrismTest, APadsLengthFromTheLiteralsCatalogReadsBack) {
  // The path of both catalogs for this test only (the literals' folder is
  // the solid catalogs' sibling in the build tree).
  struct CatalogPath {
    CatalogPath() {
      const std::string literals =
          (std::filesystem::path(ZYL_SOLID_CATALOG_DIR).parent_path() / "cke-catalogs").string();
      setenv("ZYLGraphicPath", (std::string(ZYL_SOLID_CATALOG_DIR) + ";" + literals).c_str(), 1);
      CleanLocalCatalogPath();
    }
    ~CatalogPath() {
      setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
      CleanLocalCatalogPath();
    }
    CatalogPath(const CatalogPath&) = delete;
    CatalogPath& operator=(const CatalogPath&) = delete;
  } path;
  const auto lengthOf = [](const ZYLISpecObject_var& iPad) {
    ZYLICkeParm_var length = ZYLIPrtLimit_var(ZYLIPrism_var(iPad.Get())->GetEndLimit().Get())->GetOffsetParm();
    EXPECT_TRUE(length);
    return length ? ZYLISpecObject_var(length)->GetSpecObject() : nullptr;
  };
  ZYLISpecObject_var pad = Prism(false, Square, 20, 0);
  ASSERT_EQ(Build(pad), "");
  ZYLSpecObject* literal = lengthOf(pad);
  ASSERT_NE(literal, nullptr);
  ASSERT_NE(literal->GetStartUpPtr(), nullptr);
  ASSERT_NE(literal->GetStartUpPtr()->GetFeatContainer(), static_cast<ZYLFeatContainer*>(part))
      << "the length is the literals' catalog's";
  const std::string name = pad->GetName().ConvertToChar();
  pad = NULL_var;
  SaveAndReload();
  ZYLISpecObject_var again = MainFeature(name);
  ASSERT_TRUE(again);
  literal = lengthOf(again);
  ASSERT_NE(literal, nullptr);
  EXPECT_FALSE(literal->IsAKindOf("ZYLSpecObject_Broken"));
  ASSERT_NE(literal->GetStartUpPtr(), nullptr);
  EXPECT_TRUE(literal->GetStartUpPtr()->IsLoaded());
  EXPECT_DOUBLE_EQ(ZYLIPrism_var(again.Get())->GetEndOffset(), 20.0);
  ZYLIPrism_var(again.Get())->ModifyEndOffset(30);
  ASSERT_EQ(Build(again), "");
  ExpectPeer(Result(again), PeerPrism(PeerFace(kSquare), 30, 0));
}

}  // namespace

namespace {

void CrossLine(ZYLI2DWFFactory& f) { Polygon(f, {{3, -20}, {3, 30}}, false); }

TEST_F(PrismTest, AnOpenProfileRemovesOnItsMatterSide) {
  const PeerSolid plate = PeerBox(-10, -10, 0, 30, 30, 5);
  // A pocket 2 deep on one side of the line (the tool closes beyond the
  // plate, so the removal alone tells the side).
  const TopoDS_Shape left = PeerBoolean(PeerOperation::Diff, BuildPeerShape(plate),
                                        BuildPeerShape(PeerBox(-10, -10, 3, 13, 30, 2)));
  const TopoDS_Shape right = PeerBoolean(PeerOperation::Diff, BuildPeerShape(plate),
                                         BuildPeerShape(PeerBox(3, -10, 3, 17, 30, 2)));
  const struct {
    const char* name;
    int side;         // set before the build (0: not chosen)
    int sideAfter;    // read after it
    bool notified;    // the build chose the side
  } rows[] = {{"not chosen", 0, 1, true}, {"side 1", 1, 1, false}, {"side -1", -1, -1, false}};
  std::vector<double> volumes;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    Base(&plate);
    ZYLISpecObject_var pad = Prism(true, CrossLine, 2, 0);
    if (row.side) ZYLIPrism_var(pad.Get())->ModifyInnerSide(row.side);
    NotificationLog log(pad);
    EXPECT_EQ(Build(pad), "");
    EXPECT_EQ(ZYLIPrism_var(pad.Get())->GetInnerSide(), row.sideAfter);
    EXPECT_EQ(log.Take(), row.notified ? std::vector<std::string>{"ZYLPrtModifySideNotification"}
                                       : std::vector<std::string>{});
    ZYLBody* body = Result(pad);
    ASSERT_NE(body, nullptr);
    const PeerConversion ours = PeerShapeOfBody(body);
    ASSERT_TRUE(ours.failure.empty()) << ours.failure;
    volumes.push_back(PeerVolume(ours.shape));
    // One side or the other, as the peer's union of that side's box.
    ExpectPeer(body, std::fabs(volumes.back() - PeerVolume(left)) < 1e-6 ? left : right);
  }
  EXPECT_DOUBLE_EQ(volumes[0], volumes[1]);
  EXPECT_NE(volumes[1], volumes[2]);
}

// A pad of the same line 2 high on the plate's top adds the plate's part
// on its matter side (13 x 30 or 17 x 30), each side once, and nothing
// beyond the plate's outline (the tool closed past the plate's box and
// kept whole would add 6856 and 7352).
TEST_F(PrismTest, AnOpenProfileAddsOnItsMatterSideWithinTheSolid) {
  const PeerSolid plate = PeerBox(-10, -10, 0, 30, 30, 5);
  const TopoDS_Shape left = PeerBoolean(PeerOperation::Union, BuildPeerShape(plate),
                                        BuildPeerShape(PeerBox(-10, -10, 5, 13, 30, 2)));
  const TopoDS_Shape right = PeerBoolean(PeerOperation::Union, BuildPeerShape(plate),
                                         BuildPeerShape(PeerBox(3, -10, 5, 17, 30, 2)));
  EXPECT_NEAR(PeerVolume(left), 5280, 1e-6);
  EXPECT_NEAR(PeerVolume(right), 5520, 1e-6);
  std::vector<double> volumes;
  for (const int side : {1, -1}) {
    SCOPED_TRACE(side);
    TearDown();
    SetUp();
    Base(&plate);
    ZYLISpecObject_var pad = Prism(false, CrossLine, 2, 0);
    ZYLIPrism_var(pad.Get())->ModifyInnerSide(side);
    ASSERT_EQ(Build(pad), "");
    ZYLBody* body = Result(pad);
    ASSERT_NE(body, nullptr);
    const PeerConversion ours = PeerShapeOfBody(body);
    ASSERT_TRUE(ours.failure.empty()) << ours.failure;
    volumes.push_back(PeerVolume(ours.shape));
    ExpectPeer(body, std::fabs(volumes.back() - PeerVolume(left)) < 1e-6 ? left : right);
  }
  EXPECT_NE(volumes[0], volumes[1]);
}

}  // namespace

namespace {

// The preview's body stays with the feature's build state for the edit
// command; the part then closes with it still held.
TEST_F(PrismTest, APreviewLeavesItsBodyInTheBuildStateUntilThePartCloses) {
  ZYLISpecObject_var pad = Prism(false, Square, 20, 5);
  const int reports = part->GetBRepContainer()->GetNumberOfReports();
  ZYLBody* body = ZYLIPrtPrism_var(pad.Get())->UpdateShape();
  ExpectPeer(body, PeerPrism(PeerFace(kSquare), 20, 5));
  EXPECT_EQ(ZYLIPrtManageFeatBuild_var(pad.Get())->GetBody().Get(), body);
  EXPECT_EQ(part->GetBRepContainer()->GetNumberOfReports(), reports);
  // Lengths cancelling: refused before the preview runs.
  ZYLIPrism_var(pad.Get())->ModifyStartOffset(-20);
  std::string raised;
  try {
    ZYLIPrtPrism_var(pad.Get())->UpdateShape();
  } catch (ZYLErrorException& e) {
    raised = e.Peek()->GetMsgId();
  }
  EXPECT_EQ(raised, "PrtPrismInp1");
}

}  // namespace

namespace {

// Up to a plane of slope 0.2 through (0, 0, 20) with an offset of 1: the
// prism of the square from its sketch to that plane.
TEST_F(PrismTest, APadUpToAnInclinedPlaneEndsOnItsOffset) {
  const double slope = 0.2;
  const double n = std::sqrt(1 + slope * slope);
  ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLISpecObject_var sketch = sketches->CreateSketch(ZYLMathPoint(0, 0, 20), ZYLMathVector(1 / n, 0, slope / n),
                                                     ZYLMathVector(0, 1, 0));
  Polygon(*ZYLISketch_var(sketch)->GetFactory(), {{-50, -50}, {50, -50}, {50, 50}, {-50, 50}});
  ZYLBody* wires = ZYLISketch_var(sketch)->Update();
  std::unique_ptr<ZYLShellFromWireOperator> shell(
      CreateShellFromClosedWire(Geometry(), wires, ZYLISketch_var(sketch)->GetSupport()));
  shell->Run();
  ZYLBody* plane = shell->GetResult();
  ASSERT_NE(plane, nullptr);
  ZYLListPtrZYLCell faces;
  plane->GetAllCells(faces, 2);
  ASSERT_EQ(faces.Size(), 1);
  ZYLKRNObject::FromInterface(faces[1])->SetInfinite(1);
  part->GetBRepContainer()->CreateReport("Plane.1", {}, {MfKeyNone})->StoreBody(plane);
  ZYLSpecObject* element =
      part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Plane.1"));
  ZYLISpecObject_var pad = Prism(false, Square, 10, 0);
  ZYLIPrism_var prism(pad.Get());
  prism->ModifyEndType(3);
  prism->ModifyEndInit(ZYLISpecObject_var(element));
  prism->ModifyEndOffsetFromSurface(1);
  EXPECT_EQ(Build(pad), "");
  // The peer: a long prism cut by the plane moved along its normal by the
  // offset the limit answers (0 unless OFFSET_FROM_SURFACE was set at load).
  const double offset = prism->GetEndOffsetFromSurface();
  const gp_Dir normal(-slope / n, 0, 1 / n);
  const gp_Pnt through = gp_Pnt(0, 0, 20).Translated(gp_Vec(normal) * offset);
  const TopoDS_Face cutter = BRepBuilderAPI_MakeFace(gp_Pln(through, normal), -200, 200, -200, 200).Face();
  const TopoDS_Shape above = BRepPrimAPI_MakeHalfSpace(cutter, through.Translated(gp_Vec(normal) * 10)).Solid();
  ExpectPeer(Result(pad), PeerBoolean(PeerOperation::Diff, PeerPrism(PeerFace(kSquare), 60, 0), above));
}

}  // namespace

namespace {

// A pattern instance's build: no report, the profile moved by the sketch's
// placement, the prism left in the build state with its journal.
TEST_F(PrismTest, WithoutReportThePrismOfThePlacedProfileStaysInTheBuildState) {
  ZYLISpecObject_var pad = Prism(false, Square, 20, 0);
  ZYLIPrtManageFeatBuild_var state(pad.Get());
  state->ReportIsNotNecessary();
  const double coefs[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 30.0, 0.0, 0.0};
  state->SetLocalSketchTransfo(ZYLMathTransformation(coefs));
  const int reports = part->GetBRepContainer()->GetNumberOfReports();
  ZYLIShape_var(pad.Get())->BuildShape();
  ZYLBody* body = state->GetBody().Get();
  gp_Trsf moved;
  moved.SetTranslation(gp_Vec(30, 0, 0));
  ExpectPeer(body, PeerPrism(PeerFace(kSquare), 20, 0).Moved(TopLoc_Location(moved)));
  EXPECT_NE(state->GetCurrentJournal(), nullptr);
  ZYLListValZYLBaseUnknown_var operands;
  ZYLListValZYLUnicodeString keys;
  state->GetOperand(operands, keys);
  ASSERT_EQ(keys.Size(), 1);
  EXPECT_EQ(std::string(keys[1].ConvertToChar()), MfKeyExtrudedFrom);
  EXPECT_LE(part->GetBRepContainer()->GetNumberOfReports(), reports + 1);
}

}  // namespace

ZYLImplementClass(TestDimConstraint, ZYLBaseUnknown, ZYLDataExtension, "TestDimCst", "SolidFeaturesTests");
ZYLBindInterface(ZYLIDimCst, TestDimConstraint);

namespace {

// A pad's own constraints and its sketch's, placed in views: the types
// shown, the named one alone, the support planes each may go in, and a
// sketch constraint's edge carried onto the face the pad made from it.
TEST_F(PrismTest, ThePadPlacesItsOwnAndItsSketchsDimensionConstraints) {
  testConstraints.clear();
  ZYLISpecObject_var sketch = Sketch(Square);
  ZYLISpecObject_var pad = Factory()->CreatePad(sketch);
  ZYLIPrism_var(pad.Get())->ModifyEndOffset(2);
  ASSERT_EQ(Build(pad), "");
  ZYLListPtrZYLCell edges;
  ZYLISketch_var(sketch)->GetBody()->GetAllCells(edges, 1);
  ASSERT_EQ(edges.Size(), 4);
  ZYLCell* edgeAt0 = nullptr;
  for (int e = 1; e <= edges.Size(); ++e) {
    ZYLListPtrZYLCell vertices;
    edges[e]->GetBoundingCells(vertices, 0);
    bool atZero = vertices.Size() == 2;
    for (int v = 1; v <= vertices.Size(); ++v)
      atZero = atZero && std::fabs(static_cast<ZYLVertex*>(vertices[v])->GetPoint()->GetMathPoint().GetX()) < 1e-9;
    if (atZero) edgeAt0 = edges[e];
  }
  ASSERT_NE(edgeAt0, nullptr);
  ZYLBaseUnknown_var sketchEdge(static_cast<ZYLBaseUnknown*>(edgeAt0));

  ZYLSpecObject* type = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TestDimCst"), ZYLUnicodeString("TestDimCst"),
                                                     part, nullptr);
  auto constraint = [&](const char* iName, const ZYLISpecObject_var& iHolder, TestConstraintData iData) {
    testConstraints[iName] = iData;
    ZYLISpecObject_var made(static_cast<ZYLBaseUnknown*>(type->Instanciate(ZYLUnicodeString(iName), part)));
    ZYLMfInsertDescendant(iHolder->GetSpecObject(), made, 0);
    return made;
  };
  const ZYLISpecObject_var own = constraint("Own", pad, {2, false, sketchEdge});
  constraint("OwnUnreadable", pad, {6, true, {}});
  const ZYLISpecObject_var drawn = constraint("Drawn", sketch, {6, false, sketchEdge});
  constraint("DrawnNotShown", sketch, {3, false, {}});

  const ZYLMathPlane alongX(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 1, 0), ZYLMathVector(0, 0, 1));  // normal x
  const ZYLMathPlane acrossZ(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));  // normal z
  const struct {
    const char* name;
    ZYLISpecObject_var named;
    int flags;
    std::vector<ZYLMathPlane> supports;
    std::vector<int> placed;  // the types of the geometries placed, in order
  } rows[] = {
      {"all, once each", {}, 0, {}, {2, 6}},
      {"views along and across the direction", {}, M_DIMMATH, {alongX, acrossZ}, {2, 6, 6}},
      {"a view across the direction", {}, M_DIMMATH, {acrossZ}, {6}},
      {"no view", {}, M_DIMMATH, {}, {}},
      {"the sketch's named alone", drawn, M_DIMMATH, {acrossZ}, {6}},
      {"the pad's named alone", own, M_DIMMATH, {acrossZ}, {}},
  };
  ZYLIDimVisualization_var dimensions(pad.Get());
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
  // With the elements: each constraint's on its geometry, with the
  // constraint itself.
  ZYLDimSolution solution;
  solution.flags = M_ELEMENTS;
  dimensions->GetDimSolutions(solution);
  ASSERT_EQ(solution.placed.size(), 2u);
  EXPECT_EQ(solution.placed[0].GetConstraint().Get(), ZYLIDimCst_var(own.Get()).Get());
  EXPECT_EQ(solution.placed[0].GetElement(1).Get(), sketchEdge.Get());
  EXPECT_EQ(solution.placed[1].GetConstraint().Get(), ZYLIDimCst_var(drawn.Get()).Get());
  // The sketch's edge at x = 0 stands for the pad's side face made from it:
  // a face of the result in x = 0 over the pad's whole height.
  auto* face = dynamic_cast<ZYLCell*>(solution.placed[1].GetElement(1).Get());
  ASSERT_TRUE(face && face->GetDimension() == 2);
  const std::vector<ZYLCell*> faces = Faces(Result(pad));
  EXPECT_TRUE(std::find(faces.begin(), faces.end(), face) != faces.end());
  const ZYLMathBox box = BoxOf(face);
  EXPECT_NEAR(box.GetLow().GetX(), 0.0, 1e-9);
  EXPECT_NEAR(box.GetHigh().GetX(), 0.0, 1e-9);
  EXPECT_NEAR(box.GetHigh().GetY() - box.GetLow().GetY(), 10.0, 1e-9);
  EXPECT_NEAR(box.GetHigh().GetZ() - box.GetLow().GetZ(), 2.0, 1e-9);
  testConstraints.clear();
}

}  // namespace


namespace {

// A pad up to a face that a later change of the part removed: the update
// error names the face's B-rep reference, no longer resolved, as sick; a
// preview raises the limit's error alone.
TEST_F(PrismTest, APadUpToADeletedFaceListsItsReferenceAsSick) {
  const PeerSolid box = PeerBox(-10, -10, 15, 30, 30, 5);
  Base(&box);
  // The base reports its faces, so that they can be named.
  auto reportFaces = [&](const char* iKey) {
    ZYLMfProcReport* report = part->GetBRepContainer()->Find("Base");
    for (ZYLCell* made : Faces(report->GetResult())) report->ReportCreation(made, iKey);
  };
  reportFaces(MfKeyNone);
  ZYLCell* face = FaceWhere(part->GetBRepContainer()->GetCurrentBody(), [](const ZYLMathBox& b) {
    return std::fabs(b.GetLow().GetZ() - 15) < 1e-9 && std::fabs(b.GetHigh().GetZ() - 15) < 1e-9;
  });
  ASSERT_NE(face, nullptr);
  ZYLISpecObject_var reference = ZYLIMfBRepFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)))
                                     ->CreateBRepFeature(face, MfPermanentBody);
  ASSERT_TRUE(reference);
  ZYLISpecObject_var pad = Prism(false, Inner, 3, 0);
  ZYLIPrism_var prism(pad.Get());
  prism->ModifyEndType(4);
  prism->ModifyEndInit(reference);
  ASSERT_EQ(Build(pad), "");
  ExpectPeer(Result(pad), PeerBoolean(PeerOperation::Union, BuildPeerShape(box), PeerPrism(PeerFace(kInner), 10, 0)));
  // The base rebuilt as another box whose faces it reports under another
  // key: the face named is gone.
  part->GetBRepContainer()->CreateReport("Base", {}, {MfKeyTop})->StoreBody(BuildPeerBody(*Geometry(), box));
  reportFaces(MfKeyTop);
  // The pad's former result goes with its report: the face named is lost.
  ZYLMfReportHistory& history = *part->GetBRepContainer();
  history.Close(history.Find(pad->GetName().ConvertToChar()));
  EXPECT_FALSE(ZYLIMfBRep_var(reference.Get())->IsSolvable());
  bool raised = false;
  std::vector<ZYLISpecObject_var> sick;
  try {
    pad->Build();
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Peek();
    ASSERT_TRUE(error->IsAKindOf(ZYLMfErrUpdate::ClassName())) << error->GetMsgId();
    raised = true;
    EXPECT_EQ(ZYLIUpdateError_var(pad.Get())->GetUpdateError(), error);
    sick = static_cast<ZYLMfErrUpdate*>(error)->GetSickFeatures();
  }
  EXPECT_TRUE(raised);
  ASSERT_EQ(sick.size(), 1u);
  EXPECT_EQ(sick[0]->GetName(), reference->GetName());
  // In a preview: the limit's own error, no update error.
  try {
    ZYLIPrtPreview_var(pad.Get())->BuildPreviewShape();
    ADD_FAILURE() << "the preview built";
  } catch (ZYLErrorException& e) {
    EXPECT_FALSE(e.Peek()->IsAKindOf(ZYLMfErrUpdate::ClassName()));
    EXPECT_EQ(std::string(e.Peek()->GetMsgId()).rfind("PrtLimitInp", 0), 0u) << e.Peek()->GetMsgId();
  }
}

// A pad up to a face of the solid it is built on, rebuilt: its limit reads
// the face on that solid, not on the pad's own former result (where the
// pad met the face and changed it), and the rebuilt pad is the first one.
TEST_F(PrismTest, ARebuiltPadUpToAFaceReadsTheFaceOnItsInput) {
  const PeerSolid box = PeerBox(-10, -10, 15, 30, 30, 5);
  Base(&box);
  ZYLMfReportHistory& history = *part->GetBRepContainer();
  ZYLMfProcReport* base = history.Find("Base");
  for (ZYLCell* made : Faces(base->GetResult())) base->ReportCreation(made, MfKeyNone);
  const auto bottom = [](const ZYLMathBox& b) {
    return std::fabs(b.GetLow().GetZ() - 15) < 1e-9 && std::fabs(b.GetHigh().GetZ() - 15) < 1e-9;
  };
  ZYLCell* face = FaceWhere(base->GetResult(), bottom);
  ASSERT_NE(face, nullptr);
  ZYLISpecObject_var reference =
      ZYLIMfBRepFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)))
          ->CreateBRepFeature(face, MfPermanentBody);
  ASSERT_TRUE(reference);
  ZYLISpecObject_var pad = Prism(false, Inner, 3, 0);
  ZYLIPrism_var prism(pad.Get());
  prism->ModifyEndType(4);
  prism->ModifyEndInit(reference);
  ASSERT_EQ(Build(pad), "");
  const TopoDS_Shape expected =
      PeerBoolean(PeerOperation::Union, BuildPeerShape(box), PeerPrism(PeerFace(kInner), 10, 0));
  ExpectPeer(Result(pad), expected);
  // What the limit reads while the pad is built again.
  ZYLIPrtLimit_var limit(prism->GetEndLimit().Get());
  {
    const ZYLMfBuildDecodeScope building(&history, pad->GetName().ConvertToChar());
    limit->ExtractData();
    ZYLListPtrZYLCell cells;
    limit->GetInitGeomList(cells);
    ASSERT_EQ(cells.Size(), 1);
    EXPECT_EQ(cells[1], face);
    for (int i = 1; i <= cells.Size(); ++i) cells[i]->Release();
    limit->ClearData();
  }
  prism->ModifyEndInit(reference);
  ASSERT_EQ(Build(pad), "");
  ExpectPeer(Result(pad), expected);
}

}  // namespace
namespace {

// A pocket in a pad: the faces it makes are named by its own keys through
// the combination, and decode to the new faces after a change of depth.
TEST_F(PrismTest, APocketsFacesKeepTheirNamesThroughTheCombination) {
  ZYLISpecObject_var pad = Prism(false, Square, 20, 0);
  ASSERT_EQ(Build(pad), "");
  ZYLISpecObject_var pocket = Prism(true, Inner, 5, 0, kSketchZ + 20);
  ASSERT_EQ(Build(pocket), "");
  ZYLMfReportHistory& history = *part->GetBRepContainer();
  const auto at = [](double z) {
    return [z](const ZYLMathBox& b) { return std::fabs(b.GetLow().GetZ() - z) < 1e-9 && std::fabs(b.GetHigh().GetZ() - z) < 1e-9; };
  };
  const auto side = [](const ZYLMathBox& b) { return std::fabs(b.GetLow().GetX() - 2) < 1e-9 && std::fabs(b.GetHigh().GetX() - 2) < 1e-9; };
  ZYLCell* bottom = FaceWhere(Result(pocket), at(20));
  ZYLCell* wall = FaceWhere(Result(pocket), side);
  ASSERT_TRUE(bottom && wall);
  const ZYLMfBRepName bottomName = ZYLMfFeaturize(bottom, history);
  const ZYLMfBRepName wallName = ZYLMfFeaturize(wall, history);
  EXPECT_EQ(bottomName.feature, pocket->GetName().ConvertToChar());
  EXPECT_EQ(bottomName.key, MfKeyTop);
  EXPECT_EQ(wallName.feature, pocket->GetName().ConvertToChar());
  EXPECT_EQ(wallName.key, MfKeyExtrudedFrom);
  // The pad's faces keep the pad's names.
  EXPECT_EQ(ZYLMfFeaturize(FaceWhere(Result(pocket), at(5)), history).key, MfKeyBottom);
  const std::string bottomText = ZYLMfPrintable(bottomName), wallText = ZYLMfPrintable(wallName);
  ZYLIPrism_var(pocket.Get())->ModifyEndOffset(8);
  ASSERT_EQ(Build(pocket), "");
  EXPECT_EQ(ZYLBRepDecode(bottomText, history), std::vector<ZYLCell*>{FaceWhere(Result(pocket), at(17))});
  const std::vector<ZYLCell*> walls = ZYLBRepDecode(wallText, history);
  ASSERT_EQ(walls.size(), 1u);
  EXPECT_NEAR(BoxOf(walls[0]).GetLow().GetZ(), 17, 1e-9);
  EXPECT_NEAR(BoxOf(walls[0]).GetLow().GetX(), 2, 1e-9);
}

}  // namespace

namespace {

// The upgrade of an older part: each sketch-based feature answers it, and
// the release its part records stays.
TEST_F(PrismTest, PadsPocketsShaftsAndGroovesUpgradeOnce) {
  const struct {
    const char* name;
    std::function<ZYLISpecObject_var()> make;
  } rows[] = {
      {"pad", [&] { return Prism(false, Square, 20, 0); }},
      {"pocket", [&] { return Prism(true, Square, 20, 0); }},
      {"shaft", [&] { return Factory()->CreateShaft(ZYLISpecObject_var()); }},
      {"groove", [&] { return Factory()->CreateGroove(ZYLISpecObject_var()); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    ZYLISpecObject_var feature = row.make();
    ZYLIUpgrade_var upgrade(feature.Get());
    ASSERT_TRUE(upgrade);
    const ZYLUnicodeString key("CreationRelease");
    int release = -1;
    // A part of an older release keeps the release it records.
    ZYLIShape_var(feature.Get())->SetDefaultValue(key, 1);
    EXPECT_EQ(upgrade->Upgrade(), 0);
    ZYLIShape_var(feature.Get())->GetDefaultValue(key, release);
    EXPECT_EQ(release, 1);
  }
}

}  // namespace

namespace {

// A pad made in an undo transaction whose update fails (up to the next face
// with nothing before it), then aborted to the mark: nothing is left, and
// the session closes cleanly (the aborted creation's record, freed with the
// part, no longer reads features freed before it).
TEST_F(PrismTest, AFailedUpdateAbortedToItsMarkLeavesNothingBehind) {
  part->SetUndoLog(1);
  const int mark = part->NewTransaction();
  ZYLISpecObject_var pad = Prism(false, Square, 20, 0);
  ZYLIPrism_var(pad.Get())->ModifyEndType(1);
  std::string raised;
  try {
    pad->Update();
  } catch (ZYLErrorException& e) {
    raised = ErrorKey(e);
  }
  EXPECT_NE(raised, "");
  pad = NULL_var;
  part->AbortTransaction(mark);
  EXPECT_EQ(part->GetPrtPart()->GetCurrentFeature(), nullptr);
  EXPECT_TRUE(part->GetPrtPart()->GetMainTool()->GetFeatures().empty());
}

}  // namespace

namespace {

// A change of a pad's input (a length, the length parameter itself, the
// limit's type and element, its sketch) makes the pad and the pad built on
// it out of date: the part's update (its current feature's) builds both
// again, and undoing the change then updating gives the solids back. The first pad
// is the square over z 5..25, the second the square moved by 5 along x,
// over z 25..35 on it.
TEST_F(PrismTest, AChangedInputMakesThePadAndThoseAfterItOutOfDate) {
  struct Row {
    const char* name;
    std::function<void(PrismTest&, ZYLIPrism_var&)> change;
    double first, both;  // volumes afterwards
    bool undone = true;  // the sketch's engine keeps its edit through an undo
  };
  const std::vector<Row> rows{
      {"the length", [](PrismTest&, ZYLIPrism_var& p) { p->ModifyEndOffset(30); }, 3000, 3500},
      {"the length parameter itself",
       [](PrismTest&, ZYLIPrism_var& p) {
         ZYLIParmAsStored_var(ZYLIPrtLimit_var(p->GetEndLimit().Get())->GetOffsetParm().Get())->SetValueStored(30);
       },
       3000, 3500},
      {"the second length", [](PrismTest&, ZYLIPrism_var& p) { p->ModifyStartOffset(10); }, 3000, 4000},
      {"the limit's type, up to a plane",
       [](PrismTest& t, ZYLIPrism_var& p) {
         ZYLListValZYLBaseUnknown_var geometry;
         geometry.Append(ZYLBaseUnknown_var(
             t.Geometry()->CreatePlane(ZYLMathPoint(0, 0, 35), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0))));
         ZYLISpecObject_var plane = t.part->CreateDatum(&geometry, ZYLUnicodeString("Plane.1"));
         p->ModifyEndType(3);
         p->ModifyEndInit(plane);
       },
       3000, 3500},
      {"the sketch",
       [](PrismTest&, ZYLIPrism_var& p) {
         ZYLISketch_var sketch(p->GetSketch().Get());
         for (ZYLI2DPoint* point : sketch->GetPoints()) {
           double h = 0, v = 0;
           point->GetCoordinates(h, v);
           if (h == 10 && v == 10) sketch->SetPointCoordinates(point, 10, 20);
         }
         sketch->Update();
       },
       3000, 4000, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    part->SetUndoLog(1);
    ZYLISpecObject_var pad = Prism(false, Square, 20, 0);
    ZYLISpecObject_var top =
        Prism(false, [](ZYLI2DWFFactory& f) { Polygon(f, {{5, 0}, {15, 0}, {15, 10}, {5, 10}}); }, 10, 0, 25);
    auto updatePart = [&] {
      ZYLSpecObject* current = part->GetPrtPart()->GetCurrentFeature();
      ASSERT_EQ(current, top->GetSpecObject());
      ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(current))->Update();
    };
    auto volumes = [&] {
      std::vector<double> found;
      for (ZYLISpecObject_var* feature : {&pad, &top}) {
        ZYLBody* body = Result(*feature);
        found.push_back(body ? std::round(PeerVolume(PeerShapeOfBody(body).shape) * 1e6) / 1e6 : -1.0);
      }
      return found;
    };
    auto upToDate = [&] { return std::vector<int>{pad->IsUpToDate(), top->IsUpToDate()}; };
    updatePart();
    ASSERT_EQ(volumes(), (std::vector<double>{2000, 3000}));
    ASSERT_EQ(upToDate(), (std::vector<int>{1, 1}));
    const int mark = part->NewTransaction();
    ZYLIPrism_var prism(pad.Get());
    row.change(*this, prism);
    EXPECT_EQ(upToDate(), (std::vector<int>{0, 0}));
    updatePart();
    EXPECT_EQ(volumes(), (std::vector<double>{row.first, row.both}));
    EXPECT_EQ(upToDate(), (std::vector<int>{1, 1}));
    if (!row.undone) continue;
    part->AbortTransaction(mark);
    updatePart();
    EXPECT_EQ(volumes(), (std::vector<double>{2000, 3000}));
    EXPECT_EQ(upToDate(), (std::vector<int>{1, 1}));
  }
}

}  // namespace

namespace {

// Up to a plane feature made before the pad: a datum plane stands for
// itself; a plane feature whose result is a finite skin stands for the face
// it carries. Either way the pad ends on the plane z = 35.
TEST_F(PrismTest, APadUpToAPlaneFeatureEndsOnItsPlane) {
  for (const bool finite : {false, true}) {
    SCOPED_TRACE(finite ? "a finite face" : "a datum plane");
    TearDown();
    SetUp();
    ZYLPlane* z35 = Geometry()->CreatePlane(ZYLMathPoint(0, 0, 35), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    ZYLISpecObject_var element;
    if (!finite) {
      ZYLListValZYLBaseUnknown_var geometry;
      geometry.Append(ZYLBaseUnknown_var(z35));
      element = part->CreateDatum(&geometry, ZYLUnicodeString("Plane.1"));
    } else {
      ZYLISpecObject_var plane(static_cast<ZYLBaseUnknown*>(
          part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Plane.1"))));
      ZYLSkinOperator skin(Geometry(), z35, ZYLSurLimits(-5, -5, 15, 15));
      skin.Run();
      ZYLBody* body = skin.GetResult();
      ASSERT_EQ(ZYLIShapeFeatureBody_var(plane.Get())->SetBodyOUT(body), S_OK);
      ZYLMfProcReport* report = part->GetBRepContainer()->Find(plane->GetName().ConvertToChar());
      ASSERT_NE(report, nullptr);
      ZYLListPtrZYLCell faces;
      body->GetAllCells(faces, 2);
      for (ZYLCell* face : faces) report->ReportCreation(face, MfKeyNone);
      element = ZYLPrtPlaneFeatureFace(plane.Get());
      ASSERT_TRUE(element);
      EXPECT_TRUE(ZYLIMfBRep_var(element.Get()));
    }
    ASSERT_TRUE(element);
    ZYLISpecObject_var pad = Prism(false, Square, 10, 0);
    ZYLIPrism_var prism(pad.Get());
    prism->ModifyEndType(3);
    prism->ModifyEndInit(element);
    ASSERT_EQ(Build(pad), "");
    ExpectPeer(Result(pad), PeerPrism(PeerFace(kSquare), 30, 0));
  }
}

}  // namespace
