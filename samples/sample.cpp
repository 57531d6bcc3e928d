// A short tour of the object modeler: a session, documents created, found,
// renamed, locked and closed, with the notifications the session and the
// documents publish.
#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLNotifications.h"
#include "ZYLSession.h"

#include <cstdio>

namespace {

void Show(const char* iEvent, void*, ZYLNotification* iNotification, void*, ZYLCallback) {
  auto* n = dynamic_cast<ZYLDocumentNotification*>(iNotification);
  const char* name = n && n->GiveDocument() ? n->GiveDocument()->StorageName().ConvertToChar() : "?";
  if (auto* rename = dynamic_cast<ZYLNameModificationNotification*>(iNotification))
    std::printf("  event %-34s %s -> %s\n", iNotification->IsA(), rename->GiveOldName().ConvertToChar(),
                rename->GiveNewName().ConvertToChar());
  else
    std::printf("  event %-34s %s\n", iNotification->IsA(), name);
  (void)iEvent;
}

const char* Status(HRESULT iStatus) {
  switch (iStatus) {
    case S_OK: return "S_OK";
    case S_FALSE: return "S_FALSE";
    case E_FAIL: return "E_FAIL";
    default: return "failure";
  }
}

}  // namespace

int main() {
  ZYLSession* session = nullptr;
  Create_Session("sample session", session);
  std::printf("session \"%s\" created\n", session->Get_Id_Session());

  ZYLIDocLifeEvents_var life(session);
  ZYLCallbackManager* manager = life->GetCallbackManager();
  for (const char* event : {life->GetCreateDocumentNotification(), life->GetInitializeDocumentNotification(),
                            life->GetRemoveDocumentNotification()})
    manager->AddCallback(event, &Show);

  ZYLDocument* part = nullptr;
  ZYLDocument* assembly = nullptr;
  std::printf("New(\"ZYLPart\"): %s\n", Status(ZYLDocumentServices::New("ZYLPart", part)));
  std::printf("New(\"asm\"):     %s\n", Status(ZYLDocumentServices::New("asm", assembly)));

  ZYLIDocModificationEvents_var modifications(part);
  modifications->GetCallbackManager()->AddCallback(modifications->GetNameModificationNotification(), &Show);
  part->storageName("/parts/Shaft.ZYLPart");

  ZYLDocument* found = nullptr;
  HRESULT status = ZYLDocumentServices::GetDocumentInSession("/parts/Shaft.ZYLPart", found);
  std::printf("GetDocumentInSession(/parts/Shaft.ZYLPart): %s, same document: %s\n", Status(status),
              found == part ? "yes" : "no");
  std::printf("GetDocumentInSession(ZYLPart1.ZYLPart):     %s\n",
              Status(ZYLDocumentServices::GetDocumentInSession("ZYLPart1.ZYLPart", found)));

  ZYLLockDocument(*part);
  std::printf("Remove(locked part): %s\n", Status(ZYLDocumentServices::Remove(part)));
  ZYLUnLockDocument(*part);  // the last lock closes the document
  std::printf("documents in session after unlock: %d\n", ListDocuments()->Size());
  std::printf("Remove(assembly): %s\n", Status(ZYLDocumentServices::Remove(assembly)));
  std::printf("documents in session: %d\n", ListDocuments()->Size());

  Delete_Session("sample session");
  std::printf("session deleted\n");
  return 0;
}
