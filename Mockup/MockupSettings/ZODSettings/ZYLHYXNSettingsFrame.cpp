/*
 * Builds the settings page and links its widgets to the stored settings. Build makes four sections
 * and then subscribes the callbacks; the Show methods fill the widgets from the repositories, and
 * the callbacks write user changes back at once. The arrays _lock and _value, indexed by setting
 * key, hold the viewer's widgets and are shared by all these steps. The compatibility fields
 * differ: they are given their repository and key when made and handle their own values, so only
 * their locks need a callback here.
 */
#include "ZYLHYXNSettingsFrame.h"

#include "ZYLAdmRCombo2.h"
#include "ZYLAdmREditor2.h"
#include "ZYLMetaClass.h"
#include "ZYLRscCatalog.h"
#include "ZYLSettingRepository.h"

#include <cstdint>
#include <string>

ZYLImplementClassNoCreate(ZYLHYXNSettingsFrame, ZYLDlgFrame, ZYLImplementation, "ZYLNull", "NavigatorHYXUI");

namespace {

// Prints whole numbers without a decimal point or trailing zeros, so a value of 4.0 shows as 4.
constexpr const char* kHYXNSettingsFrameSpinnerFormat = "%g";
constexpr const char* kHYXNSettingsFrameResourceFile = "ZYLHYXNSettingsFrame";
// Widget styles of the dialog library.
constexpr ZYLDlgStyle kHYXNSettingsFramePlain = 0;
constexpr ZYLDlgStyle kHYXNSettingsFrameHorizontal = 0x40000;
constexpr ZYLDlgStyle kHYXNSettingsFrameNoFrame = 0xc0000;
constexpr ZYLDlgStyle kHYXNSettingsFrameTitled = 0x80000;
// Attachment kinds of the dialog library.
constexpr int kHYXNSettingsFrameAttachTop = 1;
constexpr int kHYXNSettingsFrameAttachField = 2;
constexpr int kHYXNSettingsFrameAttachSide = 4;
constexpr int kHYXNSettingsFrameAttachRow = 5;
constexpr int kHYXNSettingsFrameSpinnerSteps = 10;
constexpr double kHYXNSettingsFrameSpinnerMax = 10.0;
constexpr int kHYXNSettingsFramePathWidth = 16;
constexpr const char* kHYXNSettingsFrameIconSuffix = ".Icon.Normal";

struct HYXNSettingsFrameDecimal {
  const char* _lock;
  const char* _label;
  const char* _spinner;
};
// The rows must keep the order of the keys from ZYLHYXNLength on, because BuildMeasurement adds
// the row number to that key. Row 1 belongs to 2 + 1 = 3, which is ZYLHYXNAngle.
constexpr HYXNSettingsFrameDecimal kHYXNSettingsFrameDecimals[ZYLHYXNDecimalCount] = {
    {"NumLenLock", "NumLengthDecPlaces", "NumLengthDecPlacesEdt"},
    {"NumAngLock", "NumAngleDecPlaces", "NumAngleDecPlacesEdt"},
    {"NumAreLock", "NumAreaDecPlaces", "NumAreaDecPlacesEdt"},
    {"NumVolLock", "NumVolumeDecPlaces", "NumVolumeDecPlacesEdt"},
};

// The preview widgets, in the order of the keys; the icon is the normal
// icon of a header of one of two resource catalogs.
struct HYXNSettingsFramePreview {
  const char* _frame;
  const char* _label;
  const char* _check;
  int _catalog;  // 0 the viewer's headers, 1 the shape tools' headers
  const char* _header;
};
// Indexed by _catalog of the preview rows, so the two entries cannot be swapped without changing
// those rows.
constexpr const char* kHYXNSettingsFrameCatalogs[] = {"ZYLNavigationHYXHeader", "ZYLShapeToolsHeader"};
// Row p belongs to key ZYLHYXNFirstPreview + p: row 6, thickness, is key 6 + 6 = 12. A new preview
// has to go in at the same place here and in the key list, and the split between the columns has
// to be checked with it.
constexpr HYXNSettingsFramePreview kHYXNSettingsFramePreviews[ZYLHYXNPreviewCount] = {
    {"CameraFrame", "CameraLabel", "CameraPreviewCheck", 0, "ZYLNavigationHYXCamera"},
    {"ClashFrame", "ClashLabel", "ClashPreviewCheck", 0, "SpaceClash"},
    {"DistanceFrame", "DistanceLabel", "DistancePreviewCheck", 0, "SpaceMeasure"},
    {"GroupFrame", "GroupLabel", "GroupPreviewCheck", 0, "ZYLNavigationHYXGroup"},
    {"SectionFrame", "SectionLabel", "SectionPreviewCheck", 0, "SpaceSection"},
    {"ShuttleFrame", "ShuttleLabel", "ShuttlePreviewCheck", 0, "SimulationExperiment"},
    {"ThicknessFrame", "ThicknessLabel", "ThicknessPreviewCheck", 1, "Thickness"},
    {"OffsetFrame", "OffsetLabel", "OffsetPreviewCheck", 1, "Offset"},
    {"SweptVolFrame", "SweptVolLabel", "SweptVolPreviewCheck", 1, "SweptVolume"},
    {"SilhouetteFrame", "SilhouetteLabel", "SilhouettePreviewCheck", 1, "Silhouette"},
    {"WrappingFrame", "WrappingLabel", "WrappingPreviewCheck", 1, "Wrapping"},
};
// The first six previews go to the left column, the others to the right,
// where silhouette and wrapping come first.
constexpr int kHYXNSettingsFrameLeftPreviews = 6;
// Has to name each preview from row 6 on exactly once. One left out would still be created in the
// right frame but would get no place in its column.
constexpr ZYLHYXNSettingIndex kHYXNSettingsFrameRightOrder[] = {ZYLHYXNSilhouettePreview, ZYLHYXNWrappingPreview,
                                                            ZYLHYXNThicknessPreview, ZYLHYXNOffsetPreview,
                                                            ZYLHYXNSweptVolPreview};

// Carries the key in the pointer value itself, so the client data needs no allocation and nothing
// has to be freed. The pointer must never be followed; HYXNSettingsFrameIndex turns it back into
// the number.
void* HYXNSettingsFrameData(int iIndex) { return reinterpret_cast<void*>(static_cast<intptr_t>(iIndex)); }
int HYXNSettingsFrameIndex(void* iData) { return static_cast<int>(reinterpret_cast<intptr_t>(iData)); }

ZYLSettingRepository* HYXNSettingsFrameRepository() {
  return ZYLSettingRepository::GetRepository(ZYLHYXNSettingRepository);
}

}  // namespace

