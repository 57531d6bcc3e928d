// The starter document: the records of the session's documents, the roll in
// of dirty documents into the roll directory (previous roll files cleaned,
// foreign files kept, earlier roll files kept whole when a roll in fails)
// and the roll out that rebuilds the session in a fresh one, pointed
// documents first.
#include "ZYLApplication.h"
#include "ZYLBindParameters.h"
#include "ZYLCheckContainer.h"
#include "ZYLCheckDocument.h"
#include "ZYLCheckFeature.h"
#include "ZYLCheckReport.h"
#include "ZYLCommandSelector.h"
#include "ZYLDocument.h"
#include "ZYLDocumentProperty.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLLinkableCont.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLNamingCont.h"
#include "ZYLRoll.h"
#include "ZYLSession.h"
#include "ZYLSessionLink.h"
#include "ZYLSpecObject.h"
#include "ZYLStarterDocument.h"
#include "ZYLStorageManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

// A document whose roll in always fails.
class RlFailingBackup : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT Rollout() { return 1; }
  HRESULT Rollin() { return 1; }
};
// Attached to the type name RlFailing, which SetUp declares as a kind of ZYLDocument, so documents
// created with that type answer ZYLIBackup through this class.
ZYLImplementClass(RlFailingBackup, ZYLBaseUnknown, ZYLDataExtension, "RlFailing", "FeatureModelerTests");
ZYLBindInterface(ZYLIBackup, RlFailingBackup);

// A document that rolls in and whose roll out throws what is no platform
// error.
class RlThrowingBackup : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT Rollout() { throw std::runtime_error("roll out"); }
  HRESULT Rollin() {
    // Writes to the path current at the time of the call; the test finds the text again in the
    // roll file named by the document's record.
    std::ofstream(ZYLStarterDocument::PtrCurrentRollPath.Std()) << "rolled";
    return 0;
  }
};
ZYLImplementClass(RlThrowingBackup, ZYLBaseUnknown, ZYLDataExtension, "RlThrowing", "FeatureModelerTests");
ZYLBindInterface(ZYLIBackup, RlThrowingBackup);

