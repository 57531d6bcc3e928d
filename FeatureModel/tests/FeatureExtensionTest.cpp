// Feature extensions: extension types made from the catalog's "FeatExt",
// extension features made in an applicative container of the extended
// feature's document and pointing back at it, and their deactivation.
#include "FeatureFixture.h"
#include "TraceCapture.h"
#include "ZYLDocument.h"
#include "ZYLESpecExtendable.h"
#include "ZYLICatalogManager.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatExtensions.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLinkServices.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLSpecExtensionServices.h"
#include "ZYLStorageManager.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kStream = "Extensions";

class FeatureExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The value is copied into a string because a later setenv may invalidate the pointer from
    // getenv. The separate flag tells a variable that was unset from one that was set but empty,
    // so TearDown can restore either state.
    const char* kept = std::getenv("ZYLGraphicPath");
    _hadPath = kept != nullptr;
    if (kept) _keptPath = kept;
    setenv("ZYLGraphicPath", ZYL_EXT_CATALOG_DIR, 1);
    CleanLocalCatalogPath();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session("extension session", session), S_OK);
    ZYLObject::DefType("ExtRootCont", "ZYLContainer");
    _document = ZYLDocument::Create("ZYLPart", "");
    // The containers nest: the root goes into the document, the compound container under the root,
    // and the applicative one under the compound. Each is the parent argument of the next, so the
    // order of creation is fixed.
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    _document->AddContainerToDocument(root);
    ZYLMOPlug* compound = ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    _applicative = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, compound, 1, ZYLMOFeatContType);
    // Activations name their target by this user identifier. Without it, calls passing kStream
    // would have no container to match.
    ZYLIUserId_var(_applicative)->SetUserId(ZYLUnicodeString(kStream));
    _features = Features(root);
    _extensions = Features(_applicative);
    // Stops here when either container is missing, since the next line creates the pad's type in
    // _features.
    ASSERT_TRUE(_features && _extensions);
    _pad = ZYLSpecObject::CreateStartUp("ExtPad", "ExtPad", _features)->Instanciate("P1");
  }
  void TearDown() override {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    // SetUp can stop at a failed assertion before a session exists, so the deletion depends on
    // there being one.
    if (ZYLSession::GetPtrSession()) Delete_Session("extension session", 0, 0);
    if (_hadPath)
      setenv("ZYLGraphicPath", _keptPath.c_str(), 1);
    else
      unsetenv("ZYLGraphicPath");
    CleanLocalCatalogPath();
  }
  static ZYLFeatContainer* Features(ZYLBaseUnknown* iPlug) {
    // The handler is empty when the object does not offer the interface; the null answer then
    // trips the assertion in SetUp.
    ZYLIFeatPlug_var plug(iPlug);
    return plug ? plug->GetFeatContainer() : nullptr;
  }
  ZYLIExtensionFactory_var Factory() const { return ZYLIExtensionFactory_var(_applicative); }
  // True when the container links the extension catalog.
  bool CatalogLinked() const {
    // ZYLAdopt makes the handler take over the reference that OpenCatalog returns, so probing for
    // the catalog leaves none behind.
    ZYLBaseUnknown_var root(ZYLICatalogManager_var(_applicative)
                                ->OpenCatalog(ZYLUnicodeString(ZYLExtensionCatalogName), "ZYLIContainer"),
                            ZYLAdopt);
    return !!root;
  }
  // The base extension type as the catalog defines it, in the applicative
  // container itself (found there before any catalog).
  void LocalBaseType() {
    // The type carries the same external attribute that the tests look up as "_ExtensionOf";
    // extension types derived from it inherit the place for the link to the extended feature.
    ZYLSpecObject::CreateStartUp(ZYLFeatExtType, ZYLFeatExtType, _extensions)
        ->AddAttribute(ZYLExtensionOfAttribute, tk_external);
  }
  // The extension features of the applicative container.
  std::vector<ZYLSpecObject*> ExtensionFeatures() const {
    std::vector<ZYLSpecObject*> found;
    _SEQUENCE_ZYLBaseUnknown_ptr members;
    _extensions->ListInstances("ZYLIExtension", members);
    for (uint32_t i = 0; i < members.length(); ++i) {
      ZYLISpecObject_var feature(members[i]);
      // ListInstances can answer startups as well, such as the extension types themselves; only
      // real instances are kept.
      if (feature && !feature->GetSpecObject()->IsAStartUp()) found.push_back(feature->GetSpecObject());
      // Released whether it was kept or not, so the pointers in the result carry no reference and
      // callers must not release them.
      members[i]->Release();
    }
    return found;
  }

  bool _hadPath = false;
  std::string _keptPath;
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _document = nullptr;
  ZYLMOPlug* _applicative = nullptr;
  ZYLFeatContainer* _features = nullptr;
  ZYLFeatContainer* _extensions = nullptr;
  ZYLSpecObject* _pad = nullptr;
};

