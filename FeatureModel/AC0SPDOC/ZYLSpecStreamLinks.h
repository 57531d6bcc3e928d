// What the feature stream reader and the feature document do with links
// into other documents.
//
// Reading: a relation that names an object of another document (a binary
// name and the document index read with it) and that could not be solved
// becomes a link placeholder (ZYLSpecLink); each waiting pointer registers a
// deferred-retrieve record in the model record of (container being read,
// index), bound by RetrieveLoadedModels once that document is loaded. A
// startup that cannot be loaded becomes a pseudo startup of the container.
//
// Documents: after the outermost successful load the deferred records are
// retrieved; the save and load link checks run when "FORCE_CHECK_LINKS_ON_SAVE",
// "FORCE_CHECK_LINKS_ON_LOAD" or "FORCE_REPAIR_LINKS_ON_LOAD" are defined
// (each read once per process) and hand exit codes 24 and 25 to the exit hook
// (ZYLSpecCheckExit).
//
// Names read from files reach documents only through the link table's
// binding, which honours NoLoad and the process's ProhibitLoad. Nothing here
// throws except what the exit hook raises.
#ifndef ZYLSpecStreamLinks_h
#define ZYLSpecStreamLinks_h

#include "ZYLSequence.h"

#include <cstdint>
#include <vector>

class ZYLDocument;
class ZYLFeatContainer;
class ZYLSpecAttribute;
class ZYLSpecLink;
class ZYLSpecNewStream;
class ZYLSpecObject;
class ZYLSpecValRoot;
struct ZYLSpecFeatureRecord;
struct ZYLSpecListNameRead;
struct ZYLSpecReferenceRead;
struct ZYLSpecRelationsRecord;

// An instance's reference read as a name of another document: a placeholder
// of iFeature for the name (one reference for the caller), and a record
// binding it after the load of that document. Null for an empty name.
ZYLSpecLink* ZYLSpecStreamDeferReference(ZYLFeatContainer* iContainer, ZYLSpecObject* iFeature,
                                         const _SEQUENCE_octet& iName, int32_t iIndex);
// An attribute entry (position 0: a single value) read as such a name: the
// placeholder to store there (one reference for the caller) and its record.
ZYLSpecLink* ZYLSpecStreamDeferAttribute(ZYLFeatContainer* iContainer, ZYLSpecObject* iFeature,
                                         ZYLSpecAttribute* iAttribute, long iPosition, const _SEQUENCE_octet& iName,
                                         int32_t iIndex);
// An automatic-naming father read as such a name: the placeholder and a
// record that waits until the feature is removed.
ZYLSpecLink* ZYLSpecStreamDeferAutoName(ZYLFeatContainer* iContainer, ZYLSpecObject* iFeature,
                                        const _SEQUENCE_octet& iName, int32_t iIndex);
// A startup that could not be loaded: the shared placeholder of the name made
// a pseudo startup of the container (one reference for the caller).
ZYLSpecLink* ZYLSpecStreamPseudoStartUp(ZYLFeatContainer* iContainer, const _SEQUENCE_octet& iName);

// The reader's side. A startup field read as a name of another document
// (ioStartUp holds no object): the feature the name binds to (its document
// loaded, or loadable as the bind parameters allow); else, for a startup of
// a catalog written again since the name was stored (its containers now
// identified otherwise), the catalog's startup of the same instance number
// and time stamp; else the shared pseudo startup of the name, held by
// ioStartUp. A link resolution error is no error of the read; any other
// error goes on.
void ZYLSpecStreamSolveStartUp(ZYLSpecNewStream& ioStream, ZYLFeatContainer* iContainer,
                               ZYLSpecReferenceRead& ioStartUp);
// The records read for a feature (ioRecord._made) before they are
// installed: its external values, single and listed, get the feature as
// owner; an instance whose startup stayed a pseudo startup takes the
// startup of its reference when the reference's name binds (else a warning
// names it); a reference, father, single value or list element read as a
// name is bound when it can be; otherwise
// the reference becomes a placeholder waiting for its document
// (ZYLSpecStreamDeferReference) and the father one waiting for the feature's
// removal (ZYLSpecStreamDeferAutoName), each held by its read record. Single
// values and list elements left unbound are deferred by
// ZYLSpecStreamDeferAttribute when they are installed.
void ZYLSpecStreamSolveRelations(ZYLSpecNewStream& ioStream, ZYLFeatContainer* iContainer,
                                 ZYLSpecFeatureRecord& ioRecord, ZYLSpecRelationsRecord& ioRelations);

// The elements of a list value of iFeature (attribute iKey) that came as
// names: each bound one takes its place; each other becomes a placeholder
// waiting for its document (ZYLSpecStreamDeferAttribute at its position).
// Entries read empty stay empty.
void ZYLSpecStreamInstallListNames(ZYLFeatContainer* iContainer, ZYLSpecObject* iFeature, ZYLSpecAttribute* iKey,
                                   ZYLSpecValRoot* ioValue, const std::vector<ZYLSpecListNameRead>& iNames);

// The document load, before its load flag goes down: iOutermost when no
// other load was running, iStatus the load's result (0: success). Retrieves
// the deferred records after an outermost successful load.
void ZYLSpecDocumentLoaded(ZYLDocument* iDocument, int iOutermost, int iStatus);
// The load check ("FORCE_CHECK_LINKS_ON_LOAD", "FORCE_REPAIR_LINKS_ON_LOAD"),
// after the load notification: the number of wrong counters (repaired when
// "FORCE_REPAIR_LINKS_ON_LOAD" is on); exit code 25 when a counter is wrong
// and "FORCE_CHECK_LINKS_ON_LOAD" is on.
int ZYLSpecCheckLinksOnLoad(ZYLDocument* iDocument);
// The save check ("FORCE_CHECK_LINKS_ON_SAVE"), before anything is written:
// exit code 24 when a counter is wrong.
int ZYLSpecCheckLinksOnSave(ZYLDocument* iDocument);
// Test programs: the three switches as if read so.
void ZYLSpecSetLinkCheckSwitches(int iCheckOnSave, int iCheckOnLoad, int iRepairOnLoad);

#endif
