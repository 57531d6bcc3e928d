// The feature container as the extension of a container entity's plug
// ("ZYLFeatCont"): its document found through the containers above it,
// the object modeler's container interfaces answered through it, and its
// loading on demand under partial load.
#include "FeatureFixture.h"
#include "ZYLDocument.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMODocDrivers.h"
#include "ZYLMOExtInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLSpecContStream.h"
#include "ZYLStorageManager.h"

#include <unistd.h>

#include <filesystem>


namespace {

class FeatContainerPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = std::filesystem::temp_directory_path() /
              ("fmplace_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_folder);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session("placement session", session), S_OK);
    ZYLObject::DefType("FpRootCont", "ZYLContainer");
    _document = ZYLDocument::Create("FpDoc", "");
    _root = ZYLMOPlug::CreateContainer("FpRootCont", nullptr, 1, nullptr);
    _document->AddContainerToDocument(_root);
    _compound = ZYLMOPlug::CreateContainer("ZYLCompoundCont", _root, 1, "ZYLContainer");
    _features = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, _compound, 1, ZYLMOFeatContType);
  }
  void TearDown() override {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session("placement session", 0, 0);
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  static ZYLFeatContainer* FeaturesOf(ZYLBaseUnknown* iPlug) {
    ZYLIFeatPlug_var plug(iPlug);
    return plug ? plug->GetFeatContainer() : nullptr;
  }

  std::filesystem::path _folder;
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _document = nullptr;
  ZYLMOPlug* _root = nullptr;
  ZYLMOPlug* _compound = nullptr;
  ZYLMOPlug* _features = nullptr;
};

TEST_F(FeatContainerPlacement, ThePlugIsAFeatureContainerAndAnswersTheContainerInterfaces) {
  ZYLFeatContainer* container = FeaturesOf(_features);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->GetImpl(0), _features);
  // The object modeler's container interfaces reach the same extension;
  // the members, with the features, come from the stream extension.
  ZYLIContainer_var members(_features);
  ASSERT_TRUE(members);
  EXPECT_NE(dynamic_cast<ZYLSpecContStream*>(members->GetImpl(1)), nullptr);
  ZYLIUuid_var uuid(_features);
  ASSERT_TRUE(uuid);
  EXPECT_NE(uuid->GetUuid(), nullptr);
  // Features created in it are listed among the container's members' plug.
  ZYLSpecObject* startup = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("FpPad"), ZYLUnicodeString("FpPad"),
                                                        container);
  EXPECT_EQ(container->LocateStartUp(ZYLUnicodeString("FpPad")), startup);
}

TEST_F(FeatContainerPlacement, TheDocumentIsFoundThroughTheContainersAboveAndCached) {
  ZYLFeatContainer* container = FeaturesOf(_features);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->GetDocument(), _document);
  EXPECT_EQ(ZYLIFeatPlug_var(_features)->GetDocument(), _document);
  // Adopting another document changes nothing once one is found.
  ZYLDocument* other = ZYLDocument::Create("FpDoc", "");
  EXPECT_EQ(container->AdoptDocument(other), _document);
  EXPECT_EQ(container->GetDocument(), _document);
}

TEST_F(FeatContainerPlacement, OutsideADocumentNoDocumentUnlessLinksAreCounted) {
  const int32_t counted = ActiveLinkCount;
  // A feature container that is the root of a model listed by no document.
  ZYLMOPlug* alone = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  ZYLMOPlug* inner = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, alone, 1, ZYLMOFeatContType);
  ActiveLinkCount = 0;
  EXPECT_EQ(FeaturesOf(inner)->GetDocument(), nullptr);
  // Counted links: the root takes the session's current document, and the
  // inner container the document of that outermost feature container.
  ActiveLinkCount = 1;
  ZYLDocument* was = ZYLSession::GetCurrentDoc();
  ZYLDocument* current = ZYLDocument::Create("FpDoc", "");
  ZYLSession::SetCurrentDoc(current);
  EXPECT_EQ(FeaturesOf(inner)->GetDocument(), current);
  EXPECT_EQ(FeaturesOf(alone)->GetDocument(), current);
  ZYLSession::SetCurrentDoc(was);
  ActiveLinkCount = counted;
}

TEST_F(FeatContainerPlacement, AContainerOnItsOwnTakesTheDocumentItAdopts) {
  auto* container = new ZYLFeatContainer;
  EXPECT_EQ(container->GetDocument(), nullptr);
  EXPECT_EQ(container->AdoptDocument(_document), nullptr);
  EXPECT_EQ(container->GetDocument(), _document);
  container->Release();
}

TEST_F(FeatContainerPlacement, UnderPartialLoadEveryAccessLoadsTheContainer) {
  const std::string path = (_folder / "partial.FpDoc").string();
  ASSERT_EQ(SaveDoc(path.c_str(), _document), 0);
  ZYLMOModel::DeleteAll();
  _document = ZYLDocument::Create("FpDoc", "");
  ASSERT_EQ(LoadDoc(path.c_str(), _document), 0);
  ZYLIContainer_var compound(_document->GetCompoundContainer().Get());
  ASSERT_TRUE(compound);
  ZYLMembersHolder members(compound->ListMembers("ZYLIContainer"));
  ASSERT_TRUE(members && members->length() == 1);
  ZYLBaseUnknown* reloaded = (*members)[0];
  ZYLIPersistStorage_var storage(reloaded);
  ASSERT_TRUE(storage);

  const int32_t partial = ActivePartialLoad;
  ActivePartialLoad = 1;
  ASSERT_EQ(storage->IsLoaded(), 1) << "not loaded before its first access";
  ZYLFeatContainer* container = FeaturesOf(reloaded);
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(container->LocateStartUp(ZYLUnicodeString("FpNone")), nullptr);
  EXPECT_EQ(storage->IsLoaded(), 0) << "the lookup loaded the container";
  EXPECT_EQ(container->IsMarkedLoaded(), 0) << "partial load: ask again next time";
  EXPECT_EQ(container->GetDocument(), _document);
  ActivePartialLoad = partial;
}

}  // namespace
