/*
 * Implements a command header that adds an integer kind to the base header and answers its own
 * resource file before the base's.
 */
#include "ZYLMMUIModelHeader.h"

#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYLMMUIModelHeader, ZYLCommandHeader, ZYLImplementation, "ZYLNull", "MechModelerUI");

ZYLMMUIModelHeader::ZYLMMUIModelHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass,
                                       void* iArgument, int iKind)
    : ZYLCommandHeader(iId, iLibrary, iClass, iArgument), _kind(iKind) {}

ZYLMMUIModelHeader::ZYLMMUIModelHeader(const ZYLMMUIModelHeader& iOther)
    : ZYLCommandHeader(iOther), _kind(iOther._kind) {}

ZYLMMUIModelHeader::~ZYLMMUIModelHeader() = default;

// Goes through the copy constructor, so the copy keeps the kind as well as the base header's data.
ZYLCommandHeader* ZYLMMUIModelHeader::Clone() { return new ZYLMMUIModelHeader(*this); }

// Level 0 names this class's file; level 2 asks the base for level 1, so each class in the chain
// uses up one level.
ZYLString ZYLMMUIModelHeader::GetResourceFile(int iLevel) {
  return iLevel <= 0 ? ZYLString("ZYLMMUIModelHeader") : ZYLCommandHeader::GetResourceFile(iLevel - 1);
}