// The application alias of "RlAliasApp": documents are initialised through
// the session supervisor interface, which no document answers.
class RlAliasProbe : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // Hands out the address of a global IID, so the caller has nothing to free.
  const IID* GetInitInterface() { return &IID_ZYLISupervise; }
};
// RlAliasApp is the name a test writes into a record's AliasType to have this class consulted.
ZYLImplementClass(RlAliasProbe, ZYLBaseUnknown, ZYLDataExtension, "RlAliasApp", "FeatureModelerTests");
ZYLBindInterface(ZYLIAppliAlias, RlAliasProbe);

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so tests that need to know whether a file
// exists look at the folder instead.
std::string ReadFile(const fs::path& iPath) {
  std::ifstream in(iPath, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Directory order is unspecified, so the names are sorted before they are compared. The order is
// by byte: ".ZYLTagcs" comes before "DOC1.starter", and that before "Notes.txt".
std::vector<std::string> FilesOf(const fs::path& iFolder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(iFolder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test a private folder with roll, work and docs below it and a session whose starter
// document rolls into it. The usual path is Part to make documents, Rollin to write them,
// CloseSession to lose the session, then RecoveredStarter and its Rollout to rebuild it from the
// same roll folder. The main roll, the session and the starter's directory path are shared by the
// whole process, so TearDown has to undo them.
class StarterDocument : public ::testing::Test {
 protected:
  void SetUp() override {
    _folder = fs::temp_directory_path() / ("roll18_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run with the same process id may have left, because the tests compare
    // complete folder listings.
    fs::remove_all(_folder);
    fs::create_directories(_folder / "roll");
    fs::create_directories(_folder / "work");
    fs::create_directories(_folder / "docs");
    _app = new ZYLApplication;
    // The folders are set before OpenSession, since the session brings up its starter document
    // with this roll environment.
    ZYLRoll* roll = ZYLRoll::CreateMain();
    roll->SetRollCS((_folder / "roll").c_str());
    roll->SetRollWS((_folder / "work").c_str());
    // The backup classes above attach to RlFailing and RlThrowing by name; RlSheet gets none in
    // this file and serves as the document that is not rolled.
    ZYLObject::DefType("RlSheet", "ZYLDocument");
    ZYLObject::DefType("RlFailing", "ZYLDocument");
    ZYLObject::DefType("RlThrowing", "ZYLDocument");
    OpenSession("roll session");
  }
  void TearDown() override {
    CloseSession();
    ZYLRoll::DeleteMain();
    ZYLCommandSelector::DeleteCommandSelectorInstance();
    _app->Release();
    // RecoveredStarter points this static path at the test's folder, so it is reset before the
    // folder is removed.
    ZYLStarterDocument::UpdateDirectoryPath(nullptr);
    std::error_code ec;
    fs::remove_all(_folder, ec);
  }

  // A session with its roll environment (its starter document).
  void OpenSession(const char* iName) {
    ZYLSession* session = nullptr;
    // CloseSession deletes the session by this name, and a test may open a second one under
    // another name.
    _sessionName = iName;
    ASSERT_EQ(Create_Session(iName, session), S_OK);
    _session = session;
  }
  void CloseSession() {
    // Models go first, then the documents, then the session. The check for a live session lets
    // TearDown call this again after a test that has already closed its own.
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(_sessionName.c_str(), 1, 0);
  }
  // The session after a crash: a new one, with a starter document reading
  // the roll folder of the one before.
  ZYLDocument* RecoveredStarter() {
    OpenSession("recovered session");
    // The new session already has a starter of its own, so this is a second one. Tests that list
    // the restored documents therefore skip both.
    ZYLDocument* starter = ZYLDocument::Create("starter", "");
    ZYLStarterDocument::UpdateDirectoryPath((_folder / "roll").c_str());
    return starter;
  }
  ZYLDocument* Starter() const { return _session ? _session->GetStarterDocument() : nullptr; }
  // Goes from the interface to the object that implements it, to reach methods the interface does
  // not offer. Null without a starter or when another class implements it.
  ZYLStarterDocument* StarterExt() const {
    ZYLIDocData_var data(Starter());
    return data ? dynamic_cast<ZYLStarterDocument*>(data->GetImpl(1)) : nullptr;
  }
  // A part document with a feature container holding one feature.
  ZYLDocument* Part(const char* iFile, const char* iType = "ZYLPart") {
    const std::string path = (_folder / "docs" / iFile).string();
    ZYLDocument* document = ZYLDocument::Create(iType, path.c_str());
    // The feature container is the root and a ZYLCompoundCont is nested under it. If the root
    // gives no feature container, the document is still made, just without the RlHole startup.
    ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    document->AddContainerToDocument(root);
    ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
    ZYLIFeatPlug_var plug(root);
    if (ZYLFeatContainer* features = plug ? plug->GetFeatContainer() : nullptr)
      ZYLSpecObject::CreateStartUp(ZYLUnicodeString("RlHole"), ZYLUnicodeString("RlHole"), features);
    // A roll in writes only dirty documents, so without this a new part would get no roll file.
    document->SetDirty(1);
    return document;
  }
  // The record of a document in the starter document.
  ZYLSpecObject* Record(ZYLDocument* iDocument) { return StarterExt()->GiveAssociatedFeature(iDocument); }
  // -1 means that the starter has no backup interface, which keeps that case apart from the 0 and
  // 1 the backup itself answers.
  int Rollin() {
    ZYLIBackup_var backup(Starter());
    return backup ? backup->Rollin() : -1;
  }
  std::string RollFile(const char* iName) const { return (_folder / "roll" / iName).string(); }

  fs::path _folder;
  ZYLMOExtTestPlugIn _plugIn;
  ZYLApplication* _app = nullptr;
  ZYLSession* _session = nullptr;
  std::string _sessionName;
};

TEST_F(StarterDocument, RecordsTheDocumentsOfTheSession) {
  ASSERT_NE(StarterExt(), nullptr);
  ZYLDocument* a = Part("A.ZYLPart");
  ZYLDocument* sheet = Part("S.RlSheet", "RlSheet");
  ZYLSpecObject* record = Record(a);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetString("RollPath").Std(), RollFile("DOC2.ZYLPart")) << "the first document gets number 2";
  // Rolled is the state before any roll in has run: it says that the document takes part in roll
  // ins, not that a file has been written.
  EXPECT_EQ(record->GetInteger("State"), ZYLStarterDocument::Rolled);
  EXPECT_EQ(Record(sheet)->GetInteger("State"), ZYLStarterDocument::Transparent);
  // The starter keeps no record of itself.
  EXPECT_EQ(Record(Starter()), nullptr);

  // Renamed: the record follows; removed and made again: the same record.
  const std::string renamed = (_folder / "docs" / "A2.ZYLPart").string();
  a->storageName(renamed.c_str());
  EXPECT_EQ(Record(a), record);
  EXPECT_EQ(record->GetString("Path").Std(), renamed);
  ZYLIDocData_var data(Starter());
  data->RemoveDocData(a);
  // Removal changes only the state: the record stays and can still be found by its document. A
  // transparent document has a removed state of its own.
  EXPECT_EQ(record->GetInteger("State"), ZYLStarterDocument::Removed);
  data->RemoveDocData(sheet);
  EXPECT_EQ(Record(sheet)->GetInteger("State"), ZYLStarterDocument::TransparentRemoved);
  ZYLDocument* again = Part("A2.ZYLPart");
  EXPECT_EQ(Record(again), record) << "a document of a removed path takes its record back";
}

TEST_F(StarterDocument, RollFileNames) {
  struct Case {
    const char* _name;
    int _roll;
  };
  // A roll file is "DOC", a number without leading zero, a dot and a type. Number 1 is kept for
  // the starter, so "DOC1.starter" passes and "DOC1.ZYLPart" does not. Case matters, and the type
  // may be empty, as in "DOC3.".
  const Case cases[] = {{"DOC2.ZYLPart", 1},    {"DOC1.starter", 1}, {"DOC17.aec", 1},  {"DOC1.ZYLPart", 0},
                        {"DOC.ZYLPart", 0},     {"DOC02.ZYLPart", 0}, {"doc2.ZYLPart", 0}, {".ZYLTagcs", 0},
                        {"DOC2ZYLPart", 0},     {"Notes.txt", 0},    {"DOC2x.ZYLPart", 0}, {"DOC3.", 1}};
  for (const Case& c : cases) EXPECT_EQ(ZYLStarterDocument::IsRollFileName(c._name), c._roll) << c._name;
}

TEST_F(StarterDocument, RollInWritesDirtyRolledDocumentsAndKeepsForeignFiles) {
  // DOC9 has the form of a roll file and is cleaned away by the roll in; the next two names do not
  // have it and must survive with their content.
  std::ofstream(RollFile("DOC9.ZYLPart")) << "previous session";
  std::ofstream(RollFile("Notes.txt")) << "not a roll file";
  std::ofstream(RollFile(".ZYLTagcs")) << "tags";
  ZYLDocument* a = Part("A.ZYLPart");
  ZYLDocument* b = Part("B.ZYLPart");
  ZYLDocument* sheet = Part("S.RlSheet", "RlSheet");
  a->GetDocumentProperty(1)->CreateDocumentLinkRelation(b, 0);  // A points to B
  // The link is kept on A's side, so B's data is updated for B's record to list A among the
  // documents pointing to it.
  ZYLIDocData_var(Starter())->UpdateDocData(b);
  ASSERT_EQ(Record(b)->GetListSize("PointingDocList"), 1);
  EXPECT_EQ(Record(b)->GetSpecObject("PointingDocList", 1), Record(a));
  EXPECT_EQ(Record(a)->GetListSize("PointingDocList"), 0);
  (void)sheet;

  ASSERT_EQ(Rollin(), 0);
  // The starter is DOC1, A is DOC2 and B is DOC3. The sheet is dirty too but transparent, so there
  // is no DOC4.
  const std::vector<std::string> expected = {".ZYLTagcs", "DOC1.starter", "DOC2.ZYLPart", "DOC3.ZYLPart", "Notes.txt"};
  EXPECT_EQ(FilesOf(_folder / "roll"), expected) << "the previous roll file went, the foreign ones stayed";
  EXPECT_EQ(ReadFile(RollFile("Notes.txt")), "not a roll file");
  EXPECT_EQ(Record(a)->GetInteger("State"), ZYLStarterDocument::Rolled);
  // Once the roll in is over, the static path names the directory again and no longer a single
  // roll file.
  EXPECT_EQ(ZYLStarterDocument::PtrCurrentRollPath.Std(), (_folder / "roll").string());

  // A second roll in: a document that is not dirty is not written again.
  const std::string before = ReadFile(RollFile("DOC2.ZYLPart"));
  // The mark would be lost if A were written again. Only B is dirty for the second roll in, so the
  // file must read as before plus the mark.
  std::ofstream(RollFile("DOC2.ZYLPart"), std::ios::app) << "mark";
  a->SetDirty(0);
  b->SetDirty(1);
  ASSERT_EQ(Rollin(), 0);
  EXPECT_EQ(ReadFile(RollFile("DOC2.ZYLPart")), before + "mark");
  EXPECT_EQ(FilesOf(_folder / "roll"), expected) << "no temporary roll file left";
}

TEST_F(StarterDocument, AFailedRollInKeepsTheEarlierRollFilesWhole) {
  ZYLDocument* a = Part("A.ZYLPart");
  ZYLDocument* b = Part("B.ZYLPart");
  ASSERT_EQ(Rollin(), 0);
  std::map<std::string, std::string> earlier;
  for (const std::string& name : FilesOf(_folder / "roll")) earlier[name] = ReadFile(_folder / "roll" / name);
  // The starter, A and B: three files that form the complete state to be kept.
  ASSERT_EQ(earlier.size(), 3u);

  // The second document's roll in fails: the first one's new roll file is
  // taken back and the earlier files come back.
  a->SetDirty(1);
  b->SetDirty(1);
  ZYLDocument* failing = Part("C.RlFailing", "RlFailing");
  Record(failing)->SetInteger("State", ZYLStarterDocument::Rolled);  // rolled like the parts
  // The record decides the file name, so the failing document is given one that fits the pattern
  // and clashes with neither part.
  Record(failing)->SetString("RollPath", ZYLUnicodeString(RollFile("DOC4.RlFailing").c_str()));
  // The 1 comes from the failing document's own Rollin and is passed on as the result of the whole
  // roll in.
  EXPECT_EQ(Rollin(), 1);
  std::map<std::string, std::string> after;
  for (const std::string& name : FilesOf(_folder / "roll")) after[name] = ReadFile(_folder / "roll" / name);
  // Names and contents are compared together, so a leftover new file, a missing file or a
  // rewritten one would each show.
  EXPECT_EQ(after, earlier);
  EXPECT_EQ(Record(a)->GetInteger("State"), ZYLStarterDocument::Rolled);
  // The failure is remembered by the starter.
  EXPECT_EQ(StarterExt()->IsRollRefused(), 1);
  EXPECT_EQ(Rollin(), 1) << "later roll ins are refused";
}

TEST_F(StarterDocument, RollOutInAFreshSessionRestoresPointedDocumentsFirst) {
  ZYLDocument* a = Part("A.ZYLPart");
  ZYLDocument* b = Part("B.ZYLPart");
  // Copied as strings, because the documents themselves are gone after CloseSession.
  const std::string aPath = a->StorageName().Std();
  const std::string bPath = b->StorageName().Std();
  a->GetDocumentProperty(1)->CreateDocumentLinkRelation(b, 0);
  ZYLIDocData_var(Starter())->UpdateDocData(b);
  ASSERT_EQ(Rollin(), 0);
  CloseSession();

  // A fresh session rebuilds itself from the roll directory.
  ZYLDocument* starter = RecoveredStarter();
  ASSERT_NE(starter, nullptr);
  ZYLIBackup_var backup(starter);
  ASSERT_TRUE(backup);
  ASSERT_EQ(backup->Rollout(), 0);
  std::vector<std::string> restored;
  // The order of this list stands for the order of restoration.
  for (ZYLDocument* document : *ListDocuments())
    if (document != starter && document != Starter()) {
      restored.push_back(document->StorageName().Std());
      // A restored document is dirty, as its content came from a roll file and not from the path
      // whose name it bears.
      EXPECT_EQ(document->Dirty(), 1) << document->StorageName().Std();
    }
  // A was made first and has the lower roll number, DOC2 against DOC3, so B can come first only
  // because A points to it.
  const std::vector<std::string> expected = {bPath, aPath};
  EXPECT_EQ(restored, expected) << "the pointed document first, each under its own storage name";
}

TEST_F(StarterDocument, AProductIsRestoredAfterTheDocumentsOfItsLevel) {
  // The product is made before the part and so has the lower number. No link joins them, which
  // puts both on one level, where the part must still come first.
  const std::string product = Part("P.ZYLProduct", "ZYLProduct")->StorageName().Std();
  const std::string part = Part("A.ZYLPart")->StorageName().Std();
  ASSERT_EQ(Rollin(), 0);
  CloseSession();

  ZYLDocument* starter = RecoveredStarter();
  ASSERT_EQ(ZYLIBackup_var(starter)->Rollout(), 0);
  std::vector<std::string> restored;
  for (ZYLDocument* document : *ListDocuments())
    if (document != starter && document != Starter()) restored.push_back(document->StorageName().Std());
  const std::vector<std::string> expected = {part, product};
  EXPECT_EQ(restored, expected);
}

TEST_F(StarterDocument, ARollEntryOfAnUnknownTypeOpensNothing) {
  ZYLDocument* a = Part("A.ZYLPart");
  // The record names a roll file whose type no library declared.
  Record(a)->SetString("RollPath", ZYLUnicodeString(RollFile("DOC2.RlNobodyKnows").c_str()));
  // The roll in itself succeeds: it writes A to whatever path the record names and does not check
  // the type.
  ASSERT_EQ(Rollin(), 0);
  ASSERT_TRUE(fs::exists(RollFile("DOC2.RlNobodyKnows")));
  CloseSession();

  ZYLDocument* starter = RecoveredStarter();
  // Taken after the new starter exists, so both starters are already counted and any increase
  // would be a restored document.
  const int before = ListDocuments()->Size();
  EXPECT_EQ(ZYLIBackup_var(starter)->Rollout(), 1);
  EXPECT_EQ(ListDocuments()->Size(), before) << "no document was made";
  // The failed attempt must not leave a class of that name declared either.
  EXPECT_EQ(QueryMetaObject("RlNobodyKnows"), nullptr);
}

TEST_F(StarterDocument, RollOutOpensNothingWhileLoadingIsProhibited) {
  Part("A.ZYLPart");
  ASSERT_EQ(Rollin(), 0);
  CloseSession();

  ZYLDocument* starter = RecoveredStarter();
  const int before = ListDocuments()->Size();
  // The prohibition holds for the whole process, so ForgetDefaults follows right after the call.
  // Rollout still answers 0: opening nothing under a prohibition does not count as a failure.
  ZYLBindParameters::ProhibitLoad();
  EXPECT_EQ(ZYLIBackup_var(starter)->Rollout(), 0);
  ZYLBindParameters::ForgetDefaults();
  EXPECT_EQ(ListDocuments()->Size(), before);
}

TEST_F(StarterDocument, RollOutWithoutRollFilesFails) {
  // The first session is closed without a roll in, so the new starter is pointed at an empty roll
  // folder.
  CloseSession();
  OpenSession("empty session");
  ZYLDocument* starter = ZYLDocument::Create("starter", "");
  ZYLStarterDocument::UpdateDirectoryPath((_folder / "roll").c_str());
  ZYLIBackup_var backup(starter);
  ASSERT_TRUE(backup);
  EXPECT_EQ(backup->Rollout(), 1);
}

// The starter's own startups.
ZYLSpecObject* StarterStartUp(ZYLDocument* iStarter, const char* iType) {
  // GetRootContainer hands out a reference, which the handle adopts. The answer is null when the
  // starter has no feature container or no startup of that type.
  ZYLIFeatPlug_var plug(iStarter->GetRootContainer("ZYLIFeatPlug"), ZYLAdopt);
  ZYLFeatContainer* features = plug ? plug->GetFeatContainer() : nullptr;
  return features ? features->FindStartUp(ZYLUnicodeString(iType)) : nullptr;
}

TEST_F(StarterDocument, ADocumentMadeAgainIsListedAgainInTheSession) {
  ZYLDocument* a = Part("A.ZYLPart");
  ZYLSpecObject* record = Record(a);
  ZYLIDocData_var(Starter())->RemoveDocData(a);
  ASSERT_EQ(Record(Part("A.ZYLPart")), record);
  ZYLSpecObject* session = StarterStartUp(Starter(), "TypeSession");
  ASSERT_NE(session, nullptr);
  int listed = 0;
  // Feature lists count from 1, so the last index is the size itself.
  for (int i = 1; i <= session->GetListSize("ListDocInSession"); ++i)
    if (session->GetSpecObject("ListDocInSession", i) == record) ++listed;
  // Removing a document does not take its record out of the session's list, and making it again
  // adds the same record once more: one entry for each time it was made.
  EXPECT_EQ(listed, 2);
}

TEST_F(StarterDocument, ARecordWithoutItsPointingDocumentsStopsTheRollOut) {
  Part("A.ZYLPart");
  ZYLSpecObject* startup = StarterStartUp(Starter(), "TypeDocument");
  ASSERT_NE(startup, nullptr);
  ZYLSpecAttribute* pointing = startup->GetAttrKeyPtr(ZYLUnicodeString("PointingDocList"));
  ASSERT_NE(pointing, nullptr);
  // With the attribute gone from the startup, the records no longer have it. The roll in does not
  // need it and succeeds; the roll out does, and answers 1 before restoring anything.
  startup->RemoveAttribute(pointing);
  ASSERT_EQ(Rollin(), 0);
  CloseSession();

  ZYLDocument* starter = RecoveredStarter();
  const int before = ListDocuments()->Size();
  EXPECT_EQ(ZYLIBackup_var(starter)->Rollout(), 1);
  EXPECT_EQ(ListDocuments()->Size(), before) << "no document was restored";
}

TEST_F(StarterDocument, AnErrorOfAnotherKindDuringTheRollOutAnswersOne) {
  ZYLDocument* thrower = Part("T.RlThrowing", "RlThrowing");
  // Set by hand together with the roll path, as in the failing case, so that the roll in really
  // writes this document and the roll out has something to open.
  Record(thrower)->SetInteger("State", ZYLStarterDocument::Rolled);
  Record(thrower)->SetString("RollPath", ZYLUnicodeString(RollFile("DOC4.RlThrowing").c_str()));
  ASSERT_EQ(Rollin(), 0);
  ASSERT_EQ(ReadFile(RollFile("DOC4.RlThrowing")), "rolled");
  CloseSession();

  ZYLDocument* starter = RecoveredStarter();
  // Starts at 0, so the 1 checked below can only have come from Rollout. The runtime_error thrown
  // by the document has to be caught inside it.
  int result = 0;
  EXPECT_NO_THROW(result = ZYLIBackup_var(starter)->Rollout());
  EXPECT_EQ(result, 1);
}

TEST_F(StarterDocument, TheApplicationAliasNamesTheInitialisationInterface) {
  ZYLDocument* a = Part("A.ZYLPart");
  // The name is saved with the record. On roll out it leads to RlAliasProbe, which asks for
  // ZYLISupervise, and since the part does not answer that interface the roll out ends with 1.
  Record(a)->SetString("AliasType", ZYLUnicodeString("RlAliasApp"));
  ASSERT_EQ(Rollin(), 0);
  CloseSession();

  ZYLDocument* starter = RecoveredStarter();
  EXPECT_EQ(ZYLIBackup_var(starter)->Rollout(), 1) << "the alias's interface is not answered";
}

TEST(RollAndCheckerClasses, BelongToTheFeatureModelersFramework) {
  // These classes must all carry one framework name in their meta objects. A failed comparison
  // prints the class it belongs to, and the null check comes first because the pointer is then
  // used.
  for (ZYLMetaClass* meta : {ZYLStarterDocument::MetaObject(), ZYLSessionLink::MetaObject(),
                             ZYLCheckDocument::MetaObject(), ZYLCheckContainer::MetaObject(),
                             ZYLCheckFeature::MetaObject(), ZYLCheckReport::MetaObject(),
                             ZYLLinkableCont::MetaObject(), ZYLNamingCont::MetaObject()}) {
    ASSERT_NE(meta, nullptr);
    EXPECT_STREQ(meta->GetFrameworkName(), "VuzuzeDadarOrurivi") << meta->GetClassName();
  }
}

}  // namespace

