/*
 * Presents a 3D viewpoint as a camera: placement, angle and zoom calls read and write the
 * viewpoint itself, while the name and type are members here. The target is not stored but derived
 * from eye, sight and focus distance, so SetTarget depends on the origin set before it. The
 * identifiers of the other camera interfaces and of the frame's interaction interfaces are defined
 * here too.
 */
#include "ZYLFrmWindowCamera.h"

#include "ZYLFrmInteraction.h"
#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLI3DCamera, {0x51c0e7a4, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x10}});
ZYLDefineInterface(ZYLIFeatCamera, {0x51c0e7a4, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x11}});
ZYLDefineInterface(ZYLIReframeCamera, {0x51c0e7a4, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x12}});
ZYLDefineInterface(ZYLIPersistentCamera,
                   {0x51c0e7a4, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x13}});
ZYLDefineInterface(ZYLICmdAvailabilityMng,
                   {0x51c0e7a4, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x14}});
ZYLDefineInterface(ZYLI3DCompassSnap, {0x51c0e7a4, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x15}});

ZYLImplementClass(ZYLFrmWindowCamera, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "AppFrame");
ZYLBindInterface(ZYLICamera, ZYLFrmWindowCamera);
ZYLBindInterface(ZYLI3DCamera, ZYLFrmWindowCamera);

// A null viewpoint is replaced by a new one, because the other methods use _viewpoint without
// testing it.
ZYLFrmWindowCamera::ZYLFrmWindowCamera(ZYL3DViewpoint* iViewpoint, const char* iName)
    : _viewpoint(iViewpoint ? ZYLHandler<ZYL3DViewpoint>(iViewpoint) : ZYLMake<ZYL3DViewpoint>()),
      _name(iName ? iName : "") {}
ZYLFrmWindowCamera::~ZYLFrmWindowCamera() = default;

void ZYLFrmWindowCamera::WriteToStream(void** oBuffer, unsigned long& oSize) {
  if (oBuffer) *oBuffer = nullptr;
  oSize = 0;
}

void ZYLFrmWindowCamera::CopyFrom(ZYLICamera* iCamera) {
  if (!iCamera) return;
  _name = iCamera->GetName();
  _type = iCamera->GetType();
  ZYLI3DCamera_var camera(iCamera);
  if (!camera) return;
  // SetOrigin must come before SetTarget, which measures sight and focus from the current eye.
  // SetTarget then overrides the direction just copied, unless the target lies on the eye, where
  // the copied direction stays. It opens its own modification pair, so the pairs nest here.
  _viewpoint->BeginModification();
  SetOrigin(camera->GetOrigin());
  SetDirection(camera->GetDirection());
  SetZenith(camera->GetZenith());
  SetTarget(camera->GetTarget());
  SetViewAngle(camera->GetViewAngle());
  SetZoom(camera->GetZoom());
  _viewpoint->EndModification();
}

ZYLMathPoint ZYLFrmWindowCamera::GetOrigin() { return _viewpoint->GetOrigin(); }
ZYLMathDirection ZYLFrmWindowCamera::GetDirection() { return ZYLMathDirection(_viewpoint->GetSightDirection()); }
ZYLMathDirection ZYLFrmWindowCamera::GetZenith() { return ZYLMathDirection(_viewpoint->GetUpDirection()); }
ZYLMathPoint ZYLFrmWindowCamera::GetTarget() {
  // With the eye at (1,0,0), sight (0,1,0) and focus 5, the target is (1,5,0).
  return _viewpoint->GetOrigin() + GetDirection() * _viewpoint->GetFocusDistance();
}
void ZYLFrmWindowCamera::SetOrigin(const ZYLMathPoint& iOrigin) { _viewpoint->SetOrigin(iOrigin); }
void ZYLFrmWindowCamera::SetDirection(const ZYLMathDirection& iDirection) {
  _viewpoint->SetSightDirection(iDirection);
}
void ZYLFrmWindowCamera::SetZenith(const ZYLMathDirection& iZenith) { _viewpoint->SetUpDirection(iZenith); }
void ZYLFrmWindowCamera::SetTarget(const ZYLMathPoint& iTarget) {
  const ZYLMathVector sight = iTarget - _viewpoint->GetOrigin();
  const double distance = sight.Norm();
  // A target on the eye gives no direction, and the division below would be by zero. Otherwise,
  // from an eye at the origin, target (0,3,4) gives focus 5 and sight (0,0.6,0.8).
  if (distance == 0.0) return;
  _viewpoint->BeginModification();
  _viewpoint->SetSightDirection(sight / distance);
  _viewpoint->SetFocusDistance(distance);
  _viewpoint->EndModification();
}
double ZYLFrmWindowCamera::GetViewAngle() { return _viewpoint->GetViewAngle(); }
void ZYLFrmWindowCamera::SetViewAngle(double iDegrees) { _viewpoint->SetViewAngle(iDegrees); }
double ZYLFrmWindowCamera::GetZoom() { return _viewpoint->GetZoom(); }
void ZYLFrmWindowCamera::SetZoom(double iZoom) { _viewpoint->SetZoom(iZoom); }
