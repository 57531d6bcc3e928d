// Part documents on disk for the tests of links between documents: a new
// part with its feature root container, a part opened from its file, the
// feature container of a part, a feature found by name, and the end of a
// session (waiting records, documents, models and storages let go).
//
// Lifetime: documents belong to the session; the session's end frees them.
#pragma once

#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLSpecModelRetrieve.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

#include <string>
#include <vector>

namespace part_files {

// The feature container under the part's root container, or null.
inline ZYLFeatContainer* Features(ZYLDocument* iDocument) {
  ZYLBaseUnknown* root = iDocument->GetRootContainer("ZYLIFeatPlug");
  ZYLIFeatPlug_var plug(root);
  if (root) root->Release();
  return plug ? plug->GetFeatContainer() : nullptr;
}

// A new part document named after its file, with a feature root container.
inline ZYLDocument* NewPart(const std::string& iPath) {
  ZYLDocument* document = ZYLDocument::Create("ZYLPart", iPath.c_str());
  ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  document->AddContainerToDocument(root);
  ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
  return document;
}
inline ZYLDocument* NewPart(const std::string& iPath, ZYLFeatContainer*& oFeatures) {
  ZYLDocument* document = NewPart(iPath);
  oFeatures = Features(document);
  return document;
}

// An existing part opened from its file.
inline ZYLDocument* Open(const std::string& iPath) {
  ZYLDocument* document = ZYLDocument::Create("ZYLPart", "");
  document->storageName(iPath.c_str());
  ZYLIPersistent_var(document)->Load(iPath.c_str(), 0);
  return document;
}

inline ZYLSpecObject* Named(ZYLFeatContainer* iContainer, const char* iName) {
  for (ZYLSpecObject* f : iContainer->GetInstanceList(1))
    if (f && f->GetName() == ZYLUnicodeString(iName)) return f;
  return nullptr;
}

// The session named iSession ended, with the records still waiting for
// documents that never came.
inline void EndSession(const char* iSession) {
  while (const std::vector<ZYLSpecModelRetrieve*>* list = ZYLSpecModelRetrieve::GetListOfModels())
    delete list->back();
  if (ZYLSession::GetPtrSession()) Delete_Session(iSession, 0, 0);
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
}

}  // namespace part_files
