/*
 * Builds the dialog that shows a trim's bodies and faces, and turns clicks in its fields into
 * notifications for the father command. The widgets do not exist after construction: Initialize
 * makes them through BuildLayout, which reads the trim set beforehand and picks one of two layouts
 * from _kind. From then on the command drives the two face lists through the Set, Del and
 * DelHighlight methods, while the callbacks run the other way and send a notification. The two
 * lists work as a pair, with an action on one usually changing the highlight or sensitivity of the
 * other.
 */
#include "ZYLPrtCreateTrimPanel.h"

#include "ZYLApplicationFrame.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLKeySetSolidShaping.h"
#include "ZYLMetaClass.h"
#include "ZYLSpecObject.h"
#include "ZYLError.h"
#include "ZYLPrtNotifications.h"
#include "ZYLPrtUITrace.h"

ZYLImplementClassNoCreate(ZYLPrtCreateTrimPanel, ZYLPrtDialog, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {

constexpr unsigned long kPanelStyle = 0x42c00;
constexpr unsigned long kBodyFrame = 0x80000;
constexpr unsigned long kFaceFrame = 0xc0000;
constexpr int kDefaultButton = 0x400;
constexpr int kLabels = 1;
constexpr int kFieldsStart = 2;
constexpr int kFieldsEnd = 4;
constexpr int kRows = 5;

using KeyOf = ZYLISpecAttrKey* (*)(ZYLISpecAttrAccess*);

// Compares the text, not the pointer, and returns the key getter without calling it, since the key
// depends on the attribute access of the trim being read. A name that matches none of the three
// tests gets the keep-by-adjacent key.
KeyOf FacesKey(const char* iName) {
  const std::string name(iName);
  if (name == "Remove") return &ZYLKeySetSolidShaping::GetKeyTrimRemoveFacesList;
  if (name == "RemoveByAdjacent") return &ZYLKeySetSolidShaping::GetKeyTrimRemoveByAdjacentFacesList;
  if (name == "Keep") return &ZYLKeySetSolidShaping::GetKeyTrimKeepFacesList;
  return &ZYLKeySetSolidShaping::GetKeyTrimKeepByAdjacentFacesList;
}

// Finds the body being worked in, for a panel that has no trim to read it from. The result is null
// when there is no editor, no part in the active path or no main body.
ZYLISpecObject_var ActiveBody() {
  ZYLFrmEditor* editor = ZYLFrmEditor::GetCurrentEditor();
  if (!editor) return ZYLISpecObject_var();
  ZYLPathElement active(editor->GetUIActiveObject());
  // Walks from the end of the path back to its first element, so the innermost part wins; with a
  // part at positions 1 and 3, the one at 3 is used. The first part found decides the result, and
  // the outer ones are not tried.
  for (int pos = active.GetSize(); pos >= 1; --pos)
    if (ZYLIPrtPart_var part{active.GetElement(pos)}) {
      ZYLSpecObject* current = part->GetCurrentFeature();
      ZYLISpecObject_var feature(current ? static_cast<ZYLBaseUnknown*>(current) : nullptr);
      // The current feature may be a body itself, in which case it is the answer. Otherwise the
      // body that holds it is taken, and the main body serves when there is no current feature or
      // it has no father.
      if (ZYLIMechanicalTool_var(feature.Get())) return feature;
      if (ZYLIMechanicalFeature_var mechanical{feature.Get()})
        if (ZYLSpecObject* father = mechanical->GetMechanicalFather())
          return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(father));
      ZYLIMechanicalTool_var main = part->GetMainTool();
      return main ? ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(main->GetFeature())) : ZYLISpecObject_var();
    }
  return ZYLISpecObject_var();
}

}  // namespace

// Only the frame and the default button are set here, because the layout depends on the kind and
// the trim, which arrive later through Initialize and SetTrim.
ZYLPrtCreateTrimPanel::ZYLPrtCreateTrimPanel(const ZYLString& iName)
    : ZYLPrtButtonPanel(iName, kPanelStyle), _parent(GetMainFrame()) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimPanel::ZYLPrtCreateTrimPanel");
  SetDefaultButton(kDefaultButton);
}

ZYLPrtCreateTrimPanel::~ZYLPrtCreateTrimPanel() {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimPanel::~ZYLPrtCreateTrimPanel");
}

const char* ZYLPrtCreateTrimPanel::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return "ZYLPrtCreateTrimPanel";
  if (iLevel == 1) return "ZYLPrtDialog";
  return ZYLPrtDialog::GetResourceFilename(iLevel - 2);
}

// The default is used only when the key is not found, so the found flag decides and not whether
// the text is empty.
std::string ZYLPrtCreateTrimPanel::Text(const char* iKey, const char* iDefault) const {
  bool found = false;
  const std::string text = GetResourceValueFromKey(iKey, found);
  return found ? text : std::string(iDefault);
}

// For kinds other than -1, SetTrim has to come first: without a trim nothing is laid out and the
// panel is shown bare. Kind -1 is stored as 0, so GetKind reports the trim layout for it.
void ZYLPrtCreateTrimPanel::Initialize(int iKind) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimPanel::Initialize");
  _kind = iKind;
  if (iKind == -1) {
    _kind = 0;
    BuildLayout();
  } else if (_trim) {
    BuildLayout();
  }
  SetVisibility(ZYLDlgShow);
}

