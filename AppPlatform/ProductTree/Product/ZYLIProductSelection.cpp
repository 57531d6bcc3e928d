#include "ZYLIProductSelection.h"

#include <memory>

ZYLDefineInterface(ZYLIProductSelection,
                   {0x6f2a91c4, 0x3b7e, 0x4d20, {0x9a, 0x51, 0x0e, 0x8c, 0x27, 0x44, 0xb1, 0x63}});
ZYLDefineInterface(ZYLIProductFileSelection,
                   {0x6f2a91c5, 0x3b7e, 0x4d20, {0x9a, 0x51, 0x0e, 0x8c, 0x27, 0x44, 0xb1, 0x63}});
ZYLDefineInterface(ZYLIAsmPiecesFactory,
                   {0x6f2a91c6, 0x3b7e, 0x4d20, {0x9a, 0x51, 0x0e, 0x8c, 0x27, 0x44, 0xb1, 0x63}});

HRESULT ZYLPrdFileSplit(const ZYLUnicodeString& iPath, ZYLUnicodeString& oFolder, ZYLUnicodeString& oPartNumber,
                        ZYLUnicodeString& oPath) {
  const std::string& path = iPath.Std();
  const size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  const std::string part = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  if (part.empty()) return E_FAIL;
  oFolder = ZYLUnicodeString(slash == std::string::npos ? "" : path.substr(0, slash + 1).c_str());
  oPartNumber = ZYLUnicodeString(part.c_str());
  oPath = iPath;
  return S_OK;
}

int PrdTestUniquePartNumber(ZYLIProduct* iProduct, const ZYLUnicodeString& iPartNumber, ZYLIProduct* iTop) {
  if (!iTop) return 1;
  auto clashes = [&](ZYLIProduct* iCandidate) {
    if (!iCandidate) return false;
    ZYLIProduct_var reference(iCandidate->GetReferenceProduct(), ZYLAdopt);
    ZYLIProduct* named = reference ? reference.Get() : iCandidate;
    return named != iProduct && iCandidate != iProduct && named->GetPartNumber() == iPartNumber;
  };
  if (clashes(iTop)) return 0;
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> all(iTop->GetChildren("ZYLIProduct", 1));
  for (int i = 1; all && i <= all->Size(); ++i)
    if (clashes(ZYLIProduct_var((*all)[i]).Get())) return 0;
  return 1;
}
