// The document services' protocol with a document type whose persistence is
// a test fake.
#include "SessionFixture.h"
#include "ZYLDictionary.h"
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLEnv.h"
#include "ZYLExtensionAdapter.h"
#include "ZYLILinkTables.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLOMErrors.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSystemInfo.h"

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// The visualisation of documents of the late type "ZYLPreviewPart": counts
// the requests of its third operation (the preview's refresh).
class FakePreviewVisualization : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  HRESULT VisualizationOperation1() { return S_OK; }
  HRESULT VisualizationOperation2() { return S_OK; }
  HRESULT VisualizationOperation3() {
    ++_refreshes;
    return S_OK;
  }
  static int _refreshes;
};
int FakePreviewVisualization::_refreshes = 0;
ZYLImplementClass(FakePreviewVisualization, ZYLExtensionAdapter, ZYLDataExtension, "ZYLPreviewPart",
                  "ObjectModelerTests");
ZYLBindInterface(ZYLIDocVisualization, FakePreviewVisualization);

// The data object of "ZYLPart" documents: accepts the format "fakexport"
// only and records each export (format and the text of the stream area) in
// the fake type's log, beside its SaveAs calls.
class FakePartExport : public ZYLExtensionAdapter {
  ZYLDeclareClass;

 public:
  void ExportData(const char* iFormat, ZYLStreamArea* ioArea) {
    std::string area;
    if (ioArea && ioArea->Get()) area.assign(static_cast<const char*>(ioArea->Get()), ioArea->length());
    FakeTypeLog::Get()._calls.push_back(std::string("ExportData ") + (iFormat ? iFormat : "") + " " + area);
  }
  ZYLListValZYLString ListFormats() {
    ZYLListValZYLString formats;
    formats.Append(ZYLString("fakexport"));
    return formats;
  }
  int QueryGetData(const char* iFormat) { return iFormat && std::string(iFormat) == "fakexport" ? 1 : 0; }
};
ZYLImplementClass(FakePartExport, ZYLExtensionAdapter, ZYLDataExtension, "ZYLPart", "ObjectModelerTests");
ZYLBindInterface(ZYLIDataObject, FakePartExport);

namespace {

ZYLSaveLoadError* KeptError() {
  ZYLISaveLoadError_var keeper(ZYLSession::GetPtrSession());
  return keeper ? keeper->GetSaveLoadError() : nullptr;
}

using Services = SessionFixture;

TEST_F(Services, NewNamesDocumentsByTypeAndCount) {
  struct Case {
    const char* _type;
    const char* _expected;
  };
  const Case cases[] = {
      {"ZYLPart", "ZYLPart1.ZYLPart"},
      {"ZYLPart", "ZYLPart2.ZYLPart"},
      {"asm", "part1.asm"},
      {"asm", "part2.asm"},
  };
  for (const Case& c : cases) {
    ZYLDocument* document = nullptr;
    ASSERT_EQ(ZYLDocumentServices::New(c._type, document), S_OK) << c._type;
    ASSERT_NE(document, nullptr);
    EXPECT_STREQ(document->StorageName().ConvertToChar(), c._expected);
    EXPECT_STREQ(document->IsA(), c._type);
  }
  EXPECT_EQ(FakeTypeLog::Get()._calls.size(), 4u);  // one Init (1) per document
  EXPECT_EQ(FakeTypeLog::Get()._calls[0], "Init 1");
}

TEST_F(Services, NewRefusesAnEmptyTypeAndMakesPlainDocumentsOfOtherTypes) {
  ZYLDocument* document = nullptr;
  EXPECT_EQ(ZYLDocumentServices::New("", document), E_FAIL);
  EXPECT_EQ(document, nullptr);
  // A type without extensions gets the plain document's persistence and
  // initialisation (which do nothing).
  EXPECT_EQ(ZYLDocumentServices::New("Drawing", document), S_OK);
  ASSERT_NE(document, nullptr);
  ZYLDocument* found = nullptr;
  EXPECT_EQ(ZYLDocumentServices::GetDocumentInSession("Drawing1.Drawing", found), S_OK);
  EXPECT_EQ(found, document);
}

TEST_F(Services, SaveAsCompletesPathAndRefusesReadOnlyTargets) {
  ZYLDocument* document = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New("ZYLPart", document), S_OK);