// Makes no child widget; the page stays empty until Build is called.
ZYLHYXNSettingsFrame::ZYLHYXNSettingsFrame(ZYLCommand* iFather, const ZYLString& iName, ZYLDlgStyle iStyle)
    : ZYLDlgFrame(iFather, iName, iStyle) {}

// Takes the entries off one by one from the back, which releases children before the frames that
// contain them. Leaving this to the vector's own destructor would not guarantee that order.
ZYLHYXNSettingsFrame::~ZYLHYXNSettingsFrame() {
  // Children first, the most nested last made.
  while (!_widgets.empty()) _widgets.pop_back();
}

// Level 0 is the page's own resource file; higher levels answer with the name of the base frame
// class.
ZYLString ZYLHYXNSettingsFrame::GetResourceFilename(int iLevel) const {
  if (iLevel <= 0) return ZYLString(kHYXNSettingsFrameResourceFile);
  return ZYLString(ZYLDlgFrame::MetaObject()->IsA());
}

// Creates a widget and looks up its title under its name, for example "UrlLock.Title"; with no
// such text the title is left unset. The entry in _widgets keeps the widget once the local handler
// is gone, so callers can hold the returned plain pointer while the page lives.
template <class W>
W* ZYLHYXNSettingsFrame::Make(ZYLDialog* iParent, const char* iName, ZYLDlgStyle iStyle) {
  auto widget = ZYLMake<W>(iParent, ZYLString(iName), iStyle);
  const std::string key = std::string(iName) + ".Title";
  const std::string title = GetResource(key.c_str());
  if (!title.empty()) widget->SetTitle(ZYLString(title.c_str()));
  W* made = widget.Get();
  _widgets.emplace_back(made);
  return made;
}

