// ZYLSubdUndo: the undo log of an operation that makes several linked
// objects one after the other (a duplicated loop, the stretches of an edge
// in a face, a relimited duplicate). Each step is recorded right after it
// is made, with the engine's own operation that takes it back; unless the
// operation commits, the log's destructor takes the steps back in reverse
// order, so that a failure halfway leaves neither a made object nor a cell,
// use, container or domain naming one.
//
// Layout: steps, each a kind and the two objects it names; the four ends
// of an edge go to a second list, the step keeping their index. A log
// grows by one step per object or link made (a duplicated loop records
// sixteen per use), so both lists are kept in blocks of a fixed count
// allocated as they fill: a long log is never copied as it grows and holds
// no block larger than one, and its blocks, freed when it goes, are used
// again by what the operation makes next. The kinds and their undoing:
//   made occurrence   Isolate, then delete;
//   made pair         Destroy (the twin and the bounding vertices go too),
//                     then delete;
//   made cell         the occurrences it still holds (those it took along
//                     with a recorded one: a twin, a confused partner)
//                     leave it, then it is given back to its container
//                     (not when already deleted);
//   classed           the occurrence leaves its class (SetClass null) when
//                     that class is still the one recorded;
//   contained         the content leaves the container's iso-dimension
//                     contents when it is still there;
//   bounded           the use leaves the domain's ring (RemoveEdge), kept;
//   edge ends         a concrete edge's vertices and end points, read when
//                     recorded, are put back (what a later absorption may
//                     have moved).
//
// Lifetime: lives on the operation's stack. Until Commit it owns the
// occurrences and pairs recorded as made; Commit gives them to the model
// and empties the log. An object the operation deletes itself (a vertex
// absorbed by another) is announced by Deleted: every step recorded
// before that naming it is passed over when undoing.
//
// Failures: recording raises nothing but for memory. An undo step that
// raises is flushed (the error on its way out is the caller's) and the
// remaining steps still run; a made object whose isolation was refused is
// deleted all the same (the destructors make whatever still names it
// forget it).
#ifndef ZYLSubdUndo_h
#define ZYLSubdUndo_h

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class ZYLCXCell;
class ZYLCXEdge;
class ZYLCXEdgeDomain;
class ZYLSubdBoundingEdge;
class ZYLSubdIntersectionVertex;
class ZYLSubdOccurence;

class ZYLSubdUndo {
 public:
  ZYLSubdUndo() = default;
  ~ZYLSubdUndo();
  ZYLSubdUndo(const ZYLSubdUndo&) = delete;
  ZYLSubdUndo& operator=(const ZYLSubdUndo&) = delete;

  // An occurrence made by the operation (owned by the log until Commit).
  void Made(ZYLSubdOccurence* occurrence);
  // A pair of linked intersection vertices made by the operation, given by
  // its first vertex.
  void MadePair(ZYLSubdIntersectionVertex* first);
  // A concrete cell made in a body's container.
  void MadeCell(ZYLCXCell* cell);
  // occurrence became an occurrence of its current class.
  void Classed(ZYLSubdOccurence* occurrence);
  // content was linked into container's iso-dimension contents.
  void Contained(ZYLSubdOccurence* container, ZYLSubdOccurence* content);
  // use was linked into domain's ring.
  void Bounded(ZYLCXEdgeDomain* domain, ZYLSubdBoundingEdge* use);
  // The vertices and end points edge has now, to be put back.
  void EdgeEnds(ZYLCXEdge* edge);
  // object, recorded before, was deleted by the operation itself.
  void Deleted(const void* object);
  // The operation completed: everything recorded stays.
  void Commit() {
    _steps.clear();
    _ends.clear();
    _deletedAt.clear();
  }

 private:
  enum class Kind : uint8_t { Occurrence, Pair, Cell, Classed, Contained, Bounded, EdgeEnds };
  struct Step {
    Kind kind;
    uint32_t ends;  // EdgeEnds: the index of the edge's ends in _ends
    std::array<void*, 2> objects;
  };
  // An edge's start and end vertices and start and end points.
  using Ends = std::array<void*, 4>;
  void Undo(const Step& step) const;
  // True when an object the step names was deleted after the step was
  // recorded (its address may have been taken again since).
  bool Outlived(const Step& step, size_t index) const;
  bool Outlived(const void* object, size_t index) const;

  // Items in blocks of kBlock, allocated as they fill; an item never
  // moves once recorded.
  template <class T>
  class Blocks {
   public:
    void push_back(const T& item) {
      if (_size == _blocks.size() * kBlock) _blocks.emplace_back(new T[kBlock]);
      _blocks[_size / kBlock][_size % kBlock] = item;
      ++_size;
    }
    const T& operator[](size_t index) const { return _blocks[index / kBlock][index % kBlock]; }
    size_t size() const { return _size; }
    void clear() {
      _blocks.clear();
      _size = 0;
    }

   private:
    static constexpr size_t kBlock = 1024;
    std::vector<std::unique_ptr<T[]>> _blocks;
    size_t _size = 0;
  };

  Blocks<Step> _steps;
  Blocks<Ends> _ends;
  // The number of steps recorded when each deleted object was deleted (the
  // latest deletion of an address taken again).
  std::unordered_map<const void*, size_t> _deletedAt;
};

#endif
