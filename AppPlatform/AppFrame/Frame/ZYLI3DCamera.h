// The frame's camera interfaces beyond ZYLICamera (VisualReps): the 3D
// camera (eye, sight, zenith, target, view angle in degrees, zoom, type),
// the feature camera that adds a focus and a visualisation mode, the
// reframe flag, a document's set of cameras, and the names of the frame's
// camera events.
//
// ZYLI3DCamera repeats ZYLICamera's operations first, ZYLIFeatCamera
// ZYLI3DCamera's, in the same order.
//
// ZYLIPersistentCamera: GetDefaultCamera and GetCameraContainer add no
// reference for the caller; ListCameras answers the implementation's own
// list (valid until its next call); AddCamera and CreateCamera answer a
// new reference (null when nothing was made).
//
// Camera events go through the current layout's callback manager with a
// null notification and the camera (a ZYLICamera pointer) as data.
#ifndef ZYLI3DCamera_h
#define ZYLI3DCamera_h

#include "ZYLICamera.h"
#include "ZYLMathVector.h"

class ZYLI3DCamera : public ZYLICamera {
  ZYLDeclareInterface(ZYLI3DCamera);

 public:
  virtual ZYLMathPoint GetOrigin() = 0;
  virtual ZYLMathDirection GetDirection() = 0;
  virtual ZYLMathDirection GetZenith() = 0;
  virtual ZYLMathPoint GetTarget() = 0;
  virtual void SetOrigin(const ZYLMathPoint& iOrigin) = 0;
  virtual void SetDirection(const ZYLMathDirection& iDirection) = 0;
  virtual void SetZenith(const ZYLMathDirection& iZenith) = 0;
  virtual void SetTarget(const ZYLMathPoint& iTarget) = 0;
  virtual double GetViewAngle() = 0;
  virtual void SetViewAngle(double iDegrees) = 0;
  virtual double GetZoom() = 0;
  virtual void SetZoom(double iZoom) = 0;
  virtual void SetType(int iType) = 0;
};
ZYLDeclareHandler(ZYLI3DCamera);

class ZYLIFeatCamera : public ZYLI3DCamera {
  ZYLDeclareInterface(ZYLIFeatCamera);

 public:
  virtual double GetFocus() = 0;
  virtual void SetFocus(double iFocus) = 0;
  virtual int GetVisuMode() = 0;
  virtual void SetVisuMode(int iMode) = 0;
};
ZYLDeclareHandler(ZYLIFeatCamera);

// Forwarders of the camera operations, shared by the three forwarder
// templates below.
#define ZYLCameraForwarders                                                                                   \
  ZYLUnicodeString& GetName() override { return this->Target()->GetName(); }                                 \
  void SetName(const ZYLUnicodeString& iName) override { this->Target()->SetName(iName); }                   \
  int GetType() override { return this->Target()->GetType(); }                                               \
  void WriteToStream(void** oBuffer, unsigned long& oSize) override { this->Target()->WriteToStream(oBuffer, oSize); } \
  void ReadFromStream(void* iBuffer, unsigned long iSize) override { this->Target()->ReadFromStream(iBuffer, iSize); } \
  void CopyFrom(ZYLICamera* iCamera) override { this->Target()->CopyFrom(iCamera); }
#define ZYLI3DCameraForwarders                                                                   \
  ZYLCameraForwarders                                                                            \
  ZYLMathPoint GetOrigin() override { return this->Target()->GetOrigin(); }                      \
  ZYLMathDirection GetDirection() override { return this->Target()->GetDirection(); }            \
  ZYLMathDirection GetZenith() override { return this->Target()->GetZenith(); }                  \
  ZYLMathPoint GetTarget() override { return this->Target()->GetTarget(); }                      \
  void SetOrigin(const ZYLMathPoint& i) override { this->Target()->SetOrigin(i); }               \
  void SetDirection(const ZYLMathDirection& i) override { this->Target()->SetDirection(i); }     \
  void SetZenith(const ZYLMathDirection& i) override { this->Target()->SetZenith(i); }           \
  void SetTarget(const ZYLMathPoint& i) override { this->Target()->SetTarget(i); }               \
  double GetViewAngle() override { return this->Target()->GetViewAngle(); }                      \
  void SetViewAngle(double i) override { this->Target()->SetViewAngle(i); }                      \
  double GetZoom() override { return this->Target()->GetZoom(); }                                \
  void SetZoom(double i) override { this->Target()->SetZoom(i); }                                \
  void SetType(int i) override { this->Target()->SetType(i); }

