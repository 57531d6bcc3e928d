// Command headers: how the frame shows a command and starts it. A header
// carries its identifier, the name of the library holding the command, the
// command's class name and an optional argument.
//
// The frame's list holds every header by identifier; a header made with an
// identifier already in the list replaces the old one there (the list holds
// a reference on each). StartCommand reaches the command only through a
// creation function registered under its class name (ZYLRegisterCreator, the
// argument form when the header has an argument): without one the header
// becomes unavailable and StartCommand answers null. A state command made so
// is started by the engine (which owns it); any other command is activated
// and left to itself. Library names are recorded, never loaded.
//
// Help: the title, help, short help, contextual help and long help are
// texts the header keeps; ShowLongHelp shows the long help (headless: it
// becomes the frame's shown long help, GetShownLongHelp).
//
// Representations: CreateMenuRep, CreateToolbarRep and CreateCtxMenuRep make
// how the header appears under a starter (with the header's title at that
// time); the header owns them, answers the same one again for the same
// starter and kind, and the matching Destroy call drops it. A null starter
// gets none. ZYLIHeaderSpecialize is what another library implements on a
// header to take over its showing, hiding and menu representation.
//
// ZYLFrmCheckHeader adds a check state and the identifiers of the headers
// started when it is checked and unchecked.
//
// ZYLCmdStarterRep is the base of the representations a header class makes
// itself for a starter: a command (the father of the widgets it creates,
// whose callbacks it receives) under the parent dialog. Whoever created it
// deletes it (a header's DestroyMenuRep).
//
// Live headers: GetLiveCount counts the header objects that exist (list
// entries and clones alike), so that a rebuild can be seen to replace
// rather than add.
//
// ZYLCommandHeaderWithCSO is the header of a command that works on the
// current selection: CheckCSO answers whether the current editor's
// selection suits it (by default: there is a current editor and its
// selection is not empty); while it does not, the header is unavailable and
// StartCommand starts nothing and answers null.
#ifndef ZYLCommandHeader_h
#define ZYLCommandHeader_h

#include "ZYLBaseUnknown.h"
#include "ZYLCommand.h"
#include "ZYLString.h"

#include "ZYLDictionary.h"

#include <memory>
#include <vector>

class ZYLCmdStarter;
class ZYLCommand;
class ZYLDialog;

class ZYLCmdRep {
 public:
  enum Kind { Menu = 0, Toolbar = 1, ContextualMenu = 2 };
  ZYLCmdRep(Kind iKind, ZYLCmdStarter* iStarter, ZYLDialog* iParent, const ZYLString& iTitle)
      : _kind(iKind), _starter(iStarter), _parent(iParent), _title(iTitle) {}
  virtual ~ZYLCmdRep() = default;
  ZYLCmdRep(const ZYLCmdRep&) = delete;
  ZYLCmdRep& operator=(const ZYLCmdRep&) = delete;
  Kind GetKind() const { return _kind; }
  ZYLCmdStarter* GetStarter() const { return _starter; }
  ZYLDialog* GetParent() const { return _parent; }
  const ZYLString& GetTitle() const { return _title; }

 private:
  Kind _kind;
  ZYLCmdStarter* _starter;  // identity only
  ZYLDialog* _parent;       // identity only
  ZYLString _title;
};

class ZYLIHeaderSpecialize : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIHeaderSpecialize);

 public:
  virtual void HeaderShown() = 0;
  virtual void HeaderHidden() = 0;
  virtual void CreateHeaderMenuRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent, ZYLCmdRep** oRep) = 0;
  virtual void DestroyHeaderMenuRep(ZYLCmdStarter* iStarter) = 0;
};
ZYLDeclareHandler(ZYLIHeaderSpecialize);

template <class T>
class TIEZYLIHeaderSpecialize : public ZYLTie<ZYLIHeaderSpecialize, T> {
 public:
  using ZYLTie<ZYLIHeaderSpecialize, T>::ZYLTie;
  void HeaderShown() override { this->Target()->HeaderShown(); }
  void HeaderHidden() override { this->Target()->HeaderHidden(); }
  void CreateHeaderMenuRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent, ZYLCmdRep** oRep) override {
    this->Target()->CreateHeaderMenuRep(iStarter, iParent, oRep);
  }
  void DestroyHeaderMenuRep(ZYLCmdStarter* iStarter) override { this->Target()->DestroyHeaderMenuRep(iStarter); }
};

