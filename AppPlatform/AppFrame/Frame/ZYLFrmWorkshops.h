// The workshop the frame is in, with its configurations, and the workbenches
// it entered: how the frame finds them by name, builds their headers and
// access trees, and applies their interface substitutions.
//
// Factories: extensions of the frame's late type "ZYLApplicationFrame" that
// answer an interface derived from ZYLIGenericFactory. To make an object of
// a name, each such extension in the order it was declared, and each of its
// factory interfaces, is asked whether it Supports the name; the first that
// does Creates the object seen through the interface wanted.
//
// Entering a workshop: its headers are built (the frame's header list keeps
// them), its access tree kept, and its configurations entered: the
// configuration factory is the frame's interface named after the
// configuration interface followed by "Factory"; it makes the configuration
// seen through the configuration interface. Entering a workbench (or a
// configuration): headers, access tree, then its interface substitutions:
// each interface of the first list is replaced by the one at the same place
// of the second; an entry without counterpart is ignored. A workbench
// entered by name is then initialised (ZYLInitializeWorkbench).
//
// Lifetime: owned by the frame (ZYLApplicationFrame::GetWorkshops); it holds
// a reference on each workshop and workbench object and owns their trees
// until Leave or its end.
//
// Failures: a name no factory supports, or an object that does not answer the
// interface, enters nothing and answers 0; nothing is left half entered.
#ifndef ZYLFrmWorkshops_h
#define ZYLFrmWorkshops_h

#include "ZYLBaseUnknown.h"
#include "ZYLCmdAccess.h"
#include "ZYLIWorkbench.h"
#include "ZYLUnicodeString.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class ZYLFrmWorkshops {
 public:
  explicit ZYLFrmWorkshops(ZYLBaseUnknown* iFrame) : _frame(iFrame) {}
  ~ZYLFrmWorkshops();
  ZYLFrmWorkshops(const ZYLFrmWorkshops&) = delete;
  ZYLFrmWorkshops& operator=(const ZYLFrmWorkshops&) = delete;

  // The object of that name made by the frame's factories, seen through the
  // named interface (a reference for the caller), or null.
  ZYLBaseUnknown* CreateByName(const ZYLUnicodeString& iName, const char* iInterface) const;

  // Leaves the current workshop and enters the named one with its
  // configurations; 1 when entered, 0 when no factory makes it.
  int EnterWorkshop(const ZYLUnicodeString& iName);
  // Enters the named workbench answering iInterface (null: the current
  // workshop's configuration interface); 1 when entered, else 0.
  int EnterWorkbench(const ZYLUnicodeString& iName, const char* iInterface = nullptr);
  // Leaves the workshop and every workbench: trees dropped, substitutions
  // ended.
  void Leave();

  const std::string& GetWorkshopName() const { return _workshopName; }
  ZYLCmdWorkshop* GetWorkshopTree() const { return _workshopTree.get(); }
  int GetWorkbenchCount() const { return static_cast<int>(_workbenches.size()); }
  // 1-based; null when out of range.
  ZYLCmdWorkbench* GetWorkbenchTree(int iIndex) const;
  // The interface that replaces iIID while a workbench substitutes it, else
  // iIID itself.
  const IID& GetSubstitute(const IID& iIID) const;

 private:
  int Enter(ZYLIWorkbench* iWorkbench);
  ZYLBaseUnknown* _frame;  // the frame, owner of this object
  std::string _workshopName;
  ZYLIWorkshop_var _workshop;
  std::unique_ptr<ZYLCmdWorkshop> _workshopTree;
  struct Workbench {
    ZYLIWorkbench_var _object;
    std::unique_ptr<ZYLCmdWorkbench> _tree;
  };
  std::vector<Workbench> _workbenches;
  std::vector<std::pair<IID, IID>> _substitutions;
};

#endif
