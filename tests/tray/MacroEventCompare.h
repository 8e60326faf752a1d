#pragma once

#include "VmMwApi.h"

// Events compare by type and data, so that test expectations can be written as lists.
inline bool operator==(const MACRO_EVENT& a, const MACRO_EVENT& b)
{
    return a.type == b.type && a.data == b.data;
}
