/*
 * Reports the static size of the topology library's classes to whatever object derives from the
 * class declared in the header. One macro list names the classes, and the method below expands it
 * into a run of calls to the virtual Size, so the list alone decides what is reported and in which
 * order. The compiler works out the sizes, so no topology object is created and no state is kept
 * between calls. sizeof needs complete types, so a class added to the list also needs the header
 * that defines it included here.
 */
#include "ZYLCGA_SizeOfTopology.h"

#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXConnectedCells.h"
#include "ZYLCXDomain.h"
#include "ZYLCXIterators.h"
#include "ZYLCXLinkType.h"
#include "ZYLCXNeighbourScans.h"
#include "ZYLCXScanner.h"
#include "ZYLCXShell.h"
#include "ZYLCXTopology.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLSubdAdjacentLink.h"
#include "ZYLSubdBar.h"
#include "ZYLSubdBoundingBox.h"
#include "ZYLSubdComponentShell.h"
#include "ZYLSubdCompositeShell.h"
#include "ZYLSubdCompositeVolume.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusedFace.h"
#include "ZYLSubdConfusedLoop.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdEdgeCurve.h"
#include "ZYLSubdFace.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionSkin.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdMultiVolume.h"
#include "ZYLSubdOccurence.h"
#include "ZYLSubdTwinData.h"
#include "ZYLSubdUpperDimContainer.h"
#include "ZYLSubdVertex.h"
#include "ZYLSubdVolume.h"

// The classes in the order of the table.
#define ZYLCGA_SIZE_OF_TOPOLOGY_CLASSES(Y)                                                                      \
  Y(ZYLCXTopology) Y(ZYLCXDomain) Y(ZYLCXCell) Y(ZYLCXBody) Y(ZYLCXVolume) Y(ZYLSubdVolume) Y(ZYLCXFace)         \
  Y(ZYLSubdFaceSurface) Y(ZYLCXEdge) Y(ZYLCXVertex) Y(ZYLCXLump) Y(ZYLCXShell) Y(ZYLCXLoop) Y(ZYLCXWire)        \
  Y(ZYLCXVertexInFace) Y(ZYLCXVertexInVolume) Y(ZYLSubdOccurence) Y(ZYLSubdVertex) Y(ZYLSubdBoundingVertex)      \
  Y(ZYLSubdUpperDimContainer) Y(ZYLSubdEdge) Y(ZYLSubdFace) Y(ZYLSubdBoundingEdge) Y(ZYLSubdBoundingFace)        \
  Y(ZYLSubdEdgeCurve) Y(ZYLSubdBar) Y(ZYLSubdBoundingBoxS) Y(ZYLSubdBoundingBoxUV) Y(ZYLSubdBoundingBoxXYZ)      \
  Y(ZYLSubdIntersectionVertex) Y(ZYLSubdIntersectionEdge) Y(ZYLSubdIntersectionSkin) Y(ZYLSubdMultiVolume)       \
  Y(ZYLSubdConfusionLimitVertex) Y(ZYLSubdConfusionLimitEdge) Y(ZYLSubdConfusedLoop) Y(ZYLSubdConfusedFace)      \
  Y(ZYLSubdConfusedEdge) Y(ZYLSubdComponentShell) Y(ZYLSubdCompositeShell) Y(ZYLSubdCompositeVolume)             \
  Y(ZYLSubdVirtualEdge) Y(ZYLSubdTwinEdgeData) Y(ZYLSubdTwinVertexData) Y(ZYLSubdAdjacentLink)                   \
  Y(ZYLCXDomCellBrdrIter) Y(ZYLCXDomainBrdrIter) Y(ZYLCXEdgeBnddIter) Y(ZYLCXFaceBnddIter) Y(ZYLCXLoopBrdrIter)  \
  Y(ZYLCXLumpBrdrIter) Y(ZYLCXShellBrdrIter) Y(ZYLCXVertexInFaceBrdrIter) Y(ZYLCXVertexInVolumeBrdrIter)         \
  Y(ZYLCXVertexBnddIter) Y(ZYLCXVertexIter) Y(ZYLCXVolumeBnddIter) Y(ZYLCXWireBrdrIter) Y(ZYLCXEdgeBrdrIter)     \
  Y(ZYLCXVertexBrdrIter) Y(ZYLCXLinkType) Y(ZYLCXScanner) Y(ZYLCXScanCellIsOnBorder)                             \
  Y(ZYLCXScanSensitiveBoundedCells) Y(ZYLCXScanGetNeighborCell) Y(ZYLCXScanAdjacentLink)                         \
  Y(ZYLCXScanNoUpwardLinksDepthInactivate) Y(ZYLCXScanKeepUpwardLinks) Y(ZYLCXScanGetBnddFacesOnShell)           \
  Y(ZYLCXScanEdgeNeighbours) Y(ZYLCXScanFaceNeighbours) Y(ZYLCXScanGetAllCells) Y(ZYLCXScanStatistics)           \
  Y(ZYLCXConnectedCells)

// Runs straight through the list without a loop or an early exit. An exception from Size ends the
// run, leaving the classes after that one unreported. A second call reports the whole list again,
// so a receiver that sums sizes must reset itself first.
void ZYLCGA_SizeOfTopology::GetSizes() {
// The # operator turns the class name into a string literal, so ZYLCXBody yields Size("ZYLCXBody",
// sizeof(ZYLCXBody)). The literal has static storage, so a receiver may keep the pointer. sizeof
// leaves out memory that an instance allocates separately.
#define ZYLCGA_SIZE_OF_TOPOLOGY_CALL(Cls) Size(#Cls, sizeof(Cls));
  ZYLCGA_SIZE_OF_TOPOLOGY_CLASSES(ZYLCGA_SIZE_OF_TOPOLOGY_CALL)
#undef ZYLCGA_SIZE_OF_TOPOLOGY_CALL
}
