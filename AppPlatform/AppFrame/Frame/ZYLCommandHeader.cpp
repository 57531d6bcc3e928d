/*
 * Keeps the process-wide list of command headers and turns a header into a running command. A
 * header built from an identifier enters itself in the list, where starters and check headers find
 * it and call StartCommand. That looks up a creator by class name, makes the command and gives it
 * to the state engine or activates it directly. StopCommand goes the other way, from the
 * remembered pointer to a live command. The selection-dependent header puts a test of the current
 * selection in front of the base behaviour.
 */
#include "ZYLCommandHeader.h"

#include "ZYLApplicationFrame.h"
#include "ZYLCommand.h"
#include "ZYLDialog.h"
#include "ZYLDictionary.h"
#include "ZYLMetaClass.h"
#include "ZYLStateCommand.h"
#include "ZYLStateEngine.h"

#include <string>
#include <unordered_map>

ZYLImplementClassNoCreate(ZYLCommandHeader, ZYLBaseUnknown, ZYLImplementation, "ZYLNull", "AppFrame");
ZYLImplementClassNoCreate(ZYLFrmCheckHeader, ZYLCommandHeader, ZYLImplementation, "ZYLNull", "AppFrame");
ZYLImplementClassNoCreate(ZYLCmdStarterRep, ZYLCommand, ZYLImplementation, "ZYLNull", "AppFrame");
ZYLImplementClassNoCreate(ZYLCommandHeaderWithCSO, ZYLCommandHeader, ZYLImplementation, "ZYLNull", "AppFrame");

ZYLDefineInterface(ZYLIHeaderSpecialize,
                   {0x51c0e7a6, 0x0b3d, 0x4f61, {0xa4, 0x17, 0x2c, 0x90, 0x6e, 0x3b, 0x71, 0x20}});

namespace {

// The map has no order of its own, so _order keeps it; the two have to change together, as in
// PutInList and ResetList.
struct HeaderList {
  std::unordered_map<std::string, ZYLHandler<ZYLCommandHeader>> _byId;
  std::vector<std::string> _order;  // the ids of _byId, oldest entry first
  std::vector<ZYLString> _libraries;
  ZYLString _shownLongHelp;
};

HeaderList& List() {
  // Built at first use, so a header constructed during static initialisation already finds a list.
  static HeaderList list;
  return list;
}

// The header objects alive in the process.
int gCommandHeaderLive = 0;

}  // namespace

ZYLCommandHeader::ZYLCommandHeader(const ZYLString& iId, const ZYLString& iLibrary, const ZYLString& iClass,
                                   void* iArgument, int iState)
    : _id(iId), _library(iLibrary), _class(iClass), _argument(iArgument), _available(iState != 0) {
  ++gCommandHeaderLive;
  PutInList();
}

// The copy is not put in the list, where it would displace the original under the same identifier.
// The started command and the representations stay with the original; the argument pointer is
// shared.
ZYLCommandHeader::ZYLCommandHeader(const ZYLCommandHeader& iOther)
    : ZYLBaseUnknown(iOther),
      _id(iOther._id),
      _library(iOther._library),
      _class(iOther._class),
      _argument(iOther._argument),
      _available(iOther._available),
      _visible(iOther._visible),
      _repeatable(iOther._repeatable),
      _title(iOther._title),
      _help(iOther._help),
      _shortHelp(iOther._shortHelp),
      _contextualHelp(iOther._contextualHelp),
      _longHelp(iOther._longHelp) {
  ++gCommandHeaderLive;
}

ZYLCommandHeader::~ZYLCommandHeader() { --gCommandHeaderLive; }

int ZYLCommandHeader::GetLiveCount() { return gCommandHeaderLive; }

void ZYLCommandHeader::PutInList() {
  // The list's reference; the creator keeps its own.
  HeaderList& list = List();
  const std::string id(_id.CastToCharPtr());
  // A header with a known identifier replaces the old entry and moves to the end: A, B, then A
  // again gives the order B, A. Without the erase the identifier would be listed twice.
  if (list._byId.contains(id)) std::erase(list._order, id);
  list._order.push_back(id);
  list._byId[id] = ZYLHandler<ZYLCommandHeader>(this);
}

ZYLCommandHeader* ZYLCommandHeader::Clone() { return new ZYLCommandHeader(*this); }

ZYLString ZYLCommandHeader::GetResourceFile(int) { return "ZYLCommandHeader"; }

