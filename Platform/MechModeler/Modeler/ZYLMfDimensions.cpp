/*
 * Stores dimensions in entries reached by a handle, each tied to a feature name. An entry accepts
 * changes only while it is open, whereas reading goes by feature and ignores that state.
 */
#include "ZYLMfDimensions.h"

int ZYLDimLiteProvider::Open(const std::string& iFeature) {
  const int handle = _next++;
  _entries[handle].feature = iFeature;
  return handle;
}

int ZYLDimLiteProvider::AddDimension(int iHandle, const ZYLDimSolution& iDimension) {
  const auto it = _entries.find(iHandle);
  if (it == _entries.end() || !it->second.open) return 0;
  it->second.dimensions.push_back(iDimension);
  // The new count is also the index, from 1, of the dimension just added, in the form
  // RemoveDimension expects.
  return static_cast<int>(it->second.dimensions.size());
}

int ZYLDimLiteProvider::RemoveDimension(int iHandle, int iIndex) {
  const auto it = _entries.find(iHandle);
  if (it == _entries.end() || !it->second.open || iIndex < 1 ||
      iIndex > static_cast<int>(it->second.dimensions.size()))
    return 0;
  // Later dimensions move up: after removing 1 of 3, the former 2 is reached as 1.
  it->second.dimensions.erase(it->second.dimensions.begin() + (iIndex - 1));
  return 1;
}

int ZYLDimLiteProvider::Close(int iHandle) {
  const auto it = _entries.find(iHandle);
  if (it == _entries.end() || !it->second.open) return 0;
  // The entry itself stays, so GetDimensions still returns its dimensions after closing.
  it->second.open = false;
  return 1;
}

std::vector<ZYLDimSolution> ZYLDimLiteProvider::GetDimensions(const std::string& iFeature) const {
  std::vector<ZYLDimSolution> all;
  for (const auto& [handle, entry] : _entries)
    if (entry.feature == iFeature) all.insert(all.end(), entry.dimensions.begin(), entry.dimensions.end());
  return all;
}

int ZYLDimLiteProvider::IsOpen(int iHandle) const {
  const auto it = _entries.find(iHandle);
  return it != _entries.end() && it->second.open ? 1 : 0;
}
