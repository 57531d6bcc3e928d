// The scripting interfaces of the dress-up and transformation features;
// their operations are listed with their objects.
#ifndef ZYLMODressUpShapes_h
#define ZYLMODressUpShapes_h

#include "ZYLMOMechanical.h"
#include "ZYLMOParameters.h"

// The 32-bit codes of the dress-up properties (their meanings are the
// objects').
using ZYLMOFilletBoundaryRelimitation = int32_t;  // 0 automatic .. 4 maximum
using ZYLMOFilletEdgePropagation = int32_t;       // 0 minimal, 1 tangency
using ZYLMOFilletVariation = int32_t;             // 0 linear, 1 cubic
using ZYLMOChamferMode = int32_t;                 // 0 two lengths, 1 length and angle
using ZYLMOChamferPropagation = int32_t;          // 0 tangency, 1 minimal
using ZYLMOChamferOrientation = int32_t;          // 1 reference face reversed
using ZYLMODraftMode = int32_t;                   // 0 .. 2
using ZYLMODraftNeutralPropagationMode = int32_t; // 0 none, 1 tangency
using ZYLMODraftMultiselectionMode = int32_t;     // 0 or 1

// Empty, but needed as an argument of the declaration below. Fillets, shell, thickness, chamfer,
// draft and scaling all hang under this interface, so an operation added here would shift the
// slots of them all.
#define ZYLMODressUpShape_OPS(M, L)
// Leaves out ZYLMODressUpShape_OPS because that list is empty. If an operation is added there, it
// must be appended here too, or the lists built on this one will miss it.
#define ZYLMODressUpShape_ALL(M) ZYLMOShape_ALL(M)
ZYLScriptInterface(ZYLMODressUpShape, ZYLMOShape, ZYLMODressUpShape_OPS);
// The relimitation is common to all fillets, so it sits here and not in the edge, face and
// tritangent interfaces that derive from this one.
#define ZYLMOFillet_OPS(M, L)                                                                    \
  M(L, 1, get_FilletBoundaryRelimitation, (ZYLMOFilletBoundaryRelimitation * oRelimitation), (oRelimitation))           \
  M(L, 2, put_FilletBoundaryRelimitation, (ZYLMOFilletBoundaryRelimitation iRelimitation), (iRelimitation))
// Each _ALL list expands its parent's first, so the order runs from the root down to the interface
// itself. Here that is the operations of ZYLMOShape, then the two of ZYLMOFillet.
#define ZYLMOFillet_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMOFillet_OPS(M, ZYLMOFillet)
ZYLScriptInterface(ZYLMOFillet, ZYLMODressUpShape, ZYLMOFillet_OPS);
// Propagation applies to edge fillets alone; the face and tritangent fillets derive straight from
// ZYLMOFillet and do not have it.
#define ZYLMOEdgeFillet_OPS(M, L)                                          \
  M(L, 1, get_EdgePropagation, (ZYLMOFilletEdgePropagation * oPropagation), (oPropagation))  \
  M(L, 2, put_EdgePropagation, (ZYLMOFilletEdgePropagation iPropagation), (iPropagation))
#define ZYLMOEdgeFillet_ALL(M) ZYLMOFillet_ALL(M) ZYLMOEdgeFillet_OPS(M, ZYLMOEdgeFillet)
ZYLScriptInterface(ZYLMOEdgeFillet, ZYLMOFillet, ZYLMOEdgeFillet_OPS);
// One radius serves the whole fillet. The two collections have getters only, and their content is
// changed one reference at a time through the Add and Withdraw operations.
#define ZYLMOConstRadEdgeFillet_OPS(M, L)                                               \
  M(L, 1, get_ObjectsToFillet, (ZYLMOReferences * *oObjects), (oObjects))              \
  M(L, 2, get_EdgesToKeep, (ZYLMOReferences * *oEdges), (oEdges))                      \
  M(L, 3, get_Radius, (ZYLMOLength * *oRadius), (oRadius))                             \
  M(L, 4, AddObjectToFillet, (ZYLMOReference * iObject), (iObject))                    \
  M(L, 5, WithdrawObjectToFillet, (ZYLMOReference * iObject), (iObject))               \
  M(L, 6, AddEdgeToKeep, (ZYLMOReference * iEdge), (iEdge))                            \
  M(L, 7, WithdrawEdgeToKeep, (ZYLMOReference * iEdge), (iEdge))
