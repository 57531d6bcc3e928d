#include "ZYLSpecPrivateServices.h"

#include "ZYLFeatContainer.h"
#include "ZYLFileServices.h"
#include "ZYLISpecObject.h"
#include "ZYLSpecAttribute.h"
#include "ZYLSpecObject.h"
#include "ZYLTime.h"

#include <string>
#include <vector>

namespace {
constexpr uint32_t kRegularFile = 0x8000;
constexpr int kUnicodeBlock = 132;
const char* const kReserved[] = {"OwnerName", "CreationDate", "Identifier"};
}  // namespace

bool IsReservedPropertyName(const ZYLUnicodeString& iName) {
  for (const char* reserved : kReserved)
    if (iName == ZYLUnicodeString(reserved)) return true;
  return false;
}

ZYLUnicodeString GetExtensionAfterSeparator(const ZYLUnicodeString& iText, const ZYLUnicodeString& iSeparator) {
  const std::string text = iText.ConvertToChar();
  const std::string separator = iSeparator.ConvertToChar();
  if (separator.empty()) return ZYLUnicodeString();
  // Tokens: the non-empty pieces between separators.
  std::vector<std::string> tokens;
  for (size_t start = 0;;) {
    const size_t at = text.find(separator, start);
    const std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
    if (!piece.empty()) tokens.push_back(piece);
    if (at == std::string::npos) break;
    start = at + separator.size();
  }
  return tokens.size() >= 2 ? ZYLUnicodeString(tokens.back().c_str()) : ZYLUnicodeString();
}

int IsDocAlreadyCreated(const ZYLUnicodeString& iPath) {
  const std::string path = iPath.ConvertToChar();
  if (path.find("ISTO:") != std::string::npos) return 1;
  ZYLFileInfo info{};
  return ZYLGetFileInfo(path.c_str(), &info) == 0 && (info._Mode & kRegularFile) ? 1 : 0;
}

ZYLSpecObject* RetrieveObjectFromFullName(const ZYLUnicodeString& iFullName, ZYLFeatContainer* iContainer) {
  if (!iContainer) return nullptr;
  const std::string full = iFullName.ConvertToChar();
  const size_t slash = full.rfind('/');
  const ZYLUnicodeString shortName(slash == std::string::npos ? full.c_str() : full.substr(slash + 1).c_str());
  std::vector<ZYLSpecObject*> named;
  for (ZYLSpecObject* feature : iContainer->GetInstanceList(1))
    if (feature && !feature->IsNull() && feature->GetName() == shortName) named.push_back(feature);
  if (named.empty()) return nullptr;
  if (named.size() == 1) return named.front();
  for (ZYLSpecObject* feature : named) {
    ZYLUnicodeString name;
    GetFullName(name, ZYLISpecObject_var(feature));
    if (name == iFullName) return feature;
  }
  return nullptr;
}

namespace {
template <class T>
int ListSize(const ZYLListPtr<T>* iList, int iDeep) {
  if (!iList) return 0;
  int size = RealMemCost(4 * iList->Size()) + RealMemCost(static_cast<int>(sizeof(*iList)));
  if (iDeep)
    for (T* element : *iList)
      if (element) size += element->GetSizeInBytes();
  return size;
}
}  // namespace

int ZYLSpecGetListRootSizeInBytes(const ZYLListPtr<ZYLSpecObject>* iList, int iDeep) { return ListSize(iList, iDeep); }

int ZYLSpecGetListAttrSizeInBytes(const ZYLListPtr<ZYLSpecAttribute>* iList, int iDeep) {
  return ListSize(iList, iDeep);
}

int ZYLSpecGetUnicodeSizeInBytes(const ZYLUnicodeString* iText) {
  if (!iText) return 0;
  return RealMemCost(static_cast<int>(sizeof(ZYLUnicodeString))) + (iText->IsEmpty() ? 0 : RealMemCost(kUnicodeBlock));
}
