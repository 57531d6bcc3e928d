/*
 * Binds the property pages' two trace functions to their channel families and has both families
 * made during static initialisation.
 */
#include "ZYLBoardPropertiesTrace.h"

#include "ZYLPcbTrace.h"

namespace {
// The channels are made at load, as every board library's.
struct ZYLBoardPropertiesChannels {
  ZYLBoardPropertiesChannels() {
    for (int i = 0; i < 3; ++i) {
      // Called for its effect alone; the first request for a family already makes its three
      // channels.
      ZYLPcbTraceChannelOf(ZYLBoardPropertiesFamily, i);
      ZYLPcbTraceChannelOf(ZYLBoardExchangeFamily, i);
    }
  }
};
const ZYLBoardPropertiesChannels kChannels;
}  // namespace

void ZYLPropTrace(int iChannel, const std::string& iLine) {
  ZYLPcbTraceLineOf(ZYLBoardPropertiesFamily, iChannel, iLine);
}

void ZYLPropExchangeTrace(int iChannel, const std::string& iLine) {
  ZYLPcbTraceLineOf(ZYLBoardExchangeFamily, iChannel, iLine);
}
