/*
 * Gives a document a place inside a container by renaming it, so that its storage name starts with
 * the container's. One function renames a document that already exists; the other creates and
 * loads one from a path, then passes it to the first. The container's storage name must be set
 * beforehand, because the new name is built from it.
 */
#include "ZYLEmbeddedDocument.h"

#include "ZYLDocument.h"
#include "ZYLDocumentServices.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLSymbolicLink.h"

#include <string>

void ZYLCreateEmbeddedDocument(ZYLDocument* iContainer, ZYLDocument& ioEmbedded, unsigned char iReadOnly) {
  if (!iContainer) return;
  const std::string type = ioEmbedded.IsA() ? ioEmbedded.IsA() : "";
  ioEmbedded.displayName(ZYLUnicodeString(type.c_str()) + ZYLUnicodeString(" In Document ") +
                         iContainer->displayName());
  const std::string prefix = std::string(iContainer->StorageName().ConvertToChar()) + "|ZYLEmbed_" +
                             (iReadOnly == 1 ? "ReadOnly_" : "");
  // The session finds its documents by storage name: two documents of one
  // type embedded in one container must not share one.
  std::string name;
  // For a container "/d/a.Asm" and type "Part" the first try is "/d/a.Asm|ZYLEmbed_Part_1.Part",
  // then the number goes up to 2 and so on. A name already held by this same document counts as
  // free.
  for (int n = 1;; ++n) {
    name = prefix + type + "_" + std::to_string(n) + "." + type;
    ZYLDocument* existing = nullptr;
    ZYLDocumentServices::GetDocumentInSession(name.c_str(), existing);
    if (!existing || existing == &ioEmbedded) break;
  }
  ioEmbedded.storageName(name.c_str());
  if (ZYLSymbolicLink* link = ZYLSymbolicLink::find(&ioEmbedded, 1)) link->Reset();
  const ZYLTime now = ZYLTime::GetCurrentTime();
  ioEmbedded.SetModificationTimer(now);
  iContainer->SetModificationTimer(now);
}

ZYLDocument* ZYLCreateEmbeddedDocument(ZYLDocument* iContainer, const ZYLUnicodeString& iPath,
                                       unsigned char iReadOnly) {
  const std::string path = iPath.ConvertToChar();
  std::string type;
  const size_t dot = path.rfind('.');
  // A dot in first position gives no type: ".Part" leaves it empty, while "b.Part" gives "Part".
  if (dot != std::string::npos && dot > 0) type = path.substr(dot + 1);
  ZYLDocument* document = ZYLDocument::Create(type.c_str(), path.c_str());
  if (!document) return nullptr;
  document->ComputeReadOnly();
  if (ZYLIPersistent_var persistent = ZYLIPersistent_var(document)) persistent->Load(path.c_str(), 1);
  if (ZYLInit_var init = ZYLInit_var(document)) init->Init(1);
  ZYLCreateEmbeddedDocument(iContainer, *document, iReadOnly);
  return document;
}
