// The scripting interfaces of the dress-up and transformation features;
// their operations are listed with their objects.
#ifndef ZYLMODressUpShapes_h
#define ZYLMODressUpShapes_h

#include "ZYLMOMechanical.h"
#include "ZYLMOParameters.h"

#define ZYLMODressUpShape_OPS(M, L)
#define ZYLMODressUpShape_ALL(M) ZYLMOShape_ALL(M)
ZYLScriptInterface(ZYLMODressUpShape, ZYLMOShape, ZYLMODressUpShape_OPS);
#define ZYLMOFillet_OPS(M, L)
#define ZYLMOFillet_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMOFillet_OPS(M, ZYLMOFillet)
ZYLScriptInterface(ZYLMOFillet, ZYLMODressUpShape, ZYLMOFillet_OPS);
#define ZYLMOEdgeFillet_OPS(M, L)
#define ZYLMOEdgeFillet_ALL(M) ZYLMOFillet_ALL(M) ZYLMOEdgeFillet_OPS(M, ZYLMOEdgeFillet)
ZYLScriptInterface(ZYLMOEdgeFillet, ZYLMOFillet, ZYLMOEdgeFillet_OPS);
#define ZYLMOConstRadEdgeFillet_OPS(M, L)
#define ZYLMOConstRadEdgeFillet_ALL(M) ZYLMOEdgeFillet_ALL(M) ZYLMOConstRadEdgeFillet_OPS(M, ZYLMOConstRadEdgeFillet)
ZYLScriptInterface(ZYLMOConstRadEdgeFillet, ZYLMOEdgeFillet, ZYLMOConstRadEdgeFillet_OPS);
#define ZYLMOVarRadEdgeFillet_OPS(M, L)
#define ZYLMOVarRadEdgeFillet_ALL(M) ZYLMOEdgeFillet_ALL(M) ZYLMOVarRadEdgeFillet_OPS(M, ZYLMOVarRadEdgeFillet)
ZYLScriptInterface(ZYLMOVarRadEdgeFillet, ZYLMOEdgeFillet, ZYLMOVarRadEdgeFillet_OPS);
#define ZYLMOFaceFillet_OPS(M, L)
#define ZYLMOFaceFillet_ALL(M) ZYLMOFillet_ALL(M) ZYLMOFaceFillet_OPS(M, ZYLMOFaceFillet)
ZYLScriptInterface(ZYLMOFaceFillet, ZYLMOFillet, ZYLMOFaceFillet_OPS);
#define ZYLMOTritangentFillet_OPS(M, L)
#define ZYLMOTritangentFillet_ALL(M) ZYLMOFillet_ALL(M) ZYLMOTritangentFillet_OPS(M, ZYLMOTritangentFillet)
ZYLScriptInterface(ZYLMOTritangentFillet, ZYLMOFillet, ZYLMOTritangentFillet_OPS);
// Shell: the live inner and outer thicknesses, the faces to remove.
#define ZYLMOShell_OPS(M, L)                                                 \
  M(L, 1, get_InternalThickness, (ZYLMOLength * *oThickness), (oThickness)) \
  M(L, 2, get_ExternalThickness, (ZYLMOLength * *oThickness), (oThickness)) \
  M(L, 3, get_FacesToRemove, (ZYLMOReferences * *oFaces), (oFaces))         \
  M(L, 4, AddFaceToRemove, (ZYLMOReference * iFace), (iFace))               \
  M(L, 5, WithdrawFaceToRemove, (ZYLMOReference * iFace), (iFace))
#define ZYLMOShell_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMOShell_OPS(M, ZYLMOShell)
ZYLScriptInterface(ZYLMOShell, ZYLMODressUpShape, ZYLMOShell_OPS);
#define ZYLMOThickness_OPS(M, L)                                       \
  M(L, 1, get_Offset, (ZYLMOLength * *oOffset), (oOffset))            \
  M(L, 2, get_FacesToThicken, (ZYLMOReferences * *oFaces), (oFaces))  \
  M(L, 3, AddFaceToThicken, (ZYLMOReference * iFace), (iFace))        \
  M(L, 4, WithdrawFaceToThicken, (ZYLMOReference * iFace), (iFace))
