/*
 * Each call restarts the chain at the seed, so a buffer encoded in one call is decoded from its
 * first byte.
 */
#include "ZYLMOScrambler.h"

extern "C" {

__attribute__((visibility("default"))) void cript(unsigned char* ioBuffer, unsigned int iLength) {
  if (!ioBuffer) return;
  uint8_t previous = ZYLMOScramblerSeed;
  for (unsigned int i = 0; i < iLength; ++i) {
    // Saved before the overwrite, to mask the next byte.
    const uint8_t plain = ioBuffer[i];
    ioBuffer[i] = static_cast<uint8_t>(plain ^ previous);
    previous = plain;
  }
}

__attribute__((visibility("default"))) void dcrypt(unsigned char* ioBuffer, unsigned int iLength) {
  if (!ioBuffer) return;
  uint8_t previous = ZYLMOScramblerSeed;
  for (unsigned int i = 0; i < iLength; ++i) {
    ioBuffer[i] = static_cast<uint8_t>(ioBuffer[i] ^ previous);
    // Already plain here: hex 1B 03 gives 1B ^ 5A = 41, then 03 ^ 41 = 42.
    previous = ioBuffer[i];
  }
}
}