TEST_F(FeatureExtensionTest, ExtensionTypesDeriveFromTheCatalogsBaseType) {
  ZYLIExtensionFactory_var factory = Factory();
  ASSERT_TRUE(factory);
  if (!CatalogLinked()) GTEST_SKIP() << "catalog links keep no names yet";
  ZYLIExtension* made = nullptr;
  ASSERT_EQ(factory->CreateExtension("ExtNotes", nullptr, &made), S_OK);
  // CreateExtension hands back a new reference through its last argument; adopting it frees the
  // test from releasing it. The calls further down pass null there because they only check the
  // return code.
  ZYLIExtension_var extension(made, ZYLAdopt);
  ASSERT_TRUE(extension);
  EXPECT_EQ(Str(extension->GetID()), "ExtNotes");
  EXPECT_EQ(extension->IsActive(), 0);
  ZYLSpecObject* type = _extensions->LocateStartUp(ZYLUnicodeString("ExtNotes"));
  ASSERT_TRUE(type);
  ASSERT_TRUE(type->GetSuperTypePtr());
  EXPECT_EQ(Str(type->GetSuperTypePtr()->GetTypeName()), "FeatExt");
  EXPECT_NE(type->GetSuperTypePtr()->GetFeatContainer(), _extensions) << "the catalog's";
  EXPECT_TRUE(type->GetAttrKeyPtr(ZYLUnicodeString("_ExtensionOf")));

  // A name in use, a base type nowhere to be found.
  EXPECT_EQ(factory->CreateExtension("ExtNotes", nullptr, nullptr), E_FAIL);
  EXPECT_EQ(factory->CreateExtension("ExtOther", "NoSuchBase", nullptr), E_FAIL);
  // The refused creation must not leave a half-made type behind under its name.
  EXPECT_EQ(_extensions->LocateStartUp(ZYLUnicodeString("ExtOther")), nullptr);
  // A type derived from an extension type.
  EXPECT_EQ(factory->CreateExtension("ExtMoreNotes", "ExtNotes", nullptr), S_OK);

  // Attributes on extension types.
  const ZYLUnicodeString text("Text"), lines("Lines");
  EXPECT_EQ(factory->AddAttributeOnExt("ExtNotes", &text, tk_string), S_OK);
  EXPECT_EQ(factory->AddAttributeOnExt("ExtNotes", &lines, tk_list, tk_string), S_OK);
  EXPECT_EQ(factory->AddAttributeOnExt("ExtNone", &text, tk_string), E_FAIL);
  // Asks for a real with an element kind under a name already declared. The checks that follow
  // show that Lines still has string elements.
  EXPECT_EQ(factory->AddAttributeOnExt("ExtNotes", &lines, tk_real, tk_string), E_FAIL);
  EXPECT_EQ(type->GetAttrKeyPtr(text)->GetType(), tk_string);
  EXPECT_EQ(type->GetAttrKeyPtr(lines)->GetListType(), tk_string);

  // Its extension features point at their feature through the catalog's
  // attribute, and lose it on deactivation.
  EXPECT_EQ(ZYLIExtendable_var(_pad)->ActivateExtension("ExtNotes", kStream, 0), S_OK);
  const std::vector<ZYLSpecObject*> features = ExtensionFeatures();
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(IsAFeatExtension(features[0]), 1);
  ZYLSpecAttribute* of = features[0]->GetAttrKeyPtr(ZYLUnicodeString("_ExtensionOf"));
  const ZYLBaseUnknown_var pointed = features[0]->GetExternalObject(of);
  ASSERT_TRUE(pointed);
  EXPECT_TRUE(pointed->IsEqual(_pad));
  // The form without stream name receives the applicative container itself, where the calls with a
  // stream name start from the document.
  EXPECT_EQ(ZYLDeactivateExtensions(_applicative), S_OK);
  // The feature is still readable after deactivation: only its link is cleared, the feature itself
  // stays.
  EXPECT_FALSE(features[0]->TestAttributeValue("_ExtensionOf"));
}

