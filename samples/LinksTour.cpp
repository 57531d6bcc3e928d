// The links part of the tour: a startup catalog "Bolts.feat" defining Bolt,
// part B holding a hole "Target.1", and part A holding an instance of the
// catalog's Bolt whose external value "Target" names B's hole. All three are
// saved; A is opened alone in a fresh session (its startup and value wait
// for their documents as links), then B, and the bound references printed.
#include "ZYLBindParameters.h"
#include "ZYLDocument.h"
#include "ZYLFeatContExt.h"
#include "ZYLFeatContainer.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIFeatPlug.h"
#include "ZYLISpecAttribute.h"
#include "ZYLISpecObject.h"
#include "ZYLLinkServices.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLMORootContainer.h"
#include "ZYLSession.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecModelRetrieve.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecStartUpServices.h"
#include "ZYLStorageManager.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {
// Follows references between documents from their making to their late binding. LinksTour writes
// three files in one session, ends it so that nothing loaded there can answer for a link, then
// reads A and B in a second one. NewPart, OpenPart and FeaturesOf give access to the documents and
// their feature containers, and PrintInstance shows the same instance before and after its links
// are bound. The order matters in the second session: loading is prohibited before A is opened and
// allowed again before B.
const char* const kLinksSession = "links session";

// Both sessions bear the same name, so this closes either one. Models and storages are deleted
// while the session still stands, and the session itself only if there is one.
void EndLinksSession() {
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  if (ZYLSession::GetPtrSession()) Delete_Session(kLinksSession, 0, 0);
}

// The root container is made without a father, attached to the document, and then given a compound
// container beneath it. The features are reached through the root's ZYLIFeatPlug, which is not
// tested, so the root type must offer that interface.
ZYLFeatContainer* NewPart(ZYLDocument*& oDocument) {
  oDocument = ZYLDocument::Create("ZYLPart", "");
  ZYLMOPlug* root = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
  oDocument->AddContainerToDocument(root);
  ZYLMOPlug::CreateContainer("ZYLCompoundCont", root, 1, "ZYLContainer");
  return ZYLIFeatPlug_var(static_cast<ZYLBaseUnknown*>(root))->GetFeatContainer();
}

ZYLDocument* OpenPart(const std::string& iPath) {
  ZYLDocument* document = ZYLDocument::Create("ZYLPart", "");
  document->storageName(iPath.c_str());
  ZYLIPersistent_var(document)->Load(iPath.c_str(), 0);
  return document;
}

// ZYLAdopt makes the handle take over the reference returned by GetRootContainer instead of adding
// one. The result is null when no root container offers the interface.
ZYLFeatContainer* FeaturesOf(ZYLDocument* iDocument) {
  ZYLIFeatPlug_var plug(iDocument->GetRootContainer("ZYLIFeatPlug"), ZYLAdopt);
  return plug ? plug->GetFeatContainer() : nullptr;
}

// The tests go from null to unloaded to named, so a feature whose document is absent is never
// asked for its name.
std::string Shown(ZYLSpecObject* iFeature) {
  if (!iFeature) return "(none)";
  if (!iFeature->IsLoaded()) return "(a link, its document not loaded)";
  return iFeature->GetName().ConvertToChar();
}

// iFlavour 100 shows the value as held, 0 binds it (loading what it names).
void PrintInstance(ZYLSpecObject* iBolt, int iFlavour) {
  std::printf("  %s: startup %s", Shown(iBolt).c_str(), Shown(iBolt->GetStartUpPtr()).c_str());
  // Only a loaded startup is asked for its container, and through it for the catalog document.
  if (ZYLSpecObject* startup = iBolt->GetStartUpPtr(); startup && startup->IsLoaded())
    if (ZYLDocument* catalog = ZYLDocument::GetDocumentOfContainer(startup->GetFeatContainer())) {
      const std::unique_ptr<char[]> name(catalog->storageName());  // a copy for the caller
      // Just the file name is printed, so the output does not vary with the temporary folder; a
      // null name becomes an empty path.
      std::printf(" (in %s)", std::filesystem::path(name ? name.get() : "").filename().c_str());
    }
  ZYLSpecAttribute* key = iBolt->GetAttrKeyPtr(ZYLUnicodeString("Target"));
  // A missing key, an empty value and a held object that is not a feature all end as "(not
  // bound)". A target that is held but not loaded is shown by Shown as a link instead.
  ZYLBaseUnknown_var held = key ? iBolt->GetExternalObject(key, iFlavour) : ZYLBaseUnknown_var();
  ZYLSpecObject* target = held ? ZYLSpecObjectOf(held.Get()) : nullptr;
  std::printf(", Target %s\n", target ? Shown(target).c_str() : "(not bound)");
}
}  // namespace

