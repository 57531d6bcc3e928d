// Link counting: the feature modeler's side of the link counters that a
// document's link table keeps per index (a session counter and a persistent
// counter saved with the document).
//
// Every place that makes or drops a link from a feature to an object of
// another document calls ZYLSpecAddRefForLink / ZYLSpecReleaseForLink; a
// link between two features of one document is not counted. The recount of
// a whole document (ZYLGetSpecLinkCounters) walks its feature containers;
// CheckLinksCounters compares it with the persistent counters and, asked
// to, writes the recount into the link table; AutoCheckLinks runs that
// check when "AUTO_CHECK_LINKS" is defined.
//
// Failures: the counting services never throw; a failure is the status
// answered, with a line on "SpecError" (E_FAIL always, any other failure
// while "SpecLinks" is on). The process exits of the checks (codes 26 and
// 31) go through ZYLSpecCheckExit: the platform's exit hook decides.
//
// The switches below are read once per process; the Set forms stand in for
// the environment in test programs.
#ifndef ZYLSpecCountLinks_h
#define ZYLSpecCountLinks_h

#include "ZYLLists.h"
#include "ZYLTypes.h"

#include <cstdint>

class ZYLBaseUnknown;
class ZYLDocument;
class ZYLIDocLinkManager;
class ZYLSpecNamed;
class ZYLSpecObject;

// Direction 1 adds a link, -1 removes one. With iIndex 0 the index is
// looked up from iPointed (which may then not be null). Mode and flag go on
// to the link table's AddRefForLink / ReleaseForLink. iPrevious (adding
// only): the index the link pointed to before (0: none); when it equals the
// index the link table counts a session link only (mode 2), otherwise the
// previous index is released (mode 1) once the new one is added.
HRESULT LinkCount(int iDirection, const ZYLSpecNamed* iPointing, const ZYLBaseUnknown* iPointed, int iIndex,
                  int iMode, unsigned char iFlag, int iPrevious);
HRESULT ZYLSpecAddRefForLink(const ZYLSpecNamed* iPointing, const ZYLBaseUnknown* iPointed, int iMode,
                             unsigned char iFlag, int iPrevious);
HRESULT ZYLSpecReleaseForLink(const ZYLSpecNamed* iPointing, const ZYLBaseUnknown* iPointed, int iMode,
                              unsigned char iFlag);
HRESULT ZYLSpecAddRefForLink(const ZYLSpecNamed* iPointing, int iIndex, int iMode, unsigned char iFlag,
                             int iPrevious);
HRESULT ZYLSpecReleaseForLink(const ZYLSpecNamed* iPointing, int iIndex, int iMode, unsigned char iFlag);

// The link of an attribute value of iPointing (one entry) to iPointed,
// counted (iDirection 1) or given back (-1) with iMode and iPointing's
// document-to-save flag: a loaded object through the pointing document's
// table (iPrevious as for LinkCount); a link placeholder through its own
// index, and only for the persistent part of iMode (the saved counter
// holds it; the session counts it once the placeholder is bound). Nothing
// for a null object or one of iPointing's document.
HRESULT ZYLSpecCountValueLink(int iDirection, const ZYLSpecObject* iPointing, const ZYLSpecNamed* iPointed, int iMode,
                              int iPrevious);

// While one lives, the value links given back (ZYLSpecCountValueLink with
// -1) are given back when the outermost one ends: a value exchanged for
// another (undo, redo) takes its links before it gives back the old ones,
// so that a link table entry whose counters would pass through 0 on the
// way keeps its symbolic link (and its index). The objects concerned are
// held until then.
class ZYLSpecValueLinkBatch {
 public:
  ZYLSpecValueLinkBatch();
  ~ZYLSpecValueLinkBatch();
  ZYLSpecValueLinkBatch(const ZYLSpecValueLinkBatch&) = delete;
  ZYLSpecValueLinkBatch& operator=(const ZYLSpecValueLinkBatch&) = delete;

 private:
  bool _outermost;
};

// Switches: "SPECBUGSYSTEM"; whether "SpecEvents" is on (not cached);
// "ZYLSpecPerfoTraces"; the low byte of the object modeler's ActiveLinkCount
// at the first call; "ZYLSpecEventPropag".
int ZYLSpecBugSystemExist();
int ZYLSpecEventTracesExist();
int ZYLSpecPerfoTraces();
int ZYLSpecCountLinks();
int ZYLSpecEventPropag();
// The index whose links the counting and the recount trace: the integer
// value of "SPECLINKS_INDEX", 0 when undefined.
int ZYLSpecTrackedLinkIndex();
void ZYLSpecSetCountLinks(int iOn);
void ZYLSpecSetTrackedLinkIndex(int iIndex);

// The index through which iManager's document reaches iPointed: a link's own
// index for iPointing, else the table's (found or created); 0 for none.
int GetIndexOnObject(ZYLIDocLinkManager* iManager, ZYLBaseUnknown* iPointed, ZYLSpecObject* iPointing);
// Adds the outgoing links of a feature to ioCounters (entry i: links through
// index i; the list grows with zeros as needed).
void CountLinksOnObject(ZYLSpecNamed* iFeature, ZYLIDocLinkManager* iManager, ZYLRawCollint& ioCounters,
                        int iTrackedIndex);
// The recount of a document: 0, or 10 (no document), 20 (no root container),
// 30 (a member that is no feature; the other containers are still counted).
int ZYLGetSpecLinkCounters(const ZYLDocument* iDocument, ZYLRawCollint& oCounters);
// The number of indexes whose persistent counter is wrong; with iRepair the
// recount is written into the link table. 0 when the recount fails.
int CheckLinksCounters(ZYLDocument* iDocument, int iRepair);
// With "AUTO_CHECK_LINKS" defined: a check, and exit code 31 when a counter
// is wrong.
void AutoCheckLinks(const ZYLDocument* iDocument);

#endif
