// The limits: kinds by code and name with their notifications, the element
// (a face of the solid refused for an up-to-plane limit before any change),
// the extraction of the build's geometry on a box part, the length.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BoxFixture.h"
#include "ZYLCkeErrors.h"
#include "ZYLCkeParm.h"
#include "ZYLGeoFactory.h"
#include "ZYLIDescendants.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLIPrtLimit.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNObject.h"
#include "ZYLCallbackManager.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtSimpleLimitExt.h"
#include "ZYLShellFromWireOperator.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"

namespace {

const std::vector<std::string> prismKinds = {"Dimension", "Up To Next", "Up To Last ", "Up To Plane",
                                             "Up To Surface"};
const std::vector<std::string> holeKinds = {"Blind", "Up To Next", "Up To Last ", "Up To Plane", "Up To Surface",
                                            "Thru Next"};

// The identifier of the part error iCall raises (0 when none).
uint32_t LimitErrorOf(const std::function<void()>& iCall) {
  try {
    iCall();
  } catch (ZYLErrorException& e) {
    EXPECT_TRUE(e.Peek()->IsAKindOf(ZYLPrtLimitInputError::ClassName())) << e.Peek()->IsA();
    return e.Peek()->GetId();
  }
  return 0;
}

// A part whose body is a box made by "Pad.1" (its top face keyed), a pad
// "Pad.2" taking Pad.1 as input, and limits under Pad.2.
class LimitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    part = ZYLPrtCont::Create();
    BoxFixture box(*static_cast<ZYLGeoFactoryKRN*>(part->GetGeometricContainer()));
    body = box.Box(10);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Pad.1", {}, {MfKeyNone, MfKeyTop});
    report->ReportCreation(box.faces[1], MfKeyTop);
    for (int i = 2; i < 6; ++i) report->ReportCreation(box.faces[i], MfKeyNone);
    report->StoreBody(body);
    faces.assign(box.faces, box.faces + 6);
    first = MakeShape("Pad.1");
    second = MakeShape("Pad.2");
    ZYLIShapeInOutAccess_var(second)->SetInputFeature(ZYLISpecObject_var(first));
    for (const char* type : {"Limit", "HoleLimit", "SimpleLimit"}) {
      ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(type), ZYLUnicodeString(type), part);
      for (const char* name : {"Type", "Init", "Length", "BottomAngle"}) startup->AddAttribute(name, tk_specobject);
    }
    limits = second->AddAttribute(ZYLUnicodeString("Limits"), tk_list, tk_component);
    factory = ZYLICkeParmFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)))->GetFactory();
  }
  void TearDown() override {
    if (part) part->Release();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  ZYLSpecObject* MakeShape(const char* iName) {
    ZYLSpecObject* shape = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString(iName));
    part->GetPrtPart()->GetMainTool()->AppendFeature(shape);
    return shape;
  }
  // A limit of that type under Pad.2 with a kind of that enumeration (code
  // iCode) and a length of 20.
  ZYLSpecObject* MakeLimit(const char* iType, const std::vector<std::string>& iKinds, int iCode) {
    ZYLSpecObject* limit = part->LocateStartUp(ZYLUnicodeString(iType))->Instanciate(ZYLUnicodeString("Limit"));
    second->SetSpecObject(limits, limit);
    limit->SetSpecObject("Type", factory->CreateEnum("Type", iKinds, iCode)->GetLiteral());
    limit->SetSpecObject("Length", factory->CreateLength("Length", 20.0)->GetLiteral());
    limit->SetSpecObject("BottomAngle", factory->CreateAngle("BottomAngle", 118.0)->GetLiteral());
    return limit;
  }
  // The classes of the notifications the limit sends while iCall runs.
  std::vector<std::string> Notified(ZYLSpecObject* iLimit, const std::function<void()>& iCall) {
    std::vector<std::string> seen;
    ZYLCallbackManager* manager = ZYLInterfaceEvents_var(iLimit)->GetCallbackManager();
    std::vector<ZYLCallback> cookies;
    for (const char* kind : {ZYLPrtModifyTypeNotification::ClassName(), ZYLPrtModifyInitNotification::ClassName(),
                             ZYLPrtModifyOffsetNotification::ClassName(),
                             ZYLPrtModifyOffsetFromNotification::ClassName()})
      cookies.push_back(manager->AddCallback(
          kind, [&seen](const char* iEvent, void*, ZYLNotification*, void*, ZYLCallback) { seen.push_back(iEvent); }));
    // The callbacks go on every exit, a raised error's included.
    struct Unsubscribe {
      ZYLCallbackManager* manager;
      std::vector<ZYLCallback>& cookies;
      ~Unsubscribe() {
        for (ZYLCallback cookie : cookies) manager->RemoveCallback(cookie);
      }
    } unsubscribe{manager, cookies};
    iCall();
    return seen;
  }
  ZYLISpecObject_var FaceFeature(int iIndex) {
    ZYLIMfBRepFactory_var brep(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return brep->CreateBRepFeature(faces[iIndex], MfPermanentBody);
  }

  ZYLPrtCont* part = nullptr;
  ZYLBody* body = nullptr;
  std::vector<ZYLCell*> faces;
  ZYLSpecObject* first = nullptr;
  ZYLSpecObject* second = nullptr;
  ZYLSpecAttribute* limits = nullptr;
  ZYLCkeParmFactory* factory = nullptr;

 private:
  int _previousCheck = 0;
};

