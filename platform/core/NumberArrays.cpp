/*
 * Registers the runtime classes of the number arrays; three are serial.
 */
#include "platform/core/NumberArrays.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