// After the operations of ZYLMOShape this gives 11 entries: 2 from ZYLMOFillet, 2 from
// ZYLMOEdgeFillet and 7 of its own.
#define ZYLMOConstRadEdgeFillet_ALL(M) ZYLMOEdgeFillet_ALL(M) ZYLMOConstRadEdgeFillet_OPS(M, ZYLMOConstRadEdgeFillet)
ZYLScriptInterface(ZYLMOConstRadEdgeFillet, ZYLMOEdgeFillet, ZYLMOConstRadEdgeFillet_OPS);
// The radius belongs to an edge or a vertex here. It goes in as a plain number when the element is
// added, and comes back for a vertex as a ZYLMOLength through ImposedVertexRadius, which needs the
// vertex to know which radius is meant.
#define ZYLMOVarRadEdgeFillet_OPS(M, L)                                                              \
  M(L, 1, get_EdgesToFillet, (ZYLMOReferences * *oEdges), (oEdges))                                 \
  M(L, 2, get_FilletVariation, (ZYLMOFilletVariation * oVariation), (oVariation))                                \
  M(L, 3, put_FilletVariation, (ZYLMOFilletVariation iVariation), (iVariation))                                  \
  M(L, 4, get_ImposedVertices, (ZYLMOReferences * *oVertices), (oVertices))                         \
  M(L, 5, ImposedVertexRadius, (ZYLMOReference * iVertex, ZYLMOLength** oRadius), (iVertex, oRadius)) \
  M(L, 6, AddEdgeToFillet, (ZYLMOReference * iEdge, double iRadius), (iEdge, iRadius))              \
  M(L, 7, WithdrawEdgeToFillet, (ZYLMOReference * iEdge), (iEdge))                                  \
  M(L, 8, AddImposedVertex, (ZYLMOReference * iVertex, double iRadius), (iVertex, iRadius))         \
  M(L, 9, WithdrawImposedVertex, (ZYLMOReference * iVertex), (iVertex))
// Two entries from ZYLMOFillet, two from ZYLMOEdgeFillet and nine of its own make 13 after those
// of ZYLMOShape.
#define ZYLMOVarRadEdgeFillet_ALL(M) ZYLMOEdgeFillet_ALL(M) ZYLMOVarRadEdgeFillet_OPS(M, ZYLMOVarRadEdgeFillet)
ZYLScriptInterface(ZYLMOVarRadEdgeFillet, ZYLMOEdgeFillet, ZYLMOVarRadEdgeFillet_OPS);
// The radius has no put operation: a script gets the length object and works on that. The
// signatures must stay in step with the methods of ZYLMmFaceFilletExt, which is bound to this
// interface.
#define ZYLMOFaceFillet_OPS(M, L)                                     \
  M(L, 1, get_Radius, (ZYLMOLength * *oRadius), (oRadius))           \
  M(L, 2, get_FirstFace, (ZYLMOReference * *oFace), (oFace))         \
  M(L, 3, put_FirstFace, (ZYLMOReference * iFace), (iFace))          \
  M(L, 4, get_SecondFace, (ZYLMOReference * *oFace), (oFace))        \
  M(L, 5, put_SecondFace, (ZYLMOReference * iFace), (iFace))
