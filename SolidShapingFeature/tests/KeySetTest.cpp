// The attribute-key cache: keys of the catalog's startups are kept, one
// slot per getter, until the catalog lets them go; a key found through a
// feature outside the catalog is answered for that call only, so a later
// caller of another type gets no stale key.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtContainer.h"
#include "ZYLPrtCont.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"
#include "ZYLSpecObject.h"

namespace {

class KeySetTest : public ::testing::Test {
 protected:
  // Late types are the process's: "Prism" and "Limit" keep the supertypes
  // the catalog gives them.
  KeySetTest() : _container(new ZYLFeatContainer) {
    ZYLMfMakeStartUps(_container);
    _supers["Prism"] = _container->LocateStartUp(ZYLUnicodeString(MfFormFeature));
    _supers["Limit"] = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("SimpleLimit"), ZYLUnicodeString("SimpleLimit"),
                                                    _container,
                                                    _container->LocateStartUp(ZYLUnicodeString(MfInternalFeature)));
  }
  ~KeySetTest() override { _container->Release(); }
  // An instance of a new startup of that type with those attributes.
  ZYLISpecAttrAccess_var Make(const char* iType, std::initializer_list<const char*> iAttributes) {
    ZYLSpecObject* startup =
        ZYLSpecObject::CreateStartUp(ZYLUnicodeString(iType), ZYLUnicodeString(iType), _container, _supers[iType]);
    for (const char* name : iAttributes) startup->AddAttribute(name, tk_specobject);
    return ZYLISpecAttrAccess_var(startup->Instanciate(ZYLUnicodeString(iType) + ZYLUnicodeString(".1")));
  }
  ZYLFeatContainer* _container;
  std::map<std::string, ZYLSpecObject*> _supers;
};

TEST_F(KeySetTest, AKeyFoundOutsideTheCatalogIsNotKept) {
  ZYLISpecAttrAccess_var prism = Make("Prism", {"Sketch", "Profile"});
  ZYLISpecAttrAccess_var revol = Make("Revol", {"Profile"});
  ZYLISpecAttrKey* sketch = ZYLKeySetSolidShaping::GetKeyPrismSketch(prism.Get());
  ASSERT_NE(sketch, nullptr);
  EXPECT_EQ(sketch->GetName(), ZYLUnicodeString("Sketch"));
  // A revolution without "Sketch": no key, the prism's is not kept.
  EXPECT_EQ(ZYLKeySetSolidShaping::GetKeyRevolSketch(revol.Get()), nullptr);
  EXPECT_EQ(ZYLKeySetSolidShaping::GetKeyPrismSketch(revol.Get()), nullptr);
  // The prism still finds its own, the same key every time.
  EXPECT_EQ(ZYLKeySetSolidShaping::GetKeyPrismSketch(prism.Get()), sketch);
  EXPECT_EQ(ZYLKeySetSolidShaping::GetKeyRevolProfile(revol.Get())->GetName(), ZYLUnicodeString("Profile"));
  EXPECT_EQ(ZYLKeySetSolidShaping::GetKeyPrismProfile(nullptr), nullptr);
}

TEST_F(KeySetTest, GettersGiveTheirOwnAttributeNames) {
  ZYLISpecAttrAccess_var limit = Make("Limit", {"Length", "Type", "Init"});
  ZYLISpecAttrAccess_var chamfer = Make("Chamfer", {"RibbonList"});
  ZYLISpecAttrAccess_var hole = Make("HoleLimit", {"Length", "Init", "Type", "BottomAngle"});
  const struct {
    ZYLISpecAttrKey* key;
    const char* name;
  } rows[] = {
      {ZYLKeySetSolidShaping::GetKeyLimitLength(limit.Get()), "Length"},
      {ZYLKeySetSolidShaping::GetKeySimpleLimitType(limit.Get()), "Type"},
      {ZYLKeySetSolidShaping::GetKeySimpleLimitInit(limit.Get()), "Init"},
      {ZYLKeySetSolidShaping::GetKeyChamferRibbonList(chamfer.Get()), "RibbonList"},
      {ZYLKeySetSolidShaping::GetKeyHoleLimitBottomAngle(hole.Get()), "BottomAngle"},
  };
  for (const auto& row : rows) {
    ASSERT_NE(row.key, nullptr) << row.name;
    EXPECT_EQ(row.key->GetName(), ZYLUnicodeString(row.name));
  }
}

// A container standing for the catalog "SolidShaping.feat": the
// document it belongs to is stored under that name.
class KeySetCatalogTest : public KeySetTest {
 protected:
  void SetUp() override {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(KeySetSession, session), S_OK);
    _container->AdoptDocument(ZYLDocument::Create("feat", "SolidShaping.feat"));
  }
  void TearDown() override {
    _container->ReleaseKeys();
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(KeySetSession, 0, 0);
  }
  static constexpr const char* KeySetSession = "key set catalog";
  ZYLMOExtTestPlugIn _plugIn;
};

TEST_F(KeySetCatalogTest, CatalogKeysAreKeptPerGetterUntilTheCatalogLetsThemGo) {
  ZYLISpecAttrAccess_var prism = Make("Prism", {"Sketch", "Profile"});
  ZYLISpecAttrAccess_var revol = Make("Revol", {"Sketch"});
  ZYLISpecAttrAccess_var limit = Make("Limit", {"Length"});
  // A first call through a type without the attribute: null, nothing kept.
  EXPECT_EQ(ZYLKeySetSolidShaping::GetKeyPrismSketch(limit.Get()), nullptr);
  ZYLISpecAttrKey* prismSketch = ZYLKeySetSolidShaping::GetKeyPrismSketch(prism.Get());
  ZYLISpecAttrKey* revolSketch = ZYLKeySetSolidShaping::GetKeyRevolSketch(revol.Get());
  ASSERT_NE(prismSketch, nullptr);
  ASSERT_NE(revolSketch, nullptr);
  EXPECT_NE(prismSketch, revolSketch);  // one name, two slots
  // Kept: later calls answer the slot whatever object they pass.
  EXPECT_EQ(ZYLKeySetSolidShaping::GetKeyPrismSketch(limit.Get()), prismSketch);
  EXPECT_EQ(ZYLKeySetSolidShaping::GetKeyRevolSketch(prism.Get()), revolSketch);
  // Let go: the next call looks the key up again through its object.
  _container->ReleaseKeys();
  EXPECT_EQ(ZYLKeySetSolidShaping::GetKeyPrismSketch(limit.Get()), nullptr);
  EXPECT_EQ(ZYLKeySetSolidShaping::GetKeyPrismSketch(prism.Get()), prismSketch);
  EXPECT_EQ(ZYLKeySetSolidShaping::GetKeyPrismSketch(revol.Get()), prismSketch);
}

}  // namespace
