// The stamp a copy of diagram objects carries in its native stream: the
// time of the copy in seconds, made strictly greater than every stamp this
// program gave before. A paste tells a repeated paste of one copy from the
// first paste of another by the stamp alone, so two copies made within one
// second must not share it.
#pragma once

#include "platform/core/WinTypes.h"

LONG NextCopyStamp();
