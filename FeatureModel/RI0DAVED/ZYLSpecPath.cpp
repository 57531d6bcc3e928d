/*
 * Turns the position of one object relative to another into numbers, and follows those numbers
 * back to an object. Building compares the two father chains from their roots, counts the steps up
 * to the deepest shared feature, then records the keys and positions leading down to the target.
 * Walking replays this from any start, and can subscribe a relative to the features it passes.
 * Lists count from 1 throughout, and the two downward lists are read in step, entry by entry.
 */
#include "ZYLSpecPath.h"

#include "ZYLError.h"
#include "ZYLSpecObject.h"
#include "ZYLSpecRelative.h"
#include "ZYLSpecTraces.h"
#include "ZYLTrace.h"

// An attribute is no stop in a father chain, so its owner becomes the target and the attribute
// itself the last step down.
ZYLSpecPath::ZYLSpecPath(ZYLSpecNamed* iHolder, ZYLSpecRoot* iPointed) : _pointed(iPointed) {
  auto* target = dynamic_cast<ZYLSpecNamed*>(iPointed);
  if (auto* attribute = dynamic_cast<ZYLSpecAttribute*>(iPointed))
    Build(iHolder, attribute->GetOwner(), attribute);
  else
    Build(iHolder, target, nullptr);
}

ZYLSpecPath::ZYLSpecPath(ZYLSpecNamed* iHolder, ZYLSpecObject* iCarrier, ZYLSpecAttribute* iAttribute)
    : _pointed(iAttribute) {
  Build(iHolder, iCarrier, iAttribute);
}

ZYLSpecPath::ZYLSpecPath(int iTimesUp, ZYLRawCollint* iPathDown, ZYLRawCollint* iPathIndex)
    : _timesUp(iTimesUp), _pathDown(iPathDown), _pathIndex(iPathIndex) {}

ZYLSpecPath::~ZYLSpecPath() { DropLists(); }

// Resets both pointers after deleting, so a later Insert starts new lists and the destructor can
// call this again without harm.
void ZYLSpecPath::DropLists() {
  delete _pathDown;
  delete _pathIndex;
  _pathDown = _pathIndex = nullptr;
}

void ZYLSpecPath::Build(ZYLSpecNamed* iHolder, ZYLSpecNamed* iTarget, ZYLSpecAttribute* iAttribute) {
  // Stays -1, the mark for no path, when an end is null or the two share no root.
  _timesUp = -1;
  if (!iHolder || !iTarget) return;
  ZYLSpecNamed* common = ComputeCommonOwner(iHolder, iTarget);
  if (common) FillPath(common, iTarget, iAttribute);
}

void ZYLSpecPath::FillFathers(ZYLSpecNamed* iObject, ZYLListPtr<ZYLSpecNamed>& oChain) {
  for (ZYLSpecNamed* o = iObject; o; o = o->GetFather()) {
    if (oChain.Locate(o)) break;  // a father loop ends the chain
    // Inserting in front puts the root first: starting from C, with father B and root A, the chain
    // is A, B, C.
    oChain.InsertAt(1, o);
  }
}

ZYLSpecNamed* ZYLSpecPath::ComputeCommonOwner(ZYLSpecNamed* iHolder, ZYLSpecNamed* iTarget) {
  ZYLListPtr<ZYLSpecNamed> holderChain;
  ZYLListPtr<ZYLSpecNamed> targetChain;
  FillFathers(iHolder, holderChain);
  FillFathers(iTarget, targetChain);
  // Different roots mean no common owner. Past this test at least one entry agrees, so the index
  // used in the return is 1 or more.
  if (holderChain[1] != targetChain[1]) return nullptr;
  int agreeing = 0;
  while (agreeing < holderChain.Size() && agreeing < targetChain.Size() &&
         holderChain[agreeing + 1] == targetChain[agreeing + 1])
    ++agreeing;
  // For chains R, A, B and R, A, C, D two entries agree: one step up from B, and A is returned. A
  // holder that is itself an ancestor of the target gives 0.
  _timesUp = holderChain.Size() - agreeing;
  return holderChain[agreeing];
}

