// Models written through the test-support plug-in into a document's compound
// file and read back: equal models, the stream seen by an outside reader,
// identifiers found across loaded models, and damaged or missing streams
// refused with their error numbers.
#include "FakePlugs.h"
#include "FakeStoredDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLMOBuilders.h"
#include "ZYLMOContainer.h"
#include "ZYLMOModelStream.h"
#include "ZYLMORoutines.h"
#include "ZYLMOTestPlugIn.h"
#include "ZYLRunTool.h"
#include "ZYLSession.h"
#include "ZYLStorage.h"
#include "ZYLStorageManager.h"
#include "ZYLStream.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const kStreamText = "thirteen byte";  // 13 bytes: a block of 2 words

// What the test compares of a model: per entity in record order, its
// record, types, late types, name, identifier, container, blocks.
std::string Describe(ZYLMOModel* iModel) {
  // The text is only ever compared, so every part of it must depend on the model's content alone.
  // Addresses would differ between the written and the read model and must stay out.
  std::string out;
  auto entity = [&out](ZYLMOEntity* e) {
    char name[ZYLMOBasicPropertyLength + 1];
    e->GetBasicProperty(0, name);
    uint8_t id[16] = {};
    int hasId = e->GetUUID(id);
    // The identifier goes in as 16 raw bytes with an explicit length, so a zero byte inside it
    // does not cut the text short. An entity without one gives "none", which keeps a lost
    // identifier from passing as equal.
    out += std::to_string(e->GetJele()) + " " + std::to_string(e->GetPrimaryType()) + "/" +
           std::to_string(e->GetSecondaryType()) + " " + e->GetTypeName() + ":" + e->GetSuperTypeName() + " '" + name +
           "' in " + (e->GetContainer() ? std::to_string(e->GetContainer()->GetJele()) : "-") + " id" +
           (hasId ? std::string(reinterpret_cast<char*>(id), 16) : "none");
    // Blocks are taken in whole words of 8 bytes: a 13-byte stream in 2 words adds 16 bytes here,
    // so a change in the 3 trailing bytes also makes two descriptions differ.
    for (int code : e->BlockCodes()) {
      int words = 0;
      const ZYLMOWord* w = e->DataAccess(code, words);
      out += " [" + std::to_string(code) + ":" + std::string(reinterpret_cast<const char*>(w), words * 8u) + "]";
    }
    // Members appear by record number in container order, so a reordering shows even when the
    // entities themselves are unchanged. The walk stops on a null member or on the end flag.
    out += " members";
    int end = 0;
    for (ZYLMOEntity* m = e->NextMember(nullptr, 1, end); m && !end; m = e->NextMember(m, 1, end))
      out += " " + std::to_string(m->GetJele());
    out += "\n";
  };
  // The model is itself an entity and is described first; the walk over its records follows.
  entity(iModel);
  for (ZYLMOEntity* e = iModel->FirstRecord(); e; e = iModel->NextRecord(e)) entity(e);
  return out;
}

