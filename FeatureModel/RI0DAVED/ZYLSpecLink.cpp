#include "ZYLSpecLink.h"

#include "ZYLBinaryNames.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
std::vector<ZYLSpecLink*>& Registry() {
  static std::vector<ZYLSpecLink*> registry;
  return registry;
}
bool SameBytes(const _SEQUENCE_octet& a, const _SEQUENCE_octet& b) {
  return a.length() == b.length() && (a.length() == 0 || std::memcmp(a.buffer(), b.buffer(), a.length()) == 0);
}
}  // namespace

ZYLSpecLink::ZYLSpecLink(ZYLSpecNamed* iFeature, const _SEQUENCE_octet& iName, int iFlag)
    : _feature(iFeature), _name(iName), _flag(iFlag) {}

ZYLSpecLink::~ZYLSpecLink() {
  if (!_registered) return;
  auto& registry = Registry();
  registry.erase(std::remove(registry.begin(), registry.end(), this), registry.end());
}

ZYLSpecLink* ZYLSpecLink::FindOrCreate(ZYLSpecNamed* iFeature, const _SEQUENCE_octet& iName, int iFlag) {
  if (!iFeature && iFlag == 0) {
    for (ZYLSpecLink* link : Registry()) {
      if (!link->_feature && link->_flag == 0 && SameBytes(link->_name, iName)) {
        link->AddRef();
        link->_result = nullptr;
        return link;
      }
    }
  }
  auto* link = new ZYLSpecLink(iFeature, iName, iFlag);
  link->_registered = 1;
  Registry().push_back(link);
  return link;
}

ZYLListPtrZYLSpecLink ZYLSpecLink::GetList_Lnk() {
  ZYLListPtrZYLSpecLink list;
  for (ZYLSpecLink* link : Registry()) list.Append(link);
  return list;
}

HRESULT ZYLSpecLink::SetUuidSequenceOfName(const _SHAREDSEQUENCE_octet& iIdentifier) {
  _SHAREDSEQUENCE_octet identifier, relative, locatorType, hint;
  if (!ZYLSplitName_B(_name, identifier, relative, locatorType, hint)) return E_FAIL;
  // The parts are views into the name: assemble apart, then replace.
  _SEQUENCE_octet name;
  if (FAILED(ZYLAssembleName_B(name, iIdentifier, relative, locatorType, hint))) return E_FAIL;
  _name = name;
  return S_OK;
}
