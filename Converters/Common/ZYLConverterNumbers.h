// Number texts of the converters' text files, always with a '.' decimal point
// whatever locale the process runs under (no locale is read or switched).
#ifndef ZYLConverterNumbers_h
#define ZYLConverterNumbers_h

#include <string>

// As printf "%f": fixed notation, six decimals.
std::string ZYLConvFormatFixed(double iValue);
// As printf "%g": at most six significant digits, exponent form when needed.
std::string ZYLConvFormatGeneral(double iValue);
// The decimal number that makes up the whole of iText (an optional sign, digits,
// a point, an exponent; "inf" and "nan" too). False when iText is empty or
// anything is left over.
bool ZYLConvParseWholeDouble(const std::string& iText, double& oValue);
// The longest leading decimal number of iText, as the standard text-to-double
// conversion takes it after leading white space; 0 when there is none.
double ZYLConvParseLeadingDouble(const std::string& iText);

#endif