// Gives each test its own folder, session and plug-in. Save and Load each work through a fresh
// document and a storage manager registered under the file's name, and remove that manager when
// they finish, so a Load after a Save has to get its model from the file.
class PlugInRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process number and test name together keep the folders apart when several tests run at the
    // same time.
    _folder = std::filesystem::temp_directory_path() /
              ("zylmo_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_folder);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session("legacy session", session), S_OK);
  }
  // Runs before the fixture's members are destroyed, so the models go while the factory and the
  // plug-in still exist. It also runs when SetUp has failed, hence the check for a session before
  // deleting it.
  void TearDown() override {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session("legacy session", 0, 0);
    std::error_code ec;
    // The overload with an error code does not throw, so a folder that cannot be removed does not
    // fail the test.
    std::filesystem::remove_all(_folder, ec);
  }
  std::string PathOf(const std::string& iName) const { return (_folder / iName).string(); }

  // A model with a root container and three entities carrying a 13-byte
  // stream in block 16380, each with an identifier.
  ZYLMOModel* MakeModel() {
    int error = 0;
    ZYLMOEntity* root = ZYLMOContainer::Create(nullptr, error, nullptr, "LegacyRoot", 0, nullptr, 3, 46, nullptr);
    EXPECT_NE(root, nullptr);
    for (const char* name : {"first", "second", "third"}) {
      ZYLMOEntity* e = ZYLMOContainer::Create(root, error, nullptr, "LegacyCont", 0, nullptr, 3, 46, "ZYLFeatCont");
      e->SetBasicProperty(0, name);
      // (13 + 7) / 8 gives 2 words, 16 bytes: the text fills bytes 0 to 12, the marker goes into
      // byte 13.
      ZYLMOWord* words = e->DataDefine(ZYLMOBlockContainerStream, (13 + 7) / 8, nullptr, error, 0);
      std::memcpy(words, kStreamText, 13);
      reinterpret_cast<uint8_t*>(words)[13] = 0xEE;  // trailing bytes travel too
      uint8_t id[16];
      getuuid(id);
      e->SetUUID(id);
    }
    return root->IsOfModel();
  }

  // A document with a compound container and nothing in it.
  static ZYLDocument* NewDocument() {
    ZYLDocument* document = nullptr;
    EXPECT_EQ(ZYLDocumentServices::New("ZYLStoredPart", document), S_OK);
    return document;
  }

  // Writes the model into the document file, as the document drivers do.
  int Save(const std::string& iPath, ZYLMOModel* iModel, int iRoll = 0) {
    ZYLDocument* document = NewDocument();
    // The manager has to exist under this name before the write: without one, gimwrite ends with
    // ZYLMOErrStorage, as the last test shows.
    ZYLStorageManager* manager = ZYLStorageManager::CreateStorageManager(GetFileName(iPath.c_str()));
    if (iRoll) manager->SetRollFilePath(GetFileName(iPath.c_str()));
    document->storageName(iPath.c_str());
    int error = -1;
    if (FAILED(manager->InitSaveOperation(document, iRoll, 1))) return -1;
    // The roll flag is the last argument of the plug-in's own method; the gimwrite call has no
    // place for it, so this case goes to the plug-in directly.
    if (iRoll) {
      ZYLMODataPlug::_DataPlugIn->ZYLMOModelWrite(iModel, iPath.c_str(), 60, 2, 2, error, 1);
    } else {
      gimwrite(iPath.c_str(), iModel, error);
    }
    // The save is completed only after a write without error. If completing fails, the result
    // becomes -2, which also leads into the abandoning branch below. Callers thus get 0 for
    // success, -1 when the save could not begin, -2 here, or else the number set by the write.
    if (error == 0 && FAILED(manager->EndOfSaveOperation(iRoll))) error = -2;
    if (error != 0) manager->StandardEndOperation(0, 1);
    manager->remove();
    return error;
  }

  // Reads the model of the document file; its top entity or null.
  ZYLMOEntity* Load(const std::string& iPath, int& oError) {
    ZYLDocument* document = NewDocument();
    ZYLStorageManager* manager = ZYLStorageManager::CreateStorageManager(GetFileName(iPath.c_str()));
    ZYLMOEntity* top = nullptr;
    // Stays -1 when the load operation cannot begin, which tells that case apart from the numbers
    // gimread sets.
    oError = -1;
    if (SUCCEEDED(manager->InitLoadOperation(document))) {
      gimread(iPath.c_str(), top, oError);
      if (top) manager->EndOfLoadOperation();
      else manager->StandardEndOperation(0, 0);
    }
    // The model outlives its manager: callers go on using the returned entity after this.
    manager->remove();
    return top;
  }

  // Replaces the model stream of a saved file by these bytes.
  void OverwriteStream(const std::string& iPath, const std::vector<uint8_t>& iBytes) {
    ZYLStorage* root = nullptr;
    ASSERT_EQ(ZYLStorage::OpenRootStg(iPath.c_str(), 2, root), S_OK);
    ZYLStorage* document = StorageHoldingStream(root, 2);
    ASSERT_NE(document, nullptr);
    ZYLStream* stream = nullptr;
    ASSERT_EQ(document->CreateStream(ZYLMOTestPlugIn::StreamName(), stream), S_OK);
    uint32_t done = 0;
    ASSERT_EQ(stream->Write(iBytes.data(), static_cast<uint32_t>(iBytes.size()), &done), S_OK);
    // Closed from the inside out: stream, then its storage, then the commit on the root that puts
    // the new bytes into the file.
    stream->Close();
    if (document != root) document->Close(0);
    ASSERT_EQ(root->Commit(), S_OK);
    root->Close(0);
  }
  // The bytes of the model stream of a saved file.
  std::vector<uint8_t> StreamBytes(const std::string& iPath) {
    // Comes back empty on any failure to open, so a caller must check the size before using the
    // bytes.
    std::vector<uint8_t> bytes;
    ZYLStorage* root = nullptr;
    if (FAILED(ZYLStorage::OpenRootStg(iPath.c_str(), 0, root))) return bytes;
    ZYLStorage* document = StorageHoldingStream(root, 0);
    ZYLStream* stream = nullptr;
    if (document && SUCCEEDED(document->OpenStream(ZYLMOTestPlugIn::StreamName(), 0, stream))) {
      uint8_t buffer[4096];
      uint32_t done = 0;
      while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &done)) && done > 0) bytes.insert(bytes.end(), buffer, buffer + done);
      stream->Close();
    }
    if (document && document != root) document->Close(0);
    root->Close(0);
    return bytes;
  }
  // The storage under the root that holds the model stream (the document's).
  static ZYLStorage* StorageHoldingStream(ZYLStorage* iRoot, uint32_t iMode) {
    ZYLStatStg stat;
    while (SUCCEEDED(iRoot->EnumElements(stat, 0))) {
      if (stat.type != ZYLStgTypeStorage) continue;
      ZYLStorage* sub = nullptr;
      if (FAILED(iRoot->OpenStorage(stat.name.c_str(), iMode, sub)) || !sub) continue;
      ZYLStream* probe = nullptr;
      if (SUCCEEDED(sub->OpenStream(ZYLMOTestPlugIn::StreamName(), 0, probe)) && probe) {
        // The probe only shows that the stream exists. It is closed so that the caller can open or
        // recreate the stream itself.
        probe->Close();
        return sub;
      }
      sub->Close(0);
    }
    return nullptr;
  }

  std::filesystem::path _folder;
  FakePlugFactory _factory;
  // Declared after _factory because the callback uses it: members are destroyed in reverse order,
  // so the plug-in goes before the factory it calls.
  ZYLMOTestPlugIn _plugIn{[this](ZYLMOEntity* e, const char* t, const char* s) { return _factory.Make(e, t, s); },
                          &FakePlugFactory::Synchronize};
};

