/*
 * Collects distinct temporary objects and removes them from the factory in reverse order on
 * destruction, flushing its errors so that one failed removal does not stop the rest.
 */
#include "ZYLMfGeoScratch.h"

#include <algorithm>

#include "ZYLError.h"
#include "ZYLGeoFactory.h"

ZYLMfGeoScratch::~ZYLMfGeoScratch() {
  for (auto it = _made.rbegin(); it != _made.rend(); ++it) RemoveObject(*it);
}

void ZYLMfGeoScratch::RemoveObject(ZYLBaseUnknown* iObject) {
  if (!_factory) return;
  try {
    _factory->Remove(iObject);
  } catch (ZYLErrorException& e) {
    e.Take()->Flush();  // already gone with what it depended on
  }
}

void ZYLMfGeoScratch::KeepObject(ZYLBaseUnknown* iObject) {
  // A second entry would have the destructor remove the object twice.
  if (iObject && std::find(_made.begin(), _made.end(), iObject) == _made.end()) _made.push_back(iObject);
}

void ZYLMfGeoScratch::ReleaseObject(ZYLBaseUnknown* iObject) { std::erase(_made, iObject); }
