// Marshallable classes for the archive's tests and fuzz target, written the
// way the libraries write theirs: a node class with a code extension that
// answers ZYLMarshallableCorba, and a blob class made through ZYLCreateCorba
// and read through ZYLSerialize.
#ifndef TestMarshalSchema_h
#define TestMarshalSchema_h

#include "ZYLMarshal.h"
#include "ZYLMarshallableCorba.h"
#include "ZYLSequence.h"
#include "ZYLString.h"
#include "ZYLUnicodeString.h"

namespace marshaltest {

// Record: identity, int, long, short, byte, double, aggregate "ZYLUnicodeString"
// name, aggregate "ZYLString" tag, references first, second and text, end.
// A node never refers to itself or to a node that refers to it.
class TstNode : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ~TstNode() override;
  void SetFirst(ZYLBaseUnknown* iObject) { Replace(_first, iObject); }
  void SetSecond(ZYLBaseUnknown* iObject) { Replace(_second, iObject); }
  void SetText(ZYLBaseUnknown* iObject) { Replace(_text, iObject); }
  // Takes over the caller's reference.
  void AdoptFirst(ZYLBaseUnknown* iObject) { Adopt(_first, iObject); }
  void AdoptSecond(ZYLBaseUnknown* iObject) { Adopt(_second, iObject); }
  void AdoptText(ZYLBaseUnknown* iObject) { Adopt(_text, iObject); }

  int32_t _int = 0;
  long _long = 0;
  int16_t _short = 0;
  unsigned char _byte = 0;
  double _double = 0;
  ZYLUnicodeString _name;
  ZYLString _tag;
  ZYLBaseUnknown* _first = nullptr;
  ZYLBaseUnknown* _second = nullptr;
  ZYLBaseUnknown* _text = nullptr;
  // Set while the node's record is read: a reference back to it then would
  // make a cycle of references, which the node refuses.
  bool _reading = false;

 private:
  static void Replace(ZYLBaseUnknown*& ioField, ZYLBaseUnknown* iObject);
  static void Adopt(ZYLBaseUnknown*& ioField, ZYLBaseUnknown* iObject);
};

class TstNodeExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  int Marshalling(ZYLMarshalHandle iHandle, int iFlag);
  ZYLBaseUnknown* Unmarshalling(ZYLMarshalHandle iHandle, ZYLBaseUnknown* iObject, int iFlag);
};

// Content: a count, then that many bytes (ZYLSerialize).
class TstBlob : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  HRESULT Serialize(ZYLMarshalHandle iHandle);
  HRESULT Unserialize(ZYLMarshalHandle iHandle);
  _SEQUENCE_octet _bytes;
};

class TstBlobFactory : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLBaseUnknown* CreateCorbaObject(int* oKind);
};

// Reads a reference by the rule of the libraries: "__NULL_POINTER" gives
// null; "ZYLString..." and "ZYLUnicodeString..." make a text object; another
// class is read through its ZYLMarshallableCorba, else made through its
// ZYLCreateCorba and read through ZYLSerialize. oOk is false when the
// reference could not be read. The object comes with a reference for the caller.
ZYLBaseUnknown* ReadReference(ZYLMarshalHandle iHandle, bool& oOk);

// Reads a whole buffer as a property stream is read: header check (a buffer
// without the marker is read with the default header, machine type 'N'),
// class name, marshalling extension by class name, Unmarshalling into iTarget
// (or a new object). Answers the object read (null on failure) and the
// archive's closing status in *oStatus.
ZYLBaseUnknown* ReadBuffer(const char* iBuffer, int32_t iLength, ZYLBaseUnknown* iTarget, HRESULT* oStatus);

}  // namespace marshaltest

#endif
