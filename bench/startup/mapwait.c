/* Starts a program and waits until it maps a top-level window on the X display, or with -w
 * until it commits its first picture to the Wayland compositor (read from the protocol log that
 * libwayland writes to stderr under WAYLAND_DEBUG=client: a buffer attached, then a commit).
 * Prints the time from exec to the map in milliseconds, the program's peak RSS in KiB half a
 * second later (once the first paint is done) and the CPU time it had used until the map in
 * milliseconds, then ends the program.
 * With -u the program starts as root of a user namespace of its own: it sees the right to set the
 * clock (so clockshift opens its window rather than the warning box) while the kernel refuses
 * any change. The namespace is made before the clock starts, for every program alike.
 * Usage: mapwait [-u] [-w] PROGRAM [ARGS...] */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now_ms(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static long peak_rss_kib(pid_t pid) {
  char path[64], line[256];
  long kib = -1;
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  while (fgets(line, sizeof line, f))
    if (sscanf(line, "VmHWM: %ld kB", &kib) == 1) break;
  fclose(f);
  return kib;
}

/* CPU time of all the program's threads so far, in milliseconds: steadier than the wall clock
 * on a busy machine. */
static double cpu_ms(pid_t pid) {
  char path[96];
  snprintf(path, sizeof path, "/proc/%d/task", (int)pid);
  DIR* dir = opendir(path);
  if (!dir) return -1;
  double total = 0;
  struct dirent* e;
  while ((e = readdir(dir))) {
    if (e->d_name[0] == '.') continue;
    snprintf(path, sizeof path, "/proc/%d/task/%s/schedstat", (int)pid, e->d_name);
    FILE* f = fopen(path, "r");
    unsigned long long ns = 0;
    if (f && fscanf(f, "%llu", &ns) == 1) total += ns / 1e6;
    if (f) fclose(f);
  }
  closedir(dir);
  return total;
}

static int write_file(const char* path, const char* text) {
  int fd = open(path, O_WRONLY);
  if (fd < 0) return -1;
  ssize_t n = write(fd, text, strlen(text));
  close(fd);
  return n == (ssize_t)strlen(text) ? 0 : -1;
}

/* Root of a new user namespace, mapped to the caller's ids; the namespace's capabilities survive
 * the exec only for uid 0. */
static int enter_user_namespace(void) {
  char map[64];
  uid_t uid = getuid();
  gid_t gid = getgid();
  if (unshare(CLONE_NEWUSER) != 0) return -1;
  if (write_file("/proc/self/setgroups", "deny") != 0) return -1;
  snprintf(map, sizeof map, "0 %u 1", (unsigned)uid);
  if (write_file("/proc/self/uid_map", map) != 0) return -1;
  snprintf(map, sizeof map, "0 %u 1", (unsigned)gid);
  return write_file("/proc/self/gid_map", map);
}

/* Reads the child's protocol log from fd until its first commit after a buffer was attached;
 * returns 0 then, -1 at the end of the log or the deadline. */
static int wait_first_commit(int fd, double deadline) {
  char buf[65536], line[4096];
  size_t len = 0;
  int attached = 0;
  while (now_ms() < deadline) {
    struct pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return -1;
    for (ssize_t i = 0; i < n; i++) {
      if (buf[i] != '\n') {
        if (len < sizeof line - 1) line[len++] = buf[i];
        continue;
      }
      line[len] = 0;
      len = 0;
      if (strstr(line, "-> wl_surface@") && strstr(line, ".attach(wl_buffer@")) attached = 1;
      if (attached && strstr(line, "-> wl_surface@") && strstr(line, ".commit()")) return 0;
    }
  }
  return -1;
}

/* Waits half a second for the first paint to end, prints the figures and ends the program. */
static int report(pid_t pid, double start, double mapped, double cpu) {
  if (mapped >= 0) usleep(500000);
  long rss = peak_rss_kib(pid);
  kill(pid, SIGTERM);
  waitpid(pid, NULL, 0);
  if (mapped < 0) {
    fprintf(stderr, "mapwait: no window within 20 s\n");
    return 1;
  }
  printf("%.2f %ld %.2f\n", mapped - start, rss, cpu);
  return 0;
}

/* The same for a Wayland client: its protocol log comes through a pipe. */
static int wayland_main(char** argv) {
  int log[2];
  if (pipe(log) != 0) {
    perror("mapwait: pipe");
    return 2;
  }
  setenv("WAYLAND_DEBUG", "client", 1);
  double start = now_ms();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(log[1], 2);
    close(log[0]);
    close(log[1]);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  close(log[1]);
  double mapped = -1, cpu = -1;
  if (wait_first_commit(log[0], start + 20000) == 0) {
    mapped = now_ms();
    cpu = cpu_ms(pid);
  }
  /* The log goes on while the program runs: drain it so that the program never blocks. */
  if (fork() == 0) {
    char buf[65536];
    while (read(log[0], buf, sizeof buf) > 0) {}
    _exit(0);
  }
  close(log[0]);
  return report(pid, start, mapped, cpu);
}

int main(int argc, char** argv) {
  int userns = 0, wayland = 0;
  while (argc > 1 && (strcmp(argv[1], "-u") == 0 || strcmp(argv[1], "-w") == 0)) {
    if (argv[1][1] == 'u')
      userns = 1;
    else
      wayland = 1;
    argv++;
    argc--;
  }
  if (argc < 2) {
    fprintf(stderr, "usage: mapwait [-u] [-w] PROGRAM [ARGS...]\n");
    return 2;
  }
  if (userns) {
    /* Made once here, before the clock starts; the child inherits it. */
    if (enter_user_namespace() != 0) {
      perror("mapwait: user namespace");
      return 2;
    }
  }
  if (wayland) return wayland_main(argv);
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) {
    fprintf(stderr, "mapwait: no display\n");
    return 2;
  }
  XSelectInput(dpy, DefaultRootWindow(dpy), SubstructureNotifyMask);
  XSync(dpy, False);

  double start = now_ms();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  double mapped = -1, cpu = -1;
  double deadline = start + 20000;
  while (mapped < 0 && now_ms() < deadline) {
    while (XPending(dpy)) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      if (ev.type == MapNotify && mapped < 0) {
        mapped = now_ms();
        cpu = cpu_ms(pid);
      }
    }
    if (mapped < 0) {
      int status;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        fprintf(stderr, "mapwait: %s ended before mapping a window\n", argv[1]);
        return 1;
      }
      usleep(100);
    }
  }
  return report(pid, start, mapped, cpu);
}
