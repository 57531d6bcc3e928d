/*
 * Checks a whole document: the root container rule first, then the check of each container, then
 * the link counter rule. The report carries the state these steps share, as DetectAllRules puts
 * the link manager and newly sized counters in it before the containers run. Clean takes its
 * values from the same counters, so it needs a report that has been through DetectAllRules.
 */
#include "ZYLCheckDocument.h"

#include "ZYLCheckReport.h"
#include "ZYLCheckRules.h"
#include "ZYLDocPathServices.h"
#include "ZYLDocument.h"
#include "ZYLICheckObject.h"
#include "ZYLILinkTables.h"
#include "ZYLLinkCounters.h"
#include "ZYLTrace.h"

#include <algorithm>
#include <memory>

ZYLImplementClass(ZYLCheckDocument, ZYLBaseUnknown, ZYLCodeExtension, "ZYLDocument", "VuzuzeDadarOrurivi");
ZYLBindInterface(ZYLICheckObject, ZYLCheckDocument);
ZYLBindInterface(ZYLICleanObject, ZYLCheckDocument);

namespace {
// Position i of the counters counts the references through link index i.
void PrepareCounters(ZYLIDocLinkManager* iManager, ZYLRawCollint& oCounters) {
  ZYLRawCollint indexes;
  int largest = 0;
  if (iManager && SUCCEEDED(iManager->GetIndexList(indexes)))
    for (int index : indexes) largest = std::max(largest, index);
  oCounters.RemoveAll();
  // The largest index sets the size, not the number of indexes: 2, 5 and 3 give 5. Without a
  // manager or a list it stays 0.
  oCounters.Size(largest);
}
}  // namespace

ZYLDocument* ZYLCheckDocument::Document() { return dynamic_cast<ZYLDocument*>(GetImpl(0)); }

ZYLListValZYLUnicodeString* ZYLCheckDocument::GetCheckRules() {
  auto* codes = new ZYLListValZYLUnicodeString;
  codes->Append(ZYLUnicodeString("DOC_0"));
  codes->Append(ZYLUnicodeString("DOC_4"));
  return codes;
}

ZYLListValZYLUnicodeString* ZYLCheckDocument::GetCleanRules() {
  auto* codes = new ZYLListValZYLUnicodeString;
  codes->Append(ZYLUnicodeString("DOC_4"));
  return codes;
}

HRESULT ZYLCheckDocument::DetectAllRules(ZYLCheckReport* iReport) {
  ZYLDocument* document = Document();
  if (!document || !iReport) return E_FAIL;
  // E_FAIL here ends the run before the counters are prepared or a container is visited.
  if (iReport->CheckAndRecord(new ZYLRootContainerRule, this, nullptr) == E_FAIL) return E_FAIL;
  ZYLIDocLinkManager_var manager(static_cast<ZYLBaseUnknown*>(document));
  iReport->SetLinkManager(ZYLBaseUnknown_var(manager.Get()));
  PrepareCounters(manager.Get(), *iReport->GetCounter());
  ZYLTrace& trace = ZYLCleanerTrace();
  {
    ZYLBaseUnknown_var root(document->GetRootContainer("ZYLIContainer"), ZYLAdopt);
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> containers(GetListContainers(root));
    const int count = containers ? containers->Size() : 0;
    trace.TraPrint(0, "Nb of Containers:%d\n", count);
    for (int i = 1; i <= count; ++i) {
      const ZYLBaseUnknown_var& container = (*containers)[i];
      if (!container) continue;
      trace.TraPrint(0, "Process Container:%s\n", container->GetImpl(0)->IsA());
      if (ZYLICheckObject_var check{container}; check) check->DetectAllRules(iReport);
    }
    trace.TraFlush();
  }
  // Must follow the loop, since the counts are complete only after the last container's check.
  iReport->CheckAndRecord(new ZYLLinkCounterRule, this, iReport);
  return S_OK;
}

HRESULT ZYLCheckDocument::DetectSpecificRules(ZYLListValZYLUnicodeString iCodes, ZYLCheckReport* iReport) {
  if (!iReport) return S_OK;
  // DOC_4 is passed over, because this path neither prepares the counters nor visits the
  // containers.
  for (const ZYLUnicodeString& code : iCodes)
    if (code == ZYLUnicodeString("DOC_0")) iReport->CheckAndRecord(new ZYLRootContainerRule, this, nullptr);
  return S_OK;
}

HRESULT ZYLCheckDocument::Clean(ZYLCheckReport* iReport) {
  ZYLDocument* document = Document();
  // DOC_4 is the one code GetCleanRules offers; with another current code nothing changes and the
  // answer is still S_OK.
  if (!document || !iReport || !(iReport->GetCurrentCode() == ZYLUnicodeString("DOC_4"))) return S_OK;
  ZYLRawCollint listed;
  const HRESULT result = ZYLSetLinksCounters(document, *iReport->GetCounter(), &listed, 0);
  iReport->AddCleanMessage(ZYLUnicodeString("Counter for links set on document"));
  return result;
}