// For widgets whose constructor takes more arguments, here the repository and key they edit.
// Unlike Make, it looks up no title.
template <class W, class... Args>
W* ZYLHYXNSettingsFrame::MakeWith(ZYLDialog* iParent, const char* iName, ZYLDlgStyle iStyle, Args... iArgs) {
  auto widget = ZYLMake<W>(iParent, ZYLString(iName), iStyle, iArgs...);
  W* made = widget.Get();
  _widgets.emplace_back(made);
  return made;
}

// Adds exactly three entries, in the order label, separator, frame. Build walks the list in steps
// of three and depends on both the number and the order.
ZYLDlgFrame* ZYLHYXNSettingsFrame::MakeSection(const char* iLabel, const char* iSeparator, const char* iFrame,
                                               std::vector<ZYLDialog*>& ioRows) {
  ioRows.push_back(Make<ZYLDlgLabel>(this, iLabel, kHYXNSettingsFramePlain));
  ioRows.push_back(Make<ZYLDlgSeparator>(this, iSeparator, kHYXNSettingsFrameHorizontal));
  ZYLDlgFrame* frame = Make<ZYLDlgFrame>(this, iFrame, kHYXNSettingsFrameNoFrame);
  ioRows.push_back(frame);
  return frame;
}

void ZYLHYXNSettingsFrame::Build() {
  // A second call does nothing, since widgets already exist. Without the viewer's repository no
  // widget is made at all, and the Show methods then return early.
  if (!_widgets.empty() || !HYXNSettingsFrameRepository()) return;
  std::vector<ZYLDialog*> parts;  // label, separator, frame of each section
  BuildHyperlinks(MakeSection("HyperlinksLabel", "HyperlinksSep", "HyperlinksFrame", parts));
  BuildMeasurement(MakeSection("MeasurementLabel", "MeasurementSep", "MeasurementFrame", parts));
  BuildPreviews(MakeSection("PreviewLabel", "PreviewSep", "PreviewFrame", parts));
  BuildCompatibility(MakeSection("LGXCompatibilityLabel", "LGXCompatibilitySep", "LGXDeclarations", parts));

  std::vector<ZYLDialog*> titles, separators;
  for (size_t s = 0; s < parts.size(); s += 3) {
    // Each section takes two rows, one for label and separator and one for its frame: the first
    // gets rows 1 and 2, the fourth (s = 9) gets 3 * 2 + 1 = 7 and 8.
    const int row = static_cast<int>(s / 3) * 2 + 1;
    SetHorizontalAttachment(row, kHYXNSettingsFrameAttachRow, {parts[s], parts[s + 1]});
    SetHorizontalAttachment(row + 1, kHYXNSettingsFrameAttachRow, {parts[s + 2]});
    titles.push_back(parts[s]);
    titles.push_back(parts[s + 2]);
    separators.push_back(parts[s + 1]);
  }
  // Labels and section frames share one vertical line, and the separators, which follow the labels
  // in their rows, share another.
  SetVerticalAttachment(2, kHYXNSettingsFrameAttachTop, titles);
  SetVerticalAttachment(3, kHYXNSettingsFrameAttachSide, separators);
  // Must come after all sections are built, because it uses the lock and value widgets of the
  // whole key range.
  Subscribe();
  SetVisibility(ZYLDlgShow);
}

void ZYLHYXNSettingsFrame::BuildHyperlinks(ZYLDlgFrame* iFrame) {
  ZYLDlgLock* lock = Make<ZYLDlgLock>(iFrame, "UrlLock", kHYXNSettingsFramePlain);
  // Both keys share one lock widget, so the code that runs over all keys has to treat
  // ZYLHYXNUrlName apart or it would handle this lock twice.
  _lock[ZYLHYXNUrlSymbol] = lock;
  _lock[ZYLHYXNUrlName] = lock;
  _value[ZYLHYXNUrlSymbol] = Make<ZYLDlgCheckButton>(iFrame, "UrlSymbolCheck", kHYXNSettingsFramePlain);
  _value[ZYLHYXNUrlName] = Make<ZYLDlgCheckButton>(iFrame, "UrlNameCheck", kHYXNSettingsFramePlain);
}

