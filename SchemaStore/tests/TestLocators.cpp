/*
 * Tests how a stored link is turned back into a live object. Two locators are covered: ZYLSDMN,
 * asked here for models by their identifier, and the older ZYLSDM, which finds instances by object
 * identifier with the help of a hint. Further tests cover comparison, the search for moved files,
 * external locations in both name layouts, and loading a saved model again. Most searches pass
 * _noLoad, which confines them to what the session already holds; passing null instead lets a file
 * be opened.
 */
#include "SdaiFixture.h"
#include "ZYLBinaryNames.h"
#include "ZYLSession.h"
#include "ZYLBindParameters.h"
#include "ZYLISymbolicLink.h"
#include "ZYLILinkableObject.h"
#include "ZYLLocatorManager.h"
#include "ZYLSDMBind.h"
#include "ZYLSDMInterfaces.h"
#include "ZYLSDMLinks.h"
#include "ZYLSDMWrite.h"
#include "ZYLSDM_Locators.h"
#include "ZYLSDM_Model.h"
#include "ZYLSettingRepository.h"
#include "ZYLSharedSequence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The length is passed on its own, so no terminating zero becomes part of the bytes.
_SEQUENCE_octet TestLocatorsBytes(const std::string& iText) {
  return _SEQUENCE_octet(static_cast<uint32_t>(iText.size()), reinterpret_cast<const uint8_t*>(iText.data()));
}

class LocatorsTest : public SdaiFixture {
 protected:
  void SetUp() override {
    SdaiFixture::SetUp();
    _model = NewModel("KVQ_SynchronizableEntity", "SYNC");
    _entity = _model->GetEntityDefinition("KVQ_Entity")->CreateEntityInstance(_model);
    // The entity needs its object identifier before a test starts, because Oid reads it without
    // checking that it exists.
    ZYLSDMGenerateUUID(_entity);
    _noLoad = ZYLIBindParameters_var(ZYLBindParameters::Default(), ZYLAdopt);
    _noLoad->Set(NoLoad, 1);
  }
  void TearDown() override {
    _noLoad = NULL_var;
    // The object modeler's session that opening a document made.
    if (ZYLSession::GetPtrSession()) {
      Delete_Session("test session", 0, 0);
    }
    // Settings are shared by the whole process; without the reset, the search path one test writes
    // would reach the next.
    ZYLSettingRepository::ResetRepositories();
    SdaiFixture::TearDown();
  }
  ZYLILocate_var Locator(const char* iType) {
    return ZYLILocate_var(ZYLLocatorManager::Create(ZYLUnicodeString(iType)), ZYLAdopt);
  }
  // The identifier is not on the instance itself but on the entity its ExternalAdress attribute
  // points at. The instance must already have one, or the holder is null.
  _SEQUENCE_octet Oid(SdaiAppInstance* iInstance) {
    SdaiAppInstance* holder = dynamic_cast<SdaiAppInstance*>(iInstance->GetAttr("ExternalAdress").GetInstance());
    const SdaiPrimitiveH oid = holder->GetAttr("oid");
    const std::vector<uint8_t>& bytes = oid.GetBytes();
    return _SEQUENCE_octet(static_cast<uint32_t>(bytes.size()), bytes.data());
  }
  SdaiModel* _model = nullptr;
  SdaiAppInstance* _entity = nullptr;
  ZYLIBindParameters_var _noLoad;
};

