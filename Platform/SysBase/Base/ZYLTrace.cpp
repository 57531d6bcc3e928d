/*
 * Buffers trace text per named channel and writes it to stdout or stderr. The ZYLTrace class and
 * the tra functions both work on one process-wide channel list through descriptors, so users of
 * the same name share buffer, flag and output. Text passes from the print calls through the on/off
 * check into the channel's buffer, and goes out when that fills or on a flush.
 */
#include "ZYLTrace.h"

#include "ZYLEnv.h"
#include "ZYLTextFile.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Channel {
  std::string _name;
  std::string _description;
  bool _stdout = false;
  size_t _bufferSize = 1024;
  int _onOff = 0;
  std::string _buffer;
};

std::vector<Channel*>& Channels() {
  // The list is never deleted, so trace objects destroyed during process exit can still flush.
  static auto* channels = new std::vector<Channel*>;  // channels live as long as the process
  return *channels;
}

int SwitchFor(const std::string& iName) {
  for (const std::string& n : ZYLSplitList(ZYLGetEnv("ZYLTRACE"), ", \t"))
    if (n == "*" || n == iName) return 1;
  return 0;
}

Channel* ChannelOf(int iDescriptor) {
  auto& channels = Channels();
  // A descriptor is the channel's index plus one, so 0 and negative values never name a channel.
  if (iDescriptor < 1 || static_cast<size_t>(iDescriptor) > channels.size()) return nullptr;
  return channels[static_cast<size_t>(iDescriptor - 1)];
}

// Does not look at the on/off flag: text buffered before a channel was switched off still comes
// out.
void Flush(Channel& c) {
  if (c._buffer.empty()) return;
  FILE* out = c._stdout ? stdout : stderr;
  std::fwrite(c._buffer.data(), 1, c._buffer.size(), out);
  std::fflush(out);
  c._buffer.clear();
}

void Write(Channel* c, const char* iText) {
  if (!c || !c->_onOff || !iText) return;
  c->_buffer += iText;
  if (c->_buffer.size() >= c->_bufferSize) Flush(*c);
}

void WriteV(Channel* c, const char* iFormat, va_list iArgs) {
  if (!c || !c->_onOff || !iFormat) return;
  va_list copy;
  // Measuring the length uses up an argument list, so it runs on a copy and iArgs stays usable for
  // the real formatting.
  va_copy(copy, iArgs);
  int n = std::vsnprintf(nullptr, 0, iFormat, copy);
  va_end(copy);
  if (n < 0) return;
  // One byte more than the measured length, for the zero that vsnprintf writes; the resize below
  // takes it off again.
  std::string text(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), iFormat, iArgs);
  text.resize(static_cast<size_t>(n));
  Write(c, text.c_str());
}

int Open(const char* iName, const char* iDescription, const char* iOutput, int iBufferSize) {
  std::string name = iName ? iName : "";
  auto& channels = Channels();
  // An existing name returns its channel as it is: the description, output and buffer size of the
  // new call are ignored.
  for (size_t i = 0; i < channels.size(); ++i)
    if (channels[i]->_name == name) return static_cast<int>(i) + 1;
  auto* c = new Channel;
  c->_name = name;
  c->_description = iDescription ? iDescription : "";
  c->_stdout = iOutput && std::string(iOutput) == "STDOUT";
  // A size of zero or less becomes 1, so each non-empty write is flushed at once.
  c->_bufferSize = iBufferSize > 0 ? static_cast<size_t>(iBufferSize) : 1u;
  c->_onOff = SwitchFor(name);
  // Channels are held by pointer and never removed, so flag pointers and descriptors handed out
  // stay valid when the vector grows.
  channels.push_back(c);
  return static_cast<int>(channels.size());
}

}  // namespace

ZYLTrace::ZYLTrace(const char* iName, const char* iDescription, int, const char* iOutput, int iBufferSize)
    : _descriptor(Open(iName, iDescription, iOutput, iBufferSize)) {}

// Only flushes; the channel stays in the list for others of the same name and for a later
// reopening.
ZYLTrace::~ZYLTrace() { TraFlush(); }

int ZYLTrace::IsActive() const {
  Channel* c = ChannelOf(_descriptor);
  return c && c->_onOff ? 1 : 0;
}

// No null check is needed in these three: the constructor's descriptor comes from Open and its
// channel is never removed.
int* ZYLTrace::GetOnOffPointer() { return &ChannelOf(_descriptor)->_onOff; }
const char* ZYLTrace::GetName() const { return ChannelOf(_descriptor)->_name.c_str(); }
const char* ZYLTrace::GetDescription() const { return ChannelOf(_descriptor)->_description.c_str(); }

void ZYLTrace::TraPrint(int iLevel, const char* iFormat, ...) {
  // The level is only remembered for GetLevel; it does not filter the output.
  _level = iLevel;
  va_list args;
  va_start(args, iFormat);
  WriteV(ChannelOf(_descriptor), iFormat, args);
  va_end(args);
}

void ZYLTrace::TraPut(int iLevel, const char* iText) {
  _level = iLevel;
  Write(ChannelOf(_descriptor), iText);
}

void ZYLTrace::TraPutLN(const char* iText) {
  Channel* c = ChannelOf(_descriptor);
  Write(c, iText);
  Write(c, "\n");
}

void ZYLTrace::TraFlush() {
  if (Channel* c = ChannelOf(_descriptor)) Flush(*c);
}

void ZYLTrace::ReadSwitches() {
  // Overwrites each flag, including values set through GetOnOffPointer or the pointer from
  // traopen.
  for (Channel* c : Channels()) c->_onOff = SwitchFor(c->_name);
}

int traopen(const char* iName, int, int** oOnOff, const char* iOutput, int iBufferSize, const char* iDescription) {
  int descriptor = Open(iName, iDescription, iOutput, iBufferSize);
  if (oOnOff) *oOnOff = &ChannelOf(descriptor)->_onOff;
  return descriptor;
}

// Returns -1 only for an unknown descriptor; a channel that is off drops the text and still gives
// 0.
int traprint(int iDescriptor, const char* iFormat, ...) {
  Channel* c = ChannelOf(iDescriptor);
  if (!c) return -1;
  va_list args;
  va_start(args, iFormat);
  WriteV(c, iFormat, args);
  va_end(args);
  return 0;
}

int traput(int iDescriptor, int, const char* iText) {
  Channel* c = ChannelOf(iDescriptor);
  if (!c) return -1;
  Write(c, iText);
  return 0;
}

int traflush(int iDescriptor) {
  Channel* c = ChannelOf(iDescriptor);
  if (!c) return -1;
  Flush(*c);
  return 0;
}

int traflush(const char* iOutput, int) {
  // Any name but "STDOUT", null included, selects the stderr channels, the same rule as in Open.
  bool toStdout = iOutput && std::string(iOutput) == "STDOUT";
  for (Channel* c : Channels())
    if (c->_stdout == toStdout) Flush(*c);
  return 0;
}

namespace {
int& DevelopmentStage() {
  // Read at the first call, not at program start; the reference lets ZYLReadDevelopmentStage
  // replace the stored value.
  static int stage = ZYLGetEnv("ZYLDevelopmentStage") ? 1 : 0;
  return stage;
}
}  // namespace

int ZYLDevelopmentStage() { return DevelopmentStage(); }
void ZYLReadDevelopmentStage() { DevelopmentStage() = ZYLGetEnv("ZYLDevelopmentStage") ? 1 : 0; }
