// The copy-and-paste part of the tour: a feature holding a component copied
// from one part into a second part through a clipboard document, and both
// parts' feature trees printed.
#include "ImplementationCCP_SPEC.h"
#include "ZYLCLE.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLICutAndPastable.h"
#include "ZYLIFeatPlug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMORootContainer.h"
#include "ZYLSession.h"
#include "ZYLSpecFormat.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

#include <cstdio>

namespace {
// Only the root container comes back. The document pointer stays local, so callers work on the
// part through the interfaces they ask of this root.
ZYLBaseUnknown_var NewPart(const char* iName) {
  ZYLDocument* document = ZYLDocument::Create("ZYLPart", iName);
  return ZYLBaseUnknown_var(ZYLMOCreateRootContainer(document, "ZYLFeatCont", "ZYLIContainer", ""), ZYLAdopt);
}

// Gives null when the root does not answer ZYLIFeatPlug, so callers test the result before using
// it.
ZYLFeatContainer* FeaturesOf(const ZYLBaseUnknown_var& iRoot) {
  ZYLIFeatPlug_var plug(iRoot.Get());
  return plug ? plug->GetFeatContainer() : nullptr;
}

// Prints depth first, a feature before its components, and stops at features without any. The
// indent is 2 + 2 * iDepth spaces: 2 for a top feature, 4 for its component, 6 below that.
void PrintTree(ZYLSpecObject* iFeature, int iDepth) {
  std::printf("%*s%s", 2 + 2 * iDepth, "", iFeature->GetDisplayName().ConvertToChar());
  if (ZYLSpecObject* reference = iFeature->GetReferencePtr())
    std::printf("  (instance of %s)", reference->GetName().ConvertToChar());
  std::printf("\n");
  ZYLListPtrZYLSpecObject components;
  iFeature->ListComponents(components);
  for (ZYLSpecObject* component : components) PrintTree(component, iDepth + 1);
}

void PrintPart(const char* iTitle, ZYLFeatContainer* iContainer) {
  std::printf("%s\n", iTitle);
  // Features with a father are skipped here because PrintTree reaches them from that father;
  // listing them too would print them twice. Start-ups are left out, so the first part shows its
  // instances and not the Body and Sketch they are made from.
  for (ZYLSpecObject* feature : iContainer->GetInstanceList(1))
    if (feature && !feature->IsNull() && !feature->GetFatherPtr() && !feature->IsAStartUp()) PrintTree(feature, 0);
}
}  // namespace

void CopyPasteTour() {
  ZYLMOExtTestPlugIn plugIn;  // the entity-model store of the part documents
  ZYLSession* session = nullptr;
  if (FAILED(Create_Session("copy paste session", session))) return;
  SpecBindNativeFormat(ZYLUnicodeString("ZYLFeatCont"));
  {
    ZYLBaseUnknown_var first = NewPart("First.ZYLPart");
    ZYLBaseUnknown_var second = NewPart("Second.ZYLPart");
    ZYLFeatContainer* source = FeaturesOf(first);
    ZYLFeatContainer* target = FeaturesOf(second);
    if (!source || !target) return;
    ZYLSpecObject* body = ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Body"), ZYLUnicodeString("Body"), source);
    // The attributes are declared on the start-up before Instanciate, so that the pad made from it
    // has Sketch and Depth to set. Sketch is typed as a component, which is what places the
    // profile under the pad in the printed tree.
    body->AddAttribute(ZYLUnicodeString("Sketch"), tk_component);
    body->AddAttribute(ZYLUnicodeString("Depth"), tk_real);
    ZYLSpecObject* sketch =
        ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Sketch"), ZYLUnicodeString("Sketch"), source);
    ZYLSpecObject* pad = body->Instanciate(ZYLUnicodeString("Pad"));
    pad->SetSpecObject("Sketch", sketch->Instanciate(ZYLUnicodeString("Profile")));
    pad->SetDouble("Depth", 20.0);

    // Copy: the boundary (the pad; its component travels with it), the
    // extract into a clipboard document, then the paste into the second part.
    ZYLICutAndPastable_var from(first.Get());
    ZYLListValZYLBaseUnknown_var selection;
    selection.Append(ZYLBaseUnknown_var(pad));
    // The pad's own component is selected beside it on purpose: the count printed below shows what
    // BoundaryExtract keeps of the two.
    selection.Append(ZYLBaseUnknown_var(pad->GetSpecObject("Sketch")));
    ZYLListValZYLBaseUnknown_var boundary;
    from->BoundaryExtract(boundary, &selection, nullptr);
    std::printf("\ncopy: %d feature(s) in the boundary\n", boundary.Size());
    ZYLBaseUnknown_var clip = from->Extract(boundary, nullptr);
    ZYLDocument* clipDocument = clip ? ZYLDocument::GetDocumentOfContainer(clip.Get()) : nullptr;
    std::printf("clipboard document: %s\n", clipDocument ? clipDocument->IsA() : "none");
    // If the clipboard's root does not answer this interface, clipBoundary stays empty and Paste
    // is handed an empty list.
    ZYLICutAndPastable_var fromClip(clip.Get());
    ZYLListValZYLBaseUnknown_var clipBoundary;
    // No selection is passed this time: the boundary is asked of the clipboard container itself,
    // and its features, not those of the first part, go to Paste.
    if (fromClip) fromClip->BoundaryExtract(clipBoundary, nullptr, nullptr);
    ZYLICutAndPastable_var to(second.Get());
    ZYLListValZYLBaseUnknown_var pasted = to->Paste(clipBoundary, nullptr, nullptr);
    std::printf("paste: %d feature(s) pasted\n", pasted.Size());
    PrintPart("first part:", source);
    PrintPart("second part:", target);
    ZYLOpenClipboard();  // emptying the clipboard removes the clipboard document
    ZYLCloseClipboard();
  }
  // The block above has ended, so its handles on both parts and on the clipboard are released
  // before the models are deleted. The session goes last, under the name it was created with.
  ZYLMOModel::DeleteAll();
  ZYLStorageManager::RemoveAll();
  Delete_Session("copy paste session", 0, 0);
}
