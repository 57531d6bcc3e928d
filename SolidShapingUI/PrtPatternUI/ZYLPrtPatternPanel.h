// The common part of the circular and rectangular pattern panels: the
// values of the two directions (0: the radial or first, 1: the angular or
// second), each a count, a spacing and a length, with a mode choosing
// which two the user drives (0 count and length, 1 count and spacing, 2
// spacing and length, 3 complete crown); the item's row in each direction
// and the rotation angle.
//
// Layout: nine slots of parameters, by Slot (the counts, spacings and
// lengths of both directions, the two rows, the angle). The counts,
// spacings, rows and angle are the pattern's parameters; the two lengths
// are parameters of the panel's own (made in a container of its own, from
// 0 up, with their spinner steps), so nothing is added to the part and no
// parameter of the part is removed. Each slot has a knowledge editor (a
// frame whose spinner is named after it with "Spinner" added, labelled
// from the resource key of its label) made by GetInPanelEdition from the
// concrete panel's table, and a value-change subscription (AddTotalCallback,
// removed by RemoveTotalCallback and the destructor) that hands the slot's
// name to ModifyPattern (counts, spacings, lengths) or to
// ModifyPatternPropagateDefinition (rows, angle).
//
// Drive: after a change of a count ('N'), spacing ('S') or length ('L'),
// the value the mode computes (ZYLPrtPatternDrive) is stored, unless it
// cannot be computed or a formula drives it (a drive runs once: the
// values it stores send their events, not drives of their own); the item's
// rows then stay within their directions' counts and their spinner ranges
// end at the counts. Editors of the
// values a mode computes (access 1) are insensitive; those the user drives
// (access 3) sensitive.
//
// Lifetime: the concrete panel's widgets are its own; the editors, labels
// and the lengths' container go with the panel (editors first).
#ifndef ZYLPrtPatternPanel_h
#define ZYLPrtPatternPanel_h

#include <string>
#include <utility>
#include <vector>

#include "ZYLCkeParamFrame.h"
#include "ZYLICkeParm.h"
#include "ZYLISpecObject.h"
#include "ZYLPrtButtonPanel.h"

class ZYLFeatContainer;

// The part of a feature's container, which publishes the parameters its
// editors show (null when none).
ZYLBaseUnknown_var ZYLPrtPatternPartOf(const ZYLISpecObject_var& iFeature);

class ZYLPrtPatternPanel : public ZYLPrtButtonPanel {
 public:
  enum Slot : int { Number0, Step0, Length0, Number1, Step1, Length1, Row0, Row1, Angle, SlotCount };
  static Slot SlotOf(int iDirection, int iWhich) { return Slot(iDirection * 3 + iWhich); }

  // An editor of the table: its name, its label's name and default text,
  // the slot, its parent, and whether it offers no formula (the lengths).
  struct EditorEntry {
    const char* name;
    const char* label;
    const char* text;
    Slot slot;
    ZYLDialog* parent;
    bool noFormula;
  };

  // The mode of a direction (1 the first or radial, 2 the second or
  // angular) and the access state (3 driven by the user, 1 computed) of its
  // count (0), spacing (1) or length (2).
  int GetMode(int iDirection) const { return _mode[iDirection == 1 ? 0 : 1]; }
  int GetAccess(int iDirection, int iWhich) const { return _access[iDirection == 1 ? 0 : 1][iWhich]; }
  const ZYLICkeParm_var& GetSlotParm(Slot iSlot) const { return _parms[iSlot]; }
  // The editor of a slot (null before GetInPanelEdition).
  ZYLCkeParamFrame* GetEditor(Slot iSlot) const { return _editors[iSlot]; }
  ZYLDlgLabel* GetEditorLabel(Slot iSlot) const { return _labels[iSlot]; }
  // The stored value of a slot (0 without parameter).
  double Stored(Slot iSlot) const;
  int Count(Slot iSlot) const;

  virtual int ModifyPattern(const char* iName) = 0;
  virtual int ModifyPatternPropagateDefinition(const char* iName) = 0;
  // Builds the editors of the table (those of an earlier table go first).
  void GetInPanelEdition();
  void AddTotalCallback();
  void RemoveTotalCallback();
  // The panel's own parameters (the lengths) go; the pattern's stay.
  void remove();
  // Attaches the concrete panel's widgets and the editors to their frames.
  virtual void DisplayInPanel() = 0;

 protected:
  ZYLPrtPatternPanel(const ZYLString& iName, unsigned long iStyle);
  ~ZYLPrtPatternPanel() override;

  // The editors' table and the slots' names, given by the concrete panel.
  virtual std::vector<EditorEntry> EditorTable() = 0;
  virtual const char* SlotName(Slot iSlot) const = 0;
  // The pattern's parameters (lengths apart) and the container whose part
  // publishes them; the lengths are made (their names from SlotName; the
  // second an angle when iSecondIsAngle) valued (N - 1) S.
  void TakeParms(const ZYLICkeParm_var iParms[SlotCount], bool iSecondIsAngle);
  void SetMode(int iDirection, int iMode);
  // The slot's stored value; refused silently while a formula drives it.
  void Store(Slot iSlot, double iValue);
  // The third value of a direction after a change of iChanged.
  void Drive(int iDirection, char iChanged);
  // The resource text of the key, else the default.
  ZYLString Text(const char* iKey, const char* iDefault) const;
  // Lays the widgets of a frame out one per row, in order (an editor's
  // label on its left).
  void LayOut(ZYLDlgFrame* iFrame, const std::vector<ZYLDialog*>& iWidgets);
  // Widget callbacks with client data, removed with the panel.
  void OnWidget(ZYLCommand* iWidget, ZYLNotification* iEvent, ZYLCommandMethod iMethod, const void* iData);
  ZYLBaseUnknown* Publisher() const { return _publisher.Get(); }
  void SetPublisher(const ZYLBaseUnknown_var& iPublisher) { _publisher = iPublisher; }

  int _mode[2] = {1, 1};
  int _access[2][3] = {{3, 3, 1}, {3, 3, 1}};

 private:
  void OnValue(const char* iEvent, void* iPublisher, ZYLNotification* iNotification, void* iData,
               ZYLCallback iCookie);
  void ApplyAccess(int iDirection);
  void ReleaseEditors();
  ZYLICkeParm_var _parms[SlotCount];
  ZYLCkeParamFrame* _editors[SlotCount] = {};
  ZYLDlgLabel* _labels[SlotCount] = {};
  std::vector<std::pair<ZYLBaseUnknown_var, ZYLCallback>> _valueCallbacks;
  std::vector<ZYLCallback> _widgetCallbacks;
  ZYLBaseUnknown_var _publisher;
  ZYLFeatContainer* _own = nullptr;
  bool _driving = false;
};

#endif
