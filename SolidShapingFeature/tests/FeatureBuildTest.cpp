// The build of the sketch-based features on a part document, through a test
// feature type whose shape step makes a box: the boolean with the solid the
// feature modifies (type, polarity of its father, both mode, no report),
// compared with Open CASCADE's boolean on the same boxes; the errors the
// build converts; the defaults and tool queries every feature shares.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLDocument.h"
#include "ZYLDynBooleanOperator.h"
#include "ZYLGeoFactory.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIMf3DBehavior.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLIPrtManageFeatBuild.h"
#include "ZYLIShape.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMathStream.h"
#include "ZYLMetaClass.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfFeatureViews.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfPropagation.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartDocument.h"
#include "ZYLPathElement.h"
#include "ZYLPrtContourShape.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFPropagation.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFilletServices.h"
#include "ZYLPrtFeatureImpl.h"
#include "ZYLPrtFormFeature.h"
#include "ZYLPrtRouters.h"
#include "ZYLPrtShape.h"
#include "ZYLPrtNames.h"
#include "ZYLPrtSpec.h"
#include "ZYLReportErrors.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"
#include "ZYLTopOpErrors.h"

namespace {
// What the test feature's shape step does, set by each test.
struct TestBoxPlan {
  PeerSolid box = PeerBox(10, 10, 2, 2, 2, 6);
  int type = ZYLDynUnion;
  bool makeBox = true;
  bool bothMode = false;  // the shape step computes the boolean itself
  bool noReport = false;
  std::function<void()> fail;  // raises in the shape step when set
  int seenInternal = 0;
};
TestBoxPlan plan;
}  // namespace

// The test feature type: its shape step makes plan.box in the part.
class TestBoxFeature : public ZYLPrtFormFeature, public ZYLPrtContourShape {
  ZYLDeclareClass;

 public:
  TestBoxFeature() : ZYLPrtContourShape(this) {}
  using ZYLPrtContourShape::Build;
  using ZYLPrtContourShape::BuildShape;
  int Build() override { return ZYLPrtContourShape::Build(plan.type); }
  int BuildShape() override { return BuildShape(plan.type, 0); }
  int BuildShape(int iType, int) override {
    if (plan.fail) plan.fail();
    ZYLSpecObject* feature = dynamic_cast<ZYLSpecObject*>(GetImpl(0));
    ZYLIPrtContainer_var part(static_cast<ZYLBaseUnknown*>(feature->GetFeatContainer()));
    ZYLIPrtManageFeatBuild_var state(static_cast<ZYLBaseUnknown*>(feature));
    if (plan.noReport) state->ReportIsNotNecessary();
    if (!plan.makeBox) return 0;
    ZYLBody* box = BuildPeerBody(*part->GetGeometricContainer(), plan.box);
    ZYLIShapeFeatureBody_var(static_cast<ZYLBaseUnknown*>(feature))->SetShape(box);
    if (plan.bothMode) {
      ZYLBody* input = nullptr;
      ZYLIShapeInOutAccess_var(static_cast<ZYLBaseUnknown*>(feature))->GetBodyIN(input);
      int internal = iType;
      GetInternalBooleanType(iType, internal);
      auto journal = std::make_unique<ZYLKRNJournalList>();
      std::unique_ptr<ZYLDynBooleanOperator> op(
          ZYLDynCreateBoolean(part->GetGeometricContainer(), internal, input, box, journal.get()));
      op->Run();
      state->SetBothMode(1);
      state->SetBooleanBody(op->GetResult());
      state->SetBooleanJournal(journal.release());
    }
    return 0;
  }
  void GetInternalBooleanType(int iType, int& oInternal) override {
    ZYLPrtContourShape::GetInternalBooleanType(iType, oInternal);
    plan.seenInternal = oInternal;
  }
};
ZYLImplementClass(TestBoxFeature, ZYLBaseUnknown, ZYLDataExtension, "TestBoxPad", "SolidFeaturesTests");
ZYLBindInterface(ZYLIShape, TestBoxFeature);

// A feature type whose result is a surface, not a solid.
class TestSurfaceBehavior : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT IsASolid() { return E_FAIL; }
  HRESULT IsASurface() { return S_OK; }
};
ZYLImplementClass(TestSurfaceBehavior, ZYLBaseUnknown, ZYLDataExtension, "TestSurface", "SolidFeaturesTests");
ZYLBindInterface(ZYLIMf3DBehavior, TestSurfaceBehavior);

// An implementation object with the default adapters only.
class TestDefaultImpl : public ZYLPrtFeatureImpl {
  ZYLDeclareClass;
};
ZYLImplementClass(TestDefaultImpl, ZYLPrtFeatureImpl, ZYLDataExtension, "TestFormType", "SolidFeaturesTests");
ZYLBindInterface(ZYLIPrtImplement, TestDefaultImpl);

