// Small helpers shared by the simplification's sources: the concrete cell
// behind an interface, a cell's support with its orientation, the cells a
// cell bounds and is bounded by, the ends of a chain of edges, the raise
// with the simplification's source position and the trace output.
// Stateless; nothing is owned.
#ifndef ZYLSimplifyTools_h
#define ZYLSimplifyTools_h

#include <cstdint>
#include <vector>

class ZYLBody;
class ZYLCell;
class ZYLCellHashTable;
class ZYLCellTagHashTable;
class ZYLCXCell;
class ZYLCXEdge;
class ZYLCXVertex;
class ZYLDomain;
class ZYLGeometry;
class ZYLKRNOutput;

namespace ZYLSimplifyTools {

inline constexpr const char* Source = "VorIrezuverovoZivuvar\\BOOPER.m\\src\\Simplify";

// ZYLSubdInternalError id with the simplification's source position.
[[noreturn]] void Raise(uint32_t id, int line);

// The concrete cell behind cell (null for null or foreign).
ZYLCXCell* CX(ZYLCell* cell);

// The surface of a face, the curve of an edge, null for other cells; the
// orientation of the cell on it (1 for a cell without support).
ZYLGeometry* Support(ZYLCell* cell, short* orientation = nullptr);

// A use of one cell by another: the other cell, the side and the domain.
struct Use {
  ZYLCell* cell;
  short side;
  ZYLDomain* domain;
};
// The cells cell bounds in body, in the iterator's order.
void BoundedCells(ZYLCell* cell, ZYLBody* body, std::vector<Use>& out);
// The cells bounding cell, in its boundary's order.
void BoundingCells(ZYLCell* cell, std::vector<Use>& out);

// The parameter of the point of vertex on edge's curve; false when the
// vertex has none there (or is null).
bool VertexParam(ZYLCXVertex* vertex, ZYLCXEdge* edge, double& param);

// The ends of a chain of edges: the first two edges of cls, in table
// order, with a vertex that is not in joining (or no vertex at one end).
// Answers how many were found (0 to 2); ends[i] is null past that.
int ChainEnds(ZYLCellTagHashTable& cls, const ZYLCellTagHashTable* joining, ZYLCXEdge* ends[2]);

// The journal item type of a merge.
inline constexpr int MergeItemType = 25;

// Whether "DebugSimplify" traces are on.
bool Debug();

// The trace output (the modeler's debug output).
ZYLKRNOutput& Trace();
// " tag" of every cell of table, in its order.
void TraceTags(ZYLKRNOutput& output, const ZYLCellHashTable* table);

}  // namespace ZYLSimplifyTools

#endif
