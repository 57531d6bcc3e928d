// The byte-chained scrambler of session files (exported, C linkage): cript
// encodes a buffer in place, dcrypt decodes it. The first byte is XORed
// with a fixed initial value; every later byte with the plain byte before
// it. There is no key: this hides nothing from anyone who reads this file.
// A null buffer or a length of 0 leaves everything untouched.
#ifndef ZYLMOScrambler_h
#define ZYLMOScrambler_h

#include <cstdint>

constexpr uint8_t ZYLMOScramblerSeed = 0x5A;

extern "C" {
void cript(unsigned char* ioBuffer, unsigned int iLength);
void dcrypt(unsigned char* ioBuffer, unsigned int iLength);
}

#endif