// Skips the edge level: the parent list is that of ZYLMOFillet, which gives 2 inherited entries
// and 5 own ones after those of ZYLMOShape.
#define ZYLMOFaceFillet_ALL(M) ZYLMOFillet_ALL(M) ZYLMOFaceFillet_OPS(M, ZYLMOFaceFillet)
ZYLScriptInterface(ZYLMOFaceFillet, ZYLMOFillet, ZYLMOFaceFillet_OPS);
// Has a third face and no radius operation. The first face getter is number 1 here but number 2 in
// ZYLMOFaceFillet, so numbers cannot be carried over from one interface to the other.
#define ZYLMOTritangentFillet_OPS(M, L)                               \
  M(L, 1, get_FirstFace, (ZYLMOReference * *oFace), (oFace))         \
  M(L, 2, put_FirstFace, (ZYLMOReference * iFace), (iFace))          \
  M(L, 3, get_SecondFace, (ZYLMOReference * *oFace), (oFace))        \
  M(L, 4, put_SecondFace, (ZYLMOReference * iFace), (iFace))         \
  M(L, 5, get_FaceToRemove, (ZYLMOReference * *oFace), (oFace))      \
  M(L, 6, put_FaceToRemove, (ZYLMOReference * iFace), (iFace))
// Gives 8 entries after those of ZYLMOShape: the relimitation pair and the three get and put pairs
// of the faces.
#define ZYLMOTritangentFillet_ALL(M) ZYLMOFillet_ALL(M) ZYLMOTritangentFillet_OPS(M, ZYLMOTritangentFillet)
ZYLScriptInterface(ZYLMOTritangentFillet, ZYLMOFillet, ZYLMOTritangentFillet_OPS);
// Shell: the live inner and outer thicknesses, the faces to remove.
#define ZYLMOShell_OPS(M, L)                                                 \
  M(L, 1, get_InternalThickness, (ZYLMOLength * *oThickness), (oThickness)) \
  M(L, 2, get_ExternalThickness, (ZYLMOLength * *oThickness), (oThickness)) \
  M(L, 3, get_FacesToRemove, (ZYLMOReferences * *oFaces), (oFaces))         \
  M(L, 4, AddFaceToRemove, (ZYLMOReference * iFace), (iFace))               \
  M(L, 5, WithdrawFaceToRemove, (ZYLMOReference * iFace), (iFace))
// Built on the dress-up level and not on the fillet one, so a shell has no relimitation
// operations.
#define ZYLMOShell_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMOShell_OPS(M, ZYLMOShell)
ZYLScriptInterface(ZYLMOShell, ZYLMODressUpShape, ZYLMOShell_OPS);
// Has a single offset where the shell has an inner and an outer thickness. The faces follow the
// same pattern: a collection to read, and Add and Withdraw to change it.
#define ZYLMOThickness_OPS(M, L)                                       \
  M(L, 1, get_Offset, (ZYLMOLength * *oOffset), (oOffset))            \
  M(L, 2, get_FacesToThicken, (ZYLMOReferences * *oFaces), (oFaces))  \
  M(L, 3, AddFaceToThicken, (ZYLMOReference * iFace), (iFace))        \
  M(L, 4, WithdrawFaceToThicken, (ZYLMOReference * iFace), (iFace))
// The dress-up level is empty, so the four operations above directly follow those of ZYLMOShape.
#define ZYLMOThickness_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMOThickness_OPS(M, ZYLMOThickness)
ZYLScriptInterface(ZYLMOThickness, ZYLMODressUpShape, ZYLMOThickness_OPS);
// The mode tells which values describe the chamfer: two lengths for 0, a length and an angle for
// 1. Read it before choosing between get_Length2 and get_Angle. The propagation codes run opposite
// to those of fillets: 0 is tangency and 1 minimal here, while for an edge fillet 0 is minimal and
// 1 tangency, so a code must not be passed from one to the other.
#define ZYLMOChamfer_OPS(M, L)                                                   \
  M(L, 1, get_Mode, (ZYLMOChamferMode * oMode), (oMode))                        \
  M(L, 2, put_Mode, (ZYLMOChamferMode iMode), (iMode))                          \
  M(L, 3, get_Propagation, (ZYLMOChamferPropagation * oPropagation), (oPropagation))            \
  M(L, 4, put_Propagation, (ZYLMOChamferPropagation iPropagation), (iPropagation))              \
  M(L, 5, get_Orientation, (ZYLMOChamferOrientation * oOrientation), (oOrientation))            \
  M(L, 6, put_Orientation, (ZYLMOChamferOrientation iOrientation), (iOrientation))              \
  M(L, 7, get_Length1, (ZYLMOLength * *oLength), (oLength))                     \
  M(L, 8, get_Length2, (ZYLMOLength * *oLength), (oLength))                     \
  M(L, 9, get_Angle, (ZYLMOAngle * *oAngle), (oAngle))                          \
  M(L, 10, get_ElementsToChamfer, (ZYLMOReferences * *oElements), (oElements))  \
  M(L, 11, AddElementToChamfer, (ZYLMOReference * iElement), (iElement))        \
  M(L, 12, WithdrawElementToChamfer, (ZYLMOReference * iElement), (iElement))
