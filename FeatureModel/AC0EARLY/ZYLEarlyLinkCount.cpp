/*
 * Adds and releases the links a compact feature holds on what it points to, and recounts them
 * feature by feature. The recount takes the reference first, then each slot that is not a relay,
 * and turns a target into an index through the link manager or, for an external, by asking the
 * external itself. Both ways end in the same increment of the caller's counters, so results add up
 * over successive calls.
 */
#include "ZYLEarlyLinkCount.h"

#include "ZYLEarlyAttribute.h"
#include "ZYLEarlySpecAttr.h"
#include "ZYLError.h"
#include "ZYLILinkTables.h"
#include "ZYLSpecCountLinks.h"
#include "ZYLSpecExternal.h"
#include "ZYLSpecTraces.h"

#include <memory>

namespace {
// An index of 0 or less means no entry and is ignored. The collection grows on demand: with size 3
// and index 5 it becomes 5 long and entry 5 goes from 0 to 1.
void EarlyLinkCountCount(ZYLRawCollint& ioCounters, int iIndex) {
  if (iIndex <= 0) return;
  if (ioCounters.Size() < iIndex) ioCounters.Size(iIndex);  // new entries are 0
  ++ioCounters[iIndex];
}

ZYLTrace& EarlyLinkCountChkLnk() { return ZYLSpecTrace(ZYLSpecChannel::ChkLnk); }
}  // namespace

void ZYLEarlyCountLink(const ZYLSpecNamed* iPointing, const ZYLBaseUnknown* iPointed, int iDirection) {
  if (!iPointing || !iPointed) return;
  if (iDirection > 0)
    ZYLSpecAddRefForLink(iPointing, iPointed, ZYLEarlyLinkKind, 0, 0);
  else
    ZYLSpecReleaseForLink(iPointing, iPointed, ZYLEarlyLinkKind, 0);
}

void ZYLEarlyCountLinksOnObject(ZYLEarlySpecAttr* iFeature, ZYLIDocLinkManager* iManager, ZYLRawCollint& ioCounters,
                                int iTrackedIndex) {
  if (!iFeature) return;
  if (ZYLEarlySpecAttr* reference = iFeature->GetReferencePtr()) {
    const int index = GetIndexOnObject(iManager, reference, nullptr);
    EarlyLinkCountCount(ioCounters, index);
    // Testing index first keeps a tracked index of 0 from matching each target without entry.
    if (index && index == iTrackedIndex)
      EarlyLinkCountChkLnk().TraPrint(1, "#TrackedIndex=%d# linktype=reference_early / from %p (%s) to %p (%s)\n", iTrackedIndex,
                        static_cast<void*>(iFeature), iFeature->IsA(), static_cast<void*>(reference),
                        reference->IsA());
  }
  for (int n = 1; n <= iFeature->GetSlotCount(); ++n) {
    ZYLEarlyAttribute* slot = iFeature->GetSlot(n);
    if (!slot || slot->IsRelay()) continue;
    const char* slotName = slot->GetName();
    std::unique_ptr<ZYLListValZYLISpecObject_var> objects;
    // A raise leaves objects null, and the externals of the same slot are still counted below.
    try {
      objects.reset(slot->ListSpecObjects(1));
    } catch (ZYLErrorException&) {
      // A block without spec objects points nowhere.
    }
    if (objects)
      for (const ZYLISpecObject_var& object : *objects) {
        if (!object) continue;
        const int index = GetIndexOnObject(iManager, object.Get(), nullptr);
        EarlyLinkCountCount(ioCounters, index);
        if (index && index == iTrackedIndex)
          EarlyLinkCountChkLnk().TraPrint(1, "#TrackedIndex=%d# linktype=att2object_early / from %p (%s/%s) to %p (%s)\n",
                            iTrackedIndex, static_cast<void*>(iFeature), iFeature->IsA(), slotName,
                            static_cast<void*>(object.Get()), object->GetImpl(0)->IsA());
      }
    ZYLEarlyData* data = slot->GetData();
    std::unique_ptr<ZYLListPtrZYLBaseUnknown> externals;
    try {
      externals.reset(data ? data->ListExternals(1) : nullptr);
    } catch (ZYLErrorException&) {
      // A block whose externals are not a list holds none to count.
    }
    if (!externals) continue;
    for (ZYLBaseUnknown* item : *externals) {
      auto* external = dynamic_cast<ZYLSpecExternal*>(item);
      if (!external) continue;
      _SEQUENCE_octet name;
      // The external knows its own index, so the link manager is not asked; the name it fills in
      // is dropped.
      const int index = external->GetSaveNameAndIndex(name);
      if (index <= 0) continue;
      EarlyLinkCountCount(ioCounters, index);
      if (index == iTrackedIndex)
        EarlyLinkCountChkLnk().TraPrint(1, "#TrackedIndex=%d# linktype=att2external_early / from %p (%s/%s)\n", iTrackedIndex,
                          static_cast<void*>(iFeature), iFeature->IsA(), slotName);
    }
  }
}