TEST_F(LimitTest, ExtentTypesByCodePerEnumeration) {
  const struct {
    const char* type;
    const std::vector<std::string>* kinds;
    int code;
    uint32_t error;  // 0: accepted
  } rows[] = {
      {"Limit", &prismKinds, -1, 0x20004},    {"Limit", &prismKinds, 6, 0x20004},
      {"Limit", &prismKinds, 5, 0},           {"Limit", &prismKinds, 4, 0},
      {"HoleLimit", &holeKinds, 5, 0},        {"HoleLimit", &holeKinds, 6, 0x20004},
      {"SimpleLimit", &prismKinds, 5, 0},     {"SimpleLimit", &prismKinds, 2, 0},
  };
  for (const auto& row : rows) {
    ZYLSpecObject* limit = MakeLimit(row.type, *row.kinds, 0);
    ZYLIPrtSimpleLimit_var simple(limit);
    ASSERT_TRUE(simple) << row.type;
    simple->SetInit(ZYLISpecObject_var(first));
    ZYLSpecAttribute* lengthKey = limit->GetAttrKeyPtr(ZYLUnicodeString("Length"));
    ZYLCkeParm* length = ZYLCkeParm::FromLiteral(limit->GetSpecObject(lengthKey));
    const int mode = length->GetMode();
    const int quality = limit->GetQuality(lengthKey);
    std::vector<std::string> seen;
    const uint32_t error = LimitErrorOf([&] { seen = Notified(limit, [&] { simple->SetExtentType(row.code); }); });
    EXPECT_EQ(error, row.error) << row.type << " " << row.code;
    if (row.error) {  // nothing changed, nothing sent
      EXPECT_EQ(simple->GetExtentType(), 0) << row.type << " " << row.code;
      EXPECT_TRUE(simple->GetInit()) << row.type << " " << row.code;
      EXPECT_EQ(length->GetMode(), mode) << row.type << " " << row.code;
      EXPECT_EQ(limit->GetQuality(lengthKey), quality) << row.type << " " << row.code;
      continue;
    }
    EXPECT_EQ(simple->GetExtentType(), row.code);
    // Through next where the enumeration has no literal for it: no name.
    const size_t index = static_cast<size_t>(row.code);
    EXPECT_EQ(std::string(simple->GetExtentTypeName().ConvertToChar()),
              index < row.kinds->size() ? (*row.kinds)[index] : std::string());
    EXPECT_FALSE(simple->GetInit());  // another kind drops the element
    EXPECT_EQ(seen, (std::vector<std::string>{"ZYLPrtModifyTypeNotification", "ZYLPrtModifyInitNotification"}));
  }
}

TEST_F(LimitTest, TheSameKindKeepsTheElementAndNamesSelectKinds) {
  ZYLSpecObject* limit = MakeLimit("Limit", prismKinds, 3);
  ZYLIPrtLimit_var prism(limit);
  ASSERT_TRUE(prism);
  prism->SetInit(ZYLISpecObject_var(first));
  EXPECT_EQ(Notified(limit, [&] { prism->SetExtentType(3); }),
            std::vector<std::string>{"ZYLPrtModifyTypeNotification"});
  EXPECT_TRUE(prism->GetInit());
  // The length's mode follows the kind.
  prism->SetExtentTypeName(ZYLUnicodeString("Dimension"));
  EXPECT_EQ(prism->GetExtentType(), 0);
  EXPECT_EQ(prism->GetOffsetParm()->GetParm()->GetMode(), ZYLPrtLimitExt::LengthModeDimension);
  prism->SetExtentTypeName(ZYLUnicodeString("Up To Last "));
  EXPECT_EQ(prism->GetExtentType(), 2);
  EXPECT_EQ(prism->GetOffsetParm()->GetParm()->GetMode(), ZYLPrtLimitExt::LengthModeOther);
  // Length.
  EXPECT_EQ(prism->GetOffset(), 20.0);
  EXPECT_EQ(Notified(limit, [&] { prism->SetOffset(35.0); }),
            std::vector<std::string>{"ZYLPrtModifyOffsetNotification"});
  EXPECT_EQ(prism->GetOffset(), 35.0);
  // Without OFFSET_FROM_SURFACE: no offset from the surface.
  if (!ZYLPrtOffsetFromSurfaceOn()) {
    EXPECT_FALSE(prism->GetOffsetFromSurfaceParm());
    prism->SetOffsetFromSurface(3.0);
    EXPECT_EQ(prism->GetOffsetFromSurface(), 0.0);
  }
}

