/*
 * Keeps the constructed dialogs in one static list, so that they can be found by name whatever
 * their father; the constructor adds to it and the destructor removes. A second static table holds
 * texts by class name and key, and GetResource searches it along an object's chain of classes.
 * FindChild uses neither: it walks the command tree.
 */
#include "ZYLDialog.h"

#include "ZYLMetaClass.h"

#include <algorithm>
#include <map>
#include <vector>
#include <utility>

ZYLImplementClass(ZYLDlgDiaOKNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgDiaAPPLYNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgDiaCANCELNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgWindCloseNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgDiaPREVIEWNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgPushBActivateNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgPushBRepeatNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgChkBModifyNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgRadBModifyNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgComboSelectNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgListSelectNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgEditModifyNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgSpinnerModifyNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgTabSelectNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgMenuIActivateNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgChkIModifyNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgNfyOKNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");
ZYLImplementClass(ZYLDlgFileOKNotification, ZYLNotification, ZYLImplementation, "ZYLNull", "DialogWidgets");

ZYLImplementClassNoCreate(ZYLDialog, ZYLCommand, ZYLImplementation, "ZYLNull", "DialogWidgets");

namespace {

// Holds plain pointers in order of construction, without references, so listing a dialog does not
// keep it alive. The static is local so that it is built at first use, even during the start-up of
// other files.
std::vector<ZYLDialog*>& LiveDialogs() {
  static std::vector<ZYLDialog*> dialogs;
  return dialogs;
}

std::map<std::pair<std::string, std::string>, std::string>& Resources() {
  static std::map<std::pair<std::string, std::string>, std::string> table;
  return table;
}

}  // namespace

ZYLDialog::ZYLDialog(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLCommand(iFather, iName), _style(iStyle) {
  LiveDialogs().push_back(this);
}

ZYLDialog::~ZYLDialog() {
  auto& live = LiveDialogs();
  // Keeps the order of the remaining dialogs, on which FindDialog relies.
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

ZYLDialog* ZYLDialog::FindDialog(const char* iName) {
  if (!iName) return nullptr;
  const auto& live = LiveDialogs();
  // Walks from the newest: of two living dialogs with the same name, the one made later is found.
  for (auto it = live.rbegin(); it != live.rend(); ++it)
    if (std::string((*it)->GetName()) == iName) return *it;
  return nullptr;
}

// The most derived class with a text wins. An empty registered text counts as found, so it hides
// both a base class's text and iDefault. A null key gives the default, and a null default gives an
// empty string.
std::string ZYLDialog::GetResource(const char* iKey, const char* iDefault) const {
  if (iKey)
    for (const ZYLMetaClass* meta = GetMetaObject(); meta; meta = meta->GetMetaObjectOfBaseClass())
      if (const char* text = ZYLDlgResources::Find(meta->IsA(), iKey)) return text;
  return iDefault ? iDefault : "";
}

ZYLDialog* ZYLDialog::FindChild(const char* iName) const {
  if (!iName) return nullptr;
  for (ZYLCommand* child : GetChildren()) {
    auto* dialog = dynamic_cast<ZYLDialog*>(child);
    // A child that is no dialog is skipped together with all that lies below it.
    if (!dialog) continue;
    if (std::string(dialog->GetName()) == iName) return dialog;
    // Searched before the next sibling, so a match deep under the first child wins over a second
    // child of that name.
    if (ZYLDialog* found = dialog->FindChild(iName)) return found;
  }
  return nullptr;
}

void ZYLDlgResources::Register(const char* iClassName, const char* iKey, const char* iText) {
  if (!iClassName || !iKey) return;
  // Registering the same class and key again replaces the text; a null text is stored as an empty
  // one.
  Resources()[{iClassName, iKey}] = iText ? iText : "";
}

// The pointer leads into the table: it holds until that text is registered again or Reset is
// called. Null arguments are refused first because a std::string cannot be made from null.
const char* ZYLDlgResources::Find(const char* iClassName, const char* iKey) {
  if (!iClassName || !iKey) return nullptr;
  auto it = Resources().find({iClassName, iKey});
  return it == Resources().end() ? nullptr : it->second.c_str();
}

void ZYLDlgResources::Reset() { Resources().clear(); }
