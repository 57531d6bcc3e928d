// The temporary geometry of one computation (a dimension's planes,
// circles, skins and sections): each object kept here is removed from its
// factory when the scratch dies, however the computation ends, last kept
// first, so that nothing goes twice with what depended on it.
// Lifetime: a local object of the computation; Release hands an object
// back to the caller (no longer removed here); RemoveNow removes at once an
// object not kept here (a body an operator made, its objects with it).
// Failures: none raised; an object already gone with what it depended on
// is skipped (the factory's error flushed).
#ifndef ZYLMfGeoScratch_h
#define ZYLMfGeoScratch_h

#include <vector>

class ZYLBaseUnknown;
class ZYLGeoFactory;

class ZYLMfGeoScratch {
 public:
  explicit ZYLMfGeoScratch(ZYLGeoFactory* iFactory) : _factory(iFactory) {}
  ~ZYLMfGeoScratch();
  ZYLMfGeoScratch(const ZYLMfGeoScratch&) = delete;
  ZYLMfGeoScratch& operator=(const ZYLMfGeoScratch&) = delete;
  template <class T>
  T* Keep(T* iObject) {
    KeepObject(static_cast<ZYLBaseUnknown*>(iObject));
    return iObject;
  }
  template <class T>
  T* Release(T* iObject) {
    ReleaseObject(static_cast<ZYLBaseUnknown*>(iObject));
    return iObject;
  }
  template <class T>
  void RemoveNow(T* iObject) {
    if (iObject) RemoveObject(static_cast<ZYLBaseUnknown*>(iObject));
  }
  ZYLGeoFactory* Factory() const { return _factory; }

 private:
  void KeepObject(ZYLBaseUnknown* iObject);
  void ReleaseObject(ZYLBaseUnknown* iObject);
  void RemoveObject(ZYLBaseUnknown* iObject);
  ZYLGeoFactory* _factory;
  std::vector<ZYLBaseUnknown*> _made;
};

#endif
