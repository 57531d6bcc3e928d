/*
 * Moves clipboard data between program objects and operating-system media, either as a temporary
 * file or as zero-ended UTF-16 text in global memory. A request is first matched to a format of a
 * list through the description that each format's system side computes and keeps. The provide
 * calls then fill a medium from an object, or build an object from a medium, and the release calls
 * let go of the result. The file kind carries state from one call to the next: the path it holds
 * and the path it made itself, which together decide whether a release deletes the file.
 */
#include "ZYLSystemFormat.h"

#include "ZYLIDocumentInterfaces.h"
#include "ZYLTextTempo.h"
#include "ZYLWinClipboard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr int32_t kSystemFormatAllRecords = -1;
constexpr size_t kWideBytes = sizeof(OLECHAR);

FORMATETC Describe(CLIPFORMAT iId, uint32_t iMedium) {
  return FORMATETC{iId, nullptr, DVASPECT_CONTENT, kSystemFormatAllRecords, iMedium};
}

// UTF-8 <-> UTF-16 through the platform's Unicode string.
std::u16string ToWide(const std::string& iText) { return ZYLUnicodeString(iText.c_str()).ConvertToUTF16(); }

}  // namespace

// The folder is made once, on the first call, and the answer is kept for the whole process. A
// failure is kept too: the string then stays empty and later calls do not try again.
const std::string& ZYLClipboardTempFolder() {
  static const std::string folder = [] {
    std::error_code ec;
    std::string base = std::filesystem::temp_directory_path(ec).string();
    if (ec || base.empty()) base = "/tmp";
    // mkdtemp replaces the six X in place, so the pattern must be a writable string; on success it
    // holds the path of the new folder.
    std::string pattern = base + "/zylclipboard-XXXXXX";
    if (!mkdtemp(pattern.data())) return std::string();
    return pattern;
  }();
  return folder;
}

// ---------------------------------------------------------------------------
// ZYLSystemFormat
// ---------------------------------------------------------------------------

ZYLSystemFormat::ZYLSystemFormat(ZYLFormat* iFormat) {
  if (iFormat) SetFormat(iFormat);
}

ZYLSystemFormat::~ZYLSystemFormat() { _format = nullptr; }

int ZYLSystemFormat::ProvideTempoData(ZYLBaseUnknown*, FORMATETC*&, STGMEDIUM*&) { return 0; }
int ZYLSystemFormat::ReleaseTempoData(STGMEDIUM*) { return 0; }
int ZYLSystemFormat::ProvideTempoObject(FORMATETC*, STGMEDIUM*, ZYLBaseUnknown*&) { return 0; }
int ZYLSystemFormat::ReleaseTempoObject(ZYLBaseUnknown*&) { return 0; }

// The name is registered at the first call only; the kept description answers afterwards. The
// pointer stays owned by this object and dies when SetSystemFormat installs another description.
FORMATETC* ZYLSystemFormat::SystemFormat() {
  if (_description) return _description.get();
  if (!_format || !_format->Name()) return nullptr;
  ZYLClipTracef("\n ZYLSystemFormat, registering the application format %s", _format->Name());
  auto id = static_cast<CLIPFORMAT>(RegisterClipboardFormatA(_format->Name()));
  _description = std::make_unique<FORMATETC>(Describe(id, TYMED_FILE));
  return _description.get();
}

// Takes ownership of the description. The test for the same pointer matters: resetting a
// unique_ptr to the pointer it already holds would delete the description and keep a dangling
// pointer.
void ZYLSystemFormat::SetSystemFormat(FORMATETC* iDescription) {
  if (iDescription == _description.get()) return;
  _description.reset(iDescription);
}

ZYLFormat* ZYLSystemFormat::Format() { return _format; }

// Null unbinds this side only; the format's _impl is left alone. A bound object ignores a second
// format until it is unbound, and a format that already has another implementation is refused
// without notice.
void ZYLSystemFormat::SetFormat(ZYLFormat* iFormat) {
  if (!iFormat) {
    _format = nullptr;
    return;
  }
  if (_format) return;
  if (iFormat->_impl && iFormat->_impl != this) return;
  // _format is set before SetImpl, so a SetFormat call coming back from there would stop at the
  // test above.
  _format = iFormat;
  if (!iFormat->_impl) iFormat->SetImpl(this);
}

