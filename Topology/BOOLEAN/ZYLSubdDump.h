// Texts of the dumps: an orientation, a side and a location written to a
// debug output ("Positive Orientation", "Side Left ", "Location Outer  "
// ...; a value that has no text gets the "Unexpected" one). Stateless.
#ifndef ZYLSubdDump_h
#define ZYLSubdDump_h

class ZYLKRNOutput;

void ZYLDumpOrientation(ZYLKRNOutput& output, short orientation);
void ZYLDumpSide(ZYLKRNOutput& output, short side);
void ZYLDumpLocation(ZYLKRNOutput& output, short location);

#endif
