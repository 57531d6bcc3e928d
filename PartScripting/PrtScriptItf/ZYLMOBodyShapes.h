// The scripting interfaces of the operations between bodies and of the
// surface-based features. ZYLMOBooleanShape adds get_Body (the operand
// body's ZYLMOBody); ZYLMOAdd, ZYLMOAssemble, ZYLMOIntersect and ZYLMORemove
// add nothing, so their forwarders number get_Body 1 and ZYLMOBase's
// operations 2 to 6. ZYLMOSewing's scripting name is "SewSurface".
#ifndef ZYLMOBodyShapes_h
#define ZYLMOBodyShapes_h

#include "ZYLMOMechanical.h"
#include "ZYLMOParameters.h"

// Each entry gives M the level L, a number, the operation's name, its parameter list and the bare
// arguments. The lists stand in parentheses so that a comma between two parameters does not split
// the macro's arguments.
#define ZYLMOBooleanShape_OPS(M, L) M(L, 1, get_Body, (ZYLMOBody * *oBody), (oBody))
// An _ALL list puts the parent's operations before its own. Numbers restart at each level, so L is
// needed to tell them apart.
#define ZYLMOBooleanShape_ALL(M) ZYLMOShape_ALL(M) ZYLMOBooleanShape_OPS(M, ZYLMOBooleanShape)
ZYLScriptInterface(ZYLMOBooleanShape, ZYLMOShape, ZYLMOBooleanShape_OPS);

// The list is empty but must exist, since the interface declaration below is given its name. An
// operation added here must also be appended to ZYLMOAdd_ALL, which now repeats the parent's list
// alone.
#define ZYLMOAdd_OPS(M, L)
#define ZYLMOAdd_ALL(M) ZYLMOBooleanShape_ALL(M)
ZYLScriptInterface(ZYLMOAdd, ZYLMOBooleanShape, ZYLMOAdd_OPS);
#define ZYLMOAssemble_OPS(M, L)
#define ZYLMOAssemble_ALL(M) ZYLMOBooleanShape_ALL(M)
ZYLScriptInterface(ZYLMOAssemble, ZYLMOBooleanShape, ZYLMOAssemble_OPS);
#define ZYLMOIntersect_OPS(M, L)
#define ZYLMOIntersect_ALL(M) ZYLMOBooleanShape_ALL(M)
ZYLScriptInterface(ZYLMOIntersect, ZYLMOBooleanShape, ZYLMOIntersect_OPS);
// As with the three interfaces above, only the type tells this one apart; get_Body comes from
// ZYLMOBooleanShape.
#define ZYLMORemove_OPS(M, L)
#define ZYLMORemove_ALL(M) ZYLMOBooleanShape_ALL(M)
ZYLScriptInterface(ZYLMORemove, ZYLMOBooleanShape, ZYLMORemove_OPS);

// The trim's and the surface-based features' operations are listed with
// their objects.
#define ZYLMOTrim_OPS(M, L)                                                                         \
  M(L, 1, AddFaceToRemove, (ZYLMOReference * iFace), (iFace))                                       \
  M(L, 2, AddFaceToRemove2, (ZYLMOReference * iFace, ZYLMOReference* iAdjacent), (iFace, iAdjacent)) \
  M(L, 3, WithdrawFaceToRemove, (ZYLMOReference * iFace), (iFace))                                  \
  M(L, 4, WithdrawFaceToRemove2, (ZYLMOReference * iFace, ZYLMOReference* iAdjacent),               \
    (iFace, iAdjacent))                                                                             \
  M(L, 5, AddFaceToKeep, (ZYLMOReference * iFace), (iFace))                                         \
  M(L, 6, AddFaceToKeep2, (ZYLMOReference * iFace, ZYLMOReference* iAdjacent), (iFace, iAdjacent))   \
  M(L, 7, WithdrawFaceToKeep, (ZYLMOReference * iFace), (iFace))                                    \
  M(L, 8, WithdrawFaceToKeep2, (ZYLMOReference * iFace, ZYLMOReference* iAdjacent), (iFace, iAdjacent))
// Two entries here have number 1: get_Body at level ZYLMOBooleanShape and AddFaceToRemove at level
// ZYLMOTrim.
#define ZYLMOTrim_ALL(M) ZYLMOBooleanShape_ALL(M) ZYLMOTrim_OPS(M, ZYLMOTrim)
ZYLScriptInterface(ZYLMOTrim, ZYLMOBooleanShape, ZYLMOTrim_OPS);

