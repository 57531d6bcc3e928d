/*
 * Implements callback registration and dispatch for run-time objects, and the error channel they
 * report through. Callbacks sit in a per-object table made on first registration, while the
 * logging switch, the id counter, the error handler and the last error are process-wide. Removal
 * during a dispatch only marks entries, and the dispatch that brings the nesting count back to
 * zero sweeps them out.
 */
#include "SdaiObject.h"

#include "ZYLTrace.h"


namespace {

bool gLogging = false;
uint64_t gNextCallbackId = 1;
SdaiErrorHandler gHandler = nullptr;
int32_t gLastError = SdaiNoError;
std::string gLastText;

// Built on first use, so nothing is constructed until an error is traced.
ZYLTrace& ErrorTrace() {
  static ZYLTrace trace("SdaiErrors", "Errors of the SDAI run time", 0, "STDERR");
  return trace;
}

}  // namespace

bool SdaiEventLoggingOn() { return gLogging; }
void SdaiSetEventLogging(bool iOn) { gLogging = iOn; }

SdaiObject::~SdaiObject() = default;

void SdaiObject::AddCallback(SdaiEventType iEvent, SdaiCallback iFunction, void* iReceiver) {
  if (!iFunction) return;
  if (!_callbacks) _callbacks = std::make_unique<Table>();
  _callbacks->entries.push_back(Entry{iEvent, iFunction, iReceiver, gNextCallbackId++, false});
}

bool SdaiObject::RemoveCallback(SdaiEventType iEvent, SdaiCallback iFunction, void* iReceiver) {
  if (!_callbacks) return false;
  bool found = false;
  for (Entry& e : _callbacks->entries) {
    // Skipping marked entries makes a repeated removal within one dispatch answer false.
    if (!e.removed && e.event == iEvent && e.function == iFunction && e.receiver == iReceiver) {
      e.removed = true;
      found = true;
    }
  }
  // Compacting now would shift entries under a running Dispatch's index, and the reset would free
  // the table it points to.
  if (_callbacks->dispatching == 0) {
    _callbacks->entries.RemoveIf([](const Entry& e) { return e.removed; });
    // An object whose last callback went keeps no table: an adapter that
    // comes and goes then finds the object's pointer empty instead of
    // reading a table of its own far from the object.
    if (_callbacks->entries.empty()) _callbacks.reset();
  }
  return found;
}

void SdaiObject::Dispatch(const SdaiEventDesc& iDesc) {
  if (!gLogging || !_callbacks) return;
  // Entries added during the dispatch carry a later id and wait for the
  // next one; the table may grow while we walk it, so we index.
  Table* table = _callbacks.get();
  const uint64_t last = gNextCallbackId;
  ++table->dispatching;
  for (size_t i = 0; i < table->entries.size(); ++i) {
    // Copied, since a callback that registers another may move the entries to a new block. With
    // last at 5, ids 1 to 4 run and a newcomer with id 5 waits.
    Entry e = table->entries[i];
    if (e.removed || e.id >= last || e.event != iDesc.Type()) continue;
    e.function(this, e.receiver, &iDesc);
  }
  --table->dispatching;
  if (table->dispatching == 0) table->entries.RemoveIf([](const Entry& e) { return e.removed; });
}

void SdaiErrorEvent::SetErrorHandler(SdaiErrorHandler iHandler) { gHandler = iHandler; }
// Never null, so Raise calls the result unchecked.
SdaiErrorHandler SdaiErrorEvent::GetErrorHandler() { return gHandler ? gHandler : &DefaultErrorHandler; }

void SdaiErrorEvent::DefaultErrorHandler(int32_t iErrorId, const char* iText) {
  gLastError = iErrorId;
  gLastText = iText ? iText : "";
  ErrorTrace().TraPrint(0, "SDAI error %d: %s\n", static_cast<int>(iErrorId), gLastText.c_str());
  ErrorTrace().TraFlush();
}

void SdaiErrorEvent::Raise(int32_t iErrorId, const std::string& iText) {
  GetErrorHandler()(iErrorId, iText.c_str());
}

// Only the number is cleared; LastErrorText keeps its text until the next recorded error or Reset.
int32_t SdaiErrorEvent::ErrorQuery() {
  int32_t e = gLastError;
  gLastError = SdaiNoError;
  return e;
}

const std::string& SdaiErrorEvent::LastErrorText() { return gLastText; }

void SdaiErrorEvent::Reset() {
  gHandler = nullptr;
  gLastError = SdaiNoError;
  gLastText.clear();
}

// For A, B and iConst true the text reads "Impossible Castdown of a A const entity into a B const
// entity"; a null name becomes empty.
void SdaiRaiseCastdown(const char* iInstanceType, const char* iTargetType, bool iConst) {
  std::string text = "Impossible Castdown of a ";
  text += iInstanceType ? iInstanceType : "";
  text += iConst ? " const entity into a " : " entity into a ";
  text += iTargetType ? iTargetType : "";
  text += iConst ? " const entity" : " entity";
  SdaiErrorEvent::Raise(SdaiErrCastdown, text);
}
