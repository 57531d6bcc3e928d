// Standards: features of a container made local standards, copies of
// features of another document found again until their origin changes,
// and the lists of a container's standards.
#include "FeatureFixture.h"
#include "ZYLDocument.h"
#include "ZYLEStandardSpecObject.h"
#include "ZYLICatalog.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIStandards.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <unistd.h>

#include <filesystem>
#include <memory>

namespace {

// Checks how a factory taken from a target container's plug turns features into standards. A
// feature of the target itself becomes a standard in place, while a feature of the source catalog
// is copied into the target and that copy is handed out until the origin changes. SetUp opens a
// session, creates both catalogs and keeps _p1, an instance in the source with Width 4.0, as the
// foreign origin. The tests go through FindOrCreate and compare the features behind the answers by
// pointer, which tells a reused standard from a new one.
class StandardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep parallel runs and neighbouring tests out of each
    // other's catalog files.
    _folder = std::filesystem::temp_directory_path() /
              ("fmstandard_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_folder);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session("standard session", session), S_OK);
    _source = Catalog("source.ZYLfct", _sourcePlug);
    _target = Catalog("target.ZYLfct", _targetPlug);
    ASSERT_TRUE(_source && _target);
    ZYLSpecObject* pad = ZYLSpecObject::CreateStartUp("StdPad", "StdPad", _source);
    pad->AddAttribute("Width", tk_real);
    _p1 = pad->Instanciate("P1");
    _p1->SetDouble("Width", 4.0);
    _factory = ZYLIFactoryOfStandards_var(_targetPlug);
    ASSERT_TRUE(_factory);
  }
  void TearDown() override {
    // These handles hold references into the catalogs, so they are emptied before the models, the
    // documents and finally the session are deleted.
    _factory = NULL_var;
    _sourcePlug = NULL_var;
    _targetPlug = NULL_var;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session("standard session", 0, 0);
    // With an error_code, a folder that cannot be removed does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  // oPlug adopts the reference that CreateCatalog hands out. The container comes back as a bare
  // pointer, so the fixture keeps the plug beside it. Null on failure, which SetUp turns into a
  // fatal assertion.
  ZYLFeatContainer* Catalog(const char* iName, ZYLBaseUnknown_var& oPlug) {
    ZYLICatalog* made = nullptr;
    const ZYLUnicodeString name((_folder / iName).string().c_str());
    if (CreateCatalog(&name, &made) != S_OK || !made) return nullptr;
    oPlug = ZYLBaseUnknown_var(made, ZYLAdopt);
    return ZYLIFeatPlug_var(oPlug)->GetFeatContainer();
  }
  // The returned handle adopts the reference from the factory, so callers release nothing. A wrong
  // HRESULT is only recorded and the handle may then be empty, so tests that dereference it assert
  // on it first.
  ZYLIStandard_var FindOrCreate(ZYLSpecObject* iFeature, HRESULT iExpected = S_OK) {
    ZYLIStandard* found = nullptr;
    EXPECT_EQ(_factory->FindOrCreateFrom(iFeature, &found), iExpected);
    return ZYLIStandard_var(found, ZYLAdopt);
  }
  static ZYLSpecObject* FeatureOf(const ZYLIStandard_var& iStandard) {
    ZYLISpecObject_var feature(iStandard);
    return feature ? feature->GetSpecObject() : nullptr;
  }

  std::filesystem::path _folder;
  ZYLMOExtTestPlugIn _plugIn;
  ZYLBaseUnknown_var _sourcePlug, _targetPlug;
  ZYLFeatContainer* _source = nullptr;
  ZYLFeatContainer* _target = nullptr;
  ZYLSpecObject* _p1 = nullptr;
  ZYLIFactoryOfStandards_var _factory;
};

TEST_F(StandardTest, APlainFeatureIsNoStandard) {
  // A plain feature does answer the standard interface, so a valid handle proves nothing; it is
  // the E_UNEXPECTED from the queries that tells it is no standard.
  ZYLIStandard_var standard(_p1);
  ASSERT_TRUE(standard);
  void* origin = reinterpret_cast<void*>(1);
  EXPECT_EQ(standard->GetOrigin(IID_ZYLISpecObject, &origin), E_UNEXPECTED);
  ZYLUnicodeString context;
  EXPECT_EQ(standard->GetOriginContext(context), E_UNEXPECTED);
  ZYLTime time;
  EXPECT_EQ(standard->GetCreationTime(time), E_UNEXPECTED);
  EXPECT_EQ(standard->IsSynchronized(), E_UNEXPECTED);
  EXPECT_EQ(standard->IsLocal(), E_UNEXPECTED);
  EXPECT_EQ(_factory->FindOrCreateFrom(nullptr, nullptr), E_UNEXPECTED);
  ZYLIStandard* none = nullptr;
  EXPECT_EQ(_factory->FindReferenceOf(nullptr, &none), E_UNEXPECTED);
  // With no standard made yet the listing fails, even with local ones asked for, and leaves the
  // pointer null, so there is no list to delete.
  ZYLListValZYLIStandard_var* list = nullptr;
  EXPECT_EQ(_factory->ListReferences(1, &list), E_FAIL);
  EXPECT_EQ(list, nullptr);
}

TEST_F(StandardTest, AFeatureOfTheContainerBecomesALocalStandard) {
  // The startup and its instance are created in _target, the factory's own container, and that
  // makes the result local.
  ZYLSpecObject* hole = ZYLSpecObject::CreateStartUp("StdHole", "StdHole", _target)->Instanciate("H1");
  const ZYLIStandard_var first = FindOrCreate(hole);
  ASSERT_TRUE(first);
  EXPECT_EQ(FeatureOf(first), hole);
  EXPECT_TRUE(hole->IsStandard());
  EXPECT_EQ(first->IsLocal(), 1);
  EXPECT_EQ(first->IsSynchronized(), S_OK);
  void* origin = nullptr;
  ASSERT_EQ(first->GetOrigin(IID_ZYLISpecObject, &origin), S_OK);
  // GetOrigin answers through a void pointer, so the cast must name the same interface as the IID
  // passed in. Adopting it gives back the reference.
  ZYLISpecObject_var originFeature(static_cast<ZYLISpecObject*>(origin), ZYLAdopt);
  EXPECT_EQ(originFeature->GetSpecObject(), hole);
  ZYLUnicodeString context;
  // The context is the storage name of the document that holds the origin, which for a local
  // standard is the target document itself.
  ASSERT_EQ(first->GetOriginContext(context), S_OK);
  EXPECT_EQ(Str(context), Str(ZYLDocument::GetDocumentOfContainer(_targetPlug.Get())->StorageName()));
  // Found again as it is.
  EXPECT_EQ(FeatureOf(FindOrCreate(hole)), hole);
}

TEST_F(StandardTest, CopiesOfAnotherDocumentsFeatureAreFoundUntilItChanges) {
  const ZYLIStandard_var copy = FindOrCreate(_p1);
  ASSERT_TRUE(copy);
  ZYLSpecObject* copied = FeatureOf(copy);
  ASSERT_TRUE(copied);
  EXPECT_NE(copied, _p1);
  EXPECT_EQ(copied->GetFeatContainer(), _target);
  EXPECT_EQ(copied->GetDouble("Width"), 4.0);
  EXPECT_EQ(copy->IsLocal(), 0);
  EXPECT_EQ(copy->IsSynchronized(), S_OK);
  ZYLUnicodeString context;
  ASSERT_EQ(copy->GetOriginContext(context), S_OK);
  EXPECT_EQ(Str(context), Str(ZYLDocument::GetDocumentOfContainer(_sourcePlug.Get())->StorageName()));
  // FindReferenceOf goes the other way, from the copy back to its origin in the source catalog.
  ZYLIStandard* origin = nullptr;
  ASSERT_EQ(_factory->FindReferenceOf(copy.Get(), &origin), S_OK);
  ZYLIStandard_var originStandard(origin, ZYLAdopt);
  EXPECT_EQ(FeatureOf(originStandard), _p1);

  // No change: the same copy.
  EXPECT_EQ(FeatureOf(FindOrCreate(_p1)), copied);
  // The origin changes: the copy is out of date, and a new one is made.
  _p1->SetDouble("Width", 6.0);
  EXPECT_EQ(copy->IsSynchronized(), S_FALSE);
  // The outdated copy is not reused: the answer is another feature with Width 6.0, and from here
  // on this newer copy is the one found for _p1.
  const ZYLIStandard_var fresh = FindOrCreate(_p1);
  ASSERT_TRUE(fresh);
  EXPECT_NE(FeatureOf(fresh), copied);
  EXPECT_EQ(FeatureOf(fresh)->GetDouble("Width"), 6.0);
  EXPECT_EQ(fresh->IsSynchronized(), S_OK);
  EXPECT_EQ(FeatureOf(FindOrCreate(_p1)), FeatureOf(fresh));

  // Copied standards are listed; local ones only when asked for.
  ZYLSpecObject* hole = ZYLSpecObject::CreateStartUp("StdHole", "StdHole", _target)->Instanciate("H1");
  FindOrCreate(hole);
  // The caller owns the list, so held deletes it once the feature pointers have been read out.
  auto listed = [this](int iWithLocal) {
    ZYLListValZYLIStandard_var* list = nullptr;
    EXPECT_EQ(_factory->ListReferences(iWithLocal, &list), S_OK);
    std::unique_ptr<ZYLListValZYLIStandard_var> held(list);
    std::vector<ZYLSpecObject*> features;
    if (held)
      for (const ZYLIStandard_var& s : *held) features.push_back(FeatureOf(s));
    return features;
  };
  const std::vector<ZYLSpecObject*> copies = listed(0);
  // Two copies of _p1 count here, the outdated one and the fresh one; the local hole is left out.
  // Asking for local ones as well gives 2 + 1 = 3.
  EXPECT_EQ(copies.size(), 2u);
  EXPECT_EQ(std::count(copies.begin(), copies.end(), hole), 0);
  const std::vector<ZYLSpecObject*> all = listed(1);
  EXPECT_EQ(all.size(), 3u);
  EXPECT_EQ(std::count(all.begin(), all.end(), hole), 1);
}

// The origin's last modification covers its components: a change in one
// of them makes the copy out of date too.
TEST_F(StandardTest, AChangeInAComponentOfTheOriginMakesANewCopy) {
  ZYLSpecObject* bolt = ZYLSpecObject::CreateStartUp("StdBolt", "StdBolt", _source);
  bolt->AddAttribute("Len", tk_real);
  ZYLSpecAttribute* part = _p1->AddAttribute("Part", tk_component);
  _p1->SetSpecObject(part, bolt->Instanciate("B1"));
  // Read back from _p1 rather than kept from Instanciate, so the later change is made on the very
  // object that _p1 holds.
  ZYLSpecObject* component = _p1->GetSpecObject(part);
  ASSERT_TRUE(component);
  const ZYLIStandard_var copy = FindOrCreate(_p1);
  ASSERT_TRUE(copy);
  ZYLSpecObject* copied = FeatureOf(copy);
  // The copy is still found before the change, so the miss further down comes from the component's
  // new Len alone; no attribute of _p1 itself is set in between.
  EXPECT_EQ(FeatureOf(FindOrCreate(_p1)), copied);
  component->SetDouble("Len", 2.0);
  EXPECT_EQ(copy->IsSynchronized(), S_FALSE);
  const ZYLIStandard_var fresh = FindOrCreate(_p1);
  ASSERT_TRUE(fresh);
  EXPECT_NE(FeatureOf(fresh), copied);
  EXPECT_EQ(fresh->IsSynchronized(), S_OK);
}

}  // namespace