void ZYLHYXNSettingsFrame::BuildMeasurement(ZYLDlgFrame* iFrame) {
  std::vector<ZYLDialog*> locks, labels, spinners;
  for (int d = 0; d < ZYLHYXNDecimalCount; ++d) {
    const HYXNSettingsFrameDecimal& names = kHYXNSettingsFrameDecimals[d];
    // The four decimal keys follow one another, so d = 0 to 3 gives the keys for length, angle,
    // area and volume.
    const int key = ZYLHYXNLength + d;
    _lock[key] = Make<ZYLDlgLock>(iFrame, names._lock, kHYXNSettingsFramePlain);
    ZYLDlgLabel* label = Make<ZYLDlgLabel>(iFrame, names._label, kHYXNSettingsFramePlain);
    ZYLDlgSpinner* spinner = Make<ZYLDlgSpinner>(iFrame, names._spinner, kHYXNSettingsFrameHorizontal);
    // Ten steps over the range 0 to 10 make one step equal to one decimal place.
    spinner->SetRange(0.0, kHYXNSettingsFrameSpinnerMax, kHYXNSettingsFrameSpinnerSteps);
    spinner->SetFormat(kHYXNSettingsFrameSpinnerFormat);
    _value[key] = spinner;
    iFrame->SetHorizontalAttachment(d + 1, kHYXNSettingsFrameAttachRow, {_lock[key], label, spinner});
    locks.push_back(_lock[key]);
    labels.push_back(label);
    spinners.push_back(spinner);
  }
  // Every row's widgets were also collected by kind, so that locks, labels and spinners line up as
  // three columns across the rows.
  iFrame->SetVerticalAttachment(0, kHYXNSettingsFrameAttachTop, locks);
  iFrame->SetVerticalAttachment(1, kHYXNSettingsFrameAttachTop, labels);
  iFrame->SetVerticalAttachment(2, kHYXNSettingsFrameAttachTop, spinners);
}

void ZYLHYXNSettingsFrame::BuildPreviews(ZYLDlgFrame* iFrame) {
  ZYLDlgFrame* left = Make<ZYLDlgFrame>(iFrame, "LeftPreviewFrame", kHYXNSettingsFrameNoFrame);
  ZYLDlgFrame* right = Make<ZYLDlgFrame>(iFrame, "RightPreviewFrame", kHYXNSettingsFrameNoFrame);
  iFrame->SetHorizontalAttachment(1, kHYXNSettingsFrameAttachTop, {left, right});
  iFrame->SetHorizontalAttachment(2, kHYXNSettingsFrameAttachSide, {left, right});

  ZYLRscCatalog catalogs[2];
  // Both catalogs are loaded once ahead of the loop, as several previews take their icon from
  // each.
  for (int c = 0; c < 2; ++c) catalogs[c].LoadRscCatalog(kHYXNSettingsFrameCatalogs[c]);
  // Kept by preview number and not by column, so the right column can be put in its own order
  // after the loop.
  std::array<ZYLDialog*, ZYLHYXNPreviewCount> frames{};
  for (int p = 0; p < ZYLHYXNPreviewCount; ++p) {
    const HYXNSettingsFramePreview& names = kHYXNSettingsFramePreviews[p];
    const int key = ZYLHYXNFirstPreview + p;
    ZYLDlgFrame* frame = Make<ZYLDlgFrame>(p < kHYXNSettingsFrameLeftPreviews ? left : right, names._frame,
                                           kHYXNSettingsFrameNoFrame);
    frames[p] = frame;
    // The lock's name comes from the key table, while the other widget names come from the preview
    // table, so the two tables must agree on the order.
    _lock[key] = Make<ZYLDlgLock>(frame, ZYLHYXNSettingKeys[key]._lockWidget, kHYXNSettingsFramePlain);
    ZYLDlgLabel* label = Make<ZYLDlgLabel>(frame, names._label, kHYXNSettingsFramePlain);
    // Joins catalog, header and suffix; the clash preview gives
    // "ZYLNavigationHYXHeader.SpaceClash.Icon.Normal". If the catalog has no such entry, the label
    // simply gets no icon.
    const std::string iconKey =
        std::string(kHYXNSettingsFrameCatalogs[names._catalog]) + "." + names._header + kHYXNSettingsFrameIconSuffix;
    ZYLUnicodeString icon;
    if (catalogs[names._catalog].GetResource(iconKey.c_str(), icon))
      label->SetIconName(ZYLString(icon.ConvertToChar()), ZYLString(), ZYLString(), ZYLString());
    _value[key] = Make<ZYLDlgCheckButton>(frame, names._check, kHYXNSettingsFramePlain);
    frame->SetHorizontalAttachment(1, kHYXNSettingsFrameAttachRow, {_lock[key], label, _value[key]});
  }
  std::vector<ZYLDialog*> leftColumn(frames.begin(), frames.begin() + kHYXNSettingsFrameLeftPreviews);
  std::vector<ZYLDialog*> rightColumn;
  // Turns a key back into a preview number: silhouette is key 15, so its frame is 15 - 6 = 9, and
  // it goes to the top of the column.
  for (ZYLHYXNSettingIndex key : kHYXNSettingsFrameRightOrder) rightColumn.push_back(frames[key - ZYLHYXNFirstPreview]);
  left->SetVerticalAttachment(1, kHYXNSettingsFrameAttachTop, leftColumn);
  right->SetVerticalAttachment(1, kHYXNSettingsFrameAttachTop, rightColumn);
}

