/*
 * Answers whether a code page is known and which format, 1 or 2, goes with it, by searching two
 * constant tables. trcwmk applies the same test before it accepts a page, and keeps the last
 * accepted one in a variable shared by the whole process.
 */
#include "ZYLLGXCSTableDefinition.h"

#include "ZYLMOModel.h"
#include "ZYLMOTypes.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr int ZYLLGXCSTableKnown[] = {1, 2, 13, 14, 27, 28, 30, 31, 33, 47, 48, 60, 61, 65, 80, 81, 82, 83, 120};
constexpr int ZYLLGXCSTableBaseOne[] = {1, 2, 13, 14, 27, 28};
constexpr int ZYLLGXCSTableFormatOld = 1;
constexpr int ZYLLGXCSTableFormatNative = 2;
int ZYLLGXCSTableLastConverted = -1;

bool ZYLLGXCSTableHas(const int* iBegin, const int* iEnd, int iPage) { return std::find(iBegin, iEnd, iPage) != iEnd; }
}  // namespace

int ZYLLGXCSTableDefinition::IsAvailable(int iCodePage) {
  return ZYLLGXCSTableHas(std::begin(ZYLLGXCSTableKnown), std::end(ZYLLGXCSTableKnown), iCodePage) ? 1 : 0;
}

int ZYLLGXCSTableDefinition::GetBaseFromNum(int iCodePage) {
  // Tested first, or an unknown page would fall through to format 2: page 1 gives 1, page 30 gives
  // 2 and page 3 gives 0.
  if (!IsAvailable(iCodePage)) return 0;
  return ZYLLGXCSTableHas(std::begin(ZYLLGXCSTableBaseOne), std::end(ZYLLGXCSTableBaseOne), iCodePage)
             ? ZYLLGXCSTableFormatOld
             : ZYLLGXCSTableFormatNative;
}

int trcwmk(int iCodePage, int& oResultCodePage, int& oError) {
  oError = 0;
  // Set before the checks, so a failed call also gives back the page asked for; only the return
  // value and oError tell the two cases apart.
  oResultCodePage = iCodePage;
  if (!ZYLLGXCSTableDefinition::IsAvailable(iCodePage) || !ZYLMOModel::GetCurrent()) {
    oError = ZYLMOErrConversion;
    return 1;
  }
  ZYLLGXCSTableLastConverted = iCodePage;
  return 0;
}

int ZYLLGXLastConvertedCodePage() { return ZYLLGXCSTableLastConverted; }
