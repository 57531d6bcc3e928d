// Feeds any bytes to the model readers: byte 0 chooses a ".model" file, a
// ".session" file, an in-storage stream ("ZYLMO.model" of an open storage
// named "ISTO:" + its number) or a ".library" detail file; the rest is the
// file or stream. Whatever the input, a reader answers a model or a
// refusal code and never reads past its input.
#include "ZYLMOLibrary.h"
#include "ZYLMOModel.h"
#include "ZYLMORecords.h"
#include "ZYLOpenStorages.h"
#include "ZYLStorage.h"
#include "ZYLStream.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
std::string FuzzModelRecordsFolder() {
  static std::string folder;
  if (folder.empty()) {
    char pattern[] = "/tmp/zylfuzzrecordsXXXXXX";
    if (mkdtemp(pattern)) folder = pattern;
  }
  return folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  if (iSize < 1) return 0;
  const int kind = iData[0] % 4;
  const std::string folder = FuzzModelRecordsFolder();
  int c = 0, r = 0, i = 0, li = 0, ld = 0, error = 0;
  ZYLMOModel* model = nullptr;
  if (kind != 2) {
    const char* suffix[] = {"/input.model", "/input.session", "", "/input.library"};
    const std::string name = folder + suffix[kind];
    if (std::FILE* f = std::fopen(name.c_str(), "wb")) {
      std::fwrite(iData + 1, 1, iSize - 1, f);
      std::fclose(f);
    }
    if (kind == 3) CreateFromLibrary(model, name.c_str(), error);
    else ReadModelDocument(name.c_str(), c, r, i, model, li, ld, error);
  } else {
    ZYLStorage* root = nullptr;
    if (ZYLStorage::OpenRootStg((folder + "/input.stg").c_str(), 2, root) != 0 || !root) return 0;
    ZYLStream* stream = nullptr;
    if (root->CreateStream("ZYLMO.model", stream) == 0 && stream) {
      uint32_t done = 0;
      stream->Write(iData + 1, static_cast<uint32_t>(iSize - 1), &done);
      stream->Close();
    }
    const uint32_t number = ZYLRegisterOpenStorage(root);
    char name[32];
    std::snprintf(name, sizeof name, "ISTO:%x/x.model", number);
    ReadModelDocument(name, c, r, i, model, li, ld, error);
    ZYLWithdrawOpenStorage(number);
    root->Close(0);
  }
  delete model;
  return 0;
}