TEST_F(LocatorsTest, TheNewLocatorFindsModelsByTheirIdentifier) {
  ZYLILocate_var locator = Locator("ZYLSDMN");
  ASSERT_TRUE(locator);
  const _SEQUENCE_octet type = TestLocatorsBytes("ZYLSDMN");
  // Passing the type name as the identifier as well asks for the locator's container factory
  // rather than for a document.
  ZYLBaseUnknown_var form(locator->Seek(type, type, {}, nullptr, _noLoad, "ZYLIContainerFactory"), ZYLAdopt);
  EXPECT_TRUE(form);
  const _SEQUENCE_octet uuid(16, _model->Uuid());
  // The empty hint shows that a model already in the session is found by its 16-byte identifier
  // alone.
  ZYLBaseUnknown_var model(locator->Seek(uuid, type, {}, nullptr, _noLoad, "ZYLIContainer"), ZYLAdopt);
  ASSERT_TRUE(model);
  EXPECT_EQ(ZYLSDM_Model::Find(_model), model->GetImpl(0));
  // Not in the session and loading forbidden: nothing, nothing opened.
  const uint8_t other[16] = {1};
  EXPECT_EQ(locator->Seek(_SEQUENCE_octet(16, other), type, TestLocatorsBytes("hint"), nullptr, _noLoad,
                          "ZYLIContainer"),
            nullptr);
  // The identifier is right but the type belongs to the other locator, so the request is refused.
  EXPECT_EQ(locator->Seek(uuid, TestLocatorsBytes("ZYLSDM"), {}, nullptr, _noLoad, "ZYLIContainer"), nullptr);
}

TEST_F(LocatorsTest, TheOlderLocatorFindsInstancesByTheirObjectIdentifier) {
  ZYLILocate_var locator = Locator("ZYLSDM");
  ASSERT_TRUE(locator);
  const _SEQUENCE_octet type = TestLocatorsBytes("ZYLSDM");
  // The hints are, in turn: correct, without a model name, with an unknown repository, and with a
  // file that does not exist. All four must find the instance, since it is already in the session
  // and its identifier decides.
  const char* hints[] = {"VLTL:TEST_REPO;SYNC:KVQ_Entity", "VLTL:TEST_REPO:KVQ_Entity",
                         "VLTL:NO_REPO;SYNC:KVQ_Entity", "STEP:/nowhere.stp;SYNC:KVQ_Entity"};
  for (const char* hint : hints) {
    ZYLBaseUnknown_var found(locator->Seek(Oid(_entity), type, TestLocatorsBytes(hint), nullptr, _noLoad,
                                           "SDM_AppInstance"),
                             ZYLAdopt);
    ASSERT_TRUE(found) << hint;
    EXPECT_EQ(ZYLSDM_AppInstance::Find(_entity), found->GetImpl(0)) << hint;
  }
  const uint8_t unknown[16] = {7};
  EXPECT_EQ(locator->Seek(_SEQUENCE_octet(16, unknown), type, TestLocatorsBytes(hints[0]), nullptr, _noLoad,
                          "SDM_AppInstance"),
            nullptr);
  // The entity name is the part of the hint that does matter: with a wrong one, even the right
  // identifier finds nothing.
  EXPECT_EQ(locator->Seek(Oid(_entity), type, TestLocatorsBytes("VLTL:TEST_REPO;SYNC:KVQ_Nothing"), nullptr,
                          _noLoad, "SDM_AppInstance"),
            nullptr);
  ZYLBaseUnknown_var form(locator->Seek(type, type, {}, nullptr, _noLoad, "ZYLIContainerFactory"), ZYLAdopt);
  EXPECT_TRUE(form);
}

// Each name is given as identifier, type and hint, in the same order as for Seek. The result
// starts at 9, so a comparison that sets nothing is noticed.
TEST_F(LocatorsTest, ComparisonsFollowEachLocatorsRule) {
  ZYLILocate_var older = Locator("ZYLSDM"), newer = Locator("ZYLSDMN");
  const _SEQUENCE_octet oldType = TestLocatorsBytes("ZYLSDM"), newType = TestLocatorsBytes("ZYLSDMN");
  const _SEQUENCE_octet a = TestLocatorsBytes("a"), b = TestLocatorsBytes("b");
  unsigned char same = 9;
  // The newer rule goes by the identifier: different hints still compare as the same, different
  // identifiers do not.
  EXPECT_EQ(newer->Compare(a, newType, a, a, newType, b, nullptr, same), S_OK);
  EXPECT_EQ(same, 1);
  EXPECT_EQ(newer->Compare(a, newType, a, b, newType, a, nullptr, same), S_OK);
  EXPECT_EQ(same, 0);
  // The older rule takes two different identifiers with equal hints as the same document.
  EXPECT_EQ(older->Compare(a, oldType, a, b, oldType, a, nullptr, same), S_OK);
  EXPECT_EQ(same, 1);
  // When identifier and type are both the locator's own type name, different hints no longer
  // separate the two names.
  EXPECT_EQ(older->Compare(oldType, oldType, a, oldType, oldType, b, nullptr, same), S_OK);
  EXPECT_EQ(same, 1);
  // Names of two different types are simply not the same, which is an answer and not an error.
  EXPECT_EQ(older->Compare(a, oldType, a, a, newType, a, nullptr, same), S_OK);
  EXPECT_EQ(same, 0);
  // When neither name is of this locator's type, it declines to compare and reports failure.
  EXPECT_EQ(older->Compare(a, newType, a, a, newType, a, nullptr, same), E_FAIL);
}