TEST_F(FeatureExtensionTest, WithoutTheCatalogNoBaseType) {
  if (CatalogLinked()) GTEST_SKIP() << "the catalog is there";
  // The capture has to be open before the call, as it is the trace written during the call that is
  // checked.
  TraceCapture capture("SpecExt");
  EXPECT_EQ(Factory()->CreateExtension("ExtNotes", nullptr, nullptr), E_FAIL);
  const std::string text = capture.Text();
  EXPECT_NE(text.find("Warning : OSM catalog could not be loaded !\n"), std::string::npos);
  EXPECT_NE(text.find("ZYLSpecExtFactory::CreateExtension <ExtNotes> rc=E_FAIL\n"), std::string::npos);
}

TEST_F(FeatureExtensionTest, ActivationsMakeExtensionFeaturesThatDeactivationCuts) {
  // With a local base type the test runs the same whether or not the catalog is linked.
  LocalBaseType();
  ASSERT_EQ(Factory()->CreateExtension("ExtNotes", nullptr, nullptr), S_OK);
  EXPECT_EQ(Factory()->CreateExtension("ExtNotes", nullptr, nullptr), E_FAIL);  // the name is taken
  ZYLIExtendable_var extendable(_pad);
  ASSERT_TRUE(extendable);
  {
    TraceCapture capture("SpecExt");
    EXPECT_EQ(extendable->ActivateExtension("ExtNotes", kStream, 0), S_OK);
    EXPECT_NE(capture.Text().find("Exiting ZYLESpecExtendable::ActivateExtension_Impl"), std::string::npos);
  }
  // Repeating the same activation succeeds and makes a second extension feature rather than
  // finding the first, hence the two features counted below.
  EXPECT_EQ(extendable->ActivateExtension("ExtNotes", kStream, 0), S_OK);
  // Nothing to instantiate, nowhere to put it.
  EXPECT_EQ(extendable->ActivateExtension("ExtUnknown", kStream, 0), E_FAIL);
  {
    TraceCapture capture("SpecExt");
    EXPECT_EQ(extendable->ActivateExtension("ExtNotes", "Nowhere", 0), E_FAIL);
    EXPECT_NE(capture.Text().find("no applicative container found for extension"), std::string::npos);
  }
  EXPECT_EQ(extendable->IsExtensionActive("ExtNotes", kStream), E_FAIL);
  EXPECT_EQ(extendable->DeactivateExtension("ExtNotes", 0), E_FAIL);

  // Listed after the failed activations too, so a count of 2 also shows that those left no feature
  // behind.
  const std::vector<ZYLSpecObject*> made = ExtensionFeatures();
  ASSERT_EQ(made.size(), 2u);
  EXPECT_NE(made[0], made[1]);
  for (ZYLSpecObject* extension : made) {
    EXPECT_EQ(IsAFeatExtension(extension), 1);
    EXPECT_EQ(extension->GetFeatContainer(), _extensions);
    ZYLSpecAttribute* of = extension->GetAttrKeyPtr(ZYLUnicodeString("_ExtensionOf"));
    ASSERT_TRUE(of);
    const ZYLBaseUnknown_var pointed = extension->GetExternalObject(of);
    ASSERT_TRUE(pointed);
    EXPECT_TRUE(pointed->IsEqual(_pad));
  }
  EXPECT_EQ(IsAFeatExtension(_pad), 0);
  EXPECT_EQ(IsAFeatExtension(nullptr), 0);
  EXPECT_EQ(IsFeatExtensionOf(made[0], _pad), 0);

  EXPECT_EQ(ZYLActivateExtensions(_document, kStream), S_OK);
  EXPECT_EQ(ZYLDeactivateExtensions(_document, kStream), S_OK);
  const std::vector<ZYLSpecObject*> kept = ExtensionFeatures();
  // Compares the same pointers in the same order: activating and deactivating the container
  // neither adds nor removes extension features.
  EXPECT_EQ(kept, made);
  for (ZYLSpecObject* extension : kept) EXPECT_FALSE(extension->TestAttributeValue("_ExtensionOf"));
}

