// libFuzzer target of the compound-file reader: opens the input as a file,
// walks its whole tree and reads every stream.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ZYLStorage.h"
#include "ZYLStream.h"

namespace {

// An explicit stack replaces recursion, so deeply nested input cannot exhaust the call stack.
// Sub-storages are closed here, after their children are opened but before those are walked; top
// stays open for the caller to close.
void Walk(ZYLStorage* top) {
  std::vector<ZYLStorage*> work{top};
  std::vector<uint8_t> buffer(4096);
  while (!work.empty()) {
    ZYLStorage* stg = work.back();
    work.pop_back();
    ZYLStatStg st;
    while (stg->EnumElements(st, 0) == S_OK) {
      if (st.type == ZYLStgTypeStorage) {
        ZYLStorage* sub = nullptr;
        if (stg->OpenStorage(st.name.c_str(), ZYLStgModeRead, sub) == S_OK) work.push_back(sub);
        continue;
      }
      ZYLStream* s = nullptr;
      if (stg->OpenStream(st.name.c_str(), ZYLStgModeRead, s) != S_OK) continue;
      uint32_t done = 0;
      while (s->Read(buffer.data(), static_cast<uint32_t>(buffer.size()), &done) == S_OK && done > 0) {
      }
      // On an empty stream this seek is refused and the position stays unchanged.
      s->Seek(-1, ZYLSeekEnd, nullptr);
      s->Read(buffer.data(), 1, &done);
      s->Stat(st, 0);
      s->Close();
    }
    if (stg != top) stg->Close(0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One memory file serves all runs; truncating it first keeps a longer earlier input from leaving
  // its tail behind a shorter one.
  static const int fd = ::memfd_create("zylfuzz", MFD_CLOEXEC);
  // OpenRootStg takes a path, which /proc supplies for the unnamed file.
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  if (fd < 0 || ::ftruncate(fd, 0) != 0) return 0;
  if (size > 0 && ::pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  ZYLStorage* root = nullptr;
  if (ZYLStorage::OpenRootStg(path.c_str(), ZYLStgModeRead, root) == S_OK) {
    Walk(root);
    root->Close(0);
  }
  return 0;
}
