/*
 * Extensions on the two scenes containers answer the frame's requests for tree display, command
 * availability and clipboard work. For the scenes container, availability asks the document's
 * ZYLIWorkScenePersistent for the current scene, and a paste goes through the same interface:
 * CreateScene makes the new scene, then name, picture and camera values are laid over it. For the
 * product scenes container, paste and removal end in a refusal window and an empty or zero answer.
 * The classes hold no state of their own; they reach the document and the model events from
 * GetImpl(0) at the time of the call.
 */
#include "ZYLWorkSceneContainerExt.h"

#include "ZYLApplicationFrame.h"
#include "ZYLCameraTools.h"
#include "ZYLDlgNotify.h"
#include "ZYLDocument.h"
#include "ZYLFormat.h"
#include "ZYLFrmInteraction.h"
#include "ZYLI3DCamera.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIModelEvents.h"
#include "ZYLINavigInterfaces.h"
#include "ZYLISpecObject.h"
#include "ZYLIWorkScene.h"
#include "ZYLMetaClass.h"
#include "ZYLModelNotifications.h"
#include "ZYLPixelImage.h"

#include <cstring>

ZYLImplementClass(ZYLWorkSceneContNavigation, ZYLBaseUnknown, ZYLDataExtension, "ZYLWorkSceneContainer",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLINavigateObject, ZYLWorkSceneContNavigation);
ZYLImplementClass(ZYLWorkSceneContAvailability, ZYLBaseUnknown, ZYLDataExtension, "ZYLWorkSceneContainer",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLICmdAvailabilityMng, ZYLWorkSceneContAvailability);
ZYLImplementClass(ZYLWorkSceneCopyCutAndPastable, ImplementationCCP_SPEC, ZYLDataExtension, "ZYLWorkSceneContainer",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLICutAndPastable, ZYLWorkSceneCopyCutAndPastable);
ZYLImplementClass(ZYLWorkSceneProdCutAndPastable, ImplementationCCP_SPEC, ZYLDataExtension,
                  "ZYLWorkSceneProdContainer", "ObjectSceneManagement");
ZYLBindInterface(ZYLICutAndPastable, ZYLWorkSceneProdCutAndPastable);

// The clipboard's test of a clipboard document (the object modeler's; its
// header brings the system clipboard along).
int IsClipboard(const ZYLBaseUnknown_var& iContainer);

namespace {
constexpr const char* kWorkSceneContainerExtCopyPrefix = "Copy of ";
constexpr const char* kWorkSceneContainerExtNoDelete = "You can not delete a product component from a scene";
constexpr const char* kWorkSceneContainerExtNoPaste = "You can not paste a component into a scene";
// The formats the product scenes container adds to its paste formats.
constexpr const char* kWorkSceneContainerExtPasteFormats[] = {"ZYLMO_SPEC", "ZYLProdContBreakLink", "ZYLLink"};
// The notification window's style (dialog library bits).
constexpr ZYLDlgStyle kWorkSceneContainerExtNotifyStyle = 0x8100200;
// The argument of a model notification.
constexpr int kWorkSceneContainerExtNotifyFlag = 1;

// The notification window of a refusal: open until the user closes it
// (its OK), then hidden and destroyed.
class WorkSceneContainerExtNotify : public ZYLDlgNotify {
 public:
  // The callback is registered on the window itself, so the object needs no outside owner: it
  // lives on the heap from WorkSceneContainerExtRefuse until OnClosed asks for its destruction. A
  // null father is passed on as it is.
  explicit WorkSceneContainerExtNotify(ZYLCommand* iFather)
      : ZYLDlgNotify(iFather, ZYLString("Notify"), kWorkSceneContainerExtNotifyStyle) {
    AddAnalyseNotificationCB(this, GetNfyOKNotification(), ZYLCommandMethodOf(&WorkSceneContainerExtNotify::OnClosed),
                             nullptr);
  }
  // Runs from the window's own notification, so a direct delete would destroy the object whose
  // method is still running. The delayed request leaves the destruction until after the return.
  void OnClosed(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
    SetVisibility(ZYLDlgHide);
    RequestDelayedDestruction();
  }
};

// Shows iMessage in a notification window of the main window and returns
// at once.
void WorkSceneContainerExtRefuse(const char* iMessage) {
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  auto* notify = new WorkSceneContainerExtNotify(frame ? frame->GetMainWindow() : nullptr);
  notify->SetText(ZYLString(iMessage));
  notify->SetVisibility(ZYLDlgShow);
}

// Appends each format of iFrom that iTo does not hold yet.
void WorkSceneContainerExtAppendNew(ZYLListPtrZYLFormat& ioTo, const ZYLListPtrZYLFormat& iFrom) {
  // Positions start at 1, which lets Locate answer 0 for a format that is absent. The test runs
  // against the growing list, so a format repeated in iFrom is taken once: {A, B} with {B, C, C}
  // gives {A, B, C}.
  for (int i = 1; i <= iFrom.Size(); ++i)
    if (ioTo.Locate(iFrom[i]) == 0) ioTo.Append(iFrom[i]);
}

// 1 when the scene lies in a clipboard document.
bool WorkSceneContainerExtInClipboard(ZYLBaseUnknown* iScene) {
  // A scene that is no feature, or has no container, counts as outside the clipboard; Paste then
  // keeps it. IsClipboard must answer exactly 1 for a yes.
  ZYLISpecObject_var feature(iScene);
  ZYLBaseUnknown_var container = feature ? feature->GetFeatContainer() : ZYLBaseUnknown_var();
  return container && IsClipboard(container) == 1;
}
}  // namespace

