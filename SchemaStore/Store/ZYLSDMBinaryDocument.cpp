/*
 * Reads a binary-form file into a new volatile SDAI repository and writes that repository's models
 * back out on saving. The repository's name is all that is kept between calls: Load records it
 * once reading has succeeded, and SaveAs and the destructor use it to find the repository again in
 * the current session. Without a successful Load, saving writes nothing and destruction closes
 * nothing.
 */
#include "ZYLSDMBinaryDocument.h"

#include "SdaiSession.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLSDMBinary.h"
#include "ZYLSDMTrace.h"
#include "ZYLSession.h"
#include "ZYLTrace.h"

ZYLImplementClass(ZYLSDMBinaryDocument, ZYLExtensionAdapter, ZYLDataExtension, "bsdm", "ObjectModelerSDM");
ZYLBindInterface(ZYLIPersistent, ZYLSDMBinaryDocument);
ZYLBindInterface(ZYLInit, ZYLSDMBinaryDocument);

namespace {
constexpr const char* ZYLSDMBinaryDocumentExtension = "bsdm";
constexpr int ZYLSDMBinaryDocumentLevel = 1;

SdaiRepo* ZYLSDMBinaryDocumentRepo(const std::string& iName) {
  SdaiSession* session = SdaiSession::CurrentSession();
  return (session && !iName.empty()) ? session->FindRepo(iName.c_str()) : nullptr;
}
}  // namespace

ZYLSDMBinaryDocument::ZYLSDMBinaryDocument() = default;

ZYLSDMBinaryDocument::~ZYLSDMBinaryDocument() {
  // Looked up again by name: a session ended meanwhile took it along.
  if (SdaiRepo* repo = ZYLSDMBinaryDocumentRepo(_repoName)) SdaiSession::CurrentSession()->CloseRepo(repo);
}

const char* ZYLSDMBinaryDocument::Extension() { return ZYLSDMBinaryDocumentExtension; }

void ZYLSDMBinaryDocument::Load(const char* iPath, int /*iFlag*/) {
  SdaiSession* session = SdaiSession::OpenSession();
  SdaiRepo* repo = iPath ? session->OpenNewVolatileModelRepo() : nullptr;
  ZYLSDMBinary reader(iPath ? iPath : "");
  if (!repo || reader.Read(repo) != ZYLSDMBinaryOk) {
    ZYLSDMDebug()->TraPrint(ZYLSDMBinaryDocumentLevel, "ZYLSDMBinaryDocument::Load : %s not read\n",
                            iPath ? iPath : "");
    // The name is recorded only after a successful read, so the destructor could not find this
    // repository; it is closed here, with whatever a partial read left in it.
    if (repo) session->CloseRepo(repo);
    // Load returns nothing, so this flag on the document session is what carries the failure out.
    if (ZYLSession* documents = ZYLSession::GetPtrSession()) documents->SetTransferAborted(1);
    return;
  }
  _repoName = repo->Repo_name();
}

void ZYLSDMBinaryDocument::SaveAs(const char* iPath, int /*iFlag*/) {
  SdaiRepo* repo = ZYLSDMBinaryDocumentRepo(_repoName);
  if (!repo || !iPath) return;
  ZYLSDMBinary writer(iPath);
  for (SdaiModel* model : repo->Models()) writer.Add(model);
  if (writer.Write() != ZYLSDMBinaryOk) {
    if (ZYLSession* documents = ZYLSession::GetPtrSession()) documents->SetTransferAborted(1);
  }
}
