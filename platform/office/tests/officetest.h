#pragma once
// Shared by the office tests.

#include "common/testsupport/errorof.h"
#include "common/vbnum.h"

#include <QString>
#include <functional>
