// What the edge fillet and chamfer commands share about picked elements:
// the edge or face a picked path designates, the reference feature made
// for it, the sharpness of a face's limits, the lists of kinds the panels
// count, the journal records of the commands and the repair of a feature
// whose stored elements were lost.
//
// Stateless free functions; errors of the platform pass through.
#ifndef ZYLPrtDressupPicks_h
#define ZYLPrtDressupPicks_h

#include <functional>
#include <string>
#include <vector>

#include "ZYLIPrtContainer.h"
#include "ZYLISpecObject.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLICkeParm.h"
#include "ZYLIShape.h"
#include "ZYLPathElement.h"
#include "ZYLSO.h"

class ZYLCkeParm;

class ZYLPrtModifyCmd;

// Scripting interface names of the dress-up commands' records.
inline constexpr const char* ZYLMOConstRadEdgeFilletName = "ZYLMOConstRadEdgeFillet";
inline constexpr const char* ZYLMOFilletName = "ZYLMOFillet";
inline constexpr const char* ZYLMOChamferName = "ZYLMOChamfer";

// The edge (or face) access a path designates, null when none.
ZYLIREdge_var ZYLPrtPickedEdge(ZYLPathElement* iPath);
ZYLIRSur_var ZYLPrtPickedFace(ZYLPathElement* iPath);
// The part container of the current editor's UI-active part (null none).
ZYLIPrtContainer_var ZYLPrtUIContainer();
// A reference feature of the access's first cell, on a temporary body,
// relative to iInput (null: the current body); null when the access has
// no cell.
ZYLISpecObject_var ZYLPrtReferenceOf(ZYLIBRepAccess* iAccess, const ZYLISpecObject_var& iInput);
// 1 when the face has at least one sharp limiting edge on the shape (or
// the faces smoothly propagated from it), else 0.
int ZYLPrtFaceHasSharpLimit(ZYLIRSur* iFace, const ZYLISpecObject_var& iShape);
// "Edge" for an edge reference, "Face" for a face reference, "" else.
const char* ZYLPrtReferenceKind(const ZYLISpecObject_var& iReference);
// 1 when the B-rep feature still names a cell.
int ZYLPrtReferenceResolves(const ZYLISpecObject_var& iReference);
// The feature's input shape (its master for slave geometry), null none.
ZYLISpecObject_var ZYLPrtInputShapeOf(const ZYLISpecObject_var& iFeature);

// The handle of a feature's knowledge parameter (null for null).
ZYLICkeParm_var ZYLPrtParmHandle(ZYLCkeParm* iParm);

// Journal records while a macro is recorded (none otherwise): a list edit
// with one reference argument, a property with one integer argument.
void ZYLPrtJournalReference(const char* iMethod, const char* iInterface, const ZYLISpecObject_var& iReceiver,
                            const ZYLISpecObject_var& iObject);
void ZYLPrtJournalInteger(const char* iMethod, const char* iInterface, const ZYLISpecObject_var& iReceiver,
                          int iValue);

// The repair of a reopened dress-up: every object that no longer resolves
// (and, with sick features in the update error, every sick feature, taken
// out of the error) is shown in the command's display, removed with
// iRemove and counted; the objects that stay are listed with iList (their
// kind). iKeep / iRemoveKeep: the same for edges to keep (may be empty).
// Anything removed raises the input error "PrtFilletInp8" with the counts
// of edges and faces.
void ZYLPrtRepairObjects(ZYLPrtModifyCmd& iCommand, const ZYLISpecObject_var& iFeature,
                         ZYLListVal<ZYLISpecObject_var>* iObjects,
                         const std::function<void(ZYLListVal<ZYLISpecObject_var>)>& iRemove,
                         const std::function<void(const char*)>& iList, bool iListWithSick,
                         ZYLListVal<ZYLISpecObject_var>* iKeep,
                         const std::function<void(ZYLListVal<ZYLISpecObject_var>)>& iRemoveKeep,
                         const std::function<void()>& iListKeep);

// The current selection's edges and faces the feature takes as lying on
// its body, appended to ioPending with one more reference each (a null
// element ends the reading).
void ZYLPrtReadSelection(ZYLSO* iSelection, ZYLIShape* iFeature, std::vector<ZYLPathElement*>& ioPending);

// One pass of picks: an element already among the objects goes to
// oRemove (its line withdrawn with iWithdraw), a sharp edge or a face with
// a sharp limit gets a reference on iInput, listed with iList, into oAdd;
// any other raises its input error ("PrtFilletInp1" or "PrtFilletInp2")
// after leaving the highlighted set, the pass aborted before anything is
// applied. An element picked on a later result is named on the input it
// comes from; one the input does not lead to (made by the feature itself
// or a later one) is refused in the same way.
void ZYLPrtSortPicks(const std::vector<ZYLPathElement*>& iPending, ZYLListVal<ZYLISpecObject_var>* iObjects,
                     const ZYLISpecObject_var& iInput, ZYLHSO* iHighlighted,
                     const std::function<void(const char*)>& iList, const std::function<void(const char*)>& iWithdraw,
                     ZYLListVal<ZYLISpecObject_var>& oAdd, ZYLListVal<ZYLISpecObject_var>& oRemove);

// The fillet input errors (0x20000 plus the key's number in hexadecimal
// digits: 10 gives 0x20010).
[[noreturn]] void ZYLPrtRaiseFilletInput(int iNumber, int iEdges = -1, int iFaces = -1);
unsigned ZYLPrtFilletInputId(int iNumber);

#endif
