// The selection services of the draft feature and the orientation of
// edge and surface selections: the faces to draft from selected reference
// surfaces (with, in smooth mode, the faces joined to them by smooth
// edges), the reference surfaces next to given ones, and the orientation
// of an edge or surface B-rep element.
//
// Stateless free functions, each writing its entry line on the solid
// features' trace channel. The draft functions let a platform error go on
// up after an "ERROR in ZYLPrtDraftServices::" line; the orientation
// functions never raise: any failure answers 0, which callers read as no
// orientation.
// Ownership: the lists answered are new and belong to the caller; a list
// of reference surfaces holds one reference on each (ZYLPrtReleaseAccesses
// takes it as a list of accesses). A null body stands for the part's
// current solid (GetSolid).
#ifndef ZYLPrtDraftServices_h
#define ZYLPrtDraftServices_h

#include "ZYLPrtFilletServices.h"

// The faces of the selected surfaces and, in smooth mode, before them the
// faces smooth propagation reaches; each face once.
ZYLListPtrZYLCell* GetPropagation(const ZYLIPrtContainer_var& iContainer, ZYLListPtrZYLIBRepAccess* iSurfaces,
                                  ZYLPrtDraftPropagation iMode, ZYLBody_var iBody);
// In smooth mode the faces smooth propagation reaches from the selected
// surfaces' faces (those left out); in mode none, none.
ZYLListPtrZYLCell* GetOnlyPropagation(const ZYLIPrtContainer_var& iContainer, ZYLListPtrZYLIBRepAccess* iSurfaces,
                                      ZYLPrtDraftPropagation iMode, ZYLBody_var iBody);
// The reference surfaces sharing an edge with one of the surfaces within
// the scope feature's result, the given ones excluded, each once.
ZYLListPtrZYLIRSur* GetRSurNeighbours(const ZYLIPrtContainer_var& iContainer, ZYLListPtrZYLIRSur* iSurfaces,
                                      const ZYLISpecObject_var& iScope);
// The orientation of an edge element (ZYLIMfFedge): its first edge's
// orientation relative to the named edge times the edge's own on its
// curve; 0 on failure.
int GetFEdgeOrientation(const ZYLISpecObject_var& iEdgeElement);
// The orientation the element's orientation interface (ZYLIOrientation)
// answers; 0 on failure.
int GetFSurOrientation(const ZYLISpecObject_var& iSurfaceElement);

#endif