TEST_F(LimitTest, AnUnsetTypeAnswersNothingAndExtractsNothing) {
  ZYLSpecObject* limit = part->LocateStartUp(ZYLUnicodeString("Limit"))->Instanciate(ZYLUnicodeString("Bare"));
  ZYLIPrtLimit_var prism(limit);
  EXPECT_EQ(prism->GetExtentType(), -1);
  EXPECT_TRUE(prism->GetExtentTypeName().IsEmpty());
  EXPECT_EQ(prism->GetOffset(), 0.0);
  EXPECT_EQ(LimitErrorOf([&] { prism->ExtractData(); }), 0u);
  prism->SetExtentType(2);  // no type: nothing
  EXPECT_EQ(prism->GetExtentType(), -1);
}

TEST_F(LimitTest, AFaceOfTheSolidIsRefusedForAnUpToPlaneLimitBeforeAnyChange) {
  ZYLSpecObject* limit = MakeLimit("Limit", prismKinds, 3);
  ZYLIPrtLimit_var prism(limit);
  prism->SetInit(ZYLISpecObject_var(first));
  ZYLISpecObject_var top = FaceFeature(1);
  ASSERT_TRUE(ZYLIMfRsur_var(top.Get()));
  std::vector<std::string> seen;
  EXPECT_EQ(LimitErrorOf([&] { seen = Notified(limit, [&] { prism->SetInit(top); }); }), 0x20004u);
  EXPECT_TRUE(seen.empty());
  ASSERT_TRUE(prism->GetInit());
  EXPECT_EQ(prism->GetInit()->GetSpecObject(), first);
  // Up to a surface, the face is taken and becomes the limit's descendant.
  prism->SetExtentType(4);
  prism->SetInit(top);
  ZYLListVal<ZYLISpecObject_var> children;
  ZYLIDescendants_var(limit)->ListChildren("ZYLIMfBRep", children);
  ASSERT_EQ(children.Size(), 1);
  EXPECT_EQ(children[1]->GetSpecObject(), top->GetSpecObject());
  prism->SetInit(ZYLISpecObject_var());
  children.RemoveAll();
  ZYLIDescendants_var(limit)->ListChildren("ZYLIMfBRep", children);
  EXPECT_EQ(children.Size(), 0);
}

TEST_F(LimitTest, ExtractionByKindOnABox) {
  ZYLISpecObject_var top = FaceFeature(1);
  const struct {
    int code;
    bool face;         // the element: the top face (else none)
    uint32_t error;    // 0: extracted
    int limitType;
    int propagType;
    const char* type = "Limit";
  } rows[] = {
      {0, false, 0, 0, 0},
      {1, false, 0, 2, 2},
      {2, false, 0, 3, 2},
      {3, false, 0x20001, 1, 0},
      {4, false, 0x20002, 1, 0},
      {4, true, 0, 1, 2},
      {5, false, 0, 4, 2, "HoleLimit"},
  };
  for (const auto& row : rows) {
    const bool hole = std::string(row.type) == "HoleLimit";
    ZYLSpecObject* limit = MakeLimit(row.type, hole ? holeKinds : prismKinds, row.code);
    ZYLIPrtLimit_var prism(limit);
    if (row.face) prism->SetInit(top);
    EXPECT_EQ(LimitErrorOf([&] { prism->ExtractData(); }), row.error) << row.code;
    int limitType = -1, propagType = -1;
    prism->GetLimitType(limitType);
    prism->GetPropagType(propagType);
    EXPECT_EQ(limitType, row.limitType) << row.code;
    EXPECT_EQ(propagType, row.propagType) << row.code;
    ZYLGeometry_var init, propag;
    ZYLBaseUnknown_var naming;
    prism->GetInitGeom(init);
    prism->GetPropagGeom(propag);
    prism->GetNamingSpec(naming);
    if (row.error) {  // cleared
      EXPECT_FALSE(init || propag || naming) << row.code;
      continue;
    }
    if (row.code == 1 || row.code == 2 || row.code == 5) {
      EXPECT_EQ(propag.Get(), body);
      ASSERT_TRUE(naming);
      EXPECT_EQ(ZYLISpecObject_var(naming.Get())->GetSpecObject(), first);
    }
    if (row.face) {
      EXPECT_EQ(init.Get(), faces[1]);
      EXPECT_EQ(propag.Get(), body);
      ZYLListPtrZYLCell cells;
      prism->GetInitGeomList(cells);
      ASSERT_EQ(cells.Size(), 1);
      EXPECT_EQ(cells[1], faces[1]);
      // A second extraction replaces the list (LeakSanitizer checks the first goes).
      prism->ExtractData();
      prism->ClearData();
      prism->GetInitGeom(init);
      EXPECT_FALSE(init);
    }
  }
}

