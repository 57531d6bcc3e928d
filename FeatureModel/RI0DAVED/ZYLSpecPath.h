// The walk from a holding feature to a pointed object: so many steps up the
// father chain to the common owner, then down through attributes (by name
// key) and positions. Built from a holder and a pointed object, or from the
// three fields read back from a stream.
//
// Attributes are keys shared by the feature that declares them and its
// instances, so a path that ends on an attribute is built from the feature
// that carries it and the attribute; the walk answers the attribute key
// found on the object reached.
#ifndef ZYLSpecPath_h
#define ZYLSpecPath_h

#include "ZYLBaseUnknown.h"
#include "ZYLLists.h"

class ZYLSpecRoot;
class ZYLSpecNamed;
class ZYLSpecObject;
class ZYLSpecAttribute;
class ZYLSpecRelative;

class ZYLSpecPath : public ZYLBaseUnknown {
 public:
  // The path from iHolder to iPointed (a feature).
  ZYLSpecPath(ZYLSpecNamed* iHolder, ZYLSpecRoot* iPointed);
  // The path from iHolder to attribute iAttribute of feature iCarrier.
  ZYLSpecPath(ZYLSpecNamed* iHolder, ZYLSpecObject* iCarrier, ZYLSpecAttribute* iAttribute);
  // Takes both lists (either may be null).
  ZYLSpecPath(int iTimesUp, ZYLRawCollint* iPathDown, ZYLRawCollint* iPathIndex);
  ~ZYLSpecPath() override;
  ZYLSpecPath(const ZYLSpecPath&) = delete;
  ZYLSpecPath& operator=(const ZYLSpecPath&) = delete;

  // The object the path was built for (null for a path read back).
  ZYLSpecRoot* GetPointed() const { return _pointed; }
  // Father steps from the holder to the common owner; -1: no path.
  int GetNumberOfTimesUp() const { return _timesUp; }
  // Name keys of the attributes to follow down (null: none).
  ZYLRawCollint* GetPathDown() const { return _pathDown; }
  // Positions to take in them: 0 single, 1..n list, -1 the attribute itself.
  ZYLRawCollint* GetPathIndex() const { return _pathIndex; }

  // The object the path leads to from iStart; null when it leads nowhere.
  // With a relative, the relative subscribes (for the holder iStart) to the
  // notifications of every object walked through.
  ZYLSpecRoot* ComputePointedObject(ZYLSpecNamed* iStart, ZYLSpecRelative* iRelative = nullptr);

 private:
  void Build(ZYLSpecNamed* iHolder, ZYLSpecNamed* iTarget, ZYLSpecAttribute* iAttribute);
  ZYLSpecNamed* ComputeCommonOwner(ZYLSpecNamed* iHolder, ZYLSpecNamed* iTarget);
  static void FillFathers(ZYLSpecNamed* iObject, ZYLListPtr<ZYLSpecNamed>& oChain);
  void FillPath(ZYLSpecNamed* iCommon, ZYLSpecNamed* iTarget, ZYLSpecAttribute* iAttribute);
  void Insert(int iKey, int iIndex);
  void DropLists();

  int _timesUp = -1;
  ZYLRawCollint* _pathDown = nullptr;
  ZYLRawCollint* _pathIndex = nullptr;
  ZYLSpecRoot* _pointed = nullptr;  // not counted
};

#endif
