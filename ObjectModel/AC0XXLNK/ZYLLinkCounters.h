// The link counters of a document's link table by index, for the feature
// modeler: reading and setting them, and re-synchronising the persistent
// counters after a recount of the document's links.
#ifndef ZYLLinkCounters_h
#define ZYLLinkCounters_h

#include "ZYLLists.h"
#include "ZYLTypes.h"

#include <cstdint>

class ZYLDocument;
class ZYLIDocLinkManager;
class ZYLSymbolProperty;

// The counter asked of ZYLGetIndexCounter.
enum CounterType : int32_t {
  SessionCounter = 0,         // _mcRefSession
  PersistCounter = 1,         // _mcRefPersist
  SessionForSaveCounter = 2,  // _mcRefSessionForSave
  PersistForSaveCounter = 3,  // _mcRefPersistForSave
};

// The entry of an index (not counted), or null. The manager is a document
// (its table is used) or a table.
ZYLSymbolProperty* RetrieveSymbolProperty(ZYLIDocLinkManager* iManager, int32_t iIndex);
// The entry's GetLinkCounter status; E_FAIL for a null manager, an unknown
// index or a type above 3.
HRESULT ZYLGetIndexCounter(ZYLIDocLinkManager* iManager, int32_t iIndex, CounterType iType, int32_t& oCount);
// The session and persistent counters (0 for an unknown index).
int32_t GetSessionIndexCount(ZYLIDocLinkManager* iManager, int32_t iIndex);
int32_t GetPersistIndexCount(ZYLIDocLinkManager* iManager, int32_t iIndex);
// Sets the persistent counter (an old entry is raised to the last version).
HRESULT SetPersistIndexCount(ZYLIDocLinkManager* iManager, int32_t iIndex, int32_t iValue);
// iExpected[i] is the number of persistent links of the document through
// index i. Each index of the table whose counter differs, or is expected 0,
// is appended to oChanged (when given) and, unless iCheckOnly, set; a
// counter set to 0 leaves its entry out of the next save. Indexes absent
// from the table are passed over with E_FAIL. The status of the last index
// examined (S_OK for an empty iExpected); a failure stops the loop.
// E_FAIL for a null document or a document without table.
HRESULT ZYLSetLinksCounters(const ZYLDocument* iDocument, const ZYLRawCollint& iExpected, ZYLRawCollint* oChanged,
                            uint8_t iCheckOnly);

#endif