void ZYLHYXNSettingsFrame::BuildCompatibility(ZYLDlgFrame* iFrame) {
  ZYLDlgFrame* path = Make<ZYLDlgFrame>(iFrame, "Path", kHYXNSettingsFrameTitled);
  ZYLDlgFrame* page = Make<ZYLDlgFrame>(iFrame, "CPage", kHYXNSettingsFrameTitled);
  ZYLDlgFrame* dest = Make<ZYLDlgFrame>(iFrame, "DestCP", kHYXNSettingsFrameTitled);
  iFrame->SetVerticalAttachment(1, kHYXNSettingsFrameAttachTop, {path, page, dest});
  iFrame->SetVerticalAttachment(2, kHYXNSettingsFrameAttachSide, {path, page, dest});

  _pathLock = Make<ZYLDlgLock>(path, "Lock_Path", kHYXNSettingsFramePlain);
  ZYLDlgLabel* pathLabel = Make<ZYLDlgLabel>(path, "lb", kHYXNSettingsFramePlain);
  // The setting's key serves as the widget's name as well. The editor also receives the repository
  // name, which is why no OnValue subscription is made for it.
  _path = MakeWith<ZYLAdmREditor2>(path, ZYLHYXNProjectPathKey, kHYXNSettingsFramePlain, ZYLHYXNSettingInteropRepository,
                                   ZYLHYXNProjectPathKey);
  _path->SetVisibleTextWidth(kHYXNSettingsFramePathWidth);

  _codePageLock = Make<ZYLDlgLock>(page, "Lock_Cpage", kHYXNSettingsFramePlain);
  ZYLDlgLabel* pageLabel = Make<ZYLDlgLabel>(page, "lb", kHYXNSettingsFramePlain);
  // All three labels here are named "lb" and so get the same title from Make; the two code page
  // labels are given their own text afterwards.
  pageLabel->SetTitle(ZYLString(GetResource("DEFAULT_KVQ_CODE_PAGE", "DEFAULT_KVQ_CODE_PAGE").c_str()));
  _codePage = MakeWith<ZYLAdmRCombo2>(page, ZYLHYXNCodePageKey, kHYXNSettingsFrameHorizontal,
                                      ZYLHYXNSettingInteropRepository, ZYLHYXNCodePageKey);
  // The line number is the value behind "Code_page", so the lines must be added in the order of
  // the array. The default 8 selects "US_English".
  for (const char* language : ZYLHYXNSettingLanguages) _codePage->SetLine(ZYLString(language));

  _codePageDestLock = Make<ZYLDlgLock>(dest, "Lock_Cpdesp", kHYXNSettingsFramePlain);
  ZYLDlgLabel* destLabel = Make<ZYLDlgLabel>(dest, "lb", kHYXNSettingsFramePlain);
  destLabel->SetTitle(ZYLString(GetResource("WRITING_CODE_PAGE", "WRITING_CODE_PAGE").c_str()));
  _codePageDest = MakeWith<ZYLAdmRCombo2>(dest, ZYLHYXNCodePageDestKey, kHYXNSettingsFrameHorizontal,
                                          ZYLHYXNSettingInteropRepository, ZYLHYXNCodePageDestKey);
  // Again the position is what counts: the default 11 selects "ISO8859-1". Inserting a name in the
  // middle would change the meaning of stored numbers.
  for (const char* codePage : ZYLHYXNSettingCodePages) _codePageDest->SetLine(ZYLString(codePage));

  const struct {
    ZYLDlgFrame* _frame;
    ZYLDlgLock* _lock;
    ZYLDialog* _label;
    ZYLDialog* _field;
  } lines[] = {{path, _pathLock, pathLabel, _path},
               {page, _codePageLock, pageLabel, _codePage},
               {dest, _codePageDestLock, destLabel, _codePageDest}};
  // The three groups get the same layout, each with lock, label and field in one row.
  for (const auto& line : lines) {
    line._frame->SetVerticalAttachment(1, kHYXNSettingsFrameAttachTop, {line._lock});
    line._frame->SetVerticalAttachment(2, kHYXNSettingsFrameAttachField, {line._field});
    line._frame->SetHorizontalAttachment(1, kHYXNSettingsFrameAttachRow, {line._lock, line._label, line._field});
  }
}

