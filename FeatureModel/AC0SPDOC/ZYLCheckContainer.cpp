/*
 * Checks a feature container by passing the report to the ZYLICheckObject of each listed feature
 * in turn; the answers of these checks are not looked at, so one that fails does not stop the
 * rest.
 */
#include "ZYLCheckContainer.h"

#include "ZYLCheckReport.h"
#include "ZYLFeatContainer.h"
#include "ZYLICheckObject.h"
#include "ZYLSpecCheckFaults.h"
#include "ZYLSpecLinkServices.h"
#include "ZYLSpecObject.h"
#include "ZYLTrace.h"

#include <vector>

ZYLImplementClass(ZYLCheckContainer, ZYLBaseUnknown, ZYLCodeExtension, "ZYLFeatCont", "VuzuzeDadarOrurivi");
ZYLBindInterface(ZYLICheckObject, ZYLCheckContainer);
ZYLBindInterface(ZYLICleanObject, ZYLCheckContainer);

namespace {
constexpr int kProgressStep = 1000;
}

HRESULT ZYLCheckContainer::DetectAllRules(ZYLCheckReport* iReport) {
  ZYLBaseUnknown* impl = GetImpl(0);
  ZYLFeatContainer* container = ZYLSpecFeatContainerOf(impl);
  if (!container) return E_FAIL;
  // The features the container lists, each held until it was checked.
  std::vector<ZYLBaseUnknown_var> members = ZYLCheckListFeatures(impl);
  ZYLTrace& trace = ZYLCleanerTrace();
  trace.TraPrint(0, "Container %s => Objects to process : %d\n", impl->IsA(), static_cast<int>(members.size()));
  for (size_t i = 0; i < members.size(); ++i) {
    // i is the number of features already passed, so the first line comes at i = 1000 and a
    // container of 1000 features prints none.
    if (i != 0 && i % kProgressStep == 0) trace.TraPrint(0, "Processed Objects : %d\n", static_cast<int>(i));
    // A feature without this interface is skipped, though the total traced above counts it.
    if (ZYLICheckObject_var check{members[i]}; check) check->DetectAllRules(iReport);
    members[i] = ZYLBaseUnknown_var();
  }
  trace.TraFlush();
  return S_OK;
}
