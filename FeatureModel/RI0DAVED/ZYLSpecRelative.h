// A relative reference: the object stored in a feature attribute instead of a
// fixed pointer. It keeps one path and, for each holding feature that reads
// it, the object the path leads to from that holder, cached until a
// notification of an object along the walk says the tree changed. A move of
// the pointed object within its list only updates the path's last position.
//
// A holder's cache entry and subscriptions are dropped when the holder dies.
#ifndef ZYLSpecRelative_h
#define ZYLSpecRelative_h

#include "ZYLCallbackManager.h"
#include "ZYLSpecNamed.h"
#include "ZYLSpecPath.h"

#include <unordered_map>
#include <vector>

class ZYLSpecRelative : public ZYLSpecNamed {
  ZYLDeclareClass;

 public:
  ZYLSpecRelative(ZYLSpecNamed* iHolder, ZYLSpecRoot* iPointed);
  ZYLSpecRelative(ZYLSpecNamed* iHolder, ZYLSpecObject* iCarrier, ZYLSpecAttribute* iAttribute);
  ZYLSpecRelative(int iTimesUp, ZYLRawCollint* iPathDown, ZYLRawCollint* iPathIndex);
  ~ZYLSpecRelative() override;
  ZYLSpecRelative(const ZYLSpecRelative&) = delete;
  ZYLSpecRelative& operator=(const ZYLSpecRelative&) = delete;

  int IsARelative() const override { return 1; }
  // The pointed object for that holder (cached); iAttributeKey is the name
  // key of the holder's attribute that holds this relative.
  ZYLSpecNamed* GetSpecObject(ZYLSpecNamed* iHolder, uint32_t iAttributeKey);
  // Walks the path from the holder again.
  ZYLSpecNamed* Compute(ZYLSpecNamed* iHolder, uint32_t iAttributeKey);
  ZYLSpecPath& GetPath() { return _path; }
  // 1 while the holder's result is valid.
  int IsValidFor(ZYLSpecNamed* iHolder) const;
  // The object last found for one of the holders (null when none was).
  ZYLSpecNamed* GetLastPointed() const {
    for (const auto& holder : _holders)
      if (holder.second._result) return holder.second._result;
    return nullptr;
  }

  // Subscriptions.
  void PutCallback(ZYLBaseUnknown* iObject, const char* iNotification, ZYLSpecNamed* iHolder);
  void PutCallbackOnFather(ZYLSpecNamed* iHolder, ZYLSpecNamed* iStart);
  // Drops the holder's subscriptions; answers the object subscribed under
  // iCallback (null when none).
  ZYLBaseUnknown* RemoveAllCallbacks(ZYLSpecNamed* iHolder, ZYLCallback iCallback);
  void IsModified(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iClientData,
                  ZYLCallback iCallback);
  void SetObject(ZYLSpecRoot*) {}

  // Called when a feature dies: every live relative forgets it as a holder
  // and as a result.
  static void ForgetObject(ZYLSpecNamed* iObject);

 private:
  struct Subscription {
    ZYLCallback _id;
    ZYLBaseUnknown* _object;  // not counted; only compared
  };
  struct HolderState {
    std::vector<Subscription> _callbacks;
    uintptr_t _validity = 0;  // 0: the result must be computed again
    ZYLSpecNamed* _result = nullptr;
    ZYLSpecAttribute* _linkKey = nullptr;  // the inverse link recorded on the result
  };
  void Register();
  void Forget(ZYLSpecNamed* iObject);
  void DropInverseLink(ZYLSpecNamed* iHolder, HolderState& ioState);
  ZYLSpecAttribute* HolderKey(ZYLSpecNamed* iHolder) const;

  std::unordered_map<ZYLSpecNamed*, HolderState> _holders;
  ZYLSpecPath _path;
  uint32_t _attributeKey = 0;
};

#endif
