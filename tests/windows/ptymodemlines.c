/* Test rig only, preloaded into wine: wine's serial layer waits for received
 * bytes only while the modem-line ioctls succeed, and a pseudo-terminal has
 * no modem lines. This answers them for pseudo-terminal slaves, keeping the
 * lines each one was set to; every other call goes to the real ioctl. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdarg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

static int lines[1024];

static int isPtySlave(int fd)
{
    struct stat st;
    /* Unix98 pseudo-terminal slaves have majors 136 to 143. */
    return fd >= 0 && fd < 1024 && fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) && major(st.st_rdev) >= 136
        && major(st.st_rdev) <= 143;
}

int ioctl(int fd, unsigned long request, ...)
{
    static int (*real)(int, unsigned long, ...);
    va_list ap;
    va_start(ap, request);
    void* arg = va_arg(ap, void*);
    va_end(ap);
    if (!real)
        real = (int (*)(int, unsigned long, ...))dlsym(RTLD_NEXT, "ioctl");
    const int r = real(fd, request, arg);
    if (r == 0 || (errno != ENOTTY && errno != EINVAL) || !isPtySlave(fd))
        return r;
    switch (request) {
    case TIOCMGET: *(int*)arg = lines[fd]; return 0;
    case TIOCMSET: lines[fd] = *(int*)arg; return 0;
    case TIOCMBIS: lines[fd] |= *(int*)arg; return 0;
    case TIOCMBIC: lines[fd] &= ~*(int*)arg; return 0;
    }
    return r;
}