// ---------------------------------------------------------------------------

ZYLListValZYLUnicodeString* ZYLWorkSceneContNavigation::GetIdentificators() {
  auto* texts = new ZYLListValZYLUnicodeString();
  ZYLIUserId_var id(this);
  texts->Append(id ? id->GetUserId() : ZYLUnicodeString());
  return texts;
}

ZYLListValZYLBaseUnknown_var* ZYLWorkSceneContNavigation::GetChildren() {
  ZYLIContainer_var container(this);
  if (!container) return nullptr;
  auto* children = new ZYLListValZYLBaseUnknown_var();
  for (const ZYLBaseUnknown_var& member : ZYLCameraListMembers(container.Get(), "ZYLIWorkScene"))
    children->Append(member);
  return children;
}

// ---------------------------------------------------------------------------

int ZYLWorkSceneContAvailability::IsAvailable(ZYLBaseUnknown*, const char* iCommandName) {
  // Names are compared by content and case, and a null name is unavailable. Paste is answered
  // before the document is looked at, so it does not depend on a current scene.
  if (!iCommandName) return 0;
  if (std::strcmp(iCommandName, "Paste") == 0) return 1;
  if (std::strcmp(iCommandName, "Cut") != 0 && std::strcmp(iCommandName, "Delete") != 0) return 0;
  ZYLILinkableObject_var linkable(GetImpl(0));
  ZYLIWorkScenePersistent_var scenes(linkable ? linkable->GetDocument() : nullptr);
  return scenes && scenes->GetCurrentScene() ? 1 : 0;
}

// ---------------------------------------------------------------------------

