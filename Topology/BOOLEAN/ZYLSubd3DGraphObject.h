// ZYLSubd3DGraphObject: the common base of the objects of a volume's 3D
// graph, the 3D bars (ZYLSubd3DBar) and the 3D connectors
// (ZYLSubd3DConnector).
//
// Layout: the object's position (ZYLSubdPosition, unset 4 at
// construction) and the connected 3D bar set it belongs to (not owned).
//
// Lifetime: only the derived classes are made; the 3D graph and the paths
// of its contours delete them. Objects are never copied (copy and
// assignment deleted). The destructor forgets the set; it never throws.
//
// The spreading of a connected set and of a super id through the links of
// bars and connectors runs here, depth first in the order the links are
// stored, on an explicit stack: a graph of any size spreads without deep
// recursion. Each bar or connector takes its own step (its checks and
// errors are its own).
//
// Failures: the base's virtual operations belong to the derived classes;
// called on the base they raise ZYLSubdInternalError 0x20002
// (VirtualMethodCallIllegal).
#ifndef ZYLSubd3DGraphObject_h
#define ZYLSubd3DGraphObject_h

#include <cstdint>

#include "ZYLSubdEnums.h"

class ZYLSubd3DBar;
class ZYLSubd3DConnector;
class ZYLSubdConnected3DBarSet;

class ZYLSubd3DGraphObject {
 public:
  virtual ~ZYLSubd3DGraphObject();
  ZYLSubd3DGraphObject(const ZYLSubd3DGraphObject&) = delete;
  ZYLSubd3DGraphObject& operator=(const ZYLSubd3DGraphObject&) = delete;

  // Spreads the object's own set through the graph; set is the set being
  // absorbed (or null).
  virtual void PropagateC3bs(ZYLSubdConnected3DBarSet* set);
  virtual void PropagatePositionToTwin();
  virtual void Destroy();

  ZYLSubdPosition GetPosition() const { return _position; }
  void SetPosition(ZYLSubdPosition position) { _position = position; }
  ZYLSubdConnected3DBarSet* GetC3bs() const { return _c3bs; }
  void SetC3bs(ZYLSubdConnected3DBarSet* set) { _c3bs = set; }

 protected:
  ZYLSubd3DGraphObject() = default;

  // The walks from a bar or a connector (the other one null): the
  // connected set spreading (set: the set being absorbed, or null) and the
  // super-id spreading.
  static void SpreadC3bs(ZYLSubd3DBar* bar, ZYLSubd3DConnector* connector, ZYLSubdConnected3DBarSet* set);
  static void SpreadSuperId(ZYLSubd3DBar* bar, ZYLSubd3DConnector* connector, int32_t id);

 private:
  ZYLSubdPosition _position = ZYLSubdPosUnset;
  ZYLSubdConnected3DBarSet* _c3bs = nullptr;
};

#endif
