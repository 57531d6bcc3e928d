// Finding pointed documents again: bind parameters, the locator manager's
// order, the moved-files table over the locators, and the failures of
// SeekDocument.
#include "FakeStoredDocument.h"
#include "SessionFixture.h"
#include "ZYLBinaryNames.h"
#include "ZYLBindInterface.h"
#include "ZYLBindParameters.h"
#include "ZYLDocEnvManager.h"
#include "ZYLDocId.h"
#include "ZYLDocIdServices.h"
#include "ZYLDocLocatorManager.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocumentProperty.h"
#include "ZYLDocumentServices.h"
#include "ZYLEnv.h"
#include "ZYLFileDescriptor.h"
#include "ZYLLinkServices.h"
#include "ZYLLocatorManager.h"
#include "ZYLOMErrors.h"
#include "ZYLObject.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSettingRepository.h"
#include "ZYLStorageManager.h"
#include "ZYLStorageProperty.h"
#include "ZYLUuid.h"
#include "ZYLString.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
// The assertion needs a function returning void, and on failure it leaves only this helper; the
// calling test goes on. Forget resets this repository, so settings have to be written after Forget
// or Fresh, not before.
void WriteText(const char* iKey, const std::string& iValue) {
  ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository("SymbolicLinks");
  ASSERT_NE(settings, nullptr);
  ZYLString value(iValue.c_str());
  settings->WriteSetting(iKey, &value);
}
void WriteInt(const char* iKey, int iValue) {
  ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository("SymbolicLinks");
  ASSERT_NE(settings, nullptr);
  settings->WriteSetting(iKey, &iValue);
}

// The doc-id sequence of a file path.
_SEQUENCE_octet DocIdSequence(const std::string& iPath, const char* iType) {
  // The sequence stays empty when the environment or the identifier cannot be had. No failure is
  // raised here, so a test that compares with the result should first check that its length is not
  // zero.
  _SEQUENCE_octet sequence;
  ZYLIDocEnvironment* environment = ZYLDocEnvManager::GetEnvironment("File");
  ZYLIDocId* id = nullptr;
  if (environment && SUCCEEDED(environment->RecoverDocId(iPath.c_str(), &id)) && id)
    ZYLCreateSequenceFromDocId(sequence, id, iType);
  if (id) id->Release();
  if (environment) environment->Release();
  return sequence;
}

// A doc-link hint from the pointing document's path to the pointed one's.
_SEQUENCE_octet DocLinkHint(const std::string& iPointing, const std::string& iPointed) {
  _SEQUENCE_octet link, hint;
  // Both ends are written with the type "ZYLStoredPart". The hint's first part is then the link
  // marker in place of a document type, and its second part is the link itself.
  ZYLAssembleDocLinkSequence(link, DocIdSequence(iPointing, "ZYLStoredPart"),
                             DocIdSequence(iPointed, "ZYLStoredPart"));
  ZYLAssembleHint_B(hint, ZYLGetDocLinkId(), link, _SEQUENCE_octet(), _SEQUENCE_octet());
  return hint;
}

// A first-form hint: type and storage name.
_SEQUENCE_octet PlainHint(const std::string& iType, const std::string& iStorageName) {
  _SEQUENCE_octet hint;
  ZYLAssembleHint_B(hint, _SEQUENCE_octet(static_cast<uint32_t>(iType.size()), reinterpret_cast<const uint8_t*>(iType.data())),
                    _SEQUENCE_octet(static_cast<uint32_t>(iStorageName.size()),
                                    reinterpret_cast<const uint8_t*>(iStorageName.data())),
                    _SEQUENCE_octet(), _SEQUENCE_octet());
  return hint;
}

// The late type of the last locator the manager tried, from its output.
std::string LastLocatorTried(const std::string& iOutput) {
  // This depends on the text the locator manager prints to standard output, so the caller must
  // capture that output around the seek. The search runs from the end: when several locators were
  // tried, the one after the last marker is returned, up to the line end. An empty string means
  // that no locator was tried.
  const std::string marker = "DocLocator->IsA() : ";
  size_t at = iOutput.rfind(marker);
  if (at == std::string::npos) return "";
  size_t end = iOutput.find('\n', at);
  return iOutput.substr(at + marker.size(), end - at - marker.size());
}
}  // namespace

class DocLocators : public SessionFixture {
 protected:
  void SetUp() override {
    // The session made by the base class is replaced at once by Fresh, so that even the first test
    // starts with empty registries and reset settings.
    SessionFixture::SetUp();
    Fresh();
  }
  void TearDown() override {
    Forget();
    SessionFixture::TearDown();
  }
  void Forget() {
    // The managers go along with the settings because they keep what they have read: a setting
    // written later is seen only by a manager made after it.
    ZYLDocLocatorManager::DeleteDocLocatorManager();
    ZYLDocEnvManager::DeleteDocEnvManager();
    ZYLLocatorManager::RemoveAllLocators();
    ZYLBindParameters::ForgetDefaults();
    // Settings written to the user file (ChangeLocators saves) go too.
    if (ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository("SymbolicLinks")) {
      // The values are reset and saved before the repositories are dropped. Without the save, the
      // user file would still hold what an earlier test had written, and the next repository would
      // read it again.
      settings->ResetToAdminValues();
      settings->SaveRepository();
    }
    ZYLSettingRepository::ResetRepositories();
  }
  // A new session and registries that know nothing yet.
  void Fresh() {
    // The old session is deleted while the registries still exist, and a new one is made only
    // after Forget. Pointers to documents of the old session must not be used after this call.
    if (ZYLSession::GetPtrSession()) Delete_Session(kSessionId, 0, 0);
    Forget();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSessionId, session), S_OK);
  }
  // Saves a stored document at iPath and closes it.
  void SaveDocumentAt(const std::string& iPath) {
    fs::create_directories(fs::path(iPath).parent_path());
    ZYLDocument* document = nullptr;
    ASSERT_EQ(ZYLDocumentServices::New("ZYLStoredPart", document), S_OK);
    // A container with some content is added, so that the saved file is that of a real stored
    // document which can be opened again.
    FakeCompoundOf(document)->Add(ZYLUuid(), "PartBody")->_payload = "body";
    ASSERT_EQ(ZYLDocumentServices::SaveAs(document, iPath.c_str(), "", 0), S_OK);
    // The document is closed so that a later open or seek has to go to the file instead of finding
    // it in the session.
    ASSERT_EQ(ZYLDocumentServices::Remove(document), S_OK);
  }
  // A plain copy of the file: the stored content, with whatever names it holds, stays as it was
  // saved and only the place changes.
  void Place(const std::string& iFrom, const std::string& iTo) {
    fs::create_directories(fs::path(iTo).parent_path());
    fs::copy_file(iFrom, iTo, fs::copy_options::overwrite_existing);
  }
};

