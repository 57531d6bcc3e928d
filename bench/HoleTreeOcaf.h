// The peer of the tree children benchmark, kept apart from the system's
// headers: Open CASCADE's application framework.
#ifndef HoleTreeOcaf_h
#define HoleTreeOcaf_h

#include <cstdint>

// Seconds to walk n child labels of one label with TDF_ChildIterator,
// reading each label's name (the labels are made outside the timing).
double HoleTreeOcafNamedChildren(int64_t iCount);

#endif