// Works at the front because FillPath climbs from the target, while the walk reads downwards.
// Filling both lists here keeps their sizes equal; they stay null when there is no step down.
void ZYLSpecPath::Insert(int iKey, int iIndex) {
  if (!_pathDown) _pathDown = new ZYLRawCollint;
  if (!_pathIndex) _pathIndex = new ZYLRawCollint;
  _pathDown->InsertAt(1, iKey);
  _pathIndex->InsertAt(1, iIndex);
}

void ZYLSpecPath::FillPath(ZYLSpecNamed* iCommon, ZYLSpecNamed* iTarget, ZYLSpecAttribute* iAttribute) {
  // Goes in first so that later front insertions push it to the end, where -1 stops the walk.
  if (iAttribute) Insert(static_cast<int>(iAttribute->GetNameKey()), -1);
  for (ZYLSpecNamed* current = iTarget; current && current != iCommon; current = current->GetFather()) {
    uint32_t key = 0;
    int position = 0;
    // Asks for the key and position under which the father holds this feature. If they can't be
    // found, the entries gathered so far are dropped.
    if (!current->SeekAttrName(key, position)) {
      DropLists();
      ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, " Warning from ZYLSpecPath::FillPath\n");
      return;
    }
    Insert(static_cast<int>(key), position);
  }
}

namespace {
void Subscribe(ZYLSpecRelative* iRelative, ZYLSpecNamed* iObject, ZYLSpecNamed* iHolder,
               std::initializer_list<const char*> iEvents) {
  // Lets the walk call this at each stop whether or not a relative was given.
  if (!iRelative || !iObject) return;
  for (const char* event : iEvents) iRelative->PutCallback(iObject, event, iHolder);
}
}  // namespace

ZYLSpecRoot* ZYLSpecPath::ComputePointedObject(ZYLSpecNamed* iStart, ZYLSpecRelative* iRelative) {
  if (_timesUp < 0) return nullptr;
  ZYLSpecNamed* current = iStart;
  for (int i = 0; i < _timesUp; ++i) {
    if (!current) return nullptr;
    // Done before stepping up, as a change of father here would alter the route.
    Subscribe(iRelative, current, iStart, {"ZYLSetFatherNotification", "ZYLDeleteNotification"});
    current = current->GetFather();
  }
  if (!current || !_pathDown || !_pathIndex) return current;
  Subscribe(iRelative, current, iStart, {"ZYLDeleteNotification", "ZYLAttrValNotification"});
  // Lists filled by Insert always match in size; lists handed to the constructor may not.
  if (_pathDown->Size() != _pathIndex->Size()) {
    ZYLSpecTrace(ZYLSpecChannel::Error).TraPut(1, " ZYLSpecPath : Inconsistent list size \n");
    return nullptr;
  }
  try {
    for (int i = 1; i <= _pathDown->Size(); ++i) {
      auto* feature = dynamic_cast<ZYLSpecObject*>(current);
      ZYLSpecAttribute* key = feature ? feature->GetAttrKeyPtr(static_cast<uint32_t>((*_pathDown)[i])) : nullptr;
      if (!key) continue;
      // The key found on the object reached is the answer, and entries after it are not read.
      if ((*_pathIndex)[i] == -1) return key;
      ZYLSpecObject* next = feature->GetSpecObject(key, (*_pathIndex)[i]);
      if (!next) return nullptr;
      current = next;
      Subscribe(iRelative, current, iStart,
                {"ZYLSetFatherNotification", "ZYLDeleteNotification", "ZYLAttrValNotification"});
    }
  } catch (ZYLErrorException&) {
    // A step that cannot be taken (a position outside its list): no object.
    return nullptr;
  }
  return current;
}