#define ZYLMOThickness_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMOThickness_OPS(M, ZYLMOThickness)
ZYLScriptInterface(ZYLMOThickness, ZYLMODressUpShape, ZYLMOThickness_OPS);
#define ZYLMOChamfer_OPS(M, L)
#define ZYLMOChamfer_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMOChamfer_OPS(M, ZYLMOChamfer)
ZYLScriptInterface(ZYLMOChamfer, ZYLMODressUpShape, ZYLMOChamfer_OPS);
#define ZYLMODraft_OPS(M, L)
#define ZYLMODraft_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMODraft_OPS(M, ZYLMODraft)
ZYLScriptInterface(ZYLMODraft, ZYLMODressUpShape, ZYLMODraft_OPS);
#define ZYLMOScaling_OPS(M, L)                                                 \
  M(L, 1, get_ScalingReference, (ZYLMOReference * *oReference), (oReference)) \
  M(L, 2, put_ScalingReference, (ZYLMOReference * iReference), (iReference))  \
  M(L, 3, get_Factor, (ZYLMORealParam * *oFactor), (oFactor))
#define ZYLMOScaling_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMOScaling_OPS(M, ZYLMOScaling)
ZYLScriptInterface(ZYLMOScaling, ZYLMODressUpShape, ZYLMOScaling_OPS);

// The repartitions of the patterns: counts and spacings, live parameters.
#define ZYLMORepartition_OPS(M, L) M(L, 1, get_InstancesCount, (ZYLMOIntParam * *oCount), (oCount))
#define ZYLMORepartition_ALL(M) ZYLMOBase_ALL(M) ZYLMORepartition_OPS(M, ZYLMORepartition)
ZYLScriptInterface(ZYLMORepartition, ZYLMOBase, ZYLMORepartition_OPS);
#define ZYLMOLinearRepartition_OPS(M, L) M(L, 1, get_Spacing, (ZYLMOLength * *oSpacing), (oSpacing))
#define ZYLMOLinearRepartition_ALL(M) ZYLMORepartition_ALL(M) ZYLMOLinearRepartition_OPS(M, ZYLMOLinearRepartition)
ZYLScriptInterface(ZYLMOLinearRepartition, ZYLMORepartition, ZYLMOLinearRepartition_OPS);
#define ZYLMOAngularRepartition_OPS(M, L) M(L, 1, get_AngularSpacing, (ZYLMOAngle * *oSpacing), (oSpacing))
#define ZYLMOAngularRepartition_ALL(M) ZYLMORepartition_ALL(M) ZYLMOAngularRepartition_OPS(M, ZYLMOAngularRepartition)
ZYLScriptInterface(ZYLMOAngularRepartition, ZYLMORepartition, ZYLMOAngularRepartition_OPS);
#define ZYLMOUserRepartition_OPS(M, L)                                      \
  M(L, 1, get_FeatureToLocatePosotions, (ZYLMOBase * *oFeature), (oFeature)) \
  M(L, 2, AddFeatureToLocatePositions, (ZYLMOBase * iFeature), (iFeature))
#define ZYLMOUserRepartition_ALL(M) ZYLMORepartition_ALL(M) ZYLMOUserRepartition_OPS(M, ZYLMOUserRepartition)
ZYLScriptInterface(ZYLMOUserRepartition, ZYLMORepartition, ZYLMOUserRepartition_OPS);

#define ZYLMOTransformationShape_OPS(M, L)
#define ZYLMOTransformationShape_ALL(M) ZYLMOShape_ALL(M)
ZYLScriptInterface(ZYLMOTransformationShape, ZYLMOShape, ZYLMOTransformationShape_OPS);
// Patterns. Positions (i, j) count from 0 along the first (radial) and
// second (angular) direction.
#define ZYLMOPattern_OPS(M, L)                                          \
  M(L, 1, get_ItemToCopy, (ZYLMOBase * *oItem), (oItem))               \
  M(L, 2, put_ItemToCopy, (ZYLMOBase * iItem), (iItem))                \
  M(L, 3, get_RotationAngle, (ZYLMOAngle * *oAngle), (oAngle))         \
  M(L, 4, ActivatePosition, (int32_t iFirst, int32_t iSecond), (iFirst, iSecond)) \
  M(L, 5, DesactivatePosition, (int32_t iFirst, int32_t iSecond), (iFirst, iSecond))
