// The fault tests that the checker framework's rules (ZYLCheckRules.h) and
// the batch checker (ZYLSpecBatchChecker.h) share, so that both test one
// fault the same way; each user writes its own message.
//
// Terms: a feature's father, reference and startup are what its virtual
// accessors give, else its stored pointers; a local feature is one held by
// a container of this session (its loaded flag), as opposed to a link
// standing for a feature of another document. Null (removed) and compact
// features are passed over where a test says so.
//
// Nothing here changes a feature or raises; a null argument is sound.
#ifndef ZYLSpecCheckFaults_h
#define ZYLSpecCheckFaults_h

#include "ZYLBaseUnknown.h"
#include "ZYLUnicodeString.h"

#include <vector>

class ZYLIDocLinkManager;
class ZYLSpecExternal;
class ZYLSpecNamed;
class ZYLSpecObject;
class ZYLSpecRoot;

ZYLSpecNamed* ZYLCheckFatherOf(const ZYLSpecObject* iFeature);
ZYLSpecObject* ZYLCheckReferenceOf(ZYLSpecObject* iFeature);
ZYLSpecObject* ZYLCheckStartUpOf(ZYLSpecObject* iFeature);
// 1 for a local feature (not null pointer, loaded flag set).
int ZYLCheckIsLocal(const ZYLSpecRoot* iObject);

// AGG_1: the father (local, not compact) whose components do not list the
// feature; null when sound.
ZYLSpecObject* ZYLCheckComponentUnknown(ZYLSpecObject* iFeature);
// AGG_2: 1 when owner and component are both there, not null, not compact
// and local, and the component's father is not the owner.
int ZYLCheckOwnerUnknown(ZYLSpecObject* iOwner, ZYLSpecObject* iComponent);
// BRO_1: the local reference of a feature (not null) whose instances (as
// the reference lists them: those of its own container) do not hold it;
// null when sound or when the reference lists no instance at all.
ZYLSpecObject* ZYLCheckInstanceUnknown(ZYLSpecObject* iFeature);
// The reference that the hierarchy tests compare with: a local reference
// that is no kind of "ZYLSpecObject_Broken"; null when there is none.
ZYLSpecObject* ZYLCheckHierarchyReference(ZYLSpecObject* iFeature);
// HIE_1: 1 when the startup is neither the reference nor the reference's
// startup (a reference without startup passes).
int ZYLCheckHierarchyMismatch(ZYLSpecObject* iStartUp, ZYLSpecObject* iReference);
// HIE_2: 1 when the metaclasses of the feature and of its startup differ.
int ZYLCheckTypeMismatch(const ZYLSpecObject* iFeature, const ZYLSpecObject* iStartUp);

// The file of an object as the structure tests take it: the storage name
// of the document of its feature container; without one, the file of a
// name: for a link, its complete name; for a local feature, its identifier.
// Empty when none is known.
ZYLUnicodeString ZYLCheckFileOf(const ZYLSpecNamed* iObject);
// The file of an external value: the file of the complete name of its
// index and saved name (empty without link manager).
ZYLUnicodeString ZYLCheckFileOf(const ZYLSpecExternal* iExternal);
// The features of a container that answer the feature interface, in the
// order of its instance table (removed features included: the tests pass
// them over), each held; empty for an object that is no feature container.
std::vector<ZYLBaseUnknown_var> ZYLCheckListFeatures(ZYLBaseUnknown* iContainer);
// 1 when a file is a scratch document: a file of the process's private
// temporary folder whose name begins with "ccp_d" (where the clipboard
// keeps its scratch documents), the session's starter document
// "\\No\\No\\This\\is\\Provocation.starter", or "pipo".
int ZYLCheckIsScratchFile(const ZYLUnicodeString& iFile);

#endif
