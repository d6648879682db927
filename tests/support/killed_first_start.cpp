// A first start stopped while it copies the shipped folders into a new
// application folder, as when the machine stops at that moment: prepares the
// application folder ($VELUMA_HOME) from the shipped folders named on the
// command line, and is killed by the kernel part-way:
//
//   killed_first_start <shipped folders> write    at the first file it opens to write
//   killed_first_start <shipped folders> rename   at its first rename
//   killed_first_start <shipped folders> large    at the first file larger than 100 kB
//
// It runs as a program of its own, started afresh, so the test that uses it
// never forks a process that has other threads.
//
// Exit status: killed by SIGSYS or SIGXFSZ when the copy was stopped; 3 when
// the kernel refuses the filter or the limit; 1 when the copy ended whole.

#include <fcntl.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <iterator>

#include <QFile>
#include <QString>

#include "platform/app_folders.h"

namespace {

bool install(sock_filter* filter, unsigned short length) {
    sock_fprog program{length, filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &program) == 0;
}

// Kills the process at the first open of a file for writing (a new file, or
// an unnamed one to be linked in later).
bool killAtFirstWrite() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, O_WRONLY | O_RDWR, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return install(filter, std::size(filter));
}

bool killAtFirstRename() {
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
    return install(filter, std::size(filter));
}

// A write past 100 kB ends the process with SIGXFSZ; no core is written.
bool killAtFirstLargeFile() {
    const rlimit none{0, 0};
    const rlimit size{100000, 100000};
    return ::setrlimit(RLIMIT_CORE, &none) == 0 && ::setrlimit(RLIMIT_FSIZE, &size) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const QString shipped = QFile::decodeName(argv[1]);
    const bool stopping = std::strcmp(argv[2], "write") == 0    ? killAtFirstWrite()
                          : std::strcmp(argv[2], "rename") == 0 ? killAtFirstRename()
                          : std::strcmp(argv[2], "large") == 0  ? killAtFirstLargeFile()
                                                                : false;
    if (!stopping) return 3;
    veluma::prepareApplicationFolder(shipped);
    return 1;
}