TEST_F(DocLocators, BindParameterDefaults) {
  struct Case {
    const char* activity;  // null: not set
    int loadStatus;        // -1: not set
    int32_t only, noLoad, order;
  };
  // Read as setting values against expected results. A load status of 0 gives NoLoad 1, while 1 or
  // no value gives 0. "SOOnly" sets SearchOrderOnly; "SOFirst" and "SODeActivated" move the
  // activity to -1 and 1. An unknown text such as "Other" acts as if nothing were set.
  const std::vector<Case> cases = {{nullptr, -1, 0, 0, 0},
                                   {"SOOnly", 0, 1, 1, 0},
                                   {"SOFirst", 1, 0, 0, -1},
                                   {"SODeActivated", -1, 0, 0, 1},
                                   {"Other", 0, 0, 1, 0}};
  for (const Case& c : cases) {
    // The defaults are kept once made, so each case must forget them before it writes its
    // settings, or it would see those of the case before.
    Forget();
    if (c.activity) WriteText("SOActivity", c.activity);
    if (c.loadStatus >= 0) WriteInt("LoadLinkStatus", c.loadStatus);
    ZYLIBindParameters_var defaults;
    ZYLIBindParameters* made = ZYLBindParameters::Default();
    defaults = made;
    made->Release();
    EXPECT_EQ(defaults->Get(SearchOrderOnly), c.only) << (c.activity ? c.activity : "none");
    EXPECT_EQ(defaults->Get(NoLoad), c.noLoad) << (c.activity ? c.activity : "none");
    EXPECT_EQ(defaults->Get(SearchOrderActivity), c.order) << (c.activity ? c.activity : "none");
    // A kind beyond the named ones is answered with 0, not with an error.
    EXPECT_EQ(defaults->Get(static_cast<ZYLParameterKind>(4)), 0);
  }
  // ProhibitLoad wins over the setting until ResetDefault; SOActivity is
  // read once per process.
  Forget();
  WriteInt("LoadLinkStatus", 1);
  // The setting has just been written to allow loading, so the value 1 read next can come only
  // from this call.
  ZYLBindParameters::ProhibitLoad();
  ZYLIBindParameters* p = ZYLBindParameters::Default();
  EXPECT_EQ(p->Get(NoLoad), 1);
  p->Release();
  WriteText("SOActivity", "SOOnly");
  // ResetDefault lifts the prohibition but does not make SOActivity be read again: "SOOnly" was
  // written just before, and SearchOrderOnly is still 0. Forget does both, as the cases above
  // show.
  ZYLBindParameters::ResetDefault();
  p = ZYLBindParameters::Default();
  EXPECT_EQ(p->Get(NoLoad), 0);
  EXPECT_EQ(p->Get(SearchOrderOnly), 0);
  p->Release();
  WriteInt("LoadLinkStatus", 0);
  // In the "SOOnly" case a status of 0 gave NoLoad 1. Written at this point, after the defaults
  // have been made, it no longer changes what is handed out.
  p = ZYLBindParams();
  EXPECT_EQ(p->Get(NoLoad), 0);
  p->Release();
}

TEST_F(DocLocators, ManagerOrderFromTheSettingAndChangeLocators) {
  // Returns the late types in the manager's order and, when oFlags is given, the on or off flag of
  // each at the same position.
  auto names = [](ZYLDocLocatorManager* iManager, std::vector<int>* oFlags) {
    ZYLListValZYLBaseUnknown_var locators;
    ZYLRawCollint flags;
    EXPECT_EQ(iManager->GetResolutionLocators(locators, flags), S_OK);
    std::vector<std::string> out;
    for (const ZYLBaseUnknown_var& l : locators) out.push_back(l->IsA());
    if (oFlags) oFlags->assign(flags.begin(), flags.end());
    return out;
  };
  std::vector<int> flags;
  const std::vector<std::string> defaults = {"File_FeatCatalog", "File_StorageName", "File_CurrentDir",
                                             "File_RelativeDir", "File_SearchOrder"};
  EXPECT_EQ(names(ZYLDocLocatorManager::GetDocLocatorManager(), &flags), defaults);
  EXPECT_EQ(flags, (std::vector<int>{1, 1, 1, 1, 1}));
  EXPECT_EQ(ZYLDocLocatorManager::GetDocLocatorManager()->IsConfigurable(1), 0);

  Forget();
  // The setting names two of the five locators. They come first, in the order given and with their
  // own flags; the remaining three follow in their default order, switched off. So a partial
  // setting turns off whatever it does not name.
  WriteText("DocLocators", "File_SearchOrder:1;File_StorageName:0");
  EXPECT_EQ(names(ZYLDocLocatorManager::GetDocLocatorManager(), &flags),
            (std::vector<std::string>{"File_SearchOrder", "File_StorageName", "File_FeatCatalog", "File_CurrentDir",
                                      "File_RelativeDir"}));
  EXPECT_EQ(flags, (std::vector<int>{1, 0, 0, 0, 0}));

  Forget();
  ZYLDocLocatorManager* manager = ZYLDocLocatorManager::GetDocLocatorManager();
  ZYLRawCollint order, on;
  // Positions count from 1. The pair 2, 1 swaps File_FeatCatalog and File_StorageName, and the
  // final 0 of the second list switches File_SearchOrder off. The change is also written to the
  // setting as name:flag pairs, which is why Forget has to clear the user file.
  for (int v : {2, 1, 3, 4, 5}) order.Append(v);
  for (int v : {1, 1, 1, 1, 0}) on.Append(v);
  ASSERT_EQ(manager->ChangeLocators(order, on), S_OK);
  ZYLString written;
  ZYLSettingRepository::GetRepository("SymbolicLinks")->ReadSetting("DocLocators", &written);
  EXPECT_STREQ(written.CastToCharPtr(),
               "File_StorageName:1;File_FeatCatalog:1;File_CurrentDir:1;File_RelativeDir:1;File_SearchOrder:0");
  // An order that is not one position per locator changes nothing.
  ZYLRawCollint bad;
  // Position 1 appears twice and 2 not at all. The call is refused as a whole, and the order from
  // the change before still stands.
  for (int v : {1, 1, 3, 4, 5}) bad.Append(v);
  EXPECT_EQ(manager->ChangeLocators(bad, on), E_FAIL);
  EXPECT_EQ(names(manager, nullptr)[0], "File_StorageName");
}

