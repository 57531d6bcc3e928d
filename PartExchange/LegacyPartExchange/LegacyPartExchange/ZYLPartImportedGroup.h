// ZYLPartImportedGroup and ZYLPartImportedWire: the incoming elements that
// gather others, on the direct road at every product level.
//  - A group imports its members one by one through their own
//    CreateInSolidShaping (never the migration road) and declares each
//    member's objects as the direct road does (one wire body for curves
//    that chain); a member of a kind the mapping does not hold records
//    status 4 on the group; the group itself yields no datum feature.
//  - A wire (a loop) imports its edges' curves and joins them into one
//    checked wire body when they chain (status 1, the body alone
//    returned), else returns the curves (status -1); an edge whose curve
//    kind is not held stops the wire (status 4, nothing returned).
// Failures: ZYLErrors are raised again; a wire without geometric container
// records "ZYLPartImported.Error.GeomFact" and raises a ZYLPartError.
#ifndef ZYLPartImportedGroup_h
#define ZYLPartImportedGroup_h

#include "ZYLPartImportedElement.h"

class ZYLPartImportedGroup : public ZYLPartImportedElement {
  ZYLDeclareClass;

 public:
  ZYLPartImportedGroup();
  ~ZYLPartImportedGroup() override;
  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
  int IsFeaturable() override { return 0; }
};

class ZYLPartImportedWire : public ZYLPartImportedElement {
  ZYLDeclareClass;

 public:
  ZYLPartImportedWire();
  ~ZYLPartImportedWire() override;
  ZYLListValZYLBaseUnknown_var* CreateInSolidShaping(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) override;
};

// The status a wire records when its curves do not chain.
constexpr int ZYLPartStatusNoWire = -1;
// The status of a member (or an edge's curve) of a kind not imported.
constexpr int ZYLPartStatusNotImported = 4;

#endif