namespace {

namespace fs = std::filesystem;

class FeatureBuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plan = TestBoxPlan();
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
    ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0))->OpenCatalog();
    ZYLSpecObject* pad = ZYLPrtFFindStartUp(part, strPad);
    ASSERT_NE(pad, nullptr);
    testType = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TestBoxPad"), ZYLUnicodeString("TestBoxPad"), part, pad);
    ASSERT_NE(testType, nullptr);
  }
  void TearDown() override {
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    unsetenv("ZYLGraphicPath");
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  ZYLGeoFactory* Factory() { return part->GetGeometricContainer(); }
  size_t Objects() { return Factory()->GetContainer()->GetObjectCount(); }
  // The first feature of the body, whose report holds the plate.
  void Plate() {
    ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(base);
    part->GetPrtPart()->SetCurrentFeature(base);
    plateBody = BuildPeerBody(*Factory(), plateSolid);
    part->GetBRepContainer()->CreateReport("Base", {}, {MfKeyNone})->StoreBody(plateBody);
  }
  // The test feature, after the others, under a father of that polarity
  // (none: no father).
  ZYLSpecObject* Feature(const char* iPolarity) {
    ZYLSpecObject* feature = testType->Instanciate(ZYLUnicodeString("Box"), part);
    if (iPolarity) {
      ZYLSpecObject* father =
          part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Father"));
      ZYLIShapeFeatureProperties_var(static_cast<ZYLBaseUnknown*>(father))->SetPolarity(ZYLUnicodeString(iPolarity));
      father->SetSpecObject(father->AddAttribute(ZYLUnicodeString("Held"), tk_component), feature);
    }
    ZYLIPrtProceduralView_var(static_cast<ZYLBaseUnknown*>(feature))->InsertInProceduralView(ZYLISpecObject_var());
    return feature;
  }
  static int Build(ZYLSpecObject* iFeature) { return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(iFeature))->Build(); }

  static constexpr const char* kSession = "feature build session";
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLSpecObject* testType = nullptr;
  const PeerSolid plateSolid = PeerBox(0, 0, 0, 100, 100, 5);
  ZYLBody* plateBody = nullptr;

 private:
  int _previousCheck = 0;
};

// A face of the body (of its first domain, or of the volume it holds).
ZYLCell* FirstFace(ZYLBody* iBody) {
  for (int d = 1; d <= iBody->GetNbDomains(); ++d) {
    ZYLDomain* domain = iBody->GetDomain(d);
    for (int c = 1; c <= domain->GetNbCellUses(); ++c) {
      ZYLCell* cell = domain->GetCell(c, nullptr);
      if (cell && cell->GetDimension() == 2) return cell;
      ZYLListPtrZYLCell bounding;
      if (cell && cell->GetDimension() == 3) cell->GetBoundingCells(bounding, 2);
      if (bounding.Size() > 0) return bounding[1];
    }
  }
  return nullptr;
}

PeerOperation PeerOf(int iType) {
  return iType == ZYLDynUnion ? PeerOperation::Union
                              : iType == ZYLDynIntersection ? PeerOperation::Inter : PeerOperation::Diff;
}

// Our body against the peer's boolean of the same solids.
void ExpectPeer(ZYLBody* iOurs, int iType, const PeerSolid& iFirst, const PeerSolid& iSecond) {
  ASSERT_NE(iOurs, nullptr);
  const TopoDS_Shape peer = PeerBoolean(PeerOf(iType), BuildPeerShape(iFirst), BuildPeerShape(iSecond));
  const PeerConversion ours = PeerShapeOfBody(iOurs);
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  const double expected = PeerVolume(peer);
  EXPECT_NEAR(PeerVolume(ours.shape), expected, 1e-6 * expected);
  EXPECT_EQ(PeerCountBody(iOurs), PeerCountShape(peer));
  EXPECT_TRUE(PeerValid(ours.shape));
}