// Where the pointed file is now, and which locator finds it first. The
// pointing document was saved in "orig" and moved to "new" with the folder
// of the pointed file below it; it is open from its new place, so its own
// link-table entry knows both names (its former name is kept only with
// document environments on).
TEST_F(DocLocators, MovedFilesAreFoundInTheLocatorOrder) {
  struct DocEnvironmentsRestored {
    // ActiveDocEnv is global, and a failed assertion returns from the test at once. Restoring it
    // in a destructor keeps the value from reaching other tests in that case too.
    int32_t saved = ActiveDocEnv;
    ~DocEnvironmentsRestored() { ActiveDocEnv = saved; }
  } restored;
  const std::string original = PathOf("orig/sub/B.ZYLStoredPart");
  const std::string formerPointing = PathOf("orig/A.ZYLStoredPart");
  SaveDocumentAt(original);
  SaveDocumentAt(formerPointing);
  // The master copies lie outside "orig", "new" and "search" because every case deletes those
  // three folders and fills them again.
  const std::string master = PathOf("master.ZYLStoredPart");
  const std::string masterPointing = PathOf("masterA.ZYLStoredPart");
  fs::copy_file(original, master);
  fs::copy_file(formerPointing, masterPointing);
  struct Case {
    const char* what;
    std::vector<std::string> copies;  // where the pointed file lies
    bool searchOrder;                 // the "search" folder is in FileLinkPath
    const char* found;                // expected path (relative), null: none
    const char* locator;              // expected last locator tried
    bool docEnvironments = true;      // document environments on
  };
  // Each case drops the place that won in the case before, so the next locator in the order has to
  // answer. The relative folder works out as follows: "orig/A" pointed to "orig/sub/B", so from
  // "new/A" the file is looked for at "new/sub/B". Without document environments the former name
  // is unknown, and that step finds nothing although the file is there.
  const std::vector<Case> cases = {
      {"stored path first",
       {"orig/sub/B.ZYLStoredPart", "new/B.ZYLStoredPart", "new/sub/B.ZYLStoredPart", "search/B.ZYLStoredPart"},
       true,
       "orig/sub/B.ZYLStoredPart",
       "File_StorageName"},
      {"current folder", {"new/B.ZYLStoredPart", "new/sub/B.ZYLStoredPart", "search/B.ZYLStoredPart"}, true,
       "new/B.ZYLStoredPart", "File_CurrentDir"},
      {"relative folder", {"new/sub/B.ZYLStoredPart", "search/B.ZYLStoredPart"}, true, "new/sub/B.ZYLStoredPart",
       "File_RelativeDir"},
      {"relative folder unknown without former name", {"new/sub/B.ZYLStoredPart"}, true, nullptr,
       "File_SearchOrder", false},
      {"search path", {"search/B.ZYLStoredPart"}, true, "search/B.ZYLStoredPart", "File_SearchOrder"},
      {"search path not configured", {"search/B.ZYLStoredPart"}, false, nullptr, "File_SearchOrder"},
      {"nowhere", {}, true, nullptr, "File_SearchOrder"},
  };
  const std::string pointingPath = PathOf("new/A.ZYLStoredPart");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // This has to come before the settings are written and the document is opened, because it
    // deletes the session and resets the settings.
    Fresh();
    ActiveDocEnv = c.docEnvironments ? 1 : 0;
    for (const char* folder : {"orig", "new", "search"}) fs::remove_all(PathOf(folder));
    for (const std::string& copy : c.copies) Place(master, PathOf(copy));
    // The file was saved as "orig/A" and is only copied here, so its content still carries the
    // former name while it is opened under the new one.
    Place(masterPointing, pointingPath);
    ZYLDocument* pointing = nullptr;
    ASSERT_EQ(ZYLDocumentServices::Open(pointingPath.c_str(), pointing), S_OK);
    // The first folder of the list does not exist. The search must pass over it and go on to the
    // second.
    if (c.searchOrder) WriteText("FileLinkPath", PathOf("nothing-here") + ";" + PathOf("search"));
    // The pointed side is the original path in every case, even where no file lies there any more;
    // finding the file is left to the locators.
    _SEQUENCE_octet hint = DocLinkHint(pointingPath, original);
    testing::internal::CaptureStdout();
    ZYLDocument* document = SeekDocument(hint, 0, 1);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(LastLocatorTried(output), c.locator);
    // When nothing is found, the output shows the last locator, so the whole list was gone
    // through. The seek returns null here and raises nothing.
    if (!c.found) {
      EXPECT_EQ(document, nullptr);
      continue;
    }
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(std::string(document->StorageName().ConvertToChar()), PathOf(c.found));
    // Found again without loading once it is in the session.
    EXPECT_EQ(SeekDocument(hint, 0, 0), document);
  }
}

