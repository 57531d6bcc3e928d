// Feature containers as targets of links: the binary names of their
// features (tag 0x09), the names they do not serve, and their linkable view.
#include "FeatureFixture.h"
#include "ZYLBindParameters.h"
#include "ZYLDocument.h"
#include "ZYLIFeatPlug.h"
#include "ZYLILinkableObject.h"
#include "ZYLISpecObject.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLLinkableCont.h"
#include "ZYLMODocDrivers.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMetaClass.h"
#include "ZYLNamingCont.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"
#include "TraceCapture.h"

#include <unistd.h>

#include <filesystem>

// The naming context of the test type "CnNamed": the one-byte name 0x42
// designates the feature itself.
class CnFeatureNaming : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  // The container calls this with what follows the five-byte feature name. For 0x09, four number
  // bytes and 0x42, iName is the single byte 0x42. GetImpl(0) gives the feature this extension
  // sits on, and the answer is that feature seen through the requested interface.
  ZYLBaseUnknown* GetObject_B(const _SEQUENCE_octet& iName, const char* iInterfaceName, ZYLIBindParameters*) {
    // The length is tested first, so an empty name never reaches iName[0]. The rest 0x42 0x43 has
    // length 2 and is refused here, although its first byte matches.
    if (iName.length() != 1 || iName[0] != 0x42) return nullptr;
    void* out = nullptr;
    // The reference obtained by QueryInterface passes to the caller, which has to release or adopt
    // it. An interface the feature does not offer gives null.
    return SUCCEEDED(GetImpl(0)->QueryInterface(iInterfaceName, &out)) ? static_cast<ZYLBaseUnknown*>(out) : nullptr;
  }
};
ZYLImplementClass(CnFeatureNaming, ZYLExtensionAdapter, ZYLDataExtension, "CnNamed", "FeatureModelerTests");
ZYLBindInterface(ZYLINamingContext, CnFeatureNaming);

namespace {
_SEQUENCE_octet Name(std::initializer_list<uint8_t> iBytes) {
  _SEQUENCE_octet name;
  for (uint8_t b : iBytes) name.Append(b);
  return name;
}

// The name of a feature: 0x09 and its number, least significant byte first.
_SEQUENCE_octet FeatureName(int32_t iNumber) {
  // Going through unsigned keeps the shifts defined for negative numbers: -1 becomes 0xFFFFFFFF,
  // hence four bytes 0xFF.
  const auto n = static_cast<uint32_t>(iNumber);
  // Number 258 (0x0102) gives 09 02 01 00 00. The casts keep the low eight bits of each shift, and
  // the braced list would not accept the narrowing without them.
  return Name({0x09, static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8), static_cast<uint8_t>(n >> 16),
               static_cast<uint8_t>(n >> 24)});
}

// A feature container on its plug, as in a document.
class ContainerNames : public ::testing::Test {
 protected:
  // EXPECT is used because the ASSERT macros return from their function, which a constructor does
  // not allow. A failure here is recorded and the set-up goes on.
  ContainerNames() {
    EXPECT_EQ(Create_Session("names session", _session), S_OK);
    _plug = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    ZYLIFeatPlug_var features(_plug);
    _container = features ? features->GetFeatContainer() : nullptr;
    _naming = ZYLINamingContext_var(_plug);
    _pad = ZYLSpecObject::CreateStartUp("CnPad", "CnPad", _container);
    _instance = _pad->Instanciate("P1");
  }
  ~ContainerNames() override {
    // Dropped by hand because members are destroyed only after this body, when the plug behind the
    // interface and the session would already be gone.
    _naming = ZYLINamingContext_var();
    ZYLMOModel::DeleteAll();
    Delete_Session("names session", 0, 0);
  }
  // The smart pointer adopts the reference that GetObject_B returns, so a test can use the result
  // as a temporary without releasing it.
  ZYLBaseUnknown_var Resolve(const _SEQUENCE_octet& iName, const char* iInterface = "ZYLISpecObject") {
    return ZYLBaseUnknown_var(_naming->GetObject_B(iName, iInterface, nullptr), ZYLAdopt);
  }