// ---------------------------------------------------------------------------
// ZYLSystemFileFormat
// ---------------------------------------------------------------------------

ZYLSystemFileFormat::ZYLSystemFileFormat(ZYLFormat* iFormat) : ZYLSystemFormat(iFormat) {}

// During destruction the virtual call reaches this class's ReleaseFile; an override in a derived
// format is not run.
ZYLSystemFileFormat::~ZYLSystemFileFormat() { ReleaseFile(); }

// The file settings are forced only when the description is first computed. One installed through
// SetSystemFormat is returned as it stands.
FORMATETC* ZYLSystemFileFormat::SystemFormat() {
  if (_description) return _description.get();
  FORMATETC* description = ZYLSystemFormat::SystemFormat();
  if (!description) return nullptr;
  description->ptd = nullptr;
  description->lindex = kSystemFormatAllRecords;
  description->dwAspect = DVASPECT_CONTENT;
  description->tymed = TYMED_FILE;
  return description;
}

// One file at a time: while one is held, the same path answers 1, and another path or null answers
// 0. With nothing held, null answers 1 and holds nothing.
int ZYLSystemFileFormat::HoldFile(const char* iPath) {
  if (_holding) {
    if (iPath && _held == iPath) return 1;
    ZYLClipTracef("\n ***ZYLSystemFileFormat::HoldFile, already held a file");
    return 0;
  }
  if (iPath) {
    _held = iPath;
    _holding = true;
  }
  return 1;
}

// The pointer is good only until the held path changes or is released.
const char* ZYLSystemFileFormat::HoldedFile() { return _holding ? _held.c_str() : nullptr; }

int ZYLSystemFileFormat::ReleaseFile() {
  if (!_holding) return 0;
  // Only a file that this format made in the private folder is deleted.
  if (!_made.empty() && _held == _made) {
    std::remove(_held.c_str());
    _made.clear();
  }
  _held.clear();
  _holding = false;
  return 1;
}

// The name joins this object's address and a counter shared by all instances, so each attempt
// tries a new name. The path is also noted in _made, replacing the one before, and that note is
// what lets ReleaseFile delete the file.
std::string ZYLSystemFileFormat::AllocateDefaultSpace() {
  static std::atomic<unsigned> serial{0};
  const std::string& folder = ZYLClipboardTempFolder();
  if (folder.empty()) return std::string();
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string path = folder + "/zylclipboard" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" +
                       std::to_string(serial++);
    // O_EXCL makes open fail when the name exists, so an existing file is never reused or emptied;
    // the loop then goes on with the next number.
    int fd = open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0600);
    if (fd >= 0) {
      close(fd);
      _made = path;
      return path;
    }
  }
  return std::string();
}

// With this default, ProvideTempoData fails and removes the file it has just made; a derived
// format must override it to deliver anything.
int ZYLSystemFileFormat::ObjectToTempoFile(ZYLBaseUnknown*, ZYLUnicodeString&) { return 0; }
int ZYLSystemFileFormat::FileToTempoObject(const ZYLUnicodeString&, ZYLBaseUnknown*&) { return 0; }

int ZYLSystemFileFormat::ProvideTempoData(ZYLBaseUnknown* iObject, FORMATETC*& ioFormat, STGMEDIUM*& ioMedium) {
  if (ioFormat && ioMedium && ioFormat->tymed == TYMED_FILE) ioMedium->tymed = TYMED_FILE;
  // A path given earlier through HoldFile is used as the target; a new file is made only when
  // nothing is held.
  if (!_holding) {
    std::string path = AllocateDefaultSpace();
    if (!path.empty()) HoldFile(path.c_str());
  }
  int result = 0;
  if (_holding) {
    ZYLUnicodeString path(_held.c_str());
    std::string made = _made;
    // The hold is dropped before the derived format writes, because HoldFile refuses a second path
    // while one is held and ObjectToTempoFile may have changed the path. If writing fails, nothing
    // is held any more.
    _held.clear();
    _holding = false;
    if (ObjectToTempoFile(iObject, path)) {
      ZYLClipTracef("\n  ZYLSystemFileFormat:  file %s  written", path.ConvertToChar());
      HoldFile(path.ConvertToChar());
      result = 1;
    }
    // A file made here that the derived format did not keep goes at once.
    if (!made.empty() && (!_holding || _held != made)) {
      std::remove(made.c_str());
      _made.clear();
    }
  }
  LPOLESTR wide = nullptr;
  if (_holding) {
    std::u16string text = ToWide(_held);
    // The string comes from CoTaskMemAlloc because ReleaseStgMedium frees a medium's file name
    // with the matching call. One more unit is kept for the zero: with two-byte units, "/tmp/a"
    // takes 7 * 2 = 14 bytes.
    wide = static_cast<LPOLESTR>(CoTaskMemAlloc(kWideBytes * (text.size() + 1)));
    if (!wide) {
      ZYLClipTracef("\n ***MultiByteToWideChar ko");
      result = 0;
    } else {
      std::memcpy(wide, text.c_str(), kWideBytes * (text.size() + 1));
    }
  }
  // The medium is filled on failure too, with a null file name. Without a medium nobody would own
  // the string, so it is freed here, while the file stays held and can be reached through
  // HoldedFile.
  if (ioMedium) {
    ioMedium->tymed = TYMED_FILE;
    ioMedium->lpszFileName = wide;
    ioMedium->pUnkForRelease = nullptr;
  } else {
    CoTaskMemFree(wide);
  }
  return result;
}

