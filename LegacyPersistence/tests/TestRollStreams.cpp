// The roll layout: a model rolled into a document's roll storage during a
// save and read back during a load, and a roll without a storage.
#include "FakeStoredDocument.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLMOBuilders.h"
#include "ZYLMOEnable.h"
#include "ZYLMOEntity.h"
#include "ZYLMOModel.h"
#include "ZYLStorageManager.h"
#include "ZYLTestScratch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks that a model rolled out through a storage manager comes back with the same index words,
// data words and entity count, and that the same kind of write reports a storage error when no
// manager was set up. The plug receives only a path, so a manager must first be created for that
// file name and have an operation opened on it with a document. Models and managers outlive the
// test bodies, and the fixture clears both after each test.
class RollStreams : public ::testing::Test {
 protected:
  void SetUp() override { _plug = GetDataPlug(); }
  void TearDown() override {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
  }
  static ZYLDocument* NewDocument() {
    ZYLDocument* document = nullptr;
    EXPECT_EQ(ZYLDocumentServices::New("ZYLStoredPart", document), S_OK);
    return document;
  }
  ZYLMODataPlug* _plug = nullptr;
  ScratchFolder _folder;
};

TEST_F(RollStreams, RollWriteAndReadKeepAreasAndFormats) {
  const std::string path = _folder / "rolled.ZYLStoredPart";
  ZYLMOModel* model = ZYLMOBuildModel();
  for (int n = 0; n < 5; ++n) ZYLMOBuildEntity(model, 40, n, "element");
  int ib[3], db[3];
  uint8_t* ges = nullptr;
  ZYLMOWord *index = nullptr, *data = nullptr;
  model->MemoryBoundary(ib, db, ges, index, data);
  // Copies are needed because ib, db, index and data are filled again from the model read back.
  const std::vector<ZYLMOWord> indexBefore(index, index + ib[0] - 1);
  const std::vector<ZYLMOWord> dataBefore(data, data + db[0] - 1);
  {
    ZYLDocument* document = NewDocument();
    ZYLStorageManager* manager = ZYLStorageManager::CreateStorageManager(GetFileName(path.c_str()));
    manager->SetRollFilePath(GetFileName(path.c_str()));
    document->storageName(path.c_str());
    // The order is fixed: open the save, write the model, then end the save.
    ASSERT_TRUE(SUCCEEDED(manager->InitSaveOperation(document, 1, 1)));
    int error = -1;
    ASSERT_EQ(_plug->ZYLMOModelWrite(model, path.c_str(), 61, 2, 2, error, 1), 0) << error;
    ASSERT_TRUE(SUCCEEDED(manager->EndOfSaveOperation(1)));
    // Removed so that the load below starts from a newly created manager under the same name.
    manager->remove();
  }
  ZYLDocument* document = NewDocument();
  ZYLStorageManager* manager = ZYLStorageManager::CreateStorageManager(GetFileName(path.c_str()));
  ASSERT_TRUE(SUCCEEDED(manager->InitLoadOperation(document)));
  ZYLMOModel* back = nullptr;
  int error = -1;
  // EXPECT rather than ASSERT, so a failed read still ends the operation and removes the manager.
  EXPECT_EQ(_plug->ZYLMOModelRead(path.c_str(), back, error, 1), 0) << error;
  manager->StandardEndOperation(0, 0);
  manager->remove();
  ASSERT_NE(back, nullptr);
  back->MemoryBoundary(ib, db, ges, index, data);
  EXPECT_EQ(std::vector<ZYLMOWord>(index, index + ib[0] - 1), indexBefore);
  EXPECT_EQ(std::vector<ZYLMOWord>(data, data + db[0] - 1), dataBefore);
  EXPECT_EQ(back->EntityCount(), model->EntityCount());
}

TEST_F(RollStreams, RollWithoutStorageSets286) {
  ZYLMOModel* model = ZYLMOBuildModel();
  int error = 0;
  EXPECT_EQ(_plug->ZYLMOModelWrite(model, (_folder / "nowhere.ZYLStoredPart").c_str(), 60, 2, 2, error, 1), 1);
  EXPECT_EQ(error, ZYLMOErrStorage);
}

}  // namespace