  // Members are built before the constructor body and destroyed after the destructor body, so the
  // plug-in is there both when the plug is created and when DeleteAll gives it up.
  ZYLMOExtTestPlugIn _plugIn;
  ZYLSession* _session = nullptr;
  ZYLMOPlug* _plug = nullptr;
  ZYLFeatContainer* _container = nullptr;
  ZYLINamingContext_var _naming;
  ZYLSpecObject* _pad = nullptr;
  ZYLSpecObject* _instance = nullptr;
};
}  // namespace

TEST_F(ContainerNames, TheContainerAnswersWithItsOwnNamingAndLinkableViews) {
  ASSERT_TRUE(_naming);
  // GetImpl(1) gives the extension that implements the interface, where GetImpl(0) gives the
  // object it extends.
  EXPECT_NE(dynamic_cast<ZYLNamingCont*>(_naming->GetImpl(1)), nullptr);
  ZYLILinkableObject_var linkable(_plug);
  ASSERT_TRUE(linkable);
  EXPECT_NE(dynamic_cast<ZYLLinkableCont*>(linkable->GetImpl(1)), nullptr);
  EXPECT_EQ(linkable->GetDocument(), _container->GetDocument());
  EXPECT_EQ(linkable->GetAdditionalInfos().length(), 0u);
  // Starts at 0 so that the 1 expected below can only have been written by the call.
  uint8_t all = 0;
  linkable->ListSupportedAreasIdentifier(nullptr, all);
  EXPECT_EQ(all, 1);
  EXPECT_EQ(linkable->IsAFilledArea(ZYLUnicodeString("x")), 0);
  EXPECT_EQ(linkable->ExternalBindPointedObjects("x", nullptr).Size(), 0);
  // "P1" is the name of an existing instance, so the null shows that character names are not
  // resolved, even when they would match.
  EXPECT_EQ(_naming->GetObject(ZYLUnicodeString("P1"), "ZYLISpecObject", nullptr), nullptr);
  EXPECT_EQ(_naming->CreateIndex(), 1);
  EXPECT_EQ(_naming->UnsetIndex(), 1);
  std::unique_ptr<_SEQUENCE_ZYLBaseUnknown_ptr> listed(_naming->ListNamedObjects("ZYLISpecObject"));
  ASSERT_TRUE(listed);
  EXPECT_EQ(listed->length(), 0u);
}

TEST_F(ContainerNames, AFiveByteNameGivesTheFeatureAndShorterOnesNothing) {
  ZYLBaseUnknown_var found = Resolve(FeatureName(_instance->GetInstanceNumber()));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetImpl(0), _instance);
  EXPECT_TRUE(ZYLISpecObject_var(found.Get()));
  // The feature exists, as the lines above show, so null here comes from the interface alone.
  EXPECT_FALSE(Resolve(FeatureName(_instance->GetInstanceNumber()), "ZYLINoSuchInterface"));
  // No such number, a negative one, and names cut before their number ends.
  EXPECT_FALSE(Resolve(FeatureName(_container->GetInstanceTableSize() + 1)));
  EXPECT_FALSE(Resolve(FeatureName(-1)));
  EXPECT_FALSE(Resolve(Name({})));
  // Lengths 1 to 4 hold the tag and at most three number bytes. Missing bytes must not be read as
  // zeros: number 2 is 09 02 00 00 00, and its cut form 09 02 would then still find the feature.
  for (uint32_t length = 1; length < 5; ++length) {
    _SEQUENCE_octet cut;
    const _SEQUENCE_octet whole = FeatureName(_instance->GetInstanceNumber());
    for (uint32_t i = 0; i < length; ++i) cut.Append(whole[i]);
    EXPECT_FALSE(Resolve(cut)) << length;
  }
}

TEST_F(ContainerNames, ALongerNameIsResolvedByTheFeature) {
  // The type must be "CnNamed", since CnFeatureNaming is declared as an extension of that type.
  ZYLSpecObject* named = ZYLSpecObject::CreateStartUp("CnNamed", "CnNamed", _container);
  _SEQUENCE_octet name = FeatureName(named->GetInstanceNumber());
  name.Append(0x42);
  ZYLBaseUnknown_var found = Resolve(name);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetImpl(0), named);
  name.Append(0x43);  // a rest its context does not know
  EXPECT_FALSE(Resolve(name));
  // A feature without naming context resolves no rest.
  _SEQUENCE_octet plain = FeatureName(_instance->GetInstanceNumber());
  plain.Append(0x42);
  EXPECT_FALSE(Resolve(plain));
}

