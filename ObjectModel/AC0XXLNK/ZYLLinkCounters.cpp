/*
 * Reads and sets the link counters that a document's link table keeps for its indexes. The
 * functions that take a manager go from it to its table, then to the entry of the index, and fail
 * or answer 0 when a step finds nothing. ZYLSetLinksCounters starts from the document instead and
 * brings the persistent counters in line with a recount.
 */
#include "ZYLLinkCounters.h"

#include "ZYLDocument.h"
#include "ZYLDocumentProperty.h"
#include "ZYLILinkTables.h"
#include "ZYLLinkTraces.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLSymbolProperty.h"

namespace {

// The implementation behind the manager decides: a document hands over its table, and another
// object has to be a table itself, otherwise the answer is null.
ZYLDocumentProperty* TableOf(ZYLIDocLinkManager* iManager) {
  ZYLBaseUnknown* impl = iManager ? iManager->GetImpl(0) : nullptr;
  if (!impl) return nullptr;
  if (auto* document = dynamic_cast<ZYLDocument*>(impl)) return document->GetDocumentProperty(1);
  return dynamic_cast<ZYLDocumentProperty*>(impl);
}

}  // namespace

ZYLSymbolProperty* RetrieveSymbolProperty(ZYLIDocLinkManager* iManager, int32_t iIndex) {
  ZYLDocumentProperty* table = TableOf(iManager);
  return table ? table->GetEntryOfIndex(iIndex) : nullptr;
}

HRESULT ZYLGetIndexCounter(ZYLIDocLinkManager* iManager, int32_t iIndex, CounterType iType, int32_t& oCount) {
  if (iType < SessionCounter || iType > PersistForSaveCounter) return E_FAIL;
  ZYLSymbolProperty* entry = RetrieveSymbolProperty(iManager, iIndex);
  if (!entry) return E_FAIL;
  // The type splits into two flags for GetLinkCounter: SessionForSaveCounter (2) gives session 1
  // and forSave 1, while PersistCounter (1) gives 0 and 0.
  const uint8_t session = iType == SessionCounter || iType == SessionForSaveCounter;
  const uint8_t forSave = iType == SessionForSaveCounter || iType == PersistForSaveCounter;
  return entry->GetLinkCounter(oCount, session, forSave);
}

// An unknown index and a counter at 0 look alike here; a caller that must tell them apart needs
// the status of ZYLGetIndexCounter.
int32_t GetSessionIndexCount(ZYLIDocLinkManager* iManager, int32_t iIndex) {
  int32_t count = 0;
  if (ZYLSymbolProperty* entry = RetrieveSymbolProperty(iManager, iIndex)) entry->GetLinkCounter(count, 1, 0);
  return count;
}

int32_t GetPersistIndexCount(ZYLIDocLinkManager* iManager, int32_t iIndex) {
  int32_t count = 0;
  if (ZYLSymbolProperty* entry = RetrieveSymbolProperty(iManager, iIndex)) entry->GetLinkCounter(count, 0, 0);
  return count;
}

HRESULT SetPersistIndexCount(ZYLIDocLinkManager* iManager, int32_t iIndex, int32_t iValue) {
  ZYLSymbolProperty* entry = RetrieveSymbolProperty(iManager, iIndex);
  return entry ? entry->SetLinkCounter(iValue, 0, 0, 1) : E_FAIL;
}

HRESULT ZYLSetLinksCounters(const ZYLDocument* iDocument, const ZYLRawCollint& iExpected, ZYLRawCollint* oChanged,
                            uint8_t iCheckOnly) {
  if (!iDocument) return E_FAIL;
  ZYLTrace* trace = ZYLSetCountersTrace();
  ZYLOMTrace(trace, "\nSetting counters on document <%s> :", iDocument->StorageName().ConvertToChar());
  ZYLDocumentProperty* table = const_cast<ZYLDocument*>(iDocument)->GetDocumentProperty(1);
  ZYLListValZYLBaseUnknown_var entries;
  ZYLRawCollint indexes;
  if (!table || FAILED(table->GetPointedSymbols(entries)) || FAILED(table->GetIndexList(indexes))) {
    ZYLOMTrace(trace, "\n");
    return E_FAIL;
  }
  // An index absent from the table is passed over with a failed result: the
  // result is that of the last index examined. A counter set to 0 stays in
  // the table until the next save, which leaves its entry out.
  HRESULT result = S_OK;
  // Positions in iExpected are the table indexes themselves and start at 1, so iExpected[3] is the
  // recount of index 3.
  for (int i = 1; i <= iExpected.Size(); ++i) {
    result = E_FAIL;
    ZYLSymbolProperty* entry = table->GetEntryOfIndex(i);
    if (!entry) continue;
    const int32_t expected = iExpected[i];
    int32_t counter = 0;
    const bool readable = SUCCEEDED(entry->GetLinkCounter(counter, 0, 0));
    ZYLUnicodeString file;
    entry->GetPointedFileName(file);
    ZYLOMTrace(trace, "\n   index n.%d : ", i);
    // With 2 counted and 2 expected the entry is left alone; with 0 and 0 it still takes the other
    // branch, so that the index is reported as one to be dropped.
    if (readable && counter == expected && expected != 0) {
      ZYLOMTrace(trace, "counter = [%d] -> unchanged", static_cast<int>(counter));
      result = S_OK;
    } else {
      // The index is reported before the counter is set, so oChanged also holds an index whose
      // setting then fails.
      if (oChanged) oChanged->Append(i);
      result = iCheckOnly ? S_OK : entry->SetLinkCounter(expected, 0, 0, 1);
      if (expected == 0) {
        ZYLOMTrace(trace, "counter set to [0] -> index will be deleted");
      } else {
        ZYLOMTrace(trace, "counter set to [%d] instead of ", static_cast<int>(expected));
        if (readable)
          ZYLOMTrace(trace, "[%d]", static_cast<int>(counter));
        else
          ZYLOMTrace(trace, "[no value]");
      }
    }
    ZYLOMTrace(trace, " (pointed file = <%s>)", file.ConvertToChar());
    // Only a failed SetLinkCounter stops the loop here, as absent indexes have already moved on;
    // the counters set before it keep their new values.
    if (FAILED(result)) break;
  }
  ZYLOMTrace(trace, "\n");
  return result;
}
