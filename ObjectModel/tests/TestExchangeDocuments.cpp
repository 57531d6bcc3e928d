// Opening a file whose type is its extension: the document made is of that
// late type and loads through the persistence bound to it; its exchange
// interface answers for it.
#include "SessionFixture.h"
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLExtensionAdapter.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLMetaClass.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// One persistence for the late types "idf", "brd" and "bdf": records each
// call with the type of the document it serves.
class FakeExchangeDocument : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  int Dirty() { return 0; }
  void Save() {}
  void SaveAs(const char*, int) {}
  void SaveAs_B(const _SEQUENCE_octet&, int) {}
  void Load(const char* iPath, int iFlag) { Log("Load " + std::string(iPath ? iPath : "") + " " + std::to_string(iFlag)); }
  void Load_B(const _SEQUENCE_octet&, int) {}
  void Init(int) {}
  ZYLBaseUnknown* GetRootContainer(const char*) { return nullptr; }
  HRESULT DoRemovingOperations() {
    Log("DoRemovingOperations");
    return S_OK;
  }
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }

 private:
  void Log(const std::string& iCall) {
    const ZYLBaseUnknown* document = GetImpl(0);
    Calls().push_back(std::string(document ? document->IsA() : "?") + " " + iCall);
  }
};
ZYLImplementClass(FakeExchangeDocument, ZYLExtensionAdapter, ZYLDataExtension, "idf", "ObjectModelerTests");
ZYLBindInterface(ZYLIPersistent, FakeExchangeDocument);
ZYLBindInterface(ZYLInit, FakeExchangeDocument);
ZYLBindInterface(ZYLIExchangeDocument, FakeExchangeDocument);

namespace {

[[maybe_unused]] const HRESULT kAlsoBrd = FakeExchangeDocument::MetaObject()->SetExtensionOf("brd");
[[maybe_unused]] const HRESULT kAlsoBdf = FakeExchangeDocument::MetaObject()->SetExtensionOf("bdf");

using ExchangeDocuments = SessionFixture;

TEST_F(ExchangeDocuments, AFileOpensAsADocumentOfItsExtensionsType) {
  struct Case {
    std::string name;
    std::string type;
  };
  const Case cases[] = {{"main.idf", "idf"}, {"main.brd", "brd"}, {"main.bdf", "bdf"}, {"x.idf.d/main.brd", "brd"}};
  for (const Case& c : cases) {
    const std::string path = PathOf(c.name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << ".HEADER\n";
    FakeExchangeDocument::Calls().clear();
    ZYLDocument* document = nullptr;
    ASSERT_EQ(ZYLDocumentServices::Open(path.c_str(), document), S_OK) << c.name;
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(document->IsA(), c.type.c_str()) << c.name;
    EXPECT_EQ(FakeExchangeDocument::Calls(), std::vector<std::string>{c.type + " Load " + path + " 1"}) << c.name;
    ZYLIExchangeDocument_var exchange(document);
    ASSERT_TRUE(exchange) << c.name;
    EXPECT_EQ(exchange->DoRemovingOperations(), S_OK);
    EXPECT_EQ(FakeExchangeDocument::Calls().back(), c.type + " DoRemovingOperations") << c.name;
  }
  // An extension that no type serves opens nothing.
  const std::string text = PathOf("main.txt");
  std::ofstream(text) << "text\n";
  ZYLDocument* document = nullptr;
  EXPECT_EQ(ZYLDocumentServices::Open(text.c_str(), document), E_FAIL);
  EXPECT_EQ(document, nullptr);
}

}  // namespace