// NoLoad (and ProhibitLoad) keep documents named in files from being opened.
TEST_F(DocLocators, NoLoadNeverOpensAFile) {
  const std::string path = PathOf("B.ZYLStoredPart");
  SaveDocumentAt(path);
  // After this the document is in no session, so binding its name would need the file to be
  // opened.
  Fresh();
  _SEQUENCE_octet name = GetDocumentLinkableName(path.c_str(), "ZYLStoredPart");
  ZYLIBindParameters* made = ZYLBindParams();
  ZYLIBindParameters_var parameters(made);
  made->Release();
  parameters->Set(NoLoad, 1);
  EXPECT_EQ(ZYLBindInterface_B(name, "LifeCycleObject", parameters, nullptr), nullptr);
  // There may be no document list at all before the first document is opened; that counts as zero
  // documents.
  EXPECT_EQ(ListDocuments() ? ListDocuments()->Size() : 0, 0);
  ZYLBindParameters::ProhibitLoad();
  // With no parameters given, the defaults apply, and that is where ProhibitLoad takes effect.
  EXPECT_EQ(ZYLBindInterface_B(name, "LifeCycleObject", nullptr, nullptr), nullptr);
  EXPECT_EQ(ListDocuments() ? ListDocuments()->Size() : 0, 0);
  ZYLBindParameters::ResetDefault();
  // The same name with the same parameters object binds once NoLoad is off. This shows that the
  // nulls above came from the flag and not from a name that could not be resolved.
  parameters->Set(NoLoad, 0);
  ZYLBaseUnknown* bound = ZYLBindInterface_B(name, "LifeCycleObject", parameters, nullptr);
  ASSERT_NE(bound, nullptr);
  ZYLDocument* document = nullptr;
  ASSERT_EQ(ZYLDocumentServices::GetDocumentInSession(path.c_str(), document), S_OK);
  EXPECT_TRUE(bound->IsEqual(document));
  bound->Release();
}

