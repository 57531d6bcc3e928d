/*
 * Defines the geometry library's internal error and its message table, where each row ties a code
 * to a key, a title and a text with parameter places.
 */
#include "GeometryInternalError.h"

#include "ZYLMetaClass.h"

ZYLImplementError(GeometryInternalError, ZYLInternalError, "Geometry");
ZYLDefineErrorTable(GeometryInternalError,
                    {{GeometryInternalError::RootContainerNotCreated, "RootContainerNotCreated",
                      "Root container not created", "The root container /p1 could not be created."},
                     {GeometryInternalError::RootContainerWithoutInterface, "RootContainerWithoutInterface",
                      "Root container without interface", "The root container /p1 has no /p2."}});
