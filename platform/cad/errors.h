#pragma once
// Errors of the drawing automation beyond the engine's own (cadhost::err):
// all are vb::Error, so a client traps them the VB way.

#include "cadhost/engine/cadobject.h"

namespace cad::err {
using namespace cadhost::err;
// The user cancelled a pick (Esc on the command line).
constexpr int kUserCancel = 1020;
// The drawing host went away (closed, crashed) or answers no more.
constexpr int kHostLost = 1021;
// A pick was asked with no prepared answer left and nobody to ask.
constexpr int kNoAnswer = 1022;
// A drawing file could not be written.
constexpr int kFileWrite = 1024;
// VB's own number for a member the object does not have.
constexpr int kNoSuchMember = 438;
} // namespace cad::err
