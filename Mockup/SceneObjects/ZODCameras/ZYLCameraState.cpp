/*
 * Holds a camera's selection state and announces each accepted change through the camera's model
 * events.
 */
#include "ZYLCameraState.h"

#include "ZYLCameraTools.h"
#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLICameraStateSelect,
                   {0x7a3c51e0, 0x4d2b, 0x4e8a, {0x9b, 0x16, 0x2f, 0x60, 0x11, 0xc4, 0x85, 0x01}});
ZYLImplementClass(ZYLCameraState, ZYLBaseUnknown, ZYLDataExtension, "ZYLCameraFeat", "ObjectSceneManagement");
ZYLBindInterface(ZYLICameraStateSelect, ZYLCameraState);

ZYLCameraState::ZYLCameraState() = default;
ZYLCameraState::~ZYLCameraState() = default;

void ZYLCameraState::SetState(int iState) {
  if (iState == _state) return;
  // With 3 stored, SetState(0) stops here and SetState(2) passes; from 2 any other value is
  // accepted again.
  if (_state == kLockedState && iState != kUnlockingState) return;
  // Stored before the dispatch, so a listener that calls GetState reads the new value.
  _state = iState;
  ZYLCameraDispatchModify(this);
}
