// A part document of a session whose root container is a feature
// container, with faults planted on demand for the checkers:
//   AGG_1  "Orphan" names "Owner" as father, which does not hold it;
//   BRO_1  "Stray" is an instance of a startup of another container, which
//          lists its instance "Known" there but not "Stray";
//   HIE_1 and HIE_2  "Mixed", an instance of ChkShape, was given the
//          startup ChkRound while keeping ChkShape's type;
//   DOC_4  the document's link table has an entry (index 1, pointing to
//          "/elsewhere/pointed.ZYLPart") that no feature uses.
#ifndef CheckerFixture_h
#define CheckerFixture_h

#include "FeatureFixture.h"
#include "ZYLBinaryNames.h"
#include "ZYLDocument.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLStorageManager.h"

#include <string>

class CheckerTest : public ::testing::Test {
 protected:
  ZYLMOExtTestPlugIn _plugIn;
  void SetUp() override { OpenDocument(""); }
  void TearDown() override {
    if (ZYLSession::GetPtrSession()) Delete_Session("checker session", 0, 0);
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
  }

  void OpenDocument(const char* iPath) {
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session("checker session", session), S_OK);
    _document = ZYLDocument::Create("ZYLPart", iPath);
    _root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    _document->AddContainerToDocument(_root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", _root, 1, "ZYLContainer");
    ZYLIFeatPlug_var plug(static_cast<ZYLBaseUnknown*>(_root));
    _features = plug ? plug->GetFeatContainer() : nullptr;
    ASSERT_NE(_features, nullptr);
    _shape = StartUp("ChkShape");
    _round = StartUp("ChkRound");
  }

  ZYLSpecObject* StartUp(const char* iType) {
    return ZYLSpecObject::CreateStartUp(ZYLUnicodeString(iType), ZYLUnicodeString(iType), _features);
  }
  ZYLSpecObject* Instance(ZYLSpecObject* iStartUp, const char* iName) {
    return iStartUp->Instanciate(ZYLUnicodeString(iName));
  }

  void PlantAggregation() {
    _owner = Instance(_shape, "Owner");
    _orphan = Instance(_shape, "Orphan");
    _orphan->SetFather(_owner);
  }
  // The foreign startup lives in a second feature container of the
  // document, whose instance list does not see the first container.
  void PlantBrokenInstance() {
    ZYLMOPlug* sub = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, _root, 1, ZYLMOFeatContType);
    ZYLIFeatPlug_var plug(static_cast<ZYLBaseUnknown*>(sub));
    ASSERT_TRUE(plug);
    ZYLSpecObject* foreign = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("ChkForeign"),
                                                          ZYLUnicodeString("ChkForeign"), plug->GetFeatContainer());
    foreign->Instanciate(ZYLUnicodeString("Known"), plug->GetFeatContainer());
    _stray = foreign->Instanciate(ZYLUnicodeString("Stray"), _features);
  }
  void PlantHierarchy() {
    _mixed = Instance(_shape, "Mixed");
    _mixed->SetStartUpAfterUntie(_round);
  }
  // An entry of the link table naming a container by a 17-byte identifier.
  static _SEQUENCE_octet LinkName(const uint8_t* iUuid, const char* iFile) {
    uint8_t bytes[17] = {1};
    for (int i = 0; i < 16; ++i) bytes[i + 1] = iUuid ? iUuid[i] : static_cast<uint8_t>(0x40 + i);
    const std::string type = "ZYLPart";
    const std::string file = iFile;
    _SEQUENCE_octet hint = ZYLAssembleHint_B(_SEQUENCE_octet(static_cast<uint32_t>(type.size()),
                                                             reinterpret_cast<const uint8_t*>(type.data())),
                                             _SEQUENCE_octet(static_cast<uint32_t>(file.size()),
                                                             reinterpret_cast<const uint8_t*>(file.data())),
                                             _SEQUENCE_octet(), _SEQUENCE_octet());
    const uint8_t relative[2] = {0, 0};
    return ZYLAssembleName_B(_SEQUENCE_octet(17, bytes), _SEQUENCE_octet(2, relative), _SEQUENCE_octet(), hint);
  }
  void PlantUnusedLink(const uint8_t* iUuid = nullptr) {
    ZYLIPointedSymbols_var symbols(static_cast<ZYLBaseUnknown*>(_document));
    ASSERT_TRUE(symbols);
    ZYLBaseUnknown_var entry;
    ASSERT_EQ(symbols->GetRootSymbolProperty(LinkName(iUuid, "/elsewhere/pointed.ZYLPart"), entry), S_OK);
  }
  void PlantAll() {
    PlantAggregation();
    PlantBrokenInstance();
    PlantHierarchy();
    PlantUnusedLink();
  }

  ZYLDocument* _document = nullptr;
  ZYLMOPlug* _root = nullptr;
  ZYLFeatContainer* _features = nullptr;
  ZYLSpecObject* _shape = nullptr;
  ZYLSpecObject* _round = nullptr;
  ZYLSpecObject* _owner = nullptr;
  ZYLSpecObject* _orphan = nullptr;
  ZYLSpecObject* _stray = nullptr;
  ZYLSpecObject* _mixed = nullptr;
};

#endif
