// The selection state of a camera: 0 not selected (drawn as a symbol), any
// other value selected (drawn with its view frame). Kept in memory by the
// data extension ZYLCameraState of the camera (one per camera, made on the
// first query of ZYLICameraStateSelect, gone with it): never saved, never
// copied, 0 for a camera read from a document.
//
// SetState: a repeated value changes nothing; the state 3 is left only for
// 2; every accepted change dispatches one ZYLModify on the camera's model
// events (when it has them), so its view builds the representation again.
#ifndef ZYLCameraState_h
#define ZYLCameraState_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"

class ZYLICameraStateSelect : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICameraStateSelect);

 public:
  virtual void SetState(int iState) = 0;
  virtual int GetState() = 0;
};
ZYLDeclareHandler(ZYLICameraStateSelect);
template <class T>
class TIEZYLICameraStateSelect : public ZYLTie<ZYLICameraStateSelect, T> {
 public:
  using ZYLTie<ZYLICameraStateSelect, T>::ZYLTie;
  void SetState(int i) override { this->Target()->SetState(i); }
  int GetState() override { return this->Target()->GetState(); }
};

class ZYLCameraState : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  // The state that is left only for kUnlockingState.
  static constexpr int kLockedState = 3;
  static constexpr int kUnlockingState = 2;
  ZYLCameraState();
  ~ZYLCameraState() override;
  ZYLCameraState(const ZYLCameraState&) = delete;
  ZYLCameraState& operator=(const ZYLCameraState&) = delete;
  void SetState(int iState);
  int GetState() { return _state; }

 private:
  int _state = 0;
};

#endif