// Lets go of the held file only; the medium and its file name string are not touched.
int ZYLSystemFileFormat::ReleaseTempoData(STGMEDIUM*) { return ReleaseFile(); }

// Answers 1 with a null object, since the file is not read here; callers must test the object as
// well as the answer.
int ZYLSystemFileFormat::ProvideTempoObject(FORMATETC*, STGMEDIUM*, ZYLBaseUnknown*& oObject) {
  oObject = nullptr;
  return 1;
}

int ZYLSystemFileFormat::ReleaseTempoObject(ZYLBaseUnknown*&) { return 0; }

// ---------------------------------------------------------------------------
// ZYLSystemRepFileFormat
// ---------------------------------------------------------------------------

int ZYLSystemRepFileFormat::ReleaseTempoObject(ZYLBaseUnknown*&) { return 0; }
// Answering 1 without writing makes ProvideTempoData keep the empty file it made and hand out its
// path.
int ZYLSystemRepFileFormat::ObjectToTempoFile(ZYLBaseUnknown*, ZYLUnicodeString&) { return 1; }
int ZYLSystemRepFileFormat::FileToTempoObject(const ZYLUnicodeString&, ZYLBaseUnknown*&) { return 1; }

// ---------------------------------------------------------------------------
// ZYLSystemTextFormat
// ---------------------------------------------------------------------------

ZYLSystemTextFormat::ZYLSystemTextFormat(ZYLFormat* iFormat) : ZYLSystemFormat(iFormat) {
  // The description is set at construction, so SystemFormat finds it and never registers the
  // format's name: CF_UNICODETEXT is predefined by the system.
  SetSystemFormat(new FORMATETC(Describe(CF_UNICODETEXT, TYMED_HGLOBAL)));
}

int ZYLSystemTextFormat::ProvideTempoData(ZYLBaseUnknown* iObject, FORMATETC*& ioFormat, STGMEDIUM*& ioMedium) {
  if (ioFormat && ioFormat->cfFormat == 0) ioFormat->cfFormat = CF_UNICODETEXT;
  ZYLIText_var text(iObject);
  // An object without the text interface leaves the medium untouched, unlike the later failures,
  // which fill it with a null handle.
  if (!text) return 0;
  std::u16string wide = text->Text().ConvertToUTF16();
  int result = 0;
  HGLOBAL memory = nullptr;
  // An empty result counts as a conversion error only when the source text is not empty. A truly
  // empty text goes on and gives a block holding just the zero.
  if (wide.empty() && !text->Text().IsEmpty()) {
    ZYLClipTracef("\n ERROR>>> ZYLSystemTextFormat, wrong convertion from ZYLUnicodeString to LPCTSTR/Unicode");
  } else {
    // GHND gives a movable block, so the handle must be locked to get an address. If the
    // allocation fails, the lock gives null and the result stays 0.
    memory = GlobalAlloc(GHND, kWideBytes * (wide.size() + 1));
    if (void* bytes = GlobalLock(memory)) {
      std::memcpy(bytes, wide.c_str(), kWideBytes * (wide.size() + 1));
      GlobalUnlock(memory);
      result = 1;
    }
  }
  if (ioMedium) {
    ioMedium->tymed = TYMED_HGLOBAL;
    ioMedium->hGlobal = memory;
    ioMedium->pUnkForRelease = nullptr;
  } else {
    GlobalFree(memory);
  }
  return result;
}