// Counts only the callbacks really connected. With all editors present, a trim layout ends at 3
// and a remove-lump layout at 2.
void ZYLPrtCreateTrimPanel::Listen(ZYLDlgSelectorList* iEditor, ZYLCommandMethod iMethod) {
  if (!iEditor) return;
  On(iEditor, iEditor->GetListSelectNotification(), iMethod);
  ++_callbackCount;
}

// Adds the entries of both attribute lists to one widget: 2 faces picked directly and 1 by
// adjacency give three "Face" lines. A trim without attribute access, or a missing key, adds
// nothing.
void ZYLPrtCreateTrimPanel::FillFaces(ZYLPrtSelectObject* iList, const char* iListKey, const char* iAdjacentKey) {
  ZYLISpecAttrAccess_var access(_trim.Get());
  if (!access) return;
  for (const char* name : {iListKey, iAdjacentKey}) {
    ZYLISpecAttrKey* key = FacesKey(name)(access.Get());
    const int size = key ? access->GetListSize(key) : 0;
    for (int i = 0; i < size; ++i) iList->SetObjectList("Face");
  }
}

void ZYLPrtCreateTrimPanel::BuildLayout() {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimPanel::BuildLayout");
  if (_body1) return;  // laid out once
  try {
    // The layout also decides the first body's text: the remove lump takes it from the
    // "Body2ToOperate" key, which the trim layout uses for its second body.
    const bool trimLayout = _kind == 0;
    // 1. Title.
    SetTitle(ZYLString(Text(trimLayout ? "TrimTitle" : "RemoveLumpTitle", "Trim Definition").c_str()));
    // 2. The first body.
    const std::string body1 =
        trimLayout ? Text("Body1ToOperate", "#Body 1") : Text("Body2ToOperate", "#Body 2");
    _body1 = Adopt(new ZYLPrtSelector(_parent, "SelectBody1", kBodyFrame, 0, 0));
    _body1Label = Adopt(new ZYLDlgLabel(_parent, "LabSelectBody1", 0));
    _body1Label->SetTitle(ZYLString(body1.c_str()));
    if (_trim) {
      // The first body is the trim's mechanical father, meaning the body the trim lies in. If
      // there is none, this is only traced and the field is left unfilled.
      ZYLIMechanicalFeature_var mechanical(_trim.Get());
      ZYLSpecObject* body = mechanical ? mechanical->GetMechanicalFather() : nullptr;
      if (body)
        _body1->SetFeature(ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(body)));
      else
        ZYLPrtUITraceEntry("ZYLPrtCreateTrimPanel::BuildLayout no body");
      _body1Label->SetSensitivity(ZYLDlgInsensitive);
    } else {
      _body1->SetSelectList();
    }
    _body1->SetSensitivity(ZYLDlgInsensitive);
    // 3. The body trimmed.
    if (trimLayout) {
      _body2 = Adopt(new ZYLPrtSelector(_parent, "SelectBody2", kBodyFrame, 0, 0));
      _body2Label = Adopt(new ZYLDlgLabel(_parent, "LabSelectBody2", 0));
      _body2Label->SetTitle(ZYLString(Text("Body2ToOperate", "#Body 2").c_str()));
      if (_trim) {
        // The second body is the tool of the boolean operation. A trim that does not answer to
        // that interface gives the field a null feature instead of an error.
        ZYLIPrtBooleanOperation_var operation(_trim.Get());
        _body2->SetFeature(operation ? operation->GetTool() : ZYLISpecObject_var());
      } else {
        // Without a trim, the body is looked up once, while the layout is built; a later change of
        // the current feature does not alter the field.
        _body2->SetFeature(ActiveBody());
      }
      _body2->SetSensitivity(ZYLDlgInsensitive);
      _body2Label->SetSensitivity(ZYLDlgInsensitive);
    }
    // 4, 5. The face lists.
    _remove = Adopt(new ZYLPrtSelectObject(_parent, "SelectFaceRemove", kFaceFrame, 0));
    _removeLabel = Adopt(new ZYLDlgLabel(_parent, "LabSelectFaceRemove", 0));
    _removeLabel->SetTitle(ZYLString(Text("RemoveFaces", "#Faces to Remove").c_str()));
    _keep = Adopt(new ZYLPrtSelectObject(_parent, "SelectFaceKeep", kFaceFrame, 0));
    _keepLabel = Adopt(new ZYLDlgLabel(_parent, "LabSelectFaceKeep", 0));
    _keepLabel->SetTitle(ZYLString(Text("KeepFaces", "#Faces to Keep").c_str()));
    if (_trim) {
      // Each list gathers the directly chosen faces and those chosen by adjacency, so the panel
      // does not tell the two apart.
      FillFaces(_remove, "Remove", "RemoveByAdjacent");
      FillFaces(_keep, "Keep", "KeepByAdjacent");
    } else {
      // With no trim there is nothing yet to pick faces for, so both lists are disabled.
      _remove->SetSensitivity(ZYLDlgInsensitive);
      _keep->SetSensitivity(ZYLDlgInsensitive);
    }
    // 6. The grid: labels, then fields; the rows in order.
    std::vector<ZYLDialog*> labels;
    // Labels and fields are paired by index further down, so both vectors must be filled in the
    // same order. The trim layout puts the second body first and has four rows; the remove lump
    // has three.
    std::vector<ZYLDialog*> fields;
    if (trimLayout) {
      labels.push_back(_body2Label);
      fields.push_back(_body2);
    }
    for (ZYLDialog* label : {static_cast<ZYLDialog*>(_body1Label), static_cast<ZYLDialog*>(_removeLabel),
                             static_cast<ZYLDialog*>(_keepLabel)})
      labels.push_back(label);
    for (ZYLDialog* field :
         {static_cast<ZYLDialog*>(_body1), static_cast<ZYLDialog*>(_remove), static_cast<ZYLDialog*>(_keep)})
      fields.push_back(field);
    _parent->SetVerticalAttachment(0, kLabels, labels);
    // The fields are attached on two grid lines, their start and their end, while the labels are
    // attached on one only.
    _parent->SetVerticalAttachment(1, kFieldsStart, fields);
    _parent->SetVerticalAttachment(2, kFieldsEnd, fields);
    for (size_t row = 0; row < labels.size(); ++row)
      _parent->SetHorizontalAttachment(static_cast<int>(row), kRows, {labels[row], fields[row]});
    // 7. The callbacks, for a trim.
    if (_trim) {
      if (trimLayout) Listen(_body1->GetEditor(), ZYLCommandMethodOf(&ZYLPrtCreateTrimPanel::ModifyBody1));
      Listen(_remove->GetEditor(), ZYLCommandMethodOf(&ZYLPrtCreateTrimPanel::ModifyRemove));
      Listen(_keep->GetEditor(), ZYLCommandMethodOf(&ZYLPrtCreateTrimPanel::ModifyKeep));
    }
  } catch (ZYLErrorException&) {
    // The error is traced and passed on, so Initialize does not reach the call that shows the
    // panel.
    ZYLPrtUITraceError("ZYLPrtCreateTrimPanel::BuildLayout");
    throw;
  }
}

