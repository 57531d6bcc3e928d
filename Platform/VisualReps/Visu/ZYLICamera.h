// A named camera of the frame: a stored viewpoint that the frame lists,
// selects and applies. GetName answers a reference the camera keeps valid
// until its next call; GetType is the camera's kind; WriteToStream and
// ReadFromStream give and take the camera's stored form (the caller frees
// what WriteToStream hands out with delete[]); CopyFrom takes another
// camera's settings (a null camera changes nothing).
//
// The frame's camera events (created, selected, moved, edited, deleted) go
// through the current layout's callback manager with the camera as data.
#ifndef ZYLICamera_h
#define ZYLICamera_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLUnicodeString.h"

class ZYLICamera : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLICamera);

 public:
  virtual ZYLUnicodeString& GetName() = 0;
  virtual void SetName(const ZYLUnicodeString& iName) = 0;
  virtual int GetType() = 0;
  virtual void WriteToStream(void** oBuffer, unsigned long& oSize) = 0;
  virtual void ReadFromStream(void* iBuffer, unsigned long iSize) = 0;
  virtual void CopyFrom(ZYLICamera* iCamera) = 0;
};
ZYLDeclareHandler(ZYLICamera);

template <class T>
class TIEZYLICamera : public ZYLTie<ZYLICamera, T> {
 public:
  using ZYLTie<ZYLICamera, T>::ZYLTie;
  ZYLUnicodeString& GetName() override { return this->Target()->GetName(); }
  void SetName(const ZYLUnicodeString& iName) override { this->Target()->SetName(iName); }
  int GetType() override { return this->Target()->GetType(); }
  void WriteToStream(void** oBuffer, unsigned long& oSize) override { this->Target()->WriteToStream(oBuffer, oSize); }
  void ReadFromStream(void* iBuffer, unsigned long iSize) override { this->Target()->ReadFromStream(iBuffer, iSize); }
  void CopyFrom(ZYLICamera* iCamera) override { this->Target()->CopyFrom(iCamera); }
};

#endif
