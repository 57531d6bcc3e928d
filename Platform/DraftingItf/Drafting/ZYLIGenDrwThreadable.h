// The interface of a feature that carries a thread a drawing shows.
//
// GiveThread (face out, owner): the face of the thread, found within the
// owning geometrical element when one is given (null: the feature's own
// result). S_OK with the face (not counted: it belongs to its body);
// E_FAIL when the feature has no thread (the face is then null).
#ifndef ZYLIGenDrwThreadable_h
#define ZYLIGenDrwThreadable_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"

class ZYLFace;

class ZYLIGenDrwThreadable : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIGenDrwThreadable);

 public:
  virtual HRESULT GiveThread(ZYLFace** oFace, ZYLBaseUnknown* iOwner) = 0;
};
ZYLDeclareHandler(ZYLIGenDrwThreadable);

template <class T>
class TIEZYLIGenDrwThreadable : public ZYLTie<ZYLIGenDrwThreadable, T> {
 public:
  using ZYLTie<ZYLIGenDrwThreadable, T>::ZYLTie;
  HRESULT GiveThread(ZYLFace** oFace, ZYLBaseUnknown* iOwner) override {
    return this->Target()->GiveThread(oFace, iOwner);
  }
};

#endif
