#pragma once
// Binding a client to a drawing host.

#include "platform/cad/connection.h"

namespace cad {

// Connects to a host's socket. Raises err::kHostLost when nobody answers
// there, and refuses (err::kHostLost too) a host of another user or a
// socket others can reach.
std::shared_ptr<Connection> ConnectSocket(const QString& path);

// VB's GetObject(, className): the running host registered under that
// class name in the running-object folder (the oldest when several run).
// Raises VB's error 429 when none runs.
std::shared_ptr<Connection> BindRunning(const QString& className, const QString& folder = QString());

constexpr int kErrCannotCreateObject = 429;

} // namespace cad
