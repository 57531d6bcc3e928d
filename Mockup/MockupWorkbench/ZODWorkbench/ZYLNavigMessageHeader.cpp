/*
 * Implements a command header whose menu form is a sub-menu with two check items, together with
 * the representation that holds those items. Control runs in a circle: CreateMenuRep builds the
 * representation, a change of an item reaches ItemChanged, which hands the combination to the
 * registered header and restarts its command, and InitHeader writes a mode back into the items.
 * The header's pointer to its representation is only good between CreateMenuRep and
 * DestroyMenuRep, so InitHeader tests it first.
 */
#include "ZYLNavigMessageHeader.h"

#include "ZYLCmdAccess.h"
#include "ZYLMetaClass.h"

#include <new>

ZYLImplementClassNoCreate(ZYLNavigMessageHeader, ZYLCommandHeader, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");
ZYLImplementClassNoCreate(ZYLNavigMessageMenuRep, ZYLCmdStarterRep, ZYLImplementation, "ZYLNull",
                          "NavigatorHYXUI");

namespace {
// The catalog and keys of the sub-menu's texts.
constexpr const char* kNavigMessageCatalog = "ZYLNavigMessageHeader";
constexpr const char* kNavigMessageTitleKey = "ZYLNavigMessage.Title";
constexpr const char* kNavigMessageNameKey = "ZYLNavigMessage.SubTitle1";
constexpr const char* kNavigMessageCoordinateKey = "ZYLNavigMessage.SubTitle2";
constexpr ZYLDlgStyle kNavigMessageStyle = 0;

ZYLString NavigMessageText(const char* iKey) {
  return ZYLString(GetNavigationHYXCatalog(ZYLString(iKey), ZYLString(kNavigMessageCatalog)).ConvertToChar());
}
}  // namespace

// ZYLNavigMessageHeader

ZYLNavigMessageHeader::ZYLNavigMessageHeader(const ZYLString& iId, int iState)
    : ZYLCommandHeader(iId, ZYLString(), ZYLString(), nullptr, iState) {}
ZYLNavigMessageHeader::ZYLNavigMessageHeader(const ZYLString& iId, const ZYLString& iLibrary, int iState)
    : ZYLCommandHeader(iId, iLibrary, ZYLString(), nullptr, iState) {}
ZYLNavigMessageHeader::ZYLNavigMessageHeader(const ZYLString& iId, const ZYLString& iLibrary,
                                             const ZYLString& iClass, int iState)
    : ZYLCommandHeader(iId, iLibrary, iClass, nullptr, iState) {}
ZYLNavigMessageHeader::ZYLNavigMessageHeader(const ZYLString& iId, const ZYLString& iLibrary,
                                             const ZYLString& iClass, void* iArgument, int iState)
    : ZYLCommandHeader(iId, iLibrary, iClass, iArgument, iState) {}
ZYLNavigMessageHeader::ZYLNavigMessageHeader(const ZYLNavigMessageHeader& iOther)
    : ZYLCommandHeader(iOther), _mode(iOther._mode), _menuRep(iOther._menuRep) {}
ZYLNavigMessageHeader::ZYLNavigMessageHeader(const ZYLCommandHeader* iFrom) : ZYLCommandHeader(*iFrom) {}
ZYLNavigMessageHeader::~ZYLNavigMessageHeader() = default;

// Only the two members of this class are assigned. The base part, with id, library and class,
// keeps the target's values.
ZYLNavigMessageHeader& ZYLNavigMessageHeader::operator=(const ZYLNavigMessageHeader& iOther) {
  _mode = iOther._mode;
  _menuRep = iOther._menuRep;
  return *this;
}

// Goes through the constructor that copies only the base part, so the member initialisers give the
// clone its own start values and it never points to this header's representation. A failed
// allocation returns null.
ZYLCommandHeader* ZYLNavigMessageHeader::Clone() {
  return new (std::nothrow) ZYLNavigMessageHeader(static_cast<ZYLCommandHeader*>(this));
}

ZYLString ZYLNavigMessageHeader::GetResourceFile(int iLevel) {
  static const ZYLString kOwn("ZYLNavigMessageHeader");
  return ZYLMockupResourceFile<ZYLCommandHeader>(this, iLevel, kOwn);
}

ZYLCmdRep* ZYLNavigMessageHeader::CreateMenuRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent) {
  // Only the newest representation is remembered: after a second call InitHeader reaches the items
  // made last.
  _menuRep = new (std::nothrow) ZYLNavigMessageMenuRep(iStarter, iParent, this);
  return _menuRep;
}

