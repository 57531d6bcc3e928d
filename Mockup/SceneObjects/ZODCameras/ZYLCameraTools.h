// Helpers shared by the camera extensions of the scene objects: the names
// the library keeps, the listing of a container's members as handlers, the
// frame's camera events and the model notifications of a camera.
//
// Failures: every helper does nothing (or answers empty) for a null object;
// a frame event is sent only while the frame has a current layout.
#ifndef ZYLCameraTools_h
#define ZYLCameraTools_h

#include "ZYLBaseUnknown.h"
#include "ZYLIDocumentInterfaces.h"

#include <vector>

class ZYLICamera;

// The framework of the scene objects.
inline constexpr const char* ZYLSceneObjectsFramework = "ObjectSceneManagement";
// The late types of a camera, a document's camera container and the
// container of the camera startup.
inline constexpr const char* ZYLCameraFeatType = "ZYLCameraFeat";
inline constexpr const char* ZYLCameraContainerType = "ZYLCameraContainer";
inline constexpr const char* ZYLCameraStartupContainerType = "CameraStartupContainer";
// The kind of container the camera containers are made of.
inline constexpr const char* ZYLCameraFeatContKind = "ZYLFeatCont";
// The name of the camera startup, which also marks the document default
// camera.
inline constexpr const char* ZYLDocumentDefaultCameraName = "* Document Default Camera";

// The members of the container that answer the interface, each held by its
// handler (empty for a null container).
std::vector<ZYLBaseUnknown_var> ZYLCameraListMembers(ZYLIContainer* iContainer, const char* iInterfaceName);
// Sends the frame event under iEvent with a null notification and the
// camera as data through the current layout's callback manager; 1 when
// sent, 0 when the frame has no current layout.
int ZYLCameraSendFrameEvent(const char* iEvent, ZYLICamera* iCamera);
// Dispatches ZYLModify (the object's implementation, the class identifier
// of ZYLModify, flag 1) through the object's model events, when it has
// them.
void ZYLCameraDispatchModify(ZYLBaseUnknown* iObject);
// iParent's model events listen to iChild's, then ZYLCreate (iChild below
// iParent) is dispatched through iDispatcher's model events (each step only
// when the object answers them).
void ZYLCameraConnectAndCreate(ZYLBaseUnknown* iParent, ZYLBaseUnknown* iChild, ZYLBaseUnknown* iDispatcher);

#endif
