// Free functions the board libraries stand on. No state is kept between
// calls.
//
// Numbers: AtofPCB reads the leading decimal number of a board-file field
// ("62.992126", "-0.000000", "1e3"), independent of the locale; a field
// without number reads 0.
//
// Texts: the message builders read the message catalogs of SysBase
// (ZYLMsgCatalog). A catalog may be named with its ".ZYLNls" suffix
// ("ZYLPCBErrors.ZYLNls"), which is dropped. A missing key or catalog gives
// the key itself, so a caller always has a text to show.
//
// Relations: a behaviour feature points at another object through an
// attribute of kind external. PCBReadRelation answers what the attribute
// points at (resolving a link read back from a file); PCBReadInverseRelation
// answers the feature whose attribute of that name points at the object,
// among the features that hold a resolved link to it; PCBSolveRelation
// resolves the links of that name of every feature of a container, so that
// a later inverse read finds them. Nothing is answered for a feature that
// has no such attribute or for a link not yet resolved.
//
// Members: ListMembersPCB answers the members of the root container of the
// product's document (the features of a part) that answer the named
// interface: a new sequence that the caller gives to ZYLReleaseMembers,
// which releases each member and deletes the sequence; null when the
// product has no document.
//
// Board files: IsThereComponent scans a board file for a placement section
// holding at least one record. Lines are bounded: a line longer than
// ZYLBoardMaxLineLength characters makes the file refused (0), as does a
// file that cannot be read.
//
// Placement: positions are the absolute positions of the instances
// (ZYLIMovable). A component lies on the board's top face when its origin is
// above the board's plane (z > 0 in the board's frame), on the bottom face
// when below; on the plane, the side it faces decides. PlaceComponent puts
// the component in the board's plane, keeping its place and turn in that
// plane, facing up for "Top" and down for "Bottom"; Rotate180Component turns
// it over about its own x axis. FindComponentLocation answers "Top" or
// "Bottom" and sets oSide to 1 when the component faces away from its side
// (it must be turned over), else 0; without board or component it answers
// an empty text and 0. Objects that cannot move are left as they are.
#ifndef ZYLBoardServices_h
#define ZYLBoardServices_h

#include "ZYLBaseUnknown.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLIProduct.h"
#include "ZYLISpecObject.h"
#include "ZYLString.h"
#include "ZYLUnicodeString.h"

// The longest line a board file may hold.
inline constexpr int ZYLBoardMaxLineLength = 1023;
// The board libraries' own message catalog.
inline constexpr const char* ZYLBoardOwnCatalog = "BoardExchangeBase";

double AtofPCB(const char* iText);

ZYLUnicodeString BuildMessZYLUni(const ZYLString& iKey, const ZYLString& iCatalog);
ZYLUnicodeString BuildNameZYLUni(const ZYLString& iKey);
ZYLUnicodeString BuildLabelName(const ZYLUnicodeString& iName, const ZYLString& iCatalog);
ZYLString BuildName(const ZYLString& iKey);

ZYLBaseUnknown_var PCBReadRelation(const ZYLISpecObject_var& iFeature, const char* iRelation);
ZYLBaseUnknown_var PCBReadInverseRelation(const ZYLISpecObject_var& iFeature, const char* iRelation);
void PCBSolveRelation(const ZYLIContainer_var& iContainer, const char* iRelation);

_SEQUENCE_ZYLBaseUnknown_ptr* ListMembersPCB(const ZYLIProduct_var& iProduct, const char* iInterfaceName);

int IsThereComponent(const char* iFileName);

ZYLUnicodeString FindComponentLocation(const ZYLIProduct_var& iBoard, const ZYLIProduct_var& iComponent, int& oSide);
void Rotate180Component(const ZYLIProduct_var& iComponent);
void PlaceComponent(const ZYLIProduct_var& iBoard, const ZYLIProduct_var& iComponent, const char* iSide);

#endif
