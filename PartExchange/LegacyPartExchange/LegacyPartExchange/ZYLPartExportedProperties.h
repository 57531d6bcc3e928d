// The exported properties table: the graphic properties (two colours, a
// show flag, a name) of the elements of a model written out as exchange
// elements, filled by the exchange interfaces before an export.
//
// Layout: one process-wide table of entries (ranks from 1): the element's
// handler, values 1-3 the first colour and 5-7 the second colour, each
// stored as given / 255, value 4 the show flag as given, and the name. The
// table exists between AllocateExportedProperties and
// DeleteExportedProperties; a second Allocate frees the table in place and
// starts an empty one. One thread, no lock.
//
// Lookups compare elements by identity (the same implementation behind the
// handlers); the last matching entry wins. No function fails: an absent
// table, an empty handler, no entry or a rank out of range leave the
// outputs and the table as they were.
#ifndef ZYLPartExportedProperties_h
#define ZYLPartExportedProperties_h

#include "ZYLBaseUnknown.h"
#include "ZYLUnicodeString.h"

void AllocateExportedProperties();
void DeleteExportedProperties();
void SetExportedProperties(ZYLBaseUnknown_var iElement, double iValue1, double iValue2, double iValue3,
                           double iValue4, double iValue5, double iValue6, double iValue7, ZYLUnicodeString iName);
void GetExportedProperties(const ZYLBaseUnknown_var& iElement, double& oValue1, double& oValue2, double& oValue3,
                           double& oValue4, double& oValue5, double& oValue6, double& oValue7,
                           ZYLUnicodeString& oName);
void GetExportedProperties(int iRank, double& oValue1, double& oValue2, double& oValue3, double& oValue4,
                           double& oValue5, double& oValue6, double& oValue7, ZYLUnicodeString& oName);
void GetExportedRank(const ZYLBaseUnknown_var& iElement, int& ioRank);

// Whether the table exists and its number of entries (0 when none).
int ZYLExportedPropertiesExist();
int ZYLExportedPropertiesCount();

#endif
