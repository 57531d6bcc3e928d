// One position of an object in a navigation tree: the object shown, the
// instance of the father node (null for a root) and a depth counter (0 for a
// root; a child gets its father's depth minus 1).
//
// Lifetime: the instance holds one reference on its object. The navigation
// controller owns the instances it records; the lists that GetInformation
// and Dereference answer, and the instances in them, belong to the caller.
// Failures: an object without a navigate-object gives null.
#ifndef ZYLNavigInstance_h
#define ZYLNavigInstance_h

#include "ZYLBaseUnknown.h"
#include "ZYLFreeList.h"
#include "ZYLIStorageInterfaces.h"
#include "ZYLUnicodeString.h"

#include <cstdint>

class ZYLNavigInstance;
using ZYLListPtrZYLNavigInstance = ZYLListPtr<ZYLNavigInstance>;

class ZYLNavigInstance {
 public:
  ZYLNavigInstance(const ZYLBaseUnknown_var& iObject, ZYLNavigInstance* iFather);
  // Takes over the caller's reference on iObject (left empty).
  ZYLNavigInstance(ZYLBaseUnknown_var&& iObject, ZYLNavigInstance* iFather);
  virtual ~ZYLNavigInstance();
  ZYLNavigInstance(const ZYLNavigInstance&) = delete;
  ZYLNavigInstance& operator=(const ZYLNavigInstance&) = delete;
  // One per tree element: kept blocks (ZYLFreeList.h).
  static void* operator new(size_t iSize) { return ZYLFreeList<ZYLNavigInstance, kZYLKeptTreeElements>::Take(iSize); }
  static void operator delete(void* iBlock, size_t iSize) noexcept {
    ZYLFreeList<ZYLNavigInstance, kZYLKeptTreeElements>::Give(iBlock, iSize);
  }

  const ZYLBaseUnknown_var& GetReference() const { return _Reference; }
  ZYLNavigInstance* GetFather() const { return _Father; }
  void SetFather(ZYLNavigInstance* iFather) { _Father = iFather; }
  void SetNULLFather() { _Father = nullptr; }
  int32_t GetDepth() const { return _Depth; }
  void SetDepth(int32_t iDepth) { _Depth = iDepth; }

  // The object's texts (a new list), or null when it has no navigate-object.
  ZYLListValZYLUnicodeString* GetInformation(const IID* iIID);
  // The object's children as new instances (father: this one, depth 0) in a
  // new list; null when there are none.
  ZYLListPtrZYLNavigInstance* Dereference(const IID* iIID);

  // The navigate-object of an object: asked through iIID first when given,
  // else (or when that gives nothing) the object's own ZYLINavigateObject.
  static ZYLINavigateObject_var NavigateObject(const ZYLBaseUnknown_var& iObject, const IID* iIID);

 private:
  ZYLBaseUnknown_var _Reference;
  ZYLNavigInstance* _Father;
  int32_t _Depth = 0;
};

#endif
