#pragma once
// Error numbers of the drawing automation, as a client traps them: all are
// vb::Error. The first group is the drawing's own (the host's engine raises
// them under the same numbers; cadhost/automation/server_p.h checks that
// both agree), the second the automation's.

#include "common/vbnum.h"

namespace cad::err {
// The drawing's.
constexpr int kKeyNotFound = 1001;
constexpr int kDuplicateKey = 1002;
constexpr int kObjectErased = 1003;
constexpr int kInvalidInput = 1004;
constexpr int kInvalidName = 1005;
constexpr int kInUse = 1006;
constexpr int kLayerFrozen = 1007;
constexpr int kReadOnly = 1008;
constexpr int kUnknownVariable = 1009;
constexpr int kOpenLoop = 1010;
constexpr int kNotApplicable = 1011;
constexpr int kFileNotFound = 1012;
constexpr int kTooLong = 1013;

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
