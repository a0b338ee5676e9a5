"""One run of a program, counted from its exec to its exit: CPU seconds and peak memory.

Used by compare-wc.sh and compare-builds.sh.
"""
import ctypes, os, signal, sys

# Each child is what this Python process forked until it runs exec, and the kernel's account
# of the child counts that part too: some 10 MB of memory and a few milliseconds of CPU for
# leaving Python's memory, as much as a small script costs. So the child stops under ptrace
# right after exec and again as it exits: the CPU it had used at the first stop is taken off
# its total, and the peak memory is read at the second stop from its own /proc entry (VmHWM).
libc = ctypes.CDLL(None, use_errno=True)
libc.ptrace.restype = ctypes.c_long
libc.ptrace.argtypes = [ctypes.c_long, ctypes.c_long, ctypes.c_void_p, ctypes.c_void_p]
PTRACE_TRACEME, PTRACE_CONT, PTRACE_SETOPTIONS = 0, 7, 0x4200
PTRACE_O_TRACEEXIT, PTRACE_O_EXITKILL, PTRACE_EVENT_EXIT = 0x40, 0x100000, 6

def peak_kilobytes(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return None

def cpu_seconds_so_far(pid):
    with open(f"/proc/{pid}/schedstat") as schedstat:
        return int(schedstat.read().split()[0]) / 1e9

def run(argv, locale):
    """CPU seconds (user + system) and peak RSS in KB of one run of argv, from its exec on."""
    env = dict(os.environ, LC_ALL=locale)
    null = os.open(os.devnull, os.O_WRONLY)
    pid = os.fork()
    if pid == 0:
        os.dup2(null, 1)
        libc.ptrace(PTRACE_TRACEME, 0, None, None)
        os.execvpe(argv[0], argv, env)
    os.close(null)
    peak = None
    before_exec = None
    traced = False
    while True:
        _, status, usage = os.wait4(pid, 0)
        if not os.WIFSTOPPED(status):
            break
        signal_number = os.WSTOPSIG(status)
        if not traced:  # the stop at exec
            traced = True
            signal_number = 0
            before_exec = cpu_seconds_so_far(pid)
            libc.ptrace(PTRACE_SETOPTIONS, pid, None,
                        ctypes.c_void_p(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL))
        elif status >> 8 == signal.SIGTRAP | (PTRACE_EVENT_EXIT << 8):
            peak = peak_kilobytes(pid)
            signal_number = 0
        libc.ptrace(PTRACE_CONT, pid, None, ctypes.c_void_p(signal_number))
    if os.waitstatus_to_exitcode(status) not in (0, 1):
        sys.exit(f"{' '.join(argv)} failed")
    if peak is None:
        sys.exit("could not read the peak memory of a child (is ptrace allowed here?)")
    return usage.ru_utime + usage.ru_stime - before_exec, peak

def read_into_cache(path):
    """Reads a file once, so that the runs that follow find it in the page cache.

    The page cache of a virtual machine may be dropped from outside now and then: a program
    that finds its file gone from the cache reads it from the disk, which costs it CPU time in
    the guest, many times what reading from the cache costs. Reading the file right before each
    round's runs keeps that out of the times being compared.
    """
    with open(path, "rb") as file:
        while file.read(1 << 20):
            pass