TEST_F(ContainerNames, TheReservedTagIsTracedAndGivesNothing) {
  TraceCapture capture("SpecError");
  // Apart from its tag this has the form of a feature name for number 1, so only the tag can cause
  // the refusal.
  EXPECT_FALSE(Resolve(Name({0x0a, 1, 0, 0, 0})));
  EXPECT_NE(capture.Text().find(" GetObject_B on ZYLFeatCont : type 0x0a not yet implemented\n"), std::string::npos);
}

namespace {
// A document holding a feature container, saved and read back: its
// container is loaded on its first access under partial load.
class ContainerNamesLoad : public ::testing::Test {
 protected:
  // Done here and not in a constructor, as ASSERT_EQ needs a function that returns void.
  void SetUp() override {
    // The process number and the test name keep the folders of parallel runs apart.
    _folder = std::filesystem::temp_directory_path() /
              ("fmnames_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_folder);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session("names load session", session), S_OK);
    ZYLObject::DefType("FpRootCont", "ZYLContainer");
    _document = ZYLDocument::Create("FpDoc", "");
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer("FpRootCont", nullptr, 1, nullptr);
    _document->AddContainerToDocument(root);
    ZYLMOPlug* compound = ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    // The container gets no feature, so the test has to judge loading by IsLoaded and not by what
    // a name finds.
    ZYLMOPlug::CreateContainer(ZYLMOFeatContType, compound, 1, ZYLMOFeatContType);
  }
  void TearDown() override {
    // Reset here too, because an ASSERT that fails after ProhibitLoad leaves the test body before
    // its own reset.
    ZYLBindParameters::ResetDefault();
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    // There may be no session if SetUp stopped at its first ASSERT.
    if (ZYLSession::GetPtrSession()) Delete_Session("names load session", 0, 0);
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  std::filesystem::path _folder;
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* _document = nullptr;
};
}  // namespace

TEST_F(ContainerNamesLoad, ProhibitLoadKeepsTheContainerUnloaded) {
  const std::string path = (_folder / "names.FpDoc").string();
  ASSERT_EQ(SaveDoc(path.c_str(), _document), 0);
  // The document in memory goes away first, so what is examined below comes from the saved file.
  ZYLMOModel::DeleteAll();
  _document = ZYLDocument::Create("FpDoc", "");
  ASSERT_EQ(LoadDoc(path.c_str(), _document), 0);
  ZYLIContainer_var compound(_document->GetCompoundContainer().Get());
  ASSERT_TRUE(compound);
  ZYLMembersHolder members(compound->ListMembers("ZYLIContainer"));
  ASSERT_TRUE(members && members->length() == 1);
  ZYLBaseUnknown* reloaded = (*members)[0];
  ZYLIPersistStorage_var storage(reloaded);
  ZYLINamingContext_var naming(reloaded);
  ASSERT_TRUE(storage && naming);

  const int32_t partial = ActivePartialLoad;
  ActivePartialLoad = 1;
  // IsLoaded answers 1 while the container is not loaded and 0 once it is, the reverse of what its
  // name suggests.
  ASSERT_EQ(storage->IsLoaded(), 1) << "not loaded before its first access";
  ZYLBindParameters::ProhibitLoad();
  // The null alone proves little, as the container holds no feature 1. The state checked next
  // shows that no load took place.
  EXPECT_EQ(naming->GetObject_B(FeatureName(1), "ZYLISpecObject", nullptr), nullptr);
  EXPECT_EQ(storage->IsLoaded(), 1) << "the name did not load the container";
  ZYLBindParameters::ResetDefault();
  ZYLBaseUnknown_var found(naming->GetObject_B(FeatureName(1), "ZYLISpecObject", nullptr), ZYLAdopt);
  EXPECT_EQ(storage->IsLoaded(), 0) << "allowed, the name loads the container";
  ActivePartialLoad = partial;
}
