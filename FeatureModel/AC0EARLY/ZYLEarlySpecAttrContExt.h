// The container of a compact feature for object modeler code: a data
// extension of compact features (bound to "ZYLEarlySpecAttr") answering
// ZYLIObjectToContainer with the feature container that holds the feature.
//
// Layout: no field of its own; the extended feature is its implementation.
// Lifetime: made by class name when a compact feature is first asked for the
// interface, and kept by the feature.
// Failures: none; without an implementation, or for a feature in no
// container, GetContainer answers an empty handler.
#ifndef ZYLEarlySpecAttrContExt_h
#define ZYLEarlySpecAttrContExt_h

#include "ZYLIObjectToContainer.h"

class ZYLEarlySpecAttrContExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLEarlySpecAttrContExt();
  ~ZYLEarlySpecAttrContExt() override;

  ZYLIContainer_var GetContainer();
};

#endif
