// Reference counting shared by the stand-in's own counted objects: one count
// for every interface the object implements; the object deletes itself when
// the count goes back to 0.
#ifndef ZYLWinCounted_h
#define ZYLWinCounted_h

#include "ZYLWinOle.h"

template <class... Interfaces>
class ZYLWinCounted : public Interfaces... {
 public:
  ZYLWinCounted() = default;
  ZYLWinCounted(const ZYLWinCounted&) = delete;
  ZYLWinCounted& operator=(const ZYLWinCounted&) = delete;

  uint32_t AddRef() override { return ++_count; }
  uint32_t Release() override {
    const uint32_t count = --_count;
    if (count == 0) delete this;
    return count;
  }

 protected:
  ~ZYLWinCounted() override = default;

  // Hands out iInterface with one reference.
  template <class Itf>
  HRESULT Give(Itf* iInterface, void** oObject) {
    *oObject = iInterface;
    iInterface->AddRef();
    return S_OK;
  }

 private:
  uint32_t _count = 1;
};

#endif