TEST_F(FeatureBuildTest, TheBooleanCombinesTheShapeWithTheSolidAsThePeerDoes) {
  const struct {
    const char* name;
    bool input;
    int type;
    const char* polarity;
    bool both;
    bool noReport;
    int internal;  // 0: no boolean
  } rows[] = {
      {"first of its body", false, ZYLDynUnion, nullptr, false, false, 0},
      {"union", true, ZYLDynUnion, nullptr, false, false, ZYLDynUnion},
      {"removal", true, ZYLDynSubtraction, nullptr, false, false, ZYLDynSubtraction},
      {"union under a removing father", true, ZYLDynUnion, "Remove", false, false, ZYLDynSubtraction},
      {"removal under a removing father", true, ZYLDynSubtraction, "Remove", false, false, ZYLDynUnion},
      {"removal under an adding father", true, ZYLDynSubtraction, "Add", false, false, ZYLDynSubtraction},
      {"both mode", true, ZYLDynSubtraction, nullptr, true, false, ZYLDynSubtraction},
      {"no report wanted", true, ZYLDynUnion, nullptr, false, true, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // A part of its own per row.
    TearDown();
    SetUp();
    plan.type = row.type;
    plan.bothMode = row.both;
    plan.noReport = row.noReport;
    if (row.input) Plate();
    ZYLSpecObject* feature = Feature(row.polarity);
    EXPECT_EQ(Build(feature), 0);
    EXPECT_EQ(plan.seenInternal, row.internal);
    ZYLMfProcReport* report = part->GetBRepContainer()->Find("Box");
    ZYLIPrtManageFeatBuild_var state(static_cast<ZYLBaseUnknown*>(feature));
    if (row.internal) {
      ASSERT_NE(report, nullptr);
      // The boolean's operands and keys, then the shape step's (none, and
      // its one key).
      EXPECT_EQ(report->GetOperands(), (std::vector<std::string>{"Box", "Base"}));
      EXPECT_EQ(report->GetKeys(), (std::vector<std::string>{MfKeyNone, MfKeyNone, MfKeyNone}));
      ASSERT_NE(report->GetJournal(), nullptr);
      ExpectPeer(report->GetResult(), row.internal, plateSolid, plan.box);
      EXPECT_EQ(part->GetBRepContainer()->GetCurrentBody(), report->GetResult());
      EXPECT_FALSE(state->IsBothMode());
      EXPECT_EQ(state->GetBooleanBody(), nullptr);
    } else if (report) {
      // The shape step's own report only: no boolean ran.
      EXPECT_TRUE(report->GetOperands().empty());
    }
    EXPECT_EQ(ZYLIUpdateError_var(static_cast<ZYLBaseUnknown*>(feature))->GetUpdateError(), nullptr);
  }
}

TEST_F(FeatureBuildTest, DynCreateBooleanRunsTheTopologyBooleans) {
  const PeerSolid second = plan.box;
  for (int type : {ZYLDynUnion, ZYLDynIntersection, ZYLDynSubtraction}) {
    SCOPED_TRACE(type);
    ZYLBody* first = BuildPeerBody(*Factory(), plateSolid);
    ZYLBody* tool = BuildPeerBody(*Factory(), second);
    std::unique_ptr<ZYLDynBooleanOperator> op(ZYLDynCreateBoolean(Factory(), type, first, tool));
    EXPECT_EQ(op->Run(), 0);
    ExpectPeer(op->GetResult(), type, plateSolid, second);
  }
  // Disjoint solids have no common part: no body.
  ZYLBody* first = BuildPeerBody(*Factory(), plateSolid);
  ZYLBody* far = BuildPeerBody(*Factory(), PeerBox(200, 200, 0, 1, 1, 1));
  std::unique_ptr<ZYLDynBooleanOperator> op(ZYLDynCreateBoolean(Factory(), ZYLDynIntersection, first, far));
  EXPECT_EQ(op->Run(), 0);
  EXPECT_EQ(op->GetResult(), nullptr);
}

TEST_F(FeatureBuildTest, ErrorsBecomeTheFeaturesUpdateErrorAndLeaveNothing) {
  const struct {
    const char* name;
    std::function<void()> fail;
    const char* raised;  // the class that reaches the update
    bool recorded;       // the feature's update error is set
  } rows[] = {
      {"update error", [] { ZYLRaise(new ZYLMfErrUpdate(), __FILE__, __LINE__); }, "ZYLMfErrUpdate", true},
      {"operator input error", [] { ZYLTopOpBadInput("TestBox", "input"); }, "ZYLMfErrUpdate", true},
      {"operator internal error", [] { ZYLTopOpNotYet("TestBox"); }, "ZYLMfErrUpdate", true},
      {"naming internal error",
       [] {
         ZYLRaise(new ZYLReportInternalError(ZYLReportInternalError::Internal1, "Internal1", "ZYLReportErrors"),
                  __FILE__, __LINE__);
       },
       "ZYLMfErrUpdate", true},
      {"part input error",
       [] { ZYLRaise(new ZYLPrtLimitInputError(0x20004, "PrtLimitInp4", ZYLPrtErrorCatalog), __FILE__, __LINE__); },
       "ZYLPrtLimitInputError", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Plate();
    ZYLSpecObject* feature = Feature(nullptr);
    plan.fail = row.fail;
    const int reports = part->GetBRepContainer()->GetNumberOfReports();
    std::string raised;
    try {
      Build(feature);
    } catch (ZYLErrorException& e) {
      raised = e.Peek()->IsA();
    }
    EXPECT_EQ(raised, row.raised);
    ZYLMfErrUpdate* recorded = ZYLIUpdateError_var(static_cast<ZYLBaseUnknown*>(feature))->GetUpdateError();
    EXPECT_EQ(recorded != nullptr, row.recorded);
    EXPECT_EQ(part->GetBRepContainer()->GetNumberOfReports(), reports);
    EXPECT_FALSE(ZYLIPrtManageFeatBuild_var(static_cast<ZYLBaseUnknown*>(feature))->IsBothMode());
    plan.fail = nullptr;
  }
}

TEST_F(FeatureBuildTest, AFailingBooleanLeavesNoReportOrBody) {
  Plate();
  // A tool that does not reach the plate: the removal leaves nothing of a
  // disjoint box untouched, so make the boolean itself fail on a bad type.
  plan.type = 7;
  ZYLSpecObject* feature = Feature(nullptr);
  const int reports = part->GetBRepContainer()->GetNumberOfReports();
  std::string raised;
  try {
    Build(feature);
  } catch (ZYLErrorException& e) {
    raised = e.Peek()->IsA();
  }
  EXPECT_EQ(raised, "ZYLMfErrUpdate");
  EXPECT_NE(ZYLIUpdateError_var(static_cast<ZYLBaseUnknown*>(feature))->GetUpdateError(), nullptr);
  // The shape step's report stays the feature's; no boolean report is left.
  EXPECT_LE(part->GetBRepContainer()->GetNumberOfReports(), reports + 1);
  ZYLMfProcReport* report = part->GetBRepContainer()->Find("Box");
  if (report) {
    EXPECT_TRUE(report->GetOperands().empty());
  }
}

TEST_F(FeatureBuildTest, AFeatureWithoutShapeFailsItsBuild) {
  // A prism type of no shape class of its own.
  ZYLSpecObject* plain = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TestPlainPrism"),
                                                      ZYLUnicodeString("TestPlainPrism"), part,
                                                      ZYLPrtFFindStartUp(part, strPrism));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(Build(plain->Instanciate(ZYLUnicodeString("Plain"), part)), ZYLPrtSpecNoShape);
}

TEST_F(FeatureBuildTest, DefaultValuesAreThePartsAndReadNamesExist) {
  ZYLSpecObject* first = Feature(nullptr);
  ZYLSpecObject* second = testType->Instanciate(ZYLUnicodeString("Other"), part);
  ZYLIShape_var one(static_cast<ZYLBaseUnknown*>(first)), other(static_cast<ZYLBaseUnknown*>(second));
  const ZYLUnicodeString name("TestPreference");
  int value = 42;
  one->GetDefaultValue(name, value);
  EXPECT_EQ(value, 42);
  ZYLSpecAttribute* key = part->GetDefaultValueHolder()->GetAttrKeyPtr(name);
  ASSERT_NE(key, nullptr);
  EXPECT_FALSE(part->GetDefaultValueHolder()->TestAttributeValue(key));
  one->SetDefaultValue(name, 7);
  other->GetDefaultValue(name, value);
  EXPECT_EQ(value, 7);
  double real = 1.5;
  other->SetDefaultValue(ZYLUnicodeString("TestReal"), 2.5);
  one->GetDefaultValue(ZYLUnicodeString("TestReal"), real);
  EXPECT_EQ(real, 2.5);
  // Another part keeps its own.
  ZYLDocument* otherDocument = nullptr;
  ZYLPrtCont* otherPart = ZYLPartDocCreate(otherDocument);
  ZYLSpecObject* foreign = testType->Instanciate(ZYLUnicodeString("Foreign"), otherPart);
  int theirs = -5;
  ZYLIShape_var(static_cast<ZYLBaseUnknown*>(foreign))->GetDefaultValue(name, theirs);
  EXPECT_EQ(theirs, -5);
  // The first of its body, then a later one.
  EXPECT_EQ(one->IsFirstInTool(), 1);
  ZYLIPrtProceduralView_var(static_cast<ZYLBaseUnknown*>(second))->InsertInProceduralView(ZYLISpecObject_var());
  EXPECT_EQ(other->IsFirstInTool(), 0);
  EXPECT_EQ(one->GetModelResolution(), Factory()->GetResolution());
}

TEST_F(FeatureBuildTest, OldShapeFollowsTheCreationRelease) {
  struct Probe : ZYLPrtContourShape {
    using ZYLPrtContourShape::ZYLPrtContourShape;
    using ZYLPrtContourShape::OldShapeNecessity;
    int BuildShape(int, int) override { return 0; }
  };
  ZYLSpecObject* feature = Feature(nullptr);
  ZYLIShape_var shape(static_cast<ZYLBaseUnknown*>(feature));
  const bool forced = std::getenv("FORCE_OLDSHAPE") != nullptr;
  for (auto [release, old] : {std::pair{-1, false}, {0, true}, {2, true}, {3, false}}) {
    if (release != -1) shape->SetDefaultValue(strCreationRelease, release);
    Probe probe(static_cast<ZYLBaseUnknown*>(feature));
    EXPECT_EQ(probe.OldShapeNecessity() != 0, old || forced) << release;
  }
  // Upgrade keeps a stored release and gives one to a part without.
  Probe(static_cast<ZYLBaseUnknown*>(feature)).Upgrade();
  int release = -1;
  shape->GetDefaultValue(strCreationRelease, release);
  EXPECT_EQ(release, 3);
}

TEST_F(FeatureBuildTest, RoutersAnswerTheDefaultAdaptersByKindOfFeature) {
  // Test types routed like the solid feature types.
  for (const char* type : {"TestFormType", "TestContextualType", "TestPlainType"}) {
    for (ZYLMetaClass* meta : {ZYLPrtAnc::MetaObject(), ZYLPrtCCP::MetaObject(), ZYLPrtProp::MetaObject(),
                               ZYLPrtView::MetaObject(), TestDefaultImpl::MetaObject()})
      meta->SetExtensionOf(type);
  }
  ZYLSpecObject* contextualType =
      ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TestContextualType"), ZYLUnicodeString("TestContextualType"),
                                   part, part->LocateStartUp(ZYLUnicodeString(MfContextualFeature)));
  // A form feature type of no family of its own (pads answer their own).
  ZYLSpecObject* formType =
      ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TestFormType"), ZYLUnicodeString("TestFormType"), part,
                                   part->LocateStartUp(ZYLUnicodeString(MfFormFeature)));
  ZYLSpecObject* plainType = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TestPlainType"),
                                                          ZYLUnicodeString("TestPlainType"), part);
  const struct {
    const char* name;
    ZYLSpecObject* type;
    int contextual, freeForm;
  } rows[] = {
      {"form feature", formType, 0, 1},
      {"contextual feature", contextualType, 1, 0},
      {"neither", plainType, 0, 1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLSpecObject* feature = row.type->Instanciate(ZYLUnicodeString("Routed"), part);
    ZYLBaseUnknown* object = static_cast<ZYLBaseUnknown*>(feature);
    ZYLIShapeFeatureProperties_var properties(object);
    ASSERT_TRUE(properties);
    EXPECT_EQ(properties->IsAContextualFeature(), row.contextual);
    EXPECT_EQ(properties->IsAFreeFormFeature(), row.freeForm);
    EXPECT_EQ(properties->CanBePatterned(), row.freeForm);
    EXPECT_EQ(std::string(properties->GetPolarity().ConvertToChar()), "None");
    EXPECT_EQ(properties->HasAnAxis(), 0);
    ZYLListVal<ZYLISpecObject_var> specifications;
    properties->GiveMeYourBRepSpecifications(specifications);
    EXPECT_EQ(specifications.Size(), 0);
    ZYLIAncestry_var ancestry(object);
    ASSERT_TRUE(ancestry);
    EXPECT_EQ(ancestry->GetAncestry().Size(), 0);
    ZYLIMechanicalCCP_var ccp(object);
    ASSERT_TRUE(ccp);
    EXPECT_EQ(ccp->IsElementValidForPaste(nullptr), 0);
    EXPECT_EQ(ccp->CanBeDeleted(ZYLListVal<ZYLISpecObject_var>()), 1);
    EXPECT_EQ(ccp->CanBeCopied(), 1);
    EXPECT_EQ(ccp->GetAnchorPoint().GetX(), 0.0);
    EXPECT_EQ(ccp->GiveMeYourFavoriteSpecifications().Size(), 0);
    ZYLIExternalView_var view(object);
    ASSERT_TRUE(view);
    ZYLListVal<ZYLISpecObject_var> generated;
    generated.Append(ZYLPrtFHandler(feature));
    EXPECT_EQ(view->GetGeneratedSpecifications(generated), 0);
    // Appended after what the caller had: the result, when the feature has one.
    EXPECT_EQ(generated.Size(), row.type == plainType ? 1 : 2);
    EXPECT_EQ(view->GetFavoriteSpecifications().Size(), 0);
  }
}

