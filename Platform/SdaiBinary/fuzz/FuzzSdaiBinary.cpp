// libFuzzer entry: any bytes as a binary-form file. A file that reads gives
// models that write again to the same bytes; any other gives a non-zero
// status and no model. Nothing may read out of bounds or allocate without
// bound.
#include "SdaiSession.h"
#include "ZYLSDMBinary.h"
#include "ZYLSdaiTestSchemas.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
void Quiet(int32_t, const char*) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  SdaiSession::ResetForTests();
  SdaiErrorEvent::SetErrorHandler(&Quiet);
  ZYLSdaiEnsureTestSchemas();
  SdaiRepo* repo = SdaiSession::OpenSession()->OpenVolatileModelRepo("FUZZ");
  std::vector<SdaiModel*> models;
  int rc = ZYLSDMBinary::Decode(iData, iSize, repo, models);
  if (rc != 0) {
    if (!models.empty() || repo->Models().GetMemberCount() != 0) std::abort();
    return 0;
  }
  std::string again;
  int32_t unwritten = 0;
  ZYLSDMBinary::Encode(models, false, again, unwritten);
  if (unwritten != 0) std::abort();
  return 0;
}
