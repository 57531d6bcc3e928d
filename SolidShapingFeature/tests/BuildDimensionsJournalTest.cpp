// What a feature build does around its shape step: the dimensions of the
// feature are handed a light provider at the end of every build that
// succeeds (the sketch-based build and the contextual update), and a shape
// step's journal forgets the old objects of its own creations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "ZYLDocument.h"
#include "ZYLGeoFactory.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNJournal.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMetaClass.h"
#include "ZYLMfDimensions.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartDocument.h"
#include "ZYLPoint.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtContextual.h"
#include "ZYLPrtContourShape.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLPrtFormFeature.h"
#include "ZYLPrtNames.h"
#include "ZYLIShape.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {
// The providers the dimension extensions were handed, and what the shape
// step does (raises when set).
std::vector<std::shared_ptr<ZYLIDimProvider>> registered;
std::function<void()> shapeStep;
}  // namespace

// A sketch-based feature type whose shape step makes nothing and whose
// dimensions keep the providers they are handed.
class TestDimensionedPad : public ZYLPrtFormFeature, public ZYLPrtContourShape {
  ZYLDeclareClass;

 public:
  TestDimensionedPad() : ZYLPrtContourShape(this) {}
  using ZYLPrtContourShape::Build;
  using ZYLPrtContourShape::BuildShape;
  int Build() override { return ZYLPrtContourShape::Build(1); }
  int BuildShape() override { return BuildShape(1, 0); }
  int BuildShape(int, int) override {
    if (shapeStep) shapeStep();
    return 0;
  }
  void Register(const std::shared_ptr<ZYLIDimProvider>& iProvider) { registered.push_back(iProvider); }
};
ZYLImplementClass(TestDimensionedPad, ZYLBaseUnknown, ZYLDataExtension, "TestDimPad", "SolidFeaturesTests");
ZYLBindInterface(ZYLIShape, TestDimensionedPad);
ZYLBindInterface(ZYLIDimVisualization, TestDimensionedPad);

namespace {

class BuildDimensionsJournalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registered.clear();
    shapeStep = nullptr;
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
    ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0))->OpenCatalog();
    ZYLSpecObject* pad = ZYLPrtFFindStartUp(part, strPad);
    ASSERT_NE(pad, nullptr);
    dimensioned = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("TestDimPad"), ZYLUnicodeString("TestDimPad"), part, pad);
    ASSERT_NE(dimensioned, nullptr);
  }
  void TearDown() override {
    registered.clear();
    shapeStep = nullptr;
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    unsetenv("ZYLGraphicPath");
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  // A feature of that startup, in the part's procedural view.
  ZYLISpecObject_var Feature(ZYLSpecObject* iStartUp) {
    ZYLSpecObject* feature = iStartUp->Instanciate(ZYLUnicodeString("Dimensioned"), part);
    ZYLIPrtProceduralView_var(static_cast<ZYLBaseUnknown*>(feature))->InsertInProceduralView(ZYLISpecObject_var());
    return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(feature));
  }

  static constexpr const char* kSession = "build dimensions session";
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLSpecObject* dimensioned = nullptr;

 private:
  int _previousCheck = 0;
};

// A shape step that only lays out its journal.
class JournalOnly : public ZYLPrtContourShape {
 public:
  int BuildShape(int, int) override { return 0; }
};

TEST_F(BuildDimensionsJournalTest, EveryBuildThatEndsWellHandsTheDimensionsAProvider) {
  ZYLBody* input = nullptr;
  const struct {
    const char* name;
    std::function<void(const ZYLISpecObject_var&)> build;
    size_t providers;
  } cases[] = {
      {"sketch-based build", [](const ZYLISpecObject_var& f) { EXPECT_EQ(f->Build(), 0); }, 1},
      {"failed sketch-based build",
       [](const ZYLISpecObject_var& f) {
         shapeStep = [] { ZYLRaise(new ZYLPrtInternalError(0x20001, "PrtInt1", ZYLPrtErrorCatalog), __FILE__, __LINE__); };
         EXPECT_THROW(f->Build(), ZYLErrorException);
       },
       0},
      {"contextual update, store form", [&](const ZYLISpecObject_var& f) { UpdateContextualFeature(f, input, 0); }, 1},
      {"contextual update, list form",
       [&](const ZYLISpecObject_var& f) {
         ZYLPrtOperandList operands{"Dimensioned"}, keys{MfKeyNone};
         UpdateContextualFeature(f, input, operands, keys);
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    registered.clear();
    shapeStep = nullptr;
    c.build(Feature(dimensioned));
    ASSERT_EQ(registered.size(), c.providers);
    for (const auto& provider : registered) {
      // The feature keeps a provider it can record dimensions in.
      ASSERT_NE(provider, nullptr);
      const int handle = provider->Open("Dimensioned");
      EXPECT_EQ(provider->AddDimension(handle, {"Length", ZYLDimLength, 20.0}), 1);
    }
  }
  // A feature type without dimensions is built all the same.
  registered.clear();
  const ZYLISpecObject_var pad = Feature(ZYLPrtFFindStartUp(part, strPad));
  ZYLPrtOperandList operands{"Pad"}, keys{MfKeyNone};
  UpdateContextualFeature(pad, input, operands, keys);
  EXPECT_TRUE(registered.empty());
}

TEST_F(BuildDimensionsJournalTest, TheShapeStepsOwnCreationsForgetWhatTheyWereBuiltFrom) {
  constexpr int noInfo = 0;
  const struct {
    int type;
    int info;
    int oldsLeft;
  } cases[] = {
      {ZYLKRNJournalItem::Creation, 1, 0},     {ZYLKRNJournalItem::Creation, 2, 0},
      {ZYLKRNJournalItem::Creation, 3, 1},     {ZYLKRNJournalItem::Creation, noInfo, 1},
      {ZYLKRNJournalItem::Modification, 1, 1}, {ZYLKRNJournalItem::Modification, 2, 1},
  };
  ZYLGeoFactory* factory = part->GetGeometricContainer();
  ZYLKRNJournalList journal;
  std::vector<ZYLKRNJournalItem*> items;
  double x = 0.0;
  for (const auto& c : cases) {
    ZYLListPtrZYLGeometry olds, news;
    olds.Append(factory->CreateCartesianPoint(ZYLMathPoint(x, 0.0, 0.0)));
    news.Append(factory->CreateCartesianPoint(ZYLMathPoint(x, 1.0, 0.0)));
    x += 1.0;
    items.push_back(journal.Report(c.type, olds, news, c.info == noInfo ? nullptr : new ZYLKRNJournalInfo(c.info)));
  }
  JournalOnly().ProcessJournalList(&journal);
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i]->GetOldObjects().Size(), cases[i].oldsLeft) << "item " << i;
    EXPECT_EQ(items[i]->GetNewObjects().Size(), 1) << "item " << i;
  }
  // The journal holds a child list after its items.
  ASSERT_EQ(journal.GetNumberOfEntries(), static_cast<int>(items.size()) + 1);
  EXPECT_NE(journal.GetEntry(static_cast<int>(items.size()))->CastToReportList(), nullptr);
  JournalOnly().ProcessJournalList(nullptr);
}

}  // namespace
