// Arbitrary bytes solved as a techno-link path from a file and from a
// folder of a small fixture folder tree: a null answer or an object, never a
// crash, a read past the end or an object left counted.
#include "ZYLITechnoLinkable.h"
#include "ZYLTechnoDir.h"
#include "ZYLTechnoFile.h"
#include "ZYLTechnoLinkServices.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
struct Fixture {
  Fixture() {
    folder = std::filesystem::temp_directory_path() / ("fuzztechno_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "sub" / "deeper");
    std::ofstream(folder / "a.part") << "a";
    std::ofstream(folder / "sub" / "b.txt") << "b";
  }
  ~Fixture() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  std::filesystem::path folder;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  static const Fixture fixture;
  const ZYLUnicodeString name(reinterpret_cast<const char*>(iData), static_cast<int>(iSize));
  const ZYLITechnoLinkable_var file(
      CreateTechnoFile((fixture.folder / "a.part").string().c_str(), IID_ZYLITechnoLinkable), ZYLAdopt);
  const ZYLITechnoLinkable_var dir(CreateTechnoDir((fixture.folder / "sub").string().c_str(), IID_ZYLITechnoLinkable),
                                   ZYLAdopt);
  for (ZYLITechnoLinkable* from : {file.Get(), dir.Get()}) {
    ZYLBaseUnknown* found = nullptr;
    SolveTechnoLink(from, name, IID_ZYLITechnoLinkable, found);
    if (found) found->Release();
    ZYLUnicodeString first, rest, prot, last, head;
    SplitName(name, first, rest);
    SplitProt(name, prot, rest);
    DecomposePath(name, last, head);
  }
  RemoveAllTechnoFileDir();
  return 0;
}
