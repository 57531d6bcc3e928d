// libFuzzer target of the resolution of binary names that links of other
// documents give a feature container: the input is resolved as a whole name
// by the naming context of a fixed container. Whatever is found must be a
// feature of that container or an element of its model; no name may read
// past its end, recurse without bound or crash.
//
// The container: the startup "FzPad" (number 1) and its instances P1 (2)
// and P2 (3).
#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLILinkableObject.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"

#include <cstdint>
#include <cstdlib>

namespace {

struct Fixture {
  ZYLMOExtTestPlugIn _plugIn;
  ZYLMOPlug* _plug = nullptr;
  ZYLFeatContainer* _container = nullptr;
  ZYLINamingContext_var _context;
};

Fixture& TheFixture() {
  static Fixture* fixture = [] {
    ZYLSession* session = nullptr;
    if (FAILED(Create_Session("fuzz session", session))) std::abort();
    auto* f = new Fixture;
    f->_plug = ZYLMOPlug::CreateContainer(ZYLMOFeatContType, nullptr, 1, ZYLMOFeatContType);
    ZYLIFeatPlug_var features(f->_plug);
    f->_container = features ? features->GetFeatContainer() : nullptr;
    if (!f->_container) std::abort();
    ZYLSpecObject* pad = ZYLSpecObject::CreateStartUp("FzPad", "FzPad", f->_container);
    pad->Instanciate("P1");
    pad->Instanciate("P2");
    f->_context = ZYLINamingContext_var(f->_plug);
    if (!f->_context) std::abort();
    return f;
  }();
  return *fixture;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  Fixture& fixture = TheFixture();
  // An exact-size copy, so that a read past the end is seen.
  const _SEQUENCE_octet name(static_cast<uint32_t>(size), data);
  for (const char* interfaceName : {"ZYLISpecObject", "LifeCycleObject"}) {
    ZYLBaseUnknown* found = fixture._context->GetObject_B(name, interfaceName, nullptr);
    if (!found) continue;
    ZYLBaseUnknown* impl = found->GetImpl(0);
    auto* feature = dynamic_cast<ZYLSpecObject*>(impl);
    if (feature ? feature->GetFeatContainer() != fixture._container : !GetZYLMOEntity(impl)) std::abort();
    found->Release();
  }
  return 0;
}
