/*
 * Gives implementation objects their construction and destruction traces, written only while the
 * base trace is on and flushed at once.
 */
#include "ZYLImplementationAdapter.h"

#include "ZYLDictionary.h"
#include "ZYLObjectModelerTrace.h"

ZYLImplementClassNoCreate(ZYLImplementationAdapter, ZYLEventSubscriber, ZYLImplementation, "ZYLNull",
                          "ObjectModelerBase");

namespace {
void TraceAdapterLife(const char* iFormat, const void* iObject) {
  if (!OMBaseTrace()) return;
  traprint(OMBaseTrace_Desc, iFormat, iObject);
  traflush(OMBaseTrace_Desc);
}
}  // namespace

ZYLImplementationAdapter::ZYLImplementationAdapter() {
  TraceAdapterLife("\n    OM --> Construction Implementation : %p\n", this);
}

// The base is built afresh instead of copied, so a copy starts without the source's base state;
// the header's assignment likewise copies nothing.
ZYLImplementationAdapter::ZYLImplementationAdapter(const ZYLImplementationAdapter&)
    : ZYLLinkableAdapter<ZYLEventSubscriber>() {
  TraceAdapterLife("\n    OM --> Construction Implementation : %p\n", this);
}

ZYLImplementationAdapter::~ZYLImplementationAdapter() {
  TraceAdapterLife("\n    OM --> Destruction Implementation : %p\n", this);
}
