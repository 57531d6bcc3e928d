// libFuzzer entry: any bytes as the descriptive header block (16381) of a
// model's entity. Reading the header's fields and each tag's special
// attribute must stay within the block and give texts terminated within
// their widths.
#include "ZYLMOBuilders.h"
#include "ZYLMOEntity.h"
#include "ZYLMOModel.h"
#include "ZYLMda.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {
constexpr size_t kMaxBytes = 1 << 20;
const char* const kTags[] = {"TYPE", "TITL", "DSNA", "FILE", "IDEN", "COID", "COMP", "ENV ", "TAB ", "CONX"};

void CheckTerminated(const char* iText, size_t iWidth) {
  if (strnlen(iText, iWidth + 1) > iWidth) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* iData, size_t iSize) {
  if (iSize > kMaxBytes) return 0;
  std::unique_ptr<ZYLMOModel> model(ZYLMOBuildModel());
  if (!model) std::abort();
  ZYLMOEntity* entity = ZYLMOBuildEntity(model.get(), 40, 0, "header");
  // The block holds exactly the bytes given, rounded down to whole words
  // (the last partial word goes as a tag asked for below).
  const size_t words = iSize / sizeof(ZYLMOWord);
  int error = 0;
  if (words > 0) {
    ZYLMOWord* block = entity->DataDefine(ZYLMdaHeaderBlock, static_cast<int>(words), nullptr, error, 0);
    if (!block) std::abort();
    std::memcpy(block, iData, words * sizeof(ZYLMOWord));
  }
  ZYLMda mda(entity);
  const MDA fields = mda.GetAttributes();
  CheckTerminated(fields.type, 4);
  CheckTerminated(fields.title, 80);
  CheckTerminated(fields.dsname, 44);
  CheckTerminated(fields.table, 18);
  CheckTerminated(fields.connection, 8);
  for (const char* tag : kTags) {
    std::unique_ptr<char[]> text(mda.GetSpecialAttribute(tag));
    CheckTerminated(text.get(), 80);
  }
  char tail[5] = {};
  const size_t rest = iSize - words * sizeof(ZYLMOWord);
  std::memcpy(tail, iData + words * sizeof(ZYLMOWord), rest < 4 ? rest : 4);
  std::unique_ptr<char[]> any(mda.GetSpecialAttribute(tail));
  CheckTerminated(any.get(), 80);
  return 0;
}
