// The camera of a window: what the window's main 3D viewpoint shows, seen
// as a camera (ZYLICamera and ZYLI3DCamera). Reads and writes go straight
// to the viewpoint: eye = viewpoint origin, sight = its sight direction,
// zenith = its up direction, target = eye + focus x sight, view angle and
// zoom the viewpoint's. The name is the window's; the type is kept here.
//
// Lifetime: counted; holds a reference on the viewpoint, so it stays valid
// after its window closes. ZYLFrmWindow::GetCamera makes a new one.
// Failures: a setter given a zero vector (or a target on the eye) changes
// nothing.
#ifndef ZYLFrmWindowCamera_h
#define ZYLFrmWindowCamera_h

#include "ZYLI3DCamera.h"
#include "ZYLViewer.h"

class ZYLFrmWindowCamera : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  explicit ZYLFrmWindowCamera(ZYL3DViewpoint* iViewpoint = nullptr, const char* iName = nullptr);
  ~ZYLFrmWindowCamera() override;
  ZYL3DViewpoint* GetViewpoint() const { return _viewpoint.Get(); }

  ZYLUnicodeString& GetName() { return _name; }
  void SetName(const ZYLUnicodeString& iName) { _name = iName; }
  int GetType() { return _type; }
  void WriteToStream(void** oBuffer, unsigned long& oSize);
  void ReadFromStream(void*, unsigned long) {}
  // Takes another camera's name, type and, when it is a 3D camera, its
  // placement, target, view angle and zoom.
  void CopyFrom(ZYLICamera* iCamera);

  ZYLMathPoint GetOrigin();
  ZYLMathDirection GetDirection();
  ZYLMathDirection GetZenith();
  ZYLMathPoint GetTarget();
  void SetOrigin(const ZYLMathPoint& iOrigin);
  void SetDirection(const ZYLMathDirection& iDirection);
  void SetZenith(const ZYLMathDirection& iZenith);
  // Aims at the point; the focus becomes its distance.
  void SetTarget(const ZYLMathPoint& iTarget);
  double GetViewAngle();
  void SetViewAngle(double iDegrees);
  double GetZoom();
  void SetZoom(double iZoom);
  void SetType(int iType) { _type = iType; }

 private:
  ZYLHandler<ZYL3DViewpoint> _viewpoint;
  ZYLUnicodeString _name;
  int _type = 0;
};

#endif