  // No extension: the document type is appended.
  std::string bare = PathOf("shaft");
  EXPECT_EQ(ZYLDocumentServices::SaveAs(document, bare.c_str(), "", 0), S_OK);
  EXPECT_EQ(FakeTypeLog::Get()._calls.back(), "SaveAs " + bare + ".ZYLPart 0");
  // An explicit format gives the extension; a path with one keeps it.
  EXPECT_EQ(ZYLDocumentServices::SaveAs(document, bare.c_str(), "stp", 0), S_OK);
  EXPECT_EQ(FakeTypeLog::Get()._calls.back(), "SaveAs " + bare + ".stp 0");
  std::string named = PathOf("named.ZYLPart");
  EXPECT_EQ(ZYLDocumentServices::SaveAs(document, named.c_str(), "", 0), S_OK);
  EXPECT_EQ(FakeTypeLog::Get()._calls.back(), "SaveAs " + named + " 0");

  // An existing file that cannot be written is refused; nothing is written.
  std::string locked = PathOf("locked.ZYLPart");
  std::ofstream(locked) << "old";
  ::chmod(locked.c_str(), 0444);
  if (::geteuid() != 0) {
    size_t before = FakeTypeLog::Get()._calls.size();
    EXPECT_EQ(ZYLDocumentServices::SaveAs(document, locked.c_str(), "", 0), E_FAIL);
    EXPECT_EQ(FakeTypeLog::Get()._calls.size(), before);
  }
  // The document's own read-only flag decides for its own name.
  document->storageName(named.c_str());
  document->SetReadOnly(1);
  EXPECT_EQ(ZYLDocumentServices::SaveAs(document, named.c_str(), "", 0), E_FAIL);
  EXPECT_EQ(ZYLDocumentServices::SaveAs(document, "", "", 0), E_UNEXPECTED);
}

// Step 6 of SaveAs: a format that the document's data object accepts, and
// that is neither empty nor the document's type, is exported (the path in
// the stream area) before the document type's SaveAs runs; the pointed
// documents are then not saved.
TEST_F(Services, SaveAsExportsAnAcceptedFormatBeforeTheDocumentsOwnSave) {
  ZYLDocument* document = nullptr;
  ZYLDocument* pointed = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New("ZYLPart", document), S_OK);
  ASSERT_EQ(ZYLDocumentServices::New("ZYLPart", pointed), S_OK);
  document->storageName(PathOf("pointing.ZYLPart").c_str());
  pointed->storageName(PathOf("pointed.ZYLPart").c_str());
  // The document points to the other one with a link that needs it saved.
  ZYLIDocLinkManager_var links(static_cast<ZYLBaseUnknown*>(document));
  ASSERT_TRUE(!!links);
  int32_t index = 0;
  ASSERT_EQ(links->GetIndex(pointed, index, ZYLFindOrCreateIndex), S_OK);
  ASSERT_EQ(links->AddRefForLink(index, ZYLLinkBoth, 1), S_OK);
  std::unique_ptr<ZYLListPtrZYLDocument> toSave(document->GetListDocumentToSave());
  ASSERT_TRUE(toSave && toSave->Locate(pointed) == 1);

  struct Case {
    const char* _what;
    std::string _path;
    const char* _format;
    std::vector<std::string> _calls;  // expected, in order
  };
  const std::string bare = PathOf("export");
  const std::string named = PathOf("export.fakexport");
  const std::string own = PathOf("own.ZYLPart");
  const Case cases[] = {
      {"accepted format, path without extension",
       bare,
       "fakexport",
       {"ExportData fakexport " + bare, "SaveAs " + bare + ".fakexport 0"}},
      {"accepted format, path with extension",
       named,
       "fakexport",
       {"ExportData fakexport " + named, "SaveAs " + named + " 0"}},
      // No export: the pointed document is saved first.
      {"format refused by the data object",
       bare,
       "stp",
       {"Dirty", "SaveAs " + PathOf("pointed.ZYLPart") + " 0", "SaveAs " + bare + ".stp 0"}},
      {"the document's own type", own, "ZYLPart", {"Dirty", "SaveAs " + PathOf("pointed.ZYLPart") + " 0",
                                                    "SaveAs " + own + " 0"}},
      {"empty format", own, "", {"Dirty", "SaveAs " + PathOf("pointed.ZYLPart") + " 0", "SaveAs " + own + " 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c._what);
    FakeTypeLog::Get()._calls.clear();
    EXPECT_EQ(ZYLDocumentServices::SaveAs(document, c._path.c_str(), c._format, 1), S_OK);
    EXPECT_EQ(FakeTypeLog::Get()._calls, c._calls);
  }
}

TEST_F(Services, FailedSaveAsKeepsTheErrorForTheCaller) {
  ZYLDocument* document = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New("ZYLPart", document), S_OK);
  FakeTypeLog::Get()._failSave = true;
  EXPECT_EQ(ZYLDocumentServices::SaveAs(document, PathOf("x.ZYLPart").c_str(), "", 0), E_FAIL);
  ZYLSaveLoadError* error = KeptError();
  ASSERT_NE(error, nullptr);
  EXPECT_STREQ(error->GetMsgId(), "ERR_0029");
  // The next transfer starts clean.
  FakeTypeLog::Get()._failSave = false;
  EXPECT_EQ(ZYLDocumentServices::SaveAs(document, PathOf("y.ZYLPart").c_str(), "", 0), S_OK);
  EXPECT_EQ(KeptError(), nullptr);
}