#define ZYLMOPattern_ALL(M) ZYLMOTransformationShape_ALL(M) ZYLMOPattern_OPS(M, ZYLMOPattern)
ZYLScriptInterface(ZYLMOPattern, ZYLMOTransformationShape, ZYLMOPattern_OPS);
#define ZYLMOCircPattern_OPS(M, L)                                                   \
  M(L, 1, get_RadialDirectionRow, (ZYLMOIntParam * *oRow), (oRow))                  \
  M(L, 2, get_AngularDirectionRow, (ZYLMOIntParam * *oRow), (oRow))                 \
  M(L, 3, get_RadialAlignment, (ZYLBoolean * oAlignment), (oAlignment))             \
  M(L, 4, put_RadialAlignment, (ZYLBoolean iAlignment), (iAlignment))               \
  M(L, 5, get_RotationOrientation, (ZYLBoolean * oOrientation), (oOrientation))     \
  M(L, 6, put_RotationOrientation, (ZYLBoolean iOrientation), (iOrientation))       \
  M(L, 7, get_RadialRepartition, (ZYLMOLinearRepartition * *oRepartition), (oRepartition))   \
  M(L, 8, get_AngularRepartition, (ZYLMOAngularRepartition * *oRepartition), (oRepartition)) \
  M(L, 9, GetRotationCenter, (SAFEARRAY * ioCenter), (ioCenter))                    \
  M(L, 10, SetRotationCenter, (ZYLMOReference * iCenter), (iCenter))                \
  M(L, 11, GetRotationAxis, (SAFEARRAY * ioAxis), (ioAxis))                         \
  M(L, 12, SetRotationAxis, (ZYLMOReference * iAxis), (iAxis))
#define ZYLMOCircPattern_ALL(M) ZYLMOPattern_ALL(M) ZYLMOCircPattern_OPS(M, ZYLMOCircPattern)
ZYLScriptInterface(ZYLMOCircPattern, ZYLMOPattern, ZYLMOCircPattern_OPS);
#define ZYLMORectPattern_OPS(M, L)                                                   \
  M(L, 1, get_FirstDirectionRow, (ZYLMOIntParam * *oRow), (oRow))                   \
  M(L, 2, get_SecondDirectionRow, (ZYLMOIntParam * *oRow), (oRow))                  \
  M(L, 3, get_FirstOrientation, (ZYLBoolean * oOrientation), (oOrientation))        \
  M(L, 4, put_FirstOrientation, (ZYLBoolean iOrientation), (iOrientation))          \
  M(L, 5, get_SecondOrientation, (ZYLBoolean * oOrientation), (oOrientation))       \
  M(L, 6, put_SecondOrientation, (ZYLBoolean iOrientation), (iOrientation))         \
  M(L, 7, get_FirstDirectionRepartition, (ZYLMOLinearRepartition * *oRepartition), (oRepartition))  \
  M(L, 8, get_SecondDirectionRepartition, (ZYLMOLinearRepartition * *oRepartition), (oRepartition)) \
  M(L, 9, GetFirstDirection, (SAFEARRAY * ioDirection), (ioDirection))              \
  M(L, 10, SetFirstDirection, (ZYLMOReference * iElement), (iElement))              \
  M(L, 11, GetSecondDirection, (SAFEARRAY * ioDirection), (ioDirection))            \
  M(L, 12, SetSecondDirection, (ZYLMOReference * iElement), (iElement))
#define ZYLMORectPattern_ALL(M) ZYLMOPattern_ALL(M) ZYLMORectPattern_OPS(M, ZYLMORectPattern)
ZYLScriptInterface(ZYLMORectPattern, ZYLMOPattern, ZYLMORectPattern_OPS);
#define ZYLMOUserPattern_OPS(M, L)                                        \
  M(L, 1, get_FeatureToLocatePosotions, (ZYLMOBase * *oFeature), (oFeature)) \
  M(L, 2, AddFeatureToLocatePositions, (ZYLMOBase * iFeature), (iFeature))
#define ZYLMOUserPattern_ALL(M) ZYLMOPattern_ALL(M) ZYLMOUserPattern_OPS(M, ZYLMOUserPattern)
ZYLScriptInterface(ZYLMOUserPattern, ZYLMOPattern, ZYLMOUserPattern_OPS);
#define ZYLMOMirror_OPS(M, L)                                           \
  M(L, 1, get_MirroringPlane, (ZYLMOReference * *oPlane), (oPlane))     \
  M(L, 2, put_MirroringPlane, (ZYLMOReference * iPlane), (iPlane))      \
  M(L, 3, get_MirroringObject, (ZYLMOBase * *oObject), (oObject))       \
  M(L, 4, AddObjectToMirror, (ZYLMOBase * iObject), (iObject))
#define ZYLMOMirror_ALL(M) ZYLMOTransformationShape_ALL(M) ZYLMOMirror_OPS(M, ZYLMOMirror)
ZYLScriptInterface(ZYLMOMirror, ZYLMOTransformationShape, ZYLMOMirror_OPS);

#endif
