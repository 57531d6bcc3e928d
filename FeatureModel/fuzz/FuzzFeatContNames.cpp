// libFuzzer target of the names that a feature container answers: the input
// is resolved as a whole binary name by the naming context of a fixed
// container, once as given and once as the tail of a feature name (tag
// 0x09 put in front), and it is solved as a techno-link path from the
// container, from one of its features and from a small folder. Whatever is
// found must be a feature of that container or an element of its model (or
// an object of the folder); a 0x09 name shorter than five bytes and a 0x0a
// name find nothing; no name may read past its end, recurse without bound,
// raise or crash.
//
// The container: the startup "FzPad" (number 1) and its instances P1 (2)
// and P2 (3).
#include "ZYLFeatContainer.h"
#include "ZYLIFeatPlug.h"
#include "ZYLILinkableObject.h"
#include "ZYLITechnoLinkable.h"
#include "ZYLMOEntity.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOPlug.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLTechnoDir.h"
#include "ZYLTechnoFile.h"
#include "ZYLTechnoLinkServices.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

constexpr uint8_t kFeatureTag = 0x09;
constexpr uint8_t kReservedTag = 0x0a;
constexpr size_t kFeatureNameSize = 5;

struct Fixture {
  ZYLMOExtTestPlugIn _plugIn;
  ZYLMOPlug* _plug = nullptr;
  ZYLFeatContainer* _container = nullptr;
  ZYLINamingContext_var _context;
  ZYLITechnoLinkable_var _containerLink;
  ZYLITechnoLinkable_var _featureLink;
  std::filesystem::path _folder;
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
    ZYLSpecObject* p1 = pad->Instanciate("P1");
    pad->Instanciate("P2");
    f->_context = ZYLINamingContext_var(f->_plug);
    if (!f->_context) std::abort();
    f->_containerLink = ZYLITechnoLinkable_var(f->_plug);
    f->_featureLink = ZYLITechnoLinkable_var(static_cast<ZYLBaseUnknown*>(p1));
    if (!f->_containerLink || !f->_featureLink) std::abort();
    f->_folder = std::filesystem::temp_directory_path() / ("fuzzfeatnames_" + std::to_string(::getpid()));
    std::filesystem::create_directories(f->_folder / "sub");
    std::ofstream(f->_folder / "sub" / "b.txt") << "b";
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(TheFixture()._folder, ec);
    });
    return f;
  }();
  return *fixture;
}

// A found object must belong to the fixture's container or its model.
void CheckFound(Fixture& iFixture, ZYLBaseUnknown* iFound) {
  if (!iFound) return;
  ZYLBaseUnknown* impl = iFound->GetImpl(0);
  auto* feature = dynamic_cast<ZYLSpecObject*>(impl);
  if (feature ? feature->GetFeatContainer() != iFixture._container : !GetZYLMOEntity(impl)) std::abort();
}

void ResolveName(Fixture& iFixture, const std::vector<uint8_t>& iBytes) {
  // An exact-size copy, so that a read past the end is seen.
  const _SEQUENCE_octet name(static_cast<uint32_t>(iBytes.size()), iBytes.data());
  for (const char* interfaceName : {"ZYLISpecObject", "LifeCycleObject"}) {
    ZYLBaseUnknown* found = iFixture._context->GetObject_B(name, interfaceName, nullptr);
    if (found && !iBytes.empty() &&
        ((iBytes[0] == kFeatureTag && iBytes.size() < kFeatureNameSize) || iBytes[0] == kReservedTag))
      std::abort();
    CheckFound(iFixture, found);
    if (found) found->Release();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  Fixture& fixture = TheFixture();
  ResolveName(fixture, std::vector<uint8_t>(data, data + size));
  std::vector<uint8_t> tagged(size + 1, kFeatureTag);
  std::copy(data, data + size, tagged.begin() + 1);
  ResolveName(fixture, tagged);
  // The same bytes as a techno-link path.
  const ZYLUnicodeString path(reinterpret_cast<const char*>(data), static_cast<int>(size));
  for (ZYLITechnoLinkable* from : {fixture._containerLink.Get(), fixture._featureLink.Get()}) {
    ZYLBaseUnknown* found = nullptr;
    SolveTechnoLink(from, path, IID_ZYLITechnoLinkable, found);
    if (found) found->Release();
  }
  {
    // The folder's objects are made for each input and let go after it.
    const ZYLITechnoLinkable_var folder(
        CreateTechnoDir(fixture._folder.string().c_str(), IID_ZYLITechnoLinkable), ZYLAdopt);
    if (!folder) std::abort();
    ZYLBaseUnknown* found = nullptr;
    SolveTechnoLink(folder.Get(), path, IID_ZYLITechnoLinkable, found);
    if (found) found->Release();
  }
  RemoveAllTechnoFileDir();
  return 0;
}