int ZYLSystemTextFormat::ReleaseTempoData(STGMEDIUM* iMedium) {
  // The block is freed with the medium, so its handle must not be used afterwards.
  if (iMedium) ReleaseStgMedium(iMedium);
  return 0;
}

int ZYLSystemTextFormat::ProvideTempoObject(FORMATETC* iFormat, STGMEDIUM* iMedium, ZYLBaseUnknown*& oObject) {
  oObject = nullptr;
  if (!iFormat || iFormat->cfFormat != CF_UNICODETEXT || !iMedium || iMedium->tymed != TYMED_HGLOBAL ||
      !iMedium->hGlobal)
    return 0;
  // The text ends at its zero or at the end of the block, whichever comes first.
  size_t capacity = GlobalSize(iMedium->hGlobal) / kWideBytes;
  const auto* chars = static_cast<const OLECHAR*>(GlobalLock(iMedium->hGlobal));
  if (!chars) return 0;
  // With two-byte units, a block of 10 bytes has a capacity of 5: "ab" followed by a zero stops at
  // length 2, and five characters without a zero stop at 5.
  size_t length = 0;
  while (length < capacity && chars[length]) ++length;
  // The text is copied before the unlock, since the address is valid only while the block is
  // locked.
  std::u16string copy(chars, length);
  GlobalUnlock(iMedium->hGlobal);
  ZYLUnicodeString text(copy.c_str(), static_cast<int>(copy.size()));
  auto* tempo = new ZYLTextTempo();
  tempo->SetText(text);
  ZYLIText_var itf(tempo, ZYLAdopt);
  if (!itf) return 0;
  // The handler gives back its own reference at the end of the scope; this one is left for the
  // caller.
  itf->AddRef();
  oObject = itf.Get();
  return 1;
}

// The object is ended through its life cycle interface rather than by a Release. The caller's
// pointer is not set to null and must not be used after an answer of 1.
int ZYLSystemTextFormat::ReleaseTempoObject(ZYLBaseUnknown*& ioObject) {
  if (!ioObject) return 0;
  LifeCycleObject_var life(ioObject);
  if (!life) {
    ZYLClipTracef("\n ZYLSystemTextFormat::ReleaseTempoObject, no life cycle provided");
    return 0;
  }
  life->remove(0);
  return 1;
}

// ---------------------------------------------------------------------------
// Matching an operating-system description
// ---------------------------------------------------------------------------

ZYLFormat* OleToZYLFormat(const FORMATETC* iRequest, const ZYLListPtrZYLFormat& iList) {
  if (!iRequest) return nullptr;
  // Each level keeps the best position found for a stricter match. The walk runs from the end, so
  // levels 1 and 2 end on the lowest position: if only the identifiers of entries 5 and 2 match,
  // level1 goes from 5 to 2. The first level 3 match stops the walk.
  int level1 = 0, level2 = 0, level3 = 0;
  for (int i = iList.Size(); i >= 1 && !level3; --i) {
    ZYLFormat* entry = iList[i];
    ZYLSystemFormat* impl = entry ? entry->GetImpl() : nullptr;
    // Asking for the description may register the format's name on the way; without that there
    // would be no identifier to compare. Entries without an implementation or a name are passed
    // over.
    const FORMATETC* description = impl ? impl->SystemFormat() : nullptr;
    if (!description) continue;
    if (description->cfFormat != iRequest->cfFormat) continue;
    level1 = i;
    uint32_t aspect = description->dwAspect && iRequest->dwAspect ? 1 : 0;
    if (description->dwAspect != aspect) continue;
    level2 = i;
    // A file format described with TYMED_FILE stays at level 2 when the request names a medium,
    // yet it is still chosen if no entry reaches level 3.
    if (iRequest->tymed == 0 || description->tymed == 0 || description->tymed == 1) level3 = i;
  }
  int chosen = level3 ? level3 : level2 ? level2 : level1;
  if (!chosen) {
    ZYLClipDebugf("\n WARNING>>> OleToZYLFormat: Unable to match Ole Format: %u",
                  static_cast<unsigned>(iRequest->cfFormat));
    return nullptr;
  }
  return iList[chosen];
}