TEST_F(FeatureBuildTest, ContextualFunctionsOpenAndCloseABuild) {
  ZYLSpecObject* feature = Feature(nullptr);
  ZYLISpecObject_var handler = ZYLPrtFHandler(feature);
  ZYLIGeometricalElement_var element(static_cast<ZYLBaseUnknown*>(feature));
  part->GetScopeContainer()->CreateReport("Box", {}, {MfKeyNone});
  ASSERT_NE(element->GetScope(), nullptr);
  // No input body: the connexity error, the scope kept, no report.
  uint32_t id = 0;
  try {
    CleanContextualFeature(handler, {"Box"}, {MfKeyNone});
  } catch (ZYLErrorException& e) {
    EXPECT_TRUE(e.Peek()->IsAKindOf(ZYLReportConnexityError::ClassName()));
    id = e.Peek()->GetId();
  }
  EXPECT_EQ(id, 0x20002u);
  EXPECT_THROW(GetBodyforContextualFeature(handler), ZYLErrorException);
  EXPECT_NE(element->GetScope(), nullptr);
  EXPECT_EQ(part->GetBRepContainer()->Find("Box"), nullptr);

  // With the plate before it: its body, the scope dropped, the report opened then stored.
  Plate();
  ZYLSpecObject* second = Feature(nullptr);
  ZYLISpecObject_var secondHandler = ZYLPrtFHandler(second);
  part->GetScopeContainer()->CreateReport(second->GetName().ConvertToChar(), {}, {MfKeyNone});
  EXPECT_EQ(GetBodyforContextualFeature(secondHandler), plateBody);
  EXPECT_EQ(CleanContextualFeature(secondHandler, {"Box", "Base"}, {MfKeyNone, MfKeyNone}), plateBody);
  ZYLIGeometricalElement_var secondElement(static_cast<ZYLBaseUnknown*>(second));
  EXPECT_EQ(secondElement->GetScope(), nullptr);
  const std::string name = second->GetName().ConvertToChar();
  ZYLMfProcReport* report = part->GetBRepContainer()->Find(name);
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->GetOperands(), (std::vector<std::string>{"Box", "Base"}));
  ZYLBody* result = BuildPeerBody(*Factory(), plan.box);
  UpdateContextualFeature(secondHandler, result, ZYLMfStoreProcReport);
  EXPECT_EQ(part->GetBRepContainer()->Find(name)->GetResult(), result);
  EXPECT_EQ(MakeDelegation(secondHandler), 1);
  // A failed build leaves neither scope nor report.
  part->GetScopeContainer()->CreateReport(name, {}, {MfKeyNone});
  UpdateLightContextualFeature(secondHandler);
  EXPECT_EQ(secondElement->GetScope(), nullptr);
  EXPECT_EQ(part->GetBRepContainer()->Find(name), nullptr);
}

