/*
 * Shows what the user has selected in small list frames, in three ways. ZYLPrtSelector holds one
 * feature on one line, ZYLPrtSelectorList holds several with the newest on top, and
 * ZYLPrtSelectObject stores no features, only a count per kind that it reads back from the text of
 * its own lines. The first two subscribe to the features they show and rewrite a line when its
 * name changes, so a cookie and its publisher are kept together until the subscription is removed.
 * A no-selection line fills each list at the start.
 */
#include "ZYLPrtSelector.h"

#include "ZYLIStorageInterfaces.h"
#include "ZYLISpecEvents.h"
#include "ZYLMetaClass.h"
#include "ZYLPrtModifyCmd.h"
#include "ZYLPrtUITrace.h"

#include <cstdlib>

ZYLImplementClassNoCreate(ZYLPrtSelector, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClassNoCreate(ZYLPrtSelectorList, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "SolidShapingUI");
ZYLImplementClassNoCreate(ZYLPrtSelectObject, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "SolidShapingUI");

namespace {

constexpr const char* kResourceFile = "ZYLPrtSelectObject";
constexpr ZYLDlgStyle kLabelStyle = 0x00100000;
constexpr unsigned long kSelectAllStyle = 0x00040000;
constexpr ZYLDlgStyle kSelectorFrameStyle = 0x00080000;

// The text of the key in the widgets' resource file, or the default.
std::string Resource(const std::string& iKey, const char* iDefault) {
  const char* text = ZYLDlgResources::Find(kResourceFile, iKey.c_str());
  return text ? text : iDefault;
}

// SetObjectList compares a line with this text to recognise an empty list, so the line and the
// test must both take it from here.
ZYLString NoSelectionText() { return ZYLString(Resource("NoSelection", "No Selection").c_str()); }

ZYLString AliasOf(const ZYLISpecObject_var& iFeature) {
  ZYLIAlias_var alias(iFeature.Get());
  // A feature without the alias interface gives an empty text.
  return alias ? ZYLString(alias->GetAlias().ConvertToChar()) : ZYLString();
}

ZYLString DisplayNameOf(const ZYLISpecObject_var& iFeature) {
  return ZYLString(iFeature->GetDisplayName().ConvertToChar());
}

// Subscribes to the feature's component-value event on its implementation.
ZYLCallback FollowRenaming(ZYLEventSubscriber& iSubscriber, const ZYLISpecObject_var& iFeature,
                           ZYLSubscriberMethod iMethod, ZYLBaseUnknown_var& oPublisher) {
  ZYLISpecEvents_var events(iFeature.Get());
  ZYLBaseUnknown* publisher = iFeature->GetImpl(0);
  // Without an event interface or an implementation nothing is subscribed: the cookie is 0, the
  // publisher stays unset and the shown name does not follow changes. Otherwise the caller must
  // keep both, as the removal needs the pair.
  if (!events || !publisher) return 0;
  oPublisher = publisher;
  return iSubscriber.AddCallback(publisher, events->GetCompoValNotification(), iMethod, nullptr);
}

void LayOut(ZYLDlgFrame& iFrame, ZYLDlgLabel* iLabel, ZYLDlgSelectorList* iEditor) {
  // The label is null when the frame was built without one; the editor is then attached alone.
  if (iLabel) {
    iFrame.SetHorizontalAttachment(0, 5, {iLabel, iEditor});
    iFrame.SetVerticalAttachment(0, 2, {iEditor});
  } else {
    iFrame.SetVerticalAttachment(0, 1, {iEditor});
    iFrame.SetVerticalAttachment(1, 4, {iEditor});
  }
}

const char* SelectResourceName(int iLevel) {
  // Level 0 is the widgets' own resource file. Higher levels continue in ZYLDialog's chain,
  // shifted by one: level 1 asks for ZYLDialog's level 0.
  if (iLevel <= 0) return kResourceFile;
  return ZYLPrtResourceNameAbove(ZYLDialog::MetaObject(), iLevel - 1);
}

// Two null handles do not count as the same, so a null never matches a stored feature.
bool Same(const ZYLISpecObject_var& a, const ZYLISpecObject_var& b) { return a && b && a->IsEqual(b.Get()); }

// The key of a feature: its implementation (what IsEqual compares).
const void* KeyOf(const ZYLISpecObject_var& iFeature) {
  // Different handles on one feature share its implementation and so its key. The feature must not
  // be null.
  ZYLBaseUnknown* impl = iFeature->GetImpl(0);
  return impl ? static_cast<const void*>(impl) : static_cast<const void*>(iFeature.Get());
}

}  // namespace

// --- one feature --------------------------------------------------------------

ZYLPrtSelector::ZYLPrtSelector(ZYLDialog* iParent, const ZYLString& iName, unsigned long iFrameStyle,
                               unsigned long iLabel, unsigned long iEditorStyle)
    : ZYLDlgFrame(iParent, iName, iFrameStyle), _noSelection(NoSelectionText().CastToCharPtr()) {
  if (iLabel) _label = new ZYLDlgLabel(this, "Lab", kLabelStyle);
  _editor = new ZYLDlgSelectorList(this, "Edt", iEditorStyle);
  _editor->SetVisibleTextHeight(1);
  _editor->SetVisibleTextWidth(9);
  // Row 0 exists from here on, which is why SetFeature can replace it instead of inserting.
  _editor->SetLine(ZYLString(_noSelection.ConvertToChar()), 0, ZYLDlgInsert);
  LayOut(*this, _label, _editor);
}

ZYLPrtSelector::~ZYLPrtSelector() {
  // Done before the editor is released, since the name callback writes to it.
  Unsubscribe();
  if (_label) _label->Release();
  if (_editor) _editor->Release();
}

void ZYLPrtSelector::Unsubscribe() {
  // Repeating the call does nothing, because cookie and publisher are both reset below.
  if (_cookie && _publisher) RemoveCallback(_publisher.Get(), _cookie);
  _cookie = 0;
  _publisher = NULL_var;
}

void ZYLPrtSelector::SetFeature(ZYLISpecObject_var iFeature) {
  if (iFeature) {
    // Setting the same feature again keeps its line and its subscription.
    if (Same(iFeature, _feature)) return;
    // The old subscription must end before _publisher is overwritten; afterwards the pair needed
    // to remove it would be lost.
    Unsubscribe();
    _feature = iFeature;
    _editor->SetLine(AliasOf(_feature), 0, ZYLDlgReplace);
    _cookie = FollowRenaming(*this, _feature, ZYLMethod(&ZYLPrtSelector::_ModifyFtrName), _publisher);
    return;
  }
  Unsubscribe();
  _feature = ZYLISpecObject_var();
  _editor->SetLine(ZYLString(_noSelection.ConvertToChar()), 0, ZYLDlgReplace);
}

void ZYLPrtSelector::_ModifyFtrName(const char*, void*, ZYLNotification*, void*, ZYLCallback) {
  if (!_feature) return;
  ZYLString line;
  _editor->GetLine(line, 0);
  const ZYLString alias = AliasOf(_feature);
  // The event concerns component values, not just the name, so the line is rewritten only when the
  // alias differs. The std::string makes this a comparison of text, not of pointers.
  if (std::string(line.CastToCharPtr()) != alias.CastToCharPtr()) _editor->SetLine(alias, 0, ZYLDlgReplace);
}

void ZYLPrtSelector::SetSelectList() {
  // Selects every row by listing its index: three lines give {0, 1, 2}. A lone no-selection line
  // is selected as well.
  std::vector<int> rows(static_cast<size_t>(_editor->GetLineCount()));
  for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
  _editor->SetSelect(rows.data(), static_cast<int>(rows.size()), 0);
}

void ZYLPrtSelector::ClearSelectList() { _editor->ClearSelect(); }

void ZYLPrtSelector::SetSensitivity(int iState) {
  ZYLDlgFrame::SetSensitivity(iState);
  if (_label) _label->SetSensitivity(iState);
  _editor->SetSensitivity(iState);
}

const char* ZYLPrtSelector::GetResourceFilename(int iLevel) const { return SelectResourceName(iLevel); }

// --- several features ---------------------------------------------------------

ZYLPrtSelectorList::ZYLPrtSelectorList(ZYLDialog* iParent, const ZYLString& iName, unsigned long iFrameStyle,
                                       unsigned long iLabel, unsigned long iEditorStyle)
    : ZYLDlgFrame(iParent, iName, iFrameStyle) {
  if (iLabel) _label = new ZYLDlgLabel(this, "Lab", kLabelStyle);
  _editor = new ZYLDlgSelectorList(this, "Edt", iEditorStyle);
  _editor->SetVisibleTextHeight(1);
  _editor->SetVisibleTextWidth(9);
  _editor->SetLine(NoSelectionText(), -1, ZYLDlgInsert);
  LayOut(*this, _label, _editor);
}

ZYLPrtSelectorList::~ZYLPrtSelectorList() {
  // Makes ClearSelectList drop the subscriptions without touching the editor's selection.
  _destroying = true;
  ClearSelectList();
  if (_label) _label->Release();
  if (_editor) _editor->Release();
}

void ZYLPrtSelectorList::SetFeature(ZYLISpecObject_var iFeature) {
  // The insertion into _listed is itself the duplicate test: for a feature already listed, second
  // is false and nothing changes.
  if (!iFeature || !_listed.insert(KeyOf(iFeature)).second) return;
  Entry entry{iFeature, ZYLBaseUnknown_var(), 0};
  entry._cookie = FollowRenaming(*this, iFeature, ZYLMethod(&ZYLPrtSelectorList::_ModifyFtrName), entry._publisher);
  // The first feature takes the no-selection line's place.
  const bool first = _features.empty() && _editor->GetLineCount() > 0;
  // Line and entry both go in at the front, so that row k matches _features[k]; UnsetFeature and
  // _ModifyFtrName rely on this. Adding A and then B puts B in row 0 and A in row 1.
  _editor->SetLine(DisplayNameOf(iFeature), 0, first ? ZYLDlgReplace : ZYLDlgInsert);
  _features.push_front(std::move(entry));
}

void ZYLPrtSelectorList::UnsetFeature(ZYLISpecObject_var iFeature) {
  // The set turns away unlisted features without a scan; the loop is needed to find the row.
  if (!iFeature || !_listed.count(KeyOf(iFeature))) return;
  for (size_t k = 0; k < _features.size(); ++k) {
    if (!Same(_features[k]._feature, iFeature)) continue;
    // Cookie and publisher live in the entry, so the subscription is removed before the entry is
    // erased.
    if (_features[k]._cookie) RemoveCallback(_features[k]._publisher.Get(), _features[k]._cookie);
    _listed.erase(KeyOf(iFeature));
    _features.erase(_features.begin() + static_cast<std::ptrdiff_t>(k));
    _editor->RemoveLine(static_cast<int>(k));
    // The last one gone, the list says so again.
    if (_features.empty() && _editor->GetLineCount() == 0) _editor->SetLine(NoSelectionText(), -1, ZYLDlgInsert);
    return;
  }
}

void ZYLPrtSelectorList::ClearSelectList() {
  // A zero cookie marks a feature that could not be subscribed, so there is nothing to remove for
  // it.
  for (const Entry& entry : _features)
    if (entry._cookie) RemoveCallback(entry._publisher.Get(), entry._cookie);
  _features.clear();
  _listed.clear();
  if (!_destroying) _editor->ClearSelect();
}

void ZYLPrtSelectorList::_ModifyFtrName(const char*, void*, ZYLNotification*, void*, ZYLCallback iCookie) {
  for (size_t k = 0; k < _features.size(); ++k) {
    // One method serves all the features, and the cookie tells which of them the event concerns.
    if (_features[k]._cookie != iCookie) continue;
    const ZYLString name = DisplayNameOf(_features[k]._feature);
    ZYLString line;
    _editor->GetLine(line, static_cast<int>(k));
    if (std::string(line.CastToCharPtr()) != name.CastToCharPtr())
      _editor->SetLine(name, static_cast<int>(k), ZYLDlgReplace);
    return;
  }
}

const char* ZYLPrtSelectorList::GetResourceFilename(int iLevel) const { return SelectResourceName(iLevel); }

// --- counted kinds ------------------------------------------------------------

ZYLPrtSelectObject::ZYLPrtSelectObject(ZYLDialog* iParent, const ZYLString& iName, unsigned long iFrameStyle,
                                       unsigned long iEditorStyle)
    : ZYLDlgFrame(iParent, iName, iFrameStyle),
      _selector(new ZYLPrtSelector(this, "Sel", kSelectorFrameStyle, 0, iEditorStyle)) {
  // The inner selector is made without a label of its own and is attached to the frame alone.
  SetVerticalAttachment(0, 1, {_selector});
  SetVerticalAttachment(1, 4, {_selector});
}

ZYLPrtSelectObject::~ZYLPrtSelectObject() { _selector->Release(); }

const char* ZYLPrtSelectObject::GetResourceFilename(int iLevel) const { return SelectResourceName(iLevel); }

// Without a resource text a kind reads as its key, its plural as the key
// and "s": lines are still counted and withdrawn by kind.
std::string ZYLPrtSelectObject::Text(const std::string& iKey) const {
  // Without resources, Edge_s reads as Edges and Edge as Edge. The size test keeps a key that is
  // nothing but the suffix from being cut down to "s".
  const std::string plural = "_s";
  const bool isPlural = iKey.size() > plural.size() && iKey.compare(iKey.size() - plural.size(), plural.size(), plural) == 0;
  const std::string fallback = isPlural ? iKey.substr(0, iKey.size() - plural.size()) + "s" : iKey;
  return Resource(iKey, fallback.c_str());
}

namespace {

// The count written before the match position (0 when none can be read).
unsigned long CountBefore(const std::string& iLine, size_t iMatch) {
  // Only the text before the kind is parsed: in "12 Edges" the match is at 3, so strtoul reads "12
  // " and gives 12.
  return std::strtoul(iLine.substr(0, iMatch).c_str(), nullptr, 10);
}

std::string LineText(ZYLDlgSelectorList& iEditor, int iRow) {
  ZYLString line;
  iEditor.GetLine(line, iRow);
  return line.CastToCharPtr();
}

void ReplaceLine(ZYLDlgSelectorList& iEditor, int iRow, const std::string& iText) {
  // Removing and inserting at the same row leaves the other lines' indexes unchanged; the row is
  // then made the first one shown.
  iEditor.RemoveLine(iRow);
  iEditor.SetLine(ZYLString(iText.c_str()), iRow, ZYLDlgInsert);
  iEditor.SetFirstLine(iRow);
}

}  // namespace

void ZYLPrtSelectObject::SetObjectList(const ZYLString& iKey) {
  ZYLPrtUITraceEntry("ZYLPrtSelectObject::SetObjectList");
  ZYLDlgSelectorList& editor = *GetEditor();
  const std::string key = iKey.CastToCharPtr();
  const std::string singular = Text(key);
  const std::string plural = Text(key + "_s");
  int n = editor.GetLineCount();
  // The no-selection line has to go before the first kind is added, or it would stay beside the
  // counts.
  if (n == 1 && LineText(editor, 0) == NoSelectionText().CastToCharPtr()) {
    editor.RemoveLine(0);
    n = 0;
  }
  int matched = -1;
  size_t at = std::string::npos;
  for (int i = 0; i < n && matched < 0; ++i) {
    const std::string line = LineText(editor, i);
    const size_t e = singular.empty() ? std::string::npos : line.find(singular);
    // Searching for an empty text succeeds at position 0 of any line, so an empty resource text is
    // treated as no match.
    const size_t p = plural.empty() ? std::string::npos : line.find(plural);
    if (e != std::string::npos || p != std::string::npos) {
      matched = i;
      // The plural's position serves words whose plural does not contain the singular.
      at = e != std::string::npos ? e : p;
    }
  }
  if (matched >= 0) {
    const unsigned long count = CountBefore(LineText(editor, matched), at);
    // Three calls for one kind give "1 Edge", "2 Edges", "3 Edges": a matched line always becomes
    // plural.
    ReplaceLine(editor, matched, std::to_string(count + 1) + " " + plural);
  } else {
    // The editor returns the row it used, and that row is scrolled to.
    const int row = editor.SetLine(ZYLString(("1 " + singular).c_str()), -1, ZYLDlgInsert);
    editor.SetFirstLine(row);
  }
  // A rewritten line is a newly inserted one, so with this style all rows are selected again.
  if (editor.GetStyle() & kSelectAllStyle) SetSelectObjectList();
}

void ZYLPrtSelectObject::DelElemObjectList(const ZYLString& iKey) {
  ZYLPrtUITraceEntry("ZYLPrtSelectObject::DelElemObjectList");
  ZYLDlgSelectorList& editor = *GetEditor();
  const std::string key = iKey.CastToCharPtr();
  const std::string singular = Text(key);
  const std::string plural = Text(key + "_s");
  const int n = editor.GetLineCount();
  for (int i = 0; i < n; ++i) {
    const std::string line = LineText(editor, i);
    const size_t e = singular.empty() ? std::string::npos : line.find(singular);
    const size_t p = plural.empty() ? std::string::npos : line.find(plural);
    const bool hasSingular = e != std::string::npos, hasPlural = p != std::string::npos;
    if (!hasSingular && !hasPlural) continue;
    // A plural line of two or more loses one; one that reads less goes
    // as a single element's line does.
    const unsigned long count = hasPlural ? CountBefore(line, hasSingular ? e : p) : 1;
    // "3 Edges" becomes "2 Edges", "2 Edges" becomes "1 Edge", and "1 Edge" is removed. If
    // singular and plural share one text, the count is still read from the line, so this holds
    // there too.
    if (count >= 2) {
      ReplaceLine(editor, i, std::to_string(count - 1) + " " + (count == 2 ? singular : plural));
    } else {
      editor.RemoveLine(i);
      // The count n was read before the removal, so 1 means the list is now empty and gets its
      // no-selection line back.
      if (n == 1) {
        editor.SetFirstLine(0);
        editor.SetLine(NoSelectionText(), 0, ZYLDlgInsert);
      }
    }
    // One call withdraws one element, from the first matching line; after a removal, n would no
    // longer fit the list.
    break;
  }
  if (editor.GetStyle() & kSelectAllStyle) SetSelectObjectList();
}

void ZYLPrtSelectObject::DeleteObjectList() {
  ZYLPrtUITraceEntry("ZYLPrtSelectObject::DeleteObjectList");
  ZYLDlgSelectorList& editor = *GetEditor();
  // Goes from the last row up, because removing a row shifts those after it.
  for (int i = editor.GetLineCount() - 1; i >= 0; --i) editor.RemoveLine(i);
  editor.SetFirstLine(0);
  editor.SetLine(NoSelectionText(), 0, ZYLDlgInsert);
  if (editor.GetStyle() & kSelectAllStyle) SetSelectObjectList();
}

void ZYLPrtSelectObject::SetSelectObjectList() { _selector->SetSelectList(); }
void ZYLPrtSelectObject::ClearSelectObjectList() { _selector->ClearSelectList(); }