TEST_F(LimitTest, WithoutAnInputFeatureAPropagatedKindFails) {
  ZYLSpecObject* limit = MakeLimit("Limit", prismKinds, 1);
  ZYLIShapeInOutAccess_var(second)->SetInputFeature(ZYLISpecObject_var());
  EXPECT_EQ(LimitErrorOf([&] { ZYLIPrtLimit_var(limit)->ExtractData(); }), 0x20003u);
}

TEST_F(LimitTest, TheHoleDepthIsAnInputOfABlindHoleOnly) {
  ZYLSpecObject* limit = MakeLimit("HoleLimit", holeKinds, 1);
  ZYLIHoleLimit_var hole(limit);
  ASSERT_TRUE(hole);
  ZYLSpecAttribute* length = limit->GetAttrKeyPtr(ZYLUnicodeString("Length"));
  hole->SetExtentType(0);
  EXPECT_EQ(limit->GetQuality(length), sp_IN);
  hole->SetExtentType(5);
  EXPECT_EQ(limit->GetQuality(length), sp_NEUTRAL);
  hole->SetExtentTypeName(ZYLUnicodeString("Blind"));
  EXPECT_EQ(limit->GetQuality(length), sp_NEUTRAL);  // by name: left as it is
  double angle = 0.0;
  hole->GetBottomAngle(angle);
  EXPECT_EQ(angle, 118.0);
  hole->SetBottomAngle(120.0);
  hole->GetBottomAngle(angle);
  EXPECT_EQ(angle, 120.0);
}

}  // namespace

namespace {

// Faces of the solid in the extraction: refused as a plane, and as a
// surface unless the face lies on the very input of the limit's feature.
TEST_F(LimitTest, AFaceOfTheSolidBoundsOnlyAnUpToSurfaceLimitOnTheInput) {
  ZYLISpecObject_var top = FaceFeature(1);
  ZYLSpecObject* plane = MakeLimit("Limit", prismKinds, 3);
  plane->SetSpecObject("Init", top->GetSpecObject());  // past SetInit's own refusal
  EXPECT_EQ(LimitErrorOf([&] { ZYLIPrtLimit_var(plane)->ExtractData(); }), 0x20004u);
  ZYLSpecObject* surface = MakeLimit("Limit", prismKinds, 4);
  ZYLIPrtLimit_var(surface)->SetInit(top);
  ZYLIShapeInOutAccess_var(second)->SetInputFeature(ZYLISpecObject_var());
  EXPECT_EQ(LimitErrorOf([&] { ZYLIPrtLimit_var(surface)->ExtractData(); }), 0x20005u);
  ZYLGeometry_var init;
  ZYLIPrtLimit_var(surface)->GetInitGeom(init);
  EXPECT_FALSE(init);
}

}  // namespace

namespace {

// A limit still holding the faces it extracted goes with its part: what
// it holds is let go while the faces exist (AddressSanitizer checks).
TEST_F(LimitTest, ALimitHoldingExtractedFacesGoesWithItsPart) {
  ZYLSpecObject* limit = MakeLimit("Limit", prismKinds, 4);
  ZYLIPrtLimit_var surface(limit);
  surface->SetInit(FaceFeature(1));
  surface->ExtractData();
  ZYLListPtrZYLCell cells;
  surface->GetInitGeomList(cells);
  ASSERT_EQ(cells.Size(), 1);
  EXPECT_EQ(cells[1], faces[1]);
  cells[1]->Release();
  surface = NULL_var;
  part->Release();
  part = nullptr;
}

}  // namespace


