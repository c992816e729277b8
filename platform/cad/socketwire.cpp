/*
 * Finds where the first message in a receive buffer ends, and asks the kernel who holds the other
 * end of a local socket.
 */
#include "platform/cad/socketwire.h"

#include <sys/socket.h>

namespace cad {

namespace wire {

qsizetype CompleteMessage(const QByteArray& buf) {
    if (buf.size() < 5) return 0;
    quint32 n = 0;
    for (int i = 0; i < 4; ++i) n |= quint32(quint8(buf[i])) << (8 * i);
    if (n < 1 || n > kMaxMessage) throw WireError("bad message length");
    // n counts the type byte and the body but not its own four bytes: n = 6 gives 10.
    return buf.size() >= qsizetype(n) + 4 ? qsizetype(n) + 4 : 0;
}

bool PeerUid(int fd, uint* uid, qint64* pid) {
    struct ucred cred {};
    socklen_t len = sizeof cred;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
    *uid = cred.uid;
    if (pid) *pid = cred.pid;
    return true;
}

} // namespace wire

} // namespace cad