template <class T>
class TIEZYLI3DCamera : public ZYLTie<ZYLI3DCamera, T> {
 public:
  using ZYLTie<ZYLI3DCamera, T>::ZYLTie;
  ZYLI3DCameraForwarders
};

template <class T>
class TIEZYLIFeatCamera : public ZYLTie<ZYLIFeatCamera, T> {
 public:
  using ZYLTie<ZYLIFeatCamera, T>::ZYLTie;
  ZYLI3DCameraForwarders
  double GetFocus() override { return this->Target()->GetFocus(); }
  void SetFocus(double i) override { this->Target()->SetFocus(i); }
  int GetVisuMode() override { return this->Target()->GetVisuMode(); }
  void SetVisuMode(int i) override { this->Target()->SetVisuMode(i); }
};

// The reframe flag of a camera: 1 asks the frame to reframe on applying it.
class ZYLIReframeCamera : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIReframeCamera);

 public:
  virtual void SetReframe(int iFlag) = 0;
  virtual int GetReframe() = 0;
};
ZYLDeclareHandler(ZYLIReframeCamera);
template <class T>
class TIEZYLIReframeCamera : public ZYLTie<ZYLIReframeCamera, T> {
 public:
  using ZYLTie<ZYLIReframeCamera, T>::ZYLTie;
  void SetReframe(int i) override { this->Target()->SetReframe(i); }
  int GetReframe() override { return this->Target()->GetReframe(); }
};

ZYLDeclareListPtr(ZYLICamera);

class ZYLIPersistentCamera : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIPersistentCamera);

 public:
  virtual ZYLICamera* GetDefaultCamera() = 0;
  virtual void SetDefaultCamera(ZYLICamera* iCamera) = 0;
  virtual ZYLListPtrZYLICamera* ListCameras() = 0;
  virtual ZYLICamera* AddCamera(ZYLICamera* iModel) = 0;
  virtual void DeleteCamera(ZYLICamera* iCamera) = 0;
  virtual ZYLICamera* CreateCamera(ZYLICamera* iModel) = 0;
  virtual void RemoveCamera(ZYLICamera* iCamera) = 0;
  virtual ZYLBaseUnknown* GetCameraContainer() = 0;
};
ZYLDeclareHandler(ZYLIPersistentCamera);
template <class T>
class TIEZYLIPersistentCamera : public ZYLTie<ZYLIPersistentCamera, T> {
 public:
  using ZYLTie<ZYLIPersistentCamera, T>::ZYLTie;
  ZYLICamera* GetDefaultCamera() override { return this->Target()->GetDefaultCamera(); }
  void SetDefaultCamera(ZYLICamera* i) override { this->Target()->SetDefaultCamera(i); }
  ZYLListPtrZYLICamera* ListCameras() override { return this->Target()->ListCameras(); }
  ZYLICamera* AddCamera(ZYLICamera* i) override { return this->Target()->AddCamera(i); }
  void DeleteCamera(ZYLICamera* i) override { this->Target()->DeleteCamera(i); }
  ZYLICamera* CreateCamera(ZYLICamera* i) override { return this->Target()->CreateCamera(i); }
  void RemoveCamera(ZYLICamera* i) override { this->Target()->RemoveCamera(i); }
  ZYLBaseUnknown* GetCameraContainer() override { return this->Target()->GetCameraContainer(); }
};

// The names of the frame's camera events.
class ZYLFrmCameraEvents {
 public:
  static const char* CAMERA_CREATED() { return "ZYLFrmCameraEventsCAMERA_CREATEDEvt"; }
  static const char* CAMERA_SELECTED() { return "ZYLFrmCameraEventsCAMERA_SELECTEDEvt"; }
  static const char* CAMERA_DELETED() { return "ZYLFrmCameraEventsCAMERA_DELETEDEvt"; }
};

#endif
