// The generic document drivers over real compound files: the container
// tree and its blocks, a save and a load into a fresh document, rolls, the
// applicative containers' streams and time stamps, and the failures that
// must leave the document and the file as they were.
#include "ZYLContainerStgExt.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMODocDrivers.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtFixture.h"
#include "ZYLMOSaveLoad.h"
#include "ZYLOMErrors.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSession.h"
#include "ZYLStatStg.h"
#include "ZYLStorage.h"
#include "ZYLStorageManager.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

// The session's link supervisor, counted.
static int gManageLinks = 0;
// Attached to ZYLSession as a data extension, so the save reaches it through the session. The
// counter is shared by all the tests and SetUp sets it back to 0; one SaveDoc is expected to raise
// it by one.
class TestSupervise : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT ManageLink() {
    ++gManageLinks;
    return 0;
  }
  HRESULT ManageSaveForDesignInContext(ZYLBaseUnknown*, ZYLBaseUnknown*) { return 0; }
};

// A container whose invariant check fails.
class TestBadCont : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // SaveDoc does not pass this value on: it answers 1, keeps the document's name and writes
  // nothing.
  int CheckInstance() { return ZYLInvariantFailed; }
  int GetSize() { return 0; }
};

// A container whose stream raises an error.
class TestThrowingCont : public ZYLContainerAdhesion {
  ZYLDeclareClass;

 public:
  // Thrown, not returned, so it has to travel out through SaveDoc, which must still give back the
  // document's name and free its storage manager.
  HRESULT Stream(ZYLStreamArea*&) override { throw std::runtime_error("stream failed"); }
};

// A container whose stream reports a failure.
class TestFailingStreamCont : public ZYLContainerAdhesion {
  ZYLDeclareClass;

 public:
  HRESULT Stream(ZYLStreamArea*& oArea) override {
    oArea = ZYLNewStreamArea("partial", 7);  // what it got to before failing
    // The area is already set when the failure is answered, so the caller holds both. It must go
    // by the answer: the area may not become a block, and the save and the roll must fail.
    return E_FAIL;
  }
};

// A container that streams and raises an error when it is read back.
class TestRaisingUnstreamCont : public ZYLContainerAdhesion {
  ZYLDeclareClass;

 public:
  HRESULT Stream(ZYLStreamArea*& oArea) override {
    // The stream must not be empty, since an empty one is not unstreamed and UnStream would then
    // never raise its error.
    oArea = ZYLNewStreamArea("raise", 5);
    return 0;
  }
  HRESULT UnStream(ZYLStreamArea*) override { throw std::runtime_error("unstream failed"); }
};

ZYLImplementClass(TestSupervise, ZYLBaseUnknown, ZYLDataExtension, "ZYLSession", "ObjectModelerExtTests");
ZYLBindInterface(ZYLISupervise, TestSupervise);
ZYLImplementClass(TestBadCont, ZYLBaseUnknown, ZYLDataExtension, "TestBadCont", "ObjectModelerExtTests");
ZYLBindInterface(ZYLIInvariant, TestBadCont);
ZYLImplementClass(TestThrowingCont, ZYLContainerAdhesion, ZYLDataExtension, "TestThrowingCont",
                  "ObjectModelerExtTests");
ZYLBindInterface(ZYLIStream, TestThrowingCont);
ZYLImplementClass(TestFailingStreamCont, ZYLContainerAdhesion, ZYLDataExtension, "TestFailingStreamCont",
                  "ObjectModelerExtTests");
ZYLBindInterface(ZYLIStream, TestFailingStreamCont);
ZYLImplementClass(TestRaisingUnstreamCont, ZYLContainerAdhesion, ZYLDataExtension, "TestRaisingUnstreamCont",
                  "ObjectModelerExtTests");
ZYLBindInterface(ZYLIStream, TestRaisingUnstreamCont);
// The other failing containers are bound here to their stream or invariant interface only. This
// one is bound to ZYLIContainer as well, the interface the reading test lists by when it expects
// the error.
ZYLBindInterface(ZYLIContainer, TestRaisingUnstreamCont);

