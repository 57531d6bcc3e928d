// The cut of two lists of bodies and the trim of its result, the free half
// of the operator's CutBodies and BuildTrimmedBody: the joint activation of
// two bodies (the first replaced by a copy when the second takes cells
// over), the compatibility of two multi-volumes with the three piece lists
// (A first outside second, B second outside first, C common), the
// manifolds of the pieces, the trim of one lump down to its selected
// volumes, the check that an operand is active, and the removal of the
// composite volumes of a list of volumes (the compatible cut keeps every
// piece).
//
// Layout: free functions; the lists are the platform's 1-based cell lists,
// the arrays the engine's occurrence arrays.
//
// Lifetime: the cut's multi-volumes live for one cut; the pieces live on in
// the result body. An activation copy lives for the operation that asked
// for it; its caller removes it.
//
// Failures: ZYLSubdInternalError 0x2000d for missing structure (a domain
// given without its concrete domain, a cell without occurrence, three empty
// arrays, a body that cannot be activated, an inactive operand of a cut), 0x20006
// for a selection neither true nor false; the engine's errors pass through.
#ifndef ZYLCutBodies_h
#define ZYLCutBodies_h

#include "ZYLLists.h"

class ZYLBody;
class ZYLCXBody;
class ZYLCXDomain;
class ZYLDomain;
class ZYLKRNJournalList;
class ZYLSubdArrayOccurenceP;
class ZYLSubdMultiVolume;
ZYLDeclareListPtr(ZYLCell);

// Activates both bodies; when the second takes cells of the first over,
// the first (and its domain) are replaced by copies made with the journal,
// the attributes under the non-zero keys carried over to the copied faces.
// With freezeInputs both inputs are completed frozen. 1 when a copy was
// made, else 0.
int ZYLCXActivateBodies(ZYLBody*& first, ZYLCXBody*& firstImpl, ZYLCXBody* second, ZYLKRNJournalList* journal,
                        int firstKey, int secondKey, int freezeInputs, ZYLDomain** firstDomain,
                        ZYLCXDomain** firstDomainImpl, ZYLCXDomain* secondDomainImpl);
// Makes the two multi-volumes compatible and lists the pieces' volumes.
void CompatibleMultiMulti(ZYLSubdMultiVolume* first, ZYLSubdMultiVolume* second, ZYLListPtrZYLCell& onlyFirst,
                          ZYLListPtrZYLCell& onlySecond, ZYLListPtrZYLCell& common, int manifold);
// The manifolds of the pieces of a cut.
void CalculateManifolds(ZYLSubdArrayOccurenceP& onlyFirst, ZYLSubdArrayOccurenceP& onlySecond,
                        ZYLSubdArrayOccurenceP& common);
// The manifolds of the occurrences, restricted to them, in body.
void CalculateManifoldsRestricted(ZYLCXBody* body, ZYLSubdArrayOccurenceP& occurrences);
// Trims one lump of body down to its selected volumes.
void BuildTrimmedBody(ZYLBody* body, ZYLDomain* domain);
void BuildTrimmedBody(ZYLBody* body, ZYLDomain* domain, ZYLSubdArrayOccurenceP& kept, ZYLSubdArrayOccurenceP& created);
// Trims every domain of the list, in order, except that the lumps whose
// volumes are all dropped go first: the cells the operands share along a
// line or a point of contact then bound only the kept volumes' faces when
// the kept composites are simplified.
void BuildTrimmedBodies(ZYLBody* body, const ZYLListPtr<ZYLDomain>& domains);
// A diagnostic only: a line on the error stream when the body is not
// active; nothing is raised for it (the caller decides). A null body
// raises ZYLSubdInternalError 0x2000d.
void ThrowIfBodyNotActive(ZYLCXBody* body);
// Destroys and deletes the composite volume of each volume of the list.
void DestroyCellsComposites(ZYLListPtrZYLCell& volumes);

#endif
