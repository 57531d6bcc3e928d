/*
 * Sets up the literal's metaclass and ends literals without releasing their pair.
 */
#include "ZYLSpecNewLitt.h"

#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLSpecNewLitt, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "FeatureModeler");

ZYLSpecNewLitt::~ZYLSpecNewLitt() {
  _object = nullptr;
  _key = nullptr;
}
