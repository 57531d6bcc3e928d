// The part file part of the tour: a part document whose feature container
// holds a startup, two instances and a literal is saved into its file, then
// opened in a fresh session and printed.
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLSpecLiteral.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {
// Sends a small feature model through a part file and back. PartFileTour builds the containers and
// features, prints and saves them, ends the session, then loads the file into a new document and
// prints again, so the two listings can be compared line by line. FeaturesOf serves both halves
// and gives null for an object without ZYLIFeatPlug. EndSession between them keeps the second
// listing from being fed by models still in memory.
ZYLFeatContainer* FeaturesOf(ZYLBaseUnknown* iPlug) {
  ZYLIFeatPlug_var plug(iPlug);
  return plug ? plug->GetFeatContainer() : nullptr;
}

void PrintPart(ZYLFeatContainer* iContainer) {
  for (int32_t n = 1; n <= iContainer->GetInstanceTableSize(); ++n) {
    ZYLSpecObject* f = iContainer->RetrieveInstanceFromNumber(n);
    if (!f) {
      std::printf("  #%d  (empty)\n", n);
      continue;
    }
    std::printf("  #%d  %-8s type %-6s", n, f->GetDisplayName().ConvertToChar(), f->GetTypeName().ConvertToChar());
    // A literal holds its value itself and is read directly; other features are printed by walking
    // their attribute keys.
    if (auto* literal = dynamic_cast<ZYLSpecLiteral*>(f)) {
      std::printf(" literal %g", literal->GetDouble());
    } else {
      ZYLListPtrZYLSpecAttribute keys;
      f->ListAttrKeys(keys);
      for (ZYLSpecAttribute* k : keys) std::printf(" %s=%s", k->GetName().ConvertToChar(), f->DumpValue(k).ConvertToChar());
    }
    std::printf("\n");
  }
}

// Models and storages are cleared before the session that they were made in is deleted.
void EndSession(const char* iName) {
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  Delete_Session(iName, 0, 0);
}
}  // namespace

void PartFileTour() {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("zyl_sample_part_" + std::to_string(::getpid()) + ".ZYLPart"))
          .string();
  ZYLMOExtTestPlugIn plugIn;  // writes the model into the document's file
  ZYLSession* session = nullptr;
  if (FAILED(Create_Session("part session", session))) return;
  ZYLDocument* part = ZYLDocument::Create("ZYLPart", "");
  // The root has no father, so it is attached to the document directly, and the compound container
  // is then made under it.
  ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  part->AddContainerToDocument(root);
  ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
  ZYLFeatContainer* container = FeaturesOf(root);
  ZYLSpecObject* hole = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Hole"), ZYLUnicodeString("Hole"), container);
  ZYLSpecAttribute* diameter = hole->AddAttribute("Diameter", tk_real);
  ZYLSpecAttribute* next = hole->AddAttribute("Next", tk_specobject);
  hole->SetDouble(diameter, 5.0);
  ZYLSpecObject* first = hole->Instanciate(ZYLUnicodeString("H1"));
  ZYLSpecObject* second = hole->Instanciate(ZYLUnicodeString("H2"));
  // H2 gets 8.5 where the startup has 5, while H1 is given no diameter of its own, so the listing
  // shows both cases.
  second->SetDouble(diameter, 8.5);
  // Makes the file carry a reference from one instance to another, here from H2 to H1.
  second->SetSpecObject(next, first);
  ZYLSpecLiteral::CreateStartUp(ZYLUnicodeString("Depth"), tk_real, container, nullptr, nullptr, ZYLUnicodeString())
      ->SetDouble(12.0);
  std::printf("\npart saved:\n");
  PrintPart(container);
  part->storageName(path.c_str());
  ZYLIPersistent_var(part)->SaveAs(path.c_str(), 0);
  EndSession("part session");

  if (FAILED(Create_Session("part reading session", session))) return;
  ZYLDocument* fresh = ZYLDocument::Create("ZYLPart", "");
  fresh->storageName(path.c_str());
  ZYLIPersistent_var(fresh)->Load(path.c_str(), 0);
  // The handle adopts the reference returned by GetRootContainer, so it is released exactly once.
  ZYLBaseUnknown_var loaded(fresh->GetRootContainer("ZYLIFeatPlug"), ZYLAdopt);
  std::printf("part opened in a fresh session:\n");
  if (ZYLFeatContainer* back = FeaturesOf(loaded)) PrintPart(back);
  // Emptied before EndSession deletes the models; left to the end of the function, the release
  // would come after the container's model had gone.
  loaded = NULL_var;
  EndSession("part reading session");
  std::filesystem::remove(path);
}
