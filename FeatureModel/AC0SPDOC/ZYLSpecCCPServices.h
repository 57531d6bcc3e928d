// What the cut, copy and paste of features share: the switches read from the
// environment, the debug lines, the scratch folder of clipboard documents,
// the conversion of objects to features and the boundary ancestor test.
//
// Switches (each read once, at its first use; ZYLSpecCcpResetSwitches makes
// the next use read again):
//   DEBUG_CCP_SPEC   debug level: 0 unset, 2 when the value begins with '2',
//                    1 otherwise; debug lines go to the standard output;
//   CCP_OLD_BOUNDARY no boundary marks: ancestors are searched in lists;
//   SPECBRR          a break-link copy takes along every reference that
//                    does not lie in a catalog document;
//   CCP_ZYLSpecChangeReference  decimal; unset 1, negative 0: with 0 an
//                    instance is copied by instantiating its reference;
//   CCPSPEC_CREATE_NOPROPERTY   compact copies receive no properties.
//
// Scratch folder: the process's private temporary folder (SysBase).
// Clipboard documents are named "<scratch>/ccp_dummy<n>", the OLE content
// document "<scratch>/TempDoc.feat"; neither file is ever written.
// ZYLSpecIsScratchName is the one test of such names.
#ifndef ZYLSpecCCPServices_h
#define ZYLSpecCCPServices_h

#include "ZYLBaseUnknown.h"
#include "ZYLISpecObject.h"
#include "ZYLLists.h"

#include <string>

class ZYLSpecNamed;
class ZYLSpecObject;
class ZYLFeatContainer;

int ZYLSpecCcpDebugLevel();
int ZYLSpecCcpOldBoundary();
int ZYLSpecCcpTakeAllReferences();
int ZYLSpecCcpChangeReference();
int ZYLSpecCcpNoProperty();
void ZYLSpecCcpResetSwitches();
// A debug line on the standard output when DEBUG_CCP_SPEC is set.
void ZYLSpecCcpDebug(const char* iFormat, ...) __attribute__((format(printf, 1, 2)));

// The scratch folder (no trailing separator).
const std::string& ZYLSpecScratchFolder();
// "<scratch>/<iName>".
std::string ZYLSpecScratchPath(const std::string& iName);
// 1 when the path names a clipboard document of the scratch folder
// ("<scratch>/ccp_d..."), with either separator.
int ZYLSpecIsScratchName(const char* iPath);

// The feature object behind an object (its implementation), or null.
ZYLSpecObject* ZYLSpecCcpFeatureOf(ZYLBaseUnknown* iObject);
// The name shown in debug lines (display name; empty for null).
std::string ZYLSpecCcpName(ZYLSpecObject* iFeature);
// The container object of a feature (the plug its container extends; the
// container itself when it has none), counted by the handler.
ZYLBaseUnknown_var ZYLSpecCcpContainerObject(ZYLSpecObject* iFeature);
ZYLBaseUnknown_var ZYLSpecCcpContainerObject(ZYLFeatContainer* iContainer);

// Ancestor test: in the default mode, the state for boundary of the nearest
// father chain member that has one set (0 when none); with
// CCP_OLD_BOUNDARY, 1 when some father (GetFather up to the root) is among
// iObjects (0 without a list).
int ZYLSpecHasAncestorInBoundary(ZYLSpecNamed* iFeature, const ZYLListValZYLBaseUnknown_var* iObjects);

#endif