TEST_F(Services, SaveWritesOnlyDirtyDocuments) {
  ZYLDocument* document = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New("ZYLPart", document), S_OK);
  document->storageName(PathOf("clean.ZYLPart").c_str());
  FakeTypeLog::Get()._dirty = 0;
  EXPECT_EQ(ZYLDocumentServices::Save(document, 0), S_FALSE);
  EXPECT_EQ(FakeTypeLog::Get()._calls.back(), "Dirty");
  FakeTypeLog::Get()._dirty = 1;
  EXPECT_EQ(ZYLDocumentServices::Save(document, 0), S_OK);
  EXPECT_EQ(FakeTypeLog::Get()._calls.back(), "SaveAs " + PathOf("clean.ZYLPart") + " 0");
}

TEST_F(Services, OpenLoadsOnceAndFindsTheSameDocumentAgain) {
  std::string path = PathOf("gear.ZYLPart");
  std::ofstream(path) << "x";
  ZYLDocument* first = nullptr;
  ASSERT_EQ(ZYLDocumentServices::Open(path.c_str(), first), S_OK);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(FakeTypeLog::Get()._calls.front(), "Load " + path + " 1");
  EXPECT_EQ(first->IsSaved(), 1);
  ZYLDocument* second = nullptr;
  EXPECT_EQ(ZYLDocumentServices::Open(path.c_str(), second, 1), S_FALSE);
  EXPECT_EQ(second, first);
  EXPECT_EQ(second->DocReadOnly(), 1);
  EXPECT_EQ(ZYLDocumentServices::Open("", second), E_FAIL);
  EXPECT_EQ(ZYLDocumentServices::Open(PathOf("missing.ZYLPart").c_str(), second), E_FAIL);
}

TEST_F(Services, FailedOpenKeepsItsReasonAndClosesTheDocument) {
  std::string path = PathOf("broken.ZYLPart");
  std::ofstream(path) << "x";
  FakeTypeLog::Get()._failLoad = true;
  ZYLDocument* document = nullptr;
  EXPECT_EQ(ZYLDocumentServices::Open(path.c_str(), document), E_FAIL);
  EXPECT_EQ(document, nullptr);
  ZYLSaveLoadError* error = KeptError();
  ASSERT_NE(error, nullptr);
  EXPECT_STREQ(error->GetMsgId(), "ERR_0030");
  EXPECT_EQ(GetDocumentFromStorageName(path.c_str()), nullptr);
  EXPECT_EQ(ZYLSession::GetPtrSession()->GetTransferAborted(), 0);
}

TEST_F(Services, RemoveClosesRemovableDocumentsOnly) {
  ZYLDocument* document = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New("ZYLPart", document), S_OK);
  ZYLLockDocument(*document);
  EXPECT_EQ(ZYLDocumentServices::Remove(document), E_FAIL);
  EXPECT_FALSE(document->IsNull());
  document->AddRef();  // keep it to look at it after it is closed
  EXPECT_EQ(ZYLUnLockDocument(*document), S_OK);  // the last lock closes it
  EXPECT_TRUE(document->IsNull());
  EXPECT_EQ(ZYLUnLockDocument(*document), E_FAIL);
  EXPECT_EQ(ListDocuments()->Size(), 0);
  document->Release();

  ASSERT_EQ(ZYLDocumentServices::New("ZYLPart", document), S_OK);
  EXPECT_EQ(ZYLDocumentServices::Remove(document), S_OK);
  EXPECT_EQ(ListDocuments()->Size(), 0);
}

