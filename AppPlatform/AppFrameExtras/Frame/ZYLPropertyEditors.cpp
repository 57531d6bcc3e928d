/*
 * Turns the editor names an object lists into live property pages. Open takes each name through a
 * factory lookup, an editor and a pick from the selection, and keeps a page only when all three
 * give something. Commit and End then work on what Open left in _pages and _root, so they do
 * nothing before it. The settings dialog shares ZYLFindEditorFactory but passes an interface name
 * built by its own rule.
 */
#include "ZYLPropertyEditors.h"

#include "ZYLMetaClass.h"
#include "ZYLSettingsDialog.h"

#include <cctype>

ZYLDefineInterface(ZYLIEditProperties, {0x6a2f41c0, 0x7e19, 0x4b2d, {0x9c, 0x35, 0x18, 0xe4, 0x0a, 0x5d, 0x62, 0x05}});

namespace {
constexpr const char* kEditPropertiesInterface = "ZYLIEditProperties";
}  // namespace

std::string ZYLPropertyEditors::FactoryInterfaceOf(const std::string& iEditorName) {
  // The maker's prefix: the capitals before the one that opens the first word.
  size_t capitals = 0;
  while (capitals < iEditorName.size() && std::isupper(static_cast<unsigned char>(iEditorName[capitals]))) ++capitals;
  // The last capital of the run opens the first word and stays: "GDPropEditArea" counts 3
  // capitals, so 2 are dropped. A single capital ("Plain") or a name all in capitals drops none.
  const size_t prefix = capitals > 1 && capitals < iEditorName.size() ? capitals - 1 : 0;
  return "ZYLI" + iEditorName.substr(prefix) + "Factory";
}

ZYLHandler<ZYLIGenericFactory> ZYLFindEditorFactory(const std::string& iInterface, const std::string& iEditorName) {
  if (iEditorName.empty()) return ZYLHandler<ZYLIGenericFactory>();
  // The order is a precedence: a factory found on the first manager hides one on the second.
  const ZYLHandler<ZYLBaseUnknown> managers[] = {ZYLHandler<ZYLBaseUnknown>(ZYLMake<ZYLEditorManager>()),
                                                 ZYLHandler<ZYLBaseUnknown>(ZYLMake<ZYLEditorManager2>())};
  for (const auto& manager : managers) {
    void* found = nullptr;
    if (FAILED(manager->QueryInterface(iInterface.c_str(), &found)) || !found) continue;
    // The factory interfaces derive from the generic factory.
    ZYLHandler<ZYLBaseUnknown> answered(static_cast<ZYLBaseUnknown*>(found), ZYLAdopt);
    ZYLHandler<ZYLIGenericFactory> factory(dynamic_cast<ZYLIGenericFactory*>(answered.Get()));
    // A failed cast or a refused name moves on to the next manager instead of ending the search.
    if (factory && factory->Support(ZYLUnicodeString(iEditorName.c_str()))) return factory;
  }
  return ZYLHandler<ZYLIGenericFactory>();
}

ZYLHandler<ZYLIGenericFactory> ZYLPropertyEditors::FindFactory(const std::string& iEditorName) {
  return ZYLFindEditorFactory(FactoryInterfaceOf(iEditorName), iEditorName);
}

ZYLPropertyEditors::ZYLPropertyEditors(ZYLDialog* iDialog) : _dialog(iDialog) {}

ZYLPropertyEditors::~ZYLPropertyEditors() {
  // Clearing alone would free the pages one by one; this pass gives up every editor before the
  // first frame goes.
  for (Page& page : _pages) page._editor = ZYLHandler<ZYLIEditProperties>();
  _pages.clear();
}

int ZYLPropertyEditors::Open(ZYLBaseUnknown* iObject, ZYLListValZYLBaseUnknown_var* iSelection) {
  _root = ZYLHandler<ZYLIRootProperties>(iObject ? ZYLIRootProperties_var(iObject).Get() : nullptr);
  if (!_root) return 0;
  int built = 0;
  const ZYLListValZYLString names = _root->GetListOfEditors();
  for (int i = 1; i <= names.Size(); ++i) {
    const std::string name = names[i].CastToCharPtr();
    ZYLHandler<ZYLIGenericFactory> factory = FindFactory(name);
    if (!factory) continue;
    ZYLHandler<ZYLBaseUnknown> made(factory->Create(ZYLUnicodeString(kEditPropertiesInterface)), ZYLAdopt);
    ZYLHandler<ZYLIEditProperties> editor(dynamic_cast<ZYLIEditProperties*>(made.Get()));
    if (!editor) continue;
    // Kept on the heap, so the list GetExtracted answers stays at its address when _pages grows
    // and its elements move.
    auto extracted = std::make_unique<ZYLListValZYLBaseUnknown_var>();
    editor->ExtractFromSelection(extracted.get(), iSelection);
    // Tested before the frame is made, so an editor that picked nothing leaves no frame behind.
    if (extracted->Size() == 0) continue;
    auto frame = ZYLMake<ZYLDlgFrame>(_dialog, ZYLString(name.c_str()));
    editor->BuildPage(frame.Get());
    _pages.push_back(Page{name, frame, editor, std::move(extracted)});
    ++built;
  }
  return built;
}

void ZYLPropertyEditors::Commit() {
  // Hands over the objects picked in Open, not the current selection; the pages stay, so a second
  // Commit passes the same lists.
  for (Page& page : _pages) page._editor->CommitModification(page._extracted.get());
}

void ZYLPropertyEditors::End() {
  if (_root) _root->EndEdition();
}

const ZYLPropertyEditors::Page* ZYLPropertyEditors::PageAt(int iIndex) const {
  return iIndex >= 1 && iIndex <= GetPageCount() ? &_pages[static_cast<size_t>(iIndex - 1)] : nullptr;
}

ZYLIEditProperties* ZYLPropertyEditors::GetEditor(int iIndex) const {
  const Page* page = PageAt(iIndex);
  return page ? page->_editor.Get() : nullptr;
}

std::string ZYLPropertyEditors::GetEditorName(int iIndex) const {
  const Page* page = PageAt(iIndex);
  return page ? page->_name : std::string();
}

ZYLDlgFrame* ZYLPropertyEditors::GetPageFrame(int iIndex) const {
  const Page* page = PageAt(iIndex);
  return page ? page->_frame.Get() : nullptr;
}

ZYLListValZYLBaseUnknown_var* ZYLPropertyEditors::GetExtracted(int iIndex) const {
  const Page* page = PageAt(iIndex);
  return page ? page->_extracted.get() : nullptr;
}