// Mode, propagation and orientation can be written through this list; the two lengths and the
// angle are only handed out as parameter objects.
#define ZYLMOChamfer_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMOChamfer_OPS(M, ZYLMOChamfer)
ZYLScriptInterface(ZYLMOChamfer, ZYLMODressUpShape, ZYLMOChamfer_OPS);
// A draft's domain (the draft itself here) and the collection of its one
// domain.
#define ZYLMODraftDomain_OPS(M, L)                                                                     \
  M(L, 1, get_DraftAngle, (ZYLMOAngle * *oAngle), (oAngle))                                           \
  M(L, 2, get_FacesToDraft, (ZYLMOReferences * *oFaces), (oFaces))                                    \
  M(L, 3, get_NeutralElement, (ZYLMOReference * *oElement), (oElement))                               \
  M(L, 4, put_NeutralElement, (ZYLMOReference * iElement), (iElement))                                \
  M(L, 5, get_NeutralPropagationMode, (ZYLMODraftNeutralPropagationMode * oMode), (oMode))                                     \
  M(L, 6, put_NeutralPropagationMode, (ZYLMODraftNeutralPropagationMode iMode), (iMode))                                       \
  M(L, 7, get_MultiselectionMode, (ZYLMODraftMultiselectionMode * oMode), (oMode))                                         \
  M(L, 8, put_MultiselectionMode, (ZYLMODraftMultiselectionMode iMode), (iMode))                                           \
  M(L, 9, GetPullingDirection, (SAFEARRAY * ioDirection), (ioDirection))                              \
  M(L, 10, SetPullingDirection, (double iX, double iY, double iZ), (iX, iY, iZ))                     \
  M(L, 11, get_PullingDirectionElement, (ZYLMOReference * *oElement), (oElement))                     \
  M(L, 12, put_PullingDirectionElement, (ZYLMOReference * iElement), (iElement))                      \
  M(L, 13, AddFaceToDraft, (ZYLMOReference * iFace), (iFace))                                         \
  M(L, 14, RemoveFaceToDraft, (ZYLMOReference * iFace), (iFace))
// Starts from ZYLMOBase and not from ZYLMOShape, so a domain does not offer the shape operations
// even where the draft itself plays its part.
#define ZYLMODraftDomain_ALL(M) ZYLMOBase_ALL(M) ZYLMODraftDomain_OPS(M, ZYLMODraftDomain)
// The pulling direction can be set in two ways, by three numbers or by a referenced element, and
// it is read back in two ways as well. GetPullingDirection writes into an array that the caller
// supplies.
ZYLScriptInterface(ZYLMODraftDomain, ZYLMOBase, ZYLMODraftDomain_OPS);
// The index is a VARIANT, so the signature does not settle what kind of index a script may pass;
// that is up to the object behind it.
#define ZYLMODraftDomains_OPS(M, L) \
  M(L, 1, Item, (const VARIANT& iIndex, ZYLMODraftDomain** oDomain), (iIndex, oDomain))