TEST_F(Services, NewFromCopiesUnderAFreshName) {
  ZYLDocument* d1 = nullptr;
  ZYLDocument* d2 = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New("ZYLPart", d1), S_OK);
  ASSERT_EQ(ZYLDocumentServices::New("ZYLPart", d2), S_OK);
  std::string path = PathOf("source.ZYLPart");
  std::ofstream(path) << "x";
  ZYLListValZYLUnicodeString paths;
  paths.Append(path.c_str());
  ZYLListPtrZYLDocument made;
  ASSERT_EQ(ZYLDocumentServices::NewFrom(&paths, &made), S_OK);
  ASSERT_EQ(made.Size(), 1);
  EXPECT_STREQ(made[1]->StorageName().ConvertToChar(), "ZYLPart3.ZYLPart");
  EXPECT_EQ(made[1]->IsSaved(), 0);
  // A file already open cannot be copied.
  ZYLDocument* open = nullptr;
  std::string other = PathOf("other.ZYLPart");
  std::ofstream(other) << "x";
  ASSERT_EQ(ZYLDocumentServices::Open(other.c_str(), open), S_OK);
  ZYLListValZYLUnicodeString again;
  again.Append(other.c_str());
  EXPECT_EQ(ZYLDocumentServices::NewFrom(&again, &made), S_FALSE);
}

// The preview of a document is refreshed when its properties are updated,
// unless the preview switch is off.
TEST_F(Services, UpdatePropertiesRefreshesThePreviewWhenTheSwitchIsOn) {
  ZYLDocument* document = nullptr;
  ASSERT_EQ(ZYLDocumentServices::New("ZYLPreviewPart", document), S_OK);
  const int32_t kept = ActivePreview;
  struct Case {
    int32_t _switch;
    int _refreshes;
  };
  for (const Case& c : {Case{1, 1}, Case{0, 0}}) {
    ActivePreview = c._switch;
    const int before = FakePreviewVisualization::_refreshes;
    EXPECT_EQ(document->UpdateProperties(), S_OK);
    EXPECT_EQ(FakePreviewVisualization::_refreshes - before, c._refreshes) << "switch " << c._switch;
  }
  ActivePreview = kept;
}

// The session's keeper of save-load errors keeps the first error, unless
// that one is only an information (type 3) and a real error comes.
TEST_F(Services, SaveLoadErrorKeeperPrefersARealErrorToAnInformation) {
  ZYLISaveLoadError_var keeper(ZYLSession::GetPtrSession());
  ASSERT_TRUE(!!keeper);
  auto make = [](uint32_t iId, int iType) {
    auto* error = new ZYLSaveLoadError(iId, "ERR_0005", "ZYLOMSaveLoadError");
    error->SetInformationOnErrorType(iType);
    return error;
  };
  struct Case {
    int _firstType;
    int _secondType;
    uint32_t _kept;
  };
  const Case cases[] = {{0, 0, 1}, {0, 3, 1}, {3, 3, 1}, {3, 0, 2}};
  for (const Case& c : cases) {
    keeper->SetSaveLoadError(make(1, c._firstType));
    keeper->SetSaveLoadError(make(2, c._secondType));
    ASSERT_NE(KeptError(), nullptr);
    EXPECT_EQ(KeptError()->GetId(), c._kept) << c._firstType << " then " << c._secondType;
    keeper->SetSaveLoadError(nullptr);
    EXPECT_EQ(KeptError(), nullptr);
  }
}

// On the operating system of code 6 every save-load error prints the call
// stack (a diagnostic); elsewhere only the trace channels ask for it.
TEST_F(Services, SaveLoadErrorPrintsTheStackOnTheSystemOfCodeSix) {
  if (ZYLGetEnv("ZYLTRACE")) GTEST_SKIP() << "trace channels are on: they print too";
  ZYLISaveLoadError_var keeper(ZYLSession::GetPtrSession());
  ASSERT_TRUE(!!keeper);
  struct Case {
    int _system;
    bool _printed;
  };
  for (const Case& c : {Case{ZYLOSUnix, false}, Case{6, true}}) {
    ZYLSetOperatingSystemForTests(c._system);
    ::testing::internal::CaptureStderr();
    keeper->SetSaveLoadError(new ZYLSaveLoadError(5, "ERR_0005", "ZYLOMSaveLoadError"));
    const std::string printed = ::testing::internal::GetCapturedStderr();
    keeper->SetSaveLoadError(nullptr);
    EXPECT_EQ(!printed.empty(), c._printed) << "system " << c._system << ": " << printed;
  }
  ZYLSetOperatingSystemForTests(-1);
}

}  // namespace
