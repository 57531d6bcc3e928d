// The element readings the draft modify command shares between its
// actions: the part a path lies in, the face or edge feature of a picked
// reference surface or edge, the label a panel field shows for an element,
// whether a B-rep element is lost, and the reference surfaces of a face
// feature (one access per face it names on the current body).
// Stateless; nothing raised of their own (the modeler's errors pass).
#ifndef ZYLPrtDraftPicks_h
#define ZYLPrtDraftPicks_h

#include <vector>

#include "ZYLISpecObject.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPathElement.h"

// The element of the path answering ZYLIPrtPart, as a feature; empty when
// none (or no path).
ZYLISpecObject_var ZYLPrtDraftPartOf(ZYLPathElement* iPath);
// The part of the current editor's active path; empty when none.
ZYLISpecObject_var ZYLPrtDraftEditorPart();
// The B-rep feature of a reference surface or edge on the part's body;
// empty when it cannot be named.
ZYLISpecObject_var ZYLPrtDraftFeatureOf(ZYLBaseUnknown* iAccess);
// "Face" for an element with faces, "Plane" for a plane, else "Skin".
const char* ZYLPrtDraftFieldLabel(const ZYLISpecObject_var& iElement);
// 1 for a B-rep element that no longer finds its cells.
int ZYLPrtDraftUnresolved(const ZYLISpecObject_var& iElement);
// The feature a draft's faces are picked on: its input feature, else the
// draft itself.
ZYLISpecObject_var ZYLPrtDraftScope(const ZYLISpecObject_var& iDraft);
// The reference surfaces of the faces a face feature names (one each),
// picked on the scope feature.
std::vector<ZYLIRSur_var> ZYLPrtDraftSurfaces(const ZYLISpecObject_var& iFace,
                                              const ZYLISpecObject_var& iScope = ZYLISpecObject_var());
// The reference surface of one face cell picked on the scope (null for null).
ZYLIRSur_var ZYLPrtDraftSurfaceOf(ZYLCell* iFace, const ZYLISpecObject_var& iScope = ZYLISpecObject_var());
// 1 when both designate the same faces.
int ZYLPrtDraftSameSurface(ZYLIRSur* iFirst, ZYLIRSur* iSecond);

#endif
