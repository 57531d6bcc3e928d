// The camera's answers to the frame's interaction requests:
// - ZYLCameraCompassSnap (ZYLI3DCompassSnap): a compass dropped on an object
//   leading to this camera goes to the camera's eye when its origin
//   projects onto the eye-target line no farther than two thirds from the
//   eye (axis (-z, d x z, -d)), else to the target (axis (z, d x z, d)),
//   and Snap answers 0; an object leading elsewhere answers 1 and leaves
//   the axis as it was.
// - ZYLCameraEdit (ZYLIEdit): an edit request (StartEdit, which the frame's
//   ZYLIEdit reaches as Activate) sends CAMERA_EDITED through the frame's
//   current layout (nothing without one) and answers no command.
// - ZYLCameraAvailability (ZYLICmdAvailabilityMng): "Cut", "Copy", "Paste"
//   and "Delete" apply (exact, case-sensitive names), nothing else.
//
// Lifetime: extensions of ZYLCameraFeat without data, made on first query.
#ifndef ZYLCameraInteraction_h
#define ZYLCameraInteraction_h

#include "ZYLFrmInteraction.h"
#include "ZYLIEdit.h"

class ZYLCameraCompassSnap : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int Snap(ZYLBaseUnknown* iObject, ZYLBaseUnknown* iContext, ZYLMathAxis& ioAxis, ZYLBaseUnknown* iViewer);
};

class ZYLCameraEdit : public ZYLExtIEdit {
  ZYLDeclareClass;

 public:
  virtual ZYLCommand* StartEdit(ZYLBaseUnknown* iObject);
  // Nothing to end: the edition opens nothing.
  virtual void Deactivate() {}
  ZYLCommand* Activate(ZYLPathElement* iPath) override;
  ZYLDialog* GetPanelItem(ZYLDialog* iFather, const ZYLString& iName) override;
};

class ZYLCameraAvailability : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int IsAvailable(ZYLBaseUnknown* iObject, const char* iCommandName);
};

#endif
