// The links of a compact feature counted on its document's link table:
// link kind 3 (both counters) for its reference and for the objects its
// slots point to (each taken when the slot records itself in the pointed
// feature's inverse early links, released when it leaves). Links inside one
// document count nothing (the link table answers no entry).
//
// ZYLEarlyCountLinksOnObject is the recount of one compact feature for the
// check of a document's counters: its reference, every spec object and
// component of its slots that have a block, and every external of those
// blocks with a link index, each adding one to the counter of its entry.
// Failures: none; objects without entry are skipped.
#ifndef ZYLEarlyLinkCount_h
#define ZYLEarlyLinkCount_h

#include "ZYLLists.h"

class ZYLBaseUnknown;
class ZYLEarlySpecAttr;
class ZYLIDocLinkManager;
class ZYLSpecNamed;

constexpr int ZYLEarlyLinkKind = 3;

// One more (iDirection 1) or one less (-1) link of kind 3 from iPointing to
// iPointed (nothing for a null one).
void ZYLEarlyCountLink(const ZYLSpecNamed* iPointing, const ZYLBaseUnknown* iPointed, int iDirection);

void ZYLEarlyCountLinksOnObject(ZYLEarlySpecAttr* iFeature, ZYLIDocLinkManager* iManager, ZYLRawCollint& ioCounters,
                                int iTrackedIndex);

#endif
