// Scripting objects that the factory's tests stand in for the objects of
// the features whose scripting classes live elsewhere (pockets, holes, shafts,
// grooves, ribs, slots, stiffeners, trims, splits, sewings, close and thick
// surfaces): bound under a condition that holds only while a test turns
// them on, so a real class answers first whenever it is there. Every
// operation of theirs answers E_NOTIMPL: the tests read the features made
// through their part interfaces.
#ifndef ScriptStandIns_h
#define ScriptStandIns_h

struct ScriptStandIns {
  static void Enable(bool iOn);
};

#endif
