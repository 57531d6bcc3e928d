/*
 * Each function maps one short code to a fixed text through a switch and adds no line end.
 */
#include "ZYLSubdDump.h"

#include "ZYLKRNOutput.h"

void ZYLDumpOrientation(ZYLKRNOutput& output, short orientation) {
  switch (orientation) {
    case 1: output << "Positive Orientation"; break;
    case 2: output << "Unknown Orientation"; break;
    case -1: output << "Negative Orientation"; break;
    default: output << "Unexpected Orientation"; break;
  }
}

void ZYLDumpSide(ZYLKRNOutput& output, short side) {
  // The three named sides take ten characters each.
  switch (side) {
    case 0: output << "Side Full "; break;
    case 1: output << "Side Left "; break;
    case 2: output << "Unknown Side"; break;
    case -1: output << "Side Right"; break;
    default: output << "Unexpected Side"; break;
  }
}

void ZYLDumpLocation(ZYLKRNOutput& output, short location) {
  // The texts of the known codes are all sixteen characters long, so they line up in columns. Here
  // 2 means Full, and unknown is 10 instead of the 2 used above.
  switch (location) {
    case 0: output << "Location Neutral"; break;
    case 1: output << "Location Outer  "; break;
    case 2: output << "Location Full   "; break;
    case 3: output << "In 3D space     "; break;
    case 10: output << "Unknown Location"; break;
    case -1: output << "Location Inner  "; break;
    default: output << "Unexpected Location"; break;
  }
}