// What is common to collections comes from ZYLMOCollection_ALL. Only Item is added here, because
// its output has the type of this collection's elements.
#define ZYLMODraftDomains_ALL(M) ZYLMOCollection_ALL(M) ZYLMODraftDomains_OPS(M, ZYLMODraftDomains)
ZYLScriptInterface(ZYLMODraftDomains, ZYLMOCollection, ZYLMODraftDomains_OPS);
// The draft keeps only its mode, its parting element and the way to its domains. Angle, faces,
// neutral element and pulling direction are reached by get_DraftDomains, then Item, then the
// domain's own operations.
#define ZYLMODraft_OPS(M, L)                                                     \
  M(L, 1, get_Mode, (ZYLMODraftMode * oMode), (oMode))                          \
  M(L, 2, put_Mode, (ZYLMODraftMode iMode), (iMode))                            \
  M(L, 3, get_PartingElement, (ZYLMOReference * *oElement), (oElement))         \
  M(L, 4, put_PartingElement, (ZYLMOReference * iElement), (iElement))          \
  M(L, 5, get_DraftDomains, (ZYLMODraftDomains * *oDomains), (oDomains))
// The domain's 14 operations are not part of this list; only the five above are added to those of
// ZYLMOShape.
#define ZYLMODraft_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMODraft_OPS(M, ZYLMODraft)
ZYLScriptInterface(ZYLMODraft, ZYLMODressUpShape, ZYLMODraft_OPS);
// The factor is a ZYLMORealParam and not a ZYLMOLength, as a ratio has no unit. It has no put
// operation, while the reference has both.
#define ZYLMOScaling_OPS(M, L)                                                 \
  M(L, 1, get_ScalingReference, (ZYLMOReference * *oReference), (oReference)) \
  M(L, 2, put_ScalingReference, (ZYLMOReference * iReference), (iReference))  \
  M(L, 3, get_Factor, (ZYLMORealParam * *oFactor), (oFactor))
// Scaling is placed on the dress-up level, not under ZYLMOTransformationShape with the patterns
// and the mirror.
#define ZYLMOScaling_ALL(M) ZYLMODressUpShape_ALL(M) ZYLMOScaling_OPS(M, ZYLMOScaling)
ZYLScriptInterface(ZYLMOScaling, ZYLMODressUpShape, ZYLMOScaling_OPS);

// The repartitions of the patterns: counts and spacings, live parameters.
#define ZYLMORepartition_OPS(M, L) M(L, 1, get_InstancesCount, (ZYLMOIntParam * *oCount), (oCount))
// Repartitions are plain objects under ZYLMOBase, not shapes. The count sits at this level because
// the linear, angular and user kinds all inherit it.
#define ZYLMORepartition_ALL(M) ZYLMOBase_ALL(M) ZYLMORepartition_OPS(M, ZYLMORepartition)
ZYLScriptInterface(ZYLMORepartition, ZYLMOBase, ZYLMORepartition_OPS);
// Adds the spacing as a length. ZYLMORectPattern uses this kind for both of its directions,
// ZYLMOCircPattern for the radial one only.
#define ZYLMOLinearRepartition_OPS(M, L) M(L, 1, get_Spacing, (ZYLMOLength * *oSpacing), (oSpacing))
#define ZYLMOLinearRepartition_ALL(M) ZYLMORepartition_ALL(M) ZYLMOLinearRepartition_OPS(M, ZYLMOLinearRepartition)
ZYLScriptInterface(ZYLMOLinearRepartition, ZYLMORepartition, ZYLMOLinearRepartition_OPS);
// The spacing is an angle here, hence the separate name and type; just the angular direction of
// ZYLMOCircPattern hands out this kind.
#define ZYLMOAngularRepartition_OPS(M, L) M(L, 1, get_AngularSpacing, (ZYLMOAngle * *oSpacing), (oSpacing))
#define ZYLMOAngularRepartition_ALL(M) ZYLMORepartition_ALL(M) ZYLMOAngularRepartition_OPS(M, ZYLMOAngularRepartition)
ZYLScriptInterface(ZYLMOAngularRepartition, ZYLMORepartition, ZYLMOAngularRepartition_OPS);
// Positions come from a feature instead of a spacing. ZYLMOUserPattern declares the same two
// operations, so both lists should change together.
#define ZYLMOUserRepartition_OPS(M, L)                                      \
  M(L, 1, get_FeatureToLocatePosotions, (ZYLMOBase * *oFeature), (oFeature)) \
  M(L, 2, AddFeatureToLocatePositions, (ZYLMOBase * iFeature), (iFeature))