TEST_F(PlugInRoundTrip, ModelComesBackEqualFromTheCompoundFile) {
  ZYLMOModel* model = MakeModel();
  const std::string expected = Describe(model);
  const std::string path = PathOf("round.ZYLStoredPart");
  ASSERT_EQ(Save(path, model), 0);
  int error = -1;
  ZYLMOEntity* top = Load(path, error);
  ASSERT_EQ(error, 0);
  ASSERT_NE(top, nullptr);
  ZYLMOModel* back = top->IsOfModel();
  // The written model is still loaded, so this shows that reading builds a new model and does not
  // hand back the one in memory.
  EXPECT_NE(back, model);
  EXPECT_EQ(gimcur(), back);
  EXPECT_EQ(Describe(back), expected);
  EXPECT_EQ(back->Checker(0), 0);
  ASSERT_NE(back->GetRootContainer(), nullptr);
  EXPECT_STREQ(back->GetRootContainer()->GetTypeName(), "LegacyRoot");
  // The block hands back 16 bytes: the stream and its 3 trailing bytes.
  int end = 0;
  ZYLMOEntity* first = back->GetRootContainer()->NextMember(nullptr, 1, end);
  int words = 0;
  const auto* bytes = reinterpret_cast<const uint8_t*>(first->DataAccess(ZYLMOBlockContainerStream, words));
  ASSERT_EQ(words * 8, 16);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), 13), kStreamText);
  EXPECT_EQ(bytes[13], 0xEE);
  // Plugs are made on demand in the model read back.
  ZYLMOPlug* plug = first->GetPlug();
  ASSERT_NE(plug, nullptr);
  EXPECT_EQ(plug->_type, "LegacyCont");
  EXPECT_EQ(plug->_superType, "ZYLFeatCont");
  // Both models are known under the name, the one written first.
  ZYLMOEntity* found = nullptr;
  EXPECT_EQ(gimsearch(path.c_str(), found), 0);
  EXPECT_EQ(found, model);

  // An entity of the second of two loaded models is found by identifier.
  uint8_t id[16];
  // The identifier travelled with the file, so the written and the read entity share it. The
  // search therefore finds 2, in the order the models came into being; 4 is the room in the table.
  ASSERT_EQ(first->GetUUID(id), 1);
  ZYLMOEntity* table[4] = {};
  ASSERT_EQ(ZYLMOEntity::UUID_locate(id, table, 4), 2);
  EXPECT_EQ(table[0]->IsOfModel(), model);
  EXPECT_EQ(table[1], first);
  int deleteError = 0;
  // With the written model gone, identifier and name must both lead to the one read back, whose
  // plug stays attached.
  gimdel(model, deleteError);
  EXPECT_EQ(ZYLMOEntity::UUID_locate(id, table, 4), 1);
  EXPECT_EQ(table[0], first);
  EXPECT_EQ(gimsearch(path.c_str(), found), 0);
  EXPECT_EQ(found, back);
  EXPECT_EQ(plug->_entity, first);
  gimdel(back, deleteError);
  // The plug is read after its entity is gone, so it must not be owned by the model.
  EXPECT_EQ(plug->_entity, nullptr) << "deleting the model detached the plug";
}