TEST_F(FeatureExtensionTest, ContainerWalksCheckTheirArguments) {
  // Two kinds of failure are told apart: a null object or a null or empty stream name gives
  // E_UNEXPECTED, while a usable name that matches no container gives E_FAIL, as for "Nowhere"
  // below.
  EXPECT_EQ(ZYLActivateExtensions(_document, ""), E_UNEXPECTED);
  EXPECT_EQ(ZYLActivateExtensions(_document, nullptr), E_UNEXPECTED);
  EXPECT_EQ(ZYLActivateExtensions(nullptr, kStream), E_UNEXPECTED);
  EXPECT_EQ(ZYLDeactivateExtensions(_document, ""), E_UNEXPECTED);
  EXPECT_EQ(ZYLActivateExtensions(static_cast<ZYLBaseUnknown*>(nullptr)), E_UNEXPECTED);
  EXPECT_EQ(ZYLDeactivateExtensions(static_cast<ZYLBaseUnknown*>(nullptr)), E_UNEXPECTED);
  TraceCapture capture("SpecExt");
  EXPECT_EQ(ZYLActivateExtensions(_document, "Nowhere"), E_FAIL);
  EXPECT_EQ(ZYLDeactivateExtensions(_document, "Nowhere"), E_FAIL);
  const std::string text = capture.Text();
  EXPECT_NE(text.find("No applicative container <Nowhere> found for extensions"), std::string::npos);
  // A document without compound container.
  ZYLDocument* bare = ZYLDocument::Create("ZYLPart", "");
  EXPECT_EQ(ZYLActivateExtensions(bare, kStream), E_FAIL);
}

// An extension made from a reference feature is a copy of it: an instance
// re-based on the reference's own reference that keeps the reference's
// values, in the reference's container when no stream is named.
TEST_F(FeatureExtensionTest, AnExtensionFromAReferenceCopiesIt) {
  LocalBaseType();
  ASSERT_EQ(Factory()->CreateExtension("ExtNotes", nullptr, nullptr), S_OK);
  const ZYLUnicodeString text("Text");
  ASSERT_EQ(Factory()->AddAttributeOnExt("ExtNotes", &text, tk_string), S_OK);
  ZYLSpecObject* type = _extensions->LocateStartUp(ZYLUnicodeString("ExtNotes"));
  ASSERT_TRUE(type);
  ZYLSpecObject* model = type->Instanciate("Model");
  // Set on the model alone, not on its type, so the copy can only read "kept" if the model's own
  // value was carried over.
  model->SetString(model->GetAttrKeyPtr(text), ZYLUnicodeString("kept"));
  // The form that takes a reference feature is called on the implementation class, so the test
  // goes from the interface to the object behind it.
  auto* extendable = dynamic_cast<ZYLESpecExtendable*>(ZYLIExtendable_var(_pad)->GetImpl(1));
  ASSERT_TRUE(extendable);
  // Both names are null: the model alone decides what is made and in which container.
  ASSERT_EQ(extendable->ActivateExtension_Impl(nullptr, nullptr, model), S_OK);
  std::vector<ZYLSpecObject*> made = ExtensionFeatures();
  // The model is itself an instance of an extension type and is listed too; taking it out of the
  // two features leaves the copy.
  std::erase(made, model);
  ASSERT_EQ(made.size(), 1u);
  ZYLSpecObject* copy = made[0];
  EXPECT_EQ(copy->GetFeatContainer(), _extensions);
  EXPECT_EQ(copy->GetReferencePtr(), type) << "re-based on the model's own reference";
  EXPECT_EQ(Str(copy->GetString(copy->GetAttrKeyPtr(text))), "kept");
  const ZYLBaseUnknown_var pointed = copy->GetExternalObject(copy->GetAttrKeyPtr(ZYLUnicodeString("_ExtensionOf")));
  ASSERT_TRUE(pointed);
  EXPECT_TRUE(pointed->IsEqual(_pad));
  // Activation writes the link on the copy only; the model stays unattached.
  EXPECT_FALSE(model->TestAttributeValue("_ExtensionOf"));
}

}  // namespace