TEST_F(DocLocators, SeekDocumentFailuresCarryTheirParameters) {
  struct Case {
    const char* what;
    _SEQUENCE_octet hint;
    int32_t mode;
    unsigned char load;
    const char* first;   // null: no error, null document
    std::string second;
    std::string docName;
  };
  const std::string missing = PathOf("missing.ZYLPart");
  const std::string catalog = PathOf("missing.feat");
  // With load 0 a document that is not found is normally just null, and with load 1 it is an
  // error. The last case is the exception: a missing "feat" catalog raises the error even when no
  // load was asked for. The first parameter tells which step failed, the second what it was
  // looking for.
  const std::vector<Case> cases = {
      {"empty hint, no load", _SEQUENCE_octet(), 0, 0, nullptr, "", ""},
      {"empty hint, load", _SEQUENCE_octet(), 0, 1, "SeekDocument", "???", "<Unknown>"},
      {"no type part, load", PlainHint("", "x.ZYLPart"), 0, 1, "ZYLSplitHint_B", "", ""},
      {"not found, no load", PlainHint("ZYLPart", missing), 0, 0, nullptr, "", ""},
      {"not found, load", PlainHint("ZYLPart", missing), 0, 1, "FindThroughStorageName", missing, missing},
      {"catalog not found, no load", PlainHint("feat", catalog), 0, 0, "FindThroughStorageName", catalog, catalog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZYLLinkSolveError* caught = nullptr;
    ZYLDocument* document = nullptr;
    try {
      document = SeekDocument(c.hint, c.mode, c.load);
    } catch (ZYLErrorException& e) {
      // Take hands the error over to the test, which releases it at the end of the pass. The cast
      // gives null for an error of another class, so the checks below also fix the class.
      caught = dynamic_cast<ZYLLinkSolveError*>(e.Take());
    }
    EXPECT_EQ(document, nullptr);
    if (!c.first) {
      EXPECT_EQ(caught, nullptr);
      continue;
    }
    ASSERT_NE(caught, nullptr);
    EXPECT_EQ(caught->GetId(), 0x20001u);
    EXPECT_STREQ(caught->GetMsgId(), "DocLinkFail");
    ASSERT_EQ(caught->GetParameterCount(), 2);
    EXPECT_EQ(*caught->GetParameter(1), ZYLUnicodeString(c.first));
    // An empty expected text means that the value is not checked, not that it must be empty.
    if (!c.second.empty()) {
      EXPECT_EQ(*caught->GetParameter(2), ZYLUnicodeString(c.second.c_str()));
    }
    if (!c.docName.empty()) {
      EXPECT_EQ(caught->GetDocName(), ZYLUnicodeString(c.docName.c_str()));
    }
    caught->Release();
  }
}

// A file only in the second folder of the search order, by seek mode.
TEST_F(DocLocators, SeekModesOverTheSearchOrder) {
  // No file is ever made at this path. It supplies the file name, and the document can be reached
  // only through the search order.
  const std::string stored = PathOf("orig/B.ZYLStoredPart");
  SaveDocumentAt(PathOf("second/B.ZYLStoredPart"));
  struct Case {
    int32_t mode;
    bool found;
  };
  // Mode 2 is the one that misses a file lying in the second folder; modes 0, 1 and 3 find it.
  for (const Case& c : std::vector<Case>{{0, true}, {1, true}, {2, false}, {3, true}}) {
    SCOPED_TRACE(c.mode);
    // Without a new session, the document opened in one pass would still be there in the next and
    // be found without any search. The call also clears FileLinkPath, which is therefore written
    // again right after.
    Fresh();
    WriteText("FileLinkPath", PathOf("first") + ";" + PathOf("second"));
    ZYLDocument* document = nullptr;
    bool raised = false;
    try {
      document = SeekDocument(PlainHint("ZYLStoredPart", stored), c.mode, 1);
    } catch (ZYLErrorException& e) {
      raised = true;
      e.Take()->Release();
    }
    EXPECT_EQ(document != nullptr, c.found);
    // The seek asks for loading, so a miss has to raise an error; a null result without one would
    // fail here.
    EXPECT_EQ(raised, !c.found);
  }
}

// GetCompleteName of index 0 (an object of the document itself): the hint's
// document parts name the document as its environment identifies it when
// document environments are active (DocId and the doc-id sequence), by its
// type and storage name otherwise; the other parts of the relative name stay.
TEST_F(DocLocators, CompleteNameOfTheDocumentsOwnObjectsFollowsTheEnvironments) {
  struct DocEnvironmentsRestored {
    int32_t saved = ActiveDocEnv;
    ~DocEnvironmentsRestored() { ActiveDocEnv = saved; }
  } restored;
  const std::string path = PathOf("own/A.ZYLStoredPart");
  fs::create_directories(PathOf("own"));
  ZYLDocument* document = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New("ZYLStoredPart", document), S_OK);
  ASSERT_EQ(ZYLDocumentServices::SaveAs(document, path.c_str(), "", 0), S_OK);
  // The name is completed and bound again through this one object, so the document must already
  // have been saved: its storage name goes into the expected hint.
  ZYLDocumentProperty* table = document->GetDocumentProperty(1);
  ASSERT_NE(table, nullptr);

  auto bytes = [](const std::string& iText) {
    return _SEQUENCE_octet(static_cast<uint32_t>(iText.size()), reinterpret_cast<const uint8_t*>(iText.data()));
  };
  const _SEQUENCE_octet infos = bytes("infos"), last = bytes("last");
  // The hint's type and name are left empty while its last two parts are filled. This separates
  // what GetCompleteName has to supply from what it must carry over unchanged.
  const _SEQUENCE_octet relative =
      ZYLAssembleName_B(bytes("Pad.1"), bytes("rel"), bytes("GenericLocate"),
                        ZYLAssembleHint_B(_SEQUENCE_octet(), _SEQUENCE_octet(), infos, last));
  struct Case {
    const char* what;
    int32_t environments;
    _SEQUENCE_octet type, name;
  };
  const std::vector<Case> cases = {
      {"environments active", 1, ZYLGetDocIdId(), DocIdSequence(path, "ZYLStoredPart")},
      {"environments inactive", 0, bytes("ZYLStoredPart"), bytes(path)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ActiveDocEnv = c.environments;
    // DocIdSequence answers with an empty sequence when it fails. Without this check, an empty
    // expected name could match an empty result and the case would pass for nothing.
    ASSERT_GT(c.name.length(), 0u);
    _SEQUENCE_octet complete;
    ASSERT_EQ(table->GetCompleteName(0, relative, complete), S_OK);
    _SHAREDSEQUENCE_octet id, rel, loc, hint, type, name, gotInfos, gotLast;
    ASSERT_TRUE(ZYLSplitName_B(complete, id, rel, loc, hint));
    ASSERT_TRUE(ZYLSplitHint_B(hint, type, name, gotInfos, gotLast));
    EXPECT_EQ(_SEQUENCE_octet(id), bytes("Pad.1"));
    EXPECT_EQ(_SEQUENCE_octet(rel), bytes("rel"));
    EXPECT_EQ(_SEQUENCE_octet(loc), bytes("GenericLocate"));
    EXPECT_EQ(_SEQUENCE_octet(type), c.type);
    EXPECT_EQ(_SEQUENCE_octet(name), c.name);
    EXPECT_EQ(_SEQUENCE_octet(gotInfos), infos);
    EXPECT_EQ(_SEQUENCE_octet(gotLast), last);
    // The name of the document itself ("o") binds back to the document.
    ZYLBaseUnknown_var bound;
    const _SEQUENCE_octet own = ZYLAssembleName_B(bytes("o"), _SEQUENCE_octet(), bytes("GenericLocate"),
                                                  ZYLAssembleHint_B(_SEQUENCE_octet(), _SEQUENCE_octet(), {}, {}));
    // The hint of this name is empty too; the document is found through index 0, which stands for
    // the document that owns the table.
    EXPECT_EQ(table->Bind(0, own, bound, nullptr, nullptr), S_OK);
    EXPECT_TRUE(bound && bound->IsEqual(document));
  }
  // A relative name that cannot be split.
  _SEQUENCE_octet complete;
  EXPECT_EQ(table->GetCompleteName(0, bytes("\x09xy"), complete), E_FAIL);
}

// The catalog locator (File_FeatCatalog) finds a "feat" catalog only by its
// file name in the folders of ZYLGraphicPath; a catalog that lies only at
// its stored path is not found.
TEST_F(DocLocators, CatalogLocatorSearchesOnlyTheGraphicPath) {
  struct GraphicPathRestored {
    std::string kept = ZYLGetEnv("ZYLGraphicPath") ? ZYLGetEnv("ZYLGraphicPath") : "";
    // An unset variable and an empty one are different states, so the text alone is not enough to
    // put things back; this flag decides between setenv and unsetenv.
    bool had = ZYLGetEnv("ZYLGraphicPath") != nullptr;
    ~GraphicPathRestored() {
      if (had)
        setenv("ZYLGraphicPath", kept.c_str(), 1);
      else
        unsetenv("ZYLGraphicPath");
      // Called after every change of the variable, here and in the loop, so that the next catalog
      // search goes by the new value and not by folders worked out earlier.
      CleanLocalCatalogPath();
    }
  } restored;
  const std::string stored = PathOf("stored/Bolts.feat");
  SaveDocumentAt(stored);
  // The locator is made by its late type and used directly, without the manager, so no other
  // locator can find the catalog in its place.
  const ZYLHandler<ZYLObject> object = ZYLMake<ZYLObject>("File_FeatCatalog", "ZYLDocLocator");
  ZYLIDocLocator_var locator(object.Get());
  ASSERT_TRUE(!!locator);
  const ZYLIDocEnvironment_var environment(ZYLDocEnvManager::GetEnvironment("File"), ZYLAdopt);
  ASSERT_TRUE(!!environment);
  // A link whose pointed identifier is the stored path of the catalog.
  const ZYLHandler<ZYLDocId> id = ZYLMake<ZYLDocId>(environment.Get(), ZYLUnicodeString(stored.c_str()));
  // The identifier was built with the constructor and not recovered from the environment, because
  // the environment cuts a catalog's path down to its file name. Only this way does the link
  // really hold the stored path that the locator is expected to leave unused.
  ZYLIDocId_var pointed(static_cast<ZYLBaseUnknown*>(id.Get()));
  ZYLIDocLink_var link;
  ASSERT_EQ(ZYLCreateDocLinkFromDocId(link.Out(), pointed, "feat"), S_OK);

  struct Case {
    const char* what;
    std::vector<std::string> folders;  // ZYLGraphicPath
    bool inGraphicFolder;              // a copy lies in the folder "graphic"
    HRESULT expected;
  };
  // The catalog is at its stored path in all four cases. The second and the last differ only in
  // whether that folder is listed, and only the listed one is found.
  const std::vector<Case> cases = {
      {"in a folder of the graphic path", {"empty", "graphic"}, true, S_OK},
      {"only at the stored path", {"empty", "graphic"}, false, E_FAIL},
      {"the stored folder itself is not searched unless listed", {}, false, E_FAIL},
      {"the stored folder listed", {"stored"}, false, S_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(PathOf("graphic"));
    fs::create_directories(PathOf("graphic"));
    fs::create_directories(PathOf("empty"));
    if (c.inGraphicFolder) Place(stored, PathOf("graphic/Bolts.feat"));
    std::string path;
    // Folders are joined with ";" and without one at the front. A case with no folders sets the
    // variable to an empty text rather than removing it.
    for (const std::string& folder : c.folders) path += (path.empty() ? "" : ";") + PathOf(folder);
    setenv("ZYLGraphicPath", path.c_str(), 1);
    CleanLocalCatalogPath();
    ZYLIDocDescriptor_var descriptor;
    EXPECT_EQ(locator->RetrieveDocDescriptor(link, descriptor.Out()), c.expected);
    EXPECT_EQ(!!descriptor, c.expected == S_OK);
  }
}

// "FileLinkPath" (and "FileLinkPath2") are cut by one rule, at ";" only:
// a folder holding ":" (as a drive letter does) stays whole.
TEST_F(DocLocators, SearchOrderIsCutAtSemicolonsOnly) {
  struct Case {
    std::string text;
    std::vector<std::string> folders;
  };
  // Empty pieces are dropped wherever they stand, so ";a;;b;" gives just "a" and "b", and an empty
  // text gives no folder at all. "C:\\parts;D:\\std" gives two folders, not four.
  const std::vector<Case> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a;b", {"a", "b"}},
      {";a;;b;", {"a", "b"}},
      {"C:\\parts;D:\\std", {"C:\\parts", "D:\\std"}},
      {"/x:y/z", {"/x:y/z"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ZYLSplitSearchOrder(c.text), c.folders) << c.text;

  // A file found in a folder whose name holds ":".
  const std::string colon = PathOf("c:search");
  SaveDocumentAt(colon + "/B.ZYLStoredPart");
  WriteText("FileLinkPath", PathOf("nothing-here") + ";" + colon);
  // The list holds the folders as written in the setting. "nothing-here" does not exist and is
  // still listed; only a search for a file passes over it.
  EXPECT_EQ(ZYLGetFileLinkPathFolders(), (std::vector<std::string>{PathOf("nothing-here"), colon}));
  ZYLUnicodeString found;
  int located = 0;
  // The stored path gives only the file name here, as nothing lies in "elsewhere". The name is
  // tried in each folder of the list, and located tells whether one of them had it.
  StorageToSearchOrder(PathOf("elsewhere/B.ZYLStoredPart").c_str(), found, located);
  EXPECT_EQ(located, 1);
  EXPECT_EQ(found.Std(), colon + "/B.ZYLStoredPart");
  ZYLListValZYLString order;
  EXPECT_TRUE(GetSearchOrder(order));
  ASSERT_EQ(order.Size(), 2);
  // These lists count from 1, so index 2 is the second and last entry.
  EXPECT_STREQ(order[2].CastToCharPtr(), colon.c_str());
  ZYLListValZYLUnicodeString directories;
  EXPECT_EQ(ZYLGetSearchOrderDirectories(&directories), S_OK);
  ASSERT_EQ(directories.Size(), 2);
  EXPECT_EQ(directories[2].Std(), colon);
  // "FileLinkPath2", when set, is cut the same way.
  ZYLSettingRepository* settings = ZYLSettingRepository::GetRepository("SymbolicLinks");
  const ZYLUnicodeString second((colon + ";" + PathOf("x:y")).c_str());
  settings->WriteSetting("FileLinkPath2", &second);
  ZYLListValZYLUnicodeString unicode;
  EXPECT_EQ(ZYLGetSearchOrderDirectories(&unicode), S_OK);
  // Both settings are present now, yet only the two folders of "FileLinkPath2" come back: it
  // replaces "FileLinkPath" and is not added to it.
  ASSERT_EQ(unicode.Size(), 2);
  EXPECT_EQ(unicode[1].Std(), colon);
  EXPECT_EQ(unicode[2].Std(), PathOf("x:y"));
}

TEST_F(DocLocators, BindInterfaceBReportsUnresolvedNames) {
  _SEQUENCE_octet garbage(3, reinterpret_cast<const uint8_t*>("\x09xy"));
  // Without a text argument a name that cannot be split is answered with null. The same call with
  // a text, below, raises an error and fills the text as well, so the last argument decides how a
  // failure is reported.
  EXPECT_EQ(ZYLBindInterface_B(garbage, "ZYLBaseUnknown", nullptr, nullptr), nullptr);
  ZYLUnicodeString text;
  ZYLLinkSolveError* caught = nullptr;
  try {
    ZYLBindInterface_B(garbage, "ZYLBaseUnknown", nullptr, &text);
  } catch (ZYLErrorException& e) {
    caught = dynamic_cast<ZYLLinkSolveError*>(e.Take());
  }
  ASSERT_NE(caught, nullptr);
  EXPECT_EQ(caught->GetId(), 0x20003u);
  // The name could not be split, so no document can be told from it and "<Unknown>" takes its
  // place. The second half of the test has a name that splits, and there the path is reported.
  EXPECT_EQ(caught->GetDocName(), ZYLUnicodeString("<Unknown>"));
  EXPECT_EQ(text, ZYLUnicodeString(" ZYLBindInterface_B : ZYLSplitName_B KO"));
  caught->Release();

  // A document that cannot be found: its name is reported.
  const std::string missing = PathOf("gone.ZYLPart");
  _SEQUENCE_octet name = GetDocumentLinkableName(missing.c_str(), "ZYLPart");
  // Cleared so that an error left from the first half cannot pass for one raised by the second
  // call.
  caught = nullptr;
  try {
    ZYLBindInterface_B(name, "ZYLBaseUnknown", nullptr, &text);
  } catch (ZYLErrorException& e) {
    caught = dynamic_cast<ZYLLinkSolveError*>(e.Take());
  }
  ASSERT_NE(caught, nullptr);
  EXPECT_EQ(caught->GetId(), 0x20003u);
  EXPECT_EQ(caught->GetDocName(), ZYLUnicodeString(missing.c_str()));
  caught->Release();
}

// The identifier of a document read from its own file (the file of its
// storage name).
TEST_F(DocLocators, FileUuidReadsTheDocumentsFile) {
  const std::string path = PathOf("U.ZYLStoredPart");
  ZYLUuid rootUuid;
  {
    ZYLDocument* document = nullptr;
    ASSERT_EQ(ZYLDocumentServices::New("ZYLStoredPart", document), S_OK);
    FakeCompoundOf(document)->Add(ZYLUuid(), "PartBody");
    auto* descriptor = dynamic_cast<ZYLStorageProperty*>(document->GetDocumentDescriptor());
    ASSERT_NE(descriptor, nullptr);
    // The identifier has to be set before SaveAs, since the test later expects to read it from the
    // saved file.
    ASSERT_EQ(descriptor->SetRootContainerUuid(rootUuid), S_OK);
    ASSERT_EQ(ZYLDocumentServices::SaveAs(document, path.c_str(), "", 0), S_OK);
  }
  // The document made above is still open. Ending its session makes the Open below read the file
  // again, so the identifier cannot come from the object in memory.
  Fresh();
  ZYLDocument* reopened = nullptr;
  ASSERT_EQ(ZYLDocumentServices::Open(path.c_str(), reopened), S_OK);
  ZYLIUuid_var uuid(reopened);
  ASSERT_TRUE(uuid);
  const ZYLUuid* read = uuid->GetUuid();
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(*read == rootUuid);
  EXPECT_EQ(uuid->RegenerateUuid(), E_NOTIMPL);

  // Read straight from a path, through a storage manager made for the call.
  const int managers = ZYLStorageManager::GetManagerCount();
  ZYLUuid fromPath;
  EXPECT_EQ(GetRootContainerUUIDFromPath(path.c_str(), fromPath), S_OK);
  EXPECT_TRUE(fromPath == rootUuid);
  EXPECT_EQ(GetRootContainerUUIDFromPath(PathOf("none.ZYLStoredPart").c_str(), fromPath), E_FAIL);
  // Checked after one call that succeeds and one that fails on a missing file: in both cases the
  // manager made for the call must be gone again.
  EXPECT_EQ(ZYLStorageManager::GetManagerCount(), managers);
}

// Two names designate the same object when the first name's locator says so
// and their relative names are the same bytes.
TEST_F(DocLocators, CompareNameAsksTheFirstNamesLocator) {
  auto name = [](const char* iId, const std::string& iRelative, const char* iType, const std::string& iFile) {
    auto bytes = [](const std::string& t) {
      return _SEQUENCE_octet(static_cast<uint32_t>(t.size()), reinterpret_cast<const uint8_t*>(t.data()));
    };
    // The hint always has the type "ZYLPart", so the cases vary only the identifier, the relative
    // name, the locator type and the file.
    return ZYLAssembleName_B(bytes(iId), bytes(iRelative), bytes(iType), PlainHint("ZYLPart", iFile));
  };
  // The length 6 must be given because the second byte is zero, and the text would otherwise end
  // there. Each segment is a two-byte length of 4, low byte first, and then four characters.
  const std::string segmentA("\x04\x00Pad1", 6), segmentB("\x04\x00Pad2", 6);
  const _SEQUENCE_octet base = name("abcd", segmentA, "GenericLocate", "/x/one/gear.ZYLPart");
  struct Case {
    const char* _what;
    _SEQUENCE_octet _first;
    _SEQUENCE_octet _second;
    HRESULT _result;
    unsigned char _equal;
  };
  // In the first case the folders differ but the file name is the same, and that still counts as
  // the same document. The E_FAIL results need either a first name whose locator type is unknown
  // or a second name that does not split; a mere difference is S_OK with 0.
  const Case cases[] = {
      {"same object, file found elsewhere", base, name("abcd", segmentA, "GenericLocate", "/y/gear.ZYLPart"), S_OK, 1},
      {"other relative name", base, name("abcd", segmentB, "GenericLocate", "/x/one/gear.ZYLPart"), S_OK, 0},
      {"other identifier", base, name("abce", segmentA, "GenericLocate", "/x/one/gear.ZYLPart"), S_OK, 0},
      {"no locator for the first type", name("abcd", segmentA, "NoSuchLocatorType", "/x/gear.ZYLPart"), base,
       E_FAIL, 0},
      {"second name does not split", base, _SEQUENCE_octet(1, reinterpret_cast<const uint8_t*>("a")), E_FAIL, 0},
  };
  for (const Case& c : cases) {
    // The start value 7 is neither answer, so the check shows that the result is written in every
    // case and is 0 when the comparison fails.
    unsigned char equal = 7;
    EXPECT_EQ(ZYLCompareName_B(c._first, c._second, equal, nullptr), c._result) << c._what;
    EXPECT_EQ(equal, c._equal) << c._what;
  }
  ZYLIBindParameters* parameters = ZYLBindParams();
  unsigned char equal = 0;
  EXPECT_EQ(ZYLCompareName_B(base, base, equal, parameters), S_OK);
  EXPECT_EQ(equal, 1);
  parameters->Release();  // a reference kept by the comparison would leak
}

TEST_F(DocLocators, GenericLocateComparesNames) {
  ZYLILocate* made = ZYLLocatorManager::Create("GenericLocate");
  ASSERT_NE(made, nullptr);
  ZYLILocate_var locate(made);
  made->Release();
  // Asking twice for one type gives the same number, so a type is registered once. The answer 0
  // means that there is no such locator, so it cannot be a valid number.
  EXPECT_EQ(ZYLLocatorManager::AddLocator("GenericLocate"), ZYLLocatorManager::AddLocator("GenericLocate"));
  EXPECT_EQ(ZYLLocatorManager::AddLocator("NoSuchLocatorType"), 0);
  const _SEQUENCE_octet type(13, reinterpret_cast<const uint8_t*>("GenericLocate"));
  const _SEQUENCE_octet longId(4, reinterpret_cast<const uint8_t*>("abcd"));
  const _SEQUENCE_octet otherId(4, reinterpret_cast<const uint8_t*>("abce"));
  unsigned char same = 9;
  // Same identifier and same file name in different folders: equal. The next call keeps the hint
  // and changes one letter of the identifier, which is enough to make the names different while
  // the call itself still succeeds.
  EXPECT_EQ(locate->Compare(longId, type, PlainHint("ZYLPart", "/x/one/gear.ZYLPart"), longId, type,
                            PlainHint("ZYLPart", "/y/two/gear.ZYLPart"), nullptr, same),
            S_OK);
  EXPECT_EQ(same, 1);
  EXPECT_EQ(locate->Compare(longId, type, PlainHint("ZYLPart", "/x/gear.ZYLPart"), otherId, type,
                            PlainHint("ZYLPart", "/x/gear.ZYLPart"), nullptr, same),
            S_OK);
  EXPECT_EQ(same, 0);
  // An empty locator type on one side is a failure and not a mere difference, although identifiers
  // and hints are the same.
  EXPECT_EQ(locate->Compare(longId, _SEQUENCE_octet(), PlainHint("ZYLPart", "/x/gear.ZYLPart"), longId, type,
                            PlainHint("ZYLPart", "/x/gear.ZYLPart"), nullptr, same),
            E_FAIL);
  // A locator type that is not "GenericLocate" finds nothing.
  EXPECT_EQ(locate->Seek(longId, _SEQUENCE_octet(), PlainHint("ZYLPart", "/x/gear.ZYLPart"), nullptr, nullptr,
                         "LifeCycleObject"),
            nullptr);
}

TEST_F(DocLocators, FileDescriptorsDescribeFilesFromOutside) {
  ZYLIFileDescriptor* descriptor = nullptr;
  EXPECT_EQ(ZYLFileDescriptor::CreateFileDescriptor(PathOf("none.ZYLStoredPart").c_str(), &descriptor), E_FAIL);
  EXPECT_EQ(descriptor, nullptr);

  const std::string text = PathOf("plain.txt");
  { std::ofstream(text) << "not a document"; }
  // A descriptor can be made for any existing file, as this plain text shows; that it is no
  // document comes out only when its type or links are asked for.
  ASSERT_EQ(ZYLFileDescriptor::CreateFileDescriptor(text.c_str(), &descriptor), S_OK);
  // The text starts filled so that the check below proves that GetDocumentType empties it when it
  // fails.
  ZYLUnicodeString type("x");
  EXPECT_EQ(descriptor->GetDocumentType(type), E_FAIL);
  EXPECT_TRUE(type.IsEmpty());
  ZYLListValZYLUnicodeString files;
  EXPECT_EQ(descriptor->GetPointedFileNames(files), E_FAIL);
  EXPECT_EQ(descriptor->SaveModifications(), E_FAIL);
  descriptor->Release();

  const std::string path = PathOf("D.ZYLStoredPart");
  SaveDocumentAt(path);
  // The write time is taken before the descriptor is made, so that any write by it, even one of
  // the same bytes, could show as a change.
  const auto before = fs::last_write_time(path);
  ASSERT_EQ(ZYLFileDescriptor::CreateFileDescriptor(path.c_str(), &descriptor), S_OK);
  EXPECT_EQ(descriptor->GetDocumentType(type), S_OK);
  EXPECT_EQ(type, ZYLUnicodeString("ZYLStoredPart"));
  int size = 0;
  descriptor->GetSize(size);
  EXPECT_EQ(size, static_cast<int>(fs::file_size(path)));
  EXPECT_EQ(descriptor->SaveModifications(), S_OK);  // nothing changed: nothing written
  EXPECT_EQ(fs::last_write_time(path), before);
  EXPECT_EQ(descriptor->RefreshData(), E_NOTIMPL);
  descriptor->Release();
}

// A locator type of the tests: records the parts it is asked to seek.
class FakeTextLocate : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLUnicodeString Description() { return "FakeTextLocate"; }
  // Stores the identifier and the hint with their explicit lengths and finds nothing, so the
  // binding that called it returns null too. The test reads the stored texts and not the result.
  ZYLBaseUnknown* Seek(const _SEQUENCE_octet& iIdentifier, const _SEQUENCE_octet&, const _SEQUENCE_octet& iHint,
                       ZYLDocument*, ZYLIBindParameters*, const char*) {
    _lastIdentifier.assign(reinterpret_cast<const char*>(iIdentifier.buffer()), iIdentifier.length());
    _lastHint.assign(reinterpret_cast<const char*>(iHint.buffer()), iHint.length());
    return nullptr;
  }
  _SEQUENCE_octet GetAdditionalInformations(const _SEQUENCE_octet&, const ZYLBaseUnknown_var&) { return {}; }
  HRESULT Compare(const _SEQUENCE_octet&, const _SEQUENCE_octet&, const _SEQUENCE_octet&, const _SEQUENCE_octet&,
                  const _SEQUENCE_octet&, const _SEQUENCE_octet&, ZYLIBindParameters*, unsigned char&) {
    return E_NOTIMPL;
  }
  // Static because the binding code creates the locator itself and the test never holds the
  // object. The values stay until they are overwritten, so each pass has to reset what it checks.
  static std::string _lastIdentifier;
  static std::string _lastHint;
};
std::string FakeTextLocate::_lastIdentifier;
std::string FakeTextLocate::_lastHint;
// The late type given here is the text that stands in the second pair of angle brackets of a name;
// this is how the binding reaches this class.
ZYLImplementClass(FakeTextLocate, ZYLBaseUnknown, ZYLDataExtension, "FakeTextLocate", "ObjectModelerTests");
ZYLBindInterface(ZYLILocate, FakeTextLocate);

// Text names: identifiers of every length reach the locator.
TEST_F(DocLocators, TextNamesKeepIdentifiersOfEveryLength) {
  for (const char* identifier : {"o", "ab", "abcd", "abc"}) {
    SCOPED_TRACE(identifier);
    // A text that is none of the identifiers, so a pass in which the locator is not called fails
    // instead of reading the value of the pass before.
    FakeTextLocate::_lastIdentifier = "unset";
    std::string text = std::string("<") + identifier + "><FakeTextLocate>hint";
    // The name is passed as a writable buffer, which a string's constant text would not allow, and
    // the end mark has to be added by hand because a vector of characters has none.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    // The parentheses around the name keep the macro of the same name, used above to tie the
    // interface to the class, from being expanded, so the function is called.
    EXPECT_EQ((ZYLBindInterface)(buffer.data(), "LifeCycleObject", nullptr), nullptr);
    EXPECT_EQ(FakeTextLocate::_lastIdentifier, identifier);
    EXPECT_EQ(FakeTextLocate::_lastHint, "hint");
  }
  EXPECT_EQ((ZYLBindInterface)(nullptr, "LifeCycleObject", nullptr), nullptr);
}