TEST_F(PlugInRoundTrip, OutsideReaderListsThePlugInsStream) {
  const char* gsf = "/usr/bin/gsf";
  // The tool is optional on a machine; GTEST_SKIP leaves the test here without failing it.
  if (::access(gsf, X_OK) != 0) GTEST_SKIP() << "gsf (libgsf-bin) is not installed";
  const std::string path = PathOf("outside.ZYLStoredPart");
  ASSERT_EQ(Save(path, MakeModel()), 0);
  std::string out;
  ASSERT_EQ(ZYLRunTool({gsf, "list", path}, out), 0) << out;
  EXPECT_NE(out.find(ZYLMOTestPlugIn::StreamName()), std::string::npos) << out;
}

TEST_F(PlugInRoundTrip, RollFlagWritesAndReadsTheRollStorage) {
  const std::string path = PathOf("rolled.ZYLStoredPart");
  ZYLMOModel* model = MakeModel();
  const std::string expected = Describe(model);
  ASSERT_EQ(Save(path, model, 1), 0);
  ZYLDocument* document = NewDocument();
  ZYLStorageManager* manager = ZYLStorageManager::CreateStorageManager(GetFileName(path.c_str()));
  // Load does not fit here, as it neither sets a roll path nor passes the roll flag. The path is
  // set before the operation begins, in the same order as in Save.
  manager->SetRollFilePath(GetFileName(path.c_str()));
  ASSERT_TRUE(SUCCEEDED(manager->InitLoadOperation(document)));
  ZYLMOModel* back = nullptr;
  int error = -1;
  EXPECT_EQ(ZYLMODataPlug::_DataPlugIn->ZYLMOModelRead(path.c_str(), back, error, 1), 0);
  manager->StandardEndOperation(0, 0);
  manager->remove();
  // Checked only after the manager is ended and removed, so a failed read still gets its clean-up.
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(Describe(back), expected);
}