// Yields the count from ZYLMORepartition and then the two operations above, after those of
// ZYLMOBase.
#define ZYLMOUserRepartition_ALL(M) ZYLMORepartition_ALL(M) ZYLMOUserRepartition_OPS(M, ZYLMOUserRepartition)
ZYLScriptInterface(ZYLMOUserRepartition, ZYLMORepartition, ZYLMOUserRepartition_OPS);

// Empty common parent of the patterns and the mirror. As elsewhere, an operation added here also
// has to be appended to the _ALL list below.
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
// With 3 instances along the first direction and 4 along the second, the positions for
// ActivatePosition and DesactivatePosition run from (0, 0) to (2, 3).
#define ZYLMOPattern_ALL(M) ZYLMOTransformationShape_ALL(M) ZYLMOPattern_OPS(M, ZYLMOPattern)
ZYLScriptInterface(ZYLMOPattern, ZYLMOTransformationShape, ZYLMOPattern_OPS);
// The two directions differ in kind: the radial repartition is linear and the angular one angular.
// Centre and axis are read as numbers into the caller's array but set from a reference, so what is
// read cannot be passed straight back.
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
// Gives 17 entries after those of ZYLMOShape, 5 from ZYLMOPattern and 12 of its own.
#define ZYLMOCircPattern_ALL(M) ZYLMOPattern_ALL(M) ZYLMOCircPattern_OPS(M, ZYLMOCircPattern)
ZYLScriptInterface(ZYLMOCircPattern, ZYLMOPattern, ZYLMOCircPattern_OPS);
// Both directions have the same set of operations, in alternating first and second order.
// Orientation is a flag apart from the direction, which is read into an array and set from an
// element, as for the circular pattern's axis.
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
// Also 17 entries after those of ZYLMOShape, but from number 3 on the names differ from
// ZYLMOCircPattern, so equal numbers do not mean equal operations.
#define ZYLMORectPattern_ALL(M) ZYLMOPattern_ALL(M) ZYLMORectPattern_OPS(M, ZYLMORectPattern)
ZYLScriptInterface(ZYLMORectPattern, ZYLMOPattern, ZYLMORectPattern_OPS);
// Has no rows or repartitions: the places come from the feature given to
// AddFeatureToLocatePositions. The item to copy and the rotation angle are inherited from
// ZYLMOPattern.
#define ZYLMOUserPattern_OPS(M, L)                                        \
  M(L, 1, get_FeatureToLocatePosotions, (ZYLMOBase * *oFeature), (oFeature)) \
  M(L, 2, AddFeatureToLocatePositions, (ZYLMOBase * iFeature), (iFeature))
#define ZYLMOUserPattern_ALL(M) ZYLMOPattern_ALL(M) ZYLMOUserPattern_OPS(M, ZYLMOUserPattern)
ZYLScriptInterface(ZYLMOUserPattern, ZYLMOPattern, ZYLMOUserPattern_OPS);
// The plane can be replaced through its put operation, whereas the mirrored object has an Add
// operation and no put or withdraw. The plane travels as a reference, the object as a ZYLMOBase.
#define ZYLMOMirror_OPS(M, L)                                           \
  M(L, 1, get_MirroringPlane, (ZYLMOReference * *oPlane), (oPlane))     \
  M(L, 2, put_MirroringPlane, (ZYLMOReference * iPlane), (iPlane))      \
  M(L, 3, get_MirroringObject, (ZYLMOBase * *oObject), (oObject))       \
  M(L, 4, AddObjectToMirror, (ZYLMOBase * iObject), (iObject))
// Comes from the transformation level and not from ZYLMOPattern, so a mirror has no item to copy
// and no positions to switch on or off.
#define ZYLMOMirror_ALL(M) ZYLMOTransformationShape_ALL(M) ZYLMOMirror_OPS(M, ZYLMOMirror)
ZYLScriptInterface(ZYLMOMirror, ZYLMOTransformationShape, ZYLMOMirror_OPS);

#endif
