// The 3D handle of one imposed radius of a variable edge fillet: a point
// marker at the imposed vertex's position. It knows its fillet, vertex (a
// point on an edge, a point or a plane) and radius parameter, the modify
// command's subscription to that parameter's changes (the callback), the
// list of radius points of the command that holds it, and, for a vertex
// shown through the highlighted set rather than the marker (a point or a
// plane), that highlighted path.
//
// Active (SetActive 1), a click (ActivateMan) sends a
// ZYLPrtPointManipulatorNotification carrying the point to its father
// command and takes the radius away (RemoveAssociatedSpec: the path leaves
// the highlighted set, the fillet loses the vertex's radius, the removal is
// journaled while a macro is recorded, the marker is hidden, the callback
// removed, the point leaves its list and asks for its delayed destruction).
// Inactive, a click changes nothing.
//
// Lifetime: made by the modify command, held by its list; ends through
// RemoveAssociatedSpec or the command's release of its points (the
// platform's delayed destruction). The list and command are not owned.
#ifndef ZYLPrtVarFilletPoint_h
#define ZYLPrtVarFilletPoint_h

#include <vector>

#include "ZYLICkeParm.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLISpecObject.h"
#include "ZYLPathElement.h"
#include "ZYLPrtObjectAgent.h"

class ZYLPrtVarFilletPoint;
using ZYLPrtVarFilletPoints = std::vector<ZYLPrtVarFilletPoint*>;

class ZYLPrtVarFilletPoint : public ZYLPrtPoint1Agent {
 public:
  ZYLPrtVarFilletPoint();
  ~ZYLPrtVarFilletPoint() override;
  ZYLPrtVarFilletPoint(const ZYLPrtVarFilletPoint&) = delete;
  ZYLPrtVarFilletPoint& operator=(const ZYLPrtVarFilletPoint&) = delete;

  void ActivateMan(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  virtual void SetFeature(const ZYLISpecObject_var& iFillet);
  virtual void SetParm(const ZYLICkeParm_var& iParm);
  virtual void SetVertex(const ZYLISpecObject_var& iVertex);
  virtual void SetPointPathElement(ZYLPathElement* iPath);
  virtual void SetCallback(ZYLCallback iCallback);
  virtual void ReVisualize();
  virtual void SetActive(int iActive);
  virtual void SetList(ZYLPrtVarFilletPoints* iList);
  void RemoveAssociatedSpec();
  // Hides the point, takes its callback off its parameter and out of its
  // list, and asks for its delayed destruction (the command forgetting its
  // fillet).
  void Dismiss();

  ZYLISpecObject_var GetFeature() const { return ZYLISpecObject_var(_fillet.Get()); }
  ZYLICkeParm_var GetParm() const { return _parm; }
  ZYLISpecObject_var GetVertex() const { return _vertex; }
  ZYLPathElement* GetPointPathElement() const { return _path; }
  ZYLCallback GetCallback() const { return _callback; }
  int GetActive() const { return _active; }
  ZYLPrtVarFilletPoints* GetList() const { return _list; }

 private:
  void DropPath();
  void LeaveList();
  void DropCallback();
  ZYLIEdgeFillet_var _fillet;
  ZYLICkeParm_var _parm;
  ZYLISpecObject_var _vertex;
  ZYLCallback _callback = 0;
  int _active = 0;
  ZYLPrtVarFilletPoints* _list = nullptr;
  ZYLPathElement* _path = nullptr;
};

#endif