ZYLCommand* ZYLCommandHeader::StartCommand() {
  if (!_available || _class.GetLengthInChar() == 0) return nullptr;
  ZYLBaseUnknown* made = nullptr;
  // With an argument, only a creator that takes one is tried; there is no fallback to the plain
  // creator.
  if (_argument) {
    if (ZYLClassCreatorWithArg create = ZYLFindClassCreatorWithArg(_class)) made = create(_argument);
  } else if (ZYLClassCreator create = ZYLFindClassCreator(_class)) {
    made = create();
  }
  auto* command = dynamic_cast<ZYLCommand*>(made);
  // Reached when no creator was found and when the made object is not a command. In the second
  // case the object is released here, since nobody else receives it.
  if (!command) {
    if (made) made->Release();
    BecomeUnavailable();
    return nullptr;
  }
  // Recorded once per successful creation, so a library appears again each time one of its
  // commands is started.
  List()._libraries.push_back(_library);
  // Set before the command runs, so a StopCommand called during the start can already find it.
  _started = command;
  if (auto* stateCommand = dynamic_cast<ZYLStateCommand*>(command))
    ZYLStateEngine::StartCommand(stateCommand);
  else
    command->Activate();
  return command;
}

void ZYLCommandHeader::StopCommand() {
  if (!_started) return;
  // The remembered command may have ended since, so its pointer is only compared with the running
  // ones and not used until one matches.
  for (ZYLStateCommand* running : ZYLStateEngine::GetRunningCommands()) {
    if (running != _started) continue;
    // Cleared before End, so a nested StopCommand returns at once. The method then leaves the
    // loop, as ending a command may change the running list.
    _started = nullptr;
    running->End(ZYLStateEndCancel, nullptr);
    return;
  }
  // A plain command: found alive among the frame's commands (identity only).
  ZYLCommand* started = _started;
  _started = nullptr;
  ZYLApplicationFrame* frame = ZYLApplicationFrame::GetFrame();
  if (!frame) return;
  const ZYLListPtrZYLCommand& children = frame->GetChildren();
  // This list counts from 1 up to and including Size(). Being a direct child of the frame is what
  // proves here that the pointer is still good.
  for (int i = 1; i <= children.Size(); ++i) {
    if (children[i] != started) continue;
    // A cancelled command can still be among the children; it is not cancelled twice.
    if (started->GetState() != ZYLCommand::Cancelled) started->Cancel();
    return;
  }
}

// The pointer is borrowed from the list: a caller that keeps it needs its own reference, because
// ResetList or a new header with the same identifier drops the list's.
ZYLCommandHeader* ZYLCommandHeader::GetHeaderFromList(const ZYLString& iId) {
  auto it = List()._byId.find(iId.CastToCharPtr());
  return it == List()._byId.end() ? nullptr : it->second.Get();
}

int ZYLCommandHeader::GetHeaderCount() { return static_cast<int>(List()._byId.size()); }

std::vector<ZYLString> ZYLCommandHeader::GetHeaderIds() {
  std::vector<ZYLString> ids;
  ids.reserve(List()._order.size());
  for (const std::string& id : List()._order) ids.emplace_back(id.c_str());
  return ids;
}

const std::vector<ZYLString>& ZYLCommandHeader::GetRecordedLibraries() { return List()._libraries; }

// Clearing the map gives up the list's references; a header held elsewhere lives on but is no
// longer found by identifier.
void ZYLCommandHeader::ResetList() {
  List()._byId.clear();
  List()._order.clear();
  List()._libraries.clear();
  List()._shownLongHelp = ZYLString();
}

void ZYLCommandHeader::ShowLongHelp() { List()._shownLongHelp = GetDialogLongHelp(); }

const ZYLString& ZYLCommandHeader::GetShownLongHelp() { return List()._shownLongHelp; }

ZYLCmdRep* ZYLCommandHeader::CreateRep(ZYLCmdRep::Kind iKind, ZYLCmdStarter* iStarter, ZYLDialog* iParent) {
  if (!iStarter) return nullptr;
  // There is one representation per kind and starter. A repeated call answers the existing one,
  // which keeps its first parent and title.
  for (const auto& rep : _reps)
    if (rep->GetKind() == iKind && rep->GetStarter() == iStarter) return rep.get();
  _reps.push_back(std::make_unique<ZYLCmdRep>(iKind, iStarter, iParent, GetTitle()));
  return _reps.back().get();
}