TEST_F(LocatorsTest, ModelsAreCollectedUpToTheFirstClosedRepository) {
  ZYLSDM_NLocator locator;
  SdaiObjectSet<SdaiModel> models;
  locator.FillSetOfOpenedModels(models);
  EXPECT_EQ(models.GetMemberCount(), 1);
  // Closing the first repository ends the collection there, so the open model L in the later one
  // is not gathered either.
  _session->CloseRepo(_repo);
  SdaiRepo* later = _session->OpenVolatileModelRepo("LATER");
  later->CreateModel("L", "SDAI_TEST_DOMAINS");
  SdaiObjectSet<SdaiModel> none;
  locator.FillSetOfOpenedModels(none);
  EXPECT_EQ(none.GetMemberCount(), 0);
  // The search by name does not stop at a closed repository, so it still reaches L.
  EXPECT_NE(ZYLSDM_LocatorBase::FindModelInSession("L"), nullptr);
  EXPECT_EQ(ZYLSDM_LocatorBase::FindModelInSession("TEST_REPO", "SYNC"), nullptr);
}

TEST_F(LocatorsTest, OnlyExistingFilesOfTheBinaryFormAreChosen) {
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "zyl_sdm_locators";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "one");
  std::filesystem::create_directories(root / "two");
  std::ofstream(root / "two" / "m.bsdm") << "not the binary form";
  std::ofstream(root / "two" / "other.bsdm") << "x";
  // The search path holds a missing directory, an empty entry, a directory without the file and at
  // last the one that has it. The first three must be passed over without ending the search.
  ZYLUnicodeString directories(((root / "missing").string() + ";;" + (root / "one").string() + ";" +
                                (root / "two").string())
                                   .c_str());
  ZYLSettingRepository::GetRepository("SymbolicLinks")->WriteSetting("FileLinkPath", &directories);

  ZYLSDM_Locator locator;
  std::string result;
  // Only the file name of the old path is used. It is cut at a backslash here and at a slash
  // below, and both lead to the same file.
  locator.ReMapPath("C:\\old\\place\\m.bsdm", result);
  EXPECT_EQ(result, (root / "two").string() + "/m.bsdm");
  locator.ReMapPath("/old/place/m.bsdm", result);
  EXPECT_EQ(result, (root / "two").string() + "/m.bsdm");
  // The last part ".." names a directory in every place searched, not a file. The result still
  // held a path from the call before, so it must also be cleared.
  locator.ReMapPath("/old/place/..", result);
  EXPECT_EQ(result, "");
  // A path ending in a slash has no file name to look for.
  locator.ReMapPath("/old/place/", result);
  EXPECT_EQ(result, "");
  EXPECT_FALSE(locator.TestFile((root / "two").string()));
  EXPECT_TRUE(locator.TestFile((root / "two" / "m.bsdm").string()));
  // Not of the binary form: never opened.
  EXPECT_EQ(locator.LoadModel_SDMBinary((root / "two" / "m.bsdm").string(), "M"), nullptr);
  EXPECT_TRUE(std::filesystem::exists(root / "two" / "m.bsdm"));
  std::filesystem::remove_all(root);
}

