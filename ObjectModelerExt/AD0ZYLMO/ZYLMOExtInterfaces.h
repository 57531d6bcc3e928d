// Interfaces of the containers kept in the entity-model database: their
// stream into a data block, the creation of sub-containers, and the record
// numbers of the entity behind an element.
//
// Stream areas: an area answered by Stream holds bytes allocated with
// new uint8_t[] and is itself allocated with new; the caller frees both
// with ZYLFreeStreamArea. UnStream never keeps the area it is given.
#ifndef ZYLMOExtInterfaces_h
#define ZYLMOExtInterfaces_h

#include "ZYLDictionary.h"
#include "ZYLIStorageInterfaces.h"

#include <cstdint>

// Frees an area answered by a Stream and its bytes; sets the pointer null.
void ZYLFreeStreamArea(ZYLStreamArea*& ioArea);
// A new area owning a copy of the bytes (for Stream implementations).
ZYLStreamArea* ZYLNewStreamArea(const void* iBytes, uint32_t iLength);

// The stream of a container's whole content.
class ZYLIStream : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIStream);

 public:
  // oArea: a new area (see above) or null when there is nothing to stream;
  // 0 on success.
  virtual HRESULT Stream(ZYLStreamArea*& oArea) = 0;
  // Reads the content back; 0 on success. The area may hold up to 7 bytes
  // past what Stream wrote.
  virtual HRESULT UnStream(ZYLStreamArea* iArea) = 0;
};
ZYLDeclareHandler(ZYLIStream);
template <class T>
class TIEZYLIStream : public ZYLTie<ZYLIStream, T> {
 public:
  using ZYLTie<ZYLIStream, T>::ZYLTie;
  HRESULT Stream(ZYLStreamArea*& o) override { return this->Target()->Stream(o); }
  HRESULT UnStream(ZYLStreamArea* i) override { return this->Target()->UnStream(i); }
};

// The creation of sub-containers.
class ZYLIFactoryOfContainers : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIFactoryOfContainers);

 public:
  // The new container queried for the named interface (counted), or null.
  virtual ZYLBaseUnknown* CreateContainer(const char* iType, const char* iInterfaceName,
                                          const char* iSuperType) = 0;
};
ZYLDeclareHandler(ZYLIFactoryOfContainers);
template <class T>
class TIEZYLIFactoryOfContainers : public ZYLTie<ZYLIFactoryOfContainers, T> {
 public:
  using ZYLTie<ZYLIFactoryOfContainers, T>::ZYLTie;
  ZYLBaseUnknown* CreateContainer(const char* t, const char* n, const char* s) override {
    return this->Target()->CreateContainer(t, n, s);
  }
};

// The entity behind an element: its record number, its model (the model's
// address), and the container entity that holds it.
class ZYLImplementationZYLMO : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLImplementationZYLMO);

 public:
  virtual int GetReferenceJele() = 0;
  virtual uintptr_t GetReferenceMnum() = 0;
  // The plug of the holding container queried for the interface (counted),
  // or null.
  virtual ZYLBaseUnknown* GetElementContainer(const IID& iIID) = 0;
  virtual ZYLBaseUnknown* GetElementContainer(const char* iInterfaceName) = 0;
};
ZYLDeclareHandler(ZYLImplementationZYLMO);
template <class T>
class TIEZYLImplementationZYLMO : public ZYLTie<ZYLImplementationZYLMO, T> {
 public:
  using ZYLTie<ZYLImplementationZYLMO, T>::ZYLTie;
  int GetReferenceJele() override { return this->Target()->GetReferenceJele(); }
  uintptr_t GetReferenceMnum() override { return this->Target()->GetReferenceMnum(); }
  ZYLBaseUnknown* GetElementContainer(const IID& i) override { return this->Target()->GetElementContainer(i); }
  ZYLBaseUnknown* GetElementContainer(const char* n) override { return this->Target()->GetElementContainer(n); }
};

// An invariant check of an object.
class ZYLIInvariant : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIInvariant);

 public:
  // ZYLInvariantFailed when the check failed.
  virtual int CheckInstance() = 0;
  virtual int GetSize() = 0;
};
ZYLDeclareHandler(ZYLIInvariant);
template <class T>
class TIEZYLIInvariant : public ZYLTie<ZYLIInvariant, T> {
 public:
  using ZYLTie<ZYLIInvariant, T>::ZYLTie;
  int CheckInstance() override { return this->Target()->CheckInstance(); }
  int GetSize() override { return this->Target()->GetSize(); }
};
inline constexpr int ZYLInvariantFailed = 2;

#endif
