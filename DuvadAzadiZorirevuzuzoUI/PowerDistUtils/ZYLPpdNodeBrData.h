// One identifier of the panel's node and branch lists: a node id or a branch
// id ("from->to"), its kind (1 node, 2 branch) and the panel's association
// flag (0 or 1). The constructor stores its values unchecked; the readers
// answer -1 (status) or 0 (kind) for values out of range. Nothing raises.
#ifndef ZYLPpdNodeBrData_h
#define ZYLPpdNodeBrData_h

#include "ZYLUnicodeString.h"

class ZYLPpdNodeBrData {
 public:
  static constexpr int KindNode = 1;
  static constexpr int KindBranch = 2;

  ZYLPpdNodeBrData(int iKind, ZYLUnicodeString iId, int iAssocStatus);
  virtual ~ZYLPpdNodeBrData();
  ZYLPpdNodeBrData(const ZYLPpdNodeBrData&) = default;
  ZYLPpdNodeBrData& operator=(const ZYLPpdNodeBrData&) = default;

  // The status when it is 0 or 1, else -1.
  int GetAssocStatus() const;
  // Stores 0 or 1; other values are ignored.
  void SetAssocStatus(int iStatus);
  // The kind when it is 1 or 2, else 0.
  int GetIdClass() const;
  const ZYLUnicodeString& GetId() const { return _id; }

 private:
  int _assocStatus;
  ZYLUnicodeString _id;
  int _kind;
};

#endif
