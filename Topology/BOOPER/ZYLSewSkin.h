// The selection rule of the operator's SewSkin (defined with it, with
// RemoveLump and the wire Simplify, in ZYLSewSkin.cpp), and the check of a
// skin's domains that sewing and relimitation share: after the volumes
// are cut along a skin body, each piece of skin that crosses a volume has
// an in volume and an out volume; one of the two changes its selection.
//
// Layout: a free function over the result occurrences of the cut and the
// intersection skins.
//
// Lifetime: nothing is kept; the skins and occurrences stay the caller's.
//
// Failures: an intersection skin without its two adjacent composite
// volumes, or a composite without volume, raises ZYLSubdInternalError
// 0x2000d before any selection changes; a side other than 1 or -1 raises
// 0x2000d.
#ifndef ZYLSewSkin_h
#define ZYLSewSkin_h

class ZYLCXShell;
class ZYLDomain;
class ZYLSubdArrayIntersectionSkinP;
class ZYLSubdArrayOccurenceP;
class ZYLTopologicalOperator;

// Side 1 toggles the out volume of each skin (unless it is also an in
// volume), side -1 its in volume; occurrences of neither kind are left.
void ZYLSubdSewingSelection(ZYLTopologicalOperator* op, ZYLSubdArrayOccurenceP* results, int side,
                            ZYLSubdArrayIntersectionSkinP* skins);

// The concrete shell of a skin's domain: a domain of low dimension 2 whose
// implementation is a concrete shell of low dimension 2 lying in space
// (high dimension 3); null for anything else, null included.
ZYLCXShell* ZYLSkinShellOf(ZYLDomain* domain);

#endif
