// The objects a boolean adds to its factory's container from its start on.
// A run that stops leaves some there besides its half-built body (the
// pieces of a cut not yet in the result, the edges and vertices of the
// intersection with the subdivision objects they hold, their curves and
// points); a run that goes through may leave shells it emptied, and a
// trim the pieces it dropped (their faces in no shell, with their loops,
// edges, vertices and geometry).
//
// Layout: the container and the first tag of the run; the objects are
// found again by tag when asked.
//
// Lifetime: one run of one operation; the factory outlives it.
//
// Failures: none; a removal the container refuses leaves the object.
#ifndef ZYLBooleanRunObjects_h
#define ZYLBooleanRunObjects_h

#include <cstdint>
#include <vector>

class ZYLGeoFactory;
class ZYLKRNContainer;
class ZYLKRNObject;

class ZYLBooleanRunObjects {
 public:
  explicit ZYLBooleanRunObjects(ZYLGeoFactory* factory);

  // After a run that stopped: the subdivision objects of its edges, then
  // of its vertices, go first; then the objects nothing holds, the newest
  // first, each letting go of what it uses without removing it.
  void Sweep() const noexcept;
  // After a run that went through: the shells of the run left with no
  // face, in no volume and bounding nothing (the cut's shells emptied as
  // their faces moved to the result's) leave the container.
  void RemoveEmptyShells() const noexcept;
  // After a trim that went through: what nothing holds of the run (the
  // dropped pieces' faces, then their loops, edges, vertices, curves and
  // points that no kept cell uses) leaves the container.
  void RemoveDropped() const noexcept;

 private:
  std::vector<ZYLKRNObject*> Objects() const;
  template <class Cell>
  void ClearSubd() const noexcept;
  void RemoveUnheld() const;

  ZYLKRNContainer* _container;
  uint32_t _from;
};

#endif
