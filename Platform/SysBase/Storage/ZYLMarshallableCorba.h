// The interfaces through which objects go into and come out of a marshalling
// archive (ZYLMarshal.h), and their lookup by class name.
//
// - ZYLMarshallableCorba: the object (usually through a code extension of
//   its class) writes its whole record, identity and end included, and reads
//   it back.
// - ZYLCreateCorba: a factory that makes an empty object of a class, for a
//   record whose class has no ZYLMarshallableCorba.
// - ZYLSerialize: an object made that way writes and reads its content.
//
// Binding (in a source file of the library that provides the class):
//   ZYLBindInterface(ZYLMarshallableCorba, ZYLFooExt);   // ZYLFooExt extends "ZYLFoo"
#ifndef ZYLMarshallableCorba_h
#define ZYLMarshallableCorba_h

#include "ZYLDictionary.h"
#include "ZYLMarshal.h"

class ZYLMarshallableCorba : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLMarshallableCorba);

 public:
  // Writes the object's record into the archive of iHandle; 0.
  virtual int Marshalling(ZYLMarshalHandle iHandle, int iFlag) = 0;
  // Reads a record whose class name was read: into iObject when given,
  // otherwise into a new object. Answers the object read (a new one, or one
  // read before, with a reference for the caller; iObject itself without an
  // added reference), or null when the record could not be read.
  virtual ZYLBaseUnknown* Unmarshalling(ZYLMarshalHandle iHandle, ZYLBaseUnknown* iObject, int iFlag) = 0;
};
ZYLDeclareHandler(ZYLMarshallableCorba);

class ZYLCreateCorba : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLCreateCorba);

 public:
  // A new object (the caller owns it) and its kind in *oKind: -1 when the
  // object has no content to read.
  virtual ZYLBaseUnknown* CreateCorbaObject(int* oKind) = 0;
};
ZYLDeclareHandler(ZYLCreateCorba);

class ZYLSerialize : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLSerialize);

 public:
  virtual HRESULT Serialize(ZYLMarshalHandle iHandle) = 0;
  virtual HRESULT Unserialize(ZYLMarshalHandle iHandle) = 0;
};
ZYLDeclareHandler(ZYLSerialize);

template <class T>
class TIEZYLMarshallableCorba : public ZYLTie<ZYLMarshallableCorba, T> {
 public:
  using ZYLTie<ZYLMarshallableCorba, T>::ZYLTie;
  int Marshalling(ZYLMarshalHandle iHandle, int iFlag) override { return this->Target()->Marshalling(iHandle, iFlag); }
  ZYLBaseUnknown* Unmarshalling(ZYLMarshalHandle iHandle, ZYLBaseUnknown* iObject, int iFlag) override {
    return this->Target()->Unmarshalling(iHandle, iObject, iFlag);
  }
};

template <class T>
class TIEZYLCreateCorba : public ZYLTie<ZYLCreateCorba, T> {
 public:
  using ZYLTie<ZYLCreateCorba, T>::ZYLTie;
  ZYLBaseUnknown* CreateCorbaObject(int* oKind) override { return this->Target()->CreateCorbaObject(oKind); }
};

template <class T>
class TIEZYLSerialize : public ZYLTie<ZYLSerialize, T> {
 public:
  using ZYLTie<ZYLSerialize, T>::ZYLTie;
  HRESULT Serialize(ZYLMarshalHandle iHandle) override { return this->Target()->Serialize(iHandle); }
  HRESULT Unserialize(ZYLMarshalHandle iHandle) override { return this->Target()->Unserialize(iHandle); }
};

// The interface iIID for the class named iClassName, typically a name read
// from an archive, without an object of that class: an extension of that
// class (or of one of its bases) bound to the interface is made on its own;
// else, when the interface is bound to the class itself, an object of the
// class is made by the dictionary. Only classes and bindings that the
// libraries registered are reached; no name is ever resolved to code
// otherwise. S_OK with a counted pointer; E_NOINTERFACE when none.
HRESULT ZYLQueryInterfaceOnClass(const char* iClassName, const IID& iIID, void** oPtr);

#endif