namespace {

const char* const kThirteen = "thirteen byte";  // 13 bytes: a block of 2 words

// Saves and loads whole documents through the generic drivers. NewDocument builds the tree and
// keeps its plugs in the fields, StreamNames and GsfList look at a file without loading it, and
// ReadBack loads it in a new session. NewSession and DeleteAll end the life of the models, so
// after either one the fields and earlier plugs must not be used; what is needed later, such as a
// stream name, is taken beforehand.
class DocDrivers : public ZYLMOExtTest {
 protected:
  void SetUp() override {
    ZYLMOExtTest::SetUp();
    // Declares the failing test classes as kinds of ZYLContainer, so that CreateContainer can make
    // them by name.
    ZYLObject::DefType("TestBadCont", "ZYLContainer");
    ZYLObject::DefType("TestThrowingCont", "ZYLContainer");
    ZYLObject::DefType("TestFailingStreamCont", "ZYLContainer");
    ZYLObject::DefType("TestRaisingUnstreamCont", "ZYLContainer");
    gManageLinks = 0;
    _savedTimer = StoreAppliTimer;
    _savedPartial = ActivePartialLoad;
  }
  // Both settings are global and some tests change them. Restoring them here also covers a test
  // that an assertion ends early, since TearDown still runs.
  void TearDown() override {
    StoreAppliTimer = _savedTimer;
    ActivePartialLoad = _savedPartial;
    ZYLMOExtTest::TearDown();
  }
  // A document: root {s13 (13-byte stream), plain (no stream), compound
  // {applicative (a 5-byte stream)}}.
  ZYLDocument* NewDocument() {
    ZYLDocument* document = ZYLDocument::Create("TestMODoc", "");
    ZYLMOPlug* root = NewRoot();
    document->AddContainerToDocument(root);
    // The order of creation decides the order in lists: root is at 0, s13 at 1, plain at 2,
    // compound at 3 and its applicative container at 4. Tests pick containers by these positions.
    _s13 = NewChild(root);
    StreamOf(_s13)->_text = kThirteen;
    _plain = ZYLMOPlug::CreateContainer("TestRootCont", root, 1, nullptr);
    _compound = ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    _applicative = NewChild(_compound);
    StreamOf(_applicative)->_text = "appli";
    return document;
  }
  // The session's last save-load error number, 0 when none.
  static uint32_t LastErrorId() {
    ZYLISaveLoadError_var keeper(ZYLSession::GetPtrSession());
    ZYLSaveLoadError* error = keeper ? keeper->GetSaveLoadError() : nullptr;
    return error ? static_cast<uint32_t>(error->GetId()) : 0;
  }
  // The names of the streams under the file's storages, all levels.
  static std::vector<std::string> StreamNames(const std::string& iPath) {
    std::vector<std::string> names;
    ZYLStorage* root = nullptr;
    // A file that cannot be opened gives no names, and the tests that expect nothing to be written
    // rely on this.
    if (FAILED(ZYLStorage::OpenRootStg(iPath.c_str(), 0, root))) return names;
    Collect(root, names);
    root->Close(0);
    return names;
  }
  static void Collect(ZYLStorage* iStorage, std::vector<std::string>& oNames) {
    ZYLStatStg stat;
    // The storage keeps the position of the enumeration between calls, and the first answer that
    // is not a success ends the loop. Going down works on the sub-storage's own enumeration, so
    // this one continues where it was.
    while (SUCCEEDED(iStorage->EnumElements(stat, 0))) {
      if (stat.type == ZYLStgTypeStream) {
        // Only the bare name is kept, not the path, so Has finds a stream at any depth.
        oNames.push_back(stat.name);
        continue;
      }
      ZYLStorage* sub = nullptr;
      if (SUCCEEDED(iStorage->OpenStorage(stat.name.c_str(), 0, sub)) && sub) {
        Collect(sub, oNames);
        sub->Close(0);
      }
    }
  }
  static bool Has(const std::vector<std::string>& iNames, const std::string& iName) {
    return std::find(iNames.begin(), iNames.end(), iName) != iNames.end();
  }
  // The session closed (documents, models and managers with it) and a new
  // one; the files stay.
  static void NewSession() {
    // Models and storage managers go before the session does. Nothing obtained earlier from a
    // document, plug or manager may be used after this call.
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    Delete_Session("omext session", 0, 0);
    ZYLSession* session = nullptr;
    // A failed assertion returns only from this helper; the calling test goes on, with the failure
    // recorded.
    ASSERT_EQ(Create_Session("omext session", session), S_OK);
  }
  // The document's applicative container (the only member of its compound
  // container), counted.
  static ZYLBaseUnknown_var Applicative(ZYLDocument* iDocument) {
    ZYLBaseUnknown_var compound = iDocument->GetCompoundContainer();
    ZYLIContainer_var container(compound);
    ZYLMembersHolder members(container ? container->ListMembers("ZYLIContainer") : nullptr);
    // Anything but exactly one member gives the empty result, which callers have to tell apart
    // from a container.
    return members && members->length() == 1 ? ZYLBaseUnknown_var((*members)[0]) : ZYLBaseUnknown_var();
  }
  // The file read in a new session: the types of its containers (compound
  // part included) and the text of its applicative container, loaded.
  void ReadBack(const std::string& iPath, std::vector<std::string>& oTypes, std::string& oAppliText) {
    // The new session rules out an answer from memory, but it also ends the caller's own documents
    // and plugs. If an assertion fails here, only this helper returns, and the outputs stay empty
    // or partly filled.
    NewSession();
    ZYLDocument* fresh = ZYLDocument::Create("TestMODoc", "");
    ASSERT_EQ(LoadDoc(iPath.c_str(), fresh), 0);
    _SEQUENCE_ZYLBaseUnknown_ptr list = GetListCont(fresh, 1);
    for (uint32_t i = 0; i < list.length(); ++i) {
      // GetListCont gives counted references, each to be released here, and an entry may be null:
      // an empty document gives a list of one null.
      oTypes.push_back(list[i] ? list[i]->GetImpl(0)->IsA() : "null");
      if (list[i]) list[i]->Release();
    }
    ZYLBaseUnknown_var applicative = Applicative(fresh);
    ASSERT_TRUE(!!applicative);
    // LoadDoc may leave this container unloaded, so it is loaded before its text is read. Load
    // also answers 0 when the content is already there.
    ASSERT_EQ(ZYLIPersistStorage_var(applicative)->Load(nullptr), 0);
    oAppliText = StreamOf(applicative)->_text;
  }
  // The names `gsf list` gives for the file; false when gsf is not there.
  static bool GsfList(const std::string& iPath, std::string& oListing) {
    if (std::system("command -v gsf >/dev/null 2>&1") != 0) return false;
    // The error output is merged in, so a listing that went wrong shows the tool's own message
    // when a check prints it.
    const std::string command = "gsf list '" + iPath + "' 2>&1";
    // The pointer closes the pipe with pclose when the function returns. The text read is added to
    // what oListing already holds, so callers pass an empty string.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) return false;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe.get())) oListing += buffer;
    return true;
  }
  static std::string ContName(ZYLBaseUnknown* iContainer) {
    // Needs the live container, so tests take the name before they delete the models or change
    // session.
    return "Cont_" + BuildNameFromUuid(*ZYLIUuid_var(iContainer)->GetUuid()).Std();
  }

