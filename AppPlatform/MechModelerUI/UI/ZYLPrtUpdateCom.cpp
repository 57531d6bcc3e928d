#include "ZYLPrtUpdateCom.h"

ZYLError* ZYLPrtUpdateCom::Run() {
  if (!_feature) return nullptr;
  try {
    _feature->Update();
  } catch (ZYLErrorException& e) {
    return e.Take();
  }
  return nullptr;
}
