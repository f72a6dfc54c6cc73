// Runs a program several times on one input file and prints, per run, what
// the kernel accounts to that run alone.
//
//   runner REPS INPUT OUTPUT PROGRAM [ARGS...]
//
// Standard input comes from INPUT; the first run's standard output and
// standard error (where judge mode writes its verdict) go to OUTPUT, the
// later runs' to /dev/null. One line per run on standard output:
//   wall_ns user_us sys_us maxrss_kb minflt majflt status
// The program is started with posix_spawn, so that its peak RSS does not
// inherit the high-water mark of a larger parent (a Python one, say).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

static long long nowNs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

static long long us(const timeval& t) {
  return static_cast<long long>(t.tv_sec) * 1000000LL + t.tv_usec;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: runner REPS INPUT OUTPUT PROGRAM [ARGS...]\n");
    return 2;
  }
  const int reps = std::atoi(argv[1]);
  for (int r = 0; r < reps; r++) {
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, argv[2], O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 1, r == 0 ? argv[3] : "/dev/null",
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    const long long t0 = nowNs();
    pid_t pid;
    if (posix_spawn(&pid, argv[4], &fa, nullptr, argv + 4, environ) != 0) {
      std::perror(argv[4]);
      return 2;
    }
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) < 0) {
      std::perror("wait4");
      return 2;
    }
    const long long wall = nowNs() - t0;
    posix_spawn_file_actions_destroy(&fa);
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::printf("%lld %lld %lld %ld %ld %ld %d\n", wall, us(ru.ru_utime), us(ru.ru_stime),
                ru.ru_maxrss, ru.ru_minflt, ru.ru_majflt, code);
  }
  return 0;
}
