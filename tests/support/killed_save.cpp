// A save killed just before its rename, as when the machine stops at that
// moment: rewrites the file named on the command line with its own bytes
// through the program's replace step, and is killed by the kernel at its
// first rename, so the whole temporary copy stays beside the file.
//
// It runs as a program of its own, started afresh, so the test that uses it
// never forks a process that has other threads.
//
// Exit status: killed by SIGSYS when the save reached its rename; 3 when the
// kernel refuses the filter; 1 when the save ended without a rename.

#include <cstddef>
#include <iterator>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include "platform/file_replace.h"

namespace {

bool killAtRename() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef __NR_rename
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 2, 0),
#endif
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const QString target = QFile::decodeName(argv[1]);
    QFile old(target);
    QByteArray bytes = old.open(QIODevice::ReadOnly) ? old.readAll() : QByteArray();
    if (bytes.isEmpty()) bytes = "a save killed before its rename\n";
    if (!killAtRename()) return 3;
    veluma::replaceFileWith(target, bytes);
    return 1;
}