void ZYLCommandHeader::DestroyRep(ZYLCmdRep::Kind iKind, ZYLCmdStarter* iStarter) {
  // The header owns its representations, so pointers handed out by CreateRep for this pair end
  // here.
  std::erase_if(_reps, [&](const std::unique_ptr<ZYLCmdRep>& rep) {
    return rep->GetKind() == iKind && rep->GetStarter() == iStarter;
  });
}

ZYLCmdRep* ZYLCommandHeader::CreateMenuRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent) {
  return CreateRep(ZYLCmdRep::Menu, iStarter, iParent);
}
void ZYLCommandHeader::DestroyMenuRep(ZYLCmdStarter* iStarter) { DestroyRep(ZYLCmdRep::Menu, iStarter); }
ZYLCmdRep* ZYLCommandHeader::CreateToolbarRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent) {
  return CreateRep(ZYLCmdRep::Toolbar, iStarter, iParent);
}
void ZYLCommandHeader::DestroyToolbarRep(ZYLCmdStarter* iStarter) { DestroyRep(ZYLCmdRep::Toolbar, iStarter); }
ZYLCmdRep* ZYLCommandHeader::CreateCtxMenuRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent) {
  return CreateRep(ZYLCmdRep::ContextualMenu, iStarter, iParent);
}
void ZYLCommandHeader::DestroyCtxMenuRep(ZYLCmdStarter* iStarter) { DestroyRep(ZYLCmdRep::ContextualMenu, iStarter); }

// The kind is fixed to Menu, and a null header gives an empty title.
ZYLCmdStarterRep::ZYLCmdStarterRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent, ZYLCommandHeader* iHeader)
    : ZYLCommand(iParent, "ZYLCmdStarterRep"),
      ZYLCmdRep(Menu, iStarter, iParent, iHeader ? iHeader->GetTitle() : ZYLString()),
      _header(iHeader) {}

ZYLCmdStarterRep::~ZYLCmdStarterRep() = default;

ZYLFrmCheckHeader::ZYLFrmCheckHeader(const ZYLString& iId) : ZYLCommandHeader(iId) {}

// Any non-zero state is stored as 1. With iStart set, the header named for the new state is
// started, even if the state did not change: SetCheck(5, 1) stores 1 and starts the one named by
// _checkHeader. An unknown identifier starts nothing.
void ZYLFrmCheckHeader::SetCheck(int iState, int iStart) {
  _checked = iState ? 1 : 0;
  if (!iStart) return;
  if (ZYLCommandHeader* header = GetHeaderFromList(_checked ? _checkHeader : _uncheckHeader)) header->StartCommand();
}

ZYLCommandHeaderWithCSO::ZYLCommandHeaderWithCSO(const ZYLCommandHeaderWithCSO& iOther) : ZYLCommandHeader(iOther) {}

// Overridden so that the copy keeps the selection test; the base version would make a plain
// header.
ZYLCommandHeader* ZYLCommandHeaderWithCSO::Clone() { return new ZYLCommandHeaderWithCSO(*this); }

// Each class answers level 0 and passes the rest up one lower: 0 gives this class's name, 1
// reaches the base and gives "ZYLCommandHeader".
ZYLString ZYLCommandHeaderWithCSO::GetResourceFile(int iLevel) {
  return iLevel <= 0 ? ZYLString("ZYLCommandHeaderWithCSO") : ZYLCommandHeader::GetResourceFile(iLevel - 1);
}

int ZYLCommandHeaderWithCSO::CheckCSO(ZYLCSO* iCSO) const { return iCSO && iCSO->GetSize() > 0 ? 1 : 0; }

namespace {

ZYLCSO* CurrentCSO() {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  return editor ? editor->GetCSO() : nullptr;
}

}  // namespace

// Worked out at each call from the current editor's selection, so the answer follows the selection
// without being updated.
int ZYLCommandHeaderWithCSO::IsAvailable() const {
  return ZYLCommandHeader::IsAvailable() && CheckCSO(CurrentCSO()) ? 1 : 0;
}

ZYLCommand* ZYLCommandHeaderWithCSO::StartCommand() {
  // With no window open the set is null, which CheckCSO treats like an empty one, so nothing
  // starts. The header's own availability is tested by the base method.
  if (!CheckCSO(CurrentCSO())) return nullptr;
  return ZYLCommandHeader::StartCommand();
}
