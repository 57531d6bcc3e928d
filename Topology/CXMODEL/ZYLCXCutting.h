// ZYLCXPutAside: the subdivision records that a cutting operation of a
// vertex or an edge removes. The walk over the cell's records only puts
// them aside; Dispose isolates and deletes them in the order put aside.
// Lifetime: one per operation, on its stack; its destructor disposes of
// what an error left (a record whose Isolate raises there stays with its
// cell, which owns it). Dispose raises what Isolate raises.
//
// The helpers of the cutting operations: the contents of a container that
// a record's container dimension selects (0 same dimension, 1 one less,
// 2 two less), and linking a record into them.
#ifndef ZYLCXCutting_h
#define ZYLCXCutting_h

#include <cstdint>
#include <vector>

class ZYLSubdArrayOccurenceP;
class ZYLSubdOccurence;

class ZYLCXPutAside {
 public:
  ZYLCXPutAside() = default;
  ~ZYLCXPutAside();
  ZYLCXPutAside(const ZYLCXPutAside&) = delete;
  ZYLCXPutAside& operator=(const ZYLCXPutAside&) = delete;
  // Puts occurrence aside once.
  void Add(ZYLSubdOccurence* occurrence);
  void Dispose();
  int32_t Count() const { return static_cast<int32_t>(_records.size()); }

 private:
  std::vector<ZYLSubdOccurence*> _records;
};

// The contents of container for dimension (null when it keeps none or for
// a dimension other than 0, 1, 2).
ZYLSubdArrayOccurenceP* ZYLCXContentsFor(ZYLSubdOccurence* container, int32_t dimension);
// 1 when record is among those contents.
int ZYLCXIsAmongContents(ZYLSubdOccurence* container, int32_t dimension, ZYLSubdOccurence* record);
// Links record into the contents of container for dimension (0, 1 or 2).
void ZYLCXLinkIntoContents(ZYLSubdOccurence* container, int32_t dimension, ZYLSubdOccurence* record);
// Takes record out of those contents, keeping its container: 1 when it
// was there.
int ZYLCXTakeOutOfContents(ZYLSubdOccurence* container, int32_t dimension, ZYLSubdOccurence* record);

#endif
