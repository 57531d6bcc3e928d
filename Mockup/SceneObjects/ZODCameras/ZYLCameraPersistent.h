// The cameras of a document (ZYLIPersistentCamera on product, part,
// analysis and process documents): the camera container (an applicative
// container of late type ZYLCameraContainer, user identifier "Camera",
// made on first use), the camera startup (which doubles as the document
// default camera), creation with generated names ("Camera  1" ... "Camera
// 10" ... "Camera100"), listing, removal, the selection state of cameras
// following the editor's selection, and the migration of the cameras of
// the root container's persistent-camera objects into a document that has
// no camera container yet.
//
// State: _ContainerReady and _StartupReady go to 1 once and stay; the
// container and the default camera are held by handlers; ListCameras
// refills the extension's own list of (uncounted) camera pointers; the
// names of the cameras are indexed between creations (see CameraNames).
//
// Failures: without a compound container (or one answering no
// ZYLICompoundContainer) there is no camera container: ListCameras answers
// an empty list, CreateCamera null (nothing is made), GetDefaultCamera null
// unless one was set. A migration never starts another one (a persistent-
// camera object met during the migration is not migrated again). The frame
// event CAMERA_CREATED goes only while the frame has a current layout.
//
// Lifetime: a data extension of the document, made on first query, gone
// with the document.
#ifndef ZYLCameraPersistent_h
#define ZYLCameraPersistent_h

#include "ZYLEventSubscriber.h"
#include "ZYLI3DCamera.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLISpecObject.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>

class ZYLDocument;
class ZYLFeatContainer;
class ZYLNotification;

class ZYLCameraPersistent : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  ZYLCameraPersistent();
  ~ZYLCameraPersistent() override;
  ZYLCameraPersistent(const ZYLCameraPersistent&) = delete;
  ZYLCameraPersistent& operator=(const ZYLCameraPersistent&) = delete;

  virtual ZYLICamera* GetDefaultCamera();
  virtual void SetDefaultCamera(ZYLICamera* iCamera);
  virtual ZYLICamera* CreateCamera(ZYLICamera* iModel);
  virtual void RemoveCamera(ZYLICamera* iCamera);
  virtual ZYLICamera* AddCamera(ZYLICamera* iModel) { return CreateCamera(iModel); }
  virtual void DeleteCamera(ZYLICamera* iCamera) { RemoveCamera(iCamera); }
  virtual ZYLListPtrZYLICamera* ListCameras();
  virtual ZYLBaseUnknown* GetCameraContainer();

  // The generated name of camera number iNumber.
  static ZYLUnicodeString MakeName(int iNumber);

 private:
  enum class Preparation { Migrate, Init };
  void Prepare(Preparation iHow);
  void InitCameraContainer();
  void MigrateCameras();
  // The startup (null when it cannot be had); oCreated 1 when made now.
  ZYLISpecObject_var FindOrCreateCameraStartup(int& oCreated);
  ZYLISpecObject_var InstantiateCamera(const ZYLUnicodeString& iName);
  ZYLUnicodeString MakeCameraName();
  // Fills _Names from a listing of the camera container.
  void IndexCameraNames(ZYLFeatContainer* iFeatures);
  bool CameraNamesValid(const ZYLFeatContainer* iFeatures) const;
  // Adds a camera just made (plain name iName) to a valid index.
  void IndexNewCamera(ZYLFeatContainer* iFeatures, const ZYLISpecObject_var& iCamera, const ZYLUnicodeString& iName);
  void OnSelectionChanged(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                          ZYLCallback iCallbackId);
  ZYLDocument* Document() const;

  int32_t _ContainerReady = 0;
  int32_t _StartupReady = 0;
  ZYLIContainer_var _CameraContainer;
  ZYLListPtrZYLICamera _Cameras;
  ZYLICamera_var _DefaultCamera;
  bool _migrating = false;
  // The names of the cameras of the camera container, kept between
  // creations so that naming a camera needs no listing: valid while the
  // feature container's instance table and every feature's name stay as
  // they were when it was filled (and only when every camera listed was a
  // feature of that container with a name of its own, not numbered).
  struct CameraNames {
    bool _valid = false;
    const ZYLFeatContainer* _features = nullptr;
    uint64_t _instanceChanges = 0;
    uint64_t _nameChanges = 0;
    size_t _cameras = 0;
    std::unordered_set<std::string> _taken;
  };
  CameraNames _Names;
};

#endif