TEST_F(LocatorsTest, AnExternalLocationResolvesOnceThroughTheNewLocator) {
  SdaiModel* targets = NewModel("SDAI_TEST_DOMAINS", "TARGETS");
  SdaiAppInstance* target = targets->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(targets);
  ZYLBaseUnknown_var pointed(SDMBindInterface(target, "ZYLILinkableObject"), ZYLAdopt);
  SdaiAppInstance* proxy = _model->GetEntityDefinition("KVQ_ProxyEntity")->CreateEntityInstance(_model);
  // Creates a KVQ_ExternalLocation that stores the binary name of the pointed object and puts it
  // in the proxy's LinkTo attribute.
  ZYLSDMCreateExternalLink(proxy, "LinkTo", pointed);
  ASSERT_TRUE(proxy->TestAttr("LinkTo"));
  auto* location = dynamic_cast<SdaiAppInstance*>(proxy->GetAttr("LinkTo").GetInstance());
  ASSERT_NE(location, nullptr);
  EXPECT_TRUE(location->IsKindOf("KVQ_ExternalLocation"));
  // Held for the whole test, because the resolved direct link is kept on this adapter and would be
  // lost with it.
  ZYLHandler<ZYLSDM_AppInstance> adapter(ZYLSDM_AppInstance::Create(location), ZYLAdopt);
  ZYLBaseUnknown_var found(SDMExternalBindInterface(location, "SDM_AppInstance", _noLoad), ZYLAdopt);
  ASSERT_TRUE(found);
  EXPECT_EQ(ZYLSDM_AppInstance::Find(target), found->GetImpl(0));
  // Kept: the second call answers from the direct link.
  EXPECT_TRUE(adapter->GetDirectLink());
  // The stored name is replaced by one meaningless byte. The second call can then succeed only
  // from the direct link kept by the first.
  location->PutAttr("location", SdaiPrimitiveH(SdaiBinary(reinterpret_cast<const uint8_t*>("x"), 1)));
  ZYLBaseUnknown_var again(SDMExternalBindInterface(location, "SDM_AppInstance", _noLoad), ZYLAdopt);
  EXPECT_TRUE(again && again->IsEqual(found));
  // Not an external location.
  EXPECT_EQ(SDMExternalBindInterface(_entity, "SDM_AppInstance", _noLoad), nullptr);
  EXPECT_EQ(SDMExternalBindInterface(nullptr, "SDM_AppInstance", _noLoad), nullptr);
}

}  // namespace

namespace {

// The name in the older layout: 1-byte and 2-byte big-endian lengths.
std::vector<uint8_t> TestLocatorsOldName(const _SEQUENCE_octet& iId, const _SEQUENCE_octet& iRelative,
                                         const _SEQUENCE_octet& iType, const _SEQUENCE_octet& iHint) {
  std::vector<uint8_t> out;
  // Writes the length, then the bytes. A wide length of 300 becomes 0x01 0x2C, high byte first. A
  // narrow length keeps only its low 8 bits, so the identifier and the type must be no longer than
  // 255 bytes.
  auto put = [&](const _SEQUENCE_octet& part, bool wide) {
    if (wide) out.push_back(static_cast<uint8_t>(part.length() >> 8));
    out.push_back(static_cast<uint8_t>(part.length() & 0xFF));
    for (uint32_t i = 0; i < part.length(); ++i) out.push_back(part[i]);
  };
  // The order and the widths, one, two, one and two bytes, must match what the splitter of older
  // names expects.
  put(iId, false);
  put(iRelative, true);
  put(iType, false);
  put(iHint, true);
  return out;
}

TEST_F(LocatorsTest, OlderLocationsAreReassembledAndRefusedWhenNotExact) {
  SdaiModel* targets = NewModel("SDAI_TEST_DOMAINS", "TARGETS");
  SdaiAppInstance* target = targets->GetEntityDefinition("DOMAIN_ITEM")->CreateEntityInstance(targets);
  ZYLILinkableObject_var pointed(SDMBindInterface(target, "ZYLILinkableObject"), ZYLAdopt);
  ZYLISymbolicLink* link = pointed->GetSymbolicLink();
  ASSERT_NE(link, nullptr);
  const _SEQUENCE_octet name = link->GetName_B(3, 0);
  link->Release();
  _SHAREDSEQUENCE_octet id, relative, type, hint;
  // Takes a real name of the current layout apart, so the older one is built from parts that do
  // lead to the target.
  ASSERT_TRUE(ZYLSplitName_B(name, id, relative, type, hint));
  std::vector<uint8_t> old = TestLocatorsOldName(id, relative, type, hint);

  // The exact round has to come first: the extra byte is added to the shared vector and stays
  // there.
  for (bool exact : {true, false}) {
    // One zero byte after the hint is enough for the whole name to be refused, although all four
    // parts are still intact.
    if (!exact) old.push_back(0);
    // A new location for each round, so that a link kept from the first cannot answer for the
    // second.
    SdaiAppInstance* location = _model->GetEntityDefinition("KVQ_ExternalLocation")->CreateEntityInstance(_model);
    location->PutAttr("location", SdaiPrimitiveH(SdaiBinary(old.data(), old.size())));
    ZYLBaseUnknown_var found(SDMExternalBindInterfaceFromAS8ToQRV1(location, "SDM_AppInstance", _noLoad), ZYLAdopt);
    EXPECT_EQ(static_cast<bool>(found), exact);
    if (found) {
      EXPECT_EQ(ZYLSDM_AppInstance::Find(target), found->GetImpl(0));
    }
  }
}

}  // namespace