void ZYLHYXNSettingsFrame::Subscribe() {
  const ZYLCommandMethod onValue = ZYLCommandMethodOf(&ZYLHYXNSettingsFrame::OnValue);
  const ZYLCommandMethod onLock = ZYLCommandMethodOf(&ZYLHYXNSettingsFrame::OnLock);
  // One value method and one lock method serve all keys, with the key passed as client data. The
  // class of the value widget decides which notification to listen to, as spinners and check
  // buttons send different ones.
  for (int key = 0; key < ZYLHYXNSettingCount; ++key) {
    if (auto* spinner = dynamic_cast<ZYLDlgSpinner*>(_value[key]))
      AddAnalyseNotificationCB(spinner, spinner->GetSpinnerModifyNotification(), onValue, HYXNSettingsFrameData(key));
    else if (auto* check = dynamic_cast<ZYLDlgCheckButton*>(_value[key]))
      AddAnalyseNotificationCB(check, check->GetChkBModifyNotification(), onValue, HYXNSettingsFrameData(key));
    // "UrlLock" is subscribed once, for the hyperlink symbol's key.
    if (key != ZYLHYXNUrlName)
      AddAnalyseNotificationCB(_lock[key], _lock[key]->GetChkBModifyNotification(), onLock, HYXNSettingsFrameData(key));
  }
  // These locks pass no data, since the method tells them apart by the publisher.
  const ZYLCommandMethod onCompatibility = ZYLCommandMethodOf(&ZYLHYXNSettingsFrame::OnCompatibilityLock);
  for (ZYLDlgLock* lock : {_pathLock, _codePageLock, _codePageDestLock})
    AddAnalyseNotificationCB(lock, "ZYLDlgChkBModifyNotification", onCompatibility, nullptr);
}

// Fills the viewer's widgets from the repository and sets how each may be used according to its
// lock. Does nothing before Build has made the widgets.
void ZYLHYXNSettingsFrame::ShowViewerSettings() {
  ZYLSettingRepository* repository = HYXNSettingsFrameRepository();
  if (!repository || _widgets.empty()) return;
  // Done before the first read, so the values shown are also the state that a later cancel rolls
  // back to.
  repository->Commit();
  for (int key = 0; key < ZYLHYXNSettingCount; ++key) {
    const ZYLHYXNSettingKey& setting = ZYLHYXNSettingKeys[key];
    int value = setting._default;
    // A result below 1 means that no value was read. The default is assigned again so that nothing
    // the failed read may have left in the variable is shown.
    if (repository->ReadSetting(setting._key, &value) < 1) value = setting._default;
    if (auto* spinner = dynamic_cast<ZYLDlgSpinner*>(_value[key]))
      spinner->SetCurrentValue(value, 0);
    else if (auto* check = dynamic_cast<ZYLDlgCheckButton*>(_value[key]))
      check->SetState(value == 1 ? ZYLDlgCheck : ZYLDlgUncheck, 0);
    // The hyperlink symbol's lock governs both hyperlink check buttons.
    if (key == ZYLHYXNUrlName) continue;
    int locked = 0;
    // If the lock cannot be read, the setting is treated as not locked.
    if (repository->GetLock(setting._key, &locked) != 0) locked = 0;
    // The lock widget shows the state and answers with the sensitivity that the value widget has
    // to take.
    const int sensitivity = _lock[key]->ViewLock(locked);
    _value[key]->SetSensitivity(sensitivity);
    // Done in the pass for the symbol's key, because the pass for ZYLHYXNUrlName stops before it
    // reaches the lock handling.
    if (key == ZYLHYXNUrlSymbol) _value[ZYLHYXNUrlName]->SetSensitivity(sensitivity);
  }
}

