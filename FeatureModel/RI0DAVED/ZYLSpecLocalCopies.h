// Local copies of features that rest on other documents, and the services
// that instantiate or reset a group of features and re-point the links
// inside it.
//
// CreateLocalStandard copies a startup, or an instance with its reference
// chain, into the target document's mirror container of the source
// document (one per source, made on demand); a startup already copied there,
// or an instance of the same identifier, is found again instead. The copy
// flag decides which supertypes and references are copied too: all but
// those of catalog documents when set, only those of the same document when
// clear. CreateLocalReference instantiates a feature of another document
// straight into the target, with its data and its components. Both append
// the pairs (old, copy) they make to the lists (made on first append, the
// caller's); their interface twins re-point the links among the copies and
// copy the properties.
//
// Failures: statuses and "SpecError" traces; a failed copy leaves what was
// made before in place. ResetExternal raises ZYLSpecInputError TypeMismatch
// for a value that holds no external.
#ifndef ZYLSpecLocalCopies_h
#define ZYLSpecLocalCopies_h

#include "ZYLISpecObject.h"
#include "ZYLSpecList.h"

class ZYLBaseUnknown_Associations;
class ZYLDocument;
class ZYLIContainer;
class ZYLISpecAttrKey;
class ZYLSpecNamed;
class ZYLSpecObject;
using ZYLListPtrZYLISpecObject = ZYLListPtr<ZYLISpecObject>;
using ZYLListValZYLISpecObject_var = ZYLListVal<ZYLISpecObject_var>;

// S_OK, E_FAIL, E_UNEXPECTED for a null pointer argument.
HRESULT CreateLocalStandard(ZYLIContainer* iTarget, const ZYLSpecObject* iOld, ZYLSpecObject** oCopy,
                            ZYLListPtrZYLSpecRoot** ioOlds, ZYLListPtrZYLSpecRoot** ioCopies, unsigned char iCopyAll);
// 0; 1 for a null pointer argument; 2 when the instantiation fails;
// otherwise the failing data copy's result.
int CreateLocalReference(ZYLIContainer* iTarget, const ZYLSpecNamed* iOld, ZYLSpecNamed** oCopy,
                         ZYLListPtrZYLSpecRoot** ioOlds, ZYLListPtrZYLSpecRoot** ioCopies);
// The interface twins: both list pointers or neither (else E_UNEXPECTED).
// The top copy of a local reference is marked as such (SetStandard), the
// mark the container stream keeps. A copy or feature that does not answer
// ZYLISpecObject: E_NOINTERFACE, nothing handed out.
HRESULT ZYLSpecCreateLocalStandard(ZYLIContainer* iTarget, const ZYLISpecObject* iOld, ZYLISpecObject** oCopy,
                                   ZYLListPtrZYLISpecObject** oOlds, ZYLListPtrZYLISpecObject** oCopies,
                                   unsigned char iCopyAll);
HRESULT ZYLSpecCreateLocalReference(ZYLIContainer* iTarget, const ZYLISpecObject* iOld, ZYLISpecObject** oCopy,
                                    ZYLListPtrZYLISpecObject** oOlds, ZYLListPtrZYLISpecObject** oCopies,
                                    unsigned char iUnused);
// Re-points the copy's values at the copies of the objects the old
// feature's values point at (components only with iWithComponents); 0.
unsigned char UpdateLinkAttributes(ZYLBaseUnknown_Associations& iAssociations, const ZYLSpecObject* iOld,
                                   ZYLSpecObject* iCopy, int iWithComponents);
// The startup of that name in the container or, recursively, in its member
// containers.
HRESULT RecursiveStartUpResearch(const ZYLIContainer* iContainer, const ZYLUnicodeString& iName, ZYLSpecRoot** oFound);
// Instances of the features in iContainer (a new list; null for none), with
// the links inside the group moved to the new instances.
ZYLListValZYLISpecObject_var* InstanciateByList(ZYLListValZYLISpecObject_var* iFeatures,
                                                const ZYLHandler<ZYLIContainer>& iContainer);
// Resets the features and their components to their references, re-pointing
// the links inside the group at the references.
void ResetByList(ZYLListValZYLISpecObject_var* iFeatures);
// Appends the feature's components, depth first.
void FillWholeList(ZYLISpecObject_var iFeature, ZYLListValZYLISpecObject_var* ioList);
void UpdateLinks(ZYLISpecObject_var iFeature, ZYLListValZYLISpecObject_var* iGroup);
void UpdateLinks(ZYLISpecObject_var iFeature, ZYLListValZYLISpecObject_var* iOlds,
                 ZYLListValZYLISpecObject_var* iNews);
// Resets the feature's external value of the attribute (see ZYLSpecExternal).
void ResetExternal(ZYLISpecObject* iFeature, ZYLISpecAttrKey* iAttribute, int iMode);

#endif