namespace {

// Saves the model, deletes it from the session, and then expects the older locator to open the
// file named in the hint and find the same instance in it.
TEST_F(LocatorsTest, ABinaryFormSaveIsLoadedAgainToFindTheInstance) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zyl_sdm_reload";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "sync.bsdm").string();
  // The identifier and the name id are taken now, since _entity and _model are dangling once the
  // model is deleted below.
  const _SEQUENCE_octet oid = Oid(_entity);
  const int32_t nameId = _entity->GetInstanceNameId();
  SdaiObjectSet<SdaiModel> models;
  models.Add(_model);
  ZYLWriteBinaryFile(&models, path.c_str());
  _repo->DeleteModel(_model);
  // Makes sure the model is really gone; otherwise the later search could succeed without loading
  // anything.
  ASSERT_EQ(ZYLSDM_LocatorBase::FindModelInSession("SYNC"), nullptr);

  ZYLILocate_var locator = Locator("ZYLSDM");
  const _SEQUENCE_octet type = TestLocatorsBytes("ZYLSDM");
  const _SEQUENCE_octet hint = TestLocatorsBytes("BSDM:" + path + ";SYNC:KVQ_Entity");
  // Loading forbidden: nothing is opened.
  EXPECT_EQ(locator->Seek(oid, type, hint, nullptr, _noLoad, "SDM_AppInstance"), nullptr);
  EXPECT_EQ(ZYLSDM_LocatorBase::FindModelInSession("SYNC"), nullptr);
  // A hint naming a file of another form loads nothing.
  const std::string text = (dir / "other.bsdm").string();
  std::ofstream(text) << "not the binary form";
  // Loading is allowed this time, as no parameters are passed, so the refusal must come from the
  // file's content.
  EXPECT_EQ(locator->Seek(oid, type, TestLocatorsBytes("BSDM:" + text + ";SYNC:KVQ_Entity"), nullptr, nullptr,
                          "SDM_AppInstance"),
            nullptr);
  EXPECT_EQ(ZYLSDM_LocatorBase::FindModelInSession("SYNC"), nullptr);

  // The same request as the first one, now free to load, must find the instance.
  ZYLBaseUnknown_var found(locator->Seek(oid, type, hint, nullptr, nullptr, "SDM_AppInstance"), ZYLAdopt);
  ASSERT_TRUE(found);
  SdaiModel* reloaded = ZYLSDM_LocatorBase::FindModelInSession("SYNC");
  ASSERT_NE(reloaded, nullptr);
  // The name id survives the save and the reload, so it picks out the expected instance in the new
  // model without using the old pointers.
  EXPECT_EQ(found->GetImpl(0), ZYLSDM_AppInstance::Find(reloaded->RetrieveInstance(nameId)));
  EXPECT_STREQ(found->GetImpl(0)->IsA(), "KVQ_Entity");
  // Neither the loaded file nor the refused one may be removed by the search.
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(std::filesystem::exists(text));
  std::filesystem::remove_all(dir);
}

}  // namespace