void ZYLHYXNSettingsFrame::ShowCompatibilitySettings() {
  // The path editor is made by Build together with both combos, so this one test covers all three.
  if (!_path) return;
  // The defaults are handed to the widgets, which know their own repository and key; no setting is
  // read here.
  _path->SetDefaultText(ZYLString());
  _codePage->SetDefaultSelect(ZYLHYXNCodePageDefault, 0);
  _codePageDest->SetDefaultSelect(ZYLHYXNCodePageDestDefault, 0);
  int locked = 0;
  // Each lock is updated only if its state could be read, otherwise it keeps what it shows. This
  // differs from the viewer's settings, where a failed read shows as unlocked.
  if (_path->GetLock(&locked) == 0) _pathLock->ViewLock(locked);
  if (_codePage->GetLock(&locked) == 0) _codePageLock->ViewLock(locked);
  if (_codePageDest->GetLock(&locked) == 0) _codePageDestLock->ViewLock(locked);
}

// Writes the changed widget's value to the repository at once. It is saved only when the editor
// commits, and cancelling there rolls it back.
void ZYLHYXNSettingsFrame::OnValue(ZYLCommand*, ZYLNotification*, ZYLCommandClientData iData) {
  ZYLSettingRepository* repository = HYXNSettingsFrameRepository();
  const int key = HYXNSettingsFrameIndex(iData);
  // The key comes out of untyped client data, so its range is checked before it is used as an
  // index.
  if (!repository || key < 0 || key >= ZYLHYXNSettingCount) return;
  // The check buttons differ in a state that is neither checked nor unchecked: it counts as 0 for
  // ZYLHYXNUrlName and as 1 for the others.
  int value = 0;
  if (auto* spinner = dynamic_cast<ZYLDlgSpinner*>(_value[key]))
    value = static_cast<int>(spinner->GetCurrentValue());  // within 0..10: truncation toward zero
  else if (auto* check = dynamic_cast<ZYLDlgCheckButton*>(_value[key]))
    value = key == ZYLHYXNUrlName ? (check->GetState() == ZYLDlgCheck ? 1 : 0)
                                  : (check->GetState() == ZYLDlgUncheck ? 0 : 1);
  repository->WriteSetting(ZYLHYXNSettingKeys[key]._key, &value, 1);
}

// Locks or unlocks the setting in the repository to match the state the lock widget now has.
void ZYLHYXNSettingsFrame::OnLock(ZYLCommand*, ZYLNotification*, ZYLCommandClientData iData) {
  ZYLSettingRepository* repository = HYXNSettingsFrameRepository();
  const int key = HYXNSettingsFrameIndex(iData);
  if (!repository || key < 0 || key >= ZYLHYXNSettingCount) return;
  const bool locking = _lock[key]->GetState() == ZYLDlgCheck;
  const int first = key;
  // The shared hyperlink lock stands for two settings, so for key 0 the loop runs over keys 0 and
  // 1; for other keys it runs once. This needs ZYLHYXNUrlSymbol and ZYLHYXNUrlName to stay next to
  // each other in the enumeration.
  const int last = key == ZYLHYXNUrlSymbol ? ZYLHYXNUrlName : key;
  for (int k = first; k <= last; ++k) {
    if (locking)
      repository->Lock(ZYLHYXNSettingKeys[k]._key);
    else
      repository->Unlock(ZYLHYXNSettingKeys[k]._key);
  }
}

// Finds the field that belongs to the lock by comparing the publisher with the three lock widgets;
// another publisher changes nothing.
void ZYLHYXNSettingsFrame::OnCompatibilityLock(ZYLCommand* iPublisher, ZYLNotification*, ZYLCommandClientData) {
  // Generic in its second parameter because the path editor and the combos are different classes
  // that both offer Lock and Unlock for their own setting.
  auto apply = [](ZYLDlgLock* iLock, auto* iWidget) {
    if (iLock->GetState() == ZYLDlgCheck)
      iWidget->Lock();
    else
      iWidget->Unlock();
  };
  if (iPublisher == _pathLock)
    apply(_pathLock, _path);
  else if (iPublisher == _codePageLock)
    apply(_codePageLock, _codePage);
  else if (iPublisher == _codePageDestLock)
    apply(_codePageDestLock, _codePageDest);
}
