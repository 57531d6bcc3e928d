// Previous-generation models opened as documents of the late type "model":
// never dirty, never saved, loaded by path or by binary name.
#include "ZYLAdhesionModel.h"
#include "ZYLBinaryNames.h"
#include "ZYLDocument.h"
#include "ZYLMOContainer.h"
#include "ZYLMOExtFixture.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// Reads every model asked for as a new root container holding a stream
// container, and records the names asked for.
class ModelReadingPlugIn : public ZYLMOExtTestPlugIn {
 public:
  int ZYLMOModelRead(const char* iName, ZYLMOModel*& oModel, int& oError, int) override {
    _names.emplace_back(iName ? iName : "");
    oError = 0;
    int error = 0;
    ZYLMOEntity* root = ZYLMOContainer::Create(nullptr, error, nullptr, "TestRootCont", 0, nullptr,
                                               ZYLMOContainerPrimaryType, ZYLMOContainerSecondaryType, "ZYLContainer");
    oModel = root ? root->IsOfModel() : nullptr;
    if (!oModel) return oError = ZYLMOErrStorage, 1;
    oModel->AddEntity(root, ZYLMOContainerPrimaryType, ZYLMOContainerSecondaryType, "TestStreamCont", "ZYLContainer",
                      error);
    return 0;
  }
  std::vector<std::string> _names;
};

class AdhesionModel : public ZYLMOExtTest {
 protected:
  // A model file in the folder; its path.
  std::string ModelFile(const std::string& iName) {
    std::ofstream(PathOf(iName)) << "model";
    return PathOf(iName);
  }
  static ZYLDocument* NewModelDocument() { return ZYLDocument::Create(ZYLMOModelDocumentType, ""); }
  static _SEQUENCE_octet Bytes(const std::string& iText) {
    _SEQUENCE_octet bytes;
    bytes.length(static_cast<uint32_t>(iText.size()));
    for (uint32_t i = 0; i < bytes.length(); ++i) bytes[i] = static_cast<uint8_t>(iText[i]);
    return bytes;
  }
  static size_t ContainersOf(ZYLDocument* iDocument) { return static_cast<size_t>(iDocument->ListContainer().Size()); }
};

TEST_F(AdhesionModel, NeverDirtyAndNothingToSave) {
  ZYLDocument* document = NewModelDocument();
  ZYLIPersistent_var persistent(static_cast<ZYLBaseUnknown*>(document));
  ASSERT_TRUE(!!persistent);
  EXPECT_EQ(persistent->Dirty(), 0);
  persistent->Save();
  persistent->SaveAs(PathOf("never.model").c_str(), 0);
  persistent->SaveAs_B(Bytes("never"), 0);
  EXPECT_FALSE(std::filesystem::exists(PathOf("never.model")));
  persistent->Load_B(_SEQUENCE_octet(), 0);
  EXPECT_EQ(ContainersOf(document), 0u) << "no name, nothing loaded";
}

TEST_F(AdhesionModel, LoadReadsTheModelsRootContainer) {
  ModelReadingPlugIn plugIn;
  const std::string path = ModelFile("part.model");
  ZYLDocument* document = NewModelDocument();
  ZYLIPersistent_var(static_cast<ZYLBaseUnknown*>(document))->Load(path.c_str(), 0);
  EXPECT_EQ(plugIn._names, std::vector<std::string>{path});
  ASSERT_EQ(ContainersOf(document), 1u);
  ZYLMembersHolder members(document->ListContainer()[1]->ListMembers("ZYLIContainer"));
  ASSERT_TRUE(members);
  EXPECT_EQ(members->length(), 1u) << "the model's root container";
}

TEST_F(AdhesionModel, LoadByBinaryName) {
  ModelReadingPlugIn plugIn;
  const std::string path = ModelFile("named.model");
  // A name that splits: its identifier and relative name as a text name,
  // here the marker of previous-generation names and the path.
  ZYLDocument* marked = NewModelDocument();
  const _SEQUENCE_octet name = ZYLAssembleName_B(Bytes("ZYLNGX"), Bytes(path), _SEQUENCE_octet(), _SEQUENCE_octet());
  ASSERT_GT(name.length(), 0u);
  ZYLIPersistent_var(static_cast<ZYLBaseUnknown*>(marked))->Load_B(name, 0);
  EXPECT_EQ(ContainersOf(marked), 1u);
  // A name that does not split (its first byte, 'F', announces more bytes
  // than follow): its bytes are the path.
  ZYLMOModel::DeleteAll();
  ZYLDocument* plain = NewModelDocument();
  const std::string text = "FILE:" + path;
  ASSERT_LT(text.size(), size_t{'F'});
  ZYLIPersistent_var(static_cast<ZYLBaseUnknown*>(plain))->Load_B(Bytes(text), 0);
  EXPECT_EQ(ContainersOf(plain), 1u);
  EXPECT_EQ(plugIn._names, (std::vector<std::string>{path, path}));
}
}  // namespace
