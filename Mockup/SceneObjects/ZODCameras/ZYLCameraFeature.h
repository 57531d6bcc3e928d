// The camera feature: a named viewpoint of a document kept in the attributes
// of a feature of type ZYLCameraFeat, whose startup "* Document Default
// Camera" lives in the document's camera startup container.
//
// Attributes: "matrix" (list of 12 reals: the placement's 3x3 matrix row by
// row, then its translation), "type" (integer), "viewAngle" (degrees),
// "focus" (eye-to-target distance), "zoom", and on the cameras the
// document's camera set makes, "VisuMode" (integer). From the placement T
// (columns c1, c2, c3, translation t): eye = t, sight = -c3 normalised,
// zenith = c2 normalised, target = eye + focus x sight.
//
// ZYLCameraFeature answers ZYLICamera, ZYLI3DCamera and ZYLIFeatCamera;
// ZYLCameraBase answers ZYLIMovable (the placement). Both are extensions of
// the late type ZYLCameraFeat, made once per camera by the dictionary and
// gone with it; ZYLCameraFeature keeps the camera's name string that
// GetName hands out (valid until the camera's next GetName or its end).
//
// Setters of the placement rebuild the frame from the sight and the zenith
// and write it through SetPosition, which sends ZYLModify on the camera's
// model events and CAMERA_MOVED through the frame's current layout (when
// there is one). A setter whose frame would need a zero vector normalised
// (the eye on the target, a sight along the zenith) is refused: nothing is
// written and nothing is sent.
//
// Failures: GetType answers 2 and GetVisuMode 0 when the attribute is
// missing; other reads of a missing attribute answer 0 (the identity for
// the placement), writes do nothing. Exported services answer an empty
// handler when the document offers no place for the cameras.
#ifndef ZYLCameraFeature_h
#define ZYLCameraFeature_h

#include "ZYLEventSubscriber.h"
#include "ZYLI3DCamera.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIMovable.h"
#include "ZYLMathTransformation.h"
#include "ZYLNotification.h"

class ZYLDocument;

class ZYLCameraFeature : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLCameraFeature();
  ~ZYLCameraFeature() override;
  ZYLCameraFeature(const ZYLCameraFeature&) = delete;
  ZYLCameraFeature& operator=(const ZYLCameraFeature&) = delete;

  // Copies a 3D camera: name, type, eye, sight, zenith, target (so the
  // focus), view angle, zoom, then the reframe flag. Nothing for a null
  // camera or one that is no 3D camera.
  virtual void CopyFrom(ZYLICamera* iCamera);
  virtual ZYLUnicodeString& GetName();
  virtual void SetName(const ZYLUnicodeString& iName);
  virtual int GetType();
  // A camera feature is stored by its container: nothing is written or read.
  virtual void WriteToStream(void** oBuffer, unsigned long& oSize);
  virtual void ReadFromStream(void* iBuffer, unsigned long iSize);

  virtual ZYLMathPoint GetOrigin();
  virtual ZYLMathDirection GetDirection();
  virtual ZYLMathDirection GetZenith();
  virtual ZYLMathPoint GetTarget();
  // Moves the eye and turns towards the current target; the focus stays.
  virtual void SetOrigin(const ZYLMathPoint& iOrigin);
  virtual void SetDirection(const ZYLMathDirection& iDirection);
  // The zenith is stored as given (not made perpendicular to the sight).
  virtual void SetZenith(const ZYLMathDirection& iZenith);
  // Aims at the point; the focus becomes its distance from the eye.
  virtual void SetTarget(const ZYLMathPoint& iTarget);
  virtual double GetViewAngle();
  virtual void SetViewAngle(double iDegrees);
  virtual double GetZoom();
  virtual void SetZoom(double iZoom);
  virtual void SetType(int iType);

  virtual double GetFocus();
  virtual void SetFocus(double iFocus);
  virtual int GetVisuMode();
  // A change of value is dispatched as ZYLModify on the camera.
  virtual void SetVisuMode(int iMode);

 private:
  // The placement relative to no reference, and its frame; 0 when a vector
  // of the frame is zero.
  ZYLMathTransformation Placement();
  void WritePlacement(const ZYLMathTransformation& iPlacement);
  ZYLUnicodeString _name;
};

class ZYLCameraBase : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLCameraBase();
  ~ZYLCameraBase() override;

  // The placement from "matrix"; relative to the reference (R^-1 T) when
  // one is given.
  ZYLMathTransformation GetPosition(const ZYLIMovable_var& iReference, ZYLBaseUnknown_var* oContext = nullptr,
                                    int iMode = 0);
  HRESULT GetAbsPosition(ZYLMathTransformation&) { return E_FAIL; }
  // Stores T (or R T) into "matrix", then sends ZYLModify and CAMERA_MOVED.
  HRESULT SetPosition(const ZYLMathTransformation& iPosition, const ZYLIMovable_var& iReference,
                      ZYLBaseUnknown_var* oContext = nullptr, int iMode = 0);
  HRESULT SetAbsPosition(const ZYLMathTransformation&) { return E_FAIL; }
  HRESULT ResetPosition(const ZYLMathTransformation&, const ZYLIMovable_var&, ZYLBaseUnknown_var*, int) {
    return S_OK;
  }
};

// The names of the camera events (the class names of their notification
// classes).
class ZYLCameraEvents : public ZYLEventSubscriber {
 public:
  ZYLCameraEvents();
  ZYLCameraEvents(const ZYLCameraEvents&);
  ZYLCameraEvents& operator=(const ZYLCameraEvents&);
  ~ZYLCameraEvents() override;
  static const char* CAMERA_MOVED();
  static const char* CAMERA_EDITED();
};

class ZYLCameraEventsCAMERA_MOVEDEvt : public ZYLNotification {
  ZYLDeclareClass;
};
class ZYLCameraEventsCAMERA_EDITEDEvt : public ZYLNotification {
  ZYLDeclareClass;
};

// The document's camera startup container, found among the compound
// container's members (the last one listed) or made; empty without a
// compound container, or when none exists and none can be made.
ZYLIContainer_var GetCameraStartupContainer(ZYLDocument* iDocument);
// A new camera named iName in iContainer (any feature container), instance
// of the document's camera startup; empty when the container, the startup
// or the instantiation is missing. Sends nothing, gets no "VisuMode".
ZYLICamera_var CreateExternalCamera(const ZYLIContainer_var& iContainer, const ZYLUnicodeString& iName,
                                    ZYLDocument* iDocument);

// The feature container of a container plug, or null (for the camera
// services).
class ZYLFeatContainer;
ZYLFeatContainer* ZYLCameraFeatContainerOf(ZYLBaseUnknown* iContainer);

#endif
