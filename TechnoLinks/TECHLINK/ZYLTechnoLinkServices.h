// Techno-link paths and the exported services that write and solve them.
//
// A path names an object B as seen from an object A: steps separated by
// "!", the protocol of the naming object in front followed by ":"
// ("default:FeatCont!..!..!b.part!RootContainer!N2"). Each step is the name
// that the current object gives to the next one (ZYLITechnoLinkable::
// GetName); the empty path names A itself. The protocol "default" stands
// for the interface "ZYLITechnoLinkable", any other protocol P for
// "ZYLITechnoLinkable" followed by P.
//
// Names are not escaped: the reader cuts at the first "!" and the first
// ":". CreateTechnoLink therefore writes no path (the empty name) when a
// step name holds one of them, since such a path would name another object.
//
// Nothing here raises: failures give a null object or an empty name, and a
// trace on the channel "TechnoDebug" when it is on. Objects handed out carry
// one reference for the caller.
#ifndef ZYLTechnoLinkServices_h
#define ZYLTechnoLinkServices_h

#include "ZYLITechnoLinkable.h"
#include "ZYLString.h"
#include "ZYLUnicodeString.h"

// The path from iFrom to iTo appended to ioName; ioName becomes empty when
// the two objects share no object above them (or when a step cannot be
// written safely), and is unchanged when they are the same object.
void CreateTechnoLink(ZYLITechnoLinkable* iFrom, ZYLITechnoLinkable* iTo, ZYLUnicodeString& ioName);
// oObject: the object iName names from iFrom, queried for the interface
// (counted), or null.
void SolveTechnoLink(ZYLITechnoLinkable* iFrom, const ZYLUnicodeString& iName, const IID& iIID,
                     ZYLBaseUnknown*& oObject);
void SolveTechnoLink(ZYLITechnoLinkable* iFrom, const ZYLUnicodeString& iName, const char* iIntfName,
                     ZYLBaseUnknown*& oObject);

// The interface name of a protocol.
void GetIntfFromProt(const ZYLUnicodeString& iProt, ZYLString& oIntfName);
// The identifier of a protocol's interface (the registered metaclass's, so
// the pointer stays valid), or null when that interface is not registered.
void GetIidFromProt(const ZYLUnicodeString& iProt, const IID*& oIID);
// Cuts at the first "!": oFirst the text before it (all of iName when there
// is none), oRest the text after it (left as it was when there is none).
void SplitName(const ZYLUnicodeString& iName, ZYLUnicodeString& oFirst, ZYLUnicodeString& oRest);
// Cuts at the first ":": oProt the text before it (left as it was when
// there is none), oRest the text after it (all of iName when there is none).
void SplitProt(const ZYLUnicodeString& iName, ZYLUnicodeString& oProt, ZYLUnicodeString& oRest);
// oLast the last "/"-separated component (trailing "/" skipped), oHead the
// text before the separator that precedes it.
void DecomposePath(const ZYLUnicodeString& iPath, ZYLUnicodeString& oLast, ZYLUnicodeString& oHead);

#endif
