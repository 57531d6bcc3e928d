/*
 * Exercises locator sets, which hold references to objects of a container instead of copies of
 * them. A set is itself a temporary model of the synchronisation schema, so the tests compare the
 * number of models in the temporary repository before and after to see that nothing is left over.
 * References are added directly, through Paste or Create, or by extracting from a model in the
 * link format. Each set is created for one container and is handed back with ReleaseLocatorSet or
 * through its manager.
 */
#include "ImplementationCCP_LOC.h"
#include "SDMCCPServices.h"
#include "SchemaUtilsFixture.h"
#include "ZYLFormat.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLILinkableObject.h"
#include "ZYLSDMBind.h"

#include <gtest/gtest.h>

namespace {

class LocatorSetsTest : public SchemaUtilsFixture {
 protected:
  void SetUp() override {
    SchemaUtilsFixture::SetUp();
    _link = LinkBindNativeFormat();
    _model = NewModel("SDAI_TEST_DOMAINS", "ITEMS");
    _native = SDMBindNativeFormat(ZYLUnicodeString("SDAI_TEST_DOMAINS"));
    _container = ZYLBaseUnknown_var(SDMBindTypedInterface(_model, "ZYLIContainer"), ZYLAdopt);
    _a = New(_model, "DOMAIN_ITEM");
    _b = New(_model, "DOMAIN_ITEM");
  }
  void TearDown() override {
    // The container must be let go before the base fixture takes down the session that holds its
    // model.
    _container = NULL_var;
    SchemaUtilsFixture::TearDown();
  }
  ZYLBaseUnknown_var Object(SdaiAppInstance* iInstance) {
    return ZYLBaseUnknown_var(SDMBindTypedInterface(iInstance, "ZYLImplementationSDM"), ZYLAdopt);
  }
  static SdaiObject* View(const ZYLBaseUnknown_var& iObject) { return SDMSdaiViewOf(iObject); }
  // Models of the temporary repository.
  int32_t TempoModels() {
    SdaiRepo* repo = _session->FindRepo("Tempo#Container");
    // The temporary repository may not exist until something has needed it, which counts as no
    // models.
    return repo ? repo->Models().GetMemberCount() : 0;
  }
  ZYLFormat* _link = nullptr;
  ZYLFormat* _native = nullptr;
  SdaiModel* _model = nullptr;
  ZYLBaseUnknown_var _container;
  SdaiAppInstance* _a = nullptr;
  SdaiAppInstance* _b = nullptr;
};

TEST_F(LocatorSetsTest, ANewSetPointsAtItsContainerAndHoldsNoReference) {
  ZYLILocatorSet_var set(CreateLocatorSet(_container), ZYLAdopt);
  ASSERT_TRUE(set);
  EXPECT_EQ(View(set->FromReferenceObject(nullptr)), _model);
  EXPECT_EQ(set->ListRelativeReferences(nullptr).Size(), 0);
  // The conversion succeeds with this schema name because the set is a model of that schema.
  SdaiModel* setModel = SdaiContainerConvert("KVQ_SynchronizableEntity", ZYLBaseUnknown_var(set));
  ASSERT_NE(setModel, nullptr);
  EXPECT_EQ(std::string(setModel->Repo()->Repo_name()), "Tempo#Container");
  const int32_t before = TempoModels();
  ReleaseLocatorSet(set);
  // The count was taken while the set existed, so one fewer means that its model is gone.
  EXPECT_EQ(TempoModels(), before - 1);
  ReleaseLocatorSet(nullptr);
}

TEST_F(LocatorSetsTest, AContainerThatCannotBeLinkedToGetsNoSetAndLeavesNothing) {
  const int32_t before = TempoModels();
  // A bind parameter object serves as a valid object that offers no way to link to it.
  ZYLBaseUnknown_var notLinkable(ZYLBindParams(), ZYLAdopt);
  EXPECT_EQ(CreateLocatorSet(notLinkable), nullptr);
  EXPECT_EQ(CreateLocatorSet(nullptr), nullptr);
  // Both failures must clean up whatever they had begun to build.
  EXPECT_EQ(TempoModels(), before);
}

TEST_F(LocatorSetsTest, ReferencesAccumulateInOrderEvenTwice) {
  ZYLILocatorSet_var set(CreateLocatorSet(_container), ZYLAdopt);
  ASSERT_TRUE(set);
  EXPECT_EQ(set->AddRelativeReference(Object(_a)), 1);
  EXPECT_EQ(set->AddRelativeReference(Object(_b)), 1);
  EXPECT_EQ(set->AddRelativeReference(Object(_a)), 1);
  ZYLBaseUnknown_var notLinkable(ZYLBindParams(), ZYLAdopt);
  // A refused object returns 0 and adds nothing, so the list below has three entries and not five.
  EXPECT_EQ(set->AddRelativeReference(notLinkable), 0);
  EXPECT_EQ(set->AddRelativeReference(nullptr), 0);
  ZYLListValZYLBaseUnknown_var references = set->ListRelativeReferences(_noLoad);
  ASSERT_EQ(references.Size(), 3);
  EXPECT_EQ(View(references[1]), _a);
  EXPECT_EQ(View(references[2]), _b);
  EXPECT_EQ(View(references[3]), _a);
  // The boundary lists each reference once, and none already listed.
  ZYLICutAndPastable_var ccp(set);
  ZYLListValZYLBaseUnknown_var boundary;
  // For a locator set the result is just the number appended: A, B, A gives 2, since A is listed
  // once. A second call finds both present and gives 0, the same value as for a refused format.
  EXPECT_EQ(ccp->BoundaryExtract(boundary, nullptr, _link), 2);
  EXPECT_EQ(ccp->BoundaryExtract(boundary, nullptr, _link), 0);
  EXPECT_EQ(ccp->BoundaryExtract(boundary, nullptr, _native), 0);
  ReleaseLocatorSet(set);
}

TEST_F(LocatorSetsTest, PastingTakesTheLinkFormatOrNone) {
  ZYLILocatorSet_var set(CreateLocatorSet(_container), ZYLAdopt);
  ZYLICutAndPastable_var ccp(set);
  ASSERT_TRUE(ccp);
  ZYLListValZYLBaseUnknown_var objects;
  objects.Append(Object(_a));
  EXPECT_EQ(ccp->Paste(objects, nullptr, _native).Size(), 0);
  // No format at all is taken as the link format, unlike in a plain model.
  EXPECT_EQ(ccp->Paste(objects, nullptr, nullptr).Size(), 1);
  EXPECT_EQ(ccp->Paste(objects, nullptr, _link).Size(), 1);
  // One reference from each accepted Paste; the refused one added none.
  EXPECT_EQ(set->ListRelativeReferences(nullptr).Size(), 2);
  EXPECT_EQ(ccp->Link(objects, nullptr, _link).Size(), 0);
  ReleaseLocatorSet(set);
}

TEST_F(LocatorSetsTest, CreateCountsTheReferencesMadeAfterTheLastFailure) {
  ZYLILocatorSet_var set(CreateLocatorSet(_container), ZYLAdopt);
  ZYLICutAndPastable_var ccp(set);
  ZYLBaseUnknown_var notLinkable(ZYLBindParams(), ZYLAdopt);
  struct Case {
    std::vector<ZYLBaseUnknown_var> sources;
    int result;
  };
  // The result starts at 1, grows by one with each reference made and falls to 0 on a failure. Two
  // good sources give 1 + 2 = 3. A failure and then a success go 1, 0, 1, and a success and then a
  // failure go 1, 2, 0. So a positive result does not prove that each source was taken.
  const Case cases[] = {
      {{Object(_a), Object(_b)}, 3},
      {{notLinkable, Object(_a)}, 1},
      {{Object(_a), notLinkable}, 0},
  };
  for (const Case& c : cases) {
    ZYLListValZYLBaseUnknown_var sources;
    for (const ZYLBaseUnknown_var& s : c.sources) sources.Append(s);
    // Each case needs a new table, as a table keeps the pairs it has already made.
    ZYLBaseUnknown_Associations table(sources);
    EXPECT_EQ(ccp->Create(table, _link), c.result);
  }
  ReleaseLocatorSet(set);
}

TEST_F(LocatorSetsTest, ExtractingInTheLinkFormatMakesALocatorSet) {
  ZYLICutAndPastable_var ccp(SDMBindTypedInterface(_model, "ZYLICutAndPastable"), ZYLAdopt);
  ASSERT_TRUE(ccp);
  ZYLListValZYLBaseUnknown_var chosen, boundary;
  chosen.Append(Object(_b));
  // Here a model is asked, which counts one more than it appends: 1 for acceptance and 1 for B.
  ASSERT_EQ(ccp->BoundaryExtract(boundary, &chosen, _link), 2);
  ZYLBaseUnknown_var extract = ccp->Extract(boundary, _link);
  // The extract comes back as a plain object and must offer the locator set interface.
  ZYLILocatorSet_var set(extract);
  ASSERT_TRUE(set);
  EXPECT_EQ(View(set->FromReferenceObject(nullptr)), _model);
  ZYLListValZYLBaseUnknown_var references = set->ListRelativeReferences(nullptr);
  ASSERT_EQ(references.Size(), 1);
  EXPECT_EQ(View(references[1]), _b);
  ReleaseLocatorSet(set);
  // Nothing to paste: no set is left.
  const int32_t before = TempoModels();
  ZYLListValZYLBaseUnknown_var nothing;
  // An empty boundary yields a null object, and a set begun for it must not remain in the
  // temporary repository.
  EXPECT_FALSE(ccp->Extract(nothing, _link));
  EXPECT_EQ(TempoModels(), before);
}

TEST_F(LocatorSetsTest, ListingTheReferencesAgainAppendsNothing) {
  ZYLILocatorSet_var set(CreateLocatorSet(_container), ZYLAdopt);
  ASSERT_TRUE(set);
  ASSERT_EQ(set->AddRelativeReference(Object(_a)), 1);
  ASSERT_EQ(set->AddRelativeReference(Object(_b)), 1);
  ZYLICutAndPastable_var ccp(set);
  ASSERT_TRUE(ccp);
  ZYLListValZYLBaseUnknown_var boundary;
  EXPECT_EQ(ccp->BoundaryExtract(boundary, nullptr, _link), 2);
  ASSERT_EQ(boundary.Size(), 2);
  EXPECT_EQ(View(boundary[1]), _a);
  EXPECT_EQ(View(boundary[2]), _b);
  // The boundary is compared with what it already holds, so listing again is harmless and its size
  // stays 2.
  EXPECT_EQ(ccp->BoundaryExtract(boundary, nullptr, _link), 0);
  EXPECT_EQ(ccp->BoundaryExtract(boundary, nullptr, _native), 0);
  EXPECT_EQ(boundary.Size(), 2);
  ReleaseLocatorSet(set);
}

TEST_F(LocatorSetsTest, AFeatureContainerHandsSetsOutAndTakesThemBack) {
  // The same making and releasing of sets, reached through the manager interface of the feature
  // container extension.
  ZYLILocatorSetManager_var manager(new ZYLSDMFeatContExt(), ZYLAdopt);
  ASSERT_TRUE(manager);
  const int32_t before = TempoModels();
  ZYLILocatorSet_var set(manager->CreateLocatorSet(_container), ZYLAdopt);
  ASSERT_TRUE(set);
  EXPECT_EQ(TempoModels(), before + 1);
  manager->RemoveLocatorSet(set);
  // Handing the set back must bring the count to where it was before the set was made.
  EXPECT_EQ(TempoModels(), before);
}

}  // namespace
