// Feeds any bytes to the model readers: byte 0 chooses a ".model" file, a
// ".session" file or an in-storage stream ("ZYLMO.model" of an open storage
// named "ISTO:" + its number); the rest is the file or stream. Whatever the
// input, a reader answers a model or 286 / 1 and never reads past its input.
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
  const int kind = iData[0] % 3;
  const std::string folder = FuzzModelRecordsFolder();
  int c = 0, r = 0, i = 0, li = 0, ld = 0, error = 0;
  ZYLMOModel* model = nullptr;
  if (kind < 2) {
    const std::string name = folder + (kind == 0 ? "/input.model" : "/input.session");
    if (std::FILE* f = std::fopen(name.c_str(), "wb")) {
      std::fwrite(iData + 1, 1, iSize - 1, f);
      std::fclose(f);
    }
    ReadModelDocument(name.c_str(), c, r, i, model, li, ld, error);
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
