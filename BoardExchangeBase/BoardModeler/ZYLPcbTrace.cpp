/*
 * Keeps one set of three trace channels per family name and writes lines to them. Every access
 * goes through Channel, which makes the whole set at the first request for a family and finds it
 * again afterwards, so all callers naming the same family share it.
 */
#include "ZYLPcbTrace.h"

#include "ZYLTrace.h"

#include <array>
#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int ZYLPcbTraceChannels = 3;
constexpr int ZYLPcbTraceBuffer = 1024;

// The three channels "<family>0" to "<family>2" of a family, made on first use.
ZYLTrace& Channel(const char* iFamily, int iChannel) {
  // Local to the function so that it is constructed on first call, which matters because static
  // initialisers call this at load. The channels are held by pointer and are not removed here, so
  // returned references stay valid while the map lives.
  static std::map<std::string, std::unique_ptr<std::array<std::unique_ptr<ZYLTrace>, ZYLPcbTraceChannels>>> families;
  auto& channels = families[iFamily];
  if (!channels) {
    channels = std::make_unique<std::array<std::unique_ptr<ZYLTrace>, ZYLPcbTraceChannels>>();
    for (int i = 0; i < ZYLPcbTraceChannels; ++i) {
      const std::string name = iFamily + std::to_string(i);
      (*channels)[static_cast<size_t>(i)] =
          std::make_unique<ZYLTrace>(name.c_str(), (name + " Trace ").c_str(), 0, "STDERR", ZYLPcbTraceBuffer);
    }
  }
  // Values outside the range fall to the last channel: -1 and 7 both give 2.
  const int at = iChannel < 0 || iChannel >= ZYLPcbTraceChannels ? ZYLPcbTraceChannels - 1 : iChannel;
  return *(*channels)[static_cast<size_t>(at)];
}

}  // namespace

ZYLTrace& ZYLPcbTraceChannelOf(const char* iFamily, int iChannel) { return Channel(iFamily, iChannel); }

ZYLTrace& ZYLPcbTraceChannel(int iChannel) { return Channel("BOARDMODELER", iChannel); }

namespace {

// The board modeler's channels exist once the library is loaded.
[[maybe_unused]] ZYLTrace* const zylBoardModelerChannels = &ZYLPcbTraceChannel(0);

}  // namespace

bool ZYLPcbTraceActive(int iChannel) { return ZYLPcbTraceChannel(iChannel).IsActive() != 0; }

void ZYLPcbTraceLineOf(const char* iFamily, int iChannel, const std::string& iLine) {
  ZYLTrace& channel = Channel(iFamily, iChannel);
  if (!channel.IsActive()) return;
  channel.TraPutLN(iLine.c_str());
  channel.TraFlush();
}

void ZYLPcbTraceLine(int iChannel, const std::string& iLine) { ZYLPcbTraceLineOf("BOARDMODELER", iChannel, iLine); }

std::string ZYLPcbStatusText(HRESULT iStatus) {
  if (iStatus == S_OK) return "S_OK";
  if (iStatus == E_FAIL) return "E_FAIL";
  char text[16];
  // Ten characters and the terminator fit the buffer; S_FALSE, for instance, gives "0x00000001".
  std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(iStatus));
  return text;
}
