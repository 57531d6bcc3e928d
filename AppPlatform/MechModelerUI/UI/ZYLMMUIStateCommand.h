// The mechanical state command: a state command that reaches the selection
// sets of the current editor (current, highlighted, preselected and
// interactive) and puts objects into them.
//
// AddInHSO puts a path of the object (the path itself when it is one, a
// one-element path otherwise) into the highlighted set and answers that
// path with a reference the caller releases or keeps to take it out later;
// null without an editor or an object. EmptySO empties the highlighted and
// preselected sets. Without a current editor the getters answer null.
#ifndef ZYLMMUIStateCommand_h
#define ZYLMMUIStateCommand_h

#include "ZYLPathElement.h"
#include "ZYLSO.h"
#include "ZYLStateCommand.h"

class ZYLMMUIStateCommand : public ZYLStateCommand {
  ZYLDeclareClass;

 public:
  explicit ZYLMMUIStateCommand(const ZYLString& iName = ZYLString(), ZYLDlgEngBehavior iBehavior = 0,
                               int iMode = ZYLCommandModeExclusive);
  ~ZYLMMUIStateCommand() override;

  ZYLSO* GetCSO() const;
  ZYLHSO* GetHSO() const;
  ZYLSO* GetPSO() const;
  ZYLSO* GetISO() const;
  ZYLPathElement* AddInHSO(ZYLBaseUnknown* iObject);
  void AddInISO(ZYLBaseUnknown* iObject);
  void EmptySO();
};

#endif
