// Base class of implementation objects: an event publisher with the neutral
// linkable-object defaults.
#ifndef ZYLImplementationAdapter_h
#define ZYLImplementationAdapter_h

#include "ZYLEventSubscriber.h"
#include "ZYLLinkableAdapter.h"

class ZYLImplementationAdapter : public ZYLLinkableAdapter<ZYLEventSubscriber> {
  ZYLDeclareClass;

 public:
  ZYLImplementationAdapter();
  ~ZYLImplementationAdapter() override;

 protected:
  ZYLImplementationAdapter(const ZYLImplementationAdapter&);
  ZYLImplementationAdapter& operator=(const ZYLImplementationAdapter&) { return *this; }
};

#endif
