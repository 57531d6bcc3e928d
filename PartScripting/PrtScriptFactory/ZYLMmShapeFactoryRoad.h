// The creation road of the shape factory's methods, shared by the source
// files that define them: the entry line, the creation state (features
// made, to be removed again when the creation fails; whether it ends
// without exit line), the road itself and the release of an output after
// a failure.
#ifndef ZYLMmShapeFactoryRoad_h
#define ZYLMmShapeFactoryRoad_h

#include "ZYLMmShapeFactoryExt.h"
#include "ZYLPartAutomation.h"

#include <string>
#include <vector>

namespace {
constexpr const char* kFactory = "ZYLMmShapeFactoryExt";

void Entry(const char* iMethod) { ZYLPartAutomationWrite(std::string("-->ZYLMmShapeFactoryExt::") + iMethod); }

// Lets go of a method's output after a failure.
template <class I>
HRESULT Settle(HRESULT iStatus, I** oOutput) {
  if (!SUCCEEDED(iStatus) && *oOutput) {
    (*oOutput)->Release();
    *oOutput = nullptr;
  }
  return iStatus;
}

}  // namespace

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
  const HRESULT status = ZYLScriptGuard(kFactory, iMethod, [&]() -> HRESULT {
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

#endif
