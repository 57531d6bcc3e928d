// The shape factory's creation road, shared by the sources of its
// methods: what one creation made (removed again when it fails), the road
// itself and the release of a method's output after a failure.
#ifndef ZYLMmShapeFactoryRoad_h
#define ZYLMmShapeFactoryRoad_h

#include "ZYLMmShapeFactoryExt.h"
#include "ZYLPartAutomation.h"

#include <string>
#include <vector>

namespace zyl_shape_factory {
constexpr const char* kFactory = "ZYLMmShapeFactoryExt";
inline void Entry(const char* iMethod) { ZYLPartAutomationWrite(std::string("-->ZYLMmShapeFactoryExt::") + iMethod); }
}  // namespace zyl_shape_factory

// What one creation made, and whether it ends without exit line (a failed
// final query, a hole without its limit).
struct ZYLMmShapeFactoryExt::Creation {
  std::vector<ZYLISpecObject_var> _made;
  bool _queryFailed = false;
  // A failure that returns without exit line.
  HRESULT Quiet(HRESULT iStatus) {
    _queryFailed = true;
    return iStatus;
  }
  // Keeps a feature made (to be removed again when the creation fails).
  const ZYLISpecObject_var& Keep(const ZYLISpecObject_var& iFeature) {
    _made.push_back(iFeature);
    return _made.back();
  }
  // The final query: the feature asked for the method's interface straight
  // into the output.
  template <class I>
  HRESULT Query(const ZYLISpecObject_var& iFeature, I** oOutput) {
    const HRESULT hr = ZYLScriptQueryNotNull(iFeature.Get(), oOutput);
    if (!SUCCEEDED(hr)) _queryFailed = true;
    return hr;
  }
};

template <class Work>
HRESULT ZYLMmShapeFactoryExt::Create(const char* iMethod, Work&& iWork, const char* iExit) {
  Creation creation;
  const HRESULT status = ZYLScriptGuard(zyl_shape_factory::kFactory, iMethod, [&]() -> HRESULT {
    ZYLIPrtFactory_var factory = GetPrtFactory();
    if (!factory) return E_FAIL;
    return iWork(*factory, creation);
  });
  if (!SUCCEEDED(status)) {
    // Nothing half-made stays in the part (the caller's output is let go by
    // the method, which holds it).
    for (auto it = creation._made.rbegin(); it != creation._made.rend(); ++it) ZYLScriptRemoveFeature(*it);
    if (creation._queryFailed) return status;
  }
  ZYLPartAutomationWrite(std::string(iExit) + "ZYLMmShapeFactoryExt::" + iMethod);
  return status;
}

namespace zyl_shape_factory {
// Lets go of a method's output after a failure.
template <class I>
inline HRESULT Settle(HRESULT iStatus, I** oOutput) {
  if (!SUCCEEDED(iStatus) && *oOutput) {
    (*oOutput)->Release();
    *oOutput = nullptr;
  }
  return iStatus;
}

}  // namespace zyl_shape_factory

#endif
