// ZYLTopBodyTools: static operations that edit or derive bodies directly
// through the cell factory of the topology model, without a topological
// operator.
//
// Failures are ZYLTopObjInternalError (ids below, with the source
// "VorIrezuverovoZivuvar\Topology.m\src\ZYLTopBodyTools..."); what the
// topology model raises goes through.
#ifndef ZYLTopBodyTools_h
#define ZYLTopBodyTools_h

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDomain.h"
#include "ZYLLists.h"

class ZYLGeoFactory;
ZYLDeclareListPtr(ZYLDomain);

class ZYLTopBodyTools {
 public:
  // 1: the result body is completed (frozen) at the end of the operation;
  // any other value leaves it open.
  using FreezeMode = int;

  // --- bodies from loose cells. The domains of body (created with the
  // factory when null) are built from cells: connected cells make one
  // family, oriented consistently from its first cell (across a boundary
  // cell two cells use with opposite sides they get the same orientation,
  // with the same side opposite ones), split into manifolds at boundary
  // cells shared by more than two cells; each manifold becomes one domain
  // (edges: one wire, walked from its extremity). Cells of dimension 3 come
  // first, then 2, 1, 0. An orientation of 0 means none is given; a single
  // cell is added with -1 when given -1, else 1. Every created domain is
  // appended to domains when given. No attribute of the work is left on
  // any cell, also after a refusal.
  // Raises 0x20010 when the counts of cells and orientations differ
  // (nothing is created), 0x20007 for a family that cannot be oriented or
  // whose cells are linked to another family, 0x20008 for a missing
  // vertex or attribute. Freezes with "ZYLTopBodyTools::BuildBody(1)" or
  // "(2)" when mode is 1.
  static void BuildBody(ZYLGeoFactory* factory, const ZYLListPtrZYLCell& cells, ZYLBody*& body, FreezeMode mode);
  static void BuildBody(ZYLGeoFactory* factory, const ZYLListPtrZYLCell& cells, const ZYLRawCollint& orientations,
                        ZYLBody*& body, FreezeMode mode, ZYLListPtrZYLDomain* domains = nullptr);
};

#endif