TEST_F(PlugInRoundTrip, TruncatedOrDamagedStreamsGive286) {
  const std::string path = PathOf("damaged.ZYLStoredPart");
  ASSERT_EQ(Save(path, MakeModel()), 0);
  // Kept as the untouched original: each case below is a changed copy of it, and damage does not
  // add up from case to case.
  const std::vector<uint8_t> good = StreamBytes(path);
  ASSERT_GT(good.size(), ZYLMOStreamHeaderBytes);
  // With this variable set, the intact stream is also written to model.bin in the folder it names.
  // That folder must already exist, as ofstream creates none.
  if (const char* seeds = std::getenv("ZYL_WRITE_FUZZ_SEEDS")) {
    std::ofstream(std::string(seeds) + "/model.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), static_cast<std::streamsize>(good.size()));
  }
  auto with = [&good](size_t at, uint8_t value) {
    std::vector<uint8_t> b = good;
    // XOR with a value other than zero changes the byte whatever it held, and at() throws if an
    // offset falls outside the stream.
    b.at(at) ^= value;
    return b;
  };
  // Length is tested in both directions: 5 bytes short and 1 byte over are both refused. The last
  // two offsets are built from the size constants and move with them, while 0, 16 and 23 are fixed
  // places in the header and need care if its layout changes.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"header only", std::vector<uint8_t>(good.begin(), good.begin() + ZYLMOStreamHeaderBytes)},
      {"cut in the data", std::vector<uint8_t>(good.begin(), good.end() - 5)},
      {"one byte more", [&good] { auto b = good; b.push_back(0); return b; }()},
      {"magic", with(0, 0x20)},
      {"index words", with(16, 0x01)},
      {"data words huge", with(23, 0x40)},
      {"header block", with(ZYLMOStreamHeaderBytes + 28 + 24, 0x07)},
      {"index entry", with(ZYLMOStreamHeaderBytes + ZYLMOGesBytes + 8 * 5, 0x10)},
  };
  for (const auto& c : cases) {
    OverwriteStream(path, c.bytes);
    int error = 0;
    // Load sets the number to -1 first, so the expected value can only come from the read itself.
    ZYLMOEntity* top = Load(path, error);
    EXPECT_EQ(top, nullptr) << c.what;
    EXPECT_EQ(error, ZYLMOErrStorage) << c.what;
  }
  // The same stream decodes straight from memory.
  ZYLMOModel* decoded = nullptr;
  // The counterpart to the refusals: the unchanged bytes are accepted, so it is the damage that
  // was refused. The decoded model belongs to the caller.
  ASSERT_EQ(ZYLMODecodeModel(good.data(), good.size(), decoded), 0);
  delete decoded;
}

TEST_F(PlugInRoundTrip, NamesWithoutModelAndModelFileLayoutsAreRefused) {
  const std::string path = PathOf("plain.ZYLStoredPart");
  ASSERT_EQ(Save(path, MakeModel()), 0);
  // A document file holding no model stream.
  const std::string empty = PathOf("empty.ZYLStoredPart");
  {
    ZYLDocument* document = NewDocument();
    ZYLStorageManager* manager = ZYLStorageManager::CreateStorageManager(GetFileName(empty.c_str()));
    document->storageName(empty.c_str());
    // A save begun and completed with no model written between leaves a valid document file
    // without the stream. Loading it gives ZYLMOErrNoModel, distinct from the ZYLMOErrStorage of a
    // damaged stream.
    ASSERT_TRUE(SUCCEEDED(manager->InitSaveOperation(document, 0, 1)));
    ASSERT_TRUE(SUCCEEDED(manager->EndOfSaveOperation(0)));
    manager->remove();
  }
  int error = 0;
  EXPECT_EQ(Load(empty, error), nullptr);
  EXPECT_EQ(error, ZYLMOErrNoModel);
  // Names of model files are the real plug-in's.
  ZYLMOModel* model = ZYLMOBuildModel();
  // These names have no storage manager either, yet give ZYLMOErrNoModel and not ZYLMOErrStorage:
  // the kind of name is judged before a manager is looked for.
  for (const char* name : {"/tmp/a.model", "/tmp/b.session", "/tmp/c.library", "ISTO:xyz"}) {
    ZYLMOEntity* top = nullptr;
    gimread(name, top, error);
    EXPECT_EQ(error, ZYLMOErrNoModel) << name;
    gimwrite(name, model, error);
    EXPECT_EQ(error, ZYLMOErrNoModel) << name;
  }
  // No storage manager for the name: reading fails with 286, writing into a
  // roll file with 927.
  ZYLMOEntity* top = nullptr;
  gimread(PathOf("nowhere.ZYLStoredPart").c_str(), top, error);
  EXPECT_EQ(error, ZYLMOErrStorage);
  // A plain write without a manager fails with the same number as the read; only the roll write
  // below has its own.
  gimwrite(PathOf("nowhere.ZYLStoredPart").c_str(), model, error);
  EXPECT_EQ(error, ZYLMOErrStorage);
  EXPECT_EQ(ZYLMODataPlug::_DataPlugIn->ZYLMOModelWrite(model, PathOf("nowhere").c_str(), 60, 2, 2, error, 1), 1);
  EXPECT_EQ(error, ZYLMOErrConversion);
}

}  // namespace
