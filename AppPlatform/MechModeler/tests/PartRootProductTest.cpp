/*
 * Checks that a part document's root product survives a save and a reopening in another session.
 * The fixture supplies a temporary folder and a new session; the test writes the document there,
 * replaces the session, then reads the file back and checks the root's name, part number and
 * shape.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIProduct.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLPartDocument.h"
#include "ZYLProduct.h"
#include "ZYLProductServices.h"
#include "ZYLPrtCont.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

constexpr const char* RootSession = "part root product session";

class PartRootProductTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    _folder = std::filesystem::temp_directory_path() / ("mmpartroot_" + std::to_string(::getpid()));
    std::filesystem::create_directories(_folder);
    NewSession();
  }
  void TearDown() override {
    CloseSession();
    // With an error code passed, a failed removal is not thrown out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }
  static void CloseSession() {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    // Guarded because SetUp comes here through NewSession before creating a session.
    if (ZYLSession::GetPtrSession()) Delete_Session(RootSession, 0, 0);
  }
  static void NewSession() {
    CloseSession();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(RootSession, session), S_OK);
  }
  static int RootCount(ZYLDocument* iDocument) {
    // The returned list is freed here; a null list counts as no roots.
    const std::unique_ptr<ZYLListValZYLBaseUnknown_var> roots(ZYLIDocRoots_var(iDocument)->GiveDocRoots());
    return roots ? roots->Size() : 0;
  }

  std::filesystem::path _folder;
  ZYLMOExtTestPlugIn _plugIn;
};

// A part document made bare and initialised is a part with a root product
// named after it; saved and opened again, it finds that product again (one
// root, the same name, its part as its shape), and a second
// initialisation makes nothing more.
TEST_F(PartRootProductTest, AReopenedPartFindsItsRootProductAgain) {
  const std::string path = (_folder / "U7.ZYLPart").string();
  ZYLDocument* made = ZYLDocument::Create("ZYLPart", path.c_str());
  ZYLInit_var(made)->Init(0);
  ASSERT_NE(ZYLPartDocGetPart(made), nullptr);
  {
    // The block releases this handle before the session is replaced below.
    ZYLIProduct_var root(PrdGiveDocRootProduct(made), ZYLAdopt);
    ASSERT_TRUE(root);
    EXPECT_EQ(ZYLISpecObject_var(root)->GetName().Std(), "U7");
    // Unlike the name, "P-7" cannot come from the file name U7, so finding it later shows it was
    // stored.
    ASSERT_EQ(root->SetPartNumber("P-7"), S_OK);
  }
  ZYLInit_var(made)->Init(0);
  EXPECT_EQ(RootCount(made), 1);
  ZYLIPersistent_var(made)->SaveAs(path.c_str(), 0);
  ASSERT_TRUE(std::filesystem::exists(path));

  // From here on `made` must not be used: its session is gone.
  NewSession();
  ZYLPartDocDefineTypes();
  ZYLDocument* opened = nullptr;
  ASSERT_GE(ZYLDocumentServices::Open(ZYLUnicodeString(path.c_str()), opened, 0), 0);
  ASSERT_NE(opened, nullptr);
  ASSERT_NE(ZYLPartDocGetPart(opened), nullptr);
  EXPECT_EQ(RootCount(opened), 1);
  ZYLIProduct_var root(PrdGiveDocRootProduct(opened), ZYLAdopt);
  ASSERT_TRUE(root);
  EXPECT_EQ(ZYLISpecObject_var(root)->GetName().Std(), "U7");
  EXPECT_EQ(root->GetPartNumber().Std(), "P-7");
  ZYLBaseUnknown_var shape;
  ASSERT_EQ(root->GetShapeRep(shape, "Default", 1), S_OK);
  EXPECT_EQ(ZYLISpecObject_var(shape)->GetSpecObject(), ZYLPartDocGetPart(opened)->GetPart());
}

}  // namespace