ZYLListValZYLBaseUnknown_var ZYLWorkSceneCopyCutAndPastable::Paste(ZYLListValZYLBaseUnknown_var& iObjects,
                                                                   ZYLListValZYLBaseUnknown_var* iTargets,
                                                                   const ZYLFormat* iFormat) {
  if (!iTargets) return ImplementationCCP_SPEC::Paste(iObjects, nullptr, iFormat);
  ZYLListValZYLBaseUnknown_var result;
  ZYLILinkableObject_var linkable(GetImpl(0));
  ZYLIWorkScenePersistent_var scenes(linkable ? linkable->GetDocument() : nullptr);
  if (!scenes) return result;
  ZYLIModelEvents_var events(GetImpl(0));
  for (int i = 1; i <= iObjects.Size(); ++i) {
    ZYLIWorkScene_var pasted(iObjects[i].Get());
    if (!pasted) continue;
    // CreateScene hands over one reference, which ZYLAdopt takes without adding another. Its own
    // name, such as "Scene3", and the camera values it took from the viewer are replaced below. On
    // failure the source is skipped and stays where it is, since its removal comes last.
    ZYLIWorkScene_var created(scenes->CreateScene(ZYLBaseUnknown_var(pasted.Get())), ZYLAdopt);
    if (!created) continue;
    ZYLISpecObject_var source(pasted.Get());
    created->SetName(ZYLUnicodeString(kWorkSceneContainerExtCopyPrefix) +
                     (source ? source->GetDisplayName() : ZYLUnicodeString()));
    ZYLHandler<ZYLPixelImage> picture(pasted->GetSceneImage(), ZYLAdopt);
    created->SetSceneImage(picture.Get());
    // CopyFrom transfers values; the new scene keeps the camera CreateScene made for it, and
    // changing one camera later leaves the other alone.
    ZYLICamera_var fromCamera(pasted->GetSceneCamera().Get());
    ZYLICamera_var toCamera(created->GetSceneCamera().Get());
    if (fromCamera && toCamera) toCamera->CopyFrom(fromCamera.Get());
    if (events) {
      ZYLModify modified(created->GetImpl(0), ZYLModify::ClassId(), kWorkSceneContainerExtNotifyFlag);
      events->Dispatch(modified);
    }
    result.Append(ZYLBaseUnknown_var(created.Get()));
    // The light clipboard hands over the user's own scenes: only a copy in a
    // clipboard document is consumed by the paste.
    if (WorkSceneContainerExtInClipboard(pasted.Get())) {
      // remove(0) on a scene also removes the product its root link names. Clearing the link first
      // makes it find none, so that product outlives the consumed copy.
      pasted->SetSceneRoot(NULL_var);
      if (LifeCycleObject_var life(pasted.Get()); life) life->remove(0);
    }
  }
  return result;
}

// ---------------------------------------------------------------------------

ZYLListPtrZYLFormat ZYLWorkSceneProdCutAndPastable::ListPasteFormats() {
  // The base version is named explicitly, as an unqualified call would come back here. A name that
  // is not registered yields null and is left out.
  ZYLListPtrZYLFormat formats = ImplementationCCP_SPEC::ListPasteFormats();
  for (const char* name : kWorkSceneContainerExtPasteFormats)
    if (ZYLFormat* format = ZYLFormat::GetRegisteredFormat(name)) formats.Append(format);
  return formats;
}

ZYLListPtrZYLFormat ZYLWorkSceneProdCutAndPastable::ListExtractFormats() {
  // The unqualified call reaches this class's override, so the added formats come along, while the
  // base extract call is qualified to keep it from calling itself.
  ZYLListPtrZYLFormat formats = ListPasteFormats();
  WorkSceneContainerExtAppendNew(formats, ListLinkFormats());
  WorkSceneContainerExtAppendNew(formats, ImplementationCCP_SPEC::ListExtractFormats());
  return formats;
}

int ZYLWorkSceneProdCutAndPastable::BoundaryExtract(ZYLListValZYLBaseUnknown_var&,
                                                    const ZYLListValZYLBaseUnknown_var*, const ZYLFormat*) {
  return 0;
}

ZYLListValZYLBaseUnknown_var ZYLWorkSceneProdCutAndPastable::Paste(ZYLListValZYLBaseUnknown_var& iObjects,
                                                                   ZYLListValZYLBaseUnknown_var*,
                                                                   const ZYLFormat* iFormat) {
  // The targets play no part; both paste overloads end in the same refusal.
  return Paste(iObjects, iFormat);
}

ZYLListValZYLBaseUnknown_var ZYLWorkSceneProdCutAndPastable::Paste(ZYLListValZYLBaseUnknown_var&, const ZYLFormat*) {
  WorkSceneContainerExtRefuse(kWorkSceneContainerExtNoPaste);
  return ZYLListValZYLBaseUnknown_var();
}

int ZYLWorkSceneProdCutAndPastable::BoundaryRemove(ZYLListValZYLBaseUnknown_var&, const ZYLListValZYLBaseUnknown_var*,
                                                   const ZYLFormat*) {
  // The 0 is answered while the window is still open, as the refusal does not wait for the user.
  WorkSceneContainerExtRefuse(kWorkSceneContainerExtNoDelete);
  return 0;
}
