// One member of an edge fillet's lists, read in place (ZYLIEdgeFillet's
// GetObject and GetKeepEdge hand out whole copies): the number of objects
// over all its ribbons and the i-th of them (1-based, in ribbon order; an
// object that is no B-rep element, or a position out of range, gives an
// empty handler, as the copies hold it), and the same for the edges kept
// by its first constant ribbon. Answered by ZYLPrtEdgeFillet on
// "EdgeFillet".
#ifndef ZYLIEdgeFilletMembers_h
#define ZYLIEdgeFilletMembers_h

#include "ZYLDictionary.h"
#include "ZYLISpecObject.h"

class ZYLIEdgeFilletMembers : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIEdgeFilletMembers);

 public:
  virtual int GetObjectCount() = 0;
  virtual ZYLISpecObject_var GetObjectAt(int iPosition) = 0;
  virtual int GetKeepEdgeCount() = 0;
  virtual ZYLISpecObject_var GetKeepEdgeAt(int iPosition) = 0;
};
ZYLDeclareHandler(ZYLIEdgeFilletMembers);

template <class T>
class TIEZYLIEdgeFilletMembers : public ZYLTie<ZYLIEdgeFilletMembers, T> {
 public:
  using ZYLTie<ZYLIEdgeFilletMembers, T>::ZYLTie;
  int GetObjectCount() override { return this->Target()->GetObjectCount(); }
  ZYLISpecObject_var GetObjectAt(int iPosition) override { return this->Target()->GetObjectAt(iPosition); }
  int GetKeepEdgeCount() override { return this->Target()->GetKeepEdgeCount(); }
  ZYLISpecObject_var GetKeepEdgeAt(int iPosition) override { return this->Target()->GetKeepEdgeAt(iPosition); }
};

#endif
