#include "ZYLSpecRoot.h"

#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLSpecRoot, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "FeatureModeler");

namespace {
int32_t& CreationCounter() {
  static int32_t counter = 0;
  return counter;
}
}  // namespace

int32_t ZYLSpecRoot::GetCreationCount() { return CreationCounter(); }

ZYLSpecRoot::ZYLSpecRoot(int iLoaded)
    : _removed(0), _activeUpdate(0), _loaded(iLoaded ? 1 : 0), _serial(++CreationCounter()) {}

ZYLSpecRoot::ZYLSpecRoot(const ZYLSpecRoot& iOther)
    : ZYLEventSubscriber(iOther), _removed(0), _activeUpdate(0), _loaded(1), _serial(++CreationCounter()) {}

ZYLSpecRoot::~ZYLSpecRoot() = default;
