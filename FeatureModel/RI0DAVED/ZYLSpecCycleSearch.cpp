// The search of a dependency cycle through a feature or one of its values,
// for the diagnosis of an update that reported a cycle.
#include "ZYLSpecErrors.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecObjectExt.h"

#include <functional>
#include <unordered_set>
#include <utility>

namespace {
struct PairHash {
  // The standard library has no hash for pairs. Multiplying one half makes the order count: hashes
  // 2 and 3 give 65, 3 and 2 give 95.
  size_t operator()(const std::pair<const void*, const void*>& iPair) const {
    return std::hash<const void*>()(iPair.first) * 31u + std::hash<const void*>()(iPair.second);
  }
};

// Depth-first search in which Attribute follows what a value refers to and Feature follows the
// inputs of a feature that is not up to date. Once the path is back at _start both answer true,
// and Feature adds its object as the calls unwind, so the list runs from the deepest feature back
// towards the start.
class CycleSearch {
 public:
  explicit CycleSearch(ZYLSpecObject* iStart) : _start(iStart) { _visited.reserve(503); }
  ZYLListValZYLISpecObject_var* TakeResult() {
    ZYLListValZYLISpecObject_var* result = _result;
    _result = nullptr;
    return result;
  }
  ~CycleSearch() { delete _result; }
  CycleSearch(const CycleSearch&) = delete;
  CycleSearch& operator=(const CycleSearch&) = delete;

  bool Attribute(ZYLSpecObject* iObject, ZYLSpecAttribute* iKey) {
    // Each pair of object and key is expanded once, which ends the recursion, as Feature keeps no
    // record of its own. A pair met again closes the cycle only when it belongs to the start: A.x
    // to B.y to A.x answers true, a loop between B and C alone false.
    if (!_visited.emplace(iObject, iKey).second) return iObject == _start;
    // An output value depends on the inputs of its feature, so these are searched before the
    // value's own references.
    if (iObject->GetQuality(iKey) == sp_OUT && Feature(iObject)) return true;
    ZYLSpecValRoot* value = iObject->GetValRoot(iKey);
    if (!value || !value->RefersToFeatures()) return false;
    const int count = iKey->GetType() == tk_list ? value->GetListSize() : value->GetElementCount() ? 1 : 0;
    for (int i = 1; i <= count; ++i) {
      ZYLSpecAttribute* attribute = nullptr;
      ZYLSpecObject* held = value->GetSpecObject(i, &attribute);
      if (held && attribute) {
        if (Attribute(held, attribute)) return true;
        continue;
      }
      // Relative references are found from the holder; coming back to the
      // start closes the cycle.
      ZYLSpecObject* pointed = iObject->GetSpecObject(iKey, i);
      if (pointed && (pointed == _start || Feature(pointed))) return true;
    }
    return false;
  }

  bool Feature(ZYLSpecObject* iObject) {
    if (!iObject) return false;
    ZYLISpecObject_var itf(iObject);
    if (itf && itf->IsUpToDate(nullptr)) return false;
    ZYLListPtrZYLSpecAttribute keys;
    iObject->ListAttrKeys(keys);
    for (ZYLSpecAttribute* key : keys) {
      if (!key || iObject->GetQuality(key) != sp_IN) continue;
      if (Attribute(iObject, key)) {
        if (!_result) _result = new ZYLListValZYLISpecObject_var;
        _result->Append(ZYLISpecObject_var(iObject));
        return true;
      }
    }
    return false;
  }

 private:
  ZYLSpecObject* _start;
  std::unordered_set<std::pair<const void*, const void*>, PairHash> _visited;
  ZYLListValZYLISpecObject_var* _result = nullptr;
};

// Something points to the feature (or, with a key, to its value of it).
bool IsPointed(const ZYLSpecObject* iObject, const ZYLSpecAttribute* iKey) {
  if (!iKey) return !iObject->GetInverseLinks().empty();
  ZYLSpecValRoot* value = iObject->GetValRoot(iKey);
  return value && !value->GetPointing().empty();
}
}  // namespace

int ZYLUpdateFindCycle(ZYLSpecObject* iObject, ZYLListValZYLISpecObject_var*& oResult, ZYLSpecAttribute* iKey) {
  // Without a link coming in, no path can return to the start. oResult must be null on entry; the
  // caller owns the list it receives.
  if (!iObject || oResult || !IsPointed(iObject, iKey)) return 0;
  CycleSearch search(iObject);
  if (iKey)
    search.Attribute(iObject, iKey);
  else
    search.Feature(iObject);
  oResult = search.TakeResult();
  return oResult ? oResult->Size() : 0;
}
