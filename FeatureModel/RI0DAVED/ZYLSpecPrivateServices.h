// Small services the feature code shares: the reserved property names of
// features, texts cut at a separator, whether a document file exists, the
// search of a feature by its full name, and the memory accounting of lists
// and strings. Nothing here throws.
#ifndef ZYLSpecPrivateServices_h
#define ZYLSpecPrivateServices_h

#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLFeatContainer;
class ZYLSpecAttribute;
class ZYLSpecObject;
class ZYLSpecRoot;
struct Property;

// True for "OwnerName", "CreationDate" and "Identifier".
bool IsReservedPropertyName(const ZYLUnicodeString& iName);
// Appends to iProperties the three reserved records of a feature, and their
// names to iNames, in this order: "OwnerName" (the feature's user id, a
// string), "CreationDate" (the long 0), "Identifier" (its display name).
// Nothing when an argument is null. The caller owns the records.
void InitProperties(ZYLSpecObject* iFeature, ZYLListPtr<Property>* iProperties,
                    ZYLListVal<ZYLUnicodeString>* iNames);
// The last part of a text cut at a separator; empty when the separator
// does not cut it.
ZYLUnicodeString GetExtensionAfterSeparator(const ZYLUnicodeString& iText, const ZYLUnicodeString& iSeparator);
// True when the path holds "ISTO:" or names an existing regular file.
int IsDocAlreadyCreated(const ZYLUnicodeString& iPath);
// The feature of the container whose name is the last part of a full name
// ("A/B/C"): the only one of that name, else the one whose full name is the
// whole text; null when none.
ZYLSpecObject* RetrieveObjectFromFullName(const ZYLUnicodeString& iFullName, ZYLFeatContainer* iContainer);
// Memory of a list of features or attributes (with their own sizes when
// iDeep) and of a string.
int ZYLSpecGetListRootSizeInBytes(const ZYLListPtr<ZYLSpecObject>* iList, int iDeep);
int ZYLSpecGetListAttrSizeInBytes(const ZYLListPtr<ZYLSpecAttribute>* iList, int iDeep);
int ZYLSpecGetUnicodeSizeInBytes(const ZYLUnicodeString* iText);

// Broken features (their type could not be loaded: "ZYLSpecObject_Broken")
// made again once it can. InstanciateBroken: the replacement of iBroken, in
// its container under its number, name, stamps and identifier, with its
// attributes and values, its components, the instances of iBroken and the
// values that pointed at it; iBroken is removed (the container keeps it
// until it goes). Null, with iBroken left as it is, when neither its startup
// nor its reference's can be had loaded, or when it has no loaded
// reference. InstanciateBrokens_rec: the same for a feature, then its
// instances and its components, the replacements appended to oResult.
ZYLSpecObject* InstanciateBroken(ZYLSpecObject* iBroken);
void InstanciateBrokens_rec(ZYLSpecObject* iFeature, ZYLListPtr<ZYLSpecObject>* oResult);

#endif
