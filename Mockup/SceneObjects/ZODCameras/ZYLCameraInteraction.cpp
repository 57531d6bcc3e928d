/*
 * Answers the frame's compass, edit and command availability requests for a camera. The three
 * extensions work independently and keep no state; the compass and edit ones reach the camera by
 * querying themselves. Snap only reads the camera and changes the caller's axis, while an edit
 * request only emits an event and leaves the reaction to its subscribers.
 */
#include "ZYLCameraInteraction.h"

#include "ZYLCameraFeature.h"
#include "ZYLCameraTools.h"
#include "ZYLISearchObject.h"
#include "ZYLMathConstants.h"
#include "ZYLMetaClass.h"
#include "ZYLPathElement.h"

#include <cstring>

ZYLImplementClass(ZYLCameraCompassSnap, ZYLBaseUnknown, ZYLDataExtension, "ZYLCameraFeat", "ObjectSceneManagement");
ZYLBindInterface(ZYLI3DCompassSnap, ZYLCameraCompassSnap);
ZYLImplementClass(ZYLCameraEdit, ZYLExtIEdit, ZYLDataExtension, "ZYLCameraFeat", "ObjectSceneManagement");
ZYLBindInterface(ZYLIEdit, ZYLCameraEdit);
ZYLImplementClass(ZYLCameraAvailability, ZYLBaseUnknown, ZYLDataExtension, "ZYLCameraFeat",
                  "ObjectSceneManagement");
ZYLBindInterface(ZYLICmdAvailabilityMng, ZYLCameraAvailability);

namespace {
constexpr int kCameraInteractionPlaced = 0;
constexpr int kCameraInteractionNotPlaced = 1;
constexpr const char* kCameraInteractionCommands[] = {"Cut", "Copy", "Paste", "Delete"};
}  // namespace

int ZYLCameraCompassSnap::Snap(ZYLBaseUnknown* iObject, ZYLBaseUnknown*, ZYLMathAxis& ioAxis, ZYLBaseUnknown*) {
  if (!iObject) return kCameraInteractionNotPlaced;
  ZYLISearchObject_var search(iObject);
  if (!search) return kCameraInteractionNotPlaced;
  void* found = nullptr;
  if (FAILED(search->SearchObject(IID_ZYLI3DCamera, &found)) || !found) return kCameraInteractionNotPlaced;
  ZYLI3DCamera_var target(static_cast<ZYLI3DCamera*>(found), ZYLAdopt);
  ZYLI3DCamera_var camera(this);
  // Both handlers hold the same interface type, so comparing their pointers tells whether the
  // search led to this very camera.
  if (!camera || target.Get() != camera.Get()) return kCameraInteractionNotPlaced;

  const ZYLMathPoint e = camera->GetOrigin();
  const ZYLMathPoint g = camera->GetTarget();
  const ZYLMathVector dir = camera->GetDirection();
  const ZYLMathVector z = camera->GetZenith();
  // The projection of the axis origin onto the line through e and g.
  const ZYLMathVector line = g - e;
  const double square = line.SquareNorm();
  const ZYLMathVector toOrigin = ioAxis.GetOrigin() - e;
  // Between two vectors * is the dot product. The quotient is 0 at the eye and 1 at the target and
  // is not clamped, so p may lie outside the segment. When eye and target coincide, the eye is
  // used, avoiding a division by zero.
  const ZYLMathPoint p = square > 0.0 ? e + line * ((toOrigin * line) / square) : e;
  const double a = (p - e).Norm();
  const double b = line.Norm();
  const ZYLMathVector side = dir ^ z;
  // A zenith along the sight gives the axis no second direction.
  if (side.SquareNorm() <= ZYLEpsg) return kCameraInteractionNotPlaced;
  // With b = 9, a = 6 gives 18 >= 18 and picks the eye, while a = 7 gives 18 < 21 and picks the
  // target.
  if (2.0 * b >= 3.0 * a) {
    ioAxis.SetOrigin(e);
    ioAxis.SetDirections(-z, side, -dir);
  } else {
    ioAxis.SetOrigin(g);
    ioAxis.SetDirections(z, side, dir);
  }
  return kCameraInteractionPlaced;
}

ZYLCommand* ZYLCameraEdit::Activate(ZYLPathElement* iPath) { return StartEdit(iPath); }

ZYLCommand* ZYLCameraEdit::StartEdit(ZYLBaseUnknown*) {
  ZYLICamera_var camera(this);
  ZYLCameraSendFrameEvent(ZYLCameraEvents::CAMERA_EDITED(), camera.Get());
  return nullptr;
}

ZYLDialog* ZYLCameraEdit::GetPanelItem(ZYLDialog*, const ZYLString&) { return nullptr; }

int ZYLCameraAvailability::IsAvailable(ZYLBaseUnknown*, const char* iCommandName) {
  if (!iCommandName) return 0;
  for (const char* name : kCameraInteractionCommands)
    if (std::strcmp(name, iCommandName) == 0) return 1;
  return 0;
}
