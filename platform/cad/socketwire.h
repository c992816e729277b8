#pragma once
// Messages between a client and KykloDraw over a local socket: a 32-bit
// length, a type byte and the body (see variant.h for the values).
//
//   Hello   version, application object, host pid       host -> client, on accept
//   Refused reason                                      host -> client, then closed
//   Call    seq, object, put, member, arguments         client -> host
//   Reply   seq, value                                  host -> client
//   Error   seq, number, description                    host -> client
//   Event   name, arguments                             host -> client, any time

#include "platform/cad/variant.h"

namespace cad::wire {

enum : quint8 { kHello = 1, kRefused = 2, kCall = 3, kReply = 4, kError = 5, kEvent = 6 };
constexpr quint32 kVersion = 1;
// A longer message is a broken peer.
constexpr quint32 kMaxMessage = 256u << 20;

// Starts a message in `out`; Finish writes its length.
inline qsizetype Begin(QByteArray& out, quint8 type) {
    const qsizetype at = out.size();
    out.append(4, '\0');
    out.append(char(type));
    return at;
}
inline void Finish(QByteArray& out, qsizetype at) {
    const quint32 n = quint32(out.size() - at - 4);
    for (int i = 0; i < 4; ++i) out[at + i] = char((n >> (8 * i)) & 0xff);
}
// Length of the first message in `buf` if it is complete (0 otherwise);
// throws WireError on a length beyond the limit.
qsizetype CompleteMessage(const QByteArray& buf);

// Peer credentials of a connected local socket.
bool PeerUid(int fd, uint* uid, qint64* pid = nullptr);

} // namespace cad::wire
