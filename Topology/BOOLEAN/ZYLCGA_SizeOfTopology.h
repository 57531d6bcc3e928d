// ZYLCGA_SizeOfTopology: the size table of the topology library for the
// modeler's memory statistics. A user derives from it and supplies
// Size(name, size); GetSizes calls it once per class of the library, in a
// fixed order (concrete objects, subdivision objects, iterators, link
// type, scanners, connected cells), with the size of one instance as this
// build lays it out.
//
// Layout and lifetime: no data; the object is the user's.
// Failures: none of its own; what Size raises passes to the caller.
#ifndef ZYLCGA_SizeOfTopology_h
#define ZYLCGA_SizeOfTopology_h

#include <cstddef>

class ZYLCGA_SizeOfTopology {
 public:
  ZYLCGA_SizeOfTopology() = default;
  ZYLCGA_SizeOfTopology(const ZYLCGA_SizeOfTopology&) = default;
  ZYLCGA_SizeOfTopology& operator=(const ZYLCGA_SizeOfTopology&) = default;
  virtual ~ZYLCGA_SizeOfTopology() = default;

  // Receives one class name and the size of one instance.
  virtual void Size(const char* name, size_t size) = 0;
  void GetSizes();
};

#endif