void ZYLNavigMessageHeader::DestroyMenuRep(ZYLCmdStarter* iStarter) {
  if (iStarter) {
    // The starter's pointer is cleared right after the delete, so that it cannot lead to a
    // destroyed representation.
    if (ZYLCmdRep* rep = iStarter->GetRep()) {
      delete rep;
      iStarter->SetRep(nullptr);
    }
  }
  _menuRep = nullptr;
}

void ZYLNavigMessageHeader::InitHeader(int iMode) {
  if (!_menuRep || iMode < None || iMode > NameAndCoordinate) return;
  // Each item shows one bit: mode 2 clears the name and ticks the coordinates. The 0 keeps
  // SetState silent; a notification would run ItemChanged and restart the command.
  _menuRep->GetNameItem()->SetState(iMode & Name ? ZYLDlgCheck : ZYLDlgUncheck, 0);
  _menuRep->GetCoordinateItem()->SetState(iMode & Coordinate ? ZYLDlgCheck : ZYLDlgUncheck, 0);
}

// ZYLNavigMessageMenuRep

ZYLNavigMessageMenuRep::ZYLNavigMessageMenuRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent,
                                               ZYLCommandHeader* iHeader)
    : ZYLCmdStarterRep(iStarter, iParent, iHeader) {
  const ZYLString title = NavigMessageText(kNavigMessageTitleKey);
  _subMenu = new ZYLDlgSubMenu(iParent, "MessageGraphic", kNavigMessageStyle);
  _subMenu->SetFather(this);
  _subMenu->SetTitle(title);
  const ZYLString nameTitle = NavigMessageText(kNavigMessageNameKey);
  _name = new ZYLDlgCheckItem(_subMenu, "name", kNavigMessageStyle);
  _name->SetTitle(nameTitle);
  const ZYLString coordinateTitle = NavigMessageText(kNavigMessageCoordinateKey);
  _coordinate = new ZYLDlgCheckItem(_subMenu, "coordinate", kNavigMessageStyle);
  _coordinate->SetTitle(coordinateTitle);
  // Both items share one callback, because ItemChanged reads the two states itself and needs no
  // publisher.
  AddAnalyseNotificationCB(_name, _name->GetChkIModifyNotification(),
                           ZYLCommandMethodOf(&ZYLNavigMessageMenuRep::ItemChanged), nullptr);
  AddAnalyseNotificationCB(_coordinate, _coordinate->GetChkIModifyNotification(),
                           ZYLCommandMethodOf(&ZYLNavigMessageMenuRep::ItemChanged), nullptr);
}

ZYLNavigMessageMenuRep::~ZYLNavigMessageMenuRep() {
  // Subscriptions end before the items are released, so no notification can arrive for a
  // representation being destroyed.
  RemoveSubscriberCallbacks(nullptr);
  for (ZYLDialog* owned : {static_cast<ZYLDialog*>(_subMenu), static_cast<ZYLDialog*>(_name),
                           static_cast<ZYLDialog*>(_coordinate)})
    if (owned) owned->Release();
}

void ZYLNavigMessageMenuRep::ItemChanged(ZYLCommand*, ZYLNotification*, void*) {
  // The mode is built anew from both items, not toggled: name and coordinate ticked give 1 | 2 =
  // 3, and clearing the name then gives 2.
  int mode = ZYLNavigMessageHeader::None;
  if (_name->GetState() == ZYLDlgCheck) mode |= ZYLNavigMessageHeader::Name;
  if (_coordinate->GetState() == ZYLDlgCheck) mode |= ZYLNavigMessageHeader::Coordinate;
  // Looked up at each change, since a rebuild of the workbench replaces the registered header. The
  // cast also gives null for a header of another class under this id.
  auto* header = dynamic_cast<ZYLNavigMessageHeader*>(
      ZYLCommandHeader::GetHeaderFromList(ZYLString(ZYLNavigMessageHeader::kHeaderId)));
  if (!header) return;
  // The stop comes before the new mode is stored, so the old run ends under its own mode and the
  // next start finds the new one.
  header->StopCommand();
  if (mode == ZYLNavigMessageHeader::None) return;
  header->SetMessageMode(mode);
  header->StartCommand();
}
