/*
 * Raises the lists' range error, with the bad index and the list's size as its message parameters.
 */
#include "ZYLLists.h"

#include "ZYLError.h"

#include <string>

void ZYLListIndexError(int iIndex, int iSize) {
  auto* error = new ZYLInternalError(0u, "IndexOutOfRange", "SysBase");
  std::string index = std::to_string(iIndex), size = std::to_string(iSize);
  const char* params[] = {index.c_str(), size.c_str()};
  error->SetNLSParameters(2, params);
  ZYLThrow(error);
}
