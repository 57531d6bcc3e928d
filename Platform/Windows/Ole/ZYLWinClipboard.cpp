/*
 * Keeps the clipboard in one static state built on first use. Setting and flushing swap the
 * current object through a helper that settles the reference counts, then call the listeners; a
 * reset swaps without calling them. A listener receives only its own client data, so it reads the
 * new content back through OleGetClipboard.
 */
#include "ZYLWinClipboard.h"

#include <map>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kFirstRegisteredFormat = 0xC000;

struct Listener {
  int _cookie;
  ZYLClipboardListener _function;
  void* _data;
};

struct ClipboardState {
  std::map<std::string, uint32_t> _formats;
  IDataObject* _current = nullptr;
  std::vector<Listener> _listeners;
  int _nextCookie = 1;
};

ClipboardState& State() {
  static ClipboardState state;
  return state;
}

void RaiseChange() {
  // A listener may subscribe or unsubscribe while being called.
  std::vector<Listener> listeners = State()._listeners;
  for (const Listener& l : listeners) l._function(l._data);
}

void Replace(IDataObject* iData) {
  ClipboardState& s = State();
  // The new object is counted before the old one is released, so placing the same object again
  // cannot end it. The state is already up to date when Release runs the old object's code.
  if (iData) iData->AddRef();
  IDataObject* previous = s._current;
  s._current = iData;
  if (previous) previous->Release();
}

}  // namespace

uint32_t RegisterClipboardFormatA(const char* iName) {
  if (!iName || !*iName) return 0;
  ClipboardState& s = State();
  auto found = s._formats.find(iName);
  if (found != s._formats.end()) return found->second;
  // Names are not taken out of the table, so its size gives the next free id: the third name gets
  // 0xC002.
  uint32_t id = kFirstRegisteredFormat + static_cast<uint32_t>(s._formats.size());
  s._formats.emplace(iName, id);
  return id;
}

HRESULT OleSetClipboard(IDataObject* iData) {
  Replace(iData);
  RaiseChange();
  return S_OK;
}

HRESULT OleGetClipboard(IDataObject** oData) {
  if (!oData) return E_INVALIDARG;
  *oData = State()._current;
  if (!*oData) return E_FAIL;
  (*oData)->AddRef();
  return S_OK;
}

HRESULT OleFlushClipboard() {
  if (!State()._current) return S_OK;
  Replace(nullptr);
  RaiseChange();
  return S_OK;
}

HRESULT OleIsCurrentClipboard(IDataObject* iData) {
  return iData && iData == State()._current ? S_OK : S_FALSE;
}

int ZYLWinAddClipboardListener(ZYLClipboardListener iListener, void* iClientData) {
  if (!iListener) return 0;
  ClipboardState& s = State();
  s._listeners.push_back({s._nextCookie, iListener, iClientData});
  return s._nextCookie++;
}

void ZYLWinRemoveClipboardListener(int iCookie) {
  auto& v = State()._listeners;
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it->_cookie == iCookie) {
      v.erase(it);
      return;
    }
}

void ZYLWinResetClipboard() { Replace(nullptr); }