class ZYLCommandHeader : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  explicit ZYLCommandHeader(const ZYLString& iId, const ZYLString& iLibrary = ZYLString(),
                            const ZYLString& iClass = ZYLString(), void* iArgument = nullptr, int iState = 1);
  // A copy carries the same identifier, library, class, argument and state;
  // it is not put in the list.
  ZYLCommandHeader(const ZYLCommandHeader& iOther);
  ZYLCommandHeader& operator=(const ZYLCommandHeader&) = delete;
  ~ZYLCommandHeader() override;

  virtual ZYLCommandHeader* Clone();
  virtual void SetTitle(const ZYLString& iTitle) { _title = iTitle; }
  virtual ZYLString GetTitle() { return _title; }
  virtual ZYLString GetHelp() { return _help; }
  virtual ZYLString GetShortHelp() { return _shortHelp; }
  void SetHelp(const ZYLString& iHelp) { _help = iHelp; }
  void SetShortHelp(const ZYLString& iHelp) { _shortHelp = iHelp; }
  virtual void ShowLongHelp();
  virtual ZYLString GetContextualHelp() { return _contextualHelp; }
  virtual void SetContextualHelp(const ZYLString& iHelp) { _contextualHelp = iHelp; }
  virtual ZYLString GetDialogLongHelp() { return _longHelp; }
  void SetLongHelp(const ZYLString& iHelp) { _longHelp = iHelp; }
  // The long help the last ShowLongHelp showed (empty after ResetList).
  static const ZYLString& GetShownLongHelp();
  // Level 0 (or below): "ZYLCommandHeader"; a derived class answers its own
  // and passes the level less one to its base.
  virtual ZYLString GetResourceFile(int iLevel = 0);
  virtual const char* GetFW() { return "AppFrame"; }
  virtual ZYLCmdRep* CreateMenuRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent);
  virtual void DestroyMenuRep(ZYLCmdStarter* iStarter);
  virtual ZYLCmdRep* CreateToolbarRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent);
  virtual void DestroyToolbarRep(ZYLCmdStarter* iStarter);
  virtual ZYLCmdRep* CreateCtxMenuRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent);
  virtual void DestroyCtxMenuRep(ZYLCmdStarter* iStarter);
  int GetRepCount() const { return static_cast<int>(_reps.size()); }
  const ZYLString& GetID() const { return _id; }
  const ZYLString& GetLibraryName() const { return _library; }
  const ZYLString& GetClass() const { return _class; }
  void* GetArgument() const { return _argument; }

  // Whether the frame shows the header at all (1, the default) and may
  // repeat its command (1, the default): stored only. SetArgument changes
  // the argument given to the command's creation.
  void SetVisibility(int iVisible) { _visible = iVisible; }
  virtual int GetVisibility() { return _visible; }
  void SetRepeatability(int iRepeat) { _repeatable = iRepeat; }
  int GetRepeatability() const { return _repeatable; }
  void SetArgument(void* iArgument) { _argument = iArgument; }

  // Creates and starts the command (see above); null when unavailable.
  virtual ZYLCommand* StartCommand();
  // Ends (cancelled) the state command this header started last while the
  // engine still runs it; a plain command it started last is cancelled
  // while it lives under the frame and is not cancelled yet.
  virtual void StopCommand();
  virtual int IsAvailable() const { return _available ? 1 : 0; }
  virtual void BecomeAvailable() { _available = true; }
  virtual void BecomeUnavailable() { _available = false; }
  virtual void DoShow() { _shown = true; }
  virtual void DoHide() { _shown = false; }
  int IsShown() const { return _shown ? 1 : 0; }

  // The header of that identifier in the frame's list, or null.
  static ZYLCommandHeader* GetHeaderFromList(const ZYLString& iId);
  static int GetHeaderCount();
  // The identifiers of the list, in the order their headers were put there
  // (a replaced header counts from its replacement).
  static std::vector<ZYLString> GetHeaderIds();
  // The header objects alive in the process.
  static int GetLiveCount();
  // The libraries named by the headers that started a command, in order.
  static const std::vector<ZYLString>& GetRecordedLibraries();
  // Test fixtures: empties the list.
  static void ResetList();

 private:
  void PutInList();
  ZYLCmdRep* CreateRep(ZYLCmdRep::Kind iKind, ZYLCmdStarter* iStarter, ZYLDialog* iParent);
  void DestroyRep(ZYLCmdRep::Kind iKind, ZYLCmdStarter* iStarter);
  ZYLString _id;
  ZYLString _library;
  ZYLString _class;
  void* _argument;
  ZYLCommand* _started = nullptr;  // identity only: checked against the engine's running commands
  bool _available;
  bool _shown = false;
  int _visible = 1;
  int _repeatable = 1;
  ZYLString _title;
  ZYLString _help;
  ZYLString _shortHelp;
  ZYLString _contextualHelp;
  ZYLString _longHelp;
  std::vector<std::unique_ptr<ZYLCmdRep>> _reps;  // not copied
};

class ZYLFrmCheckHeader : public ZYLCommandHeader {
  ZYLDeclareClass;

 public:
  explicit ZYLFrmCheckHeader(const ZYLString& iId);
  int IsChecked() const { return _checked; }
  // With iStart 1, starts the check or uncheck header's command.
  void SetCheck(int iState, int iStart = 0);
  void SetCheckCommand(const ZYLString& iHeaderId) { _checkHeader = iHeaderId; }
  void SetUncheckCommand(const ZYLString& iHeaderId) { _uncheckHeader = iHeaderId; }

 private:
  int _checked = 0;
  ZYLString _checkHeader;
  ZYLString _uncheckHeader;
};

class ZYLCmdStarterRep : public ZYLCommand, public ZYLCmdRep {
  ZYLDeclareClass;

 public:
  // A menu representation of the starter's header, a command under iParent.
  ZYLCmdStarterRep(ZYLCmdStarter* iStarter, ZYLDialog* iParent, ZYLCommandHeader* iHeader);
  ~ZYLCmdStarterRep() override;
  ZYLCommandHeader* GetHeader() const { return _header; }

 private:
  ZYLCommandHeader* _header;  // identity only
};

class ZYLCSO;

class ZYLCommandHeaderWithCSO : public ZYLCommandHeader {
  ZYLDeclareClass;

 public:
  using ZYLCommandHeader::ZYLCommandHeader;
  ZYLCommandHeaderWithCSO(const ZYLCommandHeaderWithCSO& iOther);
  ZYLCommandHeader* Clone() override;
  // Level 0 (or below): "ZYLCommandHeaderWithCSO"; above: the base's, level less one.
  ZYLString GetResourceFile(int iLevel = 0) override;
  // iCSO: the current editor's selection, null when there is no editor.
  virtual int CheckCSO(ZYLCSO* iCSO) const;
  int IsAvailable() const override;
  ZYLCommand* StartCommand() override;
};

#endif