// Adds a line, selects it in this list and clears the other list's highlight, so that only the
// list being filled looks active. Does nothing before the layout exists.
void ZYLPrtCreateTrimPanel::SetRemoveList(const ZYLString& iText) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimPanel::SetRemoveList");
  if (!_remove || !_keep) return;
  _remove->SetObjectList(iText);
  _remove->SetSelectObjectList();
  _keep->ClearSelectObjectList();
  _keep->SetSensitivity(ZYLDlgSensitive);
}

void ZYLPrtCreateTrimPanel::SetKeepList(const ZYLString& iText) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimPanel::SetKeepList");
  if (!_remove || !_keep) return;
  _keep->SetObjectList(iText);
  _keep->SetSelectObjectList();
  _remove->ClearSelectObjectList();
  _remove->SetSensitivity(ZYLDlgSensitive);
}

// Unlike SetRemoveList, this leaves the other list's highlight alone and only makes that list
// sensitive.
void ZYLPrtCreateTrimPanel::DelRemoveList(const ZYLString& iText) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimPanel::DelRemoveList");
  if (!_remove || !_keep) return;
  _remove->DelElemObjectList(iText);
  _remove->SetSelectObjectList();
  _keep->SetSensitivity(ZYLDlgSensitive);
}

void ZYLPrtCreateTrimPanel::DelKeepList(const ZYLString& iText) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimPanel::DelKeepList");
  if (!_remove || !_keep) return;
  _keep->DelElemObjectList(iText);
  _keep->SetSelectObjectList();
  _remove->SetSensitivity(ZYLDlgSensitive);
}

// Clears the highlight only; the lines stay in the list. It needs just its own list, so the other
// one is not checked.
void ZYLPrtCreateTrimPanel::DelHighlightKeep() {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimPanel::DelHighlightKeep");
  if (_keep) _keep->ClearSelectObjectList();
}

void ZYLPrtCreateTrimPanel::DelHighlightRemove() {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimPanel::DelHighlightRemove");
  if (_remove) _remove->ClearSelectObjectList();
}

void ZYLPrtCreateTrimPanel::ModifyBody1(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimPanel::ModifyBody1");
  _Send(new ZYLPrtSelectElementNotification);
}

// The father command is notified first, then the highlight of the opposite list is dropped, so
// that the clicked list is the one left marked.
void ZYLPrtCreateTrimPanel::ModifyRemove(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimPanel::ModifyRemove");
  _Send(new ZYLPrtReference1Notification);
  DelHighlightKeep();
}

void ZYLPrtCreateTrimPanel::ModifyKeep(ZYLCommand*, ZYLNotification*, ZYLCommandClientData) {
  ZYLPrtUITraceEntry("ZYLPrtCreateTrimPanel::ModifyKeep");
  _Send(new ZYLPrtReference2Notification);
  DelHighlightRemove();
}
