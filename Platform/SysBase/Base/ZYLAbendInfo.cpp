/*
 * Keeps two process-wide tables, the living informations and the declared kinds, and joins them by
 * kind number when a report is made. Construction and destruction maintain the first,
 * SetInformationSpecs the second. An information may be built before its kind is declared, since
 * the kind is looked up only in Report.
 */
#include "ZYLAbendInfo.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

struct Specs {
  std::string _owner;
  int _first = 0;
  int _second = 0;
};

// Both live for the whole process: informations kept in statics of other
// libraries may end after this file's statics would.
std::vector<ZYLAbendInfo*>& Living() {
  static auto* living = new std::vector<ZYLAbendInfo*>;
  return *living;
}

std::map<int, Specs>& Declared() {
  static auto* declared = new std::map<int, Specs>;
  return *declared;
}

}  // namespace

ZYLAbendInfo::ZYLAbendInfo(int iKind) : _kind(iKind) { Living().push_back(this); }

ZYLAbendInfo::~ZYLAbendInfo() {
  auto& living = Living();
  // Removal keeps the order of the others, on which the order of the report rests.
  living.erase(std::remove(living.begin(), living.end(), this), living.end());
}

int ZYLAbendInfo::SetInformationSpecs(int iKind, const char* iOwner, int iFirst, int iSecond) {
  if (!iOwner || !*iOwner) return -1;
  Declared()[iKind] = Specs{iOwner, iFirst, iSecond};
  return 0;
}

int ZYLAbendInfo::GetInformationSpecs(int iKind, const char** oOwner, int* oFirst, int* oSecond) {
  // Uses find, because operator[] would declare an unknown kind merely by asking.
  auto found = Declared().find(iKind);
  if (found == Declared().end()) return -1;
  if (oOwner) *oOwner = found->second._owner.c_str();
  if (oFirst) *oFirst = found->second._first;
  if (oSecond) *oSecond = found->second._second;
  return 0;
}

std::string ZYLAbendInfo::Report() {
  std::string report;
  for (ZYLAbendInfo* info : Living()) {
    const char* owner = nullptr;
    // Without a declared owner the information is left out entirely, and its Dump is not called.
    if (GetInformationSpecs(info->_kind, &owner, nullptr, nullptr) != 0) continue;
    report += std::string(owner) + " (kind " + std::to_string(info->_kind) + "):";
    if (char* text = info->Dump()) {
      report += text;
      std::free(text);
    }
    report += "\n";
  }
  return report;
}