// The part's structure: a component's owner, a listed feature's tool, a
// tool's part, nothing above the part or for a feature in no tool; the
// path of a shape feature runs from the outermost father down to it.
TEST_F(FeatureBuildTest, MechanicalFathersAndPathsFollowThePartsStructure) {
  ZYLSpecObject* listed = Feature(nullptr);
  ZYLSpecObject* held = Feature(ZYLMfPolarityAdd);
  ZYLSpecObject* owner = held->GetFatherObject();
  ZYLSpecObject* loose = testType->Instanciate(ZYLUnicodeString("Loose"), part);
  ZYLSpecObject* tool = part->GetMainToolFeature();
  ZYLSpecObject* partFeature = part->GetPart();
  ASSERT_TRUE(owner && tool && partFeature);
  const struct {
    const char* name;
    ZYLSpecObject* feature;
    ZYLSpecObject* father;
    std::vector<ZYLSpecObject*> path;  // empty: the feature has no shape
  } rows[] = {
      {"feature listed in the main tool", listed, tool, {partFeature, tool, listed}},
      {"component of another feature", held, owner, {owner, held}},
      {"feature in no tool", loose, nullptr, {loose}},
      {"tool", tool, partFeature, {}},
      {"part", partFeature, nullptr, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLIMechanicalFeature_var mechanical(static_cast<ZYLBaseUnknown*>(row.feature));
    ASSERT_TRUE(mechanical);
    EXPECT_EQ(mechanical->GetMechanicalFather(), row.father);
    if (row.path.empty()) continue;
    ZYLIShape_var shape(static_cast<ZYLBaseUnknown*>(row.feature));
    ASSERT_TRUE(shape);
    ZYLPathElement* path = new ZYLPathElement;
    BuildPathElement(shape, path);
    std::vector<ZYLSpecObject*> elements;
    for (int i = 1; i <= path->GetSize(); ++i) elements.push_back(dynamic_cast<ZYLSpecObject*>(path->GetElement(i)));
    EXPECT_EQ(elements, row.path);
    path->Release();
    BuildPathElement(shape, nullptr);  // nothing to fill: nothing done
  }
}

// A selection is on the current tool when the path holds the part and the
// feature's tool and its face (or both faces of its edge) lie on the result
// the feature builds on; the first feature of a body accepts any.
TEST_F(FeatureBuildTest, IsOnCurrentToolFollowsTheResultTheFeatureBuildsOn) {
  ZYLSpecObject* partFeature = part->GetPart();
  ZYLSpecObject* tool = part->GetMainToolFeature();
  ZYLSpecObject* first = Feature(nullptr);
  Plate();
  ZYLSpecObject* base = part->GetPrtPart()->GetMainTool()->GetFeatures().at(1);
  ZYLSpecObject* feature = Feature(nullptr);
  part->GetScopeContainer()->CreateReport("Base", {}, {MfKeyNone})->StoreBody(plateBody);
  ZYLSpecObject* boxed = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Boxed"));
  ZYLBody* box = BuildPeerBody(*Factory(), plan.box);
  part->GetBRepContainer()->CreateReport("Boxed", {}, {MfKeyNone})->StoreBody(box);
  // Accesses of a face and an edge of each body, picked on its feature.
  auto access = [](ZYLCell* iCell, ZYLSpecObject* iScope) {
    ZYLIGeometricalElement_var scope(static_cast<ZYLBaseUnknown*>(iScope));
    return ZYLIBRepAccess_var(ZYLBRepDecode(iCell, scope.Get()), ZYLAdopt);
  };
  auto edgeOf = [](ZYLCell* iFace) {
    ZYLListPtrZYLCell edges;
    iFace->GetBoundingCells(edges, 1);
    return edges.Size() > 0 ? edges[1] : nullptr;
  };
  const ZYLIBRepAccess_var plateFace = access(FirstFace(plateBody), base), boxFace = access(FirstFace(box), boxed);
  const ZYLIBRepAccess_var plateEdge = access(edgeOf(FirstFace(plateBody)), base);
  const ZYLIBRepAccess_var boxEdge = access(edgeOf(FirstFace(box)), boxed);
  ASSERT_TRUE(plateFace && boxFace && plateEdge && boxEdge);
  const struct {
    const char* name;
    ZYLSpecObject* feature;
    std::vector<ZYLBaseUnknown*> path;
    int expected;
  } rows[] = {
      {"first of its body, no scope", first, {partFeature, tool, boxFace.Get()}, 1},
      {"face of the result it builds on", feature, {partFeature, tool, plateFace.Get()}, 1},
      {"edge of that result", feature, {partFeature, tool, plateEdge.Get()}, 1},
      {"face of another result", feature, {partFeature, tool, boxFace.Get()}, 0},
      {"edge whose faces are elsewhere", feature, {partFeature, tool, boxEdge.Get()}, 0},
      {"no part in the path", feature, {tool, plateFace.Get()}, 0},
      {"no tool in the path", feature, {partFeature, plateFace.Get()}, 0},
      {"no face or edge", feature, {partFeature, tool}, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLPathElement* path = new ZYLPathElement;
    for (ZYLBaseUnknown* element : row.path) path->AddChildElement(element);
    EXPECT_EQ(ZYLIShape_var(static_cast<ZYLBaseUnknown*>(row.feature))->IsOnCurrentTool(path), row.expected);
    path->Release();
  }
  EXPECT_EQ(ZYLIShape_var(static_cast<ZYLBaseUnknown*>(feature))->IsOnCurrentTool(nullptr), 0);
}

// An element picked on another feature is valid when both features are
// solids or both surfaces; a feature without 3D behaviour is neither.
TEST_F(FeatureBuildTest, IsOnValidToolMatchesTheBehaviourOfBothFeatures) {
  ZYLSpecObject* solid = Feature(nullptr);
  auto made = [this](const char* iType, const char* iName) {
    ZYLSpecObject* startUp = part->LocateStartUp(ZYLUnicodeString(iType));
    if (!startUp) startUp = ZYLSpecObject::CreateStartUp(ZYLUnicodeString(iType), ZYLUnicodeString(iType), part);
    return startUp->Instanciate(ZYLUnicodeString(iName), part);
  };
  ZYLSpecObject* surface = made("TestSurface", "Surf");
  ZYLSpecObject* plain = made("TestPlain", "Plain");
  ZYLSpecObject* boxed = made(MfFormFeature, "Boxed");
  ASSERT_TRUE(surface && plain && boxed);
  // A face of a body each feature's report created (none for the last),
  // all picked on the shape feature "Boxed".
  auto faceOf = [this, boxed](const char* iCreator) {
    ZYLBody* body = BuildPeerBody(*Factory(), plan.box);
    ZYLCell* face = FirstFace(body);
    if (iCreator) {
      ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport(iCreator, {}, {MfKeyNone});
      report->ReportCreation(face, MfKeyNone);
      report->StoreBody(body);
    }
    ZYLIGeometricalElement_var scope(static_cast<ZYLBaseUnknown*>(boxed));
    return ZYLIBRepAccess_var(ZYLBRepDecode(face, scope.Get()), ZYLAdopt);
  };
  const ZYLIBRepAccess_var onSolid = faceOf("Boxed"), onSurface = faceOf("Surf"), onPlain = faceOf("Plain");
  const ZYLIBRepAccess_var unnamed = faceOf(nullptr);
  ASSERT_TRUE(onSolid && onSurface && onPlain && unnamed);
  const struct {
    const char* name;
    ZYLSpecObject* feature;
    ZYLIBRepAccess_var access;
    int expected;
  } rows[] = {
      {"solid on a solid", solid, onSolid, 1},
      {"solid on a surface", solid, onSurface, 0},
      {"surface on a surface", surface, onSurface, 1},
      {"surface on a solid", surface, onSolid, 0},
      {"solid on a feature without behaviour", solid, onPlain, 0},
      {"feature without behaviour on a solid", plain, onSolid, 0},
      {"solid on a face no feature created", solid, unnamed, 0},
      {"no access", solid, ZYLIBRepAccess_var(), 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLIBRepAccess_var access = row.access;
    // The solid test feature answers through its shape interface.
    ZYLIShape_var shape(static_cast<ZYLBaseUnknown*>(row.feature));
    ZYLPrtShape direct(static_cast<ZYLBaseUnknown*>(row.feature));
    EXPECT_EQ(shape ? shape->IsOnValidTool(access) : direct.IsOnValidTool(access), row.expected);
  }
}

// The edges of a box are sharp (1); without body nothing is classified (0).
TEST_F(FeatureBuildTest, BoxEdgesAreSharp) {
  ZYLBody* box = BuildPeerBody(*Factory(), plan.box);
  ZYLCell* face = FirstFace(box);
  ASSERT_NE(face, nullptr);
  ZYLListPtrZYLCell edges;
  face->GetBoundingCells(edges, 1);
  ASSERT_EQ(edges.Size(), 4);
  for (int i = 1; i <= edges.Size(); ++i) {
    EXPECT_EQ(ZYLMfTopoServices::GetSharpness(edges[i], box), 1) << i;
    EXPECT_EQ(SearchForSharpness(dynamic_cast<ZYLEdge*>(edges[i]), box), 1) << i;
  }
  // The boundary edges of an open patch join one face: not eligible.
  const PeerPatch patch{ZYLMathPoint(50, 50, 0), ZYLMathVector(0, 0, 1), ZYLMathVector(1, 0, 0), 10, 0, 1.5, 0, 5};
  ZYLBody* skin = BuildPeerPatchBody(*Factory(), patch);
  ZYLCell* patchFace = FirstFace(skin);
  ASSERT_NE(patchFace, nullptr);
  ZYLListPtrZYLCell boundary;
  patchFace->GetBoundingCells(boundary, 1);
  ASSERT_GT(boundary.Size(), 0);
  for (int i = 1; i <= boundary.Size(); ++i) EXPECT_EQ(SearchForSharpness(dynamic_cast<ZYLEdge*>(boundary[i]), skin), 0);
  EXPECT_EQ(SearchForSharpness(nullptr, box), 0);
  // Another body does not own the edge: the topology's error.
  EXPECT_THROW(ZYLMfTopoServices::GetSharpness(edges[1], BuildPeerBody(*Factory(), plateSolid)), ZYLErrorException);
  EXPECT_EQ(ZYLMfTopoServices::GetSharpness(edges[1], nullptr), 0);
}

}  // namespace
namespace {
// Features of one type made under empty names build one after the other,
// each on the result of the one before.
TEST_F(FeatureBuildTest, AChainOfCutsBuildsOnEachResult) {
  Plate();
  plan.type = ZYLDynSubtraction;
  for (int i = 0; i < 3; ++i) {
    plan.box = PeerBox(2 + 3 * i, 2, 4.5, 1, 1, 1);
    ZYLSpecObject* feature = testType->Instanciate(ZYLUnicodeString(), part);
    ZYLIPrtProceduralView_var(static_cast<ZYLBaseUnknown*>(feature))->InsertInProceduralView(ZYLISpecObject_var());
    EXPECT_EQ(std::string(ZYLPrtFHandler(feature)->GetName().ConvertToChar()), "TestBoxPad." + std::to_string(i + 1));
    ASSERT_EQ(Build(feature), 0) << i;
  }
  const PeerSolid plate = plateSolid;
  const TopoDS_Shape peer = PeerBoolean(
      PeerOperation::Diff,
      PeerBoolean(PeerOperation::Diff,
                  PeerBoolean(PeerOperation::Diff, BuildPeerShape(plate), BuildPeerShape(PeerBox(2, 2, 4.5, 1, 1, 1))),
                  BuildPeerShape(PeerBox(5, 2, 4.5, 1, 1, 1))),
      BuildPeerShape(PeerBox(8, 2, 4.5, 1, 1, 1)));
  const PeerConversion ours = PeerShapeOfBody(part->GetBRepContainer()->GetCurrentBody());
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  EXPECT_NEAR(PeerVolume(ours.shape), PeerVolume(peer), 1e-6 * PeerVolume(peer));
  EXPECT_EQ(PeerCountBody(part->GetBRepContainer()->GetCurrentBody()), PeerCountShape(peer));
}
TEST_F(FeatureBuildTest, EdgePropagationsResolveOnABox) {
  Factory();
  ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0))->OpenCatalog();
  ZYLPrtFPropagationFactory factory;
  ZYLIMfPropagation_var minimal = factory.CreateMfPropagation(part, strEdgeMinimalPropagation);
  ZYLIMfPropagation_var tangency = factory.CreateMfPropagation(part, strEdgeTangencyPropagation);
  ASSERT_TRUE(minimal && tangency);
  EXPECT_EQ(std::string(minimal->GetJournalingName().ConvertToChar()), "EdgeMinimalPropagation");
  EXPECT_EQ(std::string(tangency->GetJournalingName().ConvertToChar()), "EdgeTangencyPropagation");
  ZYLBody* box = BuildPeerBody(*Factory(), plan.box);
  ZYLCell* face = FirstFace(box);
  ASSERT_NE(face, nullptr);
  ZYLListPtrZYLCell bounding;
  face->GetBoundingCells(bounding, 1);
  std::vector<ZYLCell*> faceEdges;
  ZYLListPtr<ZYLEdge> edgeList;
  for (int i = 1; i <= bounding.Size(); ++i) {
    faceEdges.push_back(bounding[i]);
    edgeList.Append(dynamic_cast<ZYLEdge*>(bounding[i]));
  }
  auto sorted = [](std::vector<ZYLCell*> iCells) {
    std::sort(iCells.begin(), iCells.end());
    return iCells;
  };
  auto listed = [](const ZYLListPtr<ZYLCell>& iCells) {
    std::vector<ZYLCell*> cells;
    for (int i = 1; i <= iCells.Size(); ++i) cells.push_back(iCells[i]);
    return cells;
  };
  std::vector<ZYLCell*> out;
  // Nothing to start from: the output untouched.
  minimal->Resolve(box, out, 0);
  EXPECT_TRUE(out.empty());
  // From a face of a box: its four sharp edges, each once; its initial
  // element is that face, picked on the naming reference.
  minimal->SetInitialCells({face});
  std::vector<ZYLIBRepAccess_var> initial;
  EXPECT_FALSE(minimal->GetNamingReference());
  ZYLSpecObject* boxed = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Boxed"));
  part->GetBRepContainer()->CreateReport("Boxed", {}, {MfKeyNone})->StoreBody(box);
  const ZYLISpecObject_var reference(static_cast<ZYLBaseUnknown*>(boxed));
  minimal->SetNamingReference(reference);
  ASSERT_TRUE(minimal->GetNamingReference());
  EXPECT_EQ(minimal->GetNamingReference()->GetSpecObject(), boxed);
  minimal->GetInitialBRep(initial);
  ASSERT_EQ(initial.size(), 1u);
  ASSERT_TRUE(initial[0]);
  ZYLListPtrZYLCell picked;
  initial[0]->GetCells(picked);
  ASSERT_EQ(picked.Size(), 1);
  EXPECT_EQ(picked[1], face);
  EXPECT_EQ(initial[0]->GetSelectingFeature()->GetSpecObject(), boxed);
  EXPECT_EQ(minimal->IsSolvable(box, 0), 1);
  minimal->Resolve(box, out, 0);
  EXPECT_EQ(sorted(out), sorted(faceEdges));
  // A scope without body: the initial cells.
  out.clear();
  minimal->Resolve(nullptr, out, 0);
  EXPECT_EQ(out, std::vector<ZYLCell*>{face});
  // From edges: the body's manual edge propagation.
  minimal->SetInitialCells(faceEdges);
  out.clear();
  minimal->Resolve(box, out, 0);
  EXPECT_EQ(out, listed(box->ZYLEdgePropagate(&edgeList, ZYLBody::ZYLEdgePropagManual, nullptr)));
  // Tangency: the three initial edges themselves; the fallback propagates automatically.
  const std::vector<ZYLCell*> three(faceEdges.begin(), faceEdges.begin() + 3);
  tangency->SetInitialCells(three);
  out.clear();
  tangency->Resolve(box, out, 0);
  EXPECT_EQ(out, three);
  out.clear();
  tangency->ResolveSecours(box, faceEdges, out, 0);
  EXPECT_EQ(out, listed(box->ZYLEdgePropagate(&edgeList, ZYLBody::ZYLEdgePropagAuto, nullptr)));
}

}  // namespace
namespace {
// The bodies of the part's geometric container.
size_t BodiesOf(ZYLGeoFactory* iFactory) {
  std::vector<ZYLKRNObject*> objects;
  iFactory->GetContainer()->ListObjects(objects);
  return std::count_if(objects.begin(), objects.end(), [](ZYLKRNObject* iObject) {
    return dynamic_cast<ZYLBody*>(iObject->GetInterface()) != nullptr;
  });
}

// Builds again and again of a cut, of a first feature and in both mode, and
// a failing build, leave no more bodies than the first build did: the shape
// step's body and the former result leave the part once no report stores
// them; the report's journal keeps naming the cells it reported and the
// part's history is written and read back with them.
TEST_F(FeatureBuildTest, BuildsLeaveNoToolBodyBehind) {
  const struct {
    const char* name;
    bool input;
    bool both;
    size_t bodies;  // the plate and the result, or the result alone
  } rows[] = {{"cut", true, false, 2}, {"first of its body", false, false, 1}, {"both mode", true, true, 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TearDown();
    SetUp();
    plan.type = ZYLDynSubtraction;
    plan.bothMode = row.both;
    if (row.input) Plate();
    ZYLSpecObject* feature = Feature(nullptr);
    for (int i = 0; i < 4; ++i) {
      ASSERT_EQ(Build(feature), 0) << i;
      EXPECT_EQ(BodiesOf(Factory()), row.bodies) << i;
    }
    if (row.input) ExpectPeer(part->GetBRepContainer()->GetCurrentBody(), ZYLDynSubtraction, plateSolid, plan.box);
    ZYLMfProcReport* report = part->GetBRepContainer()->Find("Box");
    ASSERT_NE(report, nullptr);
    ASSERT_NE(report->GetJournal(), nullptr);
    // The history goes through its stream with the container.
    ZYLMathStream stream;
    part->GetBRepContainer()->Write(stream);
    stream.SetCurrentPosition(0);
    ZYLMfReportHistory read;
    EXPECT_EQ(read.Read(stream, *Factory()->GetContainer()), S_OK);
    EXPECT_EQ(read.GetNumberOfReports(), part->GetBRepContainer()->GetNumberOfReports());
  }
  // A failing build leaves no more bodies either, in both mode too.
  plan.type = 7;
  ZYLSpecObject* failing = Feature(nullptr);
  const size_t before = BodiesOf(Factory());
  for (int i = 0; i < 2; ++i) {
    EXPECT_THROW(Build(failing), ZYLErrorException);
    EXPECT_EQ(BodiesOf(Factory()), before) << i;
  }
}
// Rebuilding the first of a chain of cuts frees its former result, on
// which the later cuts were built: their results stay whole.
TEST_F(FeatureBuildTest, RebuildingAnEarlierCutLeavesTheLaterResultsWhole) {
  Plate();
  plan.type = ZYLDynSubtraction;
  std::vector<ZYLSpecObject*> cuts;
  for (int i = 0; i < 3; ++i) {
    plan.box = PeerBox(2 + 3 * i, 2, 4.5, 1, 1, 1);
    cuts.push_back(testType->Instanciate(ZYLUnicodeString(), part));
    ZYLIPrtProceduralView_var(static_cast<ZYLBaseUnknown*>(cuts.back()))->InsertInProceduralView(ZYLISpecObject_var());
    ASSERT_EQ(Build(cuts.back()), 0) << i;
  }
  ZYLBody* last = part->GetBRepContainer()->GetCurrentBody();
  const PeerConversion before = PeerShapeOfBody(last);
  ASSERT_TRUE(before.failure.empty()) << before.failure;
  plan.box = PeerBox(2, 2, 4.5, 1, 1, 1);
  const size_t bodies = BodiesOf(Factory());
  ASSERT_EQ(Build(cuts.front()), 0);
  EXPECT_EQ(BodiesOf(Factory()), bodies);
  const PeerConversion after = PeerShapeOfBody(last);
  ASSERT_TRUE(after.failure.empty()) << after.failure;
  EXPECT_NEAR(PeerVolume(after.shape), PeerVolume(before.shape), 1e-6 * PeerVolume(before.shape));
  EXPECT_TRUE(PeerValid(after.shape));
}
}  // namespace
