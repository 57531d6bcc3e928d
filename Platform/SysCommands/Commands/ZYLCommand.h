// Base class of commands: a node of the command tree (father and children)
// that sends notifications up the tree and can ask to be destroyed later.
#ifndef ZYLCommand_h
#define ZYLCommand_h

#include "ZYLEventSubscriber.h"
#include "ZYLLists.h"
#include "ZYLString.h"

class ZYLNotification;
class ZYLCommand;
using ZYLListPtrZYLCommand = ZYLListPtr<ZYLCommand>;

class ZYLCommand : public ZYLEventSubscriber {
  ZYLDeclareClass;

 public:
  enum State { Inactive = 0, Active = 1, Cancelled = 2 };

  explicit ZYLCommand(ZYLCommand* iFather = nullptr, const char* iName = nullptr);
  ~ZYLCommand() override;
  ZYLCommand(const ZYLCommand&) = delete;
  ZYLCommand& operator=(const ZYLCommand&) = delete;

  ZYLCommand* GetFather() const { return _father; }
  const ZYLListPtrZYLCommand& GetChildren() const { return _children; }
  const char* GetName() const { return _name.CastToCharPtr(); }

  // Hands the notification to the first command up the tree (this one
  // included) whose AnalyseNotification accepts it; 1 when one did.
  int SendNotification(ZYLCommand* iTarget, ZYLNotification* iNotification);
  // 1 when the command handles the notification (default: 0).
  virtual int AnalyseNotification(ZYLCommand* iSender, ZYLNotification* iNotification);

  virtual void Activate();
  virtual void Desactivate();
  virtual void Cancel();
  State GetState() const { return _state; }

  // Destroys the command at the next ZYLApplication::Pump (or at once when
  // there is no main application).
  void RequestDelayedDestruction();

 private:
  ZYLCommand* _father;
  ZYLListPtrZYLCommand _children;
  ZYLString _name;
  State _state = Inactive;
};

#endif
