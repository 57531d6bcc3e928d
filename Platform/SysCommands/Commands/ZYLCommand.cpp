#include "ZYLCommand.h"

#include "ZYLApplication.h"
#include "ZYLDictionary.h"

ZYLImplementClassNoCreate(ZYLCommand, ZYLEventSubscriber, ZYLImplementation, "ZYLNull", "SysCommands");

ZYLCommand::ZYLCommand(ZYLCommand* iFather, const char* iName) : _father(iFather), _name(iName) {
  if (_father) _father->_children.Append(this);
}

ZYLCommand::~ZYLCommand() {
  if (ZYLApplication* app = ZYLApplication::MainApplication()) app->ForgetCommand(this);
  for (ZYLCommand* child : _children) child->_father = nullptr;
  if (_father) _father->_children.RemoveValue(this);
}

int ZYLCommand::SendNotification(ZYLCommand* iTarget, ZYLNotification* iNotification) {
  for (ZYLCommand* c = iTarget; c; c = c->_father)
    if (c->AnalyseNotification(this, iNotification)) return 1;
  return 0;
}

int ZYLCommand::AnalyseNotification(ZYLCommand*, ZYLNotification*) { return 0; }

void ZYLCommand::Activate() { _state = Active; }
void ZYLCommand::Desactivate() { _state = Inactive; }
void ZYLCommand::Cancel() { _state = Cancelled; }

void ZYLCommand::RequestDelayedDestruction() {
  if (ZYLApplication* app = ZYLApplication::MainApplication())
    app->DestroyLater(this);
  else
    Release();
}