namespace {

// The offset from the surface exists only with OFFSET_FROM_SURFACE defined
// when the library is loaded: CTest runs this test both ways.
TEST_F(LimitTest, TheOffsetFromTheSurfaceFollowsTheSwitch) {
  ZYLSpecObject* limit = MakeLimit("Limit", prismKinds, 0);
  ZYLIPrtLimit_var prism(limit);
  // Reading the value creates nothing.
  EXPECT_EQ(prism->GetOffsetFromSurface(), 0.0);
  EXPECT_EQ(limit->GetAttrKeyPtr(strOffsetFromSurface), nullptr);
  std::vector<std::string> seen = Notified(limit, [&] { prism->SetOffsetFromSurface(3.0); });
  if (!ZYLPrtOffsetFromSurfaceOn()) {
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(prism->GetOffsetFromSurfaceParm());
    EXPECT_EQ(prism->GetOffsetFromSurface(), 0.0);
    EXPECT_EQ(limit->GetAttrKeyPtr(strOffsetFromSurface), nullptr);
    return;
  }
  // Switched on: the setter made the attribute and its parameter on demand,
  // a descendant of the limit, an input.
  EXPECT_EQ(seen, std::vector<std::string>{"ZYLPrtModifyOffsetFromNotification"});
  ZYLSpecAttribute* key = limit->GetAttrKeyPtr(strOffsetFromSurface);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(limit->GetQuality(key), sp_IN);
  EXPECT_EQ(prism->GetOffsetFromSurface(), 3.0);
  ZYLICkeParm_var parm = prism->GetOffsetFromSurfaceParm();
  ASSERT_TRUE(parm);
  EXPECT_EQ(parm->GetParm()->GetName(), "OffsetFromSurface");
  ZYLListVal<ZYLISpecObject_var> children;
  ZYLIDescendants_var(limit)->ListChildren("ZYLISpecObject", children);
  int found = 0;
  for (int i = 1; i <= children.Size(); ++i)
    if (children[i]->GetSpecObject() == parm->GetParm()->GetLiteral()) ++found;
  EXPECT_EQ(found, 1);
  // A second limit: the getter of the parameter creates it at 0.0, once.
  ZYLIPrtLimit_var other(MakeLimit("Limit", prismKinds, 0));
  ZYLICkeParm_var made = other->GetOffsetFromSurfaceParm();
  ASSERT_TRUE(made);
  EXPECT_EQ(other->GetOffsetFromSurface(), 0.0);
  EXPECT_EQ(other->GetOffsetFromSurfaceParm()->GetParm(), made->GetParm());
}

}  // namespace

namespace {

// Up to a plane given by a feature of another kind: a body of one face
// bounds the limit only when that face is infinite.
TEST_F(LimitTest, APlaneFeatureBoundsByABodyOfOneInfiniteFace) {
  ZYLISketchFactory_var sketches(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLISpecObject_var sketch =
      sketches->CreateSketch(ZYLMathPoint(0, 0, 20), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
  ZYLI2DWFFactory& draw = *ZYLISketch_var(sketch)->GetFactory();
  ZYLI2DPoint* corners[4] = {draw.CreatePoint(0, 0), draw.CreatePoint(10, 0), draw.CreatePoint(10, 10),
                             draw.CreatePoint(0, 10)};
  for (int i = 0; i < 4; ++i) draw.CreateLine(corners[i], corners[(i + 1) % 4]);
  ZYLBody* wires = ZYLISketch_var(sketch)->Update();
  std::unique_ptr<ZYLShellFromWireOperator> shell(
      CreateShellFromClosedWire(part->GetGeometricContainer(), wires, ZYLISketch_var(sketch)->GetSupport()));
  shell->Run();
  ZYLBody* plane = shell->GetResult();
  ASSERT_NE(plane, nullptr);
  part->GetBRepContainer()->CreateReport("Plane.1", {}, {MfKeyNone})->StoreBody(plane);
  ZYLSpecObject* element = MakeShape("Plane.1");
  ZYLSpecObject* limit = MakeLimit("Limit", prismKinds, 3);
  ZYLIPrtLimit_var prism(limit);
  prism->SetInit(ZYLISpecObject_var(element));
  EXPECT_EQ(LimitErrorOf([&] { prism->ExtractData(); }), 0x20005u);  // a finite face
  ZYLListPtrZYLCell faces;
  plane->GetAllCells(faces, 2);
  ASSERT_EQ(faces.Size(), 1);
  ZYLKRNObject::FromInterface(faces[1])->SetInfinite(1);
  EXPECT_EQ(LimitErrorOf([&] { prism->ExtractData(); }), 0u);
  ZYLGeometry_var init;
  prism->GetInitGeom(init);
  EXPECT_EQ(init.Get(), static_cast<ZYLGeometry*>(plane));
  prism->ClearData();
}

}  // namespace