  ZYLMOPlug* _s13 = nullptr;
  ZYLMOPlug* _plain = nullptr;
  ZYLMOPlug* _compound = nullptr;
  ZYLMOPlug* _applicative = nullptr;
  int32_t _savedTimer = 0;
  int32_t _savedPartial = 1;
};

TEST_F(DocDrivers, ListOfContainersWithAndWithoutTheCompoundPart) {
  ZYLDocument* document = NewDocument();
  // The entries are released inside the lambda and only the number leaves it, so a count leaks no
  // reference.
  auto count = [&](unsigned char iFlag) {
    _SEQUENCE_ZYLBaseUnknown_ptr list = GetListCont(document, iFlag);
    const uint32_t n = list.length();
    for (uint32_t i = 0; i < n; ++i)
      if (list[i]) list[i]->Release();
    return n;
  };
  EXPECT_EQ(count(0), 3u) << "root, s13, plain";
  EXPECT_EQ(count(1), 5u) << "compound and its applicative container too";
  ZYLDocument* empty = ZYLDocument::Create("TestMODoc", "");
  _SEQUENCE_ZYLBaseUnknown_ptr none = GetListCont(empty, 0);
  // A document without containers gives one null entry, not an empty list; code that walks such a
  // list must test the entries.
  ASSERT_EQ(none.length(), 1u);
  EXPECT_EQ(none[0], nullptr);
}

TEST_F(DocDrivers, StreamsGoIntoWholeWordBlocks) {
  ZYLDocument* document = NewDocument();
  // Works in memory only: the streams become blocks of the model's entities and no file is
  // involved.
  ASSERT_EQ(PutStreamInZYLMO(document), 0);
  int words = 0;
  const ZYLMOWord* block = _s13->GetEntity()->DataAccess(ZYLMOBlockContainerStream, words);
  ASSERT_NE(block, nullptr);
  // 13 bytes do not fit one word, so the block takes 2, which is 16 bytes. The comparison below
  // stops at 13 because the last three bytes are only filling.
  EXPECT_EQ(words, 2);
  EXPECT_EQ(std::memcmp(block, kThirteen, 13), 0);
  EXPECT_EQ(_plain->GetEntity()->DataAccess(ZYLMOBlockContainerStream, words), nullptr) << "no stream, no block";
  EXPECT_EQ(_applicative->GetEntity()->DataAccess(ZYLMOBlockContainerStream, words), nullptr)
      << "applicative containers are not streamed into the model";
  StreamOf(_s13)->_text.clear();
  EXPECT_EQ(GetStreamFromZYLMO(ZYLIContainer_var(_s13)), 0);
  // The reader is handed the whole block, 16 bytes and not 13, so the length of the stream itself
  // is lost. A container must find the end of its data on its own, as the text check below shows
  // this one does.
  EXPECT_EQ(StreamOf(_s13)->_lastAreaLength, 16u);
  EXPECT_EQ(StreamOf(_s13)->_text, kThirteen);
  EXPECT_EQ(GetStreamFromZYLMO(ZYLIContainer_var(_plain)), 0) << "no block: nothing to read";
  // A null container is an error, unlike a container without a block, which answers 0.
  EXPECT_EQ(GetStreamFromZYLMO(nullptr), 1);
}

TEST_F(DocDrivers, SaveThenLoadGivesTheSameTree) {
  // Switched on because this test also follows the applicative container's time stamp through the
  // file; TearDown puts the old value back.
  StoreAppliTimer = 1;
  const std::string path = PathOf("round.TestMODoc");
  ZYLDocument* document = NewDocument();
  const ZYLTime stamp(2024, 2, 29, 13, 14, 15);
  ZYLITime_var(_applicative)->SetTimeStamp(stamp);
  const std::string appliStream = ContName(_applicative);
  ASSERT_EQ(SaveDoc(path.c_str(), document), 0);
  EXPECT_EQ(gManageLinks, 1);
  EXPECT_EQ(document->StorageName().Std(), path);
  EXPECT_TRUE(Has(StreamNames(path), appliStream)) << "the applicative container's stream in its sub-storage";

  ZYLMOModel::DeleteAll();
  ZYLDocument* fresh = ZYLDocument::Create("TestMODoc", "");
  // Another model is made current just before the load. LoadDoc creates a model of its own and
  // must leave this one current when it ends.
  ZYLMOModel* before = NewRoot()->GetEntity()->IsOfModel();
  ASSERT_EQ(LoadDoc(path.c_str(), fresh), 0);
  EXPECT_EQ(fresh->StorageName().Std(), path);
  EXPECT_EQ(ZYLMOModel::GetCurrent(), before);
  EXPECT_EQ(ZYLSession::GetCurrentDoc(), nullptr);
  _SEQUENCE_ZYLBaseUnknown_ptr list = GetListCont(fresh, 1);
  ASSERT_EQ(list.length(), 5u);
  std::vector<std::string> types;
  for (uint32_t i = 0; i < list.length(); ++i) {
    types.push_back(list[i]->GetImpl(0)->IsA());
    // Position 1 is s13, whose text came from its block in the model, hence the rounded length of
    // 16.
    if (i == 1) {
      EXPECT_EQ(StreamOf(list[i])->_text, kThirteen);
      EXPECT_EQ(StreamOf(list[i])->_lastAreaLength, 16u);
    }
    if (i == 4) {
      // Position 4 is the applicative container. Its text is not in the model, so it is loaded
      // explicitly before it is compared.
      ZYLIPersistStorage_var(list[i])->Load(nullptr);
      EXPECT_EQ(StreamOf(list[i])->_text, "appli") << "loaded from its own stream";
      EXPECT_EQ(ZYLITime_var(list[i])->GetTimeStamp(), stamp) << "time stamp from ZYLInformations";
    }
  }
  for (uint32_t i = 0; i < list.length(); ++i) list[i]->Release();
  EXPECT_EQ(types, (std::vector<std::string>{"TestRootCont", "TestStreamCont", "TestRootCont", "ZYLCompoundCont",
                                             "TestStreamCont"}));
}

TEST_F(DocDrivers, FailedModelWriteKeepsNameAndManager) {
  const std::string path = PathOf("kept.TestMODoc");
  ZYLDocument* document = NewDocument();
  // A manager that outlives the saves, as the document's own.
  ZYLStorageManager* manager = ZYLStorageManager::CreateStorageManager(ZYLUnicodeString(path.c_str()));
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(SaveDoc(path.c_str(), document), 0);
  // The test plug-in refuses model file names.
  const std::string refused = PathOf("refused.model");
  EXPECT_EQ(SaveDoc(refused.c_str(), document), 1);
  EXPECT_EQ(document->StorageName().Std(), path);
  // The failed save must undo its renaming in three places: the document's name, the manager found
  // under the old path, which has to be the same object, and the path that manager itself holds.
  EXPECT_EQ(ZYLStorageManager::GetStorageManager(ZYLUnicodeString(path.c_str()), 0), manager);
  EXPECT_EQ(manager->GetFilePath().Std(), path);
  // A failure before the write gives the name back too.
  StreamOf(_s13)->_text = kThirteen;
  // Put under _s13, deep enough that the save has to check below the root's direct members to meet
  // it.
  ZYLMOPlug* bad = ZYLMOPlug::CreateContainer("TestBadCont", _s13, 1, nullptr);
  ASSERT_NE(bad, nullptr);
  const std::string other = PathOf("other.TestMODoc");
  EXPECT_EQ(SaveDoc(other.c_str(), document), 1) << "an invariant check answering 2";
  EXPECT_EQ(document->StorageName().Std(), path);
  EXPECT_TRUE(StreamNames(other).empty()) << "nothing written";
}

TEST_F(DocDrivers, UnstreamFailureLeavesTheContainerUnloadable) {
  const std::string path = PathOf("bad.TestMODoc");
  ZYLDocument* document = NewDocument();
  ASSERT_EQ(SaveDoc(path.c_str(), document), 0);
  ZYLMOModel::DeleteAll();
  ZYLDocument* fresh = ZYLDocument::Create("TestMODoc", "");
  ASSERT_EQ(LoadDoc(path.c_str(), fresh), 0);
  ZYLBaseUnknown_var compound = fresh->GetCompoundContainer();
  ASSERT_TRUE(!!compound);
  ZYLMembersHolder members(ZYLIContainer_var(compound)->ListMembers("ZYLIContainer"));
  ASSERT_EQ(members->length(), 1u);
  ZYLIPersistStorage_var applicative((*members)[0]);
  EXPECT_EQ(applicative->IsLoaded(), 1);
  TestStreamCont::_unstreamAnswer = E_FAIL;
  EXPECT_NE(applicative->Load(nullptr), 0);
  // The failure is also recorded in the session, where it can be read after Load has returned.
  EXPECT_EQ(LastErrorId(), ZYLMOErrUnstream);
  // UnStream would succeed from here on, yet Load must still answer E_FAIL: the first failure
  // marks the container as not loadable, and that mark is final.
  TestStreamCont::_unstreamAnswer = 0;
  EXPECT_EQ(applicative->Load(nullptr), E_FAIL) << "never loaded again";
  EXPECT_EQ(ZYLContainerStgExt::Of((*members)[0])->IsLoadable(), 0);
}

TEST_F(DocDrivers, RollAndUnroll) {
  const std::string path = PathOf("rolled.TestMODoc");
  const std::string roll = PathOf("rolled.roll");
  ZYLDocument* document = NewDocument();
  ASSERT_EQ(SaveDoc(path.c_str(), document), 0);
  // Changed after the save, so the two files differ: the document's file holds "thirteen byte" and
  // only the roll holds the new text.
  StreamOf(_s13)->_text = "changed since";
  ASSERT_EQ(RollDoc(roll.c_str(), document), 0);
  EXPECT_EQ(document->StorageName().Std(), path) << "a roll renames nothing";

  ZYLMOModel::DeleteAll();
  ZYLDocument* fresh = ZYLDocument::Create("TestMODoc", "");
  // This document was never loaded, so it has no name yet; it is given that of the saved file
  // before the roll is read into it.
  fresh->storageName(path.c_str());
  ASSERT_EQ(UnrollDoc(roll.c_str(), fresh), 0);
  ZYLBaseUnknown_var root(fresh->GetRootContainer("ZYLIContainer"), ZYLAdopt);
  ASSERT_TRUE(!!root);
  ZYLMembersHolder members(ZYLIContainer_var(root)->ListMembers("ZYLIStream"));
  ASSERT_GE(members->length(), 1u);
  // The first member is s13, the first child created under the root.
  EXPECT_EQ(StreamOf((*members)[0])->_text, "changed since");
}

TEST_F(DocDrivers, RollAndUnrollWithoutPlugInFail) {
  ZYLDocument* document = NewDocument();
  ZYLMODataPlug* installed = ZYLMODataPlug::_DataPlugIn;
  // The plug-in pointer is static and serves the other tests too. Only EXPECT checks stand between
  // here and the line that restores it, so a failed check does not skip that line.
  ZYLMODataPlug::_DataPlugIn = nullptr;
  EXPECT_EQ(RollDoc(PathOf("x.roll").c_str(), document), 1);
  EXPECT_EQ(UnrollDoc(PathOf("x.roll").c_str(), document), 1);
  ZYLMODataPlug::_DataPlugIn = installed;
}

TEST_F(DocDrivers, ErrorRaisedByAStreamEndsTheOperation) {
  const std::string path = PathOf("thrown.TestMODoc");
  ZYLDocument* document = NewDocument();
  ASSERT_EQ(SaveDoc(path.c_str(), document), 0);
  ASSERT_NE(ZYLMOPlug::CreateContainer("TestThrowingCont", _s13, 1, nullptr), nullptr);
  const std::string other = PathOf("thrown2.TestMODoc");
  // The exact type is expected, so the drivers must let the error through and not turn it into an
  // error code.
  EXPECT_THROW(SaveDoc(other.c_str(), document), std::runtime_error);
  EXPECT_EQ(document->StorageName().Std(), path);
  EXPECT_TRUE(StreamNames(other).empty());
  // The manager is free again: the next save goes through.
  LifeCycleObject_var(_s13)->remove(0);
  // Removing _s13 took the throwing container beneath it along, so no stream is left to raise an
  // error.
  EXPECT_EQ(SaveDoc(path.c_str(), document), 0);
}

TEST_F(DocDrivers, AFailedStreamFailsTheSaveAndTheRoll) {
  const std::string path = PathOf("failing.TestMODoc");
  ZYLDocument* document = NewDocument();
  ASSERT_EQ(SaveDoc(path.c_str(), document), 0);
  // Taken after the good save. The same time after the failed save in place shows that the file
  // was not written, not even with equal content.
  const auto saved = std::filesystem::last_write_time(path);
  ZYLMOPlug* failing = ZYLMOPlug::CreateContainer("TestFailingStreamCont", _s13, 1, nullptr);
  ASSERT_NE(failing, nullptr);
  EXPECT_EQ(PutStreamInZYLMO(document), 1);
  int words = 0;
  // The failing container did hand over seven bytes, so a missing block shows that the answer was
  // tested before the area was used.
  EXPECT_EQ(failing->GetEntity()->DataAccess(ZYLMOBlockContainerStream, words), nullptr)
      << "nothing of a failed stream goes into the model";
  const std::string other = PathOf("failing2.TestMODoc");
  EXPECT_EQ(SaveDoc(other.c_str(), document), 1);
  EXPECT_EQ(document->StorageName().Std(), path);
  EXPECT_TRUE(StreamNames(other).empty()) << "nothing written";
  EXPECT_EQ(SaveDoc(path.c_str(), document), 1) << "in place too";
  EXPECT_EQ(std::filesystem::last_write_time(path), saved);
  EXPECT_EQ(RollDoc(PathOf("failing.roll").c_str(), document), 1);
  // Without it the document saves again.
  LifeCycleObject_var(failing)->remove(0);
  EXPECT_EQ(SaveDoc(path.c_str(), document), 0);
}

TEST_F(DocDrivers, AMemberRaisingWhileItIsReadLeaksNothing) {
  // Run under the address sanitizer: the list and the members taken before
  // the raising one must go.
  const std::string path = PathOf("raising.TestMODoc");
  ZYLDocument* document = NewDocument();
  // Created before the raising container, so it is listed first: its reference is already taken
  // when the error comes and has to be released on the way out.
  ZYLMOPlug* first = NewChild(_plain);
  StreamOf(first)->_text = "read before";
  ASSERT_NE(ZYLMOPlug::CreateContainer("TestRaisingUnstreamCont", _plain, 1, nullptr), nullptr);
  ASSERT_EQ(SaveDoc(path.c_str(), document), 0);
  // Forces the containers to be read from the file again; those in memory would not be unstreamed.
  NewSession();
  ZYLDocument* opened = ZYLDocument::Create("TestMODoc", "");
  // The document lists all its containers as it takes its root.
  EXPECT_THROW(LoadDoc(path.c_str(), opened), std::runtime_error);
  // The member raises again each time it is read.
  ZYLIContainer_var root(opened->GetRootContainer("ZYLIContainer"), ZYLAdopt);
  ASSERT_TRUE(!!root);
  ZYLMembersHolder layer(root->ListMembers("ZYLIContainer"));  // s13, plain, compound
  ASSERT_EQ(layer->length(), 3u);
  ZYLIContainer_var plain((*layer)[1]);
  ASSERT_TRUE(!!plain);
  ZYLMOPlug* other = NewRoot();  // another model current meanwhile
  ASSERT_NE(other, nullptr);
  ZYLMOModel* current = ZYLMOModel::GetCurrent();
  // A precondition for the last check: if the document's own model were current already, finding
  // the same model after the listing would prove nothing.
  ASSERT_NE(current, GetZYLMOEntity(root->GetImpl(0))->IsOfModel());
  // Reading the members needs the document's model, so the listing switches to it and must switch
  // back even when it is left by an error.
  EXPECT_THROW(plain->ListMembers("ZYLIContainer"), std::runtime_error);
  EXPECT_EQ(ZYLMOModel::GetCurrent(), current) << "the current model is put back";
}

TEST_F(DocDrivers, SaveAsOfAPartiallyLoadedDocumentOpenedByLoadDocKeepsEveryContainer) {
  ActivePartialLoad = 1;
  const std::string path = PathOf("first.TestMODoc");
  const std::string renamed = PathOf("renamed.TestMODoc");
  ZYLDocument* document = NewDocument();
  const std::string appliStream = ContName(_applicative);
  ASSERT_EQ(SaveDoc(path.c_str(), document), 0);

  NewSession();
  ZYLDocument* opened = ZYLDocument::Create("TestMODoc", "");
  ASSERT_EQ(LoadDoc(path.c_str(), opened), 0);
  ASSERT_EQ(opened->IsSaved(), 0) << "opened by LoadDoc alone";
  // Its content is not in memory, so the save under a new name has to carry the stream over from
  // the first file.
  ASSERT_EQ(ZYLIPersistStorage_var(Applicative(opened))->IsLoaded(), 1) << "never loaded: only in its file";
  ASSERT_EQ(SaveDoc(renamed.c_str(), opened), 0);
  EXPECT_EQ(opened->StorageName().Std(), renamed);
  EXPECT_TRUE(Has(StreamNames(renamed), appliStream));
  std::string listing;
  // A second, independent reader of the file; without the tool this check is left out and the
  // others still run.
  if (GsfList(renamed, listing)) {
    EXPECT_NE(listing.find(appliStream), std::string::npos) << listing;
  }

  std::vector<std::string> types;
  std::string text;
  // The stream's presence was checked above; this shows that its content came along too. The call
  // changes session, so opened is not used after it.
  ReadBack(renamed, types, text);
  EXPECT_EQ(types, (std::vector<std::string>{"TestRootCont", "TestStreamCont", "TestRootCont", "ZYLCompoundCont",
                                             "TestStreamCont"}));
  EXPECT_EQ(text, "appli");
}

TEST_F(DocDrivers, RollOfAPartiallyLoadedDocumentGoesIntoTheRollFolder) {
  ActivePartialLoad = 1;
  const std::filesystem::path rollFolder = _folder / "roll";
  std::filesystem::create_directories(rollFolder);
  const std::string path = PathOf("rolled.TestMODoc");
  const std::string roll = (rollFolder / "DOC2.TestMODoc").string();
  ZYLDocument* document = NewDocument();
  const std::string appliStream = ContName(_applicative);
  ASSERT_EQ(SaveDoc(path.c_str(), document), 0);

  NewSession();
  ZYLDocument* opened = ZYLDocument::Create("TestMODoc", "");
  ASSERT_EQ(LoadDoc(path.c_str(), opened), 0);
  // The case under test: the container has never been loaded, so the roll must take its stream
  // from the document's file.
  ASSERT_EQ(ZYLIPersistStorage_var(Applicative(opened))->IsLoaded(), 1);
  // Noted before the roll, because a copy made under the bare file name would land in the current
  // folder and not in the roll folder.
  const std::filesystem::path workFolder = std::filesystem::current_path();
  ASSERT_EQ(RollDoc(roll.c_str(), opened), 0);
  EXPECT_EQ(opened->StorageName().Std(), path) << "a roll renames nothing";
  EXPECT_FALSE(std::filesystem::exists(workFolder / "DOC2.TestMODoc")) << "no copy beside the process";
  EXPECT_TRUE(Has(StreamNames(roll), appliStream)) << "the never-loaded container carried into the roll file";
  std::string listing;
  if (GsfList(roll, listing)) {
    EXPECT_NE(listing.find(appliStream), std::string::npos) << listing;
  }
}

TEST_F(DocDrivers, DeleteModelOfADocument) {
  ZYLDocument* document = NewDocument();
  // The address is taken first, since _s13 goes with its model. Afterwards it only serves to ask
  // whether a model still lives there.
  ZYLMOModel* model = _s13->GetEntity()->IsOfModel();
  EXPECT_EQ(DeleteZYLMOModel(document), 0);
  EXPECT_EQ(ZYLMOModel::CheckAdress(model), 0);
  EXPECT_EQ(DeleteZYLMOModel(nullptr), 1);
  // A new document has no container, so no model can be found through it, and that is an error
  // just like a null document.
  EXPECT_EQ(DeleteZYLMOModel(ZYLDocument::Create("TestMODoc", "")), 1);
  SetCurrentModel(nullptr);
  // Only the agreement of the two functions is checked, not which model is current after a null
  // was set.
  EXPECT_EQ(GiveCurrentModel(), ZYLMOModel::GetCurrent());
}

}  // namespace
