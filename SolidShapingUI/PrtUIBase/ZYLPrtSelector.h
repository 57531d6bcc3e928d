// The selection fields of the feature panels, frames whose line editor
// ("Edt", a selector list) names what the user selected for an input:
// - ZYLPrtSelector: the one feature of an input (its alias on line 0, kept
//   up to date when it is renamed), or the no-selection text;
// - ZYLPrtSelectorList: the features of a multiple input, newest on line 0
//   (feature k on line k-1), each line following its feature's renamings,
//   or the no-selection line when it lists none;
// - ZYLPrtSelectObject: counted element kinds, one line per kind ("2 Faces"),
//   the singular and plural names from the resource keys K and K_s; a
//   plural line whose count reads below 2 goes as a single element's does.
// All three read their texts from the resource file "ZYLPrtSelectObject";
// the no-selection text is "NoSelection" ("No Selection" without it).
//
// Lifetime: children of their panel; a selector holds its feature and one
// subscription to its component-value event, a list one per feature.
#ifndef ZYLPrtSelector_h
#define ZYLPrtSelector_h

#include "ZYLDlgWidgets.h"
#include "ZYLISpecObject.h"
#include "ZYLUnicodeString.h"

#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

class ZYLPrtSelector : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  ZYLPrtSelector(ZYLDialog* iParent, const ZYLString& iName, unsigned long iFrameStyle, unsigned long iLabel,
                 unsigned long iEditorStyle);
  ~ZYLPrtSelector() override;
  ZYLPrtSelector(const ZYLPrtSelector&) = delete;
  ZYLPrtSelector& operator=(const ZYLPrtSelector&) = delete;
  void SetFeature(ZYLISpecObject_var iFeature);
  ZYLISpecObject_var GetFeature() const { return _feature; }
  void SetSelectList();
  void ClearSelectList();
  ZYLDlgLabel* GetLabel() const { return _label; }
  ZYLDlgSelectorList* GetEditor() const { return _editor; }
  virtual const char* GetResourceFilename(int iLevel = 0) const;
  void SetSensitivity(int iState) override;

 private:
  void _ModifyFtrName(const char*, void*, ZYLNotification*, void*, ZYLCallback);
  void Unsubscribe();
  ZYLUnicodeString _noSelection;
  ZYLISpecObject_var _feature;
  ZYLDlgLabel* _label = nullptr;
  ZYLDlgSelectorList* _editor = nullptr;
  ZYLCallback _cookie = 0;
  ZYLBaseUnknown_var _publisher;
};

class ZYLPrtSelectorList : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  ZYLPrtSelectorList(ZYLDialog* iParent, const ZYLString& iName, unsigned long iFrameStyle, unsigned long iLabel,
                     unsigned long iEditorStyle);
  ~ZYLPrtSelectorList() override;
  ZYLPrtSelectorList(const ZYLPrtSelectorList&) = delete;
  ZYLPrtSelectorList& operator=(const ZYLPrtSelectorList&) = delete;
  void SetFeature(ZYLISpecObject_var iFeature);
  void UnsetFeature(ZYLISpecObject_var iFeature);
  void ClearSelectList();
  int GetFeatureCount() const { return static_cast<int>(_features.size()); }
  ZYLDlgLabel* GetLabel() const { return _label; }
  ZYLDlgSelectorList* GetEditor() const { return _editor; }
  virtual const char* GetResourceFilename(int iLevel = 0) const;

 private:
  struct Entry {
    ZYLISpecObject_var _feature;
    ZYLBaseUnknown_var _publisher;
    ZYLCallback _cookie;
  };
  void _ModifyFtrName(const char*, void*, ZYLNotification*, void*, ZYLCallback iCookie);
  ZYLDlgLabel* _label = nullptr;
  ZYLDlgSelectorList* _editor = nullptr;
  bool _destroying = false;
  // Position 0 is the feature shown on line 0 (the one added last); the
  // keys of the features listed, for the duplicate test.
  std::deque<Entry> _features;
  std::unordered_set<const void*> _listed;
};

class ZYLPrtSelectObject : public ZYLDlgFrame {
  ZYLDeclareClass;

 public:
  ZYLPrtSelectObject(ZYLDialog* iParent, const ZYLString& iName, unsigned long iFrameStyle,
                     unsigned long iEditorStyle);
  ~ZYLPrtSelectObject() override;
  ZYLPrtSelectObject(const ZYLPrtSelectObject&) = delete;
  ZYLPrtSelectObject& operator=(const ZYLPrtSelectObject&) = delete;
  virtual const char* GetResourceFilename(int iLevel = 0) const;
  virtual void SetObjectList(const ZYLString& iKey);
  virtual void DeleteObjectList();
  virtual void DelElemObjectList(const ZYLString& iKey);
  virtual void SetSelectObjectList();
  virtual void ClearSelectObjectList();
  ZYLDlgSelectorList* GetEditor() const { return _selector->GetEditor(); }
  ZYLDlgLabel* GetObjectLabel() const { return _selector->GetLabel(); }
  ZYLDlgLabel* GetPropagLabel() const { return nullptr; }
  ZYLDlgCombo* GetCombo() const { return nullptr; }

 private:
  std::string Text(const std::string& iKey) const;
  ZYLPrtSelector* _selector;
};

#endif
