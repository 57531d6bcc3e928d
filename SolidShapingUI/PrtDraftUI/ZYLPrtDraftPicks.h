// The element readings the draft modify command shares between its
// actions: the part a path lies in, the face or edge feature of a picked
// reference surface or edge, the label a panel field shows for an element,
// whether a B-rep element is lost, the reference surfaces of a face
// feature (one access per face it names on the current body), and what a
// picked line or plane stands for.
// Stateless; nothing raised of their own (the modeler's errors pass).
#ifndef ZYLPrtDraftPicks_h
#define ZYLPrtDraftPicks_h

#include <vector>

#include "ZYLISpecObject.h"
#include "ZYLMfBRepAccess.h"
#include "ZYLPathElement.h"

class ZYLGeometry;

// The element of the path answering ZYLIPrtPart, as a feature; empty when
// none (or no path).
ZYLISpecObject_var ZYLPrtDraftPartOf(ZYLPathElement* iPath);
// The part of the current editor's active path; empty when none.
ZYLISpecObject_var ZYLPrtDraftEditorPart();
// The B-rep feature of a reference surface or edge on the part's body;
// empty when it cannot be named.
ZYLISpecObject_var ZYLPrtDraftFeatureOf(ZYLBaseUnknown* iAccess);
// "Face" for an element with faces, "Plane" for a plane or a feature whose
// geometry is one, else "Skin".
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

// The line (type "ZYLIMfMonoDimResult") or plane ("ZYLIMfBiDimResult") a
// pick designates: the one nearest the path's leaf; null for other types.
ZYLGeometry* ZYLPrtDraftPickedGeometry(ZYLPathElement* iPath, const char* iType);
// The feature of the path that stands for that geometry: the nearest above
// it (the part excepted) whose first geometry is it (its curve or surface),
// or whose result is that one curve or surface; empty when none does (a
// sketch, a set or a body holding it among others).
ZYLISpecObject_var ZYLPrtDraftStandingFeature(ZYLPathElement* iPath, ZYLGeometry* iGeometry);
// The feature the part makes for a picked line or plane that no feature of
// the path stands for: the B-rep feature of the edge or face it carries in
// the result of the feature holding it, else a datum of a copy of it (made
// through the part container's datum factory). Empty for other types, for
// geometry a feature stands for, or without a part.
ZYLISpecObject_var ZYLPrtDraftDatumFromPath(ZYLPathElement* iPath, const char* iType);

#endif
