// The scenes containers' own behaviours.
//
// Scenes container (late type ZYLWorkSceneContainer):
// - ZYLWorkSceneContNavigation (ZYLINavigateObject): the node shows the
//   container's user identifier and has its scenes as children, in order
//   (null children for an object that is no container).
// - ZYLWorkSceneContAvailability (ZYLICmdAvailabilityMng): "Paste" always,
//   "Copy" never, "Cut" and "Delete" while the document has a current scene.
// - ZYLWorkSceneCopyCutAndPastable (ZYLICutAndPastable): a paste with a
//   target list makes one new scene of the product per pasted scene (named
//   "Copy of " + the source's display name, with its picture and camera
//   values, announced by a ZYLModify through the container's model events)
//   and answers them; a source that lies in a clipboard document is then
//   removed (its root link cleared first), the user's own scenes pasted from
//   the light clipboard are kept. Other objects are skipped. A paste without
//   target list is the feature modeler's.
//
// Product scenes container (late type ZYLWorkSceneProdContainer):
// - ZYLWorkSceneProdCutAndPastable (ZYLICutAndPastable): nothing is
//   extracted, nothing removed ("You can not delete a product component from
//   a scene"), nothing pasted ("You can not paste a component into a scene",
//   an empty result); the paste formats are the feature modeler's followed
//   by "ZYLMO_SPEC", "ZYLProdContBreakLink" and "ZYLLink" when registered;
//   the extract formats are the paste formats, then the link formats and the
//   feature modeler's extract formats not yet listed. The messages show in a
//   notification window of the main window that stays until closed.
//
// Lifetime: extensions without data, made once per container. Lists answered
// are new and belong to the caller.
#ifndef ZYLWorkSceneContainerExt_h
#define ZYLWorkSceneContainerExt_h

#include "ImplementationCCP_SPEC.h"
#include "ZYLIStorageInterfaces.h"

class ZYLWorkSceneContNavigation : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLListValZYLUnicodeString* GetIdentificators();
  ZYLListValZYLBaseUnknown_var* GetChildren();
};

class ZYLWorkSceneContAvailability : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int IsAvailable(ZYLBaseUnknown* iObject, const char* iCommandName);
};

class ZYLWorkSceneCopyCutAndPastable : public ImplementationCCP_SPEC {
  ZYLDeclareClass;

 public:
  using ImplementationCCP_SPEC::Paste;
  ZYLListValZYLBaseUnknown_var Paste(ZYLListValZYLBaseUnknown_var& iObjects, ZYLListValZYLBaseUnknown_var* iTargets,
                                     const ZYLFormat* iFormat) override;
};

class ZYLWorkSceneProdCutAndPastable : public ImplementationCCP_SPEC {
  ZYLDeclareClass;

 public:
  ZYLListPtrZYLFormat ListExtractFormats() override;
  int BoundaryExtract(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLListValZYLBaseUnknown_var* iObjects,
                      const ZYLFormat* iFormat) override;
  ZYLListPtrZYLFormat ListPasteFormats() override;
  ZYLListValZYLBaseUnknown_var Paste(ZYLListValZYLBaseUnknown_var& iObjects, ZYLListValZYLBaseUnknown_var* iTargets,
                                     const ZYLFormat* iFormat) override;
  ZYLListValZYLBaseUnknown_var Paste(ZYLListValZYLBaseUnknown_var& iObjects, const ZYLFormat* iFormat) override;
  int BoundaryRemove(ZYLListValZYLBaseUnknown_var& ioBoundary, const ZYLListValZYLBaseUnknown_var* iObjects,
                     const ZYLFormat* iFormat) override;
};

#endif
