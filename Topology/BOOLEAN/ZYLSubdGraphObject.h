// ZYLSubdGraphObject: the common base of the objects of a face's planar
// graph, the bars (ZYLSubdBar) and the connectors (ZYLSubdConnector).
//
// Layout: the id of the path the object lies on (-1: none), its position
// against the closed path being separated (ZYLSubdPosition, unset 4 at
// construction) and the connected bar set it belongs to (not owned).
//
// Lifetime: only the derived classes are made; their owners delete them
// (the graph or the wire builder for connectors, the consuming path for
// bars). Objects are never copied (copy and assignment deleted). The
// destructor forgets the set; it never throws.
//
// Failures: the base's virtual operations are for the derived classes
// only; called on the base they raise ZYLSubdInternalError 0x20002
// (VirtualMethodCallIllegal).
#ifndef ZYLSubdGraphObject_h
#define ZYLSubdGraphObject_h

#include <cstdint>

#include "ZYLSubdEnums.h"

class ZYLCXCell;
class ZYLSubdConnectedBarSet;

class ZYLSubdGraphObject {
 public:
  virtual ~ZYLSubdGraphObject();
  ZYLSubdGraphObject(const ZYLSubdGraphObject&) = delete;
  ZYLSubdGraphObject& operator=(const ZYLSubdGraphObject&) = delete;

  // Gives the object's position to the part of set reachable from it.
  virtual void PropagatePosition(ZYLSubdConnectedBarSet* set);
  // The concrete cell the object stands for (null: none).
  virtual void SetClass(ZYLCXCell* cell);
  // Detaches the object from the concrete cell that holds it.
  virtual void Destroy();

  void SetPathId(int32_t id) { _pathId = id; }
  int32_t GetPathId() const { return _pathId; }
  void SetPosition(ZYLSubdPosition position) { _position = position; }
  ZYLSubdPosition GetPosition() const { return _position; }
  void SetCbs(ZYLSubdConnectedBarSet* set) { _cbs = set; }
  ZYLSubdConnectedBarSet* GetCbs() const { return _cbs; }

 protected:
  ZYLSubdGraphObject() = default;

 private:
  int32_t _pathId = -1;
  ZYLSubdPosition _position = ZYLSubdPosUnset;
  ZYLSubdConnectedBarSet* _cbs = nullptr;
};

#endif
