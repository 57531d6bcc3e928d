// Startup services.
#ifndef ZYLSpecStartUpServices_h
#define ZYLSpecStartUpServices_h

#include "ZYLISpecObject.h"
#include "ZYLLists.h"
#include "ZYLTypes.h"
#include "ZYLUnicodeString.h"

class ZYLISpecObject;

// The name of the message resource of the catalog that holds the feature's
// startup: the catalog document's file name without its extension, followed
// by "NLS" (Sample.ZYLfct gives SampleNLS), and S_OK. E_FAIL without
// startup or document, or when the file name has no extension (the name is
// then the whole file name).
HRESULT ZYLSpecResourceFile(const ZYLISpecObject* iFeature, ZYLUnicodeString& oName);
// The same from the storage name of the catalog document; a name of any
// length is split.
HRESULT ZYLSpecResourceName(const ZYLUnicodeString& iStorageName, ZYLUnicodeString& oName);

class ZYLBaseUnknown;
class ZYLFeatContainer;

// A light instance of iReference (see ZYLSpecObject::IsLightInstance) named
// iName in iContainer (null: the reference's), answered as a new reference
// to its interface iIID; null when iReference is no feature or the instance
// does not answer iIID.
ZYLBaseUnknown* InstanciateLight(ZYLISpecObject* iReference, const ZYLUnicodeString& iName,
                                 ZYLFeatContainer* iContainer, const IID& iIID);

class ZYLSpecObject;

// The created or found object's interface of name iInterfaceName (a new
// reference the caller releases), or null. Failures are traced on
// "SpecError"; none of these services throws, except the refusal of a second
// startup of one type in one container (ZYLSpecInputError TypeMismatch).

// A new startup of type iType in iContainer, deriving from iSuperType, or
// else from the startup of type iSuperTypeName of the container's own table
// (null when that has none). The supertype's components are copied. Null
// when the container's type factory has a feature type of that name.
ZYLBaseUnknown* CreateStartUp(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                              const char* iInterfaceName, ZYLFeatContainer* iContainer,
                              const ZYLUnicodeString& iSuperTypeName = ZYLUnicodeString(),
                              ZYLISpecObject* iSuperType = nullptr);
class ZYLITypeDefinition;
// CreateStartUp, then the attributes that the feature type iTypeDefinition
// and its supertypes describe are declared on the new startup, the root
// type's first, each of neutral quality: a real, boolean, octet, string or
// integer description of more than one occurrence as a list of its kind; a
// description of a feature type of iContainer's type factory as an
// attribute of that type (a list of features of that type name); a
// description of features (kind 23) as a feature attribute of its type name
// (a list of them). Descriptions of other kinds, and feature types the
// factory does not know, declare nothing. Each attribute takes the
// description's domain and, when it answers ZYLIAny, the description's
// value once per occurrence. The startup keeps the type as its template.
ZYLBaseUnknown* CreateStartUpFromType(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                                      ZYLITypeDefinition* iTypeDefinition, const char* iInterfaceName,
                                      ZYLFeatContainer* iContainer,
                                      const ZYLUnicodeString& iSuperTypeName = ZYLUnicodeString(),
                                      ZYLISpecObject* iSuperType = nullptr);
// A new startup without supertype in iSource's container declaring copies
// of iSource's attributes.
ZYLBaseUnknown* CreateStartUpFromSpec(const ZYLUnicodeString& iName, const ZYLUnicodeString& iType,
                                      const char* iInterfaceName, ZYLISpecObject* iSource);
// The startup of type iType: the container's own table, then its mirror
// containers (the last first), then its linked catalogs in link order; the
// second argument is not consulted.
ZYLBaseUnknown* FindStartUp(const char* iInterfaceName, const ZYLUnicodeString& iUnused,
                            const ZYLUnicodeString& iType, ZYLFeatContainer* iContainer);
// The compact feature of name iName among the compact startups of the
// catalogs linked to iContainer (never the container's own features nor
// its mirror containers); the third argument is not consulted.
ZYLBaseUnknown* FindEarlyInstance(const char* iInterfaceName, const ZYLUnicodeString& iName,
                                  const ZYLUnicodeString& iUnused, ZYLFeatContainer* iContainer);
// The broken features of iFeature, of its instances and of its components
// (depth first) made again from their startups once these can be had (see
// InstanciateBroken): a new list of the replacements, owned by the caller
// (empty when none was made, or for a null feature).
ZYLListValZYLBaseUnknown_var* InstanciateBrokens(ZYLISpecObject* iFeature);
// A copy of iFeature's startup under type iNewType (empty: the same type)
// in iContainer, with copies of its public attributes and their values;
// empty when the container already has a startup of that type.
ZYLHandler<ZYLISpecObject> DuplicateStartUp(ZYLISpecObject* iFeature, ZYLFeatContainer* iContainer,
                                            const ZYLUnicodeString& iNewType);
// Attaches ioInstance to the startup iNewStartUp (a startup itself is
// refused with a trace).
void ZYLSpecChangeStartUp(ZYLHandler<ZYLISpecObject>& ioInstance, ZYLISpecObject* iNewStartUp);
// iFeature, then its instances, each followed by its own, depth first: a
// new list, or null when iFeature is no feature.
ZYLListVal<ZYLHandler<ZYLISpecObject>>* ZYLSpecListAllInstances(ZYLISpecObject* iFeature);
// The number of direct instances of iFeature (0 for null).
int GetNumberOfInstances(ZYLISpecObject* iFeature);
// The startups deriving directly from iStartUp: a new list, null when none.
ZYLListVal<ZYLHandler<ZYLISpecObject>>* ZYLSpecListSubTypes(ZYLISpecObject* iStartUp);

#endif