void LinksTour() {
  // The process id in the folder's name keeps two runs at the same time from sharing files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zyl_sample_links_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string catalogPath = (folder / "Bolts.feat").string();
  const std::string pathA = (folder / "A.ZYLPart").string(), pathB = (folder / "B.ZYLPart").string();
  setenv("ZYLGraphicPath", folder.string().c_str(), 1);  // where catalogs are looked for
  CleanLocalCatalogPath();
  ZYLMOExtTestPlugIn plugIn;  // writes the models into the documents' files
  ZYLSession* session = nullptr;
  if (FAILED(Create_Session(kLinksSession, session))) return;

  ZYLDocument* catalog = ZYLDocument::Create("feat", catalogPath.c_str());
  ZYLBaseUnknown* root = ZYLMOCreateRootContainer(catalog, "ZYLFeatCont", "ZYLIContainer", "");
  ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Bolt"), ZYLUnicodeString("Bolt"),
                               ZYLIFeatPlug_var(root)->GetFeatContainer())
      ->AddAttribute(ZYLUnicodeString("Target"), tk_external);
  ZYLIPersistent_var(catalog)->SaveAs(catalogPath.c_str(), 0);
  root->Release();

  ZYLDocument* b = nullptr;
  ZYLFeatContainer* featuresB = NewPart(b);
  // The startup Hole and its instance both live in B; the instance is what A will point to.
  ZYLSpecObject* target = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Hole"), ZYLUnicodeString("Hole"), featuresB)
                              ->Instanciate(ZYLUnicodeString("Target.1"));
  ZYLDocument* a = nullptr;
  ZYLFeatContainer* featuresA = NewPart(a);
  // The returned pointer is not needed and is released at once. What counts is that the catalog is
  // open for A's container before FindStartUp looks for Bolt from there.
  if (ZYLBaseUnknown* opened = ZYLFeatContExt::Of(featuresA)->OpenCatalog(ZYLUnicodeString("Bolts.feat"), "ZYLIContainer"))
    opened->Release();
  ZYLISpecObject_var bolt(FindStartUp("ZYLISpecObject", ZYLUnicodeString(), ZYLUnicodeString("Bolt"), featuresA),
                          ZYLAdopt);
  ZYLSpecObject* startup = bolt ? bolt->GetSpecObject() : nullptr;
  if (!startup) {
    std::printf("\nBolt not found in its catalog\n");
    EndLinksSession();
    return;
  }
  // The instance goes into A while its startup stays in the catalog, so A depends on a second
  // document even before Target is set.
  ZYLSpecObject* instance = startup->Instanciate(ZYLUnicodeString("Bolt.1"), featuresA);
  // The key comes from the startup, where Target was declared, and the value is put on the
  // instance.
  instance->SetExternalObject(startup->GetAttrKeyPtr(ZYLUnicodeString("Target")), target);
  std::printf("\npart A built:\n");
  PrintInstance(instance, 0);
  std::printf("link counters of A checked: %d\n", CheckLinksCounters(a, 0));
  // B was created without a name, so it is saved before A, whose link has to lead to B's file.
  ZYLIPersistent_var(b)->SaveAs(pathB.c_str(), 0);
  ZYLIPersistent_var(a)->SaveAs(pathA.c_str(), 0);
  EndLinksSession();

  if (SUCCEEDED(Create_Session(kLinksSession, session))) {
    ZYLBindParameters::ProhibitLoad();  // A alone: its links do not load B
    ZYLDocument* reopened = OpenPart(pathA);
    // The instance is looked up again by name, since the pointers of the first session ended with
    // it.
    ZYLSpecObject* again = FeaturesOf(reopened) ? FeaturesOf(reopened)->FindInstanceByName(ZYLUnicodeString("Bolt.1"))
                                                : nullptr;
    std::printf("A opened alone in a fresh session:\n");
    // Flavour 100 keeps the printing itself from binding the value.
    if (again) PrintInstance(again, 100);
    // Must come before the second printout, whose flavour 0 binds Target.
    ZYLBindParameters::ResetDefault();
    OpenPart(pathB);
    RetrieveLoadedModels();
    std::printf("after B is opened:\n");
    if (again) PrintInstance(again, 0);
    std::printf("link counters of A checked: %d\n", CheckLinksCounters(reopened, 0));
    // The loop counts on each deleted object leaving the list and on the list being null once none
    // is left. The list is asked for again on each turn because the deletion changes it.
    while (const std::vector<ZYLSpecModelRetrieve*>* waiting = ZYLSpecModelRetrieve::GetListOfModels())
      delete waiting->back();
    EndLinksSession();
  }
  unsetenv("ZYLGraphicPath");
  CleanLocalCatalogPath();
  // With an error code, a folder that cannot be removed does not throw out of the tour.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
