// Startup services, attribute name forms and keys, switches and exits.
#include "FeatureFixture.h"
#include "ZYLEnv.h"
#include "ZYLISpecAttrKey.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

// Checks services of the feature model that mostly stand alone: resource names made from a storage
// path, attribute access by name and by key, feature casts and plugs, trace switches, and exits
// that raise. Several tests walk a table or list of cases, and a failing case is identified by a
// scoped trace or a message. The fixture tests declare attributes on a startup first, then read
// and write them through an instance of it. The switch test sets an environment variable, which
// stays set for the rest of the process.
TEST(ResourceName, FromTheCatalogFileName) {
  const std::string longFolder = "/" + std::string(2000, 'd');
  struct Case {
    std::string _storage;
    HRESULT _status;
    const char* _name;
  } cases[] = {
      {"/catalogs/Sample.ZYLfct", S_OK, "SampleNLS"},
      {longFolder + "/Holes.ZYLfct", S_OK, "HolesNLS"},  // longer than any fixed buffer
      {"/catalogs/Plain", E_FAIL, "Plain"},
      {"/catalogs/.hidden", E_FAIL, ".hidden"},
  };
  for (const Case& c : cases) {
    // Only the last 40 characters label a case: the long path has 2014, so its label starts at
    // index 1974, while a shorter path is shown whole.
    SCOPED_TRACE(c._storage.substr(c._storage.size() > 40 ? c._storage.size() - 40 : 0));
    ZYLUnicodeString name;
    // The name is filled even when the status is E_FAIL: "Plain" and ".hidden" come back as the
    // bare last path part, without the NLS ending.
    EXPECT_EQ(ZYLSpecResourceName(ZYLUnicodeString(c._storage.c_str()), name), c._status);
    EXPECT_EQ(Str(name), c._name);
  }
  ZYLUnicodeString name;
  EXPECT_EQ(ZYLSpecResourceFile(nullptr, name), E_FAIL);
}

TEST_F(FeatureTest, NameFormsOctetsAndKeys) {
  ZYLSpecObject* startup = StartUp("NPlate");
  startup->AddAttribute("Thickness", tk_real);
  startup->AddAttribute("Flags", tk_octet);
  startup->AddAttribute("Count", tk_integer);
  startup->SetDouble("Thickness", 2.0);
  ZYLSpecObject* plate = startup->Instanciate();
  // The instance has set nothing itself; 2.0 comes from the startup.
  EXPECT_EQ(plate->GetDouble("Thickness"), 2.0);
  plate->SetOctet("Flags", 0xF2);
  EXPECT_EQ(plate->GetOctet("Flags"), 0xF2);
  // 0xF2 must read as 242 and not as -14, so the octet is widened without a sign.
  EXPECT_EQ(plate->GetInteger("Flags"), 0xF2);
  plate->SetOctet("Count", 7);  // an integer attribute takes octets
  EXPECT_EQ(plate->GetInteger("Count"), 7);
  EXPECT_EQ(RaisedId<ZYLSpecInputError>([&] { plate->SetOctet("Thickness", 1); }),
            ZYLSpecInputError::TypeMismatch);
  // An unknown name reads as empty and writes nothing.
  plate->SetDouble("Missing", 1.0);
  EXPECT_EQ(plate->TestAttributeValue("Missing"), 0);

  ZYLISpecAttrKey* key = plate->GetAttrKey("Thickness");
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(Str(key->GetName()), "Thickness");
  EXPECT_EQ(key->GetType(), tk_real);
  // The interface key and the raw key pointer must lead to one and the same attribute object.
  EXPECT_EQ(key->GetSpecAttribute(), plate->GetAttrKeyPtr("Thickness"));
  key->Release();
  EXPECT_EQ(plate->GetAttrKey("Missing"), nullptr);
}

// The shortcut for plain features answers what the full cast answers, for
// plain features and for the other kinds of named objects; a plug is the
// feature's own container or its owner's for an attribute.
TEST_F(FeatureTest, FeatureCastAndPlugOfEveryKind) {
  ZYLSpecObject* startup = StartUp("NCast");
  ZYLSpecAttribute* attribute = startup->AddAttribute("Width", tk_real);
  ZYLSpecObject* plain = startup->Instanciate();
  ZYLSpecLiteral* literal =
      ZYLSpecLiteral::CreateStartUp("Count", tk_integer, _container, nullptr, nullptr, ZYLUnicodeString("TestInteger"));
  struct Case {
    const char* _what;
    const ZYLSpecNamed* _object;
    ZYLFeatContainer* _plug;
  } cases[] = {
      {"startup", startup, _container}, {"instance", plain, _container}, {"literal", literal, _container},
      {"attribute", attribute, _container}, {"none", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c._what);
    // Going through the base pointer makes the first cast start without knowing the feature type.
    // The "none" case is null, for which dynamic_cast gives null too.
    const ZYLBaseUnknown* base = c._object;
    EXPECT_EQ(ZYLSpecCastFeature<const ZYLSpecNamed>(base), dynamic_cast<const ZYLSpecNamed*>(base));
    EXPECT_EQ(ZYLSpecCastFeature<const ZYLSpecObject>(c._object), dynamic_cast<const ZYLSpecObject*>(c._object));
    EXPECT_EQ(ZYLSpecPlugOf(c._object), c._plug);
  }
}

TEST(SpecSwitches, ReadFromTheEnvironment) {
  EXPECT_STREQ(ZYLSpecSwitchName(ZYLSpecSwitchId::NewUpdate), "NEW_UPDATE");
  EXPECT_STREQ(ZYLSpecSwitchName(ZYLSpecSwitchId::EventPropag), "ZYLSpecEventPropag");
  ZYLPutEnv("SPECBUGSYSTEM=1");
  EXPECT_EQ(ZYLSpecSwitch(ZYLSpecSwitchId::SpecBugSystem), 1);
  // The two ways of asking must agree; whether the channel is on is left open.
  EXPECT_EQ(ZYLSpecTraceOn(ZYLSpecChannel::Archi), ZYLSpecTrace(ZYLSpecChannel::Archi).IsActive());
  EXPECT_STREQ(ZYLSpecTrace(ZYLSpecChannel::Archi).GetName(), "SpecArchi");
}

TEST(SpecExits, ALinkCheckExitRaisesInsteadOfEndingTheProcess) {
  for (ZYLSpecExitCode code : {ZYLSpecExitSaveCheck, ZYLSpecExitLoadCheck, ZYLSpecExitRepairFailed,
                               ZYLSpecExitWrongCounter}) {
    // Stays false if the call returns normally, so a missing exception fails the test as well as
    // one of the wrong class.
    bool raised = false;
    try {
      ZYLSpecCheckExit(code, "link counters");
    } catch (ZYLErrorException& e) {
      raised = e.Peek() && e.Peek()->IsAKindOf("ZYLInternalError");
    }
    EXPECT_TRUE(raised) << static_cast<int>(code);
  }
}