// Adds no operation and serves as the common parent of the close, thick, sewing and split
// interfaces.
#define ZYLMOSurfaceBasedShape_OPS(M, L)
#define ZYLMOSurfaceBasedShape_ALL(M) ZYLMOShape_ALL(M)
ZYLScriptInterface(ZYLMOSurfaceBasedShape, ZYLMOShape, ZYLMOSurfaceBasedShape_OPS);
// Here numbers and slots agree. The swap operation takes the new element, whereas swap_OffsetSide
// of ZYLMOThickSurface takes no argument.
#define ZYLMOCloseSurface_OPS(M, L)                                       \
  M(L, 1, get_CloseElement, (ZYLMOReference * *oElement), (oElement))     \
  M(L, 2, swap_CloseElement, (ZYLMOReference * iElement), (iElement))
#define ZYLMOCloseSurface_ALL(M) ZYLMOSurfaceBasedShape_ALL(M) ZYLMOCloseSurface_OPS(M, ZYLMOCloseSurface)
ZYLScriptInterface(ZYLMOCloseSurface, ZYLMOSurfaceBasedShape, ZYLMOCloseSurface_OPS);
// Numbered out of slot order: the offsets and the side first.
#define ZYLMOThickSurface_OPS(M, L)                                       \
  M(L, 5, get_OffsetElement, (ZYLMOReference * *oElement), (oElement))    \
  M(L, 6, swap_OffsetElement, (ZYLMOReference * iElement), (iElement))    \
  M(L, 1, get_TopOffset, (ZYLMOLength * *oOffset), (oOffset))             \
  M(L, 2, get_BotOffset, (ZYLMOLength * *oOffset), (oOffset))             \
  M(L, 3, get_OffsetSide, (int32_t * oSide), (oSide))                     \
  M(L, 4, swap_OffsetSide, (), ())
// Slots follow the order of the lines, not the numbers: get_OffsetElement has the first slot but
// number 5, get_TopOffset the third slot but number 1. Sorting the lines by number would move the
// slots.
#define ZYLMOThickSurface_ALL(M) ZYLMOSurfaceBasedShape_ALL(M) ZYLMOThickSurface_OPS(M, ZYLMOThickSurface)
ZYLScriptInterface(ZYLMOThickSurface, ZYLMOSurfaceBasedShape, ZYLMOThickSurface_OPS);
// Sides 0 or 1 (any nonzero value is 1). Numbered out of slot order.
#define ZYLMOSewing_OPS(M, L)                                             \
  M(L, 3, get_Surface, (ZYLMOReference * *oElement), (oElement))          \
  M(L, 4, put_Surface, (ZYLMOReference * iElement), (iElement))           \
  M(L, 1, get_SewingSide, (int32_t * oSide), (oSide))                     \
  M(L, 2, put_SewingSide, (int32_t iSide), (iSide))
// The surface pair fills the first two slots with numbers 3 and 4, the side pair the next two with
// 1 and 2.
#define ZYLMOSewing_ALL(M) ZYLMOSurfaceBasedShape_ALL(M) ZYLMOSewing_OPS(M, ZYLMOSewing)
ZYLScriptInterface(ZYLMOSewing, ZYLMOSurfaceBasedShape, ZYLMOSewing_OPS);
// Laid out like ZYLMOSewing, with the surface first and the side numbered 1 and 2. Only the names
// of the side operations differ.
#define ZYLMOSplit_OPS(M, L)                                              \
  M(L, 3, get_Surface, (ZYLMOReference * *oElement), (oElement))          \
  M(L, 4, put_Surface, (ZYLMOReference * iElement), (iElement))           \
  M(L, 1, get_SplittingSide, (int32_t * oSide), (oSide))                  \
  M(L, 2, put_SplittingSide, (int32_t iSide), (iSide))
// ZYLMOSurfaceBasedShape adds nothing, so this amounts to the operations of ZYLMOShape followed by
// the four above.
#define ZYLMOSplit_ALL(M) ZYLMOSurfaceBasedShape_ALL(M) ZYLMOSplit_OPS(M, ZYLMOSplit)
ZYLScriptInterface(ZYLMOSplit, ZYLMOSurfaceBasedShape, ZYLMOSplit_OPS);

#endif
