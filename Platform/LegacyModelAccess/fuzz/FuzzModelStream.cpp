// libFuzzer entry: any bytes as the model stream of the test-support
// plug-in. A stream that reads must give a sound model that packs and copies;
// any other gives 286 and no model. Nothing may read out of bounds or
// allocate without bound.
#include "ZYLMOModel.h"
#include "ZYLMOModelStream.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  ZYLMOModel* raw = nullptr;
  int error = ZYLMODecodeModel(iData, iSize, raw);
  std::unique_ptr<ZYLMOModel> model(raw);
  if (!model) {
    if (error != ZYLMOErrStorage) std::abort();
    return 0;
  }
  if (error != 0 || model->Checker(0) != 0) std::abort();
  // Every entity but the top is the member of exactly one entity.
  int members = 0;
  auto count = [&members](const ZYLMOEntity* e) {
    int end = 0;
    for (ZYLMOEntity* m = e->NextMember(nullptr, 1, end); m && !end; m = e->NextMember(m, 1, end)) ++members;
  };
  count(model.get());
  for (ZYLMOEntity* e = model->FirstRecord(); e; e = model->NextRecord(e)) count(e);
  if (members + 1 != model->EntityCount()) std::abort();
  std::vector<uint8_t> again;
  if (ZYLMOEncodeModel(model.get(), again) != 0) std::abort();
  std::unique_ptr<ZYLMOModel> copy(model->CopyAndRecover());
  if (!copy || copy->EntityCount() != model->EntityCount()) std::abort();
  return 0;
}
